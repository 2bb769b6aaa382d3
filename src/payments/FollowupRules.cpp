/*
 * Works out the figures, limits and messages of the follow-up windows as free functions that keep
 * no changing state. Callers pass in plain values, today's date included, and act on the result
 * themselves. The date checks build on each other: serviceDateProblem words what serviceDateFault
 * finds, which in turn parses through serviceDate.
 */
#include "payments/FollowupRules.h"

#include <QStringList>
#include <cmath>

#include "platform/db/ClaimPeople.h"

namespace payments::followup {

DoctorTabs doctorTabs(const QStringList& callerCodes) {
    DoctorTabs tabs;
    // Blank and repeated rows count toward the ten looked at. Ten different codes fill nine tabs
    // and put the tenth in leftOut, which therefore cannot be overwritten by a further one.
    const int rows = std::min<int>(static_cast<int>(callerCodes.size()), 10);
    for (int r = 0; r < rows; ++r) {
        const QString code = callerCodes.at(r).trimmed();
        // A doctor typed on two rows is one doctor with one list of dates: a second tab of his
        // would keep a list of its own, and the save of one list would drop the other's dates.
        if (code.isEmpty() || tabs.codes.contains(code, Qt::CaseInsensitive) ||
            code.compare(tabs.leftOut, Qt::CaseInsensitive) == 0)
            continue;
        if (tabs.codes.size() < kDoctorTabs)
            tabs.codes << code;
        else
            tabs.leftOut = code;
    }
    // Without a single code n is 0, yet one tab stays visible and the banner shows; with six
    // doctors the banner goes.
    const int n = static_cast<int>(tabs.codes.size()) + (tabs.leftOut.isEmpty() ? 0 : 1);
    tabs.visibleTabs = std::max<int>(1, static_cast<int>(tabs.codes.size()));
    tabs.banner = n <= 5;
    return tabs;
}

bool dateRowRemovable(int rowCount, const QString& dateText) {
    return rowCount > 1 && dateText.trimmed().isEmpty();
}

std::optional<QDate> serviceDate(const QString& text) {
    const QString t = text.trimmed();
    // The first form that gives a valid date wins: "3/5/2024" fails the two-digit form and is read
    // by the second as March 5.
    for (const QString& form :
         {QStringLiteral("MM/dd/yyyy"), QStringLiteral("M/d/yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate d = QDate::fromString(t, form);
        if (d.isValid()) return d;
    }
    return std::nullopt;
}

QString serviceDateFault(const QString& text, const QDate& today, const QDate& admitted) {
    const std::optional<QDate> date = serviceDate(text);
    // This check has to come first, as the later ones dereference the date. Today and the
    // admission day themselves both pass.
    if (!date) return QStringLiteral("\"%1\" is not a date (MM/DD/YYYY)").arg(text.trimmed());
    if (*date > today)
        return QStringLiteral("%1 is after today (%2)")
            .arg(date->toString(QStringLiteral("MM/dd/yyyy")), today.toString(QStringLiteral("MM/dd/yyyy")));
    if (admitted.isValid() && *date < admitted)
        return QStringLiteral("%1 is before the admission (%2)")
            .arg(date->toString(QStringLiteral("MM/dd/yyyy")), admitted.toString(QStringLiteral("MM/dd/yyyy")));
    return {};
}

QString serviceDateProblem(int tab, int row, const QString& text, const QDate& today, const QDate& admitted) {
    const QString fault = serviceDateFault(text, today, admitted);
    if (fault.isEmpty()) return {};
    // The fault goes in last because it can quote typed text: a "%2" in it would otherwise be
    // taken for a placeholder by a later arg.
    return QStringLiteral("Doctor %1, row %2: %3. Nothing was saved.").arg(tab).arg(row).arg(fault);
}

// For an overpaid claim the status figure is replaced by the negated balance: -7000 centavos
// becomes " 70.00". Any other status keeps the figure claimStatus gave it.
LetterFigures letterFigures(Money hospitalClaim, Money paid, Money refunded) {
    const QString pattern = QStringLiteral("#########0.00");
    LetterFigures f;
    f.claimText = u' ' + hospitalClaim.format(pattern);
    f.paymentsText = u' ' + paid.format(pattern);
    f.status = claimStatus(hospitalClaim, paid, true, refunded);
    // The letter speaks of the excess still owed as a refund, a positive amount: what was paid over
    // the claim less what was already given back, the payment list's balance turned round.
    if (f.status.status == PaidStatus::Over)
        f.status.figureText =
            u' ' + Money::fromCentavos(-db::claimBalanceCentavos(hospitalClaim.centavos(), paid.centavos(),
                                                                 refunded.centavos()))
                       .format(pattern);
    f.printAllowed = f.status.newAllowed;
    return f;
}

QString deniedCaption(const QDate& today) {
    return QString::number(today.year() - 2) + QStringLiteral(" Downwards");
}

QString memberTypeWord(const QString& memberType) {
    static const QStringList words{QStringLiteral("SSS"), QStringLiteral("GSIS"), QStringLiteral("OWWA"),
                                   QStringLiteral("INDIGENT")};
    bool ok = false;
    const int n = memberType.toInt(&ok);
    // Comparing the text with the number written back refuses forms that toInt accepts, such as
    // "01" or " 1".
    if (!ok || memberType != QString::number(n) || n < 1 || n > 4) return {};
    return words.at(n - 1);
}

QString voucherAmount(Money amount) { return amount.format(QStringLiteral("#######00.00")); }

bool voucherWithinRefund(Money amount, Money recorded, QString* problem) {
    // An amount equal to the recorded refund is still allowed. On success `problem` is left
    // untouched, so callers must go by the return value.
    if (recorded > Money{} && amount <= recorded) return true;
    if (problem)
        *problem = recorded > Money{}
                       ? QStringLiteral("Refund: %1 is more than the refund recorded for this claim (%2). Nothing "
                                        "was saved or printed.")
                             .arg(amount.format(QStringLiteral("#,##0.00")), recorded.format(QStringLiteral("#,##0.00")))
                       : QStringLiteral("Refund: no refund is recorded for this claim, so the voucher pays out "
                                        "nothing. Nothing was saved or printed: record the refund in the claim's "
                                        "payment list first.");
    return false;
}

int dayLimit(bool hemodialysis) { return hemodialysis ? 90 : 45; }

int consumedDays(const QStringList& dayCells) {
    int sum = 0;
    for (const QString& cell : dayCells) {
        bool ok = false;
        const double v = cell.trimmed().toDouble(&ok);
        if (ok && std::isfinite(v)) sum += static_cast<int>(std::round(v));
    }
    return sum;
}

int daysAvailable(int limit, int consumed) { return std::max(0, limit - consumed); }

int otherDaysAvailable(int limit, int ownConsumed, int othersConsumed) {
    // Only going above the limit closes it to the others: with a limit of 45 and 10 days used by
    // them, a patient at 45 leaves 35, and one at 46 leaves 0.
    if (ownConsumed > limit) return 0;
    return daysAvailable(limit, othersConsumed);
}

QString allowanceWarning(bool member, int limit, const QString& since) {
    return QStringLiteral("Warning:%1 already consumed the maximum of %2 days since %3.")
        .arg(member ? QStringLiteral("Member") : QStringLiteral("Patient"))
        .arg(limit)
        .arg(since);
}

}  // namespace payments::followup
