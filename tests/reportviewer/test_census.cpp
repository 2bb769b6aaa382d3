// The statistics, benefit, payment-status, operating-room, census and payment-summary reports:
// what each request opens and fills, and what it prints over a small month of claims.
#include <QDir>

#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "reportviewer/ReportGlobals.h"
#include "reportviewer/frmView.h"
#include "shared/AppContext.h"
#include "support/Golden.h"
#include "test_census_fixture.h"

using reportviewer::frmView;

namespace {

// One row of the parameter table: the request (code, report type, site, setup) and what must come
// of it. The expected map may name fewer parameters than the report has, since the test looks up
// only the names listed here.
struct CensusCase {
    const char* name;
    int code;
    int reportType;
    const char* site;
    // Handed to run() with the window. Rows that need nothing beyond the code and type leave it
    // empty.
    std::function<void(frmView&)> setup;
    // "Form1" stands for a request that leaves the window's design caption as it was.
    QString caption;
    QString file;                      // relative to the Reports folder
    // Values are compared as text, and date parameters are first formatted as MM/dd/yyyy, so dates
    // must be written that way here.
    QMap<QString, QVariant> expected;  // declared name -> value filled
    // False is checked too: the report's header name must then be empty.
    bool header;                       // the hospital's name heads the report
};

// The rows hold only data and callables. A setup runs later, inside its own test, so anything
// global it changes takes effect for that case and not while the table is being built.
std::vector<CensusCase> censusCases() {
    // Makes a setup from two codes: benefit("7", "2") puts "7" in the title and "2" in the medic
    // type, which come out as @STRTYPE and @STRMEDTYPE. The pointers are captured as they are, so
    // pass string literals, which outlive the table.
    const auto benefit = [](const char* selection, const char* memberType) {
        return [selection, memberType](frmView& w) {
            w.setTitle(QString::fromLatin1(selection));
            w.setMedicType(QString::fromLatin1(memberType));
        };
    };
    // Shared by every code 54 row. The title "1" is expected back as PATIENTTYPE and the medic
    // type as MEDICTYPE; only the unpaid row checks these, the others check REPORTTYPE alone.
    const auto status = [](frmView& w) {
        w.setTitle("1");
        w.setMedicType("EMPLOYED - GOVERNMENT");
    };
    // No setup in this table sets a date, so these values hold only while the fixture leaves the
    // window on March 2014.
    const QMap<QString, QVariant> period{{"@STARTDATE", "03/01/2014"}, {"@ENDDATE", "03/31/2014"}};
    // For the code 68 rows, which receive the hospital's name and address as parameters while
    // their header name stays empty.
    const QMap<QString, QVariant> hospitalPeriod{{"HOSPITALNAME", "SAINT LUKAS GENERAL HOSPITAL"},
                                                 {"HOSPITALADDRESS", "123 Rizal Avenue, Quezon City"},
                                                 {"@STARTDATE", "03/01/2014"},
                                                 {"@ENDDATE", "03/31/2014"}};
    // REPORTTYPE is text with a leading place for the sign: 1 gives " 1", 13 gives " 13" and -2
    // gives "-2". Under code 54, types 5 and 13 open the payment template, while 1, 4 and also 0
    // and -2 open the receivable one.
    return {
        {"monthly statistic",
         52,
         0,
         "",
         {},
         "MONTHLY STATISTIC REPORT",
         "rptMonthlyStatistic.rpt",
         period,
         true},
        {"possible benefit of direct filers of every member type",
         53,
         0,
         "",
         benefit("7", "2"),
         "POSSIBLE MEDICARE BENIFIT",
         "UnpaidCharges.rpt",
         {{"@STRSTARTDATE", "03/01/2014"},
          {"@STRENDDATE", "03/31/2014"},
          {"@STRMEDTYPE", "2"},
          {"@STRTYPE", "7"}},
         true},
        {"unpaid accounts",
         54,
         1,
         "",
         status,
         "UNPAID ACCOUNTS",
         "rptReceivableStatus.rpt",
         {{"STARTDATE", "03/01/2014"},
          {"ENDDATE", "03/31/2014"},
          {"REPORTTYPE", " 1"},
          {"PATIENTTYPE", "1"},
          {"MEDICTYPE", "EMPLOYED - GOVERNMENT"}},
         true},
        {"overpaid accounts",
         54,
         4,
         "",
         status,
         "OVERPAID ACCOUNTS",
         "rptReceivableStatus.rpt",
         {{"REPORTTYPE", " 4"}},
         true},
        {"payment status keeps the design caption",
         54,
         5,
         "",
         status,
         "Form1",
         "rptPaymentStatus.rpt",
         {{"REPORTTYPE", " 5"}},
         true},
        {"payment status by company",
         54,
         13,
         "",
         status,
         "Form1",
         "rptPaymentStatus.rpt",
         {{"REPORTTYPE", " 13"}},
         true},
        {"receivable status of a type no dialog sends",
         54,
         0,
         "",
         status,
         "Form1",
         "rptReceivableStatus.rpt",
         {{"REPORTTYPE", " 0"}},
         true},
        {"receivable status of a negative type",
         54,
         -2,
         "",
         status,
         "Form1",
         "rptReceivableStatus.rpt",
         {{"REPORTTYPE", "-2"}},
         true},
        {"operations of the month",
         65,
         0,
         "",
         [](frmView&) {
             // Code 65 takes its date and section from this readback, not from the window's
             // period: "03/15/2014" and "1" must arrive as @DATE and @SECTIONID.
             reportviewer::OperatingRoomReadback() = [] {
                 return reportviewer::OperatingRoomChoice{"03/15/2014", "1"};
             };
         },
         "Monthly Reports Operation",
         "MonthlyReportOperation.rpt",
         {{"@DATE", "03/15/2014"}, {"@SECTIONID", "1"}},
         false},
        {"in-patient census",
         67,
         1,
         "",
         {},
         "Daily Medicare Census (In-Patient)",
         "DailyMedicareCensus.rpt",
         period,
         false},
        {"out-patient census",
         67,
         2,
         "",
         {},
         "Daily Medicare Census (Out-Patient)",
         "DailyMedicareCensusOP.rpt",
         period,
         false},
        {"census of a type never written is of out-patients",
         67,
         0,
         "",
         {},
         "Daily Medicare Census (Out-Patient)",
         "DailyMedicareCensusOP.rpt",
         period,
         false},
        {"payment summary",
         68,
         1,
         "",
         {},
         "Summary Report",
         "PaymentSummaryReport.rpt",
         hospitalPeriod,
         false},
        {"doctors' payments",
         68,
         2,
         "",
         {},
         "Payment Summary for Doctors",
         "PaymentSummaryReportForDoctors.rpt",
         hospitalPeriod,
         false},
        {"every doctor's payments",
         68,
         3,
         "QEL",
         {},
         "Payment Summary for Doctors",
         "PaymentSummaryReportForDoctorsAll.rpt",
         hospitalPeriod,
         false},
    };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CensusCase. Without it a failing case would be shown as raw bytes instead of its name.
void PrintTo(const CensusCase& c, std::ostream* os) { *os << c.name; }

// CensusFixture already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second base.
class CensusCodesTest : public CensusFixture, public ::testing::WithParamInterface<CensusCase> {};

}  // namespace

TEST_P(CensusCodesTest, OpensItsTemplateUnderItsCaptionAndFillsItsParameters) {
    const CensusCase& c = GetParam();
    // Written for each case before the window is made, so that the whole request runs under the
    // row's site, such as "QEL" for every doctor's payments.
    context().settings.SiteCode = QString::fromLatin1(c.site);
    frmView w;
    run(w, c.code, c.reportType, c.setup);
    // Cleared straight after the run and ahead of the first ASSERT, because a failed ASSERT leaves
    // the test at once and the readback would carry over into the next one.
    reportviewer::OperatingRoomReadback() = {};

    EXPECT_EQ(w.windowTitle(), c.caption);
    report::Report* r = shown(w);
    ASSERT_NE(r, nullptr) << "no report shown";
    // Both paths are normalised, so a redundant separator or a dot segment does not count as a
    // difference.
    EXPECT_EQ(QDir::cleanPath(r->fileName()),
              QDir::cleanPath(QDir(programFolder()).filePath("Reports/" + c.file)));
    const auto values = parameterValues(*r);
    // The name must be present before its value is read: a missing one would yield an invalid
    // variant, whose text is empty, and the failure would look like a wrong value.
    for (auto it = c.expected.begin(); it != c.expected.end(); ++it) {
        ASSERT_TRUE(values.contains(it.key())) << it.key().toStdString();
        const QVariant filled = values.value(it.key());
        // A date parameter holds the date it read from the text.
        const QString text = filled.typeId() == QMetaType::QDateTime || filled.typeId() == QMetaType::QDate
                                 ? filled.toDate().toString("MM/dd/yyyy")
                                 : filled.toString();
        EXPECT_EQ(text.toStdString(), it.value().toString().toStdString()) << it.key().toStdString();
    }
    EXPECT_EQ(r->HeaderName().isEmpty(), !c.header);
}

INSTANTIATE_TEST_SUITE_P(Census, CensusCodesTest, ::testing::ValuesIn(censusCases()),
                         [](const ::testing::TestParamInfo<CensusCase>& param) {
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name, and the case names contain spaces and apostrophes. They must
                             // also remain distinct once converted.
                             return ReportFixture::caseName(param.param.name);
                         });

TEST_F(CensusFixture, APaymentSummaryOfNoKindSaysTheCodeHasNoReport) {
    frmView w;
    // Both answers are queued before the window is shown, since the modal call does not hand
    // control back in between. Type 4 is one past the three kinds of code 68 that have a template.
    responder_.expectModal("frmView", {}).expectMessage("Report code 68 has no report to show.");
    w.setWhatReport(68);
    w.setReportType(4);
    ui::showModal(w);
    EXPECT_EQ(shown(w), nullptr);
    EXPECT_EQ(w.windowTitle(), "Form1");
}

// One template prints several status lists: each print is named after the list it holds, the
// heading the template draws for it, and no two lists share a name.
TEST_F(CensusFixture, EveryStatusListPrintsUnderTheNameOfTheListItHolds) {
    QStringList names;
    // An ASSERT in here leaves only the lambda, so the remaining types are still checked. A type
    // that shows no report adds no name, however, and the positions compared after the loop then
    // shift by one.
    const auto check = [&](int code, int reportType) {
        SCOPED_TRACE(std::to_string(code) + "/" + std::to_string(reportType));
        frmView w;
        run(w, code, reportType, [](frmView& v) {
            v.setTitle("0");
            v.setMedicType("EMPLOYED - GOVERNMENT");
        });
        report::Report* r = shown(w);
        ASSERT_NE(r, nullptr);
        const QString name = r->printName();
        EXPECT_TRUE(r->dumpText().join('\n').contains(name.toUpper())) << name.toStdString();
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        names << name;
    };
    // The payment reports by patient type: the receivable status (1 to 4), the insurer-payment
    // status of every, individual and company account (5 to 13).
    for (int type = 1; type <= 13; ++type) check(54, type);
    // Positions follow the types: the first five names belong to types 1 to 5 and the last to type
    // 13. Types 6 to 12 are held only to matching their heading and being unique.
    EXPECT_EQ(names.mid(0, 5), (QStringList{"Unpaid Accounts", "Underpaid Accounts", "Fully Paid Accounts",
                                            "Overpaid Accounts", "Underpaid Claims"}));
    EXPECT_EQ(names.last(), "Fully Paid Claims by Company Account");
}

// What each report prints over the month, as the billing office files it.
TEST_F(CensusFixture, StatisticsBenefitAndCensusReportsPrintTheMonth) {
    reportviewer::OperatingRoomReadback() = [] {
        return reportviewer::OperatingRoomChoice{"03/15/2014", "1"};
    };
    // The pages are joined in call order and compared as one text, so moving, adding or dropping a
    // print changes the golden file.
    QStringList all;
    all += printed(52, 0, {});
    all += printed(53, 0, [](frmView& w) {
        w.setTitle("4");
        w.setMedicType("1");
    });
    all += printed(54, 2, [](frmView& w) {
        w.setTitle("0");
        w.setMedicType("");
    });
    all += printed(54, 8, [](frmView& w) {
        w.setTitle("0");
        w.setMedicType("EMPLOYED - GOVERNMENT");
    });
    all += printed(65, 0, {});
    // Narrows this census to two days; the other prints leave the dates alone.
    all += printed(67, 1, [](frmView& w) {
        w.setStartDate("03/05/2014");
        w.setEndDate("03/06/2014");
    });
    all += printed(67, 2, {});
    all += printed(68, 1, {});
    all += printed(68, 2, {});
    all += printed(68, 3, {});
    reportviewer::OperatingRoomReadback() = {};
    testing_support::expectGolden(all, REPORTVIEWER_GOLDEN_DIR, "census-2014-03.txt");
}

// The possible benefit takes the claims of the patient kind and member type the selection code
// names; "7" is the direct filers of every member type.
TEST_F(CensusFixture, PossibleBenefitFollowsTheSelectionCode) {
    // Codes 0, 2 and 3 find their claims with member type "1", and 3 finds none with "2". Code 7
    // finds 3102D even with "2", which shows that it ignores the member type.
    const struct {
        const char* selection;
        const char* memberType;
        QStringList claims;
    } cases[] = {
        {"0", "1", {"2102B", "3102D"}}, {"1", "1", {}},        {"2", "1", {"2102B"}},
        {"3", "1", {"3102D"}},          {"3", "2", {}},        {"4", "2", {"2102B", "3102D"}},
        {"6", "2", {"2102B"}},          {"7", "2", {"3102D"}},
    };
    for (const auto& c : cases) {
        const QString text = printed(53, 0, [&](frmView& w) {
                                 w.setTitle(c.selection);
                                 w.setMedicType(c.memberType);
                             }).join('\n');
        // Every id is tested both ways: listed ones must print and the rest must not. 1102 and
        // 1103 are in no list, so they must never appear. The " |" ties the match to the end of
        // the id's column.
        for (const char* id : {"2102B", "3102D", "1102", "1103"})
            EXPECT_EQ(text.contains(QString::fromLatin1(id) + " |"),
                      c.claims.contains(QString::fromLatin1(id)))
                << c.selection << "/" << c.memberType << ": " << id;
    }
}

// Without a user of its own the payment-status list shows the signed-in clerk's work rows only.
TEST_F(CensusFixture, PaymentStatusShowsTheSignedInUsersRows) {
    // Type 1 opens the receivable template and type 5 the payment one, so both are held to the
    // rule. The setup deliberately sets no user.
    for (int type : {1, 5}) {
        const QString text = printed(54, type, [](frmView& w) { w.setTitle("0"); }).join('\n');
        EXPECT_TRUE(text.contains("O'BRIEN, PATRICK LEE")) << type;
        EXPECT_FALSE(text.contains("DELA CRUZ")) << type;
    }
}

// A period without claims prints its headings and says so, never a blank page.
TEST_F(CensusFixture, AnEmptyPeriodSaysItHasNoRecords) {
    // Code 65 does not read the window's dates, so its day has to be put in the empty period
    // separately.
    reportviewer::OperatingRoomReadback() = [] {
        return reportviewer::OperatingRoomChoice{"01/15/2013", "1"};
    };
    // The payment-status fill found nothing for the clerk.
    db().execute("DELETE FROM Medicare.tbMedRepPaymentStatus");
    db().execute("DELETE FROM Medicare.Medic_Underpaid");
    // Code 54 appears once for each of its two templates, and codes 67 and 68 with each type that
    // has a report.
    const std::pair<int, int> requests[] = {{52, 0}, {53, 0}, {54, 1}, {54, 5}, {65, 0},
                                            {67, 1}, {67, 2}, {68, 1}, {68, 2}, {68, 3}};
    for (const auto& [code, type] : requests) {
        const QStringList pages = printed(code, type, [](frmView& w) {
            w.setStartDate("01/01/2013");
            w.setEndDate("01/31/2013");
            w.setTitle("0");
            w.setMedicType("1");
            w.setUserID("NOBODY");
        });
        const QString text = pages.join('\n');
        EXPECT_TRUE(text.contains("No records for this period.")) << code << "/" << type;
        EXPECT_TRUE(text.contains("2013")) << code << "/" << type << ": the period heads the page";
    }
    reportviewer::OperatingRoomReadback() = {};
}
