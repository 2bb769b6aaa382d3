// The demo's claim follow-up: letter formats and a saved underpayment letter, receipt dates of
// first filings and of refiled claims, claims returned to the hospital, petty cash vouchers of
// refunded claims, the service dates of hemodialysis claims with several doctors, and patients who
// used up the yearly allowance of confinement days.

#include "DemoHospital.h"
#include "DemoText.h"
#include "platform/db/Connection.h"
#include "platform/db/Value.h"

namespace demo {

namespace {

// Two hemodialysis claims get six and ten doctors, in the entry window's doctor rows (physician,
// surgeon, cardiologist and anesthesiologist 1, then 2, then physician and surgeon 3), each with
// session dates two days apart from the visit; most of them are in the claim's computed fees.
void writeDemoServiceDates(db::Connection& conn, const QString& where) {
    const db::Recordset claims = conn.query(
        QStringLiteral(
            "SELECT V.IDNum, V.AdmDate FROM Patient_Data.tbOutPatient V JOIN Medicare.tbMedPatient H "
            "ON H.IDNum = V.IDNum WHERE V.IsHemodialysis = 1 ORDER BY V.IDNum LIMIT 2"),
        {}, where);
    const db::Recordset doctors = conn.query(
        QStringLiteral("SELECT DoctorID FROM Build_File.tbcoDoctor ORDER BY DoctorID LIMIT 10"), {}, where);
    static const char* const kinds[] = {"P", "S", "C", "A", "P2", "S2", "C2", "A2", "P3", "S3"};
    for (int c = 0; c < claims.recordCount(); ++c) {
        const QString idNum = claims.at(c, 0).toText();
        const QDate visit = db::dateTimeOrInvalid(claims.at(c, 1)).date();
        const int count = std::min(c == 0 ? 6 : 10, doctors.recordCount());
        conn.execute(QStringLiteral("DELETE FROM Medicare.tbMedicOutDischarges WHERE IDNum = ?"), {idNum},
                     where);
        conn.execute(QStringLiteral("DELETE FROM Medicare.tbMedDoctors WHERE IDNum = ?"), {idNum}, where);
        for (int k = 0; k < count; ++k) {
            const QString doctor = doctors.at(k, 0).toText();
            conn.execute(
                QStringLiteral(
                    "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ServicePerformed, "
                    "DatePerformed, ActualPF, MedicarePF) VALUES (?, ?, ?, 'HEMODIALYSIS', ?, ?, ?)"),
                {idNum, doctor, QString::fromLatin1(kinds[k]), isoDay(visit), 1000 + 100 * k, 350}, where);
            if (k % 4 != 3)
                conn.execute(
                    QStringLiteral("INSERT INTO Medicare.tbMedActualDoctor (IdNum, DoctorID, ActualPF, "
                                   "UserID, SavedDate) VALUES (?, ?, 350, 'CLERK1', ?)"),
                    {idNum, doctor, isoDay(visit)}, where);
            for (int d = 0; d < 2 + k % 3; ++d)
                conn.execute(
                    QStringLiteral("INSERT INTO Medicare.tbMedicOutDischarges (IDNum, DocID, OrderNum, "
                                   "DateDischarges, GroupNum) VALUES (?, ?, ?, ?, 1)"),
                    {idNum, doctor, d + 1, isoDay(visit.addDays(2 * d + k % 2))}, where);
        }
    }
}

// Patients past the yearly allowance this year: two dependents of one member whose confinements
// add up to 49 days (45 allowed), and a hemodialysis patient with 92 sessions (90 allowed).
void writeDemoAllowances(db::Connection& conn, const DemoOptions& options, const QString& where) {
    const QDate today = options.today;
    QDate start(today.year(), 1, 3);
    if (start.addDays(100) > today) start = today.addDays(-100);
    const db::Recordset member =
        conn.query(QStringLiteral("SELECT MemberNumber, ifnull(MemberType, '1') FROM Medicare.tbMedMember "
                                  "ORDER BY MemberNumber LIMIT 1"),
                   {}, where);
    const QString memberNumber = member.isEmpty() ? QStringLiteral("DEMO-45") : member.at(0, 0).toText();
    const QString memberType = member.isEmpty() ? QStringLiteral("1") : member.at(0, 1).toText();
    struct Stay {
        const char* hospNum;
        const char* first;
        const char* idNum;
        int offset;
        int days;
    };
    for (const Stay& s :
         {Stay{"DA-0001", "CARLO", "9800001", 0, 24}, Stay{"DA-0002", "BEA", "9800002", 40, 25}}) {
        const QDate admitted = start.addDays(s.offset);
        conn.execute(
            QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, "
                           "Sex, BirthDate) VALUES (?, 'DEL ROSARIO', ?, 'LIM', 'M', '2010-05-01 00:00:00')"),
            {QString::fromLatin1(s.hospNum), QString::fromLatin1(s.first)}, where);
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, "
                                    "MedicareType) VALUES (?, ?, ?, ?, 'EPD')"),
                     {QString::fromLatin1(s.idNum), QString::fromLatin1(s.hospNum), stampAtHour(admitted, 9),
                      stampAtHour(admitted.addDays(s.days), 11)},
                     where);
        conn.execute(
            QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, "
                           "MiddleName, AdmDate, DcrDate, MemberNumber, MemberType, UserID, DateSaved) "
                           "VALUES (?, ?, 'DEL ROSARIO', ?, 'LIM', ?, ?, ?, ?, 'CLERK1', ?)"),
            {QString::fromLatin1(s.idNum), QString::fromLatin1(s.hospNum), QString::fromLatin1(s.first),
             stampAtHour(admitted, 9), stampAtHour(admitted.addDays(s.days), 11), memberNumber, memberType,
             stampAtHour(admitted.addDays(s.days), 15)},
            where);
        conn.execute(
            QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, "
                           "MedOR, UserID) VALUES (?, ?, 6000, 2500, 0, 'CLERK1')"),
            {QString::fromLatin1(s.idNum), 500.0 * s.days}, where);
    }
    conn.execute(
        QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, "
                       "BirthDate) VALUES ('DH-0001', 'MAGSAYSAY', 'ROMEO', 'CRUZ', 'M', "
                       "'1961-02-11 00:00:00')"),
        {}, where);
    // Every other day while the year leaves room for it, else daily.
    const QDate firstSession = std::max(QDate(today.year(), 1, 2), today.addDays(-92 * 2));
    const int step = firstSession.daysTo(today) >= 92 * 2 ? 2 : 1;
    for (int n = 0; n < 92; ++n) {
        const QDate day = firstSession.addDays(n * step);
        const QString idNum = QStringLiteral("%1B").arg(9800100 + n);
        conn.execute(
            QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, "
                           "MedicareType, HemoNum, IsHemodialysis) VALUES (?, 'DH-0001', ?, ?, 'EPM', "
                           "'HD-77', 1)"),
            {idNum, stampAtHour(day, 7), stampAtHour(day, 12)}, where);
        conn.execute(
            QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, "
                           "MiddleName, AdmDate, DcrDate, MemberNumber, MemberType, UserID, DateSaved) "
                           "VALUES (?, 'DH-0001', 'MAGSAYSAY', 'ROMEO', 'CRUZ', ?, ?, 'HD-0077', '1', "
                           "'CLERK1', ?)"),
            {idNum, stampAtHour(day, 7), stampAtHour(day, 12), stampAtHour(day, 15)}, where);
        conn.execute(QStringLiteral("INSERT INTO Medicare.tbMedicOutDischarges (IDNum, DocID, OrderNum, "
                                    "DateDischarges, GroupNum) SELECT ?, min(DoctorID), 1, ?, 1 FROM "
                                    "Build_File.tbcoDoctor"),
                     {idNum, isoDay(day)}, where);
    }
}

}  // namespace

void writeDemoFollowup(db::Connection& conn, const DemoOptions& options) {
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
    writeDemoServiceDates(conn, where);
    writeDemoAllowances(conn, options, where);
}

}  // namespace demo
