#pragma once

#include <QString>

namespace claimprint {

// The Code 128 code set B characters of the tracking-number barcode, as the barcode font of the
// pre-printed forms writes them: symbol values mapped onto Windows-1252 character codes.

// The character code of a symbol value: 0 gives 128, 1 to 94 give value + 32, 95 and above
// value + 50 (start B, 104, is 154 "š"; stop, 106, is 156 "œ"); a negative value gives 0.
int Code128ValueToChar(int value);
// The symbol value of a character code: 128 gives 0, 33 to 126 give code - 32, 127 and 129 and
// above give code - 50, 32 and below give 0.
int Code128CharToValue(int code);

// The check character of a text in code set B: (104 + the sum of each character's position
// times its value) modulo 103, as its Windows-1252 character. The sum is taken wide, so a number
// of any length gets its check character.
QString Code128CheckChar(const QString& text);

// The Windows-1252 code of a character (63, "?", for one the code page lacks) and back.
int windows1252Code(QChar c);
QChar fromWindows1252(int code);

// The barcode text of a tracking number: start B, the number, its check character, stop.
QString trackingBarcodeText(const QString& trackingNumber);

}  // namespace claimprint
