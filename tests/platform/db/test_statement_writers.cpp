// A test over the program's writing statements, as the statement test holds its readers: every
// statement in the program's source that overwrites or deletes rows (UPDATE, DELETE, REPLACE, an
// insert that updates on a conflict) must be one the checked write makes (db::writeShownRows), or
// stand in the table below with why it may write as it does: a claim's rows under the claim's
// stamp, a batch judged inside its own transaction, a report's work rows, the demo maker. Each
// statement is listed by its file, the function it lies in and its own text, as often as it is
// written there: a second statement beside a listed one fails, and so does one whose table is
// spliced into its text. A call of a registered procedure that writes is a writer where it is
// called, whether the procedure is registered by name, from a table of names or from a template,
// whether it writes in its own text or through a helper of another source (db::deleteClaimRows),
// and whether the call names it, picks it from two or reads it from a table. A window added later
// that writes back rows it showed, in a statement of its own or through a writing procedure, fails
// here until it goes through the checked write or is listed with its reason.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Why a file's writers may write as they do.
const char* const kClaimStamp =
    "a claim's rows, saved by claim windows that check the claim's stamp inside the save's transaction";
const char* const kBatch = "a batch or a counter, judged again claim by claim inside its own transaction";
const char* const kWorkRows = "a report's or a window's work rows, filled and read within one request";
const char* const kMarks =
    "print marks and ticks stored the moment they are set: they write only the mark set";
const char* const kAfterCheck =
    "reached only after the checked write judged the rows it writes (judgeShownRows)";
// The demo's sources lie under src/ and are scanned like the others, so a new statement in one of
// them needs an entry here too, although no window is involved.
const char* const kDemo = "the demo maker: writes what the program would store, before any window shows it";
// The scan makes no exception for the checked write. Its two statements take their table as %1 and
// are listed in the table like those of other files, so a third one written there would fail until
// it is listed as well.
const char* const kCheckedWrite = "the checked write itself (db::writeShownRows)";
const char* const kSlashing =
    "the slashing, over-medication and insurer-amount windows: a claim's compensable items, written under "
    "the "
    "claim's stamp (their saves run in writeIfClaimUnchanged), and each clerk's own slashing copy, kept "
    "under his "
    "user code";
const char* const kMembers =
    "the members' and employers' file: a claim's save writes a member only where its clerk changed him and "
    "refuses one removed meanwhile, or a field its clerk changed that another changed since, in the "
    "claim's transaction; a delete takes only a member or employer no claim names, judged in its own "
    "statement";
// These are literals in a table at the margin and call nothing. The scan cannot tell a name kept
// for a log from a name that some code will call, so it reports both as "(file): call name()", and
// the names have to be listed with this reason.
const char* const kOwnNames = "the classification procedures' own names, given to their log: no call";
const char* const kClaimRemoval =
    "a direct filer's claim removed whole at its user's word, asked for each claim: the removal is recorded "
    "(db::logClaimRemoved) in its transaction, so a window still open on the claim refuses its save, and "
    "what its payments drew on the insurer's receipts stays drawn";

// One row of the table: statements of one file that share one reason. A file with statements of
// different kinds has several rows, as computation/procedures.cpp has one under kClaimStamp and
// one under kWorkRows; the test puts the rows of a file together by its path before it compares.
// The reason is there for the reader and takes no part in the comparison, so it has to be kept
// true by hand when a statement is added to a row.
struct Writer {
    // Written with forward slashes and without "src/", as QDir::relativeFilePath() gives it. A
    // path spelt in another way matches no source, and its statements then fail twice: as unlisted
    // under the real path and as stale under this one.
    const char* file;  // its path under src/
    const char* reason;
    // Its statements, each "function: statement" as the scan reads it (from its verb, blanks made
    // one, cut at 100 characters), or "function: call name()" for a call of a writing procedure.
    std::vector<const char*> statements;
};

// An entry must equal the scan's text to the character, so it is best copied from what the failing
// test prints. A long statement ends at 100 characters, even within a word: the update of
// giveBackPharmacyCuts stops at "Ph", the 99th and 100th. A shorter one can end early too, where
// its literal ends and a variable is joined on. Entries repeat on purpose: saveComputation calls
// medic_savephicsoa_package() in two places and is listed twice. The order of rows and entries
// makes no difference.
const Writer kWriters[] = {
    {"adjustments/compensable_store.cpp",
     kSlashing,
     {
         "deleteCopy: DELETE FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND UserID = ? AND",
         "giveBackPharmacyCuts: UPDATE Medicare.Medic_DumpCompensable SET isCompensable = 0, QtyAllowed = "
         "%1, AmountAllowed = %2, Ph",
         "keepDistribution: UPDATE Medicare.Medic_Compensable SET PHICAmount = CASE WHEN "
         "ifnull(IsCompensable, 0) "
         "= 0 THEN min(?",
         "recomputeClaim: DELETE FROM Medicare.Medic_Compensable WHERE IDNum = ?",
         "recomputeClaim: DELETE FROM Medicare.Medic_DumpCharges WHERE IDNum = ?",
         "recomputeUser: DELETE FROM Medicare.Medic_Compensable WHERE IDNum = ? AND UserID = ?",
         "storeCaseTypeAndRefresh: DELETE FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND "
         "ifnull(LocationID, '') = '20' AND (?",
         "storeCaseTypeAndRefresh: call medic_insertupdatepatientcase()",
         "saveTags: UPDATE Medicare.Medic_DumpCompensable SET isCompensable = ?, QtyAllowed = ?, "
         "AmountAllowed = ?, Phar",
         "tagLineOfClaim: UPDATE Medicare.Medic_DumpCompensable SET isCompensable = ?, QtyAllowed = ?, "
         "AmountAllowed = ?, Phar",
         "tagLineOfUser: UPDATE Medicare.Medic_DumpCompensable SET isCompensable = ?1, PharmacyCutBy = NULL, "
         "QtyAllowedBefore",
         "tagPharmacyLine: UPDATE Medicare.Medic_DumpCompensable SET isCompensable = ?6, "
         "QtyAllowedBeforeCut = CASE WHEN ?6 = 1",
     }},
    {"adjustments/frmNewSlashing.cpp",
     kSlashing,
     {
         "cmdActivate_Click: call medic_insertcompensable()",
     }},
    {"adjustments/frmSlashing.cpp",
     kSlashing,
     {
         "cmdActivate_Click: call medic_insertcompensable()",
     }},
    {"adjustments/frmSlashingNew.cpp",
     kSlashing,
     {
         "cmdActivate_Click: call medic_insertcompensable()",
         "cmdActivate_Click: call medic_insertcompensablenew()",
     }},
    {"adjustments/over_medication_store.cpp",
     kSlashing,
     {
         "saveClaimAllowances: UPDATE Medicare.Medic_DumpCompensable SET QtyAllowed = CASE WHEN %1 THEN ?2 "
         "ELSE "
         "QtyAllowed END, Amo",
         "saveUserAllowances: UPDATE Medicare.Medic_DumpCompensable SET QtyAllowed = ?, AmountAllowed = ? "
         "WHERE",
     }},
    {"adjustments/phic_amount_store.cpp",
     kSlashing,
     {
         "save: UPDATE Medicare.Medic_Compensable SET PHICAmount = ?6, isDistribute = 1 WHERE IDNum = ?1 AND "
         "Code =",
         "rebuildStatement: call medic_savephicsoanew()",
         "save: UPDATE Medicare.Medic_Compensable SET PHICAmount = 0, isDistribute = 1 WHERE IDNum = ?1 AND "
         "ifnull(I",
         "spreadAgainWithin: UPDATE Medicare.Medic_Compensable SET PHICAmount = ?, isDistribute = 1 WHERE "
         "rowid "
         "= ?",
     }},
    {"adjustments/procedures.cpp",
     kSlashing,
     {
         "Medic_InsertUpdatePatientCase: INSERT INTO Medicare.tbMedPatientCase (IDNum, CaseType, UpdateDate) "
         "VALUES (?, ?, ?) ON CONFLICT (ID",
         "insertCompensable: UPDATE Medicare.Medic_DumpCompensable SET Description = ?, Quantity = ?, Amount "
         "= ?, Position = ?, L",
     }},
    {"claimprint/Form2Print.cpp",
     kMarks,
     {
         "runFollowUps: UPDATE Medicare.tbMedActual SET CountPrinting = 1 WHERE IDNum = ?",
         "runFollowUps: UPDATE Medicare.tbMedActual SET CountPrinting = ifnull(CountPrinting, 0) + 1 WHERE "
         "IDNum = ?",
     }},
    {"claimprint/Form2Print.cpp",
     kWorkRows,
     {
         "runFollowUps: call medic_createtemptable()",
     }},
    {"claimprint/print_store.cpp",
     kMarks,
     {
         "prepareReprint: UPDATE Medicare.tbMedActual SET CountPrinting = 1 WHERE IDNum = ?",
         "saveSOAFooter: UPDATE Medicare.tbMedPatient SET SOAFooter = ? WHERE IDNum = ?",
     }},
    {"claimprint/print_store.cpp",
     kWorkRows,
     {
         "prepareReprint: call medic_createtemptable()",
     }},
    {"computation/ComputationSave.cpp",
     kClaimStamp,
     {
         "saveComputation: DELETE FROM Medicare.tbMedActualDoctor WHERE IdNum = ?",
         "saveComputation: DELETE FROM Medicare.tbMedSOA WHERE IDNum = ?",
         "saveComputation: UPDATE Medicare.tbMedActual SET FirstICDRVSAmount = ?, SecondICDRVSAmount = ? "
         "WHERE IDNum = ?",
         "saveComputation: UPDATE Medicare.tbMedActual SET FirstICDRVSAmount = NULL, SecondICDRVSAmount = "
         "NULL WHERE IDNum = ?",
         "saveComputation: UPDATE Medicare.tbMedActual SET OperationType = ? WHERE IDNum = ?",
         "saveComputation: call medic_autocomputenoncompensable()",
         "saveComputation: call medic_autocomputenoncompensablenew()",
         "saveComputation: call medic_saveactualcomputation_new()",
         "saveComputation: call medic_saveactualcomputation_new_package()",
         "saveComputation: call medic_saveactualcomputationnew()",
         "saveComputation: call medic_savephicsoa()",
         "saveComputation: call medic_savephicsoa_package()",
         "saveComputation: call medic_savephicsoa_package()",
         "saveComputation: call medic_savephicsoanew()",
         "saveComputation: call medic_updatecasetype()",
         "saveComputation: call medic_updatemembertype()",
         "saveComputation: call sp_medic_updatequalityobjective()",
         "storeChoice: UPDATE Medicare.%1 SET PackageID = ? WHERE IDNum = ?",
         "storeChoice: UPDATE Medicare.%1 SET PackageID = ?, PackageIDSecondary = ?, FirstMultiplier = ?, "
         "SecondMultiplier",
         "storeClaimTail: DELETE FROM %1 WHERE RevenueID = ? AND IDNum = ?",
         "storeClaimTail: UPDATE %1 SET isAdjust = 0 WHERE IDNum = ?",
         "storeClaimTail: call medic_deletedoctor()",
         "storeCreditMemo: DELETE FROM Medicare.tbMedCM WHERE IdNum = ?",
         "storeCreditMemo: call medic_savecm()",
         "storeCreditMemoFees: DELETE FROM Medicare.tbMedCMDoctor WHERE IdNum = ?",
         "storeFeesWithoutCaseRate: DELETE FROM Medicare.tbMedCaseRateDoctor WHERE IdNum = ?",
         "storeDoctorFees: call medic_savedoctorpf()",
         "storeDoctorFees: call medic_savedoctorpf_package()",
         "storeFlags: UPDATE Medicare.tbMedActual SET isPTB = ?, isCataract = ? WHERE IDNum = ?",
         "storeFlags: UPDATE Medicare.tbMedActual SET isPTB = ?, isMaximize = ?, isCataract = ? WHERE IDNum "
         "= ?",
         "storeFlags: UPDATE Medicare.tbMedActual SET isPTB = ?, isMaximize = CASE WHEN ? THEN ? ELSE "
         "isMaximize END WHERE",
         "storeShareBasis: UPDATE Medicare.tbMedActual SET ShareBasisRoomBoard = ?, ShareBasisDrug = ?, "
         "ShareBasisOthers = ?, S",
     }},
    {"computation/OutPatientSave.cpp",
     kClaimStamp,
     {
         "saveOutPatientComputation: DELETE FROM Medicare.tbMedActualDoctor WHERE IdNum = ?",
         "saveOutPatientComputation: UPDATE Medicare.tbMedActual_Package SET PackageID = ?, "
         "PackageIDSecondary = ?, FirstMultiplier = ?,",
         "saveOutPatientComputation: call medic_saveactualcomputation_new_package()",
         "saveOutPatientComputation: call medic_updatecasetype()",
         "saveOutPatientComputation: call medic_updatemembertype()",
         "saveOutPatientComputation: call sp_medic_updatequalityobjective()",
         "storeFlagsAndCaseRates: UPDATE Medicare.tbMedActual SET FirstICDRVSAmount = ?, SecondICDRVSAmount "
         "= ? WHERE IDNum = ?",
         "storeFlagsAndCaseRates: UPDATE Medicare.tbMedActual SET isPTB = ?, %1isCataract = ?%2 WHERE IDNum "
         "= ?",
         "storeFlagsAndCaseRates: UPDATE Medicare.tbMedActual SET isPTB = ?, %1isCataract = ?, PackageID = "
         "?, PackageIDSecondary = ?,",
         "storeStatementOfAccount: call medic_autocomputenoncompensable()",
         "storeStatementOfAccount: call medic_autocomputenoncompensablenew()",
         "storeStatementOfAccount: call medic_savephicsoa()",
         "storeStatementOfAccount: call medic_savephicsoa()",
         "storeStatementOfAccount: call medic_savephicsoa_package()",
         "storeStatementOfAccount: call medic_savephicsoa_package()",
         "storeStatementOfAccount: call medic_savephicsoanew()",
     }},
    {"computation/allocation_store.cpp",
     kClaimStamp,
     {
         "removeAll: DELETE FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND",
         "storeItems: DELETE FROM Medicare.Medic_DumpCompensable WHERE",
     }},
    {"computation/computation_store.cpp",
     kClaimStamp,
     {
         "deleteCompensable: DELETE FROM Medicare.Medic_Compensable WHERE IDNum = ?%1",
         "deleteDumpCompensable: DELETE FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND %3%1%2",
         "reSlash: call medic_reslashing()",
         "updateDumpMemberType: UPDATE Medicare.Medic_DumpActual SET MemberType = ?, isMaximize = ? WHERE "
         "IDNum = ?",
     }},
    {"computation/computation_store.cpp",
     kSlashing,
     {
         "deleteUncutDumpCompensable: DELETE FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND UserID "
         "= "
         "? AND ifnull(isCompensable,",
     }},
    {"computation/computation_store.cpp",
     kWorkRows,
     {
         "prepareCharges: call medic_chargescleartable()",
         "saveTentative: call medic_insertdumpactual()",
     }},
    {"computation/computation_store.cpp",
     kWorkRows,
     {
         "prepareCharges: call medic_chargespatient()",
     }},
    {"computation/outpatient_store.cpp",
     kWorkRows,
     {
         "prepareCharges: call medic_chargescleartable()",
         "prepareCharges: call medic_chargespatientop()",
     }},
    {"computation/procedures.cpp",
     kClaimStamp,
     {
         "Medic_ReSlashing: DELETE FROM Medicare.Medic_Compensable WHERE IDNum = ? AND UserID = ?",
         "Medic_ReSlashing: DELETE FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND UserID = ? AND",
         "Medic_ReSlashing: UPDATE Medicare.tbMedPatient SET TransmittalNum = NULL, TagTransmittal = NULL, "
         "TransDate = NULL, Tra",
         "Medic_SaveActualComputation_New_Package: INSERT INTO Medicare.tbMedActual_Package (IDNum, HospNum, "
         "HBRoomBoard, HBDrug, HBOthers, HBOR, MedRo",
         "Medic_SaveCM: INSERT INTO Medicare.tbMedCM (IdNum, RoomBoard, Drug, Others, OR_, CMNumber, UserID, "
         "CMDate) VALUES",
         "Medic_SaveDoctorPF: INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, MedicarePF, DocType, "
         "ActualPF, PatientPF) VALUES",
         "Medic_SaveDoctorPF_Package: DELETE FROM Medicare.tbMedActualDoctor_Package WHERE IdNum = ? AND "
         "DoctorID = ?",
         "Medic_UpdateCaseType: UPDATE Medicare.tbMedActual SET CaseType = ? WHERE IDNum = ?",
         "Medic_UpdateCaseType: UPDATE Medicare.tbMedPatient SET CaseType = ? WHERE IDNum = ?",
         "Medic_UpdateMemberType: UPDATE Medicare.%1 SET MemberType = ? WHERE IDNum = ?",
         "markNonCompensable: DELETE FROM Medicare.Medic_Compensable WHERE rowid = ?",
         "markNonCompensable: UPDATE Medicare.Medic_Compensable SET Amount = ? WHERE rowid = ?",
         "rebuildSoa: DELETE FROM Medicare.tbMedSOA WHERE IDNum = ?",
         "storeActual: DELETE FROM Medicare.tbMedClaimEntry WHERE IDNum = ?",
         "storeActual: INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, "
         "ActualOR, Hospita",
         "storeActual: UPDATE Medicare.tbMedActual SET HospNum = ?, HBRoomBoard = ?, HBDrug = ?, HBOthers = "
         "?, HBOR = ?, Me",
     }},
    {"computation/procedures.cpp",
     kWorkRows,
     {
         "Medic_InsertDumpActual: DELETE FROM Medicare.Medic_DumpActual WHERE IDNum = ? AND UserID = ?",
     }},
    {"directfiling/cancellation_store.cpp",
     kClaimStamp,
     {
         "setCancelled: UPDATE Medicare.tbMedForm1 SET Cancelled = '0', CancelledRemarks = '', UncancelledBy "
         "= ?, Uncancelle",
         "setCancelled: UPDATE Medicare.tbMedForm1 SET Cancelled = '1', CancelledRemarks = ?, CancelledBy = "
         "?, CancelledDate",
         "setCancelled: UPDATE Medicare.tbMedQualityObjective SET Remarks = ?, CancelForm1 = ? WHERE IDNum = "
         "?",
     }},
    {"directfiling/direct_store.cpp",
     kClaimStamp,
     {
         "setTBDotsFlag: UPDATE Medicare.tbMedPatient SET isTBDotsPatient = ? WHERE IDNum = ?",
     }},
    {"directfiling/form1_store.cpp",
     kClaimStamp,
     {
         "deleteOtherHospitalRow: DELETE FROM Medicare.tbPHICOtherHospital WHERE MemberNumber = ? AND "
         "OrderNum = ?",
         "deleteOtherHospitalRow: DELETE FROM Medicare.tbPHICOtherHospital WHERE rowid = ?",
         "deleteOtherHospitalRow: UPDATE Medicare.tbPHICOtherHospital SET OrderNum = OrderNum - 1 WHERE "
         "MemberNumber = ? AND OrderNum",
         "saveForm1: call medic_insertupdateform1()",
         "saveForm1: call medic_savememberrelationship()",
         "saveForm1: call sp_medic_updatequalityobjective()",
         "saveForm1: UPDATE Medicare.tbPHICOtherHospital SET ConfinementPeriod = ?, HospitalName = ?, "
         "RoomAndBoard = ?, D",
         "saveForm1: call sp_phic_otherhospital()",
     }},
    {"directfiling/form1_store.cpp",
     kMembers,
     {
         "saveForm1: UPDATE Medicare.tbMedMember SET HospNum = ? WHERE MemberNumber = ?",
     }},
    {"directfiling/frmForm1Entry_member.cpp",
     kMarks,
     {
         "cmdUpdateMedicare_Click: call medic_updateadmmedicaretype()",
     }},
    {"directfiling/frmForm1Entry_save.cpp",
     kClaimStamp,
     {
         "btnRefresh_Click: call medic_deleteform1entry()",
     }},
    {"directfiling/frmMaternity.cpp",
     kClaimStamp,
     {
         "SaveMaternityInfo: call medic_savematernity()",
     }},
    {"directfiling/procedures_form1.cpp",
     kClaimStamp,
     {
         "Medic_DeleteForm1Entry: DELETE FROM Medicare.tbMedForm1 WHERE IDNum = ?",
         "Medic_InsertUpdateForm1: INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber, Form1User, "
         "Form1date) VALUES (?, ?, ?, getdate",
         "Medic_SaveMemberRelationship: INSERT INTO Medicare.tbMedRelationship (IDNum, MemberNumber, "
         "Relationship) VALUES (?, ?, ?) ON CONFL",
         "sp_PHIC_OtherHospital: UPDATE Medicare.tbPHICOtherHospital SET ConfinementPeriod = ?, HospitalName "
         "= ?, RoomAndBoard = ?, D",
     }},
    {"directfiling/procedures_maternity.cpp",
     kClaimStamp,
     {
         "Medic_SaveMaternity: INSERT INTO Medicare.tbMedMaternity (IDNum, %1) VALUES (?%2) ON CONFLICT "
         "(IDNum) DO UPDATE SET %3",
     }},
    {"entry/acr/frmEntryACR_records.cpp",
     kClaimStamp,
     {
         "SaveConfinementInfo: call medic_saveconfinementinfo()",
     }},
    {"entry/common/EntryWindow_grids.cpp",
     kMarks,
     {
         "chkFiled_Click: call medic_updatepatientfiledstatus()",
     }},
    {"entry/common/EntryWindow_load.cpp",
     kWorkRows,
     {
         "loadClaim: call medic_createtemptable()",
     }},
    {"entry/common/EntryWindow_member.cpp",
     kMarks,
     {
         "cmdUpdateMedicare_Click: call medic_updateadmmedicaretype()",
     }},
    {"entry/common/EntryWindow_save.cpp",
     kClaimStamp,
     {
         "SaveCardiologist: call medic_savecardiologistinfo()",
         "SaveDiagnosis: call medic_savediagnosis()",
         "SavePhysician: call medic_savephysicianinfo()",
         "saveAll: call medic_savefooterremarks()",
         "saveAll: call sp_medic_updatequalityobjective()",
     }},
    {"entry/common/EntryWindow_save.cpp",
     kWorkRows,
     {
         "cmdCharges_Click: call medic_chargescleartable()",
         "cmdCharges_Click: call medic_chargescleartable()",
         "cmdCharges_Click: call medic_chargespatient()",
         "cmdCharges_Click: call medic_chargespatientop()",
     }},
    {"entry/common/entry_store.cpp",
     kClaimStamp,
     {
         "saveDiagnosisDetails: INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, RVSCode, "
         "RelatedOperation, DateOfOperation, Late",
         "setCaseRateCodes: UPDATE Medicare.tbMedPatient SET FirstICDRVS = ?, SecondICDRVS = ? WHERE IDNum = "
         "?",
         "setCashMeds: UPDATE Medicare.tbMedPatient SET isCashMeds = ? WHERE IDNum = ?",
         "setCodes: UPDATE Medicare.tbMedPatient SET IllnessCode = ?, RVS = ? WHERE IDNum = ?",
         "setForm2Printed: UPDATE Medicare.tbMedPatient SET isForm2Printed = 1 WHERE IDNum = ?",
         "setPatientDays: UPDATE Medicare.tbMedPatient SET PatientDays = ? WHERE IDNum = ?",
         "setPatientDays: UPDATE Medicare.tbMedPatient SET PatientDays = NULL WHERE IDNum = ? AND "
         "round(ifnull(PatientDays, 0)",
         "setTrackingNumber: UPDATE Medicare.tbMedPatient SET TrackingNumber = ? WHERE IDNum = ?",
         "setTransmittalCategory: UPDATE Medicare.tbMedPatient SET TransMemberType = ? WHERE IDNum = ?",
         "writeClaimChoices: UPDATE Medicare.tbMedActual SET %1 WHERE IDNum = ?",
         "writeClaimChoices: UPDATE Medicare.tbMedClaimEntry SET %1 WHERE IDNum = ?",
     }},
    {"entry/common/procedures.cpp",
     kClaimStamp,
     {
         "Medic_SaveConfinementInfo: INSERT INTO Medicare.tbMedConfinementInfo (IDNum, %1) VALUES (%2) ON "
         "CONFLICT (IDNum) DO UPDATE SET",
         "Medic_SaveDiagnosis: INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis, ICDCode) "
         "VALUES (?, ?, ?, ?) ON CONFL",
         "Medic_SaveFooterRemarks: INSERT INTO Medicare.tbMedFooterRemarks (IDNum, FooterRemarks, "
         "UpdateDate) VALUES (?, ?, getdate())",
         "Medic_UpdatePatientFiledStatus: UPDATE Medicare.tbMedPatient SET isFiled = ? WHERE IDNum = ?",
         "saveRowDoctor: INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ServicePerformed, "
         "DatePerformed, ActualP",
     }},
    {"entry/common/procedures.cpp",
     kWorkRows,
     {
         "Medic_CreateTempTable: DELETE FROM Medicare.tbMedChargesWork WHERE IDNum = ? AND UserID = ?",
     }},
    {"entry/common/procedures.cpp",
     kWorkRows,
     {
         "Medic_AutoComputeCharges: call medic_chargespatient()",
         "Medic_AutoComputeChargesOP: call medic_chargespatientop()",
     }},
    {"payments/followup_procedures.cpp",
     kClaimStamp,
     {
         "Medic_SaveLetterUnderPayment: INSERT INTO Medicare.tbMedLetterOfUnderpaid (IDNum, Document, "
         "UserID, DateSaved) VALUES (?1, ?2, ?3,",
         "Medic_SaveOPServices: INSERT INTO Medicare.tbMedicOutDischarges (IDNum, DocID, OrderNum, "
         "DateDischarges, GroupNum) VALUES",
         "registerFollowupProcedures: call medic_updatepaymentdenied()",
     }},
    {"payments/followup_store.cpp",
     kClaimStamp,
     {
         "deleteServiceDate: DELETE FROM Medicare.tbMedicOutDischarges WHERE IDNum = ? AND DocID = ? AND "
         "OrderNum = ?",
         "deleteServiceDate: UPDATE Medicare.tbMedicOutDischarges SET OrderNum = OrderNum - 1 WHERE IDNum = "
         "? AND DocID = ? AND O",
         "prepareFirstPartsPrint: UPDATE Medicare.tbMedActual SET CountPrinting = 1 WHERE IDNum = ?",
         "saveLetter: call medic_saveletterunderpayment()",
         "saveServiceDates: DELETE FROM Medicare.tbMedicOutDischarges WHERE IDNum = ? AND DocID = ?",
         "saveServiceDates: call medic_saveopservices()",
     }},
    {"payments/followup_store.cpp",
     kWorkRows,
     {
         "prepareFirstPartsPrint: call medic_createtemptable()",
     }},
    {"payments/payment_store.cpp",
     kBatch,
     {
         "denyClaims: call medic_updatepaymentdenied()",
     }},
    {"payments/payment_store.cpp",
     kClaimStamp,
     {
         "deletePayments: call medic_deletepayments()",
         "editPayment: call medic_editpayment()",
         "markLetterPrinted: UPDATE Medicare.tbMedPatient SET isLetterPrinted = 1 WHERE IDNum = ?",
         "markLetterPrinted: UPDATE Medicare.tbMedPatient SET isLetterPrintedRTH = 1 WHERE IDNum = ?",
         "postPayment: call medic_updateallpaymentswithor()",
         "saveDenialDetails: call medic_updateinfodenied()",
         "saveRefund: call medic_updatepaymentrefund()",
         "storeSplit: call medic_updatepaymentroomdrugothers()",
         "writeDenied: call medic_updatepaymentdenied()",
     }},
    {"payments/procedures.cpp",
     kClaimStamp,
     {
         "Medic_DeletePayments: DELETE FROM Medicare.tbMedPayment WHERE %1",
         "Medic_EditPayment: UPDATE Medicare.tbMedPayment SET Amount = ?, DatePaid = ?, ORNumber = ?, "
         "PaymentOrder = ?, Tax = ?,",
         "Medic_UpdateAllPaymentsWithOR: UPDATE Medicare.tbMedDoctors SET OrNumber = ? WHERE rowid = ?",
         "Medic_UpdateAllPaymentsWithOR: UPDATE Medicare.tbMedPayment SET ORNumber = ?, PaymentOrder = ? "
         "WHERE rowid = ?",
         "Medic_UpdateINFODenied: INSERT INTO Medicare.tbMedDenied (IDNum, DateDenied, ReasonDenied, "
         "DateAppealMain, DateApproved, Dat",
         "Medic_UpdatePaymentDenied: UPDATE Medicare.tbMedPatient SET isDenied = ?1, DeniedReason = CASE "
         "WHEN ?1 = 0 THEN NULL WHEN ?2 =",
         "Medic_UpdatePaymentRefund: UPDATE Medicare.tbMedPatient SET isRefunded = ?, RefundDate = ?, "
         "TotalRefunded = ?, VoucherNum = ?,",
         "fillPaidList: DELETE FROM Medicare.Medic_Underpaid WHERE EmployeeID = ?",
     }},
    {"platform/db/ClaimDoctors.cpp",
     kClaimStamp,
     {
         "takeDoctorOffClaim: DELETE FROM Medicare.tbMedDoctors WHERE IDNum = ? AND DocCode = ?",
         "takeDoctorOffClaim: DELETE FROM Medicare.tbMedicOutDischarges WHERE IDNum = ? AND trim(DocID) = ?",
     }},
    {"platform/db/ClaimReceipt.cpp",
     kClaimStamp,
     {
         "storeReceivedDate: UPDATE Medicare.tbMedPatient SET %1 = ? WHERE IDNum = ?",
         "storeReturnTag: UPDATE Medicare.tbMedPatient SET isTagRTH = 1, RTHDate = %1, RTHRemarks = ? WHERE "
         "IDNum = ?",
     }},
    {"platform/db/ClaimStamp.cpp",
     kBatch,
     {
         "logClaimRemoved: INSERT OR REPLACE INTO Medicare.tbMedRemovedClaim (IDNum, Removal, RemovedBy, "
         "RemovedOn) VALUES (?,",
     }},
    {"platform/db/ClaimTables.cpp",
     kBatch,
     {
         "deleteClaimRows: DELETE FROM Medicare.%1 WHERE IDNum = ?",
     }},
    {"platform/db/ShownRows.cpp",
     kCheckedWrite,
     {
         "writeShownRows: DELETE FROM %1 WHERE %2",
         "writeShownRows: UPDATE %1 SET %2 WHERE %3",
     }},
    {"platform/hospital/BuildFileCatalog.cpp",
     kAfterCheck,
     {
         "Classify: UPDATE Build_File.tbcoChargeItem SET Medicare = 'M', MedicareType = CASE WHEN ?3 IN "
         "('1', '2', '3',",
     }},
    {"platform/hospital/ClaimRecord_Direct.cpp",
     kBatch,
     {
         "nextDirectFilerNumber: UPDATE Medicare.tbMedDirectCounter SET LastNumber = max(LastNumber, "
         "ifnull((SELECT max(CAST(substr(I",
     }},
    {"platform/hospital/ClaimRecord_SavedComputationSave.cpp",
     kClaimStamp,
     {
         "Save: call medic_saveactualcomputation_new()",
     }},
    {"platform/hospital/ClaimRecord_Transmittal.cpp",
     kBatch,
     {
         "clearTransmittalLetter: DELETE FROM Medicare.tbMedTransmittalLetter WHERE UserID = ?",
     }},
    {"platform/hospital/claim_record_store.cpp",
     kClaimStamp,
     {
         "Save: DELETE FROM Medicare.tbMedDiagnosis WHERE IDNum = ? AND CAST(DiagID AS INTEGER) > ?",
         "Save: DELETE FROM Medicare.tbMedDiagnosis WHERE IDNum = ? AND DiagID = ?",
         "Save: INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR) VALUES (?, "
         "?, ?, ?",
         "Save: INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, ActualOR) "
         "VALUES",
         "Save: INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, ActualOR, "
         "ActualO",
         "Save: INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis, ICDCode) VALUES (?, ?, ?, ?) "
         "ON CONFL",
         "Save: INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ServicePerformed, DatePerformed, "
         "ActualP",
         "Save: INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, MiddleName, Sex, "
         "AdmDate, Dc",
         "Save: UPDATE Medicare.tbMedDoctors SET DocType = ? WHERE IDNum = ? AND DocCode = ?",
         "saveRelationshipChanges: UPDATE Medicare.tbMedRelationship SET MemberNumber = ? WHERE IDNum = ?",
         "saveRelationshipChanges: UPDATE Medicare.tbMedRelationship SET Relationship = ? WHERE IDNum = ?",
     }},
    {"platform/hospital/claim_record_store.cpp",
     kMembers,
     {
         "saveMemberChanges: UPDATE Medicare.tbMedEmployer SET EmployerAddress = ? WHERE EmployerNum = ?",
         "saveMemberChanges: UPDATE Medicare.tbMedEmployer SET EmployerName = ? WHERE EmployerNum = ?",
         "saveMemberChanges: UPDATE Medicare.tbMedMember SET %1 WHERE MemberNumber = ?",
     }},
    {"reference/classification_store.cpp",
     kAfterCheck,
     {
         "(file): call medicupdate_ctscannonmed()",
         "(file): call medicupdate_drugssuppliesnonmed()",
         "(file): call medicupdate_drugssuppliesnonmed()",
         "(file): call medicupdate_heartstationnonmed()",
         "(file): call medicupdate_laboratorynonmed()",
         "(file): call medicupdate_nuclearnonmed()",
         "(file): call medicupdate_othersnonmed()",
         "(file): call medicupdate_othersnonmed()",
         "(file): call medicupdate_ptnonmed()",
         "(file): call medicupdate_respiratorynonmed()",
         "(file): call medicupdate_revenuecentersnonmed()",
         "(file): call medicupdate_ultrasoundnonmed()",
         "(file): call medicupdate_xraynonmed()",
         "setNMCompensable: UPDATE Build_File.tbcoOtherRevenue SET NM_Compensable = ? WHERE OtherRevenueID = "
         "?",
     }},
    {"reference/doctor_store.cpp",
     kClaimStamp,
     {
         "saveDoctorOrders: call medic_updatedoctortype()",
     }},
    {"reference/member_store.cpp",
     kMembers,
     {
         "deleteMemberOrEmployer: DELETE FROM Medicare.tbMedEmployer WHERE EmployerNum = ?1 AND NOT EXISTS "
         "(%1)",
         "deleteMemberOrEmployer: DELETE FROM Medicare.tbMedMember WHERE MemberNumber = ?1 AND NOT EXISTS "
         "(%1)",
     }},
    {"reference/procedures_maintenance.cpp",
     kAfterCheck,
     {
         "classifyNonMedicare: UPDATE Build_File.tbcoChargeItem SET Medicare = 'N', MedicareType = CASE WHEN "
         "?2 IN ('1', '2', '3',",
     }},
    {"reference/procedures_maintenance.cpp",
     kClaimStamp,
     {
         "Medic_UpdateDoctorType: UPDATE Medicare.tbMedDoctors SET DocType = ? WHERE IDNum = ? AND DocCode = "
         "?",
     }},
    {"reference/procedures_maintenance.cpp",
     kOwnNames,
     {
         "(file): call medicupdate_ctscannonmed()",
         "(file): call medicupdate_drugssuppliesnonmed()",
         "(file): call medicupdate_heartstationnonmed()",
         "(file): call medicupdate_laboratorynonmed()",
         "(file): call medicupdate_nuclearnonmed()",
         "(file): call medicupdate_othersnonmed()",
         "(file): call medicupdate_ptnonmed()",
         "(file): call medicupdate_respiratorynonmed()",
         "(file): call medicupdate_revenuecentersnonmed()",
         "(file): call medicupdate_ultrasoundnonmed()",
         "(file): call medicupdate_xraynonmed()",
     }},
    {"reference/purge_store.cpp",
     kMarks,
     {
         "markForPurging: UPDATE Medicare.tbMedPatient SET ForPurging = ?, UpdateUserID = ? WHERE IDNum = ?",
     }},
    {"reports/dialogs/frmDailyReport.cpp",
     kWorkRows,
     {
         "cmdGenerate_Click: call medicrep_dailymedicare()",
         "cmdGenerate_Click: call medicrep_dailymedicareactual()",
         "cmdGenerate_Click: call medicrep_deletedailymedicare()",
     }},
    {"reports/dialogs/frmReport.cpp",
     kWorkRows,
     {
         "cmdGenerate_Click: call medicrep_deleteunderpaid()",
         "paymentStatusProcedure: call medicrep_getunpaidunderpaidupdated()",
     }},
    {"reports/dialogs/frmReportOthers.cpp",
     kWorkRows,
     {
         "cmdGenerate_Click: call medicrep_dailymedicareactual()",
         "cmdGenerate_Click: call medicrep_deletedailymedicare()",
     }},
    {"reports/dialogs/frmReportOthersNew.cpp",
     kWorkRows,
     {
         "cmdGenerate_Click: call medicrep_dailymedicarenew()",
         "cmdGenerate_Click: call medicrep_deletedailymedicare()",
         "cmdGenerate_Click: call medicrep_ipdailymedicarenew()",
         "cmdGenerate_Click: call medicrep_opdailymedicarenew()",
     }},
    {"reports/dialogs/procedures.cpp",
     kWorkRows,
     {
         "sp_Adm_DailyDischarges: DELETE FROM Patient_Data.tbAdmDailyDischarges WHERE DischargeDay = ?",
     }},
    {"reports/dialogs/procedures_work_tables.cpp",
     kWorkRows,
     {
         "MedicRep_DeleteDailyMedicare: DELETE FROM Medicare.tbMedRepDailyMedicare WHERE UserID = ?",
         "MedicRep_DeleteUnderPaid: DELETE FROM Medicare.tbMedRepPaymentStatus WHERE UserID = ?",
         "deleteLogbook: DELETE FROM Medicare.tbMedRepLogBook WHERE UserID = ? AND Kind = ?",
         "fillDailyDeductions: DELETE FROM Medicare.tbMedRepDailyMedicare WHERE UserID = ?",
         "fillLogbookRows: DELETE FROM Medicare.tbMedRepLogBook WHERE UserID = ? AND Kind = ?",
         "fillPaymentStatus: DELETE FROM Medicare.tbMedRepPaymentStatus WHERE UserID = ?",
     }},
    {"reports/dialogs/report_store.cpp",
     kWorkRows,
     {
         "prepareDailyDischarges: call sp_adm_dailydischarges()",
     }},
    {"reports/dialogs/work_tables.cpp",
     kWorkRows,
     {
         "fillLogbook: call medicrep_deletelablogbook()",
         "fillLogbook: call medicrep_deletexraylogbook()",
         "fillLogbook: call medicrep_lablogbook()",
         "fillLogbook: call medicrep_orlogbook()",
         "fillLogbook: call medicrep_xraylogbook()",
     }},
    {"reportviewer/frmViewForm2.cpp",
     kMarks,
     {
         "CRViewer1_PrintButtonClicked: UPDATE Medicare.tbMedPatient SET isForm2Printed = 1, Form2Printed = "
         "CASE WHEN instr(ifnull(Form2Prin",
     }},
    {"reportviewer/frmView_logbooks.cpp",
     kWorkRows,
     {
         "prepareLogbook: call medicrep_logbook()",
     }},
    {"reportviewer/frmView_soa.cpp",
     kWorkRows,
     {
         "loadSummarizedSOA: call medic_savediscount()",
         "loadSummarizedSOA: call medic_savehmo()",
         "loadSummarizedSOA: call sp_dumv_loadsoa()",
         "loadSummarizedSOA: call sp_dumv_loadsoa_phic_split()",
     }},
    {"reportviewer/procedures.cpp",
     kWorkRows,
     {
         "Medic_ChargesClearTable: DELETE FROM Medicare.tbMedChargesWork WHERE IDNum = ? AND UserID = ?",
         "fillCharges: DELETE FROM Medicare.tbMedChargesWork WHERE IDNum = ? AND UserID = ?",
     }},
    {"reportviewer/procedures_logbooks.cpp",
     kWorkRows,
     {
         "MedicRep_LogBook: DELETE FROM Medicare.tbMedRepInsurerLogBook WHERE UserID = ?1 AND StartDate = ?2 "
         "AND EndDate = ?3",
     }},
    {"reportviewer/procedures_soa.cpp",
     kWorkRows,
     {
         "loadSummarizedSoa: DELETE FROM Billing.tbBillSummarizedSOA WHERE IDNum = ? AND UserID = ?",
         "saveSoaDeductions: DELETE FROM Medicare.tbMedSOADeduction WHERE IDNum = ? AND Kind = ?",
     }},
    {"rights/procedures.cpp",
     kAfterCheck,
     {
         "Medic_SaveUserRights: UPDATE Medicare.tbMedUserSetting SET status = ?1 WHERE EmployeeID = ?2 AND "
         "menuid = ?3 AND status IS",
     }},
    {"rights/user_store.cpp",
     kAfterCheck,
     {
         "saveUserRights: call medic_saveuserrights()",
     }},
    {"shared/AdditionalClass.cpp",
     kClaimStamp,
     {
         "InsertPettycash: call medic_insertpettycash()",
         "SavePaymentDoctor: UPDATE Medicare.tbMedDoctors SET OrNumber = ?, Payment = ?, DatePaid = ?, WTax "
         "= ?, Net = ? WHERE ID",
         "UpdateMedicareType: call medic_updateadmmedicaretype()",
     }},
    {"shared/AdditionalClass.cpp",
     "the purge: each claim judged again inside the purge's transaction (still marked, on the list, "
     "unchanged since listed by its stamp) before the call, which takes it only while still marked",
     {
         "PurgeData: call medic_purgemarkedpermanently()",
     }},
    {"shared/BillingLookups.cpp",
     kClaimStamp,
     {
         "PostInsurerShareToBill: DELETE FROM %1 WHERE IDNum = ? AND RevenueID = 'SS'",
         "SavePaymentAllocation: call medic_updatepaymentroomdrugothers()",
     }},
    {"shared/ClaimLookups.cpp",
     kClaimStamp,
     {
         "DeleteClaimSOA: DELETE FROM Medicare.tbMedSOA WHERE IDNum = ?",
     }},
    {"shared/LateSubmission.cpp",
     kClaimStamp,
     {
         "UpdateLateSubmission: call medic_updatelatesubmission()",
     }},
    {"shared/procedures_billing.cpp",
     kClaimStamp,
     {
         "Medic_UpdatePaymentRoomDrugOthers: UPDATE Medicare.tbMedPayment SET RoomBoardAmt = ?, DrugAmt = ?, "
         "OthersAmt = ?, ORAmt = ?, Tax = ?, D",
     }},
    {"shared/procedures_claims.cpp",
     kClaimStamp,
     {
         "Medic_UpdateLateSubmission: INSERT INTO Medicare.tbMedLateSubmission (IDNum, LateSubmission, "
         "UpdateDate) VALUES (?1, ?2, getdate",
         "sp_Medic_UpdateQualityObjective: DELETE FROM Medicare.tbMedQualityObjective WHERE IDNum = ? AND "
         "Stage = ?",
     }},
    {"shared/procedures_pick.cpp",
     kClaimStamp,
     {
         "Medic_InsertPettyCash: INSERT INTO Medicare.tbMedPettyCash (IDNum, ORNumber, DatePaid, PaymentFor, "
         "Entry) VALUES (?1, ?2, ?",
         "Medic_UpdateAdmMedicareType: UPDATE Patient_Data.tbOutPatient SET MedicareType = ? WHERE IDNum = ?",
         "Medic_UpdateAdmMedicareType: UPDATE Patient_Data.tbPatient SET MedicareType = ? WHERE IDNum = ?",
     }},
    {"shell/TaskWindows.cpp",
     kWorkRows,
     {
         "prepareClaimParts: call medic_createtemptable()",
     }},
    {"shell/store.cpp",
     kMarks,
     {
         "chargesClearTable: call medic_chargescleartable()",
         "storeTreatment: UPDATE %1 SET %2 = ? WHERE IDNum = ?",
     }},
    {"shell/store.cpp",
     kClaimRemoval,
     {
         "deleteDirectFiling: call medic_deletedirectfiling()",
     }},
    {"shell/store.cpp",
     kWorkRows,
     {
         "chargesPatient: call medic_chargespatient()",
         "chargesPatient: call medic_chargespatientop()",
     }},
    {"transmittal/batch_store.cpp",
     kBatch,
     {
         "allocateBatchNumber: UPDATE Medicare.tbMedPatient SET RefiledNum = ? WHERE IDNum = ?",
         "allocateBatchNumber: UPDATE Medicare.tbMedPatient SET TransmittalNum = ? WHERE IDNum = ?",
     }},
    {"transmittal/eclaims_store.cpp",
     kBatch,
     {
         "writeEClaimsFile: UPDATE Medicare.tbMedIndexNumber SET XMLNum = ?",
     }},
    {"transmittal/procedures.cpp",
     kBatch,
     {
         "Medic_DeleteTransmittal: DELETE FROM Medicare.Medic_DumpTransmittal WHERE trim(IdNum) = ? AND "
         "trim(ifnull(isRefiled, '0')) =",
         "Medic_DeleteTransmittal: DELETE FROM Medicare.tbMedTransmittalLetter WHERE IDNum = ? AND Refiled = "
         "?",
         "Medic_DeleteTransmittal: UPDATE Medicare.tbMedPatient SET TagRefiled = NULL, RefiledDate = NULL, "
         "RefiledBatch = NULL WHERE ID",
         "Medic_DeleteTransmittal: UPDATE Medicare.tbMedPatient SET TagTransmittal = NULL, TransDate = NULL, "
         "TransBatch = NULL, Transmi",
         "Medic_UpdateTransmittal: DELETE FROM Medicare.Medic_DumpTransmittal WHERE trim(IdNum) = ?",
         "Medic_UpdateTransmittal: UPDATE Medicare.tbMedPatient SET TagRefiled = 1, RefiledDate = ?, "
         "RefiledBatch = ?, BatchType = ? WH",
         "Medic_UpdateTransmittal: UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransDate = ?, "
         "TransBatch = ?, BatchType = ? WH",
         "sp_Medic_UpdateQOTransmittal: DELETE FROM Medicare.tbMedQualityObjective WHERE IDNum = ? AND Stage "
         "= 'Transmittal'",
     }},
    {"transmittal/transmittal_store.cpp",
     kBatch,
     {
         "drawAndAdvance: UPDATE Medicare.tbMedIndexNumber SET %1 = ?",
         "drawAndAdvance: UPDATE Medicare.tbMedIndexNumber SET YearNow = ?",
         "generate: UPDATE Medicare.tbMedPatient SET %1 = ? WHERE IDNum = ?",
         "generate: UPDATE Medicare.tbMedPatient SET %1 = NULL WHERE IDNum = ?",
         "generate: UPDATE Medicare.tbMedPatient SET IndexNumber = ? WHERE IDNum = ?",
         "generateQualityObjectives: DELETE FROM Medicare.tbmedQO",
         "recordQualityObjective: call sp_medic_updateqotransmittal()",
         "registerWaiting: UPDATE Medicare.tbMedPatient SET %1 = NULL WHERE IDNum = ?",
         "restore: DELETE FROM Medicare.tbMedTransmittalLetter WHERE IDNum = ?",
         "restore: INSERT OR REPLACE INTO Medicare.Medic_DumpTransmittal (IdNum, PatientName, MemberName, "
         "PackageID, Tr",
         "restore: UPDATE Medicare.tbMedPatient SET TagTransmittal = ?, TransDate = ?, TransBatch = ?, "
         "TagRefiled = ?,",
         "tag: call medic_updatetransmittal()",
         "undoShownTransmittal: call medic_deletetransmittal()",
     }},
    {"demo/DemoAdjustments.cpp",
     kDemo,
     {
         "writeDemoAdjustments: DELETE FROM Medicare.Medic_Compensable WHERE IDNum IN (SELECT IDNum FROM "
         "demo_slashed)",
         "writeDemoAdjustments: UPDATE Billing.%1 SET LocationID = CASE WHEN RevenueID = 'PH' THEN '20' WHEN "
         "RevenueID IN ('RA', 'OR",
         "writeDemoAdjustments: UPDATE Patient_Data.tbOutPatient SET InvoiceNumber = 'OPINV-' || "
         "printf('%07d', rowid), isAdjust = 0",
         "writeDemoAdjustments: UPDATE Patient_Data.tbOutPatient SET isAdjust = 1 WHERE rowid = (SELECT "
         "min(rowid) FROM Patient_Data",
     }},
    {"demo/DemoAging.cpp",
     kDemo,
     {
         "writeDemoAging: UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransBatch = 1, BatchType = "
         "'O', TransDate = (S",
         "writeDemoMorningTransmittal: UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransBatch = 1, "
         "BatchType = 'O', TransDate = ?1",
     }},
    {"demo/DemoAllocation.cpp",
     kDemo,
     {
         "writeDemoAllocation: DELETE FROM Medicare.Medic_Compensable WHERE IDNum = ?",
         "writeDemoAllocation: DELETE FROM Medicare.Medic_Compensable WHERE IDNum IN (%1)",
     }},
    {"demo/DemoBilling.cpp",
     kDemo,
     {
         "writePayments: UPDATE Medicare.tbMedDoctors SET ORNumber = (SELECT P.ORNumber FROM "
         "Medicare.tbMedPayment P WHERE P.",
     }},
    {"demo/DemoCaseRateAmounts.cpp",
     kDemo,
     {
         "writeDemoCaseRateAmounts: UPDATE Medicare.tbMedActual AS X SET isPTB = CASE WHEN X.IDNum GLOB "
         "'*[Dd]' THEN isPTB ELSE ifnull(i",
         "writeDemoCaseRateAmounts: UPDATE Medicare.tbMedActual SET FirstICDRVSAmount = ?, "
         "SecondICDRVSAmount = ? WHERE IDNum = ?",
         "writeDemoSplitCaseRates: UPDATE Medicare.tbMedActual_Package SET (PackageID, PackageIDSecondary, "
         "FirstMultiplier, SecondMulti",
         "writeDemoSplitCaseRates: call medic_saveactualcomputation_new_package()",
         "writeDemoSplitCaseRates: call medic_savedoctorpf_package()",
     }},
    {"demo/DemoCatalogue.cpp",
     kDemo,
     {
         "writeDemoCatalogue: UPDATE Medicare.tbMedPatient SET MemberType = '1' WHERE IDNum = ?",
         "writeDemoCatalogue: UPDATE Patient_Data.tbPatient SET MedicareType = CASE WHEN ifnull((SELECT "
         "T.Member FROM Medicare.tbA",
         "writeDemoCatalogueDay: UPDATE Patient_Data.tbOutPatient SET IsRadiotherapy = 1 WHERE ifnull(ERNum, "
         "'') = '' AND AdmDate >=",
     }},
    {"demo/DemoCatalogueView2.cpp",
     kDemo,
     {
         "writeDemoCatalogueView2: UPDATE Medicare.tbMedDoctors SET ORNumber = ?, Payment = ?, WTax = ?, Net "
         "= ?, DatePaid = ? WHERE ID",
     }},
    {"demo/DemoCensus.cpp",
     kDemo,
     {
         "writeDemoCensus: INSERT OR REPLACE INTO Medicare.tbMedStatisticsReport (StartDate, EndDate, "
         "TransType, Description, N",
         "writeDemoCensus: UPDATE Medicare.tbMedDoctors SET DatePaid = (SELECT min(P.DatePaid) FROM "
         "Medicare.tbMedPayment P WHE",
         "writeDemoCensus: UPDATE Medicare.tbMedDoctors SET Payment = MedicarePF, OrNumber = (SELECT "
         "P.ORNumber FROM Medicare.t",
         "writeDemoCensus: UPDATE Medicare.tbMedDoctors SET WTax = round(Payment * 0.1, 2), Net = "
         "round(Payment - round(Payment",
         "writeDemoCensus: UPDATE Station.tbORMasterFile SET SectionID = CASE rowid % 3 WHEN 0 THEN '1' WHEN "
         "1 THEN '12' ELSE '",
     }},
    {"demo/DemoClaimPrint.cpp",
     kDemo,
     {
         "writeDemoClaimPrint: UPDATE Medicare.tbMedActual SET CountPrinting = 1 WHERE rowid % 6 = 0",
         "writeDemoClaimPrint: UPDATE Medicare.tbMedClaim SET HospitalClaimRoomBoard = ifnull((SELECT "
         "MedRoomBoard FROM Medicare.tb",
         "writeDemoClaimPrint: UPDATE Medicare.tbMedClaim SET PatientClaimRoomBoard = "
         "round(ifnull(ActualRoomBoard, 0) - HospitalCl",
         "writeDemoClaimPrint: UPDATE Medicare.tbMedPatient SET SOAFooter = 'Balance to be settled at the "
         "cashier before discharge.",
     }},
    {"demo/DemoClaims.cpp",
     kDemo,
     {
         "memberType: UPDATE Medicare.tbMedDiagnosis SET DateOfOperation = (SELECT N.OperationDate FROM "
         "Station.tbNurseDis",
         "memberType: UPDATE Medicare.tbMedMember SET HospNum = ? WHERE MemberNumber = ?",
     }},
    {"demo/DemoComputation.cpp",
     kDemo,
     {
         "writeDemoComputation: UPDATE Medicare.tbMedActual SET HBRoomBoard = (SELECT "
         "ifnull(ActualRoomBoard, 0) FROM Medicare.tbMed",
         "writeDemoComputation: UPDATE Medicare.tbMedActual SET HospNum = ? WHERE IDNum IN (SELECT IDNum "
         "FROM temp.demo_sessions)",
         "writeDemoComputation: UPDATE Medicare.tbMedActual SET PatRoomBoard = round(HBRoomBoard - "
         "ifnull(MedRoomBoard, 0), 2), PatD",
         "writeDemoComputation: UPDATE Medicare.tbMedPatient SET HospNum = ? WHERE IDNum IN (SELECT IDNum "
         "FROM temp.demo_sessions)",
         "writeDemoComputation: UPDATE Patient_Data.tbOutPatient SET HospNum = ? WHERE IDNum IN (SELECT "
         "IDNum FROM temp.demo_session",
         "writeDemoComputation: UPDATE Patient_Data.tbPatient SET BillingDate = datetime(DcrDate, '+' || "
         "((rowid + ?) % 10) || ' day",
         "writeDemoComputation: UPDATE Patient_Data.tbPatient SET InvoiceNumber = 'INV-' || printf('%07d', "
         "rowid), isAdjust = CASE W",
         "writeDemoComputation: UPDATE Patient_Data.tbPatient SET IsHemodialysis = 1 WHERE IDNum = ?",
     }},
    {"demo/DemoDirectFiling.cpp",
     kDemo,
     {
         "addMaternity: INSERT OR REPLACE INTO Medicare.tbMedMaternity (IDNum, PrenatalDate, "
         "PrenatalVitalSigns, PrenatalAsc",
         "writeDemoDirectFiling: DELETE FROM Medicare.tbPHICOtherHospital WHERE MemberNumber = ?",
         "writeDemoDirectFiling: UPDATE Medicare.tbMedDirectCounter SET LastNumber = 9000000 WHERE "
         "ifnull(LastNumber, 0) < 9000000",
     }},
    {"demo/DemoEntry.cpp",
     kDemo,
     {
         "writeDemoEntry: INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, "
         "ActualOR, ActualO",
         "writeDemoEntry: UPDATE Medicare.tbMedActual SET PaidBy = ?, DocPaidBy = ? WHERE IDNum = ?",
         "writeDemoEntry: UPDATE Medicare.tbMedDoctors SET ServicePerformed = ? WHERE IDNum = ? AND DocCode = ?",
         "writeDemoEntry: UPDATE Medicare.tbMedPatient SET EmployerNum = ? WHERE MemberNumber = ?",
         "writeDemoEntry: UPDATE Medicare.tbMedPatient SET Street = ?, Barangay = ?, ZipCode = ?, "
         "AdmittingDiagnosis = (SELECT",
     }},
    {"demo/DemoFirstEntry.cpp",
     kDemo,
     {
         "writeDemoFirstEntry: DELETE FROM Medicare.tbMedDiagnosis WHERE IDNum = ?",
         "writeDemoFirstEntry: DELETE FROM Patient_Data.tbOutPatientHistory WHERE IDNum = ?",
         "writeDemoFirstEntry: DELETE FROM Patient_Data.tbOutPatientHistory WHERE IDNum = ?",
         "writeDemoFirstEntry: INSERT INTO Medicare.tbMedFooterRemarks (IDNum, FooterRemarks) VALUES (?, "
         "'Doctor''s note') ON CONFL",
         "writeDemoFirstEntry: UPDATE Billing.tbBillDailyBill SET IDNum = ? WHERE IDNum = ? AND RevenueID = "
         "'FD'",
         "writeDemoFirstEntry: UPDATE Medicare.tbMedPatient SET Condition = '' WHERE IDNum = ?",
         "writeDemoFirstEntry: UPDATE Medicare.tbMedPatient SET LastName = 'O''BRIEN' WHERE IDNum = ?",
         "writeDemoFirstEntry: UPDATE Patient_Data.tbPatient SET AttendingDoctor1 = NULL WHERE IDNum = ?",
     }},
    {"demo/DemoFollowup.cpp",
     kDemo,
     {
         "saveDemoServiceDates: call medic_saveopservices()",
         "saveDemoServiceDates: call medic_saveopservices()",
         "writeDemoServiceDates: DELETE FROM Medicare.tbMedActualDoctor WHERE IdNum = ?",
         "writeDemoServiceDates: DELETE FROM Medicare.tbMedDoctors WHERE IDNum = ?",
         "writeDemoServiceDates: DELETE FROM Medicare.tbMedicOutDischarges WHERE IDNum = ?",
         "writeDemoSharedAllowance: UPDATE Medicare.%1 SET MemberNumber = ? WHERE IDNum = ?",
     }},
    {"demo/DemoLegacyInpatient.cpp",
     kDemo,
     {
         "writeDemoLegacyInpatient: UPDATE Medicare.tbMedActual SET PackageID = 104 WHERE IDNum = (SELECT "
         "A.IDNum FROM Medicare.tbMedAct",
         "writeDemoLegacyInpatient: UPDATE Medicare.tbMedActual SET PatRoomBoard = round(HBRoomBoard - "
         "MedRoomBoard, 2), PatDrug = round",
         "writeLegacyInpatientHistories: UPDATE Medicare.tbMedPatient SET HospNum = ?1 WHERE IDNum = ?2",
         "writeLegacyInpatientHistories: UPDATE Patient_Data.tbPatient SET AccountNum = '20090402' WHERE "
         "IDNum = '8000012'",
         "writeLegacyInpatientHistories: UPDATE Patient_Data.tbPatient SET HospNum = ?1 WHERE IDNum = ?2",
         "writeLegacyInpatientHistories: UPDATE Patient_Data.tbPatient SET InvoiceNumber = 'INV-L8000013', "
         "isAdjust = 0 WHERE IDNum = '800001",
     }},
    {"demo/DemoLegacyOutPatient.cpp",
     kDemo,
     {
         "writeDemoLegacyOutPatient: UPDATE Medicare.tbMedActual SET HBDrug = (SELECT sum(Amount) FROM "
         "Billing.tbBillOPDailyOut B WHERE B",
         "writeDemoLegacyOutPatient: UPDATE Medicare.tbMedActual SET MedDrug = HBDrug, MedOthers = HBOthers "
         "WHERE IDNum IN ('8100001B', '",
         "writeLegacyOutPatientCases: UPDATE Medicare.Medic_Compensable SET UserID = 'SUPER1' WHERE IDNum = "
         "'8100012B' AND Position IN ('3",
         "writeLegacyOutPatientCases: UPDATE Medicare.tbMedActual SET PackageID = CASE IDNum WHEN '8100010B' "
         "THEN 101 ELSE 1 END WHERE IDN",
         "writeLegacyOutPatientCases: UPDATE Medicare.tbMedPatient SET HospNum = ?1 WHERE IDNum = ?2",
         "writeLegacyOutPatientCases: UPDATE Patient_Data.tbOutPatient SET HospNum = ?1, IsHemodialysis = ?3 "
         "WHERE IDNum = ?2",
         "writeLegacyOutPatientCases: UPDATE Patient_Data.tbOutPatient SET InvoiceNumber = 'OPINV-L0016', "
         "isAdjust = 0 WHERE IDNum = '8100",
     }},
    {"demo/DemoLogbooks.cpp",
     kDemo,
     {
         "writeDemoLogbooks: UPDATE Medicare.tbMedActual SET HBRoomBoard = ifnull(C.ActualRoomBoard, 0), "
         "HBDrug = ifnull(C.Actual",
         "writeDemoLogbooks: UPDATE Medicare.tbMedClaim SET HospitalClaimRoomBoard = A.MedRoomBoard, "
         "HospitalClaimDrug = A.MedDru",
         "writeDemoLogbooks: UPDATE Medicare.tbMedDoctors SET MedicarePF = 0 WHERE IDNum = ? AND MedicarePF "
         "IS NULL",
         "writeDemoLogbooks: UPDATE Medicare.tbMedPatient SET AdmDate = ? WHERE IDNum = ?",
         "writeDemoLogbooks: UPDATE Medicare.tbMedPatient SET AdmDate = ?, DcrDate = ? WHERE IDNum = ?",
         "writeDemoLogbooks: UPDATE Medicare.tbMedPatient SET DcrDate = ? WHERE IDNum = ?",
         "writeDemoLogbooks: UPDATE Medicare.tbMedPatient SET MemberType = '5' WHERE IDNum IN (SELECT "
         "m.IDNum FROM Medicare.tbMed",
         "writeDemoLogbooks: UPDATE Patient_Data.tbOutPatient SET AdmDate = ?, DcrDate = ?, ERNum = "
         "ifnull(nullif(ERNum, ''), ?)",
         "writeDemoLogbooks: UPDATE Patient_Data.tbPatient SET AdmDate = ? WHERE IDNum = ?",
         "writeDemoLogbooks: UPDATE Patient_Data.tbPatient SET DcrDate = ?, Condition = '1' WHERE IDNum = ?",
         "writeDemoLogbooks: UPDATE Patient_Data.tbPatientHistory SET FinalDiagnosis = AdmDiagnosis WHERE "
         "IDNum = ? AND FinalDiag",
     }},
    {"demo/DemoMandatory.cpp",
     kDemo,
     {
         "makeDemoNewborn: UPDATE Medicare.%1 SET HospNum = ?1 WHERE IDNum = ?2",
         "makeDemoNewborn: UPDATE Medicare.tbMedPatient SET HospNum = ?1, LastName = CASE WHEN "
         "trim(ifnull(LastName, '')) = ''",
         "makeDemoNewborn: UPDATE Medicare.tbMedRelationship SET Relationship = 'C' WHERE IDNum = ?",
         "makeDemoNewborn: UPDATE Patient_Data.tbPatient SET HospNum = ?1 WHERE IDNum = ?2",
         "writeDemoMandatory: INSERT OR REPLACE INTO Medicare.tbMedStatisticsReport (StartDate, EndDate, "
         "TransType, Description, N",
         "writeDemoMandatory: UPDATE Medicare.tbMedPatient SET DcrDate = ? WHERE IDNum = ?",
         "writeDemoMandatory: UPDATE Patient_Data.tbPatient SET DcrDate = ?, Condition = ? WHERE IDNum = ?",
     }},
    {"demo/DemoOutPatient.cpp",
     kDemo,
     {
         "writeDemoOutPatient: UPDATE Build_File.tbcoDoctor SET PHICExpireDate = ?, DodaRuzudeNum = "
         "ifnull(nullif(rtrim(DodaRuzudeN",
         "writeDemoOutPatient: UPDATE Build_File.tbcoDoctor SET PHICExpireDate = ?, DodaRuzudeNum = "
         "ifnull(nullif(rtrim(DodaRuzudeN",
         "writeDemoOutPatient: UPDATE Medicare.tbMedHospital SET SlashingForm = ?",
         "writeDemoOutPatient: UPDATE Patient_Data.tbHospitalInfo SET ClientName = ?",
         "writeDemoOutPatient: UPDATE Patient_Data.tbOutPatient SET InvoiceNumber = 'OPINV-' || (SELECT k "
         "FROM temp.demo_op D WHERE",
     }},
    {"demo/DemoPaymentPosts.cpp",
     kDemo,
     {
         "bookReceiptsAfterTheirClaims: UPDATE %1 SET TransDate = (SELECT D.Discharged FROM "
         "temp.demo_receipt_days D WHERE D.RefNum = upper(",
         "bookReceiptsAfterTheirClaims: UPDATE Medicare.tbMedDoctors SET DatePaid = (SELECT max(X.Day) FROM "
         "(SELECT date(tbMedDoctors.DatePa",
         "postDemoPaymentsThroughTheStores: DELETE FROM Medicare.tbMedPayment",
     }},
    {"demo/DemoPayments.cpp",
     kDemo,
     {
         "bookDemoReceiptsWithTheCashier: UPDATE Medicare.tbMedDoctors SET DatePaid = "
         "datetime(date(DatePaid), '+1 day') WHERE rowid = (SELECT",
         "bookDemoReceiptsWithTheCashier: UPDATE Medicare.tbMedPayment SET RoomBoardAmt = ?, DrugAmt = ?, "
         "OthersAmt = ?, ORAmt = ? WHERE rowid",
         "writeDemoDoctorFees: UPDATE Medicare.tbMedDoctors SET WTax = ?, Net = ? WHERE rowid = ?",
         "writeDemoLateInsurerShares: DELETE FROM Billing.tbBillDailyBill WHERE RevenueID = 'SS' AND IDNum "
         "NOT IN (SELECT IDNum FROM Medic",
         "writeDemoLateInsurerShares: DELETE FROM Billing.tbBillOPDailyOut WHERE RevenueID = 'SS' AND IDNum "
         "NOT IN (SELECT IDNum FROM Medi",
         "writeDemoLateInsurerShares: DELETE FROM temp.demo_receipt_short WHERE Short <= 0",
         "writeDemoLateInsurerShares: UPDATE Billing.tbBillOPDailyOut SET Amount = round(Amount + (SELECT "
         "S.Short FROM temp.demo_receipt_s",
         "writeDemoLateInsurerShares: UPDATE Billing.tbCashORMaster SET Amount = round(Amount + (SELECT "
         "S.Short FROM temp.demo_receipt_sho",
         "writeDemoLateInsurerShares: UPDATE Medicare.tbMedActual AS A SET isPTB = 'Y' WHERE %1",
         "writeDemoLateInsurerShares: UPDATE Medicare.tbMedDoctors SET Payment = MedicarePF, WTax = CASE "
         "WHEN WTax IS NULL THEN NULL ELSE",
         "writeDemoLateInsurerShares: UPDATE Medicare.tbMedPatient SET AdmDate = "
         "coalesce(tbMedPatient.AdmDate, S.AdmDate), DcrDate = coal",
         "writeDemoLateInsurerShares: UPDATE Medicare.tbMedPatient SET IsPTB = 0 WHERE IDNum IN (SELECT "
         "A.IDNum FROM Medicare.tbMedActual",
         "writeDemoLateInsurerShares: UPDATE Medicare.tbMedPatient SET LastName = (SELECT M.LastName FROM "
         "Patient_Data.tbMaster M WHERE M.",
         "writeDemoLateInsurerShares: UPDATE Medicare.tbMedPayment SET %1, %2, %3, %4 WHERE rowid IN "
         "(SELECT Row FROM temp.demo_split_whol",
         "writeDemoLateInsurerShares: UPDATE Medicare.tbMedPayment SET Amount = round(Amount + (SELECT "
         "S.Target FROM temp.demo_shares S WH",
         "writeDemoLateInsurerShares: UPDATE Medicare.tbMedPayment SET Amount = round(ifnull(Amount, 0) * "
         "(SELECT S.Target / S.Paid FROM t",
         "writeDemoLateInsurerShares: UPDATE temp.demo_shares SET Target = CASE WHEN Computed + Paid - "
         "Posted > 0.5 THEN round(Computed +",
         "writeDemoPayments: UPDATE Billing.tbBillOPDailyOut SET Amount = ? WHERE rowid = ?",
         "writeDemoPayments: UPDATE Billing.tbCashORMaster SET Amount = Amount + (SELECT Amount FROM "
         "Medicare.tbMedPayment WHERE",
         "writeDemoPayments: UPDATE Medicare.tbMedPatient SET isDenied = 1, DeniedBy = 'CLERK1', DeniedDate "
         "= ? WHERE IDNum = ?",
     }},
    {"demo/DemoReference.cpp",
     kDemo,
     {
         "writeDemoReference: UPDATE Medicare.tbMedHospital SET NewBornPackageID = 'NB01'",
     }},
    {"demo/DemoReports.cpp",
     kDemo,
     {
         "writeDemoReports: DELETE FROM Medicare.tbMedPayment WHERE IDNum = ?",
         "writeDemoReports: UPDATE Medicare.tbMedPatient SET LastName = 'O''BRIEN', FirstName = "
         "coalesce(FirstName, (SELECT M.Fi",
         "writeDemoReports: UPDATE Patient_Data.tbMaster SET LastName = 'O''BRIEN' WHERE HospNum = ?",
         "writeDemoReports: UPDATE Patient_Data.tbPatient SET AccountNum = 'C-ONEIL' WHERE IDNum = ?",
     }},
    {"demo/DemoSecondEntry.cpp",
     kDemo,
     {
         "writeDemoClaimDiagnoses: DELETE FROM Medicare.tbMedDiagnosis WHERE IDNum = ?",
         "writeDemoClaimDoctors: DELETE FROM Medicare.tbMedActualDoctor WHERE IdNum = ?",
         "writeDemoClaimDoctors: INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ServicePerformed, "
         "ActualPF, MedicarePF,",
         "writeDemoSecondEntry: INSERT INTO Medicare.tbMedClaimEntry (IDNum, PackageID) VALUES (?, 95) ON "
         "CONFLICT (IDNum) DO UPDATE",
         "writeDemoSecondEntry: INSERT INTO Medicare.tbMedFooterRemarks (IDNum, FooterRemarks) VALUES (?, ?) "
         "ON CONFLICT (IDNum) DO",
         "writeDemoSecondEntry: UPDATE Billing.tbBillDailyBill SET IDNum = ? WHERE IDNum = ? AND RevenueID = "
         "'FD'",
         "writeDemoSecondEntry: UPDATE Medicare.tbMedActual SET PackageID = 95 WHERE IDNum = ?",
         "writeDemoSecondEntry: UPDATE Medicare.tbMedPatient SET Condition = '' WHERE IDNum = ?",
         "writeDemoSecondEntry: UPDATE Medicare.tbMedPatient SET DcrDate = NULL WHERE IDNum = ?",
         "writeDemoSecondEntry: UPDATE Medicare.tbMedPatient SET LastName = 'O''BRIEN', MemberNumber = ?, "
         "FirstName = coalesce(First",
         "writeDemoSecondEntry: UPDATE Patient_Data.tbOutPatient SET DcrDate = NULL WHERE IDNum = ?",
         "writeDemoSecondEntry: UPDATE Patient_Data.tbOutPatient SET HemoNum = 'HD-90001' WHERE IDNum = "
         "(SELECT O.IDNum FROM Patient",
         "writeDemoSecondEntry: UPDATE Patient_Data.tbPatient SET AttendingDoctor1 = NULL WHERE IDNum = ?",
     }},
    {"demo/DemoShares.cpp",
     kDemo,
     {
         "capOlderDoctorFees: call medic_savedoctorpf()",
         "distributeDemoShares: UPDATE Medicare.Medic_Compensable SET PHICAmount = ?, isDistribute = 1 WHERE "
         "IDNum = ? AND Code = ?",
         "distributeDemoShares: call medic_savephicsoanew()",
         "saveDemoDoctorFees: call medic_savedoctorpf()",
         "slashAsTheWindowStores: call medic_insertcompensable()",
         "slashAsTheWindowStores: call medic_insertcompensable()",
         "slashAsTheWindowStores: call medic_insertcompensablenew()",
         "spreadCaseRatesOverEligible: UPDATE Medicare.tbMedActual SET ComputedDate = ? WHERE IDNum = ?",
         "spreadCaseRatesOverEligible: call medic_saveactualcomputationnew()",
         "storeDemoCreditMemo: call medic_savecm()",
         "writeComputedShares: UPDATE Medicare.tbMedActual SET HBRoomBoard = ?, HBDrug = ?, HBOthers = ?, "
         "HBOR = ?, MedRoomBoard =",
         "writeComputedShares: UPDATE Medicare.tbMedClaim SET ActualRoomBoard = ?, ActualDrug = ?, "
         "ActualOthers = ?, ActualOR = ? W",
         "writeComputedShares: call medic_savephicsoanew()",
         "writeDemoComputationsAsSaved: UPDATE Medicare.tbMedActual AS A SET LateSubmission = CASE WHEN ?4 "
         "AND EXISTS (SELECT 1 FROM Medicar",
         "writeDemoComputationsAsSaved: UPDATE Medicare.tbMedActual SET LateSubmission = ? WHERE IDNum = ?",
         "writeDemoComputationsAsSaved: UPDATE Medicare.tbMedActual SET RVS = ifnull(RVS, ''), RUV = "
         "ifnull(RUV, 0) WHERE RVS IS NULL OR RUV",
         "writeDemoComputationsAsSaved: UPDATE Medicare.tbMedActual SET isCataract = 0 WHERE isCataract IS "
         "NULL AND IDNum IN (SELECT IDNum F",
         "writeDemoComputationsAsSaved: call medic_savedoctorpf()",
         "writeDemoComputationsAsSaved: call medic_updatecasetype()",
         "writeDemoComputationsAsSaved: call medic_updatelatesubmission()",
         "writeDemoComputationsAsSaved: call medic_updatemembertype()",
         "writeDemoSlashingAsSaved: DELETE FROM Medicare.tbMedSOA WHERE IDNum = ?",
         "writeDemoSlashingAsSaved: call medic_autocomputenoncompensable()",
         "writeDemoSlashingAsSaved: call medic_autocomputenoncompensablenew()",
         "writeDemoSlashingAsSaved: call medic_savephicsoa()",
         "writeDemoSlashingAsSaved: call medic_savephicsoanew()",
         "writeOlderComputedShares: UPDATE Medicare.Medic_Compensable SET UserID = ?1 WHERE IDNum = ?2 AND "
         "NOT EXISTS (SELECT 1 FROM Med",
         "writeOlderComputedShares: UPDATE Medicare.tbMedActual SET HBRoomBoard = ?, HBDrug = ?, HBOthers = "
         "?, HBOR = ?, MedRoomBoard =",
         "writeOlderComputedShares: UPDATE Medicare.tbMedActual SET UserID = ?, SlashingUserID = NULL WHERE IDNum = ?",
         "writeOlderComputedShares: UPDATE Medicare.tbMedComputedLog SET UserID = ? WHERE IDNum = ?",
     }},
    {"demo/DemoShell.cpp",
     kDemo,
     {
         "writeDemoShell: INSERT OR REPLACE INTO Medicare.tbMedUserSetting (EmployeeID, menuid, status) "
         "VALUES (?, ?, ?)",
     }},
    {"demo/DemoSiteReceipts.cpp",
     kDemo,
     {
         "numberWithN: UPDATE Billing.tbCashORMaster SET CheckAmount = Amount WHERE CheckAmount IS NULL",
         "numberWithN: UPDATE temp.demo_corrections SET ORNumber = trim(ORNumber) || 'N' WHERE "
         "trim(ORNumber) "
         "IN (SELECT Re",
         "writeDemoSiteReceipts: DELETE FROM Billing.tbCashLumpSum",
         "writeDemoSiteReceipts: UPDATE %1 SET IDNum = 'P12' WHERE RevenueID = 'CP' AND IDNum IN %2",
         "writeDemoSiteReceipts: UPDATE %1 SET RevenueID = CASE rowid % 4 WHEN 0 THEN 'PM' ELSE 'MU' END, "
         "IDNum = 'CASH' WHERE Revenu",
         "writeDemoSiteReceipts: UPDATE Medicare.tbMedPayment SET Amount = round(ifnull(Amount, 0) + "
         "ifnull(Tax, 0), 2) WHERE ifnull(",
     }},
    {"demo/DemoSoa.cpp",
     kDemo,
     {
         "writeDemoSoa: INSERT OR REPLACE INTO Medicare.tbMedFooterRemarks (IDNum, FooterRemarks) VALUES (?, "
         "'Charged to O''",
         "writeDemoSoa: UPDATE Medicare.tbMedPatient SET SOAFooter = 'Please settle the balance at the "
         "cashier before discha",
     }},
    {"demo/DemoTransmittal.cpp",
     kDemo,
     {
         "writeDemoTransmittals: UPDATE Medicare.tbMedHospital SET eClaimsUserName = 'demo-hospital', "
         "eClaimsPassword = 'demo-eclaims",
         "writeDemoTransmittals: UPDATE Medicare.tbMedIndexNumber SET TransNum = '9003', RefiledNum = "
         "'9002', TransNumFFS = '9003', R",
         "writeDemoTransmittals: UPDATE Medicare.tbMedPatient SET IndexNumber = (SELECT CAST(I.IndexNumber "
         "AS TEXT) FROM temp.demo_in",
         "writeDemoTransmittals: UPDATE Medicare.tbMedPatient SET TagRefiled = 1, RefiledDate = ?, "
         "RefiledBatch = 1, RefiledNum = 'R9",
         "writeDemoTransmittals: UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransDate = ?, "
         "TransBatch = 1, BatchType = 'O'",
         "writeDemoTransmittals: UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransDate = ?, "
         "TransBatch = 1, BatchType = 'O',",
         "writeDemoTransmittals: UPDATE Medicare.tbmedtype SET OfficeAddress1 = CASE code WHEN 2 THEN 'GSIS "
         "Building, Financial Cente",
     }},
    {"demo/DemoView3.cpp",
     kDemo,
     {
         "writeDemoView3: UPDATE Medicare.tbMedHospital SET MSSD = 'MS. ROSARIO DELA PAZ' WHERE ifnull(MSSD, "
         "'') = ''",
         "writeDemoView3: UPDATE Station.tbORMasterFile SET OperationDate = (SELECT "
         "datetime(date(coalesce(A.AdmDate, O.AdmDat",
         "writeDemoZBenefitAvailments: UPDATE Medicare.tbMedActual SET PackageID = (SELECT min(PackageID) "
         "FROM Medicare.tbMedPackage WHERE",
     }},
};

// Where the raw literal (R"(...)", R"delim(...)delim", with any prefix) that starts at `i`
// ends, just past its closing quote; -1 where none starts there. Its text may run over lines and
// hold quotes, backslashes and "//" that are no comment.
qsizetype rawLiteralEnd(const QString& text, qsizetype i) {
    // The delimiter is what stands between R" and the bracket: up to 16 characters with no
    // bracket, backslash, blank or quote. It is captured because the closing has to repeat it. The
    // lookbehind keeps an identifier that merely ends in R, directly before a quote, from being
    // read as a raw literal's opening.
    static const QRegularExpression opening(
        QStringLiteral(R"re((?<![\w])(?:u8|u|U|L)?R"([^()\\\s"]{0,16})\()re"));
    // Anchored at the offset, so a raw literal that starts further on is no match for `i`. The
    // whole text is passed and not the part from `i` on, so that the lookbehind can still see the
    // character before it.
    const auto m = opening.match(text, i, QRegularExpression::NormalMatch,
                                 QRegularExpression::AnchorAtOffsetMatchOption);
    if (!m.hasMatch()) return -1;
    // For R"sql(...)sql" the closing is )sql", so a bare )" inside the text does not end it. With
    // an empty delimiter the closing is just )".
    const QString closing = u')' + m.captured(1) + u'"';
    const qsizetype end = text.indexOf(closing, m.capturedEnd());
    // A literal that is not closed runs to the end of the text, which also ends the caller's walk.
    // Otherwise the length of the closing is added, so the caller goes on behind the last quote
    // and does not read it as the opening of a new string.
    return end < 0 ? text.size() : end + closing.size();
}

// The text of a source file with its comments taken out, string literals kept whole.
QString withoutComments(const QString& text) {
    // Walks the text once, in one of two states: inside an ordinary string or outside. Raw
    // literals, character literals and comments are each passed in one step. The result is shorter
    // than the file wherever a comment stood, so a position in it is not a position in the file;
    // the steps after this one work on the stripped text and must all be given the same one.
    QString out;
    out.reserve(text.size());
    bool inString = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A cheap test before the regular expression is tried: the longest prefix, u8R", has four
        // characters, so R" must lie within the next four. This has to come before a plain quote
        // is looked at. Read as an ordinary string, a raw literal would end at its first inner
        // quote, and a "//" behind that would be cut away as a comment together with the rest of
        // its line.
        if (!inString && (c == u'R' || c == u'u' || c == u'U' || c == u'L') &&
            text.mid(i, 4).contains(QLatin1String("R\"")) &&
            (i == 0 || !(text.at(i - 1).isLetterOrNumber() || text.at(i - 1) == u'_'))) {
            // rawLiteralEnd() gives -1 where no raw literal starts. That fails the comparison with
            // `i`, and the character is then read as any other.
            if (const qsizetype end = rawLiteralEnd(text, i); end > i) {
                out += text.mid(i, end - i);
                // One less than the end, since the loop's own step then moves to the first
                // character behind the literal.
                i = end - 1;
                continue;
            }
        }
        if (inString) {
            out += c;
            if (c == u'\\' && i + 1 < text.size()) {
                out += text.at(++i);
            } else if (c == u'"') {
                inString = false;
            }
            continue;
        }
        // A character literal is passed whole, so that the double quote in '"' opens no string. It
        // is known by a closing quote two characters on or by a backslash behind the opening one.
        // The separator in 1'000 has neither, and is copied like other text.
        if (c == u'\'' && i + 2 < text.size() && (text.at(i + 2) == u'\'' || text.at(i + 1) == u'\\')) {
            // For '\'' the search has to begin three characters on: the quote at i + 2 is the
            // escaped one and the closing quote stands at i + 3. A literal without a backslash
            // closes at i + 2.
            const qsizetype end = text.indexOf(u'\'', text.at(i + 1) == u'\\' ? i + 3 : i + 2);
            out += text.mid(i, end - i + 1);
            i = end;
        } else if (c == u'"') {
            inString = true;
            out += c;
        } else if (text.mid(i, 2) == QLatin1String("//")) {
            // Stops one before the end of the line, so that the loop reads the newline next and
            // keeps it. Functions knows a definition by its place at the start of a line, and a
            // swallowed newline would join the next line to this one and take it off the margin.
            const qsizetype end = text.indexOf(u'\n', i);
            i = end < 0 ? text.size() : end - 1;
        } else if (text.mid(i, 2) == QLatin1String("/*")) {
            // The comment goes with its newlines and nothing is put in its place; the next
            // character read is the one behind its closing slash. A comment that is not closed
            // takes the rest of the text with it.
            const qsizetype end = text.indexOf(QLatin1String("*/"), i);
            i = end < 0 ? text.size() : end + 1;
        } else {
            out += c;
        }
    }
    return out;
}

// The top-level function each position of a source (comments taken out) lies in: a definition
// starts on a line at the margin that names it before its "(". What lies before the first one, or
// in a table at the margin, is "(file)".
struct Functions {
    // Where each function and each table at the margin begins, in order of position; a table has
    // an empty name. A start holds until the next one. No closing brace is looked for, so what
    // stands between two functions counts as part of the first, unless it is a table of its own.
    std::vector<std::pair<qsizetype, QString>> starts;
    explicit Functions(const QString& code) {
        // Reads a definition from the start of a line up to its first "(", so a parameter list may
        // run on over lines. The words shut out at the front open namespaces, aliases, types and
        // templates. No "=", ";" or line break may come before the bracket, which leaves out a
        // variable with an initialiser. Calls inside a body are passed over because they are
        // indented, so the sources have to keep their bodies off the margin.
        static const QRegularExpression definition(
            QStringLiteral(
                R"re(^(?!namespace\b|using\b|struct\b|class\b|enum\b|template\b)[A-Za-z_][^=;\n(]*?([\w:~]+)\()re"),
            QRegularExpression::MultilineOption);
        // Finds a constant at the margin that is set to a brace list or a string, which may begin
        // on a later line than its name. Without these starts the entries of a table such as
        // kFills would count as lying in the function above it, and a list of procedure names
        // would be reported as that function's calls.
        static const QRegularExpression table(
            QStringLiteral(R"re(^(?:static\s+)?(?:const|constexpr|inline)\b[^;(]*=\s*[{"])re"),
            QRegularExpression::MultilineOption);
        for (auto it = definition.globalMatch(code); it.hasNext();) {
            const auto m = it.next();
            // Keeps the last part of a qualified name: "Window::cmdSave_Click" becomes
            // "cmdSave_Click". The entries of kWriters name their functions in this way. Two
            // classes in one file that each have a function of the same name therefore share one
            // label.
            starts.emplace_back(m.capturedStart(), m.captured(1).section(QStringLiteral("::"), -1));
        }
        for (auto it = table.globalMatch(code); it.hasNext();)
            starts.emplace_back(it.next().capturedStart(), QString());
        // The definitions and the tables come from two separate scans. at() and tableRunOver()
        // take the last start they pass, and callsOf() ends a function where the next one starts,
        // so all three need one list in order of position.
        std::sort(starts.begin(), starts.end());
    }
    // The last start at or before the position decides. With starts at 0 ("save") and 200
    // ("other"), position 150 lies in save and position 200 in other. A position before the first
    // start, or one in a table, comes out with an empty name and is given as "(file)".
    QString at(qsizetype position) const {
        QString name;
        for (const auto& [start, function] : starts) {
            if (start > position) break;
            name = function;
        }
        return name.isEmpty() ? QStringLiteral("(file)") : name;
    }
    // Where each function's text runs, by name (a name defined twice: both runs).
    std::map<QString, QString> bodies(const QString& code) const {
        std::map<QString, QString> out;
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const qsizetype end = i + 1 < starts.size() ? starts[i + 1].first : code.size();
            const QString name = starts[i].second.isEmpty() ? QStringLiteral("(file)") : starts[i].second;
            out[name] += code.mid(starts[i].first, end - starts[i].first);
        }
        return out;
    }
};

// One string literal of a source: its text, where it starts, and whether the literal before it
// runs on into it (two literals side by side, or joined by "+" with nothing else between), so
// that a statement written over several lines is read whole.
struct Literal {
    // The characters as they stand in the source. Escapes are not resolved, so an escaped quote is
    // still two characters here, and a statement is compared with kWriters in that form.
    QString text;
    // The start takes in a prefix such as u8 or R, and the end lies just past the closing quote.
    // So the code between the end of one literal and the start of the next is exactly what joins
    // or parts them, and runsOf() and joinedAfter() judge by that gap alone.
    qsizetype start = 0;
    qsizetype end = 0;
    // Set for a raw literal, the kind whose text can put words at the start of a line.
    // withRawLiteralsBlanked() blanks these and leaves the others as they are.
    bool raw = false;
};

// Gives the literals in the order they stand, which runsOf() and joinedAfter() depend on, as they
// compare each one with its neighbour. The code must have had its comments taken out: a lone quote
// in a comment would open a literal there, and the ones behind it would be read inside out.
std::vector<Literal> literalsOf(const QString& code) {
    // A literal, or the opening of a raw one (read on to its closing, over lines, quotes and all).
    static const QRegularExpression literal(QStringLiteral(
        R"re((?<![\w])(?:u8|u|U|L)?R"([^()\\\s"]{0,16})\(|(?:u8|u|L)?"((?:[^"\\\n]|\\.)*)")re"));
    std::vector<Literal> out;
    // Each search starts at the end of the literal before and not at the end of the match. For a
    // raw literal the match covers just the opening, and a search from there would take the quotes
    // inside its text for new literals. Each pass adds exactly one literal, so back() is there
    // when the next search asks for it.
    for (auto m = literal.match(code); m.hasMatch(); m = literal.match(code, out.back().end)) {
        // Group 2 is the text of an ordinary literal. Its start is -1 when the group took no part
        // in the match, while for an empty literal it is a real position, so "" is not mistaken
        // for a raw one.
        if (m.capturedStart(2) >= 0) {
            out.push_back({m.captured(2), m.capturedStart(), m.capturedEnd()});
            continue;
        }
        // From here on the match is the opening of a raw literal and group 1 its delimiter. The
        // closing is built as in rawLiteralEnd(), and the two must stay alike: the one decides
        // what survives the removal of comments, the other what is read as text afterwards.
        const QString closing = u')' + m.captured(1) + u'"';
        const qsizetype close = code.indexOf(closing, m.capturedEnd());
        // Where no closing is found, the text runs to the end of the code, and so does the
        // literal. The next search then starts at the end, finds nothing and ends the loop.
        const qsizetype end = close < 0 ? code.size() : close;
        out.push_back({code.mid(m.capturedEnd(), end - m.capturedEnd()), m.capturedStart(),
                       close < 0 ? code.size() : close + closing.size(), true});
    }
    return out;
}

// The source with each raw literal blanked (its lines kept), so that a line of its text at the
// margin is not read as a function's definition.
QString withRawLiteralsBlanked(const QString& code, const std::vector<Literal>& literals) {
    // Works on a copy with the same length and the same line breaks, so that a position Functions
    // finds in it also holds in `code`, from which the literals were read. Cutting the raw
    // literals out would shift the two against each other, and statements would be put down to the
    // wrong function.
    QString out = code;
    for (const Literal& l : literals)
        if (l.raw)
            for (qsizetype i = l.start; i < l.end; ++i)
                if (out.at(i) != u'\n') out[i] = u' ';
    return out;
}

// The runs of literals that read as one text: what joins two literals of one run is blanks, "+",
// and the wrappers QStringLiteral( and QLatin1String( with their closing brackets.
std::vector<Literal> runsOf(const QString& code, const std::vector<Literal>& literals) {
    // The whole gap must be made of these pieces. A comma breaks a run, so the names in {"a", "b"}
    // stay apart, and so does a variable or ".arg(". If the sources begin to use another wrapper
    // round their literals, it has to be added here and in joinedAfter(), or a statement written
    // with it is read in halves.
    static const QRegularExpression joint(
        QStringLiteral(R"re(^(?:\s|\)|\+|QStringLiteral\(|QLatin1String\(|QString::fromUtf8\()*$)re"));
    std::vector<Literal> runs;
    for (const Literal& l : literals) {
        // Measured from the last literal taken into the run, so a statement of many pieces is
        // joined pair by pair. With no run yet there is nothing to join to, and the first literal
        // opens one.
        if (!runs.empty() && joint.match(code.mid(runs.back().end, l.start - runs.back().end)).hasMatch()) {
            // Put together with nothing between, as the program itself joins them: "UPDATE
            // Medicare.tbMedPackage SET " and "Amount = ?" read as one update. The run keeps the
            // start of its first literal, by which its function is looked up, and its end moves on
            // so that the next gap is measured from the newest piece.
            runs.back().text += l.text;
            runs.back().end = l.end;
        } else {
            runs.push_back(l);
        }
    }
    return runs;
}

// For each run, the text of the run after it where the two are joined by an expression between
// them ("UPDATE " + table + " SET ..."), empty where they are not.
std::vector<QString> joinedAfter(const QString& code, const std::vector<Literal>& runs) {
    // The gap has to open with a "+" and end with another, brackets and a wrapper allowed around
    // them, and hold no semicolon or brace. That last rule keeps the end of one call from being
    // joined to a literal in the next. In QStringLiteral("UPDATE ") + table + QStringLiteral(" SET
    // Name = ?") the gap is ") + table + QStringLiteral(", which fits.
    static const QRegularExpression joint(QStringLiteral(
        R"re(^\s*\)*\s*\+[^;{}]*\+\s*(?:QStringLiteral\(|QLatin1String\(|QString::fromUtf8\()?\s*$)re"));
    // One entry for each run at the same index, which the callers rely on when they hand runs[i]
    // and after[i] to writersIn() together. The last run has none behind it, and its entry stays
    // empty.
    std::vector<QString> after(runs.size());
    // Compares i + 1 with the size. Written as i < size - 1, the test would wrap round to a huge
    // number for a source without literals, as the size is unsigned.
    for (std::size_t i = 0; i + 1 < runs.size(); ++i)
        if (joint.match(code.mid(runs[i].end, runs[i + 1].start - runs[i].end)).hasMatch())
            after[i] = runs[i + 1].text;
    return after;
}

// One statement that overwrites or deletes rows: the function it lies in and the statement as
// written from its verb, blanks made one and cut at 100 characters ("%1" where the table is given
// elsewhere; "..." at the end where the text is spliced before its table). A call of a procedure
// that writes: "call name()".
struct Statement {
    QString function;
    QString text;
    // Left out of listed(), so an entry in kWriters says nothing about it; the tests of the scan
    // print it beside the text to check it.
    bool spliced = false;  // its table is not in its text
    // Sorts by function, then text, each by character code, and so fixes the order in which a
    // multiset of statements is read. The expected lists of the tests below are written in that
    // order: "Medic_Grant" comes before "cmdSave_Click", as capitals sort before small letters.
    bool operator<(const Statement& o) const {
        return std::tie(function, text, spliced) < std::tie(o.function, o.text, o.spliced);
    }
    // This is the key by which a statement is looked up among the entries of kWriters. A change to
    // its form would make the whole table stale at once and have it reported as unlisted too.
    QString listed() const { return function + QStringLiteral(": ") + text; }
};
using Statements = std::multiset<Statement>;

// The writing statements of a run of literals. `then` is the text of the run joined on after it
// with an expression between ("UPDATE " + table + " SET ..."), empty where none is: an update
// whose table that expression gives is read from it, and so is an insert's update on a conflict.
std::vector<std::pair<QString, bool>> writersIn(const QString& text, const QString& then = {}) {
    // An UPDATE counts if a table and SET follow it, or a name ending in a dot at the end of the
    // text. That keeps out a message such as "Update this patient?" and also the DO UPDATE SET of
    // an insert, which has no table between the words. The table is looked ahead to and not taken
    // into the match, so for an update, as for the other verbs, `rest` begins with the table.
    static const QRegularExpression verb(
        QStringLiteral(
            R"re(\b(?:UPDATE\s+(?:OR\s+\w+\s+)?(?=[\w.%\[\]"]+(?:\s+AS\s+\w+)?\s+SET\b|[\w\[\]"]+\.$)|DELETE\s+FROM\s+|(?:INSERT\s+OR\s+REPLACE|REPLACE)\s+INTO\s+|INSERT\s+INTO\s+))re"),
        QRegularExpression::CaseInsensitiveOption);
    // An update at the end of its run whose table (or the rest of it) the joined expression gives,
    // its SET in the run after.
    static const QRegularExpression updateAtEnd(
        QStringLiteral(R"re(\bUPDATE(?:\s+OR\s+\w+)?(?:\s+[\w.\[\]"]*)?\s*$)re"),
        QRegularExpression::CaseInsensitiveOption);
    // The joined text may go on with the rest of the table's name: "Package AS P SET Amount = ?"
    // behind "UPDATE Medicare.tbMed" fits, and so does " SET Name = ?" behind "UPDATE ". A message
    // like ": nothing was changed." behind "Could not update " does not.
    static const QRegularExpression setAfterTable(
        QStringLiteral(R"re(^[\w\[\]"]*(?:\s+AS\s+\w+)?\s+SET\b)re"),
        QRegularExpression::CaseInsensitiveOption);
    // Takes the table as far as it stands in the text: whole, as "Medicare.%1", as "Medicare."
    // with the rest joined on, or not at all. The pattern can match nothing, so captured(1) is
    // simply empty in the last case and needs no test of its own.
    static const QRegularExpression tableThen(QStringLiteral(R"re(^([\w.%\[\]"]*))re"));
    static const QRegularExpression upsert(QStringLiteral(R"re(\bDO\s+UPDATE\b)re"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Marks how far the words of an insert reach when its conflict clause is looked for: up to a
    // semicolon or to the next verb. The "DO UPDATE" of the clause holds such a verb itself, which
    // the comparison below has to allow for.
    static const QRegularExpression nextStatement(
        QStringLiteral(R"re(;|\b(?:INSERT|UPDATE|DELETE|SELECT|REPLACE)\b)re"),
        QRegularExpression::CaseInsensitiveOption);
    std::vector<std::pair<QString, bool>> out;
    // Where the statements found by `verb` begin. "UPDATE Medicare." at the end of a run can fit
    // both `verb` and `updateAtEnd`, and by its start the second search sees that it is counted
    // already.
    std::vector<qsizetype> found;
    for (auto it = verb.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // Brought to one form first, since the verb may be written in small letters or with
        // several blanks or a line break between its words.
        const QString head = m.captured(0).simplified().toUpper();
        QString rest = text.mid(m.capturedEnd());
        const QString table = tableThen.match(rest).captured(1);
        // An insert writes over nothing unless it updates on a conflict, before its next statement
        // (in the run joined on after it, where the statement runs on into it).
        if (head.startsWith(QLatin1String("INSERT INTO"))) {
            qsizetype stop = rest.size();
            // Looks from the end of the table's name on, so that a name is not itself taken for
            // the next verb.
            auto next = nextStatement.match(rest, table.size());
            if (next.hasMatch()) stop = next.capturedStart();
            const auto up = upsert.match(rest);
            // The UPDATE in "DO UPDATE" is itself what `nextStatement` finds, shortly behind the
            // DO. In "Medicare.tbMedUserSetting (a) VALUES (?) ON CONFLICT (a) DO UPDATE SET a =
            // 1" the DO stands at 57 and the UPDATE, and with it `stop`, at 60. 57 is not past 60
            // + 20, so the insert counts as a writer. A DO UPDATE that begins more than 20
            // characters past `stop` is not put down to this insert.
            bool updates = up.hasMatch() && up.capturedStart() <= stop + 20;
            // Reached when the insert is still open at the end of its run and an expression joins
            // more text on, as in "INSERT INTO " + table + " (a) VALUES (?) ON CONFLICT (a) DO
            // UPDATE SET ...". The clause is then looked for in `then` by the same measure: there
            // the DO stands at 32 and the UPDATE at 35. If another verb or a semicolon closed the
            // insert within its own run, `then` belongs to something else and is not asked.
            if (!updates && !next.hasMatch() && !then.isEmpty()) {
                const auto thenNext = nextStatement.match(then);
                const auto thenUp = upsert.match(then);
                updates = thenUp.hasMatch() &&
                          (!thenNext.hasMatch() || thenUp.capturedStart() <= thenNext.capturedStart() + 20);
            }
            // An insert that adds rows and changes none, such as the one into tbMedLogs in the
            // test, needs no entry. INSERT OR REPLACE and REPLACE do not pass through this branch:
            // they can take the place of a stored row without saying UPDATE.
            if (!updates) continue;
        }
        // The schema's own table (the upgrade moves a rebuilt table's first page in it) holds no
        // rows of the hospital's: no window's figure is overwritten there.
        if (table.endsWith(QLatin1String("sqlite_master"), Qt::CaseInsensitive)) continue;
        // The table cannot be read from the text where it is missing, breaks off behind its
        // database's dot, or is to be filled in for a %1. A table given in full, such as
        // "Medicare.tbMedPatient", has none of these marks.
        const bool spliced = table.isEmpty() || table.endsWith(u'.') || table.contains(u'%');
        // Reads from the verb to the end of the run and does not go on into `then`, so a statement
        // that ends in a joined variable is listed up to that point. simplified() turns line
        // breaks and rows of blanks into one blank; re-wrapping a literal in a source therefore
        // leaves its entry in kWriters as it is.
        QString statement = (m.captured(0) + rest).simplified();
        // A literal may hold several statements, and `rest` runs to the end of the text for each
        // of them. Cutting at the first semicolon leaves each with its own words. This comes
        // before the cut at 100, so a short statement is not filled up with the next one.
        const qsizetype semicolon = statement.indexOf(u';');
        if (semicolon > 0) statement.truncate(semicolon);
        // Trimming can leave 99 characters, where the hundredth is a blank. Words past the cut do
        // not show: two statements of one function that agree up to there have the same text and
        // need an entry each, and a change behind the cut leaves the entry valid, so the reason
        // should be read again by whoever makes it.
        if (statement.size() > 100) statement = statement.left(100).trimmed();
        // The dots are added after the cut and show where the table breaks off: "DELETE FROM
        // Medicare." becomes "DELETE FROM Medicare....", its own dot and three more. A table with
        // %1 gets none, as the place left open can be seen in the text.
        if (table.isEmpty() || table.endsWith(u'.')) statement = statement.trimmed() + QStringLiteral("...");
        out.emplace_back(statement, spliced);
        found.push_back(m.capturedStart());
    }
    // Catches an update that `verb` cannot: the run ends at "UPDATE " or inside the table's name,
    // without a dot, and the SET comes in the run joined on. Both halves are needed, since a
    // message ending in "update " fits the first one too. The search of `found` leaves out an
    // update that is reported already. An empty `then` holds no SET, so a run with nothing joined
    // on adds nothing here.
    if (const auto m = updateAtEnd.match(text);
        m.hasMatch() && setAfterTable.match(then).hasMatch() &&
        std::find(found.begin(), found.end(), m.capturedStart()) == found.end()) {
        // The text behind the join is not used, so "UPDATE Medicare.tbMed" + suffix(kind) +
        // "Package AS P SET ..." is listed as "UPDATE Medicare.tbMed...". It is marked as spliced
        // in each case, since part of the table is missing by the way it was found.
        QString statement = m.captured(0).simplified();
        if (statement.size() > 100) statement = statement.left(100).trimmed();
        out.emplace_back(statement + QStringLiteral("..."), true);
    }
    return out;
}

// A pattern that finds any of the names (a function's, not "(file)") as a word, followed by `after`;
// one that finds nothing when there is none.
QString namesPattern(const std::set<QString>& names, const QString& after) {
    QStringList escaped;
    // "(file)" is a label for text outside functions and no name that code could call, so it has
    // no place in the pattern. The names are escaped although they are made of word characters as
    // a rule: a "~" or ":" can be part of what Functions captures.
    for (const QString& n : names)
        if (n != QLatin1String("(file)")) escaped << QRegularExpression::escape(n);
    // (?!) fails at each position. Without it an empty set would give an empty choice between two
    // \b, which matches at the edge of each word, and a source without writers would have its
    // registrations taken for writing ones.
    if (escaped.isEmpty()) return QStringLiteral("(?!)");
    // The \b on both sides keeps "fill" from being found in "fillCharges". `after` is put on
    // behind as a pattern of its own, after arg() has run, so a percent sign in it is left alone.
    return QStringLiteral(R"(\b(?:%1)\b)").arg(escaped.join(u'|')) + after;
}

// What a source's functions call, by the caller's name: every name called ("save(", "c.save("),
// and the names called free or by their namespace ("db::deleteClaimRows(c, ...)"), not as another
// object's member, past the function's own name.
struct Calls {
    // `any` serves calls within one source, where save( and c.save( may both mean the function
    // defined there. `free` serves calls into other sources, where a name called on some object
    // says little: rows.deleteClaimRows(c) must not be read as db::deleteClaimRows(c).
    std::map<QString, std::set<QString>> any;
    std::map<QString, std::set<QString>> free;
};

Calls callsOf(const QString& code, const Functions& functions) {
    // Takes each word before a bracket, and so also "if (" and the "VALUES (" of a statement. The
    // extra words are without effect unless a writing function bears the same name, because the
    // sets are just compared with the names of writers.
    static const QRegularExpression call(QStringLiteral(R"(\b(\w+)\s*\()"));
    // The lookbehind refuses a name behind ".", "->" or "::", and the namespaces in front are
    // taken into the match, so that db::deleteClaimRows( gives deleteClaimRows. The \w in the
    // lookbehind is needed as well: without it the search could begin one letter further on,
    // inside a member's name, and find "eleteClaimRows(" as a free call.
    static const QRegularExpression freeCall(QStringLiteral(R"((?<![.>\w:])(?:\w+::)*(\w+)\s*\()"));
    Calls calls;
    // Text before the first start belongs to no entry and is not read. A label that occurs more
    // than once, as "(file)" does in a source with several tables, gathers the calls of all its
    // pieces in one set.
    for (std::size_t i = 0; i < functions.starts.size(); ++i) {
        const QString name =
            functions.starts[i].second.isEmpty() ? QStringLiteral("(file)") : functions.starts[i].second;
        const qsizetype start = functions.starts[i].first;
        const qsizetype end = i + 1 < functions.starts.size() ? functions.starts[i + 1].first : code.size();
        const QString text = code.mid(start, end - start);
        // Takes the function's own name in as well, as the text begins with its definition. That
        // does no harm within the source: the name helps only once the function is known as a
        // writer, and it needs no second proof then.
        for (auto it = call.globalMatch(text); it.hasNext();) calls.any[name].insert(it.next().captured(1));
        // Past its own name, so that a function named like a writer elsewhere is not one.
        const qsizetype from = text.indexOf(u'(');
        // A table of plain values may hold no bracket at all, and there is nothing to search in it
        // then.
        if (from < 0) continue;
        for (auto it = freeCall.globalMatch(text, from); it.hasNext();)
            calls.free[name].insert(it.next().captured(1));
    }
    return calls;
}

bool callsAny(const std::map<QString, std::set<QString>>& calls, const QString& caller,
              const std::set<QString>& names) {
    // A caller without an entry is answered with false: callsOf() makes an entry only where it
    // found a call, so `free` has none for a function that calls nothing free.
    const auto it = calls.find(caller);
    if (it == calls.end()) return false;
    for (const QString& n : it->second)
        if (names.count(n)) return true;
    return false;
}

// The functions of a source whose own statements write.
std::set<QString> statementWritersOf(const QString& code, const Functions& functions,
                                     const std::vector<Literal>& runs) {
    // A run counts where it begins, so a statement kept in a table at the margin puts "(file)"
    // into this set. That label makes no caller a writer, because writingClosure() takes it out of
    // the names that can be called.
    std::set<QString> writing;
    const std::vector<QString> after = joinedAfter(code, runs);
    // A single statement is enough, and the set keeps a function once however many it has. runs[i]
    // and after[i] are handed over together, so an update whose table is joined in makes its
    // function a writer too.
    for (std::size_t i = 0; i < runs.size(); ++i)
        if (!writersIn(runs[i].text, after[i]).empty()) writing.insert(functions.at(runs[i].start));
    return writing;
}

// From the functions that write in their own statements: those that call one of them, or a function
// of another source that writes (`elsewhere`, by name, called free or by its namespace), and so on.
std::set<QString> writingClosure(std::set<QString> writing, const Calls& calls,
                                 const std::set<QString>& elsewhere) {
    // `writing` is the answer, and `called` holds the names that a call inside this source can
    // reach. The names in `elsewhere` are added to neither. If they joined `called`, the wide
    // match of calls.any in the loop below would take rows.deleteClaimRows(c), a member of another
    // object, for the helper of the same name.
    std::set<QString> called = writing;
    called.erase(QStringLiteral("(file)"));
    // Calls into other sources are matched here, strictly, through calls.free. `elsewhere` does
    // not change in this function, so one pass is enough; what follows from it within the source
    // is left to the loop below, which is why the new names go into `called` as well.
    for (const auto& [name, names] : calls.free)
        if (!writing.count(name) && callsAny(calls.free, name, elsewhere)) {
            writing.insert(name);
            called.insert(name);
        }
    // Goes round until a pass adds nobody, since in the map's order a caller may come before the
    // function it calls. With Medic_DropClaim calling dropAll and dropAll calling
    // db::deleteClaimRows, the pass above adds dropAll and this loop adds Medic_DropClaim. Each
    // further round needs at least one new name from a map that does not grow, so two functions
    // that call each other cannot keep it going.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [name, names] : calls.any)
            if (!writing.count(name) && callsAny(calls.any, name, called)) {
                writing.insert(name);
                // A table that holds a call of a writer is a writer itself, yet its label cannot
                // be called, so it is kept out of `called` as it was at the start.
                if (name != QLatin1String("(file)")) called.insert(name);
                grew = true;
            }
    }
    return writing;
}

// The functions of a source that write, itself or through another of its functions, or through a
// function of another source that writes (`elsewhere`).
std::set<QString> writingFunctionsOf(const QString& code, const Functions& functions,
                                     const std::vector<Literal>& runs,
                                     const std::set<QString>& elsewhere = {}) {
    // With `elsewhere` left empty the source is judged by itself, as in the first test of the
    // scan. The main test passes what writingFunctionsOfProgram() found, and a helper in another
    // source counts then.
    return writingClosure(statementWritersOf(code, functions, runs), callsOf(code, functions), elsewhere);
}

// A procedure's name as the program calls or registers it, without its database, lower case;
// empty for a literal that names no procedure.
QString procedureName(const QString& literal) {
    // The database may stand in front with one dot, as in the registrations, or with two, as in
    // the calls; both give the same name. "Medicare" begins as the procedures do and is shut out
    // by the lookahead. The pattern has to cover the whole literal, so a sentence, a statement or
    // a template with %1 gives an empty name. A procedure whose name begins in another way has to
    // be added here before the scan can see its calls.
    static const QRegularExpression name(QStringLiteral(
        R"re(^(?:\w+\.\.?)?((?:Medic(?!are)|MEDIC(?!ARE)|Med_|sp_|SP_|proc_|fn_|Fn_|func|PHICLogbook_)\w*)$)re"));
    const auto m = name.match(literal.trimmed());
    // Small letters make the registration and the call agree however each spells the name. The
    // sets of writing procedures hold this form, and so do the "call name()" entries of kWriters.
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

// The spans of a source's registrations of procedures: each call of add, addOnce or addStatement,
// from its name to its closing bracket.
std::vector<std::pair<qsizetype, qsizetype>> registrationsOf(const QString& code) {
    // ".contains(" is among them because asking for a name calls nothing either, and
    // writingStatements() leaves out the names inside these spans. The \b in front of a dot asks
    // for a word character before it, so "registry.add(" fits.
    static const QRegularExpression opening(
        QStringLiteral(R"re(\b(?:\.add|addOnce|\.addStatement|\.contains)\s*\()re"));
    std::vector<std::pair<qsizetype, qsizetype>> spans;
    for (auto it = opening.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        // The opening bracket lies behind already, hence 1. The brackets have to be counted
        // because a registration holds others: in registry.add(QStringLiteral("Medicare.") + ...,
        // [&f](...) { return fill(c, f); }) the first ")" closes just the wrapper, and a span
        // ending there would miss the function that is run.
        int depth = 1;
        qsizetype i = m.capturedEnd();
        bool inString = false;
        for (; i < code.size() && depth > 0; ++i) {
            const QChar c = code.at(i);
            // A bracket inside a string does not count, and the character behind a backslash is
            // skipped, so that an escaped quote does not end the string too early.
            if (inString) {
                if (c == u'\\')
                    ++i;
                else if (c == u'"')
                    inString = false;
            } else if (c == u'"') {
                inString = true;
            } else if (c == u'(') {
                ++depth;
            } else if (c == u')') {
                --depth;
            }
        }
        // `i` is one past the closing bracket, or at the end of the code where none closes it. The
        // spans are half open for that reason: a literal lies in one if its start is at least the
        // first value and less than the second.
        spans.emplace_back(m.capturedStart(), i);
    }
    return spans;
}

// The table of names a registration at `from` runs over ("for (const Fill& f : kFills)" before it
// in its function): where its entries lie, or -1 when it runs over none found.
std::pair<qsizetype, qsizetype> tableRunOver(const QString& code, const Functions& functions,
                                             qsizetype from) {
    // Fits a range-for over a plain name, as "for (const Fill& f : kFills)". A loop over a call or
    // a member does not fit, and writingProceduresOf() then falls back on the literals that lie at
    // the margin of the file.
    static const QRegularExpression loop(QStringLiteral(R"re(\bfor\s*\([^:;()]*:\s*(\w+)\s*\))re"));
    // Limits the search to the registering function, from its start up to the registration, so
    // that a loop in a function above is not picked up. The starts are in order of position, so
    // the last one that passes is the function's own.
    qsizetype bodyStart = 0;
    for (const auto& [start, name] : functions.starts)
        if (start <= from) bodyStart = start;
    QString table;
    // Overwritten by each loop it finds, so the last one before the registration stays. Where a
    // function runs over two tables in turn, each registration is thus matched with the loop
    // closest above it.
    for (auto it = loop.globalMatch(code.mid(bodyStart, from - bodyStart)); it.hasNext();)
        table = it.next().captured(1);
    if (table.isEmpty()) return {-1, -1};
    // Looks for the table in the whole source, since it stands at the margin and not in the
    // registering function. The name comes from \w+ and needs no escaping. No "=", ";" or "(" may
    // lie between the name and the table's own "=", so the use of the name in the loop, which a
    // ")" and a call follow, is passed over.
    const auto m = QRegularExpression(QStringLiteral(R"re(\b%1\b[^=;(]*=\s*\{)re").arg(table)).match(code);
    if (!m.hasMatch()) return {-1, -1};
    // The entries lie between the opening brace and the first "};" behind it. In kFills,
    // {{"MedicRep_FillA", 1}, {"MedicRep_FillB", 2}}, an inner brace is followed by a comma or by
    // the closing brace, so the first "};" is the end of the table.
    return {m.capturedEnd(), code.indexOf(QLatin1String("};"), m.capturedEnd())};
}

// The procedures a source registers whose function writes, lower case: a name given whole, from a
// template ("Medic_GetFor%1Transmittal", any text in place of %1) or from a table of names the
// registration runs over (every name the registering function or the file's tables hold).
std::set<QString> writingProceduresOf(const QString& source, const std::set<QString>& elsewhere = {}) {
    // Works in two halves: first which functions of the source write, then which registrations run
    // one of them. The names of such a registration are read from its own literals, and from a
    // table only when these give none.
    const QString code = withoutComments(source);
    const std::vector<Literal> literals = literalsOf(code);
    // The functions are sought in the blanked text and the literals in the full one. Both have the
    // same length, so functions.at() can be asked with the start of a literal.
    const Functions functions(withRawLiteralsBlanked(code, literals));
    const std::set<QString> writing = writingFunctionsOf(code, functions, runsOf(code, literals), elsewhere);
    std::set<QString> procedures;
    // Finds a writer's name as a word anywhere in a registration. That covers a function handed
    // over by its name, as Medic_Grant is, as well as one called inside a lambda, as in "return
    // fill(c, f);". It is built once, before the loop, as it is the same for each registration.
    const QRegularExpression writesIn(namesPattern(writing, QString()));
    for (const auto& [from, to] : registrationsOf(code)) {
        const QString span = code.mid(from, to - from);
        // A registration that runs no writer gives no name. In the test this is what keeps
        // medic_list out, although it is registered right beside the writers.
        if (!span.contains(writesIn)) continue;
        bool named = false;
        for (const Literal& l : literals) {
            if (l.start < from || l.start >= to) continue;
            // A template is told by its percent sign, and this test comes before procedureName(),
            // which would give an empty name for it. Other literals in the span, such as the "A"
            // handed to arg(), name no procedure and are passed over.
            if (l.text.contains(u'%')) {
                // A template: every name the program's literals give it is one of its names.
                QStringList parts;
                // "Medicare.Medic_Classify%1" loses its database and is split at %1 into
                // "medic_classify" and an empty piece. Joined again with \w* between them this
                // gives ~^medic_classify\w*$, which medic_classifya fits. The "~" is no part of
                // the pattern: it marks the entry for isWritingProcedure(), and cannot be mistaken
                // for a name, as procedureName() gives word characters alone.
                for (const QString& part :
                     l.text.section(u'.', -1).split(QRegularExpression(QStringLiteral(R"(%\d)"))))
                    parts << QRegularExpression::escape(part.toLower());
                procedures.insert(QStringLiteral("~^") + parts.join(QStringLiteral("\\w*")) + u'$');
                named = true;
            } else if (const QString name = procedureName(l.text); !name.isEmpty()) {
                procedures.insert(name);
                named = true;
            }
        }
        // A name or a template in the registration's own text settles it. Without this line the
        // registration of Medic_Classify%1 in the test, which stands behind the loop over kFills
        // in the same function, would be asked for a table too and take in that table's names.
        if (named) continue;
        // Named from a table the registration runs over ("for (const Fill& f : kFills)"): every
        // procedure name of that table; a table not found, every name of the file's tables.
        const auto [tableFrom, tableTo] = tableRunOver(code, functions, from);
        // With a table found, its span decides. With none, tableFrom is -1 and the literals that
        // lie outside functions are taken instead. That can name a procedure too many, which then
        // shows up as a call to be listed and is not passed over in silence.
        for (const Literal& l : literals) {
            const bool inTable = tableFrom >= 0 ? l.start >= tableFrom && l.start < tableTo
                                                : functions.at(l.start) == QLatin1String("(file)");
            if (!inTable) continue;
            // Entries that name no procedure, such as a title kept beside the name, come back
            // empty and are left out.
            if (const QString name = procedureName(l.text); !name.isEmpty()) procedures.insert(name);
        }
    }
    return procedures;
}

// The functions of the program's sources that write, by name, each source's helpers seen from
// every other: a function that calls one writes too, wherever it lies, and so on until none is
// added.
std::set<QString> writingFunctionsOfProgram(const std::map<QString, QString>& files) {
    // What one source adds to the search. It is worked out once for each source, because the
    // rounds below go over the sources repeatedly and nothing in here depends on what they find.
    struct Parsed {
        std::set<QString> statementWriters;
        Calls calls;
    };
    std::vector<Parsed> parsed;
    // The path is not used. Across sources a function is known by its bare name, as a call shows
    // nothing more, so functions of the same name in two sources stand for one another here.
    for (const auto& [path, source] : files) {
        const QString code = withoutComments(source);
        const std::vector<Literal> literals = literalsOf(code);
        const Functions functions(withRawLiteralsBlanked(code, literals));
        parsed.push_back(
            {statementWritersOf(code, functions, runsOf(code, literals)), callsOf(code, functions)});
    }
    // The names found so far, handed to each source as its `elsewhere`. "(file)" is kept out: each
    // source uses that label for its own margin, and it names no function that another source
    // could call.
    std::set<QString> writing;
    // Repeated because a writer found in a later source can make one of an earlier source a
    // writer. In the test, platform/db/Rows.cpp comes before shell/procedures.cpp in the map, so
    // deleteClaimRows is known when the second is read; in the other order the next round would
    // find dropAll. The set grows with each round that goes on, and the number of functions is
    // limited, so the loop ends.
    for (bool grew = true; grew;) {
        grew = false;
        for (const Parsed& p : parsed)
            for (const QString& name : writingClosure(p.statementWriters, p.calls, writing))
                if (name != QLatin1String("(file)") && writing.insert(name).second) grew = true;
    }
    return writing;
}

bool isWritingProcedure(const QString& name, const std::set<QString>& writingProcedures) {
    // A literal that names no procedure arrives here as an empty name, which writingStatements()
    // passes on for most text in a source. It is answered at once and not tried against the
    // patterns.
    if (name.isEmpty()) return false;
    // Names registered whole are found by this lookup, which heeds case. The name has to come in
    // small letters, as procedureName() gives it.
    if (writingProcedures.count(name)) return true;
    // What is left are the templates. mid(1) takes off the "~", and the rest is a pattern with ^
    // and $ that has to cover the whole name, so a procedure that merely contains a template's
    // words does not fit.
    for (const QString& p : writingProcedures)
        if (p.startsWith(u'~') &&
            QRegularExpression(p.mid(1), QRegularExpression::CaseInsensitiveOption).match(name).hasMatch())
            return true;
    return false;
}

// The writing statements of a source, each with the function it lies in, and each mention of a
// writing procedure's name outside its registration (a call, whatever picks the name: written
// in the call, a choice between names, a table of names) as a call where it lies.
Statements writingStatements(const QString& source, const std::set<QString>& writingProcedures = {}) {
    // Two passes over one parse. Statements are read from runs, so that one written over several
    // literals is whole. Names are read from single literals, so that both names of a choice like
    // a ? "x" : "y" are seen. With no writing procedures given, the second pass adds nothing.
    const QString code = withoutComments(source);
    const std::vector<Literal> literals = literalsOf(code);
    const Functions functions(withRawLiteralsBlanked(code, literals));
    Statements statements;
    const std::vector<Literal> runs = runsOf(code, literals);
    const std::vector<QString> after = joinedAfter(code, runs);
    // A run may hold several statements, and each is stored under the function in which the run
    // begins. The multiset keeps equal statements as often as they are written; with a set, a
    // second copy of a listed statement would go unseen.
    for (std::size_t i = 0; i < runs.size(); ++i)
        for (const auto& [text, spliced] : writersIn(runs[i].text, after[i]))
            statements.insert({functions.at(runs[i].start), text, spliced});
    // A registration, and a table of names one runs over, call nothing.
    auto registrations = registrationsOf(code);
    // Goes over a fresh list and not over `registrations`, because push_back() may move the vector
    // being walked and leave the loop with dangling iterators. The tables are added since their
    // names belong to the registration that runs over them: without this the names in kFills would
    // be reported as calls at the margin.
    for (const auto& span : registrationsOf(code))
        if (const auto table = tableRunOver(code, functions, span.first); table.first >= 0)
            registrations.push_back(table);
    // Each mention counts, whether or not the literal stands inside a call. That is how a name put
    // into a variable or a table first, and called from there, is still seen.
    for (const Literal& l : literals) {
        const QString name = procedureName(l.text);
        if (!isWritingProcedure(name, writingProcedures)) continue;
        // Compares the start of the literal with the half-open spans. A name in a table that no
        // registration runs over, such as kByTab in the test, lies in none of them and is reported
        // as "(file): call ...": at the place where the table stands, not where one of its entries
        // is picked.
        const bool registering =
            std::any_of(registrations.begin(), registrations.end(),
                        [&](const auto& span) { return l.start >= span.first && l.start < span.second; });
        // A procedure naming itself (where its errors come from) calls nothing.
        if (functions.at(l.start).compare(name, Qt::CaseInsensitive) == 0) continue;
        if (!registering)
            statements.insert(
                {functions.at(l.start), QStringLiteral("call ") + name + QStringLiteral("()"), false});
    }
    return statements;
}

std::map<QString, QString> sources() {
    // MEDICARE_SOURCE_DIR comes from the build as a string literal, and the compiler joins it with
    // the "/src" written behind it. A plain variable could not be used in this place.
    const QDir src(QStringLiteral(MEDICARE_SOURCE_DIR "/src"));
    std::map<QString, QString> files;
    // Goes down into the subfolders and takes files ending in .cpp. The scan judges what it is
    // given here, so a statement is held to the table when it stands in one of these files.
    for (QDirIterator it(src.path(), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        // The path relative to src is the key, and Writer::file has to equal it. The map keeps the
        // paths in order, so a failure prints the same list from run to run, in whatever order the
        // folders are read.
        const QString path = src.relativeFilePath(it.next());
        QFile f(src.filePath(path));
        if (f.open(QIODevice::ReadOnly)) files[path] = QString::fromUtf8(f.readAll());
    }
    return files;
}

TEST(StatementWriters, EveryOverwriteOrDeleteGoesThroughTheCheckedWriteOrIsListedWithItsReason) {
    const std::map<QString, QString> files = sources();
    // Stops the test when the folder yields no sources. Going on would put each entry of the table
    // down as stale and hide the real cause.
    ASSERT_FALSE(files.empty());
    // The order of these steps matters. A procedure writes if its function does, and that can hang
    // on a helper in another source, so the functions of the whole program come first, the
    // procedures they make writers second, and the statements and calls last.
    const std::set<QString> writingFunctions = writingFunctionsOfProgram(files);
    // Gathered over all sources before one of them is judged, because a window's source calls
    // procedures that are registered in another file.
    std::set<QString> writingProcedures;
    for (const auto& [path, source] : files)
        writingProcedures.merge(writingProceduresOf(source, writingFunctions));
    // Registered whole, from a table of names and from a template.
    EXPECT_TRUE(writingProcedures.count(QStringLiteral("medic_saveuserrights")));
    // Asked through isWritingProcedure() and not through count(), so that a name covered by a
    // template's pattern, which is not in the set itself, is found too.
    EXPECT_TRUE(isWritingProcedure(QStringLiteral("medicrep_getunderpaid"), writingProcedures));
    // Writing through the platform's helpers of another file (db::deleteClaimRows,
    // db::takeDoctorOffClaim) and nothing of their own.
    for (const char* name :
         {"medic_deletedirectfiling", "medic_purgemarkedpermanently", "medic_deletedoctor"})
        EXPECT_TRUE(writingProcedures.count(QString::fromUtf8(name))) << name;
    // What each file may write, statement by statement, as often as it is listed.
    std::map<QString, std::multiset<QString>> listed;
    // Rows with the same file flow into one multiset. It makes no difference to the result under
    // which reason a statement stands, and an entry written twice is allowed twice.
    for (const Writer& w : kWriters)
        for (const char* statement : w.statements)
            listed[QString::fromUtf8(w.file)].insert(QString::fromUtf8(statement));
    QStringList unlisted;
    int writers = 0;
    for (const auto& [path, source] : files) {
        const Statements statements = writingStatements(source, writingProcedures);
        if (statements.empty()) continue;
        // Counts files with at least one writer, not statements. If a change to the patterns made
        // the scan blind, the count would drop and the check further down would fail, next to a
        // long list of stale entries.
        ++writers;
        // operator[] makes an empty set for a file the table does not name, so each statement of
        // such a file is reported as unlisted. The reference lets the loop take matched entries
        // out of `listed` itself.
        std::multiset<QString>& may = listed[path];
        for (const Statement& statement : statements) {
            const auto it = may.find(statement.listed());
            if (it == may.end()) {
                // Prints the path and the statement as two string literals with their quotes
                // escaped, so that the second can be copied into the row of that file under a
                // fitting reason.
                unlisted << QStringLiteral("{\"%1\", \"%2\"},")
                                .arg(path, statement.listed().replace(u'"', QStringLiteral("\\\"")));
                continue;
            }
            // Erased through the iterator, which takes out one copy. Erasing by value would take
            // out all equal ones, and a call that is listed twice because it is written twice
            // would then be reported as unlisted at its second place.
            may.erase(it);
        }
    }
    EXPECT_TRUE(unlisted.isEmpty()) << "statements that overwrite or delete rows outside the checked write, "
                                       "or calls of procedures that do, listed nowhere:\n  "
                                    << unlisted.join(QStringLiteral("\n  ")).toStdString();
    EXPECT_GT(writers, 20);  // the scan reads the program's statements at all
    // A listed statement the program no longer has is stale: the table tightens as writers go.
    QStringList stale;
    // What is left in `listed` was matched by no statement: its text has changed or gone, it is
    // listed more often than it is written, or its file has been renamed. The check has to follow
    // the loop above, which takes the matched entries out. A statement that was reworded is
    // reported twice, here and among the unlisted ones.
    for (const auto& [file, statements] : listed)
        for (const QString& statement : statements) stale << file + QStringLiteral(": ") + statement;
    EXPECT_TRUE(stale.isEmpty()) << "listed but not in the program:\n  "
                                 << stale.join(QStringLiteral("\n  ")).toStdString();
}

// The scan sees what a window of its own would write: each statement of the kinds above in the
// function it lies in, a second statement beside a listed one, a table spliced into the text,
// nothing in a comment; and a call of a procedure that writes however the procedure is registered
// (by its name, from a table of names, from a template) and however the call picks its name (in
// the call, a choice of two, a table of names).
TEST(StatementWriters, TheScanFindsEachOverwriteAndEachCallOfAWriter) {
    // An invented source with a case for each rule. save() has a statement split over two literals
    // and one delete written twice. Window::other() has an update in a comment, a plain insert and
    // two tables that are not in the text. Medic_Grant names itself and updates on a conflict. A
    // registration runs over kFills and none over kByTab. cmdSave_Click asks a question that
    // begins with "Update" and then names procedures singly, in a choice and through a table.
    const QString source = QStringLiteral(
        "void save(db::Connection& c) {\n"
        "    c.execute(QStringLiteral(\"UPDATE Medicare.tbMedPackage SET \" \"Amount = ?\"));\n"
        "    c.execute(\"DELETE FROM tbMedSignatory WHERE Code = ?\");\n"
        "    c.execute(\"DELETE FROM tbMedSignatory WHERE Code = ?\");\n"
        "}\n"
        "void Window::other() {\n"
        "    c.execute(\"INSERT OR REPLACE INTO Medicare.[tbMedHospital] (PCF) VALUES (?)\");\n"
        "    // UPDATE tbMedComment SET x = 1\n"
        "    c.execute(\"INSERT INTO Medicare.tbMedLogs (a) VALUES (?)\");\n"
        "    c.execute(QStringLiteral(\"UPDATE Medicare.%1 SET x = 1\").arg(table));\n"
        "    c.execute(QStringLiteral(\"DELETE FROM Medicare.\") + table);\n"
        "}\n"
        "db::Recordset Medic_Grant(db::Connection& c, const db::Params& args) {\n"
        "    const QString where = QStringLiteral(\"Medic_Grant\");\n"
        "    c.execute(\"INSERT INTO Medicare.tbMedUserSetting (a) VALUES (?) ON CONFLICT (a) DO UPDATE SET "
        "\"\n"
        "              \"a = 1\");\n"
        "}\n"
        "db::Recordset fill(db::Connection& c, const Fill& f) {\n"
        "    c.execute(\"DELETE FROM Medicare.tbMedRepWork WHERE UserID = ?\");\n"
        "}\n"
        "db::Recordset Medic_List(db::Connection& c, const db::Params& args) {\n"
        "    return c.query(\"SELECT 1\");\n"
        "}\n"
        "const Fill kFills[] = {{\"MedicRep_FillA\", 1}, {\"MedicRep_FillB\", 2}};\n"
        "const char* const kByTab[] = {\"Medicare..Medic_ClassifyA\", \"Medicare..Medic_List\"};\n"
        "void registerThem(db::ProcedureRegistry& registry) {\n"
        "    registry.add(QStringLiteral(\"Medicare.Medic_Grant\"),\n        Medic_Grant);\n"
        "    registry.add(QStringLiteral(\"Medicare.Medic_List\"), Medic_List);\n"
        "    for (const Fill& f : kFills)\n"
        "        registry.add(QStringLiteral(\"Medicare.\") + QLatin1String(f.name),\n"
        "                     [&f](db::Connection& c, const db::Params&) { return fill(c, f); });\n"
        "    registry.add(QStringLiteral(\"Medicare.Medic_Classify%1\").arg(\"A\"), Medic_Grant);\n"
        "}\n"
        "void Window::cmdSave_Click() {\n"
        "    if (ui::msgBox(\"Update this patient?\") != ui::Answer::Yes) return;\n"
        "    c.call(QStringLiteral(\"Medicare..Medic_Grant\"), {});\n"
        "    c.call(QStringLiteral(\"Medicare..Medic_List\"), {});\n"
        "    c.call(all ? QStringLiteral(\"Medicare..Medic_List\") : "
        "QStringLiteral(\"Medicare..MedicRep_FillB\"), {});\n"
        "    c.call(QString::fromLatin1(kByTab[tab]), {});\n"
        "}\n");
    // fill() deletes, so both names in kFills count as writers, though neither has a function of
    // its own. Medic_Classify%1 is registered with Medic_Grant, so medic_classifya fits the
    // pattern kept for it.
    const std::set<QString> procedures = writingProceduresOf(source);
    for (const char* name : {"medic_grant", "medicrep_filla", "medicrep_fillb", "medic_classifya"})
        EXPECT_TRUE(isWritingProcedure(QString::fromUtf8(name), procedures)) << name;
    // Medic_List stands in the same registering function, the same choice and the same table as
    // the writers. It must not count for that: its own function runs a SELECT and nothing else.
    EXPECT_FALSE(isWritingProcedure(QStringLiteral("medic_list"), procedures));
    QStringList found;
    // The mark makes the flag visible that listed() leaves out, so one comparison checks both the
    // text and whether the table was missing from it.
    for (const Statement& s : writingStatements(source, procedures))
        found << s.listed() + (s.spliced ? "  (spliced)" : "");
    // Written in the order of the multiset. kByTab gives one entry, at the margin where it stands,
    // and its use in cmdSave_Click gives none; the literal in which Medic_Grant names itself gives
    // none either. "Medicare...." is the dot of the database and the three added ones. The insert
    // into tbMedLogs, the comment and the question are rightly absent.
    EXPECT_EQ(
        found.join(u'\n').toStdString(),
        (QStringList{
             "(file): call medic_classifya()",
             "Medic_Grant: INSERT INTO Medicare.tbMedUserSetting (a) VALUES (?) ON CONFLICT (a) DO UPDATE "
             "SET a = 1",
             "cmdSave_Click: call medic_grant()",
             "cmdSave_Click: call medicrep_fillb()",
             "fill: DELETE FROM Medicare.tbMedRepWork WHERE UserID = ?",
             "other: DELETE FROM Medicare....  (spliced)",
             "other: INSERT OR REPLACE INTO Medicare.[tbMedHospital] (PCF) VALUES (?)",
             "other: UPDATE Medicare.%1 SET x = 1  (spliced)",
             "save: DELETE FROM tbMedSignatory WHERE Code = ?",
             "save: DELETE FROM tbMedSignatory WHERE Code = ?",
             "save: UPDATE Medicare.tbMedPackage SET Amount = ?",
         })
            .join(u'\n')
            .toStdString());
}

// A procedure that deletes through a helper of another source (db::deleteClaimRows), itself or
// through a function of its own, writes as much as one with a DELETE in its text: a call of it is a
// writer where it lies. The same name called as another object's member is no such call.
TEST(StatementWriters, TheScanFollowsAWriterIntoAnotherSource) {
    // Two sources that have to be read together. The DELETE stands in the first. In the second,
    // dropAll calls it through its namespace, Medic_DropClaim calls dropAll, and Medic_ListClaims
    // calls a member of the same name on another object.
    const std::map<QString, QString> files = {
        {QStringLiteral("platform/db/Rows.cpp"),
         QStringLiteral("void deleteClaimRows(Connection& c, const QString& idNum) {\n"
                        "    c.execute(QStringLiteral(\"DELETE FROM Medicare.tbMedPatient WHERE IDNum = "
                        "?\"), {idNum});\n"
                        "}\n")},
        {QStringLiteral("shell/procedures.cpp"),
         QStringLiteral("void dropAll(db::Connection& c, const QString& idNum) {\n"
                        "    db::deleteClaimRows(c, idNum);\n"
                        "}\n"
                        "db::Recordset Medic_DropClaim(db::Connection& c, const db::Params& a) {\n"
                        "    dropAll(c, a.at(0).toText());\n"
                        "    return {};\n"
                        "}\n"
                        "db::Recordset Medic_ListClaims(db::Connection& c, const db::Params& a) {\n"
                        "    rows.deleteClaimRows(c);\n"
                        "    return c.query(\"SELECT 1\");\n"
                        "}\n"
                        "void registerThem(db::ProcedureRegistry& registry) {\n"
                        "    registry.add(QStringLiteral(\"Medicare.Medic_DropClaim\"), Medic_DropClaim);\n"
                        "    registry.add(QStringLiteral(\"Medicare.Medic_ListClaims\"), Medic_ListClaims);\n"
                        "}\n")},
    };
    const QString window = QStringLiteral(
        "void Window::cmdDelete_Click() {\n"
        "    c.call(QStringLiteral(\"Medicare..Medic_DropClaim\"), {idNum});\n"
        "    c.call(QStringLiteral(\"Medicare..Medic_ListClaims\"), {idNum});\n"
        "}\n");
    // This source is read twice: by itself, where nothing tells that deleteClaimRows writes, and
    // then with the writers found over both files. The difference between the two results is what
    // the step across sources adds.
    const QString procedures = files.at(QStringLiteral("shell/procedures.cpp"));
    // Read alone, the procedures' source shows no writer.
    EXPECT_TRUE(writingProceduresOf(procedures).empty());
    const std::set<QString> writing = writingFunctionsOfProgram(files);
    // The three links of the chain: the function with the DELETE in its text, the one that calls
    // it from another source, and the one that reaches it through a function of its own.
    for (const char* name : {"deleteClaimRows", "dropAll", "Medic_DropClaim"})
        EXPECT_TRUE(writing.count(QString::fromUtf8(name))) << name;
    // rows.deleteClaimRows(c) is found among the calls in `any` but not in `free`, and names from
    // other sources are looked for in `free` alone.
    EXPECT_FALSE(writing.count(QStringLiteral("Medic_ListClaims")));
    QStringList found;
    // The window's source holds no statement, so what is found has to come from the names of the
    // procedures it calls.
    for (const Statement& st : writingStatements(window, writingProceduresOf(procedures, writing)))
        found << st.listed();
    // One entry for two calls: the call of Medic_ListClaims is left out, and the name is given in
    // small letters and without its database, as an entry in kWriters would have it.
    EXPECT_EQ(found.join(u'\n').toStdString(), "cmdDelete_Click: call medic_dropclaim()");
}

// The scan reads a statement however its text is written: its table named with an alias, given by
// an expression joined in with "+", or in a raw literal over lines (with quotes, "//" or a line at
// the margin in it); and an insert that overwrites, however it says so. Words in a comment or a
// message, and an insert that adds only, are no statement.
TEST(StatementWriters, TheScanReadsEachWayAStatementIsWritten) {
    // `found` is compared in the order of the multiset, by character code, and not in the order of
    // the source. So "UPDATE Medicare.tbMed..." stands before "UPDATE...", as a blank sorts before
    // a dot, and "INSERT" before "REPLACE".
    struct Case {
        const char* what;
        const char* source;
        std::vector<const char*> found;
    };
    // The sources are raw literals with the delimiter src, because some hold raw literals of their
    // own, whose )" would end one without a delimiter. Their functions begin at the margin, since
    // an indented definition would not be seen. The sqlite_master case pairs the statement to be
    // skipped with one to be found, so a scan that finds nothing does not pass it. The comment and
    // message cases expect an empty list and guard against finding too much.
    const Case cases[] = {
        {"an update naming its table with an alias",
         R"src(void saveHospital() {
    c.execute(QStringLiteral("UPDATE Medicare.tbMedHospital AS H SET PCF = ? WHERE H.rowid = 1"), {pcf});
})src",
         {"saveHospital: UPDATE Medicare.tbMedHospital AS H SET PCF = ? WHERE H.rowid = 1"}},
        {"the schema's own table, which holds no rows of the hospital's",
         R"src(void takeOver() {
    c.execute(QStringLiteral("UPDATE %1.sqlite_master SET rootpage = ? WHERE name = ?").arg(d), {root, name});
    c.execute("UPDATE Medicare.tbMedRates SET Amount = ?");
})src",
         {"takeOver: UPDATE Medicare.tbMedRates SET Amount = ?"}},
        {"an update whose table is joined in",
         R"src(void saveSignatory() {
    c.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET Name = ? WHERE Code = ?"), {name});
    c.execute("UPDATE Medicare.tbMed" + suffix(kind) + "Package AS P SET Amount = ?", {amount});
})src",
         {"saveSignatory: UPDATE Medicare.tbMed...  (spliced)", "saveSignatory: UPDATE...  (spliced)"}},
        {"a statement in a raw literal over lines",
         R"src(void savePackage() {
    c.execute(QStringLiteral(R"(UPDATE Medicare.tbMedPackage
        SET Amount = ? WHERE PackageID = ?)"), {amount, id});
})src",
         {"savePackage: UPDATE Medicare.tbMedPackage SET Amount = ? WHERE PackageID = ?"}},
        {"a raw literal holding quotes and \"//\", and the statement after it",
         R"src(void removeSignatory() {
    c.execute(R"sql(DELETE FROM "tbMedSignatory" WHERE Note = '//' AND Name = ")")sql");
    c.execute("UPDATE Medicare.tbMedComment SET Note = ?");
})src",
         {"removeSignatory: DELETE FROM \"tbMedSignatory\" WHERE Note = '//' AND Name = \")\"",
          "removeSignatory: UPDATE Medicare.tbMedComment SET Note = ?"}},
        {"a raw literal's line at the margin is no function",
         R"src(void saveRates() {
    c.execute(QStringLiteral(R"(
DELETE FROM Medicare.tbMedRates WHERE Code IN (SELECT Code FROM Medicare.tbMedOld))"));
    c.execute("UPDATE Medicare.tbMedRates SET Amount = ?");
})src",
         {"saveRates: DELETE FROM Medicare.tbMedRates WHERE Code IN (SELECT Code FROM Medicare.tbMedOld)",
          "saveRates: UPDATE Medicare.tbMedRates SET Amount = ?"}},
        {"inserts and updates that overwrite",
         R"src(void keep() {
    c.execute("REPLACE INTO Medicare.tbMedHospital (PCF) VALUES (?)");
    c.execute("INSERT OR REPLACE INTO Medicare.tbMedHospital (PCF) VALUES (?)");
    c.execute("UPDATE OR REPLACE Medicare.tbMedHospital SET PCF = ?");
    c.execute("INSERT INTO " + table + " (a) VALUES (?) ON CONFLICT (a) DO UPDATE SET a = excluded.a");
})src",
         {"keep: INSERT INTO...  (spliced)",
          "keep: INSERT OR REPLACE INTO Medicare.tbMedHospital (PCF) VALUES (?)",
          "keep: REPLACE INTO Medicare.tbMedHospital (PCF) VALUES (?)",
          "keep: UPDATE OR REPLACE Medicare.tbMedHospital SET PCF = ?"}},
        {"comments",
         R"src(void note() {
    // UPDATE Medicare.tbMedComment SET Note = 1
    /* DELETE FROM Medicare.tbMedComment */
    // c.execute(R"(UPDATE Medicare.tbMedComment SET Note = 2)");
})src",
         {}},
        {"messages and inserts that only add",
         R"src(void tell() {
    ui::msgBox("Update this patient?");
    ui::msgBox(QStringLiteral("Could not update ") + table + QStringLiteral(": nothing was changed."));
    c.execute("INSERT INTO Medicare.tbMedLogs (a) SELECT b FROM Medicare.tbMedOld");
    c.execute("INSERT INTO " + table + " (a) VALUES (?)");
})src",
         {}},
    };
    for (const Case& c : cases) {
        QStringList found;
        // No writing procedures are passed, so names of procedures play no part here and the cases
        // test the reading of statements alone.
        for (const Statement& s : writingStatements(QString::fromUtf8(c.source)))
            found << s.listed() + (s.spliced ? "  (spliced)" : "");
        QStringList expected;
        for (const char* f : c.found) expected << QString::fromUtf8(f);
        // Both lists are joined into one text, so a failure prints them whole, and `what` tells
        // which case it was.
        EXPECT_EQ(found.join(u'\n').toStdString(), expected.join(u'\n').toStdString()) << c.what;
    }
}

}  // namespace
