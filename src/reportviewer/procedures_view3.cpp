// The stored procedures behind the period reports of the third report window: claims of direct
// filers not yet transmitted, credit memos, deductions and payments, corrections of the insurer's
// payments, operations, membership categories, payments per APV, unpaid claims, service patients,
// one claim's credit memo, availments per type, departmental income and the action log.
//
// Periods come as the requesters write them ("mm/dd/yyyy" or stored dates) and take in the whole
// of their last day. A start or end that is no date gives an empty list, never an error.
#include <QDate>

#include "platform/db/ClaimFigureParts.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/db/MemberTypeName.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Value.h"
#include "procedures.h"
#include "shared/ClaimDates.h"
#include "shared/ClaimLookups.h"

namespace reportviewer {

namespace {

// Every claim with the facts the period reports print: the patient's name, the confinement, the
// membership category, and its kind: "I" admission, "O" out-patient registration, "D" direct filer
// (whose patient and confinement the claim itself holds).
const char* kView3Claims = R"(
WITH Claims AS (
  SELECT C.IDNum,
         CASE WHEN C.IDNum LIKE '%D' THEN 'D' WHEN O.IDNum IS NOT NULL THEN 'O' ELSE 'I' END AS Kind,
         coalesce(A.HospNum, O.HospNum, C.HospNum) AS HospNum,
         {patient} AS PatientName,
         {admitted} AS AdmDate,
         {discharged} AS DcrDate,
         {category} AS Category,
         ifnull(O.ERNum, '') AS ERNum, ifnull(O.HemoNum, '') AS HemoNum,
         ifnull(C.MemberNumber, '') AS MemberNumber, C.TransDate, ifnull(C.TransmittalNum, '') AS TransmittalNum
    FROM Medicare.tbMedPatient C
    LEFT JOIN Patient_Data.tbPatient A ON A.IDNum = C.IDNum
    LEFT JOIN Patient_Data.tbOutPatient O ON O.IDNum = C.IDNum)
)";

// The membership category a claim prints: the admission's or registration's (rows aliased A and O
// of Patient_Data's tbPatient and tbOutPatient), else the name of the claim's member type (SQL
// `memberType`).
QString categorySql(const QString& memberType) {
    return QStringLiteral(
               "coalesce((SELECT T.PHICDescription FROM Medicare.tbAdmPHICTable T "
               "WHERE T.PHICCode = coalesce(A.MedicareType, O.MedicareType)), "
               "nullif(%1, ''), 'NOT GIVEN')")
        .arg(db::memberTypeNameSql(memberType));
}

// An amount summed in whole centavos, read back in pesos.
QString centavoSum(const QString& expression) {
    return QStringLiteral("(sum(CAST(round(ifnull(%1, 0) * 100) AS INTEGER)) / 100.0)").arg(expression);
}

// The stored-date bounds of the days from the argument at `first` to the one at `last`: the start
// of the first day and the start of the day after the last. Both null when either is no date, so
// that nothing lies between them.
db::Params periodBounds(const db::Params& args, std::size_t first, std::size_t last) {
    const QDate from = db::parseDate(db::textArg(args, first));
    const QDate to = db::parseDate(db::textArg(args, last));
    if (!from.isValid() || !to.isValid()) return {db::Value(), db::Value()};
    const QString form = QStringLiteral("yyyy-MM-dd 00:00:00");
    return {from.toString(form), to.addDays(1).toString(form)};
}

db::Recordset claimsQuery(db::Connection& c, const QString& select, const db::Params& params,
                          const QString& where) {
    // The patient and the stay by the one rule of every claim reader (platform/db/ClaimPeople.h).
    const QString claims =
        QString::fromLatin1(kView3Claims)
            .replace(QLatin1String("{patient}"), shared::claimPatientNameSql(QStringLiteral("C")))
            .replace(QLatin1String("{admitted}"), shared::claimAdmissionSql(QStringLiteral("C")))
            .replace(QLatin1String("{discharged}"), shared::claimDischargeSql(QStringLiteral("C")))
            .replace(QLatin1String("{category}"), categorySql(QStringLiteral("claimMemberType(C.MemberType)")));
    return c.query(claims + select, params, where);
}

// Direct filers' claims discharged in the period and not yet transmitted, by the last day the
// insurer accepts them (sixty days after discharge).
db::Recordset MedicRep_UntransmittedDirectFilers(db::Connection& c, const db::Params& args) {
    return claimsQuery(c, QStringLiteral(R"(
SELECT IDNum, PatientName, MemberNumber, Category, AdmDate, DcrDate,
       datetime(DcrDate, '+60 days') AS LastDay
  FROM Claims
 WHERE Kind = 'D' AND TransDate IS NULL AND DcrDate >= ?1 AND DcrDate < ?2
 ORDER BY LastDay, PatientName, IDNum)"),
                       periodBounds(args, 0, 1), QStringLiteral("MedicRep_UntransmittedDirectFilers"));
}

// Credit memos dated in the period, with their four amounts and their total.
db::Recordset MedicRep_CreditMemos(db::Connection& c, const db::Params& args) {
    return claimsQuery(c, QStringLiteral(R"(
SELECT M.CMNumber, M.CMDate, M.IdNum AS IDNum, ifnull(L.PatientName, '') AS PatientName,
       ifnull(M.RoomBoard, 0) AS RoomBoard, ifnull(M.Drug, 0) AS Drug, ifnull(M.Others, 0) AS Others,
       ifnull(M.OR_, 0) AS OR_,
       (CAST(round(ifnull(M.RoomBoard, 0) * 100) AS INTEGER) + CAST(round(ifnull(M.Drug, 0) * 100) AS INTEGER) +
        CAST(round(ifnull(M.Others, 0) * 100) AS INTEGER) + CAST(round(ifnull(M.OR_, 0) * 100) AS INTEGER)) / 100.0
           AS Total,
       ifnull(M.UserID, '') AS UserID
  FROM Medicare.tbMedCM M LEFT JOIN Claims L ON L.IDNum = M.IdNum
 WHERE M.CMDate >= ?1 AND M.CMDate < ?2
 ORDER BY M.CMDate, M.CMNumber)"),
                       periodBounds(args, 0, 1), QStringLiteral("MedicRep_CreditMemos"));
}

// Computed claims discharged in the period, each judged by its one amount against its one paid
// figure (platform/db/ClaimPeople.h), as every list judges it: the hospital's part of the amount
// (its hospital claim), the doctors' part (a case-rate claim's case-rate fees, when the hospital
// files it; none for any other claim), the whole claimed, what was paid net (the insurer's
// payments less their tax, with the doctors' fee payments where their fees are claimed), the tax
// withheld and what is still due. A doctor's fee counts on both sides or on neither. The
// deduction is the hospital's part only where it is on the hospital's bill (a claim the hospital
// files, not a direct filer's): a claim the member files, or a direct filer's, deducts nothing.
// The hospital's part (HospitalPart) and the doctors' add up to the whole claimed on every row.
// The balance is what is left of the claim as its payment list reads it: what was paid net and the
// tax leave it, and an over-payment refunded leaves only what was not given back. The refund that
// balance counts is printed beside it, so that every row foots: claimed less paid and tax, plus the
// refund, is the balance.
db::Recordset MedicRep_DeductionsAndPayments(db::Connection& c, const db::Params& args) {
    return claimsQuery(
        c,
        QStringLiteral(R"(,
Shares AS (
  SELECT L.IDNum, L.PatientName, L.DcrDate, L.Category,
         %1 AS Hospital,
         EXISTS (SELECT 1 FROM Medicare.tbMedActual A WHERE A.IDNum = L.IDNum AND %4) AS OnBill,
         %2 AS Claimed,
         %3 AS Credited,
         ifnull((SELECT sum(P.TaxCentavos) FROM temp.PaymentFigures P WHERE P.IDNum = L.IDNum), 0) AS Tax
    FROM Claims L
   WHERE L.DcrDate >= ?1 AND L.DcrDate < ?2
     AND EXISTS (SELECT 1 FROM Medicare.tbMedActual A WHERE A.IDNum = L.IDNum))
SELECT IDNum, PatientName, DcrDate, Category, Hospital / 100.0 AS HospitalPart,
       CASE WHEN OnBill THEN Hospital ELSE 0 END / 100.0 AS Deduction,
       (Claimed - Hospital) / 100.0 AS PF,
       Claimed / 100.0 AS Claimed, (Credited - Tax) / 100.0 AS Paid, Tax / 100.0 AS Tax,
       %6 / 100.0 AS Refunded, %5 / 100.0 AS Balance
  FROM Shares
 ORDER BY DcrDate, PatientName, IDNum)")
            .arg(db::hospitalClaimCentavosSql(QStringLiteral("L")),
                 db::claimAmountCentavosSql(QStringLiteral("L")),
                 db::claimPaidCentavosSql(QStringLiteral("L")),
                 db::claimShareOnBillSql(QStringLiteral("L"), QStringLiteral("A")),
                 db::claimBalanceOfClaimSql(QStringLiteral("Shares"), QStringLiteral("Claimed"),
                                            QStringLiteral("Credited")),
                 db::claimRefundCountedOfClaimSql(QStringLiteral("Shares"), QStringLiteral("Claimed"),
                                                  QStringLiteral("Credited"))),
        periodBounds(args, 0, 1), QStringLiteral("MedicRep_DeductionsAndPayments"));
}

// Corrections of the insurer's payments made in the period (edits, splits, re-assigned OR
// numbers, deletions, refunds): each with the net and the tax before and after, the change of
// their sum (what the claim was credited), and who approved it. The audit keeps the payment's
// stored amount, which at site ZEK holds the tax: the net and the change are read the way every
// reader of a payment reads it, so that the tax is counted once.
// A purged claim's corrections stay on the report under the name kept at its purge, as the
// ledger and the refund lists print it.
db::Recordset MedicRep_PaymentAdjustments(db::Connection& c, const db::Params& args) {
    const QString held = db::amountHoldsTaxSql();
    const auto centavos = [](const char* column) {
        return QStringLiteral("CAST(round(ifnull(U.%1, 0) * 100) AS INTEGER)").arg(QLatin1String(column));
    };
    const auto net = [&](const char* amount, const char* tax) {
        return QStringLiteral("(%1 - CASE WHEN %2 THEN %3 ELSE 0 END)")
            .arg(centavos(amount), held, centavos(tax));
    };
    const auto credit = [&](const char* amount, const char* tax) {
        return QStringLiteral("(%1 + CASE WHEN %2 THEN 0 ELSE %3 END)")
            .arg(centavos(amount), held, centavos(tax));
    };
    return claimsQuery(c,
                       QStringLiteral(R"(
SELECT U.ActionTime, U.IDNum, ifnull(%5, '') AS PatientName, ifnull(U.ORNumber, '') AS ORNumber,
       U.Action, %1 / 100.0 AS NetBefore, ifnull(U.TaxBefore, 0) AS TaxBefore,
       %2 / 100.0 AS NetAfter, ifnull(U.TaxAfter, 0) AS TaxAfter, (%4 - %3) / 100.0 AS Difference,
       ifnull(U.EmployeeID, '') AS EmployeeID, ifnull(U.ApprovedBy, '') AS ApprovedBy, ifnull(U.Detail, '') AS Detail
  FROM Medicare.tbMedPaymentAudit U
 WHERE U.Action IN ('edit', 'split', 'assign OR', 'delete', 'refund')
   AND U.ActionTime >= ?1 AND U.ActionTime < ?2
 ORDER BY U.ActionTime, U.AuditID)")
                           .arg(net("AmountBefore", "TaxBefore"), net("AmountAfter", "TaxAfter"),
                                credit("AmountBefore", "TaxBefore"), credit("AmountAfter", "TaxAfter"),
                                db::claimNameLiveOrKeptSql(QStringLiteral("U.IDNum"))),
                       periodBounds(args, 0, 1), QStringLiteral("MedicRep_PaymentAdjustments"));
}

// Claims whose patient was operated on in the period, one line per operation.
db::Recordset MedicRep_PatientsWithOperations(db::Connection& c, const db::Params& args) {
    return claimsQuery(c, QStringLiteral(R"(
SELECT R.OperationDate, L.IDNum, L.PatientName, L.Category, ifnull(R.Operation, '') AS Operation,
       L.AdmDate, L.DcrDate
  FROM Station.tbORMasterFile R JOIN Claims L ON L.IDNum = R.IdNum
 WHERE R.OperationDate >= ?1 AND R.OperationDate < ?2
 ORDER BY R.OperationDate, L.PatientName, L.IDNum)"),
                       periodBounds(args, 0, 1), QStringLiteral("MedicRep_PatientsWithOperations"));
}

// Claims discharged in the period by membership category. The type picks the patients: 1
// in-patients, 2 out-patients (emergency room and hemodialysis registrations), anything else all.
db::Recordset MedicRep_Membership(db::Connection& c, const db::Params& args) {
    db::Params params = periodBounds(args, 0, 1);
    params.push_back(db::textArg(args, 2).trimmed().toInt());
    return claimsQuery(c, QStringLiteral(R"(
SELECT Category, IDNum, PatientName, CASE Kind WHEN 'O' THEN 'OUT' WHEN 'D' THEN 'DIRECT' ELSE 'IN' END AS PatientType,
       MemberNumber, AdmDate, DcrDate
  FROM Claims
 WHERE DcrDate >= ?1 AND DcrDate < ?2
   AND (?3 NOT IN (1, 2) OR (?3 = 1 AND Kind = 'I') OR (?3 = 2 AND Kind = 'O'))
 ORDER BY Category, PatientName, IDNum)"),
                       params, QStringLiteral("MedicRep_Membership"));
}

// Payments posted under an APV in the period, by APV number: every posting on the insurer's
// receipts, a purged claim's among them (named as kept at its purge), as the registers list them.
db::Recordset MedicRep_PaymentsPerAPV(db::Connection& c, const db::Params& args) {
    return claimsQuery(c,
                       QStringLiteral(R"(
SELECT trim(P.APVNum) AS APVNum, P.DatePaid, P.ORNumber, P.IDNum,
       CASE WHEN P.Purged THEN P.PurgedName ELSE ifnull(L.PatientName, '') END AS PatientName,
       ifnull(P.RoomBoardAmt, 0) AS RoomBoard, ifnull(P.DrugAmt, 0) AS Drug, ifnull(P.OthersAmt, 0) AS Others,
       ifnull(P.ORAmt, 0) AS OR_, P.TaxCentavos / 100.0 AS Tax, P.Cash / 100.0 AS Amount
  FROM (%1) P LEFT JOIN Claims L ON L.IDNum = P.IDNum AND NOT P.Purged
 WHERE trim(ifnull(P.APVNum, '')) <> '' AND P.DatePaid >= ?1 AND P.DatePaid < ?2
 ORDER BY trim(P.APVNum), P.DatePaid, P.ORNumber, P.IDNum)")
                           .arg(db::receiptPostingsSql(QString())),
                       periodBounds(args, 0, 1), QStringLiteral("MedicRep_PaymentsPerAPV"));
}

// Transmitted claims discharged in the period that the insurer has not paid at all: what each
// claims (its one amount), when it went out, and how many days it has waited. A claim is unpaid
// as every list reads it: its one paid figure (the insurer's payments, and a case-rate claim's
// doctors' fee payments where its amount holds their fees) is nothing, of an amount it owes; a
// claim the member files owes the hospital nothing and is on no unpaid list.
db::Recordset MedicRep_UnpaidClaimsNew(db::Connection& c, const db::Params& args) {
    return claimsQuery(c,
                       QStringLiteral(R"(,
Owed AS (
  SELECT L.IDNum, L.PatientName, L.Category, L.DcrDate, L.TransDate, L.TransmittalNum,
         %1 AS ClaimC, %2 AS PaidC
    FROM Claims L
   WHERE L.DcrDate >= ?1 AND L.DcrDate < ?2 AND L.TransDate IS NOT NULL
     AND EXISTS (SELECT 1 FROM Medicare.tbMedActual A WHERE A.IDNum = L.IDNum))
SELECT IDNum, PatientName, Category, DcrDate, TransDate, TransmittalNum, ClaimC / 100.0 AS Claimed,
       CAST(julianday(getdate()) - julianday(TransDate) AS INTEGER) AS DaysWaiting
  FROM Owed
 WHERE PaidC = 0 AND ClaimC > 0
 ORDER BY TransDate, PatientName, IDNum)")
                           .arg(db::claimAmountCentavosSql(QStringLiteral("L")),
                                db::claimPaidCentavosSql(QStringLiteral("L"))),
                       periodBounds(args, 0, 1), QStringLiteral("MedicRep_UnpaidClaimsNew"));
}

// Service (non-private) patients whose claim the insurer paid on the day, one line per posting.
// The day's postings are the receipts' (a purged claim's among them, with the name and stay kept
// at its purge), so that removing a claim leaves a closed day's lines and totals as they were. A
// claim removed before its stay was kept is on the list no more, as before.
db::Recordset MedicRep_ServicePatients(db::Connection& c, const db::Params& args) {
    return claimsQuery(c,
                       QStringLiteral(R"(
SELECT P.IDNum, CASE WHEN P.Purged THEN P.PurgedName ELSE L.PatientName END AS PatientName,
       CASE WHEN P.Purged THEN %2 ELSE L.Category END AS Category,
       CASE WHEN P.Purged THEN K.Admitted ELSE L.AdmDate END AS AdmDate,
       CASE WHEN P.Purged THEN K.Discharged ELSE L.DcrDate END AS DcrDate,
       P.ORNumber, P.DatePaid, P.Cash / 100.0 AS Amount, P.TaxCentavos / 100.0 AS Tax
  FROM (%1) P
  LEFT JOIN Claims L ON L.IDNum = P.IDNum AND NOT P.Purged
  LEFT JOIN Medicare.tbMedPurgedClaim K ON P.Purged AND K.rowid =
       (SELECT max(KL.rowid) FROM Medicare.tbMedPurgedClaim KL WHERE KL.IDNum = P.IDNum)
  LEFT JOIN Patient_Data.tbPatient A ON P.Purged AND A.IDNum = P.IDNum
  LEFT JOIN Patient_Data.tbOutPatient O ON P.Purged AND O.IDNum = P.IDNum
 WHERE P.DatePaid >= ?1 AND P.DatePaid < ?2
   AND CASE WHEN P.Purged THEN ifnull(K.Accommodation, '') = 'N'
            ELSE L.IDNum IS NOT NULL AND EXISTS (SELECT 1 FROM Medicare.tbMedConfinementInfo F
                                                  WHERE F.IDNum = P.IDNum AND F.AccomodationType = 'N') END
 ORDER BY PatientName, P.IDNum, P.ORNumber)")
                           .arg(db::receiptPostingsSql(QString()), categorySql(QStringLiteral("P.MemberType"))),
                       periodBounds(args, 0, 0), QStringLiteral("MedicRep_ServicePatients"));
}

// One claim's credit memo with the patient and the confinement it covers; no row when the claim
// has none.
db::Recordset MedicRep_CreditMemoForm(db::Connection& c, const db::Params& args) {
    return claimsQuery(c, QStringLiteral(R"(
SELECT M.CMNumber, M.CMDate, L.IDNum, L.HospNum, L.PatientName, L.MemberNumber, L.AdmDate, L.DcrDate,
       ifnull(M.RoomBoard, 0) AS RoomBoard, ifnull(M.Drug, 0) AS Drug, ifnull(M.Others, 0) AS Others,
       ifnull(M.OR_, 0) AS OR_
  FROM Medicare.tbMedCM M JOIN Claims L ON L.IDNum = M.IdNum
 WHERE M.IdNum = ?1)"),
                       {db::trimmedTextArg(args, 0)}, QStringLiteral("MedicRep_CreditMemoForm"));
}

// Claims discharged in the period of one kind of availment: "1" case rate (a package that is no
// Z-benefit), "2" direct filer, "3" Z-benefit package, "4" emergency-room registration, "5"
// hemodialysis registration. Any other type lists nothing.
db::Recordset MedicRep_PatientsPerAvailment(db::Connection& c, const db::Params& args) {
    db::Params params = periodBounds(args, 0, 1);
    params.push_back(db::trimmedTextArg(args, 2));
    return claimsQuery(c, QStringLiteral(R"(,
Packages AS (
  SELECT A.IDNum, K.Package, ifnull(K.isZBenefit, 0) AS isZBenefit
    FROM Medicare.tbMedActual A JOIN Medicare.tbMedPackage K ON K.PackageID = A.PackageID
   WHERE {caseRate})
SELECT L.IDNum, L.PatientName, L.Category, L.AdmDate, L.DcrDate, ifnull(K.Package, '') AS Package,
       ifnull(nullif(L.ERNum, ''), L.HemoNum) AS VisitNumber
  FROM Claims L LEFT JOIN Packages K ON K.IDNum = L.IDNum
 WHERE L.DcrDate >= ?1 AND L.DcrDate < ?2
   AND CASE ?3
         WHEN '1' THEN K.IDNum IS NOT NULL AND K.isZBenefit = 0
         WHEN '2' THEN L.Kind = 'D'
         WHEN '3' THEN K.isZBenefit = 1
         WHEN '4' THEN L.Kind = 'O' AND L.ERNum <> ''
         WHEN '5' THEN L.Kind = 'O' AND L.HemoNum <> ''
         ELSE 0 END
 ORDER BY L.DcrDate, L.PatientName, L.IDNum)")
                           .replace(QLatin1String("{caseRate}"), db::packageChosenSql(QStringLiteral("A.PackageID"))),
                       params, QStringLiteral("MedicRep_PatientsPerAvailment"));
}

// What the hospital's departments billed to the claims discharged in the period, and the
// insurer's share of it where the claim's statement spreads it over the departments. The
// credits of a bill (the insurer's share, payments, discounts) are no department's charges.
db::Recordset MedicRep_DepartmentalReceivable(db::Connection& c, const db::Params& args) {
    return claimsQuery(
        c,
        QStringLiteral(R"(,
Period AS (SELECT IDNum FROM Claims WHERE DcrDate >= ?1 AND DcrDate < ?2 AND Kind <> 'D'),
Lines AS (
  SELECT B.IDNum, B.RevenueID, B.Amount FROM Billing.tbBillDailyBill B JOIN Period USING (IDNum)
  UNION ALL
  SELECT B.IDNum, B.RevenueID, B.Amount FROM Billing.tbBillOPDailyOut B JOIN Period USING (IDNum)),
Shares AS (
  SELECT S.RevenueID, %1 AS Share FROM Medicare.tbMedSOA S JOIN Period USING (IDNum) GROUP BY S.RevenueID)
SELECT N.RevenueID, ifnull(R.ItemName, N.RevenueID) AS Department, count(DISTINCT N.IDNum) AS Claims,
       %2 AS Charges, ifnull(S.Share, 0) AS InsurerShare
  FROM Lines N LEFT JOIN Build_File.tbcoRevenueCode R ON R.RevenueID = N.RevenueID
  LEFT JOIN Shares S ON S.RevenueID = N.RevenueID
 WHERE N.Amount > 0 AND N.RevenueID NOT IN ('SS', 'CP', 'MU', 'PM')
 GROUP BY N.RevenueID
 ORDER BY Department)")
            .arg(centavoSum(QStringLiteral("S.PhicAmount")), centavoSum(QStringLiteral("N.Amount"))),
        periodBounds(args, 0, 1), QStringLiteral("MedicRep_DepartmentalReceivable"));
}

// The program's action log of one day, in the order it was written.
db::Recordset MedicRep_TransactionLogs(db::Connection& c, const db::Params& args) {
    return c.query(QStringLiteral(R"(
SELECT G.LogDate, ifnull(G.EmployeeID, '') AS EmployeeID, ifnull(G.Action, '') AS Action
  FROM Medicare.tbMedLogs G
 WHERE G.LogDate >= ?1 AND G.LogDate < ?2
 ORDER BY G.LogDate, G.rowid)"),
                   periodBounds(args, 0, 0), QStringLiteral("MedicRep_TransactionLogs"));
}

}  // namespace

void registerView3Procedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Medicare.MedicRep_UntransmittedDirectFilers"),
                 MedicRep_UntransmittedDirectFilers);
    registry.add(QStringLiteral("Medicare.MedicRep_CreditMemos"), MedicRep_CreditMemos);
    registry.add(QStringLiteral("Medicare.MedicRep_DeductionsAndPayments"), MedicRep_DeductionsAndPayments);
    registry.add(QStringLiteral("Medicare.MedicRep_PaymentAdjustments"), MedicRep_PaymentAdjustments);
    registry.add(QStringLiteral("Medicare.MedicRep_PatientsWithOperations"), MedicRep_PatientsWithOperations);
    registry.add(QStringLiteral("Medicare.MedicRep_Membership"), MedicRep_Membership);
    registry.add(QStringLiteral("Medicare.MedicRep_PaymentsPerAPV"), MedicRep_PaymentsPerAPV);
    registry.add(QStringLiteral("Medicare.MedicRep_UnpaidClaimsNew"), MedicRep_UnpaidClaimsNew);
    registry.add(QStringLiteral("Medicare.MedicRep_ServicePatients"), MedicRep_ServicePatients);
    registry.add(QStringLiteral("Medicare.MedicRep_CreditMemoForm"), MedicRep_CreditMemoForm);
    registry.add(QStringLiteral("Medicare.MedicRep_PatientsPerAvailment"), MedicRep_PatientsPerAvailment);
    registry.add(QStringLiteral("Medicare.MedicRep_DepartmentalReceivable"), MedicRep_DepartmentalReceivable);
    registry.add(QStringLiteral("Medicare.MedicRep_TransactionLogs"), MedicRep_TransactionLogs);
}

}  // namespace reportviewer
