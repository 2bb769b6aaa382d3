// A test over the program's writing statements, as the statement test holds its readers: every
// statement in the program's source that overwrites or deletes rows (UPDATE, DELETE, REPLACE, an
// insert that updates on a conflict) must be one the checked write makes (db::writeShownRows), or
// stand in the table below with why it may write as it does: a claim's rows under the claim's
// stamp, a batch judged inside its own transaction, a report's work rows, the demo maker. Each
// statement is listed by the function it lies in and the table it writes, so a new statement on a
// listed table in a listed file fails too; a call of a registered procedure that writes is a writer
// where it is called, and is listed the same way. A window added later that writes back rows it
// showed, in a statement of its own or through a writing procedure, fails here until it goes through
// the checked write or is listed with its reason.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <map>
#include <set>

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
const char* const kDemo = "the demo maker: writes what the program would store, before any window shows it";
// Mended on another branch this stop; to be held by the checked write (or the claim's stamp) there.
const char* const kHeldElsewhere =
    "held elsewhere: the member and employer deletes and the slashing and over-medication windows";
// Not yet held: a window outside a claim that still writes back what it showed.
const char* const kLeft = "left: a window outside a claim still writing back what it showed";

struct Writer {
    const char* reason;
    // Its statements: "function:table" for one that overwrites or deletes rows of the table, or
    // "function:call procedure()" for a call of a writing procedure; "*" any.
    std::set<QString> tables;
};

// Files (or folders, ending in "/") whose statements overwrite or delete rows, by path under src/.
const std::map<QString, Writer> kWriters = {
    {"platform/db/ShownRows.cpp", {"the checked write itself", {"writeShownRows:%1"}}},
    {"demo/", {kDemo, {"*"}}},
    // Claim windows.
    {"computation/ComputationSave.cpp",
     {kClaimStamp,
      {"saveComputation:call medic_saveactualcomputation_new_package()",
       "saveComputation:call medic_savecm()", "saveComputation:call medic_updatecasetype()",
       "saveComputation:call medic_updatemembertype()",
       "saveComputation:call sp_medic_updatequalityobjective()", "saveComputation:tbmedactual",
       "saveComputation:tbmedactualdoctor", "saveComputation:tbmedcm", "saveComputation:tbmedsoa",
       "storeChoice:%1", "storeClaimTail:%1", "storeCreditMemoFees:tbmedcmdoctor",
       "storeFeesWithoutCaseRate:tbmedcaseratedoctor",
       "storeDoctorFees:call medic_savedoctorpf()", "storeDoctorFees:call medic_savedoctorpf_package()",
       "storeFlags:tbmedactual"}}},
    {"computation/OutPatientSave.cpp",
     {kClaimStamp,
      {"saveOutPatientComputation:call medic_saveactualcomputation_new_package()",
       "saveOutPatientComputation:call medic_savecm()",
       "saveOutPatientComputation:call medic_updatecasetype()",
       "saveOutPatientComputation:call medic_updatemembertype()",
       "saveOutPatientComputation:call sp_medic_updatequalityobjective()",
       "saveOutPatientComputation:tbmedactual_package", "saveOutPatientComputation:tbmedactualdoctor",
       "saveOutPatientComputation:tbmedcm", "storeFlagsAndCaseRates:tbmedactual"}}},
    {"computation/allocation_store.cpp",
     {kClaimStamp, {"removeAll:medic_dumpcompensable", "storeItems:medic_dumpcompensable"}}},
    {"computation/computation_store.cpp",
     {kClaimStamp,
      {"deleteCompensable:medic_compensable", "deleteDumpCompensable:medic_dumpcompensable",
       "prepareCharges:call medic_chargescleartable()", "reSlash:call medic_reslashing()",
       "saveTentative:call medic_insertdumpactual()", "updateDumpMemberType:medic_dumpactual"}}},
    {"computation/procedures.cpp",
     {kClaimStamp,
      {"Medic_InsertDumpActual:medic_dumpactual", "Medic_ReSlashing:medic_compensable",
       "Medic_ReSlashing:medic_dumpcompensable", "Medic_ReSlashing:tbmedpatient",
       "Medic_SaveActualComputation_New_Package:tbmedactual_package", "Medic_SaveCM:tbmedcm",
       "Medic_SaveDoctorPF:tbmeddoctors", "Medic_SaveDoctorPF_Package:tbmedactualdoctor_package",
       "Medic_UpdateCaseType:tbmedactual", "Medic_UpdateCaseType:tbmedpatient", "Medic_UpdateMemberType:%1",
       "markNonCompensable:medic_compensable", "rebuildSoa:tbmedsoa", "storeActual:tbmedactual",
       "storeActual:tbmedclaim", "storeActual:tbmedclaimentry"}}},
    {"entry/common/entry_store.cpp",
     {kClaimStamp,
      {"saveDiagnosisDetails:tbmeddiagnosis", "setCaseRateCodes:tbmedpatient", "setCashMeds:tbmedpatient",
       "setCodes:tbmedpatient", "setForm2Printed:tbmedpatient", "setPatientDays:tbmedpatient",
       "setTrackingNumber:tbmedpatient", "setTransmittalCategory:tbmedpatient",
       "writeClaimChoices:tbmedactual", "writeClaimChoices:tbmedclaimentry"}}},
    {"entry/common/procedures.cpp",
     {kClaimStamp,
      {"Medic_CreateTempTable:tbmedchargeswork", "Medic_SaveConfinementInfo:tbmedconfinementinfo",
       "Medic_SaveDiagnosis:tbmeddiagnosis", "Medic_SaveFooterRemarks:tbmedfooterremarks",
       "Medic_UpdatePatientFiledStatus:tbmedpatient", "saveRowDoctor:tbmeddoctors"}}},
    {"directfiling/cancellation_store.cpp",
     {kClaimStamp, {"setCancelled:tbmedform1", "setCancelled:tbmedqualityobjective"}}},
    {"directfiling/direct_store.cpp", {kClaimStamp, {"setTBDotsFlag:tbmedpatient"}}},
    {"directfiling/form1_store.cpp",
     {kClaimStamp,
      {"deleteOtherHospitalRow:tbphicotherhospital", "saveForm1:call sp_medic_updatequalityobjective()"}}},
    {"directfiling/procedures_form1.cpp",
     {kClaimStamp,
      {"Medic_DeleteForm1Entry:tbmedform1", "Medic_InsertUpdateForm1:tbmedform1",
       "Medic_SaveMemberRelationship:tbmedrelationship", "sp_PHIC_OtherHospital:tbphicotherhospital"}}},
    {"directfiling/procedures_maternity.cpp", {kClaimStamp, {"Medic_SaveMaternity:tbmedmaternity"}}},
    {"payments/followup_procedures.cpp",
     {kClaimStamp,
      {"Medic_SaveLetterUnderPayment:tbmedletterofunderpaid", "Medic_SaveOPServices:tbmedicoutdischarges"}}},
    {"payments/followup_store.cpp",
     {kClaimStamp,
      {"deleteServiceDate:tbmedicoutdischarges", "prepareFirstPartsPrint:tbmedactual",
       "saveLetter:call medic_saveletterunderpayment()", "saveServiceDates:call medic_saveopservices()",
       "saveServiceDates:tbmedicoutdischarges"}}},
    {"payments/payment_store.cpp",
     {kClaimStamp,
      {"deletePayments:call medic_deletepayments()", "editPayment:call medic_editpayment()",
       "markLetterPrinted:tbmedpatient", "postPayment:call medic_updateallpaymentswithor()",
       "saveDenialDetails:call medic_updateinfodenied()", "saveRefund:call medic_updatepaymentrefund()",
       "setDenied:call medic_updatepaymentdenied()", "storeSplit:call medic_updatepaymentroomdrugothers()"}}},
    {"payments/procedures.cpp",
     {kClaimStamp,
      {"Medic_DeletePayments:tbmedpayment", "Medic_EditPayment:tbmedpayment",
       "Medic_UpdateAllPaymentsWithOR:tbmeddoctors", "Medic_UpdateAllPaymentsWithOR:tbmedpayment",
       "Medic_UpdateINFODenied:tbmeddenied", "Medic_UpdatePaymentDenied:tbmedpatient",
       "Medic_UpdatePaymentRefund:tbmedpatient", "fillPaidList:medic_underpaid"}}},
    {"platform/db/ClaimDoctors.cpp", {kClaimStamp, {"takeDoctorOffClaim:tbmeddoctors"}}},
    {"platform/db/ClaimReceipt.cpp",
     {kClaimStamp, {"storeReceivedDate:tbmedpatient", "storeReturnTag:tbmedpatient"}}},
    {"platform/hospital/claim_record_store.cpp",
     {kClaimStamp,
      {"Save:tbmedactual", "Save:tbmedclaim", "Save:tbmeddiagnosis", "Save:tbmeddoctors", "Save:tbmedpatient",
       "saveRelationshipChanges:tbmedrelationship"}}},
    {"shared/AdditionalClass.cpp",
     {kClaimStamp,
      {"InsertPettycash:call medic_insertpettycash()", "SavePaymentDoctor:tbmeddoctors",
       "UpdateMedicareType:call medic_updateadmmedicaretype()"}}},
    {"shared/BillingLookups.cpp",
     {kClaimStamp,
      {"PostInsurerShareToBill:%1", "SavePaymentAllocation:call medic_updatepaymentroomdrugothers()"}}},
    {"shared/ClaimLookups.cpp", {kClaimStamp, {"DeleteClaimSOA:tbmedsoa"}}},
    {"shared/procedures_billing.cpp", {kClaimStamp, {"Medic_UpdatePaymentRoomDrugOthers:tbmedpayment"}}},
    {"shared/procedures_claims.cpp",
     {kClaimStamp,
      {"Medic_UpdateLateSubmission:tbmedlatesubmission",
       "sp_Medic_UpdateQualityObjective:tbmedqualityobjective"}}},
    {"shared/procedures_pick.cpp",
     {kClaimStamp,
      {"Medic_InsertPettyCash:tbmedpettycash", "Medic_UpdateAdmMedicareType:tboutpatient",
       "Medic_UpdateAdmMedicareType:tbpatient"}}},
    // The doctors' order dialog is handed its claim window's stamp.
    {"reference/procedures_maintenance.cpp", {kClaimStamp, {"Medic_UpdateDoctorType:tbmeddoctors"}}},
    {"directfiling/frmMaternity.cpp", {kClaimStamp, {"SaveMaternityInfo:call medic_savematernity()"}}},
    {"entry/common/EntryWindow_save.cpp", {kClaimStamp, {"saveAll:call sp_medic_updatequalityobjective()"}}},
    {"entry/common/EntryWindow_save.cpp#charges",
     {kWorkRows, {"cmdCharges_Click:call medic_chargescleartable()"}}},
    {"shared/LateSubmission.cpp", {kClaimStamp, {"UpdateLateSubmission:call medic_updatelatesubmission()"}}},
    {"reference/doctor_store.cpp", {kClaimStamp, {"saveDoctorOrders:call medic_updatedoctortype()"}}},
    // Batches and counters.
    {"platform/db/ClaimStamp.cpp", {kBatch, {"logClaimRemoved:tbmedremovedclaim"}}},
    {"platform/hospital/ClaimRecord_Direct.cpp", {kBatch, {"nextDirectFilerNumber:tbmeddirectcounter"}}},
    {"platform/hospital/ClaimRecord_Transmittal.cpp",
     {kBatch, {"clearTransmittalLetter:tbmedtransmittalletter"}}},
    {"transmittal/batch_store.cpp", {kBatch, {"allocateBatchNumber:tbmedpatient"}}},
    {"transmittal/eclaims_store.cpp", {kBatch, {"writeEClaimsFile:tbmedindexnumber"}}},
    {"transmittal/procedures.cpp",
     {kBatch,
      {"Medic_DeleteTransmittal:medic_dumptransmittal", "Medic_DeleteTransmittal:tbmedpatient",
       "Medic_DeleteTransmittal:tbmedtransmittalletter", "Medic_UpdateTransmittal:medic_dumptransmittal",
       "Medic_UpdateTransmittal:tbmedpatient", "sp_Medic_UpdateQOTransmittal:tbmedqualityobjective"}}},
    {"transmittal/transmittal_store.cpp",
     {kBatch,
      {"drawAndAdvance:tbmedindexnumber", "generate:tbmedpatient", "generateQualityObjectives:tbmedqo",
       "recordQualityObjective:call sp_medic_updateqotransmittal()", "registerWaiting:tbmedpatient",
       "restore:medic_dumptransmittal", "restore:tbmedpatient", "restore:tbmedtransmittalletter",
       "tag:call medic_updatetransmittal()", "undoShownTransmittal:call medic_deletetransmittal()"}}},
    // Work rows.
    {"reports/dialogs/procedures.cpp", {kWorkRows, {"sp_Adm_DailyDischarges:tbadmdailydischarges"}}},
    {"reports/dialogs/procedures_work_tables.cpp",
     {kWorkRows,
      {"MedicRep_DeleteDailyMedicare:tbmedrepdailymedicare", "MedicRep_DeleteUnderPaid:tbmedreppaymentstatus",
       "deleteLogbook:tbmedreplogbook", "fillDailyDeductions:tbmedrepdailymedicare",
       "fillLogbookRows:tbmedreplogbook", "fillPaymentStatus:tbmedreppaymentstatus"}}},
    {"reportviewer/procedures.cpp",
     {kWorkRows, {"Medic_ChargesClearTable:tbmedchargeswork", "fillCharges:tbmedchargeswork"}}},
    {"reportviewer/procedures_logbooks.cpp", {kWorkRows, {"MedicRep_LogBook:tbmedrepinsurerlogbook"}}},
    {"reportviewer/procedures_soa.cpp",
     {kWorkRows, {"loadSummarizedSoa:tbbillsummarizedsoa", "saveSoaDeductions:tbmedsoadeduction"}}},
    {"computation/outpatient_store.cpp", {kWorkRows, {"prepareCharges:call medic_chargescleartable()"}}},
    {"reports/dialogs/report_store.cpp",
     {kWorkRows, {"prepareDailyDischarges:call sp_adm_dailydischarges()"}}},
    {"reportviewer/frmView_logbooks.cpp", {kWorkRows, {"prepareLogbook:call medicrep_logbook()"}}},
    // Marks and ticks.
    {"claimprint/Form2Print.cpp", {kMarks, {"runFollowUps:tbmedactual"}}},
    {"claimprint/print_store.cpp", {kMarks, {"prepareReprint:tbmedactual", "saveSOAFooter:tbmedpatient"}}},
    {"reportviewer/frmViewForm2.cpp", {kMarks, {"CRViewer1_PrintButtonClicked:tbmedpatient"}}},
    {"shell/store.cpp", {kMarks, {"chargesClearTable:call medic_chargescleartable()", "storeTreatment:%1"}}},
    {"reference/purge_store.cpp", {kMarks, {"markForPurging:tbmedpatient"}}},
    // The membership type picked at a claim window is stored the moment it is picked.
    {"entry/common/EntryWindow_member.cpp",
     {kMarks, {"cmdUpdateMedicare_Click:call medic_updateadmmedicaretype()"}}},
    {"directfiling/frmForm1Entry_member.cpp",
     {kMarks, {"cmdUpdateMedicare_Click:call medic_updateadmmedicaretype()"}}},
    // Writers the checked write judged first: the rights editor's procedure, the classification
    // click's stores (refuseIfClassificationChanged in the click's transaction).
    {"rights/procedures.cpp", {kAfterCheck, {"Medic_SaveUserRights:tbmedusersetting"}}},
    {"platform/hospital/BuildFileCatalog.cpp", {kAfterCheck, {"Classify:tbcochargeitem"}}},
    {"reference/procedures_maintenance.cpp#classification",
     {kAfterCheck, {"classifyNonMedicare:tbcochargeitem"}}},
    {"rights/user_store.cpp", {kAfterCheck, {"saveUserRights:call medic_saveuserrights()"}}},
    {"reference/classification_store.cpp", {kAfterCheck, {"setNMCompensable:tbcootherrevenue"}}},
    // Held elsewhere this stop: tighten these rows once that branch is merged.
    {"adjustments/", {kHeldElsewhere, {"*"}}},
    {"reference/member_store.cpp",
     {kHeldElsewhere, {"deleteMemberOrEmployer:tbmedemployer", "deleteMemberOrEmployer:tbmedmember"}}},
    {"platform/db/ClaimTables.cpp", {kHeldElsewhere, {"deleteClaimRows:%1"}}},
    {"platform/hospital/claim_record_store.cpp#member",
     {kHeldElsewhere, {"saveMemberChanges:tbmedemployer", "saveMemberChanges:tbmedmember"}}},
    {"directfiling/form1_store.cpp#member", {kHeldElsewhere, {"saveForm1:tbmedmember"}}},
    // Not yet held.
    {"reports/mandatory/mandatory_store.cpp", {kLeft, {"saveRecord:tbmedstatisticsreport"}}},
};

// The text of a source file with its comments taken out, string literals kept whole.
QString withoutComments(const QString& text) {
    QString out;
    out.reserve(text.size());
    bool inString = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inString) {
            out += c;
            if (c == u'\\' && i + 1 < text.size()) {
                out += text.at(++i);
            } else if (c == u'"') {
                inString = false;
            }
            continue;
        }
        if (c == u'\'' && i + 2 < text.size() && (text.at(i + 2) == u'\'' || text.at(i + 1) == u'\\')) {
            const qsizetype end = text.indexOf(u'\'', text.at(i + 1) == u'\\' ? i + 3 : i + 2);
            out += text.mid(i, end - i + 1);
            i = end;
        } else if (c == u'"') {
            inString = true;
            out += c;
        } else if (text.mid(i, 2) == QLatin1String("//")) {
            const qsizetype end = text.indexOf(u'\n', i);
            i = end < 0 ? text.size() : end - 1;
        } else if (text.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = text.indexOf(QLatin1String("*/"), i);
            i = end < 0 ? text.size() : end + 1;
        } else {
            out += c;
        }
    }
    return out;
}

// The top-level function each position of a source (comments taken out) lies in: a definition
// starts on a line at the margin that names it before its "(".
struct Functions {
    std::vector<std::pair<qsizetype, QString>> starts;
    explicit Functions(const QString& code) {
        static const QRegularExpression definition(
            QStringLiteral(
                R"re(^(?!namespace\b|using\b|struct\b|class\b|enum\b|template\b)[A-Za-z_][^=;\n(]*?([\w:~]+)\()re"),
            QRegularExpression::MultilineOption);
        for (auto it = definition.globalMatch(code); it.hasNext();) {
            const auto m = it.next();
            starts.emplace_back(m.capturedStart(), m.captured(1).section(QStringLiteral("::"), -1));
        }
    }
    QString at(qsizetype position) const {
        QString name = QStringLiteral("(file)");
        for (const auto& [start, function] : starts) {
            if (start > position) break;
            name = function;
        }
        return name;
    }
};

// One statement that overwrites or deletes rows, as "function:table" (table lower case and without its
// database; "%1" for a table the statement takes from elsewhere), or a call of a procedure that does,
// as "function:call name()".
using Statements = std::set<QString>;

// The writing statements of a source, each with the function it lies in; the functions given in
// `writingProcedures` (procedure names, lower case) are writers where they are called.
Statements writingStatements(const QString& source, const std::set<QString>& writingProcedures = {}) {
    const QString code = withoutComments(source);
    const Functions functions(code);
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
    std::map<QString, QStringList> literals;  // by function
    for (auto it = literal.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        literals[functions.at(m.capturedStart())] << m.captured(1);
    }
    static const QRegularExpression writers[] = {
        QRegularExpression(QStringLiteral(R"re(\bUPDATE\s+(?:OR\s+\w+\s+)?([\w.%\[\]"]+)\s+SET\b)re"),
                           QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral(R"re(\bDELETE\s+FROM\s+([\w.%\[\]"]+))re"),
                           QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(
            QStringLiteral(R"re(\b(?:INSERT\s+OR\s+REPLACE|REPLACE)\s+INTO\s+([\w.%\[\]"]+))re"),
            QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(
            QStringLiteral(
                R"re(\bINSERT\s+INTO\s+([\w.%\[\]"]+)(?:(?!\bINSERT\b|\bUPDATE\b|\bSELECT\b).){0,400}?\bDO\s+UPDATE\b)re"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption)};
    Statements statements;
    for (const auto& [function, texts] : literals) {
        const QString sql = texts.join(u' ');
        for (const QRegularExpression& writer : writers)
            for (auto it = writer.globalMatch(sql); it.hasNext();) {
                QString table = it.next().captured(1).remove(u'[').remove(u']').remove(u'"');
                statements.insert(function + u':' + table.section(u'.', -1).toLower());
            }
    }
    static const QRegularExpression call(
        QStringLiteral(R"re(\bcall\(\s*(?:QStringLiteral\()?"(?:\w+\.\.?)?(\w+)")re"));
    for (auto it = call.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        const QString procedure = m.captured(1).toLower();
        if (writingProcedures.count(procedure))
            statements.insert(functions.at(m.capturedStart()) + QStringLiteral(":call ") + procedure + "()");
    }
    return statements;
}

// The procedures a source registers whose function writes (lower case).
std::set<QString> writingProceduresOf(const QString& source) {
    std::set<QString> writingFunctions;
    for (const QString& statement : writingStatements(source))
        writingFunctions.insert(statement.section(u':', 0, 0));
    static const QRegularExpression registered(
        QStringLiteral(R"re(\badd\(\s*QStringLiteral\("(?:\w+\.)?(\w+)"\),\s*([\w:]+))re"));
    std::set<QString> procedures;
    for (auto it = registered.globalMatch(withoutComments(source)); it.hasNext();) {
        const auto m = it.next();
        if (writingFunctions.count(m.captured(2).section(QStringLiteral("::"), -1)))
            procedures.insert(m.captured(1).toLower());
    }
    return procedures;
}

// What a file's statements may overwrite or delete ("function:table", or "*" any), from every row
// that names it or its folder.
std::set<QString> allowed(const QString& path, QStringList& reasons) {
    std::set<QString> tables;
    for (const auto& [where, writer] : kWriters) {
        const QString file = where.section(u'#', 0, 0);
        if (file.endsWith(u'/') ? !path.startsWith(file) : path != file) continue;
        tables.insert(writer.tables.begin(), writer.tables.end());
        reasons << QString::fromUtf8(writer.reason);
    }
    return tables;
}

std::map<QString, QString> sources() {
    const QDir src(QStringLiteral(MEDICARE_SOURCE_DIR "/src"));
    std::map<QString, QString> files;
    for (QDirIterator it(src.path(), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = src.relativeFilePath(it.next());
        QFile f(src.filePath(path));
        if (f.open(QIODevice::ReadOnly)) files[path] = QString::fromUtf8(f.readAll());
    }
    return files;
}

TEST(StatementWriters, EveryOverwriteOrDeleteGoesThroughTheCheckedWriteOrIsListedWithItsReason) {
    const std::map<QString, QString> files = sources();
    ASSERT_FALSE(files.empty());
    std::set<QString> writingProcedures;
    for (const auto& [path, source] : files) writingProcedures.merge(writingProceduresOf(source));
    EXPECT_TRUE(writingProcedures.count(QStringLiteral("medic_saveuserrights")));
    QStringList unlisted;
    std::set<QString> listedFiles;
    int writers = 0;
    for (const auto& [path, source] : files) {
        const Statements statements = writingStatements(source, writingProcedures);
        if (statements.empty()) continue;
        ++writers;
        QStringList reasons;
        const std::set<QString> may = allowed(path, reasons);
        for (const QString& statement : statements)
            if (!may.count(QStringLiteral("*")) && !may.count(statement))
                unlisted << path + QStringLiteral(": ") + statement;
        listedFiles.insert(path);
    }
    EXPECT_TRUE(unlisted.isEmpty()) << "statements that overwrite or delete rows outside the checked write, "
                                       "or calls of procedures that do, listed nowhere:\n  "
                                    << unlisted.join(QStringLiteral("\n  ")).toStdString();
    EXPECT_GT(writers, 20);  // the scan reads the program's statements at all
    // A row for a file that no longer writes is stale: the table tightens as writers go.
    for (const auto& [where, writer] : kWriters) {
        const QString file = where.section(u'#', 0, 0);
        if (file.endsWith(u'/')) continue;
        EXPECT_TRUE(listedFiles.count(file)) << "listed but writes nothing: " << where.toStdString();
    }
}

// The scan sees what a window of its own would write: a statement of the kinds above, its table
// taken with or without its database, each in the function it lies in, nothing in a comment, and a
// call of a registered procedure that writes.
TEST(StatementWriters, TheScanFindsEachKindOfOverwriteInItsFunction) {
    const QString source = QStringLiteral(
        "void save(db::Connection& c) {\n"
        "    c.execute(QStringLiteral(\"UPDATE Medicare.tbMedPackage SET \" \"Amount = ?\"));\n"
        "    c.execute(\"DELETE FROM tbMedSignatory WHERE Code = ?\");\n"
        "}\n"
        "void Window::other() {\n"
        "    c.execute(\"INSERT OR REPLACE INTO Medicare.[tbMedHospital] (PCF) VALUES (?)\");\n"
        "    // UPDATE tbMedComment SET x = 1\n"
        "    c.execute(\"INSERT INTO Medicare.tbMedLogs (a) VALUES (?)\");\n"
        "    c.execute(\"UPDATE Medicare.tbMedPackage SET x = 1\");\n"
        "}\n"
        "db::Recordset Medic_Grant(db::Connection& c, const db::Params& args) {\n"
        "    c.execute(\"INSERT INTO Medicare.tbMedUserSetting (a) VALUES (?) ON CONFLICT (a) DO UPDATE SET "
        "a = 1\");\n"
        "}\n"
        "db::Recordset Medic_List(db::Connection& c, const db::Params& args) {\n"
        "    return c.query(\"SELECT 1\");\n"
        "}\n"
        "void registerThem(db::ProcedureRegistry& registry) {\n"
        "    registry.add(QStringLiteral(\"Medicare.Medic_Grant\"),\n        Medic_Grant);\n"
        "    registry.add(QStringLiteral(\"Medicare.Medic_List\"), Medic_List);\n"
        "}\n"
        "void Window::cmdSave_Click() {\n"
        "    c.call(QStringLiteral(\"Medicare..Medic_Grant\"), {});\n"
        "    c.call(QStringLiteral(\"Medicare..Medic_List\"), {});\n"
        "}\n");
    const std::set<QString> procedures = writingProceduresOf(source);
    EXPECT_EQ(procedures, std::set<QString>{"medic_grant"});
    EXPECT_EQ(
        writingStatements(source, procedures),
        (Statements{"save:tbmedpackage", "save:tbmedsignatory", "other:tbmedhospital", "other:tbmedpackage",
                    "Medic_Grant:tbmedusersetting", "cmdSave_Click:call medic_grant()"}));
}

}  // namespace
