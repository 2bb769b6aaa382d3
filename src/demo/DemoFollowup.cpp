// The demo's claim follow-up: letter formats and a saved underpayment letter, receipt dates of
// first filings and of refiled claims, claims returned to the hospital, and petty cash vouchers
// of refunded claims. It tags claims the other parts made and adds no admission.

#include "DemoHospital.h"
#include "platform/db/Connection.h"

namespace demo {

void writeDemoFollowup(db::Connection& conn, const DemoOptions&) {
    const QString where = QStringLiteral("demo follow-up");
    auto run = [&](const QString& sql, const db::Params& params = {}) { conn.execute(sql, params, where); };

    run(QStringLiteral(
        "INSERT INTO Medicare.tbMedDefaultDocument (code, Description, Document) VALUES "
        "('1', 'Case rate paid in part', 'Dear Sir/Madam:\n\nWe write about the claim of the patient named "
        "below, which the insurer paid short of the case rate the hospital claimed. The hospital''s "
        "computation follows the rates in force at admission.\n\nWe ask that the balance be reviewed.\n\n"
        "Very truly yours,'), "
        "('2', 'Room and board', 'Dear Sir/Madam:\n\nThe room and board of the confinement was paid at a "
        "lower rate than the accredited room''s. Please review the balance.\n\nVery truly yours,'), "
        "('3', 'Doctors'' fees', 'Dear Sir/Madam:\n\nThe doctors'' fees were left out of the payment. Please "
        "review.\n\nVery truly yours,')"));
    // A letter saved for the first under-paid claim.
    run(QStringLiteral(
        "INSERT INTO Medicare.tbMedLetterOfUnderpaid (IDNum, Document, UserID, DateSaved) "
        "SELECT P.IDNum, 'Dear Sir/Madam:\n\nThe case rate of this claim was paid in part; the patient''s "
        "room was an accredited ward.\n\nVery truly yours,', 'CLERK1', getdate() "
        "FROM Medicare.tbMedPayment P GROUP BY P.IDNum "
        "HAVING sum(ifnull(P.Amount, 0) + ifnull(P.Tax, 0)) < (SELECT sum(B.Amount) FROM "
        "Billing.tbBillDailyBill B "
        "WHERE B.IDNum = P.IDNum AND B.RevenueID = 'SS') ORDER BY P.IDNum LIMIT 1"));
    // Receipt dates: transmitted first filings received a week after their transmittal, refiled
    // claims with and without the first receipt on file.
    run(
        QStringLiteral("UPDATE Medicare.tbMedPatient SET PHICReceived = datetime(TransDate, '+7 days') "
                       "WHERE TransDate IS NOT NULL AND ifnull(TagRefiled, 0) = 0 AND rowid % 3 = 0"));
    run(
        QStringLiteral("UPDATE Medicare.tbMedPatient SET PHICReceived = datetime(TransDate, '+5 days'), "
                       "PHICRefiledReceived = datetime(RefiledDate, '+6 days') "
                       "WHERE ifnull(TagRefiled, 0) = 1 AND rowid % 2 = 0"));
    // Transmitted claims the insurer returned, not filed again.
    run(QStringLiteral(
        "UPDATE Medicare.tbMedPatient SET isTagRTH = 1, RTHDate = datetime(TransDate, '+20 days'), "
        "RTHRemarks = 'Lacks the member''s data record; 100% of the charges unsigned' WHERE IDNum IN ("
        "SELECT IDNum FROM Medicare.tbMedPatient WHERE TransDate IS NOT NULL AND RefiledDate IS NULL "
        "AND ifnull(isDenied, 0) = 0 ORDER BY TransDate DESC, IDNum LIMIT 3)"));
    // The vouchers of the refunded claims.
    run(
        QStringLiteral("INSERT INTO Medicare.tbMedPettyCash (IDNum, ORNumber, DatePaid, PaymentFor, Entry) "
                       "SELECT IDNum, 'OR' || (880000 + rowid), RefundDate, 'Refund of the insurer''s "
                       "over-payment to O''BRIEN', "
                       "'Cash on hand' FROM Medicare.tbMedPatient WHERE ifnull(isRefunded, 0) = 1"));
}

}  // namespace demo
