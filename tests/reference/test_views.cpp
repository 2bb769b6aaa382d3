/*
 * Loads charge items and change-log rows into the fixture's database, then drives two windows and
 * reads their grids back. In the log window a tab's controls share one index, and ticking its date
 * search unticks its employee search. The medicines window lists its rows on Form_Load and then
 * moves the current cell as the search text changes.
 */
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>

#include "ReferenceFixture.h"
#include "reference/frmBuildFileLogs.h"
#include "reference/frmVwCompenseMed.h"

using namespace reference;
using reference_test::cell;
using reference_test::ReferenceFixture;

namespace {
struct Views : ReferenceFixture {
    void SetUp() override {
        c.executeScript(
            "INSERT INTO Build_File.tbcoChargeItem (Department, ItemCode, Description, ItemKind, "
            "GenericName, Medicare) "
            "VALUES ('INV', '1001', 'AMOXICILLIN', 'D', 'AMOXICILLIN', 'M'), ('INV', '1002', 'CEFTRIAXONE', "
            "'D', "
            "'CEFTRIAXONE', 'M'), ('INV', '2001', 'PARACETAMOL', 'D', 'PARACETAMOL', 'M'), ('INV', '3001', "
            "'multivitamins', 'D', '', 'M'), ('INV', 'S1', 'GLOVES', 'S', '', 'M'), ('OT', 'EQ1', 'MONITOR', "
            "'', '', "
            "'M'), ('RC', 'RA', 'ROOM', '', '', 'M');"
            "INSERT INTO Build_File.tbcoOtherRevenue VALUES ('EQ1', 'MONITOR', 'ER', 'EQ', NULL);"
            "INSERT INTO Medicare.tbMedBuildFileLog (ItemCode, DepartmentCode, EmployeeID, Remarks, "
            "ChangeDate) VALUES "
            "('1001', 'INV', 'CLERK1', 'Medicare Type was changed under Drugs', '2014-03-04 09:00:00'), "
            "('EQ1', 'ER', 'CLERK1', 'Medicare Type was changed under Others', '2014-03-04 10:00:00'), "
            "('RA', 'RA', 'SUPER1', 'Medicare Type was changed under Room and Board', '2014-03-05 "
            "10:00:00');");
    }
};
}  // namespace

TEST_F(Views, LogTabsSearchByEmployeeOrDay) {
    frmBuildFileLogs& w = frmBuildFileLogs::instance();
    w.Form_Load();
    EXPECT_FALSE(w.fraDate[1]->isEnabled());
    EXPECT_FALSE(w.fraSearch[1]->isEnabled());
    w.chkEmp[1]->click();
    EXPECT_TRUE(w.fraSearch[1]->isEnabled());
    // Ticking the date search must untick the employee search, so that only one of the two search
    // frames is open.
    w.chkDate[1]->click();
    EXPECT_FALSE(w.chkEmp[1]->isChecked());
    EXPECT_FALSE(w.fraSearch[1]->isEnabled());
    EXPECT_TRUE(w.fraDate[1]->isEnabled());
    // Two log rows fall on 4 March, 1001 and EQ1, but this tab holds drugs, so the single row
    // expected also proves that EQ1 is kept out.
    w.dtpDate[1]->setDate(QDate(2014, 3, 4));
    w.cmdDate[1]->click();
    ASSERT_EQ(w.flexMSHList[1]->rowCount(), 1);
    EXPECT_EQ(cell(*w.flexMSHList[1], 0, 1), "AMOXICILLIN");
    EXPECT_EQ(cell(*w.flexMSHList[1], 0, 3), "JUAN DELA CRUZ");

    // The Others tab finds what was logged under the item's section, Revenue Centers under the
    // item's code.
    w.chkEmp[9]->click();
    // Neither the blanks around the ID nor its lower case may matter: " clerk1 " has to find the
    // row stored under CLERK1.
    reference_test::type(w.txtSearch[9], " clerk1 ");
    QTest::keyClick(w.txtSearch[9], Qt::Key_Return);
    ASSERT_EQ(w.flexMSHList[9]->rowCount(), 1);
    EXPECT_EQ(cell(*w.flexMSHList[9], 0, 0), "EQ1");
    w.chkEmp[10]->click();
    w.txtSearch[10]->setText("SUPER1");
    w.cmdSearch[10]->click();
    EXPECT_EQ(w.flexMSHList[10]->rowCount(), 1);
    w.txtSearch[10]->setText("NOBODY");
    w.cmdSearch[10]->click();
    EXPECT_EQ(w.flexMSHList[10]->rowCount(), 0);
    EXPECT_EQ(w.flexMSHList[10]->horizontalHeaderItem(4)->text(), "Remarks");
    reference_test::saveScreenshot(w, "frmBuildFileLogs");
}

TEST_F(Views, CompensableMedicinesAreNumberedAndSearched) {
    frmVwCompenseMed& w = frmVwCompenseMed::instance();
    w.Form_Load();
    ASSERT_EQ(w.grdCompenseMed->rowCount(), 4);
    // Column 0 numbers the rows from 1, so grid row 3 reads 4. GLOVES and the OT and RC items are
    // not listed, which leaves four of the seven items.
    EXPECT_EQ(cell(*w.grdCompenseMed, 3, 0), "4");
    EXPECT_EQ(cell(*w.grdCompenseMed, 0, 2), "AMOXICILLIN");
    reference_test::type(w.txtSearch, "par");
    EXPECT_EQ(w.grdCompenseMed->currentRow(), 2);
    w.txtSearch->setText("100");
    EXPECT_EQ(w.grdCompenseMed->currentRow(), 0);
    EXPECT_EQ(w.grdCompenseMed->currentColumn(), 1);
    // The character is added to the 100 already there, so the search moves on from 1001 in row 0
    // to 1002 in row 1.
    reference_test::type(w.txtSearch, "2");  // "1002"
    EXPECT_EQ(w.grdCompenseMed->currentRow(), 1);
    w.txtSearch->setText("MULTI");  // stored in lower case: not found, the row stays
    EXPECT_EQ(w.grdCompenseMed->currentRow(), 1);
    reference_test::saveScreenshot(w, "frmVwCompenseMed");
}
