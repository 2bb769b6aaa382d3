/*
 * Runs one-day reports: the variant number picks the window title, the work-table procedures and
 * the report window with its code. Variants 1 and 2 go to frmView2, 3 to 5 to frmView. Variants 1
 * and 4 first prepare the user's work rows, which are held until the report request has returned.
 */
#include "frmDailyReport.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "ReportRequest.h"
#include "reportviewer/frmView.h"
#include "reportviewer/frmView2.h"
#include "work_tables.h"

namespace reports {

frmDailyReport::frmDailyReport()
    : NumberedReportDialog({"frmDailyReport", "Daily Report", 5400, 5280, 3030}) {}

void frmDailyReport::buildUi(QDialog& w, QVBoxLayout& layout) {
    addPeriodFrame(layout, QStringLiteral("&Report Period"), false);
    addButtons(layout, QStringLiteral("Generate Report"));
    QObject::connect(cmdGenerate, &QPushButton::clicked, &w, [this] { cmdGenerate_Click(); });
}

void frmDailyReport::load() {
    // Variants without a caption here, 2 among them, keep the title "Daily Report" from the
    // design.
    const char* caption = nullptr;
    switch (ReportType_) {
        case 1:
            caption = "Medicare Deductions/Claims";
            break;
        case 3:
            caption = "Medicare Aging Report";
            break;
        case 4:
            caption = "Daily Medicare Deductions";
            break;
        case 5:
            caption = "Payment Summary";
            break;
        default:
            break;
    }
    if (caption) window_->setWindowTitle(QLatin1String(caption));
}

void frmDailyReport::cmdGenerate_Click() {
    // The branches below rely on this range: their last cases take whatever number is left.
    if (ReportType_ < 1 || ReportType_ > 5) return;
    // The one date is the report's whole period: start and end alike.
    const QString day = startDate();
    generating([&] {
        const QString user = shared::employeeCode();
        // Stays empty for variants 2, 3 and 5, which read no rows prepared here.
        std::optional<UserWorkRows> rows;
        if (ReportType_ == 1 || ReportType_ == 4) {
            rows.emplace(QStringLiteral("MedicRep_DeleteDailyMedicare"), user);
            // The two procedures differ in parameters: variant 4 passes the day twice, as start
            // and end, variant 1 once.
            rows->fill(ReportType_ == 1 ? QStringLiteral("MedicRep_DailyMedicare")
                                        : QStringLiteral("MedicRep_DailyMedicareActual"),
                       ReportType_ == 1 ? db::Params{day, user} : db::Params{day, day, user});
        }
        if (ReportType_ <= 2) {
            auto& view2 = reportviewer::frmView2::instance();
            view2.setWhatReport(31);
            view2.setUserID(user);
            view2.setStartDate(day);
            view2.setEndDate(day);
            requestReport(view2);
        } else {
            auto& view = reportviewer::frmView::instance();
            // Variant 3 gives code 9, 4 gives 12 and 5 gives 13.
            view.setWhatReport(ReportType_ == 3 ? 9 : ReportType_ == 4 ? 12 : 13);
            if (ReportType_ == 4) view.setUserID(user);
            view.setStartDate(day);
            view.setEndDate(day);
            if (ReportType_ == 5) setEveryMemberType(view);
            requestReport(view);
        }
        // Released only after requestReport returns, so the rows are there for as long as the
        // report is open.
        if (rows) rows->release();
    });
}

}  // namespace reports
