#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "ComputationFixture.h"
#include "computation/ComputationOpenings.h"
#include "computation/ComputationRules.h"
#include "computation/inpatient_first/frmMedComputation.h"
#include "platform/hospital/PickListDialog.h"
#include "platform/ui/EntryGrid.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

using namespace computation;
using computation_test::closeQuietly;
using computation_test::ComputationFixture;
using computation_test::gridCell;
using testing_support::ScriptedResponder;

namespace {

// The fixture's claim admitted on 28 March 2009, with the member types' rates of the time, the
// rates of case type D and the unit fees of the first generation.
class FirstWindowFixture : public ComputationFixture {
  public:
    FirstWindowFixture() {
        db().executeScript(R"(
            UPDATE Patient_Data.tbPatient SET AdmDate = '2009-03-28 08:00:00', DcrDate = '2009-04-01 10:00:00'
              WHERE IDNum = '1001';
            INSERT INTO Medicare.tbMedMemberTypeRates (MemberType, CaseType, RoomRate, DrugsCeiling, LabCeiling) VALUES
              (1, 'O', 300, 2700, 1600), (1, 'I', 400, 3500, 2000), (1, 'C', 500, 9000, 4000),
              (2, 'O', 200, 1500, 800);
            INSERT INTO Medicare.tbMedMemberTypeORFees (MemberType, Item, Amount) VALUES
              (1, 1, 1000), (1, 2, 2000), (1, 3, 3000), (1, 4, 4000);
            INSERT INTO Medicare.tbMedRates (Category, Type, RoomAndBoard, Drugs, Others) VALUES ('D', '1', 600, 12000, 5000);
            INSERT INTO Medicare.tbMedORRates (Type, FromRUV, ToRUV, RUVRate) VALUES ('1', 0, 80, 1800);
            INSERT INTO Medicare.tbMedOldRVURates (FromRUV, ToRUV, AmountPerUnit) VALUES (0, 9999, 80);
            INSERT INTO Medicare.tbMedRVS (Node_Key, Parent_Key, Description, NodeLevel, Unit, NewUnit) VALUES
              ('44950', 'ROOT', 'APPENDECTOMY', 1, 45, 60);
            INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, Amount, UserID) VALUES
              ('1001', 'RB', 'R1', '1', 0, 3000, 'CLERK1'), ('1001', 'PH', 'D1', '2', 0, 2000, 'CLERK1'),
              ('1001', 'LB', 'L1', '3', 0, 1000, 'CLERK1'), ('1001', 'OR', 'O1', '4', 0, 4000, 'CLERK1');
        )");
        for (hospital::Component* c : std::initializer_list<hospital::Component*>{&shared::MemberTypeTable(),
                                                                                  &shared::RvsCodeFinder()})
            c->Connect(db().connectionString());
    }
    frmMedComputation& open() { return openWindow<frmMedComputation>(QStringLiteral("1001")); }
};

}  // namespace

TEST(FirstGenerationWindow, ComputesFromTheMemberTypesRates) {
    FirstWindowFixture f;
    ScriptedResponder r;
    auto& w = f.open();
    EXPECT_EQ(w.objectName(), "frmMedComputation");
    EXPECT_EQ(w.geCompute->Cols(), 5);  // no refunds
    EXPECT_FALSE(w.fraCompute[3]->isVisible());
    EXPECT_FALSE(w.cmdRecompute->isVisible());
    EXPECT_EQ(w.txtDays->text(), "4");
    EXPECT_EQ(gridCell(w, 1, 2), "1200.00");  // 4 days x 300
    EXPECT_EQ(gridCell(w, 2, 2), "2000.00");  // the eligible amount, below the 2700 ceiling
    EXPECT_EQ(gridCell(w, 3, 2), "1000.00");
    EXPECT_EQ(gridCell(w, 4, 2), "1000.00");  // the operating-room item of case A
    EXPECT_EQ(gridCell(w, 1, 3), "1800.00");
    EXPECT_EQ(gridCell(w, 2, 3), "0.00");  // "2000.00" read whole
    EXPECT_EQ(gridCell(w, 5, 2), "5200.00");
    testing_support::saveScreenshot(w, "frmMedComputation");

    // Case D: the hospital's D rates, the same for every member type.
    w.optD->setChecked(true);
    EXPECT_EQ(gridCell(w, 1, 2), "2400.00");
    EXPECT_EQ(gridCell(w, 4, 2), "4000.00");
    // Another member type takes its own rates. One without operating-room items gives the O.R.
    // nothing, as a window opened under it does, not what the member type before it worked out.
    w.optOrdinary->setChecked(true);
    w.cmbType->setCurrentIndex(1);
    EXPECT_EQ(gridCell(w, 1, 2), "800.00");
    EXPECT_EQ(gridCell(w, 2, 2), "1500.00");
    EXPECT_EQ(gridCell(w, 4, 2), "0.00");
    // A member type without rates works nothing out: on a claim never saved it shows no shares, as
    // a window opened under it does, not what the member type before it worked out.
    w.cmbType->setCurrentIndex(3);
    EXPECT_EQ(gridCell(w, 1, 2), "");
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

TEST(FirstGenerationWindow, OnlyTheFirstOtherCaseTypeShowsTheSavedAmountsSilently) {
    FirstWindowFixture f;
    f.db().executeScript(R"(
        INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, UserID, CaseType)
          VALUES ('1001', 1111, 222, 333, 444, 'CLERK1', 'I');
        INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, ActualOR)
          VALUES ('1001', 3000, 2000, 1000, 4000);
    )");
    ScriptedResponder r;
    auto& w = f.open();  // the default A absorbs the first difference; then the saved B
    EXPECT_TRUE(w.optIntensive->isChecked());
    EXPECT_EQ(gridCell(w, 1, 2), "1111.00");
    r.expectMessage("Do you want to compute under Catastrophic Case", ui::Answer::No, "REMARKS");
    w.optCatastrophic->setChecked(true);
    EXPECT_EQ(gridCell(w, 1, 2), "1111.00");
    r.expectMessage("Do you want to compute under Ordinary Case", ui::Answer::Yes, "REMARKS");
    w.optOrdinary->setChecked(true);  // the second generation would show them once more
    EXPECT_EQ(gridCell(w, 1, 2), "1200.00");
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

TEST(FirstGenerationWindow, TheRvsSearchOfTheTimeAndItsUnitFees) {
    FirstWindowFixture f;
    ScriptedResponder r;
    auto& w = f.open();
    r.expectModal("RvsCodeFinder", [](QDialog& d) {
        auto& pick = static_cast<hospital::PickListDialog&>(d);
        pick.txtSearch->setText("449");
        pick.grdList->setCurrentCell(0, 0);
        pick.cmdOK->click();
    });
    w.cmdRUV->click();
    EXPECT_EQ(w.lblRVS->text(), " 44950");
    EXPECT_EQ(w.lblRUV->text(), "  45");
    EXPECT_EQ(w.lblAmt->text(), "3,600.00");  // 45 x 80, the first generation's fee
    // A cancelled search leaves them.
    r.expectModal("RvsCodeFinder",
                  [](QDialog& d) { static_cast<hospital::PickListDialog&>(d).cmdCancel->click(); });
    w.cmdRUV->click();
    EXPECT_EQ(w.lblRVS->text(), " 44950");
    EXPECT_EQ(w.lblRUV->text(), "  45");
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

TEST(FirstGenerationWindow, SaveStoresTheFirstGenerationsComputation) {
    FirstWindowFixture f;
    auto& c = f.db();
    f.context().settings.SiteCode = "KELV";
    c.executeScript(R"(
        INSERT INTO Medicare.tbMedCM (IdNum, CMNumber, RoomBoard) VALUES ('1001', 'CM-1', 50);
        INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Amount) VALUES ('1001', 'MF', 'F1', 100),
          ('1001', 'MD', 'F2', 200);
    )");
    ScriptedResponder r;
    auto& w = f.open();
    w.cmdSave->click();
    EXPECT_TRUE(w.SavedEntry());
    const auto a = c.query("SELECT * FROM Medicare.tbMedActual WHERE IDNum = '1001'");
    ASSERT_FALSE(a.isEmpty());
    EXPECT_DOUBLE_EQ(a["MedDrug"].toDouble(), 2000);  // "2000.00" read whole
    EXPECT_EQ(a["CaseType"].toText(), "O");
    EXPECT_EQ(a["isPTB"].toText(), "Y");
    EXPECT_TRUE(a["OperationType"].isNull());
    EXPECT_EQ(c.query("SELECT count(*) FROM Medicare.tbMedCM WHERE IdNum = '1001'").at(0, 0).toInt(), 1);
    EXPECT_EQ(c.query("SELECT group_concat(RevenueID) FROM Billing.tbBillDailyBill WHERE IDNum = '1001' "
                      "AND RevenueID IN ('MF', 'MD')")
                  .at(0, 0)
                  .toText(),
              "MD");
    EXPECT_TRUE(r.allAnswered());
}

TEST(FirstGenerationWindow, TheSlashingWindowIsToldItsCallerAndTheBareMemberType) {
    FirstWindowFixture f;
    ScriptedResponder r;
    auto& w = f.open();
    SlashingRequest asked;
    openings().slashing = [&](const SlashingRequest& request, bool& viewingOnly) {
        asked = request;
        viewingOnly = true;
        return true;
    };
    w.cmdSlashing->setEnabled(true);
    w.cmdSlashing->click();
    EXPECT_FALSE(asked.NewCircularPatient);
    EXPECT_EQ(asked.MedType, "1");
    EXPECT_EQ(asked.CaseType, "O");
    EXPECT_EQ(asked.IdNum, "1001");
    closeQuietly(w);
}

TEST(FirstGenerationWindow, DoctorsMenuWithoutCardiologistsOrReaders) {
    QStringList tags;
    for (const auto& item : firstGenerationDoctorMenuItems()) tags << item.first;
    EXPECT_EQ(tags, QStringList({"", "P", "S", "A", "P2", "S2", "A2", "P3", "S3", "A3", "P4", "S4", "A4",
                                 "P5", "S5", "A5"}));
}

TEST(FirstGenerationRules, PartThreeAndFourReport) {
    struct Case {
        bool allow, distributed, package;
        int code;
    };
    for (const Case& k : {Case{false, true, true, 2}, Case{true, true, true, 61}, Case{true, false, true, 72},
                          Case{true, false, false, 2}})
        EXPECT_EQ(part34ReportFirstGeneration(k.allow, k.distributed, k.package).code, k.code);
}

TEST(FirstGenerationWindow, AtFENQATEveryDoctorRowKeepsItsLoadedFee) {
    FirstWindowFixture f;
    f.context().settings.SiteCode = "FENQAT";
    f.db().executeScript(R"(
        WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < 33)
        INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName) SELECT printf('X%02d', n), 'DOCTOR', n FROM k;
        WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < 33)
        INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF)
          SELECT '1001', printf('X%02d', n), '', 1000 + n, 100 FROM k;
    )");
    ScriptedResponder r;
    auto& w = f.open();
    ASSERT_EQ(w.geDoctor->Rows(), 34);
    w.popupMenu = [](QMenu&, const QPoint&) {};  // closed without a choice
    w.geDoctor->setRow(33);
    emit w.geDoctor->MouseClick(2, 33, 1);
    EXPECT_EQ(w.geDoctor->TextMatrix(33, 2), "1133.00");  // its loaded 1,033 and the insurer's 100
    closeQuietly(w);
}

// A member type without rates works nothing out. Reached from a type with rates or chosen when the
// window opened, it shows the same shares: the saved computation's, or none; not what the type
// before it worked out in this opening. Taken back to a type with rates, the rates work them out.
TEST(FirstGenerationWindow, AMemberTypeWithoutRatesShowsTheSameSharesWhateverTypeCameBefore) {
    struct Case {
        const char* name;
        bool saved;
        const char* shares;
    };
    for (const Case& c : {Case{"never saved", false, "   "}, Case{"saved", true, "1111.00 222.00 333.00 444.00"}}) {
        SCOPED_TRACE(c.name);
        for (const bool opened : {true, false}) {
            SCOPED_TRACE(opened ? "opened under it" : "chosen after type 1");
            FirstWindowFixture f;
            if (c.saved)
                f.db().executeScript(R"(
                    INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, UserID, CaseType)
                      VALUES ('1001', 1111, 222, 333, 444, 'CLERK1', 'O');
                    INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, ActualOR)
                      VALUES ('1001', 3000, 2000, 1000, 4000);
                )");
            if (opened) f.db().execute("UPDATE Medicare.tbMedPatient SET MemberType = '4' WHERE IDNum = '1001'");
            ScriptedResponder r;
            auto& w = f.open();
            if (c.saved) {
                // Under type 1 the intensive rates work out shares other than the saved ones.
                r.expectMessage("Do you want to compute under Intensive Case", ui::Answer::Yes, "REMARKS");
                w.optIntensive->setChecked(true);
            }
            if (!opened) w.cmbType->setCurrentIndex(3);
            ASSERT_EQ(w.cmbType->currentIndex(), 3);
            QStringList rows;
            for (int row = 1; row <= 4; ++row) rows << gridCell(w, row, 2);
            EXPECT_EQ(rows.join(u' ').toStdString(), c.shares);
            if (!c.saved && !opened) {
                w.cmbType->setCurrentIndex(0);
                rows.clear();
                for (int row = 1; row <= 4; ++row) rows << gridCell(w, row, 2);
                EXPECT_EQ(rows.join(u' ').toStdString(), "1200.00 2000.00 1000.00 1000.00");
            }
            EXPECT_TRUE(r.allAnswered());
            closeQuietly(w);
        }
    }
}
