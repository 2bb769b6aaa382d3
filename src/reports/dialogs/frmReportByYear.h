#pragma once

#include "frmReportAllYear.h"

namespace reports {

// The yearly aging of one member type: by year (1) or by transmittal year (another value).
class frmReportByYear : public frmReportAllYear {
  public:
    frmReportByYear();

    void cmdGenerate_Click() override;

  protected:
    void load() override;
};

}  // namespace reports
