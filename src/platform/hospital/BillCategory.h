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

// The name of a bill line's item (the line aliased `bill`, its revenue centre aliased R), as a
// statement's Particulars print it: the hospital's charge item, examination, laboratory exam or
// other revenue item of that code; a doctor's fee names the doctor; the code itself when no
// catalogue knows it (a room's code is its name).
inline QString billItemNameSql(const QString& bill) {
    return QStringLiteral(
               "coalesce((SELECT nullif(trim(ItemCI.Description), '') FROM Build_File.tbcoChargeItem ItemCI "
               "WHERE ItemCI.RevenueID = %1.RevenueID AND ItemCI.ItemCode = %1.ItemID LIMIT 1), "
               "(SELECT nullif(trim(ItemEL.Description), '') FROM Billing.tbBillExamListing ItemEL WHERE "
               "ItemEL.RevenueID = %1.RevenueID AND ItemEL.ItemID = %1.ItemID), "
               "(SELECT nullif(trim(ItemLE.Description), '') FROM Build_File.tbCoLabExam ItemLE WHERE "
               "ItemLE.LabExamID = %1.ItemID), "
               "(SELECT nullif(trim(ItemOR.Description), '') FROM Build_File.tbcoOtherRevenue ItemOR WHERE "
               "ItemOR.OtherRevenueID = %1.ItemID), "
               "CASE WHEN R.LGRP = 'F' OR %1.RevenueID IN ('FD', 'MD') THEN (SELECT nullif(trim(trim(ifnull("
               "ItemDR.LastName, '')) || ', ' || trim(ifnull(ItemDR.FirstName, '')), ', '), '') FROM "
               "Build_File.tbcoDoctor ItemDR WHERE ItemDR.DoctorID = %1.ItemID) END, "
               "%1.ItemID)")
        .arg(bill);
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
