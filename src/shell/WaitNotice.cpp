#include "WaitNotice.h"

#include <QApplication>
#include <QLayout>
#include <QWidget>
#include <algorithm>

#include "frmMedicare.h"
#include "frmSplash.h"

namespace shell {

namespace {

// Whether a window is on screen already, so that what is painted in it shows without a turn of
// the event loop.
bool onScreen(const QWidget* window) {
    return window && window->isVisible() && window->testAttribute(Qt::WA_Mapped) && window->width() > 0 &&
           window->height() > 0;
}

// The window the clerk is looking at: the one in front that takes the input, else the main window.
QWidget* windowInFront() {
    for (QWidget* window : {QApplication::activeModalWidget(), QApplication::activeWindow()})
        if (onScreen(window)) return window;
    if (frmMedicare::exists() && onScreen(&frmMedicare::instance())) return &frmMedicare::instance();
    return nullptr;
}

}  // namespace

WaitNotice::~WaitNotice() { hide(); }

void WaitNotice::show(const QString& file, qint64 waitedMs, qint64 timeoutMs) {
    if (!splash_) {
        host_ = windowInFront();
        if (!host_) return;
        // A part of the window, not a window of its own: a new window shows only once the window
        // system has said so, through the event loop.
        splash_ = new frmSplash(host_);
        splash_->setWindowFlags(Qt::Widget);
        const QSize full = splash_->size();
        splash_->setFixedSize(std::min(full.width(), host_->width()),
                              std::min(full.height(), host_->height()));
        // Over a small window (the Log In) the picture shrinks, and the text keeps its place on it.
        if (splash_->size() != full) {
            const QMargins m = splash_->layout()->contentsMargins();
            splash_->layout()->setContentsMargins(
                m.left() * splash_->width() / full.width(), m.top() * splash_->height() / full.height(),
                m.right() * splash_->width() / full.width(), m.bottom() * splash_->height() / full.height());
        }
        covered_ =
            QRect(QPoint((host_->width() - splash_->width()) / 2, (host_->height() - splash_->height()) / 2),
                  splash_->size());
        splash_->move(covered_.topLeft());
        splash_->show();
        splash_->raise();
    }
    splash_->showWaitingFor(file, waitedMs, timeoutMs);
}

void WaitNotice::hide() {
    if (!splash_) return;
    delete splash_;
    if (host_ && onScreen(host_)) host_->repaint(covered_);
    host_ = nullptr;
}

}  // namespace shell
