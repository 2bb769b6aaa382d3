#include "over_medication_store.h"

#include "platform/db/Connection.h"
#include "shared/AppContext.h"
#include "shared/CompensableRows.h"

using shared::conn;

namespace adjustments::overmedication {

db::Recordset userItems(const QString& idNum, const QString& userId, const QString& category) {
    return conn().call(QStringLiteral("Medicare..Medic_LoadCompensable"), {idNum, userId, category});
}

db::Recordset claimItems(const QString& idNum) {
    return conn().call(QStringLiteral("Medicare..Medic_LoadCompensable"), {idNum});
}

void saveUserAllowances(const QString& idNum, const QString& userId, const std::vector<AllowanceRow>& rows) {
    db::Connection& c = conn();
    db::Transaction t(c);
    for (const AllowanceRow& r : rows)
        c.execute(
            QStringLiteral("UPDATE Medicare.Medic_DumpCompensable SET QtyAllowed = ?, AmountAllowed = ? "
                           "WHERE Code = ? AND RevenueID = ? AND ifnull(RefNum, '') = ? AND UserID = ? AND "
                           "IDNum = ? AND ") +
                shared::slashingCopyRows(),
            {r.quantity, r.amount, r.code, r.revenueId, r.refNum, userId, idNum},
            QStringLiteral("Update Over Medication"));
    t.commit();
}

void saveClaimAllowances(const QString& idNum, const std::vector<AllowanceRow>& rows) {
    db::Connection& c = conn();
    db::Transaction t(c);
    for (const AllowanceRow& r : rows)
        c.execute(
            QStringLiteral("UPDATE Medicare.Medic_DumpCompensable SET QtyAllowed = ?, AmountAllowed = ?, "
                           "isHMO = ? WHERE Code = ? AND RevenueID = ? AND IDNum = ? AND "
                           "ifnull(LocationID, '') = ? AND ifnull(RefNum, '') = ? AND ") +
                shared::slashingCopyRows(),
            {r.quantity, r.amount, r.hmo ? 1 : 0, r.code, r.revenueId, idNum, r.locationId, r.refNum},
            QStringLiteral("Update Over Medication"));
    t.commit();
}

}  // namespace adjustments::overmedication
