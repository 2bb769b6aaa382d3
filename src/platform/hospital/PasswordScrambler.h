#pragma once

#include <QString>

namespace hospital {

// The form in which the hospital system's password file stores a password: a keyed scrambling
// that the log-in, the supervisor checks and the demo hospital's users all go through.

// The key with which the hospital system scrambles the passwords it stores.
extern const QString ScramblerKey;

// Scrambles ("E") or unscrambles ("D") a password with a key; any other mode gives empty text.
// The scrambled form is a hexadecimal field of the start value followed by one field per
// character, each two characters wide, a value below 16 written as a blank and one digit.
// Characters are taken as single bytes (Latin-1, codes 1 to 255). Scrambling text with any other
// character gives empty text, which matches no stored password: two different passwords never
// share a scrambled form.
QString EncryptDecrypt(const QString& mode, const QString& key, const QString& data);

// Whether every character of a password can be held by the stored (scrambled) form.
bool CanScramble(const QString& password);
// Empty when a new password can be stored; otherwise the message that refuses it, naming the
// first character that cannot be held.
QString PasswordProblem(const QString& password);

}  // namespace hospital
