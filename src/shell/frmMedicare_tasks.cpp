// Statements, ledgers and the task, option, list and maintenance menus of the main window.

#include <QAction>
#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "LockCover.h"
#include "TaskWindows.h"
#include "frmMedicare.h"
#include "frmSplash.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "reportviewer/frmView.h"
#include "shared/ActionLog.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"
#include "shared/ErrorBox.h"
#include "shared/HospitalSettings.h"
#include "store.h"

namespace shell {

// ---- Statements of account and ledgers

void frmMedicare::statementOfAccount(int reportType, bool setType) {
    // Empty when no claim can be used; then nothing opens and the pointer is never changed.
    const QString idNum = claimFull();
    if (idNum.isEmpty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setStatus(QStringLiteral("Generating Report"));
    // The report type travels as an optional, so "no type" differs from any number. The last
    // argument is true here and false in phicSummary.
    windows::showStatementOfAccount(idNum, setType ? std::optional<int>(reportType) : std::nullopt, true);
    setStatus(QString());
    QApplication::restoreOverrideCursor();
}

// Version 2 of a statement is type 4 to version 1's type 1, just as the PHIC summaries below use 5
// and 2.
void frmMedicare::mnu_SOACompleteVer1_Click() { statementOfAccount(1, true); }
void frmMedicare::mnu_SOACompleteVer2_Click() { statementOfAccount(4, true); }
// The maternity statement is the complete statement of the claim.
void frmMedicare::mnuSOAMaternity_Click() { statementOfAccount(1, true); }

// Opens the same window as statementOfAccount, but without a wait pointer or status text.
void frmMedicare::phicSummary(int reportType) {
    const QString idNum = claimFull();
    if (!idNum.isEmpty()) windows::showStatementOfAccount(idNum, reportType, false);
}

void frmMedicare::mnuPHICSummaryVer1_Click() { phicSummary(2); }
void frmMedicare::mnuPHICSummaryVer2_Click() { phicSummary(5); }

void frmMedicare::ledger(int reportType) {
    const QString idNum = GetIDNUM();
    if (idNum.isEmpty()) return;
    try {
        // The ledger covers the claim's confinement: from its admission to today.
        auto& view = reportviewer::frmView::instance();
        view.setIdNum(idNum);
        view.setReportType(reportType);
        // Passed on as text. Elsewhere this lookup is parsed as MM/dd/yyyy, so the end date is
        // formatted the same way; 5 January 2024 becomes "01/05/2024".
        view.setStartDate(shared::GetAdmissionDate(idNum));
        // Taken from the server date in the settings, not from the clock of this computer.
        view.setEndDate(shared::app().settings.ServerDate.date().toString(QStringLiteral("MM/dd/yyyy")));
        view.setWhatReport(39);
        // Shown without blocking, so the main window stays usable. raise() brings the viewer
        // forward if it was already open behind other windows.
        view.show();
        view.raise();
    } catch (const db::DbError& e) {
        shared::showDbError(e);
    }
}

// Type 3 is chemotherapy and 2 is radiotherapy; hemodialysis does not pass through ledger().
void frmMedicare::mnuChemoLedger_Click() { ledger(3); }
void frmMedicare::mnuRadioLedger_Click() { ledger(2); }

void frmMedicare::mnuHemoLedger_Click() {
    const QString idNum = GetIDNUM();
    if (!idNum.isEmpty()) windows::showReportOthers(idNum, 29);
}

// The three refund reports share one window: 11 by payment date, 12 by DcrDate and 13 by account.
// Only the last passes true.
void frmMedicare::mnuUnclaimedRefunds_Click() { windows::showReportFinancial(11, false); }
void frmMedicare::mnuFinancialReport_DcrDate_Click() { windows::showReportFinancial(12, false); }
void frmMedicare::mnuAccount_Click() { windows::showReportFinancial(13, true); }

// Prepares the charges of one claim for one user, shows them in report 1 and clears them again.
// The store calls and the viewer must all get the same claim number and user.
void frmMedicare::ShowStatementOfAccounts() {
    const QString idNum = claimCharges();
    if (idNum.isEmpty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setStatus(QStringLiteral("Gathering Data..."));
    const QString user = shared::employeeCode();
    try {
        // Clearing first keeps rows left by an interrupted earlier run from mixing with the new
        // ones.
        store::chargesClearTable(idNum, user);
        store::chargesPatient(idNum, user);
        setStatus(QStringLiteral("Generating Report"));
        auto& view = reportviewer::frmView::instance();
        view.setWhatReport(1);
        view.setIdNum(idNum);
        view.setUserID(user);
        // The wait pointer is taken off while the user reads the report and put back afterwards,
        // so the single restore at the end still matches.
        QApplication::restoreOverrideCursor();
        ui::showModal(view);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        setStatus(QString());
        // Must wait until the modal viewer has closed, because the report is shown from the data
        // prepared above.
        store::chargesClearTable(idNum, user);
    } catch (const db::DbError& e) {
        setStatus(QString());
        // The store calls run with one wait pointer set, so one restore before the error box is
        // enough.
        QApplication::restoreOverrideCursor();
        shared::showDbError(e);
        // Leaves before the last line of the method, which would restore the pointer a second
        // time.
        return;
    }
    QApplication::restoreOverrideCursor();
}

// ---- Task menus

void frmMedicare::mnuMaternityEntry_Click() {
    try {
        // The log entry comes first, and if it cannot be written the window does not open. The
        // other logged commands here keep the same order.
        shared::WriteLog(shared::employeeCode(), QStringLiteral("Open Maternity Data Entry"));
    } catch (const db::DbError& e) {
        shared::showDbError(e);
        return;
    }
    // Asked for only after logging, so the opening is recorded even when no claim is selected.
    const QString idNum = claimComputedPosted();
    if (!idNum.isEmpty()) windows::showMaternity(idNum);
}

void frmMedicare::mnuSlashing_Click() {
    try {
        // Logs the number from IdNum(), while the window below opens for the one from claimFull().
        shared::WriteLog(shared::employeeCode(), QStringLiteral("Adm#: ") + IdNum() +
                                                     QStringLiteral(" - Open Slashing for Pharmacy"));
    } catch (const db::DbError& e) {
        shared::showDbError(e);
        return;
    }
    const QString idNum = claimFull();
    if (!idNum.isEmpty()) windows::showSlashingInfo(idNum);
}

void frmMedicare::mnuForm1_Click() {
    try {
        shared::WriteLog(shared::employeeCode(), QStringLiteral("Open DodaRuzude Form1 Entry"));
    } catch (const db::DbError& e) {
        shared::showDbError(e);
        return;
    }
    // Not tested for empty: Form 1 opens with or without a selected claim.
    const QString idNum = GetIDNUM();
    windows::showForm1Entry(idNum, idNum);
}

void frmMedicare::mnuF1Cancellation_Click() { windows::showCancellation(); }

void frmMedicare::mnuPHICReceived_Click() {
    // Reads the grid of tab 4 whichever tab is in front.
    const QString idNum = cell(flexMSHList[4], 4);
    if (!idNum.isEmpty()) windows::showPHICReceived(idNum);
}

// The text selects the mode of the window; mnuTransmittedClaims_Click opens the same one with
// "View".
void frmMedicare::mnuPHICBatchReceived_Click() { windows::showViewTransmittal(QStringLiteral("Tagging")); }

void frmMedicare::mnuRTHClaims_Click() {
    const QString idNum = claimComputedPosted();
    if (idNum.isEmpty()) return;
    try {
        // Only a claim that has already been transmitted can be handled as returned; for any other
        // the user gets a message instead.
        if (shared::IsClaimTransmitted(idNum.trimmed()))
            windows::showDeferredClaims(idNum);
        else
            ui::msgBox(QStringLiteral("Patient claim was not yet transmitted!"), ui::Buttons::Ok);
    } catch (const db::DbError& e) {
        shared::showDbError(e);
    }
}

void frmMedicare::mnuViewResults_Click() {
    const QString idNum = claimFull();
    // An empty answer leaves the earlier selection in place, so SelectedIdNum_ is never
    // overwritten with nothing.
    if (!idNum.isEmpty()) SelectedIdNum_ = idNum;
    // Column 1 of the current list serves as the test for a selected row; if it is empty, no
    // results open.
    if (cell(flexMSHList[static_cast<size_t>(currentTab())], 1).isEmpty()) return;
    try {
        windows::showExamResults(SelectedIdNum_, GetSelectedHospNum());
    } catch (const db::DbError& e) {
        shared::showDbError(e);
    }
}

void frmMedicare::mnuPettyCashVoucher_Click() { windows::showPettyCash(); }

void frmMedicare::mnuBatchPayment_Click() {
    try {
        shared::WriteLog(shared::employeeCode(), QStringLiteral("Open Batch Payment Entry"));
    } catch (const db::DbError& e) {
        shared::showDbError(e);
        return;
    }
    windows::showPaymentBatchEntry();
}

void frmMedicare::mnuPaymentEntry_Click() {
    try {
        // Written before the tab is checked, so the log also records clicks made on other tabs.
        shared::WriteLog(shared::employeeCode(), QStringLiteral("Open Payment Entry"));
    } catch (const db::DbError& e) {
        shared::showDbError(e);
        return;
    }
    if (currentTab() != 4) return;
    // Trimmed because the next test looks at the last character; a trailing blank would hide the
    // D.
    const QString idNum = cell(flexMSHList[4], 4).trimmed();
    // A number ending in a capital D marks a direct filer, so "12345D" is refused while "12345"
    // goes on. At site QEL the test is skipped and both go on.
    if (shared::app().settings.SiteCode != QLatin1String("QEL") && idNum.endsWith(QLatin1Char('D'))) {
        ui::msgBox(QStringLiteral("You can't post payments for direct filers."), ui::Buttons::Ok);
        return;
    }
    if (!idNum.isEmpty()) windows::showPaymentList(idNum);
}

void frmMedicare::mnuBatchPrinting_Click() { windows::showContinuousPrint(); }
void frmMedicare::mnuReprintP34_Click() { windows::showFiledClaimsPrint(); }
void frmMedicare::mnuTransmittedClaims_Click() { windows::showViewTransmittal(QStringLiteral("View")); }
void frmMedicare::mnuPreviousMemberAvailment_Click() { windows::showMemberAccount(); }
void frmMedicare::mnuPreviousPatientAvailment_Click() { windows::showPatientAccount(std::nullopt); }

void frmMedicare::mnuReason_Click() {
    // The reason applies to the list on tab 4 only; on other tabs the click does nothing.
    if (currentTab() != 4) return;
    const QString idNum = cell(flexMSHList[4], 4).trimmed();
    // No claim picked (an empty list): no letter is opened for no claim, as Payment Entry opens none.
    if (idNum.isEmpty()) return;
    // The same D rule as in mnuPaymentEntry_Click, but with no exception for a site.
    if (idNum.endsWith(QLatin1Char('D'))) {
        ui::msgBox(QStringLiteral("You can't post reason for direct filers."), ui::Buttons::Ok);
        return;
    }
    windows::showReason(idNum);
}

void frmMedicare::mnuBatchUpdate_Click() { windows::showBatchUpdateDeniedClaims(); }

void frmMedicare::mnuTransmittalReport_Click() {
    try {
        shared::WriteLog(shared::employeeCode(), QStringLiteral("Open Transmittal Report"));
    } catch (const db::DbError& e) {
        shared::showDbError(e);
        return;
    }
    windows::showTransmittalReport();
}

void frmMedicare::mnuTBDotsTransmittalReport_Click() { windows::showTransmittalTBDots(); }
void frmMedicare::mnuMMHR_Click() { windows::showMandatory(); }
void frmMedicare::mnuPatientXML_Click() { windows::InitializeXML(); }

// ---- List, options and maintenance menus

void frmMedicare::mnuRefresh_Click() { LoadLists(currentTab()); }

void frmMedicare::mnuAutoSearch_Click() {
    // The item's check mark was toggled by the click: with the mark set the lists follow every
    // change at once, so the search buttons have nothing to do.
    const bool on = mnuAutoSearch->isChecked();
    for (QPushButton* b : cmdSearch) b->setEnabled(!on);
}

void frmMedicare::mnuBuildFilesClassification_Click() {
    // The click has just passed through fromStoredSettings, so this choice follows a reading of
    // the options.
    if (shared::app().settings.isAllowBuildFileNew)
        windows::showBuildFilesNew();
    else
        windows::showBuildFiles();
}

void frmMedicare::mnuBuildFileLogs_Click() { windows::showBuildFileLogs(); }
void frmMedicare::mnuBuildCaseRates_Click() { windows::showBuildICD(); }
void frmMedicare::mnuBuildICDRVS_Click() { windows::showBuildICD(); }
void frmMedicare::mnuCompenseMed_Click() { windows::showVwCompenseMed(); }
void frmMedicare::mnuHospitalInfo_Click() { windows::showHospInfo(); }
void frmMedicare::mnuSignatories_Click() { windows::showSignatory(); }

void frmMedicare::mnuPrinterSetup_Click() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    ui::showModal(dialog);
}

void frmMedicare::mnuUserSetting_Click() {
    const QString site = shared::app().settings.SiteCode;
    // These four sites guard the user settings with a password window; the others check the rights
    // of the signed-in user. Both ways must succeed before the settings open at the end.
    if (site == QLatin1String("ULK") || site == QLatin1String("QUELAX") || site == QLatin1String("KELV") ||
        site == QLatin1String("ZURB")) {
        if (!windows::showPassword()) {
            ui::msgBox(QStringLiteral("Access Denied"), ui::Buttons::Ok, QStringLiteral("Message"),
                       ui::Icon::Information);
            return;
        }
    } else {
        const auto& session = shared::app().userSession();
        // Both conditions are needed. Have_Rights is not asked if CheckUserSettings already says
        // no.
        if (!session.CheckUserSettings() || !session.Have_Rights(QStringLiteral("A"))) {
            ui::msgBox(QStringLiteral("Access Denied!"), ui::Buttons::Ok, QStringLiteral("Message"),
                       ui::Icon::Exclamation);
            return;
        }
    }
    windows::showUserSetting();
}

void frmMedicare::mnuReportAndLogBooks_Click() { windows::showReportList(); }
void frmMedicare::mnuPurging_Click() { windows::showPurging(); }
// True opens the window for members, false in the next method for employers.
void frmMedicare::mnuDeleteMember_Click() { windows::showDeleteMember(true); }
void frmMedicare::mnuDeleteEmployer_Click() { windows::showDeleteMember(false); }

void frmMedicare::mnuLock_Click() {
    // Nothing of the work shows or answers behind the lock screen, until someone signs in again.
    const LockCover cover(*this);
    // Created after the cover, so it is destroyed before it: the window stays covered until the
    // sign-in screen is gone.
    frmSplash splash(this);
    splash.setFormType(QStringLiteral("StandBy"));
    // The form type must be set before loading, so that the screen loads as "StandBy".
    splash.Form_Load();
    // Modal, so the method stays here and keeps the cover alive until the screen closes.
    ui::showModal(splash);
}

}  // namespace shell
