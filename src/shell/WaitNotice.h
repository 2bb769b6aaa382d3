#pragma once

#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace shell {

class frmSplash;

// Shows a statement's wait for a hospital file that another program holds, once the program's
// windows are up: the splash, naming the file, is laid over the window the clerk is looking at,
// its bar filling up towards the moment the wait gives up, and painted there and then. The event
// loop does not turn meanwhile: a window's timer, a click or a queued call could otherwise run a
// statement on the very connection that is waiting. Only a window that is already on screen can
// be painted so; without one the wait shows the busy pointer alone.
class WaitNotice {
  public:
    WaitNotice() = default;
    ~WaitNotice();
    WaitNotice(const WaitNotice&) = delete;
    WaitNotice& operator=(const WaitNotice&) = delete;

    // Shows or moves on the notice for `file`, `waitedMs` into a wait that gives up at `timeoutMs`.
    void show(const QString& file, qint64 waitedMs, qint64 timeoutMs);
    // The wait is over: the notice goes, and what it covered is painted again at once.
    void hide();
    // The notice on screen, or null.
    frmSplash* splash() const { return splash_; }

  private:
    // Sizes and places the notice over its window for the text naming `file`.
    void fit(const QString& file);

    QPointer<QWidget> host_;
    QPointer<frmSplash> splash_;
    QRect covered_;  // all the notice has covered of its window
    QSize fullSize_;
    QMargins fullMargins_;
};

}  // namespace shell
