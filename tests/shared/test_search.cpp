/*
 * Runs the patient search dialog, and the query behind it, against a small seeded database. The
 * fixture signs in, takes the dialog instance and stores three patients with two inpatient and two
 * outpatient admissions. A dialog test queues a handler with expectModal before it calls Show,
 * because the handler acts on the window while Show is still running. What the user picks is then
 * read from the Form1 fields of the shared context state. The numbered searches are also tested
 * directly through patientList, without a window.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "pick_test_support.h"
#include "shared/AppContext.h"
#include "shared/frmSearch.h"
#include "shared/patient_pick_store.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

using pick_test::cell;
using pick_test::key;
using shared::frmSearch;
using testing_support::ScriptedResponder;
using testing_support::SignedIn;

namespace {

struct SearchTest : ::testing::Test {
    SignedIn fixture;
    // Members are initialised in declaration order, so fixture has to stay above this reference,
    // which is taken from it.
    db::Connection& c = fixture.db();
    frmSearch& search = frmSearch::instance();

    void SetUp() override {
        // H1 has one admission of each kind, so the patient-type buttons can split a single
        // patient. O'BRIEN and OBRA differ at the apostrophe, which shows whether it counts in a
        // match.
        c.executeScript(
            "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES"
            " ('H1', 'O''BRIEN', 'JOHN', 'P'), ('H2', 'SANTOS', 'ANA', NULL), ('H3', 'OBRA', 'LEA', NULL);"
            "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum) VALUES"
            " ('1001', 'H1', '2014-03-01 08:00:00', '2014-03-05 10:00:00', 'ACC1'),"
            " ('1002', 'H2', '2014-04-01 08:00:00', NULL, NULL);"
            "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES"
            " ('3001B', 'H1', '2014-05-02 09:00:00', '2014-05-02 11:00:00'),"
            " ('3002B', 'H3', '2014-05-03 09:00:00', NULL);");
    }
    // Reads column 2, the IDNum, from top to bottom, so a comparison checks the sort order as well
    // as the rows found.
    static QStringList ids(const QTableWidget* grid) {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r) out << cell(grid, r, 2);
        return out;
    }
};

}  // namespace

TEST_F(SearchTest, OpensWithEverythingAndADoubleClickHandsThePatientToForm1) {
    search.setSearch("");
    ScriptedResponder r;
    r.expectModal("frmSearch", [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Searching...");
        EXPECT_EQ(d.findChild<QComboBox*>("cmbSearch")->currentText(), "Advanced");
        EXPECT_TRUE(d.findChild<QRadioButton*>("optBoth")->isChecked());
        auto* grid = pick_test::gridOf(d);
        // Headings are compared exactly, so the trailing spaces matter. The seventh is empty and
        // belongs to the hidden column 6.
        const QStringList headings = {"Hospnum",    "Patient Name ", "IDNum ", "Adm. Date ",
                                      "Dcr. Date ", "Account #",     ""};
        for (int col = 0; col < headings.size(); ++col)
            EXPECT_EQ(pick_test::heading(grid, col), headings[col]);
        EXPECT_TRUE(grid->isColumnHidden(6));
        // Newest admissions first.
        EXPECT_EQ(ids(grid), QStringList({"3002B", "3001B", "1002", "1001"}));
        EXPECT_EQ(cell(grid, 3, 1), "O'BRIEN, JOHN P");
        EXPECT_EQ(cell(grid, 3, 3), "03/01/2014");
        EXPECT_EQ(cell(grid, 3, 4), "03/05/2014");
        EXPECT_EQ(cell(grid, 3, 5), "ACC1");
        // Row 2 is admission 1002, whose DcrDate is null, and a null date shows as empty text.
        EXPECT_EQ(cell(grid, 2, 4), "");
        testing_support::saveScreenshot(d, "frmSearch");
        // Row 1 is 3001B, an admission of H1; those are the two values expected in the state once
        // Show has returned.
        pick_test::doubleClickCell(grid, 1, 1);
        EXPECT_FALSE(d.isVisible());
    });
    search.Show();
    EXPECT_EQ(fixture.context().state.Form1HospNum, "H1");
    EXPECT_EQ(fixture.context().state.Form1IdNum, "3001B");
}

TEST_F(SearchTest, FieldAndPatientTypeChooseTheSearchAndAnApostropheIsKept) {
    search.setSearch("o'brien");
    ScriptedResponder r;
    r.expectModal("frmSearch", [](QDialog& d) {
        auto* grid = pick_test::gridOf(d);
        EXPECT_EQ(ids(grid), QStringList({"3001B", "1001"}));
        auto* box = d.findChild<QLineEdit*>("txtSearch");
        box->clear();
        pick_test::type(box, "o'b");
        EXPECT_EQ(box->text(), "O'B");
        // Choosing the field alone does not search; a patient-type click does.
        d.findChild<QComboBox*>("cmbSearch")->setCurrentIndex(2);
        EXPECT_EQ(ids(grid), QStringList({"3001B", "1001"}));
        d.findChild<QRadioButton*>("optOutpatient")->click();
        // H1 has 3001B as outpatient and 1001 as inpatient, so each button leaves just one of the
        // two.
        EXPECT_EQ(ids(grid), QStringList({"3001B"}));
        d.findChild<QRadioButton*>("optInpatient")->click();
        EXPECT_EQ(ids(grid), QStringList({"1001"}));
        // Enter in the box searches too: by admission number now.
        d.findChild<QComboBox*>("cmbSearch")->setCurrentIndex(1);
        // Both 1001 and 1002 begin with 100. The inpatient button is still on from the click
        // above, and the newer admission comes first.
        box->setText("100");
        key(box, Qt::Key_Return);
        EXPECT_EQ(ids(grid), QStringList({"1002", "1001"}));
        box->setText("NOBODY");
        d.findChild<QPushButton*>("cmdSearch")->click();
        // A search that finds nothing leaves one blank row under the headings, not zero rows, so a
        // row count alone does not tell whether anything was found.
        EXPECT_EQ(grid->rowCount(), 1);
        EXPECT_EQ(cell(grid, 0, 2), "");
        EXPECT_EQ(pick_test::heading(grid, 1), "Patient Name ");
        d.reject();
    });
    // A marker value: the handler ends with reject, and closing without a pick must not touch the
    // state.
    fixture.context().state.Form1HospNum = "KEEP";
    search.Show();
    EXPECT_EQ(fixture.context().state.Form1HospNum, "KEEP");
}

TEST_F(SearchTest, SearchNumbersPickFieldAndKind) {
    struct Case {
        const char* text;
        int n;
        QStringList ids;
    } cases[] = {
        {"", 1, {"3002B", "3001B", "1002", "1001"}},
        {"H1", 1, {"3001B", "1001"}},
        {"o'brien, jo", 1, {"3001B", "1001"}},
        {"ANA", 2, {"1002"}},
        {"OBRA", 3, {"3002B"}},
        {"1", 5, {"1002", "1001"}},
        {"3001", 5, {}},
        {"OB", 9, {"3002B"}},
        {"O_", 7, {}},  // a typed wildcard is a character
    };
    // The number decides both the field and the kind of admission. With 5, "1" finds 1002 and
    // 1001, yet "3001" finds nothing although 3001B begins with it, since that one is an
    // outpatient. With 9, "OB" finds OBRA's 3002B but not O'BRIEN's 3001B.
    for (const auto& tc : cases) {
        const db::Recordset rs = shared::patientList(tc.text, tc.n);
        QStringList got;
        for (int r = 0; r < rs.recordCount(); ++r) got << rs.at(r, "IDNum").toText();
        EXPECT_EQ(got, tc.ids) << tc.text << " " << tc.n;
    }
    // A number outside the known searches is an error, not an empty list.
    EXPECT_THROW(shared::patientList("", 10), db::DbError);
}

TEST_F(SearchTest, AFailingSearchAtOpeningReachesTheCaller) {
    // The opening search covers both kinds of patient, so losing the outpatient table makes it
    // fail. No handler is queued, as the error has to come out of Show itself.
    c.execute("DROP TABLE Patient_Data.tbOutPatient");
    ScriptedResponder r;
    EXPECT_THROW(search.Show(), db::DbError);
}
