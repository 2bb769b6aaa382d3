#pragma once

#include <QDate>
#include <QString>

#include <functional>

// The one rule by which every reader names a claim's patient and dates its stay (the shared
// rule that shared::claimPatientNameSql and shared/ClaimDates give the program's own SQL, and
// the temporary view ClaimPeople gives the report templates' queries). The claim header
// (Medicare.tbMedPatient) keeps its own name and dates only at times (a direct filer's claim, an
// older claim); the claim windows keep the stay on the admission or the out-patient visit of the
// same number and the name in the patient file. So a claim's value is its own, else its
// admission's or visit's, else the patient file's.
namespace db {

// What a claim prints for its patient when neither its header nor its patient file names him.
QString noNameOnFile();

// The patient's name "LAST, FIRST MIDDLE" as SQL over the claim header aliased `header`: from the
// header when it names him, else from the patient master of the admission's or visit's hospital
// number (the header's own when neither is kept); noNameOnFile() when nobody names him. Empty
// parts leave no stray comma. `hospNum`, when given, is the SQL of the hospital number to look up
// instead (for a statement whose header may be missing).
QString claimPatientNameSql(const QString& header, const QString& hospNum = {});

// "LAST, FIRST MIDDLE" of the name columns of one row aliased `alias` (a claim header or a
// patient file), as the rule above writes a name. A list read in name order reads its rows from
// an index on this very expression (the column names without alias).
QString claimNameOfColumnsSql(const QString& alias);

// The same rule taken apart, for a reader that needs the name's parts (a file with last, first
// and middle name apart): whether the header names the patient, and else the hospital number of
// the patient file that does (the admission's or visit's, else the header's own).
QString claimHeaderNamesPatientSql(const QString& header);
QString claimPatientFileSql(const QString& header);

// The admission and discharge as SQL over the claim header aliased `alias`. An admission's claim is
// discharged as its windows show it (shared::GetClaimDischargeDate): by the hospital's discharge,
// unless the site keeps the one the claim stores (storedDischargeKept) or the hospital records none;
// where the site keeps only the stored time of day, on the hospital's date at that time (the
// hospital's own discharge where that would come before the admission). So a date the hospital
// corrects after the save reaches every list and file. Any other claim has the discharge it stores,
// else its visit's.
QString claimAdmissionSql(const QString& alias);
QString claimDischargeSql(const QString& alias);

// The day before which (by the hospital's admission day) a claim keeps only the time of day of its
// stored discharge, asked afresh by every statement (the SQL function dischargeTimeKeptBefore());
// an invalid date where no claim does, as when no rule is set.
using DischargeTimeRule = std::function<QDate()>;
void setDischargeTimeRule(DischargeTimeRule rule);
QDate dischargeTimeKeptBefore();

// How much of an admission's stored discharge stands over the hospital's for a claim whose stay
// began on that day (0 none, 1 the whole of it, 2 its time of day: shared::StoredDischarge, by
// site and entry window), asked afresh by every statement (the SQL function
// storedDischargeKept(admission)); none where no rule is set.
using StoredDischargeRule = std::function<int(const QDate& hospitalAdmission)>;
void setStoredDischargeRule(StoredDischargeRule rule);
int storedDischargeKept(const QDate& hospitalAdmission);

// The temporary view every connection holds, for the report templates' queries:
// temp.ClaimPeople (IDNum, PatientName, AdmDate, DcrDate), one row per claim header, by the rule.
QString claimPeopleViewSql();

// A claim's amount, the one figure by which every list and report judges a claim unpaid, under-,
// fully or over-paid and finds its balance or refund (shared/BillingLookups.h tells it whole), as
// SQL in whole centavos over the claim header aliased `header`: its hospital claim (the insurer's
// share on the bill, a direct filer's hospital-claim lines: directFilerClaimCentavosSql of
// ClaimFigureParts.h), the insurer payments with their tax (without
// it at site ZEK), whether its computation names a case rate, and the amount and payments that
// add the doctors' case-rate fees and their payments for a case-rate claim the hospital files.
QString hospitalClaimCentavosSql(const QString& header);
QString paidCentavosSql(const QString& header);
QString caseRateClaimSql(const QString& header);
// Whether a package id names a case rate: "1" (the catalogue's empty package), "NONE", "0" and
// nothing name none, whatever the catalogue's row of package 1 says of itself. Every step that asks
// whether a claim, or a case-rate slot of a window, has a case rate asks this.
bool holdsCaseRate(const QString& packageId);
// The same as SQL over the id (a column or any expression; null names none too), whether the id is
// kept as a number or as text.
QString packageChosenSql(const QString& packageId);
QString noPackageSql(const QString& packageId);
QString claimAmountCentavosSql(const QString& header);
QString claimPaidCentavosSql(const QString& header);
// The same two figures for a statement that has already judged the claim: `caseRate` the SQL of
// its case-rate test (a column holding caseRateClaimSql), so that a claim is tested once for
// both, and `payments` the SQL of its insurer payments with their tax (paidCentavosSql, or "0"
// where the statement keeps only claims without a payment).
QString claimAmountCentavosSql(const QString& header, const QString& caseRate);
// `doctorsTest`, when given, is a condition over the doctors' row aliased ClaimDQ that keeps the
// doctors' payments counted (a date cut-off, as the insurer payments in `payments` have theirs).
QString claimPaidCentavosSql(const QString& header, const QString& caseRate, const QString& payments,
                             const QString& doctorsTest = {});

// What was refunded on a claim, in whole centavos, as SQL over the claim header aliased `header`
// (a row of Medicare.tbMedPatient): the amount refunded, and the doctors' refund where the
// doctors' payments count on the claim's paid side (claimPaidCentavosSql), so that a refund is
// taken off the side that counted the payment it gives back. Only a claim tagged refunded has
// refunded anything: figures kept beside a cleared tag (stored so before the save took them back)
// count nowhere, as the refunded-claims list never listed them.
QString claimRefundedCentavosSql(const QString& header);
// The amount refunded of the hospital's own share, in whole centavos, by the same reading: nothing
// unless the claim is tagged refunded.
QString claimHospitalRefundedCentavosSql(const QString& header);
// The doctors' share refunded, in whole centavos, as the refund panel shows it: what was stored
// beside the tag, nothing unless the claim is tagged refunded. Whatever the claim's kind: whether
// it counts against the claim's paid figure is claimRefundedCentavosSql's question.
QString claimDoctorsRefundedCentavosSql(const QString& header);
// Whether a refund stands on a claim (it is tagged refunded), and the day it was refunded (NULL
// where none stands), as SQL over the claim header aliased `header`.
QString claimRefundStandsSql(const QString& header);
QString claimRefundDateSql(const QString& header);
// What is left of a claim, in whole centavos, from its amount, its paid figure and what was refunded
// on it (claimRefundedCentavosSql): its amount less what was paid, and for a claim paid over its
// amount the refund given back on top, so that an over-payment refunded whole leaves nothing. The
// payment list's balance and every list of a claim's balance read this one rule; the SQL form
// calls it through the connection's function claimBalanceCentavos(claim, paid, refunded).
qint64 claimBalanceCentavos(qint64 claim, qint64 paid, qint64 refunded);
QString claimBalanceCentavosSql(const QString& claim, const QString& paid, const QString& refunded);
// The same as SQL over the claim header aliased `header` (of which only IDNum is read), from the SQL
// of its amount and its paid figure: what was refunded on it read by its one reader
// (temp.ClaimFigures).
QString claimBalanceOfClaimSql(const QString& header, const QString& claim, const QString& paid);
// The same of a removed claim, by the SQL of its admission number `idNum`: its refund as the purge
// kept it (temp.RemovedClaimRefunds), nothing where none was kept.
QString removedClaimBalanceSql(const QString& idNum, const QString& claim, const QString& paid);
// A claim's payment status from the SQL of its amount `claim` and its paid figure `paid` (both in
// centavos): 'N' unpaid, 'U' under-paid, 'F' fully paid, 'O' over-paid, and NULL for a claim that
// owes nothing and was paid nothing (the member files it), which is on no status list.
QString claimStatusSql(const QString& claim, const QString& paid);

// Whether the hospital files a claim ("Hosp Claim" Yes on its computation), as SQL over its
// Medicare.tbMedActual row aliased `computation`. A claim the member files (No) is paid by the
// patient in full and filed by the member: none of its share is on the hospital's bill.
QString hospitalFilesClaimSql(const QString& computation);
// Whether a claim's insurer share is on the hospital's bill (the bill's 'SS' lines), as SQL over
// the claim header aliased `header` and its computation aliased `computation`: a claim the
// hospital files, other than a direct filer's (whose claim is its own hospital-claim lines, on no
// bill of the hospital's). What a claim deducts from the bill is exactly this share.
QString claimShareOnBillSql(const QString& header, const QString& computation);
// Whether a claim is the hospital's to collect, as SQL over the claim header aliased `header`: a
// direct filer's ("D") always, by its own rule (its claim is its own hospital-claim lines, which
// the ledger debits whatever its computation says), any other claim unless its computation says the member
// files it (hospitalFilesClaimSql). Every reader of who files a claim by its header reads this one
// rule: the claim's one amount, the ledger, the payment-status lists, the possible charges.
QString hospitalCollectsClaimSql(const QString& header);
// The patient's name a claim prints by its number (the SQL of an IDNum), whether or not it is still
// on file: a live claim's by the one rule (temp.ClaimPeople), a purged one's as the purge kept it
// and every ledger and refund list prints it (temp.RemovedClaims: the kept name and " (PURGED)");
// NULL where neither knows the number (a claim purged before its name was kept).
QString claimNameLiveOrKeptSql(const QString& idNum);
// The employer a claim names, as SQL over the claim header aliased `header`: the name on file of
// the employer the claim itself keeps (its EmployerNum), as the claim's entry loads and shows it;
// NULL for a claim kept without an employer, whatever its member's employer is now.
QString claimEmployerNameSql(const QString& header);
// What the patient bought outside the hospital during the stay (drugs, medicines and examinations,
// one figure: the claim keeps no split), in whole centavos, as SQL over the claim header aliased
// `header`: the actual charge of the claim's outside-purchases row, as Form II prints it on its
// row e; 0 where the claim records none.
QString claimOutsidePurchasesCentavosSql(const QString& header);
// Whether a claim's doctors' fees are owed through the hospital, as SQL over the claim header
// aliased `header`: exactly where the hospital collects the claim (hospitalCollectsClaimSql); not
// for a claim the member files (its doctors are paid by the member with the bill), so its doctors'
// case-rate fees count in no claim amount and in no doctors' receivable.
QString hospitalOwedDoctorsFeesSql(const QString& header);
// Whether a claim's one amount holds its doctors' case-rate fees (and its paid figure their
// payments), as SQL over the claim header aliased `header`: a case-rate claim whose doctors' fees
// are owed through the hospital. A report that debits a claim with its amount credits the
// doctors' fee payments of exactly these claims.
QString claimHoldsDoctorsFeesSql(const QString& header);

// Whether an admission or out-patient visit is the insurer's patient's, as SQL over the SQL of
// its number `idNum`, its membership code `membership` (the admission's MedicareType) and its
// patient's hospital number `hospNum`: it has a claim on file, or it was admitted under one of the
// insurer's membership categories (the non-member category, NON-PHIC, is none) and the patient's
// file holds his insurer number (a patient still confined, or discharged before his claim is
// entered). Every count of insurer and other patients reads this one rule.
QString insurerPatientSql(const QString& idNum, const QString& membership, const QString& hospNum);

// One insurer payment as every reader counts it. At site ZEK a payment's Amount holds the tax the
// insurer withheld (Tax beside it); at every other site Amount is what the cheque brought (the
// split less the tax) and the tax is added to it. So one payment credits its claim with the split,
// tax included, and draws on its official receipt the split less the tax, at every site. Every
// writer stores a payment by paymentAmountHoldsTax and every reader sums the figures below.
bool paymentAmountHoldsTax(const QString& siteCode);
// SQL true at site ZEK (the site code the hospital's information names).
QString amountHoldsTaxSql();
// One payment row `row` (of Medicare.tbMedPayment) in whole centavos: its credit to the claim (the
// split, tax included) and its draw on the receipt (the split less the tax).
QString paymentCreditCentavosSql(const QString& row);
QString paymentCashCentavosSql(const QString& row);

// Whether the insurer holds a transmitted claim as received, as SQL over the claim header aliased
// `header`: a refiled claim (TagRefiled 1) once the receipt of its latest refiling
// (PHICRefiledReceived, not dated before RefiledDate) is recorded and it was not returned again
// since; any other once its receipt (PHICReceived) is recorded and it was not returned to the
// hospital since (isTagRTH).
QString claimReceivedSql(const QString& header);
// The date the insurer received the claim's latest filing, as SQL over the claim header aliased
// `header`: the refiled receipt of a refiled claim unless it is dated before the refiling (the
// receipt of an earlier refiling), else the first receipt; NULL when none is on file.
QString claimFilingReceiptSql(const QString& header);
// The insurer's receipt of the claim's refiling on file, as SQL over the claim header aliased
// `header`: its refiled receipt while it is tagged refiled, unless dated before the refiling (an
// earlier refiling's receipt, which the insurer returned); NULL otherwise.
QString refilingReceiptSql(const QString& header);
// Whether a claim the insurer returned waits to be filed again, as SQL over the claim header
// aliased `header`: it is tagged returned (isTagRTH) and was not refiled since its latest return
// (no refiling, or one dated before the day of the return). A claim returned again after its
// refiling was received waits again, and may be refiled again.
// A return whose date is not on file is answered by the refiling on file.
QString claimAwaitsRefilingSql(const QString& header);

// The insurer payments posted under the receipts, for the lists of a receipt's postings: the
// payments of the claims of one member type (`memberType`, the SQL of the member-type code as
// text) and the payments that purged claims of that type left on their receipts
// (Medicare.tbMedPurgedPayment, the doctors' fee payments among them left out, as the live lists
// leave them out). Columns: IDNum, ORNumber, PaymentOrder, DatePaid, RoomBoardAmt,
// DrugAmt, OthersAmt, ORAmt, APVNum, Cash (the draw on the receipt in centavos,
// paymentCashCentavosSql), Purged (1 for a purged claim's payment) and PurgedName (the patient's
// name kept at the purge; NULL otherwise), Posted (the order of posting), MemberType, the
// payment's CreditCentavos and TaxCentavos (paymentCreditCentavosSql and its tax), and ClaimKept
// (removedClaimKeptSql; 1 for a live claim's). With an empty
// `memberType`, every member type. The stored Amount and Tax are not among them: at site ZEK the
// Amount holds the tax, elsewhere not, so a register that printed it beside the tax would read one
// payment two ways; every reader prints the draw (Cash) beside the tax (TaxCentavos), or the
// credit. Whatever counts a receipt's money by day or by receipt (the registers, the payment
// summaries, the ledger) reads these postings, so that removing a claim changes none of its totals.
QString receiptPostingsSql(const QString& memberType);
// The temporary view temp.ReceiptPostings of every connection: receiptPostingsSql of every member
// type, for the report templates' queries.
QString receiptPostingsViewSql();

// The day a doctor's fee payment (a row aliased `row` with DatePaid, of Medicare.tbMedDoctors or a
// kept one of Medicare.tbMedPurgedPayment) counts on: its stored day. One stored without a day by an
// older release was given the day its receipt first paid the hospital (else the cashier's day of
// the receipt) once, at the upgrade; it is never worked out again at a read.
QString doctorPaymentDaySql(const QString& row);
// What was withheld from a doctor's fee payment, in whole centavos, as SQL over the SQL of its
// payment and its net: the payment less its net (nothing when no net is stored). The doctors'
// window keeps the withholding rate in per cent in WTax, never the amount: every reader of the
// tax withheld reads this.
QString doctorTaxWithheldCentavosSql(const QString& payment, const QString& net);
// Whether a removed claim's postings (a row aliased `row` of Medicare.tbMedPurgedPayment) are
// read as a claim's: its debit was kept when it was removed (Medicare.tbMedPurgedClaim). A claim
// removed before debits were kept left its postings on the receipts alone; the ledger, the
// monthly summary and the doctors' summaries leave them out, as they did then.
QString removedClaimKeptSql(const QString& row);
// Whether a removed claim (its postings, a row aliased `row` with its IDNum) had a case rate, by
// the rule of a live claim (caseRateClaimSql) over the case rate kept at its removal: a claim
// removed before its case rate was kept has none.
QString removedCaseRateClaimSql(const QString& row);
// What a removed claim (a row aliased `row` of Medicare.tbMedPurgedClaim) was paid, in whole
// centavos, read from the postings kept at its removal as its one paid figure read them: its
// insurer payments' credits, and its doctors' fee payments where its amount held its doctors' fees.
QString removedClaimPaidCentavosSql(const QString& row);
// The insurer's deductions from the bill of each claim the hospital files on its bill
// (claimShareOnBillSql), one row per computation (Medicare.tbMedActual): IDNum, RoomBoardCentavos,
// DrugCentavos, OthersCentavos and ORCentavos (the insurer's share by benefit category) and
// DeductionCentavos (the claim on the bill, hospitalClaimCentavosSql). The monthly summary of
// deductions and payments reads a live claim's through it, and a purge keeps a claim's by it.
QString claimDeductionsSql();
// The removed claims whose debit was kept (Medicare.tbMedPurgedClaim), as every ledger, summary
// and register of a period counts them beside the live claims: each on the day it was discharged,
// its name marked as purged, what it was paid read from its kept postings
// (removedClaimPaidCentavosSql). Columns: IDNum, Discharged, MemberType (as kept; NULL when none),
// Patient (the kept name and " (PURGED)"), PackageID, ClaimCentavos, PaidCentavos, PatientType
// ('I' or 'O'), TransDate, Received (1 or 0), DoctorsPFCentavos, and the deductions kept at the
// removal (claimDeductionsSql): RoomBoardCentavos, DrugCentavos, OthersCentavos, ORCentavos and
// DeductionCentavos, all NULL for a claim whose deductions were not kept (the hospital did not file
// it on its bill, or it was removed before they were kept), and Registered: 0 for a claim removed
// before its registers' figures were kept (its stay kind, filing and doctors' fees), which the
// claim registers leave out, as they did then, while the ledger keeps its debit; 1 otherwise.
QString removedClaimsSql();
// The same, as every connection holds it for the report templates: temp.RemovedClaims.
QString removedClaimsViewSql();
// The refunds of the removed claims whose debit was kept, as the refund panel stored them beside the
// claim and the purge kept them, read by the same rules as a live claim's (claimRefundStandsSql,
// claimRefundDateSql, claimHospitalRefundedCentavosSql, claimDoctorsRefundedCentavosSql): a refund
// paid out stays on the refund lists once its claim is purged. Columns: IDNum, Patient (the kept
// name and " (PURGED)"), HospNum, Discharged, MemberType, ClaimCentavos, Refunded, RefundDate,
// HospitalRefundedCentavos, DoctorsRefundedCentavos, RefundedCentavos (the doctors' share counted
// where the claim held its doctors' fees when it was purged, claimHoldsDoctorsFeesSql, as a live
// claim's is), VoucherNum and DebitMemo. A claim purged before its refund was kept is not among
// them: it is on no refund list, as then. Every connection holds it as temp.RemovedClaimRefunds.
QString removedClaimRefundsSql();
QString removedClaimRefundsViewSql();
// The doctors' fee payments as every summary and ledger counts them: the live doctors' rows with
// a payment and what purged claims' doctors were paid (kept at the purge). Columns: IDNum,
// DocCode, ORNumber, DatePaid (doctorPaymentDaySql), Centavos, Claimed, Purged, PurgedName,
// MemberType, HoldsFees (claimHoldsDoctorsFeesSql of the claim, kept at its
// purge; a payment kept before that was kept holds none), TaxCentavos
// (doctorTaxWithheldCentavosSql: the rate and the net stored beside the payment are read through
// it alone), ClaimKept (removedClaimKeptSql; 1 for a live claim's) and CaseRate (whether the claim
// has a case rate: caseRateClaimSql of a live claim, removedCaseRateClaimSql of a purged one).
QString doctorPaymentsSql();
// What the receipts paid out, one row per posting: the insurer payments' draws (Cash of
// receiptPostingsSql) and the doctors' fee payments (doctorPaymentsSql), purged claims' among
// them. Columns: ORNumber, IDNum, Purged, Centavos. What a receipt has drawn is their sum.
QString receiptDrawsSql();
// The temporary view temp.ReceiptDraws of every connection: receiptDrawsSql.
QString receiptDrawsViewSql();
// The temporary view temp.DoctorPayments of every connection: doctorPaymentsSql, for the report
// templates' queries.
QString doctorPaymentsViewSql();

// The temporary view temp.PaymentFigures of every connection, for the report templates' queries:
// one row per payment, IDNum, ORNumber, PaymentOrder, DatePaid, CreditCentavos, CashCentavos and
// TaxCentavos, by the rule above.
QString paymentFiguresViewSql();
// The temporary view temp.DoctorFeesPaid of every connection: each live doctors' row of a claim
// with its fee claimed and what it was paid (IDNum, DocCode, Claimed, DatePaid as stored,
// Centavos), as a claim's one paid figure reads its doctors' payments (claimPaidCentavosSql) and
// the doctors' receivables read what is left of each fee.
QString doctorFeesPaidViewSql();

// The temporary view temp.ClaimFigures (IDNum, ClaimCentavos, PaidCentavos, RefundedCentavos,
// HospitalRefundedCentavos, DoctorsRefundedCentavos, Refunded, RefundDate) of every connection:
// each claim's amount, payments and refunds (claimRefundedCentavosSql, of which
// claimHospitalRefundedCentavosSql is the hospital's own share; claimDoctorsRefundedCentavosSql
// the doctors' share as refunded, claimRefundStandsSql and claimRefundDateSql whether and when)
// by the one definition, for the report templates' and the procedures' queries: no statement
// reads the refund columns of the claim header otherwise.
QString claimFiguresViewSql();
// The temporary view temp.ClaimAmounts (IDNum, ClaimCentavos) of every connection: each claim's
// amount alone (claimAmountCentavosSql, the very figure of temp.ClaimFigures), for a template that
// prints what its claims ask and reads nothing of what they were paid.
QString claimAmountsViewSql();
// One of those figures (a column of temp.ClaimFigures) of the claim header aliased `header`.
QString claimFigureSql(const QString& header, const QString& column);

}  // namespace db
