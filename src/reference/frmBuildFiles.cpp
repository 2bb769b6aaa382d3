/*
 * Builds the window on BuildFilesWindow with true as its first argument and hands out the
 * application's instance.
 */
#include "frmBuildFiles.h"

#include "shared/AppContext.h"

namespace reference {

frmBuildFiles::frmBuildFiles(QWidget* parent) : BuildFilesWindow(true, parent) {
    setObjectName(QStringLiteral("frmBuildFiles"));
}

frmBuildFiles& frmBuildFiles::instance() { return shared::app().state.instances.get<frmBuildFiles>(); }

}  // namespace reference
