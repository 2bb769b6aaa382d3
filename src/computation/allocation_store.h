#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "platform/db/Recordset.h"

// What the manual allocation window reads and writes. An allocation is one row of
// Medic_DumpCompensable, found by claim, revenue centre, item code and location, so that two
// items of one code billed at two locations, or under two revenue centres, keep their own amount.
// The slashing windows keep their copy of the claim's items in the same table, each row with its
// billed amount, bill reference and slashing date; those rows are no allocation, and nothing
// here reads, replaces or removes them.
namespace computation::allocation {

// One item's key within a claim.
struct ItemKey {
    QString revenueId;
    QString code;
    QString locationId;
};

// The claim's revenue centres to allocate over (Code, Revenue Center): with no package ("1"), the
// centres of the claim's work rows; with a package, those of its prepared charge lines that count
// for the insurer. The room-and-board centre "RA" is never listed.
db::Recordset revenueCentres(const QString& idNum, const QString& packageId);

// The billed items of one revenue centre, in the layout of the allocation grid.
db::Recordset items(const QString& idNum, const QString& user, const QString& revenueId,
                    const QString& packageId);

// The package of the claim's saved computation, when it has one.
struct SavedPackage {
    QString packageId;
    QString package;
};
std::optional<SavedPackage> savedPackage(const QString& idNum);

// Everything stored for the claim.
double allocatedTotal(const QString& idNum);
// Stored for the claim's other items (every row but this item's).
double otherItemsAllocated(const QString& idNum, const ItemKey& item);
// Stored for the claim in the other revenue centres.
double otherCentresAllocated(const QString& idNum, const QString& revenueId);
// Stored for this item; 0 when nothing is.
double itemAllocated(const QString& idNum, const ItemKey& item);

// One item as the clerk leaves it: the amount he gives it (zero gives up its allocation) and what
// the window read stored for it when it listed the item.
struct ItemAmount {
    ItemKey key;
    double amount = 0;
    double read = 0;
};
// Stores the items whose amount the clerk changed from what the window read, in one transaction:
// all of them or none; an item he left as read is not written. An item another clerk changed since
// the window read it is not written over: throws db::ClaimChangedError and stores nothing. Answers
// false, storing nothing, where the claim's allocations would then come to more than `limit` (another
// clerk's allocation took what was left of the package meanwhile).
bool storeItems(const QString& idNum, const std::vector<ItemAmount>& rows, const QString& user, double limit);

// Deletes every allocation of the claim, of every revenue centre, where they are still those the
// window showed (`shown`, their digest as db::claimAllocationDigest reads it). Where another clerk
// allocated, changed or gave up an item since, throws db::ClaimChangedError and deletes nothing:
// his allocation is not taken off unseen.
void removeAll(const QString& idNum, const QByteArray& shown);

}  // namespace computation::allocation
