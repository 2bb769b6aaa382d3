/*
 * Requests an admission or a laboratory logbook with a starting case and page. ReportType_ decides
 * which: load() shows the patient type for the laboratory one alone, and cmdGenerate_Click() turns
 * the type and the patient choice into the codes sent to the shared frmView. Both starting numbers
 * pass through numberOrZero, so an empty box is sent as "0".
 */
#include "frmReportLogQEL.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ReportRequest.h"
#include "frmReportOR.h"
#include "reportviewer/frmView.h"

namespace reports {

// Trimming serves the test alone, and accepted text is returned as typed: " 12 " keeps its blanks.
// Empty text and "abc" give "0", while "12.5" passes because the test reads a floating-point
// number.
QString numberOrZero(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok ? text : QStringLiteral("0");
}

frmReportLogQEL::frmReportLogQEL()
    : NumberedReportDialog({"frmReportLogQEL", "Medicare LogBook", 5400, 2760, 2760}) {}

void frmReportLogQEL::buildUi(QDialog& w, QVBoxLayout& layout) {
    addPeriodFrame(layout, QStringLiteral("&Report Period"));
    fraPatientType = new QGroupBox(QStringLiteral("&Patient Type"), &w);
    fraPatientType->setObjectName(QStringLiteral("fraPatientType"));
    auto* options = new QHBoxLayout(fraPatientType);
    optInpatient = new QRadioButton(QStringLiteral("Inpatient"), fraPatientType);
    optInpatient->setObjectName(QStringLiteral("optPatientType_0"));
    optOutpatient = new QRadioButton(QStringLiteral("Outpatient"), fraPatientType);
    optOutpatient->setObjectName(QStringLiteral("optPatientType_1"));
    optInpatient->setChecked(true);
    options->addWidget(optInpatient);
    options->addWidget(optOutpatient);
    layout.addWidget(fraPatientType);
    // Both buttons share one handler, which reads the checked state instead of being told which
    // was clicked.
    QObject::connect(optInpatient, &QRadioButton::clicked, &w, [this] { captionByPatientType(); });
    QObject::connect(optOutpatient, &QRadioButton::clicked, &w, [this] { captionByPatientType(); });
    auto* starting = new QGroupBox(QStringLiteral("&Starting"), &w);
    starting->setObjectName(QStringLiteral("Frame3"));
    auto* grid = new QGridLayout(starting);
    txtStartCase = new QLineEdit(starting);
    txtStartCase->setObjectName(QStringLiteral("txtStartCase"));
    txtStartPage = new QLineEdit(starting);
    txtStartPage->setObjectName(QStringLiteral("txtStartPage"));
    grid->addWidget(new QLabel(QStringLiteral("Case #"), starting), 0, 0);
    grid->addWidget(txtStartCase, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Page #"), starting), 0, 2);
    grid->addWidget(txtStartPage, 0, 3);
    layout.addWidget(starting);
    auto* frame2 = new QGroupBox(&w);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* animation = new QLabel(frame2);
    // load() finds the label by this name, so the two strings must change together.
    animation->setObjectName(QStringLiteral("Animation1"));
    (new QVBoxLayout(frame2))->addWidget(animation);
    layout.addWidget(frame2);
    addButtons(layout, QStringLiteral("&Generate"));
    cmdGenerate->setObjectName(QStringLiteral("cmdGenerate_0"));
    QObject::connect(cmdGenerate, &QPushButton::clicked, &w, [this] { cmdGenerate_Click(); });
}

void frmReportLogQEL::captionByPatientType() {
    // The title depends on the patient type in the laboratory logbook alone.
    if (ReportType_ != 2) return;
    window_->setWindowTitle(optInpatient->isChecked() ? QStringLiteral("Lab LogBook In Patient")
                                                      : QStringLiteral("Lab LogBook Out Patient"));
}

void frmReportLogQEL::load() {
    // The patient type matters to the laboratory logbook only; the admission logbook leaves it out
    // of sight.
    fraPatientType->setVisible(ReportType_ == 2);
    if (ReportType_ == 1) window_->setWindowTitle(QStringLiteral("Medicare LogBook"));
    if (ReportType_ == 2) {
        // Keeps the width and sets the height to 3780 / 15 = 252 pixels.
        window_->resize(window_->width(), 3780 / 15);
        // Sets the first title directly, since no button has been clicked yet.
        captionByPatientType();
    }
    loadAnimationClip(*window_->findChild<QLabel*>(QStringLiteral("Animation1")));
}

void frmReportLogQEL::cmdGenerate_Click() {
    generating([this] {
        // Another type leaves the lambda before the shared view is changed.
        if (ReportType_ != 1 && ReportType_ != 2) return;
        auto& view = reportviewer::frmView::instance();
        // The admission and emergency-room dialog also requests code 34, with its own type 1 or 2;
        // the report type 3 sent below sets this logbook apart.
        view.setWhatReport(ReportType_ == 1 ? 34 : 69);
        view.setStartDate(startDate());
        view.setEndDate(endDate());
        if (ReportType_ == 2) view.setRevenueID(QStringLiteral("LB"));
        view.setStartCount(numberOrZero(txtStartCase->text()));
        view.setPageCount(numberOrZero(txtStartPage->text()));
        // The admission logbook sends 3 whatever the patient type. The laboratory one sends 1 for
        // in-patients and 2 for out-patients.
        view.setReportType(ReportType_ == 1 ? 3 : optInpatient->isChecked() ? 1 : 2);
        requestReport(view);
    });
}

}  // namespace reports
