#pragma once

#include "ReportDialog.h"

namespace reports {

// The general report dialog: a period and a Type box shared by thirty-six report variants,
// among them the daily deductions (through the user's rows of a work table), the claim status
// window and the hemodialysis ledger of a claim.
class frmReportOthers : public NumberedReportDialog {
  public:
    frmReportOthers();
    ~frmReportOthers() override;

    QString IdNum() const { return IdNum_; }
    void setIdNum(const QString& value) { IdNum_ = value; }
    int strtype() const { return strtype_; }
    void setstrtype(int value) { strtype_ = value; }
    int PatientType() const { return PatientType_.toInt(); }
    void setPatientType(int value) { PatientType_ = QString::number(value); }
    QString ClericalError() const { return ClericalError_; }
    void setClericalError(const QVariant& value) { ClericalError_ = value.toString(); }
    QString AdditionalDoc() const { return AdditionalDoc_; }
    void setAdditionalDoc(const QVariant& value) { AdditionalDoc_ = value.toString(); }

    QPointer<QGroupBox> fraType;
    // The Type box: "INPATIENT", "ER/ HEMO", "ALL".
    QPointer<QComboBox> typeList_;

    void cmdGenerate_Click();

  protected:
    void buildUi(QDialog& w, QVBoxLayout& layout) override;
    void load() override;
    bool ownRequest(const QString& key, const QVariant& value) override;

  private:
    // The position of the Type entry picked, counted from 1; 0 when none is.
    int typePosition() const;

    QString IdNum_;
    int strtype_ = 0;
    QString PatientType_;
    QString ClericalError_, AdditionalDoc_;
};

}  // namespace reports
