#pragma once

#include <QString>
#include <vector>

#include "platform/db/Value.h"

namespace reports::summary_store {

// One section of the month's activity for a date ("MM/dd/yyyy"): the values of the column the
// section answers with, one a row (1 the discharges of the insurer's members "PHICBenefit",
// 2 "No. Admitted", 3 "No. Discharge" of the others, 4 "No. Remaining", 5 "No. PrevMonth").
std::vector<db::Value> monthlyActivity(const QString& date, int section);

}  // namespace reports::summary_store
