#pragma once

#include "ReportDialog.h"

namespace reports {

// "Daily Report": the older one-day form of the general report dialog's first five variants.
// Nothing in the program opens it.
class frmDailyReport : public ReportDialog {
  public:
    frmDailyReport();

    int ReportType() const { return ReportType_; }
    void setReportType(int value) { ReportType_ = value; }

    void cmdGenerate_Click();

  protected:
    void buildUi(QDialog& w, QVBoxLayout& layout) override;
    void load() override;
    bool setOwnRequest(const QString& key, const QVariant& value) override;

  private:
    int ReportType_ = 0;
};

}  // namespace reports
