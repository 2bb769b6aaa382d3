#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "platform/db/ClaimStamp.h"
#include "platform/db/Recordset.h"

// The statements of the slashing windows. Every writing action runs in one transaction: all of
// it is stored or none of it, and a failure is thrown to the window as a db::DbError.
namespace adjustments::store {

// One item row of a slashing window's list, as the inserts and saves take it.
struct ItemRow {
    QString code;
    QString description;
    double quantity = 0;
    double amount = 0;
    QString revenueId;
    QString position;
    QString passOn;  // list column 8, handed back unchanged
    QString locationId;
    QString refNum;
    QString user;  // whose copy the row goes to
    bool cut = false;
};

// The user who posted the slashing the claim's saved computation stands on (its saver, or the
// clerk whose later post his save read over a draft of his own); none when it has no saved
// computation.
std::optional<QString> postingUser(const QString& idNum);
// Whether the user's copy of the claim holds rows.
bool hasCopy(const QString& idNum, const QString& user);
// Whether the user's own slashing of the claim stands: rows of his copy or of his compensable
// items (a Refresh of his copy leaves the items it worked out).
bool hasOwnSlashing(const QString& idNum, const QString& user);
// Whether the claim's copy holds rows of a user other than `user`.
bool hasCopyOfOthers(const QString& idNum, const QString& user);
// Whether the claim's slashing stands: rows of its slashing copy or of its compensable items.
bool slashingStands(const QString& idNum);
// The slashing date of the user's copy (ISO text); the current date and time when the copy's
// first row has none; empty when there is no copy.
QString copySlashedDate(const QString& idNum, const QString& user);
// Whether the charge summary holds the user's rows of the claim.
bool hasDumpCharges(const QString& idNum, const QString& user);

// An item procedure's result ("Medicare..Medic_GetCompensable" and its kin).
db::Recordset itemList(const QString& procedure, const db::Params& args);

// What the slashing copy rows of a bill line hold, as a window listed them: each row's user and
// its tag and allowances (isCompensable, QtyAllowed, AmountAllowed, as stored).
struct StoredLine {
    QString user;
    db::Params values;
};
// The rows by bill line (lineKey).
using StoredLines = QHash<QString, std::vector<StoredLine>>;
QString lineKey(const QString& code, const QString& revenueId, const QString& refNum);
// The rows of the claim a tag or a save may write (every user's; one user's when given).
StoredLines storedLines(const QString& idNum, const QString& user = QString());

// ACTIVATE: one insert per row through the given procedure, then, for a second-design window,
// the rebuild of the compensable items and the charge summary, or the per-user rebuild for
// `recomputeUser` when given. `progress` hears each row's number. With `keepStored`, a line the
// claim's copy already holds is left as stored (whoever tagged it): only missing lines are added.
// Where each user keeps a copy, a user with a slashing of his own counts only his own copy.
enum class Rebuild { None, PerUser, Claim };
void activate(const QString& idNum, const QString& insertProcedure, const std::vector<ItemRow>& rows,
              const QString& caseType, const QString& medType, Rebuild rebuild, const QString& employeeCode,
              const std::function<void(int)>& progress = {}, bool keepStored = false);

// A tag of the second design: the line's tag and allowances for the claim whoever made the row,
// then the claim's rebuild. Every row it writes must still hold what the window listed for it
// (`shown`), or already what the tag stores; else it refuses (db::RowChangedError), storing
// nothing. Answers the line's rows as stored after the tag.
// With `onlyUser` (a hospital whose copies are per user) the tag writes that user's rows of the
// line only, and rebuilds his items alone.
std::vector<StoredLine> tagLineOfClaim(const QString& idNum, const ItemRow& row,
                                       const std::vector<StoredLine>& shown, const QString& onlyUser = {});
// The pharmacy's tag of one of its lines where each user keeps a copy. A cut is the claim's: it
// goes into the pharmacy user's row of the line and into every other copy's row of it not cut
// yet, each marked as the pharmacy's cut. A give-back restores the pharmacy user's row and the
// rows the pharmacy cut, never a cut a billing clerk made himself. Every row it writes must still
// hold what the window listed for it (or already what the tag stores); else it refuses
// (db::RowChangedError), storing nothing. Each user whose row changed has his items rebuilt, so
// that his computation reads the cut. Answers the line's rows (every user's) as stored after it.
std::vector<StoredLine> tagPharmacyLine(const QString& idNum, const ItemRow& row,
                                        const std::vector<StoredLine>& shown, const QString& pharmacyUser);
// A tag of the first design: the line's tag in the user's copy, then the user's rebuild.
void tagLineOfUser(const QString& idNum, const QString& user, const ItemRow& row);
// The rebuilds on their own (after the over-medication dialog).
void rebuildClaim(const QString& idNum);
void rebuildForUser(const QString& idNum, const QString& user);
// After the over-medication window: the claim's compensable items and charge summary where the
// claim keeps one copy (`claimCopy`), else the items of `user`, or of every user who keeps a copy
// where none is named (the pharmacy's allowance reaches every copy of its line), so that each
// computation reads the allowances as stored.
void rebuildAfterAllowances(const QString& idNum, const QString& user, bool claimCopy);

// The insurer's amount of one category in the charge summary.
double categoryInsurerAmount(const QString& idNum, const QString& position);

// The third design's Save: the tag and allowances of each listed row whose tag the user changed
// from the one the window listed (`shown`, the user's copy as listed), in the user's copy, then
// the user's compensable items rebuilt from his copy, which the computation reads. Every row it
// writes must still hold what was listed (or already what the save stores); else it refuses
// (db::RowChangedError), storing nothing. Answers the user's copy as stored after it.
StoredLines saveTags(const QString& idNum, const QString& user, const std::vector<ItemRow>& rows,
                     const StoredLines& shown);
// The third design's Recompute: drops the user's copy.
void deleteCopy(const QString& idNum, const QString& user);

// The claim's case type as the pharmacy entry shows it.
QString caseType(const QString& idNum);
// The pharmacy entry: the claim's case type, and the refresh of the pharmacy's rows: those of the
// claim's one copy (`oneCopy`, the second design), else the pharmacy user's own, with the cuts any
// pharmacy user marked in every copy given back as its give-back gives them. A billing user's tags are
// never among them: where another user's row of the one copy holds a pharmacy line cut,
// the refresh is refused (SlashingRefused) before anything is stored. Refuses
// (db::ClaimChangedError) a claim another clerk changed or removed since the pharmacy's window
// loaded it (`loaded`), storing nothing.
void storeCaseTypeAndRefresh(const QString& idNum, const QString& caseLetter, bool refreshPharmacy,
                             const QString& refreshIdNum, db::ClaimStamp& loaded, const QString& user,
                             bool oneCopy);

}  // namespace adjustments::store
