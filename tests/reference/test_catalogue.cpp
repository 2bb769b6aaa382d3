/*
 * Works the form that ties diagnosis and procedure codes to case-rate packages, then checks the
 * database rows it leaves. A code row carries the number of its package, so one package can serve
 * several codes, and the tests follow both tables through viewing, adding, picking and editing.
 * Answers to message boxes and modal dialogs are scripted before the click that raises them, since
 * that click does not return until the box is closed. One test skips the form and calls the store
 * functions directly.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "ReferenceFixture.h"
#include "reference/catalogue_store.h"
#include "reference/frmBuildICD.h"
#include "reference/frmCaseRateTypes.h"

using namespace reference;
using reference_test::ReferenceFixture;
using reference_test::saveScreenshot;
using testing_support::ScriptedResponder;

namespace {

struct Catalogue : ReferenceFixture {
    // The form is a single shared instance, so what one test leaves in it is still there for the
    // next until SetUp loads it again.
    frmBuildICD& w = frmBuildICD::instance();

    void SetUp() override {
        // Packages 1, 2 and 7 have case type 1 and package 9 has case type 2. J18.9 points to
        // package 2 and 44970 to package 9. The highest number is 9, so the next new package gets
        // 10; the tests below count on all of this.
        c.executeScript(
            "INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, MedRoomBoard, PF, "
            "CaseRatePercentage, "
            "HCIPercentage, PFPercentage, isAllowSecondCR, Status, CaseType, canMultiple, isACR, "
            "IsAllowSlashing) "
            "VALUES (1, 'NONE', 0, 0, 0, 0, 0, 0, 0, 1, '1', 0, 0, 0),"
            " (2, 'PNEUMONIA', 15000, 10500, 4500, 100, 12.5, 13.5, 1, 1, '1', 0, 1, 0),"
            " (7, 'PNEUMONIA HIGH RISK', 32000, 22400, 9600, 100, 50, 50, 0, 0, '1', 1, 1, 0),"
            " (9, 'APPENDECTOMY', 24000, 16800, 7200, 100, 50, 50, 0, 1, '2', 0, 1, 0);"
            "INSERT INTO Medicare.tbMed_MedicalCaseRates VALUES ('J18.9', 'PNEUMONIA, UNSPECIFIED', "
            "'PNEUMONIA', 2);"
            "INSERT INTO Medicare.tbMed_Procedures VALUES ('44970', 'APPENDECTOMY', 9);");
        w.Form_Load();
    }

    // Fills the package part with values the save accepts, apart from the three amounts the caller
    // chooses. Index 0 of an option pair is stored as 1 and index 1 as 0.
    void fillPackage(const QString& cr, const QString& hci, const QString& pf) {
        w.txtCR->setText(cr);
        w.txtHCI->setText(hci);
        w.txtPF->setText(pf);
        w.txtCRPercentage->setText("100");
        w.txtHCIPercentage->setText("50");
        w.txtPFPercentage->setText("50");
        w.optAllowSecondCR[0]->setChecked(true);
        w.optActive[0]->setChecked(true);
        w.optCanMultiple[1]->setChecked(true);
    }
};

}  // namespace

TEST_F(Catalogue, ViewModeShowsTheCodeAndItsPackageAndCannotSave) {
    EXPECT_EQ(w.windowTitle(), "BUILD ICD/RVS");
    EXPECT_FALSE(w.cmdTodo[0]->isEnabled());
    EXPECT_FALSE(w.fraComputation->isEnabled());
    // Typed key by key in lower case: the box turns it to capitals, and the form fills once the
    // whole code matches.
    reference_test::type(w.txtCode, "j18.9");
    EXPECT_EQ(w.txtCode->text(), "J18.9");
    EXPECT_EQ(w.txtDescription->text(), "PNEUMONIA, UNSPECIFIED");
    EXPECT_EQ(w.txtCaseType->text(), "PNEUMONIA");
    EXPECT_EQ(w.txtCR->text(), "15000");
    // Looking a code up shows the percentage as stored; picking a package rounds it, as a later
    // test shows.
    EXPECT_EQ(w.txtHCIPercentage->text(), "12.5");
    EXPECT_TRUE(w.optAllowSecondCR[0]->isChecked());
    EXPECT_TRUE(w.optActive[0]->isChecked());
    EXPECT_TRUE(w.optCanMultiple[1]->isChecked());
    EXPECT_EQ(w.CurrentPackageID(), "2");

    // The kind decides the table; a partial code finds nothing and empties the form.
    w.optSearch[1]->click();
    EXPECT_EQ(w.fraCode->title(), "RVS");
    EXPECT_TRUE(w.txtDescription->text().isEmpty());
    EXPECT_TRUE(w.txtCR->text().isEmpty());
    // Neither option is left chosen, so an empty form cannot pass for an inactive package.
    EXPECT_FALSE(w.optActive[0]->isChecked() || w.optActive[1]->isChecked());
    saveScreenshot(w, "frmBuildICD");
}

TEST_F(Catalogue, AddingWithANewPackageStoresBothRows) {
    w.optKey[1]->click();
    EXPECT_EQ(w.frmSearch->title(), "Add");
    // With this ticked the case type is typed as a new package name instead of being picked from
    // the existing ones.
    w.chkNewCaseType->click();
    reference_test::type(w.txtCode, "a91");
    // The apostrophe is dropped and the rest put in capitals, so the row holds DENGUE OFEVER.
    reference_test::type(w.txtDescription, "dengue o'fever");
    reference_test::type(w.txtCaseType, "dengue");
    fillPackage("16000", "11200", "4800");
    ScriptedResponder r;
    r.expectMessage("ICDCode :A91 has been successfully inserted...", ui::Answer::Ok, "MESSAGE");
    w.cmdTodo[0]->click();
    EXPECT_EQ(
        one("SELECT Description || '|' || CaseType || '|' || PackageID FROM Medicare.tbMed_MedicalCaseRates "
            "WHERE ICDCode = 'A91'"),
        "DENGUE OFEVER|DENGUE|10");
    // Number 10 follows the highest stored, 9. Case type 1, isACR 1 and IsAllowSlashing 0 are not
    // among the values filled in above; the save supplies them.
    EXPECT_EQ(
        one("SELECT Package || '|' || Amount || '|' || CaseType || '|' || isACR || '|' || IsAllowSlashing || "
            "'|' || isAllowSecondCR || '|' || canMultiple FROM Medicare.tbMedPackage WHERE PackageID = 10"),
        "DENGUE|16000.0|1|1|0|1|0");
    EXPECT_TRUE(w.txtCode->text().isEmpty());
    // A successful save empties the form but stays in add mode, ready for the next code.
    EXPECT_EQ(w.mode(), "A");
}

TEST_F(Catalogue, RefusedInputStoresNothing) {
    struct Case {
        const char* name;
        const char* code;
        const char* cr;
        const char* message;
    } cases[] = {
        {"empty code", "", "100", "Code Should be filled out..."},
        {"duplicate code", "J18.9", "100", "ICDCode :J18.9 is already exist in the database..."},
        {"letters for an amount", "X01", "12A", "CaseRate should be a number..."},
        {"empty amount", "X01", "", "CaseRate should be a number..."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Add mode is chosen anew for each case, because the form is shared and still holds the
        // input refused before.
        w.optKey[1]->click();
        w.txtCode->setText(k.code);
        w.txtDescription->setText("SOMETHING");
        fillPackage(k.cr, "50", "50");
        ScriptedResponder r;
        r.expectMessage(k.message, ui::Answer::Ok, "MESSAGE");
        w.cmdTodo[0]->click();
        // One code and four packages are what SetUp stored, so a half-finished save would show in
        // either count.
        EXPECT_EQ(count("SELECT count(*) FROM Medicare.tbMed_MedicalCaseRates"), 1);
        EXPECT_EQ(count("SELECT count(*) FROM Medicare.tbMedPackage"), 4);
    }
}

TEST_F(Catalogue, PickingAttachesTheCodeToThePickedPackageOnly) {
    w.optKey[1]->click();
    w.txtCode->setText("J18.0");
    w.txtDescription->setText("BRONCHOPNEUMONIA");
    ScriptedResponder r;
    // Three rows are offered out of four packages: 1, 2 and 7. The lambda picks by name, so it
    // does not depend on the order of the list.
    r.expectModal("frmCaseRateTypes", [](QDialog& d) {
        auto* grid = d.findChild<QTableWidget*>("flxPackage");
        ASSERT_EQ(grid->rowCount(), 3);  // the procedure package is never offered
        for (int row = 0; row < grid->rowCount(); ++row)
            if (reference_test::cell(*grid, row, 1) == "PNEUMONIA") grid->setCurrentCell(row, 1);
        saveScreenshot(d, "frmCaseRateTypes");
        d.findChild<QPushButton*>("cmdOk")->click();
    });
    w.cmdCaseType->click();
    EXPECT_EQ(w.CurrentPackageID(), "2");
    EXPECT_EQ(w.txtCaseType->text(), "PNEUMONIA");
    EXPECT_EQ(w.txtHCI->text(), "10500");
    // 12.5 becomes 12 and 13.5 becomes 14; rounding halves up would give 13 for the first.
    EXPECT_EQ(w.txtHCIPercentage->text(), "12");  // halves go to the even whole number
    EXPECT_EQ(w.txtPFPercentage->text(), "14");
    EXPECT_TRUE(w.optAllowSecondCR[0]->isChecked());  // the package's own allow-second flag

    // Cancelling a second pick leaves what the first one gave.
    r.expectModal("frmCaseRateTypes", [](QDialog& d) { d.findChild<QPushButton*>("cmdClose")->click(); });
    // A marker value: had the cancelled pick reloaded the package, the box would read 15000 again.
    w.txtCR->setText("1");
    w.cmdCaseType->click();
    EXPECT_EQ(w.CurrentPackageID(), "2");
    EXPECT_EQ(w.txtCR->text(), "1");

    r.expectMessage("ICDCode :J18.0 has been successfully inserted...");
    w.cmdTodo[0]->click();
    EXPECT_EQ(one("SELECT PackageID FROM Medicare.tbMed_MedicalCaseRates WHERE ICDCode = 'J18.0'"), "2");
    // The amount box still held 1 at the save, yet package 2 keeps 15000: adding a code to a
    // picked package does not write the package.
    EXPECT_EQ(one("SELECT Amount FROM Medicare.tbMedPackage WHERE PackageID = 2"), "15000");
    EXPECT_EQ(count("SELECT count(*) FROM Medicare.tbMedPackage"), 4);
}

TEST_F(Catalogue, EditingRenamesThePackageForEveryCode) {
    // Index 2 is edit mode, where the case type can be typed over and the save does write the
    // package.
    w.optKey[2]->click();
    w.txtCode->setText("J18.9");
    EXPECT_FALSE(w.txtCaseType->isReadOnly());
    w.txtCaseType->setText("PNEUMONIA MODERATE RISK");
    // Grouping commas are accepted and removed, so 15500.0 is stored.
    w.txtCR->setText("15,500.00");
    w.optActive[1]->setChecked(true);
    ScriptedResponder r;
    r.expectMessage("ICDCode :J18.9 has been successfully updated...");
    w.cmdTodo[0]->click();
    EXPECT_EQ(one("SELECT Package || '|' || Amount || '|' || Status FROM Medicare.tbMedPackage WHERE "
                  "PackageID = 2"),
              "PNEUMONIA MODERATE RISK|15500.0|0");
    // The name is kept in the code row as well as in the package, so a rename has to reach both
    // tables.
    EXPECT_EQ(one("SELECT CaseType FROM Medicare.tbMed_MedicalCaseRates WHERE ICDCode = 'J18.9'"),
              "PNEUMONIA MODERATE RISK");

    w.optSearch[1]->click();
    // An edit needs a code that exists: an unknown one brings this message instead of a new row.
    w.txtCode->setText("99999");
    r.expectMessage("RVSCode :99999 does not exist in the database...");
    w.cmdTodo[0]->click();
}

// Has no form and no seeded packages, so each number below comes from the test's own rows.
struct CatalogueStore : ReferenceFixture {};

TEST_F(CatalogueStore, ACodeAndItsPackageAreStoredTogetherOrNotAtAll) {
    c.executeScript("INSERT INTO Medicare.tbMedPackage (PackageID, Package) VALUES (5, 'TAKEN');");
    PackageValues v;
    v.name = "NEW";
    // A new package's number is taken inside the save: one another clerk took meanwhile is not
    // taken again.
    EXPECT_EQ(insertCode(CodeKind::RVS, "11042", "DEBRIDEMENT", "", 5, &v), 6);
    // The call proposed number 5, but TAKEN already has it, so the package was stored as 6 and the
    // code row points to 6.
    EXPECT_EQ(one("SELECT PackageID FROM Medicare.tbMed_Procedures WHERE RVSCode = '11042'"), "6");
    // A code another clerk stored meanwhile: neither the code nor its package is stored.
    EXPECT_THROW(insertCode(CodeKind::RVS, "11042", "DEBRIDEMENT", "", 0, &v), db::DbError);
    EXPECT_EQ(count("SELECT count(*) FROM Medicare.tbMed_Procedures"), 1);
    // The highest package is still 6. Had the failed save left its package behind, that one would
    // be 7 and this would give 8.
    EXPECT_EQ(NextPackageID(), 7);
}

TEST_F(Catalogue, PickerSearchesByTheBeginningOfTheName) {
    frmCaseRateTypes& p = frmCaseRateTypes::instance();
    ScriptedResponder r;
    r.expectModal("frmCaseRateTypes", [](QDialog& d) {
        auto* grid = d.findChild<QTableWidget*>("flxPackage");
        auto* box = d.findChild<QLineEdit*>("txtSearchCaseType");
        reference_test::type(box, "high");
        d.findChild<QPushButton*>("cmdFind")->click();
        // An empty result still leaves one blank row in the grid, so a row count of 1 does not
        // mean a match; the cell text tells them apart.
        EXPECT_EQ(grid->rowCount(), 1);  // "PNEUMONIA HIGH RISK" holds it but does not begin with it
        EXPECT_TRUE(reference_test::cell(*grid, 0, 0).isEmpty());
        d.findChild<QPushButton*>("cmdOk")->click();  // the empty row picks nothing
        EXPECT_TRUE(d.isVisible());
        // Lower case still matches, and the extra "h" leaves out plain PNEUMONIA.
        box->setText("pneumonia h");
        d.findChild<QPushButton*>("cmdFind")->click();
        ASSERT_EQ(grid->rowCount(), 1);
        // Enter on the grid picks the row and closes the dialog, just as the OK button does.
        QTest::keyClick(grid, Qt::Key_Return);
    });
    // Returns once the scripted answer has closed the dialog; the picked values are then read from
    // the picker itself. They are those of package 7: Status 0, canMultiple 1 and MedRoomBoard
    // 22400, which HCI returns.
    p.Show();
    EXPECT_TRUE(p.Picked());
    EXPECT_EQ(p.PackageID(), "7");
    EXPECT_FALSE(p.Status());
    EXPECT_TRUE(p.CanMultiple());
    EXPECT_DOUBLE_EQ(p.HCI(), 22400);
    EXPECT_EQ(p.CaseType(), "1");
}
