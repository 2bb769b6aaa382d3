/*
 * Holds the arithmetic behind the manual allocation: texts from cells and labels go in, and
 * amounts, texts or flags come out. Texts that stand for numbers are read through amountOf, so a
 * thousands separator does not change a value. The functions keep no state and depend on no order
 * of calls.
 */
#include "frmManualComputationRules.h"

#include <cmath>

#include "shared/Format.h"
#include "shared/LeadingNumber.h"

namespace computation::allocation {

double amountOf(const QString& text) {
    QString plain = text;
    plain.remove(QLatin1Char(','));
    return shared::leadingNumber(plain);
}

double roundEven2(double amount) {
    // Taken to 15 significant digits first, so that 0.125 stays a half and 2.675 (stored as
    // 2.67499...) is one too; nearbyint rounds halves to even.
    const double scaled = QString::number(amount * 100.0, 'g', 15).toDouble();
    return std::nearbyint(scaled) / 100.0;
}

QString fixed2(double amount) { return shared::formatNumber(amount, QStringLiteral("#######0.00")); }

double gridTotal(const QStringList& phicTexts) {
    double sum = 0;
    // Each partial sum goes through its two-decimal text: "1,500" and "250.5" pass through 1500.00
    // and end at 1750.50.
    for (const QString& text : phicTexts) sum = amountOf(fixed2(sum + amountOf(text)));
    return sum;
}

QString committedAmount(const QString& phicText, const QString& itemAmountText) {
    // A cell of "1200" against an item of "1000.00" becomes "1000.00".
    if (amountOf(itemAmountText) < amountOf(phicText)) return itemAmountText;
    if (phicText.isEmpty()) return QStringLiteral("0.00");
    return phicText;
}

QString seniorAmount(const QString& discountBaseText, bool discounted) {
    const double base = amountOf(discountBaseText);
    if (!discounted) return shared::plainNumber(roundEven2(base));
    // The discount is rounded, not the remainder: a base of 333.33 loses 66.67 and leaves 266.66.
    return shared::plainNumber(base - roundEven2(base * 0.2));
}

bool acceptsCharacter(const QString& current, QChar typed) {
    // isDigit also accepts digits of other scripts, so the code limit keeps only 0 to 9.
    if (typed.isDigit() && typed.unicode() < 128) return true;
    if (typed.unicode() == 8 || typed.unicode() == 127) return true;
    return typed == QLatin1Char('.') && !current.contains(QLatin1Char('.'));
}

bool flagOf(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || t.isEmpty()) return false;
    return amountOf(t) != 0;
}

}  // namespace computation::allocation
