// A test over the program's writing statements, as the statement test holds its readers: every
// statement in the program's source that overwrites or deletes rows (UPDATE, DELETE, REPLACE, an
// insert that updates on a conflict) must be one the checked write makes (db::writeShownRows), or
// stand in the table below with why it may write as it does: a claim's rows under the claim's
// stamp, a batch judged inside its own transaction, a report's work rows, the demo maker. A window
// added later that writes back rows it showed in a statement of its own fails here until it goes
// through the checked write or is listed with its reason.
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
    "held elsewhere: the purge, member and employer deletes and the slashing and over-medication windows";
// Not yet held: a window outside a claim that still writes back what it showed.
const char* const kLeft = "left: a window outside a claim still writing back what it showed";

struct Writer {
    const char* reason;
    std::set<QString> tables;  // the tables its statements overwrite or delete; "*" any
};

// Files (or folders, ending in "/") whose statements overwrite or delete rows, by path under src/.
const std::map<QString, Writer> kWriters = {
    {"platform/db/ShownRows.cpp", {"the checked write itself", {"%1"}}},
    {"demo/", {kDemo, {"*"}}},
    // Claim windows.
    {"computation/ComputationSave.cpp",
     {kClaimStamp, {"%1", "tbmedactual", "tbmedactualdoctor", "tbmedcm", "tbmedcmdoctor", "tbmedsoa"}}},
    {"computation/OutPatientSave.cpp",
     {kClaimStamp, {"tbmedactual", "tbmedactual_package", "tbmedactualdoctor", "tbmedcm"}}},
    {"computation/allocation_store.cpp", {kClaimStamp, {"medic_dumpcompensable"}}},
    {"computation/computation_store.cpp",
     {kClaimStamp, {"medic_compensable", "medic_dumpactual", "medic_dumpcompensable"}}},
    {"computation/procedures.cpp",
     {kClaimStamp,
      {"%1", "medic_compensable", "medic_dumpactual", "medic_dumpcompensable", "tbmedactual",
       "tbmedactual_package", "tbmedactualdoctor_package", "tbmedclaim", "tbmedclaimentry", "tbmedcm",
       "tbmeddoctors", "tbmedpatient", "tbmedsoa"}}},
    {"entry/common/entry_store.cpp",
     {kClaimStamp, {"tbmedactual", "tbmedclaimentry", "tbmeddiagnosis", "tbmedpatient"}}},
    {"entry/common/procedures.cpp",
     {kClaimStamp,
      {"tbmedchargeswork", "tbmedconfinementinfo", "tbmeddiagnosis", "tbmeddoctors", "tbmedfooterremarks",
       "tbmedpatient"}}},
    {"directfiling/cancellation_store.cpp", {kClaimStamp, {"tbmedform1", "tbmedqualityobjective"}}},
    {"directfiling/direct_store.cpp", {kClaimStamp, {"tbmedpatient"}}},
    {"directfiling/form1_store.cpp", {kClaimStamp, {"tbphicotherhospital"}}},
    {"directfiling/procedures_form1.cpp",
     {kClaimStamp, {"tbmedform1", "tbmedrelationship", "tbphicotherhospital"}}},
    {"directfiling/procedures_maternity.cpp", {kClaimStamp, {"tbmedmaternity"}}},
    {"payments/followup_procedures.cpp", {kClaimStamp, {"tbmedicoutdischarges", "tbmedletterofunderpaid"}}},
    {"payments/followup_store.cpp", {kClaimStamp, {"tbmedactual", "tbmedicoutdischarges"}}},
    {"payments/payment_store.cpp", {kClaimStamp, {"tbmedpatient"}}},
    {"payments/procedures.cpp",
     {kClaimStamp, {"medic_underpaid", "tbmeddenied", "tbmeddoctors", "tbmedpatient", "tbmedpayment"}}},
    {"platform/db/ClaimDoctors.cpp", {kClaimStamp, {"tbmeddoctors"}}},
    {"platform/db/ClaimReceipt.cpp", {kClaimStamp, {"tbmedpatient"}}},
    {"platform/hospital/claim_record_store.cpp",
     {kClaimStamp,
      {"tbmedactual", "tbmedclaim", "tbmeddiagnosis", "tbmeddoctors", "tbmedpatient", "tbmedrelationship"}}},
    {"shared/AdditionalClass.cpp", {kClaimStamp, {"tbmeddoctors"}}},
    {"shared/BillingLookups.cpp", {kClaimStamp, {"%1"}}},
    {"shared/ClaimLookups.cpp", {kClaimStamp, {"tbmedsoa"}}},
    {"shared/procedures_billing.cpp", {kClaimStamp, {"tbmedpayment"}}},
    {"shared/procedures_claims.cpp", {kClaimStamp, {"tbmedlatesubmission", "tbmedqualityobjective"}}},
    {"shared/procedures_pick.cpp", {kClaimStamp, {"tbmedpettycash", "tboutpatient", "tbpatient"}}},
    // The doctors' order dialog is handed its claim window's stamp.
    {"reference/procedures_maintenance.cpp", {kClaimStamp, {"tbmeddoctors"}}},
    // Batches and counters.
    {"platform/db/ClaimStamp.cpp", {kBatch, {"tbmedremovedclaim"}}},
    {"platform/hospital/ClaimRecord_Direct.cpp", {kBatch, {"tbmeddirectcounter"}}},
    {"platform/hospital/ClaimRecord_Transmittal.cpp", {kBatch, {"tbmedtransmittalletter"}}},
    {"transmittal/batch_store.cpp", {kBatch, {"tbmedpatient"}}},
    {"transmittal/eclaims_store.cpp", {kBatch, {"tbmedindexnumber"}}},
    {"transmittal/procedures.cpp",
     {kBatch, {"medic_dumptransmittal", "tbmedpatient", "tbmedqualityobjective", "tbmedtransmittalletter"}}},
    {"transmittal/transmittal_store.cpp",
     {kBatch,
      {"medic_dumptransmittal", "tbmedindexnumber", "tbmedpatient", "tbmedqo", "tbmedtransmittalletter"}}},
    // Work rows.
    {"reports/dialogs/procedures.cpp", {kWorkRows, {"tbadmdailydischarges"}}},
    {"reports/dialogs/procedures_work_tables.cpp",
     {kWorkRows, {"tbmedrepdailymedicare", "tbmedreplogbook", "tbmedreppaymentstatus"}}},
    {"reportviewer/procedures.cpp", {kWorkRows, {"tbmedchargeswork"}}},
    {"reportviewer/procedures_logbooks.cpp", {kWorkRows, {"tbmedrepinsurerlogbook"}}},
    {"reportviewer/procedures_soa.cpp", {kWorkRows, {"tbbillsummarizedsoa", "tbmedsoadeduction"}}},
    // Marks and ticks.
    {"claimprint/Form2Print.cpp", {kMarks, {"tbmedactual"}}},
    {"claimprint/print_store.cpp", {kMarks, {"tbmedactual", "tbmedpatient"}}},
    {"reportviewer/frmViewForm2.cpp", {kMarks, {"tbmedpatient"}}},
    {"shell/store.cpp", {kMarks, {"%1"}}},
    // Writers the checked write judged first: the rights editor's procedure, the classification
    // click's stores (refuseIfClassificationChanged in the click's transaction).
    {"rights/procedures.cpp", {kAfterCheck, {"tbmedusersetting"}}},
    {"platform/hospital/BuildFileCatalog.cpp", {kAfterCheck, {"tbcochargeitem"}}},
    {"reference/procedures_maintenance.cpp#classification", {kAfterCheck, {"tbcochargeitem"}}},
    {"reference/classification_store.cpp", {kAfterCheck, {"tbcootherrevenue"}}},
    // Held elsewhere this stop: tighten these rows once that branch is merged.
    {"adjustments/", {kHeldElsewhere, {"*"}}},
    {"reference/member_store.cpp", {kHeldElsewhere, {"tbmedemployer", "tbmedmember"}}},
    {"reference/purge_store.cpp", {kHeldElsewhere, {"tbmedpatient"}}},
    {"platform/db/ClaimTables.cpp", {kHeldElsewhere, {"%1"}}},
    {"platform/hospital/claim_record_store.cpp#member", {kHeldElsewhere, {"tbmedemployer", "tbmedmember"}}},
    {"directfiling/form1_store.cpp#member", {kHeldElsewhere, {"tbmedmember"}}},
    // Not yet held.
    {"reports/mandatory/mandatory_store.cpp", {kLeft, {"tbmedstatisticsreport"}}},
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

// The tables a file's statements overwrite or delete, lower case and without their database; a
// table whose name the statement takes from elsewhere reads "%1".
std::set<QString> overwrittenTables(const QString& source) {
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
    QStringList literals;
    for (auto it = literal.globalMatch(withoutComments(source)); it.hasNext();)
        literals << it.next().captured(1);
    const QString sql = literals.join(u' ');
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
    std::set<QString> tables;
    for (const QRegularExpression& writer : writers)
        for (auto it = writer.globalMatch(sql); it.hasNext();) {
            QString table = it.next().captured(1).remove(u'[').remove(u']').remove(u'"');
            tables.insert(table.section(u'.', -1).toLower());
        }
    return tables;
}

// The tables a file's statements may overwrite or delete, from every row that names it or its folder.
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

TEST(StatementWriters, EveryOverwriteOrDeleteGoesThroughTheCheckedWriteOrIsListedWithItsReason) {
    const QDir src(QStringLiteral(MEDICARE_SOURCE_DIR "/src"));
    ASSERT_TRUE(src.exists());
    QStringList unlisted;
    std::set<QString> listedFiles;
    int writers = 0;
    for (QDirIterator it(src.path(), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = src.relativeFilePath(it.next());
        QFile f(src.filePath(path));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const std::set<QString> tables = overwrittenTables(QString::fromUtf8(f.readAll()));
        if (tables.empty()) continue;
        ++writers;
        QStringList reasons;
        const std::set<QString> may = allowed(path, reasons);
        for (const QString& table : tables)
            if (!may.count(QStringLiteral("*")) && !may.count(table))
                unlisted << path + QStringLiteral(": ") + table;
        listedFiles.insert(path);
    }
    EXPECT_TRUE(unlisted.isEmpty()) << "statements that overwrite or delete rows outside the checked write, "
                                       "listed nowhere:\n  "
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
// taken with or without its database, and nothing in a comment.
TEST(StatementWriters, TheScanFindsEachKindOfOverwrite) {
    const QString source = QStringLiteral(
        "c.execute(QStringLiteral(\"UPDATE Medicare.tbMedPackage SET \" \"Amount = ?\"));\n"
        "c.execute(\"DELETE FROM tbMedSignatory WHERE Code = ?\");\n"
        "c.execute(\"INSERT OR REPLACE INTO Medicare.[tbMedHospital] (PCF) VALUES (?)\");\n"
        "c.execute(\"INSERT INTO Medicare.tbMedUserSetting (a) VALUES (?) ON CONFLICT (a) DO UPDATE SET a = "
        "1\");\n"
        "// UPDATE tbMedComment SET x = 1\n"
        "c.execute(\"INSERT INTO Medicare.tbMedLogs (a) VALUES (?)\");\n");
    EXPECT_EQ(overwrittenTables(source),
              (std::set<QString>{"tbmedpackage", "tbmedsignatory", "tbmedhospital", "tbmedusersetting"}));
}

}  // namespace
