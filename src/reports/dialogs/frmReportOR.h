#pragma once

#include "ReportDialog.h"

class QLabel;

namespace reports {

// "Operations": the monthly operating-room report for a date and an operating-room section. The
// report reads the chosen date and section back from the dialog.
class frmReportOR : public NumberedReportDialog {
  public:
    frmReportOR();
    ~frmReportOR() override;

    QString ReportDate() const { return ReportDate_; }
    void setReportDate(const QString& value) { ReportDate_ = value; }
    QString SectionID() const { return SectionID_; }
    void setSectionID(const QString& value) { SectionID_ = value; }

    QPointer<QComboBox> cmbOption;
    QPointer<QDateEdit> dtDate;

    void LoadOptionCombo();
    void cmdGenerate_Click();

  protected:
    void buildUi(QDialog& w, QVBoxLayout& layout) override;
    void load() override;

  private:
    QString ReportDate_, SectionID_;
};

// Loads the animation clip of the program folder into a label; a missing clip shows nothing.
void loadAnimationClip(QLabel& animation);

}  // namespace reports
