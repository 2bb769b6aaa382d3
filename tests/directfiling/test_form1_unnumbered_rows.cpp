// A member's confinement in another hospital stored without an order number: Form 1 lists it at
// its position, which another row may hold as its number. Corrected or deleted, it is the row the
// clerk sees that changes or goes, never another row and never a second copy of it; where another
// clerk changed it since the window showed it, the correction or the delete is refused with words,
// and the row stays in the grid.

#include <QLineEdit>
#include <QPushButton>

#include "DirectFixture.h"
#include "directfiling/frmForm1Entry.h"
#include "platform/db/ClaimStamp.h"
#include "platform/db/Connection.h"
#include "platform/ui/EntryGrid.h"
#include "support/ClerkSteps.h"
#include "support/ScriptedResponder.h"

using directfiling::frmForm1Entry;

namespace {

class Form1UnnumberedRows : public DirectFixture {
  protected:
    Form1UnnumberedRows() {
        db().executeScript(
            "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, HouseStreet, "
            "Barangay, ZipCode, Province, BirthDate, SSSGSIS) VALUES ('H1', 'SANTOS', 'MARIA', 'LIM', 'F', "
            "'12 RIZAL ST', 'SAN ROQUE', '4027', 'LAGUNA', '1980-06-15 00:00:00', '01-0512345678');"
            "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, MedicareType) "
            "VALUES "
            "('1001', 'H1', '2024-03-01 08:30:00', '2024-03-05 14:00:00', '301A', '');"
            "INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber, Form1User, Form1date) VALUES ('1001', "
            "'01-0512345678', 'CLERK1', '2024-03-02 10:00:00');"
            "INSERT INTO Medicare.tbMedRelationship (IDNum, MemberNumber, Relationship) VALUES ('1001', "
            "'01-0512345678', '');");
    }
    // The window on the admission, as the main window opens it, shown.
    std::unique_ptr<frmForm1Entry> openForm1() {
        context().state.Form1HospNum = QStringLiteral("1001");
        context().state.Form1IdNum = QStringLiteral("1001");
        auto w = std::make_unique<frmForm1Entry>();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->resize(1000, 700);
        w->Form_Load();
        w->show();
        return w;
    }
    // The member's rows as stored: number (or none), hospital, room and board.
    QString rows() {
        return one(
            "SELECT group_concat(ifnull(OrderNum, '-') || ':' || HospitalName || ':' || RoomAndBoard, ', ') "
            "FROM "
            "(SELECT * FROM Medicare.tbPHICOtherHospital WHERE MemberNumber = '01-0512345678' ORDER BY "
            "OrderNum, "
            "rowid)");
    }
    static QString names(const frmForm1Entry& w) {
        QStringList listed;
        for (int r = 1; r < w.geList->Rows(); ++r) listed << w.geList->TextMatrix(r, 2);
        return listed.join(u',');
    }
};

enum class Action { Correct, Delete };

struct Case {
    const char* name;
    const char* stored;  // the member's rows: (OrderNum, HospitalName, RoomAndBoard), OrderNum NULL for none
    int row;             // the grid row the clerk works on
    Action action;       // room and board typed 150, then Save; or Delete
    bool otherClerkFirst;  // another clerk typed 120 over that row and saved since the window opened
    const char* after;
};

}  // namespace

TEST_F(Form1UnnumberedRows, TheRowShownIsCorrectedOrDeletedOrRefusedWithWords) {
    const std::vector<Case> cases = {
        {"correct, alone", "(NULL, 'ST. LUKE''S', 100)", 1, Action::Correct, false, "-:ST. LUKE'S:150.0"},
        {"correct, its position another's number", "(NULL, 'ST. LUKE''S', 100), (1, 'ASIAN', 1)", 1,
         Action::Correct, false, "-:ST. LUKE'S:150.0, 1:ASIAN:1.0"},
        {"correct the numbered row its position shadows", "(NULL, 'ST. LUKE''S', 100), (1, 'ASIAN', 1)", 2,
         Action::Correct, false, "-:ST. LUKE'S:100.0, 1:ASIAN:150.0"},
        {"correct one of two alike", "(NULL, 'ST. LUKE''S', 100), (NULL, 'ST. LUKE''S', 100)", 2,
         Action::Correct, false, "-:ST. LUKE'S:150.0, -:ST. LUKE'S:100.0"},
        {"delete, alone", "(NULL, 'ST. LUKE''S', 100)", 1, Action::Delete, false, ""},
        {"delete, its position another's number",
         "(NULL, 'ST. LUKE''S', 100), (1, 'ASIAN', 1), (2, 'CAPITOL', 1)", 1, Action::Delete, false,
         "1:ASIAN:1.0, 2:CAPITOL:1.0"},
        {"delete the numbered row its position shadows",
         "(NULL, 'ST. LUKE''S', 100), (1, 'ASIAN', 1), (2, 'CAPITOL', 1)", 2, Action::Delete, false,
         "-:ST. LUKE'S:100.0, 1:CAPITOL:1.0"},
        {"delete one of two alike", "(NULL, 'ST. LUKE''S', 100), (NULL, 'ST. LUKE''S', 100)", 1,
         Action::Delete, false, "-:ST. LUKE'S:100.0"},
        {"correct after another clerk's correction", "(NULL, 'ST. LUKE''S', 100), (1, 'ASIAN', 1)", 1,
         Action::Correct, true, "-:ST. LUKE'S:120.0, 1:ASIAN:1.0"},
        {"delete after another clerk's correction", "(NULL, 'ST. LUKE''S', 100), (1, 'ASIAN', 1)", 1,
         Action::Delete, true, "-:ST. LUKE'S:120.0, 1:ASIAN:1.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().executeScript(
            QStringLiteral("DELETE FROM Medicare.tbPHICOtherHospital;"
                           "INSERT INTO Medicare.tbPHICOtherHospital (OrderNum, HospitalName, "
                           "RoomAndBoard, MemberNumber, ConfinementPeriod, Drugs, Others, ORFee) "
                           "SELECT column1, column2, column3, '01-0512345678', "
                           "'01/02/2023-01/05/2023', 0, 0, 0 FROM (VALUES %1);")
                .arg(QLatin1String(c.stored)));
        auto w = openForm1();
        const QString shown = names(*w);
        if (c.otherClerkFirst) {
            auto other = openForm1();
            testing_support::typeIntoCell(*other->geList, c.row, 3, QStringLiteral("120"));
            other->cmdCheckMDR->click();
            responder_.expectMessage(db::claimChangedWords());
        }
        if (c.action == Action::Correct) {
            testing_support::typeIntoCell(*w->geList, c.row, 3, QStringLiteral("150"));
            w->cmdCheckMDR->click();
        } else {
            w->geList->setRow(c.row);
            w->cmdDelete->click();
        }
        EXPECT_TRUE(responder_.allAnswered());
        EXPECT_EQ(rows(), c.after);
        if (c.action == Action::Delete) {
            // The grid shows what is stored: a refused delete leaves the row; a delete takes it, and
            // the window opened again lists the same rows.
            if (c.otherClerkFirst)
                EXPECT_EQ(names(*w), shown);
            else
                EXPECT_EQ(names(*w), names(*openForm1()));
        }
    }
}

// A row typed below the loaded ones takes its grid position as its number, unless a stored row
// holds that number (rows stored without a number stood above it, or one was deleted): then the
// number after the highest shown. It is stored, never refused as another clerk's change.
TEST_F(Form1UnnumberedRows, ARowTypedTakesANumberNoStoredRowHolds) {
    const struct {
        const char* name;
        const char* stored;
        bool deleteFirst;  // the first row deleted before the new row is typed
        const char* after;
    } cases[] = {
        {"numbered rows", "(1, 'ST. LUKE''S', 100), (2, 'ASIAN', 1)", false,
         "1:ST. LUKE'S:100.0, 2:ASIAN:1.0, 3:CAPITOL:50.0"},
        {"below one without a number", "(NULL, 'ST. LUKE''S', 100), (1, 'ASIAN', 1)", false,
         "-:ST. LUKE'S:100.0, 1:ASIAN:1.0, 3:CAPITOL:50.0"},
        {"after deleting one without a number above its position's holder",
         "(NULL, 'ST. LUKE''S', 100), (2, 'ASIAN', 1)", true, "2:ASIAN:1.0, 3:CAPITOL:50.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().executeScript(
            QStringLiteral("DELETE FROM Medicare.tbPHICOtherHospital;"
                           "INSERT INTO Medicare.tbPHICOtherHospital (OrderNum, HospitalName, "
                           "RoomAndBoard, MemberNumber, ConfinementPeriod, Drugs, Others, ORFee) "
                           "SELECT column1, column2, column3, '01-0512345678', "
                           "'01/02/2023-01/05/2023', 0, 0, 0 FROM (VALUES %1);")
                .arg(QLatin1String(c.stored)));
        auto w = openForm1();
        if (c.deleteFirst) {
            w->geList->setRow(1);
            w->cmdDelete->click();
        }
        // Enter on the last row's last amount opens a new row below it.
        const int last = w->geList->Rows() - 1;
        testing_support::typeIntoCell(*w->geList, last, 9, QStringLiteral("0"));
        ASSERT_EQ(w->geList->Rows(), last + 2);
        testing_support::typeIntoCell(*w->geList, last + 1, 1, QStringLiteral("03012023-03052023"));
        testing_support::typeIntoCell(*w->geList, last + 1, 2, QStringLiteral("CAPITOL"));
        testing_support::typeIntoCell(*w->geList, last + 1, 3, QStringLiteral("50"));
        w->cmdCheckMDR->click();
        EXPECT_TRUE(responder_.allAnswered());
        EXPECT_EQ(rows(), c.after);
    }
}

// A confinement is stored only under its hospital. A row without one that carries anything (a
// period or an amount typed on a new row, or a loaded row whose hospital was cleared) is refused
// with words naming it, nothing stored, the clerk's entries kept: once he names the hospital, the
// save stores them. The empty row the grid keeps open at its end is no confinement and saves.
TEST_F(Form1UnnumberedRows, ARowWithoutAHospitalIsRefusedWithWordsNeverDropped) {
    const struct {
        const char* name;
        int row;  // the grid row typed on: 2 is the new row Enter opens below the stored one
        int col;  // and its cell (none on the new row: left empty)
        const char* typed;
        bool clearHospital;   // the row's hospital cleared after typing
        const char* refusal;  // empty: saved, no word
        const char* named;    // the hospital then typed on the row, and saved
        const char* after;
    } cases[] = {
        {"an amount on a new row", 2, 3, "900", false,
         "Row 2 has no hospital's name but shows the Room and Board", "CAPITOL",
         "1:ST. LUKE'S:100.0, 2:CAPITOL:900.0"},
        {"a period on a new row", 2, 1, "03012023-03052023", false,
         "Row 2 has no hospital's name but shows the confinement period", "CAPITOL",
         "1:ST. LUKE'S:100.0, 2:CAPITOL:0.0"},
        {"a stored row's hospital cleared, its amount corrected", 1, 3, "150", true,
         "Row 1 has no hospital's name but is a confinement on file", "ASIAN", "1:ASIAN:150.0"},
        {"the empty row left open", 2, 0, "", false, "", "", "1:ST. LUKE'S:100.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().executeScript(
            "DELETE FROM Medicare.tbPHICOtherHospital;"
            "INSERT INTO Medicare.tbPHICOtherHospital (OrderNum, HospitalName, RoomAndBoard, MemberNumber, "
            "ConfinementPeriod, Drugs, Others, ORFee) VALUES (1, 'ST. LUKE''S', 100, '01-0512345678', "
            "'01/02/2023-01/05/2023', 0, 0, 0);");
        auto w = openForm1();
        if (c.row == 2) {
            // Enter on the stored row's last amount opens the new row below it.
            testing_support::typeIntoCell(*w->geList, 1, 9, QStringLiteral("0"));
            ASSERT_EQ(w->geList->Rows(), 3);
        }
        if (c.col > 0) testing_support::typeIntoCell(*w->geList, c.row, c.col, QLatin1String(c.typed));
        if (c.clearHospital) testing_support::typeIntoCell(*w->geList, c.row, 2, QString());
        const QString typedShown = c.col > 0 ? w->geList->TextMatrix(c.row, c.col) : QString();
        if (*c.refusal) responder_.expectMessage(QLatin1String(c.refusal));
        w->cmdCheckMDR->click();
        EXPECT_TRUE(responder_.allAnswered());
        if (*c.refusal) {
            EXPECT_EQ(rows(), "1:ST. LUKE'S:100.0");
            EXPECT_TRUE(w->isVisible());
            if (c.col > 0) {
                EXPECT_EQ(w->geList->TextMatrix(c.row, c.col), typedShown);
            }
            testing_support::typeIntoCell(*w->geList, c.row, 2, QLatin1String(c.named));
            w->cmdCheckMDR->click();
            EXPECT_TRUE(responder_.allAnswered());
        }
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(rows(), c.after);
    }
}
