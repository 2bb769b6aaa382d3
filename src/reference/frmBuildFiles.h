#pragma once

#include "BuildFilesWindow.h"

namespace reference {

// The charge-item classification window in its older form: categories A to C and the NC mark of
// equipment items at site QOR.
class frmBuildFiles : public BuildFilesWindow {
    Q_OBJECT
  public:
    explicit frmBuildFiles(QWidget* parent = nullptr);
    static frmBuildFiles& instance();
};

}  // namespace reference
