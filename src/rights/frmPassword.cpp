/*
 * Binds the shared password dialog to department "46" alone and fetches its window from the shared
 * instances.
 */
#include "frmPassword.h"

#include "shared/AppContext.h"

namespace rights {

frmPassword::frmPassword(QWidget* parent)
    : PasswordDialog(QStringLiteral("frmPassword"), {QStringLiteral("46")}, parent) {}

frmPassword& frmPassword::instance() { return shared::app().state.instances.get<frmPassword>(); }

}  // namespace rights
