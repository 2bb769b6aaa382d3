// The demo's logbooks and daily lists: today's admissions, emergency-room visits, discharges and
// operations of insurer patients, so that the logbooks show rows on the day their dialogs open
// with; and enough claims of member type 5 in the last year for each payment status to have one.

#include <QDate>

#include "DemoHospital.h"
#include "platform/db/Connection.h"

namespace demo {

namespace {

QString demoLogbookStamp(const QDate& day, int hour, int minute) {
    return day.toString(Qt::ISODate) + QStringLiteral(" %1:%2:00")
                                           .arg(hour, 2, 10, QLatin1Char('0'))
                                           .arg(minute, 2, 10, QLatin1Char('0'));
}

// The first `count` of a query's admission numbers.
QStringList demoLogbookClaims(db::Connection& conn, const QString& sql, const db::Params& params) {
    const db::Recordset rs = conn.query(sql, params, QStringLiteral("demo logbooks"));
    QStringList ids;
    for (int i = 0; i < rs.recordCount(); ++i) ids << rs.at(i, 0).toText();
    return ids;
}

}  // namespace

void writeDemoLogbooks(db::Connection& conn, const DemoOptions& options, DemoSummary& summary) {
    const QString where = QStringLiteral("demo logbooks");
    const QDate today = options.today;

    // Member type 5: four claims discharged in the last year, the payment statuses' demo then
    // gives each its own status.
    const QString since = today.addYears(-1).toString(Qt::ISODate);
    const int fives = static_cast<int>(
        conn.query(
                QStringLiteral("SELECT count(*) FROM Medicare.tbMedPatient m JOIN Patient_Data.tbPatient p "
                               "ON p.IDNum = m.IDNum JOIN Medicare.tbMedActual a ON a.IDNum = m.IDNum "
                               "WHERE m.MemberType = '5' AND p.DcrDate >= ?"),
                {since}, where)
            .at(0, 0)
            .toInt64());
    if (fives < 4)
        conn.execute(
            QStringLiteral("UPDATE Medicare.tbMedPatient SET MemberType = '5' WHERE IDNum IN ("
                           "SELECT m.IDNum FROM Medicare.tbMedPatient m JOIN Patient_Data.tbPatient p "
                           "ON p.IDNum = m.IDNum JOIN Medicare.tbMedActual a ON a.IDNum = m.IDNum "
                           "WHERE ifnull(m.MemberType, '1') = '1' AND p.DcrDate >= ? "
                           "ORDER BY m.IDNum DESC LIMIT ?)"),
            {since, 4 - fives}, where);

    // Three of the confined insurer patients go home today, their claims computed.
    const QStringList leaving = demoLogbookClaims(
        conn,
        QStringLiteral(
            "SELECT p.IDNum FROM Patient_Data.tbPatient p JOIN Medicare.tbMedPatient m ON m.IDNum = "
            "p.IDNum WHERE p.DcrDate IS NULL AND p.AdmDate < ? ORDER BY p.AdmDate LIMIT 3"),
        {today.toString(Qt::ISODate)});
    for (int i = 0; i < leaving.size(); ++i) {
        const QString& id = leaving[i];
        const QString out = demoLogbookStamp(today, 9 + i, 15 * i);
        conn.execute(
            QStringLiteral("UPDATE Patient_Data.tbPatient SET DcrDate = ?, Condition = '1' WHERE IDNum = ?"),
            {out, id}, where);
        conn.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET DcrDate = ? WHERE IDNum = ?"),
                     {out, id}, where);
        conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatientHistory SET FinalDiagnosis = AdmDiagnosis "
                                    "WHERE IDNum = ? AND FinalDiagnosis IS NULL"),
                     {id}, where);
        // The insurer's share: 60 % of the bill, by kind of charge.
        conn.execute(
            QStringLiteral(
                "INSERT OR IGNORE INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, "
                "UserID, ComputedDate) SELECT ?1, "
                "round(0.6 * ifnull(sum(CASE WHEN RevenueID = 'RA' THEN Amount END), 0), 2), "
                "round(0.6 * ifnull(sum(CASE WHEN RevenueID = 'PH' THEN Amount END), 0), 2), "
                "round(0.6 * ifnull(sum(CASE WHEN RevenueID IN ('LB', 'XR', 'CS') THEN Amount END), 0), 2), "
                "round(0.6 * ifnull(sum(CASE WHEN RevenueID = 'OR' THEN Amount END), 0), 2), 'CLERK1', ?2 "
                "FROM Billing.tbBillDailyBill WHERE IDNum = ?1"),
            {id, out}, where);
        // And what the computation's save writes beside it: the bill it was computed on, the
        // patient's share (the rest of the bill), the kind of record, the patient's number, the
        // doctors' insurer fees as the grid showed them (none asked), and the claim's two shares.
        conn.execute(
            QStringLiteral(
                "UPDATE Medicare.tbMedActual SET HBRoomBoard = ifnull(C.ActualRoomBoard, 0), HBDrug = "
                "ifnull(C.ActualDrug, 0), HBOthers = ifnull(C.ActualOthers, 0), HBOR = ifnull(C.ActualOR, 0), "
                "PatRoomBoard = round(ifnull(C.ActualRoomBoard, 0) - ifnull(MedRoomBoard, 0), 2), "
                "PatDrug = round(ifnull(C.ActualDrug, 0) - ifnull(MedDrug, 0), 2), "
                "PatOthers = round(ifnull(C.ActualOthers, 0) - ifnull(MedOthers, 0), 2), "
                "PatOR = round(ifnull(C.ActualOR, 0) - ifnull(MedOR, 0), 2), PatientType = '1', "
                "HospNum = (SELECT M.HospNum FROM Medicare.tbMedPatient M WHERE M.IDNum = ?1) "
                "FROM Medicare.tbMedClaim C WHERE C.IDNum = ?1 AND tbMedActual.IDNum = ?1 AND "
                "tbMedActual.HBRoomBoard IS NULL"),
            {id}, where);
        conn.execute(
            QStringLiteral(
                "UPDATE Medicare.tbMedClaim SET HospitalClaimRoomBoard = A.MedRoomBoard, HospitalClaimDrug = "
                "A.MedDrug, HospitalClaimOthers = A.MedOthers, HospitalClaimOR = A.MedOR, "
                "PatientClaimRoomBoard = A.PatRoomBoard, PatientClaimDrug = A.PatDrug, PatientClaimOthers = "
                "A.PatOthers, PatientClaimOR = A.PatOR FROM Medicare.tbMedActual A WHERE A.IDNum = ?1 AND "
                "tbMedClaim.IDNum = ?1"),
            {id}, where);
        conn.execute(QStringLiteral("UPDATE Medicare.tbMedDoctors SET MedicarePF = 0 WHERE IDNum = ? AND "
                                    "MedicarePF IS NULL"),
                     {id}, where);
    }

    // Two patients were admitted this morning, their claims opened with the member on file.
    const QStringList arriving = demoLogbookClaims(
        conn,
        QStringLiteral(
            "SELECT IDNum FROM Patient_Data.tbPatient WHERE DcrDate IS NULL ORDER BY AdmDate DESC LIMIT 2"),
        {});
    for (int i = 0; i < arriving.size(); ++i) {
        const QString in = demoLogbookStamp(today, 7 + 2 * i, 30);
        conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AdmDate = ? WHERE IDNum = ?"),
                     {in, arriving[i]}, where);
        conn.execute(
            QStringLiteral("INSERT OR IGNORE INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, "
                           "FirstName, MiddleName, Sex, BirthDate, MemberNumber, MemberType, UserID, "
                           "DateSaved) SELECT p.IDNum, p.HospNum, r.LastName, r.FirstName, r.MiddleName, "
                           "r.Sex, r.BirthDate, r.SSSGSIS, '1', 'CLERK1', ?1 FROM Patient_Data.tbPatient p "
                           "JOIN Patient_Data.tbMaster r ON r.HospNum = p.HospNum WHERE p.IDNum = ?2"),
            {in, arriving[i]}, where);
        conn.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET AdmDate = ? WHERE IDNum = ?"),
                     {in, arriving[i]}, where);
    }
    // One of them went to the operating room.
    if (!arriving.isEmpty()) {
        conn.execute(
            QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, "
                           "ItemID, Quantity, Amount) VALUES (?, ?, 'OR-TODAY1', 'OR', '401', 1, 12500)"),
            {arriving.first(), demoLogbookStamp(today, 11, 0)}, where);
        ++summary.charges;
    }

    // Two insurer patients came through the emergency room last night.
    const QStringList emergencies = demoLogbookClaims(
        conn,
        QStringLiteral(
            "SELECT o.IDNum FROM Patient_Data.tbOutPatient o JOIN Medicare.tbMedPatient m ON m.IDNum = "
            "o.IDNum ORDER BY ifnull(o.ERNum, '') = '', o.AdmDate DESC LIMIT 2"),
        {});
    for (int i = 0; i < emergencies.size(); ++i) {
        const QString in = demoLogbookStamp(today, 1 + 2 * i, 40);
        const QString out = demoLogbookStamp(today, 5 + 2 * i, 10);
        conn.execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET AdmDate = ?, DcrDate = ?, "
                                    "ERNum = ifnull(nullif(ERNum, ''), ?) WHERE IDNum = ?"),
                     {in, out, QStringLiteral("ER-%1").arg(emergencies[i]), emergencies[i]}, where);
        conn.execute(
            QStringLiteral("UPDATE Medicare.tbMedPatient SET AdmDate = ?, DcrDate = ? WHERE IDNum = ?"),
            {in, out, emergencies[i]}, where);
    }
}

}  // namespace demo
