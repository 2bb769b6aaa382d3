#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/db/Recordset.h"

namespace reference {

// The claims a purge category lists: Marked, ADM #, Hosp #, Full Name, Confinement.
db::Recordset claimsForPurging(const QDate& start, const QDate& end, int purgeType, const QString& lastName);
// Marks ("1") or unmarks ("0") a claim for purging, recording who did it.
void markForPurging(const QString& idNum, const QString& mark, const QString& employee);
// Deletes marked claims for good, all of them or none.
void purgeClaims(const QStringList& idNums);

}  // namespace reference
