#include "LockCover.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace shell {

namespace {

// The events by which a person reaches a window: keys, the mouse, the wheel, touch and drops.
bool isInputLockedOut(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::InputMethod:
            return true;
        default:
            return false;
    }
}

}  // namespace

QColor LockCover::colour() { return QColor(0x23, 0x32, 0x44); }

LockCover::LockCover(QWidget& window) : window_(window), focus_(window.focusWidget()) {
    // The windows the program has open beside the main one: their contents go out of sight too.
    // A modal window in its own event loop stays (hiding it would end it), but while one is up
    // the main window cannot be reached to lock it.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == &window_ || !w->isVisible() || w->isModal()) continue;
        const Qt::WindowType type = w->windowType();
        if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool) continue;
        hidden_.emplace_back(w);
        w->hide();
    }

    cover_ = new QWidget(&window_);
    cover_->setObjectName(QStringLiteral("lockCover"));
    cover_->setAutoFillBackground(true);
    QPalette palette = cover_->palette();
    palette.setColor(QPalette::Window, colour());
    cover_->setPalette(palette);
    cover_->setGeometry(window_.rect());
    cover_->raise();
    cover_->show();

    if (qApp) qApp->installEventFilter(this);
}

LockCover::~LockCover() {
    if (qApp) qApp->removeEventFilter(this);
    delete cover_;
    for (const QPointer<QWidget>& w : hidden_)
        if (w) w->show();
    if (focus_) focus_->setFocus();
}

bool LockCover::isBehindTheLock(const QObject* receiver) const {
    for (const QObject* o = receiver; o; o = o->parent()) {
        if (!o->isWidgetType()) continue;
        const QWidget* top = static_cast<const QWidget*>(o)->window();
        if (top == &window_) return true;
        for (const QPointer<QWidget>& w : hidden_)
            if (w == top) return true;
        return false;
    }
    return false;
}

bool LockCover::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Resize && cover_) cover_->setGeometry(window_.rect());
    // Installed after the main window's own watch of the keys, this filter runs before it.
    if (isInputLockedOut(event->type()) && isBehindTheLock(watched)) return true;
    return QObject::eventFilter(watched, event);
}

}  // namespace shell
