#pragma once

#include "ReportDialog.h"

namespace reports {

// "OR Number": the payment summary of one official receipt; it closes after its report.
class frmOREntry : public ReportDialog {
  public:
    frmOREntry();

    void setReportType(int value) { ReportType_ = value; }

    QPointer<QLineEdit> txtORNumber;
    void cmdOptions_Click(int index) override;

  protected:
    void buildUi(QDialog& w, QVBoxLayout& layout) override;
    void load() override;
    bool setOwnRequest(const QString& key, const QVariant& value) override;

  private:
    int ReportType_ = 0;
};

}  // namespace reports
