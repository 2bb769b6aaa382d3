#pragma once

#include "ReportDialog.h"

class QRadioButton;

namespace reports {

// "DATE RANGE": the financial reports on unclaimed refunds by date of payment (11), by discharge
// date (12) and by account (13), in the old or new format.
class frmReportFinancial : public NumberedReportDialog {
  public:
    frmReportFinancial();

    QPointer<QGroupBox> Frame1;
    QPointer<QRadioButton> optCompany;
    QPointer<QRadioButton> optPersonal;
    QPointer<QComboBox> cboCompany;
    QPointer<QRadioButton> optAll;
    QPointer<QRadioButton> optPaid;
    QPointer<QRadioButton> optUnPaid;
    QPointer<QRadioButton> optRefund;
    QPointer<QRadioButton> OptOld;
    QPointer<QRadioButton> OptNew;

    void LoadCompanyCombo();
    void cmdGenerate_Click();

  protected:
    void buildUi(QDialog& w, QVBoxLayout& layout) override;
    void load() override;

  private:
};

}  // namespace reports
