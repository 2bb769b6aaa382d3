/*
 * Checks the hospital settings window: loading the stored settings, finding the names behind the
 * account and package codes, and saving. Box 6 holds the account code and box 7 its company name;
 * box 9 holds the package code and box 8 its name. Look-ups run on loading, on leaving a box or
 * from a button, and may open the shared code dialog. Saving goes through a check of the PCF and,
 * when verification is on, a supervisor, before it writes and refreshes the settings in memory.
 */
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFocusEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "ReferenceFixture.h"
#include "reference/WindowHelpers.h"
#include "reference/frmHospInfo.h"
#include "shared/HospitalComponents.h"

using namespace reference;
using reference_test::ReferenceFixture;
using testing_support::ScriptedResponder;

namespace {

// The stored settings include the awkward cases: ActivatePhase1 is NULL beside an ActivatePhase1_2
// of 1, and the bed count is 0. The hospital's name comes from the separate profile table.
struct HospitalInfo : ReferenceFixture {
    frmHospInfo& w = frmHospInfo::instance();

    void SetUp() override {
        c.executeScript(
            "INSERT INTO Medicare.tbMedHospital (PCF, AccountNum, NewBornPackageID, Administrator, "
            "AdminTitle, "
            "FormsImplementationDate, BenefitsImplementationDate, ActivatePhase1, ActivatePhase1_2, "
            "isAllowShowReportDescription, MSSD) VALUES (1250.5, 'PHIC', 'NB01', 'JOSE RIZAL', 'DIRECTOR', "
            "'2009-04-05 00:00:00', '2013-09-01 00:00:00', NULL, 1, 0, 'ANA CRUZ');"
            "INSERT INTO Build_File.tbcoCompany VALUES ('PHIC', 'DODARUZUDE'), ('HMO001', 'CITY HEALTH "
            "PLAN');"
            "INSERT INTO Patient_Data.tbAdmPackage VALUES ('NB01', 'NEWBORN CARE PACKAGE');");
        // The code dialog is shared and needs its own connection before a look-up can list
        // anything.
        shared::CodeSearchDialog().Connect(c.connectionString());
        c.execute(
            "INSERT INTO Medicare.tbMedHospitalProfile (HospitalName, Beds) VALUES ('SAN ROQUE GENERAL "
            "HOSPITAL', '0')");
    }
};

}  // namespace

TEST_F(HospitalInfo, OpensWithTheStoredSettingsAndTheirNames) {
    w.Form_Load();
    EXPECT_EQ(w.windowTitle(), "Hospital Info");
    EXPECT_EQ(w.txtHospInfo[0]->text(), "SAN ROQUE GENERAL HOSPITAL");
    EXPECT_EQ(w.txtHospInfo[5]->text(), "1250.50");
    // The record stores the code PHIC; the name is looked up in tbcoCompany.
    EXPECT_EQ(w.txtHospInfo[7]->text(), "DODARUZUDE");
    EXPECT_EQ(w.txtHospInfo[7]->cursorPosition(), 0);  // a long name shows from its start
    EXPECT_EQ(w.txtHospInfo[8]->text(), "NEWBORN CARE PACKAGE");
    reference_test::saveScreenshot(w, "frmHospInfo");
    EXPECT_EQ(w.dtpFormsDate->date(), QDate(2009, 4, 5));
    EXPECT_FALSE(w.chkPhase1[0]->isChecked());  // an empty switch shows unticked
    EXPECT_TRUE(w.chkPhase1[1]->isChecked());
    EXPECT_FALSE(w.chkReportDescription->isChecked());
    // Emptying a code and leaving its box empties its name without a search.
    w.txtHospInfo[6]->clear();
    w.AccountLookUp();
    EXPECT_TRUE(w.txtHospInfo[7]->text().isEmpty());
    w.txtHospInfo[9]->clear();
    w.PackageLookUp();
    EXPECT_TRUE(w.txtHospInfo[8]->text().isEmpty());
    // With 0 beds stored, the down button stops at 0 instead of going to -1, so the next click up
    // gives 1.
    w.upBedsDown->click();
    EXPECT_EQ(w.txtHospInfo[3]->text(), "0");
    w.upBedsUp->click();
    EXPECT_EQ(w.txtHospInfo[3]->text(), "1");
}

// An account code without a company is reported while the window loads. The button then lists both
// companies, so the unknown code left in the box does not narrow the search.
TEST_F(HospitalInfo, AnUnknownAccountIsNamedAndTheAccountButtonListsThemAll) {
    c.execute("UPDATE Medicare.tbMedHospital SET AccountNum = 'ZZZ'");
    ScriptedResponder r;
    // Queued before Form_Load because the message appears during the load.
    r.expectMessage("Account Code does not exist...");
    w.Form_Load();
    r.expectModal("CodeSearchDialog", [](QDialog& d) {
        auto* grid = d.findChild<QTableWidget*>("grdCodes");
        EXPECT_EQ(grid->rowCount(), 2);
        grid->setCurrentCell(0, 0);  // by company name: CITY HEALTH PLAN first
        d.findChild<QPushButton*>("cmdSelect")->click();
    });
    w.cmdAccountSearch->click();
    EXPECT_EQ(w.txtHospInfo[6]->text(), "HMO001");
    EXPECT_EQ(w.txtHospInfo[7]->text(), "CITY HEALTH PLAN");
}

// The account look-up finds a company by the first letters of its name however they are typed,
// letters beyond A to Z included, as every name search does: "compañ" finds "COMPAÑIA GENERAL".
TEST_F(HospitalInfo, TheAccountLookUpFindsACompanyByItsNameWhateverTheCaseTyped) {
    // A third company beside the two of the fixture, so a list of exactly one row proves that the
    // text typed narrowed the search. SQLite by itself folds the case of ASCII letters alone,
    // which would not match "ñ" with "Ñ".
    c.execute("INSERT INTO Build_File.tbcoCompany VALUES ('CG01', 'COMPAÑIA GENERAL')");
    w.Form_Load();
    for (const QString& typed :
         {QStringLiteral("compañ"), QStringLiteral("COMPAÑ"), QStringLiteral("Compañia g")}) {
        SCOPED_TRACE(qPrintable(typed));
        ScriptedResponder r;
        // Filled in by the handler and checked afterwards; it stays 0 if the dialog does not open.
        int listed = 0;
        r.expectModal("CodeSearchDialog", [&](QDialog& d) {
            auto* grid = d.findChild<QTableWidget*>("grdCodes");
            listed = grid->rowCount();
            grid->setCurrentCell(0, 0);
            d.findChild<QPushButton*>("cmdSelect")->click();
        });
        w.txtHospInfo[6]->setText(typed);
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);  // the clerk tabs on
        // sendEvent delivers at once, so the dialog has been opened, answered and closed when the
        // next line runs.
        QCoreApplication::sendEvent(w.txtHospInfo[6], &leave);
        EXPECT_TRUE(r.allAnswered());
        EXPECT_EQ(listed, 1);
        EXPECT_EQ(w.txtHospInfo[6]->text(), "CG01");
        EXPECT_EQ(w.txtHospInfo[7]->text(), "COMPAÑIA GENERAL");
    }
}

// The apostrophe in the name must survive the write unchanged. A switch stored as NULL and left
// unticked stays NULL, while one that was ticked and is cleared becomes 0; the ifnull in the query
// makes that difference visible.
TEST_F(HospitalInfo, SavingStoresAsTypedAndReloadsTheSettings) {
    w.Form_Load();
    w.txtHospInfo[10]->setText("MA. O'HARA");
    w.txtHospInfo[5]->setText("1500");
    w.chkPhase1[1]->setChecked(false);
    w.dtpFormsDate->setDate(QDate(2010, 1, 2));
    w.cmdSave->click();
    EXPECT_EQ(one("SELECT Administrator || '|' || PCF || '|' || ifnull(ActivatePhase1, 'null') || '|' || "
                  "ActivatePhase1_2 || '|' || isAllowShowReportDescription || '|' || FormsImplementationDate "
                  "FROM Medicare.tbMedHospital"),
              "MA. O'HARA|1500.0|null|0|0|2010-01-02 00:00:00");
    // The running program reads these values from the settings in memory, so a save has to refresh
    // them as well as the table.
    EXPECT_EQ(fixture.context().settings.Administrator, "MA. O'HARA");
    EXPECT_DOUBLE_EQ(fixture.context().settings.PCF, 1500);
    EXPECT_FALSE(fixture.context().settings.ActivatePhase1_2);
    EXPECT_EQ(fixture.context().settings.FormsImplementationDate.date(), QDate(2010, 1, 2));
    EXPECT_EQ(shared::ClaimRecord().Hospital().HospitalName, "SAN ROQUE GENERAL HOSPITAL");
}

// Two refusals in a row with the same changed administrator: first a PCF that is not a number,
// then a valid PCF that the supervisor does not approve. One check at the end covers both, since
// either save would have replaced JOSE RIZAL.
TEST_F(HospitalInfo, ARefusedPcfOrSupervisorWritesNothing) {
    w.Form_Load();
    w.txtHospInfo[10]->setText("SOMEONE ELSE");
    w.txtHospInfo[5]->setText("12X");
    ScriptedResponder r;
    r.expectMessage("PCF should be a number...");
    w.cmdSave->click();

    w.txtHospInfo[5]->setText("100");
    fixture.context().settings.isAllowUserVerification = true;
    QString asked;
    // Records the remark given to the supervisor and refuses. The handler refers to the local text
    // "asked", so it is removed before the test ends.
    setSupervisorValidation([&](const QString& remarks) {
        asked = remarks;
        fixture.context().settings.isUserVerified = false;
    });
    w.cmdSave->click();
    setSupervisorValidation({});
    EXPECT_EQ(asked, "Update Hospital Info");
    EXPECT_EQ(one("SELECT Administrator FROM Medicare.tbMedHospital"), "JOSE RIZAL");
}
