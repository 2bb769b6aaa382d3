#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "PaymentRules.h"
#include "platform/db/ClaimStamp.h"
#include "platform/db/Recordset.h"

namespace payments::store {

// Who does a writing action and which supervisor signed it off (empty when none was asked).
struct Signoff {
    QString employee;
    QString supervisor;
};

// ---- Reads of the payment windows. A database error reaches the caller as db::DbError.

// The hospital claim of a claim: the insurer's share posted to the patient's bill (revenue 'SS'),
// in-patient bill for an admission number ending in a digit, out-patient bill otherwise; a direct
// filer's ("D") the hospital-claim lines a to e its clerk typed (db::directFilerClaimCentavosSql),
// not its actual charges. Summed to the centavo; 0 when none.
Money hospitalClaimTotal(const QString& idNum);
// Whether the hospital collects the claim (db::hospitalCollectsClaimSql): not one the member files.
bool hospitalCollectsClaim(const QString& idNum);
// The doctors' professional fees claimed from the insurer.
Money doctorsPFClaimTotal(const QString& idNum);
// The doctors' fee payments of the claim.
Money doctorsPaymentTotal(const QString& idNum);

// The claim's one amount and its one paid figure, by which every list judges it unpaid, under-,
// fully or over-paid (platform/db/ClaimPeople.h): for a case-rate claim the hospital files, its
// package (hospital share and the doctors' case-rate fees) against the insurer's payments with
// their tax and the doctors' fee payments; for any other claim its hospital claim against the
// insurer's payments with their tax.
struct ClaimFigures {
    Money amount;
    Money paid;
    // What was refunded, by the one rule (db::claimRefundedCentavosSql).
    Money refunded;
    // Whether the two figures hold the doctors' case-rate fees and payments (a case-rate claim the
    // hospital files): its windows then name the figures the package's.
    bool package = false;
    // The doctors' fees claimed on the claim's doctors' rows and what the insurer paid them, and
    // the doctors' share refunded as it stands: where the claim's amount does not hold the
    // doctors' fees, their refund gives back what the doctors were paid over their fees.
    Money doctorsClaimed;
    Money doctorsPaid;
    Money doctorsRefunded;
    // What the insurer paid each doctor over his fee, added up over the doctors (none for one paid
    // short): what the doctors' refund may give back.
    Money doctorsPaidOver;
};
ClaimFigures claimFigures(const QString& idNum);

// The refund figures stored with a claim; none when the claim header is not on file.
struct RefundFigures {
    Money totalRefunded;
    QString voucherNum;
    QString debitMemo;
    Money doctorRefunded;
};
std::optional<RefundFigures> refundFigures(const QString& idNum);

// Whether the claim has a payment under the OR.
bool orExists(const QString& idNum, const QString& orNumber);
// Whether a later payment of the claim is being taken under the OR: the claim has one there and
// the caller's payment order is above 1 (auto-allocation is offered only for the first).
bool hasPayment(const QString& idNum, const QString& orNumber, const QString& currentOrder);

// The split, tax and voucher of one payment; none when it is not there.
struct PaymentDetails {
    Split split;
    Money tax;
    QString apvNum;
};
std::optional<PaymentDetails> loadPaymentDetails(const QString& idNum, const QString& orNumber,
                                                 int paymentOrder);
// What one posted payment drew on its receipt (its split less its tax, however the site stores
// it); 0 when it is not there.
Money paymentDraw(const QString& idNum, const QString& orNumber, int paymentOrder);
// The insurer's computed share of the claim by category; none when it was never computed.
std::optional<Split> computedShare(const QString& idNum);

// ---- Writing actions: each runs in one transaction with its audit rows, stores everything or
// nothing, and throws db::DbError when anything fails.

// A new payment of a claim under an OR: its net amount and tax, how it splits, its date and
// voucher. `withTaxInsert` posts through the insert that carries the tax (site ZEK); otherwise
// the claim record posts it and the split brings the tax. `assignDayToOR` then gives the day's
// payments under ORs the cashier lacks this OR. Answers the new payment's order.
struct Posting {
    QString idNum;
    QString orNumber;
    Money amount;
    Money tax;
    Split split;
    QDate datePaid;
    QString apvNum;
    bool withTaxInsert = false;
    bool assignDayToOR = false;
    // The claim as the posting window loaded it: the post refuses when another clerk changed it
    // since, and takes it again once posted. Without one, the claim need only be on file.
    db::ClaimStamp* loaded = nullptr;
};
int postPayment(const Posting& posting, const Signoff& signoff);

// A correction of one posted payment, found by claim, its old OR and its order. `sendTax` stores
// the tax with the correction (site ZEK); the split stores it in every case. Answers the
// payment's order after the correction (a payment moved to another OR takes the next one there).
struct Correction {
    QString idNum;
    QString oldOR;
    int paymentOrder = 0;
    QString newOR;
    Money amount;
    Money tax;
    Split split;
    QDate datePaid;
    QString apvNum;
    bool sendTax = false;
    // As a posting's.
    db::ClaimStamp* loaded = nullptr;
};
int editPayment(const Correction& correction, const Signoff& signoff);

// Deletes a claim's payment of that order under the OR (all of its payments under the OR when no
// order is given). Answers how many were deleted.
int deletePayments(const QString& idNum, const QString& orNumber, std::optional<int> paymentOrder,
                   const Signoff& signoff);

// Tags a claim as denied or clears the tag.
void setDenied(const QString& idNum, bool denied, const Signoff& signoff);
// Tags old claims denied in one pass, each with the reason and an audit row, all or none: a
// failure names its claim (db::DbError) and leaves every claim as it was. `kind` is the listing's
// ("1" unpaid, "2" underpaid with a split, "0" underpaid without one, which takes the procedure
// of underpaid claims whose payments carry no split). Only the claims that still pass the
// listing's test when the batch runs are tagged; the others are left, each named with why.
struct DenialBatch {
    QStringList tagged;
    QStringList left;  // "1001: now paid 900.00 of 900.00"
};
DenialBatch denyClaims(const QStringList& idNums, const QString& kind, const QString& reason,
                       const Signoff& signoff);

// Stores the refund tag of a claim with its date and figures.
struct Refund {
    bool refunded = false;
    QDate date;
    Money amount;
    QString voucherNum;
    QString debitMemo;
    Money doctorRefunded;
    // As a posting's.
    db::ClaimStamp* loaded = nullptr;
    // The claim is refunded out of a denial: its denial tag is cleared in the same write.
    bool clearsDenial = false;
};
void saveRefund(const QString& idNum, const Refund& refund, const Signoff& signoff);
// Whether the refund panel takes a refund of `amount`, the doctors' share `doctors`, on a claim of
// these figures: no more than the insurer paid over the claim (and over the doctors' fees). A
// refund already stored above them (by an older release) may be saved again or lowered, so that an
// untouched save goes through as it was. `problem` says why not.
bool refundFits(const ClaimFigures& figures, Money amount, Money doctors, QString* problem = nullptr);

// The denial details of a claim; empty texts for dates not stored ("MM/dd/yyyy" otherwise).
struct DenialDetails {
    QString dateDenied;
    QString reasonDenied;
    QString dateAppeal;
    QString dateApproved;
    QString dateDeniedMain;
    QString reasonDeniedMain;
    bool operator==(const DenialDetails&) const = default;
};
std::optional<DenialDetails> deniedInfo(const QString& idNum);
// Refuses, storing nothing, a claim changed or removed since the window loaded it (`loaded`), and
// takes `loaded` again once stored.
void saveDenialDetails(const QString& idNum, const DenialDetails& details, const Signoff& signoff,
                       db::ClaimStamp& loaded);
// Records that the denial letter (or the return-to-hospital letter) of a claim was printed.
void markLetterPrinted(const QString& idNum, bool returnToHospital);

}  // namespace payments::store

namespace payments::store {

// ---- Doctors' fees of a claim.

// The claim's doctors: DoctorID, Doctor ("LAST, FIRST MIDDLE"), Amount (the fee claimed from the
// insurer), Payment, WTax (the rate in per cent), Net, as stored.
db::Recordset doctorList(const QString& idNum);
// A doctor's withholding rate in per cent; 0 when the catalogue has none.
double taxWithheld(const QString& doctorId);
// What the insurer paid the hospital on the claim: every payment with its tax.
Money hospitalPayment(const QString& idNum);

// One doctor's fee payment as the clerk entered it.
struct DoctorPayment {
    QString doctorId;
    Money payment;
    double rate = 0;
    Money net;
    // The doctor as the window lists him, for the words of a refusal.
    QString name;
};
// Stores the doctors' payments of a claim under an OR and date, all of them or none; a doctor
// who is not on the claim is an error naming him. A doctor's row holds one payment: one that stands
// paid under another OR or on another day is not written over (his first receipt would lose it),
// and the save is refused naming him, his receipt, day and amount. Refuses a claim changed or
// removed since the window loaded it (`loaded`), and takes `loaded` again once stored: the window
// goes on from it.
void saveDoctorPayments(const QString& idNum, const QString& orNumber, const QDate& datePaid,
                        const std::vector<DoctorPayment>& payments, const Signoff& signoff,
                        db::ClaimStamp& loaded);

}  // namespace payments::store

namespace payments::store {

// The insurer's receipts the cashier booked in a period (the end day whole): one row per OR
// number, however many accounts or postings it was booked over, RefNum, TransDate (its latest
// day, "MM/dd/yyyy") and Amount (the sum of its rows, to the centavo), as the site books them.
db::Recordset cashierReceipts(const QDate& start, const QDate& end);
// The whole amount of a receipt the list above holds, every account it was booked under together,
// whatever its day; none when the list has no such receipt.
std::optional<Money> listedReceiptAmount(const QString& orNumber);
// A receipt as the payment entry finds it, typed or picked: the cashier's receipt (FindORAmount,
// the number completed in place), else the receipt the list above holds, under the number it
// holds it by. Found: true and ORAmountText its whole amount; not found: false.
bool findReceipt(QString& orNumber);
// A receipt as every payment window reads what is left of it: its whole amount as findReceipt finds
// it under exactly this number, and what its postings drew (shared::GetORAmountUsed: the hospital
// payments and the doctors' fees under it, purged claims' kept). Leaves ORAmountText as it was.
// None when no receipt goes by this number.
struct ReceiptUse {
    Money amount;
    Money drawn;
    Money left() const { return amount - drawn; }
};
std::optional<ReceiptUse> receiptUse(const QString& orNumber);

}  // namespace payments::store

namespace payments::store {

// ---- The batch entry of one OR.

// The payment date and OR number of the OR's latest posting; none when nothing is posted under it.
struct PostedOR {
    QDate datePaid;
    QString orNumber;
};
std::optional<PostedOR> validateOR(const QString& orNumber);
// The OR's payments of one day, as Medic_LoadListORPayment gives them.
db::Recordset orPaymentList(const QString& orNumber, const QDate& datePaid);

}  // namespace payments::store

namespace payments::store {

// ---- The OR list and the paid-claim lists.

// The ORs of a member type ("1", "2", ...) whose number begins with the search text.
db::Recordset orList(const QString& memberType, const QString& search);
// The claims of a member type that an OR paid.
db::Recordset orBreakDown(const QString& orNumber, const QString& memberType);
// Runs a paid-claim list's procedure for the signed-in clerk and answers the clerk's rows of the
// work table: IDnum, PatientName, HospitalClaim, Payments, Balance, Admitted, Discharged,
// MemberNumber. An empty member type runs the list for all member types.
db::Recordset paidList(const QString& procedure, const QDate& start, const QDate& end,
                       const QString& memberType, const QString& patientType, const QString& employee);
// The clerk's rows of the work table as the last run left them.
db::Recordset paidListRows(const QString& employee);

}  // namespace payments::store
