// The second report window's receivable, payment, package, registry and blank-form codes: each
// opens its template under its caption and fills the names its template declares.
#include <QDir>
#include <QFile>
#include <cmath>

#include "ReportFixture.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportEngine.h"
#include "reportviewer/frmView2.h"

using reportviewer::frmView2;

namespace {

// One row of the table that View2CodesTest runs: what to ask of the window and what it must then
// show. The test applies the site, code and report type, then the common period and member type,
// then setup, and reads caption, file and expected only after the window has been shown.
struct View2Case {
    const char* name;
    int code;
    int reportType;
    // Stored as the site code before the window opens. The code 33 rows depend on it, since their
    // template is expected in a folder named after the site, as in ZQ/PxAdmissionRegistry.rpt; the
    // other rows run at DEMO and expect theirs directly under Reports.
    const char* site;
    // Runs after view2Common, so what it sets replaces the common value. An empty function,
    // written {} in the table, means the common request is sent as it is.
    std::function<void(frmView2&)> setup;  // beyond the common period and member type
    QString caption;
    QString file;                      // relative to the Reports folder
    // A partial list: names left out are not looked at, and an empty map leaves only the caption,
    // file, heading and page text to be checked. An empty string as value means the parameter was
    // filled with an empty text, which is not the same as kView2Unfilled.
    QMap<QString, QVariant> expected;  // declared name -> value it prints
};

// Marks a parameter that the template declares but the window must leave without a current value.
// It is compared like an ordinary value, so no row can use this text as a real one.
const QString kView2Unfilled = QStringLiteral("(unfilled)");

// Every request sets the period, member type and agency; the cases add what differs.
void view2Common(frmView2& w) {
    w.setStartDate("02/01/2014");
    w.setEndDate("02/28/2014");
    w.setMedicType("2");
    w.setAgency("INDIGENT");
    // Shows who decides the caption: code 10 is expected to take this title over, while code 12
    // must still read "Monthly PHIC Report".
    w.setTitle("A TITLE FROM THE DIALOG");
}

// Rows that share a code cover the choices made within it. Code 8, for instance, must move from
// UnderPaidReport.rpt to UnderPaidReportAll.rpt when the agency is "ALL" or "ALL ", or when the
// member type is "0"; in the last case AGENCY still prints INDIGENT, so the agency passed on is
// not rewritten.
std::vector<View2Case> view2Cases() {
    // Builds a setup that sets only the title. The pointer is captured by value and stays valid
    // after this function returns because the rows pass string literals.
    const auto title = [](const char* t) { return [t](frmView2& w) { w.setTitle(t); }; };
    return {
        {"claim form 1", 1, 0, "DEMO", {}, "New Claim Form 1", "ClaimForm1.rpt", {}},
        {"blank form 2", 2, 0, "DEMO", {}, "Blank New Claim Form 2", "BlankNewClaimForm2.rpt", {}},
        {"part V", 3, 0, "DEMO", {}, "New Claim Part V", "ClaimNewPart5.rpt", {}},
        {"maternity",
         4,
         0,
         "DEMO",
         [](frmView2& w) { w.setIdNum("1001"); },
         "Maternity Care Package",
         "ClaimMaternity.rpt",
         {{"@IDNum", "1001"}}},
        {"unreceived",
         5,
         0,
         "DEMO",
         title("UNRECEIVED CLAIMS"),
         "UNRECEIVED CLAIMS",
         "UnreceivedClaims.rpt",
         {{"@STARTDATE", "02/01/2014"}, {"@ENDDATE", "02/28/2014"}}},
        {"unpaid",
         6,
         4,
         "DEMO",
         {},
         "Form1",
         "UnpaidReport.rpt",
         {{"STRUSERID", "CLERK1"},
          {"REPORTTYPE", 4.0},
          {"@AGENCY", "INDIGENT"},
          {"AGENCY", kView2Unfilled},
          {"PREPAREDBY", "JUAN DELA CRUZ"},
          {"@STRMEDTYPE", "2"},
          {"@STRSTARTDATE", "02/01/2014"}}},
        {"unpaid, agency by its other name",
         7,
         1,
         "DEMO",
         {},
         "Form1",
         "UnpaidReport.rpt",
         {{"AGENCY", "INDIGENT"}, {"@AGENCY", kView2Unfilled}, {"REPORTTYPE", 1.0}}},
        {"underpaid of one type",
         8,
         0,
         "DEMO",
         {},
         "Form1",
         "UnderPaidReport.rpt",
         {{"AGENCY", "INDIGENT"}, {"@STRMEDTYPE", "2"}, {"@STRENDDATE", "02/28/2014"}}},
        {"underpaid of every type",
         8,
         0,
         "DEMO",
         [](frmView2& w) { w.setAgency("ALL"); },
         "Form1",
         "UnderPaidReportAll.rpt",
         {{"AGENCY", "ALL"}}},
        // Every type by the one reading of it, however the request spells it.
        {"underpaid of every type, the agency with a blank",
         8,
         0,
         "DEMO",
         [](frmView2& w) { w.setAgency("ALL "); },
         "Form1",
         "UnderPaidReportAll.rpt",
         {}},
        {"underpaid of every type, by the code",
         8,
         0,
         "DEMO",
         [](frmView2& w) { w.setMedicType("0"); },
         "Form1",
         "UnderPaidReportAll.rpt",
         {{"AGENCY", "INDIGENT"}}},
        {"claims in progress for ALL",
         9,
         0,
         "DEMO",
         [](frmView2& w) { w.setAgency("ALL"); },
         "Form1",
         "ClaimsInProgress.rpt",
         {{"AGENCY", "ALL"}, {"STRUSERID", "CLERK1"}, {"PREPAREDBY", "JUAN DELA CRUZ"}}},
        {"payment aging",
         10,
         0,
         "DEMO",
         {},
         "A TITLE FROM THE DIALOG",
         "PaymentAging.rpt",
         {{"@STRSTARTDATE", "02/01/2014"}, {"PREPAREDBY", "JUAN DELA CRUZ"}}},
        {"unpaid by discharge",
         11,
         1,
         "DEMO",
         {},
         "A TITLE FROM THE DIALOG",
         "UnPaidByDcrDate.rpt",
         {{"@STARTDATE", "02/01/2014"}}},
        {"underpaid by discharge",
         11,
         2,
         "DEMO",
         {},
         "A TITLE FROM THE DIALOG",
         "UnderPaidByDcrDate.rpt",
         {}},
        {"unallocated: type 0",
         11,
         0,
         "DEMO",
         {},
         "A TITLE FROM THE DIALOG",
         "UnAllocatedPayment.rpt",
         {{"@ENDDATE", "02/28/2014"}}},
        {"unallocated: type 3", 11, 3, "DEMO", {}, "A TITLE FROM THE DIALOG", "UnAllocatedPayment.rpt", {}},
        {"monthly PHIC",
         12,
         0,
         "DEMO",
         {},
         "Monthly PHIC Report",
         "MonthlyPHICReport.rpt",
         {{"@STARTDATE", "02/01/2014"}}},
        {"deduction and payment",
         14,
         0,
         "DEMO",
         {},
         "MONTHLY SUMMARY REPORT OF PHIC DEDUCTION AND PAYMENT",
         "DeductionAndPaymentSummary.rpt",
         {{"@ENDDATE", "02/28/2014"}}},
        {"payments of an OR",
         15,
         0,
         "DEMO",
         [](frmView2& w) { w.setORNumber("OR'7001"); },
         "MONTHLY SUMMARY REPORT OF PHIC DEDUCTION AND PAYMENT",
         "PaymentORSummary.rpt",
         {{"@ORNUMBER", "OR'7001"}}},
        {"claims register",
         16,
         0,
         "DEMO",
         [](frmView2& w) {
             // Code 16 takes months, not days: the MM/yyyy text replaces the dates of view2Common
             // and must reach @STARTMONTH and @ENDMONTH unchanged.
             w.setStartDate("01/2014");
             w.setEndDate("02/2014");
         },
         "Claims Register Summary",
         "ClaimsRegisterSummary.rpt",
         {{"@STARTMONTH", "01/2014"},
          {"@ENDMONTH", "02/2014"},
          {"@MEMBERTYPE", "2"},
          {"TITLE", "INDIGENT"},
          {"HOSPITALADDRESS", "123 Rizal Avenue, Quezon City"}}},
        {"tracking numbers",
         17,
         0,
         "DEMO",
         {},
         "Patient List With Tracking Number",
         "CEWSPatientList.rpt",
         {{"@MEMBERTYPE", "2"}, {"AGENCY", "INDIGENT"}, {"@STARTDATE", "02/01/2014"}}},
        {"unclaimed refunds",
         18,
         0,
         "DEMO",
         title("REPORT ON UNCLAIMED REFUNDS"),
         "REPORT ON UNCLAIMED REFUNDS",
         "RUR.rpt",
         {{"@STRSTARTDATE", "02/01/2014"}, {"@MEMBERTYPE", "2"}}},
        {"PF collection",
         20,
         0,
         "DEMO",
         {},
         "Professional Fee Collection Report",
         "PFCollectionPackage.rpt",
         {{"@STARTDATE", "02/01/2014"}}},
        {"package overpayment",
         22,
         0,
         "DEMO",
         {},
         "Package Overpayment",
         "BreakDownOverPayment.rpt",
         {{"@STRMEMBERTYPE", "2"}, {"@STRSTARTDATE", "02/01/2014"}, {"@STRENDDATE", "02/28/2014"}}},
        {"package payment",
         23,
         0,
         "DEMO",
         {},
         "Package Payment",
         "BreakDownPackage.rpt",
         {{"@STRMEMBERTYPE", "2"}}},
        {"package difference",
         24,
         0,
         "DEMO",
         {},
         "Receivable Difference on Package",
         "BreakDownDifferenceOnPackage.rpt",
         {{"@STRMEMBERTYPE", "2"}}},
        {"withholding tax",
         25,
         0,
         "DEMO",
         {},
         "Breakdown of Withholding Tax",
         "BreakDownWithHoldingTax.rpt",
         {{"@STRMEMBERTYPE", "2"}, {"@AGENCY", "INDIGENT"}}},
        // "View All Member Type" ticked: the agency "ALL" reads every member type.
        {"withholding tax of every member type",
         25,
         0,
         "DEMO",
         [](frmView2& w) { w.setAgency("ALL"); },
         "Breakdown of Withholding Tax",
         "BreakDownWithHoldingTax.rpt",
         {{"@STRMEMBERTYPE", ""}, {"@AGENCY", "ALL"}}},
        {"no printed CF2",
         27,
         0,
         "DEMO",
         {},
         "No Printed CF2",
         "NoCF2.rpt",
         {{"@STRSTARTDATE", "02/01/2014"}}},
        {"claims without payments",
         28,
         0,
         "DEMO",
         {},
         "Claims Without Payments",
         "ClaimsWithoutPayments.rpt",
         {}},
        {"petty cash voucher",
         30,
         0,
         "DEMO",
         [](frmView2& w) {
             frmView2::PettyCashVoucher v;
             v.patient = "O'BRIEN, ANA";
             v.amount = 12.5;
             w.setPettyCashVoucher(v);
         },
         "Petty Cash Voucher",
         "PettyCash.rpt",
         {{"PATIENT", "O'BRIEN, ANA"}, {"AMOUNT", 12.5}}},
        {"daily deductions",
         31,
         0,
         "DEMO",
         [](frmView2& w) { w.setUserID("CLERK1"); },
         "Medicare Deductions/Claims Report",
         "DailyMedicare.rpt",
         {{"USERID", "CLERK1"}}},
        {"machine fees",
         32,
         0,
         "DEMO",
         {},
         "Machine Fee Report",
         "PaymentSummaryReportForDoctorsHemo.rpt",
         {{"STARTDATE", "02/01/2014"}, {"ENDDATE", "02/28/2014"}}},
        {"admission registry at ZQ",
         33,
         0,
         "ZQ",
         [](frmView2& w) { w.setPatientType("I"); },
         "PATIENT ADMISSION REGISTRY",
         "ZQ/PxAdmissionRegistry.rpt",
         {{"@PATIENTTYPE", "I"}}},
        {"out-patient registry at ZQ",
         33,
         0,
         "ZQ",
         [](frmView2& w) { w.setPatientType("O"); },
         "PATIENT ADMISSION REGISTRY",
         "ZQ/PxAdmissionRegistryOut.rpt",
         {{"@PATIENTTYPE", "O"}}},
        {"registry: \"o\" is the in-patient one",
         33,
         0,
         "QEL",
         [](frmView2& w) { w.setPatientType("o"); },
         "PATIENT ADMISSION REGISTRY",
         "QEL/PxAdmissionRegistry.rpt",
         {{"@STARTDATE", "02/01/2014"}}},
    };
}

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// View2Case. Without it a failure would print the row as raw bytes instead of its name.
void PrintTo(const View2Case& c, std::ostream* os) { *os << c.name; }

class View2CodesTest : public ReportFixture, public ::testing::WithParamInterface<View2Case> {};

// The codes whose template gets the hospital's heading from the window.
bool view2HasHeading(int code) { return code != 4 && code != 30 && code != 33; }

}  // namespace

// The payment-status template prints every list of the payment-status work table: each print is
// named after the list it holds, the heading the template draws for it, as the first report
// window names the same lists.
TEST_F(ReportFixture, EveryPaymentStatusListPrintsUnderTheNameOfTheListItHolds) {
    // Indexed by report type less one, so the order matters: type 1 is lists[0], "Underpaid
    // Claims", and type 4 is lists[3], "Unpaid Claims".
    const char* const lists[] = {"Underpaid Claims", "Overpaid Claims", "Fully Paid Claims", "Unpaid Claims"};
    for (const int code : {6, 7}) {
        for (int type = 1; type <= 4; ++type) {
            SCOPED_TRACE(std::to_string(code) + "/" + std::to_string(type));
            frmView2 w;
            w.setWhatReport(code);
            w.setReportType(type);
            view2Common(w);
            responder_.expectModal("frmView2", {});
            ui::showModal(w);
            report::Report* r = shown(w);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->printName(), lists[type - 1]);
            // The name alone could be right while the page shows another list, so the printed
            // heading is compared too; the template draws it in capitals, "UNDERPAID CLAIMS" for
            // type 1.
            EXPECT_TRUE(r->dumpText().join('\n').contains(r->printName().toUpper()));
        }
    }
}

// Takes one table row through the whole path: request, modal window, shown report, then its
// parameters and printed text. Fatal assertions guard the report pointer and the presence of each
// name, since the checks after them need both; the others let the test go on, so one run can list
// several mismatches.
TEST_P(View2CodesTest, OpensItsTemplateUnderItsCaptionAndFillsItsNames) {
    const View2Case& c = GetParam();
    shared::app().settings.SiteCode = QString::fromLatin1(c.site);
    // The maternity record reads a procedure of the claim windows, which this program does not
    // register: a template of the same name and parameter stands in.
    if (c.code == 4) writeTemplate("ClaimMaternity.rpt", {"@IDNum"});
    frmView2 w;
    w.setWhatReport(c.code);
    w.setReportType(c.reportType);
    view2Common(w);
    if (c.setup) c.setup(w);
    responder_.expectModal("frmView2", {});
    // Codes 28 and 33 offer their export at every site.
    if (c.code == 28 || c.code == 33)
        responder_.expectMessage("Do you wish to export the report?", ui::Answer::No);
    ui::showModal(w);

    EXPECT_EQ(w.windowTitle(), c.caption);
    report::Report* r = shown(w);
    ASSERT_NE(r, nullptr) << "no report shown";
    EXPECT_EQ(QDir::cleanPath(r->fileName()),
              QDir::cleanPath(QDir(programFolder()).filePath("Reports/" + c.file)));
    // Compares two booleans, so the check works both ways: codes 4, 30 and 33 must have no header
    // name set, and the other codes must have one.
    EXPECT_EQ(r->HeaderName().isEmpty(), !view2HasHeading(c.code));
    const auto values = parameterValues(*r);
    for (auto it = c.expected.begin(); it != c.expected.end(); ++it) {
        // Without this, value() would return an invalid QVariant for a name the template lacks,
        // and the failure would look like a wrong value.
        ASSERT_TRUE(values.contains(it.key())) << it.key().toStdString();
        if (it.value() == kView2Unfilled) {
            const auto& fields = r->ParameterFields();
            const auto field = std::find_if(fields.begin(), fields.end(), [&](const auto& p) {
                return p.ParameterFieldName() == it.key();
            });
            // UnpaidReport.rpt declares both AGENCY and @AGENCY. Code 6 fills @AGENCY and leaves
            // the other alone, code 7 does the reverse; asking the field itself tells an unfilled
            // name from one filled with an empty text.
            EXPECT_FALSE(field->hasCurrentValue()) << it.key().toStdString();
        } else {
            EXPECT_EQ(values.value(it.key()), it.value()) << it.key().toStdString();
        }
    }
    // The report lays its pages out from the fixture's database without a fault.
    EXPECT_FALSE(r->dumpText().isEmpty());
    EXPECT_TRUE(responder_.allAnswered());
}

INSTANTIATE_TEST_SUITE_P(View2, View2CodesTest, ::testing::ValuesIn(view2Cases()),
                         [](const ::testing::TestParamInfo<View2Case>& param) {
                             // googletest accepts only letters, digits and underscores in a test
                             // name, so "claim form 1" becomes "claim_form_1". The results must
                             // also be unique, which means two rows may not differ in punctuation
                             // alone: "a-b" and "a b" would both end as "a_b".
                             QString n = QString::fromLatin1(param.param.name);
                             for (QChar& ch : n)
                                 if (!ch.isLetterOrNumber()) ch = '_';
                             return n.toStdString();
                         });

using View2LedgerTest = ReportFixture;

// The ledger type is read as a number: 2 and 3 have their own ledgers, any other number is the
// hemodialysis ledger, and the window keeps the type it passed.
TEST_F(View2LedgerTest, TheLedgerTypeChoosesCaptionAndType) {
    // " 3 " shows that surrounding blanks are ignored, and "2.0" that the text is compared as a
    // number, for it ends as "2". "7" and "0" fall to the hemodialysis ledger and are rewritten to
    // "1".
    const struct {
        const char* strtype;
        const char* caption;
        const char* type;
    } cases[] = {{"1", "HEMODIALYSIS PATIENT LEDGER", "1"},   {"2", "RADIOTHERAPY PATIENT LEDGER", "2"},
                 {" 3 ", "CHEMOTHERAPY PATIENT LEDGER", "3"}, {"7", "HEMODIALYSIS PATIENT LEDGER", "1"},
                 {"2.0", "RADIOTHERAPY PATIENT LEDGER", "2"}, {"0", "HEMODIALYSIS PATIENT LEDGER", "1"}};
    for (const auto& c : cases) {
        frmView2 w;
        w.setWhatReport(19);
        w.setIdNum("1001");
        w.strtype = c.strtype;
        request(w);
        ASSERT_NE(shown(w), nullptr) << c.strtype;
        EXPECT_EQ(w.windowTitle(), c.caption) << c.strtype;
        EXPECT_EQ(w.strtype, c.type);
        // The template must get the rewritten type, not the one typed: "7" has to arrive as "1",
        // or the caption and the rows could belong to different ledgers.
        EXPECT_EQ(parameterValues(*shown(w)).value("@TYPE"), c.type);
        EXPECT_EQ(parameterValues(*shown(w)).value("@IDNUM"), "1001");
    }
}

// Text that is no number is not turned into the hemodialysis ledger, as an unknown number is. The
// message quotes it, and afterwards both strtype and the title are unchanged, so a refused request
// leaves no half-applied ledger behind.
TEST_F(View2LedgerTest, ALedgerTypeThatIsNoNumberIsNamedAndNothingShows) {
    frmView2 w;
    w.setWhatReport(19);
    w.strtype = "HEMO";
    responder_.expectModal("frmView2", {})
        .expectMessage(
            "Unable to open the report! Please contact EDP personell for assistance. The ledger type "
            "\"HEMO\" is not a number.");
    ui::showModal(w);
    EXPECT_EQ(shown(w), nullptr);
    EXPECT_EQ(w.strtype, "HEMO");
    EXPECT_EQ(w.windowTitle(), "Form1");
}

using View2FailureTest = ReportFixture;

TEST_F(View2FailureTest, ACodeWithoutItsTemplateSaysSoAndShowsNothing) {
    QFile::remove(QDir(programFolder()).filePath("Reports/NoCF2.rpt"));
    frmView2 w;
    w.setWhatReport(27);
    // The expected text is only the fixed lead of the message, trailing blank included; the name
    // of the missing file is checked separately, in the recorded message below.
    responder_.expectModal("frmView2", {})
        .expectMessage("Unable to open the report! Please contact EDP personell for assistance. ");
    ui::showModal(w);
    EXPECT_TRUE(responder_.messages().back().text.contains("NoCF2.rpt"));
    EXPECT_EQ(shown(w), nullptr);
}

TEST_F(View2FailureTest, ASiteWithoutItsFolderNamesTheMissingRegistry) {
    // Pins two rules: patient type "O" chooses the out-patient template even when the lookup then
    // fails, and a site without a folder is reported by its own path instead of being given
    // another site's template.
    shared::app().settings.SiteCode = "NOWHERE";
    frmView2 w;
    w.setWhatReport(33);
    w.setPatientType("O");
    responder_.expectModal("frmView2", {})
        .expectMessage("Unable to open the report! Please contact EDP personell for assistance. ");
    ui::showModal(w);
    EXPECT_TRUE(responder_.messages().back().text.contains("NOWHERE/PxAdmissionRegistryOut.rpt"))
        << responder_.messages().back().text.toStdString();
    EXPECT_EQ(shown(w), nullptr);
}

using View2ExportTest = ReportFixture;

namespace {

// An .xlsx file is a ZIP archive, whose first two bytes are "PK". A file that is missing, cannot
// be opened or is shorter than two bytes gives false; nothing beyond the signature is checked.
bool view2IsWorkbook(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(2) == "PK";
}

}  // namespace

// Which codes offer their export where, and the workbook a yes writes.
TEST_F(View2ExportTest, OffersFollowTheSiteAndYesWritesAWorkbook) {
    // offers is the number of times the question must come up, and stem is the file name before
    // the date. Code 12 asks at YEV but not at DEMO; code 28 asks once at DEMO and twice at GWA,
    // where both exports name the same file.
    const struct {
        const char* site;
        int code;
        int offers;
        const char* stem;
    } cases[] = {{"DEMO", 12, 0, ""},
                 {"YEV", 12, 1, "Monthly PHIC Report"},
                 {"YEV", 14, 0, ""},
                 {"DEMO", 28, 1, "Claims Without Payments"},
                 {"GWA", 28, 2, "Claims Without Payments"},
                 {"GWA", 6, 1, "Form1"},
                 {"GWA", 22, 1, "Package Overpayment"},
                 {"ZQ", 33, 1, "PATIENT ADMISSION REGISTRY"}};
    for (const auto& c : cases) {
        shared::app().settings.SiteCode = c.site;
        frmView2 w;
        w.setWhatReport(c.code);
        w.setStartDate("02/01/2014");
        w.setEndDate("02/28/2014");
        const QString file = QDir(programFolder()).filePath(QString(c.stem) + "03052014.xlsx");
        // Code 28 writes the same file name at DEMO and at GWA, so a workbook left by the first
        // row would let the second pass without writing anything.
        QFile::remove(file);
        responder_.expectModal("frmView2", {});
        for (int i = 0; i < c.offers; ++i)
            responder_.expectMessage("Do you wish to export the report?", ui::Answer::Yes)
                .expectMessage("Report was successfully exported to " + QDir::toNativeSeparators(file));
        ui::showModal(w);
        EXPECT_TRUE(responder_.allAnswered()) << c.site << " " << c.code;
        if (c.offers) {
            EXPECT_TRUE(view2IsWorkbook(file)) << c.site << " " << c.code;
        }
        EXPECT_NE(shown(w), nullptr);
    }
}

// The payment aging puts each payment of the period in one bucket of days from its claim's
// discharge (02/13/2014 10:00): one dated the day before counts 0 days, as one on the day does,
// so that the four buckets add up to what was received.
TEST_F(ReportFixture, ThePaymentAgingCountsEveryPaymentInOneBucketThoseBeforeTheDischargeAtNoDays) {
    // OR100 is dated the day before the discharge, OR101 on the day, OR102 35 days after it (15
    // left in February and 20 in March), OR103 96 days after it (15 + 31 + 30 + 20), and OR104 two
    // days before the discharge of another claim. The amounts 1000, 200, 30, 4 and 0.5 use
    // different decimal places, so a payment put in the wrong bucket shows in the totals.
    db().executeScript(R"(
        INSERT INTO Medicare.tbMedPatient (IDNum, AdmDate, DcrDate, MemberType) VALUES
            ('2001B', '2014-03-01 09:00:00', '2014-03-01 15:00:00', '1');
        UPDATE Medicare.tbMedPatient SET DcrDate = '2014-02-13 10:00:00', MemberType = '1' WHERE IDNum = '1001';
        INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, DatePaid, RoomBoardAmt) VALUES
            ('1001', 'OR100', 1, 1000, 0, '2014-02-12 00:00:00', 1000),
            ('1001', 'OR101', 2, 200, 0, '2014-02-13 00:00:00', 200),
            ('1001', 'OR102', 3, 30, 0, '2014-03-20 00:00:00', 30),
            ('1001', 'OR103', 4, 4, 0, '2014-05-20 00:00:00', 4),
            ('2001B', 'OR104', 1, 0.5, 0, '2014-02-27 00:00:00', 0.5);
    )");
    report::ReportEngine engine(db());
    auto r = engine.OpenReport(QDir(programFolder()).filePath("Reports/PaymentAging.rpt"));
    r->setParameterValue("@STRSTARTDATE", "01/01/2014");
    r->setParameterValue("@STRENDDATE", "12/31/2014");
    report::ReportData data(*r);
    data.readAll();
    // Keyed by receipt, so a payment listed twice would leave one entry here; the running total
    // would then exceed 123450 and give it away.
    QMap<QString, int> days;
    qint64 received = 0;
    for (int i = 0; i < data.rowCount(); ++i) {
        days[data.field(i, "ORNumber").toString()] = data.field(i, "DaysToPay").toInt();
        received += std::llround(data.field(i, "Gross").toDouble() * 100);
    }
    EXPECT_EQ(days, (QMap<QString, int>{{"OR100", 0}, {"OR101", 0}, {"OR102", 35}, {"OR103", 96}, {"OR104", 0}}));
    EXPECT_EQ(received, 123450);
    // The report's four bucket totals, as printed: 0-30, 31-60, 61-90 and over 90 days.
    QList<qint64> buckets;
    const report::Template& t = data.templ();
    // The index serves twice: it selects the template's summary definition and then asks for that
    // summary's result. Only sums over the whole report are kept, so group subtotals stay out, and
    // the totals arrive in the template's order.
    for (size_t i = 0; i < t.summaries.size(); ++i)
        if (t.summaries[i].function == report::ObjectDef::Sum && t.summaries[i].scope == report::ObjectDef::ReportScope)
            buckets << std::llround(data.summary(static_cast<int>(i), 0, nullptr).toDouble() * 100);
    // In hundredths: 1000 + 200 + 0.5 falls in 0-30 days, 30 in 31-60, nothing in 61-90 and 4 over
    // 90. Together 120050 + 3000 + 0 + 400 is the 123450 received.
    EXPECT_EQ(buckets, (QList<qint64>{120050, 3000, 0, 400}));
}
