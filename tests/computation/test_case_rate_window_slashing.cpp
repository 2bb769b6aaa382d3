// Slashing and Recompute in the case-rate windows: the buttons the hospital's options give, the
// dialog the window hands the claim to, and the shares spread again over what it leaves eligible.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <functional>
#include <vector>

#include "CaseRateWindows.h"
#include "ComputationFixture.h"
#include "OtherClerk.h"
#include "computation/ComputationOpenings.h"
#include "computation/ComputationRules.h"
#include "computation/frmLookUp.h"
#include "computation/frmMedComputationACR.h"
#include "computation/frmMedComputationOPACR.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "platform/ui/EntryGrid.h"
#include "reportviewer/frmView.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "support/WindowFit.h"
#include <gtest/gtest.h>

using namespace case_rate_windows;

namespace case_rate_window_slashing {

using computation_test::WindowCase;

// The hospital's slashing options decide the buttons and the work tables. Slashing off, distribution
// on: Slashing and its Refresh box hidden, Distribute shown by its own option. The third design on a
// saved computation keeps the clerk's work rows, Refresh off anyway. The first design on a claim
// never computed: both work tables lose the claim's rows.
struct OptionsColumns {
    const char* clerksWorkRow;       // the clerk's copy of a slashed item of the claim
    bool distributionInThirdDesign;  // the hospital distributes the slashing in the third design
    bool claimsDistribute;           // Distribute's state is claimed at each step: off before a case
                                     // type, on with one and the clerk's slashing rows, Tentative shown
};
using OptionsCase = WindowCase<OptionsColumns>;

template <class K>
void slashingOptionsDecideTheWorkTablesAndButtons(const OptionsColumns& c) {
    typename K::Fixture f;
    auto& s = f.context().settings;
    const auto rows = [&](const char* table) {
        return f.db()
            .query(QStringLiteral("SELECT count(*) FROM Medicare.%1").arg(QLatin1String(table)))
            .at(0, 0)
            .toInt();
    };
    f.db().execute(QString::fromLatin1(c.clerksWorkRow));
    ScriptedResponder r;
    s.isAllowSlashing = false;
    s.isAllowDistributeSlashing = true;
    auto& off = f.open();
    EXPECT_FALSE(off.cmdSlashing->isVisibleTo(&off));
    EXPECT_FALSE(K::refresh(off)->isVisibleTo(&off));
    EXPECT_TRUE(off.cmdDistribute->isVisibleTo(&off));
    if (c.claimsDistribute) {
        EXPECT_FALSE(off.cmdDistribute->isEnabled());
    }
    EXPECT_FALSE(off.cmdTentative->isVisibleTo(&off));
    closeQuietly(off);

    s.isAllowSlashing = true;
    s.isAllowDistributeSlashing = c.distributionInThirdDesign;
    s.SlashingForm = "3";
    f.db().execute("INSERT INTO Medicare.tbMedActual (IDNum, UserID, CaseType) VALUES (?, 'CLERK1', 'O')",
                   {QString::fromLatin1(K::claim)});
    auto& three = f.open();
    EXPECT_FALSE(K::refresh(three)->isEnabled());
    EXPECT_EQ(rows("Medic_DumpCompensable"), 1);
    if (c.claimsDistribute) {
        EXPECT_TRUE(three.cmdDistribute->isEnabled());
        EXPECT_TRUE(three.cmdTentative->isVisibleTo(&three));
    }
    closeQuietly(three);

    f.db().execute("DELETE FROM Medicare.tbMedActual");
    s.SlashingForm = "1";
    auto& one = f.open();
    EXPECT_EQ(rows("Medic_DumpCompensable"), 0);
    EXPECT_EQ(rows("Medic_Compensable"), 0);
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(one);
}

class SlashingOptions : public testing::TestWithParam<OptionsCase> {};

TEST_P(SlashingOptions, DecideTheWorkTablesAndButtons) { GetParam().run(GetParam().columns); }

INSTANTIATE_TEST_SUITE_P(
    CaseRateWindows, SlashingOptions,
    testing::Values(
        OptionsCase{"InPatient",
                    &slashingOptionsDecideTheWorkTablesAndButtons<computation_test::InPatientCaseRate>,
                    {"INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, LocationID, "
                     "Amount, UserID, "
                     "RefNum) VALUES ('1001', 'PH', 'D1', '20', 1500, 'CLERK1', 'R-1')",
                     true, false}},
        OptionsCase{
            "OutPatient",
            &slashingOptionsDecideTheWorkTablesAndButtons<computation_test::OutPatientCaseRate>,
            {"INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, Amount, UserID, RefNum) "
             "VALUES ('5001B', 'PH', 'D1', 1500, 'CLERK1', 'R-1')",
             false, true}}),
    computation_test::rowName<OptionsCase>);

}  // namespace case_rate_window_slashing

namespace case_rate_window_slashing {

using computation_test::Cell;

// At ZURB the case-rate pick leaves Slashing on; a slashing of a case-rate claim then spreads the
// case rate's hospital share again over the eligible amounts it left: never the ordinary ceilings,
// which would lift it above, nor above an eligible amount. Everything slashed, the insurer pays
// nothing of the bill.
struct SpreadColumns {
    std::vector<Cell> afterSlashing;  // item D2 slashed to 300.00
    const char* allSlashedTotal;      // the TOTAL once every item is slashed; none: not slashed so
};
using SpreadCase = WindowCase<SpreadColumns>;

template <class K>
void slashingSpreadsTheShareOverTheEligibleAmounts(const SpreadColumns& c) {
    typename K::Fixture f;
    computation_test::slashingAtZurb(f);
    computation_test::addDenguePackage(f.db());
    ScriptedResponder r;
    auto& w = f.open();
    w.setFirstProcMultiplier(1);
    w.ComputePackage(0, "19");
    EXPECT_EQ(gridCell(w, K::totalRow, 2), "4200.00");
    ASSERT_TRUE(w.cmdSlashing->isEnabled());  // this site leaves the buttons as they were
    computation_test::slashItemD2To300(f.db(), w);
    computation_test::expectCells(w, c.afterSlashing);
    if (c.allSlashedTotal) {
        computation_test::slashStoring(
            w, [&] { f.db().execute("UPDATE Medicare.Medic_Compensable SET IsCompensable = 1"); });
        EXPECT_EQ(gridCell(w, K::totalRow, 2), c.allSlashedTotal);
    }
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

class SlashingACaseRateClaim : public testing::TestWithParam<SpreadCase> {};

TEST_P(SlashingACaseRateClaim, SpreadsItsShareOverTheEligibleAmounts) { GetParam().run(GetParam().columns); }

INSTANTIATE_TEST_SUITE_P(
    CaseRateWindows, SlashingACaseRateClaim,
    testing::Values(
        // Eligible 3,000 / 1,800 / 1,000 / 4,000 share the 4,200.00.
        SpreadCase{"InPatient",
                   &slashingSpreadsTheShareOverTheEligibleAmounts<computation_test::InPatientCaseRate>,
                   {{{1, 2, "1302.00"},
                     {2, 2, "756.00"},
                     {3, 2, "420.00"},
                     {4, 2, "1722.00"},
                     {5, 2, "4200.00"},
                     {4, 3, "2278.00"}},
                    nullptr}},
        // Eligible 1,800 / 800 / 4,000 share the 4,200.00; the patient pays the rest of the bill.
        SpreadCase{
            "OutPatient",
            &slashingSpreadsTheShareOverTheEligibleAmounts<computation_test::OutPatientCaseRate>,
            {{{1, 2, "1134.00"}, {2, 2, "504.00"}, {3, 2, "2562.00"}, {4, 2, "4200.00"}, {1, 3, "866.00"}},
             "0.00"}}),
    computation_test::rowName<SpreadCase>);

}  // namespace case_rate_window_slashing

TEST(OutPatientWindow, SlashingHandsTheRegistrationToTheChosenDialogAndTakesBackItsTotals) {
    OutPatientCaseRateFixture f;
    f.context().settings.isAllowSlashing = true;
    f.context().settings.SlashingForm = "2";
    f.db().execute(
        "INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, LocationID, Amount, UserID, "
        "RefNum) VALUES ('5001B', 'PH', 'D1', '20', 1500, 'CLERK1', 'R-1'), "
        "('5001B', 'LB', 'L1', '10', 1000, 'CLERK1', 'R-2')");
    ScriptedResponder r;
    auto& w = f.open();
    ASSERT_TRUE(w.cmdSlashing->isEnabled());
    SlashingRequest seen;
    bool viewing = false;
    openings().slashing = [&](const SlashingRequest& request, bool& viewingOnly) {
        seen = request;
        viewingOnly = viewing;
        // The dialog writes back into its opener and changes the eligible amounts it keeps.
        request.opener->setSaveEnabled(true);
        request.opener->setRecomputeChecked(false);
        // Looked at only, it stores nothing.
        if (!viewing)
            writeAsTheSlashingWindow(request, [&] {
                f.db().execute("UPDATE Medicare.Medic_Compensable SET Amount = 300 WHERE Code = 'D2'");
            });
        return true;
    };
    w.optCatastrophic->setChecked(true);
    w.chkRecompute->setChecked(true);
    w.cmdSlashing->click();
    EXPECT_EQ(seen.IdNum, "5001B");
    EXPECT_EQ(seen.CaseType, "C");
    EXPECT_EQ(seen.MedType, "1");
    EXPECT_EQ(seen.PatientType, "OUTPATIENT");
    EXPECT_TRUE(seen.Refreshed);
    EXPECT_EQ(seen.opener, static_cast<adjustments::ComputationOpener*>(&w));
    // Only the pharmacy's own rows stay when the slashed items are refreshed.
    EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.Medic_DumpCompensable WHERE IDNum = '5001B'"), 1);
    EXPECT_FALSE(w.chkRecompute->isChecked());
    EXPECT_TRUE(w.cmdSave->isEnabled());
    EXPECT_EQ(gridCell(w, 1, 4), "1800.00");  // taken back: 1500 + 300
    EXPECT_EQ(gridCell(w, 1, 2), "1800.00");  // held to the catastrophic drugs rate of 6000

    // The first design read back as viewing only: the eligible column stays.
    f.context().settings.SlashingForm = "1";
    viewing = true;
    f.db().execute("UPDATE Medicare.Medic_Compensable SET Amount = 100 WHERE Code = 'D2'");
    w.cmdSlashing->setEnabled(true);
    w.cmdSlashing->click();
    EXPECT_EQ(gridCell(w, 1, 4), "1800.00");
    openings().slashing = nullptr;
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

// Before a first computation of the first design, Slashing clears only this clerk's slashed items:
// another clerk's slashing of the visit is his work and stays, Recompute ticked or not.
TEST(OutPatientWindow, SlashingKeepsOtherClerksCopyRecomputeTickedOrNot) {
    for (const bool recompute : {false, true}) {
        SCOPED_TRACE(recompute);
        OutPatientCaseRateFixture f;
        f.context().settings.isAllowSlashing = true;
        f.context().settings.SlashingForm = "1";
        ScriptedResponder r;
        auto& w = f.open();
        ASSERT_TRUE(w.cmdSlashing->isEnabled());
        // Both clerks slashed the visit in their own copies after this window opened; this clerk's
        // cut line keeps what was allowed of it, to count again where he gives it back.
        f.db().execute(
            "INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, LocationID, Amount, UserID, "
            "RefNum, isCompensable) VALUES ('5001B', 'PH', 'D1', '10', 1500, 'CLERK1', 'R1', 0), "
            "('5001B', 'LB', 'L1', '10', 1000, 'CLERK2', 'R2', 1), ('5001B', 'XR', 'X1', '10', 4500, "
            "'CLERK1', "
            "'R3', 1)");
        openings().slashing = [&](const SlashingRequest&, bool& viewingOnly) {
            viewingOnly = true;  // looked at and closed untouched
            return true;
        };
        w.chkRecompute->setChecked(recompute);
        w.cmdSlashing->click();
        openings().slashing = nullptr;
        EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.Medic_DumpCompensable WHERE UserID = 'CLERK1' AND "
                          "isCompensable = 0"),
                  0);
        EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.Medic_DumpCompensable WHERE UserID = 'CLERK1' AND "
                          "isCompensable = 1"),
                  recompute ? 0 : 1);
        EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.Medic_DumpCompensable WHERE UserID = 'CLERK2'"), 1);
        closeQuietly(w);
    }
}

// Recompute on a claim another clerk purged after the window opened stores no slashing rows from
// the bill billing keeps, and says why rather than that it was done.
TEST(ComputationWindow, RecomputeOfAClaimAnotherClerkRemovedStoresNothing) {
    using namespace computation_test;
    CaseRateWindowFixture f;
    f.context().settings.isAllowSlashing = true;
    f.context().settings.SlashingForm = "1";
    f.db().execute(
        "INSERT INTO Medicare.tbMedUserSetting (EmployeeID, menuid, status) VALUES ('CLERK1', '211', 1)");
    ScriptedResponder r;
    auto& w = f.open();
    ASSERT_TRUE(w.cmdRecompute->isEnabled());
    otherClerk(f, "1001", OtherClerk::RemovesTheClaim);
    const db::ClaimStamp before = db::takeClaimStamp(f.db(), "1001");
    r.expectMessage(db::claimRemovedWords(QString()));
    w.cmdRecompute->click();
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(
        f.db().query("SELECT count(*) FROM Medicare.Medic_Compensable WHERE IDNum = '1001'").at(0, 0).toInt(),
        0);
    EXPECT_EQ(db::takeClaimStamp(f.db(), "1001").digest, before.digest);
    closeQuietly(w);
}

// Recompute of a transmitted claim asks about its batch once the supervisor has signed in, as the
// claim stands then. Another clerk's change while the supervisor signs in is refused with words:
// the claim keeps its batch and its slashing, and nothing is recomputed.
TEST(ComputationWindow, RecomputeAsksAfterTheSignInAndIsRefusedOverAChangeMadeMeanwhile) {
    using namespace computation_test;
    CaseRateWindowFixture f;
    f.context().settings.isAllowSlashing = true;
    f.context().settings.SlashingForm = "1";
    f.context().settings.isAllowUserVerification = true;
    f.db().execute(
        "INSERT INTO Medicare.tbMedUserSetting (EmployeeID, menuid, status) VALUES ('CLERK1', '211', 1)");
    f.db().execute("UPDATE Medicare.tbMedPatient SET TransmittalNum = 'T-7' WHERE IDNum = '1001'");
    const QString slashing =
        "SELECT group_concat(Code || ':' || IsCompensable, ' ') FROM Medicare.Medic_Compensable "
        "WHERE IDNum = '1001'";
    ScriptedResponder r;
    auto& w = f.open();
    const QString before = f.db().query(slashing).at(0, 0).toText();
    ASSERT_TRUE(w.cmdRecompute->isEnabled());
    QStringList order;
    computation::openings().supervisorValidation = [&](const QString& remarks) {
        order << remarks;
        // The other clerk's workstation asks no sign-off for the receipt.
        otherClerk(f, "1001", OtherClerk::ChangesTheClaim);
        return true;
    };
    r.expectMessage("Patient have been already transmitted, Do you want to Recompute?", ui::Answer::Yes);
    r.expectMessage(db::claimChangedWords());
    w.cmdRecompute->click();
    computation::openings().supervisorValidation = nullptr;
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(order, QStringList{"Computation - Recompute"});
    EXPECT_EQ(f.db()
                  .query("SELECT TransmittalNum FROM Medicare.tbMedPatient WHERE IDNum = '1001'")
                  .at(0, 0)
                  .toText(),
              "T-7");
    EXPECT_EQ(f.db().query(slashing).at(0, 0).toText(), before);
    closeQuietly(w);
}

TEST(OutPatientWindow, RecomputeTellsOfTheBatchOnlyAfterTheSlashingIsDone) {
    OutPatientCaseRateFixture f;
    f.db().execute("UPDATE Medicare.tbMedPatient SET TransmittalNum = 'T-7' WHERE IDNum = '5001B'");
    ScriptedResponder r;
    auto& w = f.open();
    w.cmdRecompute->setEnabled(true);
    f.db().execute("DROP TABLE Medicare.Medic_DumpCompensable");
    r.expectMessage("Patient have been already transmitted", ui::Answer::Yes, "REMINDER");
    r.expectMessage("was not recomputed; nothing was changed");
    w.cmdRecompute->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.tbMedPatient WHERE TransmittalNum = 'T-7'"), 1);
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

TEST(OutPatientWindow, RecomputeRebuildsTheItemsFromTheRegistrationsBill) {
    OutPatientCaseRateFixture f;
    f.db().execute("UPDATE Medicare.Medic_Compensable SET IsCompensable = 1");
    ScriptedResponder r;
    auto& w = f.open();
    w.cmdRecompute->setEnabled(true);
    r.expectMessage("Patient Recompute Slashing Successfully Done..!", ui::Answer::Ok, "Message");
    r.expectMessage("Are you sure to exit this window?", ui::Answer::Yes);
    w.cmdRecompute->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(
        f.count(
            "SELECT count(*) FROM Medicare.Medic_Compensable WHERE IDNum = '5001B' AND IsCompensable = 0"),
        4);
    EXPECT_EQ(
        f.count("SELECT count(*) FROM Medicare.tbMedLogs WHERE Action = 'Adm#: 5001B - Click Recompute'"), 1);
    EXPECT_TRUE(r.allAnswered());
}
