/*
 * Binds the shared password dialog to departments "8" and "00", and fetches the window from the
 * program's shared instances.
 */
#include "frmDeletePassword.h"

#include "shared/AppContext.h"

namespace rights {

frmDeletePassword::frmDeletePassword(QWidget* parent)
    : PasswordDialog(QStringLiteral("frmDeletePassword"), {QStringLiteral("8"), QStringLiteral("00")},
                     parent) {}

frmDeletePassword& frmDeletePassword::instance() {
    return shared::app().state.instances.get<frmDeletePassword>();
}

}  // namespace rights
