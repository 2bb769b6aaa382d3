#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;

namespace shell {

// Keeps the main window's work out of sight and out of reach while the lock screen is up: a
// plain cover over the whole window (menus, lists and status bar alike), the program's other
// windows hidden, and every key, click and wheel turn meant for any of them dropped. When it goes,
// the cover goes, the hidden windows come back and the control that had the focus has it again.
class LockCover : public QObject {
  public:
    // The colour of the cover, one flat fill.
    static QColor colour();

    explicit LockCover(QWidget& window);
    ~LockCover() override;
    LockCover(const LockCover&) = delete;
    LockCover& operator=(const LockCover&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Whether an event to that object is meant for the locked window (or a window it hid).
    bool isBehindTheLock(const QObject* receiver) const;

    QWidget& window_;
    QPointer<QWidget> cover_;
    QPointer<QWidget> focus_;
    std::vector<QPointer<QWidget>> hidden_;
};

}  // namespace shell
