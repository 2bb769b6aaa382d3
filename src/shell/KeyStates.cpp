/*
 * Follows the lock and Insert states from the key presses the event filter sees. The filter hands
 * window-level presses to keyPressed, which first toggles on the lock keys themselves, then lets a
 * typed letter or keypad key overrule the outcome. One signal at the end covers whatever changed.
 */
#include "KeyStates.h"

#include <QKeyEvent>

namespace shell {

KeyStates::KeyStates(QObject* parent) : QObject(parent) {}

bool KeyStates::eventFilter(QObject* watched, QEvent* event) {
    // A key press travels from the window to the control with the focus and up through its
    // parents; the window sees it once.
    if (event->type() == QEvent::KeyPress && watched->isWindowType())
        keyPressed(*static_cast<QKeyEvent*>(event));
    // The base filter returns false, so the key still goes on to its control.
    return QObject::eventFilter(watched, event);
}

void KeyStates::keyPressed(const QKeyEvent& key) {
    const bool caps = capsLock_, num = numLock_, ins = insert_;
    // A held key repeats its press; counting the repeats would flip the state back and forth.
    if (!key.isAutoRepeat()) {
        switch (key.key()) {
            case Qt::Key_CapsLock:
                capsLock_ = !capsLock_;
                break;
            case Qt::Key_NumLock:
                numLock_ = !numLock_;
                break;
            case Qt::Key_Insert:
                insert_ = !insert_;
                break;
            default:
                break;
        }
    }
    const QString text = key.text();
    if (text.size() == 1) {
        // With Shift held, "a" gives false != true, so Caps Lock is on; "A" gives true != true, so
        // it is off.
        const QChar c = text.at(0);
        // Caps Lock turns the case that Shift gives around.
        if (c.isLetter() && c.toUpper() != c.toLower())
            capsLock_ = c.isUpper() != key.modifiers().testFlag(Qt::ShiftModifier);
    }
    // A keypad Insert acts twice: it toggled insert_ above and clears numLock_ here. Enter and the
    // operators tell nothing.
    if (key.modifiers().testFlag(Qt::KeypadModifier)) {
        switch (key.key()) {
            case Qt::Key_0:
            case Qt::Key_1:
            case Qt::Key_2:
            case Qt::Key_3:
            case Qt::Key_4:
            case Qt::Key_5:
            case Qt::Key_6:
            case Qt::Key_7:
            case Qt::Key_8:
            case Qt::Key_9:
                numLock_ = true;
                break;
            case Qt::Key_Home:
            case Qt::Key_End:
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Clear:
            case Qt::Key_Insert:
            case Qt::Key_Delete:
                numLock_ = false;
                break;
            default:
                break;
        }
    }
    // A letter that merely confirms the known state emits nothing.
    if (caps != capsLock_ || num != numLock_ || ins != insert_) emit changed();
}

}  // namespace shell
