/*
 * Checks how a click on a mark column changes the insurance class of a charge item, first in the
 * rule that edits a row of cells, then in the newer and the older maintenance window. The window
 * tests share a fixture that fills the charge items and other revenue items and reads the outcome
 * back from the database. They call Form_Load before using a window, then choose a tab and click
 * by row and column. A stored click shows in the item's record and in the grid, and a class that
 * is a type or category also reaches the log table.
 */
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>

#include "ReferenceFixture.h"
#include "reference/classification_rules.h"
#include "reference/frmBuildFiles.h"
#include "reference/frmBuildFilesNew.h"
#include "shared/HospitalComponents.h"

using namespace reference;
using reference_test::cell;
using reference_test::ReferenceFixture;

// Columns 2 and 3 hold M and NM, 4 to 7 the types 1 to 4, and 8 onward the categories from A.
// Column 11 is category D in the newer layout but the NC flag in the older one, so the same click
// gives "D" or no class depending on the flag "older". One mark replaces another within its group:
// a click on column 5 moves the X from 4 to 5 and gives "2".
TEST(ClassificationRules, AClickMarksItsGroupAndGivesItsClass) {
    // A row's twelve cells as the grid shows them, '|' between cells.
    struct Case {
        const char* name;
        const char* row;
        int column;
        bool older;
        const char* classCode;
        const char* after;
    } cases[] = {
        {"type", "C|D|X||X||||X|||", 5, false, "2", "C|D|X|||X|||X|||"},
        {"M takes the row's type and clears the categories", "C|D||X|||X|||X||", 2, false, "3",
         "C|D|X||||X|||||"},
        {"M without a type", "C|D|||||||X|||", 2, false, "", "C|D|X|||||||||"},
        {"older M keeps the categories", "C|D|||||||X|||Y", 3, true, "", "C|D||X|||||X|||Y"},
        {"category D", "C|D|X||||||X|||", 11, false, "D", "C|D|X|||||||||X"},
        {"older category leaves NC", "C|D|X||||||X|||Y", 10, true, "C", "C|D|X||||||||X|Y"},
        {"older NC gives no class", "C|D||||||||||N", 11, true, "", "C|D||||||||||N"},
        {"a marked cell stays marked", "C|D|X|||||X||||", 7, false, "4", "C|D|X|||||X||||"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        QStringList row = QString::fromLatin1(k.row).split(u'|');
        // The row is edited in place while the class code is returned, so both have to be checked.
        // An empty code means the click set no type or category.
        EXPECT_EQ(applyMarkClick(row, k.column, k.older), k.classCode);
        EXPECT_EQ(row, QString::fromLatin1(k.after).split(u'|'));
    }
    // The wording after "under" comes from the class code, not from the tab clicked, and the
    // second argument chooses between Medicare and Non-Medicare.
    EXPECT_EQ(classificationLogMessage("2", "N"), "Non-Medicare Type was changed under Drugs");
    EXPECT_EQ(classificationLogMessage("B", "M"), "Medicare Category was changed under Supplies");
    EXPECT_EQ(classificationLogMessage("D", "M"), "Medicare Type was changed under ");
}

namespace {
// The items cover the cases the windows treat differently: drugs and supplies that share
// department INV and differ by ItemKind, items with and without a type, and two OT items whose
// section (OR or ER) is kept in tbcoOtherRevenue.
struct Classification : ReferenceFixture {
    void SetUp() override {
        c.executeScript(
            "INSERT INTO Build_File.tbcoChargeItem (Department, ItemCode, Description, ItemKind, Medicare, "
            "MedicareType, MedicareCategory) VALUES "
            "('CT', 'CT001', 'CT SCAN, CRANIAL', '', 'M', '3', 'A'),"
            "('INV', 'D0001', 'AMOXICILLIN 500MG', 'D', 'M', '2', NULL),"
            "('INV', 'S0001', 'IV CANNULA', 'S', NULL, NULL, NULL),"
            "('LB', 'LB001', 'COMPLETE BLOOD COUNT', '', 'M', '3', NULL),"
            "('LB', 'LB002', 'URINALYSIS', '', NULL, NULL, NULL),"
            "('OT', 'OR001', 'OPERATING ROOM FEE', '', 'M', '4', NULL),"
            "('OT', 'EQ001', 'CARDIAC MONITOR', '', NULL, NULL, NULL),"
            "('RC', 'RA', 'ROOM AND BOARD', '', 'M', '1', NULL);"
            "INSERT INTO Build_File.tbcoOtherRevenue VALUES ('OR001', 'OPERATING ROOM FEE', 'OR', '', NULL), "
            "('EQ001', 'CARDIAC MONITOR', 'ER', 'EQ', NULL);");
        shared::BuildFileCatalog().Connect(c.connectionString());
    }
    // Gives the stored class as "Medicare|type|category". The ifnull calls are needed because
    // joining a NULL with || makes the whole text NULL; an item with M alone reads "M||".
    QString item(const QString& code) {
        return one(
            "SELECT ifnull(Medicare, '') || '|' || ifnull(MedicareType, '') || '|' || "
            "ifnull(MedicareCategory, '') FROM Build_File.tbcoChargeItem WHERE ItemCode = ?",
            {code});
    }
    // Joins the log entries with ";", each as item, department, employee and remark. An empty log
    // reads as empty text.
    QString log() {
        return one(
            "SELECT group_concat(ItemCode || '|' || DepartmentCode || '|' || EmployeeID || '|' || Remarks, "
            "';') FROM Medicare.tbMedBuildFileLog");
    }
    // Finds an item by its code in column 0, so the tests need not know the order of the list; -1
    // means the item is not listed.
    int rowOf(QTableWidget* g, const QString& code) {
        for (int r = 0; r < g->rowCount(); ++r)
            if (cell(*g, r, 0) == code) return r;
        return -1;
    }
};
}  // namespace

TEST_F(Classification, EachClickIsStoredAndATypeOrCategoryLogged) {
    testing_support::ScriptedResponder r;
    frmBuildFilesNew& w = frmBuildFilesNew::instance();
    w.Form_Load();
    EXPECT_EQ(w.windowTitle(), "Medicare Build File Maintenance");
    EXPECT_TRUE(w.chkAutoLoad->isChecked());
    // While automatic loading is ticked the search button has no use and is disabled.
    EXPECT_FALSE(w.cmdSearch[0]->isEnabled());
    EXPECT_EQ(w.flexMSHList[0]->rowCount(), 1);

    // Drugs: a click in the code column does nothing; NM on a drug typed PH logs its type.
    w.sstabBF->setCurrentIndex(1);
    QTableWidget* drugs = w.flexMSHList[1];
    ASSERT_EQ(drugs->rowCount(), 1);  // the supplies are on their own tab
    w.flexMSHList_Click(0, 0);
    EXPECT_EQ(log(), "");
    w.flexMSHList_Click(0, 3);
    EXPECT_EQ(item("D0001"), "N|2|");
    EXPECT_EQ(cell(*drugs, 0, 2), "");
    EXPECT_EQ(cell(*drugs, 0, 3), "X");
    EXPECT_EQ(log(), "D0001|INV|CLERK1|Non-Medicare Type was changed under Drugs");

    // Laboratory: B on an insurer item stores the category through the catalogue.
    c.execute("DELETE FROM Medicare.tbMedBuildFileLog");
    w.sstabBF->setCurrentIndex(3);
    QTableWidget* lab = w.flexMSHList[3];
    const int cbc = rowOf(lab, "LB001");
    // LB001 goes from category A to B and keeps type 3. The log says Supplies although the
    // laboratory tab is open, because the wording follows class B.
    w.flexMSHList_Click(cbc, 9);
    EXPECT_EQ(item("LB001"), "M|3|B");
    EXPECT_EQ(log(), "LB001|LB|CLERK1|Medicare Category was changed under Supplies");
    // M on an item without a type: stored, nothing logged.
    c.execute("DELETE FROM Medicare.tbMedBuildFileLog");
    w.flexMSHList_Click(rowOf(lab, "LB002"), 2);
    EXPECT_EQ(item("LB002"), "M||");
    EXPECT_EQ(log(), "");

    // Others log the item's section, revenue centres the item's code; the OR tab stores through
    // the other revenue items.
    w.sstabBF->setCurrentIndex(kOthersTab);
    // EQ001 has no Medicare mark, so its new type 3 is logged as Non-Medicare. Its department is
    // logged as ER, the section in tbcoOtherRevenue, not the OT of the charge item.
    w.flexMSHList_Click(rowOf(w.flexMSHList[kOthersTab], "EQ001"), 6);
    w.sstabBF->setCurrentIndex(kRevenueCentersTab);
    // RA already has type 1, yet the click is logged again: an entry records the click, not a
    // difference in the stored value.
    w.flexMSHList_Click(0, 4);
    w.sstabBF->setCurrentIndex(11);
    // EQ001 belongs to section ER, so this tab lists OR001 alone.
    ASSERT_EQ(w.flexMSHList[11]->rowCount(), 1);
    w.flexMSHList_Click(0, 3);
    EXPECT_EQ(item("OR001"), "N|4|");
    EXPECT_EQ(
        log(),
        "EQ001|ER|CLERK1|Non-Medicare Type was changed under Others;RA|RA|CLERK1|Medicare Type was changed "
        "under Room and Board;OR001|OR|CLERK1|Non-Medicare Type was changed under OR");
    reference_test::saveScreenshot(w, "frmBuildFilesNew");
}

TEST_F(Classification, ASearchWithoutResultKeepsTheRowsAndAutoSearchFollowsTheBox) {
    testing_support::ScriptedResponder r;
    frmBuildFilesNew& w = frmBuildFilesNew::instance();
    w.Form_Load();
    w.sstabBF->setCurrentIndex(3);
    reference_test::type(w.txtSearch[3], "uri");
    ASSERT_EQ(w.flexMSHList[3]->rowCount(), 1);
    EXPECT_EQ(cell(*w.flexMSHList[3], 0, 0), "LB002");
    // The X is added to what was typed before, so the search becomes one that matches nothing. The
    // grid is disabled but keeps the last result, which is why LB002 can still be read from it.
    reference_test::type(w.txtSearch[3], "X");
    EXPECT_FALSE(w.flexMSHList[3]->isEnabled());
    EXPECT_EQ(cell(*w.flexMSHList[3], 0, 0), "LB002");

    w.chkAutoLoad->click();
    EXPECT_TRUE(w.cmdSearch[3]->isEnabled());
    w.txtSearch[3]->setText("COMP");
    EXPECT_EQ(cell(*w.flexMSHList[3], 0, 0), "LB002");  // not reloaded until asked
    w.cmdSearch[3]->click();
    EXPECT_EQ(cell(*w.flexMSHList[3], 0, 0), "LB001");
}

// The NC column depends on the site code, which is read again whenever the list is loaded. A click
// there flips a Y or N kept in tbcoOtherRevenue and leaves the class and the log alone.
TEST_F(Classification, OlderWindowTogglesTheNcMarkOfEquipmentAtQor) {
    fixture.context().settings.SiteCode = "QOR";
    testing_support::ScriptedResponder r;
    frmBuildFiles& w = frmBuildFiles::instance();
    w.Form_Load();
    w.sstabBF->setCurrentIndex(kOthersTab);
    QTableWidget* g = w.flexMSHList[kOthersTab];
    EXPECT_FALSE(g->isColumnHidden(11));
    const int eq = rowOf(g, "EQ001");
    // NM_Compensable starts as NULL, which counts as not set: the first click makes it Y and the
    // second N.
    w.flexMSHList_Click(eq, 11);
    EXPECT_EQ(cell(*g, eq, 11), "Y");
    EXPECT_EQ(one("SELECT NM_Compensable FROM Build_File.tbcoOtherRevenue WHERE OtherRevenueID = 'EQ001'"),
              "Y");
    w.flexMSHList_Click(eq, 11);
    EXPECT_EQ(cell(*g, eq, 11), "N");
    // An insurer item's NC does not change.
    const int orFee = rowOf(g, "OR001");
    w.flexMSHList_Click(orFee, 11);
    EXPECT_EQ(cell(*g, orFee, 11), "");
    EXPECT_EQ(log(), "");

    fixture.context().settings.SiteCode = "ZQ";
    w.LoadList(kOthersTab);
    EXPECT_TRUE(g->isColumnHidden(11));
}
