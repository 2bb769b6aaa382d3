#pragma once

#include <QString>

namespace hospital {

// The benefit category of a bill line by its revenue centre (aliased R, Build_File.tbcoRevenueCode):
// "1" room and board, "2" drugs and medicines, "3" X-ray, laboratory, supplies and others, "4" the
// operating room. Professional fees belong to none. The one mapping of the program's look-ups.
inline QString billCategoryOfCentreSql() {
    return QStringLiteral(
        "CASE WHEN R.RevenueID = 'OR' THEN '4' WHEN R.LGRP = 'R' THEN '1' WHEN R.LGRP = 'D' THEN '2' "
        "WHEN R.LGRP IN ('S', 'L', 'O') THEN '3' END");
}

// The same category by its name, as the computation window, the statements and the claim forms
// print it; null for a line of no category.
inline QString billCategoryNameSql() {
    return QStringLiteral(
               "CASE %1 WHEN '1' THEN 'Room and Board' WHEN '2' THEN 'Drugs and Medicines' "
               "WHEN '3' THEN 'X-Ray, Laboratory and Others' WHEN '4' THEN 'Operating Room' END")
        .arg(billCategoryOfCentreSql());
}

}  // namespace hospital
