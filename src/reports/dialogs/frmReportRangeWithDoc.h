#pragma once

#include "ReportDialog.h"

class QRadioButton;

namespace reports {

// The doctors' receivables of in- and out-patients (IsReceivable) by patient type, member type
// and optionally one doctor, and the patients with the insurer's claims of one doctor.
class frmReportRangeWithDoc : public NumberedReportDialog {
  public:
    frmReportRangeWithDoc();

    bool IsReceivable() const { return IsReceivable_; }
    void setIsReceivable(bool value) { IsReceivable_ = value; }

    QPointer<QCheckBox> chkPerDoctor;
    QPointer<QLineEdit> txtDoctorID;
    QPointer<QPushButton> cmdDoctor;
    QPointer<QLineEdit> txtDoctor;
    QPointer<QRadioButton> optInPatient;
    QPointer<QRadioButton> optOutPatient;
    QPointer<QRadioButton> optBoth;

    void cmdDoctor_Click();
    void cmdGenerate_Click();

  protected:
    void buildUi(QDialog& w, QVBoxLayout& layout) override;
    void load() override;
    bool ownRequest(const QString& key, const QVariant& value) override;

  private:
    bool IsReceivable_ = false;
};

}  // namespace reports
