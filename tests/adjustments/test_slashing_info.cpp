/*
 * Checks the window through which a claim's slashing is entered: what it shows for an admission
 * and for a visit, which options the stored types select, and what it passes on. Pressing SLASHING
 * stores the chosen case type, deletes the pharmacy's rows if the refresh box is ticked, and opens
 * frmSlashingNew from within the click. The second window's steps therefore run nested inside the
 * first's, and the first continues after they reject it.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "AdjustmentsFixture.h"
#include "adjustments/frmSlashingInfo.h"
#include "adjustments/frmSlashingNew.h"
#include "shared/AppContext.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

namespace adjustments_test {
namespace {

using adjustments::frmSlashingInfo;
using adjustments::frmSlashingNew;
using testing_support::ScriptedResponder;

class SlashingInfoWindow : public testing::Test, public AdjustmentsFixture {
  protected:
    SlashingInfoWindow() {
        // Seeds a visit whose account leads to a company, and two stored lines of claim 1001 from
        // different departments, so that a refresh has one row to delete and one to leave.
        db().executeScript(R"(
            INSERT INTO Build_File.tbcoCompany (AccountNum, Company) VALUES ('C9', 'ACME HEALTH');
            INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, AccountNum) VALUES
              ('5005B', 'H1', '2024-04-02 09:30:00', 'C9');
            INSERT INTO Medicare.Medic_DumpCompensable (IDNum, Code, RevenueID, RefNum, LocationID, UserID) VALUES
              ('1001', 'D1', 'PH', 'PH-1', '20', 'PHARM1'), ('1001', 'L1', 'LB', 'LB-1', '30', 'CLERK1');
        )");
    }
    frmSlashingInfo& window(const QString& idNum) {
        auto& w = frmSlashingInfo::instance();
        w.setIdNum(idNum);
        return w;
    }
};

// In the second design the claim has one copy: its pharmacy lines are the pharmacy's to refresh.
TEST_F(SlashingInfoWindow, AnAdmissionOpensThePharmacysSlashingAfterRefreshingItsRows) {
    shared::app().settings.SlashingForm = QStringLiteral("2");
    // Stores case "I" beforehand; it preselects the intensive option, and choosing D below must
    // replace it.
    db().call(QStringLiteral("Medicare..Medic_InsertUpdatePatientCase"), {"1001", "I"});
    ScriptedResponder responder;
    responder.expectModal("frmSlashingInfo", [&](QDialog&) {
        auto& w = frmSlashingInfo::instance();
        EXPECT_EQ(w.lblPatInfo[0]->text(), " O'BRIEN, ANA REYES");
        EXPECT_EQ(w.lblPatInfo[1]->text(), " 03/01/2024 08:00:00 AM");
        EXPECT_EQ(w.lblPatInfo[2]->text(), " 03/05/2024 10:00:00 AM");
        EXPECT_EQ(w.lblPatInfo[3]->text(), " 1001");
        EXPECT_EQ(w.lblPatInfo[4]->text(), " 55501");
        EXPECT_TRUE(w.optIntensive->isChecked());
        EXPECT_EQ(w.cmbType->currentIndex(), 0);  // no stored member type: the first entry
        testing_support::saveScreenshot(w, "frmSlashingInfo");
        w.optD->setChecked(true);
        w.ChkRecompute->setChecked(true);
        // Returns after frmSlashingNew has been closed by its own steps; the Exit click then finds
        // this window still open.
        w.cmdSlashing->click();
        w.cmdExit->click();
    });
    responder.expectModal("frmSlashingNew", [&](QDialog&) {
        auto& s = frmSlashingNew::instance();
        EXPECT_EQ(s.IdNum(), "1001");
        EXPECT_EQ(s.CaseType(), "D");
        // The first entry of the member type list arrives with a leading blank, so comparing it
        // with "1" would fail.
        EXPECT_EQ(s.MedType(), " 1");
        EXPECT_EQ(s.PatientType(), "INPATIENT");
        EXPECT_EQ(s.Department(), "PHARMA");
        // Read while the slashing window is open, which proves that PH-1 was deleted before it
        // opened and that the laboratory's line was spared.
        EXPECT_EQ(
            db().query("SELECT group_concat(RefNum) FROM Medicare.Medic_DumpCompensable").at(0, 0).toText(),
            "LB-1");
        s.reject();
    });
    window(QStringLiteral("1001")).Show();
    EXPECT_TRUE(responder.allAnswered());
    EXPECT_EQ(db().call(QStringLiteral("Medicare..Medic_GetPatientCaseType"), {"1001"}).at(0, 0).toText(),
              "D");
}

TEST_F(SlashingInfoWindow, AVisitShowsItsDateTwiceAndItsAccountsCompany) {
    ScriptedResponder responder;
    responder.expectModal("frmSlashingInfo", [&](QDialog&) {
        auto& w = frmSlashingInfo::instance();
        // A visit has a single date, shown in both the admission and the discharge place, and its
        // labels carry no leading blank as an admission's do.
        EXPECT_EQ(w.lblPatInfo[1]->text(), "04/02/2024 09:30:00 AM");
        EXPECT_EQ(w.lblPatInfo[2]->text(), "04/02/2024 09:30:00 AM");
        EXPECT_EQ(w.lblPatInfo[3]->text(), "5005B");
        EXPECT_EQ(w.lblPatInfo[4]->text(), "ACME HEALTH");
        // No case type is stored for this visit, so the ordinary option is the fallback.
        EXPECT_TRUE(w.optOrdinary->isChecked());
        w.cmdSlashing->click();  // the refresh box clear: nothing is deleted
        w.reject();
    });
    responder.expectModal("frmSlashingNew", [&](QDialog&) {
        EXPECT_EQ(frmSlashingNew::instance().PatientType(), "OUTPATIENT");
        EXPECT_FALSE(frmSlashingNew::instance().Refreshed());
        frmSlashingNew::instance().reject();
    });
    window(QStringLiteral("5005B")).Show();
    EXPECT_TRUE(responder.allAnswered());
    // Both seeded rows are still there, the pharmacy's included.
    EXPECT_EQ(db().query("SELECT count(*) FROM Medicare.Medic_DumpCompensable").at(0, 0).toInt(), 2);
}

TEST_F(SlashingInfoWindow, StoredCaseAndMemberTypesChooseTheOptions) {
    struct Case {
        const char* caseType;
        const char* memberType;
        const char* option;
        int typeIndex;
    };
    // Member type 3 selects index 2, one less than its value. The unknown case X falls back to
    // ordinary, and member types 9 and 0, which have no entry at 8 or -1, fall back to the first.
    const Case cases[] = {
        {"C", "3", "optCatastrophic", 2}, {"X", "9", "optOrdinary", 0}, {"D", "0", "optD", 0}};
    for (const Case& c : cases) {
        // The member row is inserted anew in each round, so the previous one has to go first; the
        // case type needs no delete because its procedure updates an existing row.
        db().execute("DELETE FROM Medicare.tbMedPatient");
        db().execute(
            "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES ('1001', 'H1', ?)",
            {c.memberType});
        db().call(QStringLiteral("Medicare..Medic_InsertUpdatePatientCase"), {"1001", c.caseType});
        auto& w = window(QStringLiteral("1001"));
        // Loads without showing, so no modal steps are needed. The same instance is loaded three
        // times, and each load must override the choices left by the one before.
        w.Form_Load();
        // The option is found by its Qt object name; a name that matches no radio button would
        // give a null pointer here.
        EXPECT_TRUE(w.findChild<QRadioButton*>(c.option)->isChecked()) << c.caseType;
        EXPECT_EQ(w.cmbType->currentIndex(), c.typeIndex) << c.memberType;
    }
}

}  // namespace
}  // namespace adjustments_test
