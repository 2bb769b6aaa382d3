#pragma once

#include "ReportDialog.h"

namespace reports {

// "Monthly Receivable": the claims register summary of a range of months for one member type.
class frmReportMonthMember : public ReportDialog {
  public:
    frmReportMonthMember();

    int ReportType() const { return ReportType_; }
    void setReportType(int value) { ReportType_ = value; }

    QPointer<QPushButton> cmdGeneratePart2;

    void cmdGenerate_Click();

  protected:
    void buildUi(QDialog& w, QVBoxLayout& layout) override;
    void load() override;
    bool setOwnRequest(const QString& key, const QVariant& value) override;

  private:
    int ReportType_ = 0;
};

}  // namespace reports
