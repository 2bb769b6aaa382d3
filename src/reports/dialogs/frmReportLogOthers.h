#pragma once

#include "frmReportLog.h"

namespace reports {

// The insurer's patients' logbook, detailed (1) or summary (another value), from a starting
// number, with the patients left from the month before, which the clerk may correct.
class frmReportLogOthers : public frmReportLog {
  public:
    frmReportLogOthers();

    QPointer<QLineEdit> txtPrevious;

    // The patients still confined at the end of the month before a date.
    QString GetRemainingPreviousMonth(const QString& date) const;
    void cmdGenerate_Click() override;

  protected:
    void buildUi(QDialog& w, QVBoxLayout& layout) override;
    void load() override;
};

}  // namespace reports
