#pragma once

#include "ReportDialog.h"

namespace reports {

// One month's report: the details (1) and summary (2) of the monthly transmittals, the monthly
// statistical report (3), the monthly deductions and payments (4) and the patient admission
// registry (5, in-patients "I" or out-patients "O").
class frmReportByMonth : public NumberedReportDialog {
  public:
    frmReportByMonth();

    QString PatientType() const { return PatientType_; }
    void setPatientType(const QString& value) { PatientType_ = value; }

    QPointer<QDateEdit> dtpReportMonth;
    void cmdOptions_Click(int index) override;

  protected:
    void buildUi(QDialog& w, QVBoxLayout& layout) override;
    void load() override;
    bool ownRequest(const QString& key, const QVariant& value) override;

  private:
    QString PatientType_;
};

}  // namespace reports
