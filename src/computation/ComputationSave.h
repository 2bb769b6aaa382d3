#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "platform/db/ClaimStamp.h"
#include "shared/ClaimEndorsement.h"

// The save of an in-patient case-rate computation: what the window shows, turned into the stored
// computed claim. The whole save runs in one transaction: it is stored entirely or not at all.
namespace db {
class Connection;
}

namespace computation {

struct DoctorFeeRow {
    QString code;
    QString actual;
    QString medicare;
    QString tag;
};

// What a save of either computation window reads from it, as the window shows it.
struct ComputationChoices {
    QString idNum;            // the window's IdNum
    QString admissionNumber;  // the number of the patient frame
    QString recordIdNumber;   // IDNumber and HospitalNumber of the record the window opened
    QString recordHospitalNumber;

    bool hospitalClaim = true;  // Hosp Claim "Yes"
    bool maximize = false;
    bool cataract = false;
    bool lateTicked = false;
    int memberTypeIndex = -1;  // the list position; -1 none
    QString caseLetter;        // "O", "I", "C", "D" or ""
    QString ruvLabel;
    QString rvsLabel;

    bool creditMemo = false;
    QString creditMemoNumber;
    std::array<double, 4> creditMemoAmounts{};  // room and board, drugs, others, operating room
    // The doctors' insurer fees the memo took (code, tag and fee), given back when it is taken back.
    std::vector<DoctorFeeRow> creditMemoFees;
    // The case rates those fees stood for (package of each slot, '1' for none, and its multiplier).
    std::array<QString, 2> creditMemoFeesPackages{QStringLiteral("1"), QStringLiteral("1")};
    std::array<int, 2> creditMemoFeesMultipliers{1, 1};

    std::array<QString, 2> packageId{QStringLiteral("1"), QStringLiteral("1")};
    std::array<QString, 2> packageAmount;
    std::array<QString, 2> caseRatePF;
    std::array<int, 2> multiplier{1, 1};
    std::array<QString, 2> icdRvs;

    std::vector<DoctorFeeRow> doctors;
    // The doctors' fees the claim held without a case rate, as the window showed them in this
    // opening before a case rate was chosen: kept beside a case rate the save stores. None where
    // the window showed none; the claim then keeps what it kept.
    std::optional<std::vector<DoctorFeeRow>> feesWithoutCaseRate;

    bool refreshedSlashedItems = false;
    // What each category's insurer share (room and board, drugs, others, O.R.) was worked out
    // against: what was eligible of it, else its bill. No value where the clerk chose the share.
    std::array<std::optional<double>, 4> shareBasis{};
    // Beside a mark, what the share stood at before the saving clerk's slashing held it to what it
    // left eligible: given back (held to what is then eligible) where an item comes back. No value
    // where the share was not held.
    std::array<std::optional<double>, 4> shareBeforeHold{};

    // The claim as the window loaded it (or as its last save left it): the save refuses when
    // another clerk changed or removed it since, and takes it again once stored.
    db::ClaimStamp* loaded = nullptr;

    // The case-rate generation stores two case rates with their multipliers, codes and split
    // records; the generation before it one package and nothing more.
    bool caseRates = true;
    // The first generation stores no package, cataract flag, operation class or credit memo,
    // sends four refunds (0) after the amounts and clears the site's doctors' bill lines of
    // revenue 'MF' where the later ones clear 'MD'.
    bool firstGeneration = false;
};

// The in-patient save's input: four charge rows and the in-patient window's own choices.
struct SaveInput : ComputationChoices {
    bool outPatientRecord = false;  // the emergency-room registration was opened

    // Rows room and board, drugs, others, operating room; columns bill, insurer, patient.
    std::array<std::array<QString, 3>, 4> cells;
    QString totalMedicare;  // the insurer's TOTAL cell

    bool packageTicked = false;
    bool major = false, medium = false, minor = false;
};

enum class SaveOutcome {
    Saved,
    RefusedEndorsed,      // the account was endorsed and is not open for adjustment
    RefusedUnpaid,        // a claim that is not a hospital claim with an unpaid bill
    RefusedNoCreditMemo,  // Credit Memo ticked without a number
    Failed,               // a statement failed; nothing was stored
};

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Failed;
    QString message;  // what the clerk is told; for a save, empty unless there is a notice
};

// The messages of the refusals, as the clerk reads them (the endorsed account's is the one every
// adjustment of the claim is refused with).
using shared::endorsedMessage;
QString unpaidMessage();
// The doctors' fees a claim's credit memo took, written beside the memo (or removed with it) in the
// save's transaction.
void storeCreditMemoFees(db::Connection& c, const ComputationChoices& in, const QString& where);
// The claim's credit memo as a save stores it, in the save's transaction: with the memo, its number,
// its four amounts and the user, stamped now, beside the doctors' fees it took; without, the memo
// and its fees removed. The first generation keeps no memo and touches none.
void storeCreditMemo(db::Connection& c, const ComputationChoices& in, const QString& user, const QString& where);
QString noCreditMemoNumberMessage();
// What each category's share was worked out against, and what a share held to the slashing stood
// at before the hold, stored beside the shares in the save's transaction: the next opening works a
// share out again, or gives it back, where the slashing has changed since.
void storeShareBasis(db::Connection& c, const QString& number, const std::array<std::optional<double>, 4>& basis,
                     const std::array<std::optional<double>, 4>& beforeHold, const QString& where);
// The doctors' fees the claim held without a case rate, kept beside the first case rate the save
// stores (those the window showed in this opening replace what was kept), and removed with the case
// rate, in the save's transaction: a case rate taken off at a later opening gives them back.
void storeFeesWithoutCaseRate(db::Connection& c, const ComputationChoices& in, const QString& where);

// The line the claim's computation log takes for this save by the user: a first computation, a
// recomputation by the same user (with or without refreshing the slashed items) or by another.
// The last saver is the same user when the codes match regardless of case (the case-rate
// windows), or exactly with exactUser (the older generations).
QString computedLogFor(const QString& idNum, const QString& user, bool refreshedSlashedItems,
                       bool exactUser = false);
// The doctors' fees of a save, one row each with a code; with split case rates also their shares,
// beside the total of the insurer's fees of the rows saved (the fee box may not have been
// refreshed since the rows were loaded).
void storeDoctorFees(db::Connection& c, const QString& idNum, const std::vector<DoctorFeeRow>& doctors,
                     const QString& user, const std::array<QString, 2>& caseRatePF, bool caseRates = true);

// The last steps of a save: the registration's adjustment permission given back, the site's own
// clean-ups of the bill and the doctors, the doctors' fees, and the insurer's share posted to the
// patient's bill by billing's stand-in (shared::PostInsurerShareToBill), replacing the earlier one.
// Returns what the clerk is to be told once the save is committed (doctors kept for their recorded
// payments), or nothing.
QString storeClaimTail(db::Connection& c, const ComputationChoices& in, const QString& user,
                       const QString& registrationTable, const QString& billTable, const QString& where);
// What the clerk is told where his save makes the claim's statement of account from his own copy
// of the items while the copy the claim stood on, another clerk's, carries the insurer's share
// distributed over its items: the statement he makes carries no distribution, so he is to run
// Distribute again. Empty where the copies agree. Read before the save stores who saved it.
QString distributionLeftBehindNotice(db::Connection& c, const QString& idNum, const QString& user);
// Two notices of one save, each kept whole.
QString joinedNotice(const QString& first, const QString& second);
// Refuses (db::DbError, the words shared::RaisedClaimRefundRefusal gives) a save, in its
// transaction after its writes, that raised what a refunded claim asks (`askedBefore`, read before
// them) above what its refund leaves paid over.
void refuseRaiseAboveRefund(db::Connection& c, const QString& idNum, qint64 askedBefore);
// What the clerk is told when a save failed: nothing of it was stored, and why.
SaveResult failedSave(const QString& number, const QString& reason);

// Why a case-rate save may not go on: its doctors' Medicare fees add up to more than the
// professional-fee part of its case rates with their repetitions (a case-rate claim never asks
// more than its case rates). Empty when they do not, or the save names no case rate.
QString caseRateFeesRefusal(const ComputationChoices& in);

// Why a save may not go on: a doctor's Medicare fee is above what he billed, or stands where he
// billed nothing (the held amounts' rule of every window with a doctors' grid). Empty when none is.
QString doctorFeesAboveBillRefusal(const ComputationChoices& in);

// Why a case-rate save may not go on: a case rate it names is sent with no code, or with a code
// by which the catalogue does not find that case rate (the insurer would be told of another
// illness). Empty when each case rate has its own code, or the save names none.
QString caseRateCodesRefusal(const ComputationChoices& in);
// Why a case-rate save may not go on: it names one package as both case rates (one illness is
// claimed once), or a second case rate without a first. Empty when its case rates are sound.
QString caseRatePairRefusal(const ComputationChoices& in);
// Why a case-rate save may not go on: the hospital's Medicare amounts (insurerRows, as the grid
// shows them) add up to more than the hospital part of its case rates, for a claim whose case
// rates drive its charges. Empty when they do not.
QString caseRateHospitalPartRefusal(const ComputationChoices& in, const std::vector<QString>& insurerRows);
// The amounts a case-rate save keeps for its first and second case rate: each case rate's hospital
// share worked out afresh with its repetition, 0 for none.
std::array<double, 2> caseRateSlotAmounts(const ComputationChoices& in);

// Runs the checks and the save for the signed-in user, by the hospital's options.
SaveResult saveComputation(const SaveInput& input);

// The account is endorsed and closed to adjustments: an invoice number and no adjustment allowed.
using shared::isEndorsed;

}  // namespace computation
