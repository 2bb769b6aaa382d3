#include "ErrorBox.h"

#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

namespace shared {

void showDbError(const db::DbError& e) {
    ui::msgBox(e.describe(), ui::Buttons::Ok, QStringLiteral("ERROR"), ui::Icon::Critical);
}

}  // namespace shared
