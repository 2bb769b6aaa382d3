#pragma once

#include <QDate>
#include <QString>
#include <array>

#include "shared/Money.h"

namespace reportviewer {

// How long a claim has been outstanding, in the columns the aging reports print: days since the
// claim's discharge (or its transmittal, for the reports by transmittal) up to the day the report
// is made.
enum class AgingColumn { Days0To30, Days31To60, Days61To90, Days91To180, Days181To365, Over365 };
inline constexpr int kAgingColumnCount = 6;

// The last day of each column but the last (which has no end).
inline constexpr std::array<int, kAgingColumnCount - 1> kAgingColumnLastDay{30, 60, 90, 180, 365};

// The column of an age in days. A claim dated after the report day (a date typed ahead) has not
// aged yet and counts in the first column.
AgingColumn agingColumn(int days);

// The whole days from a claim's date to the report day; 0 when the claim's date is unknown.
int agingDays(const QDate& from, const QDate& asOf);

// One claim's unpaid balance spread over the columns: all of it in the column of its age. A claim
// paid in full or more has nothing outstanding and no row in the reports.
struct AgingRow {
    std::array<shared::Money, kAgingColumnCount> columns{};
    shared::Money balance;
};
AgingRow ageBalance(shared::Money claimed, shared::Money paid, int days);

// The same rule as SQL, for a statement that ages its rows as it reads them. agingDaysSql: the
// days from `date` (a stored date text) to `asOf` (an SQL "yyyy-MM-dd" value); 0 when `date` is no
// date of the stored form "yyyy-MM-dd[ time]" (the form the periods compare: a date of another form
// is never in a period). agingColumnSql: the column's part of `balance` (pesos) of an age of
// `days`, 0.0 outside its column or when nothing is owed.
QString agingDaysSql(const QString& date, const QString& asOf);
QString agingColumnSql(AgingColumn column, const QString& days, const QString& balance);

}  // namespace reportviewer
