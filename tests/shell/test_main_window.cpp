/*
 * Drives the main window the way a clerk would, through searches, row picks, clicks and typed
 * keys, and checks the lists, treatment boxes, options and status bar that result. A search fills
 * the list of one tab, a pick loads that admission's boxes, and a click on a box writes to the
 * database, which the tests then query directly. ListsTest adds one patient with known admissions
 * to the fixture's data. The option cases instead set the shared site code and rights flags, and
 * must do so before they ask the window to refresh its options.
 */
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include "MainWindowFixture.h"
#include "reportviewer/frmView.h"
#include "rights/RightsFlags.h"
#include "support/Screenshot.h"

using testing_support::ScriptedResponder;

namespace {

[[maybe_unused]] int logRows(db::Connection& c, const QString& action) {
    return c.query("SELECT count(*) FROM Medicare.tbMedLogs WHERE Action = ?", {action}).at(0, 0).toInt();
}

// A confined patient whose name holds an apostrophe, and an out-patient registration.
struct ListsTest : MainWindowTest {
    // One patient gets three registrations, so each tab has to choose its own: 9900001 has no
    // discharge date and counts as confined, 77777B is the out-patient one, and 9900002 is
    // discharged.
    void prepare(db::Connection& c) override {
        // The doubled apostrophe is SQL's escape for a single one, so the stored last name is
        // D'ARTAGNAN.
        c.execute(
            "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate) "
            "VALUES ('900001', 'D''ARTAGNAN', 'SEAN', '', 'M', '1970-01-02')");
        // IsChemo is the only treatment flag set here, which lets a test tell a loaded box from a
        // cleared one.
        c.execute(
            "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, AccountNum, IsChemo) "
            "VALUES ('9900001', '900001', '2014-03-01 08:00:00', 'ACC9', 1)");
        c.execute(
            "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, AccountNum) "
            "VALUES ('77777B', '900001', '2014-03-05 08:00:00', 'OPD7')");
        c.execute(
            "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum) "
            "VALUES ('9900002', '900001', '2013-01-01 08:00:00', '2013-01-04 10:00:00', 'ACC8')");
    }
};

}  // namespace

TEST_F(MainWindowTest, ShowsItsListsAsTheClerkSeesThem) {
    w().resize(1280, 800);
    w().show();
    search(0, "");
    testing_support::saveScreenshot(w(), "frmMedicare-confined");
    search(2, "");
    testing_support::saveScreenshot(w(), "frmMedicare-discharged");
    search(3, "");
    testing_support::saveScreenshot(w(), "frmMedicare-computed");
    search(4, "");
    testing_support::saveScreenshot(w(), "frmMedicare-posted");
    EXPECT_GT(w().listModel(4).resultRows(), 0);
    // The button rests after its search has run; typing in the search field enables it again.
    EXPECT_FALSE(w().cmdSearch[4]->isEnabled());
    for (const char* name : {"mnuDataEntry", "mnuReports", "mnuOptions"}) {
        QMenu* menu = w().action(name)->menu();
        // A menu that has not been popped up is not yet laid out, so it is sized to its entries
        // before the picture is taken.
        menu->adjustSize();
        testing_support::saveScreenshot(*menu, QStringLiteral("frmMedicare-%1").arg(name));
    }
}

// In text(tab, row, column) the columns are fixed positions, so a reordered query or model fails
// here even when the right rows are found.
TEST_F(ListsTest, ListsKeepTheirColumnOrderAndFindNamesWithApostrophes) {
    search(0, "D'ART");
    ASSERT_EQ(w().listModel(0).resultRows(), 1);
    EXPECT_EQ(text(0, 0, 0), "D'ARTAGNAN, SEAN");
    // Dates are shown month first: the stored 2014-03-01 becomes 03/01/2014.
    EXPECT_EQ(text(0, 0, 1), "03/01/2014");
    EXPECT_EQ(text(0, 0, 3), "ACC9");
    EXPECT_EQ(text(0, 0, 4), "9900001");

    // Six of the seven digits are enough to find the admission. 9900002 begins with the same six
    // but is discharged, so it does not take the first row.
    search(0, "990000");
    EXPECT_EQ(text(0, 0, 4), "9900001");

    // A numeric out-patient search names the registration number ending in "B".
    search(1, "77777");
    ASSERT_EQ(w().listModel(1).resultRows(), 1);
    EXPECT_EQ(text(1, 0, 1), "77777B");
    EXPECT_EQ(text(1, 0, 2), "OPD7");
    EXPECT_EQ(text(1, 0, 3), "01/02/1970");

    // The patient has two rows in tbPatient, but only 9900002 carries a discharge date, so both
    // the list and the sub-list hold one row.
    search(2, "D'ARTAGNAN");
    ASSERT_EQ(w().listModel(2).resultRows(), 1);
    EXPECT_EQ(text(2, 0, 2), "900001");
    EXPECT_EQ(text(2, 0, 3), "9900002");
    ASSERT_EQ(w().subListModel().resultRows(), 1);
    EXPECT_EQ(w().subListModel().text(0, 3), "9900002");
    EXPECT_EQ(w().subListModel().text(0, 2), "ACC8");

    // Nothing found: the caption row and one empty row.
    search(0, "ZZZ");
    EXPECT_EQ(w().listModel(0).resultRows(), 0);
    EXPECT_EQ(w().listModel(0).rowCount(), 1);
    // With no admission found there is nothing to store a treatment against, so the box cannot be
    // clicked.
    EXPECT_FALSE(w().chkHemo->isEnabled());
}

// Boxes change in two ways: the window sets them when an admission is picked or the tab changes,
// and the clerk clicks them. Only the second may write, so the checks read the tables as well as
// the boxes.
TEST_F(ListsTest, TreatmentBoxesFollowThePickedAdmissionAndStoreOnlyTheClerksClicks) {
    search(0, "D'ARTAGNAN");
    pick(0, 0);
    EXPECT_TRUE(w().chkChemo->isChecked());
    EXPECT_FALSE(w().chkHemo->isChecked());
    w().chkHemo->click();
    EXPECT_EQ(db().query("SELECT IsHemodialysis FROM Patient_Data.tbPatient WHERE IDNum = '9900001'")
                  .at(0, 0)
                  .toInt(),
              1);

    // On the discharged tab the boxes follow the confinement of the sub-list, not the
    // patient's birth date; a changed tab clears them without storing anything.
    search(2, "D'ARTAGNAN");
    EXPECT_FALSE(w().chkChemo->isChecked());
    // Emitting the view's signal stands in for a mouse click on the first confinement in the
    // sub-list.
    emit w().flexMSHSubList->clicked(w().subListModel().index(0, 0));
    EXPECT_EQ(w().SelectedIdNum(), "9900002");
    EXPECT_TRUE(w().chkHemo->isEnabled());
    w().chkRT->click();
    EXPECT_EQ(db().query("SELECT IsRadiotherapy FROM Patient_Data.tbPatient WHERE IDNum = '9900002'")
                  .at(0, 0)
                  .toInt(),
              1);
    // The chemo box was cleared when the tab changed; a 1 still in the table shows that clearing
    // it did not overwrite the earlier admission.
    EXPECT_EQ(
        db().query("SELECT IsChemo FROM Patient_Data.tbPatient WHERE IDNum = '9900001'").at(0, 0).toInt(), 1);

    // An admission that no table holds clears the boxes.
    search(0, "D'ARTAGNAN");
    pick(0, 0);
    ASSERT_TRUE(w().chkChemo->isChecked());
    // The row is deleted behind the window's back and no new search is run, so the list still
    // offers it and the next pick has to cope with an admission that is gone.
    db().execute("DELETE FROM Patient_Data.tbPatient WHERE IDNum = '9900001'");
    pick(0, 0);
    EXPECT_FALSE(w().chkChemo->isChecked());
    EXPECT_FALSE(w().chkHemo->isChecked());
}

TEST_F(MainWindowTest, RowsAreMarkedByForm1TransmittalAndFiling) {
    search(4, "");
    {
        const shell::ListModel& m = w().listModel(4);
        // Without this flag the loop would pass on a list where column 5 is empty throughout and
        // no colour was ever compared.
        bool tagged = false;
        for (int row = 0; row < m.resultRows(); ++row) {
            const auto mark = m.mark(row);
            if (!m.text(row, 5).isEmpty()) {
                // The mark is optional. The assertion ends the test when it is missing, before the
                // next line would dereference an empty value.
                ASSERT_TRUE(mark);
                EXPECT_EQ(*mark, QColor(255, 192, 192));
                tagged = true;
            }
        }
        EXPECT_TRUE(tagged);
    }
    search(0, "");
    const shell::ListModel& confined = w().listModel(0);
    for (int row = 0; row < confined.resultRows(); ++row) {
        const bool form1 =
            !db().query("SELECT 1 FROM Medicare.tbMedForm1 WHERE IDNum = ?", {confined.text(row, 4)})
                 .isEmpty();
        // Compared in both directions: a row with a Form 1 record must be marked, and a row
        // without one must not be.
        EXPECT_EQ(confined.mark(row).has_value(), form1) << row;
    }
    // The confined list leaves its last row current.
    EXPECT_EQ(list(0)->currentIndex().row(), confined.rowCount() - 1);
}

struct OptionsCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    const char* site;
    bool allRights;
    int tab;
    // Enabled: data entry, computation, payment, statement, Form III/IV, Form II button,
    // Form II menu, transmittal.
    std::array<bool, 8> enabled;
};

class OptionsByTab : public MainWindowTest, public ::testing::WithParamInterface<OptionsCase> {};

TEST_P(OptionsByTab, FollowTheTabTheRightsAndTheSite) {
    const OptionsCase& c = GetParam();
    shared::app().settings.SiteCode = c.site;
    rights::RightsFlags& f = rights::Flags();
    // The flags are shared by the whole program, so they are reset first; otherwise rights left
    // from earlier would leak into this case.
    f = rights::RightsFlags{};
    if (c.allRights)
        f.RightDataEntry = f.RightAutomaticComputation = f.RightPaymentEntry = f.RightSOAComplete =
            f.RightForm3And4 = f.RightClaimForm2 = f.RightTransmittalReport = true;
    // Called after the site and the rights are in place, since the states read below are the
    // outcome of this call.
    w().EnableDisableOptions(c.tab);
    // The order must match OptionsCase::enabled. A true entry needs both the toolbar button and
    // its menu action enabled; Form II alone has separate entries for the two.
    const std::array<bool, 8> actual{
        w().toolButton(3)->isEnabled() && w().action("mnuMedicareDataEntry")->isEnabled(),
        w().toolButton(4)->isEnabled() && w().action("mnuAutomaticComputation")->isEnabled(),
        w().toolButton(7)->isEnabled() && w().action("mnuPaymentEntry")->isEnabled(),
        w().toolButton(9)->isEnabled() && w().action("mnuSOAComplete")->isEnabled(),
        w().toolButton(10)->isEnabled() && w().action("mnuForm3")->isEnabled(),
        w().toolButton(11)->isEnabled(),
        w().action("mnuMedicareClaim")->isEnabled(),
        w().toolButton(12)->isEnabled() && w().action("mnuTransmittalReport")->isEnabled()};
    EXPECT_EQ(actual, c.enabled);
    // Button 5 and the fee adjustment stay disabled in each case, even with all the rights
    // granted.
    EXPECT_FALSE(w().toolButton(5)->isEnabled());
    EXPECT_FALSE(w().action("mnuFeeAdjustment")->isEnabled());
}

// The cases show tab, rights and site acting together. With all rights, computation, statement and
// Form III/IV open on tab 0, while data entry, payment and Form II open on tab 4. Without rights,
// site ZQ still allows data entry on tab 2 but not on tab 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsByTab,
    ::testing::Values(
        OptionsCase{
            "all_rights_in_patients", "DEMO", true, 0, {false, true, false, true, true, false, false, true}},
        OptionsCase{
            "all_rights_posted", "DEMO", true, 4, {true, false, true, false, false, true, true, true}},
        // The Form II button follows the same right as its menu.
        OptionsCase{
            "no_rights_posted", "DEMO", false, 4, {false, false, false, false, false, false, false, false}},
        OptionsCase{"zq_without_entry_right_discharged",
                    "ZQ",
                    false,
                    2,
                    {true, false, false, false, false, false, false, false}},
        OptionsCase{"zq_without_entry_right_computed",
                    "ZQ",
                    false,
                    3,
                    {false, false, false, false, false, false, false, false}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ListsTest, TypedSearchesRunOnEnterOrAtOnceWithAutoSearch) {
    // The tab is shown without a search, so the list stays empty until Enter is pressed.
    showTab(0);
    QTest::keyClicks(w().txtSearch[0], "d'art");
    EXPECT_EQ(w().txtSearch[0]->text(), "D'ART");  // typed text reaches the lists in upper case
    EXPECT_TRUE(w().cmdSearch[0]->isEnabled());
    EXPECT_EQ(w().listModel(0).resultRows(), 0);
    QTest::keyClick(w().txtSearch[0], Qt::Key_Return);
    EXPECT_EQ(w().listModel(0).resultRows(), 1);
    EXPECT_FALSE(w().cmdSearch[0]->isEnabled());

    // With Auto Search every change reloads the list, and the search buttons rest.
    w().mnuAutoSearch->trigger();
    for (QPushButton* b : w().cmdSearch) EXPECT_FALSE(b->isEnabled());
    // Backspace leaves D'AR, which still matches the patient, and no Enter is sent.
    QTest::keyClick(w().txtSearch[0], Qt::Key_Backspace);
    EXPECT_EQ(text(0, 0, 0), "D'ARTAGNAN, SEAN");
    // An empty search lists all confined patients, so the row count must rise above the single
    // match as soon as the field is cleared.
    w().txtSearch[0]->clear();
    EXPECT_GT(w().listModel(0).resultRows(), 1);
    w().mnuAutoSearch->trigger();
    for (QPushButton* b : w().cmdSearch) EXPECT_TRUE(b->isEnabled());
}

TEST_F(MainWindowTest, StatusBarFollowsTheLockAndInsertKeysTypedInTheProgramsWindows) {
    w().show();
    // Keys are sent to the native window, not to a widget, so they pass through the application's
    // own delivery before reaching the focused field. The handle exists only once the window has
    // been shown.
    QWindow* window = w().windowHandle();
    ASSERT_NE(window, nullptr);
    w().txtSearch[0]->setFocus();
    const auto shown = [this] {
        return std::vector<bool>{w().panel(3)->isEnabled(), w().panel(4)->isEnabled(),
                                 w().panel(5)->isEnabled()};
    };
    EXPECT_EQ(w().panel(3)->text(), "CAPS");
    EXPECT_EQ(w().panel(4)->text(), "NUM");
    EXPECT_EQ(w().panel(5)->text(), "INS");
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(w().panel(6)->text(), QDate::currentDate().toString("MM/dd/yyyy"));

    struct Press {
        const char* what;
        Qt::Key key;
        char typed;  // a character typed instead of the key, when not 0
        Qt::KeyboardModifiers modifiers;
        std::vector<bool> after;  // Caps Lock, Num Lock, Insert
    };
    // The rows build on one another, starting from all three indicators off. A letter's case is
    // weighed against Shift: a small c typed with Shift held means Caps Lock is on. The search
    // field meanwhile goes A, AC, ACC, then Home and 7 give 7ACC.
    const Press presses[] = {
        {"Caps Lock on", Qt::Key_CapsLock, 0, Qt::NoModifier, {true, false, false}},
        {"a small letter unshifted: Caps Lock was off after all",
         Qt::Key_A,
         0,
         Qt::NoModifier,
         {false, false, false}},
        {"a capital unshifted: Caps Lock is on", Qt::Key_C, 'C', Qt::NoModifier, {true, false, false}},
        {"a small letter shifted: Caps Lock stays on",
         Qt::Key_C,
         'c',
         Qt::ShiftModifier,
         {true, false, false}},
        {"Num Lock on", Qt::Key_NumLock, 0, Qt::NoModifier, {true, true, false}},
        {"a keypad cursor key: Num Lock is off", Qt::Key_Home, 0, Qt::KeypadModifier, {true, false, false}},
        {"a keypad digit: Num Lock is on", Qt::Key_7, 0, Qt::KeypadModifier, {true, true, false}},
        {"Insert on", Qt::Key_Insert, 0, Qt::NoModifier, {true, true, true}},
        {"Insert off", Qt::Key_Insert, 0, Qt::NoModifier, {true, true, false}},
        {"Caps Lock off", Qt::Key_CapsLock, 0, Qt::NoModifier, {false, true, false}},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.what);
        // The character overload keeps the case of the letter, which the Caps Lock rows depend on;
        // the key overload is enough for the rest.
        if (p.typed)
            QTest::keyClick(window, p.typed, p.modifiers);
        else
            QTest::keyClick(window, p.key, p.modifiers);
        EXPECT_EQ(shown(), p.after);
    }
    // The keys still reach the control with the focus (Home went back to the start).
    EXPECT_EQ(w().txtSearch[0]->text(), "7ACC");

    // Keys typed in another window of the program count too.
    QDialog other;
    other.show();
    ASSERT_NE(other.windowHandle(), nullptr);
    // The table ended with Caps Lock off, so this single press must turn the main window's
    // indicator on.
    QTest::keyClick(other.windowHandle(), Qt::Key_CapsLock);
    EXPECT_TRUE(w().panel(3)->isEnabled());
}
