/*
 * Tests the report window's menus from both ends: what each entry opens when triggered, and which
 * entries the rights leave visible and enabled. A window is built over a recording set of targets,
 * so triggering an action yields a line of text to compare instead of a real form. The rights
 * tests first insert rows into the menu and user-setting tables, then load the window, because
 * loading is what turns those rows into visible and enabled actions. Site code and dates come from
 * the shared application settings, which the tests change to reach an entry's alternative targets.
 */
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "reports/menu/ReportDispatch.h"
#include "reports/menu/ReportMenuTree.h"
#include "reports/menu/frmReportList.h"
#include "rights/MenuCatalogue.h"
#include "rights/UserSetting.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

using testing_support::ScriptedResponder;
using testing_support::SignedIn;

namespace {

// Records what an entry sets and shows, one line per show: the target, then key=value in order.
class RecordingTargets : public reports::DispatchTargets {
  public:
    // Grows by one line per show() until a test clears it, so comparing it with a one-element list
    // also proves that the entry showed nothing else.
    QStringList shown;
    void set(const QString& target, const QString& key, const QVariant& value) override {
        // The key and the formatted value are stored as one piece of text, so setting a key twice
        // leaves both pieces in the line rather than the later one alone.
        pending_ << key + QLatin1Char('=') + text(value);
        target_ = target;
    }
    void show(const QString& target) override {
        // Catches values set on one target while another is shown. An entry that sets nothing may
        // show any target, since target_ may still hold the name left by an earlier entry.
        EXPECT_TRUE(pending_.isEmpty() || target == target_) << target.toStdString();
        shown << (QStringList{target} + pending_).join(QLatin1Char(' '));
        // Without this the next entry's line would start with this entry's values.
        pending_.clear();
    }

  private:
    // Keeps the value's type visible in the text. The string "1" is written with quotes and the
    // number 1 without, so ReportType="1" and ReportType=1 are different expectations, and an
    // entry that passes the wrong type fails. Booleans are spelled out as true or false, and other
    // types use QVariant's own conversion.
    static QString text(const QVariant& v) {
        if (v.typeId() == QMetaType::QString) return QLatin1Char('"') + v.toString() + QLatin1Char('"');
        if (v.typeId() == QMetaType::Bool)
            return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        return v.toString();
    }
    // Clearing shown does not empty this list. Values set without a following show() would
    // therefore turn up in the next recorded line.
    QStringList pending_;
    // Target of the latest set() only, so show() compares itself with the last value's target and
    // not with each one.
    QString target_;
};

// GoogleTest builds a new fixture for each test, so the table main and the recorded lines start
// empty every time. Members are destroyed in reverse order, which keeps the signed-in session s
// alive until the other two are gone.
struct ReportListTest : ::testing::Test {
    SignedIn s;
    // Takes the place of the main window's menu switches. It starts with nothing in it, and the
    // rights code reaches it through the callback installed in SetUp.
    rights::MenuStateTable main{{}, {}};
    RecordingTargets targets;

    void SetUp() override {
        // The lambda captures the fixture and returns main by reference, so changes made through
        // it land in this object. It must not be called once the fixture has been destroyed.
        rights::Setting().mainWindow = [this]() -> rights::MenuSwitches& { return main; };
    }
    // Offers a menu entry, or withholds it with status 0. This decides visibility; whether the
    // user may use the entry is a separate row written by right().
    void menu(const QString& id, int status) {
        s.db().execute("INSERT INTO Medicare.tbMedMenu (MenuID, Status) VALUES (?, ?)", {id, status});
    }
    // Grants (1) or refuses (0) an entry for the employee CLERK1. The tests rely on that being the
    // signed-in user, because another employee's row would not change the window.
    void right(const QString& id, int status) {
        s.db().execute("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) VALUES (?, ?, ?)",
                       {"CLERK1", id, status});
    }
    // Gives status 1 to the catalogue entries that belong to the report window and skips those of
    // other windows. No rights are granted, so an entry that needs one becomes visible but stays
    // disabled.
    void offerEverything() {
        for (const rights::MenuEntry& e : rights::menuCatalogue())
            if (e.window == rights::MenuWindow::Report) menu(QString::number(e.MenuID), 1);
    }
};

// An entry whose target depends on the site has two rows: one naming the site and one with an
// empty site for the rest. For mnuPS, site QEL expects frmReport ReportType=12, while the empty
// row expects frmReportOthers ReportType=5.
struct ExpectedAction {
    const char* menu;
    const char* site;  // where the entry takes its first target; empty elsewhere
    const char* shown;
};

// Every entry with an action: what it sets, in order, and what it shows.
// clang-format off
const ExpectedAction kExpectedActions[] = {
    {"mnuDailyMedCensusIP", "", "frmReportDate ReportType=\"D\""},
    {"mnuDailyMedCensusOP", "", "frmReportDate ReportType=\"E\""},
    {"mnuDedInpatient", "", "frmReportOthersNew DescriptionType=20 ReportType=3"},
    {"mnuDedOutPatient", "", "frmReportOthersNew DescriptionType=21 ReportType=4"},
    {"mnuMedDedClaims", "", "frmReportOthersNew ReportType=1"},
    {"mnuDedSummaryInPatient", "", "frmReportOthersNew DescriptionType=24 ReportType=5"},
    {"mnuDedSummaryOutPatient", "", "frmReportOthersNew DescriptionType=25 ReportType=6"},
    {"mnuMedDedSummary", "", "frmReportOthersNew ReportType=2"},
    {"mnuPaymentSummaryPHIC", "GWA", "frmReportOthersNew ReportType=7"},
    {"mnuPaymentSummaryPHIC", "", "frmReportOthers DescriptionType=27 ReportType=10"},
    {"mnuWithHoldingTax", "", "frmReport DescriptionType=174 ReportType=20"},
    {"mnuDifferenceOnPackage", "", "frmReport DescriptionType=175 ReportType=19"},
    {"mnuPackagePayment", "", "frmReport DescriptionType=176 ReportType=18"},
    {"mnuOverPayment", "", "frmReport DescriptionType=177 ReportType=17"},
    {"mnuPaymentSum", "", "frmReportOthers DescriptionType=139 ReportType=21"},
    {"mnuPS", "QEL", "frmReport ReportType=12"},
    {"mnuPS", "", "frmReportOthers ReportType=5"},
    {"mnuPaymentSumByOR", "", "frmOREntry ReportType=1"},
    {"mnuPaymentCollection", "", "frmReport DescriptionType=164 ReportType=14"},
    {"mnuPaymentRegister", "", "frmORList DescriptionType=29 ReportType=2"},
    {"mnuClaimsRegisterSummary", "", "frmReportMonthMember"},
    {"mnuSkedperOR", "", "frmORList DescriptionType=30 ReportType=3"},
    {"mnuDMD", "", "frmReportOthers ReportType=4"},
    {"mnuUnderPaid", "QOR", "frmReportWPatienttype ReportType=\"2\" isUpdated=false"},
    {"mnuUnderPaid", "", "frmReport DescriptionType=34 ReportType=1 isUpdated=false"},
    {"mnuOverPaidClaims", "QOR", "frmReportWPatienttype ReportType=\"4\" isUpdated=false"},
    {"mnuOverPaidClaims", "", "frmReport DescriptionType=35 ReportType=2 isUpdated=false"},
    {"mnuFullyPaid", "QOR", "frmReportWPatienttype ReportType=\"3\" isUpdated=false"},
    {"mnuFullyPaid", "", "frmReport DescriptionType=36 ReportType=3 isUpdated=false"},
    {"mnuUnpaid", "QOR", "frmReportWPatienttype ReportType=\"1\" isUpdated=false"},
    {"mnuUnpaid", "", "frmReport DescriptionType=37 ReportType=4 isUpdated=false"},
    {"mnuUnpaidClaimsNewFormat", "", "frmReportOthersNew ReportType=14"},
    {"mnuUnderpaidUpdated", "", "frmReport DescriptionType=39 ReportType=1 isUpdated=true"},
    {"mnuOverPaidUpdated", "", "frmReport DescriptionType=40 ReportType=2 isUpdated=true"},
    {"mnuFullyPaidUpdated", "", "frmReport DescriptionType=41 ReportType=3 isUpdated=true"},
    {"mnuUpaidUpdated", "", "frmReport DescriptionType=42 ReportType=4 isUpdated=true"},
    {"mnuTotalMedRec", "", "frmReport DescriptionType=39 ReportType=21 isUpdated=true"},
    {"mnuPMCUnpaid", "", "frmReportNew"},
    {"mnuPMCUnpaidbyYear", "", "frmReportByYearNew"},
    {"mnuMedicpaymentUnpaid", "", "frmReportWPatienttype ReportType=\"5\" isUpdated=false"},
    {"mnuMedicpaymentOverpaid", "", "frmReportWPatienttype ReportType=\"6\" isUpdated=false"},
    {"mnuMedicpaymentFullypaid", "", "frmReportWPatienttype ReportType=\"7\" isUpdated=false"},
    {"mnuMedicPaymentByPxIndividualUnderpaid", "", "frmMedPaymentByPatient ReportType=\"4\" FromReport=false"},
    {"mnuMedicPaymentByPxIndividualOverpaid", "", "frmMedPaymentByPatient ReportType=\"5\" FromReport=false"},
    {"mnuMedicPaymentByPxIndividualFullypaid", "", "frmMedPaymentByPatient ReportType=\"6\" FromReport=false"},
    {"mnuMedicPaymentByPxCompanyUnderpaid", "", "frmMedPaymentByPatient ReportType=\"7\" FromReport=false"},
    {"mnuMedicPaymentByPxCompanyOverpaid", "", "frmMedPaymentByPatient ReportType=\"8\" FromReport=false"},
    {"mnuMedicPaymentByPxCompanyFullypaid", "", "frmMedPaymentByPatient ReportType=\"9\" FromReport=false"},
    {"mnuMedicPaymentByPxUnpaid", "", "frmMedPaymentByPatient ReportType=\"1\" FromReport=false"},
    {"mnuMedicPaymentByPxOverpaid", "", "frmMedPaymentByPatient ReportType=\"2\" FromReport=false"},
    {"mnuMedicPaymentByPxFullypaid", "", "frmMedPaymentByPatient ReportType=\"3\" FromReport=false"},
    {"mnuMedicpaymentbyIndividuaUnderpaid", "", "frmReportWPatienttype ReportType=\"8\" isUpdated=false"},
    {"mnuMedicpaymentbyIndividualOverpaid", "", "frmReportWPatienttype ReportType=\"9\" isUpdated=false"},
    {"mnuMedicpaymentbyIndividualFullypaid", "", "frmReportWPatienttype ReportType=\"10\" isUpdated=false"},
    {"mnuMedicpaymentbyCompanyUnderpaid", "", "frmReportWPatienttype ReportType=\"11\" isUpdated=false"},
    {"mnuMedicpaymentbyCompanyOverpaid", "", "frmReportWPatienttype ReportType=\"12\" isUpdated=false"},
    {"mnuMedicpaymentbyCompanyFullypaid", "", "frmReportWPatienttype ReportType=\"13\" isUpdated=false"},
    {"mnuARMTY", "", "frmReportOthersNew ReportType=15"},
    {"mnuARMTYORIG", "", "frmReportByYear DescriptionType=73 ReportType=1"},
    {"mnuAgingDateRange", "", "frmReportOthers1 ReportType=1"},
    {"mnuARAPY", "", "frmReportAllYear DescriptionType=75 ReportType=1"},
    {"mnuYearlyGroupedAging", "", "frmReportAllYear ReportType=3"},
    {"mnuYearlyAgingSummary", "", "frmReportAllYear ReportType=4"},
    {"mnuARTDMemberType", "", "frmReportByYear ReportType=2"},
    {"mnuARTDAPYearly", "", "frmReportAllYear ReportType=5"},
    {"mnuARTDAPYearlyGrouped", "", "frmReportAllYear ReportType=6"},
    {"mnuARTDAPYearlySummary", "", "frmReportAllYear ReportType=7"},
    {"mnuPHICLapsingSummary", "", "frmReportOthers ReportType=19"},
    {"mnuPHICLapsingDetailed", "", "frmReportOthers ReportType=20"},
    {"mnuDenied", "", "frmReport DescriptionType=84 ReportType=6 Caption=\"DENIED CLAIMS\" chkViewAll.Enabled=true"},
    {"mnuRefund", "", "frmReport ReportType=7"},
    {"mnuBFNF", "", "PrintBlankForm Form=2"},
    {"mnuBFOF", "", "PrintBlankForm Form=1"},
    {"mnuHemoCF2", "", "frmView3 WhatReport=19"},
    {"mnuBlankForm4", "", "PrintBlankForm Form=3"},
    {"mnuBlankForm1", "", "frmView2 WhatReport=1"},
    {"mnuRefundCompany", "", "frmReportCompany ReportType=1"},
    {"mnuSummPHICUnderpaid", "", "frmReportCompany ReportType=2"},
    {"mnuDetailTransmittalRep", "", "frmReportByMonth DescriptionType=93 ReportType=1"},
    {"mnuSummaryTransmittalRep", "", "frmReportByMonth DescriptionType=94 ReportType=2"},
    {"mnuMonthlyTransmittalList", "", "frmReportOthers ReportType=18"},
    {"mnuClassOfMedicareClaims", "", "frmReportOthers DescriptionType=155 ReportType=26"},
    {"mnuDMCIP", "", "frmReportDate DescriptionType=141 ReportType=\"D\""},
    {"mnuDMCOP", "", "frmReportDate DescriptionType=142 ReportType=\"E\""},
    {"mnuDocReceivable", "", "frmReportRangeWithDoc frmPatientType.Visible=true Caption=\"Doctors Receivables\" IsReceivable=true frmMemberType.Visible=true ReportType=1 txtDoctorID.Enabled=false cmdDoctor.Enabled=false chkPerDoctor.Visible=true"},
    {"mnuMachineFee", "", "frmReportOthers ReportType=42"},
    {"mnuPFPackage", "", "frmReportOthers DescriptionType=178 ReportType=30"},
    {"mnuPaymentSumDoc", "", "frmReportOthers1 ReportType=2"},
    {"mnuDoctorsAll", "", "frmReportOthers ReportType=23"},
    {"mnuSortedbyDay", "", "frmReportOthers DescriptionType=152 ReportType=24"},
    {"mnuSortedbyDayDirectFiler", "", "frmReportOthers ReportType=32"},
    {"mnuSortedbyDoctor", "", "frmReportOthers ReportType=25"},
    {"mnuSummDodaruzude", "", "frmReport DescriptionType=157 ReportType=13"},
    {"mnuTotalRec", "", "frmReport DescriptionType=149 ReportType=9"},
    {"mnuGeneralLedger", "", "frmReport DescriptionType=150 ReportType=10"},
    {"mnuDOHYearly", "", "frmReportAllYear DescriptionType=97 ReportType=2"},
    {"mnuPHICLicensing", "", "frmReportOthers DescriptionType=98 ReportType=9"},
    {"mnuDocPatientWithPhic", "", "frmReportOthers ReportType=8"},
    {"mnuDocPatientWithPhicPerDoc", "", "frmReportRangeWithDoc DescriptionType=100 IsReceivable=false ReportType=1"},
    {"mnuMonthlyPHICReport", "", "frmReportOthers ReportType=27"},
    {"mnuMonthlyPDPS", "", "frmReportByMonth ReportType=4"},
    {"mnuQaulity", "", "frmReportOthers ReportType=11"},
    {"mnuClaimStatus", "", "frmReportOthers ReportType=12"},
    {"mnuCF2Tracking", "", "frmReportOthersNew ReportType=13"},
    {"mnuClaimsWithoutPayments", "", "frmView2 WhatReport=28"},
    {"mnuCreditMemo", "", "frmReportOthers ReportType=34"},
    {"mnuSPO", "", "frmReportOthers ReportType=37"},
    {"mnuDetailsPHIC", "", "frmReportOthers ReportType=38"},
    {"mnuDetailsOnly", "", "frmReportOthers ReportType=39"},
    {"mnuSummaryPHIC", "", "frmReportOthers ReportType=40"},
    {"mnuRPA", "", "frmReportOthers ReportType=36"},
    {"mnuServicePatientsList", "", "frmView3 WhatReport=13"},
    {"mnuServicePatients", "", "frmReportDate ReportType=\"F\""},
    {"mnuACaseRate", "", "frmReportOthers ReportType=43 PatientType=1"},
    {"mnuADirectFiler", "", "frmReportOthers ReportType=43 PatientType=2"},
    {"mnuAZBenefit", "", "frmReportOthers ReportType=43 PatientType=3"},
    {"mnuAER", "", "frmReportOthers ReportType=43 PatientType=4"},
    {"mnuAHemo", "", "frmReportOthers ReportType=43 PatientType=5"},
    {"mnuPxAdmissionRegistry", "", "frmReportByMonth ReportType=5 PatientType=\"I\""},
    {"mnuPxAdmissionRegistryOut", "", "frmReportByMonth ReportType=5 PatientType=\"O\""},
    {"mnuNewPHICAdm", "QEL", "frmReportLogQEL ReportType=1"},
    {"mnuNewPHICAdm", "", "frmReportLogNew DescriptionType=103 ReportType=1"},
    {"mnuERLogbook", "", "frmReportLogNew ReportType=2"},
    {"mnuMedicareLogBook", "", "frmReportLogOthers ReportType=1"},
    {"mnuMedicareLogBookSum", "", "frmReportLogOthers ReportType=2"},
    {"mnuLabLogbook", "QEL", "frmReportLogQEL ReportType=2"},
    {"mnuLabLogbook", "", "frmReportLog ReportType=1"},
    {"mnuXrayLogBook", "", "frmReportLog ReportType=2"},
    {"mnuORLogbook", "", "frmReportLog ReportType=3"},
    {"mnuDailyClaims", "", "frmReportOthers ReportType=6"},
    {"mnuDailyClaimsLogbook", "", "frmReportOthers ReportType=7"},
    {"mnuHospConsultants", "", "frmView Hourglass=true WhatReport=30"},
    {"mnuSummary", "", "frmMonthlySummary"},
    {"mnuMonthlyOR", "", "frmReportOR ReportType=1"},
    {"mnulistHemo", "", "frmView ReportType=1 WhatReport=40"},
    {"mnuListChemo", "", "frmView ReportType=3 WhatReport=40"},
    {"mnulistRadio", "", "frmView ReportType=2 WhatReport=40"},
    {"mnuFiledMedClaimsIn", "", "frmReportDate ReportType=\"A\""},
    {"mnuFiledMedClaimsOut", "", "frmReportDate ReportType=\"B\""},
    {"mnuDailyDischarge", "", "frmReportDate DescriptionType=127 ReportType=\"C\""},
    {"mnuUntaggedClaims", "", "frmReportOthers ReportType=14"},
    {"mnuUnprintedClaimOut", "", "frmReportOthers ReportType=15"},
    {"mnuUnprintedClaimIN", "", "frmReportOthers ReportType=16"},
    {"mnuUntransmittedClaimsIN", "", "frmReportOthers ReportType=13"},
    {"mnuUntransmittedClaimsOP", "", "frmReportOthers ReportType=17"},
    {"mnuUnReceivedClaims", "", "frmReportOthers ReportType=28"},
    {"mnuGenerateQO", "", "frmGenerateQO"},
    {"mnuMonthlyStatistical", "", "frmReportByMonth ReportType=3"},
    {"mnuBackLog", "", "frmReport ReportType=15"},
    {"mnuClaimsPayment", "", "frmReportOthersNew ReportType=8"},
    {"mnuUnpaidRep", "", "frmReportOthersNew ReportType=9"},
    {"mnuUnderPaidRep", "", "frmReportOthersNew ReportType=10"},
    {"mnuUnallocatedPayment", "", "frmReportOthersNew ReportType=11"},
    {"mnuUnclaimRefunds", "", "frmReportOthersNew DescriptionType=171 ReportType=12"},
    {"mnuDeptReceivable", "", "frmReportOthers ReportType=44 fraType.Visible=false"},
    {"mnuEDLogs", "", "frmReportDate ReportType=\"G\""},
};
// clang-format on

}  // namespace

// Walks the whole table through one window. Form_Load is not called, so no rights are applied
// here; a QAction that has been explicitly disabled ignores trigger(), and its row would record
// nothing.
TEST_F(ReportListTest, EveryEntryOpensItsTargetWithItsValues) {
    reports::frmReportList w(&targets);
    // Before the forms date, the new-format blank form prints from its own template.
    shared::app().settings.ServerDate = QDateTime(QDate(2014, 3, 4), QTime(9, 0));
    shared::app().settings.FormsImplementationDate = QDateTime(QDate(2014, 3, 5), QTime(0, 0));
    int rows = 0;
    for (const ExpectedAction& e : kExpectedActions) {
        // Adds the entry's name to any failure inside the loop, which would otherwise not tell
        // which row went wrong.
        SCOPED_TRACE(e.menu);
        // An empty site becomes DEMO, a code that no row names, so the general target is expected.
        // The window already exists at this point, so paired rows can only both pass if the site
        // is read when the entry is triggered.
        shared::app().settings.SiteCode = *e.site ? e.site : "DEMO";
        QAction* a = w.action(e.menu);
        // Stops the test on an unknown name, because the pointer is used just below.
        ASSERT_NE(a, nullptr);
        targets.shown.clear();
        a->trigger();
        EXPECT_EQ(targets.shown, QStringList{e.shown});
        // Counts entries rather than rows: only the row with an empty site adds one, so mnuPS
        // counts once although it has two rows. A site-specific row therefore always needs its
        // general partner, or the total falls short.
        if (!*e.site) ++rows;
    }
    EXPECT_EQ(rows, 148);
    // Ties the expectations to the real table. An entry added to the dispatch table without a row
    // above, or the reverse, breaks one of the two counts, so both numbers and the row list have
    // to change together.
    EXPECT_EQ(reports::dispatchTable().size(), 148u);
}

// Checks both sides of the date on which the new forms begin, using one window. The dates change
// after the window is built, so the choice has to be made at each trigger.
TEST_F(ReportListTest, TheNewFormatBlankFormFollowsTheServerDate) {
    reports::frmReportList w(&targets);
    auto& settings = shared::app().settings;
    settings.FormsImplementationDate = QDateTime(QDate(2014, 3, 5), QTime(0, 0));
    // 08:30 on the starting day itself already counts as new, so the entry goes to frmView2.
    settings.ServerDate = QDateTime(QDate(2014, 3, 5), QTime(8, 30));
    w.action("mnuBFNF")->trigger();
    // One minute before the starting day begins, the same entry still goes to PrintBlankForm.
    settings.ServerDate = QDateTime(QDate(2014, 3, 4), QTime(23, 59));
    w.action("mnuBFNF")->trigger();
    // The list is not cleared between the triggers, so it holds both results in the order they
    // were made.
    EXPECT_EQ(targets.shown, (QStringList{"frmView2 WhatReport=2", "PrintBlankForm Form=2"}));
}

TEST_F(ReportListTest, TheWindowHasEveryMenuTheRightsGovern) {
    reports::frmReportList w(&targets);
    // Rights are applied to actions by name, so a governed name with no action in the window would
    // be a right with nothing to act on.
    for (const QString& name : rights::reportWindowMenus())
        EXPECT_NE(w.action(name), nullptr) << name.toStdString();
    EXPECT_EQ(w.menuBar()->actions().size(), 3);
    int entries = 0;
    // The comparison adds 1 for an item below the top level and 0 for one at depth 0, so the total
    // leaves out the top-level items. A new entry in the tree means raising the expected number.
    for (const reports::ReportMenuItem& item : reports::reportMenuTree()) entries += item.depth > 0;
    EXPECT_EQ(entries, 191);
}

// Separates the two effects of the data: the menu rows make an entry visible, the user's rights
// make it usable. The rows must be in place before Form_Load, which reads them.
TEST_F(ReportListTest, EntriesFollowTheCatalogueAndTheUsersRights) {
    offerEverything();
    right("188", 1);  // Reports
    right("189", 1);  // Daily PHIC Census
    // An explicit refusal, to compare with mnuLogBooks below, which has no right row at all. Both
    // end up visible and disabled.
    right("190", 0);  // its in-patients
    reports::frmReportList w(&targets);
    w.Form_Load();
    EXPECT_TRUE(w.action("mnuReports")->isVisible());
    EXPECT_TRUE(w.action("mnuReports")->isEnabled());
    EXPECT_TRUE(w.action("mnuDailyPHICCensus")->isEnabled());
    EXPECT_TRUE(w.action("mnuDailyMedCensusIP")->isVisible());
    EXPECT_FALSE(w.action("mnuDailyMedCensusIP")->isEnabled());
    // No right, no use; entries without a MenuID follow only their parents.
    EXPECT_TRUE(w.action("mnuLogBooks")->isVisible());
    EXPECT_FALSE(w.action("mnuLogBooks")->isEnabled());
    // Only 188, 189 and 190 have right rows in this test, so these two entries are enabled without
    // any grant of their own.
    EXPECT_TRUE(w.action("mnuWithHoldingTax")->isEnabled());
    EXPECT_TRUE(w.action("mnuMonthlyPDPS")->isEnabled());
    // Never shown.
    for (const char* name : {"mnuAPerType", "mnuARMTYORIG", "mnuARMTM", "mnuARAPM",
                             "mnuPxAdmissionRegistryMain", "mnuDeptReceivable"})
        EXPECT_FALSE(w.action(name)->isVisible()) << name;
    // The catalogue's row 184 reaches the window's classification entry.
    EXPECT_TRUE(w.action("mnuClassOfMedicareClaims")->isVisible());
}

// No menu rows are inserted, and an entry without one is not offered. Even the top-level menus are
// hidden then, so the loop checks each action placed directly on the menu bar.
TEST_F(ReportListTest, AnEmptyCatalogueLeavesOnlyTheBanner) {
    reports::frmReportList w(&targets);
    w.Form_Load();
    for (QAction* top : w.menuBar()->actions())
        EXPECT_FALSE(top->isVisible()) << top->objectName().toStdString();
}

// Opens the window twice in one session with a right granted in between. If the rights read for
// the first window were kept, mnuReports would still be disabled in the second.
TEST_F(ReportListTest, EachLoadingReadsTheRightsAgain) {
    offerEverything();
    shared::app().settings.SiteCode = "ZQ";
    {
        reports::frmReportList w(&targets);
        w.Form_Load();
        EXPECT_FALSE(w.action("mnuReports")->isEnabled());
        // The previous rights test expects this entry hidden under the fixture's own site code.
        // Under ZQ it is visible, even though no right has been granted yet.
        EXPECT_TRUE(w.action("mnuPxAdmissionRegistryMain")->isVisible());
        // Closes the first window as a cancelled dialog before the block destroys it, so the
        // second load starts after a finished session and not beside an open one.
        w.reject();
    }
    right("188", 1);
    reports::frmReportList w(&targets);
    w.Form_Load();
    EXPECT_TRUE(w.action("mnuReports")->isEnabled());
}

// Goes through the static Show() instead of calling Form_Load directly, which proves that Show()
// applies the rights by itself before the user sees the window.
TEST_F(ReportListTest, ShowingItRunsTheRightsAndOpensTheWindow) {
    offerEverything();
    right("130", 1);
    right("143", 1);
    ScriptedResponder r;
    // The script has to be registered before Show(), since the modal window is up while Show()
    // runs and the checks can only be made from inside it.
    r.expectModal("frmReportList", [](QDialog& d) {
        // The responder passes a plain QDialog. The cast is valid because the expected name is
        // that of the report window, the one dialog this script is meant for.
        auto& w = static_cast<reports::frmReportList&>(d);
        EXPECT_TRUE(w.action("mnuLogBooks")->isEnabled());
        EXPECT_TRUE(w.action("mnuSummary")->isEnabled());
        testing_support::saveScreenshot(w, "frmReportList");
        // Comes after the check that the entry is enabled, as a disabled action would not respond.
        // This entry sets no values, so the recorded line is just the target's name.
        w.action("mnuSummary")->trigger();
    });
    reports::frmReportList::Show(&targets);
    EXPECT_EQ(targets.shown, QStringList{"frmMonthlySummary"});
    // The loaded flag lives in the application's shared state and outlasts the window. It must be
    // false again once Show() returns, so that the next opening reads the rights afresh.
    EXPECT_FALSE(shared::app().state.instances.get<rights::ReportListMenus>().loaded);
}
