/*
 * Runs the slashing window frmNewSlashing on claim 1001 the way a clerk would: activate, tag
 * lines, filter by category, save, recompute and close. Each test first queues a script for the
 * modal window and the answers to the messages it expects, then calls Show(), which plays them.
 * The script handles the form through instance(), while stored() reads the database, so a tag on
 * screen can be told from a tag that was saved. Closing is judged by the two flags left on the
 * fixture's opener.
 */
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <QtTest/QTest>

#include "AdjustmentsFixture.h"
#include "FakeOpener.h"
#include "adjustments/ItemGrid.h"
#include "adjustments/frmNewSlashing.h"
#include "shared/AppContext.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "support/WindowFit.h"
#include <gtest/gtest.h>

namespace adjustments_test {
namespace {

using adjustments::frmNewSlashing;
using testing_support::ScriptedResponder;

class NewSlashingWindow : public testing::Test, public AdjustmentsFixture {
  protected:
    FakeOpener opener;
    // Both flags start false, so finding them true after the window closes proves the close set
    // them. The viewing test starts them true to prove the opposite.
    NewSlashingWindow() { opener.save = opener.print34 = false; }
    // Every call requests the claim again, so scripts already running inside the window use
    // instance() instead.
    frmNewSlashing& window() {
        auto& w = frmNewSlashing::instance();
        requestClaim(w, &opener);
        return w;
    }
    // Gives CLERK1's copy of one line as tag, quantity and amount: "0 1 250" is untagged with 1
    // allowed for 250. Another user's copy is not seen, and a line without a copy gives "none".
    QString stored(const QString& refNum) {
        const db::Recordset rs = db().query(
            QStringLiteral(
                "SELECT isCompensable, QtyAllowed, AmountAllowed FROM Medicare.Medic_DumpCompensable "
                "WHERE UserID = 'CLERK1' AND RefNum = ?"),
            {refNum});
        return rs.isEmpty() ? QStringLiteral("none")
                            : QStringLiteral("%1 %2 %3")
                                  .arg(rs.at(0, 0).toText(), rs.at(0, 1).toText(), rs.at(0, 2).toText());
    }
};

TEST_F(NewSlashingWindow, SaveStoresEachListedLineOwnTagAndAllowances) {
    ScriptedResponder responder;
    responder.expectModal("frmNewSlashing", [&](QDialog&) {
        auto& w = frmNewSlashing::instance();
        EXPECT_FALSE(w.picButton->isEnabled());
        w.cmdActivate->click();
        EXPECT_TRUE(w.picButton->isEnabled());
        EXPECT_EQ(stored("PH-2"), "0 1 250");
        tagRow(w, "PH-2");
        // RB-1 only brings up the viewing message, so the total stays at PH-2's 250.00.
        tagRow(w, "RB-1");
        EXPECT_EQ(w.lblTOTAL->text(), "250.00");
        EXPECT_EQ(stored("PH-2"), "0 1 250");  // nothing stored before Save
        w.cmdSave->click();
        // Saving a tagged line sets its mark and zeroes both allowances.
        EXPECT_EQ(stored("PH-2"), "1 0 0");
        EXPECT_EQ(stored("PH-1"), "0 3 1500");  // the other line of the same drug keeps its own
        testing_support::expectGridsShownWhole(w, "frmNewSlashing");
        // After the Drugs filter, Save writes only the drug lines shown.
        db().execute("UPDATE Medicare.Medic_DumpCompensable SET isCompensable = 1 WHERE RefNum = 'LB-1'");
        w.OptSearch[2]->click();
        EXPECT_EQ(w.grdCompensable->itemCount(), 3);
        // The second tag takes the first one off, so the save brings back 1 and 250.
        tagRow(w, "PH-2");
        w.cmdSave->click();
        EXPECT_EQ(stored("PH-2"), "0 1 250");
        // A save of LB-1 would have left either "1 0 0" or "0 1 1000". The mixed "1 1 1000" can
        // only survive if the filtered save skipped the line.
        EXPECT_EQ(stored("LB-1"), "1 1 1000");
        w.cmdExit->click();
    });
    responder.expectMessage("This item is Viewing only!");
    responder.expectMessage("Data saved successfully!", ui::Answer::Ok, "MESSAGE");
    responder.expectMessage("Data saved successfully!", ui::Answer::Ok, "MESSAGE");
    window().Show();
    EXPECT_TRUE(responder.allAnswered());
    EXPECT_TRUE(opener.save && opener.print34);
}

TEST_F(NewSlashingWindow, UnsavedTagsAreAskedForAndARefusedSaveOnCloseKeepsTheWindowOpen) {
    shared::app().settings.isAllowUserVerification = true;  // and no validation is wired: refused
    ScriptedResponder responder;
    responder.expectModal("frmNewSlashing", [&](QDialog&) {
        auto& w = frmNewSlashing::instance();
        w.cmdActivate->click();
        tagRow(w, "LB-1");
        // A category with unsaved tags: No drops them with the reload.
        w.OptSearch[0]->click();
        EXPECT_TRUE(w.isSaved());
        EXPECT_EQ(w.lblTOTAL->text(), "0.00");
        tagRow(w, "LB-1");
        // Yes leads to a save that is refused, so the close is called off: the tag still counts
        // 1,000.00 and the opener is not touched yet.
        EXPECT_FALSE(w.closeWindow());
        EXPECT_EQ(w.lblTOTAL->text(), "1,000.00");
        EXPECT_FALSE(opener.save);
        EXPECT_TRUE(w.closeWindow());
    });
    // The question comes three times: No on the category click, Yes on the first close, No on the
    // second, which drops the tag and lets the window go.
    responder.expectMessage("Changes have been made! Do you want to save it?", ui::Answer::No);
    responder.expectMessage("Changes have been made! Do you want to save it?", ui::Answer::Yes);
    responder.expectMessage("were not saved", ui::Answer::Ok, "MESSAGE");
    responder.expectMessage("Changes have been made! Do you want to save it?", ui::Answer::No);
    window().Show();
    EXPECT_TRUE(responder.allAnswered());
    EXPECT_EQ(stored("LB-1"), "0 1 1000");
    EXPECT_TRUE(opener.save && opener.print34);
}

TEST_F(NewSlashingWindow, AFailedSaveStoresNoTagAndSaysNothingWasSaved) {
    ScriptedResponder responder;
    responder.expectModal("frmNewSlashing", [&](QDialog&) {
        auto& w = frmNewSlashing::instance();
        w.cmdActivate->click();
        tagRow(w, "PH-1");
        tagRow(w, "LB-1");
        // The last line the save writes cannot be written: the lines before it must not stay written.
        db().execute(
            "CREATE TRIGGER Medicare.refuse_or BEFORE UPDATE ON Medic_DumpCompensable WHEN NEW.RefNum = "
            "'LB-1' BEGIN SELECT RAISE(ABORT, 'the line is locked'); END");
        // Called directly rather than clicked, because the return value tells whether the save
        // went through.
        EXPECT_FALSE(w.cmdSave_Click());
        EXPECT_FALSE(w.isSaved());
        EXPECT_EQ(stored("PH-1"), "0 3 1500");
        EXPECT_EQ(stored("LB-1"), "0 1 1000");
        db().execute("DROP TRIGGER Medicare.refuse_or");
        // Nothing is tagged again in between: the failed save kept the tags on screen, so a plain
        // retry writes them.
        EXPECT_TRUE(w.cmdSave_Click());
        EXPECT_EQ(stored("PH-1"), "1 0 0");
        w.cmdExit->click();
    });
    responder.expectMessage("the line is locked", ui::Answer::Ok, "ERROR");
    responder.expectMessage("Data saved successfully!", ui::Answer::Ok, "MESSAGE");
    window().Show();
    EXPECT_TRUE(responder.allAnswered());
}

TEST_F(NewSlashingWindow, LateChargesOfferRecomputeWhichDropsTheCopyUntilActivation) {
    // The clock stands at 08:00 when CLERK1's copy is made, and PH-9 is charged at 09:00 the same
    // day, which makes it late.
    db().setClock([] { return QDateTime(QDate(2024, 3, 4), QTime(8, 0)); });
    activate(QStringLiteral("CLERK1"));
    // The user named here decides the mode: CLERK1's own row opens the claim for editing, while
    // SUPER1's row in the last test opens it for viewing.
    db().execute("INSERT INTO Medicare.tbMedActual (IDNum, UserID) VALUES ('1001', 'CLERK1')");
    db().execute(
        "INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, Amount, "
        "LocationID) VALUES ('1001', '2024-03-04 09:00:00', 'PH-9', 'PH', 'D1', 2, 300, '20')");
    ScriptedResponder responder;
    responder.expectModal("frmNewSlashing", [&](QDialog&) {
        auto& w = frmNewSlashing::instance();
        EXPECT_EQ(w.panel(3)->text(), "Editing Mode...");
        EXPECT_FALSE(w.cmdActivate->isVisible());  // his own copy exists: straight to work
        ASSERT_EQ(w.grdLateCharges->itemCount(), 1);
        EXPECT_EQ(w.grdLateCharges->TextMatrix(1, cRefNum), "PH-9");
        EXPECT_TRUE(w.cmdRecompute->isEnabled());
        w.cmdRecompute->click();
        EXPECT_TRUE(w.isAwaitingActivation());
        EXPECT_EQ(db().query("SELECT count(*) FROM Medicare.Medic_DumpCompensable").at(0, 0).toInt(), 0);
        w.OptSearch[2]->click();  // nothing while activation is awaited
        // All seven rows remain, where a working Drugs filter would have left only drug lines.
        EXPECT_EQ(w.grdCompensable->itemCount(), 7);
        w.cmdActivate->click();
        EXPECT_EQ(db().query("SELECT count(*) FROM Medicare.Medic_DumpCompensable").at(0, 0).toInt(), 7);
        w.cmdExit->click();
    });
    responder.expectMessage("Late charges has been found!", ui::Answer::Yes, "WARNING");
    window().Show();
    EXPECT_TRUE(responder.allAnswered());
}

TEST_F(NewSlashingWindow, ViewingAnotherUsersItemsDisablesTheOpenersButtonsOnClose) {
    activate(QStringLiteral("SUPER1"));
    db().execute("INSERT INTO Medicare.tbMedActual (IDNum, UserID) VALUES ('1001', 'SUPER1')");
    opener.save = opener.print34 = true;
    ScriptedResponder responder;
    responder.expectMessage("Items already been post by", ui::Answer::Yes, "Notice");
    responder.expectModal("frmNewSlashing", [&](QDialog&) {
        auto& w = frmNewSlashing::instance();
        EXPECT_EQ(w.panel(3)->text(), "Viewing Mode");
        EXPECT_FALSE(w.cmdSave->isEnabled());
        // The tag is refused with a message and leaves nothing unsaved, so the exit that follows
        // asks no question.
        tagRow(w, "LB-1");
        w.cmdExit->click();
    });
    responder.expectMessage("You are not allowed to slash!", ui::Answer::Ok, "Slashing Message");
    window().Show();
    EXPECT_TRUE(responder.allAnswered());
    EXPECT_TRUE(window().ViewingOnly());
    EXPECT_FALSE(opener.save || opener.print34);
}

}  // namespace
}  // namespace adjustments_test
