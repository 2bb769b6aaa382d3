#pragma once

#include <QCoreApplication>
#include <QGuiApplication>

namespace reportviewer {

// The ordinary pointer while the user is asked something in the middle of a load: a busy
// pointer over a question reads as "wait", not "answer". The busy pointer returns afterwards.
class ArrowWhileAsking {
  public:
    ArrowWhileAsking() {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
            QGuiApplication::overrideCursor()) {
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
            active_ = true;
        }
    }
    ~ArrowWhileAsking() {
        if (active_) QGuiApplication::restoreOverrideCursor();
    }
    ArrowWhileAsking(const ArrowWhileAsking&) = delete;
    ArrowWhileAsking& operator=(const ArrowWhileAsking&) = delete;

  private:
    bool active_ = false;
};

}  // namespace reportviewer
