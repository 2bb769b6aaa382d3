// The rights editor and the procedures behind it.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>

#include "RightsFixture.h"
#include "rights/MenuCatalogue.h"
#include "rights/RightsFlags.h"
#include "rights/RightsGroups.h"
#include "rights/UserSetting.h"
#include "rights/frmUserSetting.h"
#include "rights/user_store.h"
#include "support/Screenshot.h"

using testing_support::ScriptedResponder;

namespace {

QStringList mainMenus() {
    QStringList names;
    for (const rights::MenuEntry& e : rights::menuCatalogue())
        if (e.window == rights::MenuWindow::Main) names << e.menu;
    return names;
}

// Adds employees to the fixture's log-ins so that the list has last names to sort and search: two
// beginning with "S", one with an apostrophe, and one person of department 46 who must stay off
// it.
struct UserSettingTest : RightsFixture {
    rights::MenuStateTable main{mainMenus(), {}};

    void SetUp() override {
        // GoogleTest calls only the overriding SetUp, so the base one is called here; without it
        // neither the rights procedures nor the fixture's log-ins would exist.
        RightsFixture::SetUp();
        rights::Setting().mainWindow = [this]() -> rights::MenuSwitches& { return main; };
        employee("ZB01", "8", "ZAMORA", "BEA");
        employee("AB00", "00", "ABAD", "LUIS");
        employee("HB46", "46", "BAUTISTA", "ROSA");  // another department: not listed
        employee("SM08", "8", "SMITH", "JOHN");
        employee("SA08", "8", "SANTOS", "ANA");
        employee("OB08", "8", "O'BRIEN", "PAT");
        // This person has a master row but no row in tbPasswordMain, hence no department, and must
        // not appear in the list.
        s.db().execute(
            "INSERT INTO Password.tbPasswordMaster (EmployeeID, LastName) VALUES ('NOLOGIN', 'AQUINO')");
    }
    // Writes the same code and names to both tables, since the department is stored only with the
    // log-in in tbPasswordMain.
    void employee(const QString& code, const QString& department, const QString& last, const QString& first) {
        s.db().execute(
            "INSERT INTO Password.tbPasswordMaster (EmployeeID, LastName, FirstName) VALUES (?, ?, ?)",
            {code, last, first});
        s.db().execute(
            "INSERT INTO Password.tbPasswordMain (EmployeeID, DepartmentID, Password, LastName, "
            "FirstName) VALUES (?, ?, 'x', ?, ?)",
            {code, department, last, first});
    }
    void right(const QString& employee, const QString& id, const db::Value& status) {
        s.db().execute(
            "INSERT OR REPLACE INTO Medicare.tbMedUserSetting (EmployeeID, menuid, status) VALUES (?, ?, ?)",
            {employee, id, status});
    }
    // Answers "none" when there is no row, so that a right never stored can be told from one
    // stored as "0".
    QString stored(const QString& employee, const QString& id) {
        const db::Recordset rs =
            s.db().query("SELECT status FROM Medicare.tbMedUserSetting WHERE EmployeeID = ? AND menuid = ?",
                         {employee, id});
        return rs.isEmpty() ? QString("none") : rs.at(0, 0).toText();
    }
    // Returns -1 when no row matches. Cells without an item are passed over, and blanks around the
    // cell's text are ignored.
    static int rowOf(QTableWidget* grid, int column, const QString& text) {
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, column) && grid->item(r, column)->text().trimmed() == text) return r;
        return -1;
    }
    // Picks an employee of the list by code, as a double-click does.
    static void pick(rights::frmUserSetting& w, const QString& code) {
        const int row = rowOf(w.grdUsers, 1, code);
        ASSERT_GE(row, 0) << code.toStdString();
        // The double-click handler takes no row, so the current cell has to be set first. A failed
        // ASSERT above leaves only this helper, and the calling test goes on.
        w.grdUsers->setCurrentCell(row, 1);
        w.grdUsers_DblClick();
    }
    // Column 1 of a rights grid holds the menu ID and column 3 the status text. "absent" means
    // that the grid has no such menu, which is not the same as a right of "0".
    static QString held(QTableWidget* grid, const QString& id) {
        const int row = rowOf(grid, 1, id);
        return row < 0 ? QString("absent") : grid->item(row, 3)->text();
    }
};

}  // namespace

TEST_F(UserSettingTest, EveryCatalogueMenuIDLandsInExactlyOneGridWithItsRight) {
    right("SM08", "9", 1);
    right("SM08", "130", "True");
    right("SM08", "200", 0);
    QMap<QString, QString> groupOf;
    for (const auto& g : rights::rightsGroups()) {
        // The code is passed with blanks around it on purpose: the rights of SM08 must still be
        // found. Each call fetches the rows of one group and level, which fill one tab.
        const db::Recordset rs = s.db().call("Medicare..Medic_GetUserMenu", {" SM08 ", g.group, g.level});
        ASSERT_EQ(rs.columnCount(), 4);
        for (int i = 0; i < rs.recordCount(); ++i) {
            const QString id = rs.at(i, 1).toText();
            // Checked before the ID is entered in the map, as the map would silently overwrite a
            // repeat. Together with the count of 221 and the loop over the catalogue below, this
            // proves that no ID is missing, doubled or foreign.
            EXPECT_FALSE(groupOf.contains(id)) << id.toStdString() << " in two grids";
            groupOf[id] = g.tab;
            EXPECT_FALSE(rs.at(i, 2).toText().isEmpty());
            // The procedure evens out what is stored: 1 and "True" both come back as "1", while
            // the stored 0 of menu 200 and every right without a row come back as "0".
            EXPECT_EQ(rs.at(i, 3).toText(), (id == "9" || id == "130") ? "1" : "0") << id.toStdString();
        }
    }
    EXPECT_EQ(groupOf.size(), 221);
    for (const rights::MenuEntry& e : rights::menuCatalogue())
        EXPECT_TRUE(groupOf.contains(QString::number(e.MenuID))) << e.MenuID;
    // Top-level menus of both windows, then the items under each.
    const std::pair<const char*, const char*> spots[] = {
        {"1", "Menu"},
        {"116", "Menu"},
        {"188", "Menu"},
        {"9", "File"},
        {"167", "File"},
        {"27", "Reports"},
        {"47", "Reports"},
        {"213", "Reports"},
        {"124", "Options"},
        {"193", "Logbooks"},
        {"207", "Special Buttons"},
    };
    for (const auto& [id, tab] : spots) EXPECT_EQ(groupOf[id], tab) << id;
    EXPECT_EQ(rights::rightDescription(*rights::findMenuID("9")),
              "PHIC Received Date of Claims > Individual Tagging");
    EXPECT_EQ(rights::rightDescription(*rights::findMenuID("188")), "Reports And Logbooks > Reports");
    EXPECT_EQ(rights::rightDescription(*rights::findMenuID("47")),
              "PHIC Summary of Payment > Summary of Payment");
}

TEST_F(UserSettingTest, TheListHoldsBillingAndITEmployeesByLastNameAndTheSearchFindsThem) {
    rights::frmUserSetting w;
    w.Form_Load();
    // The order is by last name, and those who share one follow by code: ABAD, four times DELA
    // CRUZ from CLERK1 to SUP8, O'BRIEN, SANTOS, SMITH, ZAMORA. HB46, HEAD46 and NOHEAD are
    // missing because of their department 46.
    QStringList codes;
    for (int r = 0; r < w.grdUsers->rowCount(); ++r) {
        EXPECT_EQ(w.grdUsers->item(r, 0)->text(), QString::number(r + 1));
        codes << w.grdUsers->item(r, 1)->text().trimmed();
    }
    // The signed-in clerk and the fixture's log-ins are all "DELA CRUZ".
    EXPECT_EQ(codes,
              QStringList({"AB00", "CLERK1", "IT00", "NOCODE", "SUP8", "OB08", "SA08", "SM08", "ZB01"}));
    EXPECT_EQ(w.grdUsers->item(5, 2)->text(), "O'BRIEN, PAT");
    EXPECT_FALSE(w.sstUserSetting->isTabEnabled(1));

    const QColor found(247, 216, 157);
    auto highlighted = [&](int row) { return w.grdUsers->item(row, 2)->background().color() == found; };
    w.show();
    // Rows count from 0: "S" stops at SANTOS in row 6, and "SM" moves on to SMITH in row 7. Row 6
    // keeps its highlight although it no longer matches; clearing the box removes both highlights
    // and returns to row 0.
    QTest::keyClicks(w.txtSearch, "s");
    EXPECT_EQ(w.txtSearch->text(), "S");
    EXPECT_EQ(w.grdUsers->currentRow(), 6);
    QTest::keyClicks(w.txtSearch, "m");
    EXPECT_EQ(w.grdUsers->currentRow(), 7);
    EXPECT_TRUE(highlighted(6));
    EXPECT_TRUE(highlighted(7));
    w.txtSearch->setText("sm");  // pasted in lower case: matches nothing
    EXPECT_EQ(w.grdUsers->currentRow(), 7);
    w.txtSearch->clear();
    EXPECT_FALSE(highlighted(6));
    EXPECT_FALSE(highlighted(7));
    EXPECT_EQ(w.grdUsers->currentRow(), 0);
    testing_support::saveScreenshot(w, "frmUserSetting-users");

    // The Down arrow takes the list's top row, Enter picks it.
    QTest::keyClick(w.txtSearch, Qt::Key_Down);
    EXPECT_EQ(w.grdUsers->currentRow(), 0);
    QTest::keyClick(w.grdUsers, Qt::Key_Return);
    EXPECT_EQ(w.sstUserSetting->currentIndex(), 1);
    EXPECT_EQ(w.lblName->text(), "ABAD, LUIS");
    EXPECT_EQ(w.SelectedEmployeeID(), "AB00");
    w.hide();
}

// A name stored in mixed case with an "ñ" and an accented vowel is listed in capitals, as every
// other name, and found whatever the case it is typed in.
TEST_F(UserSettingTest, ANameWithAnEnyeIsListedInCapitalsAndFoundInEitherCase) {
    employee("MU08", "8", QStringLiteral("Muñoz"), QStringLiteral("José"));
    // SQLite's own upper() changes only ASCII letters, so "ñ" and "é" need case handling beyond
    // it. The three spellings cover capitals, small letters and the beginning of a name in mixed
    // case.
    for (const QString& typed : {QStringLiteral("MUÑOZ"), QStringLiteral("muñoz"), QStringLiteral("Muñ")}) {
        const db::Recordset rs = rights::store::employees(typed);
        ASSERT_EQ(rs.recordCount(), 1) << typed.toStdString();
        EXPECT_EQ(rs.at(0, 1).toText(), QStringLiteral("MUÑOZ, JOSÉ"));
    }
    rights::frmUserSetting w;
    w.Form_Load();
    const int row = rowOf(w.grdUsers, 1, "MU08");
    ASSERT_GE(row, 0);
    EXPECT_EQ(w.grdUsers->item(row, 2)->text(), QStringLiteral("MUÑOZ, JOSÉ"));
    w.show();
    // Typed in small letters: "m", "u", then "ñ" (a key the test's key map has no name for).
    QTest::keyClicks(w.txtSearch, "mu");
    QTest::sendKeyEvent(QTest::Click, w.txtSearch, Qt::Key_Ntilde, QStringLiteral("ñ"), Qt::NoModifier);
    EXPECT_EQ(w.txtSearch->text(), QStringLiteral("MUÑ"));
    EXPECT_EQ(w.grdUsers->currentRow(), row);
    w.hide();
}

TEST_F(UserSettingTest, OnlyAnEmployeeOfBillingOrITCanBePicked) {
    rights::frmUserSetting w;
    w.Form_Load();
    const int row = rowOf(w.grdUsers, 1, "ZB01");
    ScriptedResponder r;
    for (const char* department : {"", "46"}) {
        // The department is changed in the grid's cell and not in the database, which shows that a
        // pick is judged by the row's text. An empty department and 46 are refused, while " 8 "
        // passes because blanks around it do not count.
        w.grdUsers->item(row, 3)->setText(department);
        r.expectMessage("Invalid User! Please verify your department!");
        pick(w, "ZB01");
        // A refused pick must leave the window on the list with no employee selected, so that no
        // rights can be edited for that person.
        EXPECT_EQ(w.sstUserSetting->currentIndex(), 0);
        EXPECT_TRUE(w.SelectedEmployeeID().isEmpty());
    }
    EXPECT_EQ(r.messages().back().title, "");
    EXPECT_EQ(r.messages().back().icon, ui::Icon::None);
    w.grdUsers->item(row, 3)->setText(" 8 ");
    pick(w, "ZB01");
    EXPECT_EQ(w.sstUserSetting->currentIndex(), 1);
    // Back on the list, the rights page is reached again only by a pick.
    w.sstUserSetting->setCurrentIndex(0);
    EXPECT_FALSE(w.sstUserSetting->isTabEnabled(1));
}

TEST_F(UserSettingTest, TicksSelectAllAndSaveStoreEveryShownRightAndReloadTheSignedInUsersMenus) {
    right("CLERK1", "1", 1);
    right("CLERK1", "13", 0);
    right("CLERK1", "211", 1);  // a right outside the catalogue is left as it is
    // Loads the clerk's menus before the edit, so that mnuDataEntry starts enabled and its change
    // after the save can only come from a reload.
    rights::Setting().runSequence();
    ASSERT_TRUE(main.isEnabled("mnuDataEntry"));

    rights::frmUserSetting w;
    ScriptedResponder r;
    r.expectModal("frmUserSetting", [&](QDialog&) {
        pick(w, "CLERK1");
        EXPECT_EQ(w.tabMenu->currentIndex(), 5);  // opens on "Special Buttons"
        EXPECT_EQ(held(w.grdMenu, "1"), "1");
        EXPECT_EQ(held(w.gridFile, "13"), "0");
        EXPECT_TRUE(w.rightsGrids()[0]->isColumnHidden(3));
        // Any text but "1" is a right not held, and a click makes it "1".
        const int payment = rowOf(w.gridFile, 1, "13");
        // In a grid only "1" counts as held, unlike in the table, where "True" does too. The text
        // is therefore set by hand, and LoadGridImage() redraws the tick pictures from the hidden
        // column 3.
        w.gridFile->item(payment, 3)->setText("True");
        w.LoadGridImage();
        EXPECT_EQ(w.gridFile->item(payment, 0)->data(Qt::DecorationRole).value<QPixmap>().toImage(),
                  w.imgUncheck.toImage());
        // The arguments are the grid's index, the row and the column: index 0 is grdMenu and 1 is
        // gridFile. Only column 0 reacts to a click.
        w.rightsGrid_Click(1, payment, 0);
        EXPECT_EQ(held(w.gridFile, "13"), "1");

        // A click in the tick column turns a right over; elsewhere it changes nothing.
        const int dataEntry = rowOf(w.grdMenu, 1, "1");
        w.rightsGrid_Click(0, dataEntry, 2);
        EXPECT_EQ(held(w.grdMenu, "1"), "1");
        w.rightsGrid_Click(0, dataEntry, 0);
        EXPECT_EQ(held(w.grdMenu, "1"), "0");
        EXPECT_EQ(w.grdMenu->item(dataEntry, 0)->data(Qt::DecorationRole).value<QPixmap>().toImage(),
                  w.imgUncheck.toImage());

        // Select All acts on the tab shown and is remembered per tab.
        w.tabMenu->setCurrentIndex(1);
        w.chkSelect->click();
        for (int row = 0; row < w.gridFile->rowCount(); ++row)
            EXPECT_EQ(w.gridFile->item(row, 3)->text(), "1");
        // Unticking one row does not untick the Select All box, and coming back to the tab
        // restores the box without applying it again, so menu 5 must still read "0" below.
        w.rightsGrid_Click(1, rowOf(w.gridFile, 1, "5"), 0);  // unticked by hand
        w.tabMenu->setCurrentIndex(2);
        EXPECT_FALSE(w.chkSelect->isChecked());
        w.tabMenu->setCurrentIndex(1);
        EXPECT_TRUE(w.chkSelect->isChecked());
        EXPECT_EQ(held(w.gridFile, "5"), "0");
        w.tabMenu->setCurrentIndex(3);
        testing_support::saveScreenshot(w, "frmUserSetting-rights");
        w.cmdSave->click();
        EXPECT_FALSE(w.isVisible());
    });
    w.Show();
    EXPECT_TRUE(r.allAnswered());
    // Only the rights held before or changed are stored: a right never stored and left unchanged is
    // not written, and reads as not held.
    EXPECT_EQ(count("SELECT count(*) FROM Medicare.tbMedUserSetting WHERE EmployeeID = 'CLERK1'"), 23);
    // A right taken away is kept as a row with "0"; the row is not deleted.
    EXPECT_EQ(stored("CLERK1", "1"), "0");
    EXPECT_EQ(stored("CLERK1", "13"), "1");
    EXPECT_EQ(stored("CLERK1", "5"), "none");  // ticked by Select All, unticked by hand: as it was
    EXPECT_EQ(stored("CLERK1", "23"), "none");  // another tab, unchanged and never stored: nothing written
    EXPECT_EQ(stored("CLERK1", "211"), "1");
    // The signed-in clerk's own menus follow at once.
    EXPECT_FALSE(main.isEnabled("mnuDataEntry"));
    EXPECT_FALSE(rights::Flags().RightDataEntry);
    EXPECT_TRUE(rights::Flags().RightPaymentEntry);
}

TEST_F(UserSettingTest, ASaveThatFailsStoresNothingSaysSoAndKeepsTheWindowOpen) {
    right("SM08", "1", 1);
    // The trigger is TEMP because in SQLite only such a trigger can watch a table of another
    // attached database. It fires on UPDATE alone, so the test relies on menu 1 being stored
    // beforehand and on the save changing that row in place.
    s.db().execute(
        "CREATE TEMP TRIGGER refuseRight BEFORE UPDATE ON Medicare.tbMedUserSetting "
        "WHEN NEW.menuid = '1' BEGIN SELECT RAISE(ABORT, 'refused by the server'); END");
    rights::frmUserSetting w;
    ScriptedResponder r;
    r.expectModal("frmUserSetting", [&](QDialog& d) {
        pick(w, "SM08");
        w.rightsGrid_Click(0, rowOf(w.grdMenu, 1, "1"), 0);
        // The message is scripted just before the click that raises it. After the failure the
        // window must stay open so that the edit is not lost, and Close must still work.
        r.expectMessage("could not be saved", ui::Answer::Ok, "ERROR");
        w.cmdSave->click();
        EXPECT_TRUE(d.isVisible());
        w.cmdClose->click();
        EXPECT_FALSE(d.isVisible());
    });
    w.Show();
    EXPECT_EQ(count("SELECT count(*) FROM Medicare.tbMedUserSetting WHERE EmployeeID = 'SM08'"), 1);
    // The grid showed "0" when Save was clicked, so the "1" read here proves that the refused
    // change did not reach the table.
    EXPECT_EQ(stored("SM08", "1"), "1");
}

TEST(UserSettingEmptyRights, APickWithoutRightsClearsTheGridsSoNothingIsSavedUnderTheWrongCode) {
    testing_support::SignedIn s;
    // A rights look-up that knows only one employee.
    s.db().procedures().add("Medicare.Medic_GetUserMenu", [](db::Connection&, const db::Params& args) {
        db::Recordset rs;
        rs.setColumns({"Pic", "MenuID", "Description", "Status"});
        // Every other code gets a result with the four columns but no rows, which is the case
        // under test. CLERK1 gets the same single row for whichever group is asked for.
        if (db::argument(args, 0).toText() == "CLERK1") rs.addRow({QString(), "1", "Data Entry", "1"});
        return rs;
    });
    int saves = 0;
    s.db().procedures().add("Medicare.Medic_SaveUserRights", [&](db::Connection&, const db::Params&) {
        ++saves;
        return db::Recordset();
    });
    testing_support::SignedIn::addUser(s.db(), "CLERK2", "x", "8");
    rights::MenuStateTable main{mainMenus(), {}};
    rights::Setting().mainWindow = [&]() -> rights::MenuSwitches& { return main; };
    rights::frmUserSetting w;
    w.Form_Load();
    UserSettingTest::pick(w, "CLERK1");
    EXPECT_EQ(w.grdMenu->rowCount(), 1);
    // Goes back to the list while CLERK1's row is still in the grids, so that the next pick has
    // something to clear.
    w.sstUserSetting->setCurrentIndex(0);
    UserSettingTest::pick(w, "CLERK2");
    // If CLERK1's rows stayed in the grids after the pick of CLERK2, a save could store them under
    // CLERK2's code. Emptied grids leave nothing to store, so the save procedure is not called
    // even once.
    for (QTableWidget* grid : w.rightsGrids()) EXPECT_EQ(grid->rowCount(), 0);
    ScriptedResponder r;
    w.cmdSave_Click();
    EXPECT_EQ(saves, 0);
}
