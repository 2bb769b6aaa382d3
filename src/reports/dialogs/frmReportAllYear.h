#pragma once

#include "ReportDialog.h"

namespace reports {

// The yearly aging reports of all patients (1, 3 to 7) and the DOH report of a period (2).
class frmReportAllYear : public NumberedReportDialog {
  public:
    frmReportAllYear();

    QPointer<QDateEdit> dpYear;

    virtual void cmdGenerate_Click();

  protected:
    explicit frmReportAllYear(const DialogShape& shape);
    void buildUi(QDialog& w, QVBoxLayout& layout) override;
    void load() override;
    // Asks for the aging of a year: the first window's code, with the member type chosen.
    void requestAging(int code);
};

}  // namespace reports
