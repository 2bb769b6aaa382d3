#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>

#include "ComputationFixture.h"
#include "computation/outpatient_first/frmMedComputationOP.h"
#include "platform/hospital/PickListDialog.h"
#include "platform/ui/EntryGrid.h"
#include "shared/HospitalComponents.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

using namespace computation;
using computation_test::ComputationFixture;
using computation_test::gridCell;
using testing_support::ScriptedResponder;

namespace {

// An out-patient registration "7001B" of December 2008: drugs 2000, laboratory 1000 (800
// eligible) and operating room 4000, the member types' rates of cases A to C with one
// operating-room band, the case-D rates, one doctor and a credit memo of another window.
class FirstOutPatientFixture : public ComputationFixture {
  public:
    FirstOutPatientFixture() {
        db().setClock([] { return QDateTime(QDate(2008, 12, 11), QTime(9, 0)); });
        db().executeScript(R"(
            INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, AccountNum, BillingDate)
              VALUES ('7001B', 'H1', '2008-12-10 08:30:00', 'OPD-77', '2008-12-15 00:00:00');
            INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, ItemID, Amount) VALUES
              ('7001B', 'PH', 'D1', 2000), ('7001B', 'LB', 'L1', 1000), ('7001B', 'OR', 'O1', 4000),
              ('7001B', 'MF', 'F1', 10), ('7001B', 'MD', 'F2', 20);
            INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES ('7001B', 'H1', '1');
            INSERT INTO Medicare.tbMedMemberTypeRates (MemberType, CaseType, RoomRate, DrugsCeiling, LabCeiling) VALUES
              (1, 'O', 300, 1500, 1600), (1, 'I', 400, 2500, 2600), (1, 'C', 500, 3500, 3600),
              (2, 'O', 300, 700, 600), (2, 'I', 400, 700, 600), (2, 'C', 500, 700, 600);
            INSERT INTO Medicare.tbMedMemberTypeORFees (MemberType, Item, Amount) VALUES (1, 1, 1000), (2, 1, 900);
            INSERT INTO Medicare.tbMedRates (Category, Type, RoomAndBoard, Drugs, Others) VALUES ('D', '1', 900, 3000, 500);
            INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, Amount, UserID) VALUES
              ('7001B', 'PH', 'D1', '2', 0, 2000, 'CLERK1'), ('7001B', 'LB', 'L1', '3', 0, 800, 'CLERK1'),
              ('7001B', 'OR', 'O1', '4', 0, 4000, 'CLERK1');
            INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) VALUES ('7001B', 'D1', 'P', 500, 300);
            INSERT INTO Medicare.tbMedCM (IdNum, CMNumber) VALUES ('7001B', 'CM-OTHER');
            INSERT INTO Medicare.tbMedRVS (Node_Key, Parent_Key, Description, NodeLevel, Unit, NewUnit) VALUES
              ('44950', 'ROOT', 'APPENDECTOMY', 1, 45, 60);
        )");
        for (hospital::Component* c : std::initializer_list<hospital::Component*>{&shared::MemberTypeTable(),
                                                                                  &shared::RvsCodeFinder()})
            c->Connect(db().connectionString());
    }
    frmMedComputationOP& open() { return openWindow<frmMedComputationOP>(QStringLiteral("7001B")); }
    int count(const char* sql) { return db().query(QString::fromLatin1(sql)).at(0, 0).toInt(); }
};

void closeFirstWithoutAsking(frmMedComputationOP& w) {
    w.SkipExitPrompt = true;
    w.close();
}

}  // namespace

TEST(FirstOutPatientWindow, ComputesFromTheRatesOfTheMemberTypeShownAndCaseD) {
    FirstOutPatientFixture f;
    ScriptedResponder r;
    auto& w = f.open();
    EXPECT_EQ(w.objectName(), "frmMedComputationOP");
    EXPECT_EQ(w.windowTitle(), "Automatic Computation (Out-Patient)");
    EXPECT_FALSE(w.fraCompute[3]->isVisible());  // no package
    EXPECT_FALSE(w.cmdRecompute->isVisible());
    EXPECT_TRUE(w.Frame5->isVisible());  // the cataract frame
    // The bill loaded: no case type is chosen for the clerk.
    EXPECT_EQ(gridCell(w, 1, 1), "2000.00");
    EXPECT_FALSE(w.optOrdinary->isChecked());
    testing_support::saveScreenshot(w, "frmMedComputationOP");

    struct Case {
        QRadioButton* option;
        int memberType;
        const char *drugs, *others, *operatingRoom, *patientDrugs;
    };
    const Case cases[] = {
        {w.optOrdinary, 0, "1500.00", "800.00", "1000.00", "500.00"},
        {w.optIntensive, 0, "2000.00", "800.00", "0.00", "0.00"},  // no band 2: the operating room gets 0.00
        {w.optD, 0, "2000.00", "500.00", "0.00", "0.00"},          // the case-D rates
        {w.optOrdinary, 1, "700.00", "600.00", "900.00", "1300.00"},  // the member type in the list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drugs);
        w.cmbType->setCurrentIndex(c.memberType);
        c.option->setChecked(true);
        EXPECT_EQ(gridCell(w, 1, 2), c.drugs);
        EXPECT_EQ(gridCell(w, 2, 2), c.others);
        EXPECT_EQ(gridCell(w, 3, 2), c.operatingRoom);
        EXPECT_EQ(gridCell(w, 1, 3), c.patientDrugs);
    }
    // The Doctors menu of the time: no cardiologists, no readers.
    QStringList tags;
    for (QAction* a : w.mnuDoctors->actions()) tags << a->data().toString();
    EXPECT_EQ(tags, QStringList({"", "P", "S", "A", "P2", "S2", "A2"}));
    // F2 does nothing in this window, even with Save enabled.
    w.cmdSave->setEnabled(true);
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(&w, &f2);
    EXPECT_FALSE(w.SavedEntry());
    EXPECT_TRUE(r.allAnswered());
    closeFirstWithoutAsking(w);
}

TEST(FirstOutPatientWindow, SavesWithoutPackageCreditMemoOrValidationAndKeepsItOnReopening) {
    FirstOutPatientFixture f;
    f.context().settings.isAllowUserVerification = true;  // not asked by this generation
    f.context().settings.SiteCode = "KELV";
    ScriptedResponder r;
    auto& w = f.open();
    w.optOrdinary->setChecked(true);
    w.cmdSave->click();
    EXPECT_TRUE(w.SavedEntry());
    EXPECT_FALSE(w.isVisible());
    const auto a = f.db().query(
        "SELECT MedDrug, MedOthers, MedOR, PackageID, CaseType FROM Medicare.tbMedActual WHERE IDNum = "
        "'7001B'");
    ASSERT_EQ(a.recordCount(), 1);
    EXPECT_DOUBLE_EQ(a.at(0, 0).toDouble(), 1500);
    EXPECT_DOUBLE_EQ(a.at(0, 2).toDouble(), 1000);
    EXPECT_TRUE(a.at(0, 3).toText().isEmpty() || a.at(0, 3).toText() == "1");  // no package of its own
    EXPECT_EQ(a.at(0, 4).toText(), "O");
    // The credit memo is another window's: untouched. The doctors' 'MF' bill lines go, 'MD' stay.
    EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.tbMedCM WHERE IdNum = '7001B'"), 1);
    EXPECT_EQ(f.count("SELECT count(*) FROM Billing.tbBillOPDailyOut WHERE RevenueID = 'MF'"), 0);
    EXPECT_EQ(f.count("SELECT count(*) FROM Billing.tbBillOPDailyOut WHERE RevenueID = 'MD'"), 1);

    auto& again = f.open();
    EXPECT_TRUE(again.optOrdinary->isChecked());  // the stored case type
    EXPECT_EQ(gridCell(again, 1, 2), "1500.00");
    again.cmdSave->click();
    EXPECT_TRUE(again.SavedEntry());
    EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.tbMedComputedLog WHERE IDNum = '7001B'"), 2);
    EXPECT_TRUE(r.allAnswered());
}

TEST(FirstOutPatientWindow, TheHospitalsRvsSearchBeforeApril2009AndACancelledOneChangesNothing) {
    FirstOutPatientFixture f;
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
    EXPECT_EQ(w.lblRUV->text().trimmed(), "45");
    const QString amount = w.lblAmt->text();
    r.expectModal("RvsCodeFinder",
                  [](QDialog& d) { static_cast<hospital::PickListDialog&>(d).cmdCancel->click(); });
    w.cmdRUV->click();
    EXPECT_EQ(w.lblRVS->text(), " 44950");
    EXPECT_EQ(w.lblRUV->text().trimmed(), "45");
    EXPECT_EQ(w.lblAmt->text(), amount);
    EXPECT_TRUE(r.allAnswered());
    closeFirstWithoutAsking(w);
}

TEST(FirstOutPatientWindow, AConfinementInAnotherHospitalMovesTheComputationDownForItsNotice) {
    FirstOutPatientFixture f;
    ScriptedResponder r;
    auto& plain = f.open();
    const int height = plain.heightTwips();
    const int computation = plain.topTwips(plain.Frame2);
    EXPECT_GT(plain.topTwips(plain.Picture2), height);  // out of sight
    closeFirstWithoutAsking(plain);

    f.db().executeScript(R"(
        UPDATE Medicare.tbMedPatient SET MemberNumber = 'M-1' WHERE IDNum = '7001B';
        INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, ConfinementPeriod, HospitalName, OrderNum)
          VALUES ('M-1', '2008-03-01', 'OTHER HOSPITAL', 1);
    )");
    auto& w = f.open();
    EXPECT_EQ(w.heightTwips(), height + 540);
    EXPECT_NEAR(w.topTwips(w.Frame2), computation + 540, 12);
    EXPECT_NEAR(w.topTwips(w.Picture2), computation + 60, 12);
    testing_support::saveScreenshot(w, "frmMedComputationOP_notice");
    // Every resize lays the window out again from the database: repeated, it moves nothing further;
    // once the other hospital's confinement is gone, the notice goes with it.
    const auto resizeAgain = [&w] {
        QResizeEvent e(w.size(), w.size());
        QApplication::sendEvent(&w, &e);
    };
    resizeAgain();
    resizeAgain();
    EXPECT_EQ(w.heightTwips(), height + 540);
    EXPECT_NEAR(w.topTwips(w.Frame2), computation + 540, 12);
    f.db().executeScript("DELETE FROM Medicare.tbPHICOtherHospital;");
    resizeAgain();
    EXPECT_EQ(w.heightTwips(), height);
    EXPECT_NEAR(w.topTwips(w.Frame2), computation, 12);
    EXPECT_GT(w.topTwips(w.Picture2), height);
    closeFirstWithoutAsking(w);
}

// A member type without rates works nothing out. Reached from a type with rates or chosen when the
// window opened, it shows the same shares, none on a registration never computed, not what the
// type before it worked out; taken back to a type with rates, the rates work them out again.
TEST(FirstOutPatientWindow, AMemberTypeWithoutRatesShowsTheSameSharesWhateverTypeCameBefore) {
    for (const bool opened : {true, false}) {
        SCOPED_TRACE(opened ? "opened under it" : "chosen after type 1");
        FirstOutPatientFixture f;
        if (opened) f.db().execute("UPDATE Medicare.tbMedPatient SET MemberType = '4' WHERE IDNum = '7001B'");
        ScriptedResponder r;
        auto& w = f.open();
        w.optOrdinary->setChecked(true);
        if (!opened) w.cmbType->setCurrentIndex(3);
        ASSERT_EQ(w.cmbType->currentIndex(), 3);
        QStringList rows;
        for (int row = 1; row <= 3; ++row) rows << gridCell(w, row, 2);
        EXPECT_EQ(rows.join(u' ').toStdString(), "  ");
        w.cmbType->setCurrentIndex(0);
        rows.clear();
        for (int row = 1; row <= 3; ++row) rows << gridCell(w, row, 2);
        EXPECT_EQ(rows.join(u' ').toStdString(), "1500.00 800.00 1000.00");
        EXPECT_TRUE(r.allAnswered());
        closeFirstWithoutAsking(w);
    }
}
