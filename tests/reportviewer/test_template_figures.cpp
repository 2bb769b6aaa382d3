// What a claim asks and who files it are read by every template through their one reader (the
// claim's amount, temp.ClaimAmounts or temp.ClaimFigures; {HospitalFilesClaim(row)}): no template adds a
// claim's shares up itself, so that a case-rate claim keeps its doctors' case-rate fees and a claim the
// member files asks the hospital nothing, on the monthly transmittal report and the licensing report as on
// the claims registers. The payments' own readers are held by the statement test.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>
#include <iostream>
#include <map>
#include <set>
#include <vector>

#include "demo/DemoHospital.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportEngine.h"
#include "shared/AppContext.h"
#include "support/DemoCache.h"
#include "support/PaymentColumns.h"
#include "support/SignedIn.h"
#include "support/TestDatabase.h"
#include <gtest/gtest.h>

namespace {

const std::map<QString, const char*>& kOwnFigureTemplates =
    testing_support::templatesAddingSharesThemselves();

// The program's statements that templates call, by name: each function `db::Recordset Name(db::Connection&
// ...)` of the program's source, to the end of its body.
const std::map<QString, QString>& programStatements() {
    static const std::map<QString, QString> found = [] {
        std::map<QString, QString> out;
        static const QRegularExpression head(QStringLiteral(R"(\ndb::Recordset\s+(\w+)\s*\(\s*db::Connection\s*&)"));
        QDirIterator it(QStringLiteral(MEDICARE_PROGRAM_SOURCE_DIR), {QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly)) continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto m = head.globalMatch(text); m.hasNext();) {
                const QRegularExpressionMatch one = m.next();
                const qsizetype end = text.indexOf(QLatin1String("\n}\n"), one.capturedEnd());
                out[one.captured(1)] += text.mid(one.capturedStart(), end < 0 ? -1 : end - one.capturedStart());
            }
        }
        return out;
    }();
    return found;
}

// The text of the statements a template's data calls: a procedure named on its own, or the table a
// procedure fills.
QString statementsOf(const QString& templateText) {
    static const QRegularExpression named(QStringLiteral(R"re(<procedure\s+name="(?:\w+\.+)?(\w+)")re"));
    static const QRegularExpression filled(QStringLiteral(R"re(<procedure\s+table="(\w+)")re"));
    QStringList names;
    for (auto m = named.globalMatch(templateText); m.hasNext();) names << m.next().captured(1);
    for (auto m = filled.globalMatch(templateText); m.hasNext();) {
        const QRegularExpression location(
            QStringLiteral(R"re(<table\s+name="%1"\s+location="(?:\w+\.)*(\w+)")re").arg(m.next().captured(1)));
        const QRegularExpressionMatch l = location.match(templateText);
        if (l.hasMatch()) names << l.captured(1);
    }
    QString out;
    for (const QString& name : names) {
        const auto s = programStatements().find(name);
        if (s != programStatements().end()) out += s->second;
    }
    return out;
}

// A template that calls one of the program's statements reads what that statement reads: a statement
// that adds the shares up prints its own figure through the template as surely as a query would.
TEST(TemplateFigures, NoTemplateWorksOutWhatAClaimAsksOrWhoFilesItItself) {
    std::set<QString> found;
    QDirIterator it(QStringLiteral(MEDICARE_REPORTS_DIR), {QStringLiteral("*.rpt")}, QDir::Files,
                    QDirIterator::Subdirectories);
    int read = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
        const QString text = QString::fromUtf8(file.readAll());
        ++read;
        const bool amount =
            testing_support::worksClaimAmountOwnWay(text) || testing_support::worksClaimAmountOwnWay(statementsOf(text));
        const bool whoFiles = testing_support::readsWhoFilesOwnWay(text);
        if (!amount && !whoFiles) continue;
        const QString name = QFileInfo(path).fileName();
        found.insert(name);
        EXPECT_TRUE(kOwnFigureTemplates.count(name))
            << qPrintable(QDir(QStringLiteral(MEDICARE_REPORTS_DIR)).relativeFilePath(path))
            << (amount ? " adds a claim's shares up itself" : " reads who files itself")
            << ": read temp.ClaimAmounts and {HospitalFilesClaim(row)}";
    }
    EXPECT_GT(read, 150);
    for (const auto& [name, why] : kOwnFigureTemplates)
        EXPECT_TRUE(found.count(name)) << qPrintable(name) << " (" << why << ") no longer does: take it off";
    // The readings the one reader replaced are caught; the one reader and a share read alone are not.
    for (const char* own :
         {"ifnull((SELECT CAST(ROUND((ifnull(X.MedRoomBoard,0)+ifnull(X.MedDrug,0)+ifnull(X.MedOthers,0)"
          "+ifnull(X.MedOR,0))*100) AS INTEGER) FROM Medicare.tbMedActual X WHERE X.IDNum = A.IDNum) / "
          "100.0, 0)",
          "CAST(round(ifnull(a.MedRoomBoard, 0) * 100) AS INTEGER) + CAST(round(ifnull(a.MedDrug, 0) * 100) "
          "AS "
          "INTEGER)"})
        EXPECT_TRUE(testing_support::worksClaimAmountOwnWay(QLatin1String(own))) << own;
    for (const char* sound : {"(SELECT CF.ClaimCentavos FROM temp.ClaimFigures CF WHERE CF.IDNum = A.IDNum)",
                              "d.MedRoomBoard, d.MedDrug, d.MedOthers, d.MedOR"})
        EXPECT_FALSE(testing_support::worksClaimAmountOwnWay(QLatin1String(sound))) << sound;
}

// A claim's discharge is read by every template, and by the statement a template calls, through its one
// reader (temp.ClaimPeople, db::claimDischargeSql): where the
// hospital corrects a discharge that a claim's window takes, or a visit ends on the day it began, a
// template that picks the header's stored day ahead of the stay's lists and prints another day than
// the claim's window, Form II and the eClaims file.
TEST(TemplateFigures, NoTemplateWorksOutAClaimsStayItself) {
    static const QRegularExpression own(
        QStringLiteral(R"((?:coalesce|ifnull)\(\s*\w+\.(?:DcrDate|AdmDate)\s*,\s*\w+\.(?:DcrDate|AdmDate))"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    int read = 0;
    QDirIterator it(QStringLiteral(MEDICARE_REPORTS_DIR), {QStringLiteral("*.rpt")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ++read;
        const QString text = QString::fromUtf8(file.readAll());
        if (own.match(text).hasMatch() || own.match(statementsOf(text)).hasMatch()) found << QFileInfo(file).fileName();
    }
    EXPECT_GT(read, 150);
    EXPECT_EQ(found.join(QStringLiteral(", ")).toStdString(), std::string()) << "read the stay by temp.ClaimPeople";
    for (const char* stored : {"coalesce(H.DcrDate, VI.DcrDate, VO.DcrDate)", "coalesce(P.AdmDate, VI.AdmDate, VO.AdmDate)"})
        EXPECT_TRUE(own.match(QLatin1String(stored)).hasMatch()) << stored;
    EXPECT_FALSE(own.match(QStringLiteral("CP.DcrDate &gt;= {?@STARTDATE}")).hasMatch());
}

// The files below a folder that match `filters`, each by its path from the folder with its text; the
// schema's migrations are left out, as they keep what older releases stored.
std::vector<std::pair<QString, QString>> filesBelow(const QString& folder, const QStringList& filters) {
    std::vector<std::pair<QString, QString>> out;
    const QDir root(folder);
    QDirIterator it(root.path(), filters, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains(QLatin1String("/migrations/"))) continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << qPrintable(path) << " cannot be read";
            continue;
        }
        out.emplace_back(root.relativeFilePath(path), QString::fromUtf8(file.readAll()));
    }
    return out;
}

// The program's statements that pick the hospital's admissions or visits by a stay table's own
// discharge day on purpose, with their reason: they count the hospital's stays, claim or none, where a
// claim's stay reader does not apply.
const std::map<QString, const char*>& kStayDayReaders() {
    static const std::map<QString, const char*> listed{
        {QStringLiteral("reports/dialogs/procedures_work_tables.cpp"),
         "the patients left from the month before are the hospital's census of admissions still confined"},
        {QStringLiteral("demo/DemoCatalogue.cpp"), "the demo picks the hospital's admissions to make claims of"},
        {QStringLiteral("demo/DemoMandatory.cpp"),
         "the demo's monthly figures count the hospital's discharges of the day, claim or none"},
    };
    return listed;
}

// A statement that picks a stay table's rows by their own discharge day (in a range or on a day) and
// joins the claims to them lists a claim on a day its one reader does not give: a visit that records no
// discharge is left off, a discharge the claim keeps is not read. The statements of the program pick
// claims by db::claimDischargeSql instead; those counting the hospital's own stays are listed.
TEST(TemplateFigures, NoStatementPicksAClaimByItsStaysOwnDischargeDay) {
    static const QRegularExpression byStayDay(
        QStringLiteral(R"(tb(?:Out)?Patient\b(?:(?!\bSELECT\b|\bUNION\b|\bON\b|\bWHERE\b)[^;"]){0,200}?\bWHERE\b)"
                       R"((?:(?!\bSELECT\b|\bUNION\b|\bWHERE\b|\bJOIN\b)[^;"]){0,120}?\b(?:\w+\.)?DcrDate)"
                       R"((?:\s*,\s*1\s*,\s*10\s*\))?\s*(?:>=|>|<=|<|=)\s*(?:\?|date\(\?))"),
        QRegularExpression::CaseInsensitiveOption);
    // A statement written over several source lines reads as one text.
    static const QRegularExpression joined(QStringLiteral(R"("\s*\n\s*")"));
    std::set<QString> found;
    const auto sources =
        filesBelow(QStringLiteral(MEDICARE_PROGRAM_SOURCE_DIR), {QStringLiteral("*.cpp"), QStringLiteral("*.h")});
    const auto read = sources.size();
    for (const auto& [name, text] : sources) {
        if (!byStayDay.match(QString(text).replace(joined, QString())).hasMatch()) continue;
        found.insert(name);
        EXPECT_TRUE(kStayDayReaders().count(name))
            << qPrintable(name) << " picks claims by a stay table's own discharge day: read db::claimDischargeSql";
    }
    EXPECT_GT(read, 300u);
    for (const auto& [name, why] : kStayDayReaders())
        EXPECT_TRUE(found.count(name)) << qPrintable(name) << " (" << why << ") no longer does: take it off";
    // The pickings the one reader replaced are caught, over one line or several; the one reader is not.
    const auto caught = [](const char* sql) {
        return byStayDay.match(QString::fromLatin1(sql).replace(joined, QString())).hasMatch();
    };
    for (const char* own :
         {"FROM (SELECT IDNum, AdmDate, DcrDate FROM Patient_Data.tbPatient WHERE DcrDate >= ?1 AND DcrDate < "
          "date(?2, '+1 day')",
          "SELECT IDNum, DcrDate FROM Patient_Data.tbOutPatient WHERE DcrDate >= ?2 AND\"\n    \"DcrDate < ?3",
          "SELECT p.IDNum FROM Patient_Data.tbPatient p\n     WHERE p.DcrDate >= ?1 AND p.DcrDate < ?2",
          "FROM Patient_Data.tbPatient WHERE substr(DcrDate, 1, 10) = ?"})
        EXPECT_TRUE(caught(own)) << own;
    for (const char* sound :
         {"FROM Medicare.tbMedPatient S WHERE EXISTS (SELECT 1 FROM Patient_Data.tbPatient V WHERE V.IDNum = "
          "S.IDNum)) x WHERE x.DcrDate >= ?1",
          "FROM Patient_Data.tbPatient ClaimStayA WHERE ClaimStayA.IDNum = H.IDNum), (SELECT "
          "ClaimStayO.DcrDate FROM Patient_Data.tbOutPatient ClaimStayO WHERE ClaimStayO.IDNum = H.IDNum"})
        EXPECT_FALSE(caught(sound)) << sound;
}

// Every reader of a claim's balance, template or statement of the program, reads it by the one rule
// its payment list reads (db::claimBalanceCentavos), so that a claim over-paid and then refunded
// reads what is left of it, not its whole over-payment; the readers listed work it out themselves
// for their reason.
TEST(TemplateFigures, NoReaderWorksOutAClaimsBalanceItself) {
    const auto withoutComments = [](const QString& text) {
        QStringList lines = text.split(QLatin1Char('\n'));
        for (QString& line : lines)
            if (line.trimmed().startsWith(QLatin1String("//"))) line.clear();
        return lines.join(QLatin1Char('\n'));
    };
    const auto& listed = testing_support::readersWorkingBalanceThemselves();
    std::set<QString> found;
    int read = 0;
    for (const auto& [folder, filters] :
         {std::pair{QStringLiteral(MEDICARE_REPORTS_DIR), QStringList{QStringLiteral("*.rpt")}},
          std::pair{QStringLiteral(MEDICARE_PROGRAM_SOURCE_DIR),
                    QStringList{QStringLiteral("*.cpp"), QStringLiteral("*.h")}}}) {
        for (const auto& [relative, text] : filesBelow(folder, filters)) {
            ++read;
            if (!testing_support::worksClaimBalanceOwnWay(withoutComments(text))) continue;
            const QString name =
                relative.endsWith(QLatin1String(".rpt")) ? QFileInfo(relative).fileName() : relative;
            found.insert(name);
            EXPECT_TRUE(listed.count(name))
                << qPrintable(name)
                << " works a claim's balance out itself: read it by db::claimBalanceCentavos";
        }
    }
    EXPECT_GT(read, 500);
    for (const auto& [name, why] : listed)
        EXPECT_TRUE(found.count(name)) << qPrintable(name) << " (" << why << ") no longer does: take it off";
    // The readings the rule replaced are caught; the rule's readers and an over-payment are not.
    for (const char* own :
         {"(c.ClaimCentavos - c.PaidCentavos) / 100.0 AS Balance",
          "ifnull(sum(ClaimC - PaidC), 0) / 100.0 AS Balance",
          "(sum(X.ClaimC) - sum(X.PaidC)) / 100.0 AS Balance", "(Claimed - Credited) / 100.0",
          "-{Balance} - {TotalRefunded}", "{HospitalClaim} - {Payments}",
          "s.figureText = u' ' + (hospitalClaim - paid).format(pattern);"})
        EXPECT_TRUE(testing_support::worksClaimBalanceOwnWay(QLatin1String(own))) << own;
    for (const char* sound : {"claimBalanceCentavos(c.ClaimCentavos, c.PaidCentavos, X.RefundedC) / 100.0",
                              "{Payments} - {HospitalClaim}", "-{Balance}",
                              "(CAST(round(ifnull(D.Claimed, 0) * 100) AS INTEGER) - D.Centavos) / 100.0"})
        EXPECT_FALSE(testing_support::worksClaimBalanceOwnWay(QLatin1String(sound))) << sound;
}

// The demo hospital of 400 admissions, signed in.
class ClaimedOnReports : public ::testing::Test {
  protected:
    void SetUp() override {
        demo::DemoOptions options;
        options.admissions = 400;
        options.today = QDate(2026, 12, 15);
        testing_support::buildDemoHospital(database_.db(), options);
        ASSERT_TRUE(testing_support::signInOver(context_.context(), database_.take(), "CLERK1", "clerk1"));
    }
    db::Connection& db() { return context_.context().db(); }

    // A template's rows, read whole, with its parameters given by name.
    struct Printed {
        std::map<QString, qint64> byClaim;  // IDNum -> Claimed, in centavos (details)
        qint64 total = 0;                   // the sum of its Claimed column
        int rows = 0;
    };
    Printed print(const char* file, const std::map<QString, QVariant>& parameters, const char* column) {
        report::ReportEngine engine(db());
        auto r = engine.OpenReport(QDir(QStringLiteral(MEDICARE_REPORTS_DIR)).filePath(QLatin1String(file)));
        for (const auto& [name, value] : parameters) r->setParameterValue(name, value);
        report::ReportData data(*r);
        data.readAll();
        Printed out;
        out.rows = data.rowCount();
        for (int i = 0; i < data.rowCount(); ++i) {
            const qint64 v = std::llround(data.field(i, QLatin1String(column)).toDouble() * 100);
            out.byClaim[data.field(i, QStringLiteral("IDNum")).toString().trimmed()] = v;
            out.total += v;
        }
        return out;
    }

    // What each claim transmitted in a month asks, by the one reader.
    std::map<QString, qint64> asked(const QString& where, const db::Params& params) {
        std::map<QString, qint64> out;
        const db::Recordset rs = db().query(
            QStringLiteral(
                "SELECT H.IDNum, F.ClaimCentavos FROM Medicare.tbMedPatient H JOIN temp.ClaimFigures F ON "
                "F.IDNum = H.IDNum LEFT JOIN temp.ClaimPeople P ON P.IDNum = H.IDNum WHERE ") +
                where,
            params);
        for (int i = 0; i < rs.recordCount(); ++i)
            out[rs.at(i, 0).toText().trimmed()] = rs.at(i, 1).toInt64();
        return out;
    }

    testing_support::TestDatabase database_;
    shared::ContextScope context_;
};

qint64 sum(const std::map<QString, qint64>& m) {
    qint64 s = 0;
    for (const auto& [id, v] : m) s += v;
    return s;
}

// Code 50, its three templates, every month the demo transmitted in and one it did not: each claim
// prints what it asks, a case-rate claim its package (its shares and its doctors' case-rate fees),
// a claim its member files nothing; and code 32 over each year the same.
TEST_F(ClaimedOnReports, TheMonthlyTransmittalAndLicensingReportsPrintWhatEachClaimAsks) {
    const db::Recordset months = db().query(QStringLiteral(
        "SELECT DISTINCT substr(TransDate, 1, 7) FROM Medicare.tbMedPatient WHERE TagTransmittal = 1 AND "
        "TransDate IS NOT NULL ORDER BY 1"));
    ASSERT_GT(months.recordCount(), 3);
    bool packageSeen = false, memberFiledSeen = false;
    QStringList checked;
    for (int m = 0; m <= months.recordCount(); ++m) {
        // After the transmitted months, one with no transmittal.
        const QDate first =
            m < months.recordCount()
                ? QDate::fromString(months.at(m, 0).toText() + QStringLiteral("-01"), Qt::ISODate)
                : QDate(2031, 1, 1);
        ASSERT_TRUE(first.isValid());
        const std::map<QString, qint64> expected =
            asked(QStringLiteral("H.TagTransmittal = 1 AND H.TransDate >= ? AND H.TransDate < ?"),
                  {first.toString(Qt::ISODate), first.addMonths(1).toString(Qt::ISODate)});
        const Printed details =
            print("MonthlyTransmittalRepDetails.rpt", {{QStringLiteral("@STARTDATE"), first}}, "Claimed");
        EXPECT_EQ(details.byClaim, expected) << first.toString(Qt::ISODate).toStdString();
        // The summary by month, and the list asked for the month's first to last day (its own period).
        for (const char* summary :
             {"MonthlyTransmittalRepSummary.rpt", "MonthlyTransmittalListSummary.rpt"}) {
            std::map<QString, QVariant> period{{QStringLiteral("@STARTDATE"), first}};
            if (QLatin1String(summary).contains(QLatin1String("List")))
                period[QStringLiteral("@ENDDATE")] = first.addMonths(1).addDays(-1);
            const Printed s = print(summary, period, "Claimed");
            EXPECT_EQ(s.total, sum(expected)) << summary << " " << first.toString(Qt::ISODate).toStdString();
        }
        if (expected.empty()) {
            EXPECT_EQ(details.rows, 0);
            checked << QStringLiteral("none");
        }
        // Each claim by what it is, its figure worked out from its own rows.
        qint64 sharesOfTheMonth = 0;
        for (const auto& [id, printed] : details.byClaim) {
            const db::Recordset c =
                db().query(QStringLiteral("SELECT CAST(round((ifnull(A.MedRoomBoard, 0) + ifnull(A.MedDrug, "
                                          "0) + ifnull(A.MedOthers, 0) + "
                                          "ifnull(A.MedOR, 0)) * 100) AS INTEGER), (SELECT "
                                          "CAST(round(sum(ifnull(D.MedicarePF, 0)) * 100) "
                                          "AS INTEGER) FROM Medicare.tbMedDoctors D WHERE D.IDNum = "
                                          "A.IDNum), upper(trim(ifnull(A.isPTB, "
                                          "'Y'))) = 'N', upper(trim(CAST(ifnull(A.PackageID, 1) AS TEXT))) "
                                          "NOT IN ('0', '1', '', 'NONE') "
                                          "FROM Medicare.tbMedActual A WHERE A.IDNum = ?"),
                           {id});
            if (c.isEmpty()) continue;
            const qint64 shares = c.at(0, 0).toInt64(), fees = c.at(0, 1).toInt64();
            sharesOfTheMonth += shares;
            if (id.endsWith(QLatin1Char('D'))) continue;
            if (c.at(0, 2).toBool()) {
                EXPECT_EQ(printed, 0) << id.toStdString() << " is filed by its member";
                memberFiledSeen = memberFiledSeen || shares > 0;
            } else if (c.at(0, 3).toBool() && fees > 0) {
                EXPECT_EQ(printed, shares + fees)
                    << id.toStdString() << ": the package, its doctors' fees in it";
                packageSeen = true;
            }
        }
        if (!expected.empty())
            std::cout << "[ claimed  ] " << first.toString(QStringLiteral("yyyy-MM")).toStdString() << ": "
                      << expected.size() << " claims ask " << details.total
                      << " centavos; their shares add up to " << sharesOfTheMonth << std::endl;
    }
    EXPECT_TRUE(packageSeen) << "a transmitted case-rate claim with its doctors' case-rate fees";
    EXPECT_TRUE(memberFiledSeen) << "a transmitted claim its member files, with shares of its own";
    EXPECT_TRUE(checked.contains(QStringLiteral("none")));

    // The licensing report, year by year: what the claims discharged in it ask.
    for (int year = 2023; year <= 2026; ++year) {
        const QDate from(year, 1, 1), until(year, 12, 31);
        const std::map<QString, qint64> expected =
            asked(QStringLiteral("P.DcrDate >= ? AND P.DcrDate < ?"),
                  {from.toString(Qt::ISODate), until.addDays(1).toString(Qt::ISODate)});
        const Printed licensing = print("PHICLicensingReport.rpt",
                                        {{QStringLiteral("@STARTDATE"), from},
                                         {QStringLiteral("@ENDDATE"), until},
                                         {QStringLiteral("PREPAREDBY"), "X"}},
                                        "Claimed");
        EXPECT_EQ(licensing.total, sum(expected)) << year;
    }
}

}  // namespace
