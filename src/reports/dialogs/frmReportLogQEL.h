#pragma once

#include "ReportDialog.h"

class QRadioButton;

namespace reports {

// One site's logbooks: the admission logbook (1) and the laboratory logbook of in-patients or
// out-patients (2), from a starting case and page.
class frmReportLogQEL : public ReportDialog {
  public:
    frmReportLogQEL();

    int ReportType() const { return ReportType_; }
    void setReportType(int value) { ReportType_ = value; }

    QPointer<QGroupBox> fraPatientType;
    QPointer<QRadioButton> optInpatient;
    QPointer<QRadioButton> optOutpatient;
    QPointer<QLineEdit> txtStartCase;
    QPointer<QLineEdit> txtStartPage;

    void cmdGenerate_Click();

  protected:
    void buildUi(QDialog& w, QVBoxLayout& layout) override;
    void load() override;
    bool setOwnRequest(const QString& key, const QVariant& value) override;

  private:
    void captionByPatientType();
    int ReportType_ = 0;
};

// A starting case or page as sent: the text when it reads as a number, else "0".
QString numberOrZero(const QString& text);

}  // namespace reports
