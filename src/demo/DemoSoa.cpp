// The summarized statement of account of patient O'BRIEN: his last claim, charged to O'NEIL
// TRADING, carries a discount on its medicines, the company's cover of his room and of his first
// doctor's fee, and the billing office's remarks and foot-notes, so that every column of the
// statement has figures.
#include "DemoHospital.h"
#include "platform/db/Connection.h"

namespace demo {

void writeDemoSoa(db::Connection& conn) {
    const QString where = QStringLiteral("demo statement of account");
    const db::Recordset claim = conn.query(
        QStringLiteral(
            "SELECT p.IDNum FROM Patient_Data.tbPatient p JOIN Medicare.tbMedPatient m ON m.IDNum = p.IDNum "
            "WHERE p.AccountNum = 'C-ONEIL' ORDER BY p.DcrDate DESC LIMIT 1"),
        {}, where);
    if (claim.isEmpty()) return;
    const QString idNum = claim.at(0, 0).toText();
    // A tenth off each medicine.
    conn.execute(
        QStringLiteral("INSERT INTO Billing.tbBillDiscountDetailed (IDNum, ItemID, RevenueID, Discount) "
                       "SELECT b.IDNum, b.ItemID, b.RevenueID, round(b.Amount * 0.1, 2) "
                       "FROM Billing.tbBillDailyBill b JOIN Build_File.tbcoRevenueCode r "
                       "ON r.RevenueID = b.RevenueID WHERE b.IDNum = ? AND r.LGRP = 'D' AND b.Amount > 0"),
        {idNum}, where);
    // The company pays half of the room and a thousand pesos of the first doctor's fee.
    conn.execute(
        QStringLiteral("INSERT INTO Billing.tbBillHMOChargesDetailed (IDNum, ItemID, RevenueID, HMO) "
                       "SELECT b.IDNum, b.ItemID, b.RevenueID, round(b.Amount * 0.5, 2) "
                       "FROM Billing.tbBillDailyBill b JOIN Build_File.tbcoRevenueCode r "
                       "ON r.RevenueID = b.RevenueID WHERE b.IDNum = ? AND r.LGRP = 'R' AND b.Amount > 0"),
        {idNum}, where);
    conn.execute(
        QStringLiteral("INSERT INTO Billing.tbBillHMOChargesDetailed (IDNum, ItemID, RevenueID, HMO) "
                       "SELECT IDNum, DocCode, 'MD', min(1000, ifnull(ActualPF, 0) - ifnull(MedicarePF, 0)) "
                       "FROM Medicare.tbMedDoctors WHERE IDNum = ? "
                       "AND ifnull(ActualPF, 0) - ifnull(MedicarePF, 0) > 0 ORDER BY rowid LIMIT 1"),
        {idNum}, where);
    conn.execute(QStringLiteral("INSERT OR REPLACE INTO Medicare.tbMedFooterRemarks (IDNum, FooterRemarks) "
                                "VALUES (?, 'Charged to O''NEIL TRADING per letter of guarantee.')"),
                 {idNum}, where);
    conn.execute(
        QStringLiteral("UPDATE Medicare.tbMedPatient SET SOAFooter = 'Please settle the balance at the "
                       "cashier before discharge.' WHERE IDNum = ?"),
        {idNum}, where);
}

}  // namespace demo
