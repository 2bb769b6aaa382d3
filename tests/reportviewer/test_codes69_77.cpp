// Codes 69 to 77 of the first report window: the logbook, the untransmitted claims, the
// classification of claims, the blank case-rate parts and the unclaimed refunds, as they print.
#include <QDir>

#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "reportviewer/frmView.h"
#include "shared/AppContext.h"
#include "support/Golden.h"
#include "test_census_fixture.h"

using reportviewer::frmView;

namespace {

auto refunds(const char* kind, const char* format, const char* account = "") {
    return [kind, format, account](frmView& w) {
        w.setFinanceReport(QString::fromLatin1(kind));
        w.setFinancialReportFormat(QString::fromLatin1(format));
        w.setCompanyID(QString::fromLatin1(account));
    };
}

auto logbook(const char* startCount, const char* pageCount) {
    return [startCount, pageCount](frmView& w) {
        w.setRevenueID("LB");
        w.setStartCount(QString::fromLatin1(startCount));
        w.setPageCount(QString::fromLatin1(pageCount));
    };
}

}  // namespace

TEST_F(CensusFixture, CodesSixtyNineToSeventySevenPrintTheMonth) {
    context().settings.SiteCode = "DEMO";
    // A claim already tagged for a transmittal is no longer waiting for one.
    db().execute(
        "UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransDate = '2014-03-13' WHERE IDNum = "
        "'2102B'");
    QStringList all;
    all += printed(69, 1, logbook("5", "3"));  // in-patients, as the logbook dialog sends them
    all += printed(69, 2, logbook("", ""));    // out-patients
    all += printed(70, 1, {});
    all += printed(70, 2, {});
    all += printed(71, 0, {});
    all += printed(74, 0, {});
    all += printed(75, 0, refunds("A", "NEW"));
    all += printed(76, 0, refunds("U", "OLD"));
    all += printed(77, 0, refunds("A", "NEW", "C-ONEIL"));
    all += printed(77, 0, refunds("A", "NEW", "PERSONAL"));
    all += printed(75, 0, refunds("P", "OLD"));
    testing_support::expectGolden(all, REPORTVIEWER_GOLDEN_DIR, "codes69-77-2014-03.txt");
}

// The unclaimed-refunds templates every site has; a site without them is told which file is missing
// and the window stays usable.
TEST_F(CensusFixture, UnclaimedRefundsAreReadFromTheSitesFolder) {
    const struct {
        const char* site;
        int code;
        const char* file;  // empty: the site has none
    } cases[] = {
        {"DEMO", 75, "DEMO/Financial_Report_Unclaimed_Refunds.rpt"},
        {"QEL", 76, "QEL/Financial_Report_Unclaimed_Refunds_ByDcrDate.rpt"},
        {"YUB", 77, "YUB/Financial_Report_Unclaimed_Refunds_ByAccount.rpt"},
        {"NOWHERE", 76, ""},
    };
    for (const auto& c : cases) {
        context().settings.SiteCode = QString::fromLatin1(c.site);
        frmView w;
        if (*c.file) {
            run(w, c.code, 0, refunds("A", "OLD", "PERSONAL"));
            ASSERT_NE(shown(w), nullptr) << c.site;
            EXPECT_EQ(QDir::cleanPath(shown(w)->fileName()),
                      QDir::cleanPath(QDir(programFolder()).filePath(QStringLiteral("Reports/") + c.file)));
            EXPECT_EQ(w.windowTitle(), "Financial Report on Unclaimed Refunds");
        } else {
            w.setWhatReport(c.code);
            responder_.expectModal("frmView", {})
                .expectMessage("NOWHERE/Financial_Report_Unclaimed_Refunds_ByDcrDate.rpt");
            ui::showModal(w);
            EXPECT_EQ(shown(w), nullptr);
            // The next request in the same window works.
            context().settings.SiteCode = "DEMO";
            run(w, 71, 0, {});
            EXPECT_NE(shown(w), nullptr);
        }
    }
}

TEST_F(CensusFixture, CodesSixtyNineToSeventySevenSayWhenAPeriodIsEmpty) {
    context().settings.SiteCode = "DEMO";
    const std::pair<int, int> requests[] = {{69, 1}, {69, 2}, {70, 1}, {70, 2},
                                            {71, 0}, {75, 0}, {76, 0}, {77, 0}};
    for (const auto& [code, type] : requests) {
        const QString text = printed(code, type, [](frmView& w) {
                                 logbook("1", "1")(w);
                                 refunds("A", "OLD", "C-ONEIL")(w);
                                 w.setStartDate("01/01/2013");
                                 w.setEndDate("01/31/2013");
                             }).join('\n');
        EXPECT_TRUE(text.contains("No records for this period.")) << code << "/" << type;
        EXPECT_TRUE(text.contains("01/31/2013")) << code << "/" << type << ": the period heads the page";
    }
}
