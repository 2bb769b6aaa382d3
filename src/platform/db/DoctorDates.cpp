/*
 * Builds the upsert's CASE; a null date on either side fails its tests, so the written value is
 * stored, even null.
 */
#include "DoctorDates.h"

namespace db {

QString performedDateOnUpsertSql() {
    return QStringLiteral(
        "CASE WHEN excluded.DatePerformed IS NOT NULL AND tbMedDoctors.DatePerformed IS NOT NULL AND "
        "time(excluded.DatePerformed) = '00:00:00' AND "
        "date(excluded.DatePerformed) = date(tbMedDoctors.DatePerformed) "
        "THEN tbMedDoctors.DatePerformed ELSE excluded.DatePerformed END");
}

}  // namespace db
