/*
 * Runs the payment reports for a member type, or all of them, over a period. The variant number
 * decides three things in turn: whether the user's work rows are needed, which procedure fills
 * them, and which window and code show the report. A variant found in the first switch goes to
 * frmView, one found in the second to frmView2, and one in neither shows nothing. Member type and
 * dates are read from the controls once, so the fill and the report get the same values.
 */
#include "frmReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "ReportRequest.h"
#include "reportviewer/frmView.h"
#include "reportviewer/frmView2.h"
#include "work_tables.h"

namespace reports {

// The updated form wins over the all-types form: type 3 with both flags gives
// "MedicRep_GetFullyPaidUpdated", while type 1 with only allMemberTypes gives
// "MedicRep_GetUnderPaidAll". Type 21 has a procedure only in its updated form.
QString paymentStatusProcedure(int reportType, bool updated, bool allMemberTypes) {
    static const char* const kinds[] = {"UnderPaid", "OverPaid", "FullyPaid", "UnPaid"};
    if (reportType == 21) return updated ? QStringLiteral("MedicRep_GetUnPaidUnderpaidUpdated") : QString();
    // Keeps the index reportType - 1 within the four names of the table.
    if (reportType < 1 || reportType > 4) return {};
    const QString base = QStringLiteral("MedicRep_Get") + QLatin1String(kinds[reportType - 1]);
    if (updated) return base + QStringLiteral("Updated");
    return allMemberTypes ? base + QStringLiteral("All") : base;
}

frmReport::frmReport() : NumberedReportDialog({"frmReport", "DodaRuzude Reports", 5400, 6120, 3840}) {}

bool frmReport::ownRequest(const QString& key, const QVariant& value) {
    // Both values live in the dialog object, not its window, so they hold from one opening to the
    // next until set again.
    if (key == QLatin1String("isUpdated"))
        setisUpdated(value.toBool());
    else if (key == QLatin1String("PatientType"))
        setPatientType(value.toString());
    else
        return false;
    return true;
}

void frmReport::buildUi(QDialog& w, QVBoxLayout& layout) {
    addMemberTypesAndPeriod(layout, true);
    QObject::connect(cmdGenerate, &QPushButton::clicked, &w, [this] { cmdGenerate_Click(); });
    addDescriptionFrame(layout);
}

void frmReport::load() {
    const char* caption = "DodaRuzude Reports";
    switch (ReportType_) {
        case 1:
            caption = "UnderPaid Report";
            break;
        case 2:
            caption = "OverPaid Report";
            break;
        case 3:
            caption = "FullyPaid Report";
            break;
        case 6:
            caption = "Aging Report";
            break;
        case 15:
            caption = "Claims in Progress Report";
            break;
        default:
            break;
    }
    window_->setWindowTitle(QLatin1String(caption));
}

void frmReport::cmdGenerate_Click() {
    // Every member type, ticked, for every variant: the "Updated" fills and the claims in progress
    // read the code sent as the reports do.
    const QString code = memberTypeSent();
    const QString start = startDate();
    const QString end = endDate();
    const bool all = everyMemberType();
    // With every type ticked the list is not checked, so an empty list neither stops the report
    // nor brings up the message.
    if (!all && !haveMemberType()) return;
    generating([&] {
        const QString user = shared::employeeCode();
        std::optional<UserWorkRows> rows;
        const int variant = ReportType_;
        // Takes in every variant that paymentStatusProcedure can name, so rows is set whenever the
        // fill below runs. Variant 7 has no procedure and gets no fill.
        if ((variant >= 1 && variant <= 4) || variant == 7 || variant == 21)
            rows.emplace(QStringLiteral("MedicRep_DeleteUnderPaid"), user);
        const QString procedure = paymentStatusProcedure(variant, isUpdated_, all);
        if (!procedure.isEmpty()) rows->fill(procedure, {start, end, code, user});

        // Denied claims of every member type when all are asked for.
        const int sent = variant == 6 && all ? 8 : variant;
        int firstCode = 0;
        switch (variant) {
            case 1:
            case 2:
            case 3:
            case 6:
            case 7:
            case 9:
            case 10:
            case 12:
            case 13:
                // These variants share one code and are told apart by the report type sent with
                // it.
                firstCode = 5;
                break;
            case 21:
                firstCode = 78;
                break;
            default:
                break;
        }
        if (firstCode) {
            auto& view = reportviewer::frmView::instance();
            view.setReportType(sent);
            // The patient type is passed in the window's patient-name property.
            view.setPatientName(PatientType_);
            view.setStartDate(start);
            view.setCategory(QStringLiteral("2"));
            view.setEndDate(end);
            requestMemberType(view);
            view.setWhatReport(firstCode);
            requestReport(view);
        } else {
            int secondCode = 0;
            switch (variant) {
                case 4:
                    secondCode = 6;
                    break;
                case 14:
                    secondCode = 8;
                    break;
                case 15:
                    secondCode = 9;
                    break;
                case 17:
                case 18:
                case 19:
                case 20:
                    // Variants 17 to 20 become codes 22 to 25.
                    secondCode = variant + 5;
                    break;
                default:
                    break;
            }
            // Leaves without the release below, which loses nothing: each variant that prepared
            // rows (1 to 4, 7 and 21) has a code.
            if (!secondCode) return;
            auto& view2 = reportviewer::frmView2::instance();
            view2.setReportType(sent);
            if (variant == 4) {
                view2.setPatientName(PatientType_);
                view2.setCategory(QStringLiteral("2"));
            }
            view2.setStartDate(start);
            view2.setEndDate(end);
            requestMemberType(view2);
            view2.setWhatReport(secondCode);
            requestReport(view2);
        }
        if (rows) rows->release();
    });
}

}  // namespace reports
