/*
 * Renders report templates against the fixture's test database and checks the result, mostly
 * through dumpText, which gives a marker for each page, rows whose cells are joined by " | ", and
 * line breaks shown as " / ". A test opens a report, fills parameters and then asks for text,
 * pages or the page count; that request is what reads the data and lays pages out. Data faults
 * therefore surface there as ReportError and not on opening, and a parameter changed after one
 * request shows in the next.
 */
#include <QDir>
#include <QFile>

#include "ReportFixture.h"
#include "platform/report/ReportError.h"

using report::ReportError;

using RenderTest = ReportFixture;

namespace {

// Compares a dump with its committed reference; MEDICARE_UPDATE_GOLDEN=1 rewrites the reference.
void expectGolden(const QStringList& dump, const QString& name) {
    // A fatal assertion ends this helper alone, so whatever a test puts after its call would still
    // run.
    const QString path = ReportFixture::fixture(name);
    const QString text = dump.join(QLatin1Char('\n')) + QLatin1Char('\n');
    // A rewriting run returns before the comparison and so proves nothing about the dump; read the
    // changed reference before keeping it.
    if (qEnvironmentVariableIntValue("MEDICARE_UPDATE_GOLDEN") == 1) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text.toUtf8());
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(QString::fromUtf8(in.readAll()).toStdString(), text.toStdString());
}

}  // namespace

TEST_F(RenderTest, AClaimsChargeLinesMatchTheReference) {
    auto r = openLines();
    r->setParameterValue(QStringLiteral("@AsOf"), QStringLiteral("03/05/2014"));
    r->setParameterValue(QStringLiteral("@Discount"), 10);
    expectGolden(r->dumpText(), QStringLiteral("Lines.golden.txt"));
}

TEST_F(RenderTest, GroupsAreOrderedAndTotalled) {
    auto r = openLines();
    // dumpPageRows counts pages from 1, while hasPage and page count them from 0.
    const QStringList page = dumpPageRows(r->dumpText(), 1);
    const int drugs = page.indexOf(QStringLiteral("Drugs"));
    const int lab = page.indexOf(QStringLiteral("Laboratory"));
    const int room = page.indexOf(QStringLiteral("Room"));
    // indexOf gives -1 for a missing row, so this check and the two orderings below together also
    // prove that all three headings are there.
    ASSERT_GE(drugs, 0);
    EXPECT_LT(drugs, lab);
    EXPECT_LT(lab, room);
    // Drugs: 2.50 x 12 + 12.75 x 21; the void room line is left out.
    EXPECT_TRUE(page.contains(QStringLiteral("Total Drugs | 297.75 | 297.75")));
    EXPECT_TRUE(page.contains(QStringLiteral("Total Room | 2,400.00 | 2,400.00")));
    // 297.75 for Drugs, 470.00 for Laboratory and 2,400.00 for Room make 3,167.75. The test fills
    // no discount, and the amount and net columns agree.
    EXPECT_TRUE(page.contains(QStringLiteral("Grand total | 3,167.75 | 3,167.75")));
    EXPECT_FALSE(page.join(QLatin1Char('\n')).contains(QLatin1String("(void)")));

    // The report has been rendered once by now, so the new value must make the next dumpText read
    // the rows again.
    r->setParameterValue(QStringLiteral("@ShowVoid"), true);
    EXPECT_TRUE(r->dumpText().join(QLatin1Char('\n')).contains(QLatin1String("Ward bed (void)")));
}

TEST_F(RenderTest, AnUnfilledParameterReadsItsDefaultOrEmpty) {
    // Opened straight from the engine because openLines would fill the claim number.
    auto r = engine().OpenReport(fixture(QStringLiteral("Lines.rpt")));
    const QStringList dump = r->dumpText();  // no claim number: no lines, but every band that has no record
    ASSERT_EQ(r->pageCount(), 1);
    const QString text = dump.join(QLatin1Char('\n'));
    // Of the two blanks, one ends the caption and one begins the separator; the empty claim number
    // stands between them.
    EXPECT_TRUE(text.contains(QLatin1String("Charges of  | as of today"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("NOBODY")));  // the declared default
    // A sum over no records prints as 0.00, not as a blank.
    EXPECT_TRUE(text.contains(QLatin1String("Grand total | 0.00 | 0.00")));
}

TEST_F(RenderTest, PagesCarryTheirHeadersFootersAndPageTotals) {
    addLines(QStringLiteral("3003"), 150);
    auto r = openLines(QStringLiteral("3003"));
    const QStringList dump = r->dumpText();
    const int pages = r->pageCount();
    // With three pages or more there is at least one in the middle, neither first nor last.
    ASSERT_GE(pages, 3);
    EXPECT_EQ(dump.count(QStringLiteral("Item | Date | Qty | Amount | Net")), pages);
    double sum = 0;
    for (int p = 1; p <= pages; ++p) {
        const QStringList rows = dumpPageRows(dump, p);
        ASSERT_FALSE(rows.isEmpty());
        // The total is printed on page 1 too, so the text of any page can be final only once the
        // last page is laid out.
        EXPECT_TRUE(rows.last().endsWith(QStringLiteral("Page %1 of %2").arg(p).arg(pages)))
            << rows.last().toStdString();
        EXPECT_TRUE(rows.last().startsWith(QLatin1String("NOBODY | "))) << rows.last().toStdString();
        QString pageTotal = rows.last().section(QLatin1String(" | "), 1, 1);
        sum += pageTotal.remove(QLatin1Char(',')).toDouble();
        if (p > 1) {
            // A group that goes on from the last page shows its header again, under the page header.
            EXPECT_TRUE(
                QStringList({QStringLiteral("Drugs"), QStringLiteral("Laboratory"), QStringLiteral("Room")})
                    .contains(rows[1]))
                << rows[1].toStdString();
        }
    }
    // The page totals add up to the report's.
    double expected = 0;
    // The added lines carry the amounts 10, 11 and so on up to 159: 150 x 10 + 11,175 = 12,675.
    for (int i = 0; i < 150; ++i) expected += 10.0 + i;
    EXPECT_NEAR(sum, expected, 0.001);
    EXPECT_TRUE(dump.join(QLatin1Char('\n')).contains(QLatin1String("Lines: 150")));
}

TEST_F(RenderTest, PagesAreLaidOutOnlyAsFarAsAsked) {
    addLines(QStringLiteral("3003"), 300);
    auto r = openLines(QStringLiteral("3003"));
    // These checks must come before pageCount, which has to lay out the whole report to answer and
    // would leave nothing to tell apart.
    EXPECT_TRUE(r->hasPage(0));
    EXPECT_FALSE(r->isPageCountKnown());
    EXPECT_LT(r->pagesLaidOut(), 3);
    const int total = r->pageCount();
    EXPECT_TRUE(r->isPageCountKnown());
    // Indexes run from 0 to total - 1, so total is the first one past the end: hasPage answers
    // false, page throws.
    EXPECT_FALSE(r->hasPage(total));
    EXPECT_THROW(r->page(total), ReportError);
}

TEST_F(RenderTest, TheSubreportShowsItsOwnDataWithLinkedParameters) {
    auto r = openLines();
    const QStringList page = dumpPageRows(r->dumpText(), 1);
    const int summary = page.indexOf(QStringLiteral("Summary"));
    ASSERT_GE(summary, 0) << page.join(QLatin1Char('\n')).toStdString();
    // Each row gives a group, its number of lines and their sum.
    EXPECT_EQ(page[summary + 1], QStringLiteral("Drugs | 2 | 297.75"));
    EXPECT_EQ(page[summary + 2], QStringLiteral("Laboratory | 2 | 470.00"));
    EXPECT_EQ(page[summary + 3], QStringLiteral("Room | 1 | 2,400.00"));
    // The 5 is 2 + 2 + 1, without the void line. The amount is no grand total, which would be
    // 3,167.75, but equals the largest of the three above.
    EXPECT_EQ(page[summary + 4], QStringLiteral("5 | 2,400.00"));
}

TEST_F(RenderTest, ChangingAParameterRendersAgain) {
    auto r = openLines();
    EXPECT_TRUE(r->dumpText().join(QLatin1Char('\n')).contains(QLatin1String("Ward bed")));
    // Goes to the field itself instead of through setParameterValue, and after a first rendering:
    // the report must still notice. The new value takes the place of the old one, as the missing
    // "Ward bed" shows.
    r->ParameterFields()[0].AddCurrentValue(QStringLiteral("2002"));
    const QString text = r->dumpText().join(QLatin1Char('\n'));
    EXPECT_FALSE(text.contains(QLatin1String("Ward bed")));
    EXPECT_TRUE(text.contains(QLatin1String("Private room")));
}

TEST_F(RenderTest, TablesReadWhereTheirLocationPoints) {
    // WHERE 0 copies the columns without any row, so the one line inserted next is all that
    // Billing holds. The doubled quote is SQL for a single one.
    db().executeScript(
        QStringLiteral("CREATE TABLE Billing.tbRptLines AS SELECT * FROM Medicare.tbRptLines WHERE 0;"
                       "INSERT INTO Billing.tbRptLines VALUES ('1001', 1, 'Room', 'Billing''s bed', "
                       "'2014-03-01', 100, 1, 0);"));
    auto r = openLines();
    // The sub-report has tables of its own, so both reports are pointed at the other database.
    for (auto* rep : {r.get(), &r->OpenSubreport(QStringLiteral("LinesSummary.rpt"))}) {
        auto& t = rep->Tables()[0];
        // Keeps everything from the first dot on: "Medicare.dbo.tbRptLines" becomes
        // "Billing.dbo.tbRptLines".
        t.setLocation(QStringLiteral("Billing") + t.Location().mid(t.Location().indexOf(QLatin1Char('.'))));
        t.SetLogOnInfo(QStringLiteral("server"), QStringLiteral("Billing"), QStringLiteral("sa"),
                       QStringLiteral("pw"));
    }
    const QString text = r->dumpText().join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QLatin1String("Billing's bed"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("Ward bed")));

    // Setting a location does not check it; the fault appears when pageCount reads the data, so
    // this call can stand outside the try.
    r->Tables()[0].setLocation(QStringLiteral("Nowhere.dbo.tbRptLines"));
    try {
        r->pageCount();
        FAIL() << "read a table of a database there is not";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.file(), fixture(QStringLiteral("Lines.rpt")));
        EXPECT_TRUE(e.message().contains(QLatin1String("Nowhere"))) << e.message().toStdString();
    }
}

TEST_F(RenderTest, AValueWithAQuoteIsBoundNotSpliced) {
    // Pasted into the query text, this value would close the quoted claim number and add a
    // condition that is true for each row, and "Ward bed" would appear. Bound as a value, it is
    // just a claim number that no line has.
    auto r = openLines(QStringLiteral("1001' OR '1'='1"));
    EXPECT_FALSE(r->dumpText().join(QLatin1Char('\n')).contains(QLatin1String("Ward bed")));
}

TEST_F(RenderTest, AProcedureFillsAFormAtItsPlaces) {
    db::Params received;
    // Stands in for the stored procedure: keeps the arguments it was given and returns one row
    // with one column. It writes to a local through a reference, so it must run while this test is
    // still going, as it does inside dumpText.
    db().procedures().add(QStringLiteral("Medicare.Rpt_Slip"), [&](db::Connection&, const db::Params& args) {
        received = args;
        db::Recordset rs;
        rs.setColumns({QStringLiteral("Room")});
        rs.addRow({QStringLiteral("W-204")});
        return rs;
    });
    auto r = engine().OpenReport(fixture(QStringLiteral("Form.rpt")));
    EXPECT_EQ(r->pageSize(), QSizeF(612, 396));
    // By position, as the claim form fills its parameters.
    r->setParameterValue(0, QStringLiteral("1001"));
    r->setParameterValue(1, QStringLiteral("DELA CRUZ, JUAN"));
    r->setParameterValue(2, 1500);
    r->setParameterValue(
        3, QStringLiteral("Admitted for observation after a fall at home; discharged improved."));
    const QStringList dump = r->dumpText();
    // Four parameters are filled but one reaches the procedure; the rest are there to be drawn.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].toText(), QStringLiteral("1001"));
    EXPECT_EQ(r->pageCount(), 1);
    // A parameter and a field of the returned row share a line, which shows that both sources feed
    // the same page.
    EXPECT_TRUE(dump.contains(QStringLiteral("DELA CRUZ, JUAN | W-204")))
        << dump.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(dump.contains(QStringLiteral("1,500.00 | [barcode 1001]")));
    // Can-grow text wraps within its width and grows down.
    const auto& items = r->page(0).items;
    const auto remarks = std::find_if(items.begin(), items.end(), [](const report::DrawItem& i) {
        return i.text.startsWith(QLatin1String("Admitted"));
    });
    ASSERT_NE(remarks, items.end());
    // The item holds its wrapped text with real line breaks, which dumpText would show as " / ".
    EXPECT_GT(remarks->text.count(QLatin1Char('\n')), 0);
    EXPECT_GT(remarks->rect.height(), 14);
    // Growing must leave the left and top edges where they were, so the added height goes
    // downwards.
    EXPECT_DOUBLE_EQ(remarks->rect.left(), 72);
    EXPECT_DOUBLE_EQ(remarks->rect.top(), 144);
    // Amounts stand at the right of their box.
    const auto amount = std::find_if(items.begin(), items.end(), [](const report::DrawItem& i) {
        return i.text == QLatin1String("1,500.00");
    });
    ASSERT_NE(amount, items.end());
    EXPECT_TRUE(amount->style->alignment & Qt::AlignRight);
}

TEST_F(RenderTest, AFailingDataSourceNamesTheTemplate) {
    auto r = engine().OpenReport(fixture(QStringLiteral("Form.rpt")));  // Rpt_Slip is not registered
    try {
        // Opening went through without the procedure; it is looked for when the data is read.
        r->pageCount();
        FAIL() << "rendered without its data";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("Form.rpt")));
        EXPECT_TRUE(e.message().contains(QLatin1String("Rpt_Slip"))) << e.message().toStdString();
    }
}

TEST_F(RenderTest, AFieldTheDataDoesNotHaveIsNamed) {
    const QString path = writeTemplate(QStringLiteral("Typo.rpt"), QStringLiteral(R"(<report>
  <tables><table name="Lines" location="Medicare.dbo.tbRptLines"/></tables>
  <data><query>SELECT Item FROM {Lines}</query></data>
  <details height="12">
    <field name="Itme"/>
  </details>
</report>)"));
    auto r = engine().OpenReport(path);
    try {
        // The template itself is well formed, so the name is found wrong when it meets the columns
        // of the query.
        r->pageCount();
        FAIL() << "drew a field there is not";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("line 5"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QLatin1String("Itme")));
    }
}

TEST_F(RenderTest, ATextThatCanGrowWrapsAtItsBlanksAndLosesItsLeadingOnes) {
    // A box of 100 points at 9 points: about 18 letters to a line.
    const QString path = writeTemplate(QStringLiteral("Wrapped.rpt"), QStringLiteral(R"(<report>
  <tables><table name="Lines" location="Medicare.dbo.tbRptLines"/></tables>
  <data><query>SELECT Item FROM {Lines} WHERE IdNum = '7007' ORDER BY LineNo</query></data>
  <details height="12"><field width="100" height="12" name="Item" canGrow="true"/></details>
</report>)"));
    // Each pair is the stored text and its dumped form. Leading blanks go, inner and trailing ones
    // stay, and a word too long for the box is cut between letters.
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("Ward bed"), QStringLiteral("Ward bed")},
        {QStringLiteral("   Ward bed"), QStringLiteral("Ward bed")},
        {QStringLiteral(" Ward  bed "), QStringLiteral("Ward  bed ")},
        {QString(), QString()},
        {QStringLiteral("Complete blood count and urinalysis"),
         QStringLiteral("Complete blood count / and urinalysis")},
        {QStringLiteral("  Complete blood count and urinalysis"),
         QStringLiteral("Complete blood count / and urinalysis")},
        {QStringLiteral("Pneumonoultramicroscopicsilicovolcanoconiosis"),
         QStringLiteral("Pneumonoultramicros / copicsilicovolcanoconi / osis")},
    };
    {
        // The lines are committed before the report reads them. Numbering them from 1 makes the
        // query's ORDER BY LineNo return them in the order of the cases.
        db::Transaction t(db());
        int lineNo = 0;
        for (const auto& [item, shown] : cases)
            db().execute(
                QStringLiteral("INSERT INTO Medicare.tbRptLines (IdNum, LineNo, Item) VALUES ('7007', ?, ?)"),
                {++lineNo, item});
        t.commit();
    }
    auto r = engine().OpenReport(path);
    QStringList expected{QStringLiteral("=== Page 1 ===")};
    // An empty text draws nothing and gets no row in the dump, so it is skipped here too.
    for (const auto& [item, shown] : cases)
        if (!shown.isEmpty()) expected << shown;
    EXPECT_EQ(r->dumpText().join(QLatin1Char('\n')).toStdString(),
              expected.join(QLatin1Char('\n')).toStdString());
}
