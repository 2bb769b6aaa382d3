#include "ErrorBox.h"

#include "platform/db/DbError.h"
#include "platform/db/ShownRows.h"
#include "platform/ui/Dialogs.h"

namespace shared {

void showDbError(const db::DbError& e) {
    // A save refused because another user changed what the window showed is told so, not as a failure.
    if (dynamic_cast<const db::RowChangedError*>(&e)) {
        ui::msgBox(e.message(), ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
        return;
    }
    ui::msgBox(e.describe(), ui::Buttons::Ok, QStringLiteral("ERROR"), ui::Icon::Critical);
}

}  // namespace shared
