/*
 * Collects the characters that can form a number into a buffer, drops an unfinished exponent and
 * converts the rest, so "2e-3 kg" is gathered as "2E-3" and gives 0.002.
 */
#include "LeadingNumber.h"

namespace shared {

double leadingNumber(const QString& text) {
    QString digits;
    bool seenDigit = false;
    bool seenPoint = false;
    bool seenExponent = false;
    for (const QChar ch : text) {
        // Blanks are skipped inside the number too: "1 200" reads as 1200.
        if (ch == QLatin1Char(' ') || ch == QLatin1Char('\t')) continue;
        if (ch.isDigit()) {
            digits += ch;
            seenDigit = true;
        } else if ((ch == QLatin1Char('+') || ch == QLatin1Char('-')) &&
                   (digits.isEmpty() || digits.endsWith(QLatin1Char('E')))) {
            digits += ch;
        } else if (ch == QLatin1Char('.') && !seenPoint && !seenExponent) {
            digits += ch;
            seenPoint = true;
        } else if ((ch == QLatin1Char('e') || ch == QLatin1Char('E')) && seenDigit && !seenExponent) {
            digits += QLatin1Char('E');
            seenExponent = true;
        } else {
            break;
        }
    }
    // An exponent mark without digits after it does not belong to the number.
    while (!digits.isEmpty() && (digits.endsWith(QLatin1Char('E')) || digits.endsWith(QLatin1Char('+')) ||
                                 digits.endsWith(QLatin1Char('-'))))
        digits.chop(1);
    // A lone sign or point gets this far without a digit.
    if (!seenDigit) return 0.0;
    bool ok = false;
    const double value = digits.toDouble(&ok);
    // Text that was collected but cannot be converted, such as the overflowing "1e999", also gives
    // 0.
    return ok ? value : 0.0;
}

}  // namespace shared
