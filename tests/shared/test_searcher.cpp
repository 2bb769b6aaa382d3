/*
 * Tests a general pick list that fills the "##" marks of a query with the criteria, shows the rows
 * and keeps the chosen code and description. The caller sets caption, query and criteria, calls
 * Show, and must ask Valid before using the result. Valid speaks for the latest showing alone,
 * while the code survives a cancelled one. Handlers queued with expectModal play the user while
 * Show is running.
 */
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "pick_test_support.h"
#include "shared/AppContext.h"
#include "shared/frmSearcher.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

using pick_test::cell;
using pick_test::key;
using shared::frmSearcher;
using testing_support::ScriptedResponder;
using testing_support::SignedIn;

namespace {

struct SearcherTest : ::testing::Test {
    SignedIn fixture;
    // Taken from fixture, which therefore has to be declared first.
    db::Connection& c = fixture.db();
    frmSearcher& searcher = frmSearcher::instance();

    // Sets the caption, query and criteria again before each test, since the tests below replace
    // the query and the criteria on the same dialog object.
    void SetUp() override {
        fixture.context().settings.HospitalName = "SAN ROQUE GENERAL HOSPITAL";
        // Three descriptions match NEWBORN. X1 does not, and its description holds both an
        // apostrophe and "##" for the test of the placeholders.
        c.executeScript(
            "INSERT INTO Patient_Data.tbAdmPackage VALUES ('NB1', 'NEWBORN CARE'), ('NB2', 'NEWBORN "
            "SCREENING'),"
            " ('NB3', 'NEWBORN HEARING TEST'), ('X1', 'O''NEIL ## PLAN');");
        searcher.setSearchCaption("Type of Package");
        searcher.setQuery("Patient_Data..sp_Adm_SearchPackage '##'");
        searcher.setCriteria("NEWBORN");
    }
};

QLineEdit* boxOf(QDialog& d) { return d.findChild<QLineEdit*>("txtSearch"); }

}  // namespace

TEST_F(SearcherTest, ListsTheQueryAndReturnsTheSelectedRow) {
    ScriptedResponder r;
    r.expectModal("frmSearcher", [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Type of Package");
        EXPECT_EQ(d.findChild<QLabel*>("lblTitle")->text(), "Type of Package");
        EXPECT_EQ(d.findChild<QLabel*>("lblTitleShadow")->text(), "Type of Package");
        EXPECT_EQ(d.findChild<QLabel*>("lblHospital")->text(), "SAN ROQUE GENERAL HOSPITAL");
        auto* grid = pick_test::gridOf(d);
        // Asserted, not just expected, because the lines below use rows up to index 2.
        ASSERT_EQ(grid->rowCount(), 3);
        EXPECT_EQ(pick_test::heading(grid, 0), "Description");
        EXPECT_EQ(pick_test::heading(grid, 1), "code");
        EXPECT_TRUE(grid->horizontalHeader()->font().bold());
        EXPECT_TRUE(d.findChild<QPushButton*>("cmdSelect")->isEnabled());
        EXPECT_EQ(grid->currentRow(), 0);
        // The box shows the description of the row the user is on.
        EXPECT_EQ(boxOf(d)->text(), "NEWBORN CARE");
        // The rows stand in order of description: CARE is row 0, HEARING TEST row 1 and SCREENING
        // row 2. Row 2 is therefore NB2, although it was stored second.
        grid->setCurrentCell(2, 0);
        EXPECT_EQ(boxOf(d)->text(), "NEWBORN SCREENING");
        testing_support::saveScreenshot(d, "frmSearcher");
        // Enter in the grid takes the current row and closes the dialog.
        key(grid, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    searcher.Show();
    EXPECT_TRUE(searcher.Valid());
    EXPECT_EQ(searcher.code(), "NB2");
    EXPECT_EQ(searcher.Description(), "NEWBORN SCREENING");

    // A second showing closed with Esc is not valid, whatever the first was.
    r.expectModal("frmSearcher", [](QDialog& d) { key(pick_test::gridOf(d), Qt::Key_Escape); });
    searcher.Show();
    EXPECT_FALSE(searcher.Valid());
}

TEST_F(SearcherTest, EnterInTheBoxTakesTheTopVisibleRowNotTheClickedOne) {
    ScriptedResponder r;
    r.expectModal("frmSearcher", [](QDialog& d) {
        auto* grid = pick_test::gridOf(d);
        // Row 1 is HEARING TEST, hence the code NB3 below.
        pick_test::doubleClickCell(grid, 1, 0);  // selects at once
    });
    searcher.Show();
    EXPECT_EQ(searcher.code(), "NB3");

    r.expectModal("frmSearcher", [](QDialog& d) {
        // Moving to row 2 puts NEWBORN SCREENING in the box, and the typed letters are added after
        // it.
        pick_test::gridOf(d)->setCurrentCell(2, 0);
        auto* box = boxOf(d);
        pick_test::type(box, "ne'w");
        EXPECT_EQ(box->text(), "NEWBORN SCREENINGNEW");  // capitals; the apostrophe is dropped
        // Enter in the box takes row 0, which is NB1, even though row 2 is the current one.
        key(box, Qt::Key_Return);
    });
    searcher.Show();
    EXPECT_TRUE(searcher.Valid());
    EXPECT_EQ(searcher.code(), "NB1");

    r.expectModal("frmSearcher", [](QDialog& d) {
        pick_test::gridOf(d)->setCurrentCell(2, 0);
        // Down leaves the box for the grid and starts at its first row, whatever row was current
        // before.
        key(boxOf(d), Qt::Key_Down);
        EXPECT_EQ(pick_test::gridOf(d)->currentRow(), 0);
        EXPECT_EQ(d.focusWidget(), pick_test::gridOf(d));
        d.findChild<QPushButton*>("cmdCancel")->click();
    });
    searcher.Show();
    EXPECT_FALSE(searcher.Valid());
    EXPECT_EQ(searcher.code(), "NB1");  // kept from the last selection
}

TEST_F(SearcherTest, AnEmptyResultCannotBeSelected) {
    // No description matches this, so the grid has no rows at all.
    searcher.setCriteria("NOTHING");
    ScriptedResponder r;
    r.expectModal("frmSearcher", [](QDialog& d) {
        EXPECT_EQ(pick_test::gridOf(d)->rowCount(), 0);
        EXPECT_FALSE(d.findChild<QPushButton*>("cmdSelect")->isEnabled());
        key(boxOf(d), Qt::Key_Return);  // moves on, does not close
        EXPECT_TRUE(d.isVisible());
        EXPECT_NE(d.focusWidget(), boxOf(d));
        // Enter in the grid normally selects and closes; without a row it must do neither.
        key(pick_test::gridOf(d), Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        d.findChild<QPushButton*>("cmdCancel")->click();
    });
    searcher.Show();
    EXPECT_FALSE(searcher.Valid());
}

TEST_F(SearcherTest, CriteriaAreBoundAsTheyStandInEveryPlaceholder) {
    // Criteria holding an apostrophe and "##" are taken as they are, in each "##" of the query.
    searcher.setQuery(
        "SELECT Description, PackageID FROM Patient_Data.tbAdmPackage WHERE Description = '##' OR PackageID "
        "= ## "
        "OR Description = 'x''##'");
    // The query holds the mark three ways: alone in quotes, bare, and inside a longer literal with
    // a doubled quote. X1 is found through the first one. If the "##" within the criteria were
    // itself filled in again, the value would no longer equal the stored description and no row
    // would come back.
    searcher.setCriteria("O'NEIL ## PLAN");
    ScriptedResponder r;
    r.expectModal("frmSearcher", [](QDialog& d) {
        // One row has to be there before Enter in the box can take the top one.
        ASSERT_EQ(pick_test::gridOf(d)->rowCount(), 1);
        key(boxOf(d), Qt::Key_Return);
    });
    searcher.Show();
    EXPECT_EQ(searcher.code(), "X1");
    EXPECT_EQ(searcher.Description(), "O'NEIL ## PLAN");

    // Something that would end the statement early is only a value.
    searcher.setQuery("Patient_Data..sp_Adm_SearchPackage '##'");
    searcher.setCriteria("'; DROP TABLE Patient_Data.tbAdmPackage; --");
    r.expectModal("frmSearcher", [](QDialog& d) { EXPECT_EQ(pick_test::gridOf(d)->rowCount(), 0); });
    searcher.Show();
    // The four seeded packages are still there, so the text was compared as a value and not run.
    EXPECT_EQ(c.query("SELECT count(*) FROM Patient_Data.tbAdmPackage").at(0, 0).toInt(), 4);
}

TEST_F(SearcherTest, AFailingQueryIsThrownBeforeAnythingIsShown) {
    ScriptedResponder r;
    // Show runs the query before it opens the window, so the error reaches the caller and no
    // handler is queued. The three cases are an unknown procedure, an unknown table and a quote
    // that is never closed.
    searcher.setQuery("Patient_Data..sp_NoSuchProcedure '##'");
    EXPECT_THROW(searcher.Show(), db::DbError);
    searcher.setQuery("SELECT nothing FROM nowhere WHERE x = '##'");
    EXPECT_THROW(searcher.Show(), db::DbError);
    // The quote opened before the mark has no partner, so the call cannot be read.
    searcher.setQuery("Patient_Data..sp_Adm_SearchPackage '##");
    EXPECT_THROW(searcher.Show(), db::DbError);
}
