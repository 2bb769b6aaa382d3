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
#include "SlashingHands.h"
#include "adjustments/frmSlashingInfo.h"
#include "computation/computation_store.h"
#include "shared/AppContext.h"
#include "support/SignedIn.h"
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

// Two pharmacy users at their own workstations and a billing clerk, each keeping a copy (first
// design). PHARMA1 cuts PH-1 (it reaches every copy); PHARMA2 ticks "Refresh Slashed Item" and opens
// the slashing, tagging nothing, which gives back every pharmacy user's cut. Sound: no copy keeps
// PH-1 as cut (PHARMA1's own among them), PHARMA1's list shows it billed again, and what each
// user's computation reads as eligible of the drugs agrees with his copy.
class TwoPharmacyUsers : public ::testing::Test, public AdjustmentsFixture {
  protected:
    testing_support::SecondWorkstation pharma1{context(), folder(), QStringLiteral("PHARMA1"),
                                               adjustments::registerAdjustmentProcedures};
    testing_support::SecondWorkstation pharma2{context(), folder(), QStringLiteral("PHARMA2"),
                                               adjustments::registerAdjustmentProcedures};
    FakeOpener opener;
    TwoPharmacyUsers() {
        context().settings.SlashingForm = QStringLiteral("1");
        context().settings.isAllowUserVerification = false;
        shared::PatientRecords().OpenConnection(db().connectionString());
        adjustments::registerAllocationAdjustmentProcedures(db().procedures());
        for (auto* w : {&pharma1, &pharma2}) {
            w->context().settings = context().settings;
            w->at([] { shared::PatientRecords().OpenConnection(shared::conn().connectionString()); });
        }
    }
    void pharmacySlashes(testing_support::SecondWorkstation& at, bool refresh, SlashingHands& hands) {
        at.at([&] {
            const ui::ResponderScope scope(hands);
            auto& entry = adjustments::frmSlashingInfo::instance();
            entry.setIdNum(QStringLiteral("1001"));
            entry.Form_Load();
            entry.ChkRecompute->setChecked(refresh);
            entry.cmdSlashing->click();
        });
    }
    std::string copyRow(const char* user) {
        const db::Recordset rs = db().query(
            "SELECT ifnull((SELECT isCompensable || '/' || printf('%.2f', AmountAllowed) FROM "
            "Medicare.Medic_DumpCompensable WHERE IDNum = '1001' AND UserID = ?1 AND RefNum = 'PH-1'), 'none')",
            {QString::fromLatin1(user)});
        return rs.at(0, 0).toText().toStdString();
    }
    std::string drugsEligibleFor(const char* user) {
        const auto total = computation::store::eligibleAfterSlashing(db(), QStringLiteral("1001"),
                                                                     QStringLiteral("2"), QString::fromLatin1(user));
        return total ? QString::number(*total, 'f', 2).toStdString() : std::string("none");
    }
};

TEST_F(TwoPharmacyUsers, ARefreshThatGivesBackAnothersCutLeavesNoCopyOrListShowingItCut) {
    {
        SlashingHands hands;
        const ui::ResponderScope scope(hands);
        auto& w = adjustments::frmSlashing::instance();
        requestClaim(w, &opener);
        w.Form_Load();
        w.cmdActivate->click();
        w.cmdExit->click();
    }
    {
        SlashingHands cut;
        cut.lines = {QStringLiteral("PH-1")};
        pharmacySlashes(pharma1, false, cut);
    }
    ASSERT_EQ(copyRow("CLERK1"), "1/0.00") << "PHARMA1's cut reached the clerk's copy";
    const std::string pharma1Before = copyRow("PHARMA1");
    SlashingHands refresh;
    pharmacySlashes(pharma2, true, refresh);
    EXPECT_EQ(copyRow("CLERK1"), "0/1500.00");
    EXPECT_NE(copyRow("PHARMA1").substr(0, 2), "1/") << "PHARMA1's own copy before: " << pharma1Before;

    SlashingHands look;
    look.watched = QStringLiteral("PH-1");
    pharmacySlashes(pharma1, false, look);
    ASSERT_TRUE(look.shownCut.has_value()) << look.told.join(u'|').toStdString();
    EXPECT_FALSE(*look.shownCut) << "PHARMA1's list still shows PH-1 cut; his copy: " << copyRow("PHARMA1");
    for (const char* user : {"CLERK1", "PHARMA1", "PHARMA2"}) {
        SCOPED_TRACE(user);
        const std::string row = copyRow(user);
        if (row == "none") continue;
        EXPECT_EQ(drugsEligibleFor(user), "2250.00") << "copy row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(BothDesigns, EndorsedDistribution, ::testing::Values(true, false),
                         [](const auto& i) { return std::string(i.param ? "Newer" : "Earlier"); });

}  // namespace
}  // namespace adjustments_test
