/*
 * Checks the editor of case rate packages: listing and searching, opening a package by double
 * click, and saving it as an update or a new record. The fixture loads the window over three
 * packages. Opening one fills the entry boxes and sets packageId, and the same cmdAdd button then
 * updates that package; after cmdNew it adds one instead. A successful save clears the entry,
 * while a refused one leaves it as typed.
 */
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "ReferenceFixture.h"
#include "reference/frmBuildCaseRate.h"

using namespace reference;
using reference_test::cell;
using reference_test::ReferenceFixture;

namespace {
// Package 2 lies below the range of the plain list, and package 32 is inactive, so listing and
// searching give different rows.
struct PackageEditor : ReferenceFixture {
    frmBuildCaseRate& w = frmBuildCaseRate::instance();
    void SetUp() override {
        c.executeScript(
            "INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, MedRoomBoard, PF, Status, "
            "CaseType, isACR, "
            "IsAllowSlashing, isZBenefit, isAllowSecondCR, Type) VALUES "
            "(2, 'PNEUMONIA', 15000, 10500, 4500, 1, '1', 1, 0, 0, 1, 'M'),"
            "(31, 'ACUTE MYOCARDIAL INFARCTION', 30000, 21000, 9000, 1, '1', 1, 0, 0, 0, 'M'),"
            "(32, 'SEPSIS', 32000, 22400, 9600, 0, '1', 1, 1, 1, 0, 'M');");
        w.Form_Load();
    }
};
}  // namespace

TEST_F(PackageEditor, ListsPackagesAbove30AndSearchesActiveCaseRates) {
    EXPECT_EQ(w.windowTitle(), "Build File Case Rates");
    ASSERT_EQ(w.flxPackage->rowCount(), 2);
    EXPECT_EQ(cell(*w.flxPackage, 0, 0), "31");
    EXPECT_EQ(cell(*w.flxPackage, 0, 2), "21,000.00");
    // The search reaches package 2, which the plain list leaves out, and passes over SEPSIS
    // because its Status is 0.
    reference_test::type(w.txtSearch, "p");
    ASSERT_EQ(w.flxPackage->rowCount(), 1);
    EXPECT_EQ(cell(*w.flxPackage, 0, 1), "PNEUMONIA");
    w.flxPackage->setCurrentCell(0, 1);
    w.flxPackage_DblClick();  // the only package of the list opens
    EXPECT_EQ(w.packageId(), "2");
    EXPECT_EQ(w.txtPF->text(), "4500");
    w.ClearEntry();
    reference_test::type(w.txtSearch, "pX");
    // A search without a match leaves one blank row rather than none, so a double click there must
    // be ignored.
    EXPECT_EQ(w.flxPackage->rowCount(), 1);
    EXPECT_TRUE(cell(*w.flxPackage, 0, 0).isEmpty());
    w.flxPackage_DblClick();  // the empty row opens nothing
    EXPECT_TRUE(w.packageId().isEmpty());
}

TEST_F(PackageEditor, SavingUpdatesAnOpenedPackageInPlace) {
    w.flxPackage->setCurrentCell(1, 0);
    w.flxPackage_DblClick();
    EXPECT_EQ(w.txtCaseRate->text(), "SEPSIS");
    EXPECT_EQ(w.txtHospital->text(), "22400");
    // In each pair of options index 0 is yes and index 1 is no; SEPSIS is stored with Status 0 and
    // isZBenefit 1.
    EXPECT_TRUE(w.optActive[1]->isChecked());
    EXPECT_TRUE(w.optZBenefit[0]->isChecked());
    w.txtHospital->setText("20000");
    w.optSurgical[0]->setChecked(true);
    w.optActive[0]->setChecked(true);
    w.cmdAdd->click();
    EXPECT_EQ(w.lblMessage->text(), "SEPSIS has been updated.");
    // Amount is worked out again from its parts, 20000 + 9600 = 29600, in place of the stored
    // 32000. The Z benefit was not touched and stays 1.
    EXPECT_EQ(
        one("SELECT MedRoomBoard || '|' || PF || '|' || Amount || '|' || Status || '|' || Type || '|' || "
            "isZBenefit FROM Medicare.tbMedPackage WHERE PackageID = 32"),
        "20000.0|9600.0|29600.0|1|S|1");
    EXPECT_TRUE(w.txtCaseRate->text().isEmpty());
    EXPECT_EQ(w.flxPackage->rowCount(), 2);
}

TEST_F(PackageEditor, ANewPackageTakesTheNextNumberAndAnIncompleteOneKeepsWhatWasTyped) {
    w.cmdNew[1]->click();
    reference_test::type(w.txtCaseRate, "DENGUE  ");
    reference_test::type(w.txtHospital, "15a0.5.");  // a letter and a second point are refused
    EXPECT_EQ(w.txtHospital->text(), "150.5");
    reference_test::type(w.txtPF, "50");
    // The status alone is not enough: without a choice for surgical and for slashing the save is
    // refused.
    w.optActive[0]->setChecked(true);
    w.cmdAdd->click();
    EXPECT_EQ(w.lblMessage->text(), "Fill up all necessary details.");
    EXPECT_EQ(w.txtHospital->text(), "150.5");
    EXPECT_EQ(count("SELECT count(*) FROM Medicare.tbMedPackage"), 3);

    w.optSurgical[1]->setChecked(true);
    w.optAllowSlashing[1]->setChecked(true);
    w.cmdAdd->click();
    // The message repeats the name with its two typed spaces, while the stored name is trimmed to
    // DENGUE.
    EXPECT_EQ(w.lblMessage->text(), "DENGUE   has been added.");
    // The number is one past the highest, 32. Amount is 150.5 + 50 = 200.5, and the Z benefit and
    // second case rate, which were not chosen, are stored as 0.
    EXPECT_EQ(
        one("SELECT Package || '|' || MedRoomBoard || '|' || PF || '|' || Amount || '|' || Status || '|' || "
            "Type || '|' || isZBenefit || '|' || isAllowSecondCR FROM Medicare.tbMedPackage WHERE PackageID "
            "= 33"),
        "DENGUE|150.5|50.0|200.5|1|M|0|0");
    reference_test::saveScreenshot(w, "frmBuildCaseRate");
}
