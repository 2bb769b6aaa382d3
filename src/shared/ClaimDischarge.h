#pragma once

#include <QDateTime>
#include <QString>

namespace shared {

// A claim's discharge as every form and list prints it: a visit's (an out-patient claim's) by
// visitDischarge, from the claim's stored one (`stored`, as the claim record keeps it), the visit's
// recorded one and the admission; an admission's or a direct filer's stored one, invalid while none
// is stored (none, or the 01/01/1900 that stands for none). The entry shows and saves a visit's
// discharge the same way, and the eClaims file sends it, so an untouched save changes no print.
QDateTime claimDischarge(const QString& idNum, const QString& stored, const QDateTime& admitted);

}  // namespace shared
