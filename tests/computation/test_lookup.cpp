/*
 * Drives the case rate look-up window against a scripted caller and a small catalogue of ICD and
 * RVS codes. The fixture inserts the codes, points the window at the fake caller and shows it; the
 * tests then type a search, pick a row and press Select. What the window hands back lands in the
 * fake's arrays, one entry per case rate slot, and the assertions read it there. A second look-up
 * relies on what the first left in those arrays, so the order of the steps matters.
 */
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "ComputationFixture.h"
#include "computation/CaseRateCaller.h"
#include "computation/frmLookUp.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

using namespace computation;
using computation_test::ComputationFixture;

namespace {

// A computation window as the look-up sees it.
struct FakeCaller : CaseRateCaller {
    QString descriptions[2] = {"NONE", "NONE"};
    int multipliers[2] = {0, 0};
    // Stays empty until ComputePackage is called, so an empty value proves that nothing was
    // chosen.
    QString computed;
    bool secondEnabled = false;
    QString pf[2];
    QString pfLabel;
    QString ids[2] = {"1", "1"};
    QString caseRateDescription(int slot) const override { return descriptions[slot]; }
    QString caseRatePackageId(int slot) const override { return ids[slot]; }
    void setCaseRateDescription(int slot, const QString& d) override { descriptions[slot] = d; }
    void setProcMultiplier(int slot, int m) override { multipliers[slot] = m; }
    void ComputePackage(int slot, const QString& id) override {
        // Records slot and id as one text, then keeps the id plus one: slot 0 with "9" gives "0:9"
        // and leaves ids[0] at "10", the PackageID stored for the caesarean rows.
        computed = QString::number(slot) + ":" + id;
        ids[slot] = QString::number(id.toInt() + 1);
    }
    void setSecondLookupEnabled(bool e) override { secondEnabled = e; }
    QString caseRatePF(int slot) const override { return pf[slot]; }
    void setCaseRatePF(int slot, const QString& a) override { pf[slot] = a; }
    void setPFLabel(const QString& t) override { pfLabel = t; }
};

class LookUpFixture : public ComputationFixture {
  public:
    LookUpFixture() {
        // The doubled quotes are SQL escapes: K35''1 is stored as K35'1. O82, K35'1 and 59514
        // share package 10, while J18.9 has package 2.
        db().executeScript(R"(
            INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description, PackageID) VALUES
              ('J18.9', 'PNEUMONIA, UNSPECIFIED ORGANISM', 2), ('O82', 'CAESAREAN DELIVERY', 10),
              ('K35''1', 'APPENDICITIS O''NEIL TYPE', 10);
            INSERT INTO Medicare.tbMed_Procedures (RVSCode, Description, PackageID) VALUES ('59514', 'CESAREAN DELIVERY ONLY', 10);
        )");
    }
    frmLookUp& open(const QString& strCase) {
        auto& look = frmLookUp::instance();
        look.strCase = strCase;
        look.strPatType = "INPATIENT";
        // The window gets a plain pointer to a member of this fixture, which is valid only while
        // the fixture lives.
        look.caller = &caller;
        look.show();
        return look;
    }
    FakeCaller caller;
};

}  // namespace

TEST(CaseRateLookUp, SearchesByKindAndFindsTextWithAnApostropheAsTyped) {
    LookUpFixture f;
    testing_support::ScriptedResponder r;
    auto& look = f.open("1");
    // "NONE" (the catalogue's empty package, which takes a case rate off), three ICD codes and one RVS code.
    EXPECT_EQ(look.flxPackage->rowCount(), 5);
    EXPECT_EQ(look.flxPackage->item(0, 2)->text(), "NONE");
    look.txtSearch->setText("APPENDICITIS O'N");
    ASSERT_EQ(look.flxPackage->rowCount(), 1);
    EXPECT_EQ(look.flxPackage->item(0, 1)->text(), "K35'1");
    look.optSearchType[2]->click();  // RVS code: the package's own name
    look.txtSearch->setText("595");
    ASSERT_EQ(look.flxPackage->rowCount(), 1);
    EXPECT_EQ(look.flxPackage->item(0, 2)->text(), "CESAREAN SECTION");
    look.txtSearch->setText("X");  // no result: one empty row, and Select chooses nothing
    EXPECT_EQ(look.flxPackage->rowCount(), 1);
    look.cmdOptions[1]->click();
    EXPECT_TRUE(look.isVisible());
    EXPECT_TRUE(f.caller.computed.isEmpty());
    look.cmdOptions[0]->click();
    EXPECT_EQ(look.ICDRVSCode(), "");
}

TEST(CaseRateLookUp, SelectHandsTheChoiceToTheCaller) {
    LookUpFixture f;
    testing_support::ScriptedResponder r;
    auto& look = f.open("1");
    look.txtSearch->setText("CAESAREAN");
    look.flxPackage->setCurrentCell(0, 2);
    EXPECT_TRUE(look.fraRepetition->isEnabled());  // the package may be applied more than once
    look.txtRepitition->setText("2");
    look.cmdOptions[1]->click();
    EXPECT_EQ(f.caller.multipliers[0], 2);
    EXPECT_EQ(f.caller.descriptions[0], "CAESAREAN DELIVERY");
    // Slot 0 belongs to case "1", and the id handed over is one less than the catalogue's
    // PackageID 10.
    EXPECT_EQ(f.caller.computed, "0:9");
    EXPECT_EQ(look.ICDRVSCode(), "O82");
    EXPECT_TRUE(f.caller.secondEnabled);
    EXPECT_EQ(f.caller.pf[0], "14000");
    EXPECT_EQ(f.caller.pfLabel, "14,000.00");

    // The second case rate may not be the first again; an empty repetition counts once.
    auto& second = f.open("2");
    second.txtSearch->setText("CAESAREAN");
    second.flxPackage->setCurrentCell(0, 2);
    // The expected message is queued before the click that raises it.
    r.expectMessage("Already pick as first Case Rate!");
    second.cmdOptions[1]->click();
    EXPECT_TRUE(second.isVisible());
    second.txtSearch->setText("PNEU");
    second.flxPackage->setCurrentCell(0, 2);
    EXPECT_FALSE(second.fraRepetition->isEnabled());
    second.txtRepitition->setText("");
    second.cmdOptions[1]->click();
    EXPECT_EQ(f.caller.multipliers[1], 1);
    EXPECT_EQ(f.caller.pf[1], "7500");  // half of the package's amount
    // The label carries both slots together: 14,000 + 7,500 = 21,500.
    EXPECT_EQ(f.caller.pfLabel, "21,500.00");
    EXPECT_TRUE(r.allAnswered());
}
