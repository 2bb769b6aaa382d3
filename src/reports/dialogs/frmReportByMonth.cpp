/*
 * Runs the monthly reports from a single picked date. Types 1 to 3 go to frmView, 4 and 5 to
 * frmView2. Types 1 and 2 send the picked date itself, while 3 to 5 send a start and an end worked
 * out from it by monthStart and monthEnd. After a report the dialog stays open; Cancel closes it.
 */
#include "frmReportByMonth.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogRules.h"
#include "ReportRequest.h"
#include "platform/ui/Dialogs.h"
#include "reportviewer/frmView.h"
#include "reportviewer/frmView2.h"
#include "shared/AppContext.h"

namespace reports {

frmReportByMonth::frmReportByMonth()
    : NumberedReportDialog({"frmReportByMonth", "Monthly Report", 4800, 2970, 1755, /*escCloses=*/false}) {}

bool frmReportByMonth::ownRequest(const QString& key, const QVariant& value) {
    if (key == QLatin1String("PatientType")) {
        setPatientType(value.toString());
        return true;
    }
    return false;
}

void frmReportByMonth::buildUi(QDialog&, QVBoxLayout& layout) {
    // The helper also makes OK and Cancel and ties them to cmdOptions_Click, so nothing is
    // connected here.
    dtpReportMonth =
        addDateWithOptions(layout, QStringLiteral("Report Month"), QStringLiteral("dtpReportMonth"));
    addDescriptionFrame(layout);
}

void frmReportByMonth::load() {
    dtpReportMonth->setDate(shared::workstationDate());
    // Types 3 to 5 share the general title.
    window_->setWindowTitle(ReportType_ == 1 ? QStringLiteral("Details of Monthly Transmittal")
                            : ReportType_ == 2
                                ? QStringLiteral("Summary of Monthly Transmittal by Month of Discharged")
                                : QStringLiteral("Monthly Report"));
}

void frmReportByMonth::cmdOptions_Click(int index) {
    if (index == 1) {
        window_->reject();
        return;
    }
    // Lets the last branch below treat anything that is not 4 as 5.
    if (ReportType_ < 1 || ReportType_ > 5) return;
    const QDate picked = dtpReportMonth->date();
    const QString start = reportDateText(monthStart(picked));
    const QString end = reportDateText(monthEnd(picked));
    generating([&] {
        if (ReportType_ <= 3) {
            auto& view = reportviewer::frmView::instance();
            if (ReportType_ == 3) {
                view.setStartDate(start);
                view.setEndDate(end);
                view.setWhatReport(52);
            } else {
                view.setStartDate(reportDateText(picked));
                // Types 1 and 2 share code 50, so the type must go along to tell details from
                // summary.
                view.setReportType(ReportType_);
                view.setWhatReport(50);
            }
            requestReport(view);
            // Leaves only the generate step, before the frmView2 part meant for types 4 and 5.
            return;
        }
        auto& view2 = reportviewer::frmView2::instance();
        view2.setStartDate(start);
        view2.setEndDate(end);
        if (ReportType_ == 5) view2.setPatientType(PatientType_);
        // Type 4 gives code 14 and type 5 gives 33; only 5 sends a patient type.
        view2.setWhatReport(ReportType_ == 4 ? 14 : 33);
        requestReport(view2);
    });
}

}  // namespace reports
