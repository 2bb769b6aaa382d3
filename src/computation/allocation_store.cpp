/*
 * Keeps a clerk's manual allocation of a package over a claim's billed items: it lists the centres
 * and items to choose from, sums what is stored, and writes or removes allocations. The reads go
 * straight to the shared connection, while storeItems and removeAll each open a transaction and
 * check that the table still holds what the window read before they write. The table holds other
 * kinds of rows too, so the queries that sum or delete amounts all append
 * shared::allocationRows(). An item is matched by itemWhere with the values of itemParams, and the
 * two must keep the same order.
 */
#include "allocation_store.h"

#include <cmath>

#include "platform/db/ClaimPeople.h"
#include "platform/db/ClaimStamp.h"
#include "platform/db/Connection.h"
#include "shared/AppContext.h"
#include "shared/CompensableRows.h"

using shared::conn;

namespace computation::allocation {

namespace {

// The sums below are ungrouped aggregates wrapped in ifnull, so a claim with no matching rows
// already answers one row of 0; the empty check covers a recordset without rows.
double firstAmount(const db::Recordset& rs) { return rs.isEmpty() ? 0.0 : rs.at(0, 0).toDouble(); }

// The key columns of an item's allocation; a row stored without a location matches an empty one.
QString itemWhere() {
    return QStringLiteral(
               "IDNum = ? AND RevenueID = ? AND ifnull(Code, '') = ? AND ifnull(LocationID, '') = ? "
               "AND ") +
           shared::allocationRows();
}

// Claim, centre, code, location: this order serves both the plain placeholders of itemWhere and
// the numbered ?1 to ?4 of otherItemsAllocated, so a change here touches both.
db::Params itemParams(const QString& idNum, const ItemKey& k) {
    return {idNum, k.revenueId, k.code, k.locationId};
}

}  // namespace

db::Recordset revenueCentres(const QString& idNum, const QString& packageId) {
    // Without a package the centres come from the work rows; with one they come from the prepared
    // charge lines, under the filters below.
    if (!db::holdsCaseRate(packageId))
        return conn().query(
            QStringLiteral("SELECT A.RevenueID, B.ItemName FROM Medicare.Medic_DumpCompensable A "
                           "LEFT JOIN Build_File.tbcoRevenueCode B ON A.RevenueID = B.RevenueID "
                           "WHERE A.IDNum = ? AND A.RevenueID <> 'RA' GROUP BY B.ItemName, A.RevenueID"),
            {idNum}, QStringLiteral("Manual allocation: revenue centres"));
    // The insurer's categories 1 to 4, and other lines unless the exam listing marks them as
    // professional fees; drugs, supplies, laboratory and fees centres and three further centres
    // are left to the other windows.
    return conn().query(
        QStringLiteral(
            "SELECT A.RevenueID, B.ItemName FROM Medicare.medic_dumptable A "
            "LEFT JOIN Build_File.tbcoRevenueCode B ON A.RevenueID = B.RevenueID WHERE A.IDNum = ? "
            "AND (A.Position IN ('1', '2', '3', '4') OR (A.Position = 'N' AND A.Code NOT IN "
            "(SELECT ItemID FROM Billing.tbBillExamListing H WHERE H.ItemID = A.Code AND "
            "H.RevenueID = A.RevenueID AND NM_MedicareType = '4'))) "
            "AND A.RevenueID IN (SELECT RevenueID FROM Build_File.tbcoRevenueCode WHERE "
            "ifnull(LGRP, '') NOT IN ('D', 'S', 'L', 'F')) AND A.RevenueID NOT IN ('AA', 'BB', 'TB') "
            "AND A.RevenueID <> 'RA' GROUP BY B.ItemName, A.RevenueID"),
        {idNum}, QStringLiteral("Manual allocation: revenue centres"));
}

db::Recordset items(const QString& idNum, const QString& user, const QString& revenueId,
                    const QString& packageId) {
    return conn().call(QStringLiteral("Medicare..Medic_GetLoadRev"), {idNum, user, revenueId, packageId});
}

std::optional<SavedPackage> savedPackage(const QString& idNum) {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT ifnull(A.PackageID, '1') AS PackageID, ifnull(B.Package, '') AS Package "
                       "FROM Medicare.tbMedActual A LEFT JOIN Medicare.tbMedPackage B "
                       "ON A.PackageID = B.PackageID WHERE A.IDNum = ?"),
        {idNum}, QStringLiteral("Manual allocation: saved package"));
    // No saved computation gives nullopt. A saved one without a package still gives a value, with
    // id "1"; an id missing from the package table gives an empty name through the left join.
    if (rs.isEmpty()) return std::nullopt;
    return SavedPackage{rs[QStringLiteral("PackageID")].toText(), rs[QStringLiteral("Package")].toText()};
}

double allocatedTotal(const QString& idNum) {
    return firstAmount(conn().query(
        QStringLiteral("SELECT ifnull(sum(Amount), 0) AS Amount FROM Medicare.Medic_DumpCompensable "
                       "WHERE IDNum = ? AND ") +
            shared::allocationRows(),
        {idNum}, QStringLiteral("Manual allocation: allocated total")));
}

// The ifnull calls inside NOT are needed: with a null code or location the comparison would be
// null, NOT would leave it null, and that row's amount would drop out of the sum.
double otherItemsAllocated(const QString& idNum, const ItemKey& item) {
    return firstAmount(conn().query(
        QStringLiteral("SELECT ifnull(sum(Amount), 0) AS Amount FROM Medicare.Medic_DumpCompensable "
                       "WHERE IDNum = ?1 AND NOT (RevenueID = ?2 AND ifnull(Code, '') = ?3 AND "
                       "ifnull(LocationID, '') = ?4) AND ") +
            shared::allocationRows(),
        itemParams(idNum, item), QStringLiteral("Manual allocation: other items")));
}

double otherCentresAllocated(const QString& idNum, const QString& revenueId) {
    return firstAmount(conn().query(
        QStringLiteral("SELECT ifnull(sum(Amount), 0) AS Amount FROM Medicare.Medic_DumpCompensable "
                       "WHERE IDNum = ? AND RevenueID <> ? AND ") +
            shared::allocationRows(),
        {idNum, revenueId}, QStringLiteral("Manual allocation: other revenue centres")));
}

double itemAllocated(const QString& idNum, const ItemKey& item) {
    return firstAmount(conn().query(
        QStringLiteral("SELECT ifnull(sum(Amount), 0) AS Amount FROM Medicare.Medic_DumpCompensable WHERE ") +
            itemWhere(),
        itemParams(idNum, item), QStringLiteral("Manual allocation: item")));
}

bool storeItems(const QString& idNum, const std::vector<ItemAmount>& rows, const QString& user,
                double limit) {
    const QString where = QStringLiteral("Manual allocation: store");
    // Amounts are compared in whole cents, since doubles that print alike can differ: 0.1 + 0.2
    // and 0.3 are unequal as doubles, but both become 30 here.
    const auto cents = [](double amount) { return std::llround(amount * 100); };
    db::Connection& c = conn();
    // Both early ways out, the throw and the return of false, leave before commit, so deletes and
    // inserts already made for earlier items are not kept.
    db::Transaction t(c);
    bool wrote = false;
    for (const ItemAmount& row : rows) {
        if (cents(row.amount) == cents(row.read)) continue;
        // Remembered for the limit check after the loop: a call that changes nothing is not
        // refused, even where the claim already stands above the limit.
        wrote = true;
        // Written only over what the window read: another clerk's allocation of the item since is
        // his, not this clerk's to replace.
        if (cents(itemAllocated(idNum, row.key)) != cents(row.read)) throw db::ClaimChangedError(false);
        // One allocation row per item: whatever was allocated to it before is replaced.
        c.execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable WHERE ") + itemWhere(),
                  itemParams(idNum, row.key), where);
        // An amount of zero stops at the delete, so the item has no row and itemAllocated then
        // reads 0 for it.
        if (row.amount > 0)
            c.execute(
                QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (RevenueID, Amount, IDNum, Code, "
                               "LocationID, Quantity, UserID) VALUES (?, ?, ?, ?, ?, 0, ?)"),
                {row.key.revenueId, row.amount, idNum, row.key.code, row.key.locationId, user}, where);
    }
    // What the claim holds once written, read in the same transaction: two clerks allocating at once
    // never take it above the package together.
    if (wrote && cents(allocatedTotal(idNum)) > cents(limit)) return false;
    // Reached also when no item changed; the commit then has nothing to store and the answer is
    // still true.
    t.commit();
    return true;
}

void removeAll(const QString& idNum, const QByteArray& shown) {
    db::Transaction t(conn());
    // The digest is read inside the transaction that deletes, so the comparison and the delete
    // concern the same rows; compared before the transaction, an allocation stored in between
    // could be deleted unseen.
    if (db::claimAllocationDigest(conn(), idNum) != shown) throw db::ClaimChangedError(false);
    conn().execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND ") +
                       shared::allocationRows(),
                   {idNum}, QStringLiteral("Manual allocation: recompute"));
    t.commit();
}

}  // namespace computation::allocation
