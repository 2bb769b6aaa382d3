#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Opening the task windows that the main window's menus and toolbar start. One function per
// window: each sets the window's request properties and shows it. A window that this program
// does not have yet says so plainly and opens nothing.
namespace shell::windows {

// The names of the insurer's member types, in the order of their numbers, from the member-type
// component (MemberTypeTable.Types): the posted list's type filter.
QStringList memberTypeNames();

// Claim entry, by generation, and direct filing.
void showEntryACR(const QString& idNum);
void showEntry(const QString& idNum);
void showOldEntry(const QString& idNum);
void showDirect(const QString& idNum);

// The computation windows: the window's SavedEntry after it closed, or nullopt when the window
// did not open.
std::optional<bool> showMedComputation(const QString& idNum);
std::optional<bool> showMedComputationOP(const QString& idNum);
std::optional<bool> showMedComputationNew(const QString& idNum);
std::optional<bool> showMedComputationOPNew(const QString& idNum);
std::optional<bool> showMedComputationACR(const QString& idNum);
std::optional<bool> showMedComputationOPACR(const QString& idNum);

// Claim form printing.
void PrintClaimForm2(const QString& idNum, int formType, bool hideDoctor);
void PrintBlankForm(int formType);
void showClaimForm3(const QString& idNum, const QString& patientName, const QString& dcrDate);
void showContinuousPrint();
void showFiledClaimsPrint();

// The claim's charge summary that the claim parts print: prepares the work tables and answers
// whether a report is to be requested. kind: 1 in-patient, 2 out-patient.
bool prepareClaimParts(const QString& idNum, const QString& userCode, int kind, bool fillWorkTables);

// The summarized statement of account of a claim (code 58 of the first report window), in the
// layout of reportType when one is given.
void showStatementOfAccount(const QString& idNum, std::optional<int> reportType, bool modal);
void showReportOthers(const QString& idNum, int reportType);
void showReportFinancial(int reportType, bool chooseAccount);
void showReportList();
void showMandatory();

// Follow-up, payments and filing.
void showRTHList();
void showNearlyElapsedClaims();
void showPaymentList(const QString& idNum);
void showPaymentBatchEntry();
void showReason(const QString& idNum);
void showDeferredClaims(const QString& idNum);
void showPHICReceived(const QString& idNum);
void showViewTransmittal(const QString& viewType);
void showTransmittalReport();
void showTransmittalTBDots();
void InitializeXML();
void showPettyCash();
void showMemberAccount();
// The patient account window; an empty hospital number keeps the one of its previous request.
void showPatientAccount(const std::optional<QString>& hospNum);
void showBatchUpdateDeniedClaims();
void showMaternity(const QString& idNum);
void showSlashingInfo(const QString& idNum);
void showForm1Entry(const QString& hospNum, const QString& idNum);
void showCancellation();
void showExamResults(const QString& idNum, const QString& hospNum);

// Reference data and maintenance.
void showBuildFilesNew();
void showBuildFiles();
void showBuildFileLogs();
void showBuildICD();
void showVwCompenseMed();
void showHospInfo();
void showSignatory();
void showPurging();
void showDeleteMember(bool deleteMember);

// User rights: the billing head's password dialog (its OKCharge), and the rights editor.
bool showPassword();
void showUserSetting();

}  // namespace shell::windows
