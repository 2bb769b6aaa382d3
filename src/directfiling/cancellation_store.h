#pragma once

#include <QString>

#include "platform/db/Cursor.h"
#include "platform/db/Recordset.h"

// The statements of the Form 1 cancellation window. Every value is bound.
namespace directfiling::cancelstore {

// Every Form 1 on file: member number, admission number, patient, member, date received,
// reason of its cancellation, the cancelled flag.
db::Recordset form1List();
// The same list as a statement, to be read a piece at a time.
db::Statement form1ListQuery();

// What the list showed of a Form 1 when the clerk acted on it.
struct ShownCancellation {
    bool cancelled = false;
    QString remarks;
};

// What the clerk is told when the Form 1 he acted on was removed while its claim was not.
QString form1GoneWords();

// Cancels (with a reason) or takes back the cancellation of an admission's Form 1, appends it to
// the Form 1's history with the user and the server's time, and at the sites that keep it
// mirrors it into the quality-objective record; all in one transaction. Refuses
// (db::ClaimChangedError), storing nothing, a Form 1 no longer stored as the list showed it
// (`shown`): another clerk cancelled it, took its cancellation back or removed its claim
// meanwhile; a Form 1 removed while its claim stays is refused with form1GoneWords().
void setCancelled(const QString& idNum, bool cancelled, const QString& reason, bool qualityObjective,
                  const ShownCancellation& shown);

}  // namespace directfiling::cancelstore
