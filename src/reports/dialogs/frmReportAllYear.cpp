/*
 * Offers a year or a period, depending on the variant: type 2 asks frmView for report 20 over the
 * two dates, and the other types ask for report 10 over the year of dpYear. Both sets of controls
 * are built, and load then shows the one that applies. A derived dialog can reuse the form and
 * requestAging with its own shape, load step and generate step.
 */
#include "frmReportAllYear.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ReportRequest.h"
#include "reportviewer/frmView.h"
#include "shared/AppContext.h"

namespace reports {

frmReportAllYear::frmReportAllYear()
    : frmReportAllYear(DialogShape{"frmReportAllYear", "Aging Report ( All )", 3600, 4605, 2370}) {}

frmReportAllYear::frmReportAllYear(const DialogShape& shape) : NumberedReportDialog(shape) {}

void frmReportAllYear::buildUi(QDialog& w, QVBoxLayout& layout) {
    addMemberTypeFrame(layout, QStringLiteral("Frame1"), QStringLiteral("Type"), true);
    auto* year = new QGroupBox(QStringLiteral("Period"), &w);
    year->setObjectName(QStringLiteral("Frame2"));
    dpYear = new QDateEdit(year);
    dpYear->setObjectName(QStringLiteral("dpYear"));
    dpYear->setDisplayFormat(QStringLiteral("yyyy"));
    (new QHBoxLayout(year))->addWidget(dpYear);
    layout.addWidget(year);
    addPeriodFrame(layout, QStringLiteral("Period"));
    // Disabled until load knows the variant; load enables it again for type 2 alone.
    Period->setEnabled(false);
    addButtons(layout, QStringLiteral("&Generate Report"));
    QObject::connect(cmdGenerate, &QPushButton::clicked, &w, [this] { cmdGenerate_Click(); });
    addDescriptionFrame(layout);
}

void frmReportAllYear::load() {
    dpYear->setDate(shared::workstationDate());
    // The picker cannot go past today, so no future year can be asked for.
    dpYear->setMaximumDate(shared::workstationDate());
    // All patients: the member types stay out of sight.
    window_->findChild<QGroupBox*>(QStringLiteral("Frame1"))->hide();
    const bool doh = ReportType_ == 2;
    Period->setVisible(doh);
    Period->setEnabled(doh);
    // Shown exactly when the period frame is not, so the clerk sees one choice of time.
    window_->findChild<QGroupBox*>(QStringLiteral("Frame2"))->setVisible(!doh);
    window_->setWindowTitle(doh ? QStringLiteral("DOH Report") : QStringLiteral("Aging Report ( All )"));
}

void frmReportAllYear::requestAging(int code) {
    auto& view = reportviewer::frmView::instance();
    view.setWhatReport(code);
    view.setReportType(ReportType_);
    view.setYearNumber(dpYear->date().year());
    // The agency and member type are read from the list even where load has hidden it.
    view.setAgency(memberTypeName());
    view.setMedicType(memberTypePosition());
    requestReport(view);
}

void frmReportAllYear::cmdGenerate_Click() {
    // Any type but 2 goes to requestAging, which passes the type on so that the report can tell
    // the variants apart.
    generating([this] {
        if (ReportType_ == 2) {
            auto& view = reportviewer::frmView::instance();
            view.setWhatReport(20);
            view.setStartDate(startDate());
            view.setEndDate(endDate());
            requestReport(view);
            return;
        }
        requestAging(10);
    });
}

}  // namespace reports
