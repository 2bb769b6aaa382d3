/*
 * Takes one date and requests the daily report that a letter selects. The letter arrives through
 * setOwnRequest or setReportType, and cmdOptions_Click turns it into a report code on one of two
 * shared report windows. It should be set before load(), which reads it for the title.
 */
#include "frmReportDate.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogRules.h"
#include "ReportRequest.h"
#include "platform/ui/Dialogs.h"
#include "report_store.h"
#include "reportviewer/frmView.h"
#include "reportviewer/frmView3.h"
#include "shared/AppContext.h"

namespace reports {

frmReportDate::frmReportDate()
    : ReportDialog({"frmReportDate", "Report Date Entry", 4800, 3000, 1740, /*escCloses=*/false}) {}

// Accepts the "ReportType" key alone and returns false for other keys, leaving them unhandled
// here.
bool frmReportDate::setOwnRequest(const QString& key, const QVariant& value) {
    if (key != QLatin1String("ReportType")) return false;
    setReportType(value.toString());
    return true;
}

void frmReportDate::buildUi(QDialog&, QVBoxLayout& layout) {
    dtpReportDate =
        addDateWithOptions(layout, QStringLiteral("Report Date"), QStringLiteral("dtpReportDate"));
    addDescriptionFrame(layout);
}

void frmReportDate::load() {
    dtpReportDate->setDate(shared::workstationDate());
    if (ReportType_ == QLatin1String("A")) window_->setWindowTitle(QStringLiteral("Filed Medicare Claims"));
}

void frmReportDate::cmdOptions_Click(int index) {
    // Index 1 closes the dialog as rejected; another index goes on to the report.
    if (index == 1) {
        window_->reject();
        return;
    }
    const QString day = reportDateText(dtpReportDate->date());
    const QString type = ReportType_;
    generating([&] {
        auto& view = reportviewer::frmView::instance();
        auto& view3 = reportviewer::frmView3::instance();
        if (type == QLatin1String("A") || type == QLatin1String("B")) {
            view.setStartDate(day);
            view.strtype = type == QLatin1String("A") ? QStringLiteral("1") : QStringLiteral("2");
            view.setWhatReport(42);
        } else if (type == QLatin1String("C")) {
            // The day's discharges are prepared before the view is asked for the report, and for
            // the same day text.
            store::prepareDailyDischarges(day);
            view.setStartDate(day);
            view.setWhatReport(43);
        } else if (type == QLatin1String("D") || type == QLatin1String("E")) {
            view.setReportType(type == QLatin1String("D") ? 1 : 2);
            view.setWhatReport(67);
            // This report takes a period, so a single day is sent as both its start and its end.
            view.setStartDate(day);
            view.setEndDate(day);
        } else if (type == QLatin1String("F") || type == QLatin1String("G")) {
            view3.setWhatReport(type == QLatin1String("F") ? 12 : 22);
            view3.setStartDate(day);
            // F and G go to the second window. The return that follows keeps the shared request at
            // the end from also opening the first one.
            requestReport(view3);
            return;
        } else {
            // An unknown or empty letter requests nothing.
            return;
        }
        requestReport(view);
    });
}

}  // namespace reports
