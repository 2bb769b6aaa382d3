/*
 * Names who signs for a payment action: the signed-in clerk alone, or together with the supervisor
 * whose validation must pass first.
 */
#include "Signoffs.h"

#include <QLineEdit>

#include "rights/SupervisorValidation.h"
#include "rights/frmTransaction_UserValidation.h"
#include "shared/ActionLog.h"
#include "shared/AppContext.h"

namespace payments {

QString clerkCode() { return shared::app().userSession().EmployeeCode(); }

store::Signoff clerkSignoff() { return {clerkCode(), {}}; }

std::optional<store::Signoff> supervisorSignoff(const QString& remarks) {
    if (!rights::supervisorAllows(remarks)) return std::nullopt;
    store::Signoff s = clerkSignoff();
    // With user verification switched off the supervisor stays empty, yet the returned sign-off
    // still means the action was allowed.
    if (shared::app().settings.isAllowUserVerification)
        s.supervisor = rights::frmTransaction_UserValidation::instance().txtUserID->text().trimmed();
    return s;
}

void logAction(const QString& action) { shared::WriteLog(clerkCode(), action); }

}  // namespace payments
