#pragma once

#include "ReportDispatch.h"

namespace reports {

// The program's targets of the report window's entries: the report dialogs, the report windows,
// the blank-form print and the other windows.
class ReportTargets : public DispatchTargets {
  public:
    void set(const QString& target, const QString& key, const QVariant& value) override;
    void show(const QString& target) override;

  private:
    int blankForm_ = 0;
    bool hourglass_ = false;
};

}  // namespace reports
