#include "Money.h"

#include <QString>
#include <cmath>

#include "Format.h"
#include "LeadingNumber.h"

namespace shared {

double roundMoney(double amount, int decimals) {
    if (!std::isfinite(amount)) return amount;
    const double scale = std::pow(10.0, decimals);
    const double scaled = QString::number(amount * scale, 'g', 15).toDouble();
    return std::round(scaled) / scale;
}

Money Money::fromPesos(double pesos) {
    if (!std::isfinite(pesos)) return {};
    return fromCentavos(static_cast<std::int64_t>(std::llround(roundMoney(pesos, 2) * 100.0)));
}

std::optional<Money> Money::parse(const QString& text) {
    bool ok = false;
    const double value = parseAmount(text, &ok);
    if (!ok) return std::nullopt;
    // Finer than a centavo: more than two decimals that are not all zeros.
    const QString digits = text.trimmed();
    const qsizetype point = digits.indexOf(u'.');
    if (point >= 0) {
        qsizetype decimals = 0;
        for (qsizetype i = point + 1; i < digits.size() && digits[i].isDigit(); ++i)
            if (digits[i] != u'0') decimals = i - point;
        if (decimals > 2) return std::nullopt;
    }
    return fromPesos(value);
}

Money Money::leading(const QString& text) { return fromPesos(leadingNumber(text)); }

QString Money::plain() const {
    const std::int64_t magnitude = centavos_ < 0 ? -centavos_ : centavos_;
    QString text = QString::number(magnitude / 100);
    const int cents = static_cast<int>(magnitude % 100);
    if (cents != 0) {
        text += u'.' + QString::number(cents).rightJustified(2, u'0');
        if (text.endsWith(u'0')) text.chop(1);
    }
    return centavos_ < 0 ? u'-' + text : text;
}

QString Money::format(const QString& pattern) const { return formatNumber(pesos(), pattern); }

// SQLite's round() takes a figure to 15 significant digits before it rounds a half away from zero,
// as Money::fromPesos does: 4,751.125 (stored a hair below) is 4,751.13 however it is read.
QString roundedPartSql(const QString& exact) { return QStringLiteral("round(%1, 2)").arg(exact); }

QString restPartSql(const QString& restExact, const QString& otherExact) {
    return QStringLiteral("round(round((%1) + (%2), 2) - round(%2, 2), 2)").arg(restExact, otherExact);
}

QString centavoSumSql(const QString& column) {
    return QStringLiteral("sum(CAST(round(%1 * 100) AS INTEGER))").arg(column);
}

}  // namespace shared
