/*
 * Reuses the logbook dialog for two further logbooks, requesting report code 34 directly without
 * filling logbook rows first; ReportType_ tells the two apart.
 */
#include "frmReportLogNew.h"

#include <QDialog>

namespace reports {

frmReportLogNew::frmReportLogNew()
    : frmReportLog(DialogShape{"frmReportLogNew", "Medicare Logbook", 5400, 5295, 3270}) {}

void frmReportLogNew::load() {
    if (ReportType_ == 1) window_->setWindowTitle(QStringLiteral("ADMISSION LOGBOOK"));
    if (ReportType_ == 2) window_->setWindowTitle(QStringLiteral("EMERGENCY ROOM LOGBOOK"));
}

void frmReportLogNew::cmdGenerate_Click() {
    generating([this] { requestLogbook(34); });
}

}  // namespace reports
