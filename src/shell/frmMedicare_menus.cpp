// The main window's menu map, in menu order.

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "frmMedicare.h"
#include "platform/db/DbError.h"
#include "shared/AppContext.h"
#include "shared/ErrorBox.h"

namespace shell {

// Builds the main window's menu bar and routes each click to a member function of the window.
// addMenu and addItem create an entry in Qt and register its action under a name, and the end of
// buildMenus looks some of those names up again to hide their entries. A click travels from
// QAction::triggered through fromStoredSettings, which reads the hospital options before it runs
// the handler; if that read fails with a DbError, the handler does not run. A null parent makes
// addMenu hang the menu on the menu bar itself, otherwise it becomes a submenu.
QMenu* frmMedicare::addMenu(QMenu* parent, const QString& name, const QString& caption) {
    QMenu* menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    menu->setObjectName(name);
    // menuAction() is the action that stands for the whole submenu, so hiding or disabling what is
    // registered under this name affects the menu together with its contents.
    registerAction(name, menu->menuAction());
    return menu;
}

// Returns the new action so that the caller can chain a shortcut onto it or keep the pointer in a
// member. The handler is a pointer to a member function without arguments, which lets one lambda
// serve every entry added here.
QAction* frmMedicare::addItem(QMenu* menu, const QString& name, const QString& caption,
                              void (frmMedicare::*handler)()) {
    QAction* a = menu->addAction(caption);
    // Registered before the handler is looked at, so an entry without a handler can still be found
    // by its name.
    registerAction(name, a);
    // mnuFeeAdjustment and mnuExit are added without a handler. Without this test their click
    // would call through a null member pointer.
    if (handler)
        connect(a, &QAction::triggered, this,
                [this, handler] { fromStoredSettings([&] { (this->*handler)(); }); });
    return a;
}

// Runs the command before returning and does not store it, which is why the lambdas passed in may
// capture by reference.
void frmMedicare::fromStoredSettings(const std::function<void()>& command) {
    try {
        // Read again on every click, so a handler that branches on a setting, as
        // mnuBuildFilesClassification_Click does, starts after this read and not from what was
        // read when the window opened.
        shared::ReadHospitalOptions();
    } catch (const db::DbError& e) {
        shared::showDbError(e);
        // Leaving here keeps the command from running when the options could not be read.
        return;
    }
    // Outside the try on purpose of scope: the catch above covers only the reading of the options.
    // A DbError thrown by a handler passes through, so handlers catch their own where they work
    // with the database.
    command();
}

// The order of the calls is the order on screen. The loop that hides entries must stay last,
// because it finds them by name and uses the result at once, so each name in its list has to be
// registered by then and spelled the same.
void frmMedicare::buildMenus() {
    using F = frmMedicare;

    // "Data Entry"
    QMenu* d = mnuDataEntry = addMenu(nullptr, QStringLiteral("mnuDataEntry"), QStringLiteral("Data Entr&y"));
    // addItem returns the action, and setShortcut is chained onto it. Ctrl+N triggers the same
    // action as the mouse, so it also passes through fromStoredSettings.
    addItem(d, QStringLiteral("mnuDirect"), QStringLiteral("&Direct Filing"), &F::mnuDirect_Click)
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    // Separators are actions too. They get a name like the other entries, so they can be looked up
    // and hidden along with the group they divide.
    registerAction(QStringLiteral("mnuSep1"), d->addSeparator());
    addItem(d, QStringLiteral("mnuMedicareDataEntry"), QStringLiteral("&DodaRuzude Data Entry"),
            &F::mnuMedicareDataEntry_Click);
    addItem(d, QStringLiteral("mnuAutomaticComputation"), QStringLiteral("&Automatic Computation"),
            &F::mnuAutomaticComputation_Click);
    addItem(d, QStringLiteral("mnuMaternityEntry"), QStringLiteral("Maternity Data Entry"),
            &F::mnuMaternityEntry_Click);
    addItem(d, QStringLiteral("mnuSlashing"), QStringLiteral("Slashing for Pharmacy"), &F::mnuSlashing_Click);
    addItem(d, QStringLiteral("mnuForm1"), QStringLiteral("DodaRuzude Form 1 Entry"), &F::mnuForm1_Click)
        ->setShortcut(QKeySequence(Qt::Key_F1));
    addItem(d, QStringLiteral("mnuF1Cancellation"), QStringLiteral("Form 1 Cancellation"),
            &F::mnuF1Cancellation_Click)
        ->setShortcut(QKeySequence(Qt::Key_F2));
    // A submenu is built by passing the enclosing menu as parent. Its two entries differ in scope:
    // the first works on one claim from the list, the second opens the transmittal window in its
    // tagging mode.
    QMenu* received =
        addMenu(d, QStringLiteral("mnuPHICClaimReceived"), QStringLiteral("PHIC Received Date of Claims"));
    addItem(received, QStringLiteral("mnuPHICReceived"), QStringLiteral("Individual Tagging"),
            &F::mnuPHICReceived_Click);
    addItem(received, QStringLiteral("mnuPHICBatchReceived"), QStringLiteral("By Batch"),
            &F::mnuPHICBatchReceived_Click);
    // Added without a handler and hidden at the end of this method, so at first it is only a
    // registered name.
    addItem(d, QStringLiteral("mnuFeeAdjustment"), QStringLiteral("DodaRuzude &Fee Adjustment"));
    addItem(d, QStringLiteral("mnuRTHClaims"), QStringLiteral("Returned to Hospital Claims"),
            &F::mnuRTHClaims_Click);
    addItem(d, QStringLiteral("mnuPurging"), QStringLiteral("P&urging"), &F::mnuPurging_Click);
    addItem(d, QStringLiteral("mnuViewResults"), QStringLiteral("View E&xam Results"),
            &F::mnuViewResults_Click);
    // This entry and the next open the same window; the handlers tell it apart with true for the
    // member and false for the employer.
    addItem(d, QStringLiteral("mnuDeleteMember"), QStringLiteral("Delete Member"), &F::mnuDeleteMember_Click);
    addItem(d, QStringLiteral("mnuDeleteEmployer"), QStringLiteral("Delete Employer"),
            &F::mnuDeleteEmployer_Click);
    addItem(d, QStringLiteral("mnuPettyCashVoucher"), QStringLiteral("Petty Cash Voucher"),
            &F::mnuPettyCashVoucher_Click);
    registerAction(QStringLiteral("mnuSep2"), d->addSeparator());
    addItem(d, QStringLiteral("mnuBatchPayment"), QStringLiteral("&Batch Payment Entry"),
            &F::mnuBatchPayment_Click);
    // The handler does its work only while tab 4 is in front. The entry itself stays enabled on
    // the other tabs.
    addItem(d, QStringLiteral("mnuPaymentEntry"), QStringLiteral("&Payment Entry"),
            &F::mnuPaymentEntry_Click);
    QMenu* reprint = addMenu(d, QStringLiteral("mnuReprinting"), QStringLiteral("Reprinting Part 3 and 4"));
    addItem(reprint, QStringLiteral("mnuBatchPrinting"), QStringLiteral("Computed Claims Only"),
            &F::mnuBatchPrinting_Click);
    addItem(reprint, QStringLiteral("mnuReprintP34"), QStringLiteral("With Form 2"), &F::mnuReprintP34_Click);
    // Opens the same window as the batch entry under mnuPHICClaimReceived, but in the mode "View"
    // instead of "Tagging".
    addItem(d, QStringLiteral("mnuTransmittedClaims"), QStringLiteral("View Transmitted Claims"),
            &F::mnuTransmittedClaims_Click);
    addItem(d, QStringLiteral("mnuPreviousMemberAvailment"), QStringLiteral("View Previous Member Availment"),
            &F::mnuPreviousMemberAvailment_Click);
    addItem(d, QStringLiteral("mnuPreviousPatientAvailment"),
            QStringLiteral("View Previous Patient Availment"), &F::mnuPreviousPatientAvailment_Click);
    registerAction(QStringLiteral("mnuSep3"), d->addSeparator());
    // Bound to tab 4 like the payment entry, and it also turns down claims whose number ends in D.
    addItem(d, QStringLiteral("mnuReason"), QStringLiteral("&Reason for Underpayment"), &F::mnuReason_Click);
    addItem(d, QStringLiteral("mnuBatchUpdate"), QStringLiteral("&Batch Update Claims for Denial"),
            &F::mnuBatchUpdate_Click);
    registerAction(QStringLiteral("Separator"), d->addSeparator());
    // No handler is passed, so addItem makes no connection, and a click starts nothing through
    // fromStoredSettings.
    addItem(d, QStringLiteral("mnuExit"), QStringLiteral("E&xit"));

    // "Reports"
    QMenu* r = addMenu(nullptr, QStringLiteral("mnuReports"), QStringLiteral("&Reports"));
    // The statements nest three levels deep: Reports, then this menu, then one submenu each for
    // the complete statement and the PHIC summary.
    QMenu* soa = addMenu(r, QStringLiteral("mnuSOA"), QStringLiteral("&Statement of Accounts"));
    QMenu* complete = addMenu(soa, QStringLiteral("mnuSOAComplete"), QStringLiteral("SOA Complete"));
    // Version 1 asks for report type 1 and version 2 for type 4. The PHIC summary below keeps the
    // same distance, with types 2 and 5.
    addItem(complete, QStringLiteral("mnu_SOACompleteVer1"), QStringLiteral("Version 1"),
            &F::mnu_SOACompleteVer1_Click);
    addItem(complete, QStringLiteral("mnu_SOACompleteVer2"), QStringLiteral("Version 2 (Split Caserate)"),
            &F::mnu_SOACompleteVer2_Click);
    QMenu* phic = addMenu(soa, QStringLiteral("mnuPHIC"), QStringLiteral("PHIC Summary"));
    addItem(phic, QStringLiteral("mnuPHICSummaryVer1"), QStringLiteral("Version 1"),
            &F::mnuPHICSummaryVer1_Click);
    addItem(phic, QStringLiteral("mnuPHICSummaryVer2"), QStringLiteral("Version 2 (Split Caserate)"),
            &F::mnuPHICSummaryVer2_Click);
    // Sits directly in the statement menu, not in one of its version submenus, and starts hidden.
    addItem(soa, QStringLiteral("mnuSOAMaternity"), QStringLiteral("Maternity SOA"),
            &F::mnuSOAMaternity_Click);
    // The number in a separator's name says nothing about its position; it only has to differ from
    // the other registered names.
    registerAction(QStringLiteral("mnuSep53"), r->addSeparator());
    QMenu* form3 = addMenu(r, QStringLiteral("mnuForm3"), QStringLiteral("&Form III and IV"));
    // The old, new and ACR entries end in formIIIandIV with format 0, 1 and 2.
    addItem(form3, QStringLiteral("mnuOldFormat"), QStringLiteral("&Old Format"), &F::mnuOldFormat_Click);
    addItem(form3, QStringLiteral("mnuNewFormat"), QStringLiteral("&New Format"), &F::mnuNewFormat_Click);
    addItem(form3, QStringLiteral("mnuACRFormat"), QStringLiteral("ACR Format"), &F::mnuACRFormat_Click);
    // Unlike the three entries above it, this one needs no claim and goes straight to the report
    // viewer.
    addItem(form3, QStringLiteral("mnuACRFormatBlank"), QStringLiteral("ACR Format - Blank"),
            &F::mnuACRFormatBlank_Click);
    registerAction(QStringLiteral("mnuSep4"), r->addSeparator());
    QMenu* form2 =
        addMenu(r, QStringLiteral("mnuMedicareClaim"), QStringLiteral("DodaRuzude &Claim (Form II)"));
    // The five entries of this menu share printForm2 and differ by the form type passed: 4, 3, 5,
    // 2 and 1 from top to bottom.
    addItem(form2, QStringLiteral("mnuPPFNew"), QStringLiteral("&Pre-printed Format (New)"),
            &F::mnuPPFNew_Click);
    addItem(form2, QStringLiteral("mnuSFNew"), QStringLiteral("&Standard Format (New)"), &F::mnuSFNew_Click);
    addItem(form2, QStringLiteral("mnuMaternity"), QStringLiteral("&Maternity Care Package"),
            &F::mnuMaternity_Click);
    addItem(form2, QStringLiteral("mnuPPFormOld"), QStringLiteral("&Pre-printed Format (Old)"),
            &F::mnuPPFormOld_Click);
    addItem(form2, QStringLiteral("mnuStandardForm2"), QStringLiteral("&Standard Format (Old)"),
            &F::mnuStandardForm2_Click);
    // Prints for the current claim number kept in the application state, not for the row selected
    // in a list.
    addItem(r, QStringLiteral("mnuPart4and5"), QStringLiteral("Part &4 and 5"), &F::mnuPart4and5_Click);
    QMenu* part5 = addMenu(r, QStringLiteral("mnuPart5"), QStringLiteral("&Part V"));
    addItem(part5, QStringLiteral("mnuPartVStandard"), QStringLiteral("Standard Format"),
            &F::mnuPartVStandard_Click);
    addItem(part5, QStringLiteral("mnuPartVBlank"), QStringLiteral("Blank Form"), &F::mnuPartVBlank_Click);
    addItem(r, QStringLiteral("mnuTransmittalReport"), QStringLiteral("&Transmittal Report"),
            &F::mnuTransmittalReport_Click);
    addItem(r, QStringLiteral("mnuTBDotsTransmittalReport"), QStringLiteral("TB-DOTS Transmittal Report"),
            &F::mnuTBDotsTransmittalReport_Click);
    addItem(r, QStringLiteral("mnuMMHR"), QStringLiteral("Mandatory Monthly  Report Hospital"),
            &F::mnuMMHR_Click);
    QMenu* cf3 = addMenu(r, QStringLiteral("mnuClaimForm3"),
                         QStringLiteral("Claim Form 3 (Patient's Clinical Record)"));
    // The pointer is kept in a member because the handler hands it to claimForm3, which disables
    // the entry after a click. The same holds for mnuCF3NonMCP.
    mnuCF3MCP = addItem(cf3, QStringLiteral("mnuCF3MCP"), QStringLiteral("Maternity Care Package"),
                        &F::mnuCF3MCP_Click);
    mnuCF3NonMCP = addItem(cf3, QStringLiteral("mnuCF3NonMCP"), QStringLiteral("Non-Maternity Care Package"),
                           &F::mnuCF3NonMCP_Click);
    registerAction(QStringLiteral("mnuSep5"), r->addSeparator());
    QMenu* ledger = addMenu(r, QStringLiteral("mnuPatientLedger"), QStringLiteral("Patient Ledger"));
    // This ledger opens a window of its own, while the chemotherapy and radiotherapy entries share
    // the method ledger() and differ in the report type.
    addItem(ledger, QStringLiteral("mnuHemoLedger"), QStringLiteral("Hemodialysis Ledger"),
            &F::mnuHemoLedger_Click);
    addItem(ledger, QStringLiteral("mnuChemoLedger"), QStringLiteral("Chemotherapy Ledger"),
            &F::mnuChemoLedger_Click);
    addItem(ledger, QStringLiteral("mnuRadioLedger"), QStringLiteral("Radiotherapy Ledger"),
            &F::mnuRadioLedger_Click);
    registerAction(QStringLiteral("mnuSep01"), r->addSeparator());
    addItem(r, QStringLiteral("mnuPatientXML"), QStringLiteral("Patient XML File"), &F::mnuPatientXML_Click);
    // The name registered here is the submenu's own action. Hiding it at the end of this method
    // takes its three entries off the screen without touching them one by one.
    QMenu* unclaim =
        addMenu(r, QStringLiteral("mnuUnclaim"), QStringLiteral("Financial Report on Unclaimed Refunds"));
    addItem(unclaim, QStringLiteral("mnuUnclaimedRefunds"), QStringLiteral("by Date of Payment"),
            &F::mnuUnclaimedRefunds_Click);
    addItem(unclaim, QStringLiteral("mnuFinancialReport_DcrDate"), QStringLiteral("by DcrDate"),
            &F::mnuFinancialReport_DcrDate_Click);
    addItem(unclaim, QStringLiteral("mnuAccount"), QStringLiteral("by Account"), &F::mnuAccount_Click);

    // "List"
    QMenu* list = addMenu(nullptr, QStringLiteral("mnulist"), QStringLiteral("Li&st"));
    // Reloads the list of the tab in front and leaves the other tabs as they are.
    addItem(list, QStringLiteral("mnuRefresh"), QStringLiteral("&Refresh"), &F::mnuRefresh_Click);
    // Kept in a member because the handler reads the check mark back from the action.
    mnuAutoSearch = addItem(list, QStringLiteral("mnuAutoSearch"), QStringLiteral("&Auto Search"),
                            &F::mnuAutoSearch_Click);
    // Qt flips the mark of a checkable action before it emits triggered, so the handler sees the
    // new state. Without this call isChecked() would stay false and the search buttons would never
    // be disabled.
    mnuAutoSearch->setCheckable(true);

    // "Options"
    QMenu* o = addMenu(nullptr, QStringLiteral("mnuOptions"), QStringLiteral("Op&tions"));
    addItem(o, QStringLiteral("mnuBuildFilesClassification"), QStringLiteral("&Build Files Classification"),
            &F::mnuBuildFilesClassification_Click);
    addItem(o, QStringLiteral("mnuBuildFileLogs"), QStringLiteral("Build File Logs"),
            &F::mnuBuildFileLogs_Click);
    // Opens the same window as mnuBuildICDRVS below, which starts hidden.
    addItem(o, QStringLiteral("mnuBuildCaseRates"), QStringLiteral("Build File Case &Rates"),
            &F::mnuBuildCaseRates_Click);
    addItem(o, QStringLiteral("mnuBuildICDRVS"), QStringLiteral("Build ICD/RVS"), &F::mnuBuildICDRVS_Click);
    addItem(o, QStringLiteral("mnuCompenseMed"), QStringLiteral("Compensable Medicine"),
            &F::mnuCompenseMed_Click);
    addItem(o, QStringLiteral("mnuHospitalInfo"), QStringLiteral("&Hospital Information"),
            &F::mnuHospitalInfo_Click);
    addItem(o, QStringLiteral("mnuSignatories"), QStringLiteral("&Signatories"), &F::mnuSignatories_Click);
    // Covers the window and holds it behind a modal sign-in screen until that screen closes.
    addItem(o, QStringLiteral("mnuLock"), QStringLiteral("&Lock"), &F::mnuLock_Click);
    registerAction(QStringLiteral("mnuSep12"), o->addSeparator());
    addItem(o, QStringLiteral("mnuPrinterSetup"), QStringLiteral("&Printer Setup"),
            &F::mnuPrinterSetup_Click);
    addItem(o, QStringLiteral("mnuUserSetting"), QStringLiteral("&User Setting"), &F::mnuUserSetting_Click);

    // "Reports And Logbooks": a top-level item with its own action.
    QAction* logbooks = menuBar()->addAction(QStringLiteral("&Reports And Logbooks"));
    registerAction(QStringLiteral("mnuReportAndLogBooks"), logbooks);
    // Goes through fromStoredSettings like the other handlers, so the options are read before the
    // report list opens.
    connect(logbooks, &QAction::triggered, this,
            [this] { fromStoredSettings([this] { mnuReportAndLogBooks_Click(); }); });

    // The items the window keeps hidden until something shows them.
    for (const char* hidden : {"mnuFeeAdjustment", "mnuViewResults", "mnuBatchUpdate", "mnuSOAMaternity",
                               "mnuPatientXML", "mnuUnclaim", "mnuBuildICDRVS"})
        action(QString::fromLatin1(hidden))->setVisible(false);
}

}  // namespace shell
