#pragma once

#include "ReportDialog.h"

namespace reports {

// Reports by account: the refundable patients of a company or personal account (1) and the
// summary of the insurer's underpayments of all companies, one company or one patient (2).
class frmReportCompany : public NumberedReportDialog {
  public:
    frmReportCompany();

    QPointer<QComboBox> cboCompany;
    QPointer<QCheckBox> chkAll;
    QPointer<QCheckBox> chkPersonal;
    QPointer<QLineEdit> txtHospNum;
    QPointer<QComboBox> cboPrepared;
    QPointer<QComboBox> cboChecked;
    QPointer<QCheckBox> chkRefunded;

    void LoadUsersCombo();
    void LoadCompanyCombo(const QString& start, const QString& end);
    QString GetPatientName(const QString& hospNum) const;
    void cmdGenerate_Click();

  protected:
    void buildUi(QDialog& w, QVBoxLayout& layout) override;
    void load() override;

  private:
    void chkAll_Click();
    void chkPersonal_Click();
};

// A company list entry's name (its first 100 characters) and account (its last 10), trimmed.
QString companyName(const QString& entry);
QString companyAccount(const QString& entry, int width = 10);

}  // namespace reports
