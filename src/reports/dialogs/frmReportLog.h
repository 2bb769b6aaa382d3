#pragma once

#include "ReportDialog.h"

namespace reports {

// The laboratory (1), X-ray (2) and operating-room (3) logbooks of a period, from a starting
// number; the logbook's rows of the user are prepared first.
class frmReportLog : public NumberedReportDialog {
  public:
    frmReportLog();

    virtual void cmdGenerate_Click();

  protected:
    explicit frmReportLog(const DialogShape& shape);
    void buildUi(QDialog& w, QVBoxLayout& layout) override;
    void load() override;
    // The starting number as sent: "1" written into the box first when it holds no number.
    QString takeStartingNumber();
    // Asks the first report window for a logbook of the period.
    void requestLogbook(int code);
};

}  // namespace reports
