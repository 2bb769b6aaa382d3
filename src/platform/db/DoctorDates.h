#pragma once

#include <QString>

namespace db {

// What an upsert of a doctor's row of a claim (INSERT INTO Medicare.tbMedDoctors ... ON CONFLICT
// (IDNum, DocCode) DO UPDATE) sets DatePerformed to: the date written, except that a date written
// without its time of day (the grids show and give the date alone) on the day already stored keeps
// the stored time. A date the clerk did not change so keeps its time; one he changed is stored as
// he gave it.
QString performedDateOnUpsertSql();

}  // namespace db
