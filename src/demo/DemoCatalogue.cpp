// The demo's rows for the report catalogue at the dialogs' default dates. The report dialogs open
// on today, so three claims discharged today are paid today under one receipt: one in part, one in
// full and one above its claim, all of employed members. The payment-status lists of the day then
// have a row of each kind.

#include "DemoHospital.h"
#include "DemoRandom.h"
#include "DemoText.h"
#include "platform/db/Connection.h"

namespace demo {

void writeDemoCatalogue(db::Connection& conn, const DemoOptions& options) {
    const QString where = QStringLiteral("demo catalogue rows");
    const QDate today = options.today;
    const QString receipt = QStringLiteral("OR-TODAY-01");
    // The computed claims of the day's discharges that have no payment yet.
    const db::Recordset claims = conn.query(
        QStringLiteral(
            "SELECT C.IDNum, ifnull(C.MedRoomBoard, 0), ifnull(C.MedDrug, 0), ifnull(C.MedOthers, 0), "
            "ifnull(C.MedOR, 0) FROM Medicare.tbMedActual C JOIN Patient_Data.tbPatient A ON A.IDNum = "
            "C.IDNum "
            "WHERE A.DcrDate >= ? AND A.DcrDate < ? AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedPayment P "
            "WHERE P.IDNum = C.IDNum) AND ifnull(C.MedRoomBoard, 0) + ifnull(C.MedDrug, 0) + "
            "ifnull(C.MedOthers, 0) + ifnull(C.MedOR, 0) > 0 ORDER BY C.IDNum LIMIT 3"),
        {isoDay(today), isoDay(today.addDays(1))}, where);
    // Half the claim, all of it, and a tenth above it.
    const double shares[] = {0.5, 1.0, 1.1};
    double total = 0;
    for (int r = 0; r < claims.recordCount(); ++r) {
        // Employed members' claims, the member type the lists open on, whichever claims went home.
        conn.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET MemberType = '1' WHERE IDNum = ?"),
                     {claims.at(r, 0)}, where);
        double split[4];
        for (int k = 0; k < 4; ++k) split[k] = Rng::cents(claims.at(r, k + 1).toDouble() * shares[r]);
        const double gross = split[0] + split[1] + split[2] + split[3];
        const double tax = Rng::cents(gross * 0.02);
        total += Rng::cents(gross - tax);
        conn.execute(
            QStringLiteral("INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, "
                           "DatePaid, Tax, RoomBoardAmt, DrugAmt, OthersAmt, ORAmt, EmployeeID) "
                           "VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, 'CLERK1')"),
            {claims.at(r, 0), receipt, Rng::cents(gross - tax), isoDay(today), tax, split[0], split[1],
             split[2], split[3]},
            where);
    }
    if (claims.isEmpty()) return;
    conn.execute(
        QStringLiteral("INSERT INTO Billing.tbCashORMaster (RefNum, TransDate, RevenueID, IDNum, Amount, "
                       "CheckAmount) VALUES (?, ?, 'CP', 'PHIC', ?, ?)"),
        {receipt, isoDay(today), Rng::cents(total), Rng::cents(total)}, where);
}

}  // namespace demo
