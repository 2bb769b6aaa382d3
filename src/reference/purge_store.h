#pragma once

#include <QDate>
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

// A claim as the purge list showed it: its stamp taken when the list showed it marked (or when
// the supervisor marked it there).
struct ListedClaim {
    QString idNum;
    db::ClaimStamp stamp;
};
// The claim's stamp as the list shows it now.
db::ClaimStamp listedStamp(const QString& idNum);

// Why a purge left a listed claim alone.
enum class PurgeKept {
    NotMarked,  // another user unmarked it since the list was read
    NotOnFile,  // purged or removed meanwhile
    Changed,    // another clerk changed it since the list showed it
    Refiled,    // refiled and unpaid: it waits for the insurer
};

// What a purge did: the claims it deleted, and those it left alone with why.
struct PurgeOutcome {
    QStringList deleted;
    QList<std::pair<QString, PurgeKept>> kept;  // admission number, why
};
// Deletes the listed claims, for good, in one transaction that judges each again: still marked,
// still as the list showed it, and one a purge may take (not refiled and unpaid). A database
// failure deletes none of them.
PurgeOutcome purgeClaims(const std::vector<ListedClaim>& claims);

}  // namespace reference
