#pragma once

#include "ReportDialog.h"

namespace reports {

// "Monthly Receivable": the claims register summary of a range of months for one member type.
class frmReportMonthMember : public NumberedReportDialog {
  public:
    frmReportMonthMember();

    QPointer<QPushButton> cmdGeneratePart2;

    void cmdGenerate_Click();

  protected:
    void buildUi(QDialog& w, QVBoxLayout& layout) override;
    void load() override;

  private:
};

}  // namespace reports
