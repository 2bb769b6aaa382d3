/*
 * Sums a claim's bill lines into four benefit categories and can hold one result ready for later.
 * Prepare computes and stores a summary; Load reuses it when the id, employee code and kind all
 * match, and otherwise queries again without storing the result. The employee code does not affect
 * the sums, only that match.
 */
#include "BillCategory.h"
#include "ClaimChargeSummary.h"
#include "platform/db/Connection.h"

namespace hospital {

ClaimChargeSummary::Summary ClaimChargeSummary::compute(const QString& idNum, const QString& employeeCode,
                                                        int kind) const {
    Summary s;
    s.idNum = idNum;
    s.employeeCode = employeeCode;
    s.kind = kind;
    const QString bill =
        kind == 2 ? QStringLiteral("Billing.tbBillOPDailyOut") : QStringLiteral("Billing.tbBillDailyBill");
    const db::Recordset rs = connection_().query(
        QStringLiteral("SELECT %1 AS Category, sum(ifnull(B.Amount, 0)) AS Amount FROM %2 B "
                       "JOIN Build_File.tbcoRevenueCode R ON R.RevenueID = B.RevenueID "
                       "WHERE B.IDNum = ? GROUP BY 1")
            .arg(billCategoryOfCentreSql(), bill),
        {idNum.trimmed()}, QStringLiteral("ClaimRecord.ChargeSummary"));
    for (int i = 0; i < rs.recordCount(); ++i) {
        const int category = rs.at(i, 0).toText().toInt();
        // Text that is no number converts to 0 and is dropped here too, which keeps the index
        // below within 0 to 3.
        if (category < 1 || category > 4) continue;
        s.amounts[category - 1] = rs.at(i, 1).toDouble();
        s.found = true;
    }
    return s;
}

void ClaimChargeSummary::Prepare(const QString& idNum, const QString& employeeCode) {
    // An id ending in a digit, or a blank one, is kind 1; any other ending, as in "123B", is kind
    // 2.
    prepared_ =
        compute(idNum, employeeCode, idNum.trimmed().isEmpty() || idNum.trimmed().back().isDigit() ? 1 : 2);
}

bool ClaimChargeSummary::Load(const QString& idNum, const QString& employeeCode, int kind) {
    const bool same =
        prepared_.idNum == idNum && prepared_.employeeCode == employeeCode && prepared_.kind == kind;
    const Summary s = same ? prepared_ : compute(idNum, employeeCode, kind);
    RoomAndBoard = s.amounts[0];
    Drugs = s.amounts[1];
    Others = s.amounts[2];
    OperatingRoom = s.amounts[3];
    return s.found;
}

}  // namespace hospital
