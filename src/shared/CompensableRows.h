#pragma once

#include <QString>

namespace db {
class Connection;
}

// Medic_DumpCompensable holds two kinds of row of a claim:
// - the slashing copy: a clerk's copy of the bill's items, with their tags and allowances; each
//   row names its bill line (RefNum) and carries the date of the slashing;
// - the manual allocation: the amounts of the case rates given to items by hand; a row names no
//   bill line and no slashing date.
// Every reader and writer of the table picks its kind through one of these conditions, so that a
// slashing never takes, refreshes or removes an allocation, and the reverse.
namespace shared {

// The condition that picks the slashing copy's rows, on the table or the given alias.
QString slashingCopyRows(const QString& alias = QString());

// The condition that picks the manual allocation's rows, on the table or the given alias.
QString allocationRows(const QString& alias = QString());

// The user whose slashing the claim's stored computation stands on, its posted slashing: the user
// whose copy its last save read, else its saver; empty where the claim has no saved computation.
// An SQL expression; `idNum` is one too.
QString postedSlashingUser(const QString& idNum);

// Medic_Compensable holds each clerk's compensable items of a claim apart (UserID): a clerk's
// rebuild replaces his own rows only. The user whose items a clerk's save, and every reader of the
// claim's slashing on his behalf, stand on: the posted slashing's user where his items stand (a
// copy another clerk made before that post is a draft: saving it would ask the insurer for what the
// posting clerk cut), else the clerk's own where he slashed the claim, else the slashing rebuilt
// last; empty where the claim has no items. An SQL expression; `idNum` and `user` are SQL
// expressions (a bound parameter or a column).
QString standingSlashingUser(const QString& idNum, const QString& user);

// The same, read now: the user whose items `user`'s save of the claim stands on.
QString standingSlashingUserOf(db::Connection& c, const QString& idNum, const QString& user);

// The condition that picks, on the table or the given alias, the rows of the slashing a clerk's
// save stands on (standingSlashingUser).
QString standingSlashingRows(const QString& alias, const QString& idNum, const QString& user);

// Where the claim keeps one copy of its items, that copy is every user's slashing (a line the
// pharmacy added sits under the pharmacy's user): the condition that picks, on the given alias,
// every user's items of the claim, each bill line once, as it was rebuilt last. `idNum` is an SQL
// expression.
QString oneCopySlashingRows(const QString& alias, const QString& idNum);

// Whether the hospital keeps one copy of each claim's items (its second slashing design) rather
// than a copy for each user.
bool keepsOneCopy();

// The condition every reader of a claim's slashing picks its rows by, on the given alias: the
// claim's one copy where the hospital keeps one, so that a line the pharmacy added counts for
// every reader as it counts for the clerk's eligible figure; else `perUser`, the reader's own
// choice of a user's copy.
QString oneCopyOr(const QString& alias, const QString& idNum, const QString& perUser);

// The slashing a user's reading of the claim stands on: the one copy where the hospital keeps
// one, else the user's standing slashing.
QString claimSlashingRows(const QString& alias, const QString& idNum, const QString& user);

}  // namespace shared
