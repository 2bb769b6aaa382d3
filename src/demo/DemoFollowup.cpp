// The demo's claim follow-up: letter formats and a saved underpayment letter, receipt dates of
// first filings and of refiled claims, claims returned to the hospital, petty cash vouchers of
// refunded claims, the service dates of hemodialysis claims with several doctors, and dependents
// of one member who used up the yearly allowance of confinement days together.

#include <algorithm>
#include <cmath>

#include "DemoHospital.h"
#include "DemoText.h"
#include "platform/db/ClaimReceipt.h"
#include "platform/db/Connection.h"
#include "payments/procedures.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Value.h"

namespace demo {

namespace {

// The two latest hemodialysis claims get six and ten doctors, in the entry window's doctor rows (physician,
// surgeon, cardiologist and anesthesiologist 1, then 2, then physician and surgeon 3), each with
// session dates two days apart from the visit, within the visit and up to the demo's today (a
// visit of today has its one day); most of them are in the claim's computed fees.
void writeDemoServiceDates(db::Connection& conn, const QDate& today, const QString& where) {
    const db::Recordset claims = conn.query(
        QStringLiteral(
            "SELECT V.IDNum, V.AdmDate, V.DcrDate FROM Patient_Data.tbOutPatient V JOIN Medicare.tbMedPatient H "
            "ON H.IDNum = V.IDNum WHERE V.IsHemodialysis = 1 ORDER BY V.AdmDate DESC, V.IDNum LIMIT 2"),
        {}, where);
    const db::Recordset doctors = conn.query(
        QStringLiteral("SELECT DoctorID FROM Build_File.tbcoDoctor ORDER BY DoctorID LIMIT 10"), {}, where);
    static const char* const kinds[] = {"P", "S", "C", "A", "P2", "S2", "C2", "A2", "P3", "S3"};
    QList<DemoServiceDates> dates;
    for (int c = 0; c < claims.recordCount(); ++c) {
        const QString idNum = claims.at(c, 0).toText();
        const QDate visit = db::dateTimeOrInvalid(claims.at(c, 1)).date();
        const QDate left = db::dateTimeOrInvalid(claims.at(c, 2)).date();
        const QDate last = left.isValid() && left >= visit ? std::min(left, today) : today;
        const int count = std::min(c == 0 ? 6 : 10, doctors.recordCount());
        // The insurer's fees the claim was computed with are shared among its doctors.
        const double fees =
            conn.query(QStringLiteral(
                           "SELECT ifnull(sum(MedicarePF), 0) FROM Medicare.tbMedDoctors WHERE IDNum = ?"),
                       {idNum}, where)
                .at(0, 0)
                .toDouble();
        const double share = std::floor(fees * 100.0 / count) / 100.0;
        conn.execute(QStringLiteral("DELETE FROM Medicare.tbMedicOutDischarges WHERE IDNum = ?"), {idNum},
                     where);
        conn.execute(QStringLiteral("DELETE FROM Medicare.tbMedDoctors WHERE IDNum = ?"), {idNum}, where);
        // The doctors replaced take their saved fees with them.
        conn.execute(QStringLiteral("DELETE FROM Medicare.tbMedActualDoctor WHERE IdNum = ?"), {idNum}, where);
        for (int k = 0; k < count; ++k) {
            const QString doctor = doctors.at(k, 0).toText();
            conn.execute(
                QStringLiteral(
                    "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ServicePerformed, "
                    "DatePerformed, ActualPF, MedicarePF) VALUES (?, ?, ?, 'HEMODIALYSIS', ?, ?, ?)"),
                {idNum, doctor, QString::fromLatin1(kinds[k]), isoDay(visit), 1000 + 100 * k, share}, where);
            if (k % 4 != 3)
                conn.execute(
                    QStringLiteral("INSERT INTO Medicare.tbMedActualDoctor (IdNum, DoctorID, ActualPF, "
                                   "UserID, SavedDate) VALUES (?, ?, ?, 'CLERK1', ?)"),
                    {idNum, doctor, 1000 + 100 * k, isoDay(visit)}, where);
            QList<QDate> days;
            for (int d = 0; d < 2 + k % 3 && visit.addDays(2 * d + k % 2) <= last; ++d)
                days << visit.addDays(2 * d + k % 2);
            if (days.isEmpty() && visit <= last) days << visit;
            dates.push_back({idNum, doctor, days, 1});
        }
    }
    saveDemoServiceDates(conn, today, dates);
}

// Dependents past the yearly allowance: the longest dependents' confinements of this year, of
// different patients, are claimed under one member until they add up to more than 45 days.
void writeDemoSharedAllowance(db::Connection& conn, const DemoOptions& options, const QString& where) {
    const db::Recordset stays = conn.query(
        QStringLiteral(
            "SELECT H.IDNum, H.MemberNumber, max(1, CAST(julianday(date(A.DcrDate)) - "
            "julianday(date(A.AdmDate)) "
            "AS INTEGER)) AS Days FROM Medicare.tbMedPatient H JOIN Patient_Data.tbPatient A ON A.IDNum = "
            "H.IDNum JOIN Medicare.tbAdmPHICTable T ON T.PHICCode = A.MedicareType AND T.Member = 0 "
            "WHERE A.AdmDate >= ? AND A.DcrDate IS NOT NULL AND ifnull(H.MemberNumber, '') <> '' "
            "AND A.HospNum IN (SELECT HospNum FROM Patient_Data.tbPatient GROUP BY HospNum HAVING count(*) = "
            "1) "
            "ORDER BY Days DESC, H.IDNum LIMIT 8"),
        {isoDay(QDate(options.today.year(), 1, 1))}, where);
    if (stays.isEmpty()) return;
    const QString member = stays.at(0, 1).toText();
    int days = stays.at(0, 2).toInt();
    for (int r = 1; r < stays.recordCount() && days <= 45; ++r) {
        days += stays.at(r, 2).toInt();
        for (const char* table : {"tbMedPatient", "tbMedForm1", "tbMedRelationship"})
            conn.execute(QStringLiteral("UPDATE Medicare.%1 SET MemberNumber = ? WHERE IDNum = ?")
                             .arg(QString::fromLatin1(table)),
                         {member, stays.at(r, 0).toText()}, where);
    }
}

}  // namespace

void saveDemoServiceDates(db::Connection& conn, const QDate& today, const QList<DemoServiceDates>& dates) {
    if (dates.isEmpty()) return;
    // The save reads the connection's clock for its today and may be missing from a registry the
    // demo was made with: both are given back afterwards.
    const db::ProcedureRegistry procedures = conn.procedures();
    const db::Connection::Clock clock = conn.clock();
    const auto giveBack = [&] {
        conn.procedures() = procedures;
        conn.setClock(clock);
    };
    if (!conn.procedures().find(QStringLiteral("Medicare.Medic_SaveOPServices")))
        payments::registerPaymentProcedures(conn.procedures());
    conn.setClock([today] { return QDateTime(today, QTime(12, 0)); });
    try {
        for (const DemoServiceDates& d : dates)
            for (int i = 0; i < d.days.size(); ++i)
                conn.call(QStringLiteral("Medicare..Medic_SaveOPServices"),
                          {d.idNum, d.days.at(i).toString(QStringLiteral("MM/dd/yyyy")), i + 1, d.doctor,
                           d.patientType});
    } catch (...) {
        giveBack();
        throw;
    }
    giveBack();
}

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
    // Receipt dates, recorded as the receipt window records them (the day picked): transmitted first
    // filings received a week after their transmittal, refiled claims received six days after their
    // refiling (the first receipt of some of them was recorded before they were refiled). None is
    // dated after today: a claim sent in the last days was received today.
    const auto daysAfter = [&](const QDateTime& sent, int days) {
        return std::min(sent.date().addDays(days), std::max(sent.date(), options.today));
    };
    const auto receive = [&](const char* claims, bool refiled, const char* sent, int days) {
        const db::Recordset rs = conn.query(
            QStringLiteral("SELECT IDNum, %1 FROM Medicare.tbMedPatient WHERE %2 ORDER BY IDNum")
                .arg(QLatin1String(sent), QLatin1String(claims)),
            {}, where);
        for (int r = 0; r < rs.recordCount(); ++r)
            db::storeReceivedDate(conn, rs.at(r, 0).toText(), refiled,
                                  daysAfter(rs.at(r, 1).toDateTime(), days).startOfDay(), nullptr, true, where, std::nullopt, false);
    };
    receive("TransDate IS NOT NULL AND ifnull(TagRefiled, 0) = 0 AND rowid % 3 = 0", false, "TransDate", 7);
    receive("ifnull(TagRefiled, 0) = 1 AND RefiledDate IS NOT NULL AND rowid % 2 = 0", true, "RefiledDate", 6);
    // Transmitted claims the insurer returned, not filed again, tagged as the return window tags
    // them; the last of them returned without the day it came back, as an older release stored a
    // return (the window now always has a day; an untouched Update of such a return keeps none).
    const db::Recordset returns = conn.query(
        QStringLiteral("SELECT IDNum, TransDate FROM Medicare.tbMedPatient WHERE TransDate IS NOT NULL AND "
                       "RefiledDate IS NULL AND ifnull(isDenied, 0) = 0 ORDER BY TransDate DESC, IDNum LIMIT 3"),
        {}, where);
    for (int r = 0; r < returns.recordCount(); ++r)
        db::storeReturnTag(conn, returns.at(r, 0).toText(), daysAfter(returns.at(r, 1).toDateTime(), 20),
                           QStringLiteral("Lacks the member's data record; 100% of the charges unsigned"), nullptr,
                           where, false);
    const db::Recordset undated = conn.query(
        QStringLiteral("SELECT IDNum FROM Medicare.tbMedPatient WHERE TransDate IS NOT NULL AND RefiledDate IS NULL "
                       "AND ifnull(isDenied, 0) = 0 AND ifnull(isTagRTH, 0) = 0 "
                       "ORDER BY TransDate DESC, IDNum LIMIT 1"),
        {}, where);
    if (!undated.isEmpty())
        db::storeReturnTag(conn, undated.at(0, 0).toText(), std::nullopt, QStringLiteral("Returned by courier"),
                           nullptr, where, false);
    // The vouchers of the claims refunded so far (saved once the payments are final, on their days).
    keepDemoRefundsMeant(conn);
    run(
        QStringLiteral("INSERT INTO Medicare.tbMedPettyCash (IDNum, ORNumber, DatePaid, PaymentFor, Entry) "
                       "SELECT H.IDNum, 'OR' || (880000 + H.rowid), R.Day || ' 00:00:00', 'Refund of the insurer''s "
                       "over-payment to O''BRIEN', "
                       "'Cash on hand' FROM Medicare.tbMedPatient H JOIN temp.demo_refunds R ON R.IDNum = H.IDNum "
                       "ORDER BY H.rowid"));
    writeDemoServiceDates(conn, options.today, where);
    writeDemoSharedAllowance(conn, options, where);
}

}  // namespace demo
