#pragma once

#include <QString>
#include <QtGlobal>

namespace db {
class Connection;
}

namespace shared {

// Money figures of one claim or one official receipt (OR): what the hospital billed, what a receipt
// is worth, how much of it the program's postings have used, and what has been paid on a claim.
// Each look-up runs one statement and reads its first row; with no row a number is 0 and a
// Boolean false. A database error reaches the caller as db::DbError.

// The hospital's package ('CF') bill line of a claim, as a positive amount. An admission number
// ending in a digit reads the in-patient bill, any other the out-patient bill.
double GetBilledCFAmount(const QString& idNum);

// The doctors' fee payments posted on a claim.
double GetDoctorsPaymentTotal(const QString& idNum);

// The insurer payments of a claim with their withholding tax: each payment's credit to its claim
// (platform/db/ClaimPeople.h, paymentCreditCentavosSql).
double GetTotalPayments(const QString& idNum);

// Looks an insurer's receipt up in the cashier's tables. The OR number is completed in place as
// the cashier writes it ("OR" in front; at site ZURB also "N" at the end). Found: true, and
// ORAmountText holds its whole amount ("########0.00"), every cashier row of the receipt added up
// (a receipt booked under several accounts is one row per account); not found: false, and
// ORAmountText is "0".
bool FindORAmount(QString& orNumber);

// How much of an OR the program's postings have already taken: what the receipt drew
// (platform/db/ClaimPeople.h, receiptDrawsSql: the insurer payments' draws, the doctors' payments
// under it, purged claims' postings among them), summed to the centavo, as the receipt's summaries
// read it. With an admission number, that claim's live postings are left out (an edit of its
// posting).
double GetORAmountUsed(const QString& orNumber, const QString& idNumToLeaveOut);

// Whether a billing account is a company's (charged to a company, HMO or office).
bool IsCompanyAccount(const QString& accountNum);

// The HMO's and the discount's share of a claim's charges in one benefit category: "1" room and
// board, "2" drugs and medicines, "3" X-ray, laboratory and others, "4" operating room.
double GetHMOAmount(const QString& idNum, const QString& category);
double GetDiscountAmount(const QString& idNum, const QString& category);

// The HMO's share of a doctor's fee on a claim, and the fee the hospital billed for the doctor
// (in-patient or out-patient bill alike).
double GetDoctorHMOAmount(const QString& idNum, const QString& itemId);
double GetDoctorBilledFee(const QString& idNum, const QString& itemId);

// Records how a posted payment splits over room and board, drugs, others and the operating room,
// with its tax, date ("MM/dd/yyyy"), the clerk, its order among the claim's payments under the OR
// and the voucher number. A failure is shown to the user (title "Error") and answers false.
bool SavePaymentAllocation(const QString& idNum, const QString& orNumber, double roomAndBoard, double drugs,
                           double others, double orAmount, double tax, const QString& paymentDate,
                           const QString& employeeCode, const QString& paymentOrder,
                           const QString& apvNumber);

// A claim's hospital claim (what the insurer is asked to pay: a direct filer's claimed actual
// charges, else the insurer's share on the hospital bill), and its insurer payments with their
// tax (each payment's credit to its claim), each in whole centavos, as SQL over the claim header
// aliased H.
QString hospitalClaimCentavosSql(const QString& header = QStringLiteral("H"));
QString paidCentavosSql(const QString& header = QStringLiteral("H"));

// The claim's amount: the one figure by which every list and report judges a claim unpaid,
// under-, fully or over-paid, and finds its balance or its refund. A case-rate claim (its
// computation names a package other than 1) claims its whole package: the hospital claim above
// plus the doctors' case-rate fees (tbMedDoctors.MedicarePF), and counts as paid the insurer
// payments above plus the doctors' fee payments (tbMedDoctors.Payment). Any other claim claims
// the hospital claim above (the computed insurer share on the bill; a direct filer's claimed
// charges) and counts the insurer payments. Whole centavos, SQL over the claim header `header`.
// The payment list of one claim keeps its own two figures, hospital and doctors,
// side by side.
QString caseRateClaimSql(const QString& header = QStringLiteral("H"));
QString claimAmountCentavosSql(const QString& header = QStringLiteral("H"));
QString claimPaidCentavosSql(const QString& header = QStringLiteral("H"));

// Whether the hospital files a claim ("Hosp Claim" Yes on its computation), as SQL over its
// Medicare.tbMedActual row aliased `computation`. A claim the member files (No) is paid by the
// patient in full and filed by the member: none of its share is on the hospital's bill.
QString hospitalFilesClaimSql(const QString& computation);

// The house's stand-in for the hospital's billing: it posts the insurer's share of a claim's saved
// computation to the patient's bill as billing does, as lines of revenue 'SS' (the payment list reads
// them back as the hospital claim). The claim's earlier 'SS' lines are replaced by one line of
// the computation's insurer share (room and board, drugs, others and operating room of
// Medicare.tbMedActual), dated when the computation was saved; by none when the claim has no
// computation, claims nothing or is not one the hospital files (hospitalFilesClaimSql), so that
// a save as the member's claim takes back what an earlier save as the hospital's posted. An admission number
// ending in a digit posts to the in-patient bill, a direct filer's ("D") nothing (its hospital claim is its
// own charges), any other to the out-patient bill. It runs on the caller's connection and inside the caller's
// transaction, so that the posting is stored with the computation or not at all; the saves of every
// generation, in-patient and out-patient, call it after the computation is stored. The purge of a claim
// leaves the bill as billing has it. Answers the lines posted (0 or 1).
int PostInsurerShareToBill(db::Connection& c, const QString& idNum);

// Whether a save that changed what a claim asks may stand beside the refund given on it, on the
// save's connection `c` inside its transaction: the claim's one amount before the save's writes
// (ClaimAmountCentavos) and its figures now. A save that raised what a refunded claim asks, so that
// its refund would stand above what the insurer then paid over it (every list would read settled a
// claim owed what was given back), is refused: the words say what the change does, and the caller
// stores nothing. Empty where the save may stand (the claim asks no more than it did, nothing is
// refunded, or the refund still fits).
qint64 ClaimAmountCentavos(db::Connection& c, const QString& idNum);
QString RaisedClaimRefundRefusal(db::Connection& c, const QString& idNum, qint64 amountBefore);
// The rule over the figures: what the claim asked before the save (`asked`) and asks now (`asks`),
// its paid figure and its refund, in whole centavos.
QString RaisedClaimRefundRefusal(qint64 asked, qint64 asks, qint64 paid, qint64 refunded);

// The lines of revenue 'SS' posted on a claim's bill, summed to the centavo (0 for a direct filer).
double GetPostedInsurerShare(db::Connection& c, const QString& idNum);

// What a claim asks the insurer to pay of the hospital's charges: the insurer's share its
// computation saved (room and board, drugs, others and operating room of Medicare.tbMedActual),
// summed to the centavo; its case rates' hospital share with their repetitions for a case-rate
// claim. The same figure the bill's posting posts for a hospital claim; 0 without a computation.
double GetComputedInsurerShare(const QString& idNum);

// The packages a claim asks the insurer for (Form II's total, the payment entry's total hospital
// claim at the sites that show it): caseRatePackagesSql over its computation, each package's amount
// times the repetitions it may be claimed; to the centavo; 0 without a computation, a package, or
// for a credited claim. The same for every claim, whoever files it and a direct filer too (whose
// form asks its packages where it holds any, its hospital-claim lines otherwise).
double GetClaimedPackageAmount(const QString& idNum);

}  // namespace shared
