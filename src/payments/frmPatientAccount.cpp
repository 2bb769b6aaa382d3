/*
 * Opens the shared account window on one patient and adds Print and Close buttons. hospNum_ must
 * be set before showing, because showEvent searches for it at once, from 1 January of the current
 * year. Print hands the start date and current key to the report viewer.
 */
#include "frmPatientAccount.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "reportviewer/frmView3.h"
#include "shared/AppContext.h"
#include "shared/ErrorBox.h"

namespace payments::followup {

// The width of 0 falls on Diagnosis, sixth in both lists of eleven; keep the two in step.
frmPatientAccount::frmPatientAccount(QWidget* parent)
    : AccountWindow(
          {QStringLiteral("Patient Account"),
           {QStringLiteral("Last Name"), QStringLiteral("Adm. #"), QStringLiteral("Hospital #")},
           {"^Adm. No. ", "<Hospital No. ", "^Adm. Date ", "^Dcr. Date ", "^PERIOD   ", ">Diagnosis  ",
            ">Room and Board ", ">Medicine and Drugs ", ">Others ", ">OR ", ">Outside Med"},
           {1000, 1000, 1200, 1200, 800, 0, 1500, 1500, 1500, 1500, 1500},
           QStringLiteral("Medicare..Medic_SearchPatientAccount"),
           QStringLiteral("Medicare..Medic_GetPatientAccount"),
           false,
           3},
          parent) {
    setObjectName(QStringLiteral("frmPatientAccount"));
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdExit = new QPushButton(QStringLiteral("&Close"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    for (QPushButton* b : {cmdPrint, cmdExit}) {
        // Push buttons in a dialog are auto-default, so Enter in the search box could otherwise
        // press one of them.
        b->setAutoDefault(false);
        buttonRow->addWidget(b);
    }
    connect(cmdPrint, &QPushButton::clicked, this, &frmPatientAccount::cmdPrint_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

frmPatientAccount& frmPatientAccount::instance() {
    return shared::app().state.instances.get<frmPatientAccount>();
}

void frmPatientAccount::showEvent(QShowEvent* event) {
    AccountWindow::showEvent(event);
    // Index 2 is the Hospital # choice, which must agree with the number put in the search box
    // below.
    cmbSearch->setCurrentIndex(2);
    dtpStartDate->setDate(QDate(shared::conn().now().date().year(), 1, 1));
    txtSearch->setText(hospNum_);
    try {
        searchAccount(hospNum_);
    } catch (const db::DbError& e) {
        shared::showDbError(e);
    }
}

void frmPatientAccount::cmdPrint_Click() {
    auto& view = reportviewer::frmView3::instance();
    view.setWhatReport(15);
    // Date and key are read at the click, so the report follows any change made since opening.
    view.setStartDate(startDateText());
    view.setHospNum(currentKey());
    ui::showModal(view);
}

}  // namespace payments::followup
