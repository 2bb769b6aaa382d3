/*
 * Checks that a report is laid out page by page as its records are read, and that asking for more
 * makes it read on. Tests insert lines for claim 5005, open a report on them through PagingTest,
 * then ask for one page, the page count, a text dump, a PDF or a viewer action. What has been
 * asked so far decides how much is read and laid out, so the order of calls within a test matters.
 * The inputs are mostly long runs of equal lines, with one late line that sorts first or divides
 * by zero.
 */
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "ReportFixture.h"
#include "platform/report/CRViewer.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PrintOutput.h"
#include "platform/report/ReportError.h"
#include "support/ScriptedResponder.h"

using report::CRViewer;
using report::ReportError;

namespace {

// Claim 5005's lines, one per category given, numbered in that order; a quantity of 0 makes the
// details' division fail on that line.
void addPagingLines(db::Connection& c, const std::vector<std::pair<QString, double>>& lines) {
    // One transaction covers the whole batch, up to the single commit after the loop.
    db::Transaction t(c);
    int lineNo = 0;
    for (const auto& [category, quantity] : lines) {
        ++lineNo;
        // The INSERT names no columns, so its values must follow the table's own order. The four
        // bound values are the line number, the category, the item text and the quantity, as in 1,
        // "Room", "Item 1", 1.
        c.execute(QStringLiteral(
                      "INSERT INTO Medicare.tbRptLines VALUES ('5005', ?, ?, ?, '2014-03-04', 10, ?, 0)"),
                  {lineNo, category, QStringLiteral("Item %1").arg(lineNo), quantity});
    }
    t.commit();
}

// Quantity 1 makes each detail's formula 100, and makes the sum of quantities equal the number of
// lines. The parentheses choose vector's count constructor; n must not be negative, since it is
// cast to size_t.
std::vector<std::pair<QString, double>> samePagingLines(int n, const QString& category) {
    return std::vector<std::pair<QString, double>>(static_cast<size_t>(n), {category, 1.0});
}

// The lines of claim 5005 in their numbers' order, by category.
const char* const kPagingTemplate = R"(<report>
  <tables><table name="Lines" location="Medicare.dbo.tbRptLines"/></tables>
  <data><query>SELECT Category, Item, Quantity FROM {Lines} WHERE IdNum = '5005' ORDER BY LineNo</query></data>
  <pageHeader height="14"><text width="200">Item</text></pageHeader>
  <group on="{Category}">
    <groupHeader height="14"><field width="200" name="Category"/></groupHeader>
    <groupFooter height="14"><summary width="200" function="count" of="{Item}"/></groupFooter>
  </group>
  <details height="14">
    <field width="200" name="Item"/>
    <formula x="200" width="100">100 / {Quantity}</formula>
  </details>
  <pageFooter height="14"><formula width="300">"Page " &amp; PageNumber &amp; " of " &amp; TotalPageCount</formula></pageFooter>
</report>)";

// The text of a PDF as poppler reads it, or nothing when pdftotext is not here.
QString pdfText(const QString& pdf) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) return {};
    QProcess p;
    // The final "-" sends the text to standard output, where it is read back once the process has
    // ended. A run that yields no text looks the same to the caller as a missing tool.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

// Gives each test its own print folder and a way to open the paging template. The folder is set
// through a free function, not kept in the fixture, so the destructor has to clear it or it would
// outlast the test.
class PagingTest : public ReportFixture {
  protected:
    PagingTest() { report::setPrintFolder(tempPath(QStringLiteral("printed"))); }
    ~PagingTest() override { report::setPrintFolder({}); }
    std::unique_ptr<report::Report> openPaging() {
        // Each call gives a separate report with its own layout and restart count, so a test can
        // open the same template twice and compare two ways of reaching the same pages.
        return engine().OpenReport(
            writeTemplate(QStringLiteral("Paging.rpt"), QString::fromUtf8(kPagingTemplate)));
    }
    void idle(const report::Report& r) {
        for (int i = 0; i < 10000 && !r.isPageCountKnown(); ++i) QCoreApplication::processEvents();
    }
    // The action must be the object name of a QAction below the viewer, because the pointer that
    // findChild returns is used directly.
    void trigger(CRViewer& viewer, const char* action) {
        viewer.findChild<QAction*>(QLatin1String(action))->trigger();
    }
};

TEST_F(PagingTest, RecordsFoundOutOfTheirGroupsOrderLateAreLaidOutAfreshInOrder) {
    // Room lines first, then one Drugs line: the first page is laid out before the Drugs line is read.
    auto lines = samePagingLines(400, QStringLiteral("Room"));
    lines.push_back({QStringLiteral("Drugs"), 1});
    addPagingLines(db(), lines);

    auto streamed = openPaging();
    ASSERT_TRUE(streamed->hasPage(0));
    // Row 0 of a page is the page header, "Item"; row 1 is the first group header, which shows the
    // category. Pages count from 0 here, but from 1 in dumpPageRows.
    EXPECT_EQ(report::dumpPage(streamed->page(0), {}).value(1), QStringLiteral("Room"));
    const QStringList dump = streamed->dumpText();
    // The dump reads to the end, meets the Drugs line and starts the layout over once, so page 1
    // now opens with Drugs.
    EXPECT_EQ(streamed->layoutRestarts(), 1);
    EXPECT_EQ(dumpPageRows(dump, 1).value(1), QStringLiteral("Drugs"));

    // The same as when every record is read before the first page is laid out.
    auto whole = openPaging();
    // Asking for the group tree first reads all the records, so both groups are known before any
    // page is laid out and no restart is needed.
    ASSERT_EQ(whole->groupTree().size(), 2u);
    EXPECT_EQ(whole->dumpText(), dump);
    EXPECT_EQ(whole->layoutRestarts(), 0);
}

TEST_F(PagingTest, AFailureOnALaterPageKeepsTheEarlierPagesAndPrintsNothing) {
    auto lines = samePagingLines(400, QStringLiteral("Room"));
    lines[349].second = 0;
    addPagingLines(db(), lines);
    auto r = openPaging();
    ASSERT_TRUE(r->hasPage(0));
    // The second attempt shows that the failure is raised again on a repeated call, instead of an
    // incomplete count being returned.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            r->pageCount();
            FAIL() << "laid out a division by zero";
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String("Division by zero"))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QLatin1String("Paging.rpt")));
        }
    }
    EXPECT_FALSE(r->isPageCountKnown());
    EXPECT_GT(r->pagesLaidOut(), 1);
    EXPECT_TRUE(r->hasPage(0));
    EXPECT_THROW(report::printReport(*r), ReportError);
    // A folder that does not exist also lists no files, so this holds whether or not printing got
    // as far as creating it.
    EXPECT_TRUE(QDir(tempPath(QStringLiteral("printed"))).entryList(QDir::Files).isEmpty());
}

TEST_F(PagingTest, TheViewerTellsALaterFailureOnceAndKeepsThePagesItShows) {
    auto lines = samePagingLines(400, QStringLiteral("Room"));
    lines[349].second = 0;
    addPagingLines(db(), lines);
    auto r = openPaging();
    CRViewer viewer;
    viewer.setReportSource(r.get());
    viewer.ViewReport();
    viewer.show();
    testing_support::ScriptedResponder responder;
    // The answer is set up before events are processed, because the viewer lays out the later
    // pages, and so meets the failure, inside the event loop.
    responder.expectMessage(QStringLiteral("Division by zero"));
    for (int i = 0; i < 1000; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(responder.allAnswered());
    // The total stays unknown after the failure, so the pages laid out so far set the limit: the
    // last one has index shown - 1, and going to the next page from there stays put.
    const int shown = r->pagesLaidOut();
    ASSERT_GT(shown, 1);
    trigger(viewer, "cmdLastPage");
    EXPECT_EQ(viewer.currentPage(), shown - 1);
    trigger(viewer, "cmdNextPage");
    EXPECT_EQ(viewer.currentPage(), shown - 1);
    trigger(viewer, "cmdFirstPage");
    EXPECT_EQ(viewer.currentPage(), 0);
    // Counted after the navigation, so moving to the last and next pages has not told the failure
    // a second time.
    EXPECT_EQ(responder.messages().size(), 1u);
}

TEST_F(PagingTest, TheLastPageIsThereWhenAskedAndAReportWithoutRecordsHasItsPageAtOnce) {
    addPagingLines(db(), samePagingLines(600, QStringLiteral("Room")));
    auto r = openPaging();
    CRViewer viewer;
    viewer.setReportSource(r.get());
    viewer.ViewReport();
    EXPECT_FALSE(r->isPageCountKnown());
    // No events have been processed, so the action itself must lay out the remaining pages before
    // it can show the last one.
    trigger(viewer, "cmdLastPage");
    ASSERT_TRUE(r->isPageCountKnown());
    EXPECT_EQ(viewer.currentPage(), r->pageCount() - 1);
    EXPECT_TRUE(viewer.statusText().contains(QStringLiteral("Total Page No.: %1 ").arg(r->pageCount())));

    db().execute(QStringLiteral("DELETE FROM Medicare.tbRptLines WHERE IdNum = '5005'"));
    auto empty = openPaging();
    viewer.setReportSource(empty.get());
    viewer.ViewReport();
    // Known straight after ViewReport, with no event processing between. A report without records
    // still has one page, not zero.
    EXPECT_TRUE(empty->isPageCountKnown());
    EXPECT_EQ(empty->pageCount(), 1);
    EXPECT_TRUE(viewer.statusText().contains(QLatin1String("Current Page No.: 1     Total Page No.: 1 ")))
        << viewer.statusText().toStdString();
}

TEST_F(PagingTest, ClosingTheViewerStopsTheWorkAndLetsGoOfTheDatabase) {
    // So many lines keep the query from reaching its end while the first page is shown, which is
    // what leaves its read lock in place.
    addPagingLines(db(), samePagingLines(3000, QStringLiteral("Room")));
    auto r = openPaging();
    auto other = db::Connection::open(dataFolder());
    // With no timeout, a write that meets the lock fails at once instead of waiting for it.
    other->setCommandTimeout(0);
    const auto write = [&] {
        // The row belongs to claim 6006, so a write that succeeds does not change what the report
        // on 5005 selects.
        other->execute(QStringLiteral("INSERT INTO Medicare.tbRptLines (IdNum, LineNo) VALUES ('6006', 1)"));
    };
    {
        CRViewer viewer;
        viewer.setReportSource(r.get());
        viewer.ViewReport();
        viewer.show();
        ASSERT_FALSE(r->isPageCountKnown());
        EXPECT_THROW(write(), db::DbError);  // the report's query still holds its read lock
        // Hiding is enough: the viewer still exists while the next checks run, yet the lock is
        // gone and the laid-out pages have been dropped.
        viewer.hide();
        EXPECT_NO_THROW(write());
        EXPECT_EQ(r->pagesLaidOut(), 0);
        for (int i = 0; i < 100; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(r->pagesLaidOut(), 0);  // no more work after closing
    }
    EXPECT_GT(r->pageCount(), 10);  // laid out again when asked
}

TEST_F(PagingTest, AGroupKeptTogetherStartsANewPageWhenItFitsOnOne) {
    addPagingLines(db(), {{"A", 1}, {"A", 1}, {"A", 1}, {"A", 1}, {"A", 1}, {"B", 1}, {"B", 1}, {"B", 1}});
    QString text = QString::fromUtf8(kPagingTemplate);
    // QString::replace changes nothing when it finds no match, so the text sought here must stay
    // letter for letter as in kPagingTemplate. The taller details carry over into both templates,
    // which then differ only in keepTogether.
    text.replace(QLatin1String(R"(<details height="14">)"), QLatin1String(R"(<details height="100">)"));
    const QString apart = writeTemplate(QStringLiteral("Apart.rpt"), text);
    text.replace(QLatin1String(R"(<group on="{Category}">)"),
                 QLatin1String(R"(<group on="{Category}" keepTogether="true">)"));
    const QString together = writeTemplate(QStringLiteral("Together.rpt"), text);
    // Group A ends 578 points down the page, whose body ends at 742; group B needs 328.
    const QStringList apartPage1 = dumpPageRows(engine().OpenReport(apart)->dumpText(), 1);
    // Group B's header and first detail end at 578 + 14 + 100 = 692, within the body; a second
    // detail would end at 792, past 742. So without keepTogether the group starts on page 1 and is
    // split.
    EXPECT_TRUE(apartPage1.contains(QStringLiteral("B")));
    const QStringList togetherDump = engine().OpenReport(together)->dumpText();
    // Kept whole, B would end at 578 + 328 = 906, past 742. On a fresh page it runs from 50 to
    // 378, so all of it moves to page 2.
    EXPECT_FALSE(dumpPageRows(togetherDump, 1).contains(QStringLiteral("B")));
    EXPECT_EQ(dumpPageRows(togetherDump, 2).value(1), QStringLiteral("B"));
}

TEST_F(PagingTest, APdfPaintedAsItIsLaidOutIsThePdfOfTheWholeLayout) {
    // The Drugs line comes last but sorts first; every footer shows the count known at the end.
    auto lines = samePagingLines(400, QStringLiteral("Room"));
    lines.push_back({QStringLiteral("Drugs"), 1});
    addPagingLines(db(), lines);
    auto streamed = openPaging();
    const QString streamedPdf = tempPath(QStringLiteral("streamed.pdf"));
    // Nothing has been laid out yet, so pages are painted while the layout goes on. The second
    // report is asked for its page count first, so its PDF is painted from a finished layout.
    streamed->writePdf(streamedPdf);
    const int pages = streamed->pageCount();
    ASSERT_GT(pages, 3);

    auto laidOut = openPaging();
    ASSERT_EQ(laidOut->pageCount(), pages);
    const QString laidOutPdf = tempPath(QStringLiteral("laidout.pdf"));
    laidOut->writePdf(laidOutPdf);
    EXPECT_EQ(streamed->dumpText(), laidOut->dumpText());

    const QString text = pdfText(streamedPdf);
    // The comparison of the dumps has already run by now; only the checks on the PDFs' text depend
    // on the tool.
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_EQ(text, pdfText(laidOutPdf));
    // pdftotext ends each page with a form feed, so the split leaves an empty part after the last
    // page, which SkipEmptyParts drops.
    const QStringList pageTexts = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pageTexts.size(), pages);
    EXPECT_TRUE(pageTexts.front().contains(QLatin1String("Drugs")));
    EXPECT_TRUE(pageTexts.front().contains(QStringLiteral("Page 1 of %1").arg(pages)));
    // arg fills both places marked %1, so nine pages would give "Page 9 of 9".
    EXPECT_TRUE(pageTexts.back().contains(QStringLiteral("Page %1 of %1").arg(pages)));
}

TEST_F(PagingTest, APdfThatFailsOnALaterPageLeavesTheFileBeforeItAsItWas) {
    auto lines = samePagingLines(400, QStringLiteral("Room"));
    lines[349].second = 0;
    addPagingLines(db(), lines);
    const QString folder = tempPath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString pdf = QDir(folder).filePath(QStringLiteral("paging.pdf"));
    {
        // The inner scope closes the file, so its content is on disk before writePdf is given the
        // same path.
        QFile earlier(pdf);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    auto r = openPaging();
    try {
        r->writePdf(pdf);
        FAIL() << "wrote a division by zero";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("Division by zero"))) << e.message().toStdString();
    }
    QFile kept(pdf);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("earlier"));
    // The folder lists just the earlier file, so the failed write has left no partial output
    // beside it.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("paging.pdf")});
}

// A procedure that answers with a statement is stepped as a query is, and a formula's totals
// (Count, Sum) read as far as their group or the report needs.
TEST_F(PagingTest, AProcedureAnsweringWithAStatementIsSteppedAsAQuery) {
    addPagingLines(db(), samePagingLines(3000, QStringLiteral("Room")));
    db().procedures().addStatement(
        QStringLiteral("Medicare.Rpt_PagingLines"), [](db::Connection&, const db::Params& args) {
            // The handler returns the statement without running it, which lets the report step
            // through the rows. Its parameter is the template's single argument, "5005".
            return db::Statement{
                QStringLiteral("SELECT Category, Item, Quantity FROM Medicare.tbRptLines WHERE IdNum = ? "
                               "ORDER BY LineNo"),
                {args.at(0)},
                QStringLiteral("Rpt_PagingLines")};
        });
    QString text = QString::fromUtf8(kPagingTemplate);
    text.replace(
        QLatin1String(
            R"(<data><query>SELECT Category, Item, Quantity FROM {Lines} WHERE IdNum = '5005' ORDER BY LineNo</query></data>)"),
        QLatin1String(R"(<data><procedure name="Rpt_PagingLines"><arg>"5005"</arg></procedure></data>)"));
    text.replace(
        QLatin1String(R"(<summary width="200" function="count" of="{Item}"/>)"),
        QLatin1String(
            R"(<formula width="300">"Total " &amp; ToText(Count({Item}), "#,##0") &amp; " items"</formula>)"));
    // The closing tag occurs once in the template, so this adds one report footer, after the page
    // footer's element.
    text.replace(
        QLatin1String("</report>"),
        QLatin1String(
            R"(<reportFooter height="14"><formula width="300">"Quantity " &amp; ToText(Sum({Quantity}), "#,##0.00")</formula></reportFooter></report>)"));
    auto r = engine().OpenReport(writeTemplate(QStringLiteral("Procedure.rpt"), text));
    ASSERT_TRUE(r->hasPage(0));
    EXPECT_FALSE(r->isPageCountKnown());
    // Its statement still holds its read lock: it has not been read to its end.
    auto other = db::Connection::open(dataFolder());
    other->setCommandTimeout(0);
    EXPECT_THROW(
        other->execute(QStringLiteral("INSERT INTO Medicare.tbRptLines (IdNum, LineNo) VALUES ('6006', 1)")),
        db::DbError);
    const QStringList dump = r->dumpText();
    EXPECT_TRUE(dump.contains(QStringLiteral("Total 3,000 items")));
    EXPECT_TRUE(dump.contains(QStringLiteral("Quantity 3,000.00")));
    // The same pages as the query's, but for the totals written as formulas.
    QStringList queried = openPaging()->dumpText();
    // The report footer's row comes just before the last page's footer, so the expected row is
    // inserted at this index. It fits on that page, so the page counts in the footers stay equal.
    const qsizetype footer = queried.size() - 1;  // the last page's footer
    ASSERT_TRUE(queried.value(footer).startsWith(QLatin1String("Page ")))
        << queried.value(footer).toStdString();
    queried.insert(footer, QStringLiteral("Quantity 3,000.00"));
    // The summary writes a bare 3000 where the formula writes "Total 3,000 items". The anchors
    // keep the pattern from matching inside "Item 3000".
    queried.replaceInStrings(QRegularExpression(QStringLiteral("^3000$")),
                             QStringLiteral("Total 3,000 items"));
    EXPECT_EQ(dump, queried) << dump.mid(dump.size() - 5).join('\n').toStdString() << "\n--\n"
                             << queried.mid(queried.size() - 5).join('\n').toStdString();

    // A formula totals only in a band, and no total totals another.
    for (
        const char* bad :
        {R"(<report><formulas><formula name="F">Sum({Quantity})</formula></formulas></report>)",
         R"(<report><reportFooter height="14"><formula>Sum(Count({Item}))</formula></reportFooter></report>)"})
        EXPECT_THROW(engine().OpenReport(writeTemplate(QStringLiteral("Bad.rpt"), QString::fromUtf8(bad))),
                     ReportError)
            << bad;
}
