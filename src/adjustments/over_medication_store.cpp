#include "over_medication_store.h"

#include "platform/db/ClaimStamp.h"
#include "platform/db/Connection.h"
#include "shared/AppContext.h"
#include "shared/CompensableRows.h"

#include <cmath>

using shared::conn;

namespace adjustments::overmedication {

namespace {

// Refuses a line none of whose stored copies still holds the allowances (and, where the save
// writes it, the HMO mark) its window loaded: the last of two clerks' Updates of one line does not
// silently put back its own over the other's.
void refuseIfLineChanged(db::Connection& c, const QString& where, const db::Params& key, const AllowanceRow& r,
                         bool withHmo) {
    const db::Recordset stored = c.query(
        QStringLiteral("SELECT ifnull(QtyAllowed, 0), ifnull(AmountAllowed, 0), ifnull(isHMO, 0) "
                       "FROM Medicare.Medic_DumpCompensable WHERE ") + where,
        key, QStringLiteral("Update Over Medication"));
    for (int i = 0; i < stored.recordCount(); ++i)
        if (std::abs(stored.at(i, 0).toDouble() - r.loadedQuantity) < 0.005 &&
            std::abs(stored.at(i, 1).toDouble() - r.loadedAmount) < 0.005 &&
            (!withHmo || (stored.at(i, 2).toInt() != 0) == r.loadedHmo))
            return;
    if (!stored.isEmpty()) throw db::ClaimChangedError(false);
}

}  // namespace

db::Recordset userItems(const QString& idNum, const QString& userId, const QString& category) {
    return conn().call(QStringLiteral("Medicare..Medic_LoadCompensable"), {idNum, userId, category});
}

db::Recordset claimItems(const QString& idNum) {
    return conn().call(QStringLiteral("Medicare..Medic_LoadCompensable"), {idNum});
}

void saveUserAllowances(const QString& idNum, const QString& userId, const std::vector<AllowanceRow>& rows) {
    db::Connection& c = conn();
    db::Transaction t(c);
    const QString line = QStringLiteral("Code = ? AND RevenueID = ? AND ifnull(RefNum, '') = ? AND UserID = ? AND "
                                        "IDNum = ? AND ") +
                         shared::slashingCopyRows();
    for (const AllowanceRow& r : rows)
        refuseIfLineChanged(c, line, {r.code, r.revenueId, r.refNum, userId, idNum}, r, false);
    for (const AllowanceRow& r : rows)
        c.execute(QStringLiteral("UPDATE Medicare.Medic_DumpCompensable SET QtyAllowed = ?, AmountAllowed = ? "
                                 "WHERE ") + line,
                  {r.quantity, r.amount, r.code, r.revenueId, r.refNum, userId, idNum},
                  QStringLiteral("Update Over Medication"));
    t.commit();
}

void saveClaimAllowances(const QString& idNum, const std::vector<AllowanceRow>& rows) {
    db::Connection& c = conn();
    db::Transaction t(c);
    const QString line = QStringLiteral("Code = ? AND RevenueID = ? AND IDNum = ? AND ifnull(LocationID, '') = ? AND "
                                        "ifnull(RefNum, '') = ? AND ") +
                         shared::slashingCopyRows();
    for (const AllowanceRow& r : rows)
        refuseIfLineChanged(c, line, {r.code, r.revenueId, idNum, r.locationId, r.refNum}, r, true);
    for (const AllowanceRow& r : rows)
        c.execute(QStringLiteral("UPDATE Medicare.Medic_DumpCompensable SET QtyAllowed = ?, AmountAllowed = ?, "
                                 "isHMO = ? WHERE ") + line,
                  {r.quantity, r.amount, r.hmo ? 1 : 0, r.code, r.revenueId, idNum, r.locationId, r.refNum},
                  QStringLiteral("Update Over Medication"));
    t.commit();
}

}  // namespace adjustments::overmedication
