/*
 * Builds the window on BuildFilesWindow with false as its first argument and fetches its instance
 * from the application state.
 */
#include "frmBuildFilesNew.h"

#include "shared/AppContext.h"

namespace reference {

frmBuildFilesNew::frmBuildFilesNew(QWidget* parent) : BuildFilesWindow(false, parent) {
    setObjectName(QStringLiteral("frmBuildFilesNew"));
}

frmBuildFilesNew& frmBuildFilesNew::instance() {
    return shared::app().state.instances.get<frmBuildFilesNew>();
}

}  // namespace reference
