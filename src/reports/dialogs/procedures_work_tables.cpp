#include "procedures_work_tables.h"

#include <QDate>

#include "platform/db/ClaimFigureParts.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/MemberTypeName.h"
#include "platform/db/ProcedureRegistry.h"
#include "shared/BillingLookups.h"
#include "shared/ClaimDates.h"
#include "shared/ClaimLookups.h"

namespace reports {

namespace {

// A period's day ("MM/dd/yyyy" or ISO) as the stored dates compare; an error for no date.
QString workDay(const db::Params& args, std::size_t i, const QString& procedure) {
    const QDate day = db::parseDate(db::trimmedTextArg(args, i));
    if (!day.isValid())
        throw db::DbError(QStringLiteral("\"%1\" is no date").arg(db::textArg(args, i)), QString(),
                          procedure);
    return day.toString(Qt::ISODate);
}

// The user a fill is for; a fill without one would write rows no report could tell apart.
QString workUser(const db::Params& args, std::size_t i, const QString& procedure) {
    const QString user = db::trimmedTextArg(args, i);
    if (user.isEmpty()) throw db::DbError(QStringLiteral("No user was given"), QString(), procedure);
    return user;
}

// The claims (m) discharged from ?2 to the day before the parameter `after` names (an ISO day),
// with the claim's computation (a): the claim's own discharge, else its admission's or visit's, so
// that a claim whose stay the hospital record has not closed is still in its period. A direct
// filer is saved without a computation (its figure is its own hospital-claim lines), so it is
// taken without one, its `a` columns NULL; any other claim still needs its computation.
QString claimsOfPeriod(int after) {
    return QStringLiteral(
               "(%1) x JOIN Medicare.tbMedPatient m ON m.IDNum = x.IDNum "
               "AND (substr(m.IDNum, -1) = 'D' OR EXISTS (SELECT 1 FROM Medicare.tbMedActual ca "
               "WHERE ca.IDNum = m.IDNum)) "
               "LEFT JOIN Medicare.tbMedActual a ON a.IDNum = m.IDNum")
        .arg(shared::claimsDischargedSql(QStringLiteral("%1 >= ?2 AND %1 < ?") + QString::number(after)));
}
// The day after a period's last (ISO).
QString dayAfter(const QString& isoDay) {
    return QDate::fromString(isoDay, Qt::ISODate).addDays(1).toString(Qt::ISODate);
}
// The patient's name of a claim (m), as every claim reader prints it (platform/db/ClaimPeople.h).
QString claimName() { return shared::claimPatientNameSql(QStringLiteral("m")); }

// ---- Daily deductions.

// The user's deduction rows of the claims discharged from start to end; `which` keeps
// in-patients ("I"), out-patients ("O") or both (empty). A claim deducts what its bill's insurer
// lines hold (its computed share, by category; db::claimShareOnBillSql): only a claim the
// hospital files is deducted; a claim the member files, or a direct filer's, has nothing on the
// hospital's bill and is on no deduction list.
db::Statement dailyDeductionRows(const QString& procedure, const QString& start, const QString& end,
                                 const QString& user, const QString& which) {
    return {QStringLiteral(
                "SELECT ?1, m.IDNum, %1, "
                "CASE WHEN m.IDNum GLOB '*[Bb]' THEN 'O' ELSE 'I' END, claimMemberType(m.MemberType), "
                "%4, %5, round(ifnull(a.MedRoomBoard, 0), 2), round(ifnull(a.MedDrug, 0), 2), "
                "round(ifnull(a.MedOthers, 0), 2), round(ifnull(a.MedOR, 0), 2), %2 / 100.0 "
                "FROM %3 WHERE (?4 = '' OR (CASE WHEN m.IDNum GLOB '*[Bb]' THEN 'O' ELSE 'I' END) = ?4) "
                "AND %6")
                .arg(claimName(), shared::hospitalClaimCentavosSql(QStringLiteral("m")), claimsOfPeriod(5),
                     shared::claimAdmissionSql(QStringLiteral("m")),
                     shared::claimDischargeSql(QStringLiteral("m")),
                     db::claimShareOnBillSql(QStringLiteral("m"), QStringLiteral("a"))),
            {user, start, end, which, dayAfter(end)},
            procedure};
}

// Replaces the user's deduction rows by those of the period, in one transaction.
db::Recordset fillDailyDeductions(db::Connection& c, const QString& procedure, const QString& start,
                                  const QString& end, const QString& user, const QString& which) {
    const db::Statement rows = dailyDeductionRows(procedure, start, end, user, which);
    db::Transaction t(c);
    c.execute(QStringLiteral("DELETE FROM Medicare.tbMedRepDailyMedicare WHERE UserID = ?"), {user},
              procedure);
    c.execute(
        QStringLiteral("INSERT INTO Medicare.tbMedRepDailyMedicare (UserID, IDNum, PatientName, PatientType, "
                       "MemberType, AdmDate, DcrDate, RoomBoard, Drugs, Others, OperatingRoom, Deduction) ") +
            rows.sql,
        rows.params, procedure);
    t.commit();
    return {};
}

db::Recordset MedicRep_DailyMedicare(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("MedicRep_DailyMedicare");
    const QString day = workDay(args, 0, where);
    return fillDailyDeductions(c, where, day, day, workUser(args, 1, where), QString());
}

db::Recordset dailyPeriod(db::Connection& c, const db::Params& args, const QString& where,
                          const QString& which) {
    return fillDailyDeductions(c, where, workDay(args, 0, where), workDay(args, 1, where),
                               workUser(args, 2, where), which);
}

db::Recordset MedicRep_DailyMedicareActual(db::Connection& c, const db::Params& args) {
    return dailyPeriod(c, args, QStringLiteral("MedicRep_DailyMedicareActual"), QString());
}
db::Recordset MedicRep_DailyMedicareNew(db::Connection& c, const db::Params& args) {
    return dailyPeriod(c, args, QStringLiteral("MedicRep_DailyMedicareNew"), QString());
}
db::Recordset MedicRep_IPDailyMedicareNew(db::Connection& c, const db::Params& args) {
    return dailyPeriod(c, args, QStringLiteral("MedicRep_IPDailyMedicareNew"), QStringLiteral("I"));
}
db::Recordset MedicRep_OPDailyMedicareNew(db::Connection& c, const db::Params& args) {
    return dailyPeriod(c, args, QStringLiteral("MedicRep_OPDailyMedicareNew"), QStringLiteral("O"));
}

db::Recordset MedicRep_DeleteDailyMedicare(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("MedicRep_DeleteDailyMedicare");
    c.execute(QStringLiteral("DELETE FROM Medicare.tbMedRepDailyMedicare WHERE UserID = ?"),
              {workUser(args, 0, where)}, where);
    return {};
}

// ---- Payment status.

// What a payment-status fill keeps.
struct StatusFill {
    const char* procedure;
    const char* statuses;  // the statuses kept: letters of U, O, F, N
    bool allMemberTypes;
    bool updated;  // payments to date instead of to the period's end
};

// The user's payment-status rows of the claims discharged in the period whose status is one of
// those asked for, with their balances at the period's end (or to date), each as its payment list
// reads it (db::claimBalanceCentavos) of the payments and refunds by then, and the refund that
// balance counts. The payments of a claim are summed once (the materialized step), however often
// its status looks at them.
db::Statement paymentStatusRows(const db::Params& args, const StatusFill& f) {
    const QString where = QLatin1String(f.procedure);
    const QString start = workDay(args, 0, where);
    const QString end = workDay(args, 1, where);
    const QString memberType = db::askedMemberType(db::textArg(args, 2));
    const QString user = workUser(args, 3, where);
    return {
        QStringLiteral(
            "WITH claims AS MATERIALIZED ("
            " SELECT m.IDNum AS IDNum, %1 AS PatientName, claimMemberType(m.MemberType) AS MemberType, "
            " %4 AS AdmDate, %5 AS DcrDate, %2 AS Claim, "
            " %6 AS Paid "
            " FROM %3 WHERE (?6 OR ?4 = '' OR claimMemberType(m.MemberType) = ?4)), "
            "statuses AS (SELECT claims.*, %7 AS Status, %8 AS Refunded FROM claims) "
            "SELECT ?1, IDNum, Status, PatientName, MemberType, AdmDate, DcrDate, Claim / 100.0, Paid / "
            "100.0, %9 / 100.0, Refunded / 100.0 FROM statuses WHERE instr(?7, Status) > 0")
            .arg(claimName(), shared::claimAmountCentavosSql(QStringLiteral("m")), claimsOfPeriod(8),
                 shared::claimAdmissionSql(QStringLiteral("m")),
                 shared::claimDischargeSql(QStringLiteral("m")),
                 // The claim's paid figure by the one rule, each payment to the period's end.
                 db::claimPaidCentavosSql(
                     QStringLiteral("m"), shared::caseRateClaimSql(QStringLiteral("m")),
                     QStringLiteral("(SELECT ifnull(sum(p.CreditCentavos), 0) FROM temp.PaymentFigures p "
                                    "WHERE p.IDNum = m.IDNum AND (?5 OR substr(ifnull(p.DatePaid, ''), 1, "
                                    "10) <= ?3))"),
                     QStringLiteral("?5 OR substr(ifnull(ClaimDQ.DatePaid, ''), 1, 10) <= ?3")),
                 db::claimStatusSql(QStringLiteral("Claim"), QStringLiteral("Paid")),
                 // What was refunded by the same day, as the payments are counted; read only for a
                 // claim paid over its amount, the one kind on which a refund counts. The row keeps
                 // it beside the balance that counts it, so that a list printing both foots.
                 db::claimRefundCountedCentavosSql(
                     QStringLiteral("Claim"), QStringLiteral("Paid"),
                     QStringLiteral("CASE WHEN ?5 OR substr(ifnull(%1, ''), 1, 10) <= ?3 THEN %2 END")
                         .arg(db::claimFigureSql(QStringLiteral("claims"), QStringLiteral("RefundDate")),
                              db::claimFigureSql(QStringLiteral("claims"),
                                                 QStringLiteral("RefundedCentavos")))),
                 db::claimBalanceCentavosSql(QStringLiteral("Claim"), QStringLiteral("Paid"),
                                             QStringLiteral("Refunded"))),
        {user, start, end, memberType, f.updated ? 1 : 0, f.allMemberTypes ? 1 : 0,
         QString::fromLatin1(f.statuses), dayAfter(end)},
        where};
}

// Replaces the user's payment-status rows by those of the period, in one transaction.
db::Recordset fillPaymentStatus(db::Connection& c, const db::Params& args, const StatusFill& f) {
    const db::Statement rows = paymentStatusRows(args, f);
    db::Transaction t(c);
    c.execute(QStringLiteral("DELETE FROM Medicare.tbMedRepPaymentStatus WHERE UserID = ?"), {rows.params[0]},
              rows.where);
    c.execute(
        QStringLiteral("INSERT INTO Medicare.tbMedRepPaymentStatus (UserID, IDNum, Status, PatientName, "
                       "MemberType, AdmDate, DcrDate, HospitalClaim, Payments, Balance, Refunded) ") +
            rows.sql,
        rows.params, rows.where);
    t.commit();
    return {};
}

db::Recordset MedicRep_DeleteUnderPaid(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("MedicRep_DeleteUnderPaid");
    c.execute(QStringLiteral("DELETE FROM Medicare.tbMedRepPaymentStatus WHERE UserID = ?"),
              {workUser(args, 0, where)}, where);
    return {};
}

// ---- Logbooks.

// The user's rows of a logbook: the section's charge lines of the period of the insurer's
// patients (db::insurerPatientSql: a claim on file, or a member still confined or not yet
// claimed), numbered in date order. The period is a range of the stored dates, so that the bills'
// revenue-and-date index finds it.
db::Statement logbookRows(const db::Params& args, const QString& where, const QString& kind,
                          const QString& revenue) {
    const QString start = workDay(args, 0, where);
    const QString end = workDay(args, 1, where);
    const QString user = workUser(args, 2, where);
    return {QStringLiteral(
                "SELECT ?1, ?2, row_number() OVER (ORDER BY b.TransDate, b.IDNum, b.RefNum), b.IDNum, "
                "trim(ifnull(r.LastName, '') || ', ' || ifnull(r.FirstName, '')), b.TransDate, b.RefNum, "
                "b.ItemID, b.Quantity, b.Amount FROM ("
                " SELECT IDNum, TransDate, RefNum, ItemID, Quantity, Amount FROM Billing.tbBillDailyBill "
                " WHERE RevenueID = ?3 AND TransDate >= ?4 AND TransDate < ?5 "
                " UNION ALL SELECT IDNum, TransDate, RefNum, ItemID, Quantity, Amount FROM "
                "Billing.tbBillOPDailyOut WHERE RevenueID = ?3 AND TransDate >= ?4 AND TransDate < ?5) b "
                "LEFT JOIN Patient_Data.tbPatient p ON p.IDNum = b.IDNum "
                "LEFT JOIN Patient_Data.tbOutPatient o ON o.IDNum = b.IDNum "
                "LEFT JOIN Patient_Data.tbMaster r ON r.HospNum = ifnull(p.HospNum, o.HospNum) WHERE %1")
                .arg(db::insurerPatientSql(QStringLiteral("b.IDNum"),
                                           QStringLiteral("coalesce(p.MedicareType, o.MedicareType)"),
                                           QStringLiteral("ifnull(p.HospNum, o.HospNum)"))),
            {user, kind, revenue, start, dayAfter(end)},
            where};
}

// Replaces the user's rows of a logbook by those of the period. The fill removes the user's
// earlier rows of that logbook itself, so that asking twice never doubles the list.
db::Recordset fillLogbookRows(db::Connection& c, const db::Params& args, const QString& where,
                              const QString& kind, const QString& revenue) {
    const db::Statement rows = logbookRows(args, where, kind, revenue);
    db::Transaction t(c);
    c.execute(QStringLiteral("DELETE FROM Medicare.tbMedRepLogBook WHERE UserID = ? AND Kind = ?"),
              {rows.params[0], kind}, where);
    c.execute(
        QStringLiteral("INSERT INTO Medicare.tbMedRepLogBook (UserID, Kind, LineNo, IDNum, PatientName, "
                       "TransDate, RefNum, ItemID, Quantity, Amount) ") +
            rows.sql,
        rows.params, where);
    t.commit();
    return {};
}

db::Recordset deleteLogbook(db::Connection& c, const db::Params& args, const QString& where,
                            const QString& kind) {
    c.execute(QStringLiteral("DELETE FROM Medicare.tbMedRepLogBook WHERE UserID = ? AND Kind = ?"),
              {workUser(args, 0, where), kind}, where);
    return {};
}

db::Recordset MedicRep_LabLogBook(db::Connection& c, const db::Params& args) {
    return fillLogbookRows(c, args, QStringLiteral("MedicRep_LabLogBook"), QStringLiteral("LAB"),
                           QStringLiteral("LB"));
}
db::Recordset MedicRep_XrayLogBook(db::Connection& c, const db::Params& args) {
    return fillLogbookRows(c, args, QStringLiteral("MedicRep_XrayLogBook"), QStringLiteral("XRAY"),
                           QStringLiteral("XR"));
}
db::Recordset MedicRep_OrLogBook(db::Connection& c, const db::Params& args) {
    return fillLogbookRows(c, args, QStringLiteral("MedicRep_OrLogBook"), QStringLiteral("OR"),
                           QStringLiteral("OR"));
}
db::Recordset MedicRep_DeleteLabLogBook(db::Connection& c, const db::Params& args) {
    return deleteLogbook(c, args, QStringLiteral("MedicRep_DeleteLabLogBook"), QStringLiteral("LAB"));
}
db::Recordset MedicRep_DeleteXrayLogBook(db::Connection& c, const db::Params& args) {
    return deleteLogbook(c, args, QStringLiteral("MedicRep_DeleteXrayLogBook"), QStringLiteral("XRAY"));
}

// The payment-status fills: the statuses each keeps, for which member types, paid to when.
const StatusFill kStatusFills[] = {
    {"MedicRep_GetUnderPaid", "U", false, false},
    {"MedicRep_GetUnderPaidAll", "U", true, false},
    {"MedicRep_GetUnderPaidUpdated", "U", false, true},
    {"MedicRep_GetOverPaid", "O", false, false},
    {"MedicRep_GetOverPaidAll", "O", true, false},
    {"MedicRep_GetOverPaidUpdated", "O", false, true},
    {"MedicRep_GetFullyPaid", "F", false, false},
    {"MedicRep_GetFullyPaidAll", "F", true, false},
    {"MedicRep_GetFullyPaidUpdated", "F", false, true},
    {"MedicRep_GetUnPaid", "N", false, false},
    {"MedicRep_GetUnPaidAll", "N", true, false},
    {"MedicRep_GetUnPaidUpdated", "N", false, true},
    {"MedicRep_GetUnPaidUnderpaidUpdated", "NU", false, true},
};

// ---- The patients left from the month before a date: admitted before its month began and not
// discharged before then.
db::Recordset Medic_GetRemainingPreviousMonth(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("Medic_GetRemainingPreviousMonth");
    const QDate day = db::parseDate(workDay(args, 0, where));
    const QString first = QDate(day.year(), day.month(), 1).toString(Qt::ISODate);
    return c.query(QStringLiteral("SELECT count(*) AS \"No. PrevMonth\" FROM Patient_Data.tbPatient "
                                  "WHERE substr(AdmDate, 1, 10) < ?1 AND (DcrDate IS NULL OR DcrDate = '' "
                                  "OR substr(DcrDate, 1, 10) >= ?1)"),
                   {first}, where);
}

}  // namespace

void registerWorkTableProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Medicare.MedicRep_DailyMedicare"), MedicRep_DailyMedicare);
    registry.add(QStringLiteral("Medicare.MedicRep_DailyMedicareActual"), MedicRep_DailyMedicareActual);
    registry.add(QStringLiteral("Medicare.MedicRep_DailyMedicareNew"), MedicRep_DailyMedicareNew);
    registry.add(QStringLiteral("Medicare.MedicRep_IPDailyMedicareNew"), MedicRep_IPDailyMedicareNew);
    registry.add(QStringLiteral("Medicare.MedicRep_OPDailyMedicareNew"), MedicRep_OPDailyMedicareNew);
    registry.add(QStringLiteral("Medicare.MedicRep_DeleteDailyMedicare"), MedicRep_DeleteDailyMedicare);

    for (const StatusFill& f : kStatusFills)
        registry.add(
            QStringLiteral("Medicare.") + QLatin1String(f.procedure),
            [&f](db::Connection& c, const db::Params& args) { return fillPaymentStatus(c, args, f); });
    registry.add(QStringLiteral("Medicare.MedicRep_DeleteUnderPaid"), MedicRep_DeleteUnderPaid);

    registry.add(QStringLiteral("Medicare.MedicRep_LabLogBook"), MedicRep_LabLogBook);
    registry.add(QStringLiteral("Medicare.MedicRep_XrayLogBook"), MedicRep_XrayLogBook);
    registry.add(QStringLiteral("Medicare.MedicRep_OrLogBook"), MedicRep_OrLogBook);
    registry.add(QStringLiteral("Medicare.MedicRep_DeleteLabLogBook"), MedicRep_DeleteLabLogBook);
    registry.add(QStringLiteral("Medicare.MedicRep_DeleteXrayLogBook"), MedicRep_DeleteXrayLogBook);
    registry.add(QStringLiteral("Medicare.Medic_GetRemainingPreviousMonth"), Medic_GetRemainingPreviousMonth);
}

}  // namespace reports
