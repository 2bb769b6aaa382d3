// The stored procedures and database functions behind the admission, member, claim-record and
// late-submission look-ups. Each takes its arguments in the order the look-ups pass them and
// answers the columns they read.

#include <QDate>

#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/hospital/AdmissionNumber.h"
#include "platform/hospital/Age.h"
#include "procedures.h"
#include "shared/AdmissionLookups.h"
#include "shared/ClaimLookups.h"
#include "shared/CompensableRows.h"
#include "shared/YearStays.h"

namespace shared {

namespace {

// True when an admission number names an in-patient admission: its last character is a digit.
// The first day a confinement count starts from: the date the caller gave, or the first of
// January of the server's year when it gave none.
QString periodStart(db::Connection& c, const db::Value& given, const QString& where) {
    const QString text = given.toText().trimmed();
    if (text.isEmpty()) return db::isoDateTime(QDateTime(QDate(c.now().date().year(), 1, 1), QTime(0, 0)));
    const QDateTime start = db::parseDateTime(text);
    if (!start.isValid())
        throw db::DbError(QStringLiteral("The start date \"%1\" is not a date").arg(text), {}, where);
    return db::isoDateTime(QDateTime(start.date(), QTime(0, 0)));
}

// The member type of a claim: the type on its header, read as every list and report reads it (a
// type left blank or 0 is type 1); before the claim is entered (no header yet), the type it was
// computed under. No row when the claim has neither; no type reads as 0, which the look-up turns
// into 1.
db::Recordset Medic_GetMemberType(db::Connection& c, const db::Params& args) {
    return c.query(
        QStringLiteral(
            "SELECT CAST(coalesce((SELECT claimMemberType(MemberType) FROM Medicare.tbMedPatient WHERE "
            "IDNum = ?1), (SELECT nullif(trim(MemberType), '') FROM Medicare.tbMedActual WHERE IDNum = ?1), "
            "0) AS INTEGER) AS MemberType WHERE EXISTS (SELECT 1 FROM Medicare.tbMedPatient WHERE IDNum = "
            "?1) "
            "OR EXISTS (SELECT 1 FROM Medicare.tbMedActual WHERE IDNum = ?1)"),
        {db::argument(args, 0)}, QStringLiteral("Medic_GetMemberType"));
}

// Confinement days the patient used under the insurer from a start date: every claim of the
// patient that is not an OWWA one (member type 3). Arguments: hospital number, start date, and
// the claim being computed, whose own stay is not among the days it has already consumed.
db::Recordset Medic_PatientCountConfinementNotice(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("Medic_PatientCountConfinementNotice");
    return countYearDays(c, QStringLiteral("S.HospNum = ?8 AND ") + allowanceFilter(false),
                         {db::argument(args, 0)}, periodStart(c, db::argument(args, 1), where),
                         textArg(args, 2), where);
}

// The same for the patient's OWWA claims (member type 3).
db::Recordset Medic_PatientCountConfinementNoticeOWWA(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("Medic_PatientCountConfinementNoticeOWWA");
    return countYearDays(c, QStringLiteral("S.HospNum = ?8 AND ") + allowanceFilter(true),
                         {db::argument(args, 0)}, periodStart(c, db::argument(args, 1), where),
                         textArg(args, 2), where);
}

// Confinement days used by every patient claimed under a member number against the insurer's own
// allowance: the claims that name the member on their header or on their Form 1, not the OWWA ones
// (member type 3), which count against OWWA's, as the patient's count leaves them out.
db::Recordset Medic_MemberCountConfinementNotice(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("Medic_MemberCountConfinementNotice");
    return countYearDays(c, QStringLiteral("(S.MemberNumber = ?8 OR S.Form1MemberNumber = ?8) AND ") + allowanceFilter(false),
                         {db::argument(args, 0)}, periodStart(c, db::argument(args, 1), where), QString(),
                         where);
}

// The days already consumed this year against the limit the patient claims under. A member has
// a yearly allowance of his own, so his count is his own confinements. The dependants of a member
// share one allowance, so a dependant's count is every confinement claimed under the member
// number (on the header or the Form 1) by someone other than the member himself; without a known
// member number only the patient's own can be told. The fourth argument names the claim being
// computed: its own stay is not among the days consumed, and it draws on OWWA's allowance or the
// insurer's own by its member type, so its count is of the claims of that allowance alone.
db::Recordset fn_GetConsumedDays(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("fn_GetConsumedDays");
    const QString memberNumber = textArg(args, 2).trimmed();
    const bool isMember = db::argument(args, 1).toBool();
    const QString leaveOut = textArg(args, 3);
    db::Recordset count =
        isMember || memberNumber.isEmpty()
            ? countYearDays(c, QStringLiteral("S.HospNum = ?8 AND ") + claimAllowanceFilter(),
                            {db::argument(args, 0)}, periodStart(c, db::Value(), where), leaveOut, where)
            : countYearDays(c,
                            QStringLiteral("(S.MemberNumber = ?8 OR S.Form1MemberNumber = ?8) AND ") +
                                claimAllowanceFilter() +
                                QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM Medicare.tbAdmPHICTable P "
                                               "WHERE P.PHICCode = S.MedicareType AND P.Member = 1)"),
                            {memberNumber}, periodStart(c, db::Value(), where), leaveOut, where);
    db::Recordset out;
    out.setColumns({QStringLiteral("Consumed")});
    out.addRow({count.at(0, 0)});
    return out;
}

// A doctor's name, "LAST, FIRST MIDDLE" as the roster shows it, from the doctor's code. Null when
// the hospital has no doctor of that code.
db::Recordset fn_GetDrName(db::Connection& c, const db::Params& args) {
    const db::Recordset found =
        c.query(QStringLiteral(
                    "SELECT trim(ifnull(LastName, '') || CASE WHEN ifnull(FirstName, '') = '' THEN '' ELSE "
                    "', ' || FirstName END || CASE WHEN ifnull(MiddleName, '') = '' THEN '' ELSE ' ' || "
                    "MiddleName END) FROM Build_File.tbcoDoctor WHERE DoctorID = ?"),
                {db::trimmedTextArg(args, 0)}, QStringLiteral("fn_GetDrName"));
    db::Recordset out;
    out.setColumns({QStringLiteral("DoctorName")});
    out.addRow({found.isEmpty() ? db::Value() : found.at(0, 0)});
    return out;
}

// The patient's full name behind a claim, "LAST, FIRST MIDDLE", as every list names a claim's
// patient: the claim header's, else the patient file of its admission or visit; also for an
// admission or visit not yet claimed. Null when the number is neither a claim nor a stay.
db::Recordset funcGetFullName(db::Connection& c, const db::Params& args) {
    const QString idNum = textArg(args, 0);
    const QString stayHospNum = QStringLiteral(
        "coalesce((SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = X.IDNum), (SELECT HospNum FROM "
        "Patient_Data.tbOutPatient WHERE IDNum = X.IDNum), H.HospNum)");
    const QString sql =
        QStringLiteral(
            "SELECT %1 FROM (SELECT ? AS IDNum) X LEFT JOIN Medicare.tbMedPatient H ON H.IDNum = X.IDNum "
            "WHERE H.IDNum IS NOT NULL OR EXISTS (SELECT 1 FROM Patient_Data.tbPatient WHERE IDNum = "
            "X.IDNum) "
            "OR EXISTS (SELECT 1 FROM Patient_Data.tbOutPatient WHERE IDNum = X.IDNum)")
            .arg(claimPatientNameSql(QStringLiteral("H"), stayHospNum));
    const db::Recordset found = c.query(sql, {idNum}, QStringLiteral("funcGetFullName"));
    db::Recordset out;
    out.setColumns({QStringLiteral("PatientName")});
    out.addRow({found.isEmpty() ? db::Value() : found.at(0, 0)});
    return out;
}

// A patient's age on a day, as the patient windows show it: "45 years", "1 year", "3 months",
// "12 days". Null when either date cannot be read or the birth is after the day.
db::Recordset Fn_GetAge(db::Connection&, const db::Params& args) {
    const QDate birth = db::parseDateTime(textArg(args, 0).trimmed()).date();
    const QDate day = db::parseDateTime(textArg(args, 1).trimmed()).date();
    db::Value age;
    if (const std::optional<hospital::Age> a = hospital::ageOn(birth, day)) {
        const auto plural = [](qint64 n, const char* unit) {
            return QStringLiteral("%1 %2%3").arg(n).arg(QLatin1String(unit)).arg(n == 1 ? "" : "s");
        };
        if (a->years >= 1)
            age = plural(a->years, "year");
        else if (a->months >= 1)
            age = plural(a->months, "month");
        else
            age = plural(a->days, "day");
    }
    db::Recordset out;
    out.setColumns({QStringLiteral("Age")});
    out.addRow({age});
    return out;
}

// The date a claim was tagged for a transmittal; null while it is not tagged.
db::Recordset Medic_PatientTagForTransmittal(db::Connection& c, const db::Params& args) {
    return c.query(
        QStringLiteral("SELECT CASE WHEN TagTransmittal = 1 AND ifnull(TransDate, '') <> '' "
                       "THEN TransDate END AS TransDate FROM Medicare.tbMedPatient WHERE IDNum = ?"),
        {db::argument(args, 0)}, QStringLiteral("Medic_PatientTagForTransmittal"));
}

// The insurer-eligible amount of one benefit category ("1" room and board, "2" drugs, "3"
// x-ray, laboratory and others, "4" operating room) after the slashing the user's save stands on
// (the claim's posted slashing where it stands): the items of the category that stayed compensable
// (where the hospital keeps one copy of the claim's items, that copy's). No row when the slashing
// has no items of the claim there.
db::Recordset Medic_GetTempActualMedAmounts(db::Connection& c, const db::Params& args) {
    return c.query(QStringLiteral("SELECT sum(ifnull(Amount, 0)) AS Total FROM Medicare.Medic_Compensable "
                                  "WHERE Position = ?1 AND IDNum = ?2 AND ") +
                       claimSlashingRows(QString(), QStringLiteral("?2"), QStringLiteral("?3")) +
                       QStringLiteral(" AND IsCompensable = 0 GROUP BY IDNum"),
                   {textArg(args, 0).trimmed(), db::argument(args, 1), db::argument(args, 2)},
                   QStringLiteral("Medic_GetTempActualMedAmounts"));
}

// Category "5": the eligible amount of all four categories together, for the user who saved
// the computation.
db::Recordset Medic_GetTempActualAmounts(db::Connection& c, const db::Params& args) {
    return c.query(QStringLiteral("SELECT sum(ifnull(Amount, 0)) AS Total FROM Medicare.Medic_Compensable "
                                  "WHERE Position IN ('1', '2', '3', '4') AND IDNum = ?1 AND ") +
                       claimSlashingRows(QString(), QStringLiteral("?1"), QStringLiteral("?2")) +
                       QStringLiteral(" AND IsCompensable = 0 GROUP BY IDNum"),
                   {db::argument(args, 1), db::argument(args, 2)},
                   QStringLiteral("Medic_GetTempActualAmounts"));
}

// The insurer membership category of the admission behind a claim: the description of its
// membership code. A direct filer has no admission and so no category.
db::Recordset Medic_GetMedicareCategory(db::Connection& c, const db::Params& args) {
    const QString idNum = textArg(args, 0);
    return c.query(
        QStringLiteral("SELECT B.PHICDescription AS Category FROM Patient_Data.%1 A "
                       "LEFT JOIN Medicare.tbAdmPHICTable B ON B.PHICCode = A.MedicareType WHERE A.IDNum = ?")
            .arg(hospital::isAdmissionNumber(idNum) ? QStringLiteral("tbPatient")
                                                    : QStringLiteral("tbOutPatient")),
        {idNum}, QStringLiteral("Medic_GetMedicareCategory"));
}

// The member's confinements in other hospitals, for the member of the claim's Form 1 (or of its
// header when it has no Form 1), in the member's order. The list of confinements shows the first
// seven columns as they come: member, period, hospital and the four amounts.
db::Recordset Medic_ConfinementinOtherHospital(db::Connection& c, const db::Params& args) {
    return c.query(
        QStringLiteral(
            "SELECT H.MemberNumber, H.ConfinementPeriod, H.HospitalName, H.RoomAndBoard, H.Drugs, H.Others, "
            "H.ORFee, H.OrderNum, H.PhysicianFee, H.SurgeonFee, H.AnesFee FROM Medicare.tbPHICOtherHospital "
            "H "
            "WHERE H.MemberNumber = (SELECT coalesce((SELECT nullif(MemberNumber, '') FROM "
            "Medicare.tbMedForm1 "
            "WHERE IDNum = ?1), (SELECT nullif(MemberNumber, '') FROM Medicare.tbMedPatient WHERE IDNum = "
            "?1))) "
            "ORDER BY H.OrderNum"),
        {db::argument(args, 0)}, QStringLiteral("Medic_ConfinementinOtherHospital"));
}

// The late-submission mark of a claim; no row when none was ever stored.
db::Recordset Medic_LateSubmissionInfo(db::Connection& c, const db::Params& args) {
    return c.query(QStringLiteral("SELECT LateSubmission FROM Medicare.tbMedLateSubmission WHERE IDNum = ?"),
                   {db::argument(args, 0)}, QStringLiteral("Medic_LateSubmissionInfo"));
}

// Whether billing already holds the claim's computation: the insurer's share has been posted to
// the patient's bill (revenue code 'SS'). One row per posted line.
db::Recordset Medic_ComputationInBilling(db::Connection& c, const db::Params& args) {
    const QString idNum = textArg(args, 0);
    return c.query(QStringLiteral("SELECT IDNum, Amount FROM Billing.%1 WHERE IDNum = ? AND RevenueID = 'SS'")
                       .arg(hospital::isAdmissionNumber(idNum) ? QStringLiteral("tbBillDailyBill")
                                                               : QStringLiteral("tbBillOPDailyOut")),
                   {idNum}, QStringLiteral("Medic_ComputationInBilling"));
}

// Stores the late-submission mark of a claim ("1" late, anything else not), in one statement.
db::Recordset Medic_UpdateLateSubmission(db::Connection& c, const db::Params& args) {
    c.execute(QStringLiteral("INSERT INTO Medicare.tbMedLateSubmission (IDNum, LateSubmission, UpdateDate) "
                             "VALUES (?1, ?2, getdate()) ON CONFLICT (IDNum) DO UPDATE SET "
                             "LateSubmission = excluded.LateSubmission, UpdateDate = excluded.UpdateDate"),
              {db::argument(args, 0), textArg(args, 1).trimmed() == QLatin1String("1") ? 1 : 0},
              QStringLiteral("Medic_UpdateLateSubmission"));
    return {};
}

}  // namespace

// Records that a claim reached a stage of its quality objective (IdNum, user's name, stage,
// member number, employee code); one row per claim and stage, the latest kept.
db::Recordset sp_Medic_UpdateQualityObjective(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("sp_Medic_UpdateQualityObjective");
    const QString idNum = db::argument(args, 0).toText().trimmed();
    const QString stage = db::argument(args, 2).toText().trimmed();
    db::Transaction t(c);
    c.execute(QStringLiteral("DELETE FROM Medicare.tbMedQualityObjective WHERE IDNum = ? AND Stage = ?"),
              {idNum, stage}, where);
    c.execute(
        QStringLiteral("INSERT INTO Medicare.tbMedQualityObjective (IDNum, UserName, Stage, MemberNumber, "
                       "EmployeeCode, StageDate) VALUES (?, ?, ?, ?, ?, getdate())"),
        {idNum, db::argument(args, 1).toText(), stage, db::argument(args, 3).toText().trimmed(),
         db::argument(args, 4).toText().trimmed()},
        where);
    t.commit();
    return {};
}

void registerClaimProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Medicare.Medic_GetMemberType"), Medic_GetMemberType);
    registry.add(QStringLiteral("Medicare.Medic_PatientCountConfinementNotice"),
                 Medic_PatientCountConfinementNotice);
    registry.add(QStringLiteral("Medicare.Medic_PatientCountConfinementNoticeOWWA"),
                 Medic_PatientCountConfinementNoticeOWWA);
    registry.add(QStringLiteral("Medicare.Medic_MemberCountConfinementNotice"),
                 Medic_MemberCountConfinementNotice);
    registry.add(QStringLiteral("Medicare.fn_GetConsumedDays"), fn_GetConsumedDays);
    registry.add(QStringLiteral("Medicare.funcGetFullName"), funcGetFullName);
    registry.add(QStringLiteral("Patient_Data.fn_GetDrName"), fn_GetDrName);
    registry.add(QStringLiteral("Patient_Data.Fn_GetAge"), Fn_GetAge);
    registry.add(QStringLiteral("Medicare.Medic_PatientTagForTransmittal"), Medic_PatientTagForTransmittal);
    registry.add(QStringLiteral("Medicare.Medic_GetTempActualMedAmounts"), Medic_GetTempActualMedAmounts);
    registry.add(QStringLiteral("Medicare.Medic_GetTempActualAmounts"), Medic_GetTempActualAmounts);
    registry.add(QStringLiteral("Medicare.Medic_GetMedicareCategory"), Medic_GetMedicareCategory);
    registry.add(QStringLiteral("Medicare.Medic_ConfinementinOtherHospital"),
                 Medic_ConfinementinOtherHospital);
    registry.add(QStringLiteral("Medicare.Medic_LateSubmissionInfo"), Medic_LateSubmissionInfo);
    registry.add(QStringLiteral("Medicare.Medic_ComputationInBilling"), Medic_ComputationInBilling);
    registry.add(QStringLiteral("Medicare.Medic_UpdateLateSubmission"), Medic_UpdateLateSubmission);
    registry.add(QStringLiteral("Medicare.sp_Medic_UpdateQualityObjective"), sp_Medic_UpdateQualityObjective);
}

}  // namespace shared
