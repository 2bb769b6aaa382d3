/*
 * Runs the monthly activity procedure for one section and hands back that section's count column,
 * one value a row.
 */
#include "summary_store.h"

#include "platform/db/Connection.h"
#include "shared/AppContext.h"

namespace reports::summary_store {

std::vector<db::Value> monthlyActivity(const QString& date, int section) {
    // In section order and spelled as the procedure's column aliases: section 4 reads index 3,
    // "No. Remaining".
    static const char* const columns[] = {"PHICBenefit", "No. Admitted", "No. Discharge", "No. Remaining",
                                          "No. PrevMonth"};
    const db::Recordset rs = shared::conn().call(QStringLiteral("Medicare..MedicRep_MonthlySummaryActivity"),
                                                 {date, QString::number(section)});
    std::vector<db::Value> values;
    for (int i = 0; i < rs.recordCount(); ++i)
        values.push_back(rs.at(i, QLatin1String(columns[section - 1])));
    return values;
}

}  // namespace reports::summary_store
