/*
 * Drives the patient list and the package search through their modal dialogs. ShowList opens
 * frmListPatients and returns the picked claim number or an empty string; SearchPackage returns
 * whether a package was settled and leaves it in code() and Description(). The steps to perform on
 * a dialog are queued with expectModal before the call that opens it, since that call returns only
 * after the dialog has closed. ListPatients and the form are shared instances, so a title or a
 * found package outlasts the call that set it.
 */
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "pick_test_support.h"
#include "shared/ListPatients.h"
#include "shared/frmListPatients.h"
#include "shared/frmSearcher.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

using pick_test::cell;
using shared::frmListPatients;
using shared::ListPatients;
using testing_support::ScriptedResponder;
using testing_support::SignedIn;

namespace {

// Claims of patients discharged today (the pickers open on today) and one ten days ago.
struct ListPatientsTest : ::testing::Test {
    SignedIn fixture;
    // Refers into fixture, and members are initialised in the order they are declared, so fixture
    // has to stay above it.
    db::Connection& c = fixture.db();
    // Taken once, so that the inserted rows and the expected texts use the same day.
    const QDate today = QDate::currentDate();

    // Leaves 1001, 3001B and 2001D as unpaid claims discharged today. The others each fail one
    // condition: 1002 is paid, 1004 was discharged ten days ago and 1005 has no claim.
    void SetUp() override {
        c.executeScript(
            "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES"
            " ('H1', 'O''BRIEN', 'JOHN', 'P'), ('H2', 'SANTOS', 'ANA', NULL), ('H3', 'REYES', 'LEA', NULL);");
        const QString now = db::isoDateTime(QDateTime(today, QTime(10, 0)));
        const QString earlier = db::isoDateTime(QDateTime(today.addDays(-10), QTime(10, 0)));
        const QString admitted = db::isoDateTime(QDateTime(today.addDays(-14), QTime(8, 0)));
        // The first entry names std::tuple because the element type is deduced from it; the bare
        // braces after it are converted to that type.
        for (const auto& [id, hosp, dcr] : {std::tuple{"1001", "H1", now},
                                            {"1002", "H2", now},
                                            {"1004", "H2", earlier},
                                            {"1005", "H3", now}})
            c.execute(
                "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES (?, ?, ?, ?)",
                {id, hosp, admitted, dcr});
        c.execute(
            "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES (?, ?, ?, ?)",
            {"3001B", "H3", now, now});
        // 1005 has no claim; a direct filer exists only as a claim.
        for (const char* id : {"1001", "1002", "1004", "3001B"})
            c.execute("INSERT INTO Medicare.tbMedPatient (IDNum) VALUES (?)", {id});
        // 2001D has no row in the patient tables, so its name and dates have to stand in the claim
        // itself.
        c.execute(
            "INSERT INTO Medicare.tbMedPatient (IDNum, LastName, FirstName, AdmDate, DcrDate)"
            " VALUES ('2001D', 'ZAMORA', 'ROSA', ?, ?)",
            {admitted, now});
        c.execute("INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, Amount) VALUES ('1002', 'OR1', 500)");
    }

    // Texts of one column from top to bottom, so that one comparison checks both which rows are
    // shown and their order.
    static QStringList column(const QTableWidget* grid, int col) {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r) out << cell(grid, r, col);
        return out;
    }
};

}  // namespace

// The rows are sorted by name, O'BRIEN, REYES, SANTOS, ZAMORA, which is why 3001B stands before
// 1002.
TEST_F(ListPatientsTest, ListsTodaysUnpaidClaimsAndReturnsThePickedNumber) {
    ScriptedResponder r;
    r.expectModal("frmListPatients", [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "List of Patients");
        auto* grid = pick_test::gridOf(d);
        EXPECT_EQ(pick_test::heading(grid, 0), "Member # ");
        EXPECT_EQ(pick_test::heading(grid, 1), "Name of Member ");
        EXPECT_EQ(pick_test::heading(grid, 2), "Confinement");
        EXPECT_TRUE(d.findChild<QCheckBox*>("chkDischarges")->isChecked());
        EXPECT_TRUE(d.findChild<QCheckBox*>("chkWithoutPayment")->isChecked());
        // Paid, earlier and unclaimed admissions are left out; out-patients and direct filers come.
        EXPECT_EQ(column(grid, 0), QStringList({"1001", "3001B", "2001D"}));
        EXPECT_EQ(cell(grid, 0, 1), "O'BRIEN, JOHN P");
        const QString day = today.toString("MM/dd/yyyy");
        EXPECT_EQ(cell(grid, 0, 2), today.addDays(-14).toString("MM/dd/yyyy") + " - " + day);
        EXPECT_TRUE(d.findChild<QPushButton*>("cmdOK")->isEnabled());
        testing_support::saveScreenshot(d, "frmListPatients");

        // Clearing the box lets the paid claim 1002 in; the earlier start date then adds 1004.
        d.findChild<QCheckBox*>("chkWithoutPayment")->click();
        EXPECT_EQ(column(grid, 0), QStringList({"1001", "3001B", "1002", "2001D"}));
        d.findChild<QDateEdit*>("dtpStart")->setDate(today.addDays(-10));
        EXPECT_EQ(column(grid, 0), QStringList({"1001", "3001B", "1002", "1004", "2001D"}));
        // Row 2 is 1002 in the list just checked. The current cell is in the name column, yet the
        // number of that row is what ShowList returns.
        grid->setCurrentCell(2, 1);
        pick_test::key(grid, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    // A search text of blanks sets no limit on the rows.
    EXPECT_EQ(ListPatients::instance().ShowList("  ", ""), "1002");
}

TEST_F(ListPatientsTest, TypedLettersAreCapitalsAndAnApostropheFindsItsName) {
    ScriptedResponder r;
    r.expectModal("frmListPatients", [&](QDialog& d) {
        auto* grid = pick_test::gridOf(d);
        // The box opened with o'b and found O'BRIEN, so the search ignores letter case.
        EXPECT_EQ(column(grid, 0), QStringList({"1001"}));
        auto* box = d.findChild<QLineEdit*>("txtSearch");
        box->clear();
        // Sent as key strokes, because the change to capitals belongs to typing; the text handed
        // over by the caller keeps its case.
        pick_test::type(box, "santos");
        EXPECT_EQ(box->text(), "SANTOS");
        EXPECT_EQ(grid->rowCount(), 1);  // paid: only with "Without Payment" cleared
        EXPECT_EQ(cell(grid, 0, 0), "");
        // Part of a claim number is enough: 300 finds 3001B.
        box->setText("300");
        EXPECT_EQ(column(grid, 0), QStringList({"3001B"}));
        box->setText("%");  // a wildcard typed is a character like any other
        EXPECT_EQ(cell(grid, 0, 0), "");
        // The text is compared with the whole name as displayed, so it may run past the comma into
        // the first name.
        box->setText("REYES, L");
        EXPECT_EQ(column(grid, 0), QStringList({"3001B"}));
        d.findChild<QPushButton*>("cmdOK")->click();
    });
    // The caller's text goes into the box trimmed and as it was written.
    EXPECT_EQ(ListPatients::instance().ShowList(" o'b ", " x "), "3001B");
    // The form keeps the request after it has closed, with the outer blanks of both arguments
    // removed.
    EXPECT_EQ(frmListPatients::instance().Search(), "o'b");
    EXPECT_EQ(frmListPatients::instance().ListOptions(), "x");
    r.expectModal("frmListPatients", [&](QDialog& d) {
        auto* grid = pick_test::gridOf(d);
        EXPECT_EQ(column(grid, 0), QStringList({"1001"}));
        // The Down key leads from the search box into the grid, so a row can be picked without the
        // mouse.
        pick_test::key(d.findChild<QLineEdit*>("txtSearch"), Qt::Key_Down);
        EXPECT_EQ(d.focusWidget(), grid);
        pick_test::doubleClickCell(grid, 0, 1);
    });
    EXPECT_EQ(ListPatients::instance().ShowList("O'B", ""), "1001");
    // An empty option replaces the x of the request before; it does not mean "keep the last one".
    EXPECT_EQ(frmListPatients::instance().ListOptions(), "");
}

// The blank row gives the grid a first cell to read even when nothing matches, so Enter returns an
// empty string. OK is disabled in that state.
TEST_F(ListPatientsTest, NoMatchKeepsOneEmptyRowAndCancelReturnsNothing) {
    ScriptedResponder r;
    r.expectModal("frmListPatients", [&](QDialog& d) {
        auto* grid = pick_test::gridOf(d);
        EXPECT_EQ(grid->rowCount(), 1);
        EXPECT_EQ(grid->columnCount(), 3);
        EXPECT_FALSE(d.findChild<QPushButton*>("cmdOK")->isEnabled());
        // Enter still closes, with the empty first cell.
        pick_test::key(grid, Qt::Key_Enter);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(ListPatients::instance().ShowList("NOBODY", ""), "");

    r.expectModal("frmListPatients", [&](QDialog& d) {
        EXPECT_EQ(cell(pick_test::gridOf(d), 0, 0), "1001");
        d.findChild<QPushButton*>("cmdCancel")->click();
    });
    // Cancel drops the row that was found. An empty result therefore means either no match or a
    // cancelled dialog, and the caller cannot tell which.
    EXPECT_EQ(ListPatients::instance().ShowList("1001", ""), "");
}

// The type name is trimmed and goes into the first heading, " Claim " giving "Claim # ". The
// second heading keeps its words but loses the trailing blank it has by default.
TEST_F(ListPatientsTest, TitleAndTypeNameChangeCaptionAndHeadings) {
    ListPatients& list = ListPatients::instance();
    list.setFormTitle("Patients for Refund");
    list.setTypeName(" Claim ");
    ScriptedResponder r;
    r.expectModal("frmListPatients", [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Patients for Refund");
        EXPECT_EQ(pick_test::heading(pick_test::gridOf(d), 0), "Claim # ");
        EXPECT_EQ(pick_test::heading(pick_test::gridOf(d), 1), "Name of Member");
    });
    list.ShowList("", "");
    // The next request without a title of its own gets the usual caption back.
    list.setFormTitle("");
    r.expectModal("frmListPatients", [](QDialog& d) { EXPECT_EQ(d.windowTitle(), "List of Patients"); });
    list.ShowList("", "");
}

// The query fails before a dialog appears, so no modal is queued, and the error leaves ShowList
// for the caller to handle.
TEST_F(ListPatientsTest, AnErrorAtOpeningReachesTheCallerWithItsSource) {
    c.execute("DROP TABLE Medicare.tbMedPayment");
    ScriptedResponder r;  // nothing is shown
    try {
        ListPatients::instance().ShowList("", "");
        FAIL() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.where(), "ListMembers.ShowList");
        EXPECT_TRUE(e.message().contains("tbMedPayment"));
    }
}

// An exact code in either letter case, or text that fits a single package, is accepted at once.
// Text that fits several opens frmSearcher, and text that fits none brings a message. When the
// result is false, the package found earlier stays in place.
TEST_F(ListPatientsTest, PackageIsIdentifiedAtOnceOrPickedOrRefused) {
    c.executeScript(
        "INSERT INTO Patient_Data.tbAdmPackage VALUES ('NB1', 'NEWBORN CARE'), ('NB2', 'NEWBORN SCREENING'),"
        " ('MAT', 'MATERNITY O''NEIL');");
    ListPatients& list = ListPatients::instance();
    ScriptedResponder r;
    EXPECT_TRUE(list.SearchPackage("nb2"));
    EXPECT_EQ(list.code(), "NB2");
    EXPECT_EQ(list.Description(), "NEWBORN SCREENING");

    r.expectMessage("Invalid Code!");
    EXPECT_FALSE(list.SearchPackage("XYZ"));
    EXPECT_EQ(r.messages().back().icon, ui::Icon::Critical);
    // Still the package of the first search; a refused text does not clear it.
    EXPECT_EQ(list.code(), "NB2");

    r.expectModal("frmSearcher", [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Type of Package");
        auto* grid = pick_test::gridOf(d);
        ASSERT_EQ(grid->rowCount(), 2);
        // Row 1 is the second of the two newborn packages, NB2.
        pick_test::doubleClickCell(grid, 1, 0);
    });
    EXPECT_TRUE(list.SearchPackage("NEWBORN"));
    EXPECT_EQ(list.code(), "NB2");
    EXPECT_EQ(list.Description(), "NEWBORN SCREENING");

    r.expectModal("frmSearcher", [](QDialog& d) { pick_test::key(&d, Qt::Key_Escape); });
    // nb fits both NB1 and NB2, so the picker opens, and Escape there counts as no choice.
    EXPECT_FALSE(list.SearchPackage("nb"));
    EXPECT_EQ(list.code(), "NB2");

    // One description fits, so no dialog is queued; the apostrophe is searched for as plain text.
    EXPECT_TRUE(list.SearchPackage("MATERNITY O'"));
    EXPECT_EQ(list.code(), "MAT");
}

// The fixture's own connection string must open again, while a folder that does not exist raises
// an error naming InitConnection as its source.
TEST_F(ListPatientsTest, OwnConnectionOpensFromAConnectionString) {
    ListPatients& list = ListPatients::instance();
    EXPECT_TRUE(list.InitConnection(c.connectionString()));
    try {
        list.InitConnection("Data Folder=/nonexistent/folder");
        FAIL() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.where(), "ListMembers.InitConnection");
    }
}
