/*
 * Lists a period's stays and adds up their days from one inner query, which staysSql joins from
 * four arms: in-patients and out-patients, each with live and with purged claims. The public
 * queries wrap it as S and put the caller's filter, as SQL text, in the WHERE clause. Parameters
 * go by position, so staysParams must follow the numbering in staysSql, and a filter's own
 * arguments start at ?8. keepStayDays writes the rows that the purged arms read.
 */
#include "YearStays.h"

#include <QStringList>

#include "AdmissionLookups.h"
#include "platform/db/Connection.h"

namespace shared {

namespace {

// The stays with their claims, live or purged, in the columns the filters and lists read.
// Parameters: ?1 now, ?2 the first day counted, ?3 to ?6 the site's discharge rule, ?7 the claim
// left out.
QString staysSql() {
    // The rule is written for the aliases M and P, so each in-patient arm must name its claim
    // table M and its stay table P. The 3 is the number of its first parameter.
    const QString discharged = claimDischargeRuleSql(QStringLiteral("M"), QStringLiteral("P"), 3);
    const auto arm = [&](bool inPatient, bool purged) {
        // The Form 1 member number must stay last in this list, because the template puts its
        // alias right after {kept}.
        const QString kept = purged ? QStringLiteral("M.MedRoomBoard AS Room, M.MedDrug AS Drugs, M.MedOthers "
                                                     "AS Others, M.MedOR AS [OR], M.Form1MemberNumber")
                                    : QStringLiteral("A.MedRoomBoard AS Room, A.MedDrug AS Drugs, A.MedOthers "
                                                     "AS Others, A.MedOR AS [OR], F.MemberNumber");
        // The left joins keep a live claim that has no tbMedActual or tbMedForm1 row; its amounts
        // are then null, which the list prints as 0.00.
        const QString joins =
            purged ? QStringLiteral("JOIN Medicare.tbMedPurgedStay M ON M.IDNum = P.IDNum")
                   : QStringLiteral("JOIN Medicare.tbMedPatient M ON M.IDNum = P.IDNum "
                                    "LEFT JOIN Medicare.tbMedActual A ON A.IDNum = P.IDNum "
                                    "LEFT JOIN Medicare.tbMedForm1 F ON F.IDNum = P.IDNum");
        // A claim entered again after its purge counts once, as the claim it now is.
        const QString again = purged ? QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedPatient X "
                                                      "WHERE X.IDNum = P.IDNum)")
                                     : QString();
        // Days are calendar days without the day of discharge, and at least 1: in on the 1st and
        // out on the 5th is 4, in and out on the same day is 1. A stay still open counts up to ?1
        // while its Confinement ends in a blank. An out-patient visit is 1 day.
        const QString stay =
            inPatient ? QStringLiteral("strftime('%m/%d/%Y', P.AdmDate) || ' - ' || "
                                       "ifnull(strftime('%m/%d/%Y', {end}), '') AS Confinement, "
                                       "max(1, CAST(julianday(date(ifnull({end}, ?1))) - julianday(date(P.AdmDate)) "
                                       "AS INTEGER)) AS Days")
                      : QStringLiteral("strftime('%m/%d/%Y', P.AdmDate) AS Confinement, 1 AS Days");
        // The admission date alone decides whether a stay counts: one begun before ?2 is left out
        // whole, even if it ran on past that day. {end} is replaced last because the text put in
        // for {stay} contains it.
        return QStringLiteral(
                   "SELECT P.HospNum AS HospNum, P.IDNum AS IDNum, P.AdmDate AS AdmDate, {stay}, "
                   "claimMemberType(M.MemberType) AS Type, M.MemberNumber AS MemberNumber, "
                   "P.MedicareType AS MedicareType, {kept} AS Form1MemberNumber FROM Patient_Data.{table} P "
                   "{joins} WHERE P.AdmDate >= ?2 AND P.IDNum <> ?7{again}")
            .replace(QLatin1String("{stay}"), stay)
            .replace(QLatin1String("{kept}"), kept)
            .replace(QLatin1String("{table}"), inPatient ? QLatin1String("tbPatient") : QLatin1String("tbOutPatient"))
            .replace(QLatin1String("{joins}"), joins)
            .replace(QLatin1String("{again}"), again)
            .replace(QLatin1String("{end}"), discharged);
    };
    return QStringList{arm(true, false), arm(true, true), arm(false, false), arm(false, true)}.join(
        QStringLiteral(" UNION ALL "));
}

db::Params staysParams(db::Connection& c, const QString& start, const QString& leaveOut,
                       const db::Params& filterArgs) {
    db::Params params{db::isoDateTime(c.now()), start};
    const db::Params site = claimDischargeParams();
    // The site's values must be exactly four, or the claim left out would no longer be ?7.
    params.insert(params.end(), site.begin(), site.end());
    params.push_back(leaveOut.trimmed());
    params.insert(params.end(), filterArgs.begin(), filterArgs.end());
    return params;
}

}  // namespace

namespace {

QString listedStaysSql(const QString& first, const QString& last, const QString& filter) {
    // One arg call fills the four markers in a single pass, so percent signs inside the inserted
    // SQL are not taken for markers. Both first and last carry their own comma. The order uses
    // AdmDate because the Confinement text begins with the month and would sort by it.
    return QStringLiteral("SELECT %1S.IDNum, S.Confinement, printf('%.2f', ifnull(S.Room, 0)) AS "
                          "Room, printf('%.2f', ifnull(S.Drugs, 0)) AS Drugs, printf('%.2f', "
                          "ifnull(S.Others, 0)) AS Others, printf('%.2f', ifnull(S.[OR], 0)) AS [OR], "
                          "S.Days%2 FROM (%3) S WHERE %4 ORDER BY S.AdmDate DESC, S.IDNum")
        .arg(first, last, staysSql(), filter);
}

}  // namespace

// The filter may take in several patients, so each row starts with its HospNum.
db::Recordset yearStays(db::Connection& c, const QString& filter, const db::Params& filterArgs,
                        const QString& start, const QString& leaveOut, const QString& where) {
    return c.query(listedStaysSql(QStringLiteral("S.HospNum, "), QString(), filter),
                   staysParams(c, start, leaveOut, filterArgs), where);
}

db::Recordset yearStaysOfPatient(db::Connection& c, const QString& filter, const db::Params& filterArgs,
                                 const QString& start, const QString& leaveOut, bool withType,
                                 const QString& where) {
    return c.query(listedStaysSql(QString(), withType ? QStringLiteral(", ifnull(S.Type, '') AS Type") : QString(),
                                  filter),
                   staysParams(c, start, leaveOut, filterArgs), where);
}

db::Recordset countYearDays(db::Connection& c, const QString& filter, const db::Params& filterArgs,
                            const QString& start, const QString& leaveOut, const QString& where) {
    // The sum over no rows is null, which ifnull turns into 0, so the result has one row in either
    // case.
    return c.query(QStringLiteral("SELECT CAST(ifnull(sum(S.Days), 0) AS INTEGER) AS CountPeriod FROM (%1) S "
                                  "WHERE %2")
                       .arg(staysSql(), filter),
                   staysParams(c, start, leaveOut, filterArgs), where);
}

// A null Type would match neither form, since SQL comparisons with null are not true.
QString allowanceFilter(bool owwa) {
    return owwa ? QStringLiteral("S.Type = '3'") : QStringLiteral("S.Type <> '3'");
}

// Compares two yes-or-no answers, so a claim of type 3 counts only type 3 stays and another claim
// only the rest. The claim is ?7, the one left out, so leaveOut must name it. Its type comes from
// tbMedPatient, or from tbMedActual when the first gives null.
QString claimAllowanceFilter() {
    return QStringLiteral(
        "(S.Type = '3') = (claimMemberType(coalesce((SELECT H.MemberType FROM Medicare.tbMedPatient H WHERE "
        "H.IDNum = ?7), (SELECT nullif(trim(T.MemberType), '') FROM Medicare.tbMedActual T WHERE T.IDNum = "
        "?7))) = '3')");
}

// Must run while the claim's rows are still in tbMedPatient, tbMedActual and tbMedForm1, since it
// copies from them. Without a tbMedPatient row it inserts nothing. A claim already kept is not
// inserted again, so its first row stays as it was.
void keepStayDays(db::Connection& c, const QString& idNum, const QString& user, const QString& where) {
    c.execute(QStringLiteral(
                  "INSERT INTO Medicare.tbMedPurgedStay (IDNum, AdmDate, DcrDate, MemberType, "
                  "MemberNumber, Form1MemberNumber, MedRoomBoard, MedDrug, MedOthers, MedOR, DrugsOutside, "
                  "LabOutside, PurgedBy, PurgedOn) SELECT M.IDNum, M.AdmDate, M.DcrDate, M.MemberType, "
                  "M.MemberNumber, F.MemberNumber, A.MedRoomBoard, A.MedDrug, A.MedOthers, A.MedOR, "
                  "A.DrugsOutside, A.LabOutside, ?2, getdate() "
                  "FROM Medicare.tbMedPatient M LEFT JOIN Medicare.tbMedActual A ON A.IDNum = M.IDNum "
                  "LEFT JOIN Medicare.tbMedForm1 F ON F.IDNum = M.IDNum WHERE M.IDNum = ?1 "
                  "AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedPurgedStay K WHERE K.IDNum = ?1)"),
              {idNum, user}, where);
}

}  // namespace shared
