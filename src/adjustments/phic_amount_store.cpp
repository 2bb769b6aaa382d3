#include "phic_amount_store.h"

#include "frmOverMedicationRules.h"
#include "SlashingReach.h"
#include "frmPHICAmountRules.h"
#include "platform/db/ClaimStamp.h"
#include "platform/db/Connection.h"
#include "shared/AppContext.h"
#include "shared/CompensableRows.h"

using shared::conn;

namespace adjustments::phic {

std::optional<std::array<double, 3>> computedShares(const QString& idNum) {
    return computedShares(conn(), idNum);
}

std::optional<std::array<double, 3>> computedShares(db::Connection& c, const QString& idNum) {
    const db::Recordset rs =
        c.query(QStringLiteral("SELECT MedDrug, MedOthers, MedOR FROM Medicare.tbMedActual WHERE IDNum = ?"),
                {idNum}, QStringLiteral("Distribution: computed shares"));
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
    // The slashing the window listed: the clerk's own where he has one (another clerk's copy of
    // the claim keeps its amounts), or the claim's one copy with the pharmacy's added lines.
    const QString standingSlashingRows =
        shared::claimSlashingRows(QString(), QStringLiteral("?1"), QStringLiteral("?5"));
    db::Transaction t(c);
    // The insurer's amounts of an endorsed account are closed like the rest of its adjustments:
    // refused before any item or its statement is written.
    refuseLockedClaim(idNum);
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
    // The items cut when the clerk distributed were given nothing, and carry it with the mark: a
    // claim whose every item was cut is still known as distributed, and an item given back later
    // takes its part of the share as the rest of the claim did.
    c.execute(QStringLiteral("UPDATE Medicare.Medic_Compensable SET PHICAmount = 0, isDistribute = 1 WHERE "
                             "IDNum = ?1 AND ifnull(IsCompensable, 0) <> 0 AND Position IN ('2', '3', '4') AND "
                             "ifnull(isDistribute, 0) = 0 AND ") +
                  shared::claimSlashingRows(QString(), QStringLiteral("?1"), QStringLiteral("?2")),
              {idNum, user}, where);
    // The statement is rebuilt from the slashing the amounts were spread over.
    rebuildStatement(c, idNum, user);
    t.commit();
}

void rebuildStatement(db::Connection& c, const QString& idNum, const QString& user) {
    c.call(QStringLiteral("Medic_SavePHICSOANew"), {idNum, user, shared::keepsOneCopy() ? 1 : 0});
}

void statementFollowsItems(db::Connection& c, const QString& idNum) {
    const db::Recordset statement = c.query(
        QStringLiteral("SELECT ifnull(S.UserID, ifnull(A.UserID, '')) FROM Medicare.tbMedSOA S LEFT JOIN "
                       "Medicare.tbMedActual A ON A.IDNum = S.IDNum WHERE S.IDNum = ? LIMIT 1"),
        {idNum}, QStringLiteral("Statement of account: follows the items"));
    if (statement.isEmpty()) return;
    rebuildStatement(c, idNum, statement.at(0, 0).toText());
}

namespace {

// One clerk's copy of a claim's items, in the order the distribution window lists them, which is
// the order Distribute pays them in: rowid, category, amount, insurer amount, distributed.
db::Recordset copyItems(db::Connection& c, const QString& idNum, const QString& copy, const QString& user,
                        const QString& where) {
    return c.query(QStringLiteral("SELECT rowid, Position, ifnull(Amount, 0), ifnull(PHICAmount, 0), "
                                  "ifnull(isDistribute, 0) <> 0 FROM Medicare.Medic_Compensable WHERE IDNum = ?1 AND "
                                  "ifnull(IsCompensable, 0) = 0 AND Position IN ('2', '3', '4') AND ") +
                       copy + QStringLiteral(" ORDER BY Position, RevenueID, Code, RefNum, rowid"),
                   {idNum, user}, where);
}

// The items of category `k` spread again within `share` as Distribute spreads it; whether an item
// changed.
bool spreadAgainWithin(db::Connection& c, const db::Recordset& items, const std::vector<int>& rows, int k,
                       shared::Money share, const QString& where) {
    std::vector<distribution::Row> spread;
    for (int r : rows) spread.push_back({items.at(r, 1).toText(), fixed2(items.at(r, 2).toDouble()), QString()});
    distribution::Pools pools;
    pools[static_cast<std::size_t>(k)] = share;
    distribution::distribute(spread, pools);
    bool changed = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = rows[i];
        const double amount = cellNumber(spread[i].phic);
        if (items.at(r, 4).toBool() &&
            shared::Money::fromPesos(items.at(r, 3).toDouble()) == shared::Money::fromPesos(amount))
            continue;
        c.execute(QStringLiteral("UPDATE Medicare.Medic_Compensable SET PHICAmount = ?, isDistribute = 1 "
                                 "WHERE rowid = ?"),
                  {amount, items.at(r, 0)}, where);
        changed = true;
    }
    return changed;
}

}  // namespace

bool keepDistributionWithinShares(db::Connection& c, const QString& idNum,
                                  const std::optional<std::array<double, 3>>& before, const QString& user,
                                  const QString& where, const std::array<bool, 3>& spreadAgain) {
    using shared::Money;
    const std::optional<std::array<double, 3>> shares = computedShares(c, idNum);
    if (!shares) return false;
    // The items of the one slashing the save stands on (the claim's one copy, where the hospital
    // keeps one). Each clerk's copy carries the whole share on its own: counted together they
    // would seem to carry it twice over.
    const QString standing = shared::claimSlashingRows(QString(), QStringLiteral("?1"), QStringLiteral("?2"));
    const db::Recordset items = copyItems(c, idNum, standing, user, where);
    // Whether the copy was distributed at all, cut items counted: a category whose share was 0.00
    // when Distribute ran (every item of it cut, say) was given nothing and so carries no mark,
    // though the clerk distributed the claim. Once its share moves off 0.00 (an item given back,
    // the share worked out again) it is spread within the new share as the rest of the claim was,
    // as Distribute would spread it now; left out, its items would keep nothing of the share.
    const bool copyDistributed =
        !c.query(QStringLiteral("SELECT 1 FROM Medicare.Medic_Compensable WHERE IDNum = ?1 AND "
                                "ifnull(isDistribute, 0) <> 0 AND ") +
                     standing + QStringLiteral(" LIMIT 1"),
                 {idNum, user}, where)
             .isEmpty();
    bool changed = false;
    for (int k = 0; k < 3; ++k) {
        const Money share = Money::fromPesos((*shares)[static_cast<std::size_t>(k)]);
        std::vector<int> rows;
        bool distributed = false;
        Money carried;
        for (int r = 0; r < items.recordCount(); ++r) {
            if (distribution::poolOf(items.at(r, 1).toText()) != k) continue;
            rows.push_back(r);
            if (!items.at(r, 4).toBool()) continue;
            distributed = true;
            carried += Money::fromPesos(items.at(r, 3).toDouble());
        }
        const bool givenNothing = !distributed && copyDistributed && before && !rows.empty() &&
                                  Money::fromPesos((*before)[static_cast<std::size_t>(k)]) == Money() &&
                                  share != Money();
        const bool again = spreadAgain[static_cast<std::size_t>(k)] || givenNothing;
        if (!distributed && !again) continue;
        const bool moved =
            again || !before || Money::fromPesos((*before)[static_cast<std::size_t>(k)]) != share;
        if (!moved && carried <= share) continue;
        changed = spreadAgainWithin(c, items, rows, k, share, where) || changed;
    }
    // Another clerk's copy stays as he distributed it while its category's share stays and it fits
    // it. A share this save moved has it spread again within the new share, as his own is: left as
    // it was, a share taken back later would find it still spread within the one between (or
    // nothing where the share stood at 0.00), not as Distribute spread it. One that carries more
    // than a share now is spread again within it, so that no copy a reader may turn to is above it.
    const db::Recordset others = c.query(
        QStringLiteral("SELECT ifnull(C.UserID, ''), C.Position, sum(ifnull(C.PHICAmount, 0)) FROM "
                       "Medicare.Medic_Compensable C WHERE C.IDNum = ?1 AND ifnull(C.isDistribute, 0) <> 0 AND "
                       "ifnull(C.IsCompensable, 0) = 0 AND C.Position IN ('2', '3', '4') AND NOT (") +
            shared::claimSlashingRows(QStringLiteral("C"), QStringLiteral("?1"), QStringLiteral("?2")) +
            QStringLiteral(") GROUP BY ifnull(C.UserID, ''), C.Position"),
        {idNum, user}, where);
    for (int o = 0; o < others.recordCount(); ++o) {
        const std::optional<int> k = distribution::poolOf(others.at(o, 1).toText());
        if (!k) continue;
        const Money share = Money::fromPesos((*shares)[static_cast<std::size_t>(*k)]);
        const bool moved = !before || Money::fromPesos((*before)[static_cast<std::size_t>(*k)]) != share;
        if (!moved && Money::fromPesos(others.at(o, 2).toDouble()) <= share) continue;
        // His rows outside the slashing this save stands on (where the claim keeps one copy, a user
        // may have lines in it beside rows it left behind).
        const db::Recordset theirs = copyItems(
            c, idNum,
            QStringLiteral("ifnull(UserID, '') = ?2 AND NOT ") +
                shared::oneCopyOr(QString(), QStringLiteral("?1"), QStringLiteral("0")),
            others.at(o, 0).toText(), where);
        std::vector<int> rows;
        for (int r = 0; r < theirs.recordCount(); ++r)
            if (distribution::poolOf(theirs.at(r, 1).toText()) == *k) rows.push_back(r);
        spreadAgainWithin(c, theirs, rows, *k, share, where);
    }
    return changed;
}

std::optional<Totals> deductionAndPF(const QString& idNum) {
    const db::Recordset rs = conn().call(QStringLiteral("Medic_GetDeductionAndPF"), {idNum});
    if (rs.isEmpty()) return std::nullopt;
    return Totals{rs[QStringLiteral("TotalMedicare")].toDouble(), rs[QStringLiteral("TotalPF")].toDouble()};
}

}  // namespace adjustments::phic
