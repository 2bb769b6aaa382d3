/*
 * Turns a report type number and a period into a request to one of three report windows. Generate
 * first looks the type up in a table of plain requests to the first window; types not found there
 * go to a switch that covers the second and third windows and the special cases. The Type box is
 * read in two ways: its text through a callback registered for the dialog's lifetime, and its
 * position as a number sent with types 38 to 40. The windows are reached through instance(), so
 * values are set on them before requestReport is called.
 */
#include "frmReportOthers.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "ReportRequest.h"
#include "reportviewer/ReportGlobals.h"
#include "reportviewer/frmView.h"
#include "reportviewer/frmView2.h"
#include "reportviewer/frmView3.h"
#include "work_tables.h"

namespace reports {

namespace {

// The variants of the general dialog that ask the first report window for a code, with the
// report type (0: not set) and title they add to the period.
struct GeneralViewRequest {
    int variant;
    int code;
    int reportType;
    const char* title;
};

// Several variants share a code and differ in what goes with it: 13 and 17 both ask for code 49
// with report type 1, but with title "1" and "2". A variant listed here never reaches the switch
// in cmdGenerate_Click.
const GeneralViewRequest kGeneralViewRequests[] = {
    {5, 13, 0, nullptr},  {6, 16, 0, nullptr},  {7, 19, 0, nullptr},
    {8, 28, 0, nullptr},  {9, 32, 0, nullptr},  {10, 33, 0, nullptr},
    {11, 36, 0, nullptr}, {13, 49, 1, "1"},     {14, 47, 0, "UNTAGGED CLAIMS"},
    {15, 49, 2, "1"},     {16, 49, 2, "2"},     {17, 49, 1, "2"},
    {18, 50, 3, nullptr}, {19, 59, 0, nullptr}, {20, 63, 0, nullptr},
    {21, 68, 1, nullptr}, {23, 68, 3, nullptr}, {24, 70, 1, nullptr},
    {25, 70, 2, nullptr}, {26, 71, 0, nullptr},
};

}  // namespace

// The callback returns the text as shown, typed text included. typeList_ is a QPointer that turns
// null when the box is destroyed, so a call made after that gets an empty string.
frmReportOthers::frmReportOthers()
    : NumberedReportDialog({"frmReportOthers", "Medicare Logbook", 5400, 5280, 3030}) {
    reportviewer::GeneralReportTypeReadback() = [this] {
        return typeList_ ? typeList_->currentText() : QString();
    };
}

// The callback captures this, so it has to go before the dialog does.
frmReportOthers::~frmReportOthers() { reportviewer::GeneralReportTypeReadback() = nullptr; }

// Returning false tells the caller that the key is not one of this dialog's own. A value that is
// not a number becomes 0 for the two integer keys.
bool frmReportOthers::ownRequest(const QString& key, const QVariant& value) {
    if (key == QLatin1String("PatientType"))
        setPatientType(value.toInt());
    else if (key == QLatin1String("IdNum"))
        setIdNum(value.toString());
    else if (key == QLatin1String("strtype"))
        setstrtype(value.toInt());
    else
        return false;
    return true;
}

void frmReportOthers::buildUi(QDialog& w, QVBoxLayout& layout) {
    addPeriodFrame(layout, QStringLiteral("&Report Period"));
    fraType = new QGroupBox(QStringLiteral("Type"), &w);
    fraType->setObjectName(QStringLiteral("fraType"));
    auto* types = new QComboBox(fraType);
    types->setObjectName(QStringLiteral("cmbType"));
    // Being editable, the box can show a text that is not in the list, which typePosition has to
    // allow for.
    types->setEditable(true);
    types->addItems({QStringLiteral("INPATIENT"), QStringLiteral("ER/ HEMO"), QStringLiteral("ALL")});
    // It opens on "INPATIENT", chosen, so that what it shows is what the reports are sent.
    types->setCurrentIndex(0);
    (new QVBoxLayout(fraType))->addWidget(types);
    layout.addWidget(fraType);
    addButtons(layout, QStringLiteral("Generate Report"));
    QObject::connect(cmdGenerate, &QPushButton::clicked, &w, [this] { cmdGenerate_Click(); });
    addDescriptionFrame(layout);
    // Its own list, not the member types.
    typeList_ = types;
}

// Types without a case keep the title the window was built with.
void frmReportOthers::load() {
    const char* caption = nullptr;
    switch (ReportType_) {
        case 4:
            caption = "Daily Medicare Deductions";
            break;
        case 5:
            caption = "Payment Summary";
            break;
        case 6:
        case 7:
            caption = "Patients With Medicare Claims";
            break;
        case 8:
            caption = "Doctors Patient With Dodaruzude";
            break;
        case 9:
            caption = "PHIC Licensing Report";
            break;
        default:
            break;
    }
    if (caption) window_->setWindowTitle(QLatin1String(caption));
}

// Compares the text because an editable box can keep its old index while the user types. With
// "ALL" picked, index 2 matches and gives 3; with "ALLX" typed over it, the texts differ and the
// result is 0.
int frmReportOthers::typePosition() const {
    if (!typeList_) return 0;
    const int index = typeList_->currentIndex();
    // A typed text that is no entry counts as none picked.
    return index >= 0 && typeList_->itemText(index) == typeList_->currentText() ? index + 1 : 0;
}

void frmReportOthers::cmdGenerate_Click() {
    const QString start = startDate();
    const QString end = endDate();
    // The lambda holds start and end by reference, so generating has to run it before this method
    // returns.
    generating([&] {
        auto& view = reportviewer::frmView::instance();
        for (const GeneralViewRequest& r : kGeneralViewRequests) {
            if (r.variant != ReportType_) continue;
            view.setStartDate(start);
            view.setEndDate(end);
            // A type of 0 or a null title means that the value is not sent, not that it is
            // cleared.
            if (r.reportType) view.setReportType(r.reportType);
            if (r.title) view.setTitle(QLatin1String(r.title));
            if (r.code == 13) setEveryMemberType(view);
            view.setWhatReport(r.code);
            requestReport(view);
            return;
        }
        auto& view2 = reportviewer::frmView2::instance();
        auto& view3 = reportviewer::frmView3::instance();
        // Sends the period and code and then requests the report, so anything else a variant needs
        // must be set on the window before this is called.
        auto second = [&](int code) {
            view2.setStartDate(start);
            view2.setEndDate(end);
            view2.setWhatReport(code);
            requestReport(view2);
        };
        auto third = [&](int code) {
            view3.setStartDate(start);
            view3.setEndDate(end);
            view3.setWhatReport(code);
            requestReport(view3);
        };
        switch (ReportType_) {
            case 4: {
                const QString user = shared::employeeCode();
                // The user's rows go again however the report ends.
                UserWorkRows rows(QStringLiteral("MedicRep_DeleteDailyMedicare"), user);
                // The rows are filled under the user's code, and the report is sent the same code
                // so that it can find them. They are released only after requestReport has
                // returned.
                rows.fill(QStringLiteral("MedicRep_DailyMedicareActual"), {start, end, user});
                view.setStartDate(start);
                view.setEndDate(end);
                view.setUserID(user);
                view.setWhatReport(12);
                requestReport(view);
                rows.release();
                break;
            }
            case 12:
                // This variant requests no report: it tells the user so and closes the dialog.
                windowNotAvailable(QStringLiteral("The status of claims"));
                window_->accept();
                break;
            case 27:
                second(12);
                break;
            case 28:
                view2.setTitle(QStringLiteral("UNRECEIVED CLAIMS"));
                second(5);
                break;
            case 29:
                // The identifier comes from the caller through ownRequest, not from a box in the
                // dialog.
                view2.setIdNum(IdNum_);
                view2.strtype = QStringLiteral("1");
                second(19);
                break;
            case 30:
                second(20);
                break;
            case 42:
                second(32);
                break;
            case 32:
                third(1);
                break;
            case 34:
                third(2);
                break;
            case 36:
                third(4);
                break;
            case 37:
                third(5);
                break;
            case 38:
            case 39:
            case 40:
                // Sends 1 to 3 for a list entry, or 0 when the text matches none.
                view3.setReportType(typePosition());
                // The code follows from the type: 38 gives 6, 39 gives 7 and 40 gives 8.
                third(ReportType_ - 32);
                break;
            case 43:
                view3.setPatientType(PatientType_);
                third(20);
                break;
            case 44:
                third(21);
                break;
            default:
                break;
        }
    });
}

}  // namespace reports
