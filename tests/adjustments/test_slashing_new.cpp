/*
 * Drives the second design's slashing window, in which a claim has one stored copy and the
 * department decides which lines are shown and may be tagged. A tag stores the cut and also
 * rewrites the category's row in the opener, while the opener's total row is written on leaving.
 * The cases cover the billing, a viewing of another's posted items, refused and failed tags, an
 * outpatient opener and the pharmacy, which has no opener. As the steps run inside Show(), what
 * the close writes is checked after it returns.
 */
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <QtTest/QTest>

#include "AdjustmentsFixture.h"
#include "FakeOpener.h"
#include "adjustments/ItemGrid.h"
#include "adjustments/frmSlashingNew.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "reportviewer/frmView.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "support/WindowFit.h"
#include <gtest/gtest.h>

namespace adjustments_test {
namespace {

using adjustments::frmSlashingNew;
using testing_support::ScriptedResponder;

class SlashingNewWindow : public testing::Test, public AdjustmentsFixture {
  protected:
    FakeOpener opener;
    // Sets up the billing's view by default. A test that needs another department, patient type or
    // opener must change it after this call, since the call sets them again on the shared
    // instance.
    frmSlashingNew& window() {
        auto& w = frmSlashingNew::instance();
        requestClaim(w, &opener);
        w.setDepartment(QStringLiteral("BILLING"));
        w.setRefreshed(false);
        return w;
    }
    // Counts over all claims and users; with one copy of the claim the result is 0 or 1 for a
    // line.
    int cutCount(const QString& refNum) {
        return db()
            .query(QStringLiteral("SELECT count(*) FROM Medicare.Medic_DumpCompensable WHERE RefNum = ? AND "
                                  "isCompensable = 1"),
                   {refNum})
            .at(0, 0)
            .toInt();
    }
};

TEST_F(SlashingNewWindow, BillingTagsOneLineRewritesTheDrugsRowAndTotalsTheOpenerOnClose) {
    // Cells 1 to 3 of a row hold the billed amount, what remains of it and what is cut, so cell 3
    // is cell 1 less cell 2.
    opener.row(1, "3,000.00", "3,000.00", "0.00");
    opener.row(2, "2,250.00", "2,250.00", "0.00");
    opener.row(3, "1,000.00", "1,000.00", "0.00");
    opener.row(4, "4,000.00", "4,000.00", "0.00");
    ScriptedResponder responder;
    responder.expectModal("frmSlashingNew", [&](QDialog&) {
        auto& w = frmSlashingNew::instance();
        EXPECT_EQ(w.panel(3)->text(), "Saving Mode...");
        EXPECT_FALSE(w.fraCompensable->isEnabled());
        // The pharmacy's lines are hidden from the billing but inserted and totalled.
        EXPECT_TRUE(w.grdCompensable->isItemRowHidden(rowOf(*w.grdCompensable, "PH-1")));
        // The sum of the opener's four categories: 3,000 + 2,250 + 1,000 + 4,000.
        EXPECT_EQ(w.lblTotal1->text(), "10,250.00");
        w.cmdActivate->click();
        EXPECT_FALSE(w.cmdActivate->isVisible());
        EXPECT_TRUE(w.cmdExit->isEnabled());
        // All six lines are stored, including the three pharmacy lines that the billing does not
        // see.
        EXPECT_EQ(db().query("SELECT count(*) FROM Medicare.Medic_DumpCompensable").at(0, 0).toInt(), 6);
        // Two lines of one drug: the second one alone is cut.
        tagRow(w, "PH-2");
        EXPECT_EQ(cutCount("PH-1"), 0);
        EXPECT_EQ(cutCount("PH-2"), 1);
        EXPECT_EQ(w.lblTOTAL->text(), "250.00");
        EXPECT_EQ(w.lblTotal1->text(), "10,000.00");
        // The drugs row loses PH-2's 250 at once, while the window is still open: 2,250 - 250 =
        // 2,000.
        EXPECT_EQ(opener.cells[2][2], "2,000.00");
        EXPECT_EQ(opener.cells[2][3], "250.00");  // 2,250.00 less 2,000.00, not 2 less it
        testing_support::expectGridsShownWhole(w, "frmSlashingNew");
        // Tagged again, the line is compensable once more, with its billed quantity and amount.
        tagRow(w, "PH-2");
        EXPECT_EQ(cutCount("PH-2"), 0);
        EXPECT_EQ(opener.cells[2][2], "2,250.00");
        EXPECT_EQ(opener.cells[2][3], "0.00");
        // Stays cut until the window closes, so the final totals differ from the starting ones by
        // the laboratory's 1,000.
        tagRow(w, "LB-1");
        EXPECT_EQ(opener.cells[3][2], "0.00");
        EXPECT_EQ(opener.cells[3][3], "1,000.00");
        w.cmdExit->click();
    });
    window().Show();
    EXPECT_TRUE(responder.allAnswered());
    // PH-2 was restored and LB-1 was not: 3,000 + 2,250 + 0 + 4,000 = 9,250, with 1,000 cut.
    EXPECT_EQ(opener.cells[5][2], "9,250.00");
    EXPECT_EQ(opener.cells[5][3], "1,000.00");
    EXPECT_FALSE(opener.recompute);
    EXPECT_TRUE(opener.save);
}

TEST_F(SlashingNewWindow, ViewingOnlyRefusesTagsAndDisablesTheOpenersButtonsOnClose) {
    activate(QStringLiteral("SUPER1"), false);
    db().execute("INSERT INTO Medicare.tbMedActual (IDNum, UserID) VALUES ('1001', 'SUPER1')");
    db().execute("UPDATE Medicare.Medic_DumpCompensable SET isCompensable = 1 WHERE RefNum = 'LB-1'");
    // Marker texts in the total row: if closing a viewing window rewrote the totals, they would be
    // gone.
    opener.row(5, "", "X", "Y");
    ScriptedResponder responder;
    responder.expectMessage("Items already been post by", ui::Answer::Yes, "Notice");
    responder.expectModal("frmSlashingNew", [&](QDialog&) {
        auto& w = frmSlashingNew::instance();
        EXPECT_EQ(w.panel(3)->text(), "Viewing Mode");
        EXPECT_TRUE(w.grdCompensable->showsCross(rowOf(*w.grdCompensable, "LB-1")));
        tagRow(w, "LB-1");
        w.cmdExit->click();
    });
    responder.expectMessage("You are not allowed to slash! This is a Viewing Only!", ui::Answer::Ok,
                            "Slashing Message");
    window().Show();
    EXPECT_TRUE(responder.allAnswered());
    EXPECT_TRUE(window().ViewingOnly());
    // LB-1 was cut before the viewing, so a tag that got through would have toggled it back to 0.
    EXPECT_EQ(cutCount("LB-1"), 1);
    EXPECT_FALSE(opener.save);
    EXPECT_FALSE(opener.distribute);
    EXPECT_FALSE(opener.print34);
    EXPECT_TRUE(opener.recompute);
    EXPECT_EQ(opener.cells[5][2], "X");
}

TEST_F(SlashingNewWindow, RefusalsChangeNothing) {
    ScriptedResponder responder;
    responder.expectModal("frmSlashingNew", [&](QDialog&) {
        auto& w = frmSlashingNew::instance();
        w.cmdActivate->click();
        tagRow(w, "RB-1");
        tagRow(w, "OR-1");
        w.cmbSearch->setCurrentIndex(0);
        // QComboBox emits activated() for a user's choice and not for setCurrentIndex(), so the
        // signal is sent by hand.
        emit w.cmbSearch->activated(0);  // "PHARMACY" from the billing
        w.cmdExit->click();
    });
    // One box for each refused tag, RB-1 and OR-1, then one for the search, in the order of the
    // steps above.
    responder.expectMessage("This item is Viewing only!");
    responder.expectMessage("This item is Viewing only!");
    responder.expectMessage("Sorry you cannot search this option!");
    window().Show();
    EXPECT_TRUE(responder.allAnswered());
    EXPECT_EQ(db().query("SELECT count(*) FROM Medicare.Medic_DumpCompensable WHERE isCompensable = 1")
                  .at(0, 0)
                  .toInt(),
              0);
}

TEST_F(SlashingNewWindow, AFailedTagStoresNothingAndLeavesTheRowAsItWas) {
    ScriptedResponder responder;
    responder.expectModal("frmSlashingNew", [&](QDialog&) {
        auto& w = frmSlashingNew::instance();
        w.cmdActivate->click();
        // Dropped after activation, so that activation succeeds and the failure strikes the tag
        // alone.
        db().execute("DROP TABLE Medicare.Medic_DumpCharges");
        tagRow(w, "PH-1");
        // The grid, the cut total, the stored row and the opener must all agree that nothing
        // happened; a cross left in the list would show a cut that was never stored.
        EXPECT_EQ(w.grdCompensable->TextMatrix(rowOf(*w.grdCompensable, "PH-1"), cTag), "0");
        EXPECT_EQ(w.lblTOTAL->text(), "0.00");
        w.cmdExit->click();
    });
    responder.expectMessage("Nothing of this action was saved", ui::Answer::Ok, "ERROR");
    window().Show();
    EXPECT_TRUE(responder.allAnswered());
    EXPECT_EQ(cutCount("PH-1"), 0);
    EXPECT_TRUE(opener.cells[2][2].isEmpty());
}

TEST_F(SlashingNewWindow, AnOutPatientOpenerTakesTheDrugsInRowOneAndItsTotalInRowFour) {
    // An outpatient opener has no row for the 3,000 that fills row 1 of an inpatient's, so the
    // other categories move up by one and the total lands in row 4.
    opener.row(1, "2,250.00", "", "");
    opener.row(2, "1,000.00", "1,000.00", "");
    opener.row(3, "4,000.00", "4,000.00", "");
    opener.row(5, "", "untouched", "untouched");
    ScriptedResponder responder;
    responder.expectModal("frmSlashingNew", [&](QDialog&) {
        auto& w = frmSlashingNew::instance();
        w.cmdActivate->click();
        tagRow(w, "PH-3");
        w.cmdExit->click();
    });
    // Set after window() has requested the claim; Show() is then called on the instance directly,
    // so that the claim is not requested a second time.
    window().setPatientType(QStringLiteral("OUTPATIENT"));
    frmSlashingNew::instance().Show();
    // The drugs less PH-3: 2,250 - 500 = 1,750. With 1,000 and 4,000 from rows 2 and 3 the total
    // is 6,750.
    EXPECT_EQ(opener.cells[1][2], "1,750.00");
    EXPECT_EQ(opener.cells[1][3], "500.00");
    EXPECT_EQ(opener.cells[4][2], "6,750.00");
    EXPECT_EQ(opener.cells[5][2], "untouched");
}

TEST_F(SlashingNewWindow, ThePharmacyTagsItsLinesWritesNoOpenerAndPrintsItsCharges) {
    reportviewer::registerProcedures(db().procedures());
    // Stands in for the program folder and deletes itself at the end of its scope, so it has to
    // outlive Show(), during which the report is printed.
    QTemporaryDir program;
    // Links the report definitions into the temporary folder under the name Reports instead of
    // copying them.
    QFile::link(QStringLiteral(MEDICARE_REPORTS_DIR),
                QDir(program.path()).filePath(QStringLiteral("Reports")));
    shared::app().programFolder = program.path();
    ScriptedResponder responder;
    responder.expectModal("frmSlashingNew", [&](QDialog&) {
        auto& w = frmSlashingNew::instance();
        EXPECT_TRUE(w.grdCompensable->isItemRowHidden(rowOf(*w.grdCompensable, "LB-1")));
        EXPECT_FALSE(w.grdCompensable->isItemRowHidden(rowOf(*w.grdCompensable, "PH-1")));
        w.cmdActivate->click();
        EXPECT_TRUE(w.cmdPrint->isVisible());
        tagRow(w, "PH-3");
        // Opens the report viewer from within the click, so frmView's steps run before the Exit
        // click below.
        w.cmdPrint->click();
        w.cmdExit->click();
    });
    responder.expectModal("frmView", [&](QDialog& d) {
        // The cast is unchecked and relies on the responder having matched the dialog by the name
        // frmView.
        auto& view = static_cast<reportviewer::frmView&>(d);
        EXPECT_EQ(view.WhatReport(), 60);
        EXPECT_EQ(view.IdNum(), "1001");
        testing_support::saveScreenshot(d, "frmView-pharmacy-charges");
        // The PDF is written only when this variable names a folder; an ordinary run skips it, and
        // no expectation depends on it.
        const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
        if (!folder.isEmpty() && view.CRViewer1->ReportSource())
            view.CRViewer1->ReportSource()->writePdf(QDir(folder).filePath("pharmacy-charges.pdf"));
    });
    auto& w = window();
    w.setDepartment(QStringLiteral("PHARMA"));
    // The pharmacy has no computation window to write back to, so tagging and leaving must both
    // work with a null opener.
    w.setOpener(nullptr);
    w.Show();
    EXPECT_TRUE(responder.allAnswered());
    EXPECT_EQ(cutCount("PH-3"), 1);
}

}  // namespace
}  // namespace adjustments_test
