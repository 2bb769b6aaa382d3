// An endorsed account is closed to adjustments on every road that writes its compensable items:
// the distribution window, which the newer computation windows still open once their own save was
// refused by the endorsement, stores no insurer's amount of an item and rebuilds no statement of
// account over it.
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "AdjustmentsFixture.h"
#include "adjustments/AllocationProcedures.h"
#include "adjustments/frmPHICAmount.h"
#include "adjustments/frmPHICAmountNew.h"
#include "computation/frmMedComputationACR.h"
#include "computation/procedures.h"
#include "shared/AppContext.h"
#include "shell/Links.h"
#include "platform/ui/Dialogs.h"
#include "shared/ClaimEndorsement.h"
#include "shared/HospitalComponents.h"
#include <gtest/gtest.h>

namespace adjustments_test {
namespace {

// Every notice OK, every question No; what was said is kept.
class Hands : public ui::Responder {
  public:
    QStringList told;
    ui::Answer message(const ui::MessageRequest& r) override {
        told << r.text;
        return r.buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::No;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog&) override { return QDialog::Rejected; }
};

// CLERK1 slashed the claim (nothing cut) and saved a computation giving the insurer 1000 of the
// drugs, 600 of the others and 3000 of the operating room; billing then endorsed the account.
class EndorsedDistribution : public ::testing::TestWithParam<bool>, public AdjustmentsFixture {
  protected:
    EndorsedDistribution() {
        adjustments::registerAllocationAdjustmentProcedures(db().procedures());
        computation::registerProcedures(db().procedures());
        shared::PatientRecords().OpenConnection(db().connectionString());
        activate(QStringLiteral("CLERK1"));
        db().call(QStringLiteral("Medicare..Medic_AutoComputeCompensable"), {"1001", "CLERK1"});
        db().executeScript(R"(INSERT INTO Medicare.tbMedActual (IDNum, MedDrug, MedOthers, MedOR, UserID)
                              VALUES ('1001', 1000, 600, 3000, 'CLERK1');)");
        db().execute("UPDATE Patient_Data.tbPatient SET InvoiceNumber = 'INV-1001', isAdjust = 0 WHERE IDNum = '1001'");
    }
    // The items' insurer amounts and marks, and the statement of account, as stored.
    std::string stored() {
        const db::Recordset items = db().query(
            "SELECT group_concat(ifnull(PHICAmount, '-') || '/' || ifnull(isDistribute, 0), ' ') FROM "
            "(SELECT PHICAmount, isDistribute FROM Medicare.Medic_Compensable WHERE IDNum = '1001' "
            "ORDER BY RefNum, Position)");
        const db::Recordset soa = db().query(
            "SELECT count(*) || ':' || printf('%.2f', ifnull(sum(PhicAmount), 0)) FROM Medicare.tbMedSOA "
            "WHERE IDNum = '1001'");
        return (items.at(0, 0).toText() + QStringLiteral(" | soa ") + soa.at(0, 0).toText()).toStdString();
    }
};

// The same claim opened from its in-patient case-rate computation window (first design of slashing).
class EndorsedDistributionRoad : public EndorsedDistribution {
  protected:
    EndorsedDistributionRoad() {
        db().executeScript(R"(
            INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES ('1001', 'H1', '1');
            INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, MedRoomBoard, HCIPercentage, PFPercentage,
              isAllowSecondCR, Status, canMultiple, isACR, IsAllowSlashing, isZBenefit) VALUES
              (1, 'NONE', 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0);
            INSERT INTO Medicare.tbMedNewRates (AppliedDate, Type, Category, RoomAndBoard, Drugs, Others) VALUES
              ('2000-01-01 00:00:00', '1', 'O', 800, 2500, 1500), ('2000-01-01 00:00:00', '1', 'I', 1000, 4000, 2000),
              ('2000-01-01 00:00:00', '1', 'C', 1200, 6000, 3000), ('2000-01-01 00:00:00', '1', 'D', 1500, 8000, 4000);
            INSERT INTO Medicare.tbMedNewORRates (AppliedDate, Type, FromRUV, ToRUV, RUVRate) VALUES
              ('2000-01-01 00:00:00', '1', 0, 30, 1500), ('2000-01-01 00:00:00', '1', 31, 80, 3000);
        )");
        db().execute("UPDATE Medicare.tbMedHospital SET ACRFormsImplementationDate = '2025-01-01'");
        auto& s = context().settings;
        s.SlashingForm = QStringLiteral("1");
        s.isAllowUserVerification = false;
        s.isAllowSlashing = true;
        shell::installLinks();
    }
    void TestBody() override {}
};

// The clerk opens the distribution window (either design) on the endorsed claim, presses
// Distribute and Save. Sound: the save is refused with the endorsement's words and nothing of the
// items or the statement changes. Today the amounts and the rebuilt statement are stored.
TEST_P(EndorsedDistribution, SaveIsRefusedWithTheEndorsementsWordsAndStoresNothing) {
    const bool newer = GetParam();
    const std::string before = stored();
    Hands hands;
    const ui::ResponderScope scope(hands);
    auto drive = [&](auto& w) {
        w.setIdNum(QStringLiteral("1001"));
        w.Form_Load();
        w.show();
        ASSERT_GT(w.grdPHICAmount->rowCount(), 0);
        ASSERT_TRUE(w.cmdDistribute->isEnabled());
        w.cmdDistribute->click();
        ASSERT_TRUE(w.cmdSave->isEnabled());
        w.cmdSave->click();
        w.close();
    };
    if (newer)
        drive(adjustments::frmPHICAmountNew::instance());
    else
        drive(adjustments::frmPHICAmount::instance());
    EXPECT_TRUE(hands.told.contains(shared::endorsedMessage())) << "said: " << hands.told.join(u'|').toStdString();
    EXPECT_EQ(stored(), before) << "said: " << hands.told.join(u'|').toStdString();
}

// The road a clerk takes: the case-rate computation window of the endorsed claim, Slashing (its window
// closed untouched), then Distribute. The window's own save is refused with the endorsement's words,
// yet the distribution window opens and its Distribute and Save store the amounts and the
// statement. Sound: nothing of the claim's items or statement changes.
class DistributeHands : public Hands {
  public:
    bool distributionShown = false;
    int showModal(QDialog& d) override {
        if (d.objectName() != QLatin1String("frmPHICAmountNew")) return QDialog::Rejected;
        auto& w = adjustments::frmPHICAmountNew::instance();
        distributionShown = true;
        w.show();
        if (w.cmdDistribute->isEnabled()) w.cmdDistribute->click();
        if (w.cmdSave->isEnabled()) w.cmdSave->click();
        w.close();
        return QDialog::Accepted;
    }
};

TEST_F(EndorsedDistributionRoad, DistributeFromTheComputationWindowStoresNothing) {
    const std::string before = stored();
    DistributeHands hands;
    const ui::ResponderScope scope(hands);
    auto& c = computation::frmMedComputationACR::instance();
    c.setIdNum(QStringLiteral("1001"));
    ASSERT_TRUE(c.Open());
    c.show();
    QApplication::processEvents();
    if (!c.cmdSlashing->isEnabled() && c.optOrdinary->isEnabled()) c.optOrdinary->click();
    if (c.cmdSlashing->isEnabled()) c.cmdSlashing->click();
    QApplication::processEvents();
    ASSERT_TRUE(c.cmdDistribute->isEnabled()) << hands.told.join(u'|').toStdString();
    c.cmdDistribute->click();
    QApplication::processEvents();
    c.blnCloseWithoutPrompt = true;
    c.close();
    QApplication::processEvents();
    EXPECT_TRUE(hands.told.contains(shared::endorsedMessage())) << "said: " << hands.told.join(u'|').toStdString();
    EXPECT_EQ(stored(), before) << "distribution shown: " << hands.distributionShown
                                << "; said: " << hands.told.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothDesigns, EndorsedDistribution, ::testing::Values(true, false),
                         [](const auto& i) { return std::string(i.param ? "Newer" : "Earlier"); });

}  // namespace
}  // namespace adjustments_test
