// The mandatory monthly hospital report (codes 14 and 15) and the DOH report (code 20): what each
// request opens and fills, and the reports as they print for a small month of admissions.
#include <QDir>

#include "ReportFixture.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "reportviewer/MandatoryReportRules.h"
#include "reportviewer/frmView.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "support/Golden.h"

using reportviewer::frmView;

namespace {

// February 2014: the fixture's claim 1001 (admitted 02/10, discharged 02/13), a member who died
// on 02/05 after coming in on 01/28, a newborn without a claim, and a patient still confined.
const char* kMandatoryMonth = R"(
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, BirthDate) VALUES
    ('H0002', 'O''BRIEN', 'BABY BOY', '2014-02-20 03:10:00'),
    ('H0003', 'SANTOS', 'PEDRO', '1940-01-01 00:00:00'),
    ('H0004', 'REYES', 'ANA', '1985-05-05 00:00:00');
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, Condition, MedicareType) VALUES
    ('1002', 'H0002', '2014-02-20 03:30:00', '2014-02-22 10:00:00', '1', NULL),
    ('1003', 'H0003', '2014-01-28 22:00:00', '2014-02-05 06:00:00', '4', 'S'),
    ('1004', 'H0004', '2014-02-25 14:00:00', NULL, NULL, NULL);
UPDATE Patient_Data.tbPatient SET MedicareType = 'E' WHERE IDNum = '1001';
UPDATE Patient_Data.tbOutPatient SET MedicareType = 'E' WHERE IDNum = '2001B';
INSERT INTO Medicare.tbAdmPHICTable (PHICCode, PHICDescription, status) VALUES
    ('E', 'EMPLOYED - PRIVATE', '1'), ('S', 'SENIOR CITIZEN', '1');
INSERT INTO Medicare.tbMedPatient (IDNum, AdmDate) VALUES
    ('1003', '2014-01-28 22:00:00'), ('2001B', '2014-03-01 09:00:00');
INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR) VALUES
    ('1003', 2000.10, 1500.20, 0, 0);
INSERT INTO Medicare.tbMedStatisticsReport (StartDate, EndDate, TransType, Description, NHIP, NONNHIP, RowNumber) VALUES
    ('2014-02-01', '2014-02-28', 'A', 'PNEUMONIA', 12, 3, 1),
    ('2014-02-01', '2014-02-28', 'A', 'ACUTE GASTROENTERITIS', 8, 5, 2),
    ('2014-02-01', '2014-02-28', 'B', 'APPENDECTOMY', 4, 1, 1),
    ('2014-02-01', '2014-02-28', 'B', 'EXPLORATORY LAPAROTOMY WITH RESECTION OF THE SMALL INTESTINE AND END-TO-END ANASTOMOSIS', 1, 0, 2),
    ('2014-02-01', '2014-02-28', 'H', 'BILATERAL TUBAL LIGATION', 2, 0, 1),
    ('2014-02-01', '2014-02-28', 'H', 'VASECTOMY', 0, 1, 2),
    ('2014-02-01', '2014-02-28', 'I', 'TOTAL NUMBER OF DELIVERIES', 20, 9, 1),
    ('2014-02-01', '2014-02-28', 'I', 'TOTAL NUMBER OF CEASARIAN CASES', 6, 2, 2),
    ('2014-02-01', '2014-02-28', 'E', 'PATIENT`S REQUEST', 1, 1, 1),
    ('2014-02-01', '2014-02-28', 'F', 'SEPSIS', 1, 0, 1),
    ('2014-02-01', '2014-02-28', 'G', 'NO ICU BED', 0, 2, 1),
    ('2014-01-01', '2014-01-31', 'A', 'OTHER MONTH', 99, 99, 1);
)";

// Adds the small month of admissions and the hospital's particulars that the front portion prints.
// The helpers only fill a window in; the test still has to make the request itself.
class MandatoryTest : public ReportFixture {
  protected:
    MandatoryTest() {
        db().executeScript(QString::fromUtf8(kMandatoryMonth), QStringLiteral("mandatory month"));
        // Gives the accredited beds, 50, and the address. The category stored here is replaced by
        // the front tests, each of which sets its own.
        db().execute(
            "INSERT INTO Medicare.tbMedHospitalProfile (HospitalName, AccreditationNumber, Beds, Category, "
            "Street, "
            "Municipality, Province, ZipCode) VALUES ('SAINT LUKAS GENERAL HOSPITAL', 'H92004567', '50', "
            "'2', "
            "'123 Rizal Avenue', 'Davao City', 'Davao del Sur', '8000')");
        // Stored in mixed case, while the front is expected to show the name in capitals as DR.
        // ROSA LIM.
        db().execute(
            "INSERT INTO Medicare.tbMedSignatory (SignatoryName, Position, isActive) VALUES ('Dr. Rosa "
            "Lim', 'Medical Director', 1)");
        // Adds an empty row only when the table has none, so that the UPDATE after it has a row to
        // change. Without this the authorized beds would be silently lost on an empty table.
        db().execute(
            "INSERT INTO Medicare.tbMedHospital (AuthorizedBeds) SELECT NULL "
            "WHERE NOT EXISTS (SELECT 1 FROM Medicare.tbMedHospital)");
        db().execute("UPDATE Medicare.tbMedHospital SET AuthorizedBeds = '40'");
    }

    // Code 14 as the mandatory report window requests it, printed at once.
    static void requestFront(frmView& w, int option, const QString& start) {
        w.setWhatReport(14);
        w.setReportOption(option);
        // Passed on as the caller wrote it, because the front accepts both 2014/02/01 and
        // 02/01/2014 and the tests use both forms.
        w.setStartDate(start);
        w.setEndDate("02/28/2014");
        // The month travels as a full date in text form and is expected unchanged in the MONTH
        // parameter.
        w.setMonth("02/28/2014");
        w.setDirect(true);
    }
    // Serves codes 15 and 20, which take a start and an end chosen by the caller, both as
    // month/day/year text.
    static void requestPeriod(frmView& w, int code, const QString& start, const QString& end) {
        w.setWhatReport(code);
        w.setStartDate(start);
        w.setEndDate(end);
        // Becomes the ADMINISTRATOR of the back portion. The DOH report does not use it for
        // PREPAREDBY, which names the signed-in user.
        w.setTitle("JUAN P. SANTOS - Hospital Administrator");
        w.setDirect(true);
    }
    static QString fileOf(report::Report& r) { return QFileInfo(r.fileName()).fileName(); }
    // Does nothing unless the environment variable names a folder, so tests can call it freely
    // before their comparisons.
    static void keepPdf(report::Report& r, const QString& name) {
        const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
        if (!folder.isEmpty()) r.writePdf(QDir(folder).filePath(name + ".pdf"));
    }
};

struct FrontCase {
    // Used as the test's name without any change, so it may hold only letters, digits and
    // underscores.
    const char* name;
    const char* site;
    // Option 1 opens the newer front form. The other values tried here, 0, 2 and 7, open the older
    // one.
    int option;
    const char* start;
    // Written to the hospital profile before the request. "4" is shown as "Level 4" and "1" as
    // "Level 1", while "5" and an empty text give no level.
    const char* category;
    const char* file;
    QVariant level;  // CATEGORY as filled; invalid for none
};
void PrintTo(const FrontCase& c, std::ostream* os) { *os << c.name; }

class MandatoryFrontTest : public MandatoryTest, public ::testing::WithParamInterface<FrontCase> {};

}  // namespace

// Checks the choice of form and each particular on its way from the database to the template. Site
// and category are stored before the request, since the window reads them while it loads.
TEST_P(MandatoryFrontTest, OpensTheFrontByOptionAndFillsTheHospitalsParticulars) {
    const FrontCase& c = GetParam();
    context().settings.SiteCode = QString::fromLatin1(c.site);
    // Has no WHERE clause, so it changes whichever profile row the report reads.
    db().execute("UPDATE Medicare.tbMedHospitalProfile SET Category = ?", {QString::fromLatin1(c.category)});
    frmView w;
    requestFront(w, c.option, QString::fromLatin1(c.start));
    request(w);
    EXPECT_EQ(w.windowTitle(), "Mandatory Monthly Hospital Report (Front Portion)");
    report::Report* r = shown(w);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(fileOf(*r), QString::fromLatin1(c.file));
    const auto values = parameterValues(*r);
    // The same day is expected from both written forms of the start, so the comparison is made on
    // dates and not on text.
    EXPECT_EQ(values.value("@STARTDATE").toDate(), QDate(2014, 2, 1));
    EXPECT_EQ(values.value("ENCODER").toString(), "JUAN DELA CRUZ");
    EXPECT_EQ(values.value("SIGNATORY").toString(), "DR. ROSA LIM");
    EXPECT_EQ(values.value("MONTH").toString(), "02/28/2014");
    EXPECT_EQ(values.value("ACCREDITATIONNO").toString(), "H92004567");
    EXPECT_EQ(values.value("HOSPITALNAME").toString(), "SAINT LUKAS GENERAL HOSPITAL");
    EXPECT_EQ(values.value("MUNICIPALITY").toString(), "Davao City");
    // The profile row inserted above names no region. XI goes with the address stored there, Davao
    // City in Davao del Sur.
    EXPECT_EQ(values.value("REGION").toString(), "XI");
    // The two bed counts come from different tables: 40 from the hospital row and 50 from its
    // profile. Their values differ so that a mix-up would show.
    EXPECT_EQ(values.value("DOHAUTHORIZEDBEDS").toString(), "40");
    EXPECT_EQ(values.value("PHICACCREDITEDBEDS").toString(), "50");
    if (c.level.isValid())
        EXPECT_EQ(values.value("CATEGORY").toString(), c.level.toString());
    else
        EXPECT_TRUE(values.value("CATEGORY").toString().isEmpty())
            << values.value("CATEGORY").toString().toStdString();
}

// Covers both forms, both ways of writing the start, a category with a level and one without, and
// two named sites, with one case for several of these at once.
INSTANTIATE_TEST_SUITE_P(
    Options, MandatoryFrontTest,
    ::testing::Values(FrontCase{"new_form_from_the_mandatory_window", "", 1, "2014/02/01", "4",
                                "MandatoryReportNewFrontNew.rpt", QStringLiteral("Level 4")},
                      FrontCase{"older_form_at_a_site", "QEL", 2, "2014/02/01", "1",
                                "MandatoryReportNewFront.rpt", QStringLiteral("Level 1")},
                      FrontCase{"no_option", "", 0, "02/01/2014", "5", "MandatoryReportNewFront.rpt",
                                QVariant()},
                      FrontCase{"older_window_date_form", "ZURB", 7, "02/01/2014", "",
                                "MandatoryReportNewFront.rpt", QVariant()}),
    [](const ::testing::TestParamInfo<FrontCase>& p) { return std::string(p.param.name); });

// Needs no fixture, because the rule works on text alone. Year-first and month-first dates are
// both read, single digits are accepted, and a time after the date is dropped.
TEST(MandatoryRules, ReadsTheStartInTheFormsItsWindowsWrite) {
    EXPECT_EQ(reportviewer::mandatoryStartDate("2014/02/01"), QDate(2014, 2, 1));
    EXPECT_EQ(reportviewer::mandatoryStartDate("2014/2/1"), QDate(2014, 2, 1));
    EXPECT_EQ(reportviewer::mandatoryStartDate("02/01/2014"), QDate(2014, 2, 1));
    EXPECT_EQ(reportviewer::mandatoryStartDate("2014-02-01 00:00:00"), QDate(2014, 2, 1));
    // Each of these must give an invalid date, not a nearby valid one: nothing at all, a
    // thirteenth month, a 30th of February, and a word.
    for (const char* bad : {"", "2014/13/01", "02/30/2014", "February"})
        EXPECT_FALSE(reportviewer::mandatoryStartDate(bad).isValid()) << bad;
}

TEST_F(MandatoryTest, AStartThatIsNoDateIsToldQuotedAndNothingIsShown) {
    frmView w;
    requestFront(w, 1, "2014/02/31");
    // Both expectations are set before the window is shown, since that call returns only when the
    // window has closed.
    responder_.expectModal("frmView", {});
    responder_.expectMessage("\"2014/02/31\"");
    ui::showModal(w);
    EXPECT_EQ(shown(w), nullptr);
    // Direct printing was asked for, so this also shows that the refused date stops the request
    // before anything goes to the printer.
    EXPECT_TRUE(printed().isEmpty());
}

TEST_F(MandatoryTest, TheFrontPrintsTheMonthsCensus) {
    frmView w;
    requestFront(w, 1, "2014/02/01");
    request(w);
    report::Report* r = shown(w);
    ASSERT_NE(r, nullptr);
    keepPdf(*r, "frmView-code-14-1");
    // The file name joins the template's name and a number. Comparing the whole list also proves
    // that nothing else was printed.
    EXPECT_EQ(printed(), QStringList{"MandatoryReportNewFrontNew-1.pdf"});
    testing_support::expectGolden(r->dumpText(), REPORTVIEWER_GOLDEN_DIR, "mandatory-front-new-2014-02.txt");
}

TEST_F(MandatoryTest, TheBackPrintsThePeriodsSavedSectionsWithoutTheGroupTree) {
    frmView w;
    requestPeriod(w, 15, "02/01/2014", "02/28/2014");
    request(w);
    EXPECT_EQ(w.windowTitle(), "Mandatory Monthly Hospital Report (Back Portion)");
    report::Report* r = shown(w);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(fileOf(*r), "MandatoryReportBackNEW.rpt");
    EXPECT_FALSE(w.CRViewer1->ShowGroupTree());
    const auto values = parameterValues(*r);
    EXPECT_EQ(values.value("ADMINISTRATOR").toString(), "JUAN P. SANTOS - Hospital Administrator");
    // Each of the seven sections gets the period and nothing else; its tables log on as the user.
    for (const char* name :
         {"Top10CausesofConfinemet.rpt", "Top10Procedures.rpt", "SurgicalSterilization.rpt",
          "ObstetricalProcedure.rpt", "CeasarianSection.rpt", "MortalityCensus.rpt", "Top5Referrals.rpt"}) {
        // Opens each section by its template name, which has to match the spelling stored in the
        // back portion, odd letters included.
        report::Report& sub = r->OpenSubreport(name);
        const auto subValues = parameterValues(sub);
        // Exactly two parameters: one more would mean that a value meant for the main report had
        // been handed down to the section.
        EXPECT_EQ(subValues.size(), 2) << name;
        EXPECT_EQ(subValues.value("@STARTDATE").toDate(), QDate(2014, 2, 1)) << name;
        EXPECT_EQ(subValues.value("@ENDDATE").toDate(), QDate(2014, 2, 28)) << name;
        // The section's tables carry their own log-on, apart from the main report's, so the user
        // is checked in each of them.
        for (const auto& table : sub.Tables()) EXPECT_EQ(table.user(), "CLERK1") << name;
    }
    keepPdf(*r, "frmView-code-15");
    testing_support::expectGolden(r->dumpText(), REPORTVIEWER_GOLDEN_DIR, "mandatory-back-2014-02.txt");
}

// The period runs to the end of March so that it also takes in claim 2001B, admitted on March 1,
// beside February's claims.
TEST_F(MandatoryTest, TheDOHReportClassifiesThePeriodsClaimsForTheSignedInUser) {
    frmView w;
    requestPeriod(w, 20, "02/01/2014", "03/31/2014");
    request(w);
    EXPECT_EQ(w.windowTitle(), "DOH REPORT");
    report::Report* r = shown(w);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(fileOf(*r), "MedicareYearlyClassification.rpt");
    // Compared with the session's own name; the title set by the helper is a different person, so
    // using that one would fail here.
    EXPECT_EQ(parameterValues(*r).value("PREPAREDBY").toString(), shared::app().userSession().EmployeeName());
    keepPdf(*r, "frmView-code-20");
    testing_support::expectGolden(r->dumpText(), REPORTVIEWER_GOLDEN_DIR, "doh-report-2014-02-03.txt");
}

// A period without admissions or a saved record prints every heading and says so, page by page
// of the three reports, never a blank page.
TEST_F(MandatoryTest, AnEmptyPeriodPrintsItsHeadingsAndSaysSo) {
    struct EmptyCase {
        int code;
        const char* start;
        const char* end;
        const char* golden;
    };
    // June 2010 lies years before the rows added above. The front gets its start with the year
    // first and the other two with the month first, as in the tests with data.
    for (const EmptyCase& c : {EmptyCase{14, "2010/06/01", "06/30/2010", "mandatory-front-empty.txt"},
                               EmptyCase{15, "06/01/2010", "06/30/2010", "mandatory-back-empty.txt"},
                               EmptyCase{20, "06/01/2010", "06/30/2010", "doh-report-empty.txt"}}) {
        frmView w;
        if (c.code == 14)
            requestFront(w, 2, c.start);
        else
            requestPeriod(w, c.code, c.start, c.end);
        request(w);
        report::Report* r = shown(w);
        // Ends the whole test at the first report that fails to open, since the next line reads
        // from it; the code in the message tells which one.
        ASSERT_NE(r, nullptr) << c.code;
        const QStringList dump = r->dumpText();
        EXPECT_TRUE(dump.join('\n').contains("No records for this period.")) << c.code;
        testing_support::expectGolden(dump, REPORTVIEWER_GOLDEN_DIR, c.golden);
    }
}

// The month in hand (the fixture's today is 03/05/2014) counts the still-confined patient's days
// up to today, and its averages over the days gone by.
TEST_F(MandatoryTest, AMonthStillRunningCountsItsDaysUpToToday) {
    // Calls the census procedure directly with the first day of the month and the number of
    // authorized beds, so the figures can be checked without a window or a template.
    const db::Recordset rs = db().call("Medicare..Medic_MandatoryCensus", {"2014-03-01", "40"});
    ASSERT_EQ(rs.recordCount(), 8);
    EXPECT_EQ(rs.at(4, "Item").toText(), "Total patient days");
    // Patient 1004, admitted on February 25 and not yet discharged, is in bed from March 1 to
    // March 5. That makes 5 days with today included, and the other patients seeded above had left
    // before March.
    EXPECT_EQ(rs.at(4, "NONNHIP").toDouble(), 5);
    // The 5 patient days spread over the 5 days gone by give 1 a day; dividing by all 31 days of
    // March would give about 0.16.
    EXPECT_EQ(rs.at(5, "NONNHIP").toDouble(), 1);
    // As a percentage: 5 / (40 x 5) = 0.025, which is 2.5.
    EXPECT_EQ(rs.at(7, "NONNHIP").toDouble(), 2.5);  // 5 days of 40 beds over 5 days
}
