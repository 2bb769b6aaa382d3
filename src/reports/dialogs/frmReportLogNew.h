#pragma once

#include "frmReportLog.h"

namespace reports {

// The admission (1) and emergency-room (2) logbooks of the insurer's patients, from a starting
// number.
class frmReportLogNew : public frmReportLog {
  public:
    frmReportLogNew();

    void cmdGenerate_Click() override;

  protected:
    void load() override;
};

}  // namespace reports
