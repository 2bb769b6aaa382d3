// A test over the statements themselves: every report template, with the procedure it names, is
// run while SQLite reports each column its statements read, and every read of the doctors' fee
// payments (tbMedDoctors Payment, WTax, Net, DatePaid) and of the receipts' postings
// (tbMedPayment, tbMedPurgedPayment) must come through the one reader of that figure: the views
// every connection holds (platform/db/ClaimPeople.h). A statement that reads them its own way
// fails here, whichever report it belongs to, a report added later among them.
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <map>
#include <set>

#include "ReportFixture.h"
#include "claimprint/procedures.h"
#include "directfiling/procedures.h"
#include "payments/procedures.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportError.h"
#include "reports/dialogs/procedures.h"
#include "reports/dialogs/procedures_work_tables.h"
#include "reports/mandatory/procedures_mandatory.h"
#include "reports/summary/procedures_summary.h"
#include "reportviewer/procedures.h"
#include "transmittal/procedures.h"
#include <sqlite3.h>

namespace {

// The readers: a read made inside one of these views is the one reading of its figure.
const std::set<QString> kReaderViews = {
    QStringLiteral("DoctorPayments"),   // the doctors' fee payments, purged claims' among them
    QStringLiteral("ReceiptPostings"),  // the insurer payments on the receipts, purged ones among them
    QStringLiteral("ReceiptDraws"),     // what a receipt paid out
    QStringLiteral("PaymentFigures"),   // one payment's credit, cash and tax
    QStringLiteral("ClaimFigures"),     // a claim's amount, paid figure and refunds
};

// Whether a column of a table is one these readers own.
bool guarded(const QString& table, const QString& column) {
    if (table.compare(QLatin1String("tbMedPayment"), Qt::CaseInsensitive) == 0 ||
        table.compare(QLatin1String("tbMedPurgedPayment"), Qt::CaseInsensitive) == 0)
        return true;
    if (table.compare(QLatin1String("tbMedDoctors"), Qt::CaseInsensitive) != 0) return false;
    for (const char* c : {"Payment", "WTax", "Net", "DatePaid"})
        if (column.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// What a report's statements read of a payment outside its readers, each as "table.column".
struct OwnReads {
    std::set<QString> columns;
};

int watchReads(void* target, int action, const char* table, const char* column, const char*,
               const char* view) {
    if (action != SQLITE_READ || !table || !column) return SQLITE_OK;
    const QString t = QString::fromUtf8(table), c = QString::fromUtf8(column);
    if (!guarded(t, c)) return SQLITE_OK;
    if (view && kReaderViews.count(QString::fromUtf8(view))) return SQLITE_OK;
    static_cast<OwnReads*>(target)->columns.insert(t + QLatin1Char('.') + c);
    return SQLITE_OK;
}

// What a claim's one amount, paid figure and status read of its own payments, inlined in every
// list of claims (db::claimPaidCentavosSql: its payments with their tax and, for a case-rate
// claim, its doctors' payments; the day of its last payment): a statement may read these columns
// by that rule. Nothing else of a payment, and never the withholding of a doctor's payment.
const std::set<QString> kClaimRuleColumns = {
    QStringLiteral("tbMedPayment.IDNum"), QStringLiteral("tbMedPayment.Amount"),
    QStringLiteral("tbMedPayment.Tax"), QStringLiteral("tbMedPayment.DatePaid"),
    QStringLiteral("tbMedDoctors.Payment")};

// Reports that read a claim's payment rows themselves, each with why.
const std::map<QString, const char*> kOwnPaymentReaders = {
    {QStringLiteral("rptPaymentByIndividual.rpt"), "one claim's own payments, row by row, with their split"},
    {QStringLiteral("RefundablePerOR.rpt"),
     "picks the live claims a receipt paid, then reads their figures by the claim rule"},
    {QStringLiteral("ScheduleOfUnderPaymentPerOR.rpt"),
     "picks the live claims a receipt paid, then reads their figures by the claim rule"},
    {QStringLiteral("ServicePatients.rpt"),
     "the service patients' live payments of one day, not a receipt's total"},
    {QStringLiteral("CoverLetterServicePatient.rpt"),
     "the service patients' live payments of one day, not a receipt's total"},
};

// What a template's parameter is given here: a period that covers the fixture's claims, member
// type 1, the fixture's in-patient claim, any other text "1".
QVariant parameterValue(const report::ParameterField& p) {
    const QString name = p.ParameterFieldName().trimmed().toUpper();
    const bool end = name.contains(QLatin1String("END"));
    if (p.type() == report::ParameterType::Date) return end ? QDate(2014, 12, 31) : QDate(2014, 1, 1);
    if (p.type() != report::ParameterType::Text) return 1;
    if (name.contains(QLatin1String("MONTH")))
        return end ? QStringLiteral("12/2014") : QStringLiteral("01/2014");
    if (name.contains(QLatin1String("DATE")) || name.contains(QLatin1String("START")) || end)
        return end ? QStringLiteral("12/31/2014") : QStringLiteral("01/01/2014");
    if (name.contains(QLatin1String("IDNUM")) || name.contains(QLatin1String("IDNO")))
        return QStringLiteral("1001");
    return QStringLiteral("1");
}

class StatementReaders : public ReportFixture {
  protected:
    StatementReaders() {
        claimprint::registerClaimPrintProcedures(db().procedures());
        directfiling::registerAllDirectFilingProcedures(db().procedures());
        payments::registerPaymentProcedures(db().procedures());
        transmittal::registerTransmittalProcedures(db().procedures());
        reports::registerReportProcedures(db().procedures());
        reports::registerMandatoryProcedures(db().procedures());
        reports::registerWorkTableProcedures(db().procedures());
        reports::registerSummaryProcedures(db().procedures());
    }

    // What each template's statements read of a payment on their own, by template; the
    // templates that could not be run, with why.
    void runEveryTemplate(std::map<QString, OwnReads>& reads, QStringList& notRun) {
        report::ReportEngine engine(db());
        const QString folder = QDir(programFolder()).filePath(QStringLiteral("Reports"));
        QDirIterator it(folder, {QStringLiteral("*.rpt")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString name = QDir(folder).relativeFilePath(path);
            OwnReads& own = reads[name];
            // Setting the watcher expires every statement prepared before, so that one a
            // procedure keeps ready is read again here.
            sqlite3_set_authorizer(db().handle(), watchReads, &own);
            try {
                std::unique_ptr<report::Report> r = engine.OpenReport(path);
                for (report::ParameterField& p : r->ParameterFields()) p.AddCurrentValue(parameterValue(p));
                for (const QString& sub : r->subreportNames()) {
                    report::Report& s = r->OpenSubreport(sub);
                    for (report::ParameterField& p : s.ParameterFields())
                        if (!p.hasCurrentValue()) p.AddCurrentValue(parameterValue(p));
                }
                r->pageCount();
            } catch (const report::ReportError& e) {
                notRun << name + QStringLiteral(": ") + e.message();
            } catch (const db::DbError& e) {
                notRun << name + QStringLiteral(": ") + e.message();
            }
            sqlite3_set_authorizer(db().handle(), nullptr, nullptr);
        }
    }
};

TEST_F(StatementReaders, EveryReportReadsThePaymentsThroughTheirOneReader) {
    std::map<QString, OwnReads> reads;
    QStringList notRun;
    runEveryTemplate(reads, notRun);
    EXPECT_GT(reads.size(), 150u);
    EXPECT_TRUE(notRun.isEmpty()) << "not run, so not checked:\n"
                                  << qPrintable(notRun.join(QLatin1Char('\n')));
    for (const auto& [path, own] : reads) {
        const QString name = QFileInfo(path).fileName();  // a site's copy reads as its template
        if (kOwnPaymentReaders.count(name)) continue;
        QStringList ownWay;
        for (const QString& c : own.columns)
            if (!kClaimRuleColumns.count(c)) ownWay << c;
        EXPECT_TRUE(ownWay.isEmpty()) << qPrintable(path) << " reads "
                                      << qPrintable(ownWay.join(QStringLiteral(", "))) << " its own way";
    }
}

// Every comparison of a typed name with a stored one folds both alike (db::nameLikeSql,
// db::nameUpperSql), so that "MUÑOZ" finds "Muñoz": no statement of the program upper-cases a
// stored name or matches one with LIKE on its own. The statements below are let through, each
// with its reason: no clerk types the name they compare.
const std::map<QString, const char*> kNameSearchesNotYetFolded = {
    {QStringLiteral("payments/procedures.cpp"),
     "the doctors' list of a claim (Medic_DoctorList_Patient), whose window sends no search text"},
};

TEST(StatementNameFold, EveryNameSearchFoldsTheTypedAndTheStoredNameAlike) {
    static const QRegularExpression ownWay(
        QStringLiteral(
            R"(upper\(\s*(trim\(\s*)?(ifnull\(\s*)?[A-Za-z_.\[\]"]*Name\b|[A-Za-z_.\]"]*Name[\]"]?\s+(COLLATE\s+NOCASE\s+)?LIKE\s+\?)"),
        QRegularExpression::CaseInsensitiveOption);
    const QDir source(QStringLiteral(MEDICARE_PROGRAM_SOURCE_DIR));
    QDirIterator it(source.path(), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    std::set<QString> found;
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = source.relativeFilePath(path);
        if (name == QLatin1String("platform/db/NameSearch.cpp")) continue;  // the fold itself
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
        const QString text = QString::fromUtf8(file.readAll());
        if (!ownWay.match(text).hasMatch()) continue;
        found.insert(name);
        EXPECT_TRUE(kNameSearchesNotYetFolded.count(name))
            << qPrintable(name)
            << " compares a typed name its own way: " << qPrintable(ownWay.match(text).captured(0));
    }
    for (const auto& [name, what] : kNameSearchesNotYetFolded)
        EXPECT_TRUE(found.count(name))
            << qPrintable(name) << " (" << what << ") folds now: take it off the list";
}

}  // namespace
