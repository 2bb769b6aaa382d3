#pragma once

#include <QPoint>
#include <QRect>

#include <QString>
#include <optional>

class QDialog;
class QWidget;

namespace ui {

enum class Icon { None, Information, Exclamation, Critical, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Answer { Ok, Cancel, Yes, No, Retry };

struct MessageRequest {
    QString title;
    QString text;
    Icon icon = Icon::Information;
    Buttons buttons = Buttons::Ok;
    // Long matter (a whole statement, a list) kept out of the text: the box shows it only when
    // the user asks for the details, so the box never grows taller than the screen.
    QString details;
};

struct InputRequest {
    QString title;
    QString prompt;
    QString defaultText;
};

// Everything a window asks of the user goes through the installed responder: the program's shows
// real boxes, a test's answers as scripted and records what was asked.
class Responder {
  public:
    virtual ~Responder() = default;
    virtual Answer message(const MessageRequest& request) = 0;
    // No value when the user cancels.
    virtual std::optional<QString> input(const InputRequest& request) = 0;
    // Shows a dialog modal and answers its result (QDialog::Accepted or Rejected).
    virtual int showModal(QDialog& dialog) = 0;
};

// The real boxes and modal shows of the program.
class WidgetResponder : public Responder {
  public:
    Answer message(const MessageRequest& request) override;
    std::optional<QString> input(const InputRequest& request) override;
    int showModal(QDialog& dialog) override;
};

// The responder in use; the program's own unless one was installed.
Responder& responder();
// Installs a responder for the life of the returned guard's scope (tests).
class ResponderScope {
  public:
    explicit ResponderScope(Responder& r);
    ~ResponderScope();
    ResponderScope(const ResponderScope&) = delete;
    ResponderScope& operator=(const ResponderScope&) = delete;

  private:
    Responder* previous_;
};

Answer msgBox(const QString& text, Buttons buttons = Buttons::Ok, const QString& title = {},
              Icon icon = Icon::None);
// A box with every part given, details included.
Answer msgBox(const MessageRequest& request);
std::optional<QString> inputBox(const QString& prompt, const QString& title = {},
                                const QString& defaultText = {});
int showModal(QDialog& dialog);

// Where a window whose frame (title bar and borders included) is `frame` opens whole within the
// screen's `available` area: where it was put, moved in just as far as it must be; a window larger
// than the screen keeps its top left corner (title bar, first columns) in sight.
QPoint wholeOnScreen(const QRect& frame, const QRect& available);
// Moves a window that is being shown so that it lies whole on its screen (wholeOnScreen).
void keepWholeOnScreen(QWidget& window);
// From now on every window the program shows opens whole on its screen, whatever placed it (over
// its parent, where it was last, its own rule): the one place rule of every window.
void keepEveryWindowWholeOnScreen();

}  // namespace ui
