/*
 * Gates an action on the validation dialog; the answer is read from the shared settings after
 * Show(), not from its return value.
 */
#include "SupervisorValidation.h"

#include "frmTransaction_UserValidation.h"
#include "shared/AppContext.h"

namespace rights {

bool supervisorAllows(const QString& remarks) {
    auto& settings = shared::app().settings;
    if (!settings.isAllowUserVerification) return true;
    auto& dialog = frmTransaction_UserValidation::instance();
    dialog.setRemarks(remarks);
    dialog.Show();
    return settings.isUserVerified;
}

}  // namespace rights
