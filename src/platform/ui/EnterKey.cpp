/*
 * Puts an event filter on a line edit that runs a handler on Return or Enter and ends the key
 * press there, while other events pass on as usual.
 */
#include "EnterKey.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>

namespace ui {

namespace {

class EnterFilter : public QObject {
  public:
    // The box is the parent, so the filter and its handler live as long as the box.
    EnterFilter(QLineEdit* box, std::function<void()> handler) : QObject(box), handler_(std::move(handler)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                handler_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> handler_;
};

}  // namespace

void onEnter(QLineEdit* box, std::function<void()> handler) {
    box->installEventFilter(new EnterFilter(box, std::move(handler)));
}

}  // namespace ui
