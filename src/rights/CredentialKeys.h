#pragma once

#include <functional>

class QDialog;
class QKeyEvent;
class QLineEdit;
class QObject;

namespace rights {

// The keys of a dialog's id and password boxes: Escape cancels the dialog, Enter in the id box
// moves on to the password and Enter in the password box runs enter. True when the key was one
// of these and was taken.
bool takeCredentialKey(QDialog& dialog, QObject* watched, const QKeyEvent& key, QLineEdit* id,
                       QLineEdit* password, const std::function<void()>& enter);

}  // namespace rights
