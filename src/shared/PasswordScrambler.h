#pragma once

#include <QString>

namespace shared {

// The key with which the hospital system scrambles the passwords it stores.
extern const QString ScramblerKey;

// Scrambles ("E") or unscrambles ("D") a password with a key; any other mode gives empty text.
// The scrambled form is a hexadecimal field of the start value followed by one field per
// character, each two characters wide, a value below 16 written as a blank and one digit.
// Characters are taken as single bytes (Latin-1); others become "?".
QString EncryptDecrypt(const QString& mode, const QString& key, const QString& data);

}  // namespace shared
