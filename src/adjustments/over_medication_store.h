#pragma once

#include <QHash>
#include <QStringList>
#include <QString>
#include <vector>

#include "platform/db/Recordset.h"

// What the over-medication dialogs read and write: the allowances of the claim's slashing copy.
namespace adjustments::overmedication {

// The items of one user's copy, of one category ("0" all, "1" to "4").
db::Recordset userItems(const QString& idNum, const QString& userId, const QString& category);
// The items of the claim's copy, whoever made it, with their location and HMO mark.
db::Recordset claimItems(const QString& idNum);

// One user's copy of a bill line, as a window loaded it.
struct CopyAllowance {
    QString userId;
    double quantity = 0;
    double amount = 0;
    bool hmo = false;
};

// Every user's copy of each bill line of the claim, by the line's key (lineKey).
using ClaimCopies = QHash<QString, std::vector<CopyAllowance>>;
ClaimCopies claimCopies(const QString& idNum);
QString lineKey(const QString& code, const QString& revenueId, const QString& locationId,
                const QString& refNum);

// One grid row's allowances, with the bill line it belongs to.
struct AllowanceRow {
    QString code;
    QString revenueId;
    QString refNum;
    QString locationId;
    double quantity = 0;
    double amount = 0;
    bool hmo = false;
    // The allowances the window loaded for the line, which must still be stored when it writes.
    double loadedQuantity = 0;
    double loadedAmount = 0;
    // The HMO mark the window loaded; compared only where the save writes the mark.
    bool loadedHmo = false;
    // Where the save writes every user's copy of the line: each copy as the window loaded it.
    std::vector<CopyAllowance> loadedCopies{};
};

// Writes the allowances into the user's copy, each row into its own bill line's row; one
// transaction, all rows or none. Both saves refuse (db::ClaimChangedError), storing nothing, a line
// whose allowances another clerk changed since the window loaded them.
void saveUserAllowances(const QString& idNum, const QString& userId, const std::vector<AllowanceRow>& rows);
// Writes the allowances and HMO marks into every user's copy of each bill line; one transaction.
// Every copy it writes is judged: each must still hold what it held when the window loaded it (a
// copy made since, what the window showed), or already what the save wants; else the save is
// refused (db::ClaimChangedError), storing nothing.
// With `savingUser` (a hospital where each user keeps a copy), another user's copy takes the
// allowances only where they lower his own: a quantity or amount he allowed below them (a cut
// among them) stays his. His HMO mark follows the line's all the same.
// Answers the users whose copies it wrote.
QStringList saveClaimAllowances(const QString& idNum, const std::vector<AllowanceRow>& rows,
                                const QString& savingUser = {});

}  // namespace adjustments::overmedication
