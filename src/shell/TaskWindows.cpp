/*
 * Each function here hands a menu or toolbar request to one window or to a routine of another
 * module. The usual path is to fetch the window's shared instance, set the properties of the
 * request, and show it inside guarded, which turns a database failure into a message box. Because
 * those instances outlive a call, a property that is not set again can still hold the value of an
 * earlier request. The computation windows, claim form printing, claim parts, statement of
 * account, exam results and password dialog run without that guard, so their errors reach the
 * caller. Direct filing windows also need their stored procedures registered on the shared
 * connection before they open.
 */
#include "TaskWindows.h"

#include "DispatchRules.h"
#include "adjustments/frmSlashingInfo.h"
#include "claimprint/Form2Print.h"
#include "claimprint/ReprintWindow.h"
#include "claimprint/frmClaimForm3.h"
#include "computation/frmMedComputationACR.h"
#include "computation/frmMedComputationOPACR.h"
#include "computation/inpatient_first/frmMedComputation.h"
#include "computation/inpatient_second/frmMedComputationNew.h"
#include "computation/outpatient_first/frmMedComputationOP.h"
#include "computation/outpatient_second/frmMedComputationOPNew.h"
#include "directfiling/frmCancellation.h"
#include "directfiling/frmDirect.h"
#include "directfiling/frmForm1Entry.h"
#include "directfiling/frmMaternity.h"
#include "directfiling/procedures.h"
#include "entry/acr/frmEntryACR.h"
#include "entry/first/frmOldEntry.h"
#include "entry/second/frmEntry.h"
#include "payments/frmBatchUpdateDeniedClaims.h"
#include "payments/frmDeferredClaims.h"
#include "payments/frmMemberAccount.h"
#include "payments/frmNearlyElapsedClaims.h"
#include "payments/frmPHICReceived.h"
#include "payments/frmPatientAccount.h"
#include "payments/frmPaymentBatchEntry.h"
#include "payments/frmPaymentList.h"
#include "payments/frmPettyCash.h"
#include "payments/frmRTHList.h"
#include "payments/frmReason.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/hospital/ExamResultsViewer.h"
#include "platform/ui/Dialogs.h"
#include "reference/frmBuildFileLogs.h"
#include "reference/frmBuildFiles.h"
#include "reference/frmBuildFilesNew.h"
#include "reference/frmBuildICD.h"
#include "reference/frmDeleteMember.h"
#include "reference/frmHospInfo.h"
#include "reference/frmPurging.h"
#include "reference/frmSignatory.h"
#include "reference/frmVwCompenseMed.h"
#include "reports/dialogs/frmReportFinancial.h"
#include "reports/dialogs/frmReportOthers.h"
#include "reports/mandatory/frmMandatory.h"
#include "reports/menu/frmReportList.h"
#include "reportviewer/frmView.h"
#include "rights/frmPassword.h"
#include "rights/frmUserSetting.h"
#include "shared/AppContext.h"
#include "shared/ErrorBox.h"
#include "shared/HospitalComponents.h"
#include "transmittal/eclaims_store.h"
#include "transmittal/frmTransmittalReport.h"
#include "transmittal/frmTransmittalTBDots.h"
#include "transmittal/frmViewTransmittal.h"

namespace shell::windows {

namespace {

// Shows a window; a database failure while it loads is told to the clerk, and nothing opens.
template <typename F>
void guarded(F&& show) {
    // The callable runs here and now, before guarded returns, which is why the callers may capture
    // their parameters by reference. Only db::DbError is caught; an exception of another type goes
    // on to the caller.
    try {
        show();
    } catch (const db::DbError& e) {
        // The failure ends here and the function returns normally, so a caller cannot tell a
        // window that failed to load from one that was opened and closed.
        shared::showDbError(e);
    }
}

}  // namespace

QStringList memberTypeNames() {
    // Type numbers start at 1 while the list starts at 0: with three types, Item(1) to Item(3)
    // land at indexes 0 to 2. A caller turning a list position back into a type number must add 1.
    // No types gives an empty list.
    const hospital::MemberTypeList& types = shared::MemberTypeTable().Types();
    QStringList names;
    for (int k = 1; k <= types.Count(); ++k) names << types.Item(k).TypeName;
    return names;
}

void showEntryACR(const QString& idNum) {
    guarded([&] { entry::frmEntryACR::showFor(idNum); });
}
void showEntry(const QString& idNum) {
    guarded([&] { entry::frmEntry::showFor(idNum); });
}
void showOldEntry(const QString& idNum) {
    guarded([&] { entry::frmOldEntry::showFor(idNum); });
}
void showDirect(const QString& idNum) {
    guarded([&] {
        // Registration comes before the window, so that the procedures are known by the time it
        // loads. It is repeated at each opening, here and for the maternity, Form 1 and
        // cancellation windows, on the same connection, so it has to tolerate being run again.
        directfiling::registerAllDirectFilingProcedures(shared::conn().procedures());
        directfiling::frmDirect::showFor(idNum);
    });
}

// Testing the result itself only tells whether the window opened; the saved flag is the value
// inside, so an optional holding false still tests as true. As in the five functions below, a
// DbError is not caught here and reaches the caller.
std::optional<bool> showMedComputation(const QString& idNum) {
    return computation::frmMedComputation::RunFor(idNum);
}
std::optional<bool> showMedComputationOP(const QString& idNum) {
    return computation::frmMedComputationOP::RunFor(idNum);
}
std::optional<bool> showMedComputationNew(const QString& idNum) {
    return computation::frmMedComputationNew::RunFor(idNum);
}
std::optional<bool> showMedComputationOPNew(const QString& idNum) {
    return computation::frmMedComputationOPNew::RunFor(idNum);
}
std::optional<bool> showMedComputationACR(const QString& idNum) {
    return computation::frmMedComputationACR::RunFor(idNum);
}
std::optional<bool> showMedComputationOPACR(const QString& idNum) {
    return computation::frmMedComputationOPACR::RunFor(idNum);
}

void PrintClaimForm2(const QString& idNum, int formType, bool hideDoctor) {
    // True travels as -1, not as the 1 that a plain C++ conversion of the bool would give.
    claimprint::PrintClaimForm2(idNum, formType, hideDoctor ? -1 : 0);
}
void PrintBlankForm(int formType) { claimprint::PrintBlankForm(formType); }
void showClaimForm3(const QString& idNum, const QString& patientName, const QString& dcrDate) {
    // The form is shared between requests, so all three values are set on each call; leaving one
    // out would show the previous patient's value beside the new ones.
    auto& form = claimprint::frmClaimForm3::instance();
    form.setIdNum(idNum);
    form.setPatientName(patientName);
    form.setDCRDate(dcrDate);
    guarded([&] { ui::showModal(form); });
}
void showContinuousPrint() {
    guarded([] { ui::showModal(claimprint::frmContinuousPrint::instance()); });
}
void showFiledClaimsPrint() {
    guarded([] { ui::showModal(claimprint::frmFiledClaimsPrint::instance()); });
}

// Works in two stages: the optional rebuild of the work tables, then the charge summary read for
// the same claim and user. Without fillWorkTables the summary relies on what the tables already
// hold.
bool prepareClaimParts(const QString& idNum, const QString& userCode, int kind, bool fillWorkTables) {
    if (fillWorkTables) {
        // The print work tables of the claim's computation, rebuilt together or not at all.
        db::Connection& c = shared::app().db();
        // The transaction lives only in this block. An exception from either call leaves before
        // the commit, so neither change is kept.
        db::Transaction t(c);
        c.call(QStringLiteral("Medicare..Medic_CreateTempTable"), {idNum, userCode});
        // The form of the claim number picks the procedure: a numeric one takes
        // Medic_AutoComputeCharges, any other the OP variant. The kind parameter plays no part
        // here and goes only to Load below.
        c.call(rules::isNumericIdNum(idNum) ? QStringLiteral("Medicare..Medic_AutoComputeCharges")
                                            : QStringLiteral("Medicare..Medic_AutoComputeChargesOP"),
               {idNum, userCode});
        // Committed before the summary is prepared, so a later failure in Prepare or Load does not
        // undo the rebuilt tables.
        t.commit();
    }
    hospital::ClaimRecord& claim = shared::ClaimRecord();
    // Prepare has to come before Load, with the same claim and user; the answer of Load becomes
    // the answer of the whole function.
    claim.ChargeSummary.Prepare(idNum, userCode);
    return claim.ChargeSummary.Load(idNum, userCode, kind);
}

void showStatementOfAccount(const QString& idNum, std::optional<int> reportType, bool modal) {
    // The summarized statement of account; a request that names no layout keeps the last one.
    auto& view = reportviewer::frmView::instance();
    // The report window is shared, so the report code is set on each request and does not depend
    // on what was shown last.
    view.setWhatReport(58);
    view.setIdNum(idNum);
    if (reportType) view.setReportType(*reportType);
    if (modal) {
        ui::showModal(view);
        return;
    }
    // This path returns while the window is still open, which works because the view is the shared
    // instance and not a local. Raising it brings forward a window that was already open behind
    // others.
    view.show();
    view.raise();
}
void showReportOthers(const QString& idNum, int reportType) {
    auto& dialog = reports::dialogInstance<reports::frmReportOthers>();
    dialog.setIdNum(idNum);
    // This value is the same for each request made here; only the claim and the report type vary.
    dialog.setstrtype(1);
    dialog.setReportType(reportType);
    guarded([&] { dialog.Show(); });
}
void showReportFinancial(int reportType, bool chooseAccount) {
    auto& dialog = reports::dialogInstance<reports::frmReportFinancial>();
    dialog.setReportType(reportType);
    // The width becomes 8115 / 15 = 541 and the height stays as it is. Size and request are both
    // settled before Show.
    guarded([&] {
        // The window shows its account choices beside the period; only the report by account
        // lets the clerk choose one.
        dialog.window().resize(8115 / 15, dialog.window().height());
        if (!chooseAccount) dialog.setRequest(QStringLiteral("Frame1.Enabled"), false);
        dialog.Show();
    });
}
void showReportList() {
    guarded([] { reports::frmReportList::Show(); });
}
void showMandatory() {
    guarded([] { reports::frmMandatory::Show(); });
}

void showRTHList() {
    guarded([] { ui::showModal(payments::followup::frmRTHList::instance()); });
}
void showNearlyElapsedClaims() {
    guarded([] { ui::showModal(payments::followup::frmNearlyElapsedClaims::instance()); });
}
void showPaymentList(const QString& idNum) {
    auto& list = payments::frmPaymentList::instance();
    // Blanks at both ends are removed, so " 123 " is looked up as "123", and a number of blanks
    // only becomes an empty string.
    list.setIdNum(idNum.trimmed());
    guarded([&] { ui::showModal(list); });
}
void showPaymentBatchEntry() {
    guarded([] { ui::showModal(payments::frmPaymentBatchEntry::instance()); });
}
void showReason(const QString& idNum) {
    auto& window = payments::followup::frmReason::instance();
    window.setIdNum(idNum);
    guarded([&] { ui::showModal(window); });
}
void showDeferredClaims(const QString& idNum) {
    auto& window = payments::followup::frmDeferredClaims::instance();
    window.setIdNum(idNum);
    guarded([&] { ui::showModal(window); });
}
void showPHICReceived(const QString& idNum) {
    auto& window = payments::followup::frmPHICReceived::instance();
    window.setIdNum(idNum);
    guarded([&] { ui::showModal(window); });
}
void showViewTransmittal(const QString& viewType) {
    auto& window = transmittal::frmViewTransmittal::instance();
    window.setViewType(viewType);
    guarded([&] { window.Show(); });
}
void showTransmittalReport() {
    guarded([] { transmittal::frmTransmittalReport::instance().Show(); });
}
void showTransmittalTBDots() {
    guarded([] { transmittal::frmTransmittalTBDots::instance().Show(); });
}
// Opens no window and has no guard; an error goes straight to the caller.
void InitializeXML() { transmittal::InitializeXML(); }
void showPettyCash() {
    guarded([] { ui::showModal(payments::followup::frmPettyCash::instance()); });
}
void showMemberAccount() {
    guarded([] { ui::showModal(payments::followup::frmMemberAccount::instance()); });
}
void showPatientAccount(const std::optional<QString>& hospNum) {
    auto& window = payments::followup::frmPatientAccount::instance();
    // Only a missing value keeps the previous hospital number. An optional that holds an empty
    // string does replace it.
    if (hospNum) window.setHospNum(*hospNum);
    guarded([&] { ui::showModal(window); });
}
void showBatchUpdateDeniedClaims() {
    guarded([] { ui::showModal(payments::followup::frmBatchUpdateDeniedClaims::instance()); });
}
void showMaternity(const QString& idNum) {
    guarded([&] {
        directfiling::registerAllDirectFilingProcedures(shared::conn().procedures());
        directfiling::frmMaternity::showFor(idNum);
    });
}
void showSlashingInfo(const QString& idNum) {
    guarded([&] {
        // Fetching the instance and setting the claim also run inside the guard, so a database
        // failure while the window is first built is told to the clerk as well.
        auto& w = adjustments::frmSlashingInfo::instance();
        w.setIdNum(idNum);
        w.Show();
    });
}
void showForm1Entry(const QString& hospNum, const QString& idNum) {
    // The Form 1 window gets its request through the program's shared state and not through
    // setters, so both numbers must be stored before showWindow. This function does not clear them
    // afterwards.
    auto& state = shared::app().state;
    state.Form1HospNum = hospNum;
    state.Form1IdNum = idNum;
    guarded([] {
        directfiling::registerAllDirectFilingProcedures(shared::conn().procedures());
        directfiling::frmForm1Entry::showWindow();
    });
}
void showCancellation() {
    guarded([] {
        directfiling::registerAllDirectFilingProcedures(shared::conn().procedures());
        directfiling::frmCancellation::showFor();
    });
}
void showExamResults(const QString& idNum, const QString& hospNum) {
    // The hospital system's viewer, a new one for each request.
    hospital::ExamResultsViewer viewer;
    viewer.mvarIDNum = idNum;
    // A borrowed pointer: the program keeps ownership of the session, which must stay alive as
    // long as the viewer uses it. The viewer itself is destroyed when this function returns.
    viewer.user = shared::app().session.get();
    viewer.mvarHospNum = hospNum;
    viewer.ShowForm();
}

void showBuildFilesNew() {
    guarded([] { reference::frmBuildFilesNew::instance().Show(); });
}
void showBuildFiles() {
    guarded([] { reference::frmBuildFiles::instance().Show(); });
}
void showBuildFileLogs() {
    guarded([] { reference::frmBuildFileLogs::instance().Show(); });
}
void showBuildICD() {
    guarded([] { reference::frmBuildICD::instance().Show(); });
}
void showVwCompenseMed() {
    guarded([] { reference::frmVwCompenseMed::instance().Show(); });
}
// The window reloads the hospital options itself after a save.
void showHospInfo() {
    guarded([] { reference::frmHospInfo::instance().Show(); });
}
void showSignatory() {
    guarded([] { reference::frmSignatory::instance().Show(); });
}
void showPurging() {
    guarded([] { reference::frmPurging::instance().Show(); });
}
void showDeleteMember(bool deleteMember) {
    auto& window = reference::frmDeleteMember::instance();
    // One window serves both modes, so the flag is set on each call, before Show; otherwise the
    // mode of the previous request would remain.
    window.setDeleteType(deleteMember);
    guarded([&] { window.Show(); });
}

bool showPassword() {
    auto& dialog = rights::frmPassword::instance();
    // The answer is read from the same instance once Show has returned. With no guard here, a
    // DbError from Show leaves the function instead of being turned into a yes or a no.
    dialog.Show();
    return dialog.OKCharge();
}
void showUserSetting() {
    // A new editor for each request, unlike the shared windows above, so nothing chosen in an
    // earlier opening carries over. It is destroyed on return, also after a failure that guarded
    // has reported.
    rights::frmUserSetting editor;
    guarded([&] { editor.Show(); });
}

}  // namespace shell::windows
