// A test over the statements themselves: every report template, with the procedure it names, and
// every procedure the windows call without a template, is run while SQLite reports each column its
// statements read and the values they bind, under every choice and number its requesters send and
// at every site, so that each branch of its procedures is read. Every
// read of the doctors' fee payments (tbMedDoctors Payment, WTax, Net, DatePaid), of the receipts'
// postings (tbMedPayment, tbMedPurgedPayment) and of a claim's refund (tbMedPatient isRefunded,
// RefundDate, TotalRefunded, DoctorRefunded) must come through the one reader of that figure: the
// views every connection holds (platform/db/ClaimPeople.h). The receipts' reader offers a payment's
// draw, credit and tax, never its stored amount (which holds the tax at ZEK alone), so every
// register and print lists a payment one way at every site: a statement printing the stored amount
// through it cannot run here, and one reading it from the table reads it its own way. The readers
// of what the receipts took in and paid out keep a purged claim's postings; the live rows of one
// claim's payments (PaymentFigures, DoctorFeesPaid) are read only for that claim, tied to it by its number, never
// summed over a period or a receipt. A member type's name is read through the one rule that names it
// (db::memberTypeNameSql, {MemberTypeName(code)} in a template's query), the only reader of the
// member types' list (its view temp.MemberTypeNames): a template or procedure that looks a name up
// in the list itself prints a type its own way. Every member type a template is given must be read by the one
// reader of the member type asked for (db::askedMemberType, in SQL the function askedMemberType()):
// "every type" never reaches a statement as a type of its own. That member-type half is held where
// it can see the type: the templates' parameters, and a procedure call whose argument expression in
// the window names the member type (sendsMemberType); a procedure reached through a store function
// or a variable of another name runs here with its requesters' plain choices, and is held by the
// catalogue sweep's union of every type's rows instead. A statement that reads them its own way
// fails here, whichever report it belongs to, a report added later among them.
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <set>

#include "support/PaymentColumns.h"
#include "ReportFixture.h"
#include "claimprint/procedures.h"
#include "directfiling/procedures.h"
#include "payments/procedures.h"
#include "platform/db/Connection.h"
#include "platform/db/MemberTypeName.h"
#include "platform/report/Report.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportError.h"
#include "reports/dialogs/procedures.h"
#include "reports/dialogs/procedures_work_tables.h"
#include "reports/mandatory/procedures_mandatory.h"
#include "reports/summary/procedures_summary.h"
#include "reportviewer/procedures.h"
#include "shell/Startup.h"
#include "transmittal/procedures.h"
#include <sqlite3.h>

namespace {

// The readers: a read made inside one of these views is the one reading of its figure.
const std::set<QString> kReaderViews = {
    QStringLiteral("DoctorPayments"),   // the doctors' fee payments, purged claims' among them
    QStringLiteral("ReceiptPostings"),  // the insurer payments on the receipts, purged ones among them
    QStringLiteral("ReceiptDraws"),     // what a receipt paid out
    QStringLiteral("ClaimFigures"),     // a claim's amount, paid figure and refunds
    QStringLiteral("RemovedClaimRefunds"),  // a purged claim's refund, as the purge kept it
    QStringLiteral("RemovedClaims"),        // a purged claim's debit and what it was paid
    // The live payment rows of a claim: readers only where a statement ties them to one claim
    // (kOneClaimReaders below).
    QStringLiteral("PaymentFigures"),  // one payment's credit, cash and tax
    QStringLiteral("DoctorFeesPaid"),  // a claim's doctors' payments, as its paid figure counts them
    QStringLiteral("MemberTypeNames"),  // a member type's name, by the one rule that names it
};

// A read of a live-only reader that no statement ties to one claim's number: the period's or a
// receipt's payments read without a purged claim's. Each occurrence of the view in a statement must
// be joined or filtered on its IDNum.
const QRegularExpression kOneClaimReaders(
    QStringLiteral(
        R"(\b(?:temp\.)?(PaymentFigures|DoctorFeesPaid)\b(?:\s+(?:AS\s+)?(?!(?:WHERE|ON|JOIN|LEFT|INNER|)"
        R"(CROSS|GROUP|ORDER|UNION|LIMIT|USING|NATURAL|WINDOW|HAVING)\b)([A-Za-z_]\w*))?)"),
    QRegularExpression::CaseInsensitiveOption);

// The statement's occurrences of a live-only reader that are not tied to one claim.
QStringList untiedLiveReads(const QString& statement) {
    QStringList found;
    QRegularExpressionMatchIterator it = kOneClaimReaders.globalMatch(statement);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString alias = m.captured(2).isEmpty() ? m.captured(1) : m.captured(2);
        const QRegularExpression tie(
            QStringLiteral(R"(\b%1\.IDNum\s*=|=\s*%1\.IDNum\b)").arg(QRegularExpression::escape(alias)),
            QRegularExpression::CaseInsensitiveOption);
        if (!tie.match(statement).hasMatch()) found << m.captured(0);
    }
    return found;
}

// Whether a column of a table is one these readers own: a payment's, a claim's refund (whether
// one stands, when and what it gave back), which every statement reads through the claim's
// figures (ClaimFigures) alone, a purged claim's through what the purge kept of it
// (RemovedClaimRefunds), or a member type's name.
bool guarded(const QString& table, const QString& column) {
    if (testing_support::paymentColumn(table, column)) return true;
    if (table.compare(QLatin1String("tbmedtype"), Qt::CaseInsensitive) == 0)
        return column.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0;
    if (table.compare(QLatin1String("tbMedPatient"), Qt::CaseInsensitive) != 0 &&
        table.compare(QLatin1String("tbMedPurgedClaim"), Qt::CaseInsensitive) != 0)
        return false;
    for (const char* refund : {"isRefunded", "RefundDate", "TotalRefunded", "DoctorRefunded"})
        if (column.compare(QLatin1String(refund), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// What a report's statements read of a payment outside its readers, each as "table.column", and
// the statements that were handed the member type's "every type" word as a value of their own.
struct OwnReads {
    std::set<QString> columns;
    std::set<QString> whoFiles;  // statements reading who files a claim other than by its one reading
    bool readsWhoFiles = false;  // whether a statement read who files itself
    std::set<QString> untied;  // statements reading a claim's live payment rows for no one claim
    QString everyType;         // the word this run sends for every member type, as SQL quotes it
    std::set<QString> everyTypeBound;
};

// A statement binds the word when its text with the values filled in holds it more often than
// its text as written, other than as what it hands the one reader.
int watchBinds(unsigned type, void* target, void* statement, void*) {
    auto* own = static_cast<OwnReads*>(target);
    if (type != SQLITE_TRACE_STMT) return 0;
    auto* stmt = static_cast<sqlite3_stmt*>(statement);
    if (const char* sql = sqlite3_sql(stmt)) {
        const QString text = QString::fromUtf8(sql);
        for (const QString& read : untiedLiveReads(text))
            own->untied.insert(read + QStringLiteral(" in: ") + text.simplified().left(160));
        // Who files is read by its one reading ({HospitalFilesClaim(row)} in a template's query).
        if (testing_support::readsWhoFilesOwnWay(text))
            own->whoFiles.insert(QStringLiteral("who files in: ") + text.simplified().left(160));
    }
    if (own->everyType.isEmpty()) return 0;
    char* expanded = sqlite3_expanded_sql(stmt);
    if (!expanded) return 0;
    const QString filled = QString::fromUtf8(expanded);
    sqlite3_free(expanded);
    const QString written = QString::fromUtf8(sqlite3_sql(stmt));
    // Handed to the one reader of the SQL (the askedMemberType() function), the word is read by it.
    const qsizetype read = filled.count(
        QStringLiteral("askedMemberType(") + own->everyType + QLatin1Char(')'), Qt::CaseInsensitive);
    if (filled.count(own->everyType, Qt::CaseInsensitive) - read >
        written.count(own->everyType, Qt::CaseInsensitive))
        own->everyTypeBound.insert(written.simplified().left(120));
    return 0;
}

int watchReads(void* target, int action, const char* table, const char* column, const char*,
               const char* view) {
    if (action != SQLITE_READ || !table || !column) return SQLITE_OK;
    const QString t = QString::fromUtf8(table), c = QString::fromUtf8(column);
    // Read by the statement itself, not only by a view it reads (a claim's figures read who files
    // for the doctors' fees it owes).
    if (!view && t.compare(QLatin1String("tbMedActual"), Qt::CaseInsensitive) == 0 &&
        c.compare(QLatin1String("isPTB"), Qt::CaseInsensitive) == 0)
        static_cast<OwnReads*>(target)->readsWhoFiles = true;
    if (!guarded(t, c)) return SQLITE_OK;
    if (view && kReaderViews.count(QString::fromUtf8(view))) return SQLITE_OK;
    static_cast<OwnReads*>(target)->columns.insert(t + QLatin1Char('.') + c);
    return SQLITE_OK;
}

// Reports that read a claim's payment rows themselves: each column it reads so, with why. Any
// other column it read its own way would fail.
const std::map<QString, std::map<QString, const char*>> kOwnPaymentReaders = [] {
    const char* oneClaim = "one claim's own payments, row by row, with their split";
    const char* picks = "picks the live claims a receipt paid, then reads their figures by the claim rule";
    std::map<QString, std::map<QString, const char*>> m;
    // Its amount and tax are read through the claim's payment figures, as the payment list shows them.
    for (const char* c : {"IDNum", "ORNumber", "PaymentOrder", "DatePaid", "RoomBoardAmt", "DrugAmt", "OthersAmt",
                          "ORAmt", "APVNum"})
        m[QStringLiteral("rptPaymentByIndividual.rpt")][QStringLiteral("tbMedPayment.") + c] = oneClaim;
    for (const char* file : {"RefundablePerOR.rpt", "ScheduleOfUnderPaymentPerOR.rpt"})
        for (const char* c : {"IDNum", "ORNumber"})
            m[QLatin1String(file)][QStringLiteral("tbMedPayment.") + c] = picks;
    // The denied-claims lists (procedures, by the lower-case name the windows' calls are read by)
    // read whether one claim's payments are split over the categories, and the split; its payments'
    // amounts, days and receipts go through the claim rule.
    const char* split = "one claim's own payments' split by category, to tell a payment broken down";
    for (const char* procedure :
         {"medicare.medicrep_getlistofdeniedclaims", "medicare.medicrep_gettotalofdeniedclaims"})
        for (const char* c : {"IDNum", "RoomBoardAmt", "DrugAmt", "OthersAmt", "ORAmt"})
            m[QLatin1String(procedure)][QStringLiteral("tbMedPayment.") + c] = split;
    return m;
}();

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

// What the requesters send a text parameter beyond the value above, each tried in turn with the
// others as above, so that every branch a procedure takes for a report type, a patient kind or a
// status is prepared and read: the dialogs' report types, "ALL" and the kinds of patient and of
// claim the windows send.
const char* const kSentValues[] = {"0", "2", "3", "4", "ALL", "INPATIENT", "OUTPATIENT", "O",
                                   "T", "U", "D", "P", "R", "COMPANY"};
// What the requesters send a number parameter beyond 1: a report type, a patient kind, a code.
const int kSentNumbers[] = {0, 2, 3, 4, 5, 6, 7, 8, 9};

// The site codes the program tells apart (the hospital information's client name).
const char* const kSiteCodes[] = {"QOR", "QEL",  "ZURB", "FENQAT", "KELV", "ZQ",   "YEV",  "DORQA",
                                  "GWA", "YUB",  "VOQT", "VOQT-Revised", "JALP", "HOBEX", "ZEK",  "YARC",
                                  "QUELAX", "BESK", "OFRA", "ULK", "NEPT", "GROV", "MAVRE"};

// The sites a stored procedure of the program branches on: the site codes its procedures' source
// files name. Every procedure's template runs at each, so that a branch added there for a site is
// prepared and read without being named here.
std::set<QString> sitesProceduresBranchOn() {
    QStringList codes;
    for (const char* code : kSiteCodes) codes << QRegularExpression::escape(QLatin1String(code));
    const QRegularExpression named(QStringLiteral("\"(%1)\"").arg(codes.join(QLatin1Char('|'))));
    std::set<QString> found;
    QDirIterator it(QStringLiteral(MEDICARE_PROGRAM_SOURCE_DIR), {QStringLiteral("procedures*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly)) continue;
        for (auto m = named.globalMatch(QString::fromUtf8(file.readAll())); m.hasNext();) found.insert(m.next().captured(1));
    }
    return found;
}

// Whether a text parameter is one the requesters send a choice in (not a period, a month or a
// claim's number).
bool memberTypeParameter(const report::ParameterField& p);

bool choiceParameter(const report::ParameterField& p) {
    // The member type has a test of its own below.
    if ((p.type() != report::ParameterType::Text && p.type() != report::ParameterType::Number) ||
        memberTypeParameter(p))
        return false;
    const QString name = p.ParameterFieldName().trimmed().toUpper();
    for (const char* period : {"DATE", "START", "END", "MONTH", "YEAR", "IDNUM", "IDNO"})
        if (name.contains(QLatin1String(period))) return false;
    return true;
}

// Whether a template's parameter carries the member type its requester asks for.
bool memberTypeParameter(const report::ParameterField& p) {
    QString name = p.ParameterFieldName().trimmed().toUpper();
    if (name.startsWith(QLatin1Char('@'))) name.remove(0, 1);
    if (name.startsWith(QLatin1String("STR"))) name.remove(0, 3);
    return name == QLatin1String("MEDTYPE") || name == QLatin1String("MEMBERTYPE") ||
           name == QLatin1String("MEDICTYPE");
}

// The words a requester sends for every member type: the dialogs' code "0" and the agency "ALL".
const char* const kEveryMemberType[] = {"0", "ALL"};

// The hospital databases a procedure may be registered under.
const char* const kDatabases[] = {"Medicare", "Patient_Data", "Billing", "Build_File", "Password", "Station", "Inventory"};

// Every text of the program's source, by file.
std::vector<QString> programSources() {
    std::vector<QString> out;
    QDirIterator it(QStringLiteral(MEDICARE_PROGRAM_SOURCE_DIR), {QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly)) out.push_back(QString::fromUtf8(file.readAll()));
    }
    return out;
}

// The procedures the program's source names that `registry` holds, by their registered name
// ("Medicare.Name"): those a window calls, those a report dialog fills its work rows with, and
// those a template names.
std::set<QString> namedProcedures(const db::ProcedureRegistry& registry) {
    static const QRegularExpression quoted(QStringLiteral(R"re("(?:(\w+)\.\.?)?([A-Za-z_]\w*)")re"));
    std::set<QString> out;
    for (const QString& text : programSources())
        for (auto m = quoted.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch match = m.next();
            for (const char* database : kDatabases) {
                if (!match.captured(1).isEmpty() && match.captured(1) != QLatin1String(database)) continue;
                const QString name = QLatin1String(database) + QLatin1Char('.') + match.captured(2);
                if (registry.contains(name)) out.insert(name.toLower());
            }
        }
    return out;
}

// The arguments of every call the program's source makes of a procedure by its name, each as the
// expressions it passes, by the procedure's name without its database, in lower case.
std::map<QString, std::vector<QStringList>> procedureCalls() {
    static const QRegularExpression named(QStringLiteral(
        R"re("(?:Medicare|Patient_Data|Billing|Build_File|Password|Station|Inventory)\.\.?(\w+)"\)?\s*,\s*\{)re"));
    std::map<QString, std::vector<QStringList>> out;
    for (const QString& text : programSources())
        for (auto m = named.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch match = m.next();
            // The braces' contents, split at their own commas.
            QStringList args;
            QString arg;
            int depth = 0;
            for (qsizetype i = match.capturedEnd(); i < text.size(); ++i) {
                const QChar ch = text.at(i);
                if (depth == 0 && ch == QLatin1Char('}')) {
                    if (!arg.trimmed().isEmpty()) args << arg.trimmed();
                    break;
                }
                if (ch == QLatin1Char('(') || ch == QLatin1Char('{') || ch == QLatin1Char('[')) ++depth;
                if (ch == QLatin1Char(')') || ch == QLatin1Char('}') || ch == QLatin1Char(']')) --depth;
                if (depth == 0 && ch == QLatin1Char(',')) {
                    args << arg.trimmed();
                    arg.clear();
                    continue;
                }
                arg += ch;
            }
            out[match.captured(1).toLower()].push_back(args);
        }
    return out;
}

// The procedures the templates name, without their database, in lower case.
std::set<QString> templateProcedures(const QString& folder) {
    static const QRegularExpression named(
        QStringLiteral(R"re(<procedure\s+(?:name|table)="(?:\w+\.\.?)?(\w+)")re"));
    std::set<QString> out;
    QDirIterator it(folder, {QStringLiteral("*.rpt")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly)) continue;
        for (auto m = named.globalMatch(QString::fromUtf8(file.readAll())); m.hasNext();)
            out.insert(m.next().captured(1).toLower());
    }
    return out;
}

// What a window sends for an argument, from the expression it passes: a period's first or last
// day, a claim, a clerk, a receipt, a text it spells out; "1" for anything else. `dates` counts the
// days given so far, the first a period's start.
QString sentFor(const QString& expression, int& dates) {
    static const QRegularExpression literal(QStringLiteral(R"re(^QStringLiteral\("([^"]*)"\)$)re"));
    const QRegularExpressionMatch spelled = literal.match(expression);
    if (spelled.hasMatch()) return spelled.captured(1);
    const QString e = expression.toLower();
    const auto has = [&e](const char* word) { return e.contains(QLatin1String(word)); };
    if (has("idnum") || has("admnum") || has("claim")) return QStringLiteral("1001");
    if (has("user") || has("employee") || has("clerk")) return QStringLiteral("CLERK1");
    if (has("ornumber") || has("receipt")) return QStringLiteral("OR100");
    if (has("start") || has("from") || has("first") || has("begin")) {
        ++dates;
        return QStringLiteral("01/01/2014");
    }
    if (has("end") || has("until") || has("last") || has("date") || has("day") || has("month"))
        return dates++ == 0 ? QStringLiteral("01/01/2014") : QStringLiteral("12/31/2014");
    return QStringLiteral("1");
}

// Whether a window's expression carries the member type it asks for.
bool sendsMemberType(const QString& expression) {
    const QString e = expression.toLower();
    return e.contains(QLatin1String("membertype")) || e.contains(QLatin1String("medtype")) ||
           e.contains(QLatin1String("memtype"));
}

// What the windows send an argument beyond what its expression names: every choice of the
// requesters (kSentValues), every number, a blank.
QStringList sentChoices() {
    QStringList out;
    for (const char* v : kSentValues) out << QLatin1String(v);
    for (const int n : kSentNumbers) out << QString::number(n);
    out << QStringLiteral("1") << QStringLiteral("I") << QStringLiteral("PERSONAL") << QString();
    out.removeDuplicates();
    return out;
}

// Procedures a window calls that read a claim's payment rows themselves, or are handed the member
// type as a value of their own, each with why: they write what they read, or read one claim's own
// rows.
const std::map<QString, const char*> kProcedureWriters = {
    {QStringLiteral("Medic_DeleteDirectFiling"), "deletes a direct filer, keeping what its payments drew on the receipts"},
    {QStringLiteral("Medic_DeleteDoctor"), "refuses to delete a doctor's row with a recorded payment"},
    {QStringLiteral("Medic_SavePhysicianInfo"), "saves the doctors' rows, never over one with a recorded payment"},
    {QStringLiteral("Medic_SaveCardiologistInfo"), "saves the doctors' rows, never over one with a recorded payment"},
    {QStringLiteral("Medic_DoctorList_Patient"), "loads one claim's doctors' rows into the doctors' window, which edits them"},
    {QStringLiteral("Medic_InsertPayment"), "posts a payment, numbering it after the claim's others"},
    {QStringLiteral("Medic_EditPayment"), "changes one posted payment"},
    {QStringLiteral("Medic_DeletePayments"), "deletes posted payments"},
    {QStringLiteral("Medic_UpdateAllPaymentsWithOR"), "moves a receipt's postings to another receipt"},
    {QStringLiteral("Medic_UpdatePaymentRoomDrugOthers"), "stores one payment's split by category"},
    {QStringLiteral("Medic_UpdateMemberType"), "stores the member type the clerk picked for one claim"},
    {QStringLiteral("Medic_LoadListORPayment"),
     "lists a receipt's postings of a day through the receipts' reader, purged claims' among them; it "
     "reads the live payment rows only to pick the claims on file whose amount and paid figure it adds by the "
     "claim rule"},
    {QStringLiteral("Medic_ListPatients_ByDischarges"), "asks whether one claim has a payment row at all"},
};

// The templates that count a claim as the hospital's to collect, each with why: they read who
// files it (by its one reading, as above), so that a claim its member files is left out.
const std::map<QString, const char*> kReadersOfWhoFiles = {
    {QStringLiteral("UnpaidCharges.rpt"), "the hospital's possible charges: a member-filed claim is not one"},
};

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

    // Runs one template and its sub-reports as a report window runs them, each parameter given by
    // `valueOf`, and keeps in `own` what its statements read and bind on their own; a template that
    // cannot run goes to `notRun`, with why.
    void runTemplate(const QString& path, const QString& name,
                     const std::function<QVariant(const report::ParameterField&)>& valueOf, OwnReads& own,
                     QStringList& notRun) {
        report::ReportEngine engine(db());
        // Setting the watcher expires every statement prepared before, so that one a procedure
        // keeps ready is read again here.
        sqlite3_set_authorizer(db().handle(), watchReads, &own);
        sqlite3_trace_v2(db().handle(), SQLITE_TRACE_STMT, watchBinds, &own);
        try {
            std::unique_ptr<report::Report> r = engine.OpenReport(path);
            for (report::ParameterField& p : r->ParameterFields()) p.AddCurrentValue(valueOf(p));
            for (const QString& sub : r->subreportNames()) {
                report::Report& s = r->OpenSubreport(sub);
                for (report::ParameterField& p : s.ParameterFields())
                    if (!p.hasCurrentValue()) p.AddCurrentValue(valueOf(p));
            }
            r->pageCount();
        } catch (const report::ReportError& e) {
            notRun << name + QStringLiteral(": ") + e.message();
        } catch (const db::DbError& e) {
            notRun << name + QStringLiteral(": ") + e.message();
        }
        sqlite3_trace_v2(db().handle(), 0, nullptr, nullptr);
        sqlite3_set_authorizer(db().handle(), nullptr, nullptr);
    }

    QString reportsFolder() const { return QDir(programFolder()).filePath(QStringLiteral("Reports")); }

    // Every installed template, by its path under the Reports folder.
    std::map<QString, QString> everyTemplate() const {
        std::map<QString, QString> found;
        QDirIterator it(reportsFolder(), {QStringLiteral("*.rpt")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            found[QDir(reportsFolder()).relativeFilePath(path)] = path;
        }
        return found;
    }

    // The names of a template's parameters that carry a choice (choiceParameter), each with
    // whether it is a number.
    std::vector<std::pair<QString, bool>> choiceParameters(const QString& path) {
        std::vector<std::pair<QString, bool>> names;
        report::ReportEngine engine(db());
        try {
            const std::unique_ptr<report::Report> r = engine.OpenReport(path);
            for (const report::ParameterField& p : r->ParameterFields())
                if (choiceParameter(p))
                    names.emplace_back(p.ParameterFieldName(), p.type() == report::ParameterType::Number);
        } catch (const report::ReportError&) {
        }
        return names;
    }

    // What each template's statements read of a payment on their own, by template, over every
    // branch its procedures take: each choice parameter given every value a requester sends, and
    // the whole template run at every site; the templates that could not be run, with why. A value
    // a parameter is never sent may stop a run: what it prepared before is read all the same.
    void runEveryTemplate(std::map<QString, OwnReads>& reads, QStringList& notRun) {
        const std::map<QString, QString> templates = everyTemplate();
        // A query of a template's own is one statement whatever it is given; a procedure chooses its
        // statements by what it is given and by the site.
        std::map<QString, QString> procedures;
        for (const auto& [name, path] : templates) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains("<procedure")) procedures[name] = path;
        }
        for (const auto& [name, path] : templates) {
            runTemplate(path, name, parameterValue, reads[name], notRun);
            if (!procedures.count(name)) continue;
            QStringList ignored;
            for (const auto& [choice, number] : choiceParameters(path)) {
                QVariantList sent;
                if (number)
                    for (const int n : kSentNumbers) sent << n;
                else
                    for (const char* text : kSentValues) sent << QString::fromLatin1(text);
                for (const QVariant& value : sent) {
                    const auto valueOf = [&](const report::ParameterField& p) {
                        return p.ParameterFieldName() == choice ? value : parameterValue(p);
                    };
                    runTemplate(path, name, valueOf, reads[name], ignored);
                }
            }
        }
        const QString site = context().settings.SiteCode;
        for (const QString& code : sitesProceduresBranchOn()) {
            context().settings.SiteCode = code;
            QStringList ignored;
            for (const auto& [name, path] : procedures) runTemplate(path, name, parameterValue, reads[name], ignored);
        }
        context().settings.SiteCode = site;
    }

    // The payment columns a template reads its own way (outside the readers), by the rules below.
    // A site's copy of a listed template reads as its template.
    static QStringList ownWay(const QString& path, const OwnReads& own) {
        QStringList found;
        const auto listed = kOwnPaymentReaders.find(QFileInfo(path).fileName());
        for (const QString& c : own.columns)
            if (listed == kOwnPaymentReaders.end() || !listed->second.count(c)) found << c;
        for (const QString& statement : own.untied) found << statement;
        for (const QString& statement : own.whoFiles) found << statement;
        return found;
    }

    // Whether a template takes the member type asked for.
    bool takesMemberType(const QString& path) {
        report::ReportEngine engine(db());
        try {
            const std::unique_ptr<report::Report> r = engine.OpenReport(path);
            for (const report::ParameterField& p : r->ParameterFields())
                if (memberTypeParameter(p)) return true;
        } catch (const report::ReportError&) {
        }
        return false;
    }

    // The statements of a template that were handed "every member type" as a type of its own, for
    // each word a requester sends for it; empty for a template that takes no member type.
    QStringList everyTypeTakenAsAType(const QString& path, const QString& name, QStringList& notRun) {
        QStringList found;
        if (!takesMemberType(path)) return found;
        for (const char* word : kEveryMemberType) {
            OwnReads own;
            own.everyType = QLatin1Char('\'') + QLatin1String(word) + QLatin1Char('\'');
            const auto valueOf = [word](const report::ParameterField& p) {
                return memberTypeParameter(p) ? QVariant(QString::fromLatin1(word)) : parameterValue(p);
            };
            runTemplate(path, name, valueOf, own, notRun);
            for (const QString& statement : own.everyTypeBound)
                found << QStringLiteral("given \"%1\": %2").arg(QLatin1String(word), statement);
        }
        return found;
    }

    // Runs a procedure as the windows call it (`calls`, the expressions of each call; none for one
    // called by a name the program works out, given a period, a claim or nothing else): each
    // argument given what its expression names, then each in turn every choice, number and blank
    // a window sends, each run rolled back. What its statements read of a payment or a refund on
    // their own goes to `own`; where an argument carries the member type, each statement handed
    // "every type" as a type of its own goes to `typeTaken`.
    void runProcedure(const QString& name, std::vector<QStringList> calls, OwnReads& own, QStringList& typeTaken) {
        if (calls.empty())
            calls = {{QStringLiteral("start"), QStringLiteral("end"), QStringLiteral("x"), QStringLiteral("user")},
                     {QStringLiteral("idNum"), QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x")},
                     {QStringLiteral("x"), QStringLiteral("start"), QStringLiteral("end"), QStringLiteral("x")}};
        const auto run = [&](const db::Params& args, OwnReads& into) {
            sqlite3_set_authorizer(db().handle(), watchReads, &into);
            sqlite3_trace_v2(db().handle(), SQLITE_TRACE_STMT, watchBinds, &into);
            try {
                db::Transaction rolledBack(db());
                db().call(name, args);
            } catch (...) {
                // A value a window never sends may stop a run: what it prepared was read all the same.
            }
            sqlite3_trace_v2(db().handle(), 0, nullptr, nullptr);
            sqlite3_set_authorizer(db().handle(), nullptr, nullptr);
        };
        const QStringList choices = sentChoices();
        for (const QStringList& expressions : calls) {
            db::Params base;
            int dates = 0;
            for (const QString& e : expressions) base.push_back(sentFor(e, dates));
            run(base, own);
            for (std::size_t i = 0; i < base.size(); ++i) {
                for (const QString& choice : choices) {
                    db::Params args = base;
                    args[i] = choice;
                    run(args, own);
                }
                if (!sendsMemberType(expressions.at(static_cast<qsizetype>(i)))) continue;
                for (const char* word : kEveryMemberType) {
                    OwnReads every;
                    every.everyType = QLatin1Char('\'') + QLatin1String(word) + QLatin1Char('\'');
                    db::Params args = base;
                    args[i] = QString::fromLatin1(word);
                    run(args, every);
                    for (const QString& statement : every.everyTypeBound)
                        typeTaken << QStringLiteral("given \"%1\": %2").arg(QLatin1String(word), statement);
                }
            }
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
        const QStringList found = ownWay(path, own);
        EXPECT_TRUE(found.isEmpty()) << qPrintable(path) << " reads "
                                     << qPrintable(found.join(QStringLiteral(", "))) << " its own way";
    }
    for (const auto& [file, why] : kReadersOfWhoFiles) {
        const auto read = reads.find(file);
        ASSERT_NE(read, reads.end()) << qPrintable(file);
        EXPECT_TRUE(read->second.readsWhoFiles) << qPrintable(file) << " reads no one's filing: " << why;
    }
}

// A template whose query sums the doctors' withholding itself, one that sums a period's payments
// from the live rows of the claims' payments, one that names a member type by a look-up of its own,
// and one whose procedure takes the member type as it was sent, are caught: the test tells a
// statement that reads them its own way.
TEST_F(StatementReaders, AStatementThatReadsThemItsOwnWayIsCaught) {
    db().procedures().add(
        QStringLiteral("Medicare.Test_OwnMemberType"), [](db::Connection& c, const db::Params& args) {
            return c.query(QStringLiteral("SELECT IDNum FROM Medicare.tbMedPatient WHERE MemberType = ?"),
                           {db::textArg(args, 0)});
        });
    const QByteArray body =
        "  <reportHeader height=\"20\"><text x=\"0\" y=\"0\" width=\"300\">own way</text></reportHeader>\n"
        "  <details height=\"13\"><field x=\"0\" y=\"0\" width=\"72\" height=\"12\" "
        "name=\"IDNum\"/></details>\n"
        "</report>\n";
    writeFile(QStringLiteral("OwnTax.rpt"),
              "<report title=\"own\">\n  <data>\n    <query>SELECT IDNum, sum(WTax) AS Tax FROM "
              "Medicare.tbMedDoctors GROUP BY IDNum</query>\n  </data>\n" +
                  body);
    writeFile(QStringLiteral("OwnRefund.rpt"),
              "<report title=\"own\">\n  <data>\n    <query>SELECT IDNum, DoctorRefunded FROM "
              "Medicare.tbMedPatient WHERE ifnull(isRefunded, 0) = 1</query>\n  </data>\n" +
                  body);
    writeFile(QStringLiteral("OwnType.rpt"),
              "<report title=\"own\">\n  <parameters>\n    <parameter name=\"@STRMEDTYPE\" type=\"text\"/>\n"
              "  </parameters>\n  <data>\n    <procedure name=\"Medicare..Test_OwnMemberType\">\n"
              "      <arg>{?@STRMEDTYPE}</arg>\n    </procedure>\n  </data>\n" +
                  body);
    // A period's payments summed from a claim's live rows, and the same rows read for each claim.
    writeFile(
        QStringLiteral("OwnPeriod.rpt"),
        "<report title=\"own\">\n  <data>\n    <query>SELECT 'all' AS IDNum, sum(CreditCentavos) AS Total "
        "FROM temp.PaymentFigures WHERE DatePaid &gt;= '2014-01-01'</query>\n  </data>\n" +
            body);
    writeFile(
        QStringLiteral("OneClaim.rpt"),
        "<report title=\"own\">\n  <data>\n    <query>SELECT H.IDNum, (SELECT max(P.DatePaid) FROM "
        "temp.PaymentFigures P WHERE P.IDNum = H.IDNum) AS LastPaid FROM Medicare.tbMedPatient H</query>\n"
        "  </data>\n" +
            body);
    // A register printing the stored amount beside the tax (at ZEK the amount holds the tax): the
    // receipts' reader offers no stored amount, so it cannot be run, and read from the table it is
    // a read of its own.
    writeFile(QStringLiteral("StoredThroughReader.rpt"),
              "<report title=\"own\">\n  <data>\n    <query>SELECT P.IDNum, P.Tax, P.Amount FROM "
              "temp.ReceiptPostings P</query>\n  </data>\n" +
                  body);
    writeFile(
        QStringLiteral("StoredFromTable.rpt"),
        "<report title=\"own\">\n  <data>\n    <query>SELECT P.IDNum, F.TaxCentavos / 100.0 AS Tax, "
        "P.Amount FROM Medicare.tbMedPayment P JOIN temp.PaymentFigures F ON F.IDNum = P.IDNum</query>\n"
        "  </data>\n" +
            body);
    // A member type named by the list, else "TYPE" and its code; and named by the one rule.
    writeFile(QStringLiteral("OwnTypeName.rpt"),
              "<report title=\"own\">\n  <data>\n    <query>SELECT H.IDNum, ifnull((SELECT T.Name FROM "
              "Medicare.tbmedtype T WHERE T.code = CAST(claimMemberType(H.MemberType) AS INTEGER)), 'TYPE ' || "
              "claimMemberType(H.MemberType)) AS MemberType FROM Medicare.tbMedPatient H</query>\n  </data>\n" +
                  body);
    writeFile(QStringLiteral("RuleTypeName.rpt"),
              "<report title=\"own\">\n  <data>\n    <query>SELECT H.IDNum, "
              "{MemberTypeName(claimMemberType(H.MemberType))} AS MemberType FROM Medicare.tbMedPatient H"
              "</query>\n  </data>\n" +
                  body);
    // Who files, read by rules of the template's own: a blank read as the member's, and the
    // computation's choice alone, which drops a direct filer whose computation says No though the
    // ledger debits it as the hospital's. Then by the one rule, over the header.
    const std::pair<const char*, QString> ownFilers[] = {
        {"OwnFiler.rpt", QStringLiteral("ifnull(A.isPTB, 'N') = 'Y'")},
        {"ChoiceFiler.rpt", db::hospitalFilesClaimSql(QStringLiteral("A"))},
    };
    for (const auto& [file, rule] : ownFilers) {
        writeFile(QString::fromLatin1(file),
                  QByteArray("<report title=\"own\">\n  <data>\n    <query>SELECT A.IDNum FROM Medicare.tbMedActual A "
                             "WHERE ") +
                      rule.toHtmlEscaped().toUtf8() + "</query>\n  </data>\n" + body);
    }
    writeFile(QStringLiteral("RuleFiler.rpt"),
              "<report title=\"own\">\n  <data>\n    <query>SELECT H.IDNum FROM Medicare.tbMedPatient H "
              "WHERE {HospitalFilesClaim(H)}</query>\n  </data>\n" +
                  body);
    QStringList notRun;
    for (const auto& [file, rule] : ownFilers) {
        OwnReads ownFiler;
        const QString name = QString::fromLatin1(file);
        runTemplate(QDir(reportsFolder()).filePath(name), name, parameterValue, ownFiler, notRun);
        const QStringList filer = ownWay(name, ownFiler);
        ASSERT_EQ(filer.size(), 1) << file << ": " << qPrintable(filer.join(QLatin1Char('\n')));
        EXPECT_TRUE(filer.front().startsWith(QStringLiteral("who files in: "))) << qPrintable(filer.front());
    }
    OwnReads ruleFiler;
    runTemplate(QDir(reportsFolder()).filePath(QStringLiteral("RuleFiler.rpt")), QStringLiteral("RuleFiler.rpt"),
                parameterValue, ruleFiler, notRun);
    EXPECT_EQ(ownWay(QStringLiteral("RuleFiler.rpt"), ruleFiler), QStringList{});
    EXPECT_TRUE(ruleFiler.readsWhoFiles);
    OwnReads storedThroughReader, storedFromTable;
    QStringList storedNotRun;
    runTemplate(QDir(reportsFolder()).filePath(QStringLiteral("StoredThroughReader.rpt")),
                QStringLiteral("StoredThroughReader.rpt"), parameterValue, storedThroughReader, storedNotRun);
    EXPECT_EQ(storedNotRun.size(), 1) << qPrintable(storedNotRun.join(QLatin1Char('\n')));
    runTemplate(QDir(reportsFolder()).filePath(QStringLiteral("StoredFromTable.rpt")),
                QStringLiteral("StoredFromTable.rpt"), parameterValue, storedFromTable, notRun);
    EXPECT_EQ(ownWay(QStringLiteral("StoredFromTable.rpt"), storedFromTable),
              (QStringList{QStringLiteral("tbMedPayment.Amount"), QStringLiteral("tbMedPayment.IDNum")}));
    OwnReads tax, refund, period, oneClaim, ownTypeName, ruleTypeName;
    runTemplate(QDir(reportsFolder()).filePath(QStringLiteral("OwnTypeName.rpt")),
                QStringLiteral("OwnTypeName.rpt"), parameterValue, ownTypeName, notRun);
    EXPECT_EQ(ownWay(QStringLiteral("OwnTypeName.rpt"), ownTypeName), QStringList{QStringLiteral("tbmedtype.Name")});
    runTemplate(QDir(reportsFolder()).filePath(QStringLiteral("RuleTypeName.rpt")),
                QStringLiteral("RuleTypeName.rpt"), parameterValue, ruleTypeName, notRun);
    EXPECT_EQ(ownWay(QStringLiteral("RuleTypeName.rpt"), ruleTypeName), QStringList{});
    runTemplate(QDir(reportsFolder()).filePath(QStringLiteral("OwnTax.rpt")), QStringLiteral("OwnTax.rpt"),
                parameterValue, tax, notRun);
    EXPECT_EQ(ownWay(QStringLiteral("OwnTax.rpt"), tax), QStringList{QStringLiteral("tbMedDoctors.WTax")});
    runTemplate(QDir(reportsFolder()).filePath(QStringLiteral("OwnRefund.rpt")),
                QStringLiteral("OwnRefund.rpt"), parameterValue, refund, notRun);
    EXPECT_EQ(ownWay(QStringLiteral("OwnRefund.rpt"), refund),
              (QStringList{QStringLiteral("tbMedPatient.DoctorRefunded"), QStringLiteral("tbMedPatient.isRefunded")}));
    runTemplate(QDir(reportsFolder()).filePath(QStringLiteral("OwnPeriod.rpt")),
                QStringLiteral("OwnPeriod.rpt"), parameterValue, period, notRun);
    const QStringList untied = ownWay(QStringLiteral("OwnPeriod.rpt"), period);
    ASSERT_EQ(untied.size(), 1) << qPrintable(untied.join(QLatin1Char('\n')));
    EXPECT_TRUE(untied.front().startsWith(QStringLiteral("temp.PaymentFigures in: ")))
        << qPrintable(untied.front());
    runTemplate(QDir(reportsFolder()).filePath(QStringLiteral("OneClaim.rpt")),
                QStringLiteral("OneClaim.rpt"), parameterValue, oneClaim, notRun);
    EXPECT_EQ(ownWay(QStringLiteral("OneClaim.rpt"), oneClaim), QStringList{});
    // A template listed for the columns it reads its own way is let through for those alone: one
    // claim's payments listed with their split still read their amount and tax through the one reader.
    OwnReads listed;
    listed.columns = {QStringLiteral("tbMedPayment.RoomBoardAmt"), QStringLiteral("tbMedPayment.Amount"),
                      QStringLiteral("tbMedPayment.Tax"), QStringLiteral("tbMedDoctors.WTax")};
    EXPECT_EQ(ownWay(QStringLiteral("rptPaymentByIndividual.rpt"), listed),
              (QStringList{QStringLiteral("tbMedDoctors.WTax"), QStringLiteral("tbMedPayment.Amount"),
                           QStringLiteral("tbMedPayment.Tax")}));
    const QStringList taken = everyTypeTakenAsAType(
        QDir(reportsFolder()).filePath(QStringLiteral("OwnType.rpt")), QStringLiteral("OwnType.rpt"), notRun);
    EXPECT_EQ(taken.size(), 2) << qPrintable(taken.join(QLatin1Char('\n')));
    EXPECT_TRUE(notRun.isEmpty()) << qPrintable(notRun.join(QLatin1Char('\n')));
}

// A member type is named alike by a procedure (db::memberTypeNameSql) and by a template's query
// ({MemberTypeName(code)}): the list's name, a blank name skipped, else the code without its blanks.
TEST_F(StatementReaders, AMemberTypeIsNamedByTheListElseByItsCodeInATemplateAsInAProcedure) {
    db().execute(QStringLiteral("INSERT OR REPLACE INTO Medicare.tbmedtype (code, Name) VALUES (1, 'SSS'), (5, '  ')"));
    db().execute(QStringLiteral("DELETE FROM Medicare.tbmedtype WHERE code = 6"));
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("1"), QStringLiteral("SSS")},  {QStringLiteral(" 1 "), QStringLiteral("SSS")},
        {QStringLiteral("01"), QStringLiteral("SSS")}, {QStringLiteral("5"), QStringLiteral("5")},
        {QStringLiteral("6"), QStringLiteral("6")},    {QStringLiteral(" 6"), QStringLiteral("6")},
    };
    QStringList codes;
    for (const auto& [code, name] : cases) codes << QStringLiteral("SELECT %1 AS N, '%2' AS Code").arg(codes.size()).arg(code);
    writeFile(QStringLiteral("TypeNames.rpt"),
              "<report title=\"names\">\n  <data>\n    <query>SELECT C.N AS N, {MemberTypeName(C.Code)} AS Name FROM (" +
                  codes.join(QStringLiteral(" UNION ALL ")).toUtf8() +
                  ") C ORDER BY C.N</query>\n  </data>\n  <details height=\"13\"><field x=\"0\" y=\"0\" "
                  "width=\"72\" height=\"12\" name=\"Name\"/></details>\n</report>\n");
    report::ReportEngine engine(db());
    const std::unique_ptr<report::Report> r =
        engine.OpenReport(QDir(reportsFolder()).filePath(QStringLiteral("TypeNames.rpt")));
    report::ReportData data(*r);
    data.readAll();
    ASSERT_EQ(data.rowCount(), static_cast<int>(cases.size()));
    for (int i = 0; i < data.rowCount(); ++i) {
        const auto& [code, name] = cases[static_cast<std::size_t>(i)];
        EXPECT_EQ(data.field(i, QStringLiteral("Name")).toString(), name) << "template, code \"" << qPrintable(code) << '"';
        EXPECT_EQ(db().query(QStringLiteral("SELECT ") + db::memberTypeNameSql(QStringLiteral("?1")), {code}).at(0, 0).toText(),
                  name)
            << "procedure, code \"" << qPrintable(code) << '"';
    }
}

// Every template that takes a member type, given "every type" as the dialogs send it ("0") or as
// its agency reads ("ALL"), hands no statement that word as a member type: every procedure reads
// it by the one reader, so that every type's rows are listed, not none.
TEST_F(StatementReaders, EveryReportReadsTheMemberTypeAskedForThroughItsOneReader) {
    QStringList notRun;
    int takingType = 0;
    for (const auto& [name, path] : everyTemplate()) {
        const QStringList taken = everyTypeTakenAsAType(path, name, notRun);
        EXPECT_TRUE(taken.isEmpty()) << qPrintable(name) << " reads the member type its own way:\n"
                                     << qPrintable(taken.join(QLatin1Char('\n')));
        takingType += takesMemberType(path) ? 1 : 0;
    }
    EXPECT_GT(takingType, 30);
    EXPECT_TRUE(notRun.isEmpty()) << qPrintable(notRun.join(QLatin1Char('\n')));
}

// Every procedure the program calls that no template names (a window's own lists, a dialog's work
// rows) reads the payments, the refunds and the member type asked for as the templates do: run as
// the windows call it, with every choice and number they send in each argument.
TEST_F(StatementReaders, EveryProcedureTheWindowsCallReadsThroughTheOneReader) {
    // Every procedure as the program registers them, and no other.
    db().procedures() = db::ProcedureRegistry();
    shell::registerAllProcedures(db());
    const std::map<QString, std::vector<QStringList>> calls = procedureCalls();
    const std::set<QString> ofTemplates = templateProcedures(reportsFolder());
    int run = 0, typed = 0;
    for (const QString& name : namedProcedures(db().procedures())) {
        const QString bare = name.section(QLatin1Char('.'), 1);
        if (ofTemplates.count(bare)) continue;
        const auto sent = calls.find(bare);
        OwnReads own;
        QStringList typeTaken;
        runProcedure(name, sent == calls.end() ? std::vector<QStringList>{} : sent->second, own, typeTaken);
        ++run;
        if (sent != calls.end())
            for (const QStringList& call : sent->second) typed += std::any_of(call.begin(), call.end(), sendsMemberType);
        const auto writer = std::find_if(kProcedureWriters.begin(), kProcedureWriters.end(),
                                         [&](const auto& w) { return w.first.toLower() == bare; });
        if (writer != kProcedureWriters.end()) continue;
        const QStringList found = ownWay(name, own);
        EXPECT_TRUE(found.isEmpty()) << qPrintable(name) << " reads " << qPrintable(found.join(QStringLiteral(", ")))
                                     << " its own way";
        EXPECT_TRUE(typeTaken.isEmpty()) << qPrintable(name) << " reads the member type its own way:\n"
                                         << qPrintable(typeTaken.join(QLatin1Char('\n')));
    }
    std::cout << "[ statements ] " << run << " procedures the windows call without a template, " << typed
              << " calls sending a member type" << std::endl;
    EXPECT_GT(run, 100);
    EXPECT_GE(typed, 5);
}

// A window's procedure that reads the receipts' postings its own way in a branch one number it is
// sent takes, and one that takes the member type as sent, are caught.
TEST_F(StatementReaders, AProcedureAWindowCallsThatReadsThemItsOwnWayIsCaught) {
    db().procedures().add(QStringLiteral("Medicare.Test_OwnPostings"), [](db::Connection& c, const db::Params& args) {
        if (db::textArg(args, 2).trimmed().toInt() == 3)
            return c.query(QStringLiteral("SELECT sum(Amount) FROM Medicare.tbMedPayment WHERE DatePaid >= ?"),
                           {db::textArg(args, 0)});
        return c.query(QStringLiteral("SELECT sum(CreditCentavos) FROM temp.ReceiptPostings"));
    });
    db().procedures().add(QStringLiteral("Medicare.Test_OwnType"), [](db::Connection& c, const db::Params& args) {
        return c.query(QStringLiteral("SELECT IDNum FROM Medicare.tbMedPatient WHERE MemberType = ?"),
                       {db::textArg(args, 0)});
    });
    OwnReads postings, type;
    QStringList taken, typeTaken;
    runProcedure(QStringLiteral("Medicare.Test_OwnPostings"),
                 {{QStringLiteral("dpStart->date()"), QStringLiteral("dpEnd->date()"), QStringLiteral("kind")}}, postings,
                 taken);
    EXPECT_EQ(ownWay(QStringLiteral("Test_OwnPostings"), postings),
              (QStringList{QStringLiteral("tbMedPayment.Amount"), QStringLiteral("tbMedPayment.DatePaid")}));
    runProcedure(QStringLiteral("Medicare.Test_OwnType"), {{QStringLiteral("memberType"), QStringLiteral("search")}},
                 type, typeTaken);
    EXPECT_EQ(typeTaken.size(), 2) << qPrintable(typeTaken.join(QLatin1Char('\n')));
}

// Every comparison of a typed name (a person's, an employer's, a town's) with a stored one folds
// both alike (db::nameLikeSql, db::nameUpperSql), so that "MUÑOZ" finds "Muñoz": no statement of
// the program upper-cases a stored name or matches one with LIKE on its own.
TEST(StatementNameFold, EveryNameSearchFoldsTheTypedAndTheStoredNameAlike) {
    static const QRegularExpression ownWay(
        QStringLiteral(
            R"(upper\(\s*(trim\(\s*|ifnull\(\s*|substr\(\s*)*[A-Za-z_.\[\]"]*(Name|Town|Company)\b|)"
            R"([A-Za-z_.\]"]*(Name|Town|Company)[\]"]?\s+(COLLATE\s+NOCASE\s+)?LIKE\s+\?)"),
        QRegularExpression::CaseInsensitiveOption);
    const QDir source(QStringLiteral(MEDICARE_PROGRAM_SOURCE_DIR));
    QDirIterator it(source.path(), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = source.relativeFilePath(path);
        if (name == QLatin1String("platform/db/NameSearch.cpp")) continue;  // the fold itself
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_FALSE(ownWay.match(text).hasMatch())
            << qPrintable(name)
            << " compares a typed name its own way: " << qPrintable(ownWay.match(text).captured(0));
    }
    // The forms a name is compared in its own way are caught: a prefix compare as much as a LIKE.
    for (const char* own : {"substr(upper(Company), 1, length(?1)) = upper(?1)",
                            "upper(substr(c.LastName, 1, length(?1))) = upper(?1)",
                            "upper(trim(ifnull(M.LastName, '')))", "r.Town LIKE ?", "Company COLLATE NOCASE LIKE ?"})
        EXPECT_TRUE(ownWay.match(QLatin1String(own)).hasMatch()) << own;
    EXPECT_FALSE(ownWay.match(QLatin1String("substr(upper(Package), 1, length(?1)) = upper(?1)")).hasMatch());
}


// The member types' list is read for a type's name by the one rule alone: no template and no
// statement of the program looks a name up in it, nor reads the rule's view, itself. The files
// below are let through, each with its reason: they read the list for what is not a claim's type's
// name, or lay the rule.
const std::map<QString, const char*> kMemberTypeListReaders = {
    {QStringLiteral("platform/db/MemberTypeName.h"), "the rule itself"},
    {QStringLiteral("platform/db/MemberTypeName.cpp"), "the rule itself and its view"},
    {QStringLiteral("platform/db/Connection.cpp"), "lays the rule's view on every connection"},
    {QStringLiteral("platform/hospital/MemberTypeTable_Office.cpp"), "reads a type's office addresses"},
    {QStringLiteral("transmittal/transmittal_store.cpp"), "offers the list's names in its order"},
    {QStringLiteral("claimprint/Form2Lookups.cpp"),
     "the claim form's membership box: the list's name, blank where the list lacks the code"},
    {QStringLiteral("demo/DemoTransmittal.cpp"), "the demo fills the list"},
    {QStringLiteral("demo/DemoClaimPrint.cpp"), "the demo fills the list"},
};

TEST(StatementMemberTypeName, NoStatementNamesAMemberTypeButByTheOneRule) {
    static const QRegularExpression read(QStringLiteral(R"(\b(?i:tbmedtype)\b|\bMemberTypeNames\b)"));
    std::set<QString> found;
    const auto scan = [&](const QDir& root, const QStringList& patterns, const QString& prefix) {
        QDirIterator it(root.path(), patterns, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString name = prefix + root.relativeFilePath(path);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
            const QRegularExpressionMatch m = read.match(QString::fromUtf8(file.readAll()));
            if (!m.hasMatch()) continue;
            found.insert(name);
            EXPECT_TRUE(kMemberTypeListReaders.count(name))
                << qPrintable(name) << " reads the member types' list its own way (" << qPrintable(m.captured(0))
                << "): name a type by db::memberTypeNameSql, or {MemberTypeName(code)} in a template";
        }
    };
    scan(QDir(QStringLiteral(MEDICARE_PROGRAM_SOURCE_DIR)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, {});
    scan(QDir(QStringLiteral(MEDICARE_PROGRAM_SOURCE_DIR "/../reports")), {QStringLiteral("*.rpt")},
         QStringLiteral("reports/"));
    for (const auto& [name, why] : kMemberTypeListReaders)
        EXPECT_TRUE(found.count(name)) << qPrintable(name) << " (" << why << ") no longer reads it: take it off the list";
}

// Whether a claim holds a case rate has one answer (db::holdsCaseRate, in SQL db::packageChosenSql
// and db::noPackageSql): a stored "1", "0", "NONE" or nothing is no case rate. No statement of the
// program compares a package number with those itself. The files below are let through, each with
// its reason: they read the catalogue, whose package 1 is the "NONE" every list offers, not a
// claim's choice.
const std::map<QString, const char*> kCatalogueReadsOfTheEmptyPackage = {
    {QStringLiteral("computation/computation_store.cpp"), "the case-rate lists offer the catalogue's NONE row"},
    {QStringLiteral("computation/lookup_store.cpp"), "the look-up offers the catalogue's NONE row"},
    {QStringLiteral("entry/common/entry_store.cpp"), "the entry's case-rate lists offer the catalogue's NONE row"},
    {QStringLiteral("demo/DemoView2.cpp"), "the demo picks a package of the catalogue"},
    {QStringLiteral("demo/DemoCatalogueView2.cpp"), "the demo picks a package of the catalogue"},
    {QStringLiteral("demo/DemoCatalogueView3.cpp"), "the demo picks a package of the catalogue"},
};

TEST(StatementCaseRate, EveryStatementAsksTheOneRuleWhetherAClaimHoldsACaseRate) {
    static const QRegularExpression ownWay(
        QStringLiteral(R"(PackageID(Secondary)?\b[\s,1')]*(<>|!=|=|>|\bNOT\s+IN\b|\bIN\b)\s*\(?\s*(0|1|''|'0'|'1'|'NONE')(?![0-9]|\s*;))"),
        QRegularExpression::CaseInsensitiveOption);
    const QDir source(QStringLiteral(MEDICARE_PROGRAM_SOURCE_DIR));
    QDirIterator it(source.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    std::set<QString> found;
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = source.relativeFilePath(path);
        if (name == QLatin1String("platform/db/ClaimPeople.cpp")) continue;  // the rule itself
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
        const QRegularExpressionMatch m = ownWay.match(QString::fromUtf8(file.readAll()));
        if (!m.hasMatch()) continue;
        found.insert(name);
        EXPECT_TRUE(kCatalogueReadsOfTheEmptyPackage.count(name))
            << qPrintable(name) << " tells a case rate its own way: " << qPrintable(m.captured(0));
    }
    for (const auto& [name, what] : kCatalogueReadsOfTheEmptyPackage)
        EXPECT_TRUE(found.count(name)) << qPrintable(name) << " (" << what << ") no longer reads it: take it off the list";
    // The readers the rule replaced are caught by this scan.
    for (const char* own : {"ifnull(A.PackageID, 1) NOT IN (0, 1, '')", "c.PackageID <> 1",
                            "ifnull(A.PackageID, 1) > 1", "PackageIDSecondary = 'NONE'"})
        EXPECT_TRUE(ownWay.match(QLatin1String(own)).hasMatch()) << own;
    EXPECT_FALSE(ownWay.match(QLatin1String("K.PackageID = A.PackageID")).hasMatch());
    EXPECT_FALSE(ownWay.match(QLatin1String("PackageID = 104")).hasMatch());
    EXPECT_FALSE(ownWay.match(QLatin1String("void ComputePackage(int slot, const QString& packageId) = 0;")).hasMatch());
}

// Who files a claim is read in the program's own statements (windows, prints, stores, not only the
// templates and procedures run above) by the one rule every report reads (db::hospitalCollectsClaimSql,
// or shared::HospitalClaimAnswer over it; the bill's share by db::claimShareOnBillSql): no statement
// names the computation's isPTB, nor reads its choice alone (db::hospitalFilesClaimSql), outside
// the files below, each with its reason. A window or print added later that reads it its own way
// fails here without being named.
const std::map<QString, const char*> kWhoFilesOwnChoiceReaders = {
    {QStringLiteral("platform/hospital/ClaimRecordComputedInputs.cpp"),
     "the entry and direct filing windows show the computation's stored choice in their PTB box and "
     "refuse a change to it, sending the clerk to the computation"},
    {QStringLiteral("platform/hospital/claim_record_store.cpp"),
     "the claim's own PTB answer as the entry windows edit and store it; a claim without one shows "
     "its computation's stored choice"},
    {QStringLiteral("platform/db/ClaimStamp.cpp"),
     "the stamp reads the PTB answer as the windows show it, to tell a colleague's change"},
    {QStringLiteral("computation/computation_store.cpp"),
     "the computation window's \"Hosp Claim\" box shows the clerk's stored choice for editing (no list "
     "offers a direct filer's claim to the computation)"},
    {QStringLiteral("computation/ComputationSave.cpp"),
     "the in-patient computation stores the clerk's choice"},
    {QStringLiteral("computation/OutPatientSave.cpp"),
     "the out-patient computation stores the clerk's choice"},
    {QStringLiteral("entry/common/entry_store.cpp"),
     "a new claim's PTB box shows its computation's stored choice"},
    {QStringLiteral("shared/BillingLookups.h"), "names the computation's choice for the bill's posting"},
    {QStringLiteral("shared/BillingLookups.cpp"),
     "posts the insurer's share to the bill where the hospital files it; a direct filer has no bill "
     "and is left out before the statement"},
};

// A statement's text naming the computation's isPTB (a quoted text holding the column, not the
// bare column name a row is read by), or a read of the computation's choice alone.
const QRegularExpression kWhoFilesOwnRead(
    QStringLiteral(
        R"("(?:[^"\\\n]|\\.)*\bisPTB\b(?:[^"\\\n]|\\.)+"|"(?:[^"\\\n]|\\.)+\bisPTB\b(?:[^"\\\n]|\\.)*"|)"
        R"(\bhospitalFilesClaimSql\s*\()"),
    QRegularExpression::CaseInsensitiveOption);

QString withoutComments(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.trimmed().startsWith(QLatin1String("//"))) line.clear();
    return lines.join(QLatin1Char('\n'));
}

TEST(StatementWhoFiles, EveryStatementOfTheProgramReadsWhoFilesByTheOneRule) {
    const QDir source(QStringLiteral(MEDICARE_PROGRAM_SOURCE_DIR));
    QDirIterator it(source.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    std::set<QString> found;
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = source.relativeFilePath(path);
        // The demo writes the stored choices; the rule itself lays them.
        if (name.startsWith(QLatin1String("demo/")) || name.contains(QLatin1String("/migrations/")) ||
            name.startsWith(QLatin1String("platform/db/ClaimPeople.")))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
        const QRegularExpressionMatch m =
            kWhoFilesOwnRead.match(withoutComments(QString::fromUtf8(file.readAll())));
        if (!m.hasMatch()) continue;
        found.insert(name);
        EXPECT_TRUE(kWhoFilesOwnChoiceReaders.count(name))
            << qPrintable(name) << " reads who files its own way (" << qPrintable(m.captured(0))
            << "): read it by db::hospitalCollectsClaimSql or shared::HospitalClaimAnswer";
    }
    for (const auto& [name, why] : kWhoFilesOwnChoiceReaders)
        EXPECT_TRUE(found.count(name))
            << qPrintable(name) << " (" << why << ") no longer reads it: take it off the list";
    // The readers the rule replaced are caught; the rule's own readers and a row read by its
    // column's name are not.
    for (const char* own : {R"(QStringLiteral("Select isnull(isPTB, '') as PTB from Medicare..tbMedActual"))",
                            R"(.arg(db::hospitalFilesClaimSql(QStringLiteral("Computed"))))",
                            R"("SELECT CASE WHEN upper(trim(ifnull(A.isPTB, 'Y'))) <> 'N' THEN 'Y' END")"})
        EXPECT_TRUE(kWhoFilesOwnRead.match(QLatin1String(own)).hasMatch()) << own;
    for (const char* sound :
         {R"(.arg(db::hospitalCollectsClaimSql(QStringLiteral("K"))))",
          R"(rs[QStringLiteral("isPTB")].toText())", "flags.isPTB == QLatin1String(\"N\")"})
        EXPECT_FALSE(kWhoFilesOwnRead.match(QLatin1String(sound)).hasMatch()) << sound;
}

}  // namespace
