// The demo's census and payment reports at their default dates: operations by operating-room
// section, laboratory work of today's patients, doctors' payments dated with their claims'
// payments, this month's saved statistics and a refund paid in part.

#include <QDate>

#include "DemoHospital.h"
#include "DemoText.h"
#include "platform/db/Connection.h"

namespace demo {

long long writeDemoCensus(db::Connection& conn, const DemoOptions& options) {
    const QString where = QStringLiteral("demo census");
    const QString today = options.today.toString(Qt::ISODate);
    const QDate monthStart(options.today.year(), options.today.month(), 1);
    const QString start = monthStart.toString(Qt::ISODate);
    const QString end = monthStart.addMonths(1).addDays(-1).toString(Qt::ISODate);

    // Every operation was done in one of the operating rooms; this month's patients had theirs in
    // the major and the minor operating room.
    conn.execute(
        QStringLiteral("UPDATE Station.tbORMasterFile SET SectionID = CASE rowid % 3 WHEN 0 THEN '1' "
                       "WHEN 1 THEN '12' ELSE 'DR' END"),
        {}, where);
    conn.execute(
        QStringLiteral("INSERT INTO Station.tbORMasterFile (IdNum, OperationDate, Operation, SectionID) "
                       "SELECT P.IDNum, min(datetime(P.AdmDate, '+3 hours'), ?2 || ' 08:00:00'), "
                       "CASE P.rowid % 4 WHEN 0 THEN 'APPENDECTOMY' WHEN 1 THEN 'CHOLECYSTECTOMY' "
                       "WHEN 2 THEN 'HERNIORRHAPHY' ELSE 'EXCISION OF BREAST MASS' END, CASE P.rowid % 3 "
                       "WHEN 0 THEN '12' ELSE '1' END "
                       "FROM Patient_Data.tbPatient P JOIN Medicare.tbMedPatient H ON H.IDNum = P.IDNum "
                       "WHERE P.AdmDate >= ?1 AND P.AdmDate < date(?2, '+1 day') ORDER BY P.AdmDate LIMIT 6"),
        {start, today}, where);

    // Today's laboratory work: a blood count of each confined patient with a claim and a
    // urinalysis of each of today's out-patients with one not computed yet (a computed claim's
    // bill is the one its computation was worked out from).
    conn.execute(
        QStringLiteral("INSERT OR IGNORE INTO Build_File.tbCoLabExam (LabExamID, Description) VALUES "
                       "('CBC', 'COMPLETE BLOOD COUNT'), ('URINALYSIS', 'URINALYSIS, ROUTINE')"),
        {}, where);
    long long billLines = conn.execute(
        QStringLiteral(
            "INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, "
            "Amount) "
            "SELECT P.IDNum, ?1 || ' 07:' || printf('%02d', P.rowid % 60) || ':00', 'LB-' || P.IDNum, 'LB', "
            "'CBC', 1, 350 FROM Patient_Data.tbPatient P JOIN Medicare.tbMedPatient H ON H.IDNum = P.IDNum "
            "WHERE P.DcrDate IS NULL AND P.AdmDate < date(?1, '+1 day')"),
        {today}, where);
    billLines += conn.execute(
        QStringLiteral("INSERT INTO Billing.tbBillOPDailyOut (IDNum, TransDate, RefNum, RevenueID, ItemID, "
                       "Quantity, Amount) "
                       "SELECT P.IDNum, datetime(P.AdmDate, '+30 minutes'), 'LB-' || P.IDNum, 'LB', "
                       "'URINALYSIS', 1, 120 "
                       "FROM Patient_Data.tbOutPatient P JOIN Medicare.tbMedPatient H ON H.IDNum = P.IDNum "
                       "WHERE date(P.AdmDate) = ?1 AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedActual A WHERE "
                       "A.IDNum = P.IDNum)"),
        {today}, where);

    // A doctor's payment is dated with the payment of its OR, the tax withheld at ten percent.
    // The claims paid today outside the cashier's receipts had their doctors paid with them.
    conn.execute(
        QStringLiteral(
            "UPDATE Medicare.tbMedDoctors SET DatePaid = (SELECT min(P.DatePaid) FROM Medicare.tbMedPayment "
            "P "
            "WHERE P.ORNumber = tbMedDoctors.OrNumber) WHERE ifnull(Payment, 0) > 0 AND DatePaid IS NULL"),
        {}, where);
    conn.execute(
        QStringLiteral(
            "UPDATE Medicare.tbMedDoctors SET Payment = MedicarePF, "
            "OrNumber = (SELECT P.ORNumber FROM Medicare.tbMedPayment P WHERE P.IDNum = tbMedDoctors.IDNum "
            "AND date(P.DatePaid) = ?1 ORDER BY P.PaymentOrder LIMIT 1), DatePaid = ?2 "
            "WHERE ifnull(MedicarePF, 0) > 0 AND ifnull(Payment, 0) = 0 AND IDNum IN "
            "(SELECT P.IDNum FROM Medicare.tbMedPayment P WHERE date(P.DatePaid) = ?1 AND P.ORNumber NOT IN "
            "(SELECT RefNum FROM Billing.tbCashORMaster WHERE RefNum IS NOT NULL))"),
        {today, isoDay(options.today)}, where);  // dated as the doctors' payment window dates it
    conn.execute(QStringLiteral("UPDATE Medicare.tbMedDoctors SET WTax = round(Payment * 0.1, 2), "
                                "Net = round(Payment - round(Payment * 0.1, 2), 2) "
                                "WHERE ifnull(Payment, 0) > 0 AND DatePaid IS NOT NULL AND WTax IS NULL"),
                 {}, where);

    // This month's statistics as the older statistics window saved them.
    const QString insert = QStringLiteral(
        "INSERT OR REPLACE INTO Medicare.tbMedStatisticsReport (StartDate, EndDate, TransType, Description, "
        "NHIP, "
        "NONNHIP, RowNumber) VALUES (?, ?, ?, ?, ?, ?, ?)");
    const struct {
        const char* letter;
        int row;
        const char* description;
        int nhip, nonNhip;
    } statistics[] = {
        {"A", 1, "TOTAL NUMBER OF DELIVERIES", 18, 7},
        {"B", 1, "CEPHALOPELVIC DISPROPORTION", 3, 1},
        {"B", 2, "PREVIOUS CESAREAN SECTION", 2, 2},
        {"C", 1, "CEFTRIAXONE", 2, 0},
        {"C", 2, "PARACETAMOL", 1, 1},
        {"D", 1, "PATIENT`S REQUEST", 2, 1},
        {"D", 2, "NO ICU BED", 1, 0},
    };
    for (const auto& s : statistics)
        conn.execute(insert,
                     {start, end, QString::fromLatin1(s.letter), QString::fromLatin1(s.description), s.nhip,
                      s.nonNhip, s.row},
                     where);

    // O'BRIEN's refund was paid in part, on the day the insurer paid: the rest is still unclaimed.
    // Saved through the refund panel's save: tagged refunded, with its date and voucher.
    const db::Recordset refunded = conn.query(
        QStringLiteral("SELECT IDNum, date(max(DatePaid)) FROM Medicare.tbMedPayment WHERE ORNumber = "
                       "'OR-REFUND1' GROUP BY IDNum ORDER BY IDNum"),
        {}, where);
    for (int r = 0; r < refunded.recordCount(); ++r)
        meanDemoRefund(conn, {refunded.at(r, 0).toText(), QDate::fromString(refunded.at(r, 1).toText(), Qt::ISODate),
                              500, QStringLiteral("CV-0101"), QString()});
    return billLines;
}

}  // namespace demo
