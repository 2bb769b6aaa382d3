#include "procedures.h"

#include "TransmittalSite.h"
#include "platform/db/ClaimMember.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/ClaimReceipt.h"
#include "platform/db/MemberTypeName.h"
#include "platform/db/TransmittalCategory.h"
#include "platform/db/Connection.h"
#include "shared/ClaimDates.h"
#include "shared/ClaimLookups.h"
#include "transmittal_store.h"

namespace transmittal {

namespace {

QString transmittalArg(const db::Params& args, std::size_t i) {
    return db::argument(args, i).toText().trimmed();
}

// The claim's patient (by the rule every list names a claim's patient with) and its member, as the
// transmittal lists show them, over the claim header A.
QString patientNameSql() { return shared::claimPatientNameSql(QStringLiteral("A")); }
QString memberNameSql() { return db::claimMemberNameSql(QStringLiteral("A")); }
QString listNamesSql() {
    return QStringLiteral("A.IDNum AS [Adm. #], %1 AS [Patient Name], %2 AS [Member Name]")
        .arg(patientNameSql(), memberNameSql());
}

// The claim's confinement "MM/dd/yyyy - MM/dd/yyyy" (the admission alone while not discharged).
QString confinementSql() {
    const QString adm = shared::claimAdmissionSql(QStringLiteral("A"));
    const QString dcr = shared::claimDischargeSql(QStringLiteral("A"));
    return QStringLiteral(
               "ifnull(strftime('%m/%d/%Y', %1), '') || CASE WHEN %2 IS NULL THEN '' ELSE ' - ' || "
               "strftime('%m/%d/%Y', %2) END")
        .arg(adm, dcr);
}

QString dischargeSql() { return shared::claimDischargeSql(QStringLiteral("A")); }

// The claims of the member type (argument 1) and, when given, the member sub-type (argument
// subTypeArg); at the case-type sites those of the case type's operation group.
QString typeCondition(const db::Params& args, bool byCaseType, std::size_t subTypeArg, db::Params& params) {
    if (byCaseType)
        return QStringLiteral(" AND ") +
               operationGroupCondition(countGroup(db::argument(args, 1).toInt() - 1));
    QString condition = QStringLiteral(" AND claimMemberType(A.MemberType) = ?");
    params.push_back(transmittalArg(args, 1));
    if (args.size() > subTypeArg) {
        condition += QStringLiteral(" AND %1 = ?").arg(db::transmittalCategorySql(QStringLiteral("A")));
        params.push_back(transmittalArg(args, subTypeArg));
    }
    return condition;
}

// Tags a claim for a transmittal (or a refiling) of the date: flag, date and time, batch and batch
// type; the claim no longer waits in the batch work list.
db::Recordset Medic_UpdateTransmittal(db::Connection& c, const db::Params& args) {
    const QString idNum = transmittalArg(args, 0);
    const QDate date = db::argument(args, 2).toDate();
    const bool refiled = db::argument(args, 3).toBool();
    const QDateTime stamp(date, c.now().time());
    c.execute(refiled ? QStringLiteral("UPDATE Medicare.tbMedPatient SET TagRefiled = 1, RefiledDate = ?, "
                                       "RefiledBatch = ?, BatchType = ? WHERE IDNum = ?")
                      : QStringLiteral("UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransDate = ?, "
                                       "TransBatch = ?, BatchType = ? WHERE IDNum = ?"),
              {stamp, db::argument(args, 4).toInt(), db::argument(args, 5).toText(), idNum},
              QStringLiteral("Medic_UpdateTransmittal"));
    // The claim waits under the number as the clerk typed it, blanks and all.
    c.execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpTransmittal WHERE trim(IdNum) = ?"), {idNum},
              QStringLiteral("Medic_UpdateTransmittal"));
    return {};
}

// Puts a claim on the user's transmittal letter list.
db::Recordset Medic_InsertTransmittal(db::Connection& c, const db::Params& args) {
    c.execute(
        QStringLiteral("INSERT INTO Medicare.tbMedTransmittalLetter (UserID, IDNum, TransDate, Refiled, "
                       "PatientType, SortOrder) VALUES (?, ?, ?, ?, ?, ?)"),
        {transmittalArg(args, 1), transmittalArg(args, 0), db::argument(args, 2).toDate(),
         db::argument(args, 3).toBool(), db::argument(args, 4).toInt(), db::argument(args, 5)},
        QStringLiteral("Medic_InsertTransmittal"));
    return {};
}

// Undoes a claim's filing (second argument 1: the refiling) and says what it did, in one row: Done
// 'batch' when the claim waited in the batch for that filing and has left it (a tag and letter row
// it has are an earlier filing's and stay), 'filing' when its tag and letter row of the filing were
// undone, the empty text when nothing of that filing was there to undo. A first filing undone
// takes its transmittal number with it: the claim is no longer in that transmittal, and no list
// prints it under the number. A refiled number stays: the transmittal it was first sent under and
// a returned refiling read the claim by it. A third argument names what the clerk's list showed,
// 'batch' (the claim waiting) or 'filing' (the claim transmitted), and only that is undone: a claim
// both waiting for its next refiling and tagged in an earlier one keeps what the list did not show.
// Without it the batch row goes first, where there is one.
db::Recordset Medic_DeleteTransmittal(db::Connection& c, const db::Params& args) {
    const QString idNum = transmittalArg(args, 0);
    const bool refiled = db::argument(args, 1).toInt() != 0;
    const QString shown = args.size() > 2 ? transmittalArg(args, 2) : QString();
    const QString where = QStringLiteral("Medic_DeleteTransmittal");
    QString done;
    // The claim waits under the number as the clerk typed it, blanks and all.
    if (shown != QLatin1String("filing") &&
        c.execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpTransmittal WHERE trim(IdNum) = ? AND "
                                 "trim(ifnull(isRefiled, '0')) = ?"),
                  {idNum, refiled ? QStringLiteral("1") : QStringLiteral("0")}, where) > 0) {
        done = QStringLiteral("batch");
    } else if (shown != QLatin1String("batch")) {
        db::refuseTakingOutReceived(c, idNum, refiled, QStringLiteral("it was not taken out of the transmittal."));
        const long long untagged = c.execute(
            refiled ? QStringLiteral("UPDATE Medicare.tbMedPatient SET TagRefiled = NULL, RefiledDate = NULL, "
                                     "RefiledBatch = NULL WHERE IDNum = ? AND ifnull(TagRefiled, 0) = 1")
                    : QStringLiteral("UPDATE Medicare.tbMedPatient SET TagTransmittal = NULL, TransDate = NULL, "
                                     "TransBatch = NULL, TransmittalNum = NULL WHERE IDNum = ? AND "
                                     "ifnull(TagTransmittal, 0) = 1"),
            {idNum}, where);
        const long long letters = c.execute(
            QStringLiteral("DELETE FROM Medicare.tbMedTransmittalLetter WHERE IDNum = ? AND Refiled = ?"),
            {idNum, refiled}, where);
        if (untagged > 0 || letters > 0) done = QStringLiteral("filing");
    }
    return c.query(QStringLiteral("SELECT ? AS Done"), {done}, where);
}

db::Recordset Medic_DeleteTransmittalLogs(db::Connection& c, const db::Params& args) {
    const bool refiled = db::argument(args, 2).toInt() != 0;
    c.execute(QStringLiteral(
                  "INSERT INTO Medicare.tbMedLogs (EmployeeID, Action, LogDate) VALUES (?, ?, getdate())"),
              {transmittalArg(args, 1), QStringLiteral("Adm#: ") + transmittalArg(args, 0) +
                                            (refiled ? QStringLiteral(" - Deleted from Refiled Transmittal")
                                                     : QStringLiteral(" - Deleted from Transmittal"))},
              QStringLiteral("Medic_DeleteTransmittalLogs"));
    return {};
}

// The next index number of a transmittal date: one past the highest given on that date.
db::Recordset Medic_GetIndexNumber(db::Connection& c, const db::Params& args) {
    const QDate date = db::argument(args, 0).toDate();
    return c.query(
        QStringLiteral("SELECT CAST(ifnull(max(CAST(IndexNumber AS INTEGER)), 0) + 1 AS TEXT) AS IndexNumber "
                       "FROM Medicare.tbMedPatient WHERE ifnull(IndexNumber, '') <> '' AND "
                       "((TransDate >= ?1 AND TransDate < ?2) OR (RefiledDate >= ?1 AND RefiledDate < ?2))"),
        {date.toString(Qt::ISODate), date.addDays(1).toString(Qt::ISODate)},
        QStringLiteral("Medic_GetIndexNumber"));
}

// The claims transmitted (or refiled) on a date for a member type, patient type and batch type:
// admission number, patient, member, and the claim's number. Arguments: date, member type (or
// case-type position), sort ("0" by name), patient type, batch type letter[, member sub-type].
db::Recordset transmittedClaims(db::Connection& c, const db::Params& args, bool refiled, bool byCaseType) {
    const char* tag = refiled ? "TagRefiled" : "TagTransmittal";
    const char* date = refiled ? "RefiledDate" : "TransDate";
    const char* batch = refiled ? "RefiledBatch" : "TransBatch";
    const char* number = refiled ? "RefiledNum" : "TransmittalNum";
    const QDate day = db::argument(args, 0).toDate();
    db::Params params{day.toString(Qt::ISODate), day.addDays(1).toString(Qt::ISODate),
                      db::argument(args, 3).toInt(), transmittalArg(args, 4)};
    QString sql = QStringLiteral(
                      "SELECT %1, ifnull(A.%2, '') AS TransmittalNum FROM Medicare.tbMedPatient A LEFT JOIN "
                      "Patient_Data.tbMaster PM ON PM.HospNum = A.HospNum LEFT JOIN Patient_Data.tbPatient "
                      "VI ON VI.IDNum = A.IDNum LEFT JOIN Patient_Data.tbOutPatient VO ON VO.IDNum = A.IDNum "
                      "LEFT JOIN Medicare.tbMedMember M ON M.MemberNumber = A.MemberNumber ")
                      .arg(listNamesSql(), QLatin1String(number));
    QString where = QStringLiteral(
                        "WHERE A.%1 = 1 AND A.%2 >= ? AND A.%2 < ? AND ifnull(A.%3, 1) = ? AND "
                        "ifnull(A.BatchType, 'O') = ?")
                        .arg(QLatin1String(tag), QLatin1String(date), QLatin1String(batch));
    if (byCaseType)
        sql += QStringLiteral(
            "LEFT JOIN Medicare.tbMedClaim C ON C.IDNum = A.IDNum "
            "LEFT JOIN Medicare.tbMedActual D ON D.IDNum = A.IDNum ");
    where += typeCondition(args, byCaseType, 5, params);
    const bool byName = transmittalArg(args, 2) == QLatin1String("0");
    sql += where +
           (byName ? QStringLiteral(" ORDER BY [Patient Name], A.IDNum")
                   : QStringLiteral(" ORDER BY CAST(ifnull(A.IndexNumber, '0') AS INTEGER), A.%1, A.IDNum")
                         .arg(QLatin1String(date)));
    return c.query(
        sql, params,
        refiled ? QStringLiteral("MedicTransmittalRefiled_List") : QStringLiteral("MedicTransmittal_List"));
}

// The quality-objective record of a transmitted claim: its transmittal stage.
db::Recordset sp_Medic_UpdateQOTransmittal(db::Connection& c, const db::Params& args) {
    const QString idNum = transmittalArg(args, 0);
    c.execute(QStringLiteral(
                  "DELETE FROM Medicare.tbMedQualityObjective WHERE IDNum = ? AND Stage = 'Transmittal'"),
              {idNum}, QStringLiteral("sp_Medic_UpdateQOTransmittal"));
    c.execute(
        QStringLiteral("INSERT INTO Medicare.tbMedQualityObjective (IDNum, UserName, Stage, MemberNumber, "
                       "EmployeeCode, StageDate) SELECT IDNum, ?, 'Transmittal', MemberNumber, NULL, ? "
                       "FROM Medicare.tbMedPatient WHERE IDNum = ?"),
        {db::argument(args, 1).toText(), db::argument(args, 2).toDate(), idNum},
        QStringLiteral("sp_Medic_UpdateQOTransmittal"));
    return {};
}

// The claims ready for a transmittal: computed and not yet tagged; for a refiling, returned to
// the hospital and not refiled since its latest return. The first column is the list's marker column.
// Arguments: the member type (or case-type position); then the patient type, the member sub-type (QEL), or
// the discharge period.
db::Recordset claimsReady(db::Connection& c, const db::Params& args, bool refiled, bool byPeriod,
                          bool byCaseType) {
    // The computed claims are joined first, so names and dates are looked up for them only.
    QString sql =
        QStringLiteral(
            "SELECT '' AS Marker, A.IDNum AS IdNum, %1 AS PatientName, %2 AS ConfinementDate, "
            "ifnull(A.MemberNumber, '') AS "
            "MemberNumber, "
            "'0' AS Status FROM Medicare.tbMedPatient A JOIN Medicare.tbMedActual D ON D.IDNum = A.IDNum "
            "LEFT JOIN Patient_Data.tbMaster PM ON PM.HospNum = A.HospNum LEFT JOIN Patient_Data.tbPatient "
            "VI "
            "ON VI.IDNum = A.IDNum LEFT JOIN Patient_Data.tbOutPatient VO ON VO.IDNum = A.IDNum "
            "LEFT JOIN Medicare.tbMedClaim C ON C.IDNum = A.IDNum WHERE ")
            .arg(patientNameSql(), confinementSql());
    sql += refiled ? db::claimAwaitsRefilingSql(QStringLiteral("A"))
                   : QStringLiteral("ifnull(A.TagTransmittal, 0) = 0");
    db::Params params;
    if (byCaseType) {
        sql +=
            QStringLiteral(" AND ") + operationGroupCondition(countGroup(db::argument(args, 0).toInt() - 1));
    } else {
        sql += QStringLiteral(" AND claimMemberType(A.MemberType) = ?");
        params.push_back(transmittalArg(args, 0));
    }
    if (byPeriod) {
        sql += QStringLiteral(" AND %1 >= ? AND %1 < ?").arg(dischargeSql());
        params.push_back(db::argument(args, 1).toDate().toString(Qt::ISODate));
        params.push_back(db::argument(args, 2).toDate().addDays(1).toString(Qt::ISODate));
    } else if (args.size() > 1 && !db::argument(args, 1).toText().isEmpty() &&
               !db::argument(args, 1).toText().at(0).isDigit()) {
        sql += QStringLiteral(" AND %1 = ?").arg(db::transmittalCategorySql(QStringLiteral("A")));
        params.push_back(transmittalArg(args, 1));
    }
    return c.query(sql + QStringLiteral(" ORDER BY PatientName, A.IDNum"), params,
                   QStringLiteral("Medic_GetForTransmittal"));
}

// The claims of one transmittal number on a date (an empty number: the date's tagged claims
// without one): marker, admission number, patient, confinement, member number, member name, case
// type, tracking number, voluntary. Arguments: date, member type (or case-type position), patient
// type, batch type, number, refiled[, member sub-type]. A number's claims are its transmittal,
// whatever their member type or kind; the claims without one are those of the kind in hand.
db::Recordset transmittalListByBatch(db::Connection& c, const db::Params& args, bool byCaseType) {
    const bool refiled = db::argument(args, 5).toInt() != 0;
    const char* tag = refiled ? "TagRefiled" : "TagTransmittal";
    const char* date = refiled ? "RefiledDate" : "TransDate";
    const char* batch = refiled ? "RefiledBatch" : "TransBatch";
    const char* number = refiled ? "RefiledNum" : "TransmittalNum";
    const QDate day = db::argument(args, 0).toDate();
    const QString transmittalNum = transmittalArg(args, 4);
    db::Params params{day.toString(Qt::ISODate), day.addDays(1).toString(Qt::ISODate), transmittalNum};
    QString sql =
        QStringLiteral(
            "SELECT '' AS Mark, A.IDNum, %4 AS PatientName, %5 AS Confinement, ifnull(A.MemberNumber, '') "
            "AS MemberNumber, %6 AS MemberName, ifnull(P.CaseType, '') AS CaseType, "
            "ifnull(A.TrackingNumber, '') AS TrackingNumber, '' AS Voluntary FROM Medicare.tbMedPatient A "
            "LEFT JOIN Patient_Data.tbMaster PM ON PM.HospNum = A.HospNum LEFT JOIN Patient_Data.tbPatient "
            "VI ON VI.IDNum = A.IDNum LEFT JOIN Patient_Data.tbOutPatient VO ON VO.IDNum = A.IDNum "
            "LEFT JOIN Medicare.tbMedMember M ON M.MemberNumber = A.MemberNumber "
            "LEFT JOIN Medicare.tbMedActual D ON D.IDNum = A.IDNum "
            "LEFT JOIN Medicare.tbMedPackage P ON P.PackageID = D.PackageID "
            "LEFT JOIN Medicare.tbMedClaim C ON C.IDNum = A.IDNum "
            "WHERE A.%1 = 1 AND A.%2 >= ? AND A.%2 < ? AND ifnull(A.%3, '') = ?")
            .arg(QLatin1String(tag), QLatin1String(date), QLatin1String(number), patientNameSql(),
                 confinementSql(), memberNameSql());
    if (transmittalNum.isEmpty()) {
        sql += QStringLiteral(" AND ifnull(A.%1, 1) = ? AND ifnull(A.BatchType, 'O') = ?")
                   .arg(QLatin1String(batch));
        params.push_back(db::argument(args, 2).toInt());
        params.push_back(transmittalArg(args, 3));
        sql += typeCondition(args, byCaseType, 6, params);
    }
    return c.query(sql + QStringLiteral(" ORDER BY PatientName, A.IDNum"), params,
                   QStringLiteral("Medic_TransmittalListByBatch"));
}

// The TB-DOTS claims transmitted on a date: admission number, patient and member names.
db::Recordset Medic_TBDotsTransmittalList(db::Connection& c, const db::Params& args) {
    const QDate day = db::argument(args, 0).toDate();
    return c.query(
        QStringLiteral(
            "SELECT %1 FROM Medicare.tbMedPatient A LEFT JOIN Patient_Data.tbMaster PM ON PM.HospNum = "
            "A.HospNum LEFT JOIN Patient_Data.tbPatient VI ON VI.IDNum = A.IDNum LEFT JOIN "
            "Patient_Data.tbOutPatient VO ON VO.IDNum = A.IDNum LEFT JOIN Medicare.tbMedMember M ON "
            "M.MemberNumber = A.MemberNumber WHERE ifnull(A.isTBDotsPatient, 0) = 1 AND "
            "A.TagTransmittal = 1 AND A.TransDate >= ? AND A.TransDate < ? ORDER BY A.TransDate, A.IDNum")
            .arg(listNamesSql()),
        {day.toString(Qt::ISODate), day.addDays(1).toString(Qt::ISODate)},
        QStringLiteral("Medic_TBDotsTransmittalList"));
}

// The claims of a period for the transmitted-claims view, by kind: 1 and 3 transmitted (by their
// transmittal date), 2 and 4 computed but not yet transmitted (by their discharge date), 5 the
// transmitted claims for tagging their received date, with a marker column first and the received
// date and flag last. An empty or zero member-type code lists every member type.
db::Recordset Medic_GetClaimsTransmitted(db::Connection& c, const db::Params& args) {
    const QDate start = db::argument(args, 0).toDate();
    const QDate end = db::argument(args, 1).toDate();
    const int kind = transmittalArg(args, 2).toInt();
    const QString type = transmittalArg(args, 3);
    const QString names =
        listNamesSql() +
        QStringLiteral(
            ", ifnull(A.MemberNumber, '') AS [Member Number], ifnull(strftime('%m/%d/%Y', "
            "ifnull(A.RefiledDate, A.TransDate)), '') AS [Date Transmitted], ") +
        db::memberTypeNameSql(QStringLiteral("claimMemberType(A.MemberType)")) + QStringLiteral(" AS [Member Type]");
    QString sql =
        QStringLiteral("SELECT ") + (kind == 5 ? QStringLiteral("'' AS Mark, ") : QString()) + names;
    if (kind == 5)
        sql += QStringLiteral(
                   ", ifnull(strftime('%m/%d/%Y', %1), '') AS [PHIC Received], CASE WHEN ifnull(%1, '') = '' "
                   "THEN "
                   "'0' ELSE '1' END AS Received")
                   .arg(db::claimFilingReceiptSql(QStringLiteral("A")));
    sql += QStringLiteral(
        " FROM Medicare.tbMedPatient A LEFT JOIN Patient_Data.tbMaster PM ON PM.HospNum = A.HospNum LEFT "
        "JOIN Patient_Data.tbPatient VI ON VI.IDNum = A.IDNum LEFT JOIN Patient_Data.tbOutPatient VO ON "
        "VO.IDNum = A.IDNum LEFT "
        "JOIN Medicare.tbMedMember M ON M.MemberNumber = "
        "A.MemberNumber ");
    db::Params params{start.toString(Qt::ISODate), end.addDays(1).toString(Qt::ISODate)};
    if (kind == 2 || kind == 4)
        sql += QStringLiteral(
                   "WHERE ifnull(A.TagTransmittal, 0) = 0 AND EXISTS (SELECT 1 FROM Medicare.tbMedActual X "
                   "WHERE X.IDNum = A.IDNum) AND %1 >= ?1 AND %1 < ?2")
                   .arg(dischargeSql());
    else
        sql += QStringLiteral(
            "WHERE A.IDNum IN (SELECT IDNum FROM Medicare.tbMedPatient WHERE TagTransmittal = 1 AND "
            "TransDate >= ?1 "
            "AND TransDate < ?2 UNION SELECT IDNum FROM Medicare.tbMedPatient WHERE TagRefiled = 1 AND "
            "RefiledDate "
            ">= ?1 AND RefiledDate < ?2)");
    // Every type when the window asks for every type, as every list reads it.
    if (const QString asked = db::askedMemberType(type); !asked.isEmpty()) {
        sql += QStringLiteral(" AND claimMemberType(A.MemberType) = ?3");
        params.push_back(asked);
    }
    return c.query(sql + QStringLiteral(" ORDER BY [Patient Name], A.IDNum"), params,
                   QStringLiteral("Medic_GetClaimsTransmitted"));
}

// The status of the claims transmitted in a period: admission number, transmittal date, the date
// the insurer's payment was posted, the date it received the claim, the reason of a return while
// the claim waits to be filed again (as the returned-claims list reads a return): a claim refiled
// since shows none.
db::Recordset Medic_ClaimStatus(db::Connection& c, const db::Params& args) {
    const QDate start = db::argument(args, 0).toDate();
    const QDate end = db::argument(args, 1).toDate();
    return c.query(
        QStringLiteral(
            "SELECT A.IDNum AS [Adm. Number], ifnull(strftime('%m/%d/%Y', A.TransDate), '') AS [Transmital "
            "Date], "
            "ifnull((SELECT strftime('%m/%d/%Y', min(P.DatePaid)) FROM temp.PaymentFigures P WHERE P.IDNum "
            "= "
            "A.IDNum), '') AS [Processed Date], ifnull(strftime('%m/%d/%Y', A.PHICReceived), '') AS "
            "[PHIC Received Date], CASE WHEN %1 THEN ifnull(A.RTHRemarks, '') ELSE '' END AS "
            "[Reason Denied] FROM Medicare.tbMedPatient A LEFT JOIN Patient_Data.tbMaster PM ON PM.HospNum = "
            "A.HospNum LEFT JOIN Patient_Data.tbPatient VI ON VI.IDNum = A.IDNum LEFT JOIN "
            "Patient_Data.tbOutPatient VO ON VO.IDNum = A.IDNum WHERE A.TagTransmittal = 1 AND A.TransDate "
            ">= ? "
            "AND "
            "A.TransDate < ? ORDER BY A.TransDate, A.IDNum")
            .arg(db::claimAwaitsRefilingSql(QStringLiteral("A"))),
        {start.toString(Qt::ISODate), end.addDays(1).toString(Qt::ISODate)},
        QStringLiteral("Medic_ClaimStatus"));
}

db::Recordset MedicRep_GenerateQualityObjective(db::Connection& c, const db::Params& args) {
    addQualityObjectives(c, db::argument(args, 0).toDate());
    return {};
}

}  // namespace

void addQualityObjectives(db::Connection& c, const QDate& month) {
    const QDate first(month.year(), month.month(), 1);
    c.execute(
        QStringLiteral(
            "INSERT INTO Medicare.tbmedQO (QOMonth, MemberType, MemberTypeName, Discharged, "
            "Transmitted, OnTime, TargetDays) SELECT ?1, claimMemberType(A.MemberType), %2, "
            "count(*), sum(CASE WHEN A.TagTransmittal = 1 THEN 1 ELSE 0 END), sum(CASE WHEN "
            "A.TagTransmittal = 1 AND julianday(A.TransDate) - julianday(%1) <= 30 THEN 1 ELSE 0 "
            "END), 30 FROM Medicare.tbMedPatient A LEFT JOIN Patient_Data.tbMaster PM ON PM.HospNum = "
            "A.HospNum LEFT JOIN Patient_Data.tbPatient VI ON VI.IDNum = A.IDNum LEFT JOIN "
            "Patient_Data.tbOutPatient VO ON VO.IDNum = A.IDNum WHERE %1 >= ?1 AND %1 < ?2 GROUP BY "
            "claimMemberType(A.MemberType)")
            .arg(shared::claimDischargeSql(QStringLiteral("A")),
                 db::memberTypeNameSql(QStringLiteral("claimMemberType(A.MemberType)"))),
        {first.toString(Qt::ISODate), first.addMonths(1).toString(Qt::ISODate)},
        QStringLiteral("MedicRep_GenerateQualityObjective"));
}

void registerTransmittalProcedures(db::ProcedureRegistry& registry) {
    registerEClaimsProcedures(registry);
    registry.add(QStringLiteral("Medicare.Medic_ClaimStatus"), Medic_ClaimStatus);
    registry.add(QStringLiteral("Medicare.MedicRep_GenerateQualityObjective"),
                 MedicRep_GenerateQualityObjective);
    registry.add(QStringLiteral("Medicare.Medic_GetClaimsTransmitted"), Medic_GetClaimsTransmitted);
    registry.add(QStringLiteral("Medicare.Medic_TBDotsTransmittalList"), Medic_TBDotsTransmittalList);
    // At the case-type sites the type number is a case-type position, so the claims are split by
    // operation there, not by member type.
    registry.add(QStringLiteral("Medicare.Medic_TransmittalListByBatch"),
                 [](db::Connection& c, const db::Params& a) {
                     return transmittalListByBatch(c, a, isCaseTypeSite(currentSite()));
                 });
    registry.add(QStringLiteral("Medicare.Medic_TransmittalListByBatch_New"),
                 [](db::Connection& c, const db::Params& a) { return transmittalListByBatch(c, a, true); });
    registry.add(QStringLiteral("Medicare.Medic_UpdateTransmittal"), Medic_UpdateTransmittal);
    registry.add(QStringLiteral("Medicare.Medic_InsertTransmittal"), Medic_InsertTransmittal);
    registry.add(QStringLiteral("Medicare.Medic_DeleteTransmittal"), Medic_DeleteTransmittal);
    registry.add(QStringLiteral("Medicare.Medic_DeleteTransmittalLogs"), Medic_DeleteTransmittalLogs);
    registry.add(QStringLiteral("Medicare.Medic_GetIndexNumber"), Medic_GetIndexNumber);
    registry.add(QStringLiteral("Medicare.sp_Medic_UpdateQOTransmittal"), sp_Medic_UpdateQOTransmittal);
    for (const bool refiled : {false, true})
        for (const bool byPeriod : {false, true})
            for (const bool byCaseType : {false, true}) {
                const QString name = QStringLiteral("Medicare.Medic_GetFor%1Transmittal%2%3")
                                         .arg(refiled ? QStringLiteral("Refiled") : QString(),
                                              byPeriod ? QStringLiteral("ByPeriod") : QString(),
                                              byCaseType ? QStringLiteral("_New") : QString());
                registry.add(name, [refiled, byPeriod, byCaseType](db::Connection& c, const db::Params& a) {
                    return claimsReady(c, a, refiled, byPeriod, byCaseType);
                });
            }
    registry.add(
        QStringLiteral("Medicare.MedicTransmittal_List"),
        [](db::Connection& c, const db::Params& a) { return transmittedClaims(c, a, false, false); });
    registry.add(QStringLiteral("Medicare.MedicTransmittalRefiled_List"),
                 [](db::Connection& c, const db::Params& a) { return transmittedClaims(c, a, true, false); });
    registry.add(QStringLiteral("Medicare.MedicTransmittal_List_New"),
                 [](db::Connection& c, const db::Params& a) { return transmittedClaims(c, a, false, true); });
    registry.add(QStringLiteral("Medicare.MedicTransmittalRefiled_List_New"),
                 [](db::Connection& c, const db::Params& a) { return transmittedClaims(c, a, true, true); });
}

}  // namespace transmittal
