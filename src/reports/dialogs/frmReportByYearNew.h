#pragma once

#include "frmReportNew.h"

namespace reports {

// The possible insurer charges of unpaid claims for one calendar year.
class frmReportByYearNew : public frmReportNew {
  public:
    frmReportByYearNew();

  protected:
    bool dpEndShown() const override { return false; }
    void load() override;
    QString periodStart() const override;
    QString periodEnd() const override;
    QString selectionCode() const override;
};

}  // namespace reports
