/*
 * Calculates and reads what the entry windows work with: fee shares, form types, ages, amounts,
 * days and discharge dates. The functions depend on their arguments alone and share no state. The
 * text readers build on each other: amountOf drops grouping commas and leaves the rest to
 * leadingNumber, steppedAge starts from leadingNumber too, daysToStore relies on parseDays, and
 * storedDischargeStart on readDateTime. Text that cannot be read gives 0, false, no value or an
 * invalid date rather than an error.
 */
#include "entry/common/EntryRules.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "platform/db/Value.h"
#include "shared/Format.h"

namespace entry {

FeeCap feeCapFor(QChar caseLetter) {
    switch (caseLetter.toUpper().unicode()) {
        case 'A':
            return {500, 2000};
        case 'B':
            return {600, 3600};
        case 'C':
            return {700, 5600};
        default:
            return {800, 8000};
    }
}

// Case 'A', fee 3000: 3 days give 1500, below the fee and the cap; 5 days give 2500, which the cap
// cuts to 2000.
double cappedInsurerFee(double actualFee, double days, QChar caseLetter) {
    const FeeCap c = feeCapFor(caseLetter);
    const double byDays = days * c.ratePerDay;
    const double share = byDays > actualFee ? actualFee : byDays;
    return std::min(share, c.cap);
}

// PTB is asked first, so with it on neither the cash-medicine box nor the entry setting has a say.
bool recomputesPatientClaims(const PatientClaimSwitches& s) {
    if (s.ptb) return s.directAutoCompute;
    if (s.allowCashMeds && s.cashMedsTicked) return false;
    return s.entryAutoCompute;
}

int form2Type(bool preprinted, int page, bool maternity) {
    if (page == 1) return preprinted ? (maternity ? 6 : 4) : (maternity ? 5 : 3);
    if (page == 2) return preprinted ? 9 : 10;
    return preprinted ? 11 : 12;
}

double leadingNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    QString t = text;
    // Blanks go from the whole text, not only its ends, so "1 250" reads as 1250.
    t.remove(QLatin1Char(' '));
    const auto m = number.match(t);
    if (!m.hasMatch()) return 0;
    const double v = m.captured(0).toDouble();
    // An exponent too large for a double, as in "1e999", converts to infinity; it counts as 0 so
    // that it cannot spread through later sums.
    return std::isfinite(v) ? v : 0;
}

QString steppedAge(const QString& age, bool up) {
    const double value = leadingNumber(age);
    if (up) return shared::plainNumber(value + 1);
    if (value <= 0) return age;
    return shared::plainNumber(std::max(value - 1, 0.0));
}

double amountOf(const QString& text) {
    // A comma goes only between a digit and a group of exactly three digits: "1,250,000" becomes
    // 1250000, while "1,25" keeps its comma and reads as 1.
    static const QRegularExpression grouping(QStringLiteral("(?<=\\d),(?=\\d{3}(\\D|$))"));
    QString t = text;
    t.remove(QLatin1Char(' '));
    t.remove(grouping);
    return leadingNumber(t);
}

bool isNumberText(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d{1,3}(,\\d{3})+|\\d+)?(\\.\\d*)?\\s*$"));
    const QString t = text.trimmed();
    if (t.isEmpty() || t == QLatin1String(".") || t == QLatin1String("-") || t == QLatin1String("+"))
        return false;
    // Both the whole part and the decimals are optional in the pattern, so "-." would match; the
    // search for a digit turns it down.
    return number.match(t).hasMatch() && t.contains(QRegularExpression(QStringLiteral("\\d")));
}

bool parseDays(const QString& text, int* days) {
    const QString t = text.trimmed();
    // At most five digits keeps toInt far from overflow; the limit of 32767 is tested afterwards.
    // On failure the caller's days stay untouched.
    static const QRegularExpression digits(QStringLiteral("^\\d{1,5}$"));
    if (!digits.match(t).hasMatch()) return false;
    const int v = t.toInt();
    if (v > 32767) return false;
    if (days) *days = v;
    return true;
}

std::optional<int> daysToStore(const QString& boxText, const QString& counted) {
    int days = 0;
    // The comparison is by text, so a clerk who types the very number that was counted also gets
    // no stored days.
    const bool countedShown = !counted.isEmpty() && boxText.trimmed() == counted;
    if (countedShown || !parseDays(boxText, &days)) return std::nullopt;
    return days;
}

QDateTime readDateTime(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    QDateTime dt = db::parseDateTime(t);
    // Tried in turn only while the date is still invalid. The C locale keeps AM and PM independent
    // of the machine's language.
    for (const char* f : {"M/d/yyyy h:mm:ss AP", "M/d/yyyy h:mm AP", "M/d/yyyy H:mm:ss", "M/d/yyyy"}) {
        if (dt.isValid()) break;
        dt = QLocale::c().toDateTime(t, QString::fromLatin1(f));
    }
    return dt;
}

DischargeStart storedDischargeStart(const QString& hospital, const QString& claim, const QDateTime& admitted,
                                    shared::StoredDischarge kept) {
    const QDateTime h = readDateTime(hospital);
    const QDateTime c = readDateTime(claim);
    if (h.isValid() && c.isValid() && h == c) return DischargeStart::Claim;
    // Stands before the tests of what the site keeps, so that a claim discharge earlier than the
    // admission is never chosen there, even where the site keeps it whole.
    if (c.isValid() && c < admitted) return h.isValid() ? DischargeStart::Hospital : DischargeStart::Today;
    if (kept == shared::StoredDischarge::Whole && c.isValid()) return DischargeStart::Claim;
    if (kept == shared::StoredDischarge::TimeOfDay && c.isValid() && h.isValid())
        return shared::dischargeAtStoredTime(h, c, admitted) == h ? DischargeStart::Hospital
                                                                  : DischargeStart::HospitalDayClaimTime;
    if (h.isValid()) return DischargeStart::Hospital;
    // Still confined: the discharge the claim was saved with, as long as it is a real one; a
    // picker left at its blank start would count the stay from a date that means nothing.
    return c.isValid() && c.date() > QDate(1900, 1, 1) ? DischargeStart::Claim : DischargeStart::Today;
}

QString claimAge(const QString& ageText) {
    if (ageText.contains(QLatin1Char('D')) || ageText.contains(QLatin1Char('M'))) return QStringLiteral("0");
    return ageText;
}

QString doctorEnteredTwice(const QStringList& codes) {
    QSet<QString> seen;
    for (const QString& code : codes) {
        // Codes are compared trimmed and in upper case, but the repeat is returned as typed:
        // "ab1", "AB1 " gives "AB1". Empty rows are skipped, or two of them would count as a
        // doctor entered twice.
        const QString key = code.trimmed().toUpper();
        if (key.isEmpty()) continue;
        if (seen.contains(key)) return code.trimmed();
        seen.insert(key);
    }
    return {};
}

}  // namespace entry
