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

}  // namespace hospital
