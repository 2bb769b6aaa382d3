/*
 * Runs a dialog with just a period, whose report type decides both the window and the report. Type
 * 1 asks the third window for report 23, and type 2 asks the first window for report 68. Generate
 * does nothing for other types.
 */
#include "frmReportOthers1.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "ReportRequest.h"
#include "reportviewer/frmView.h"
#include "reportviewer/frmView3.h"

namespace reports {

frmReportOthers1::frmReportOthers1()
    : NumberedReportDialog({"frmReportOthers1", "Form1", 5400, 2450, 2450}) {}

void frmReportOthers1::buildUi(QDialog& w, QVBoxLayout& layout) {
    addPeriodFrame(layout, QStringLiteral("&Report Period"));
    addButtons(layout, QStringLiteral("Generate Report"));
    QObject::connect(cmdGenerate, &QPushButton::clicked, &w, [this] { cmdGenerate_Click(); });
    addDescriptionFrame(layout);
}

void frmReportOthers1::load() {
    // The description is read but the window keeps its height: the frame stays out of view.
    frmDescription->hide();
    // Type 2 keeps the title the window was built with.
    if (ReportType_ == 1) window_->setWindowTitle(QStringLiteral("Medicare Deductions/Claims"));
}

void frmReportOthers1::cmdGenerate_Click() {
    if (ReportType_ != 1 && ReportType_ != 2) return;
    generating([this] {
        if (ReportType_ == 1) {
            auto& view3 = reportviewer::frmView3::instance();
            view3.setWhatReport(23);
            view3.setStartDate(startDate());
            view3.setEndDate(endDate());
            requestReport(view3);
            return;
        }
        auto& view = reportviewer::frmView::instance();
        // The report type tells apart the uses of report 68: the general dialog asks for it with 1
        // and 3.
        view.setReportType(2);
        view.setWhatReport(68);
        view.setStartDate(startDate());
        view.setEndDate(endDate());
        requestReport(view);
    });
}

}  // namespace reports
