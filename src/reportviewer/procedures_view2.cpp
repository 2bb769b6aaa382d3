// The stored procedures behind the receivable, payment, package and registry reports of the
// second report window. Each takes its period as the requester typed it ("MM/dd/yyyy", or
// "MM/yyyy" for the claims register) and reads nothing for a period that is no date, so that the
// report prints its headings and says it found no records.
#include <QDate>

#include "platform/db/ClaimFigureParts.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/db/MemberTypeName.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Value.h"
#include "procedures.h"
#include "shared/BillingLookups.h"
#include "shared/ClaimDates.h"
#include "shared/ClaimLookups.h"

namespace reportviewer {

namespace {

// A period's first day and the day after its last, as the stored ISO dates compare; null for a
// day that is no date, so that the period matches nothing.
struct View2Period {
    db::Value from, before;
};

db::Value view2Day(const QString& text, int addDays) {
    const QDate day = db::parseDate(text.trimmed());
    if (!day.isValid()) return db::Value();
    return day.addDays(addDays).toString(Qt::ISODate);
}

View2Period view2Period(const db::Params& args, std::size_t first) {
    return {view2Day(db::textArg(args, first), 0), view2Day(db::textArg(args, first + 1), 1)};
}

// A month typed as "MM/yyyy" (or a whole date): its first day, or of the month after it.
db::Value view2Month(const QString& text, int addMonths) {
    const QString t = text.trimmed();
    QDate day = QDate::fromString(t, QStringLiteral("MM/yyyy"));
    if (!day.isValid()) day = QDate::fromString(t, QStringLiteral("M/yyyy"));
    if (!day.isValid()) day = db::parseDate(t);
    if (!day.isValid()) return db::Value();
    return QDate(day.year(), day.month(), 1).addMonths(addMonths).toString(Qt::ISODate);
}

// The member type a report is limited to; empty text, "0" (what the dialogs send when every type
// is asked for) or "ALL" keeps every type. A claim without a member type counts as type 1.
db::Value view2MemberType(const db::Params& args, std::size_t i) {
    const QString type = db::askedMemberType(db::textArg(args, i));
    return type.isEmpty() ? db::Value() : db::Value(type);
}

// The member type of a row aliased `alias` with a MemberType column (a claim header, a posting of
// temp.ReceiptPostings or a removed claim, as kept at the purge), as a number.
QString view2MemberTypeOf(const QString& alias) {
    return QStringLiteral(
               "CAST(claimMemberType(%1.MemberType) AS INTEGER)")
        .arg(alias);
}

// Every claim with its stay, its patient, its computation and package, what it claims of the
// insurer and what the insurer has paid of it, in centavos, by the one definition of a claim's
// amount (shared::claimAmountCentavosSql, claimPaidCentavosSql). A claim reads as returned while it
// waits to be filed again, as the returned-claims list reads it (db::claimAwaitsRefilingSql). The
// caller adds the WHERE that picks the claims; `x` names the stay columns.
QString view2ClaimCore() {
    return QStringLiteral(R"(
SELECT m.IDNum AS IDNum, coalesce(p.HospNum, o.HospNum, m.HospNum) AS HospNum,
       %4 AS PatientName,
       CASE WHEN p.IDNum IS NULL THEN 'O' ELSE 'I' END AS PatientType,
       %1 AS MemberType, {typeName} AS MemberTypeName, ifnull(m.MemberNumber, '') AS MemberNumber,
       %5 AS AdmDate, %6 AS DcrDate,
       ifnull(m.TrackingNumber, '') AS TrackingNumber, ifnull(m.TransmittalNum, '') AS TransmittalNum,
       m.TransDate AS TransDate, m.PHICReceived AS PHICReceived, %9 AS Returned, %8 AS Received,
       m.RTHDate AS RTHDate, ifnull(m.RTHRemarks, '') AS RTHRemarks, ifnull(m.isForm2Printed, 0) AS Form2Printed,
       ifnull(m.isDenied, 0) AS Denied, %7 / 100.0 AS TotalRefunded,
       CASE WHEN ifnull(p.IsHemodialysis, 0) <> 0 OR ifnull(o.IsHemodialysis, 0) <> 0 OR ifnull(o.HemoNum, '') <> ''
            THEN 1 ELSE 0 END AS Hemo,
       CASE WHEN ifnull(p.IsRadiotherapy, 0) <> 0 OR ifnull(o.IsRadiotherapy, 0) <> 0 THEN 1 ELSE 0 END AS Radio,
       CASE WHEN ifnull(p.IsChemo, 0) <> 0 OR ifnull(o.IsChemo, 0) <> 0 THEN 1 ELSE 0 END AS Chemo,
       CASE WHEN {noPackage} THEN 1 ELSE a.PackageID END AS PackageID,
       ifnull(k.Package, '') AS Package, CAST(round(ifnull(k.Amount, 0) * 100) AS INTEGER) AS PackageCentavos,
       %2 AS ClaimCentavos,
       %3 AS PaidCentavos,
       (SELECT max(q.DatePaid) FROM temp.PaymentFigures q WHERE q.IDNum = m.IDNum) AS LastPaid,
       (SELECT count(*) FROM temp.PaymentFigures q WHERE q.IDNum = m.IDNum) AS PaymentCount,
       (SELECT ifnull(sum(CAST(round(ifnull(d.MedicarePF, 0) * 100) AS INTEGER)), 0)
          FROM Medicare.tbMedDoctors d WHERE d.IDNum = m.IDNum) AS DoctorsPFCentavos
FROM Medicare.tbMedPatient m
LEFT JOIN Patient_Data.tbPatient p ON p.IDNum = m.IDNum
LEFT JOIN Patient_Data.tbOutPatient o ON o.IDNum = m.IDNum AND p.IDNum IS NULL
LEFT JOIN Medicare.tbMedActual a ON a.IDNum = m.IDNum
LEFT JOIN Medicare.tbMedPackage k ON k.PackageID = a.PackageID AND NOT {noPackage})")
        .arg(view2MemberTypeOf(QStringLiteral("m")), shared::claimAmountCentavosSql(QStringLiteral("m")),
             shared::claimPaidCentavosSql(QStringLiteral("m")),
             shared::claimPatientNameSql(QStringLiteral("m")), shared::claimAdmissionSql(QStringLiteral("m")),
             shared::claimDischargeSql(QStringLiteral("m")),
             db::claimFigureSql(QStringLiteral("m"), QStringLiteral("RefundedCentavos")),
             db::claimReceivedSql(QStringLiteral("m")),
             db::claimAwaitsRefilingSql(QStringLiteral("m")))
        .replace(QLatin1String("{noPackage}"), db::noPackageSql(QStringLiteral("a.PackageID")))
        .replace(QLatin1String("{typeName}"), db::memberTypeNameSql(QStringLiteral("claimMemberType(m.MemberType)")));
}

// The status of a claim of the core (c.*) by its one amount and paid figure.
QString view2Status() {
    return db::claimStatusSql(QStringLiteral("c.ClaimCentavos"), QStringLiteral("c.PaidCentavos"));
}

// What is left of a claim of the core (c.*), in centavos, as its payment list reads it
// (db::claimBalanceCentavos): an over-payment refunded leaves only what was not given back. A
// removed claim's refund is the one its purge kept (the core's TotalRefunded).
QString view2Balance() {
    return db::claimBalanceCentavosSql(QStringLiteral("c.ClaimCentavos"), QStringLiteral("c.PaidCentavos"),
                                       QStringLiteral("CAST(round(c.TotalRefunded * 100) AS INTEGER)"));
}

// The refund that balance counts, in centavos, for a summary that prints it beside the balance so
// that its rows foot.
QString view2RefundCounted() {
    return db::claimRefundCountedCentavosSql(QStringLiteral("c.ClaimCentavos"), QStringLiteral("c.PaidCentavos"),
                                             QStringLiteral("CAST(round(c.TotalRefunded * 100) AS INTEGER)"));
}

// The claims of the core that `where` keeps (it reads the core's columns as c.*), with their
// amounts in pesos, the refund their balance counts (so that a list printing the claim, its
// payments and its balance foots) and their status: N unpaid, U underpaid, F fully paid, O
// overpaid, none for a claim that owes and was paid nothing.
db::Recordset view2Claims(db::Connection& c, const QString& where, const db::Params& binds,
                          const QString& orderBy, const QString& procedure,
                          const QString& core = view2ClaimCore()) {
    return c.query(QStringLiteral(R"(
SELECT c.*, c.ClaimCentavos / 100.0 AS HospitalClaim, c.PaidCentavos / 100.0 AS Payments,
       %6 / 100.0 AS Refunded, %5 / 100.0 AS Balance, c.PackageCentavos / 100.0 AS PackageAmount,
       (c.PackageCentavos - c.PaidCentavos) / 100.0 AS PackageDifference,
       c.DoctorsPFCentavos / 100.0 AS DoctorsPF,
       %4 AS Status
FROM (%1) c WHERE %2 ORDER BY %3)")
                       .arg(core, where, orderBy, view2Status(), view2Balance(), view2RefundCounted()),
                   binds, procedure);
}

// The claims discharged in the period (arguments `first` and the next) that `where` keeps;
// ?1 and ?2 are the period's bounds, ?3 the member type (null for all), further binds from ?4.
db::Recordset view2DischargedClaims(db::Connection& c, const db::Params& args, std::size_t first,
                                    std::size_t memberTypeArg, const QString& where, db::Params more,
                                    const QString& procedure, const QString& core = view2ClaimCore()) {
    const View2Period period = view2Period(args, first);
    db::Params binds{period.from, period.before,
                     memberTypeArg == std::size_t(-1) ? db::Value() : view2MemberType(args, memberTypeArg)};
    for (db::Value& v : more) binds.push_back(std::move(v));
    return view2Claims(
        c,
        QStringLiteral(
            "c.DcrDate >= ?1 AND c.DcrDate < ?2 AND (?3 IS NULL OR c.MemberType = CAST(?3 AS INTEGER)) "
            "AND (%1)")
            .arg(where),
        binds, QStringLiteral("c.DcrDate, c.IDNum"), procedure, core);
}

constexpr std::size_t kNoMemberType = std::size_t(-1);

// (start, end, member type, statuses): the claims of the period by payment status.
db::Recordset MedicRep_ClaimBalances(db::Connection& c, const db::Params& args) {
    return view2DischargedClaims(c, args, 0, 2, QStringLiteral("instr(?4, %1) > 0").arg(view2Status()),
                                 {db::trimmedTextArg(args, 3).toUpper()},
                                 QStringLiteral("MedicRep_ClaimBalances"));
}

// (start, end, member type): the claims of the period the insurer has not paid yet and has not
// denied, with where each stands (not yet transmitted, transmitted, received, returned). Nothing
// is paid of a claim when its one paid figure is nothing: a case-rate claim whose doctors' fees
// were paid is under-paid, not waiting; a claim that owes nothing (the member files it) waits for
// nothing.
db::Recordset MedicRep_ClaimsInProgress(db::Connection& c, const db::Params& args) {
    return view2DischargedClaims(
        c, args, 0, 2, QStringLiteral("c.ClaimCentavos > 0 AND c.PaidCentavos = 0 AND c.Denied = 0"), {},
        QStringLiteral("MedicRep_ClaimsInProgress"));
}

// (start, end): the claims transmitted in the period that the insurer has not yet received,
// returned claims among them until their refiling is received (db::claimReceivedSql).
db::Recordset MedicRep_UnreceivedClaims(db::Connection& c, const db::Params& args) {
    const View2Period period = view2Period(args, 0);
    return view2Claims(c, QStringLiteral("c.TransDate >= ?1 AND c.TransDate < ?2 AND NOT c.Received"),
                       {period.from, period.before}, QStringLiteral("c.TransDate, c.IDNum"),
                       QStringLiteral("MedicRep_UnreceivedClaims"));
}

// Which removed claims a list of claims counts beside the live ones: every one whose debit was kept
// (the package summaries), those whose registers' figures were kept too (the claim registers: one
// removed before they were kept was in no register then), or those whose refund was kept (the
// refunds still owed).
enum class RemovedKept { Debit, Registers, Refunds };
QString view2ClaimCoreWithRemoved(RemovedKept kept = RemovedKept::Debit);

// (member type, start, end): over-paid claims of the period whose refund is still owed, purged ones
// among them: a refund owed is owed still once its claim is purged (one purged before its refund
// was kept is not listed, as then).
db::Recordset MedicRep_UnclaimedRefunds(db::Connection& c, const db::Params& args) {
    return view2DischargedClaims(
        c, args, 1, 0, QStringLiteral("c.PaidCentavos > c.ClaimCentavos AND %1 < 0").arg(view2Balance()), {},
        QStringLiteral("MedicRep_UnclaimedRefunds"), view2ClaimCoreWithRemoved(RemovedKept::Refunds));
}

// (start, end, member type): the claims of the period carrying an eClaims tracking number.
db::Recordset MedicRep_CEWSPatientList(db::Connection& c, const db::Params& args) {
    return view2DischargedClaims(c, args, 0, 2, QStringLiteral("c.TrackingNumber <> ''"), {},
                                 QStringLiteral("MedicRep_CEWSPatientList"));
}

// (start, end): the claims of the period whose claim Form 2 was never printed.
db::Recordset MedicRep_NoCF2(db::Connection& c, const db::Params& args) {
    return view2DischargedClaims(c, args, 0, kNoMemberType, QStringLiteral("c.Form2Printed = 0"), {},
                                 QStringLiteral("MedicRep_NoCF2"));
}

// The claims of the core and the removed claims whose debit was kept, as the ledger counts them
// (db::removedClaimsSql): each with its case rate, stay kind, filing and doctors' fees as kept, its
// name marked as purged and what it was paid read from its kept postings, so that neither a
// summary of what the insurer paid nor a month's count of claims moves when a paid claim is
// purged. Both sides of the union are selected by the core's column names, each removed claim's
// value given beside its name: what a removed claim no longer keeps (its admission, its filing's
// numbers) reads as nothing, and a column of the core that a removed claim does not give stops the
// statement rather than taking its neighbour's value. A removed claim's refund reads as the purge
// kept it (db::removedClaimRefundsSql), so that a refund paid out is not owed again once purged.
// `kept` says which removed claims are counted (RemovedKept).
QString view2ClaimCoreWithRemoved(RemovedKept kept) {
    // Each column of the core, with what a removed claim PK (its package KP) gives for it.
    static const std::pair<const char*, const char*> columns[] = {
        {"IDNum", "PK.IDNum"},
        {"HospNum", "NULL"},
        {"PatientName", "PK.Patient"},
        {"PatientType", "PK.PatientType"},
        {"MemberType", "%1"},
        {"MemberTypeName", "{typeName}"},
        {"MemberNumber", "''"},
        {"AdmDate", "NULL"},
        {"DcrDate", "PK.Discharged"},
        {"TrackingNumber", "''"},
        {"TransmittalNum", "''"},
        {"TransDate", "PK.TransDate"},
        {"PHICReceived", "NULL"},
        {"Returned", "0"},
        {"Received", "PK.Received"},
        {"RTHDate", "NULL"},
        {"RTHRemarks", "''"},
        {"Form2Printed", "0"},
        {"Denied", "0"},
        {"TotalRefunded",
         "ifnull((SELECT RF.RefundedCentavos FROM temp.RemovedClaimRefunds RF WHERE RF.IDNum = PK.IDNum LIMIT 1), "
         "0) / 100.0"},
        {"Hemo", "0"},
        {"Radio", "0"},
        {"Chemo", "0"},
        {"PackageID", "CASE WHEN %2 THEN 1 ELSE PK.PackageID END"},
        {"Package", "ifnull(KP.Package, '')"},
        {"PackageCentavos", "CAST(round(ifnull(KP.Amount, 0) * 100) AS INTEGER)"},
        {"ClaimCentavos", "PK.ClaimCentavos"},
        {"PaidCentavos", "PK.PaidCentavos"},
        {"LastPaid", "NULL"},
        {"PaymentCount", "0"},
        {"DoctorsPFCentavos", "PK.DoctorsPFCentavos"},
    };
    QStringList live, removed;
    for (const auto& [name, value] : columns) {
        live << QStringLiteral("LC.") + QLatin1String(name);
        removed << QLatin1String(value) + QStringLiteral(" AS ") + QLatin1String(name);
    }
    return QStringLiteral(R"(SELECT %1 FROM (%2) LC
UNION ALL
SELECT %3
FROM (%4) PK
LEFT JOIN Medicare.tbMedPackage KP ON KP.PackageID = PK.PackageID AND NOT %5)")
        .arg(live.join(QStringLiteral(", ")), view2ClaimCore(),
             removed.join(QStringLiteral(", "))
                 .arg(view2MemberTypeOf(QStringLiteral("PK")), db::noPackageSql(QStringLiteral("PK.PackageID")))
                 .replace(QLatin1String("{typeName}"),
                          db::memberTypeNameSql(QStringLiteral("claimMemberType(PK.MemberType)"))),
             kept == RemovedKept::Refunds
                 ? QStringLiteral("SELECT * FROM (%1) RK WHERE RK.IDNum IN (SELECT RR.IDNum FROM "
                                  "temp.RemovedClaimRefunds RR)")
                       .arg(db::removedClaimsSql())
             : kept == RemovedKept::Registers
                 ? QStringLiteral("SELECT * FROM (%1) RK WHERE RK.Registered").arg(db::removedClaimsSql())
                 : db::removedClaimsSql(),
             db::noPackageSql(QStringLiteral("PK.PackageID")));
}

// (member type, start, end, kind): the case-rate package claims of the period, purged ones among
// them: kind "O" those paid above the package, "D" those paid below it, anything else every
// package claim.
db::Recordset MedicRep_PackageClaims(db::Connection& c, const db::Params& args) {
    return view2DischargedClaims(
        c, args, 1, 0,
        db::packageChosenSql(QStringLiteral("c.PackageID")) +
            QStringLiteral(" AND CASE upper(?4) WHEN 'O' THEN c.PaidCentavos > c.PackageCentavos "
                           "WHEN 'D' THEN c.PaidCentavos < c.PackageCentavos ELSE 1 END"),
        {db::trimmedTextArg(args, 3)}, QStringLiteral("MedicRep_PackageClaims"), view2ClaimCoreWithRemoved());
}

// (start, end): the hemodialysis visits of the period with the machine fee (the hospital's
// share of the claim), the doctors' fees and what the insurer has paid.
db::Recordset MedicRep_MachineFees(db::Connection& c, const db::Params& args) {
    return view2DischargedClaims(c, args, 0, kNoMemberType, QStringLiteral("c.Hemo <> 0"), {},
                                 QStringLiteral("MedicRep_MachineFees"));
}

// (): every transmitted claim that owes something and that the insurer has neither paid (its one
// paid figure is nothing) nor denied, oldest first.
db::Recordset MedicRep_ClaimsWithoutPayments(db::Connection& c, const db::Params&) {
    return view2Claims(
        c,
        QStringLiteral("c.TransDate IS NOT NULL AND c.ClaimCentavos > 0 AND c.PaidCentavos = 0 "
                       "AND c.Denied = 0"),
        {}, QStringLiteral("c.TransDate, c.IDNum"), QStringLiteral("MedicRep_ClaimsWithoutPayments"));
}

// The insurer's payments with their claims; `where` picks them (p is the payment, c the claim).
// A purged claim's payments stay postings of their receipts: they are listed with the name and
// member type kept at the purge and "PURGED" for their package, as the payment register shows them,
// and with the discharge kept at the purge, so that the aging of what was paid still counts them.
// A payment dated before its claim's discharge was paid in no time: it counts 0 days, and so does
// one whose claim has no discharge on record (a patient still confined, or a claim purged before
// its discharge was kept), which cannot be aged past the day it was paid: every payment falls in
// one of the aging's day buckets, which add up to what was received.
db::Recordset view2Payments(db::Connection& c, const QString& where, const db::Params& binds,
                            const QString& procedure) {
    return c.query(QStringLiteral(R"(
SELECT p.IDNum AS IDNum, CASE WHEN p.Purged THEN p.PurgedName ELSE c.PatientName END AS PatientName,
       %6 AS MemberType, CASE WHEN p.Purged THEN {typeName} ELSE c.MemberTypeName END AS MemberTypeName,
       ifnull(p.ORNumber, '') AS ORNumber, ifnull(p.APVNum, '') AS APVNum, p.DatePaid AS DatePaid,
       ifnull(c.DcrDate, p.KeptDischarge) AS DcrDate, c.TransDate AS TransDate,
       CASE WHEN p.Purged THEN 'PURGED' ELSE c.Package END AS Package,
       ifnull(p.RoomBoardAmt, 0) AS RoomBoard, ifnull(p.DrugAmt, 0) AS Drugs, ifnull(p.OthersAmt, 0) AS Others,
       ifnull(p.ORAmt, 0) AS OperatingRoom,
       %3 / 100.0 AS Gross,
       p.TaxCentavos / 100.0 AS Tax, %4 / 100.0 AS Net,
       (%3
        - CAST(round(ifnull(p.RoomBoardAmt, 0) * 100) AS INTEGER) - CAST(round(ifnull(p.DrugAmt, 0) * 100) AS INTEGER)
        - CAST(round(ifnull(p.OthersAmt, 0) * 100) AS INTEGER) - CAST(round(ifnull(p.ORAmt, 0) * 100) AS INTEGER))
           / 100.0 AS Unallocated,
       max(0, ifnull(CAST(julianday(substr(p.DatePaid, 1, 10))
                          - julianday(substr(ifnull(c.DcrDate, p.KeptDischarge), 1, 10)) AS INTEGER), 0)) AS DaysToPay
FROM (SELECT q.*, CASE WHEN q.Purged THEN (SELECT K.Discharged FROM Medicare.tbMedPurgedClaim K
                                           WHERE K.IDNum = q.IDNum ORDER BY K.PurgedOn DESC LIMIT 1) END AS KeptDischarge
        FROM (%5) q) p
LEFT JOIN (%1) c ON c.IDNum = p.IDNum AND NOT p.Purged
WHERE %2
ORDER BY p.DatePaid, p.ORNumber, p.IDNum, p.PaymentOrder)")
                       .arg(view2ClaimCore(), where, QStringLiteral("p.CreditCentavos"), QStringLiteral("p.Cash"),
                            db::receiptPostingsSql(QString()), view2MemberTypeOf(QStringLiteral("p")))
                       .replace(QLatin1String("{typeName}"),
                                db::memberTypeNameSql(QStringLiteral("claimMemberType(p.MemberType)"))),
                   binds, procedure);
}

// (start, end, member type, kind): the payments dated in the period, a purged claim's among them
// as the register by date lists them; kind "U" keeps those not wholly spread over the benefit
// categories, "T" those with tax withheld, anything else all.
db::Recordset MedicRep_PaymentsOfPeriod(db::Connection& c, const db::Params& args) {
    const View2Period period = view2Period(args, 0);
    return view2Payments(
        c,
        QStringLiteral(
            "p.DatePaid >= ?1 AND p.DatePaid < ?2 AND (?3 IS NULL OR %2 = CAST(?3 AS INTEGER)) AND "
            "CASE upper(?4) WHEN 'T' THEN p.TaxCentavos <> 0 "
            "WHEN 'U' THEN abs(%1 - CAST(round((ifnull(p.RoomBoardAmt, 0) + ifnull(p.DrugAmt, 0) + "
            "ifnull(p.OthersAmt, 0) + ifnull(p.ORAmt, 0)) * 100) AS INTEGER)) >= 1 ELSE 1 END")
            .arg(QStringLiteral("p.CreditCentavos"), view2MemberTypeOf(QStringLiteral("p"))),
        {period.from, period.before, view2MemberType(args, 2), db::trimmedTextArg(args, 3)},
        QStringLiteral("MedicRep_PaymentsOfPeriod"));
}

// (OR number): the payments posted under one official receipt.
db::Recordset MedicRep_PaymentsOfOR(db::Connection& c, const db::Params& args) {
    return view2Payments(c, QStringLiteral("upper(rtrim(p.ORNumber)) = upper(rtrim(?1))"),
                         {db::trimmedTextArg(args, 0)}, QStringLiteral("MedicRep_PaymentsOfOR"));
}

// (start, end): the doctors' fees paid in the period on case-rate package claims, as every
// summary reads the doctors' payments (db::doctorPaymentsSql): a payment stored without its day
// on the day its receipt first paid the hospital, a purged claim's payment as kept at the purge
// (its claim then reads "PURGED" for its package), the tax withheld as money. A claim is a package
// claim by one rule, live or purged: it has a case rate, whoever files it.
db::Recordset MedicRep_PFCollectionPackage(db::Connection& c, const db::Params& args) {
    const View2Period period = view2Period(args, 0);
    return c.query(QStringLiteral(R"(
SELECT d.IDNum AS IDNum, CASE WHEN d.Purged THEN d.PurgedName ELSE c.PatientName END AS PatientName,
       CASE WHEN d.Purged THEN 'PURGED' ELSE c.Package END AS Package, d.DocCode AS DoctorID,
       trim(ifnull(k.LastName, d.DocCode) || ', ' || ifnull(k.FirstName, '')) AS DoctorName,
       ifnull(d.ORNumber, '') AS ORNumber, d.DatePaid AS DatePaid, ifnull(d.Claimed, 0) AS MedicarePF,
       d.Centavos / 100.0 AS Payment, d.TaxCentavos / 100.0 AS WTax, (d.Centavos - d.TaxCentavos) / 100.0 AS Net
FROM (%2) d
LEFT JOIN (%1) c ON c.IDNum = d.IDNum AND NOT d.Purged
LEFT JOIN Build_File.tbcoDoctor k ON k.DoctorID = d.DocCode
WHERE d.DatePaid >= ?1 AND d.DatePaid < ?2
  AND d.CaseRate
ORDER BY DoctorName, d.DatePaid, d.IDNum)")
                       .arg(view2ClaimCore(), db::doctorPaymentsSql()),
                   {period.from, period.before}, QStringLiteral("MedicRep_PFCollectionPackage"));
}

// (start, end): month by month, the claims discharged (in- and out-patients), what they claim,
// what the insurer has paid of them, the refunds given back of an over-payment and what is left of
// each, as its payment list reads it.
db::Recordset MedicRep_MonthlyPHICReport(db::Connection& c, const db::Params& args) {
    const View2Period period = view2Period(args, 0);
    return c.query(QStringLiteral(R"(
SELECT substr(c.DcrDate, 1, 7) || '-01' AS Month, count(*) AS Claims,
       sum(c.PatientType = 'I') AS InPatients, sum(c.PatientType = 'O') AS OutPatients,
       sum(c.ClaimCentavos) / 100.0 AS HospitalClaim, sum(c.PaidCentavos) / 100.0 AS Payments,
       sum(%3) / 100.0 AS Refunded, sum(%2) / 100.0 AS Balance,
       sum(c.DoctorsPFCentavos) / 100.0 AS DoctorsPF
FROM (%1) c WHERE c.DcrDate >= ?1 AND c.DcrDate < ?2
GROUP BY substr(c.DcrDate, 1, 7) ORDER BY Month)")
                       .arg(view2ClaimCoreWithRemoved(RemovedKept::Registers), view2Balance(), view2RefundCounted()),
                   {period.from, period.before}, QStringLiteral("MedicRep_MonthlyPHICReport"));
}

// (start, end): month by month, the insurer's deductions of the claims discharged (by benefit
// category; a claim's discharge its own, else its stay's) and the insurer's payments received. A
// claim deducts what its bill's insurer lines hold (db::claimDeductionsSql): only a claim the
// hospital files deducts (its computed share, posted to the bill); a claim the member files, or a
// direct filer's, deducts nothing. The payments are
// the insurer's own, as the deductions are the hospital's share alone: every posting on the
// insurer's receipts, a purged claim's among them, as the registers count it: what it drew on the
// receipt beside the tax withheld, and both against the deductions.
db::Recordset MedicRep_DeductionAndPayment(db::Connection& c, const db::Params& args) {
    const View2Period period = view2Period(args, 0);
    // A removed claim's deductions stay in its month as its payments stay in theirs: read as kept
    // at its removal, and counted nowhere where none were kept.
    return c.query(
        QStringLiteral(R"(
WITH months(Month, RoomBoard, Drugs, Others, OperatingRoom, Deductions, Payments, Tax, Credits) AS (
    SELECT substr(x.Discharged, 1, 7), d.RoomBoardCentavos, d.DrugCentavos, d.OthersCentavos, d.ORCentavos,
           d.DeductionCentavos, 0, 0, 0
      FROM (%1) x JOIN (%2) d ON d.IDNum = x.IDNum
    UNION ALL
    SELECT substr(r.Discharged, 1, 7), r.RoomBoardCentavos, r.DrugCentavos, r.OthersCentavos, r.ORCentavos,
           r.DeductionCentavos, 0, 0, 0
      FROM (%3) r WHERE r.Discharged >= ?1 AND r.Discharged < ?2 AND r.DeductionCentavos IS NOT NULL
    UNION ALL
    SELECT substr(q.DatePaid, 1, 7), 0, 0, 0, 0, 0,
           q.Cash, q.TaxCentavos, q.CreditCentavos
      FROM (%4) q WHERE q.DatePaid >= ?1 AND q.DatePaid < ?2)
SELECT Month || '-01' AS Month, sum(RoomBoard) / 100.0 AS RoomBoard, sum(Drugs) / 100.0 AS Drugs,
       sum(Others) / 100.0 AS Others, sum(OperatingRoom) / 100.0 AS OperatingRoom,
       sum(Deductions) / 100.0 AS Deductions, sum(Payments) / 100.0 AS Payments, sum(Tax) / 100.0 AS Tax,
       (sum(Deductions) - sum(Credits)) / 100.0 AS Difference
FROM months GROUP BY Month ORDER BY Month)")
            .arg(shared::claimsDischargedSql(QStringLiteral("%1 >= ?1 AND %1 < ?2")),
                 db::claimDeductionsSql(), db::removedClaimsSql(), db::receiptPostingsSql(QString())),
        {period.from, period.before}, QStringLiteral("MedicRep_DeductionAndPayment"));
}

// (start month, end month, member type): month by month and member type, the claims
// discharged, how many were transmitted and received, what they claim, what is paid, the refunds
// given back of an over-payment and what is left of each, as its payment list reads it.
db::Recordset MedicRep_ClaimsRegisterSummary(db::Connection& c, const db::Params& args) {
    return c.query(
        QStringLiteral(R"(
SELECT substr(c.DcrDate, 1, 7) || '-01' AS Month, c.MemberType AS MemberType, c.MemberTypeName AS MemberTypeName,
       count(*) AS Claims, sum(c.TransDate IS NOT NULL) AS Transmitted, sum(c.Received) AS Received,
       sum(c.ClaimCentavos) / 100.0 AS HospitalClaim, sum(c.PaidCentavos) / 100.0 AS Payments,
       sum(%3) / 100.0 AS Refunded, sum(%2) / 100.0 AS Balance
FROM (%1) c
WHERE c.DcrDate >= ?1 AND c.DcrDate < ?2 AND (?3 IS NULL OR c.MemberType = CAST(?3 AS INTEGER))
GROUP BY substr(c.DcrDate, 1, 7), c.MemberType ORDER BY Month, c.MemberType)")
            .arg(view2ClaimCoreWithRemoved(RemovedKept::Registers), view2Balance(), view2RefundCounted()),
        {view2Month(db::textArg(args, 0), 0), view2Month(db::textArg(args, 1), 1), view2MemberType(args, 2)},
        QStringLiteral("MedicRep_ClaimsRegisterSummary"));
}

// (start, end, patient type): the hospital's admissions of the period, in the order admitted;
// patient type "O" lists the out-patient registrations instead.
db::Recordset MedicRep_AdmissionRegistry(db::Connection& c, const db::Params& args) {
    const View2Period period = view2Period(args, 0);
    const bool out = db::textArg(args, 2) == QLatin1String("O");
    return c.query(
        QStringLiteral(R"(
SELECT s.IDNum AS IDNum, s.HospNum AS HospNum,
       trim(ifnull(r.LastName, '') || ', ' || ifnull(r.FirstName, '') || ' ' || ifnull(r.MiddleName, '')) AS PatientName,
       ifnull(r.Sex, '') AS Sex, r.BirthDate AS BirthDate, s.AdmDate AS AdmDate, s.DcrDate AS DcrDate, %2 AS Room,
       ifnull(s.AccountNum, '') AS AccountNum, ifnull(h.PHICDescription, ifnull(s.MedicareType, '')) AS Membership,
       CASE WHEN m.IDNum IS NULL THEN '' ELSE 'Y' END AS HasClaim
FROM %1 s
LEFT JOIN Patient_Data.tbMaster r ON r.HospNum = s.HospNum
LEFT JOIN Medicare.tbAdmPHICTable h ON h.PHICCode = s.MedicareType
LEFT JOIN Medicare.tbMedPatient m ON m.IDNum = s.IDNum
WHERE s.AdmDate >= ?1 AND s.AdmDate < ?2
ORDER BY s.AdmDate, s.IDNum)")
            .arg(out ? QStringLiteral("Patient_Data.tbOutPatient") : QStringLiteral("Patient_Data.tbPatient"),
                 out ? QStringLiteral("CASE WHEN ifnull(s.ERNum, '') <> '' THEN 'ER' ELSE 'OPD' END")
                     : QStringLiteral("ifnull(s.RoomID, '')")),
        {period.from, period.before}, QStringLiteral("MedicRep_AdmissionRegistry"));
}

}  // namespace

void registerView2Procedures(db::ProcedureRegistry& registry) {
    const auto add = [&registry](const char* name,
                                 db::Recordset (*procedure)(db::Connection&, const db::Params&)) {
        registry.add(QStringLiteral("Medicare.") + QLatin1String(name), procedure);
    };
    add("MedicRep_ClaimBalances", MedicRep_ClaimBalances);
    add("MedicRep_ClaimsInProgress", MedicRep_ClaimsInProgress);
    add("MedicRep_UnreceivedClaims", MedicRep_UnreceivedClaims);
    add("MedicRep_UnclaimedRefunds", MedicRep_UnclaimedRefunds);
    add("MedicRep_CEWSPatientList", MedicRep_CEWSPatientList);
    add("MedicRep_NoCF2", MedicRep_NoCF2);
    add("MedicRep_PackageClaims", MedicRep_PackageClaims);
    add("MedicRep_MachineFees", MedicRep_MachineFees);
    add("MedicRep_ClaimsWithoutPayments", MedicRep_ClaimsWithoutPayments);
    add("MedicRep_PaymentsOfPeriod", MedicRep_PaymentsOfPeriod);
    add("MedicRep_PaymentsOfOR", MedicRep_PaymentsOfOR);
    add("MedicRep_PFCollectionPackage", MedicRep_PFCollectionPackage);
    add("MedicRep_MonthlyPHICReport", MedicRep_MonthlyPHICReport);
    add("MedicRep_DeductionAndPayment", MedicRep_DeductionAndPayment);
    add("MedicRep_ClaimsRegisterSummary", MedicRep_ClaimsRegisterSummary);
    add("MedicRep_AdmissionRegistry", MedicRep_AdmissionRegistry);
}

}  // namespace reportviewer
