// The logbooks and daily lists of the first report window: which template each code opens under
// which caption with which values, what they print, and the logbook preparation.
#include <QDir>
#include <QFile>
#include <QScreen>
#include <algorithm>
#include <functional>

#include "ReportFixture.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "reportviewer/clsSummary.h"
#include "reportviewer/frmView.h"
#include "shared/AppContext.h"
#include "support/Golden.h"

using reportviewer::frmView;

namespace {

// February 2014 at the fixture hospital: two in-patient claims (one of O'BRIEN), an emergency-room
// visit with its claim, the work rows of the laboratory logbook and of the daily deductions of two
// clerks, a day's discharges, and payments of two member types.
const char* kLogbookHospital = R"(
UPDATE Medicare.tbMedPatient SET LastName = 'DELA CRUZ', FirstName = 'MARIA', MiddleName = 'SANTOS',
    MemberType = '1', MemberNumber = '19-000123456-7', DcrDate = '2014-02-13 10:00:00' WHERE IDNum = '1001';
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, Town, Province)
    VALUES ('H0002', 'O''BRIEN', 'PATRICK', 'LIM', 'M', '1950-03-01 00:00:00', 'PASIG', 'METRO MANILA');
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, AttendingDoctor1)
    VALUES ('1002', 'H0002', '2014-02-12 21:15:00', '2014-02-20 09:00:00', '305-B', 'D001');
INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, FinalDiagnosis) VALUES
    ('1001', 'FEVER', 'DENGUE FEVER'), ('1002', 'CHEST PAIN', 'ACUTE MYOCARDIAL INFARCTION');
INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, ERNum)
    VALUES ('2002B', 'H0002', '2014-02-15 02:40:00', '2014-02-15 06:00:00', 'ER-0077');
INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, MiddleName, MemberType, MemberNumber,
    AdmDate, DcrDate) VALUES
    ('1002', 'H0002', 'O''BRIEN', 'PATRICK', 'LIM', '5', '02-000765432-1', '2014-02-12 21:15:00', '2014-02-20 09:00:00'),
    ('2002B', 'H0002', 'O''BRIEN', 'PATRICK', 'LIM', '5', '02-000765432-1', '2014-02-15 02:40:00', '2014-02-15 06:00:00');
INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR) VALUES
    ('1002', 3200, 5100.5, 1800, 0), ('2002B', 0, 350, 0, 0);
INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) VALUES ('1002', 'D001', 'P', 6000, 2400);
INSERT INTO Medicare.tbMedRepLogBook (UserID, Kind, LineNo, IDNum, PatientName, TransDate, RefNum, ItemID, Quantity, Amount)
VALUES
    ('CLERK1', 'LAB', 1, '1001', 'DELA CRUZ, MARIA', '2014-02-10 11:00:00', 'LB-310', 'CBC', 1, 350),
    ('CLERK1', 'LAB', 2, '1002', 'O''BRIEN, PATRICK', '2014-02-13 07:30:00', 'LB-322', 'TROPONIN I', 1, 1450),
    ('SUPER1', 'LAB', 1, '9999', 'NOT MINE, EITHER', '2014-02-11 08:00:00', 'LB-999', 'FBS', 1, 150);
INSERT INTO Medicare.tbMedRepDailyMedicare (UserID, IDNum, PatientName, PatientType, MemberType, AdmDate, DcrDate,
    RoomBoard, Drugs, Others, OperatingRoom, Deduction) VALUES
    ('CLERK1', '1001', 'DELA CRUZ, MARIA SANTOS', 'I', '1', '2014-02-10 08:30:00', '2014-02-13 10:00:00', 1200, 2500, 800, 1000, 5500),
    ('CLERK1', '2002B', 'O''BRIEN, PATRICK LIM', 'O', '5', '2014-02-15 02:40:00', '2014-02-15 06:00:00', 0, 350, 0, 0, 350),
    ('SUPER1', '1002', 'O''BRIEN, PATRICK LIM', 'I', '5', '2014-02-12 21:15:00', '2014-02-20 09:00:00', 3200, 5100.5, 1800, 0, 10100.5);
INSERT INTO Patient_Data.tbAdmDailyDischarges (DischargeDay, IDNum, HospNum, PatientName, AdmDate, DcrDate, RoomID, MedicareType)
VALUES
    ('2014-02-20', '1002', 'H0002', 'O''BRIEN, PATRICK LIM', '2014-02-12 21:15:00', '2014-02-20 09:00:00', '305-B', 'SPM'),
    ('2014-02-13', '1001', 'H0001', 'DELA CRUZ, MARIA SANTOS', '2014-02-10 08:30:00', '2014-02-13 10:00:00', '201-A', 'EPM');
INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, DatePaid, Amount, Tax) VALUES
    ('1001', 'OR-5001', '2014-02-25 00:00:00', 5000, 100),
    ('1002', 'OR-5002', '2014-02-26 00:00:00', 9800, 196);
)";

// Seeds the February 2014 hospital on top of what the base fixture has already stored: the
// script's first statement updates claim 1001, so that row has to exist before this constructor
// body runs. Test suites below that derive from this class get the same starting rows for each
// test.
class LogbookFixture : public ReportFixture {
  protected:
    LogbookFixture() {
        db().executeScript(QString::fromUtf8(kLogbookHospital), QStringLiteral("logbook fixture"));
        // The summary is one shared object that outlives a window, and the code 35 print case
        // fills it. Putting a blank one in place for each test lets the case "before any summary"
        // find empty strings whatever ran earlier.
        reportviewer::Summary() = reportviewer::clsSummary();
    }
    // Fills the period as month/day/year text, the form in which the window receives its dates. It
    // sets nothing but the two dates; code, report type and user stay with the caller.
    static void february(frmView& w) {
        w.setStartDate("02/01/2014");
        w.setEndDate("02/28/2014");
    }
    // Counts the user's prepared rows of all periods together, not just of the one last asked for.
    // The preparation test relies on this: a row moved to January still counts beside February's
    // three.
    int preparedRows(const QString& user) {
        return db()
            .query("SELECT count(*) AS n FROM Medicare.tbMedRepInsurerLogBook WHERE UserID = ?", {user})["n"]
            .toInt();
    }
    // A request whose load fails with a message holding `message`.
    void requestFailing(frmView& w, const QString& message) {
        // The expectation has to be registered before the window is shown, because showing it
        // modally does not return until the window closes. The responder finds the window by its
        // object name and then waits for the message.
        responder_.expectModal(w.objectName(), {}).expectMessage(message);
        ui::showModal(w);
    }
    // Gives the printed text as one string with line breaks, so a test can search across lines.
    // Without a report it gives an empty string, which makes a later search for a heading fail
    // instead of reading through a null pointer.
    QString dump(frmView& w) {
        report::Report* r = shown(w);
        return r ? r->dumpText().join('\n') : QString();
    }
};

// Sets the site in the application's shared settings, not in one window. It must come before the
// request, and it holds for later windows of the same test until it is set again.
void logbookSite(const char* code) { shared::app().settings.SiteCode = QString::fromLatin1(code); }

// ---- Code x ReportType x site: caption, template, values.

struct LogbookCase {
    // Serves three times: in failure messages, as the name of the PDF, and, with other characters
    // turned into underscores, as the test's name. It therefore has to stay unique even after that
    // replacement.
    const char* name;
    int code;
    int reportType;
    const char* site;
    // May be left empty, as for code 35, when the request needs nothing beyond its code and report
    // type.
    std::function<void(frmView&)> setup;
    QString caption;
    QString file;
    // Parameters left out of this map are not checked. A name listed here that the template does
    // not declare fails the test, even when its value is kUnfilled.
    QMap<QString, QVariant> expected;  // declared name -> value; an invalid QVariant: left unfilled
    // The first part of each table's location, before the dot. It is compared with regard to case,
    // so "Medicare" and the "MEDICARE" of the daily admissions are different values.
    QString logOn = QStringLiteral("Medicare");
};

// A default QVariant is invalid, which the test reads as "declared by the template, but given no
// current value". That differs from an empty string or zero, which count as filled.
const QVariant kUnfilled;

// Builds one row for each combination of code, report type and site that matters. A site or type
// that falls back to a general rule has its row beside the special ones, such as code 7 with types
// 0 and 4.
std::vector<LogbookCase> logbookCases() {
    // The common request. The count "12a" shows that leading digits are read, giving 12.0, and the
    // user "SOMEONE" shows which codes take the signed-in CLERK1 instead of the requested user.
    // Later cases capture this function by copy, since they outlive the call that builds them.
    const auto period = [](frmView& w) {
        w.setStartDate("02/01/2014");
        w.setEndDate("02/28/2014");
        w.setStartCount("12a");
        w.setUserID("SOMEONE");
    };
    return {
        {"code 6 first part",
         6,
         1,
         "",
         [](frmView& w) { w.setMonth(" February 2014"); },
         "LogBook (First Part)",
         "LogBook.rpt",
         {{"@USERID", "CLERK1"}, {"MONTH", " February 2014"}, {"STARTDATE", kUnfilled}}},
        {"code 6 any other type is the second part",
         6,
         0,
         "",
         [](frmView& w) { w.setMonth("February 2014"); },
         "LogBook (Second Part)",
         "LogBook2.rpt",
         {{"@USERID", "CLERK1"}, {"@STARTDATE", kUnfilled}}},
        {"code 25 first part",
         25,
         1,
         "DEMO",
         period,
         "LogBook (First Part)",
         "LogBook.rpt",
         {{"@USERID", "CLERK1"},
          {"STARTCOUNT", 12.0},
          {"@STARTDATE", "02/01/2014"},
          {"@ENDDATE", "02/28/2014"},
          {"STARTDATE", kUnfilled},
          {"MONTH", kUnfilled}}},
        {"code 25 at ZURB names the dates without the at sign",
         25,
         1,
         "ZURB",
         period,
         "LogBook (First Part)",
         "LogBook.rpt",
         {{"STARTDATE", "02/01/2014"}, {"ENDDATE", "02/28/2014"}, {"@STARTDATE", kUnfilled}}},
        {"code 25 at HOBEX",
         25,
         1,
         "HOBEX",
         period,
         "LogBook (First Part)",
         "LogBook.rpt",
         {{"@STARTDATE", "02/01/2014"}, {"STARTDATE", kUnfilled}}},
        {"code 25 second part at QEL",
         25,
         3,
         "QEL",
         period,
         "LogBook (Second Part)",
         "LogBook2.rpt",
         {{"STARTDATE", "02/01/2014"}, {"STARTCOUNT", 12.0}}},
        {"code 25 with an empty starting count",
         25,
         1,
         "",
         [period](frmView& w) {
             // The common values go in first, so that the next line can replace one of them; in
             // the other order the override would be lost.
             period(w);
             // An empty count is still filled in, as 0.0; the parameter is not left without a
             // value.
             w.setStartCount("");
         },
         "LogBook (First Part)",
         "LogBook.rpt",
         {{"STARTCOUNT", 0.0}}},
        {"code 26",
         26,
         1,
         "DEMO",
         [period](frmView& w) {
             period(w);
             // Arrives in the template as the number 41.0 under PREVIOUSMONTH.
             w.setPreviousMonth(41);
             // Given on purpose at a site that does not use it: SIGNATORY is expected to stay
             // unfilled here, while the same value is filled in at YUB.
             w.setSignatory("DR. JUAN REYES");
         },
         "Summary LogBook",
         "Summary_LogBook.rpt",
         {{"STARTCOUNT", 12.0},
          {"@STARTDATE", "02/01/2014"},
          {"PREVIOUSMONTH", 41.0},
          {"@USERID", kUnfilled},
          {"SIGNATORY", kUnfilled},
          {"CURRENTDISCH", kUnfilled}}},
        {"code 26 at YUB",
         26,
         1,
         "YUB",
         [period](frmView& w) {
             period(w);
             // At YUB the signatory and the signed-in user are filled in. CURRENTDISCH is expected
             // as 0.0 though this request sets no such count.
             w.setSignatory("DR. JUAN REYES");
         },
         "Summary LogBook",
         "Summary_LogBook.rpt",
         {{"@USERID", "CLERK1"}, {"SIGNATORY", "DR. JUAN REYES"}, {"CURRENTDISCH", 0.0}}},
        {"code 7 laboratory",
         7,
         1,
         "",
         [period](frmView& w) {
             period(w);
             // Goes to the parameter the laboratory template names "Enter Month & Year"; the key
             // in the expected map must match that spelling, spaces included.
             w.setMonth("February 2014");
         },
         "Laboratory Logbook",
         "LabLogBook.rpt",
         {{"USERID", "CLERK1"},
          {"STARTCOUNT", 12.0},
          {"Enter Month & Year", "February 2014"},
          {"STARTDATE", "02/01/2014"},
          {"ENDDATE", "02/28/2014"}}},
        {"code 7 X-ray", 7, 2, "", period, "X-Ray Logbook", "XrayLogBook.rpt", {{"USERID", "CLERK1"}}},
        {"code 7 type 0 is the operating room",
         7,
         0,
         "",
         period,
         "Operating Room Logbook",
         "ORLogBook.rpt",
         {}},
        {"code 7 type 4 is the operating room",
         7,
         4,
         "",
         period,
         "Operating Room Logbook",
         "ORLogBook.rpt",
         {}},
        {"code 12 reads the requested user",
         12,
         0,
         "",
         period,
         "Daily Medicare Deductions",
         "DailyMedicareActual.rpt",
         {{"USERID", "SOMEONE"}, {"STARTDATE", QDateTime(QDate(2014, 2, 1), QTime())}}},
        {"code 13",
         13,
         0,
         "",
         [period](frmView& w) {
             period(w);
             // The member type is handed on as the text "0", while the agency set on the next line
             // becomes the report's MEMBERTITLE.
             w.setMedicType("0");
             w.setAgency("ALL");
         },
         "Payment Summary",
         "PaymentSummary.rpt",
         {{"@MEMBERTYPE", "0"}, {"MEMBERTITLE", "ALL"}}},
        {"code 16",
         16,
         0,
         "",
         period,
         "Patient with Medicare Claims (Daily Discharges)",
         "ReportPHICPatientsWithClaims.rpt",
         {{"@ENDDATE", QDateTime(QDate(2014, 2, 28), QTime())}}},
        {"code 19",
         19,
         0,
         "",
         period,
         "Patient with Medicare Claims (Daily Discharges)",
         "ReportPHICPatientsWithClaims_Formated.rpt",
         {{"@STARTDATE", QDateTime(QDate(2014, 2, 1), QTime())}}},
        {"code 34 admissions",
         34,
         1,
         "",
         period,
         "Admission Logbook",
         "PHICLogbook_Admission.rpt",
         {{"@STARTDATE", "02/01/2014"}},
         "REPORTS"},
        {"code 34 emergency room",
         34,
         2,
         "",
         period,
         "Emergency Room Logbook",
         "PHICLogbook_EmergencyRoom.rpt",
         {{"@ENDDATE", "02/28/2014"}},
         "REPORTS"},
        {"code 34 daily admissions",
         34,
         3,
         "",
         [period](frmView& w) {
             period(w);
             // The two start values are filled in one lower than requested: a first case of "1"
             // gives CASESTART 0.0, and a first page of "1" gives PAGESTART 0.0.
             w.setStartCount("1");
             w.setPageCount("1");
         },
         "Admission Logbook",
         "DailyAdmissionLogbook.rpt",
         {{"PAGESTART", 0.0}, {"CASESTART", 0.0}},
         "MEDICARE"},
        {"code 34 daily admissions without a page count",
         34,
         3,
         "",
         [period](frmView& w) {
             period(w);
             w.setStartCount("101");
             // An empty page count is read as zero and then lowered by one like any other, which
             // gives -1.0. The case count of "101" beside it gives 100.0.
             w.setPageCount("");
         },
         "Admission Logbook",
         "DailyAdmissionLogbook.rpt",
         {{"PAGESTART", -1.0}, {"CASESTART", 100.0}},
         "MEDICARE"},
        {"code 35 before any summary",
         35,
         0,
         "",
         {},
         "Summary of Activities for the Month",
         "SummaryOfActivitiesForTheMonth.rpt",
         {{"MONTH", ""}, {"DIRECTOR", ""}, {"REMAINING", ""}}},
        {"code 43",
         43,
         0,
         "",
         [](frmView& w) { w.setStartDate("02/20/2014"); },
         "DAILY DISCHARGES",
         "DailyDischargeList.rpt",
         {{"REPORTDATE", QDateTime(QDate(2014, 2, 20), QTime())}},
         "Patient_Data"},
    };
}

// GoogleTest finds this function through the namespace of its argument, so it has to stay in the
// same namespace as the struct. Without it a failing case would be shown as raw bytes.
void PrintTo(const LogbookCase& c, std::ostream* os) { *os << c.name; }

// Joins the seeded fixture with a case parameter, so that each row of the table runs as a test of
// its own and builds the fixture anew.
class LogbookCodesTest : public LogbookFixture, public ::testing::WithParamInterface<LogbookCase> {};

}  // namespace

// Opens one request and checks it from the outside in: window title, template path, parameter
// values, then the tables' log-on. Site, code and report type are set before the case's own setup,
// and the request comes last because it reads them all.
TEST_P(LogbookCodesTest, OpensItsTemplateUnderItsCaptionWithItsValues) {
    const LogbookCase& c = GetParam();
    logbookSite(c.site);
    frmView w;
    w.setWhatReport(c.code);
    w.setReportType(c.reportType);
    // Calling an empty std::function throws, and the code 35 case has none.
    if (c.setup) c.setup(w);
    request(w);
    EXPECT_EQ(w.windowTitle(), c.caption);
    report::Report* r = shown(w);
    ASSERT_NE(r, nullptr);
    // Both paths are cleaned before the comparison, so a doubled slash or a "." in one of them
    // does not count as a difference.
    EXPECT_EQ(QDir::cleanPath(r->fileName()),
              QDir::cleanPath(QDir(programFolder()).filePath("Reports/" + c.file)));
    for (auto it = c.expected.begin(); it != c.expected.end(); ++it) {
        // Looks for the declared name exactly as written. "@STARTDATE" and "STARTDATE" are
        // separate parameters, and several cases expect one of them filled and the other not.
        auto field = std::find_if(r->ParameterFields().begin(), r->ParameterFields().end(),
                                  [&](const auto& p) { return p.ParameterFieldName() == it.key(); });
        // Has to be an ASSERT: it leaves the test when the name is not declared, and the lines
        // below would otherwise read through the end iterator.
        ASSERT_NE(field, r->ParameterFields().end()) << it.key().toStdString();
        // An unfilled parameter is checked by its lack of a current value, not by comparing
        // values, since a filled but empty value would be a different result.
        if (!it.value().isValid())
            EXPECT_FALSE(field->hasCurrentValue()) << it.key().toStdString();
        else
            EXPECT_EQ(field->value(), it.value()) << it.key().toStdString();
    }
    for (const auto& table : r->Tables()) EXPECT_TRUE(table.Location().startsWith(c.logOn + "."));
    // The report reads its rows without a fault.
    EXPECT_FALSE(r->dumpText().isEmpty());
    // The printed pages, for a developer to look at.
    const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
    // Pages are written only when the environment variable names a folder, so an ordinary run
    // leaves no files from here.
    if (!folder.isEmpty())
        r->writePdf(QDir(folder).filePath(QStringLiteral("logbook-%1.pdf").arg(QString::fromLatin1(c.name))));
}

INSTANTIATE_TEST_SUITE_P(Logbooks, LogbookCodesTest, ::testing::ValuesIn(logbookCases()),
                         [](const ::testing::TestParamInfo<LogbookCase>& param) {
                             QString n = QString::fromLatin1(param.param.name);
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name. "code 25 at HOBEX" becomes "code_25_at_HOBEX", and "code 7
                             // X-ray" becomes "code_7_X_ray".
                             for (QChar& ch : n)
                                 if (!ch.isLetterOrNumber()) ch = '_';
                             return n.toStdString();
                         });

// ---- What each prints from the fixture, against its reference dump.

namespace {

struct PrintCase {
    // Names the reference file: "daily-deductions" is compared with logbooks-daily-deductions.txt.
    // The same text names the PDF and, with its hyphens replaced, the test.
    const char* golden;
    int code;
    int reportType;
    // Must be given for each print case, because the test calls it without checking for an empty
    // one.
    std::function<void(frmView&)> setup;
};

std::vector<PrintCase> printCases() {
    // Unlike the fixture's function of the same name, this one also sets the starting count, the
    // month and the user. A change to any of them alters the printed text and so the reference
    // dumps.
    const auto february = [](frmView& w) {
        w.setStartDate("02/01/2014");
        w.setEndDate("02/28/2014");
        w.setStartCount("7");
        w.setMonth("February 2014");
        w.setUserID("CLERK1");
    };
    // Type 1 is named by the hospital's list; type 5, which the list lacks, prints its code.
    const auto namedTypeOne = [february](frmView& w) {
        february(w);
        // The row has to be stored before the request, since the report looks up the type's name
        // when it loads. INSERT OR REPLACE works whether or not the list already holds code 1.
        shared::app().db().execute(
            "INSERT OR REPLACE INTO Medicare.tbmedtype (code, Name) VALUES (1, 'EMPLOYED - PRIVATE')");
    };
    return {
        {"logbook-first-part", 25, 1, namedTypeOne},
        {"logbook-second-part", 25, 2, february},
        {"logbook-of-the-month", 6, 1, [](frmView& w) { w.setMonth(" February 2014"); }},
        {"summary-logbook", 26, 1,
         [february](frmView& w) {
             february(w);
             // The count carried over from the month before; it is set after the common values,
             // and the other logbooks here leave it alone.
             w.setPreviousMonth(3);
         }},
        {"laboratory-logbook", 7, 1, february},
        {"daily-deductions", 12, 0, february},
        {"payment-summary", 13, 0,
         [february](frmView& w) {
             february(w);
             // Type "0" takes in both payments of the fixture, that of member type 1 and that of
             // member type 5.
             w.setMedicType("0");
             w.setAgency("ALL");
         }},
        {"patients-with-claims", 16, 0, namedTypeOne},
        {"patients-with-claims-formatted", 19, 0, namedTypeOne},
        {"admission-logbook", 34, 1, namedTypeOne},
        {"emergency-room-logbook", 34, 2, namedTypeOne},
        {"daily-admission-logbook", 34, 3,
         [february](frmView& w) {
             february(w);
             // Replaces the common count of 7. By the rule checked in the code cases, first case
             // 120 and first page 15 reach the template as CASESTART 119 and PAGESTART 14.
             w.setStartCount("120");
             w.setPageCount("15");
             // The type is named from the hospital's list; a code the list lacks prints as it is.
             shared::app().db().execute(
                 "INSERT OR REPLACE INTO Medicare.tbmedtype (code, Name) VALUES (1, 'EMPLOYED - PRIVATE')");
         }},
        {"daily-discharges", 43, 0, [](frmView& w) { w.setStartDate("02/20/2014"); }},
        {"summary-of-activities", 35, 0,
         [](frmView&) {
             // Code 35 takes its figures from the shared summary, not from the window, so the
             // window argument stays unnamed. This runs in the test body, after the fixture's
             // constructor has blanked the summary.
             reportviewer::clsSummary& s = reportviewer::Summary();
             s.setMonth(" February 2014");
             // As the window computes them: 16 members and 2 others discharged, 18 in all;
             // 4 + 30 - 18 remain.
             s.setPrevMonth("4");
             s.setAdmitted("30");
             s.setNHIP("16");
             s.setDischarged("2");
             s.setTotalDischarges("18");
             // Handed over as ready text. Nothing in this setup works the balance out, so a change
             // to one of the figures above has to be carried through here by hand.
             s.setRemaining("16");
             s.setDirector("DR. JUAN O'NEIL");
         }},
    };
}

void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.golden; }

class LogbookPrintTest : public LogbookFixture, public ::testing::WithParamInterface<PrintCase> {};

}  // namespace

// Prints each case straight away and compares the text of its pages with a stored reference. The
// site is not set here, so these cases run under whatever site the fixture starts with.
TEST_P(LogbookPrintTest, PrintsAsItsReference) {
    const PrintCase& c = GetParam();
    frmView w;
    w.setWhatReport(c.code);
    w.setReportType(c.reportType);
    c.setup(w);
    // Asks for printing without a click in the viewer; the count of printed files below depends on
    // it.
    w.setDirect(true);
    request(w);
    ASSERT_NE(shown(w), nullptr);
    // Exactly one print job: a second one would mean that a single request printed the report
    // twice.
    EXPECT_EQ(printed().size(), 1);
    testing_support::expectGolden(shown(w)->dumpText(), REPORTVIEWER_GOLDEN_DIR,
                                  QStringLiteral("logbooks-%1.txt").arg(QLatin1String(c.golden)));
    // Beside the dumps, the printed pages, for a developer to look at.
    const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
    if (!folder.isEmpty()) shown(w)->writePdf(QDir(folder).filePath(QLatin1String(c.golden) + ".pdf"));
}

INSTANTIATE_TEST_SUITE_P(Logbooks, LogbookPrintTest, ::testing::ValuesIn(printCases()),
                         [](const ::testing::TestParamInfo<PrintCase>& param) {
                             // These names hold hyphens as their only special characters, so
                             // replacing them is enough for GoogleTest: "payment-summary" becomes
                             // "payment_summary".
                             QString n = QString::fromLatin1(param.param.golden);
                             n.replace('-', '_');
                             return n.toStdString();
                         });

// ---- A period without records prints its headings and says so.

TEST_F(LogbookFixture, AnEmptyPeriodPrintsItsHeadingsAndSaysSo) {
    struct Empty {
        int code;
        int reportType;
        const char* heading;
    };
    // Pairs each code and report type with the heading that must appear even when no row is found.
    // Codes 16 and 19 use different templates but share one heading.
    const Empty cases[] = {{25, 1, "MEDICARE LOGBOOK (FIRST PART)"},
                           {25, 2, "MEDICARE LOGBOOK (SECOND PART)"},
                           {26, 1, "SUMMARY OF THE MEDICARE LOGBOOK"},
                           {7, 2, "X-RAY LOGBOOK OF MEDICARE PATIENTS"},
                           {13, 0, "PAYMENT SUMMARY"},
                           {16, 0, "PATIENTS WITH MEDICARE CLAIMS (DAILY DISCHARGES)"},
                           {19, 0, "PATIENTS WITH MEDICARE CLAIMS (DAILY DISCHARGES)"},
                           {34, 1, "ADMISSION LOGBOOK OF MEDICARE PATIENTS"},
                           {34, 2, "EMERGENCY ROOM LOGBOOK OF MEDICARE PATIENTS"},
                           {34, 3, "ADMISSION LOGBOOK"},
                           {43, 0, "DAILY DISCHARGES"}};
    for (const Empty& c : cases) {
        // Names the failing case as one number, the code followed by the report type: code 34 with
        // type 3 shows as 343. This stays unambiguous while the types are single digits.
        SCOPED_TRACE(c.code * 10 + c.reportType);
        frmView w;
        w.setWhatReport(c.code);
        w.setReportType(c.reportType);
        // A month one year before the rows the logbook script adds, so the period alone keeps them
        // out.
        w.setStartDate("01/01/2013");
        w.setEndDate("01/31/2013");
        // Zero takes in every member type in the payment summary, so an empty result there comes
        // from the dates and not from the type.
        w.setMedicType("0");
        request(w);
        const QString text = dump(w);
        EXPECT_TRUE(text.contains(c.heading)) << text.toStdString();
        EXPECT_TRUE(text.contains("No records for this period.")) << text.toStdString();
        EXPECT_TRUE(text.contains("Page 1")) << text.toStdString();
    }
    // The daily deductions of a user without rows.
    frmView w;
    // Code 12 reads the requested user instead of the signed-in one. February does hold rows for
    // CLERK1 and SUPER1, so the user name is what leaves this list empty.
    w.setWhatReport(12);
    w.setUserID("NOBODY");
    february(w);
    request(w);
    EXPECT_TRUE(dump(w).contains("No records for this period."));
}

// ---- The logbook preparation.

TEST_F(LogbookFixture, ThePreparedLogbookPrintsTheRowsTheClaimsGiveElsewhere) {
    // Prints the first-part logbook at the given site through a new window each time. Site, period
    // and count aside, nothing differs between calls, so two results can be compared as whole
    // texts.
    const auto print = [this](const char* at) {
        logbookSite(at);
        frmView w;
        w.setWhatReport(25);
        w.setReportType(1);
        w.setStartCount("1");
        february(w);
        request(w);
        return dump(w);
    };
    const QString fromClaims = print("DEMO");
    // At DEMO the logbook is read straight from the claims and no rows are stored. This has to be
    // checked before the next print, which does store some.
    EXPECT_EQ(preparedRows("CLERK1"), 0);
    const QString prepared = print("QEL");
    // The three rows are the claims discharged in February: 1001 on the 13th, 2002B on the 15th
    // and 1002 on the 20th.
    EXPECT_EQ(preparedRows("CLERK1"), 3);
    EXPECT_EQ(prepared, fromClaims);
    EXPECT_TRUE(prepared.contains("O'BRIEN, PATRICK LIM"));
    // Preparing again replaces the period's rows; another period's stay.
    print("HOBEX");
    // Still three and not six: a second preparation for the same user and period takes the place
    // of the first.
    EXPECT_EQ(preparedRows("CLERK1"), 3);
    // Moves one of the three rows into January, which leaves two for February. The next
    // preparation replaces those two with three and leaves the January row alone, so the count
    // becomes 3 + 1 = 4.
    db().execute(
        "UPDATE Medicare.tbMedRepInsurerLogBook SET StartDate = '2014-01-01', EndDate = '2014-01-31' "
        "WHERE LineNo = 1");
    print("QEL");
    EXPECT_EQ(preparedRows("CLERK1"), 4);
    // The logbook of a month, which prepares nothing, reads the claims where no rows were prepared.
    db().execute("DELETE FROM Medicare.tbMedRepInsurerLogBook");
    frmView month;
    month.setWhatReport(6);
    month.setReportType(1);
    month.setMonth("February 2014");
    request(month);
    // With the prepared rows deleted above, the figure can only come from the claims themselves.
    EXPECT_TRUE(dump(month).contains("Claims: 3"));
    // At YUB the summary prepares too, and reads what it prepared.
    db().execute("DELETE FROM Medicare.tbMedRepInsurerLogBook");
    logbookSite("YUB");
    frmView summary;
    // The report type is left at its default here; the site and the code are what this request
    // sets to reach the summary.
    summary.setWhatReport(26);
    february(summary);
    request(summary);
    EXPECT_EQ(preparedRows("CLERK1"), 3);
    // The fixture holds two claims of member type 5, namely 1002 and 2002B. The leading line break
    // ties the match to the start of a line, so a type ending in 5 would not pass.
    EXPECT_TRUE(dump(summary).contains("\n5 | 2 |")) << dump(summary).toStdString();
}

TEST_F(LogbookFixture, AFailingPreparationIsToldAndKeepsTheEarlierRows) {
    logbookSite("QEL");
    // Prepares a first set by calling the procedure directly, so the failing request below has
    // earlier rows that it could lose.
    db().call("Medicare..MedicRep_LogBook", {"02/01/2014", "02/28/2014", "CLERK1"});
    ASSERT_EQ(preparedRows("CLERK1"), 3);
    // Refuses claim 1002 alone, so the preparation can break off partway. RAISE(ABORT) undoes just
    // the failing statement; for the count to stay at three, whatever the preparation removed or
    // added before it has to be rolled back as well.
    db().executeScript(
        "CREATE TEMP TRIGGER refuseLogbook BEFORE INSERT ON tbMedRepInsurerLogBook "
        "WHEN NEW.IDNum = '1002' BEGIN SELECT RAISE(ABORT, 'the disk is full'); END;");
    frmView w;
    w.setWhatReport(25);
    w.setReportType(1);
    february(w);
    requestFailing(w, "the disk is full");
    EXPECT_EQ(shown(w), nullptr);
    EXPECT_EQ(preparedRows("CLERK1"), 3);
    // A period that is no date is named.
    w.setStartDate("02/31/2014");
    // February has no 31st, and the message quotes the text as entered. The trigger is still in
    // place, so getting this message shows that the date is refused before claim 1002 is written.
    requestFailing(w, "\"02/31/2014\" is no date");
    EXPECT_EQ(preparedRows("CLERK1"), 3);
}

// ---- Bad input and the payment summary's member type.

TEST_F(LogbookFixture, ThePaymentSummaryReadsTypeZeroOrNoneAsEveryMemberType) {
    // Runs the payment summary for one member type in a new window, so no type carries over from
    // an earlier call.
    const auto summary = [this](const char* type) {
        frmView w;
        w.setWhatReport(13);
        w.setMedicType(type);
        february(w);
        request(w);
        return dump(w);
    };
    // The last entry has blanks around the zero, which must not turn it into an unknown type that
    // matches nothing.
    for (const char* every : {"0", "", " 0 "}) {
        const QString text = summary(every);
        EXPECT_TRUE(text.contains("OR-5001") && text.contains("OR-5002")) << every;
    }
    // Payment OR-5002 belongs to claim 1002 of member type 5, and OR-5001 to claim 1001 of member
    // type 1, so this filter keeps the first and drops the second.
    const QString five = summary("5");
    EXPECT_TRUE(five.contains("OR-5002"));
    EXPECT_FALSE(five.contains("OR-5001"));
}

TEST_F(LogbookFixture, AMissingTemplateOrReportTypeIsToldAndTheWindowStaysUsable) {
    // Takes away just the second-part template. The request still finds its code and type and
    // fails when it comes to load the file, whose name the message must give.
    QFile::remove(QDir(programFolder()).filePath("Reports/LogBook2.rpt"));
    frmView w;
    w.setWhatReport(25);
    w.setReportType(2);
    february(w);
    requestFailing(w, "LogBook2.rpt");
    EXPECT_EQ(shown(w), nullptr);

    w.setWhatReport(34);
    // Code 34 has reports for types 1 to 3 and no fallback, unlike code 7, where type 4 opens the
    // operating room logbook.
    w.setReportType(4);
    requestFailing(w, "Report code 34 has no report to show.");
    // A request that finds no report leaves the plain title, not the caption of a logbook that was
    // never opened.
    EXPECT_EQ(w.windowTitle(), "Form1");

    // The same window is used a third time, with the February period set at the start, to show
    // that the two failures left nothing behind that blocks a valid request.
    w.setReportType(1);
    request(w);
    EXPECT_EQ(w.windowTitle(), "Admission Logbook");
    EXPECT_NE(shown(w), nullptr);
}

// A landscape list opens at 100 % with its last column (a total, a balance) in sight: the window
// takes the page's width, as far as the screen allows.
TEST_F(LogbookFixture, ALandscapeListOpensWithItsLastColumnInSight) {
    frmView w;
    w.setWhatReport(16);
    february(w);
    // The checks run while the window is open, because its size, frame and screen mean something
    // only while it is shown.
    request(w, [](QDialog& d) {
        auto* viewer = d.findChild<report::CRViewer*>(QStringLiteral("CRViewer1"));
        // Inside this function an ASSERT leaves only the function itself, which is enough to keep
        // the lines below from using a null viewer.
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->zoom(), 100);
        // The width the window's borders add. The screen's free width is reduced by it, since the
        // window's own width does not count the borders.
        const int frame = d.frameGeometry().width() - d.geometry().width();
        const int available = d.screen()->availableGeometry().width() - frame;
        // Landscape Letter at 100 % is wider than the window's first size.
        EXPECT_GT(viewer->wholePageWidth(), 960);
        // The smaller of the two is demanded: for a page 1100 wide on a screen with 1000 free, a
        // window of 1000 passes. On a wider screen the whole page has to fit.
        EXPECT_GE(d.width(), std::min(viewer->wholePageWidth(), available));
    });
}
