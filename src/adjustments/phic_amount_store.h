#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "platform/db/Recordset.h"

namespace db {
class Connection;
}

// What the distribution of the insurer's amounts reads and writes.
namespace adjustments::phic {

// The insurer's shares of drugs, others and the operating room of the claim's computation.
std::optional<std::array<double, 3>> computedShares(const QString& idNum);
std::optional<std::array<double, 3>> computedShares(db::Connection& c, const QString& idNum);

// The compensable items of a category ("" all) with their insurer amounts.
db::Recordset items(const QString& idNum, const QString& category, const QString& selector);

// One grid row's insurer amount, with the bill line it belongs to.
struct ItemAmount {
    QString code;
    QString revenueId;
    QString refNum;
    double amount = 0;
};
// One grid row as its window loaded it: the item and its insurer amount as shown ("" not yet
// distributed).
struct LoadedAmount {
    QString code;
    QString revenueId;
    QString refNum;
    QString shown;
};
// Stores the amounts, each into its own item, marks them distributed, marks the clerk's cut items
// distributed with nothing (0.00) and rebuilds the insurer's statement of account from them; one
// transaction, all of it or nothing. Refused (db::ClaimChangedError), storing nothing, when any
// item of `loaded` no longer holds the amount its window loaded: the grid's amounts add up to each
// category's share only together, so a row another clerk stored meanwhile beside the rows written
// here would put the category above it. Refused (SlashingRefused, the endorsement's words),
// storing nothing, when the account is endorsed.
void save(const QString& idNum, const std::vector<ItemAmount>& rows, const std::vector<LoadedAmount>& loaded,
          const QString& user);

// Rebuilds the claim's statement of account from its items, reading the slashing `user`'s save
// stands on: the one way the statement is built from the items outside the computation's save.
void rebuildStatement(db::Connection& c, const QString& idNum, const QString& user);

// Brings the claim's statement of account up to its items after a write that moved them (a rebuild
// of the items under a slashing: a tag, a cut, a partial quantity, Update Charges, a Refresh): where
// the claim has a statement on file it is rebuilt as its saver built it, so that it never prints an
// item at what it carried before. A claim with no statement keeps none: its computation's save
// builds one.
void statementFollowsItems(db::Connection& c, const QString& idNum);

// Keeps the items a claim's shares were distributed over within those shares, whoever stored them:
// every save that writes a category's share (each computation of each generation, a credit memo's)
// calls it in its own transaction, after the shares are stored. A category whose items were
// distributed is spread again within its share, as Distribute spreads it, when the share moved
// from `before` (the shares as they stood before the save; none when the claim had no computed
// row) or when its items carry more than the share; a category whose share stayed keeps what the
// clerk distributed. A category of a distributed claim that carries no mark because its share was
// 0.00 (nothing to give its items) is spread within its share once the share moves off 0.00. Only the items of the slashing `user`'s save stands on are judged and spread
// (his own copy where he has one, else the one rebuilt last: the copy his statement of account is
// built from); another clerk's distributed copy stays as he left it while it fits the shares, and
// is spread again within a share this save moved or one it carries more than. A category marked in `spreadAgain` (its
// items changed under a distribution) is spread again within its share whatever moved. Returns
// whether an item changed: the caller rebuilds the statement of account from the items then.
bool keepDistributionWithinShares(db::Connection& c, const QString& idNum,
                                  const std::optional<std::array<double, 3>>& before, const QString& user,
                                  const QString& where, const std::array<bool, 3>& spreadAgain = {});

// The claim's total insurer deduction and professional fees.
struct Totals {
    double medicare = 0;
    double pf = 0;
};
std::optional<Totals> deductionAndPF(const QString& idNum);

}  // namespace adjustments::phic
