/*
 * Maps Escape and both Enter keys of a log-in dialog to cancel, next box or submit, and leaves
 * other keys to the caller.
 */
#include "CredentialKeys.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>

namespace rights {

bool takeCredentialKey(QDialog& dialog, QObject* watched, const QKeyEvent& key, QLineEdit* id,
                       QLineEdit* password, const std::function<void()>& enter) {
    if (key.key() == Qt::Key_Escape) {
        dialog.reject();
        return true;
    }
    // Key_Enter is the keypad's key, so both count.
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        if (watched == id)
            password->setFocus(Qt::TabFocusReason);
        else
            enter();
        return true;
    }
    return false;
}

}  // namespace rights
