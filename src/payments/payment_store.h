#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

#include "PaymentRules.h"

namespace payments::store {

// Who does a writing action and which supervisor signed it off (empty when none was asked).
struct Signoff {
    QString employee;
    QString supervisor;
};

// ---- Reads of the payment windows. A database error reaches the caller as db::DbError.

// The hospital claim of a claim: the insurer's share posted to the patient's bill (revenue 'SS'),
// in-patient bill for an admission number ending in a digit, out-patient bill otherwise; a direct
// filer's ("D") the five actual charges of its claim. Summed to the centavo; 0 when none.
Money hospitalClaimTotal(const QString& idNum);
// The doctors' professional fees claimed from the insurer.
Money doctorsPFClaimTotal(const QString& idNum);
// The doctors' fee payments of the claim.
Money doctorsPaymentTotal(const QString& idNum);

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
// The insurer's computed share of the claim by category; none when it was never computed.
std::optional<Split> computedShare(const QString& idNum);

// A case-rate package in force: its amount, professional fee and hospital claim (MedRoomBoard
// when HCIPercentage is '100', else Amount times HCIPercentage / 100). None when not in force.
struct PackageRates {
    Money amount;
    Money pf;
    Money hospitalClaim;
};
std::optional<PackageRates> packageRates(int packageId);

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
};
int editPayment(const Correction& correction, const Signoff& signoff);

// Deletes a claim's payment of that order under the OR (all of its payments under the OR when no
// order is given). Answers how many were deleted.
int deletePayments(const QString& idNum, const QString& orNumber, std::optional<int> paymentOrder,
                   const Signoff& signoff);

// Tags a claim as denied or clears the tag.
void setDenied(const QString& idNum, bool denied, const Signoff& signoff);

// Stores the refund tag of a claim with its date and figures.
struct Refund {
    bool refunded = false;
    QDate date;
    Money amount;
    QString voucherNum;
    QString debitMemo;
    Money doctorRefunded;
};
void saveRefund(const QString& idNum, const Refund& refund, const Signoff& signoff);

// The denial details of a claim; empty texts for dates not stored ("MM/dd/yyyy" otherwise).
struct DenialDetails {
    QString dateDenied;
    QString reasonDenied;
    QString dateAppeal;
    QString dateApproved;
    QString dateDeniedMain;
    QString reasonDeniedMain;
};
std::optional<DenialDetails> deniedInfo(const QString& idNum);
void saveDenialDetails(const QString& idNum, const DenialDetails& details, const Signoff& signoff);
// Records that the denial letter (or the return-to-hospital letter) of a claim was printed.
void markLetterPrinted(const QString& idNum, bool returnToHospital);

}  // namespace payments::store
