/*
 * Checks how stored rows decide which menus of the main and report windows are shown and which are
 * enabled. Rows of tbMedMenu show a menu, rows of tbMedUserSetting enable it for the signed-in
 * user, and a switch row or the site code changes the outcome for some menus. The RightsTest cases
 * write such rows, let the setting object run its load steps, and read the result from the main
 * table, the report table and the rights flags. Both menu tables keep their state between runs
 * within a test, so the order of loads and resets matters.
 */
#include <QStringList>

#include "rights/MenuCatalogue.h"
#include "rights/RightsFlags.h"
#include "rights/UserSetting.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

using testing_support::ScriptedResponder;
using testing_support::SignedIn;

namespace {

// The main window's menus as plain values, as the window defines them.
QStringList mainWindowMenuNames() {
    QStringList names{"mnuFeeAdjustment", "mnuPettyCashVoucher", "mnuBatchUpdate", "mnuACRFormatBlank"};
    for (const rights::MenuEntry& e : rights::menuCatalogue())
        if (e.window == rights::MenuWindow::Main) names << e.menu;
    return names;
}

struct RightsTest : ::testing::Test {
    SignedIn s;
    rights::MenuStateTable main{mainWindowMenuNames(),
                                {"mnuFeeAdjustment", "mnuViewResults", "mnuBatchUpdate", "mnuSOAMaternity",
                                 "mnuPatientXML", "mnuUnclaim", "mnuBuildICDRVS"}};
    rights::UserSetting& setting = rights::Setting();

    void SetUp() override {
        // The hook hands the setting this fixture's own table and captures the fixture by pointer,
        // so it has to be set anew for each test before runSequence() and holds only while the
        // fixture lives.
        setting.mainWindow = [this]() -> rights::MenuSwitches& { return main; };
    }
    // The status is a db::Value so that a test can store a number or a text: 1 and "True" both
    // show a menu, while 0 and "true" do not.
    void menu(const QString& id, const db::Value& status) {
        s.db().execute("INSERT INTO Medicare.tbMedMenu (MenuID, Status) VALUES (?, ?)", {id, status});
    }
    void right(const QString& id, const db::Value& status, const QString& employee = "CLERK1") {
        s.db().execute("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, menuid, status) VALUES (?, ?, ?)",
                       {employee, id, status});
    }
    // Looks the table up among the app's shared instances at each call, so the tests read and
    // change the same object that the setting works on.
    rights::ReportListMenus& report() { return shared::app().state.instances.get<rights::ReportListMenus>(); }
};

}  // namespace

// The 58 main and 157 report items make 215; the other 6 of the 221 IDs belong to neither window
// and are left out of the check for repeated names.
TEST(MenuCatalogue, Holds221MenuIDsOf215ItemsEachNamedOnce) {
    const auto& all = rights::menuCatalogue();
    EXPECT_EQ(all.size(), 221u);
    int mainItems = 0, reportItems = 0;
    QStringList seen;
    for (const auto& e : all) {
        if (e.window == rights::MenuWindow::Main) ++mainItems;
        if (e.window == rights::MenuWindow::Report) ++reportItems;
        if (e.window != rights::MenuWindow::None) {
            // The window's number leads the key, so a name used once in each window is not taken
            // for a repeat.
            const QString key = QString::number(static_cast<int>(e.window)) + e.menu;
            EXPECT_FALSE(seen.contains(key)) << e.MenuID;
            seen << key;
        }
    }
    EXPECT_EQ(mainItems, 58);
    EXPECT_EQ(reportItems, 157);
    // The first five are gaps in the numbering. The last three equal 1 as numbers but not as text,
    // so they show that the look-up compares the ID exactly.
    for (const char* outside : {"173", "174", "211", "223", "226", "01", " 1", "1 "})
        EXPECT_EQ(rights::findMenuID(outside), nullptr) << outside;
    EXPECT_STREQ(rights::findMenuID("87")->caption, "Med. Payment by Company ");
    EXPECT_STREQ(rights::findMenuID("193")->testedMenu, "mnuMedicareLogBook");
}

TEST_F(RightsTest, TheCatalogueShowsWhatTheHospitalOffersAndTheRightsEnableWhatTheUserMayUse) {
    menu("1", 1);
    menu("3", "True");
    menu("4", 0);
    menu("13", "true");  // only the exact text "True" grants
    right("1", 1);
    right("3", 1);
    right("4", "True");
    right("13", "False");
    right("22", 1);
    right("4", 1, "SUPER1");
    setting.runSequence();

    EXPECT_TRUE(main.isVisible("mnuDataEntry"));
    EXPECT_TRUE(main.isVisible("mnuMedicareDataEntry"));
    EXPECT_FALSE(main.isVisible("mnuAutomaticComputation"));
    EXPECT_FALSE(main.isVisible("mnuPaymentEntry"));
    EXPECT_TRUE(main.isEnabled("mnuDataEntry"));
    // Showing and enabling are independent: the catalogue status 0 hides this menu, while the
    // user's right "True" still enables it.
    EXPECT_TRUE(main.isEnabled("mnuAutomaticComputation"));
    EXPECT_FALSE(main.isEnabled("mnuPaymentEntry"));
    EXPECT_FALSE(main.isEnabled("mnuDirect"));
    const auto& f = rights::Flags();
    EXPECT_TRUE(f.RightDataEntry);
    EXPECT_TRUE(f.RightAutomaticComputation);
    EXPECT_FALSE(f.RightPaymentEntry);
    EXPECT_TRUE(f.RightSOAComplete);
    EXPECT_FALSE(f.RightFeeAdjustment);
    // The three items that are disabled instead of hidden keep their visibility.
    EXPECT_TRUE(main.isVisible("mnuPreviousMemberAvailment"));
    EXPECT_FALSE(main.isEnabled("mnuPreviousMemberAvailment"));
    // The report window: the monthly summary is always there.
    EXPECT_TRUE(report().isVisible("mnuMonthlyPDPS"));
    EXPECT_TRUE(report().isEnabled("mnuMonthlyPDPS"));
    EXPECT_FALSE(report().isVisible("mnuDeptReceivable"));
}

TEST_F(RightsTest, AParentDependentRowWaitsForItsMenu) {
    // Rows in descending order: 65 is read while "Possible Medicare Charges" is still hidden.
    menu("65", 1);
    menu("63", 1);
    menu("193", 1);
    menu("134", 1);
    setting.runSequence();
    EXPECT_TRUE(report().isVisible("mnuPossibleMed"));
    EXPECT_TRUE(report().isVisible("mnuPMCUnpaidbyYear")) << "kept from the design state";
    // The design state shows this item already, so it is hidden by hand first; otherwise the
    // checks below could not tell whether its row had shown it.
    report().setVisible("mnuPMCUnpaidbyYear", false);
    setting.Initialize_MenuVisibility();
    setting.Load_MenuSetting();
    EXPECT_FALSE(report().isVisible("mnuPMCUnpaidbyYear")) << "the row came before its menu was shown";
    // The parent menu stays shown from the load before, as Initialize_MenuVisibility() is not
    // called again, so this time row 65 finds it visible and takes effect.
    setting.Load_MenuSetting();
    EXPECT_TRUE(report().isVisible("mnuPMCUnpaidbyYear"));
    // "Summary" waits for "&Detailed" (135), not for "&Medicare LogBook" (134).
    EXPECT_TRUE(report().isVisible("mnuMedicarLogBook"));
    // mnuMedicareLogBook and mnuMedicarLogBook are two menus whose names differ by one "e". Hiding
    // the first while the second stays shown proves which of them row 193 tests: no row for 135
    // brings the first back, so the summary stays hidden.
    report().setVisible("mnuMedicareLogBook", false);
    report().setVisible("mnuMedicareLogBookSum", false);
    setting.Load_MenuSetting();
    EXPECT_FALSE(report().isVisible("mnuMedicareLogBookSum"));
}

// The catalogue row of the unallocated payment report shows it, so that the right that enables it
// can be used.
TEST_F(RightsTest, TheUnallocatedPaymentReportFollowsItsCatalogueRow) {
    right("205", 1);
    setting.runSequence();
    EXPECT_FALSE(report().isVisible("mnuUnallocatedPayment"));
    menu("205", 1);
    setting.runSequence();
    EXPECT_TRUE(report().isVisible("mnuUnallocatedPayment"));
    EXPECT_TRUE(report().isEnabled("mnuUnallocatedPayment"));
}

// If "01" were read as the number 1, its rows would show mnuDataEntry, which is checked at the
// end. A right stored as 0 likewise leaves its menu disabled.
TEST_F(RightsTest, RowsThatGovernNothingChangeNothing) {
    for (const char* id : {"129", "173", "211", "226", "01"}) {
        menu(id, 1);
        right(id, 1);
    }
    right("116", 0);
    setting.runSequence();
    EXPECT_FALSE(main.isEnabled("mnuReportAndLogBooks"));
    EXPECT_FALSE(main.isVisible("mnuDataEntry"));
}

TEST_F(RightsTest, SiteStepsFollowTheSiteCodeExactly) {
    // The rows ask for all five menus to be shown, so when they are hidden under "MAVRE" it is the
    // site step that did it, after the catalogue was applied.
    for (int id : {5, 8, 14, 19, 34}) menu(QString::number(id), 1);
    s.context().settings.SiteCode = "mavre";
    setting.runSequence();
    EXPECT_TRUE(main.isVisible("mnuSlashing"));
    s.context().settings.SiteCode = "MAVRE";
    // The report table still carries the state of the previous run, so its loaded mark is cleared
    // before the sequence is run for another site code.
    report().loaded = false;
    setting.runSequence();
    for (const char* name : {"mnuSlashing", "mnuPHICClaimReceived", "mnuReprinting", "mnuReason", "mnuPart5"})
        EXPECT_FALSE(main.isVisible(name)) << name;
    EXPECT_FALSE(report().isVisible("mnuPxAdmissionRegistryMain"));
    s.context().settings.SiteCode = "ZQ";
    report().loaded = false;
    setting.runSequence();
    EXPECT_TRUE(report().isVisible("mnuPxAdmissionRegistryMain"));
}

TEST_F(RightsTest, ASwitchShowsTheDepartmentalReceivable) {
    // No catalogue row is stored here, so the switch alone shows the menu; without the switch it
    // stays hidden, as the first RightsTest checks.
    s.db().execute("INSERT INTO Medicare.tbMedSwitch (IDKey, KeyValue) VALUES ('3', 1)");
    setting.runSequence();
    EXPECT_TRUE(report().isVisible("mnuDeptReceivable"));
}

TEST_F(RightsTest, AFailedRightsLoadLeavesEveryRightsMenuDisabledAndSaysSo) {
    right("1", 1);
    right("22", 1);
    right("123", 1);
    setting.runSequence();
    // These are asserted before the failure is provoked; without them the checks for false below
    // would also pass if the rights had never been loaded.
    ASSERT_TRUE(rights::Flags().RightDataEntry);
    ASSERT_TRUE(main.isEnabled("mnuOptions"));
    // With its table gone the load cannot read any right. The rights of the earlier load must not
    // survive that, so the menus and the flags have to be cleared even though nothing new was
    // read.
    s.db().execute("DROP TABLE Medicare.tbMedUserSetting");
    ScriptedResponder r;
    r.expectMessage("could not be loaded", ui::Answer::Ok, "Message");
    setting.Load_UserSetting();
    for (const char* name : {"mnuDataEntry", "mnuSOAComplete", "mnuOptions"})
        EXPECT_FALSE(main.isEnabled(name)) << name;
    EXPECT_FALSE(report().isEnabled("mnuMedDedClaims2"));
    EXPECT_FALSE(rights::Flags().RightDataEntry);
    EXPECT_FALSE(rights::Flags().RightSOAComplete);
}
