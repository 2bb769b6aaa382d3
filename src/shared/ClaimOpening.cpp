/*
 * Refuses an action on a removed claim, showing one critical box and returning true so that the
 * caller stops.
 */
#include "ClaimOpening.h"

#include "AppContext.h"
#include "platform/db/ClaimStamp.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"

namespace shared {

bool refusedAsRemoved(const db::ClaimStamp& loaded, const QString& notDone) {
    // The database is asked last, only for a stamp taken and not on file.
    if (!loaded.taken || loaded.onFile || !db::claimRemoved(app().db(), loaded.idNum)) return false;
    ui::msgBox(db::claimRemovedWords(notDone), ui::Buttons::Ok, {}, ui::Icon::Critical);
    return true;
}

}  // namespace shared
