// The stored procedures behind the doctors' patient lists and the treatment ledgers: the claims of
// a period per doctor, and the sessions of patients under hemodialysis, radiotherapy or
// chemotherapy.
#include <QDateTime>

#include "platform/db/ClaimDoctors.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Value.h"
#include "procedures.h"
#include "shared/ClaimLookups.h"

namespace reportviewer {

namespace {

// A period bound given as a date (or its text); NULL when none was given, which bounds nothing.
db::Value followupPeriodBound(const db::Params& args, std::size_t i) {
    const QDateTime when = db::parseDateTime(db::trimmedTextArg(args, i));
    return when.isValid() ? db::Value(db::isoDateTime(QDateTime(when.date(), QTime(0, 0)))) : db::Value();
}

const char* const kFollowupDoctorName =
    "trim(ifnull(D.LastName, '') || CASE WHEN ifnull(D.FirstName, '') = '' THEN '' ELSE ', ' || D.FirstName "
    "END "
    "|| CASE WHEN ifnull(D.MiddleName, '') = '' THEN '' ELSE ' ' || D.MiddleName END)";

// The patients of the insurer's claims discharged in a period, per doctor of the claim (start,
// end, "ALL" / "INPATIENT" / anything else for out-patients, a doctor's code or empty for every
// doctor): DoctorID, DoctorName, Accreditation, IDNum, PatientName, PatientType, AdmDate, DcrDate,
// MemberNumber, PF (the insurer's fee of the doctor).
db::Recordset MedicRep_DoctorsPatients(db::Connection& c, const db::Params& args) {
    const QString kind = db::trimmedTextArg(args, 2);
    const QString kindTest = kind == QLatin1String("ALL")         ? QStringLiteral("1")
                             : kind == QLatin1String("INPATIENT") ? QStringLiteral("X.PatientType = 'IN'")
                                                                  : QStringLiteral("X.PatientType = 'OUT'");
    // The patient and the stay by the shared rule: the claim's own, else the admission's or visit's.
    return c.query(
        QStringLiteral(
            "SELECT * FROM (SELECT T.DocCode AS DoctorID, %1 AS DoctorName, %6 AS Accreditation, H.IDNum, %2 "
            "AS PatientName, CASE WHEN VO.IDNum IS NULL THEN 'IN' ELSE 'OUT' END "
            "AS "
            "PatientType, %4 AS AdmDate, %5 AS DcrDate, ifnull(H.MemberNumber, '') AS MemberNumber, "
            "round(ifnull(T.MedicarePF, 0), 2) AS PF "
            "FROM Medicare.tbMedDoctors T JOIN Medicare.tbMedPatient H ON H.IDNum = T.IDNum "
            "LEFT JOIN Build_File.tbcoDoctor D ON D.DoctorID = T.DocCode "
            "LEFT JOIN Patient_Data.tbOutPatient VO ON VO.IDNum = H.IDNum "
            "WHERE (?3 = '' OR T.DocCode = ?3)) X "
            "WHERE (?1 IS NULL OR X.DcrDate >= ?1) AND (?2 IS NULL OR X.DcrDate < date(?2, '+1 day')) AND %3 "
            "ORDER BY X.DoctorName, X.DoctorID, X.DcrDate, X.IDNum")
            .arg(QLatin1String(kFollowupDoctorName), shared::claimPatientNameSql(), kindTest,
                 db::claimAdmissionSql(QStringLiteral("H")), db::claimDischargeSql(QStringLiteral("H")),
                 db::doctorAccreditationSql(QStringLiteral("T"), QStringLiteral("D"))),
        {followupPeriodBound(args, 0), followupPeriodBound(args, 1), db::trimmedTextArg(args, 3)},
        QStringLiteral("MedicRep_DoctorsPatients"));
}

// The registration flag of a treatment: "1" hemodialysis, "2" radiotherapy, "3" chemotherapy;
// none for any other type, which lists nothing.
QString treatmentRegistrationTest(const QString& type) {
    if (type == QLatin1String("1")) return QStringLiteral("VO.IsHemodialysis = 1");
    if (type == QLatin1String("2")) return QStringLiteral("VO.IsRadiotherapy = 1");
    if (type == QLatin1String("3")) return QStringLiteral("VO.IsChemo = 1");
    return QStringLiteral("0");
}

// The treatment sessions of a claim (admission number, type, start, end; no admission number:
// every claim of that treatment, no date: every session), one row a session date kept for a
// doctor of the claim: IDNum, HospNum, PatientName, MemberNumber, SessionDate, SessionNo (counted
// from 1 within the claim),
// DoctorID, DoctorName.
db::Recordset MedicRep_TreatmentLedger(db::Connection& c, const db::Params& args) {
    return c.query(
        QStringLiteral(
            "SELECT S.IDNum, VO.HospNum, %1 AS PatientName, ifnull(H.MemberNumber, '') AS MemberNumber, "
            "S.DateDischarges AS SessionDate, row_number() OVER (PARTITION BY S.IDNum ORDER BY "
            "S.DateDischarges, "
            "S.DocID, S.OrderNum) AS SessionNo, ifnull(S.DocID, '') AS DoctorID, "
            "%2 AS DoctorName FROM Medicare.tbMedicOutDischarges S "
            "JOIN Patient_Data.tbOutPatient VO ON VO.IDNum = S.IDNum "
            "LEFT JOIN Medicare.tbMedPatient H ON H.IDNum = S.IDNum "
            "LEFT JOIN Build_File.tbcoDoctor D ON D.DoctorID = S.DocID "
            "WHERE %3 AND (?1 = '' OR S.IDNum = ?1) AND (?2 IS NULL OR S.DateDischarges >= ?2) "
            "AND (?3 IS NULL OR S.DateDischarges < date(?3, '+1 day')) "
            "ORDER BY PatientName, S.IDNum, SessionNo")
            .arg(shared::claimPatientNameSql(QStringLiteral("H"), QStringLiteral("VO.HospNum")),
                 QLatin1String(kFollowupDoctorName), treatmentRegistrationTest(db::trimmedTextArg(args, 1))),
        {db::trimmedTextArg(args, 0), followupPeriodBound(args, 2), followupPeriodBound(args, 3)},
        QStringLiteral("MedicRep_TreatmentLedger"));
}

// The patients under a treatment (type as above): HospNum, PatientName, MemberNumber (of the
// latest claim), Visits (registrations), Sessions (dates kept), FirstVisit, LastVisit.
db::Recordset MedicRep_TreatmentPatients(db::Connection& c, const db::Params& args) {
    return c.query(
        QStringLiteral(
            "SELECT VO.HospNum, trim(ifnull(PM.LastName, '') || ', ' || ifnull(PM.FirstName, '') || ' ' || "
            "ifnull(PM.MiddleName, '')) AS PatientName, ifnull((SELECT H.MemberNumber FROM "
            "Medicare.tbMedPatient H "
            "JOIN Patient_Data.tbOutPatient V ON V.IDNum = H.IDNum WHERE V.HospNum = VO.HospNum "
            "ORDER BY V.AdmDate DESC LIMIT 1), '') AS MemberNumber, count(*) AS Visits, "
            "ifnull(sum((SELECT count(*) FROM Medicare.tbMedicOutDischarges S WHERE S.IDNum = VO.IDNum)), 0) "
            "AS "
            "Sessions, min(VO.AdmDate) AS FirstVisit, max(VO.AdmDate) AS LastVisit "
            "FROM Patient_Data.tbOutPatient VO LEFT JOIN Patient_Data.tbMaster PM ON PM.HospNum = VO.HospNum "
            "WHERE %1 GROUP BY VO.HospNum ORDER BY PatientName, VO.HospNum")
            .arg(treatmentRegistrationTest(db::trimmedTextArg(args, 0))),
        {}, QStringLiteral("MedicRep_TreatmentPatients"));
}

}  // namespace

void registerFollowupReportProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Medicare.MedicRep_DoctorsPatients"), MedicRep_DoctorsPatients);
    registry.add(QStringLiteral("Medicare.MedicRep_TreatmentLedger"), MedicRep_TreatmentLedger);
    registry.add(QStringLiteral("Medicare.MedicRep_TreatmentPatients"), MedicRep_TreatmentPatients);
}

}  // namespace reportviewer
