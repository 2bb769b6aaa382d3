/*
 * Drives the report dialogs as a user would and checks which report window each request reaches
 * and which values it carries. DialogTest installs a hook that notes the window asked for, and
 * expectSent then reads the values back from that window. Dialogs and report windows are reached
 * through instance accessors and keep values between requests, so some tests plant an old value
 * first to prove that it is overwritten. Messages and modal windows must be announced to the
 * ScriptedResponder before the click that opens them. RecordedProcedures stands in for database
 * procedures so that their calls, arguments and order can be compared.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <optional>
#include <source_location>

#include "payments/frmMedPaymentByPatient.h"
#include "platform/db/DbError.h"
#include "platform/db/ProcedureRegistry.h"
#include "reports/dialogs/DialogRules.h"
#include "reports/dialogs/ReportRequest.h"
#include "reports/dialogs/frmDailyReport.h"
#include "reports/dialogs/frmOREntry.h"
#include "reports/dialogs/frmReport.h"
#include "reports/dialogs/frmReportAllYear.h"
#include "reports/dialogs/frmReportByMonth.h"
#include "reports/dialogs/frmReportByYear.h"
#include "reports/dialogs/frmReportByYearNew.h"
#include "reports/dialogs/frmReportCompany.h"
#include "reports/dialogs/frmReportDate.h"
#include "reports/dialogs/frmReportFinancial.h"
#include "reports/dialogs/frmReportLog.h"
#include "reports/dialogs/frmReportLogOthers.h"
#include "reports/dialogs/frmReportLogQEL.h"
#include "reports/dialogs/frmReportMonthMember.h"
#include "reports/dialogs/frmReportNew.h"
#include "reports/dialogs/frmReportOR.h"
#include "reports/dialogs/frmReportOthers.h"
#include "reports/dialogs/frmReportOthers1.h"
#include "reports/dialogs/frmReportOthersNew.h"
#include "reports/dialogs/frmReportRangeWithDoc.h"
#include "reports/dialogs/frmReportWPatienttype.h"
#include "reports/dialogs/procedures.h"
#include "reportviewer/ReportGlobals.h"
#include "reportviewer/frmView.h"
#include "reportviewer/frmView2.h"
#include "reportviewer/frmView3.h"
#include "shared/HospitalComponents.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include "transmittal/frmStatusofClaims.h"
#include <gtest/gtest.h>

using testing_support::ScriptedResponder;
using testing_support::SignedIn;

namespace {

// What a report window was sent by the last request, as one row: a field left out is not looked
// at. Rows name their fields in the order declared here.
struct Sent {
    // An empty string is a real expectation and differs from a field left out: .companyID = ""
    // demands that the window holds no company, while omitting companyID skips the comparison.
    std::optional<int> whatReport{};
    std::optional<int> reportType{};
    std::optional<QString> startDate{};
    std::optional<QString> endDate{};
    std::optional<QString> idNum{};
    std::optional<QString> userID{};
    std::optional<QString> medicType{};
    std::optional<QString> title{};
    std::optional<QString> signatory{};
    std::optional<QString> agency{};
    // Kept as text, not as a number, because leading zeros count: a starting number typed as "007"
    // must arrive as "007".
    std::optional<QString> startCount{};
    std::optional<QString> patientName{};
    std::optional<int> yearNumber{};
    std::optional<QString> month{};
    std::optional<QString> prepareBy{};
    std::optional<QString> companyID{};
    std::optional<QString> company{};
    std::optional<QString> orNumber{};
    std::optional<int> previousMonth{};
    std::optional<QString> category{};
    std::optional<QString> pageCount{};
    std::optional<QString> revenueID{};
};

// GoogleTest builds a new fixture for each test, so the list of requests starts empty every time.
// The signed-in session is declared first and is therefore built before the responder and
// destroyed after it.
struct DialogTest : ::testing::Test {
    SignedIn s;
    ScriptedResponder r;
    // The report windows asked for, in order, and what runs while one is "shown".
    QStringList requested;
    // Runs inside the request hook, while the dialog is still handling the click. That is the
    // moment to call a readback that takes its values from the open dialog. When it is empty, the
    // request is only noted.
    std::function<void()> onRequest;

    void SetUp() override {
        reports::registerReportProcedures(s.db().procedures());
        // The hook captures this fixture, so it must not stay installed after the test; TearDown
        // clears it. The window's name is noted before onRequest runs, so the list is already up
        // to date there.
        reports::reportRequestHook() = [this](reportviewer::ReportWindow& view) {
            requested << view.objectName();
            if (onRequest) onRequest();
        };
    }
    // Without this the hook would keep a pointer to a destroyed fixture, and the next request made
    // by another test would call through it.
    void TearDown() override { reports::reportRequestHook() = nullptr; }
    template <class W>
    W* child(reports::ReportDialog& d, const char* name) {
        // window() builds the dialog's window when there is none, so looking up a child is enough
        // to open a fresh one. The check is an EXPECT because the ASSERT macros cannot be used in
        // a function that returns a value.
        W* w = d.window().findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // QPushButton::click() does nothing on a disabled button, so a request that follows also shows
    // that the button was enabled.
    void click(reports::ReportDialog& d, const char* button) { child<QPushButton>(d, button)->click(); }
    // Holds the window to the row; a failure names the row's line.
    void expectSent(const reportviewer::ReportWindow& view, const Sent& sent,
                    const std::source_location at = std::source_location::current()) {
        // The default argument is evaluated where expectSent is called, so the trace carries the
        // caller's line and not this one. It is attached to each failure until the method returns.
        const testing::ScopedTrace row(at.file_name(), static_cast<int>(at.line()), "the report window sent");
        // A generic lambda, because the fields are a mixture of int and QString. An empty optional
        // skips the comparison, and the field's name is added to the failure since all the checks
        // share one EXPECT.
        const auto check = [](const auto& expected, const auto& got, const char* field) {
            if (expected) {
                EXPECT_EQ(got, *expected) << field;
            }
        };
        check(sent.whatReport, view.WhatReport(), "WhatReport");
        check(sent.reportType, view.ReportType(), "ReportType");
        check(sent.startDate, view.StartDate(), "StartDate");
        check(sent.endDate, view.EndDate(), "EndDate");
        check(sent.idNum, view.IdNum(), "IdNum");
        check(sent.userID, view.UserID(), "UserID");
        check(sent.medicType, view.MedicType(), "MedicType");
        check(sent.title, view.Title(), "Title");
        check(sent.signatory, view.Signatory(), "Signatory");
        check(sent.agency, view.Agency(), "Agency");
        check(sent.startCount, view.StartCount(), "StartCount");
        check(sent.patientName, view.PatientName(), "PatientName");
        check(sent.yearNumber, view.YearNumber(), "YearNumber");
        check(sent.month, view.Month(), "Month");
        check(sent.prepareBy, view.PrepareBy(), "PrepareBy");
        check(sent.companyID, view.CompanyID(), "CompanyID");
        check(sent.company, view.Company(), "Company");
        check(sent.orNumber, view.ORNumber(), "ORNumber");
        check(sent.previousMonth, view.PreviousMonth(), "PreviousMonth");
        check(sent.category, view.Category(), "Category");
        check(sent.pageCount, view.PageCount(), "PageCount");
        check(sent.revenueID, view.RevenueID(), "RevenueID");
    }
    // Files the text that a dialog finds through its description type: describe(127, ...) serves a
    // dialog after setDescriptionType(127). Call it before the window is built.
    void describe(int id, const QString& name, const QString& description) {
        s.db().execute(
            "INSERT INTO Medicare.tbReportsDescription (ReportID, Name, Description) VALUES (?, ?, ?)",
            {QString::number(id), name, description});
    }
};

}  // namespace

// The description stands before the dash and the name after it. Only the first dash divides, so
// "Year-to-date totals-Totals" gives the description "Year" and leaves the other dashes in the
// name. Text with no dash gives two empty parts.
TEST(DialogRules, ADescriptionSplitsAtItsFirstDash) {
    struct Case {
        const char* text;
        const char* name;
        const char* description;
    } cases[] = {
        {"Lists the claims-Claims", "Claims", "Lists the claims"},
        {"Year-to-date totals-Totals", "to-date totals-Totals", "Year"},
        {"0", "", ""},  // no description on file
        {"-Name only", "Name only", ""},
    };
    for (const Case& c : cases) {
        const reports::ReportDescriptionParts p = reports::splitReportDescription(c.text);
        EXPECT_EQ(p.name, c.name) << c.text;
        EXPECT_EQ(p.description, c.description) << c.text;
    }
}

TEST(DialogRules, MonthsStartingNumbersAndTitles) {
    EXPECT_EQ(reports::monthStart(QDate(2024, 2, 10)), QDate(2024, 2, 1));
    // 2024 is a leap year and 2023 is not, so the same day in February must give the 29th and then
    // the 28th. The December case guards the step over the end of the year.
    EXPECT_EQ(reports::monthEnd(QDate(2024, 2, 10)), QDate(2024, 2, 29));
    EXPECT_EQ(reports::monthEnd(QDate(2023, 2, 10)), QDate(2023, 2, 28));
    EXPECT_EQ(reports::monthEnd(QDate(2010, 12, 31)), QDate(2010, 12, 31));
    // The leading blank belongs to the title; the logbook test further down expects the same text
    // in the month it sends.
    EXPECT_EQ(reports::monthTitle(QDate(2010, 12, 5)), " December 2010");
    // Nothing typed, or only zeros, starts the count at 1. Any other number is kept exactly as
    // typed, so "007" does not shrink to "7".
    for (auto [typed, kept] : {std::pair{"", "1"}, {"000", "1"}, {"007", "007"}, {"25", "25"}})
        EXPECT_EQ(reports::startingNumber(typed), kept) << typed;
}

TEST_F(DialogTest, TheDescriptionShowsWithTheOptionOnly) {
    describe(127, "Daily Discharges", "The patients discharged on one day");
    auto& d = reports::dialogInstance<reports::frmReportDate>();
    // The type and the option are set before window() is called, and each case deletes the old
    // window, so that the next call builds one from the changed values.
    d.setDescriptionType(127);
    shared::app().settings.isAllowShowReportDescription = true;
    d.window();
    EXPECT_EQ(child<QGroupBox>(d, "frmDescription")->title(), "Daily Discharges");
    EXPECT_EQ(child<QPlainTextEdit>(d, "txtDescription")->toPlainText(),
              "The patients discharged on one day");
    // With the description shown the window is 3000 / 15 = 200 pixels high; without it, at the end
    // of this test, 1740 / 15 = 116.
    EXPECT_EQ(d.window().height(), 3000 / 15);
    testing_support::saveScreenshot(d.window(), "frmReportDate-tall");
    d.window().reject();
    delete &d.window();

    // No row: the frame keeps its own caption over an empty box.
    d.setDescriptionType(999);
    d.window();
    EXPECT_EQ(child<QGroupBox>(d, "frmDescription")->title(), "Report Name");
    EXPECT_EQ(child<QPlainTextEdit>(d, "txtDescription")->toPlainText(), "");
    delete &d.window();

    // The dialog still holds description type 999 here, so the hidden frame and the lower window
    // come from the option alone.
    shared::app().settings.isAllowShowReportDescription = false;
    d.window();
    EXPECT_TRUE(child<QGroupBox>(d, "frmDescription")->isHidden());
    EXPECT_EQ(d.window().height(), 1740 / 15);
    testing_support::saveScreenshot(d.window(), "frmReportDate-short");
}

TEST_F(DialogTest, RequestsOutliveTheWindowControlStatesDoNot) {
    auto& d = reports::dialogInstance<reports::frmReportMonthMember>();
    d.setRequest("DescriptionType", 93);
    // A name with a dot addresses a control of the window, so the window has to exist by then. A
    // plain request such as ReportType, set further down, leaves the dialog unbuilt.
    d.setRequest("cmdGenerate_0.Enabled", false);
    EXPECT_TRUE(d.isBuilt());
    EXPECT_FALSE(child<QPushButton>(d, "cmdGenerate_0")->isEnabled());
    // The responder needs to know of the modal window before Show() opens it. The empty handler
    // does nothing in it, and once Show() returns the window is gone.
    r.expectModal("frmReportMonthMember", {});
    d.Show();
    EXPECT_FALSE(d.isBuilt());
    d.setRequest("ReportType", 1);
    EXPECT_FALSE(d.isBuilt());
    // The description type lives in the dialog and survives its window. The button's disabled
    // state belonged to the old window, so the one that child() now builds has it enabled again.
    EXPECT_EQ(d.DescriptionType(), 93);
    EXPECT_TRUE(child<QPushButton>(d, "cmdGenerate_0")->isEnabled());
    // A misspelt property name must be refused with an exception, since the names are plain
    // strings that the compiler cannot check.
    EXPECT_THROW(d.setRequest("NoSuchProperty", 1), std::invalid_argument);
}

TEST_F(DialogTest, PickersStopAtTodayAndTheStartingNumberTakesDigits) {
    auto& d = reports::dialogInstance<reports::frmReportMonthMember>();
    auto* start = child<QDateEdit>(d, "dpStart");
    EXPECT_EQ(start->date(), QDate::currentDate());
    EXPECT_EQ(start->maximumDate(), QDate::currentDate());
    auto* number = child<QLineEdit>(d, "txtNumber");
    EXPECT_EQ(number->text(), "1");
    number->clear();
    // Sent as key presses so that the box's input filter is used: minus, point and blank are
    // dropped and "-1.5 7" leaves 157. Backspace must still pass the filter and take off the last
    // digit.
    QTest::keyClicks(number, "-1.5 7");
    EXPECT_EQ(number->text(), "157");
    QTest::keyClick(number, Qt::Key_Backspace);
    EXPECT_EQ(number->text(), "15");
}

TEST_F(DialogTest, TheReportDateDialogAsksForItsLettersReport) {
    auto& d = reports::dialogInstance<reports::frmReportDate>();
    // The letter alone selects both the report and its window: B asks frmView for report 42, E
    // asks frmView for 67 and G asks frmView3 for 22.
    d.setReportType("B");
    EXPECT_EQ(d.window().windowTitle(), "Report Date Entry");
    child<QDateEdit>(d, "dtpReportDate")->setDate(QDate(2014, 3, 5));
    click(d, "cmdOptions_0");
    auto& view = reportviewer::frmView::instance();
    EXPECT_EQ(view.WhatReport(), 42);
    EXPECT_EQ(view.strtype, "2");
    EXPECT_EQ(view.StartDate(), "03/05/2014");
    // The census sends the day as start and end.
    d.setReportType("E");
    // An old end date is planted first. Report 67 must replace it with the chosen day, otherwise
    // the census would run with the end date of an earlier request.
    view.setEndDate("01/01/2000");
    click(d, "cmdOptions_0");
    expectSent(view, {.whatReport = 67, .reportType = 2, .endDate = "03/05/2014"});
    // Another letter asks for nothing; Esc does not close the dialog.
    d.setReportType("Z");
    click(d, "cmdOptions_0");
    // A plain QDialog is rejected by Esc. The window must still be built afterwards, which is what
    // shows that the key was ignored.
    QTest::keyClick(&d.window(), Qt::Key_Escape);
    EXPECT_TRUE(d.isBuilt());
    EXPECT_EQ(d.window().result(), 0);
    d.setReportType("G");
    click(d, "cmdOptions_0");
    EXPECT_EQ(reportviewer::frmView3::instance().WhatReport(), 22);
    // Four clicks but three requests: letter Z added nothing to the list.
    EXPECT_EQ(requested, (QStringList{"frmView", "frmView", "frmView3"}));
    // Deleted so that the caption for letter A is read from a newly built window; the old one was
    // opened under letter B.
    delete &d.window();
    d.setReportType("A");
    EXPECT_EQ(d.window().windowTitle(), "Filed Medicare Claims");
}

TEST_F(DialogTest, TheDaysDischargesAreListedBeforeTheirReport) {
    // The doubled quote is SQL for a single one, so the stored name is O'BRIEN. It has to pass
    // through the listing unharmed.
    s.db().execute(
        "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES ('H1', 'O''BRIEN', 'ANN')");
    // Patient 1002 leaves one day after the chosen date and must stay out of the list, although
    // both were admitted on the same day.
    s.db().execute(
        "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES "
        "('1001', 'H1', '2014-03-01 08:00:00', '2014-03-05 10:00:00'), "
        "('1002', 'H1', '2014-03-01 08:00:00', '2014-03-06 10:00:00')");
    auto& d = reports::dialogInstance<reports::frmReportDate>();
    d.setReportType("C");
    child<QDateEdit>(d, "dtpReportDate")->setDate(QDate(2014, 3, 5));
    click(d, "cmdOptions_0");
    // The second click repeats the request on purpose. The list must be refilled and not added to,
    // so one discharge still gives one row.
    click(d, "cmdOptions_0");
    const db::Recordset rs = s.db().query("SELECT IDNum, PatientName FROM Patient_Data.tbAdmDailyDischarges");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.at(0, 1).toText(), "O'BRIEN, ANN");
    EXPECT_EQ(reportviewer::frmView::instance().WhatReport(), 43);
}

TEST_F(DialogTest, TheMonthDialogSendsTheMonthOrThePickedDay) {
    auto& d = reports::dialogInstance<reports::frmReportByMonth>();
    // Variant 4 widens the picked day to its month: 10 February 2024 becomes 02/01/2024 to
    // 02/29/2024 and goes to frmView2. Variant 2, below, sends the day itself, 02/10/2024, to
    // frmView.
    d.setReportType(4);
    EXPECT_EQ(d.window().windowTitle(), "Monthly Report");
    child<QDateEdit>(d, "dtpReportMonth")->setDate(QDate(2024, 2, 10));
    click(d, "cmdOptions_0");
    auto& view2 = reportviewer::frmView2::instance();
    expectSent(view2, {.whatReport = 14, .startDate = "02/01/2024", .endDate = "02/29/2024"});
    delete &d.window();
    d.setReportType(2);
    EXPECT_EQ(d.window().windowTitle(), "Summary of Monthly Transmittal by Month of Discharged");
    child<QDateEdit>(d, "dtpReportMonth")->setDate(QDate(2024, 2, 10));
    click(d, "cmdOptions_0");
    expectSent(reportviewer::frmView::instance(), {.reportType = 2, .startDate = "02/10/2024"});
    // Cancel asks for nothing.
    click(d, "cmdOptions_1");
    EXPECT_EQ(requested, (QStringList{"frmView2", "frmView"}));
}

TEST_F(DialogTest, TheOperatingRoomReportReadsTheChosenSectionBack) {
    // The IDs 1 and 12 begin with the same digit, so a choice read back by its first character
    // alone would be caught. LB belongs to another revenue centre and must not be listed, which
    // leaves two sections.
    s.db().execute(
        "INSERT INTO Build_File.tbCoSection (SectionID, SectionName, RevenueID) VALUES "
        "('1', 'MAJOR OR', 'OR'), ('12', 'MINOR OR', 'OR'), ('LB', 'LABORATORY', 'LB')");
    auto& d = reports::dialogInstance<reports::frmReportOR>();
    d.setReportType(1);
    auto* sections = child<QComboBox>(d, "cmbOption");
    ASSERT_EQ(sections->count(), 2);
    EXPECT_EQ(sections->itemText(0), "1 - MAJOR OR");
    onRequest = [] {
        // The first pair of brackets fetches the readback function and the second runs it. No
        // section has been picked by the test yet, so it must report the first one, "1".
        const reportviewer::OperatingRoomChoice chosen = reportviewer::OperatingRoomReadback()();
        EXPECT_EQ(chosen.SectionID, "1");
        EXPECT_EQ(chosen.ReportDate, QDate::currentDate().toString("MM/dd/yyyy"));
    };
    click(d, "cmdGenerate");
    // Cleared before the second click, because the callback expects section 1 and the next request
    // is made for section 12.
    onRequest = nullptr;
    sections->setCurrentIndex(1);
    click(d, "cmdGenerate");
    EXPECT_EQ(d.SectionID(), "12");
    EXPECT_EQ(reportviewer::frmView::instance().WhatReport(), 65);
    // Another variant lists no section and asks for nothing.
    delete &d.window();
    d.setReportType(2);
    EXPECT_EQ(child<QComboBox>(d, "cmbOption")->count(), 0);
    click(d, "cmdGenerate");
    EXPECT_EQ(requested, (QStringList{"frmView", "frmView"}));
}

TEST_F(DialogTest, TheReceiptDialogWaitsForANumber) {
    auto& d = reports::dialogInstance<reports::frmOREntry>();
    d.setReportType(1);
    auto* ok = child<QPushButton>(d, "cmdOptions_0");
    auto* number = child<QLineEdit>(d, "txtORNumber");
    EXPECT_FALSE(ok->isEnabled());
    // Blanks alone do not count as a receipt number, so the button stays disabled.
    QTest::keyClicks(number, "   ");
    EXPECT_FALSE(ok->isEnabled());
    number->setText(" OR-1'5 ");
    // Once a number has enabled the button, emptying the box does not disable it again. The number
    // is therefore set anew before the click.
    number->clear();
    EXPECT_TRUE(ok->isEnabled());
    number->setText(" OR-1'5 ");
    ok->click();
    // The blanks at both ends are trimmed, while the dash and the quote inside the number arrive
    // unchanged.
    expectSent(reportviewer::frmView2::instance(), {.whatReport = 15, .orNumber = "OR-1'5"});
}

TEST_F(DialogTest, TheClaimsRegisterSendsTheMonthsAndTheMemberTypesPosition) {
    auto& d = reports::dialogInstance<reports::frmReportMonthMember>();
    // The member type is sent as its position counted from 1: index 2 becomes "3", with its name
    // OWWA as the agency. The dates are cut to month and year, so 20 January 2024 is sent as
    // "01/2024".
    child<QComboBox>(d, "cmbType")->setCurrentIndex(2);
    child<QDateEdit>(d, "dpStart")->setDate(QDate(2024, 1, 20));
    child<QDateEdit>(d, "dpEnd")->setDate(QDate(2024, 3, 2));
    click(d, "cmdGenerate_1");
    auto& view2 = reportviewer::frmView2::instance();
    expectSent(
        view2,
        {.whatReport = 16, .startDate = "01/2024", .endDate = "03/2024", .medicType = "3", .agency = "OWWA"});
}

TEST_F(DialogTest, TheGeneralDialogSendsWhatItsTypeBoxShows) {
    auto& d = reports::dialogInstance<reports::frmReportOthers>();
    d.setReportType(38);
    auto* type = child<QComboBox>(d, "cmbType");
    EXPECT_EQ(type->currentText(), "INPATIENT");
    click(d, "cmdGenerate");
    auto& view3 = reportviewer::frmView3::instance();
    // The report type is the box's index plus one: INPATIENT, at index 0, sends 1, and index 2
    // sends 3 below. The variant only decides the report, 6 for variant 38 and 8 for variant 40.
    expectSent(view3, {.whatReport = 6, .reportType = 1});
    type->setCurrentIndex(2);
    d.setReportType(40);
    click(d, "cmdGenerate");
    expectSent(view3, {.whatReport = 8, .reportType = 3});
    // Variant 8's report reads the box while the dialog is open.
    type->setEditText("ER ONLY");
    d.setReportType(8);
    // The text was typed and is not taken from the list, so the readback must return what the box
    // shows and not a position.
    onRequest = [] { EXPECT_EQ(reportviewer::GeneralReportTypeReadback()(), "ER ONLY"); };
    click(d, "cmdGenerate");
    EXPECT_EQ(reportviewer::frmView::instance().WhatReport(), 28);
    EXPECT_EQ(requested, (QStringList{"frmView3", "frmView3", "frmView"}));
}

TEST_F(DialogTest, TheGeneralDialogsCaptionsTitlesAndLedger) {
    auto& d = reports::dialogInstance<reports::frmReportOthers>();
    d.setReportType(6);
    EXPECT_EQ(d.window().windowTitle(), "Patients With Medicare Claims");
    delete &d.window();
    d.setReportType(16);
    EXPECT_EQ(d.window().windowTitle(), "Medicare Logbook");
    child<QDateEdit>(d, "dpStart")->setDate(QDate(2014, 3, 1));
    click(d, "cmdGenerate");
    auto& view = reportviewer::frmView::instance();
    expectSent(view, {.whatReport = 49, .reportType = 2, .startDate = "03/01/2014", .title = "2"});
    // The ledger always asks for kind "1".
    d.setIdNum("1001");
    // Another kind is set first, so the "1" found in the window below cannot be this value passed
    // on.
    d.setstrtype(3);
    d.setReportType(29);
    click(d, "cmdGenerate");
    auto& view2 = reportviewer::frmView2::instance();
    expectSent(view2, {.whatReport = 19, .idNum = "1001"});
    EXPECT_EQ(view2.strtype, "1");
    // A variant the dialog does not serve asks for nothing.
    d.setReportType(22);
    click(d, "cmdGenerate");
    EXPECT_EQ(requested.size(), 2);
}

namespace {

// Stand-ins for the work-table procedures: each call is recorded as "name arg,arg,...".
struct RecordedProcedures {
    // One text for each call, in the order they were made across all the procedures added, so one
    // comparison checks names, arguments and sequence together: "MedicRep_DeleteUnderPaid CLERK1".
    QStringList calls;
    void add(db::Connection& c, const QString& name, bool fails = false) {
        // The procedure keeps a pointer to this object, so the object must stay alive for as long
        // as the procedure can be called.
        c.procedures().add("Medicare." + name, [this, name, fails](db::Connection&, const db::Params& args) {
            QStringList texts;
            for (std::size_t i = 0; i < args.size(); ++i) texts << db::textArg(args, i);
            // Recorded before the failure is thrown, so a failing call still appears in the list
            // and can be counted.
            calls << name + ' ' + texts.join(',');
            if (fails) throw db::DbError("the work table is locked", {}, name);
            return db::Recordset{};
        });
    }
};

}  // namespace

TEST_F(DialogTest, ThePaymentStatusDialogFillsAndEmptiesTheUsersRows) {
    RecordedProcedures p;
    for (const char* name : {"MedicRep_GetOverPaid", "MedicRep_GetOverPaidAll", "MedicRep_GetUnPaidUpdated",
                             "MedicRep_DeleteUnderPaid"})
        p.add(s.db(), name);
    auto& d = reports::dialogInstance<reports::frmReport>();
    // The dialog's report type and its "updated" flag together choose the procedure: 2 without the
    // flag calls GetOverPaid, or GetOverPaidAll once every type is ticked, and 4 with the flag
    // calls GetUnPaidUpdated.
    d.setDescriptionType(35);
    d.setReportType(2);
    d.setisUpdated(false);
    EXPECT_EQ(d.window().windowTitle(), "OverPaid Report");
    child<QComboBox>(d, "cmbType")->setCurrentIndex(2);
    child<QDateEdit>(d, "dpStart")->setDate(QDate(2024, 3, 1));
    child<QDateEdit>(d, "dpEnd")->setDate(QDate(2024, 3, 31));
    click(d, "cmdGenerate");
    auto& view = reportviewer::frmView::instance();
    expectSent(view, {.whatReport = 5, .medicType = "3", .agency = "OWWA", .category = "2"});
    child<QCheckBox>(d, "chkViewAll")->setChecked(true);
    EXPECT_FALSE(child<QGroupBox>(d, "Frame1")->isEnabled());
    click(d, "cmdGenerate");
    // Ticked, every type is sent as every type ("0"), never as the type the list still shows.
    expectSent(view, {.medicType = "0", .agency = "ALL"});
    // The "Updated" list reads the box too.
    d.setisUpdated(true);
    d.setReportType(4);
    click(d, "cmdGenerate");
    EXPECT_EQ(reportviewer::frmView2::instance().MedicType(), "0");
    const QString period = " 03/01/2024,03/31/2024,";
    // Each click gives a pair, first the fill for the period and then the delete for the user
    // alone. Rows left behind would mix with those of the same user's next report.
    EXPECT_EQ(
        p.calls,
        (QStringList{"MedicRep_GetOverPaid" + period + "3,CLERK1", "MedicRep_DeleteUnderPaid CLERK1",
                     "MedicRep_GetOverPaidAll" + period + "0,CLERK1", "MedicRep_DeleteUnderPaid CLERK1",
                     "MedicRep_GetUnPaidUpdated" + period + "0,CLERK1", "MedicRep_DeleteUnderPaid CLERK1"}));
}

TEST_F(DialogTest, DeniedClaimsOfEveryTypeAndReportsWithoutRows) {
    RecordedProcedures p;
    p.add(s.db(), "MedicRep_DeleteUnderPaid");
    auto& d = reports::dialogInstance<reports::frmReport>();
    d.setDescriptionType(84);
    d.setReportType(6);
    d.setRequest("Caption", QStringLiteral("DENIED CLAIMS"));
    EXPECT_EQ(d.window().windowTitle(), "DENIED CLAIMS");
    child<QCheckBox>(d, "chkViewAll")->setChecked(true);
    click(d, "cmdGenerate");
    // Ticking every type turns report type 6 into 8, and unticking it brings 6 back. Neither
    // request touches the work table, which the empty call list proves.
    EXPECT_EQ(reportviewer::frmView::instance().ReportType(), 8);
    child<QCheckBox>(d, "chkViewAll")->setChecked(false);
    click(d, "cmdGenerate");
    EXPECT_EQ(reportviewer::frmView::instance().ReportType(), 6);
    EXPECT_TRUE(p.calls.isEmpty());
    // The refunded claims write no rows but still clear the user's.
    d.setReportType(7);
    click(d, "cmdGenerate");
    EXPECT_EQ(p.calls, QStringList{"MedicRep_DeleteUnderPaid CLERK1"});
    // Type 20 goes to another window and must not clear the user's rows, so the count stays at the
    // one call made for type 7.
    d.setReportType(20);
    click(d, "cmdGenerate");
    EXPECT_EQ(reportviewer::frmView2::instance().WhatReport(), 25);
    EXPECT_EQ(p.calls.size(), 1);
}

TEST_F(DialogTest, AFailingFillIsToldAndTheUsersRowsStillGo) {
    RecordedProcedures p;
    p.add(s.db(), "MedicRep_GetUnPaidUpdated", /*fails=*/true);
    p.add(s.db(), "MedicRep_DeleteUnderPaid");
    auto& d = reports::dialogInstance<reports::frmReport>();
    d.setReportType(4);
    d.setisUpdated(true);
    // Announced before the click, because the failure is shown while the click is still being
    // handled.
    r.expectMessage("the work table is locked");
    click(d, "cmdGenerate");
    EXPECT_TRUE(requested.isEmpty());
    // An ASSERT, since the next line reads the second entry. The failed fill is the first, so two
    // calls mean that the delete ran in spite of the error.
    ASSERT_EQ(p.calls.size(), 2);
    EXPECT_EQ(p.calls[1], "MedicRep_DeleteUnderPaid CLERK1");
    // No override cursor may be left after the failure, and the dialog must stay built so that the
    // user can try again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(d.isBuilt());
}

TEST(DialogRules, PaymentReportsByPatientTypeCallTheirProcedure) {
    // The arguments are markers: S and E for the period, 2 for the member type, U for the user and
    // 4 for the patient type. With every member type chosen, variants 11 and 13 drop the 2 and put
    // the 4 before the user, while variant 2 keeps the 2 and sends no patient type.
    struct Case {
        const char* variant;
        bool all;
        const char* procedure;
        QStringList args;
    } cases[] = {
        {"8", false, "MedicRep_GetPaymentUnderPaidByIndividual", {"S", "E", "2", "U", "4"}},
        {"11", true, "MedicRep_GetPaymentUnderPaidAllByCompany", {"S", "E", "4", "U"}},
        {"7", false, "MedicRep_GetPaymentFullyPaid", {"S", "E", "2", "U", "4"}},
        {"13", true, "MedicRep_GetPaymentFullyPaidAllByCompany", {"S", "E", "4", "U"}},
        {"2", true, "MedicRep_GetUnderPaidAll", {"S", "E", "2", "U"}},
        {"1", false, "MedicRep_GetUnPaid", {"S", "E", "2", "U"}},
        {"14", false, "", {}},
    };
    // The call is only built here and not run, so no database is needed. A variant with no
    // procedure, such as 14, comes back with an empty name and no arguments.
    for (const Case& c : cases) {
        const reports::PaymentStatusCall call =
            reports::paymentByPatientTypeCall(c.variant, c.all, "S", "E", "2", "U", "4");
        EXPECT_EQ(call.procedure, c.procedure) << c.variant;
        QStringList args;
        for (std::size_t i = 0; i < call.args.size(); ++i) args << db::textArg(call.args, i);
        EXPECT_EQ(args, c.args) << c.variant;
    }
    // The updated list has one procedure whether or not every type is chosen, and a type without a
    // work table gives an empty name.
    EXPECT_EQ(reports::paymentStatusProcedure(4, true, true), "MedicRep_GetUnPaidUpdated");
    EXPECT_EQ(reports::paymentStatusProcedure(21, false, false), "");
}

TEST_F(DialogTest, TheNewerGeneralDialogsDailyDeductionsLeaveNoRows) {
    RecordedProcedures p;
    p.add(s.db(), "MedicRep_IPDailyMedicareNew");
    p.add(s.db(), "MedicRep_DeleteDailyMedicare");
    auto& d = reports::dialogInstance<reports::frmReportOthersNew>();
    d.setReportType(5);
    EXPECT_EQ(d.window().windowTitle(), "Medicare Logbook");
    child<QDateEdit>(d, "dpStart")->setDate(QDate(2024, 3, 1));
    child<QDateEdit>(d, "dpEnd")->setDate(QDate(2024, 3, 31));
    click(d, "cmdGenerate");
    // The rows are filled for the period and removed again under the same user, so nothing remains
    // for the next daily report to pick up.
    EXPECT_EQ(p.calls, (QStringList{"MedicRep_IPDailyMedicareNew 03/01/2024,03/31/2024,CLERK1",
                                    "MedicRep_DeleteDailyMedicare CLERK1"}));
    auto& view = reportviewer::frmView::instance();
    expectSent(view, {.whatReport = 29, .reportType = 5, .userID = "CLERK1"});
    // The payment summary covers every member type, whatever the last request's was.
    view.setMedicType("3");
    d.setReportType(7);
    click(d, "cmdGenerate");
    expectSent(view, {.whatReport = 13, .medicType = "0", .agency = "ALL"});
    // The window was built for variant 5; it is deleted so that variant 11 gets its own caption,
    // which is also sent as the title below.
    delete &d.window();
    d.setReportType(11);
    EXPECT_EQ(d.window().windowTitle(), "UNALLOCATED PAYMENT REPORT");
    click(d, "cmdGenerate");
    auto& view2 = reportviewer::frmView2::instance();
    expectSent(view2, {.whatReport = 11, .reportType = 3, .title = "UNALLOCATED PAYMENT REPORT"});
    // Variant 16 is not served here, so the count stays at the three requests made for variants 5,
    // 7 and 11.
    d.setReportType(16);
    click(d, "cmdGenerate");
    EXPECT_EQ(requested.size(), 3);
}

TEST_F(DialogTest, PaymentReportsByPatientTypeOfferTheIndividualPayments) {
    RecordedProcedures p;
    p.add(s.db(), "MedicRep_GetPaymentOverPaidByCompany");
    auto& d = reports::dialogInstance<reports::frmReportWPatienttype>();
    d.setReportType("12");
    d.setisUpdated(false);
    EXPECT_EQ(d.window().windowTitle(), "Form1");
    // Answering No leaves the report as the only result, and the dialog stays open for another
    // selection.
    r.expectMessage("Do you want to print Individual Medicare Payment on this category?", ui::Answer::No);
    click(d, "cmdGenerate");
    ASSERT_FALSE(r.messages().empty());
    EXPECT_EQ(r.messages().back().icon, ui::Icon::None);  // the question has no icon of its own
    auto& view = reportviewer::frmView::instance();
    // This dialog sends the member type by name, "SSS", where the other dialogs in these tests
    // send a number. The title carries the code of the selection, "0" for the first patient type
    // with one member type.
    expectSent(view, {.whatReport = 54, .reportType = 12, .medicType = "SSS", .title = "0"});
    EXPECT_EQ(p.calls.size(), 1);
    EXPECT_TRUE(d.isBuilt());
    testing_support::saveScreenshot(d.window(), "frmReportWPatienttype");

    // Yes opens the individual payments on the same selection; the dialog goes when they close.
    p.add(s.db(), "MedicRep_GetPaymentFullyPaidAllByCompany");
    d.setReportType("13");
    auto& individual = payments::frmMedPaymentByPatient::instance();
    // Show() blocks while the dialog is open, so the selection and the click have to happen in
    // this handler. The question and the second window then open from inside that click, in the
    // order announced here.
    r.expectModal("frmReportWPatienttype", [&](QDialog&) {
        child<QComboBox>(d, "cmbPatientType")->setCurrentIndex(3);
        child<QComboBox>(d, "cmbType")->setCurrentIndex(1);
        child<QCheckBox>(d, "chkViewAll")->setChecked(true);
        child<QDateEdit>(d, "dpStart")->setDate(QDate(2024, 3, 1));
        child<QDateEdit>(d, "dpEnd")->setDate(QDate(2024, 3, 31));
        click(d, "cmdGenerate");
    });
    r.expectMessage("Do you want to print Individual Medicare Payment on this category?", ui::Answer::Yes);
    r.expectModal("frmMedPaymentByPatient", [&](QDialog& w) {
        // Variant 13 reaches the individual payments as type 9. They receive the list positions as
        // they are, 3 and 1, whereas the procedure checked further down gets the patient type
        // counted from 1, so 4.
        EXPECT_EQ(individual.ReportType(), "9");
        EXPECT_TRUE(individual.FromReport());
        EXPECT_EQ(individual.PatientType(), "3");
        EXPECT_EQ(individual.MedType(), "1");
        EXPECT_EQ(individual.StartDate(), QDate(2024, 3, 1));
        EXPECT_EQ(individual.EndDate(), QDate(2024, 3, 31));
        EXPECT_TRUE(individual.ViewAll());
        EXPECT_EQ(individual.chkViewAll->isChecked(), true);
        w.reject();
    });
    // The dialog counts as accepted although the individual payments were left with reject():
    // their closing ends it, whatever their result.
    EXPECT_EQ(d.Show(), QDialog::Accepted);
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(p.calls.last(), "MedicRep_GetPaymentFullyPaidAllByCompany 03/01/2024,03/31/2024,4,CLERK1");
    EXPECT_EQ(view.ReportType(), 13);
    // Every member type was listed: the heading names none ("every member type").
    EXPECT_EQ(view.MedicType(), "");
}

TEST_F(DialogTest, TheClaimStatusOpensOnThePeriodAndTakesTheDialogWithIt) {
    // One claim in the shape the status window expects, with its dates as text and blanks for the
    // steps not yet reached. The period is not looked at here; it is checked on the window itself.
    s.db().procedures().add("Medicare.Medic_ClaimStatus", [](db::Connection&, const db::Params&) {
        return db::Recordset(
            {"IDNum", "TransDate", "ProcessDate", "ReceivedDate", "Reason"},
            {{db::Value("1001"), db::Value("03/02/2024"), db::Value(""), db::Value(""), db::Value("")}});
    });
    auto& d = reports::dialogInstance<reports::frmReportOthers>();
    d.setReportType(12);
    auto& status = transmittal::frmStatusofClaims::instance();
    r.expectModal("frmReportOthers", [&](QDialog&) {
        child<QDateEdit>(d, "dpStart")->setDate(QDate(2024, 3, 1));
        child<QDateEdit>(d, "dpEnd")->setDate(QDate(2024, 3, 31));
        click(d, "cmdGenerate");
    });
    r.expectModal("frmStatusofClaims", [&](QDialog& w) {
        // The status window is modal and waits for the user, so a busy cursor must be gone before
        // it opens and not only after it closes.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(status.StartDate(), "03/01/2024");
        EXPECT_EQ(status.EndDate(), "03/31/2024");
        EXPECT_EQ(status.grdClaimStatus->rowCount(), 1);
        w.reject();
    });
    EXPECT_EQ(d.Show(), QDialog::Accepted);
    EXPECT_TRUE(r.allAnswered());
    // The status window takes the place of a report, so the request hook must not have been
    // called.
    EXPECT_TRUE(requested.isEmpty());
}

TEST_F(DialogTest, LogbooksPrepareTheUsersRowsAndStartFromTheirNumber) {
    RecordedProcedures p;
    for (const char* name : {"MedicRep_DeleteLabLogBook", "MedicRep_LabLogBook", "MedicRep_OrLogBook"})
        p.add(s.db(), name);
    auto& d = reports::dialogInstance<reports::frmReportLog>();
    d.setReportType(1);
    EXPECT_EQ(d.window().windowTitle(), "Laboratory Logbook");
    // The period runs over two months on purpose: the heading takes the month of the end date, "
    // December 2010", and not November.
    child<QDateEdit>(d, "dpStart")->setDate(QDate(2010, 11, 20));
    child<QDateEdit>(d, "dpEnd")->setDate(QDate(2010, 12, 3));
    // setText() goes past the key filter. "000" must be sent as "1", and the box is corrected to
    // match what was sent.
    child<QLineEdit>(d, "txtNumber")->setText("000");
    click(d, "cmdGenerate");
    auto& view = reportviewer::frmView::instance();
    expectSent(view, {.whatReport = 7, .startCount = "1", .month = " December 2010"});
    EXPECT_EQ(child<QLineEdit>(d, "txtNumber")->text(), "1");
    child<QLineEdit>(d, "txtNumber")->setText("007");
    d.setReportType(3);
    click(d, "cmdGenerate");
    expectSent(view, {.reportType = 3, .startCount = "007"});
    // Only the laboratory logbook calls a separate delete before its fill. The second click, for
    // type 3, adds a single call, with the same period and user.
    EXPECT_EQ(p.calls, (QStringList{"MedicRep_DeleteLabLogBook CLERK1",
                                    "MedicRep_LabLogBook 11/20/2010,12/03/2010,CLERK1",
                                    "MedicRep_OrLogBook 11/20/2010,12/03/2010,CLERK1"}));
}

TEST_F(DialogTest, TheLogbookOfTheInsurersPatientsCountsLastMonthsPatients) {
    int asked = 0;
    // Answers 7 for a date in January and 12 for any other, so the box shows which month was asked
    // about. The counter is captured by reference and must outlive the calls.
    s.db().procedures().add(
        "Medicare.Medic_GetRemainingPreviousMonth", [&](db::Connection&, const db::Params& args) {
            ++asked;
            const QString date = db::textArg(args, 0);
            return db::Recordset({"No. PrevMonth"}, {{db::Value(date.startsWith("01") ? 7.0 : 12.0)}});
        });
    shared::app().db().execute(
        "INSERT INTO Medicare.tbMedSignatory (SignatoryName, Position, isActive) VALUES "
        "('Maria Cruz', 'Chief of Hospital', 1)");
    auto& d = reports::dialogInstance<reports::frmReportLogOthers>();
    d.setReportType(2);
    auto* previous = child<QLineEdit>(d, "txtPrevious");
    // On opening, the dialog asks with today's date, so the expected count depends on the month in
    // which the test runs.
    EXPECT_EQ(previous->text(), QDate::currentDate().month() == 1 ? "7" : "12");
    // Changing the start date must ask again without any click; a January date brings the 7.
    child<QDateEdit>(d, "dpStart")->setDate(QDate(2011, 1, 15));
    EXPECT_EQ(previous->text(), "7");
    previous->setText("4.5");
    click(d, "cmdGenerate");
    auto& view = reportviewer::frmView::instance();
    // A fraction is not refused: 4.5 is sent as 4. The active signatory, stored as "Maria Cruz",
    // is sent in capitals.
    expectSent(view, {.whatReport = 26, .reportType = 1, .signatory = "MARIA CRUZ", .previousMonth = 4});
    EXPECT_GE(asked, 2);
    // The summary prints the count as a 16-bit whole number: any other text is named and not sent.
    requested.clear();
    // 32768 is the first value above the range and -1 the first below it. "1e15" and the long row
    // of digits are numbers too, but far out of range, while "abc" and the empty text are none.
    for (const char* typed : {"99999999999", "-1", "32768", "abc", "", "1e15"}) {
        SCOPED_TRACE(typed);
        previous->setText(typed);
        r.expectMessage(
            QStringLiteral("Previous Month must be a whole number from 0 to 32767: \"%1\".").arg(typed),
            ui::Answer::Ok, "Message");
        click(d, "cmdGenerate");
        EXPECT_TRUE(requested.isEmpty());
        // The refused text stays in the box, so the user can correct it instead of typing it
        // again.
        EXPECT_EQ(previous->text(), typed);
    }
    // The highest value allowed must still pass, which fixes the limit from the other side.
    previous->setText("32767");
    click(d, "cmdGenerate");
    EXPECT_EQ(view.PreviousMonth(), 32767);
    EXPECT_TRUE(r.allAnswered());
}

TEST_F(DialogTest, TheSitesLogbookSendsItsCaseAndPage) {
    auto& d = reports::dialogInstance<reports::frmReportLogQEL>();
    d.setReportType(2);
    EXPECT_EQ(d.window().windowTitle(), "Lab LogBook In Patient");
    // Changing the patient type must change the caption at once, without rebuilding the window.
    child<QRadioButton>(d, "optPatientType_1")->click();
    EXPECT_EQ(d.window().windowTitle(), "Lab LogBook Out Patient");
    // "12a" is not a number, so the starting case is sent as "0", while the page "3" goes through
    // as typed.
    child<QLineEdit>(d, "txtStartCase")->setText("12a");
    child<QLineEdit>(d, "txtStartPage")->setText("3");
    click(d, "cmdGenerate_0");
    auto& view = reportviewer::frmView::instance();
    expectSent(view,
               {.whatReport = 69, .reportType = 2, .startCount = "0", .pageCount = "3", .revenueID = "LB"});
    testing_support::saveScreenshot(d.window(), "frmReportLogQEL-2");
    delete &d.window();
    d.setReportType(1);
    child<QRadioButton>(d, "optPatientType_1")->setChecked(true);
    click(d, "cmdGenerate_0");
    // With out-patients chosen, variant 1 asks for report 34 with type 3, whereas variant 2 above
    // asked for report 69 and kept type 2.
    expectSent(view, {.whatReport = 34, .reportType = 3});
    testing_support::saveScreenshot(d.window(), "frmReportLogQEL-1");
}

TEST(DialogRules, PossibleChargesSelectionCodes) {
    // The first index tells whether every member type is chosen and the second is the patient
    // type. The code is the type, plus 4 for every member type: type 2 gives "2", or "6" with the
    // box ticked.
    const char* expected[2][4] = {{"0", "1", "2", "3"}, {"4", "5", "6", "7"}};
    for (int all = 0; all < 2; ++all)
        for (int type = 0; type < 4; ++type)
            EXPECT_EQ(reports::possibleChargesSelection(type, all == 1), expected[all][type]) << all << type;
}

TEST_F(DialogTest, PossibleChargesForAPeriodOrAYear) {
    auto& d = reports::dialogInstance<reports::frmReportNew>();
    child<QComboBox>(d, "cmbPatientType")->setCurrentIndex(3);
    child<QCheckBox>(d, "chkViewAll")->setChecked(true);
    click(d, "cmdGenerate");
    auto& view = reportviewer::frmView::instance();
    // Patient type 3 with every member type gives code 3 + 4 = 7, sent as the title.
    expectSent(view, {.whatReport = 53, .medicType = "0", .title = "7", .agency = "ALL"});
    auto& y = reports::dialogInstance<reports::frmReportByYearNew>();
    EXPECT_EQ(y.window().windowTitle(), "Form1");
    // Looked up directly, because child() would report the missing end date as a failure, and its
    // absence is what is wanted here.
    EXPECT_EQ(y.window().findChild<QDateEdit*>("dpEnd"), nullptr);
    child<QDateEdit>(y, "dpStart")->setDate(QDate(2023, 6, 15));
    child<QComboBox>(y, "cmbPatientType")->setCurrentIndex(1);
    child<QCheckBox>(y, "chkViewAll")->setChecked(true);
    click(y, "cmdGenerate");
    // Any day stands for its whole year: 15 June 2023 becomes 01/01/2023 to 12/31/2023. The title
    // is the bare patient type, "1", without the 4 that the period dialog adds for every member
    // type.
    expectSent(view, {.startDate = "01/01/2023", .endDate = "12/31/2023", .title = "1", .agency = "ALL"});
    // The year's list is of every member type, as its heading says.
    EXPECT_EQ(view.MedicType(), "0");
}

TEST_F(DialogTest, YearDialogsSendTheYearOrTheDohPeriod) {
    auto& d = reports::dialogInstance<reports::frmReportAllYear>();
    d.setReportType(2);
    EXPECT_EQ(d.window().windowTitle(), "DOH Report");
    // The DOH variant works on a period and hides the other frame, while the aging report below
    // hides the period and sends a year. The window is deleted between the two so that each starts
    // from its own layout.
    EXPECT_TRUE(child<QGroupBox>(d, "Frame2")->isHidden());
    EXPECT_TRUE(child<QGroupBox>(d, "Period")->isEnabled());
    child<QDateEdit>(d, "dpStart")->setDate(QDate(2024, 1, 1));
    click(d, "cmdGenerate");
    auto& view = reportviewer::frmView::instance();
    expectSent(view, {.whatReport = 20, .startDate = "01/01/2024"});
    delete &d.window();
    d.setReportType(5);
    EXPECT_EQ(d.window().windowTitle(), "Aging Report ( All )");
    EXPECT_TRUE(child<QGroupBox>(d, "Period")->isHidden());
    click(d, "cmdGenerate");
    // Nothing is chosen here, so the first member type, SSS, and the current year have to be sent
    // as they stand.
    expectSent(view, {.whatReport = 10,
                      .reportType = 5,
                      .medicType = "1",
                      .agency = "SSS",
                      .yearNumber = QDate::currentDate().year()});
    auto& b = reports::dialogInstance<reports::frmReportByYear>();
    b.setReportType(2);
    child<QComboBox>(b, "cmbType")->setCurrentIndex(2);
    click(b, "cmdGenerate");
    expectSent(view, {.whatReport = 11, .reportType = 2, .medicType = "3", .agency = "OWWA"});
    // Typing into the member types is discarded.
    QTest::keyClicks(child<QComboBox>(b, "cmbType"), "G");
    EXPECT_EQ(child<QComboBox>(b, "cmbType")->currentIndex(), 2);
    testing_support::saveScreenshot(b.window(), "frmReportByYear");
}

TEST_F(DialogTest, TheCompanyDialogSendsTheAccountOrThePatient) {
    s.db().execute(
        "INSERT INTO Build_File.tbcoCompany (AccountNum, Company) VALUES ('C-01', 'O''NEIL TRADING')");
    s.db().execute(
        "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES "
        "('H1', 'O''BRIEN', 'ANN', 'C')");
    auto& d = reports::dialogInstance<reports::frmReportCompany>();
    d.setReportType(1);
    auto* companies = child<QComboBox>(d, "cboCompany");
    ASSERT_EQ(companies->count(), 1);
    // The list entry is a fixed 110 characters, much longer than the company's name. The request
    // must carry the name and the account number separately and without padding, as checked below.
    EXPECT_EQ(companies->itemText(0).size(), 110);
    companies->setCurrentIndex(0);
    // Typed and not picked from the list; the blanks around the name are trimmed before it is
    // sent.
    child<QComboBox>(d, "cboPrepared")->setEditText("  ANA REYES ");
    click(d, "cmdGenerate_0");
    auto& view = reportviewer::frmView::instance();
    expectSent(view, {.whatReport = 17,
                      .reportType = 1,
                      .prepareBy = "ANA REYES",
                      .companyID = "C-01",
                      .company = "O'NEIL TRADING"});
    // A personal account: the number is looked up and sent without its blanks.
    child<QCheckBox>(d, "chkPersonal")->click();
    EXPECT_FALSE(companies->isEnabled());
    child<QLineEdit>(d, "txtHospNum")->setText(" H1 ");
    child<QCheckBox>(d, "chkRefunded")->setChecked(true);
    click(d, "cmdGenerate_0");
    // The company fields now carry the patient: the hospital number as the ID, and "LAST, FIRST
    // MIDDLE" as the name, with the quote in O'BRIEN kept.
    expectSent(view, {.whatReport = 18, .reportType = 2, .companyID = "H1", .company = "O'BRIEN, ANN C"});
    // The quotes belong to the number being looked up. It must match no patient, although H1 is on
    // file, and the message must come in place of a third request.
    child<QLineEdit>(d, "txtHospNum")->setText("H1' OR '1'='1");
    r.expectMessage("Patient not found! Pls enter valid hospital number.");
    click(d, "cmdGenerate_0");
    EXPECT_EQ(requested.size(), 2);
}

TEST_F(DialogTest, TheUnderpaymentSummaryOpensOnEveryCompany) {
    auto& d = reports::dialogInstance<reports::frmReportCompany>();
    d.setReportType(2);
    EXPECT_EQ(d.window().windowTitle(), "PHIC Underpayment");
    // This variant starts with every company ticked, so the list is disabled and the company goes
    // out empty.
    EXPECT_TRUE(child<QCheckBox>(d, "chkAll")->isChecked());
    EXPECT_FALSE(child<QComboBox>(d, "cboCompany")->isEnabled());
    EXPECT_TRUE(child<QCheckBox>(d, "chkPersonal")->isHidden());
    EXPECT_TRUE(child<QCheckBox>(d, "chkRefunded")->isHidden());
    click(d, "cmdGenerate_0");
    auto& view = reportviewer::frmView::instance();
    expectSent(view, {.whatReport = 22, .companyID = ""});
    child<QCheckBox>(d, "chkAll")->click();
    EXPECT_TRUE(child<QComboBox>(d, "cboCompany")->isEnabled());
    // The list is open again, but the account is now a personal one with no hospital number typed.
    // The dialog must ask for it, and the request count stays at 1.
    child<QCheckBox>(d, "chkPersonal")->click();
    r.expectMessage("Pls type hospital number.", ui::Answer::Ok, "Message");
    click(d, "cmdGenerate_0");
    EXPECT_EQ(requested.size(), 1);
    testing_support::saveScreenshot(d.window(), "frmReportCompany");
}

TEST_F(DialogTest, TheDoctorDialogsReceivablesAndOneDoctorsPatients) {
    auto& d = reports::dialogInstance<reports::frmReportRangeWithDoc>();
    // As the receivables entry opens it.
    d.setRequest("frmPatientType.Visible", true);
    d.setRequest("Caption", QStringLiteral("Doctors Receivables"));
    d.setRequest("IsReceivable", true);
    d.setRequest("frmMemberType.Visible", true);
    d.setRequest("ReportType", 1);
    d.setRequest("txtDoctorID.Enabled", false);
    d.setRequest("cmdDoctor.Enabled", false);
    d.setRequest("chkPerDoctor.Visible", true);
    EXPECT_EQ(d.window().windowTitle(), "Doctors Receivables");
    child<QLineEdit>(d, "txtDoctorID")->setText("D01");
    child<QCheckBox>(d, "chkPerDoctor")->click();
    EXPECT_TRUE(child<QLineEdit>(d, "txtDoctorID")->isEnabled());
    // A second click unticks the box. The number typed stays there and is still sent as the
    // company ID further down, with the patient's name left empty.
    child<QCheckBox>(d, "chkPerDoctor")->click();
    child<QCheckBox>(d, "chkViewAll")->click();
    EXPECT_FALSE(child<QComboBox>(d, "cmbType")->isEnabled());
    click(d, "cmdGenerate");
    auto& view = reportviewer::frmView::instance();
    // Receivables turn report type 1 into 11 under report 5, and every member type is sent as "0"
    // with "ALL".
    expectSent(view, {.whatReport = 5,
                      .reportType = 11,
                      .medicType = "0",
                      .agency = "ALL",
                      .patientName = "",
                      .companyID = "D01"});
    testing_support::saveScreenshot(d.window(), "frmReportRangeWithDoc");
    // Deleting the window drops the visible and enabled states set above; the dialog's own values
    // remain, so the receivable flag has to be reset by hand.
    delete &d.window();
    // Then the per-doctor entry: frames hidden again, and no doctor asks for nothing.
    d.setDescriptionType(100);
    d.setIsReceivable(false);
    d.setReportType(1);
    EXPECT_EQ(d.window().windowTitle(), "Doctors Report");
    EXPECT_TRUE(child<QGroupBox>(d, "frmPatientType")->isHidden());
    // The new window has an empty doctor box, so this click asks for nothing and the count stays
    // at the one receivables request.
    click(d, "cmdGenerate");
    EXPECT_EQ(requested.size(), 1);
    child<QLineEdit>(d, "txtDoctorID")->setText("D02");
    click(d, "cmdGenerate");
    expectSent(view, {.whatReport = 31, .companyID = "D02"});
}

TEST_F(DialogTest, TheOneDayDialogGivesItsDateAsTheWholePeriod) {
    RecordedProcedures p;
    p.add(s.db(), "MedicRep_DailyMedicareActual");
    p.add(s.db(), "MedicRep_DeleteDailyMedicare");
    auto& d = reports::dialogInstance<reports::frmDailyReport>();
    d.setReportType(4);
    EXPECT_EQ(d.window().windowTitle(), "Daily Medicare Deductions");
    child<QDateEdit>(d, "dpStart")->setDate(QDate(2014, 3, 5));
    auto& view = reportviewer::frmView::instance();
    // An old end date is planted so that the check below proves the single day was sent as the end
    // as well. The procedure, too, gets 03/05/2014 for both ends.
    view.setEndDate("01/01/2000");
    click(d, "cmdGenerate");
    EXPECT_EQ(p.calls, (QStringList{"MedicRep_DailyMedicareActual 03/05/2014,03/05/2014,CLERK1",
                                    "MedicRep_DeleteDailyMedicare CLERK1"}));
    expectSent(view, {.whatReport = 12, .endDate = "03/05/2014"});
    auto& o = reports::dialogInstance<reports::frmReportOthers1>();
    o.setReportType(2);
    EXPECT_EQ(o.window().windowTitle(), "Form1");
    click(o, "cmdGenerate");
    expectSent(view, {.whatReport = 68, .reportType = 2});
}

TEST_F(DialogTest, TheFinancialReportsChoicesAndAccount) {
    s.db().execute(
        "INSERT INTO Build_File.tbcoCompany (AccountNum, Company) VALUES ('ACC-7', 'O''NEIL TRADING')");
    auto& d = reports::dialogInstance<reports::frmReportFinancial>();
    d.setReportType(13);
    auto* companies = child<QComboBox>(d, "cboCompany");
    ASSERT_EQ(companies->count(), 1);
    companies->setCurrentIndex(0);
    click(d, "cmdGenerate");
    auto& view = reportviewer::frmView::instance();
    // The format and the finance report are not fields of Sent, so they are read from the window
    // directly. With no option touched they are "A" and "OLD".
    EXPECT_EQ(view.WhatReport(), 77);
    EXPECT_EQ(view.FinanceReport(), "A");
    EXPECT_EQ(view.FinancialReportFormat(), "OLD");
    EXPECT_EQ(view.CompanyID(), "ACC-7");
    child<QRadioButton>(d, "optPersonal")->click();
    EXPECT_FALSE(companies->isEnabled());
    child<QRadioButton>(d, "optRefund")->click();
    child<QRadioButton>(d, "OptNew")->click();
    click(d, "cmdGenerate");
    // The company is still selected in the disabled list, but a personal request must send
    // "PERSONAL" in place of its account number.
    EXPECT_EQ(view.CompanyID(), "PERSONAL");
    EXPECT_EQ(view.FinanceReport(), "R");
    EXPECT_EQ(view.FinancialReportFormat(), "NEW");
    testing_support::saveScreenshot(d.window(), "frmReportFinancial");
}
