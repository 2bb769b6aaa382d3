#include "AgingBuckets.h"

#include <QStringList>

namespace reportviewer {

AgingColumn agingColumn(int days) {
    for (std::size_t c = 0; c < kAgingColumnLastDay.size(); ++c)
        if (days <= kAgingColumnLastDay[c]) return static_cast<AgingColumn>(c);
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

namespace reportviewer {

QString agingDaysSql(const QString& date, const QString& asOf) {
    // SQLite reads more forms than the stored one and counts an impossible day (February 30) into
    // the next month: the day it reads must be the very text the date starts with.
    const QString day = QStringLiteral("date(julianday(trim(%1)))").arg(date);
    return QStringLiteral(
               "(CASE WHEN %1 = substr(trim(%2), 1, 10) THEN CAST(round(julianday(%3) - julianday(%1)) AS "
               "INTEGER) ELSE 0 END)")
        .arg(day, date, asOf);
}

QString agingColumnSql(AgingColumn column, const QString& days, const QString& balance) {
    const auto c = static_cast<std::size_t>(column);
    QStringList conditions{QStringLiteral("%1 > 0").arg(balance)};
    if (c > 0) conditions << QStringLiteral("%1 > %2").arg(days).arg(kAgingColumnLastDay[c - 1]);
    if (c < kAgingColumnLastDay.size())
        conditions << QStringLiteral("%1 <= %2").arg(days).arg(kAgingColumnLastDay[c]);
    return QStringLiteral("(CASE WHEN %1 THEN %2 ELSE 0.0 END)")
        .arg(conditions.join(QStringLiteral(" AND ")), balance);
}

}  // namespace reportviewer
