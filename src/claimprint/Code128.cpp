/*
 * Turns a tracking number into text for a Code 128 barcode font and converts between Unicode and
 * Windows-1252 on the way. trackingBarcodeText frames the number with start and stop characters
 * and a check character, which comes from summing weighted symbol values and mapping the remainder
 * back to a font character. The functions share no state.
 */
#include "Code128.h"

namespace claimprint {

namespace {

// Windows-1252 codes 128 to 159 as Unicode; 0 where the code page has no character.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

int windows1252Code(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] != 0 && kHigh[i] == u) return 128 + i;
    return '?';
}

QChar fromWindows1252(int code) {
    // A code without a table entry, such as 129, comes back as the character of the same number,
    // which windows1252Code then answers with 63.
    if (code >= 128 && code < 160) return kHigh[code - 128] ? QChar(kHigh[code - 128]) : QChar(code);
    return QChar(code);
}

int Code128ValueToChar(int value) {
    if (value < 0) return 0;
    if (value == 0) return 128;
    if (value <= 94) return value + 32;
    return value + 50;
}

int Code128CharToValue(int code) {
    if (code == 128) return 0;
    if (code >= 33 && code <= 126) return code - 32;
    if (code == 127 || code >= 129) return code - 50;
    return 0;
}

QString Code128CheckChar(const QString& text) {
    // For "A" the value is 33, so 104 + 1 * 33 = 137, the remainder is 34 and the check character
    // is "B".
    long long sum = 104;
    for (qsizetype i = 0; i < text.size(); ++i)
        sum += static_cast<long long>(i + 1) * Code128CharToValue(windows1252Code(text.at(i)));
    return QString(fromWindows1252(Code128ValueToChar(static_cast<int>(sum % 103))));
}

QString trackingBarcodeText(const QString& trackingNumber) {
    return fromWindows1252(154) + trackingNumber + Code128CheckChar(trackingNumber) + fromWindows1252(156);
}

}  // namespace claimprint
