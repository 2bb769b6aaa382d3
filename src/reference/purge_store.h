#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/db/ClaimStamp.h"
#include "platform/db/Recordset.h"

namespace reference {

// The claims a purge category lists: Marked, ADM #, Hosp #, Full Name, Confinement.
db::Recordset claimsForPurging(const QDate& start, const QDate& end, int purgeType, const QString& lastName);
// Marks ("1") or unmarks ("0") a claim for purging, recording who did it. False when the claim
// is no longer on file (purged meanwhile).
bool markForPurging(const QString& idNum, const QString& mark, const QString& employee);

// A purge list as it was read, with the stamp of every claim it lists taken in the same read: a
// claim is purged only as the list showed it, whenever it was marked there.
struct PurgeList {
    db::Recordset rows;
    QHash<QString, db::ClaimStamp> stamps;  // by admission number
};
PurgeList readPurgeList(const QDate& start, const QDate& end, int purgeType, const QString& lastName);

// A claim as the purge list showed it: its stamp taken with the list, and the list it was read in
// (purgeType, as claimsForPurging asks for it).
struct ListedClaim {
    QString idNum;
    db::ClaimStamp stamp;
    int purgeType = 5;
};

// Why a purge left a listed claim alone.
enum class PurgeKept {
    NotMarked,  // another user unmarked it since the list was read
    NotOnFile,  // purged or removed meanwhile
    Changed,    // another clerk changed it since the list showed it
    Refiled,    // refiled and unpaid: it waits for the insurer
    NotListed,  // another clerk changed it so that it no longer belongs to the list it was read in
};

// What a purge did: the claims it deleted, and those it left alone with why.
struct PurgeOutcome {
    QStringList deleted;
    QList<std::pair<QString, PurgeKept>> kept;  // admission number, why
};
// Deletes the listed claims, for good, in one transaction that judges each again: still marked,
// still on the list it was read in (by the rule the list reads), still as the list showed it, and
// one a purge may take (not refiled and unpaid). A database
// failure deletes none of them.
PurgeOutcome purgeClaims(const std::vector<ListedClaim>& claims);

}  // namespace reference
