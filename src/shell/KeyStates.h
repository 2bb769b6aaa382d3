#pragma once

#include <QObject>

class QKeyEvent;

namespace shell {

// The Caps Lock, Num Lock and Insert states as far as the program can know them. The toolkit
// offers no portable way to ask the keyboard for its lock states, so they are followed from the
// keys that reach the program's windows: each press of Caps Lock, Num Lock or Insert toggles its
// state, a typed letter tells whether Caps Lock is on (its case against the Shift key), and a key
// of the numeric keypad whether Num Lock is (a digit, or a cursor key). Until a key tells
// otherwise the locks count as off; a lock toggled while another program has the keyboard shows
// again once a letter or keypad key is typed here. Insert has no light to ask: it is the
// program's own toggle, off at start.
class KeyStates : public QObject {
    Q_OBJECT
  public:
    explicit KeyStates(QObject* parent = nullptr);

    bool capsLock() const { return capsLock_; }
    bool numLock() const { return numLock_; }
    bool insert() const { return insert_; }

    // Takes one key press of a window of the program.
    void keyPressed(const QKeyEvent& key);

  signals:
    void changed();

  protected:
    // Watches the application: every key press reaches a window of the program once, before
    // its controls see it.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool capsLock_ = false;
    bool numLock_ = false;
    bool insert_ = false;
};

}  // namespace shell
