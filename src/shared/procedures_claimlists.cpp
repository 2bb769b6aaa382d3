// The stored procedures behind the claim lists the report and payment windows print: the patients
// with claims, the payment register, the under-payments of a receipt and the unclaimed refunds. The patient's
// name and a claim's figures are read as the payments and aging code read them, so that every report agrees.
#include "BillingLookups.h"
#include "ClaimLookups.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/db/MemberTypeName.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Value.h"
#include "procedures.h"

namespace shared {

namespace {

// The arguments as given, bound in their order.
db::Params claimListArgs(const db::Params& args, std::size_t count) {
    db::Params bound;
    for (std::size_t i = 0; i < count; ++i) bound.push_back(i < args.size() ? args[i] : db::Value());
    return bound;
}

// The claims of the admissions and visits discharged from ?1 to ?2 (start, end) with the insurer's
// share of the hospital charges and of the doctors' fees. A claim's stay is read by its one reader, so
// a visit that records no discharge is listed on the day it ends by that reader, as every other list
// by discharge day lists it; a direct filer, who has no stay at the hospital, is not listed.
db::Recordset MedicRep_PatientsWithClaims(db::Connection& c, const db::Params& args) {
    return c.query(
        QStringLiteral(
            "SELECT substr(x.DcrDate, 1, 10) AS Day, H.IDNum AS IDNum, %1 AS Patient, "
            "ifnull(H.MemberNumber, '') AS MemberNumber, claimMemberType(H.MemberType) AS "
            "MemberType, %2 AS MemberTypeName, x.AdmDate AS Admitted, x.DcrDate AS Discharged, "
            "(CAST(round(ifnull(a.MedRoomBoard, 0) * 100) AS INTEGER) + CAST(round(ifnull(a.MedDrug, 0) * "
            "100) "
            "AS INTEGER) + CAST(round(ifnull(a.MedOthers, 0) * 100) AS INTEGER) + "
            "CAST(round(ifnull(a.MedOR, 0) * 100) AS INTEGER)) / 100.0 AS Hospital, "
            "ifnull((SELECT sum(CAST(round(ifnull(d.MedicarePF, 0) * 100) AS INTEGER)) FROM "
            "Medicare.tbMedDoctors "
            "d WHERE d.IDNum = H.IDNum), 0) / 100.0 AS Doctors "
            "FROM (SELECT S.IDNum AS IDNum, %3 AS AdmDate, %4 AS DcrDate FROM Medicare.tbMedPatient S "
            "WHERE EXISTS (SELECT 1 FROM Patient_Data.tbPatient V WHERE V.IDNum = S.IDNum) OR EXISTS "
            "(SELECT 1 FROM Patient_Data.tbOutPatient V WHERE V.IDNum = S.IDNum)) x "
            "JOIN Medicare.tbMedPatient H ON H.IDNum = x.IDNum LEFT JOIN Medicare.tbMedActual a ON a.IDNum = "
            "H.IDNum WHERE x.DcrDate >= ?1 AND x.DcrDate < date(?2, '+1 day') ORDER BY x.DcrDate, H.IDNum")
            .arg(claimPatientNameSql(), db::memberTypeNameSql(QStringLiteral("claimMemberType(H.MemberType)")),
                 db::claimAdmissionSql(QStringLiteral("S")), db::claimDischargeSql(QStringLiteral("S"))),
        claimListArgs(args, 2), QStringLiteral("MedicRep_PatientsWithClaims"));
}

// The payments booked under one receipt (member type, OR number), by patient: each what it drew on
// the receipt (the split less the tax) beside the tax, as every register prints it at every site.
db::Recordset MedicRep_PaymentRegister(db::Connection& c, const db::Params& args) {
    return c.query(
        QStringLiteral(
            "SELECT P.ORNumber AS ORNumber, P.DatePaid AS DatePaid, P.IDNum AS IDNum, "
            "CASE WHEN P.Purged THEN P.PurgedName ELSE %1 END AS Patient, "
            "CASE WHEN P.Purged THEN 'PURGED' ELSE ifnull(H.MemberNumber, '') END AS MemberNumber, "
            "round(ifnull(P.RoomBoardAmt, 0), 2) AS RoomBoard, "
            "round(ifnull(P.DrugAmt, 0), 2) AS Drugs, round(ifnull(P.OthersAmt, 0), 2) AS Others, "
            "round(ifnull(P.ORAmt, 0), 2) AS OperatingRoom, P.TaxCentavos / 100.0 AS Tax, "
            "P.Cash / 100.0 AS Amount, ifnull(P.APVNum, '') AS APVNum "
            "FROM (%2) P LEFT JOIN Medicare.tbMedPatient H ON H.IDNum = P.IDNum AND NOT P.Purged "
            "WHERE P.ORNumber = ?2 AND (askedMemberType(?1) IS NULL OR P.MemberType = askedMemberType(?1)) "
            "ORDER BY Patient, P.IDNum, ifnull(P.PaymentOrder, 0)")
            .arg(claimPatientNameSql(), db::receiptPostingsSql(QString())),
        claimListArgs(args, 2), QStringLiteral("MedicRep_PaymentRegister"));
}

// The claims paid under one receipt (OR number, member type) for less than their hospital claim,
// each with what is left of it as its payment list reads it.
db::Recordset MedicRep_UnderPaymentPerOR(db::Connection& c, const db::Params& args) {
    return c.query(
        QStringLiteral(
            "SELECT X.IDNum, X.Patient, X.ClaimC / 100.0 AS HospitalClaim, X.PaidC / 100.0 AS Paid, "
            "%4 / 100.0 AS Balance FROM ("
            "SELECT H.IDNum AS IDNum, %1 AS Patient, %2 AS ClaimC, ifnull(%3, 0) AS PaidC "
            "FROM Medicare.tbMedPatient H WHERE (askedMemberType(?2) IS NULL OR "
            "claimMemberType(H.MemberType) "
            "= askedMemberType(?2)) AND H.IDNum IN "
            "(SELECT P.IDNum FROM Medicare.tbMedPayment P WHERE P.ORNumber = ?1)) X "
            "WHERE X.ClaimC > X.PaidC ORDER BY X.Patient, X.IDNum")
            .arg(claimPatientNameSql(), claimAmountCentavosSql(), claimPaidCentavosSql(),
                 db::claimBalanceOfClaimSql(QStringLiteral("X"), QStringLiteral("X.ClaimC"),
                                            QStringLiteral("X.PaidC"))),
        claimListArgs(args, 2), QStringLiteral("MedicRep_UnderPaymentPerOR"));
}

// The claims the insurer paid above their hospital claim, with what is refundable and what was
// refunded (start, end, "P" those refunded in full / "U" those not yet / "R" those with a refund /
// anything else all, "DISCHARGED" to take the period and order by discharge rather than by last
// payment, and optionally an account: "PERSONAL" the patients' own, else one company's).
// IDNum, Patient, Discharged, LastPaid, AccountNum, Company, Claimed, Paid, Refundable, Refunded,
// Voucher, Unclaimed. A purged claim is among them as the purge kept it, its refund with it.
db::Recordset MedicRep_FinancialRefunds(db::Connection& c, const db::Params& args) {
    const QString dated =
        db::trimmedTextArg(args, 3).compare(QLatin1String("DISCHARGED"), Qt::CaseInsensitive) == 0
            ? QStringLiteral("X.Discharged")
            : QStringLiteral("X.LastPaid");
    const QString accountTest =
        args.size() > 4 ? QStringLiteral(
                              "CASE WHEN upper(trim(?5)) = 'PERSONAL' THEN trim(X.AccountNum) IN ('', "
                              "'PERSONAL') ELSE trim(X.AccountNum) = trim(?5) COLLATE NOCASE END")
                        : QStringLiteral("1");
    db::Params bound = claimListArgs(args, 3);
    if (args.size() > 4) bound.insert(bound.end(), {db::Value(), args[4]});
    return c.query(
        QStringLiteral(
            "SELECT X.*, round(X.Refundable - X.Refunded, 2) AS Unclaimed FROM ("
            "SELECT F.IDNum, F.Patient, F.Discharged, F.LastPaid, F.AccountNum, ifnull((SELECT K.Company "
            "FROM "
            "Build_File.tbcoCompany K WHERE K.AccountNum = F.AccountNum), '') AS Company, "
            "round(F.ClaimC / 100.0, 2) AS Claimed, round(F.PaidC / 100.0, 2) AS Paid, "
            "round((F.PaidC - F.ClaimC) / 100.0, 2) AS Refundable, F.Refunded, F.Voucher FROM ("
            "SELECT H.IDNum AS IDNum, %1 AS Patient, %8 AS Discharged, "
            "(SELECT max(P.DatePaid) FROM temp.PaymentFigures P WHERE P.IDNum = H.IDNum) AS LastPaid, "
            "coalesce(VI.AccountNum, VO.AccountNum, '') AS AccountNum, %2 AS ClaimC, ifnull(%3, 0) AS PaidC, "
            "round(%6 / 100.0, 2) AS Refunded, ifnull(H.VoucherNum, '') AS Voucher "
            "FROM Medicare.tbMedPatient H LEFT JOIN Patient_Data.tbPatient VI ON VI.IDNum = H.IDNum "
            "LEFT JOIN Patient_Data.tbOutPatient VO ON VO.IDNum = H.IDNum "
            "WHERE EXISTS (SELECT 1 FROM temp.PaymentFigures PF1 WHERE PF1.IDNum = H.IDNum) "
            "UNION ALL SELECT K.IDNum, K.Patient, K.Discharged, (SELECT max(Q.DatePaid) FROM temp.ReceiptPostings Q "
            "WHERE Q.Purged = 1 AND Q.IDNum = K.IDNum), coalesce(KI.AccountNum, KO.AccountNum, ''), K.ClaimCentavos, "
            "%7, round(K.RefundedCentavos / 100.0, 2), K.VoucherNum FROM temp.RemovedClaimRefunds K "
            "LEFT JOIN Patient_Data.tbPatient KI ON KI.IDNum = K.IDNum "
            "LEFT JOIN Patient_Data.tbOutPatient KO ON KO.IDNum = K.IDNum) F WHERE F.PaidC > F.ClaimC) X "
            "WHERE %4 >= ?1 AND %4 < date(?2, '+1 day') AND %5 "
            "AND CASE upper(trim(?3)) WHEN 'P' THEN X.Refunded >= X.Refundable WHEN 'U' THEN X.Refunded < "
            "X.Refundable WHEN 'R' THEN X.Refunded > 0 ELSE 1 END "
            "ORDER BY %4, X.IDNum")
            .arg(claimPatientNameSql(), claimAmountCentavosSql(), claimPaidCentavosSql(), dated, accountTest,
                 db::claimFigureSql(QStringLiteral("H"), QStringLiteral("RefundedCentavos")),
                 db::removedClaimPaidCentavosSql(QStringLiteral("K")), db::claimDischargeSql(QStringLiteral("H"))),
        bound, QStringLiteral("MedicRep_FinancialRefunds"));
}

}  // namespace

void registerClaimListProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Medicare.MedicRep_PatientsWithClaims"), MedicRep_PatientsWithClaims);
    registry.add(QStringLiteral("Medicare.MedicRep_PaymentRegister"), MedicRep_PaymentRegister);
    registry.add(QStringLiteral("Medicare.MedicRep_UnderPaymentPerOR"), MedicRep_UnderPaymentPerOR);
    registry.add(QStringLiteral("Medicare.MedicRep_FinancialRefunds"), MedicRep_FinancialRefunds);
}

}  // namespace shared
