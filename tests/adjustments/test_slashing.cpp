/*
 * Opens the slashing window on a claim of the test database and checks what activating, tagging
 * and leaving it do to the stored copies and to the window that opened it. The steps for a window
 * are queued on a ScriptedResponder first and run while Show() blocks, so the locals they capture
 * must outlive that call. ACTIVATE stores the signed-in user's rows in Medic_DumpCompensable; a
 * tag flips one line there and rebuilds the eligible amounts. A row in tbMedActual is what marks
 * the claim as posted by a user and brings up the notice.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <vector>

#include <QtTest/QTest>

#include "AdjustmentsFixture.h"
#include "FakeOpener.h"
#include "adjustments/AdjustmentOpenings.h"
#include "adjustments/AllocationProcedures.h"
#include "adjustments/ItemGrid.h"
#include "adjustments/frmSlashing.h"
#include "computation/procedures.h"
#include "shared/AppContext.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"
#include "support/WindowFit.h"
#include <gtest/gtest.h>

namespace adjustments_test {
namespace {

using adjustments::frmSlashing;
using testing_support::ScriptedResponder;

class SlashingWindow : public testing::Test, public AdjustmentsFixture {
  protected:
    FakeOpener opener;
    // The openings are shared by the whole process and a test's hook captures its locals by
    // reference; left in place, it would be called by a later test with dangling references.
    ~SlashingWindow() override { adjustments::openings() = {}; }
    // Requests the claim again on the one shared instance at each call. Tests also read
    // ViewingOnly() through it after the window closed, so the request must leave that flag as the
    // last showing set it.
    frmSlashing& window(const QString& idNum = QStringLiteral("1001")) {
        auto& w = frmSlashing::instance();
        requestClaim(w, &opener, idNum);
        return w;
    }
    // Reads one category's eligible total from a user's copy of claim 1001. "none" means that the
    // user has no row at all, which is different from a total of "0".
    QString eligible(const QString& category, const QString& user) {
        const db::Recordset rs =
            db().call(QStringLiteral("Medicare..Medic_GetTempActualMedAmounts"), {category, "1001", user});
        // QString::number drops trailing zeros, so 750.00 is compared as "750"; it keeps six
        // significant digits, so a total from a million up would come out in exponent form.
        return rs.isEmpty() ? QStringLiteral("none")
                            : QString::number(rs[QStringLiteral("Total")].toDouble());
    }
};

// SUPER1's copy exists before the clerk activates his own, so a tag that was not limited to the
// signed-in user would show up in SUPER1's rows at the end.
TEST_F(SlashingWindow, EachUserTagsHisOwnCopyAndEveryTagRebuildsTheEligibleAmounts) {
    activate(QStringLiteral("SUPER1"));
    QString diagnosed;
    // Stands in for the diagnosis window and records the claim it is asked for; the Dx button is
    // pressed inside the modal steps below.
    adjustments::openings().diagnosisView = [&](const QString& idNum) {
        diagnosed = idNum;
        return true;
    };
    ScriptedResponder responder;
    responder.expectModal("frmSlashing", [&](QDialog&) {
        auto& w = frmSlashing::instance();
        EXPECT_EQ(w.panel(3)->text(), "Saving Mode...");
        EXPECT_FALSE(w.cmdExit->isEnabled());
        w.cmdActivate->click();
        // The description holds an apostrophe, so this also proves that activation stores such
        // text unbroken.
        EXPECT_EQ(
            db().query("SELECT Description FROM Medicare.Medic_DumpCompensable WHERE UserID = 'CLERK1' AND "
                       "Code = 'S1'")
                .at(0, 0)
                .toText(),
            "Child's syrup");
        EXPECT_TRUE(w.cmdDx->isVisible());
        EXPECT_FALSE(w.cmdUpdate->isVisible());  // the hospital does not allow updating charges
        tagRow(w, "PH-1");
        // The drugs come to 2,250 and PH-1 is 1,500 of them, which leaves 750 eligible.
        EXPECT_EQ(eligible("2", "CLERK1"), "750");
        EXPECT_EQ(w.lblTOTAL->text(), "1,500.00");
        // The whole claim is 10,250; less the 1,500 cut it reads 8,750.
        EXPECT_EQ(w.lblTotal1->text(), "8,750.00");
        EXPECT_TRUE(w.grdCompensable->showsCross(rowOf(*w.grdCompensable, "PH-1")));
        testing_support::expectGridsShownWhole(w, "frmSlashing");
        // A second tag on the same line takes the cut back, so the eligible drugs return to 2,250
        // and the cut total to zero.
        tagRow(w, "PH-1");
        EXPECT_EQ(eligible("2", "CLERK1"), "2250");
        EXPECT_EQ(w.lblTOTAL->text(), "0.00");
        tagRow(w, "LB-1");
        w.cmdDx->click();
        w.cmdExit->click();
    });
    window().Show();
    EXPECT_TRUE(responder.allAnswered());
    EXPECT_EQ(diagnosed, "1001");
    // The clerk left with LB-1 cut in his copy, yet SUPER1's copy must hold no cut line.
    EXPECT_EQ(db().query("SELECT count(*) FROM Medicare.Medic_DumpCompensable WHERE UserID = 'SUPER1' AND "
                         "isCompensable = 1")
                  .at(0, 0)
                  .toInt(),
              0);
    // The opener's category cells were all empty: the total row reads ".00".
    EXPECT_EQ(opener.cells[5][2], ".00");
    EXPECT_EQ(opener.cells[5][3], ".00");
    EXPECT_FALSE(opener.recompute);
    EXPECT_FALSE(window().ViewingOnly());
}

TEST_F(SlashingWindow, AnotherUsersComputationIsViewedFromHisCopyOrWorkedOnInOwnCopy) {
    activate(QStringLiteral("SUPER1"));
    // No user is named in the condition: at this point SUPER1's copy is the only one stored.
    db().execute("UPDATE Medicare.Medic_DumpCompensable SET isCompensable = 1 WHERE RefNum = 'LB-1'");
    db().execute("INSERT INTO Medicare.tbMedActual (IDNum, UserID) VALUES ('1001', 'SUPER1')");
    {
        ScriptedResponder responder;
        // Expectations are queued in the order the boxes appear: the notice comes before the
        // window, while the refusal of the tag is raised from inside it and so follows it.
        responder.expectMessage("Items already been post by", ui::Answer::Yes, "Notice");
        responder.expectModal("frmSlashing", [&](QDialog&) {
            auto& w = frmSlashing::instance();
            EXPECT_EQ(w.panel(3)->text(), "Viewing Mode");
            EXPECT_EQ(w.lblTOTAL->text(), "1,000.00");
            EXPECT_TRUE(w.grdCompensable->showsCross(rowOf(*w.grdCompensable, "LB-1")));
            tagRow(w, "PH-1");
            w.cmdExit->click();
        });
        responder.expectMessage("You are not allowed to slash! This is a Viewing Only!", ui::Answer::Ok,
                                "Slashing Message");
        window().Show();
        EXPECT_TRUE(responder.allAnswered());
        EXPECT_TRUE(window().ViewingOnly());
        // After a viewing the opener must not be able to save, distribute or print.
        EXPECT_FALSE(opener.save || opener.distribute || opener.print34);
    }
    {
        ScriptedResponder responder;
        responder.expectMessage("Items already been post by", ui::Answer::No, "Notice");
        responder.expectModal("frmSlashing", [&](QDialog&) {
            auto& w = frmSlashing::instance();
            EXPECT_EQ(w.panel(3)->text(), "Saving Mode...");
            EXPECT_EQ(w.lblTOTAL->text(), "0.00");  // the clerk's own list, not yet slashed
            EXPECT_TRUE(w.cmdActivate->isVisible());
            // Exit stays disabled until activation, so a window that was never activated is left
            // through reject().
            w.reject();
        });
        window().Show();
        EXPECT_TRUE(responder.allAnswered());
        EXPECT_FALSE(window().ViewingOnly());
    }
}

// SUPER1 slashed the claim (the laboratory cut) and saved its computation; the clerk opens it and
// declines to view SUPER1's items. His ACTIVATE is refused with words, before anything is stored:
// a copy of his own would be saved over SUPER1's slashing. SUPER1's items stay as SUPER1 left them,
// and a save's statement by the clerk stands on them.
TEST_F(SlashingWindow, AClerkWhoDeclinesToViewAnothersItemsChangesNothingOfThem) {
    computation::registerSaveProcedures(db().procedures());
    adjustments::registerAllocationAdjustmentProcedures(db().procedures());
    // The statement a save by `user` rebuilds: its items' references.
    const auto statement = [&](const QString& user) {
        // Saving first makes the query below read the statement as this user's save leaves it.
        db().call(QStringLiteral("Medic_SavePHICSOA"), {"1001", user});
        QStringList refs;
        // The join compares the amount too, so a statement row whose amount differs from the
        // billed one finds no bill line and drops out of the result.
        const db::Recordset rs = db().query(
            "SELECT B.RefNum FROM Medicare.tbMedSOA S JOIN Billing.tbBillDailyBill B ON B.IDNum = S.IDNum "
            "AND B.RevenueID = S.RevenueID AND B.ItemID = S.ItemID AND B.Amount = S.Amount WHERE S.IDNum = "
            "'1001' ORDER BY B.RefNum");
        for (int r = 0; r < rs.recordCount(); ++r) refs << rs.at(r, 0).toText();
        return refs.join(u' ').toStdString();
    };
    activate(QStringLiteral("SUPER1"));
    // Written by SQL instead of through the window, so the allowed quantity and amount are zeroed
    // along with the mark and the eligible amounts are rebuilt by the call that follows.
    db().execute(
        "UPDATE Medicare.Medic_DumpCompensable SET isCompensable = 1, QtyAllowed = 0, "
        "AmountAllowed = 0 WHERE RefNum = 'LB-1'");
    db().call(QStringLiteral("Medicare..Medic_AutoComputeCompensable"), {"1001", "SUPER1"});
    db().execute("INSERT INTO Medicare.tbMedActual (IDNum, UserID) VALUES ('1001', 'SUPER1')");
    // Taken after the last seeding step, so any later difference in the data folder is the clerk's
    // doing.
    const QByteArray before = testing_support::folderDigest(folder());

    ScriptedResponder responder;
    responder.expectMessage("Items already been post by", ui::Answer::No, "Notice");
    responder.expectModal("frmSlashing", [&](QDialog&) {
        auto& w = frmSlashing::instance();
        w.cmdActivate->click();
        EXPECT_TRUE(w.cmdActivate->isVisible());
        EXPECT_FALSE(w.fraCompensable->isEnabled());
        EXPECT_FALSE(w.cmdExit->isEnabled());
        w.reject();
    });
    responder.expectMessage("and you chose not to view them: they cannot be changed here", ui::Answer::Ok,
                            "Slashing Message");
    window().Show();
    EXPECT_TRUE(responder.allAnswered());
    // Must stay ahead of the statement() calls, because they save and so write to the folder
    // themselves.
    EXPECT_EQ(testing_support::folderDigest(folder()), before);
    EXPECT_EQ(eligible("2", "SUPER1"), "2250");
    EXPECT_EQ(eligible("3", "CLERK1"), "none");
    // Five of the six lines: LB-1 is missing because SUPER1 cut it.
    EXPECT_EQ(statement("SUPER1"), "OR-1 PH-1 PH-2 PH-3 RB-1");
    EXPECT_EQ(statement("CLERK1"), statement("SUPER1"));
}

TEST_F(SlashingWindow, AFailedActivationLeavesNoCopyAndTheWindowBeforeActivation) {
    // Lets the other lines through and aborts on OR-1 alone. The empty table at the end therefore
    // shows that activation is all or nothing, whichever lines were inserted before the failure.
    db().execute(
        "CREATE TRIGGER Medicare.refuse_or BEFORE INSERT ON Medic_DumpCompensable WHEN NEW.RefNum = 'OR-1' "
        "BEGIN SELECT RAISE(ABORT, 'the line is locked'); END");
    ScriptedResponder responder;
    responder.expectModal("frmSlashing", [&](QDialog&) {
        auto& w = frmSlashing::instance();
        w.cmdActivate->click();
        EXPECT_TRUE(w.cmdActivate->isVisible());
        EXPECT_FALSE(w.fraCompensable->isEnabled());
        w.reject();
    });
    responder.expectMessage("the line is locked", ui::Answer::Ok, "ERROR");
    window().Show();
    EXPECT_TRUE(responder.allAnswered());
    EXPECT_EQ(db().query("SELECT count(*) FROM Medicare.Medic_DumpCompensable").at(0, 0).toInt(), 0);
}

TEST_F(SlashingWindow, AClaimWithoutItemsStaysBeforeActivation) {
    ScriptedResponder responder;
    responder.expectModal("frmSlashing", [&](QDialog&) {
        auto& w = frmSlashing::instance();
        // The list keeps two rows even with no items, so its row count cannot be used to tell
        // whether there is anything to activate.
        EXPECT_EQ(w.grdCompensable->Rows(), 2);
        // No box is queued for this click: activation of an empty claim ends without a message and
        // stores nothing.
        w.cmdActivate->click();
        EXPECT_TRUE(w.cmdActivate->isVisible());
        EXPECT_FALSE(w.cmdExit->isEnabled());
        w.reject();
    });
    window(QStringLiteral("2002")).Show();
    EXPECT_TRUE(responder.allAnswered());
    EXPECT_EQ(db().query("SELECT count(*) FROM Medicare.Medic_DumpCompensable").at(0, 0).toInt(), 0);
    EXPECT_TRUE(opener.recompute);
}

}  // namespace
}  // namespace adjustments_test
