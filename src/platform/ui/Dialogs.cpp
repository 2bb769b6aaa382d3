/*
 * Puts questions to the user through message boxes, input boxes and modal dialogs, and moves
 * windows so that they open whole on their screen. The free functions pack their arguments into a
 * request and hand it to responder(), which picks the installed responder or else a
 * WidgetResponder that shows Qt's boxes. The pointer `installed` is the state behind that choice,
 * and ResponderScope sets and restores it. Window placement runs beside this, in an event filter
 * on the application that showModal sets up before it opens a dialog.
 */
#include "Dialogs.h"

#include <algorithm>

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QStringList>

namespace ui {

namespace {

// Not owned. Null stands for the program's own responder; an installed one must outlive its scope.
Responder* installed = nullptr;

QMessageBox::Icon toQt(Icon icon) {
    switch (icon) {
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Exclamation:
            return QMessageBox::Warning;
        case Icon::Critical:
            return QMessageBox::Critical;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQt(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return QMessageBox::Ok;
        case Buttons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case Buttons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case Buttons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case Buttons::RetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

Answer fromQt(int button) {
    switch (button) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Retry:
            return Answer::Retry;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        default:
            return Answer::Ok;
    }
}

// A box's text is kept to what fits on any screen; the rest goes to the details part.
constexpr int kMaxTextLines = 20;
constexpr int kMaxLineLength = 200;

// Changes both strings only when something has to be cut; the whole original then goes ahead of
// any details already there. A text of 25 short lines keeps its first 20 plus the closing note,
// and all 25 go to the details.
void fitText(QString& text, QString& details) {
    // A long sentence is broken at its blanks, so that it shows whole; only a word longer than a
    // line (a statement, a path) is cut.
    QStringList lines;
    bool cut = false;
    for (const QString& whole : text.split(QLatin1Char('\n'))) {
        QString line = whole;
        while (line.size() > kMaxLineLength) {
            // The search goes backwards from index 200, so a blank right after 200 characters
            // still gives a full line. At -1 there is no blank and the loop would never end; at 0
            // the break would only yield an empty line.
            const qsizetype blank = line.lastIndexOf(QLatin1Char(' '), kMaxLineLength);
            if (blank <= 0) break;
            lines << line.left(blank);
            line = line.mid(blank + 1);
        }
        if (line.size() > kMaxLineLength) {
            // 197 characters and the three dots make exactly 200.
            line = line.left(kMaxLineLength - 3) + QStringLiteral("...");
            cut = true;
        }
        lines << line;
    }
    if (lines.size() > kMaxTextLines) {
        lines = lines.mid(0, kMaxTextLines);
        cut = true;
    }
    // With nothing cut, both strings stay as they came; the broken lines served only to count
    // against the limit.
    if (!cut) return;
    details = details.isEmpty() ? text : text + QStringLiteral("\n\n") + details;
    text = lines.join(QLatin1Char('\n')) + QStringLiteral("\n(The whole text is under Show Details.)");
}

}  // namespace

Answer WidgetResponder::message(const MessageRequest& request) {
    QString text = request.text;
    QString details = request.details;
    fitText(text, details);
    QMessageBox box(toQt(request.icon),
                    request.title.isEmpty() ? QApplication::applicationName() : request.title, text,
                    toQt(request.buttons), QApplication::activeWindow());
    // A detailed text adds the Show Details button, so it is set only when there is something to
    // show.
    if (!details.isEmpty()) box.setDetailedText(details);
    // Escape and the title bar's close count as No, so leaving the question unanswered never
    // agrees to it.
    if (request.buttons == Buttons::YesNo) box.setEscapeButton(QMessageBox::No);
    box.exec();
    // A box closed without a button gives the safe answer: No or Cancel where there is one.
    if (!box.clickedButton()) {
        switch (request.buttons) {
            case Buttons::Ok:
                return Answer::Ok;
            case Buttons::YesNo:
                return Answer::No;
            // The button sets left over here all contain Cancel.
            default:
                return Answer::Cancel;
        }
    }
    return fromQt(box.standardButton(box.clickedButton()));
}

std::optional<QString> WidgetResponder::input(const InputRequest& request) {
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), request.title, request.prompt,
                                               QLineEdit::Normal, request.defaultText, &ok);
    if (!ok) return std::nullopt;
    return text;
}

int WidgetResponder::showModal(QDialog& dialog) { return dialog.exec(); }

// The program's responder is made on the first call and lives until exit; the choice is made anew
// on each call, so a scope takes effect at once.
Responder& responder() {
    static WidgetResponder program;
    return installed ? *installed : program;
}

// Scopes nest: each remembers what was installed before it and puts that back, so they must end in
// the reverse order of their start.
ResponderScope::ResponderScope(Responder& r) : previous_(installed) { installed = &r; }
ResponderScope::~ResponderScope() { installed = previous_; }

Answer msgBox(const QString& text, Buttons buttons, const QString& title, Icon icon) {
    return responder().message({title, text, icon, buttons, {}});
}

Answer msgBox(const MessageRequest& request) { return responder().message(request); }

std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    return responder().input({title, prompt, defaultText});
}

int showModal(QDialog& dialog) {
    // Must come before the dialog is shown, since the filter acts on the show event.
    keepEveryWindowWholeOnScreen();
    return responder().showModal(dialog);
}

// Works on each axis alone. On a screen from 0 to 1920, a frame 400 wide at 1800 moves to 1520.
// One 2000 wide would get -80, and the outer max lifts that to 0, so the left edge wins.
QPoint wholeOnScreen(const QRect& frame, const QRect& available) {
    const auto inside = [](int at, int length, int first, int room) {
        return std::max(first, std::min(at, first + room - length));
    };
    return {inside(frame.x(), frame.width(), available.x(), available.width()),
            inside(frame.y(), frame.height(), available.y(), available.height())};
}

void keepWholeOnScreen(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // Before the window system frames it, the frame is the window with a title bar above it.
    QRect frame = window.frameGeometry();
    // Equal rectangles mean there is no frame yet, so 30 pixels are allowed for the title bar. A
    // window placed at y = 0 then counts as starting at -30 and is moved.
    if (frame == window.geometry()) frame.adjust(0, -30, 0, 0);
    const QPoint at = wholeOnScreen(frame, screen->availableGeometry());
    if (at != frame.topLeft()) window.move(at);
}

namespace {

class WholeOnScreen : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            // Popups, tool tips and splash screens keep the place they were given; child widgets
            // are no windows and are passed over.
            if (w->isWindow() && !(w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip ||
                                   w->windowType() == Qt::SplashScreen))
                keepWholeOnScreen(*w);
        }
        // The event is only watched, so it must go on to its widget.
        return false;
    }
};

}  // namespace

void keepEveryWindowWholeOnScreen() {
    // The filter belongs to the application and the QPointer clears itself when that is destroyed.
    // Repeated calls therefore install one filter, and a later application object gets a new one.
    static QPointer<QObject> filter;
    if (filter || !qApp) return;
    filter = new WholeOnScreen(qApp);
    qApp->installEventFilter(filter);
}

}  // namespace ui
