#pragma once

#include "ReportDialog.h"

namespace reports {

// "Daily Report": the older one-day form of the general report dialog's first five variants.
// Nothing in the program opens it.
class frmDailyReport : public NumberedReportDialog {
  public:
    frmDailyReport();

    void cmdGenerate_Click();

  protected:
    void buildUi(QDialog& w, QVBoxLayout& layout) override;
    void load() override;

  private:
};

}  // namespace reports
