/*
 * Sends fifteen report variants to three report windows from one period and one member type.
 * Generate checks the variant and the member type first, then handles the variants in groups, each
 * group returning once its report is requested: 1 to 6 through work-table rows, 7 on the first
 * window, 14 and 15 on the third, and the remaining 8 to 13 on the second. The order of these
 * groups matters, since the last one relies on the others having left.
 */
#include "frmReportOthersNew.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "ReportRequest.h"
#include "reportviewer/frmView.h"
#include "reportviewer/frmView2.h"
#include "reportviewer/frmView3.h"
#include "work_tables.h"

namespace reports {

frmReportOthersNew::frmReportOthersNew()
    : NumberedReportDialog({"frmReportOthersNew", "Medicare Logbook", 5400, 3165, 1905}) {}

void frmReportOthersNew::buildUi(QDialog& w, QVBoxLayout& layout) {
    addMemberTypeFrame(layout, QStringLiteral("Frame1"), QStringLiteral("Type"), false);
    addPeriodFrame(layout, QStringLiteral("&Report Period"));
    addButtons(layout, QStringLiteral("Generate Report"));
    QObject::connect(cmdGenerate, &QPushButton::clicked, &w, [this] { cmdGenerate_Click(); });
    addDescriptionFrame(layout);
}

void frmReportOthersNew::load() {
    // Finds the frame by the object name given in buildUi. The result is used unchecked, so the
    // two names must stay the same.
    window_->findChild<QGroupBox*>(QStringLiteral("Frame1"))->setEnabled(true);
    const char* caption = nullptr;
    switch (ReportType_) {
        case 1:
            caption = "Medicare Deductions/Claims";
            break;
        case 8:
            caption = "Claims Payment Performance";
            break;
        case 9:
            caption = "UNPAID REPORT BY DISCHARGED DATE";
            break;
        case 10:
            caption = "UNDERPAID REPORT BY DISCHARGED DATE";
            break;
        case 11:
            caption = "UNALLOCATED PAYMENT REPORT";
            break;
        case 12:
            caption = "REPORT ON UNCLAIMED REFUNDS";
            break;
        default:
            break;
    }
    if (caption) window_->setWindowTitle(QLatin1String(caption));
}

void frmReportOthersNew::cmdGenerate_Click() {
    const int variant = ReportType_;
    // This range check is what lets the final default case stand for variant 13 alone.
    if (variant < 1 || variant > 15) return;
    // Only these two variants send the chosen member type, so only they insist on one.
    if ((variant == 12 || variant == 15) && !haveMemberType()) return;
    const QString start = startDate();
    const QString end = endDate();
    const QString code = memberTypePosition();
    generating([&] {
        if (variant <= 6) {
            const QString user = shared::employeeCode();
            // Variants 1 and 2 use the first procedure, 3 and 5 the in-patient one, and 4 and 6
            // the out-patient one.
            const char* procedure = variant <= 2                   ? "MedicRep_DailyMedicareNew"
                                    : variant == 3 || variant == 5 ? "MedicRep_IPDailyMedicareNew"
                                                                   : "MedicRep_OPDailyMedicareNew";
            UserWorkRows rows(QStringLiteral("MedicRep_DeleteDailyMedicare"), user);
            // The rows must be in place before the report is requested, and stay until it returns.
            // The user code given to the report is the one they were filled under.
            rows.fill(QLatin1String(procedure), {start, end, user});
            auto& view = reportviewer::frmView::instance();
            view.setWhatReport(29);
            view.setUserID(user);
            view.setStartDate(start);
            view.setEndDate(end);
            // The variant itself goes along as the report type, so 3 and 5 stay distinct although
            // the same procedure fills their rows.
            view.setReportType(variant);
            requestReport(view);
            rows.release();
            return;
        }
        if (variant == 7) {
            auto& view = reportviewer::frmView::instance();
            view.setWhatReport(13);
            view.setStartDate(start);
            view.setEndDate(end);
            setEveryMemberType(view);
            requestReport(view);
            return;
        }
        if (variant >= 14) {
            auto& view3 = reportviewer::frmView3::instance();
            view3.setWhatReport(variant == 14 ? 11 : 17);
            if (variant == 15) view3.setReportType(1);
            view3.setStartDate(start);
            view3.setEndDate(end);
            if (variant == 15) view3.setMemberType(code);
            requestReport(view3);
            return;
        }
        auto& view2 = reportviewer::frmView2::instance();
        switch (variant) {
            case 8:
                view2.setWhatReport(10);
                break;
            case 9:
            case 10:
            case 11:
                view2.setWhatReport(11);
                // Variants 9, 10 and 11 share one report and become its types 1, 2 and 3.
                view2.setReportType(variant - 8);
                break;
            case 12:
                view2.setWhatReport(18);
                break;
            default:
                // Variant 13, which is sent no title below.
                view2.setWhatReport(27);
                break;
        }
        view2.setStartDate(start);
        view2.setEndDate(end);
        static const char* const titles[] = {"Claims Payment Performance", "UNPAID REPORT BY DISCHARGED DATE",
                                             "UNDERPAID REPORT BY DISCHARGED DATE",
                                             "UNALLOCATED PAYMENT REPORT", "REPORT ON UNCLAIMED REFUNDS"};
        // The titles start at variant 8, so 8 reads entry 0 and 12 reads entry 4. The check keeps
        // 13 from reading past the five entries.
        if (variant <= 12) view2.setTitle(QLatin1String(titles[variant - 8]));
        if (variant == 12) view2.setMedicType(code);
        requestReport(view2);
    });
}

}  // namespace reports
