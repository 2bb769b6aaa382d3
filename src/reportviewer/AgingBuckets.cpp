#include "AgingBuckets.h"

namespace reportviewer {

AgingColumn agingColumn(int days) {
    if (days <= 30) return AgingColumn::Days0To30;
    if (days <= 60) return AgingColumn::Days31To60;
    if (days <= 90) return AgingColumn::Days61To90;
    if (days <= 180) return AgingColumn::Days91To180;
    if (days <= 365) return AgingColumn::Days181To365;
    return AgingColumn::Over365;
}

int agingDays(const QDate& from, const QDate& asOf) {
    if (!from.isValid() || !asOf.isValid()) return 0;
    return static_cast<int>(from.daysTo(asOf));
}

AgingRow ageBalance(shared::Money claimed, shared::Money paid, int days) {
    AgingRow row;
    row.balance = claimed - paid;
    if (row.balance > shared::Money()) row.columns[static_cast<std::size_t>(agingColumn(days))] = row.balance;
    return row;
}

}  // namespace reportviewer
