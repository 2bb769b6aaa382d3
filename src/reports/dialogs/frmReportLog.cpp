/*
 * Requests a logbook for a period, numbered from a chosen start. cmdGenerate_Click() fills the
 * user's logbook rows and then has requestLogbook() pass the settings to the shared frmView.
 * Derived dialogs come in through the protected constructor and reuse these steps with their own
 * report codes.
 */
#include "frmReportLog.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogRules.h"
#include "ReportRequest.h"
#include "reportviewer/frmView.h"
#include "work_tables.h"

namespace reports {

frmReportLog::frmReportLog()
    : frmReportLog(DialogShape{"frmReportLog", "Medicare Logbook", 5400, 5385, 3390}) {}

frmReportLog::frmReportLog(const DialogShape& shape) : NumberedReportDialog(shape) {}

void frmReportLog::buildUi(QDialog& w, QVBoxLayout& layout) {
    addPeriodFrame(layout, QStringLiteral("&Report Period"));
    addStartingNumber(layout)->setObjectName(QStringLiteral("Frame1"));
    addButtons(layout, QStringLiteral("&Generate Report"));
    // The call is virtual, so a derived dialog that keeps this buildUi() gets its own
    // cmdGenerate_Click() from the same button.
    QObject::connect(cmdGenerate, &QPushButton::clicked, &w, [this] { cmdGenerate_Click(); });
    addDescriptionFrame(layout);
}

void frmReportLog::load() {
    window_->setWindowTitle(ReportType_ == 1   ? QStringLiteral("Laboratory Logbook")
                            : ReportType_ == 2 ? QStringLiteral("X-Ray Logbook")
                                               : QStringLiteral("Operating Logbook"));
}

QString frmReportLog::takeStartingNumber() {
    const QString number = startingNumber(txtNumber->text());
    // Shows the user the number that is really sent, and leaves the box alone when it already
    // matches.
    if (number != txtNumber->text()) txtNumber->setText(number);
    return number;
}

void frmReportLog::requestLogbook(int code) {
    auto& view = reportviewer::frmView::instance();
    view.setWhatReport(code);
    view.setReportType(ReportType_);
    view.setStartCount(takeStartingNumber());
    // The month title follows the end date, so a period from 20 January to 10 February is titled
    // for February.
    view.setMonth(monthTitle(dpEnd->date()));
    view.setStartDate(startDate());
    view.setEndDate(endDate());
    requestReport(view);
}

void frmReportLog::cmdGenerate_Click() {
    generating([this] {
        fillLogbook(ReportType_, startDate(), endDate(), shared::employeeCode());
        requestLogbook(7);
    });
}

}  // namespace reports
