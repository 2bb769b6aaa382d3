/*
 * Runs a dialog that requests a report for one company account, one patient or, in type 2, all
 * accounts. ReportType_ steers it: load() shows the controls that fit the type, and
 * cmdGenerate_Click() copies the choices into the shared frmView instance before asking for the
 * report. The company list holds fixed-width entries, from which companyName and companyAccount
 * cut the parts that are sent. ReportType_ has to be set before load() runs, because it also
 * decides which company list is fetched.
 */
#include "frmReportCompany.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogRules.h"
#include "ReportRequest.h"
#include "platform/ui/Dialogs.h"
#include "report_store.h"
#include "reportviewer/frmView.h"
#include "shared/PickWidgets.h"

namespace reports {

// left() neither pads nor fails on short text, so an entry under 100 characters comes back whole,
// account included. The entries must therefore keep the name padded to its full width.
QString companyName(const QString& entry) { return entry.left(100).trimmed(); }

// Counts from the end of the entry, so the account must stay the last column. An entry ending in
// five blanks and "12345" gives "12345" with a width of 10, and an empty entry gives an empty
// account.
QString companyAccount(const QString& entry, int width) { return entry.right(width).trimmed(); }

frmReportCompany::frmReportCompany()
    : NumberedReportDialog({"frmReportCompany", "ReportCompany", 6600, 5130, 3945}) {}

void frmReportCompany::buildUi(QDialog& w, QVBoxLayout& layout) {
    addPeriodFrame(layout, QStringLiteral("&Report Period"));
    auto* load = new QPushButton(QStringLiteral("Load"), Period);
    load->setObjectName(QStringLiteral("cmdLoad"));
    Period->layout()->addWidget(load);
    // The period affects the list in type 2 only, as LoadCompanyCombo ignores both dates for type
    // 1. Reloading also drops the company chosen so far.
    QObject::connect(load, &QPushButton::clicked, &w,
                     [this] { generating([this] { LoadCompanyCombo(startDate(), endDate()); }); });

    auto* frame2 = new QGroupBox(&w);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* grid = new QGridLayout(frame2);
    cboCompany = new QComboBox(frame2);
    cboCompany->setObjectName(QStringLiteral("cboCompany"));
    chkAll = new QCheckBox(QStringLiteral("All"), frame2);
    chkAll->setObjectName(QStringLiteral("chkAll"));
    chkAll->hide();
    chkPersonal = new QCheckBox(QStringLiteral("Personal    Hospital #"), frame2);
    chkPersonal->setObjectName(QStringLiteral("chkPersonal"));
    txtHospNum = new QLineEdit(frame2);
    txtHospNum->setObjectName(QStringLiteral("txtHospNum"));
    // Starts disabled to match the unticked chkPersonal; chkPersonal_Click() keeps the two in step
    // afterwards.
    txtHospNum->setEnabled(false);
    grid->addWidget(new QLabel(QStringLiteral("Company"), frame2), 0, 0);
    grid->addWidget(cboCompany, 0, 1, 1, 2);
    grid->addWidget(chkAll, 0, 3);
    grid->addWidget(chkPersonal, 1, 0, 1, 2);
    grid->addWidget(txtHospNum, 1, 2);
    grid->setColumnStretch(1, 1);
    layout.addWidget(frame2);
    // clicked is emitted for a user's click but not for setChecked(), so code that ticks a box
    // must call the handler itself, as load() does.
    QObject::connect(chkAll, &QCheckBox::clicked, &w, [this] { chkAll_Click(); });
    QObject::connect(chkPersonal, &QCheckBox::clicked, &w, [this] { chkPersonal_Click(); });

    auto* names = new QGridLayout;
    cboPrepared = new QComboBox(&w);
    cboPrepared->setObjectName(QStringLiteral("cboPrepared"));
    cboPrepared->setEditable(true);
    cboChecked = new QComboBox(&w);
    cboChecked->setObjectName(QStringLiteral("cboChecked"));
    cboChecked->setEditable(true);
    names->addWidget(new QLabel(QStringLiteral("Prepared By"), &w), 0, 0);
    names->addWidget(cboPrepared, 0, 1);
    names->addWidget(new QLabel(QStringLiteral("Checked By"), &w), 1, 0);
    names->addWidget(cboChecked, 1, 1);
    names->setColumnStretch(1, 1);
    layout.addLayout(names);
    chkRefunded = new QCheckBox(QStringLiteral("&Refunded"), &w);
    chkRefunded->setObjectName(QStringLiteral("chkRefunded"));
    layout.addWidget(chkRefunded);
    addButtons(layout, QStringLiteral("&Generate"));
    cmdGenerate->setObjectName(QStringLiteral("cmdGenerate_0"));
    QObject::connect(cmdGenerate, &QPushButton::clicked, &w, [this] { cmdGenerate_Click(); });
    addDescriptionFrame(layout);
}

void frmReportCompany::load() {
    LoadUsersCombo();
    // There is no chosen period yet, so null strings stand in for the dates.
    LoadCompanyCombo(QString(), QString());
    if (ReportType_ == 1) {
        window_->setWindowTitle(QStringLiteral("ReportCompany"));
        chkAll->hide();
        chkPersonal->show();
        txtHospNum->show();
    } else if (ReportType_ == 2) {
        window_->setWindowTitle(QStringLiteral("PHIC Underpayment"));
        chkAll->show();
        chkPersonal->hide();
        txtHospNum->hide();
        cboCompany->setEnabled(false);
        chkAll->setChecked(true);
        // setChecked() does not emit clicked, so the handler is called here to bring the other
        // controls in line with the tick.
        chkAll_Click();
        chkRefunded->hide();
    }
}

void frmReportCompany::LoadUsersCombo() {
    const QStringList users = store::medicareUsers();
    cboPrepared->addItems(users);
    cboChecked->addItems(users);
    // Adding items to an empty combo box selects the first one. Index -1 undoes that, so no user's
    // name is sent unless one is picked or typed.
    cboPrepared->setCurrentIndex(-1);
    cboChecked->setCurrentIndex(-1);
}

void frmReportCompany::LoadCompanyCombo(const QString& start, const QString& end) {
    shared::WaitCursor hourglass;
    const QStringList entries =
        ReportType_ == 1 ? store::medicareCompanies() : store::medicareCompaniesWithUnderpayment(start, end);
    // addItems() appends, so without the clear a second Load would list the companies twice.
    cboCompany->clear();
    cboCompany->addItems(entries);
    // No company is preselected; until one is picked, currentText() is empty.
    cboCompany->setCurrentIndex(-1);
}

void frmReportCompany::chkAll_Click() {
    const bool all = chkAll->isChecked();
    cboCompany->setEnabled(!all);
    // In type 2 load() hides the patient controls, and unticking All is what brings them into
    // view.
    chkPersonal->setVisible(!all);
    txtHospNum->setVisible(!all);
}

void frmReportCompany::chkPersonal_Click() {
    const bool personal = chkPersonal->isChecked();
    // Enables one input and disables the other before the focus moves, because a disabled widget
    // cannot take the focus.
    cboCompany->setEnabled(!personal);
    txtHospNum->setEnabled(personal);
    (personal ? static_cast<QWidget*>(txtHospNum) : static_cast<QWidget*>(cboCompany))->setFocus();
}

// An empty result is what cmdGenerate_Click() treats as an unknown patient.
QString frmReportCompany::GetPatientName(const QString& hospNum) const { return store::patientName(hospNum); }

void frmReportCompany::cmdGenerate_Click() {
    if (ReportType_ != 1 && ReportType_ != 2) return;
    const QString company = cboCompany->currentText();
    const QString hospNum = txtHospNum->text();
    auto& view = reportviewer::frmView::instance();
    // 22 is the code for type 2. Both type 1 branches replace it, with 18 for a patient and 17 for
    // a company.
    int code = 22;
    // A return inside the lambda leaves the lambda alone, so this flag carries the refusal out to
    // the code that shows the message and ends the method.
    bool stop = false;
    generating([&] {
        if (ReportType_ == 1) {
            if (chkPersonal->isChecked()) {
                // The patient is looked up by the number without its blanks, and the report is
                // asked for that same number.
                const QString number = hospNum.trimmed();
                // The lookup comes before the setters, so an unknown number leaves the view's
                // company and ID as they were.
                const QString name = GetPatientName(number);
                if (name.isEmpty()) {
                    stop = true;
                    return;
                }
                view.setCompany(name);
                view.setCompanyID(number);
                code = 18;
            } else {
                view.setCompany(companyName(company));
                view.setCompanyID(companyAccount(company));
                code = 17;
            }
        } else if (chkPersonal->isChecked()) {
            // Type 2 makes no patient lookup: the name goes out empty and the number identifies
            // the patient.
            view.setCompany(QString());
            if (hospNum.isEmpty()) {
                stop = true;
                return;
            }
            view.setCompanyID(hospNum);
        } else {
            const bool all = chkAll->isChecked();
            // All accounts are expressed as an empty name together with an empty account.
            view.setCompany(all ? QString() : companyName(company));
            view.setCompanyID(all ? QString() : companyAccount(company));
        }
    });
    if (stop) {
        if (ReportType_ == 1)
            ui::msgBox(QStringLiteral("Patient not found! Pls enter valid hospital number."));
        else
            ui::msgBox(QStringLiteral("Pls type hospital number."), ui::Buttons::Ok,
                       QStringLiteral("Message"), ui::Icon::Information);
        txtHospNum->setFocus();
        return;
    }
    // The remaining settings are written after the refusal check, so a refused request does not
    // change the names, period or report code in the shared view.
    view.setPrepareBy(cboPrepared->currentText().trimmed());
    view.setCheckedBy(cboChecked->currentText().trimmed());
    view.setStartDate(startDate());
    view.setEndDate(endDate());
    // Sends 2 for refunded and 1 otherwise. Type 2 skips this, as its chkRefunded is hidden.
    if (ReportType_ == 1) view.setReportType(chkRefunded->isChecked() ? 2 : 1);
    view.setWhatReport(code);
    requestReport(view);
}

}  // namespace reports
