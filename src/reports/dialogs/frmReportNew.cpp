/*
 * Asks the shared report window for report 53 over a period, with a one-digit code for patient and
 * member type. buildUi takes its frames from the base dialog, load picks the first patient type,
 * and the Generate button runs cmdGenerate_Click. That step reads the period and the code through
 * virtual methods, so a derived dialog can replace them and keep the rest.
 */
#include "frmReportNew.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "ReportRequest.h"
#include "reportviewer/frmView.h"

namespace reports {

// The list position is the base digit: position 2 gives "2" for one member type and 2 + 4 = "6"
// for all of them.
QString possibleChargesSelection(int patientTypeIndex, bool allMemberTypes) {
    // Each patient type keeps its own code with every member type: the DOS patients are not
    // folded into "both".
    return QString::number(patientTypeIndex + (allMemberTypes ? 4 : 0));
}

frmReportNew::frmReportNew() : frmReportNew(DialogShape{"frmReportNew", "Report", 5400, 6855, 4665}) {}

frmReportNew::frmReportNew(const DialogShape& shape) : ReportDialog(shape) {}

bool frmReportNew::setOwnRequest(const QString& key, const QVariant& value) {
    if (key != QLatin1String("ReportType")) return false;
    setReportType(value.toString());
    return true;
}

void frmReportNew::buildUi(QDialog& w, QVBoxLayout& layout) {
    cmbPatientType = addPatientTypeFrame(layout);
    addMemberTypesAndPeriod(layout, dpEndShown());
    QObject::connect(cmdGenerate, &QPushButton::clicked, &w, [this] { cmdGenerate_Click(); });
    addDescriptionFrame(layout);
}

void frmReportNew::load() { cmbPatientType->setCurrentIndex(0); }

QString frmReportNew::periodStart() const { return startDate(); }
QString frmReportNew::periodEnd() const { return endDate(); }
QString frmReportNew::selectionCode() const {
    return possibleChargesSelection(cmbPatientType->currentIndex(), everyMemberType());
}

void frmReportNew::cmdGenerate_Click() {
    // A single member type has to be chosen unless all are asked for.
    if (!everyMemberType() && !haveMemberType()) return;
    generating([&] {
        auto& view = reportviewer::frmView::instance();
        view.setWhatReport(53);
        // The selection code travels to the report in the title field.
        view.setTitle(selectionCode());
        view.setStartDate(periodStart());
        view.setEndDate(periodEnd());
        requestMemberType(view);
        requestReport(view);
    });
}

}  // namespace reports
