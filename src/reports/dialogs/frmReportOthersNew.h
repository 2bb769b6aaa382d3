#pragma once

#include "ReportDialog.h"

namespace reports {

// The newer general report dialog: the daily deductions and claims (through the user's rows of a
// work table), the payment summary of one site, the payment performance, the unpaid, underpaid
// and unallocated-payment reports, the unclaimed refunds, the Form 2 print tracking, the unpaid
// claims in the new format and the aging by member type.
class frmReportOthersNew : public NumberedReportDialog {
  public:
    frmReportOthersNew();

    void cmdGenerate_Click();

  protected:
    void buildUi(QDialog& w, QVBoxLayout& layout) override;
    void load() override;

  private:
};

}  // namespace reports
