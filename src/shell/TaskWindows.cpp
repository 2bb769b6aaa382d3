#include "TaskWindows.h"

#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"

namespace shell::windows {

QStringList memberTypeNames() {
    // The member-type component does not list its types yet.
    return {};
}

void notAvailable(const QString& what) {
    ui::msgBox(QStringLiteral("%1 is not available yet in this program.").arg(what), ui::Buttons::Ok,
               QStringLiteral("Message"), ui::Icon::Information);
}

void showEntryACR(const QString&) { notAvailable(QStringLiteral("The claim entry (case rates)")); }
void showEntry(const QString&) { notAvailable(QStringLiteral("The claim entry (second generation)")); }
void showOldEntry(const QString&) { notAvailable(QStringLiteral("The claim entry (first generation)")); }
void showDirect(const QString&) { notAvailable(QStringLiteral("Direct filing")); }

std::optional<bool> showMedComputation(const QString&) {
    notAvailable(QStringLiteral("The in-patient computation (first generation)"));
    return std::nullopt;
}
std::optional<bool> showMedComputationOP(const QString&) {
    notAvailable(QStringLiteral("The out-patient computation (first generation)"));
    return std::nullopt;
}
std::optional<bool> showMedComputationNew(const QString&) {
    notAvailable(QStringLiteral("The in-patient computation (second generation)"));
    return std::nullopt;
}
std::optional<bool> showMedComputationOPNew(const QString&) {
    notAvailable(QStringLiteral("The out-patient computation (second generation)"));
    return std::nullopt;
}
std::optional<bool> showMedComputationACR(const QString&) {
    notAvailable(QStringLiteral("The in-patient computation (case rates)"));
    return std::nullopt;
}
std::optional<bool> showMedComputationOPACR(const QString&) {
    notAvailable(QStringLiteral("The out-patient computation (case rates)"));
    return std::nullopt;
}

void PrintClaimForm2(const QString&, int, bool) { notAvailable(QStringLiteral("Claim Form II printing")); }
void PrintBlankForm(int) { notAvailable(QStringLiteral("Blank claim form printing")); }
void showClaimForm3(const QString&, const QString&, const QString&) {
    notAvailable(QStringLiteral("Claim Form 3 (Patient's Clinical Record)"));
}
void showContinuousPrint() { notAvailable(QStringLiteral("Reprinting of computed claims")); }
void showFiledClaimsPrint() { notAvailable(QStringLiteral("Reprinting with Form 2")); }

bool prepareClaimParts(const QString& idNum, const QString& userCode, int kind, bool fillWorkTables) {
    // The computation's work tables and charge summary are not part of the program yet: the claim
    // parts print from the claim's saved computation.
    (void)idNum;
    (void)userCode;
    (void)kind;
    (void)fillWorkTables;
    return true;
}

void showStatementOfAccount(const QString&, std::optional<int>, bool) {
    notAvailable(QStringLiteral("The statement of account"));
}
void showReportOthers(const QString&, int) { notAvailable(QStringLiteral("The hemodialysis ledger")); }
void showReportFinancial(int, bool) {
    notAvailable(QStringLiteral("The financial report on unclaimed refunds"));
}
void showReportList() { notAvailable(QStringLiteral("Reports And Logbooks")); }
void showMandatory() { notAvailable(QStringLiteral("The mandatory monthly report")); }

void showRTHList() { notAvailable(QStringLiteral("The list of claims returned to the hospital")); }
void showNearlyElapsedClaims() { notAvailable(QStringLiteral("The list of nearly elapsed claims")); }
void showPaymentList(const QString&) { notAvailable(QStringLiteral("Payment entry")); }
void showPaymentBatchEntry() { notAvailable(QStringLiteral("Batch payment entry")); }
void showReason(const QString&) { notAvailable(QStringLiteral("Reasons for underpayment")); }
void showDeferredClaims(const QString&) { notAvailable(QStringLiteral("Returned to hospital claims")); }
void showPHICReceived(const QString&) {
    notAvailable(QStringLiteral("Individual tagging of received claims"));
}
void showViewTransmittal(const QString& viewType) {
    notAvailable(viewType == QLatin1String("Tagging") ? QStringLiteral("Batch tagging of received claims")
                                                      : QStringLiteral("The list of transmitted claims"));
}
void showTransmittalReport() { notAvailable(QStringLiteral("The transmittal report")); }
void showTransmittalTBDots() { notAvailable(QStringLiteral("The TB-DOTS transmittal report")); }
void InitializeXML() { notAvailable(QStringLiteral("The patient XML file")); }
void showPettyCash() { notAvailable(QStringLiteral("The petty cash voucher")); }
void showMemberAccount() { notAvailable(QStringLiteral("The member's previous availments")); }
void showPatientAccount(const std::optional<QString>&) {
    notAvailable(QStringLiteral("The patient's previous availments"));
}
void showBatchUpdateDeniedClaims() { notAvailable(QStringLiteral("Batch update of denied claims")); }
void showMaternity(const QString&) { notAvailable(QStringLiteral("Maternity data entry")); }
void showSlashingInfo(const QString&) { notAvailable(QStringLiteral("Slashing for pharmacy")); }
void showForm1Entry(const QString& hospNum, const QString& idNum) {
    auto& state = shared::app().state;
    state.Form1HospNum = hospNum;
    state.Form1IdNum = idNum;
    notAvailable(QStringLiteral("Form 1 entry"));
}
void showCancellation() { notAvailable(QStringLiteral("Form 1 cancellation")); }
void showExamResults(const QString&, const QString&) {
    notAvailable(QStringLiteral("The examination results viewer"));
}

void showBuildFilesNew() { notAvailable(QStringLiteral("The build files classification")); }
void showBuildFiles() { notAvailable(QStringLiteral("The build files classification")); }
void showBuildFileLogs() { notAvailable(QStringLiteral("The build file logs")); }
void showBuildICD() { notAvailable(QStringLiteral("The case rates and ICD/RVS build file")); }
void showVwCompenseMed() { notAvailable(QStringLiteral("The compensable medicines")); }
void showHospInfo() { notAvailable(QStringLiteral("The hospital information")); }
void showSignatory() { notAvailable(QStringLiteral("The signatories")); }
void showPurging() { notAvailable(QStringLiteral("Purging")); }
void showDeleteMember(bool deleteMember) {
    notAvailable(deleteMember ? QStringLiteral("Deleting a member") : QStringLiteral("Deleting an employer"));
}

bool showPassword() {
    notAvailable(QStringLiteral("The billing head's password"));
    return false;
}
void showUserSetting() { notAvailable(QStringLiteral("The user rights editor")); }

}  // namespace shell::windows
