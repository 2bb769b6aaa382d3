#pragma once

#include "BuildFilesWindow.h"

namespace reference {

// The charge-item classification window: types and categories A to D.
class frmBuildFilesNew : public BuildFilesWindow {
    Q_OBJECT
  public:
    explicit frmBuildFilesNew(QWidget* parent = nullptr);
    static frmBuildFilesNew& instance();
};

}  // namespace reference
