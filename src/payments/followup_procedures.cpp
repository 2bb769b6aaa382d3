// The follow-up's stored procedures: the old unpaid and underpaid claims that may be closed out as
// denied, and their totals.

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include "FollowupRules.h"
#include "followup_store.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/NameSearch.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Value.h"
#include "procedures.h"
#include "shared/ClaimDates.h"
#include "shared/Money.h"

namespace payments {

namespace {

// The claims of a kind that may be closed out: discharged in the year two before the current one
// or earlier and not denied yet. Kind "1": unpaid; "2": underpaid with the insurer's payments
// split over the categories; "0": underpaid without a split (db::claimStatusSql). Any
// other kind lists nothing. Columns: an empty marker, patient name, member number, member type,
// admission number, discharge date, hospital claim, payments, the four categories paid, balance
// (what is left of the claim, as its payment list reads it), the tick flag 0, and the claim,
// payments and balance in centavos (ClaimC, PaidC, BalanceC).
//
// Tens of thousands of old claims are looked at, so the cheap tests go first and each costly
// figure is worked out once, for the claims still in the running: whether a payment is on file
// (and for the underpaid kinds how it is split), then the case-rate test, the claim's amount, its
// payments, and last, for the claims listed, the patient's name and the categories. Each step is
// a subquery of its own; "LIMIT -1" keeps SQLite from merging it into the next, which would work
// a figure out again wherever the next step names it.
QString deniedClaimsSql(const QString& kind, db::Params& params, const QDate& today) {
    params = {QDate(today.year() - 1, 1, 1).toString(Qt::ISODate)};
    const bool unpaid = kind == QLatin1String("1");
    const auto payments = [](const QString& alias) {
        return QStringLiteral("FROM Medicare.tbMedPayment S WHERE S.IDNum = %1.IDNum").arg(alias);
    };
    // Unpaid and underpaid are the statuses the one rule gives a claim by its one amount and paid
    // figure: a case-rate claim whose doctors were paid and whose hospital share was not is
    // underpaid (without a break down), never unpaid with payments.
    // An unpaid claim was paid nothing: the claims with payments that add up to something are left
    // out before their figures are worked out (a case-rate claim whose doctors alone were paid is
    // left out by its status below).
    QString paymentTest = QStringLiteral("(NOT EXISTS (SELECT 1 %1) OR %2 = 0)")
                              .arg(payments(QStringLiteral("H")), db::paidCentavosSql(QStringLiteral("H")));
    if (!unpaid) {
        if (kind != QLatin1String("2") && kind != QLatin1String("0")) {
            paymentTest = QStringLiteral("0");
        } else {
            const QString split =
                QStringLiteral("(SELECT ifnull(%1, 0) + ifnull(%2, 0) + ifnull(%3, 0) + ifnull(%4, 0) %5)")
                    .arg(shared::centavoSumSql(QStringLiteral("abs(ifnull(S.RoomBoardAmt, 0))")),
                         shared::centavoSumSql(QStringLiteral("abs(ifnull(S.DrugAmt, 0))")),
                         shared::centavoSumSql(QStringLiteral("abs(ifnull(S.OthersAmt, 0))")),
                         shared::centavoSumSql(QStringLiteral("abs(ifnull(S.ORAmt, 0))")),
                         payments(QStringLiteral("H")));
            paymentTest = kind == QLatin1String("2") ? QStringLiteral("EXISTS (SELECT 1 %1) AND %2 > 0")
                                                           .arg(payments(QStringLiteral("H")), split)
                                                     : split + QStringLiteral(" = 0");
        }
    }
    // A claim without a payment row split nothing (most unpaid claims): no sum is worked out for it.
    const auto category = [&](const char* column) {
        return QStringLiteral("CASE WHEN EXISTS (SELECT 1 %2) THEN (SELECT printf('%.2f', ifnull(%1, 0) / 100.0) "
                              "%2) ELSE '0.00' END")
            .arg(shared::centavoSumSql(QStringLiteral("ifnull(S.%1, 0)").arg(QLatin1String(column))),
                 payments(QStringLiteral("X")));
    };
    return QStringLiteral(
               "SELECT '' AS Mark, {patient} AS PatientName, ifnull(X.MemberNumber, '') AS MemberNumber, "
               "claimMemberType(X.MemberType) AS MemberType, X.IDNum, ifnull(strftime('%m/%d/%Y', "
               "X.Discharged), "
               "'') "
               "AS Discharged, printf('%.2f', X.ClaimC / 100.0) AS HospitalClaim, printf('%.2f', X.PaidC / "
               "100.0) AS Payments, {roomboard} AS RoomBoard, {drugs} AS Drugs, {others} AS Others, {or} AS "
               "OperatingRoom, printf('%.2f', {balance} / 100.0) AS Balance, 0 AS Tick, X.ClaimC, "
               "X.PaidC, {balance} AS BalanceC FROM ("
               "SELECT Z.*, {paid} AS PaidC FROM ("
               "SELECT Y.*, {claim} AS ClaimC FROM ("
               "SELECT H.IDNum, H.HospNum, H.LastName, H.FirstName, H.MiddleName, H.MemberNumber, "
               "H.MemberType, D.Discharged, {caseRate} AS CaseRate "
               "FROM ({discharged}) D JOIN Medicare.tbMedPatient H ON H.rowid = D.HeaderRow "
               "WHERE ifnull(H.isDenied, 0) = 0 AND {paymentTest} LIMIT -1) Y LIMIT -1) Z LIMIT "
               "-1) X "
               "WHERE {status} = {test}")
        .replace(QLatin1String("{balance}"),
                 db::claimBalanceOfClaimSql(QStringLiteral("X"), QStringLiteral("X.ClaimC"),
                                            QStringLiteral("X.PaidC")))
        .replace(QLatin1String("{patient}"), db::claimPatientNameSql(QStringLiteral("X")))
        .replace(QLatin1String("{roomboard}"), category("RoomBoardAmt"))
        .replace(QLatin1String("{drugs}"), category("DrugAmt"))
        .replace(QLatin1String("{others}"), category("OthersAmt"))
        .replace(QLatin1String("{or}"), category("ORAmt"))
        .replace(QLatin1String("{paid}"),
                 db::claimPaidCentavosSql(QStringLiteral("Z"), QStringLiteral("Z.CaseRate"),
                                          db::paidCentavosSql(QStringLiteral("Z"))))
        .replace(QLatin1String("{claim}"),
                 db::claimAmountCentavosSql(QStringLiteral("Y"), QStringLiteral("Y.CaseRate")))
        .replace(QLatin1String("{caseRate}"), db::caseRateClaimSql(QStringLiteral("H")))
        .replace(QLatin1String("{discharged}"), shared::claimHeadersDischargedSql(QStringLiteral("%1 < ?1")))
        .replace(QLatin1String("{paymentTest}"), paymentTest)
        .replace(QLatin1String("{status}"),
                 db::claimStatusSql(QStringLiteral("X.ClaimC"), QStringLiteral("X.PaidC")))
        .replace(QLatin1String("{test}"), unpaid ? QStringLiteral("'N'") : QStringLiteral("'U'"));
}

QString deniedKindArg(const db::Params& args) { return db::trimmedTextArg(args, 0); }

}  // namespace

QStringList claimsStillDeniable(db::Connection& c, const QString& kind, const QStringList& idNums) {
    if (idNums.isEmpty()) return {};
    db::Params params;
    const QString sql = deniedClaimsSql(kind, params, c.now().date());
    QJsonArray ids;
    for (const QString& id : idNums) ids.append(id.trimmed());
    params.push_back(QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Compact)));
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT L.IDNum FROM (%1) L WHERE L.IDNum IN (SELECT value FROM json_each(?%2))")
            .arg(sql)
            .arg(params.size()),
        params, QStringLiteral("MedicRep_GetListofDeniedClaims"));
    QStringList out;
    for (int r = 0; r < rs.recordCount(); ++r) out << rs.at(r, 0).toText();
    return out;
}

namespace {

// The claims sorted by patient name, then admission number. Every row also carries the totals of
// the whole listing (TotalClaims, and TotalClaimC, TotalPaidC and TotalBalanceC in whole centavos), so that a
// reader that shows the first rows before it has read the rest shows the totals of every claim.
// The sort works out every row before the first comes anyway; the rows are kept once and summed
// from there, which costs SQLite less than window functions over them would.
db::Statement MedicRep_GetListofDeniedClaims(db::Connection& c, const db::Params& args) {
    db::Params params;
    const QString sql = deniedClaimsSql(deniedKindArg(args), params, c.now().date());
    return {
        QStringLiteral("WITH Listed AS MATERIALIZED (%1) "
                       "SELECT L.Mark, L.PatientName, L.MemberNumber, L.MemberType, L.IDNum, L.Discharged, "
                       "L.HospitalClaim, L.Payments, L.RoomBoard, L.Drugs, L.Others, L.OperatingRoom, "
                       "L.Balance, L.Tick, L.ClaimC, L.PaidC, T.TotalClaims, T.TotalClaimC, T.TotalPaidC, "
                       "T.TotalBalanceC "
                       "FROM (SELECT count(*) AS TotalClaims, sum(ClaimC) AS TotalClaimC, sum(PaidC) AS "
                       "TotalPaidC, sum(BalanceC) AS TotalBalanceC FROM Listed) T CROSS JOIN Listed L ORDER "
                       "BY L.PatientName, L.IDNum")
            .arg(sql),
        params, QStringLiteral("MedicRep_GetListofDeniedClaims")};
}

db::Recordset MedicRep_GetTotalOfDeniedClaims(db::Connection& c, const db::Params& args) {
    db::Params params;
    const QString sql = deniedClaimsSql(deniedKindArg(args), params, c.now().date());
    return c.query(QStringLiteral("SELECT count(*) AS ctr, ifnull(sum(ClaimC), 0) / 100.0 AS Claim, "
                                  "ifnull(sum(PaidC), 0) / 100.0 AS Payments, "
                                  "ifnull(sum(BalanceC), 0) / 100.0 AS Balance FROM (%1)")
                       .arg(sql),
                   params, QStringLiteral("MedicRep_GetTotalOfDeniedClaims"));
}

// The petty cash voucher of a claim (admission number): DatePaid, ORNumber, paymentfor, Entry.
db::Recordset Medic_GetPettycash(db::Connection& c, const db::Params& args) {
    return c.query(QStringLiteral("SELECT DatePaid, ORNumber, PaymentFor AS paymentfor, Entry "
                                  "FROM Medicare.tbMedPettyCash WHERE IDNum = ?"),
                   {db::trimmedTextArg(args, 0)}, QStringLiteral("Medic_GetPettycash"));
}

// Keeps the underpayment letter of a claim (admission number, letter, employee code): one letter a
// claim, the one last saved.
db::Recordset Medic_SaveLetterUnderPayment(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("Medic_SaveLetterUnderPayment");
    c.execute(
        QStringLiteral("INSERT INTO Medicare.tbMedLetterOfUnderpaid (IDNum, Document, UserID, DateSaved) "
                       "VALUES (?1, ?2, ?3, getdate()) ON CONFLICT (IDNum) DO UPDATE SET "
                       "Document = ?2, UserID = ?3, DateSaved = getdate()"),
        {db::trimmedTextArg(args, 0), db::textArg(args, 1), db::trimmedTextArg(args, 2)}, where);
    return {};
}

// What begins with the typed text, wildcards and apostrophes taken as typed, without regard to case.
QString accountPrefixTest(const QString& column) {
    return QStringLiteral("upper(substr(%1, 1, length(?1))) = upper(?1)").arg(column);
}

// The search of an account window: a last name (option "1") as every search box finds a name
// (db::nameBeginsSql), an admission number ("2") by the claim's, any other option `number`
// by what begins with the text. Returns the test and the text bound to it as ?1.
std::pair<QString, QString> accountSearch(const db::Params& args, const QString& lastName,
                                          const QString& byAdmission, const QString& number) {
    const QString option = db::trimmedTextArg(args, 1);
    const QString text = db::trimmedTextArg(args, 0);
    if (option == QLatin1String("1"))
        return {db::nameBeginsSql(lastName, QStringLiteral("?1")), db::nameUpper(text)};
    if (option == QLatin1String("2")) return {byAdmission, text};
    return {accountPrefixTest(number), text};
}

// The picks of the account windows (search text, option "1" last name, "2" admission number, any
// other the member's or the hospital number): the text shown and the key.
db::Recordset Medic_SearchMemberAccount(db::Connection& c, const db::Params& args) {
    const auto [test, text] = accountSearch(
        args, QStringLiteral("M.LastName"),
        QStringLiteral("M.MemberNumber IN (SELECT MemberNumber FROM Medicare.tbMedPatient WHERE IDNum = ?1)"),
        QStringLiteral("M.MemberNumber"));
    return c.query(
        QStringLiteral("SELECT trim(ifnull(M.LastName, '') || ', ' || ifnull(M.FirstName, '') || ' ' || "
                       "ifnull(M.MiddleName, '')) || ' (' || M.MemberNumber || ')' AS Shown, "
                       "M.MemberNumber FROM Medicare.tbMedMember M WHERE %1 "
                       "ORDER BY M.LastName, M.FirstName, M.MemberNumber")
            .arg(test),
        {text}, QStringLiteral("Medic_SearchMemberAccount"));
}

db::Recordset Medic_SearchPatientAccount(db::Connection& c, const db::Params& args) {
    const auto [test, text] = accountSearch(
        args, QStringLiteral("T.LastName"),
        QStringLiteral("T.HospNum IN (SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = ?1 "
                       "UNION SELECT HospNum FROM Patient_Data.tbOutPatient WHERE IDNum = ?1)"),
        QStringLiteral("T.HospNum"));
    return c.query(
        QStringLiteral("SELECT trim(ifnull(T.LastName, '') || ', ' || ifnull(T.FirstName, '') || ' ' || "
                       "ifnull(T.MiddleName, '')) || ' (' || T.HospNum || ')' AS Shown, T.HospNum "
                       "FROM Patient_Data.tbMaster T WHERE %1 ORDER BY T.LastName, T.FirstName, T.HospNum")
            .arg(test),
        {text}, QStringLiteral("Medic_SearchPatientAccount"));
}

// Stores one service date of a claim's doctor (admission number, date text, position from 1,
// doctor's code, patient type 1 to 3): the date at that position of the doctor's list, replacing
// what was there. A text that is no date, a day after today or before the claim's admission, or a
// doctor the stored claim does not have, is refused, so the claim forms never read one.
db::Recordset Medic_SaveOPServices(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("Medic_SaveOPServices");
    const QString dateText = db::textArg(args, 1);
    if (const QString fault = followup::serviceDateFault(
            dateText, c.now().date(), followup::store::serviceDatesBegin(c, db::textArg(args, 0)));
        !fault.isEmpty())
        throw db::DbError(fault + u'.', {}, where);
    followup::store::refuseDoctorNotOnClaim(c, db::textArg(args, 0), db::textArg(args, 3));
    const std::optional<QDate> date = followup::serviceDate(dateText);
    const int group = args.size() > 4 ? args.at(4).toInt() : 1;
    c.execute(
        QStringLiteral("INSERT INTO Medicare.tbMedicOutDischarges (IDNum, DocID, OrderNum, "
                       "DateDischarges, GroupNum) VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (IDNum, DocID, "
                       "OrderNum) DO UPDATE SET DateDischarges = ?4, GroupNum = ?5"),
        {db::trimmedTextArg(args, 0), db::trimmedTextArg(args, 3), args.size() > 2 ? args.at(2).toInt() : 1,
         date->toString(QStringLiteral("yyyy-MM-dd 00:00:00")), group >= 1 && group <= 3 ? group : 1},
        where);
    return {};
}

}  // namespace

void registerFollowupProcedures(db::ProcedureRegistry& registry) {
    registry.addStatement(QStringLiteral("Medicare.MedicRep_GetListofDeniedClaims"),
                          MedicRep_GetListofDeniedClaims);
    registry.add(QStringLiteral("Medicare.MedicRep_GetTotalOfDeniedClaims"), MedicRep_GetTotalOfDeniedClaims);
    registry.add(QStringLiteral("Medicare.Medic_GetPettycash"), Medic_GetPettycash);
    registry.add(QStringLiteral("Medicare.Medic_SearchMemberAccount"), Medic_SearchMemberAccount);
    registry.add(QStringLiteral("Medicare.Medic_SearchPatientAccount"), Medic_SearchPatientAccount);
    registry.add(QStringLiteral("Medicare.Medic_SaveLetterUnderPayment"), Medic_SaveLetterUnderPayment);
    registry.add(QStringLiteral("Medicare.Medic_SaveOPServices"), Medic_SaveOPServices);
    registerRefundReportProcedures(registry);
    // An underpaid claim without a split is tagged denied as any other claim is: the tag, its
    // reason and who set it live on the claim header.
    if (const auto* deny = registry.find(QStringLiteral("Medicare.Medic_UpdatePaymentDenied")))
        registry.add(QStringLiteral("Medicare.Medic_UpdatePDWithoutBreakDown"), *deny);
}

}  // namespace payments
