#pragma once

#include "ReportDialog.h"

namespace reports {

// "Report Date Entry": one day's report, chosen by a letter: the filed claims of in-patients (A)
// and out-patients (B), the day's discharges (C), the daily census of in-patients (D) and
// out-patients (E), the service patients (F) and the transaction logs (G).
class frmReportDate : public ReportDialog {
  public:
    frmReportDate();

    QString ReportType() const { return ReportType_; }
    void setReportType(const QString& value) { ReportType_ = value; }

    QPointer<QDateEdit> dtpReportDate;
    void cmdOptions_Click(int index) override;

  protected:
    void buildUi(QDialog& w, QVBoxLayout& layout) override;
    void load() override;
    bool setOwnRequest(const QString& key, const QVariant& value) override;

  private:
    QString ReportType_;
};

}  // namespace reports
