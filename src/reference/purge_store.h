#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/db/Recordset.h"

namespace reference {

// The claims a purge category lists: Marked, ADM #, Hosp #, Full Name, Confinement.
db::Recordset claimsForPurging(const QDate& start, const QDate& end, int purgeType, const QString& lastName);
// Marks ("1") or unmarks ("0") a claim for purging, recording who did it. False when the claim
// is no longer on file (purged meanwhile).
bool markForPurging(const QString& idNum, const QString& mark, const QString& employee);

// What a purge did: the claims it deleted, and those it left alone with why ("not marked": another
// clerk unmarked it since the list was read; "not on file": purged meanwhile).
struct PurgeOutcome {
    QStringList deleted;
    QList<std::pair<QString, QString>> kept;  // admission number, why
};
// Deletes the listed claims that are still marked, for good, in one transaction: a database
// failure deletes none of them.
PurgeOutcome purgeClaims(const QStringList& idNums);

}  // namespace reference
