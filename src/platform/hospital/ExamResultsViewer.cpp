/*
 * Refuses without a connected session, otherwise fills a fresh dialog before showing it modally,
 * so a load that throws shows no window.
 */
#include "ExamResultsViewer.h"

#include "ExamResultsDialog.h"
#include "UserSession.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

namespace hospital {

void ExamResultsViewer::ShowForm() {
    if (!user || !user->Connected())
        throw db::DbError(
            QStringLiteral("The examination results viewer has no signed-in session to read from."));
    ExamResultsDialog window;
    window.load(user->SQLConnection(), mvarIDNum);
    ui::showModal(window);
}

}  // namespace hospital
