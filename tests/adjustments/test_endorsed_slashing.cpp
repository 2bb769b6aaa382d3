// A claim whose account is endorsed is closed to adjustments: no road of its slashing windows changes
// what its stored computation was worked out from. Opening its computation window deletes nothing
// of a clerk's slashing, an allowance is refused before it is written, and another user is told
// the account is endorsed rather than to view a slashing nobody may change. The distribution
// window stores no insurer's amount of its items and rebuilds no statement of account over them.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

#include "AdjustmentsFixture.h"
#include "SlashingHands.h"
#include "adjustments/frmNewSlashing.h"
#include "adjustments/frmOverMedicationNew.h"
#include "adjustments/frmPHICAmount.h"
#include "adjustments/frmPHICAmountNew.h"
#include "adjustments/frmSlashing.h"
#include "computation/frmMedComputationACR.h"
#include "computation/inpatient_second/frmMedComputationNew.h"
#include "computation/procedures.h"
#include "shell/Links.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/ClaimEndorsement.h"
#include "shared/HospitalComponents.h"
#include <gtest/gtest.h>

namespace adjustments_test {
namespace {

// A clerk cuts PH-1 in his slashing (each design that keeps a copy a user) and leaves the claim's
// computation unsaved; the hospital's billing endorses the account. Opening the claim's computation
// window again changes nothing of a slashing on an account closed to adjustments: his cut stands.
class EndorsedOpening : public ::testing::TestWithParam<const char*>, public AdjustmentsFixture {
  protected:
    FakeOpener opener;
    EndorsedOpening() {
        seedComputationOfTheClaim();
        db().execute("UPDATE Medicare.tbMedHospital SET ACRFormsImplementationDate = '2025-01-01'");
        auto& s = context().settings;
        s.SlashingForm = QString::fromLatin1(GetParam());
        s.isAllowUserVerification = false;
        s.isAllowSlashing = true;
        shell::installLinks();
    }
    // CLERK1's copy row of PH-1 (cut mark, allowed quantity and amount) and his eligible total.
    std::string allowance() {
        const db::Recordset rs = db().query(
            "SELECT (SELECT isCompensable || '/' || printf('%.2f/%.2f', QtyAllowed, AmountAllowed) FROM "
            "Medicare.Medic_DumpCompensable WHERE IDNum = '1001' AND UserID = 'CLERK1' AND RefNum = 'PH-1'), "
            "(SELECT printf('%.2f', sum(Amount)) FROM Medicare.Medic_Compensable WHERE IDNum = '1001' AND "
            "UserID = 'CLERK1' AND ifnull(IsCompensable, 0) = 0)");
        return (rs.at(0, 0).toText() + u' ' + rs.at(0, 1).toText()).toStdString();
    }
    std::string clerksLine() {
        const db::Recordset rs = db().query(
            "SELECT isCompensable || '/' || printf('%.2f', AmountAllowed) FROM Medicare.Medic_DumpCompensable "
            "WHERE IDNum = '1001' AND UserID = 'CLERK1' AND RefNum = 'PH-1'");
        return rs.isEmpty() ? std::string("none") : rs.at(0, 0).toText().toStdString();
    }
};

TEST_P(EndorsedOpening, KeepsTheClerksSlashing) {
    {
        SlashingHands hands;
        hands.lines = {QStringLiteral("PH-1")};
        const ui::ResponderScope scope(hands);
        adjustments::SlashingDialog& w =
            std::string(GetParam()) == "3"
                ? static_cast<adjustments::SlashingDialog&>(adjustments::frmNewSlashing::instance())
                : adjustments::frmSlashing::instance();
        requestClaim(w, &opener);
        w.Form_Load();
        w.cmdActivate->click();
        tagRow(w, QStringLiteral("PH-1"));
        if (std::string(GetParam()) == "3") static_cast<adjustments::frmNewSlashing&>(w).cmdSave->click();
    }
    const std::string cut = clerksLine();
    ASSERT_EQ(cut.substr(0, 2), "1/") << "the clerk's cut";
    db().execute("UPDATE Patient_Data.tbPatient SET InvoiceNumber = 'INV-1001', isAdjust = 0 WHERE IDNum = '1001'");

    SlashingHands hands;
    const ui::ResponderScope scope(hands);
    auto& w = computation::frmMedComputationNew::instance();
    w.setIdNum(QStringLiteral("1001"));
    if (w.Open()) {
        w.show();
        QApplication::processEvents();
        w.blnCloseWithoutPrompt = true;
        w.close();
        QApplication::processEvents();
    }
    EXPECT_EQ(clerksLine(), cut) << "said: " << hands.told.join(u'|').toStdString();
}

class UpdateChargesHands : public AnswersNo {
  public:
    std::function<void(QDialog&)> slashing;
    int showModal(QDialog& d) override {
        if (d.objectName() == QLatin1String("frmNewSlashing")) {
            if (slashing) slashing(d);
            return QDialog::Rejected;
        }
        if (d.objectName() != QLatin1String("frmOverMedicationNew")) return QDialog::Rejected;
        auto& w = adjustments::frmOverMedicationNew::instance();
        w.show();
        int line = -1;
        for (int r = 0; r < w.grdMedication->rowCount(); ++r)
            if (w.grdMedication->item(r, 9) && w.grdMedication->item(r, 9)->text() == QLatin1String("PH-1"))
                line = r;
        if (line < 0) return QDialog::Rejected;
        w.grdMedication->setCurrentCell(line, 7);
        w.grdMedication_EnterCell();
        if (!w.txtEntry->isVisible() || !w.txtEntry->isEnabled()) return QDialog::Rejected;
        w.txtEntry->selectAll();
        QTest::keyClicks(w.txtEntry, QStringLiteral("1"));
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        if (w.cmdUpdate->isEnabled()) w.cmdUpdate->click();
        w.close();
        return QDialog::Accepted;
    }
};

// The third design: the clerk slashes the claim from its computation window (ACTIVATE, Save) and
// saves the computation; the hospital's billing endorses the account. Reopened by him, the
// slashing window is in his editing mode and offers "Update Charges"; the over-medication window
// it opens takes a quantity typed for PH-1 and "Update/&Exit". The account is closed to
// adjustments: the allowance is refused with the endorsement's words, and neither his copy nor his
// compensable items (what the stored computation was worked out from) change.
TEST_P(EndorsedOpening, UpdateChargesIsRefusedAndChangesNoAllowance) {
    if (std::string(GetParam()) != "3") GTEST_SKIP() << "Update Charges waits for ACTIVATE in this design";
    adjustments::openings().overMedicationNew = [](const QString& userID, const QString& idNum) {
        auto& w = adjustments::frmOverMedicationNew::instance();
        w.setUserID(userID);
        w.setIdNum(idNum);
        w.Show();
        return true;
    };
    {
        UpdateChargesHands hands;
        hands.slashing = [](QDialog&) {
            auto& w = adjustments::frmNewSlashing::instance();
            if (w.cmdActivate->isVisibleTo(&w) && w.cmdActivate->isEnabled()) w.cmdActivate->click();
            w.cmdSave->click();
            w.cmdExit->click();
        };
        const ui::ResponderScope scope(hands);
        auto& c = computation::frmMedComputationNew::instance();
        c.setIdNum(QStringLiteral("1001"));
        ASSERT_TRUE(c.Open());
        c.show();
        QApplication::processEvents();
        if (!c.cmdSlashing->isEnabled() && c.optOrdinary->isEnabled()) c.optOrdinary->click();
        ASSERT_TRUE(c.cmdSlashing->isEnabled());
        c.cmdSlashing->click();
        QApplication::processEvents();
        ASSERT_TRUE(c.cmdSave->isEnabled());
        c.cmdSave->click();
        QApplication::processEvents();
        c.blnCloseWithoutPrompt = true;
        c.close();
        QApplication::processEvents();
        ASSERT_FALSE(db().query("SELECT 1 FROM Medicare.tbMedActual WHERE IDNum = '1001' AND UserID = 'CLERK1'")
                         .isEmpty())
            << "the clerk's computation saved: " << hands.told.join(u'|').toStdString();
    }
    const std::string saved = allowance();
    ASSERT_EQ(saved.substr(0, 15), "0/3.00/1500.00 ") << saved;
    db().execute("UPDATE Patient_Data.tbPatient SET InvoiceNumber = 'INV-1001', isAdjust = 0 WHERE IDNum = '1001'");

    UpdateChargesHands hands;
    bool offered = false;
    hands.slashing = [&](QDialog&) {
        auto& w = adjustments::frmNewSlashing::instance();
        offered = w.cmdUpdate->isVisibleTo(&w) && w.cmdUpdate->isEnabled();
        if (offered) w.cmdUpdate->click();
        w.cmdExit->click();
    };
    const ui::ResponderScope scope(hands);
    auto& w = adjustments::frmNewSlashing::instance();
    requestClaim(w, &opener);
    w.Show();
    ASSERT_TRUE(offered) << hands.told.join(u'|').toStdString();
    EXPECT_EQ(allowance(), saved) << hands.told.join(u'|').toStdString();
    EXPECT_TRUE(hands.told.join(u'|').contains(QLatin1String("already been endorsed")))
        << hands.told.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Designs, EndorsedOpening, ::testing::Values("1", "3"),
                         [](const ::testing::TestParamInfo<const char*>& row) {
                             return std::string("Design") + row.param;
                         });

// The claim's computation window at this workstation: Refresh ticked where `refresh` and the box is
// on, Slashing pressed where the clerk can press it (the case type clicked where it opens off), the
// slashing window worked by `hands`, then Save where `save` and it is on. Whether it saved.
bool inComputationWindow(SlashingHands& hands, bool refresh, bool save) {
    const ui::ResponderScope scope(hands);
    auto& c = computation::frmMedComputationNew::instance();
    c.setIdNum(QStringLiteral("1001"));
    if (!c.Open()) return false;
    c.show();
    QApplication::processEvents();
    if (!c.cmdSlashing->isEnabled() && c.optOrdinary->isEnabled()) c.optOrdinary->click();
    if (c.cmdSlashing->isEnabled()) {
        if (refresh && c.ChkRecompute->isEnabled() && c.ChkRecompute->isVisible()) c.ChkRecompute->setChecked(true);
        c.cmdSlashing->click();
        QApplication::processEvents();
    }
    bool saved = false;
    if (save && c.cmdSave->isEnabled()) {
        saved = true;
        c.cmdSave->click();
        QApplication::processEvents();
    }
    c.blnCloseWithoutPrompt = true;
    c.close();
    QApplication::processEvents();
    return saved;
}

// CLERK1 cuts LB-1 and saves the claim's computation; the hospital's billing endorses the account.
// SUPER1 opens the claim's computation window and slashes it, with Refresh ticked (where the design
// offers it) and without, declining to view the posted items and pressing ACTIVATE. Each is refused
// before anything is deleted, and what he is told is that the account is closed to adjustments
// (the endorsement's words), not to open the slashing again and view it, which leads nowhere.
class EndorsedAnotherUser : public EndorsedOpening {
  protected:
    testing_support::SecondWorkstation super1{context(), folder(), QStringLiteral("SUPER1"), registerAll};
    static void registerAll(db::ProcedureRegistry& r) {
        adjustments::registerAdjustmentProcedures(r);
        adjustments::registerAllocationAdjustmentProcedures(r);
        computation::registerProcedures(r);
    }
    EndorsedAnotherUser() {
        super1.context().settings = context().settings;
        super1.at([] {
            shared::PatientRecords().OpenConnection(shared::conn().connectionString());
            shared::ClaimRecord().Connect(shared::conn().connectionString());
            shell::installLinks();
        });
    }
    std::string slashing() {
        return db()
            .query("SELECT group_concat(K, ' ') FROM (SELECT UserID || ':' || RefNum || '=' || ifnull(isCompensable, 0) "
                   "AS K FROM Medicare.Medic_DumpCompensable WHERE IDNum = '1001' ORDER BY K)")
            .at(0, 0)
            .toText()
            .toStdString();
    }
};

TEST_P(EndorsedAnotherUser, IsToldTheAccountIsEndorsedAndNothingIsDeleted) {
    {
        SlashingHands hands;
        hands.lines = {QStringLiteral("LB-1")};
        ASSERT_TRUE(inComputationWindow(hands, false, true)) << hands.told.join(u'|').toStdString();
    }
    db().execute("UPDATE Patient_Data.tbPatient SET InvoiceNumber = 'INV-1001', isAdjust = 0 WHERE IDNum = '1001'");
    const std::string before = slashing();
    ASSERT_FALSE(before.empty());
    // The third design's computation windows keep their Refresh box off.
    const std::vector<bool> roads = std::string(GetParam()) == "3" ? std::vector<bool>{false}
                                                                    : std::vector<bool>{true, false};
    for (bool refresh : roads) {
        SCOPED_TRACE(refresh ? "Refresh ticked" : "Refresh clear");
        SlashingHands hands;
        super1.at([&] { inComputationWindow(hands, refresh, false); });
        EXPECT_EQ(slashing(), before);
        EXPECT_TRUE(hands.told.join(u'|').contains(QLatin1String("already been endorsed")))
            << hands.told.join(u'|').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Designs, EndorsedAnotherUser, ::testing::Values("1", "3"),
                         [](const ::testing::TestParamInfo<const char*>& row) {
                             return std::string("Design") + row.param;
                         });

// Every notice OK, every question No. The distribution window, once shown, is distributed and
// saved where its buttons are on.
class DistributionHands : public AnswersNo {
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

// CLERK1 slashed the claim (nothing cut) and saved a computation giving the insurer 1000 of the
// drugs, 600 of the others and 3000 of the operating room; billing then endorsed the account.
class EndorsedDistribution : public EndorsedOpening {
  protected:
    EndorsedDistribution() {
        computedByClerk1();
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

// The distribution window of either generation (the earlier one saves as the newer does), opened
// on the endorsed claim: Distribute, then Save. The save is refused with the endorsement's words,
// and nothing of the items or the statement changes.
TEST_P(EndorsedDistribution, SaveInEitherWindowIsRefusedWithTheEndorsementsWordsAndStoresNothing) {
    const std::string before = stored();
    auto drive = [&](adjustments::frmPHICAmountNew& w, const char* window) {
        SCOPED_TRACE(window);
        DistributionHands hands;
        const ui::ResponderScope scope(hands);
        w.setIdNum(QStringLiteral("1001"));
        w.Form_Load();
        w.show();
        ASSERT_GT(w.grdPHICAmount->rowCount(), 0);
        ASSERT_TRUE(w.cmdDistribute->isEnabled());
        w.cmdDistribute->click();
        ASSERT_TRUE(w.cmdSave->isEnabled());
        w.cmdSave->click();
        w.close();
        EXPECT_TRUE(hands.told.contains(shared::endorsedMessage())) << "said: " << hands.told.join(u'|').toStdString();
        EXPECT_EQ(stored(), before) << "said: " << hands.told.join(u'|').toStdString();
    };
    drive(adjustments::frmPHICAmountNew::instance(), "newer window");
    drive(adjustments::frmPHICAmount::instance(), "earlier window");
}

// The road a clerk takes: the claim's case-rate computation window, Slashing (its window closed
// untouched), then Distribute. The window's own save is refused by the endorsement and the
// distribution window still opens; its Distribute and Save store nothing of the claim's items or
// statement.
TEST_P(EndorsedDistribution, DistributeFromTheCaseRateWindowStoresNothing) {
    const std::string before = stored();
    DistributionHands hands;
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

// The clerk distributed and saved before billing endorsed the account. Reopened, the window's
// Part 3 & 4 saves nothing of an untouched grid, so the endorsement does not stop its print.
TEST_P(EndorsedDistribution, PartsThreeAndFourOfAnUntouchedWindowStillPrint) {
    db().execute("UPDATE Patient_Data.tbPatient SET InvoiceNumber = NULL WHERE IDNum = '1001'");
    auto& w = adjustments::frmPHICAmountNew::instance();
    {
        DistributionHands hands;
        const ui::ResponderScope scope(hands);
        w.setIdNum(QStringLiteral("1001"));
        w.Form_Load();
        w.show();
        w.cmdDistribute->click();
        w.cmdSave->click();
        ASSERT_TRUE(hands.told.contains(QStringLiteral("Successfully saved! Do you want to exit?")))
            << hands.told.join(u'|').toStdString();
        w.close();
    }
    db().execute("UPDATE Patient_Data.tbPatient SET InvoiceNumber = 'INV-1001' WHERE IDNum = '1001'");
    const std::string before = stored();
    struct PrintHands : DistributionHands {
        QStringList shown;
        int showModal(QDialog& d) override {
            shown << d.objectName();
            return QDialog::Rejected;
        }
    } hands;
    const ui::ResponderScope scope(hands);
    w.setIdNum(QStringLiteral("1001"));
    w.Form_Load();
    w.show();
    ASSERT_TRUE(w.cmdPart34->isEnabled());
    w.cmdPart34->click();
    EXPECT_TRUE(hands.shown.contains(QStringLiteral("frmView"))) << "said: " << hands.told.join(u'|').toStdString();
    EXPECT_EQ(stored(), before);
    w.close();
}

INSTANTIATE_TEST_SUITE_P(Designs, EndorsedDistribution, ::testing::Values("1", "3"),
                         [](const ::testing::TestParamInfo<const char*>& row) {
                             return std::string("Design") + row.param;
                         });

}  // namespace
}  // namespace adjustments_test
