#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include "DbError.h"

// Two clerks may have one claim open at once (two workstations on one data folder). A window
// that saves a claim's rows from what it loaded takes the claim's stamp when it loads it, and its
// save checks, inside the save's own transaction, that the claim is still stored as it was: a
// save never puts back what another clerk stored since the window opened, nor brings back a
// claim another clerk removed.
//
// The stamp is a digest of what the claim holds (its header, computation, bill figures,
// diagnoses, doctors, payments, denial and letters and the entry's own records), not a counter every writer
// would have to raise: whatever changes the claim, a window, a procedure or another program, changes its
// digest, and a save that stores the same values again (an untouched save) changes nothing. Who saved last
// and when, print marks and the flags a window stores the moment they are ticked (filed, tracking number,
// purge mark) are not part of it: no save writes them from what it loaded.
namespace db {

class Connection;

struct ClaimStamp {
    QString idNum;
    bool taken = false;   // false for a window that has loaded no claim (a new direct filer)
    bool onFile = false;  // whether its header or its computation was stored when the stamp was taken
    // The window could not read the claim when it opened (its file held by another program past the
    // wait): it cannot tell what another clerk changed, so no save of it passes (takeOpeningStamp).
    bool unread = false;
    QByteArray digest;
    // The claim's manual allocation, apart: the shares a computation spreads come from it, while
    // the allocation window checks each item it writes against what it read of that item.
    QByteArray allocation;
    // The allocation window's stamp: its saves pass over another clerk's allocation of other items.
    bool allocationPerItem = false;
    // The stamp of the window that opened this one on the same claim and handed it its own (the
    // payment list to the payment entry it opens): see retakeClaimStamp. Not owned.
    ClaimStamp* handedBy = nullptr;
};

// The claim's stamp as it is stored now; `handedBy`, the stamp of the window that opened this one
// on the claim and handed it its own, if any.
ClaimStamp takeClaimStamp(Connection& c, const QString& idNum, ClaimStamp* handedBy = nullptr);

// Takes the claim's stamp into `slot` as a window opens on the claim: the one way every window that
// saves from what it loaded takes it. Where the claim cannot be read then, the error goes on to the
// window, which shows it, and `slot` holds a stamp every save refuses with words (unread): a window
// that could not see what the claim held cannot tell what another clerk changed since, and stores
// nothing until it is opened again.
void takeOpeningStamp(ClaimStamp& slot, Connection& c, const QString& idNum, ClaimStamp* handedBy = nullptr);

// The claim's manual allocation as stored now, as a stamp reads it (ClaimStamp::allocation).
QByteArray claimAllocationDigest(Connection& c, const QString& idNum);

// A window hands its stamp to a window it opens on the same claim for as long as that one is open:
// `slot` is where the opened window keeps the stamp handed to it (and gives to takeClaimStamp).
class ClaimStampHanded {
  public:
    ClaimStampHanded(ClaimStamp*& slot, ClaimStamp* stamp) : slot_(slot) { slot_ = stamp; }
    ~ClaimStampHanded() { slot_ = nullptr; }
    ClaimStampHanded(const ClaimStampHanded&) = delete;
    ClaimStampHanded& operator=(const ClaimStampHanded&) = delete;

  private:
    ClaimStamp*& slot_;
};

// Whether the claim is still stored as the window loaded it. A window that writes part of the
// claim itself and goes on (a payment posted from the refund panel) asks this before its own
// write and takes the stamp again after it only if it held: a change another clerk stored
// meanwhile is then still refused at the window's save, not taken in as the window's own.
bool claimStampHolds(Connection& c, const ClaimStamp& loaded);

// Refused: the claim is not stored as a window loaded it. What the clerk is told.
class ClaimChangedError : public DbError {
  public:
    explicit ClaimChangedError(bool removed);
    bool removed() const { return removed_; }

  protected:
    ClaimChangedError(const QString& words, bool removed) : DbError(words), removed_(removed) {}

  private:
    bool removed_;
};

// Refused: the window could not read the claim when it opened (takeOpeningStamp). What the clerk is told.
class ClaimUnreadError : public ClaimChangedError {
  public:
    ClaimUnreadError();
};

// Throws ClaimChangedError when the claim is not stored as `loaded` says: removed ("this claim was
// removed by another clerk") when it was on file and is no longer, or was already removed when the
// window loaded it, else changed since the window opened; ClaimUnreadError when the window could not
// read the claim as it opened. A window that loaded no claim (a new direct filer) passes. Call it inside
// the save's transaction, before its first write, so that nothing is stored when it refuses.
void refuseIfClaimChanged(Connection& c, const ClaimStamp& loaded);

// The words a save of a window that loaded `loaded` would be refused with now, or none: the claim
// is still as loaded, or cannot be read (the save's own check answers then). Asked before a
// window's checks of the clerk's entries, so that a save certain to be refused does not first ask
// him to mend them.
std::optional<QString> claimChangeRefusal(Connection& c, const ClaimStamp& loaded);

// Whether the claim is on file: its header or its computation is stored (a purge and a delete
// take both). The one answer every save's removed-meanwhile check goes by.
bool claimOnFile(Connection& c, const QString& idNum);

// Whether a claim not on file was removed (purged, or a direct filer deleted): the claim's row in
// the register of removed claims, or its kept debit. A claim never entered was not removed.
bool claimRemoved(Connection& c, const QString& idNum);

// How a claim left the file.
enum class ClaimRemoval { Purged, Deleted };

// Logs a claim's removal by `user` in the action log and enters it in the register of removed
// claims that claimRemoved reads, in the removal's transaction.
void logClaimRemoved(Connection& c, const QString& user, const QString& idNum, ClaimRemoval how,
                     const QString& where);

// Throws ClaimChangedError (removed) when the claim is not on file: a post or save that adds to a
// claim (a payment, a tag, a letter) never stores rows with no claim behind them.
void refuseIfClaimNotOnFile(Connection& c, const QString& idNum);

// Both, for a save that adds to a claim from a window that loaded it (`loaded`, or none where the
// window loaded no claim of its own): the claim is still stored as loaded, and on file.
void refuseIfClaimChangedOrNotOnFile(Connection& c, const QString& idNum, const ClaimStamp* loaded);

// Runs a window's write in one transaction that first refuses (ClaimChangedError) a claim
// changed or removed since the window loaded it: all of the write is stored, or nothing. The
// stamp is taken again with the write, so the window goes on from what it stored itself; a write
// that stays outside the stamp (a computation's side window and its work rows) leaves it as it was.
void writeIfClaimUnchanged(Connection& c, ClaimStamp& loaded, const std::function<void()>& write);

// Takes the stamp again after a save's write, inside the transaction whose check passed with
// `loaded`: the window goes on from what it stored itself. The window that handed `loaded` its
// stamp (`loaded.handedBy`) is handed the new one too when its own stamp held in this same
// transaction (it equals `loaded`, just checked): it goes on from this write, while a change
// another clerk stored since it opened this window is still refused at its own save.
// `allocationBefore`, the allocation's digest as stored just before the write, where the save's own
// check did not look at it (the allocation window): a window up the chain goes on from the write's
// allocation only where its own held then.
void retakeClaimStamp(Connection& c, ClaimStamp& loaded, const QByteArray* allocationBefore = nullptr);

// Runs a window's own write that adds to a claim without refusing it (a payment deleted from the
// list, the denied tag) in one transaction: the window goes on from the write only where its stamp
// still held when the write began.
void writeKeepingClaimStamp(Connection& c, ClaimStamp& loaded, const std::function<void()>& write);

// The words of the two refusals, without what the caller adds about what was not done.
QString claimChangedWords();
QString claimUnreadWords();
QString claimRemovedWords(const QString& notDone = QStringLiteral("nothing was saved."));

}  // namespace db
