#pragma once

#include "ReportDialog.h"

class QRadioButton;

namespace reports {

// One site's logbooks: the admission logbook (1) and the laboratory logbook of in-patients or
// out-patients (2), from a starting case and page.
class frmReportLogQEL : public NumberedReportDialog {
  public:
    frmReportLogQEL();

    QPointer<QGroupBox> fraPatientType;
    QPointer<QRadioButton> optInpatient;
    QPointer<QRadioButton> optOutpatient;
    QPointer<QLineEdit> txtStartCase;
    QPointer<QLineEdit> txtStartPage;

    void cmdGenerate_Click();

  protected:
    void buildUi(QDialog& w, QVBoxLayout& layout) override;
    void load() override;

  private:
    void captionByPatientType();
};

// A starting case or page as sent: the text when it reads as a number, else "0".
QString numberOrZero(const QString& text);

}  // namespace reports
