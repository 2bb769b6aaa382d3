#include "phic_amount_store.h"

#include "frmPHICAmountRules.h"
#include "platform/db/ClaimStamp.h"
#include "platform/db/Connection.h"
#include "shared/AppContext.h"
#include "shared/CompensableRows.h"

using shared::conn;

namespace adjustments::phic {

std::optional<std::array<double, 3>> computedShares(const QString& idNum) {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT MedDrug, MedOthers, MedOR FROM Medicare.tbMedActual WHERE IDNum = ?"), {idNum},
        QStringLiteral("Distribution: computed shares"));
    if (rs.isEmpty()) return std::nullopt;
    return std::array<double, 3>{rs.at(0, 0).toDouble(), rs.at(0, 1).toDouble(), rs.at(0, 2).toDouble()};
}

db::Recordset items(const QString& idNum, const QString& category, const QString& selector) {
    return conn().call(QStringLiteral("Medic_GetCompensablePHIC"), {idNum, category, selector});
}

void save(const QString& idNum, const std::vector<ItemAmount>& rows, const std::vector<LoadedAmount>& loaded,
          const QString& user) {
    const QString where = QStringLiteral("Save PHIC Amount");
    db::Connection& c = conn();
    // The clerk's own slashing where he has one, as the window listed it: another clerk's copy of
    // the claim keeps its amounts.
    const QString standingSlashingRows =
        shared::standingSlashingRows(QString(), QStringLiteral("?1"), QStringLiteral("?5"));
    db::Transaction t(c);
    for (const LoadedAmount& l : loaded) {
        const db::Recordset stored = c.query(
            QStringLiteral("SELECT CASE WHEN ifnull(isDistribute, 0) <> 0 THEN PHICAmount END FROM "
                           "Medicare.Medic_Compensable WHERE IDNum = ?1 AND Code = ?2 AND RevenueID = ?3 AND "
                           "ifnull(RefNum, '') = ?4 AND ifnull(IsCompensable, 0) = 0 AND ") +
                standingSlashingRows,
            {idNum, l.code, l.revenueId, l.refNum, user}, where);
        if (stored.isEmpty()) throw db::ClaimChangedError(false);
        for (int r = 0; r < stored.recordCount(); ++r)
            if (distribution::amountChanged(l.shown, stored.at(r, 0).isNull() ? QString() : stored.at(r, 0).toText()))
                throw db::ClaimChangedError(false);
    }
    for (const ItemAmount& r : rows)
        c.execute(
            QStringLiteral("UPDATE Medicare.Medic_Compensable SET PHICAmount = ?6, isDistribute = 1 WHERE "
                           "IDNum = ?1 AND Code = ?2 AND RevenueID = ?3 AND ifnull(RefNum, '') = ?4 AND "
                           "IsCompensable = 0 AND ") +
                standingSlashingRows,
            {idNum, r.code, r.revenueId, r.refNum, user, r.amount}, where);
    c.call(QStringLiteral("Medic_SavePHICSOANew"), {idNum, user});
    t.commit();
}

std::optional<Totals> deductionAndPF(const QString& idNum) {
    const db::Recordset rs = conn().call(QStringLiteral("Medic_GetDeductionAndPF"), {idNum});
    if (rs.isEmpty()) return std::nullopt;
    return Totals{rs[QStringLiteral("TotalMedicare")].toDouble(), rs[QStringLiteral("TotalPF")].toDouble()};
}

}  // namespace adjustments::phic
