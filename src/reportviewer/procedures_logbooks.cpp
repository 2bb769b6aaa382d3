#include "procedures_logbooks.h"

#include <QDate>
#include <QLocale>

#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/MemberTypeName.h"
#include "platform/db/ProcedureRegistry.h"
#include "shared/ClaimLookups.h"

namespace reportviewer {

bool logbookPreparedAt(const QString& site, LogbookKind kind) {
    if (kind == LogbookKind::Summary) return site == QLatin1String("YUB");
    return site == QLatin1String("YUB") || site == QLatin1String("QEL") || site == QLatin1String("HOBEX");
}

namespace {

// A logbook's period as the stored dates compare: its first day, its last, and the day after
// (ISO). The dates come as "MM/dd/yyyy" or ISO text; without them, a month text ("December
// 2010") names the whole month.
struct LogbookPeriod {
    QString first;
    QString last;
    QString after;
};

LogbookPeriod logbookPeriod(const db::Params& args, std::size_t startAt, const QString& month,
                            const QString& procedure) {
    QDate first;
    QDate last;
    const QString startText = db::trimmedTextArg(args, startAt);
    const QString endText = db::trimmedTextArg(args, startAt + 1);
    if (startText.isEmpty() && endText.isEmpty() && !month.trimmed().isEmpty()) {
        first = QLocale::c().toDate(month.simplified(), QStringLiteral("MMMM yyyy"));
        if (!first.isValid())
            throw db::DbError(QStringLiteral("\"%1\" is no month").arg(month), QString(), procedure);
        last = first.addMonths(1).addDays(-1);
    } else {
        first = db::parseDate(startText);
        last = db::parseDate(endText);
        if (!first.isValid() || !last.isValid())
            throw db::DbError(QStringLiteral("\"%1\" is no date")
                                  .arg(db::textArg(args, first.isValid() ? startAt + 1 : startAt)),
                              QString(), procedure);
    }
    return {first.toString(Qt::ISODate), last.toString(Qt::ISODate), last.addDays(1).toString(Qt::ISODate)};
}

QString logbookUser(const db::Params& args, std::size_t i, const QString& procedure) {
    const QString user = db::trimmedTextArg(args, i);
    if (user.isEmpty()) throw db::DbError(QStringLiteral("No user was given"), QString(), procedure);
    return user;
}

// The insurer logbook's rows of the claims discharged from ?1 to the day before ?2, numbered
// in discharge order: the claim, the patient, the member, the stay, the final diagnosis and the
// insurer's shares, the doctors' together. A claim's stay is read by its one reader, so the logbook
// dates a claim as every other list by discharge day does; a direct filer (no stay at the hospital)
// is not logged.
QString logbookOfClaims() {
    return QStringLiteral(
               "SELECT row_number() OVER (ORDER BY x.DcrDate, m.IDNum) AS LineNo, m.IDNum AS IDNum, "
               "%1 AS PatientName, ifnull(m.MemberNumber, '') AS MemberNumber, "
               "claimMemberType(m.MemberType) AS MemberType, x.AdmDate AS AdmDate, x.DcrDate "
               "AS DcrDate, "
               "ifnull(coalesce((SELECT h.FinalDiagnosis FROM Patient_Data.tbPatientHistory h WHERE h.IDNum "
               "= x.IDNum "
               "LIMIT 1), (SELECT o.Findings FROM Patient_Data.tbOutPatientHistory o WHERE o.IDNum = x.IDNum "
               "LIMIT 1)), "
               "'') AS Diagnosis, "
               "round(ifnull(a.MedRoomBoard, 0), 2) AS RoomBoard, round(ifnull(a.MedDrug, 0), 2) AS Drugs, "
               "round(ifnull(a.MedOthers, 0), 2) AS Others, round(ifnull(a.MedOR, 0), 2) AS OperatingRoom, "
               "ifnull((SELECT sum(CAST(round(ifnull(d.MedicarePF, 0) * 100) AS INTEGER)) FROM "
               "Medicare.tbMedDoctors d "
               "WHERE d.IDNum = m.IDNum), 0) / 100.0 AS ProfessionalFee "
               "FROM (SELECT S.IDNum AS IDNum, %2 AS AdmDate, %3 AS DcrDate FROM Medicare.tbMedPatient S "
               "WHERE EXISTS (SELECT 1 FROM Patient_Data.tbPatient V WHERE V.IDNum = S.IDNum) OR EXISTS "
               "(SELECT 1 FROM Patient_Data.tbOutPatient V WHERE V.IDNum = S.IDNum)) x "
               "JOIN Medicare.tbMedPatient m ON m.IDNum = x.IDNum LEFT JOIN Medicare.tbMedActual a ON "
               "a.IDNum = m.IDNum WHERE x.DcrDate >= ?1 AND x.DcrDate < ?2")
        .arg(shared::claimPatientNameSql(QStringLiteral("m")), db::claimAdmissionSql(QStringLiteral("S")),
             db::claimDischargeSql(QStringLiteral("S")));
}

const char* const kLogbookColumns =
    "LineNo, IDNum, PatientName, MemberNumber, MemberType, AdmDate, DcrDate, Diagnosis, RoomBoard, Drugs, "
    "Others, OperatingRoom, ProfessionalFee";

// The name of the member type of a logbook row L, as the summary labels its groups.
QString logbookMemberTypeName() {
    return db::memberTypeNameSql(QStringLiteral("claimMemberType(L.MemberType)")) +
           QStringLiteral(" AS MemberTypeName");
}

// Replaces the user's logbook rows of the period by the period's claims, in one transaction: a
// failure leaves the rows the user had.
db::Recordset MedicRep_LogBook(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("MedicRep_LogBook");
    const LogbookPeriod period = logbookPeriod(args, 0, QString(), where);
    const QString user = logbookUser(args, 2, where);
    db::Transaction t(c);
    c.execute(
        QStringLiteral("DELETE FROM Medicare.tbMedRepInsurerLogBook WHERE UserID = ?1 AND StartDate = ?2 "
                       "AND EndDate = ?3"),
        {user, period.first, period.last}, where);
    c.execute(QStringLiteral("INSERT INTO Medicare.tbMedRepInsurerLogBook (UserID, StartDate, EndDate, %1) "
                             "SELECT ?3, ?4, ?5, %1 FROM (%2)")
                  .arg(QLatin1String(kLogbookColumns), logbookOfClaims()),
              {period.first, period.after, user, period.first, period.last}, where);
    t.commit();
    return {};
}

// The rows an insurer logbook prints, given (start, end, user, month): the period's dates, or
// without them the month text. The rows the logbook preparation wrote for the user and period
// where it ran; elsewhere the same rows from the claims.
db::Recordset MedicRep_LogBookList(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("MedicRep_LogBookList");
    const LogbookPeriod period = logbookPeriod(args, 0, db::textArg(args, 3), where);
    const QString user = db::trimmedTextArg(args, 2);
    const db::Recordset prepared = c.query(
        QStringLiteral("SELECT L.*, %2 FROM (SELECT %1 FROM Medicare.tbMedRepInsurerLogBook WHERE UserID = "
                       "?1 AND StartDate = ?2 AND EndDate = ?3) L ORDER BY L.LineNo")
            .arg(QLatin1String(kLogbookColumns), logbookMemberTypeName()),
        {user, period.first, period.last}, where);
    if (!prepared.isEmpty()) return prepared;
    return c.query(QStringLiteral("SELECT L.*, %2 FROM (%1) L ORDER BY L.LineNo")
                       .arg(logbookOfClaims(), logbookMemberTypeName()),
                   {period.first, period.after}, where);
}

// The patient's age in whole years on the day of the visit (a = visit, r = patient).
const char* const kLogbookAge =
    "CASE WHEN r.BirthDate IS NULL OR r.BirthDate = '' THEN NULL ELSE "
    "CAST(strftime('%Y', a.AdmDate) AS INTEGER) - CAST(strftime('%Y', r.BirthDate) AS INTEGER) - "
    "(strftime('%m-%d', a.AdmDate) < strftime('%m-%d', r.BirthDate)) END";

// The insurer patients (those with a claim) admitted, or seen at the emergency room, from ?1 to
// the day before ?2, in the order they came.
db::Recordset insurerVisits(db::Connection& c, const db::Params& args, const QString& where,
                            const QString& visits, const QString& diagnosis) {
    const LogbookPeriod period = logbookPeriod(args, 0, QString(), where);
    return c.query(
        QStringLiteral("SELECT a.AdmDate AS AdmDate, a.IDNum AS IDNum, a.HospNum AS HospNum, "
                       "{patient} AS PatientName, ifnull(r.Sex, '') AS Sex, %1 AS Age, "
                       "trim(ifnull(r.Town, '') || ', ' || ifnull(r.Province, ''), ', ') AS Address, "
                       "ifnull(m.MemberNumber, '') AS MemberNumber, claimMemberType(m.MemberType) AS MemberType, "
                       "{typeName} AS MemberTypeName, "
                       "ifnull((%2), '') AS Diagnosis, "
                       "trim(ifnull(d.LastName, '') || ', ' || ifnull(d.FirstName, ''), ', ') AS Doctor, "
                       "a.Room AS RoomID "
                       "FROM (%3) a JOIN Medicare.tbMedPatient m ON m.IDNum = a.IDNum "
                       "LEFT JOIN Patient_Data.tbMaster r ON r.HospNum = a.HospNum "
                       "LEFT JOIN Build_File.tbcoDoctor d ON d.DoctorID = a.Doctor "
                       "ORDER BY a.AdmDate, a.IDNum")
            .arg(QLatin1String(kLogbookAge), diagnosis, visits)
            .replace(QLatin1String("{patient}"), shared::claimPatientNameSql(QStringLiteral("m")))
            .replace(QLatin1String("{typeName}"),
                     db::memberTypeNameSql(QStringLiteral("claimMemberType(m.MemberType)"))),
        {period.first, period.after}, where);
}

db::Recordset PHICLogbook_Admission(db::Connection& c, const db::Params& args) {
    return insurerVisits(
        c, args, QStringLiteral("PHICLogbook_Admission"),
        QStringLiteral(
            "SELECT IDNum, HospNum, AdmDate, ifnull(RoomID, '') AS Room, AttendingDoctor1 AS Doctor "
            "FROM Patient_Data.tbPatient WHERE AdmDate >= ?1 AND AdmDate < ?2"),
        QStringLiteral("SELECT h.AdmDiagnosis FROM Patient_Data.tbPatientHistory h WHERE h.IDNum = a.IDNum "
                       "LIMIT 1"));
}

db::Recordset PHICLogbook_EmergencyRoom(db::Connection& c, const db::Params& args) {
    return insurerVisits(
        c, args, QStringLiteral("PHICLogbook_EmergencyRoom"),
        QStringLiteral("SELECT IDNum, HospNum, AdmDate, ifnull(ERNum, '') AS Room, NULL AS Doctor "
                       "FROM Patient_Data.tbOutPatient WHERE AdmDate >= ?1 AND AdmDate < ?2 "
                       "AND ifnull(ERNum, '') <> ''"),
        QStringLiteral("SELECT o.Findings FROM Patient_Data.tbOutPatientHistory o WHERE o.IDNum = a.IDNum "
                       "LIMIT 1"));
}

}  // namespace

void registerLogbookProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Medicare.MedicRep_LogBook"), MedicRep_LogBook);
    registry.add(QStringLiteral("Medicare.MedicRep_LogBookList"), MedicRep_LogBookList);
    // The admission and emergency-room logbooks read the reports database, which this program
    // serves with these procedures over the hospital's records.
    registry.add(QStringLiteral("REPORTS.PHICLogbook_Admission"), PHICLogbook_Admission);
    registry.add(QStringLiteral("REPORTS.PHICLogbook_EmergencyRoom"), PHICLogbook_EmergencyRoom);
}

}  // namespace reportviewer
