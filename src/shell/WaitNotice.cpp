#include "WaitNotice.h"

#include <QApplication>
#include <QLabel>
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
        fullSize_ = splash_->size();
        fullMargins_ = splash_->layout()->contentsMargins();
        covered_ = QRect();
    }
    fit(file);
    if (!splash_->isVisible()) {
        splash_->show();
        splash_->raise();
    }
    splash_->showWaitingFor(file, waitedMs, timeoutMs);
}

void WaitNotice::fit(const QString& file) {
    // Over a small window (the Log In) the picture shrinks to the window and the text keeps its
    // place on it, as far as the text's lines leave room: they move up the picture, and the
    // notice grows, rather than any line being cut.
    const int width = std::min(fullSize_.width(), host_->width());
    int height = std::min(fullSize_.height(), host_->height());
    QMargins m(fullMargins_.left() * width / fullSize_.width(),
               fullMargins_.top() * height / fullSize_.height(),
               fullMargins_.right() * width / fullSize_.width(),
               fullMargins_.bottom() * height / fullSize_.height());
    QLayout* layout = splash_->layout();
    const QString text =
        frmSplash::waitingText(file, splash_->lblLoad->fontMetrics(), width - m.left() - m.right());
    const QString before = splash_->lblLoad->text();
    splash_->lblLoad->setText(text);
    layout->setContentsMargins(m);
    const int over = layout->totalHeightForWidth(width) - height;
    if (over > 0) {
        constexpr int kLeast = 8;
        m.setTop(std::max(kLeast, m.top() - over));
        layout->setContentsMargins(m);
        height = std::max(height, layout->totalHeightForWidth(width));
    }
    splash_->lblLoad->setText(before);
    splash_->setFixedSize(width, height);
    const QRect at(QPoint((host_->width() - width) / 2, std::max(0, (host_->height() - height) / 2)),
                   QSize(width, height));
    if (at == splash_->geometry() && splash_->isVisible()) return;
    const QRect was = covered_;
    splash_->setGeometry(at);
    covered_ = covered_.united(at);
    // A notice that moved or shrank leaves part of the window to be painted again now.
    if (splash_->isVisible() && !was.isNull() && !at.contains(was)) host_->repaint(was);
}

void WaitNotice::hide() {
    if (!splash_) return;
    delete splash_;
    if (host_ && onScreen(host_)) host_->repaint(covered_);
    host_ = nullptr;
}

}  // namespace shell
