/*
 * Lets the clerk print single pages of the current claim's Form II. Showing the window loads the
 * stored options and fits the page buttons to the form count; a button then picks a template by
 * the dates, fills it for that page, shows it and runs the follow-up prints. The claim is not held
 * here but read from the shared state at each print, so that state must still name the right claim
 * when a button is pressed.
 */
#include "frmForm2.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "Form2Claim.h"
#include "Form2Fill.h"
#include "Form2Print.h"
#include "platform/db/DbError.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"

namespace claimprint {

namespace {

// The ampersand gives pages 1 to 4 an Alt+digit shortcut; later pages have none.
QString pageCaption(int page) {
    switch (page) {
        case 1:
            return QStringLiteral("&1st Form");
        case 2:
            return QStringLiteral("&2nd Form ");
        case 3:
            return QStringLiteral("&3rd Form");
        case 4:
            return QStringLiteral("&4th Form");
        default:
            return QStringLiteral("%1th Form").arg(page);
    }
}

}  // namespace

frmForm2::frmForm2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmForm2"));
    buildUi();
}

// One window per process, rebuilt if it was deleted, and destroyed at aboutToQuit while the
// application object still exists.
frmForm2& frmForm2::instance() {
    static QPointer<frmForm2> window;
    if (!window) {
        window = new frmForm2();
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, window.data(),
                         [] { delete window.data(); });
    }
    return *window;
}

void frmForm2::buildUi() {
    setWindowTitle(QStringLiteral("Form II Printing"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* options = new QHBoxLayout;
    chkPrePrinted = new QCheckBox(QStringLiteral("Preprinted"), this);
    chkPrePrinted->setObjectName(QStringLiteral("chkPrePrinted"));
    chkHideDoctor = new QCheckBox(QStringLiteral("Hide Doctor"), this);
    chkHideDoctor->setObjectName(QStringLiteral("chkHideDoctor"));
    options->addWidget(chkPrePrinted);
    options->addWidget(chkHideDoctor);
    options->addStretch();
    layout->addLayout(options);
    auto* box = new QGroupBox(QStringLiteral("Pages"), this);
    pages_ = new QGridLayout(box);
    layout->addWidget(box);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    bottom->addWidget(cmdClose);
    layout->addLayout(bottom);
    connect(cmdClose, &QPushButton::clicked, this, &frmForm2::cmdClose_Click);
}

// Loading comes before the base call, so the buttons fit the claim by the time the window appears.
void frmForm2::showEvent(QShowEvent* event) {
    Form_Load();
    QDialog::showEvent(event);
}

// Runs at each show and sets both boxes back to the stored options, dropping what the clerk ticked
// last time.
void frmForm2::Form_Load() {
    chkPrePrinted->setChecked(Preprinted_);
    chkHideDoctor->setChecked(HideDoctor_);
    // A button for every page, so that a claim with more than four doctors of a kind prints
    // them all.
    const int wanted = std::max(4, FormCount_);
    // Buttons are added but not removed, so a later claim reuses them. With six forms, indexes 4
    // and 5 are created in the second grid row.
    while (static_cast<int>(cmdPart.size()) < wanted) {
        const int index = static_cast<int>(cmdPart.size());
        auto* button = new QPushButton(pageCaption(index + 1), this);
        button->setObjectName(QStringLiteral("cmdPart_%1").arg(index));
        pages_->addWidget(button, index / 4, index % 4);
        connect(button, &QPushButton::clicked, this, [this, index] { cmdPart_Click(index); });
        cmdPart.push_back(button);
    }
    // If a claim with two forms follows one with six, four buttons show, the first two enabled,
    // and the fifth and sixth are hidden.
    for (int i = 0; i < static_cast<int>(cmdPart.size()); ++i) {
        cmdPart[i]->setVisible(i < wanted);
        cmdPart[i]->setEnabled(i < FormCount_);
    }
    if (!cmdPart.empty()) cmdPart[0]->setDefault(true);
}

void frmForm2::cmdClose_Click() { reject(); }

// Turns the zero-based button index into a page number from 1. Failures are caught here because an
// exception must not leave a Qt slot; the typed handlers stand before the general one so that
// their own message text is used.
void frmForm2::cmdPart_Click(int index) {
    try {
        printPage(index + 1);
    } catch (const PrintError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, {}, ui::Icon::Critical);
    } catch (const report::ReportError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, {}, ui::Icon::Critical);
    } catch (const db::DbError& e) {
        ui::msgBox(e.describe(), ui::Buttons::Ok, {}, ui::Icon::Critical);
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromUtf8(e.what()), ui::Buttons::Ok, {}, ui::Icon::Critical);
    }
}

void frmForm2::printPage(int page) {
    auto& ctx = shared::app();
    auto& s = ctx.settings;
    const QString id = ctx.state.CurrentIdNum;
    const QDate admission = form2AdmissionDate(id);
    const QDate today = ctx.db().now().date();
    // Without a valid implementation date this is false, and the admission date alone decides the
    // template.
    const bool todayBeforeForms =
        s.FormsImplementationDate.isValid() && today < s.FormsImplementationDate.date();
    QString file;
    if (chkPrePrinted->isChecked()) {
        ctx.state.form2.isPreprinted = true;
        // Preprinted paper has two templates, and the case-rate date plays no part in the choice.
        file = !todayBeforeForms && isFromFormsDate(admission)
                   ? QStringLiteral("NewClaimForm2_Preprinted.rpt")
                   : QStringLiteral("NewClaimWithICD_PrePrinted.rpt");
    } else {
        ctx.state.form2.isPreprinted = false;
        // The order decides: a server date before the forms date wins over any admission date, and
        // an admission that passes both date tests gets the case-rate template.
        file = todayBeforeForms                ? QStringLiteral("NewClaimWithICD.rpt")
               : isFromCaseRateDate(admission) ? QStringLiteral("NewClaimForm2ACR.rpt")
               : isFromFormsDate(admission)    ? QStringLiteral("NewClaimForm2.rpt")
                                               : QStringLiteral("NewClaimWithICD.rpt");
    }
    report::Report& r = openForm2Template(file);
    FillForm2PhysicianRow(r, page);
    FillForm2SurgeonRow(r, page);
    FillForm2AnesthesiologistRow(r, page);
    LoadForm2Fields(r, true, chkHideDoctor->isChecked());
    const QString current = ctx.state.CurrentIdNum;
    if (isFromFormsDate(admission)) {
        FillForm2CardiologistRow(r, page, current);
        applyTrackingNumber(r, current);
    }
    fillHospitalClaim(r, current);
    const QString site = s.SiteCode;
    if (site != QLatin1String("QOR") && site != QLatin1String("KELV") && site != QLatin1String("QEL"))
        setPosition(r, 94, QString::number(page));
    // Position 109 has two uses that cannot meet: the tracking number for admissions from the
    // forms date on, and this "1" at site KELV for earlier ones.
    if (site == QLatin1String("KELV") && !isFromFormsDate(admission)) {
        setPosition(r, 108, QString::number(page));
        setPosition(r, 109, QStringLiteral("1"));
    }
    // The viewer shows the report as prepared so far, so each field and position must be set above
    // this line.
    showForm2Viewer(1, current, QString::number(page));

    // caseRateParts keeps its default of false, so a page printed from here does not ask for Parts
    // III and IV.
    FollowUps f;
    f.IdNum = current;
    f.admission = admission;
    f.blankPart4 = s.IsAllowSeparatePart45;
    f.partV = isFromFormsDate(admission) && s.isAllowPrintPartV && site != QLatin1String("DORQA");
    // The count must exceed the limit: with 3 allowed, 3 diagnoses add no page and 4 do.
    f.diagnosisPage =
        s.isAllowPrintOutDiagnosis && ctx.state.form2.Form2DiagnosisCount > s.AllowedPrintOutDiagnosis;
    f.page = page;
    f.hideDoctor = false;
    f.incrementCount = false;
    runFollowUps(f);
}

}  // namespace claimprint
