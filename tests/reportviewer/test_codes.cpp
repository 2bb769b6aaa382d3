// Each report code opens its template under its caption and fills the parameters it names.
#include <QDir>
#include <QFileInfo>

#include "ReportFixture.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "reportviewer/frmView.h"
#include "reportviewer/frmView2.h"
#include "reportviewer/frmView3.h"
#include "shared/HospitalComponents.h"

using reportviewer::frmView;
using reportviewer::frmView2;
using reportviewer::frmView3;
using reportviewer::ReportWindow;

namespace {

// One row of the table below. Rows are filled by position, so a new field or a changed order has
// to be carried through every row in cases(). The test reads the window number, the code and the
// setup to make the request, and the rest to judge what came out.
struct CodeCase {
    // Becomes the test's name once punctuation and blanks are turned into underscores, so two rows
    // must differ in more than those characters.
    const char* name;
    int window;  // 1, 2 or 3
    int code;
    // Runs after the code is set on the window and before the report is requested. It may be left
    // empty ({}), as the untransmitted claims and new claim Part V rows do; the test checks before
    // calling it.
    std::function<void(ReportFixture&, ReportWindow&)> setup;
    QString caption;
    QString file;  // relative to the Reports folder
    // Parameters a fixture template declares (empty: the repository's own template is used).
    QStringList declare;
    // Only the names listed here are compared. With an empty map the row still checks the caption,
    // the template path and the table logons. An expected "" means a value was set and is empty,
    // while kNone means no value was set at all.
    QMap<QString, QVariant> expected;  // declared name -> value the report prints
};

// Changes the application's shared settings rather than the window, so a setup has to call it
// before the report is requested.
void site(const char* code) { shared::app().settings.SiteCode = QString::fromLatin1(code); }

// Reaches setters that the rows call on a concrete window instead of through ReportWindow, such as
// setDocCount.
template <typename W>
W& as(ReportWindow& w) {
    // The cast is not checked at run time. W must be the class that the row's window number
    // creates, for example frmView for window 1.
    return static_cast<W&>(w);
}

// A marker inside the expected values, compared by its text, so no row can expect a parameter to
// print exactly "(none)".
const QString kNone = QStringLiteral("(none)");

// googletest calls this while it registers the tests, before any fixture exists. Anything that
// touches settings, the database or a window therefore has to sit inside a setup lambda, not in
// the body here.
std::vector<CodeCase> cases() {
    // The inputs that most claim rows share. It captures nothing, and the rows that extend it
    // capture it by value because this local is gone once cases() returns. The unused fixture
    // argument lets it serve directly as a setup.
    const auto claim = [](ReportFixture&, ReportWindow& w) {
        w.setIdNum("1001");
        w.setUserID("CLERK1");
        w.setPatientName("DELA CRUZ, MARIA S.");
        w.setTotalDeduction("5,500.00");
        w.setTotalPF("5,200.00");
        w.setHospNum("H0001");
        w.setRoomID("201-A");
    };
    const QStringList claimParts{"@strIDNum", "@strUserID", "PatientName", "IDNum",        "TotalDeduction",
                                 "TotalPF",   "HospNumber", "RoomID",      "AccountNum",   "Confinement",
                                 "AdmDate",   "DcrDate",    "UserName",    "BenefitDrug",  "BenefitOthers",
                                 "Signatory", "Capacity",   "IsCashMeds",  "TotalCashMeds"};
    return {
        {"statement of accounts",
         1,
         1,
         claim,
         "Statement of Accounts",
         "Charges.rpt",
         {},
         {{"IDNum", "1001"}, {"@strIDNum", "1001"}, {"UserID", "CLERK1"}, {"@strUserID", "CLERK1"}}},
        {"claim parts, new form",
         1,
         2,
         claim,
         "Form 2 and 3",
         "Part2And3.rpt",
         {},
         {{"@strIDNum", "1001"},
          {"PatientName", "DELA CRUZ, MARIA S."},
          {"TotalPF", "5,200.00"},
          {"TotalDeduction", "5,500.00"},
          {"HospNumber", ""}}},
        {"claim parts, admitted on the forms date",
         1,
         2,
         [claim](ReportFixture& f, ReportWindow& w) {
             claim(f, w);
             // The claim's admission is 02/10/2014 08:30 am, as the ZQ row prints it. Midnight of
             // that same day is not later than the admission, so the new parts are expected: the
             // forms date itself counts as new.
             shared::app().settings.FormsImplementationDate = QDateTime(QDate(2014, 2, 10), QTime(0, 0));
         },
         "Form 2 and 3",
         "Part2And3.rpt",
         {},
         {}},
        {"claim parts, admitted the day before the forms date",
         1,
         2,
         [claim](ReportFixture& f, ReportWindow& w) {
             claim(f, w);
             // One day later than in the row above, so the same 02/10/2014 admission now falls
             // before the forms date and the old parts are expected.
             shared::app().settings.FormsImplementationDate = QDateTime(QDate(2014, 2, 11), QTime(0, 0));
         },
         "Form 3 and 4",
         "Part3And4.rpt",
         {},
         {{"@strIDNum", "1001"}}},
        {"claim parts at ZQ: always the old parts, with the confinement information",
         1,
         2,
         [claim](ReportFixture& f, ReportWindow& w) {
             claim(f, w);
             // The forms date is not touched here, yet the old parts are expected. HospNumber and
             // RoomID repeat what claim typed into the window; the account, the stay and the dates
             // are not among its inputs. The 3 days run from 02/10 to 02/13, with the discharge
             // day not counted.
             site("ZQ");
         },
         "Form 3 and 4",
         "Part3And4.rpt",
         {},
         {{"HospNumber", "H0001"},
          {"RoomID", "201-A"},
          {"AccountNum", "ACME-01"},
          {"Confinement", "3 day(s)"},
          {"AdmDate", "02/10/2014 08:30 am"},
          {"DcrDate", "02/13/2014 10:00 am"}}},
        {"claim parts at QEL: the company account",
         1,
         2,
         [claim](ReportFixture& f, ReportWindow& w) {
             claim(f, w);
             site("QEL");
         },
         "Form 2 and 3",
         "Part2And3.rpt",
         {},
         {{"AccountNum", "ACME-01"}, {"Confinement", "3 day(s)"}}},
        {"claim parts at HOBEX: no confinement information is read",
         1,
         2,
         [claim](ReportFixture& f, ReportWindow& w) {
             claim(f, w);
             // HospNumber still comes from the window. AccountNum and AdmDate are expected as "",
             // not kNone: the parameters are filled, with empty text.
             site("HOBEX");
         },
         "Form 2 and 3",
         "Part2And3.rpt",
         {},
         {{"HospNumber", "H0001"}, {"AccountNum", ""}, {"AdmDate", ""}}},
        {"claim parts at KELV without a package take the old layout",
         1,
         2,
         [claim](ReportFixture& f, ReportWindow& w) {
             claim(f, w);
             site("KELV");
             // The same type as in the next row, which differs only in the PackageID on the claim.
             // The pair shows that the type alone does not choose the newborn layout.
             w.setReportType(1);
         },
         "Form 2 and 3",
         "Part2And3_OLD.rpt",
         {},
         {}},
        {"claim parts at KELV with a package, type 1: the newborn layout",
         1,
         2,
         [claim](ReportFixture& f, ReportWindow& w) {
             claim(f, w);
             site("KELV");
             w.setReportType(1);
             // Has to name the IDNum that claim gives the window, and to run before the request.
             // The caption is the same with and without a package, so only the template path tells
             // the two rows apart.
             f.db().execute("UPDATE Medicare.tbMedActual SET PackageID = '7' WHERE IDNum = '1001'");
         },
         "Form 2 and 3",
         "Part3And4NewBorn.rpt",
         {},
         {}},
        {"claim parts at QOR: cash medicines",
         1,
         2,
         [claim](ReportFixture& f, ReportWindow& w) {
             claim(f, w);
             site("QOR");
         },
         "Form 2 and 3",
         "Part2And3.rpt",
         {},
         {{"IsCashMeds", true}, {"TotalCashMeds", "12.50"}}},
        {"claim parts at GROV: benefits as numbers, 0 when never written",
         1,
         2,
         [claim](ReportFixture& f, ReportWindow& w) {
             claim(f, w);
             // BenefitDrug is expected as the number 0.0, not as empty text.
             site("GROV");
         },
         "Form 2 and 3",
         "Part2And3.rpt",
         {},
         {{"BenefitDrug", 0.0}, {"RoomID", "201-A"}}},
        {"claim parts with the signatory option",
         1,
         2,
         [claim](ReportFixture& f, ReportWindow& w) {
             claim(f, w);
             // Two signatories are inserted, the inactive one first. Expecting DR. ANA SANTOS
             // shows that isActive decides, not the order of the rows.
             shared::app().settings.IsAllowPart23Signatory = true;
             // The claim record's active signatory signs the parts.
             f.db().execute(
                 "INSERT INTO Medicare.tbMedSignatory (SignatoryName, Position, isActive) VALUES "
                 "('DR. JOSE RIZAL', 'Chief of Hospital', 0), ('DR. ANA SANTOS', 'Medical Director', 1)");
             // Comes after the inserts, so that anything read while connecting already finds both
             // signatories.
             shared::ClaimRecord().Connect(f.db().connectionString());
         },
         "Form 2 and 3",
         "Part2And3.rpt",
         {},
         {{"Signatory", "DR. ANA SANTOS"}, {"Capacity", "Medical Director"}}},
        {"old-format parts at QEL",
         1,
         8,
         [claim](ReportFixture& f, ReportWindow& w) {
             claim(f, w);
             // The template declares " patientname " in lower case with blanks around it, and it
             // must still receive the patient's name. "Other" is a name the report has no value
             // for and must stay unset.
             site("QEL");
         },
         "Form 3 and 4 (Old Format)",
         "Part3And4_Old.rpt",
         {"@strIDNum", " patientname ", "AccountNum", "TotalPF", "Other"},
         {{"@strIDNum", "1001"},
          {" patientname ", "DELA CRUZ, MARIA S."},
          {"AccountNum", "ACME-01"},
          {"TotalPF", "5,200.00"},
          {"Other", kNone}}},
        {"old-format parts elsewhere leave the site fields empty",
         1,
         8,
         claim,
         "Form 3 and 4 (Old Format)",
         "Part3And4_Old.rpt",
         {"IDNum", "TotalPF"},
         {{"IDNum", "1001"}, {"TotalPF", kNone}}},
        {"Part IV and V",
         1,
         37,
         [](ReportFixture&, ReportWindow& w) {
             w.setMedicType("5");
             // Typed as text with a thousands comma, but expected in the template as the number
             // 1250.5. The title "Y" arrives as OptionType.
             w.setTotalPF("1,250.50");
             w.setTitle("Y");
             w.setSignatory("DR. ANA SANTOS");
         },
         "Part V",
         "Part4And5.rpt",
         {"OptionType", "TotalPF", "Signatory"},
         {{"OptionType", "Y"}, {"TotalPF", 1250.5}, {"Signatory", "DR. ANA SANTOS"}}},
        {"radiotherapy ledger",
         1,
         39,
         [](ReportFixture&, ReportWindow& w) {
             w.setReportType(2);
             w.setIdNum("2001B");
             w.setStartDate("03/01/2014");
         },
         "RADIOTHERAPY PATIENT LEDGER",
         "MedicHemoReport.rpt",
         {"@IDNum", "@Type", "@StartDate"},
         {{"@IDNum", "2001B"}, {"@Type", "2"}, {"@StartDate", "03/01/2014"}}},
        {"claim form 3, maternity",
         1,
         64,
         [](ReportFixture&, ReportWindow& w) { w.setReportType(3); },
         "Claim Form 3",
         "NewClaimForm3MCP.rpt",
         {"IDNum"},
         {}},
        {"logbook: starting counts",
         1,
         69,
         [](ReportFixture&, ReportWindow& w) {
             // Only the leading digits count, and the parameter holds one less than the typed
             // start: "12abc" gives 12, so PageStart is 11. No start count is typed, which is
             // taken as 0 and gives a CaseStart of -1.
             w.setPageCount("12abc");
             w.setReportType(2);
         },
         "Logbook",
         "MedicDailyReportsLogbook_Laboratory.rpt",
         {"PageStart", "CaseStart", "@Option"},
         {{"PageStart", 11.0}, {"CaseStart", -1.0}, {"@Option", 2.0}}},
        {"untransmitted claims by doctor when no type was written",
         1,
         70,
         {},
         "List of Untransmitted Claims",
         "NotYetTransmitted_byDoctor.rpt",
         {"@StartDate"},
         {}},
        {"case-rate parts",
         1,
         73,
         [claim](ReportFixture& f, ReportWindow& w) {
             claim(f, w);
             // The template declares both @IDNum and IDNum, and only the first may be filled. The
             // doctor count arrives as @PhysicianPosition.
             as<frmView>(w).setDocCount("2");
         },
         "Form 3 and 4",
         "Part3And4ACR.rpt",
         {"@IDNum", "IDNum", "@PhysicianPosition"},
         {{"@IDNum", "1001"}, {"IDNum", kNone}, {"@PhysicianPosition", "2"}}},
        {"case-rate parts template",
         1,
         73,
         [claim](ReportFixture& f, ReportWindow& w) {
             claim(f, w);
             // Three different numbers, so that a mix-up between the physician, surgeon and
             // anesthesiologist positions would show. This row declares nothing, so the names must
             // exist in the repository's own template.
             as<frmView>(w).setDocCount("4");
             as<frmView>(w).setSurCount("5");
             as<frmView>(w).setAnecount("6");
         },
         "Form 3 and 4",
         "Part3And4ACR.rpt",
         {},
         {{"@IDNum", "1001"},
          {"@PhysicianPosition", "4"},
          {"@SurgeonPosition", "5"},
          {"@AnesthesiologistPosition", "6"}}},
        {"unclaimed refunds come from the site's folder",
         1,
         77,
         [](ReportFixture&, ReportWindow& w) {
             // The site code is also the folder under Reports, which is why the expected file
             // starts with "QOR/".
             site("QOR");
             w.setCompanyID("PERSONAL");
             as<frmView>(w).setFinanceReport("U");
         },
         "Financial Report on Unclaimed Refunds",
         "QOR/Financial_Report_Unclaimed_Refunds_ByAccount.rpt",
         {"@ReportType", "@AccountNum"},
         {{"@ReportType", "U"}, {"@AccountNum", "PERSONAL"}}},
        {"unpaid claims",
         1,
         78,
         [](ReportFixture&, ReportWindow& w) { w.setReportType(3); },
         "Total Medicare Receivables",
         "Under.rpt",
         {"ReportType", "strUserID"},
         {{"ReportType", "3"}, {"strUserID", "CLERK1"}}},
        {"new claim Part V",
         2,
         3,
         {},
         "New Claim Part V",
         "ClaimNewPart5.rpt",
         {"IDNum"},
         {{"IDNum", kNone}}},
        {"Parts III and IV at VOQT",
         2,
         26,
         [claim](ReportFixture& f, ReportWindow& w) {
             claim(f, w);
             // UserName is the user's full name, which claim does not type, while @strUserID is
             // the CLERK1 that it does.
             site("VOQT");
         },
         "Form 3 and 4",
         "Part3And4.rpt",
         {},
         {{"UserName", "JUAN DELA CRUZ"}, {"@strUserID", "CLERK1"}}},
        {"Parts III and IV of the second window signed as the first window's",
         2,
         26,
         [claim](ReportFixture& f, ReportWindow& w) {
             claim(f, w);
             shared::app().settings.IsAllowPart23Signatory = true;
             f.db().execute(
                 "INSERT INTO Medicare.tbMedSignatory (SignatoryName, Position, isActive) VALUES "
                 "('DR. ANA SANTOS', 'Medical Director', 1)");
             shared::ClaimRecord().Connect(f.db().connectionString());
         },
         "Form 3 and 4",
         "Part3And4.rpt",
         {},
         {{"Signatory", "DR. ANA SANTOS"}, {"Capacity", "Medical Director"}}},
        {"credit memo",
         3,
         18,
         [](ReportFixture&, ReportWindow& w) { w.setIdNum(" 1001 "); },
         "Credit Memo",
         "CMFormNew.rpt",
         {"@IDNum", "UserName", "Category"},
         {{"@IDNum", "1001"}, {"UserName", "JUAN DELA CRUZ"}, {"Category", ""}}},
    };
}

// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.name; }

// ReportFixture is also used by plain TEST_F tests, so the parameter is mixed in through
// WithParamInterface instead of being part of the fixture.
class CodesTest : public ReportFixture, public ::testing::WithParamInterface<CodeCase> {};

}  // namespace

TEST_P(CodesTest, OpensItsTemplateUnderItsCaptionAndFillsItsParameters) {
    const CodeCase& c = GetParam();
    // The template has to be written before the request opens it.
    if (!c.declare.isEmpty()) writeTemplate(c.file, c.declare);
    // The window number must be 1, 2 or 3; with another value w stays null and the next call would
    // go through a null pointer.
    std::unique_ptr<ReportWindow> w;
    if (c.window == 1) w = std::make_unique<frmView>();
    if (c.window == 2) w = std::make_unique<frmView2>();
    if (c.window == 3) w = std::make_unique<frmView3>();
    w->setWhatReport(c.code);
    if (c.setup) c.setup(*this, *w);
    request(*w);

    EXPECT_EQ(w->windowTitle(), c.caption);
    report::Report* r = shown(*w);
    // Stops the test here, because everything below goes through r. A wrong caption above is only
    // recorded, so both problems can show in one run.
    ASSERT_NE(r, nullptr) << "no report shown";
    // Both paths are cleaned first, so a redundant "." or doubled separator does not count as a
    // difference.
    EXPECT_EQ(QDir::cleanPath(r->fileName()),
              QDir::cleanPath(QDir(programFolder()).filePath("Reports/" + c.file)));
    const auto values = parameterValues(*r);
    for (auto it = c.expected.begin(); it != c.expected.end(); ++it) {
        // Without this check, a name the report lacks would only show up as an empty value in the
        // comparison below.
        ASSERT_TRUE(values.contains(it.key())) << it.key().toStdString();
        const QVariant expected = it.value() == kNone ? QVariant() : it.value();
        if (it.value() == kNone) {
            auto field = std::find_if(r->ParameterFields().begin(), r->ParameterFields().end(),
                                      [&](const auto& p) { return p.ParameterFieldName() == it.key(); });
            // Asks the field itself, since an unset parameter and one set to empty text are
            // different results here.
            EXPECT_FALSE(field->hasCurrentValue()) << it.key().toStdString();
        } else {
            EXPECT_EQ(values.value(it.key()), expected) << it.key().toStdString();
        }
    }
    // Every table is logged on to the hospital's claims database.
    for (const auto& table : r->Tables()) {
        // A report without tables passes this loop unchecked.
        EXPECT_TRUE(table.Location().startsWith("Medicare.")) << table.Location().toStdString();
        EXPECT_EQ(table.user(), "sa");
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, CodesTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<CodeCase>& param) {
                             // googletest accepts only letters, digits and underscores in a name,
                             // so "claim parts, new form" becomes "claim_parts__new_form".
                             QString n = QString::fromLatin1(param.param.name);
                             for (QChar& ch : n)
                                 if (!ch.isLetterOrNumber()) ch = '_';
                             return n.toStdString();
                         });

// The main report's tables log on as "sa", as the test above checks; those of the statement's
// subreport must use the window's user instead. This needs its own test because the table above
// looks only at the main report.
TEST_F(ReportFixture, TheStatementLogsItsSummaryOnAsTheSignedInUser) {
    frmView w;
    w.setWhatReport(1);
    w.setIdNum("1001");
    w.setUserID("CLERK1");
    request(w);
    ASSERT_NE(shown(w), nullptr);
    report::Report& summary = shown(w)->OpenSubreport("ChargesSummary.rpt");
    // The ID typed into the window has to reach the subreport's own parameter as well.
    EXPECT_EQ(parameterValues(summary).value("@strIDNum"), "1001");
    // Keeps the loop below from passing merely because there are no tables to look at.
    ASSERT_FALSE(summary.Tables().empty());
    for (const auto& table : summary.Tables()) EXPECT_EQ(table.user(), "CLERK1");
}
