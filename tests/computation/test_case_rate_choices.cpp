// The choices a clerk makes of a claim's case rates in the in-patient case-rate window, and what
// each leaves: taken off through what the lists and the look-up show, never one package in both
// slots, a repetition only where the package repeats, a retired package kept on its claim, the
// grid left as the case rates spread it, and a credited claim asking nothing again.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "CaseRateWindowFixture.h"
#include "computation/CaseRateLists.h"
#include "computation/ComputationOpenings.h"
#include "computation/ComputationRules.h"
#include "computation/ComputationSave.h"
#include "computation/computation_store.h"
#include "computation/frmLookUp.h"
#include "computation/frmMedComputationACR.h"
#include "platform/db/ClaimPeople.h"
#include "platform/ui/EntryGrid.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

// Named, so that the helpers do not meet those of the other test files compiled in one batch.
namespace case_rate_choices {
namespace {

using computation::frmLookUp;
using computation::frmMedComputationACR;
using testing_support::ScriptedResponder;

// The fixture with bills of 9,000.00, 6,000.00, 3,000.00 and 12,000.00 (more than either case
// rate), and the catalogue's empty package kept out of the case-rate lists by its flags, as the
// demo hospital's is.
class Choices : public computation_test::CaseRateWindowFixture {
  public:
    Choices() {
        db().execute("UPDATE Billing.tbBillDailyBill SET Amount = Amount * 3 WHERE RevenueID <> 'FD'");
        db().execute("UPDATE Medicare.Medic_Compensable SET Amount = Amount * 3");
        db().execute("UPDATE Medicare.tbMedPackage SET isACR = 0, isAllowSecondCR = 0 WHERE PackageID = 1");
    }
    QString stored(const char* columns) {
        const db::Recordset a = db().query(
            QStringLiteral("SELECT %1 FROM Medicare.tbMedActual WHERE IDNum = '1001'").arg(QLatin1String(columns)));
        return a.isEmpty() ? QString() : a.at(0, 0).toText();
    }
};

double rowsTotal(frmMedComputationACR& w) {
    double total = 0;
    for (int r = 1; r <= 4; ++r) total += computation::cellAmount(w.geCompute->TextMatrix(r, 2));
    return total;
}

// Picks, in a slot's list, the entry it shows under that name, as the clerk's click does.
void pickShown(frmMedComputationACR& w, int slot, const QString& name) {
    QComboBox* list = w.cmbpackage[slot];
    const int at = list->findText(name);
    ASSERT_GE(at, 0) << name.toStdString() << " is not shown";
    ASSERT_TRUE(list->isEnabled());
    list->setCurrentIndex(at);
    emit list->activated(at);
}

// Opens the slot's look-up, finds the rows by a description's start, takes the row that shows
// `description` (typing `repetitions` while the row may repeat) and presses Select; with
// `refused` the clerk is told so and cancels.
void pickByLookUp(ScriptedResponder& r, frmMedComputationACR& w, int slot, const QString& search,
                  const QString& description, const QString& repetitions = {}, const char* refused = nullptr) {
    r.expectModal("frmLookUp", [=, &r](QDialog& d) {
        auto& look = static_cast<frmLookUp&>(d);
        look.show();
        if (!search.isEmpty()) look.txtSearch->setText(search);
        int row = -1;
        for (int k = 0; k < look.flxPackage->rowCount(); ++k)
            if (look.flxPackage->item(k, 2) && look.flxPackage->item(k, 2)->text() == description) row = k;
        ASSERT_GE(row, 0) << description.toStdString() << " is not shown";
        look.flxPackage->setCurrentCell(row, 2);
        look.flxPackage_Click();
        if (!repetitions.isEmpty() && look.txtRepitition->isEnabled()) look.txtRepitition->setText(repetitions);
        if (refused) r.expectMessage(refused);
        look.cmdOptions[1]->click();
        if (refused) look.cmdOptions[0]->click();
    });
    w.cmdLookPackage[slot]->click();
}

void closeQuietly(frmMedComputationACR& w) {
    w.blnCloseWithoutPrompt = true;
    w.close();
}

}  // namespace

// A slot is empty whether its id shows "1", "NONE", "0" or nothing; anything else names a case
// rate. The statements that judge a stored id judge it alike, and so do the readers of a slot's
// case-rate amounts: a slot showing "NONE" asks no fee part (it capped the doctors at nothing) and
// no hospital part.
TEST(CaseRateChoices, OneRuleTellsAnEmptySlot) {
    Choices f;
    const struct {
        db::Value stored;
        bool caseRate;
    } cases[] = {{"1", false},  {" 1 ", false}, {"NONE", false},     {"none", false}, {"", false},
                 {"  ", false}, {"0", false},   {db::Null{}, false}, {1, false},      {0, false},
                 {"2", true},   {" 10", true},  {11, true},          {2, true}};
    for (const auto& c : cases) {
        const QString shown = c.stored.toText();
        SCOPED_TRACE("'" + shown.toStdString() + "'");
        EXPECT_EQ(db::holdsCaseRate(shown), c.caseRate);
        const db::Recordset sql = f.db().query(
            QStringLiteral("SELECT %1, %2").arg(db::packageChosenSql("?1"), db::noPackageSql("?1")),
            {c.stored});
        EXPECT_EQ(sql.at(0, 0).toInt64() == 1, c.caseRate);
        EXPECT_EQ(sql.at(0, 1).toInt64() == 1, !c.caseRate);
    }
    for (const char* none : {"NONE", "", "0", "1"}) {
        SCOPED_TRACE(none);
        EXPECT_FALSE(
            computation::store::caseRateFeePart({QString::fromLatin1(none), "1"}, {1, 1}).has_value());
        EXPECT_FALSE(
            computation::store::caseRateHospitalPart({QString::fromLatin1(none), "1"}, {1, 1}).has_value());
    }
    EXPECT_GT(computation::store::caseRateFeePart({"2", "NONE"}, {1, 1}).value_or(0), 0);
    EXPECT_DOUBLE_EQ(computation::store::caseRateHospitalPart({"2", "NONE"}, {1, 1}).value_or(0),
                     computation::store::caseRateHospitalPart({"2", "1"}, {1, 1}).value_or(-1));
}

// Each slot offers "NONE" in its list and its look-up, though the catalogue's empty package is
// not a case rate: the second taken off leaves the first spread alone; the first taken off takes
// the second with it and gives the claim back the shares of no case rate.
TEST(CaseRateChoices, ACaseRateIsTakenOffThroughWhatItsListAndLookUpShow) {
    Choices f;
    ScriptedResponder r;
    auto& w = f.open();
    const double withoutCaseRate = rowsTotal(w);
    pickShown(w, 0, "PNEUMONIA");
    pickShown(w, 1, "CESAREAN SECTION");
    EXPECT_DOUBLE_EQ(rowsTotal(w), 20000);
    pickShown(w, 1, "NONE");
    EXPECT_EQ(w.lblCaseRates[1]->text(), "NONE");
    EXPECT_EQ(w.lblPackageAmount->text(), "10,500.00");
    EXPECT_DOUBLE_EQ(rowsTotal(w), 10500);
    pickByLookUp(r, w, 1, {}, "CAESAREAN DELIVERY");
    EXPECT_DOUBLE_EQ(rowsTotal(w), 20000);
    pickByLookUp(r, w, 1, {}, "NONE");
    EXPECT_EQ(w.cmbPackageID[1]->currentText(), "1");
    EXPECT_EQ(w.lblCaseRates[1]->text(), "NONE");
    EXPECT_DOUBLE_EQ(rowsTotal(w), 10500);
    // The second again, then the first taken off in the look-up: nothing of either stays.
    pickShown(w, 1, "CESAREAN SECTION");
    pickByLookUp(r, w, 0, {}, "NONE");
    EXPECT_EQ(w.cmbPackageID[1]->currentText(), "1");
    EXPECT_EQ(w.lblCaseRates[1]->text(), "NONE");
    EXPECT_FALSE(w.cmdLookPackage[1]->isEnabled());
    EXPECT_FALSE(w.cmbpackage[1]->isEnabled());
    EXPECT_DOUBLE_EQ(rowsTotal(w), withoutCaseRate);
    EXPECT_TRUE(w.fraCompute[0]->isEnabled());
    // Likewise through the list.
    pickShown(w, 0, "PNEUMONIA");
    pickShown(w, 1, "CESAREAN SECTION");
    pickShown(w, 0, "NONE");
    EXPECT_EQ(w.cmbPackageID[1]->currentText(), "1");
    EXPECT_EQ(w.lblPackageAmount->text(), "0.00");
    EXPECT_DOUBLE_EQ(rowsTotal(w), withoutCaseRate);
    // A second found by its code, then the first taken off: neither its code nor its repetitions stay.
    pickShown(w, 0, "PNEUMONIA");
    pickByLookUp(r, w, 1, {}, "CAESAREAN DELIVERY", "3");
    ASSERT_FALSE(w.SecondICDRVS().isEmpty());
    pickShown(w, 0, "NONE");
    EXPECT_EQ(w.SecondICDRVS(), "");
    EXPECT_EQ(w.SecondProcMultiplier(), 1);
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

// Neither slot takes the package the other holds, by list or look-up, in either order; the save
// refuses a claim holding one package twice, or a second without a first, before storing anything.
TEST(CaseRateChoices, OnePackageIsNeverBothCaseRates) {
    Choices f;
    ScriptedResponder r;
    auto& w = f.open();
    pickShown(w, 0, "PNEUMONIA");
    r.expectMessage("Already pick as first Case Rate!");
    pickShown(w, 1, "PNEUMONIA");
    EXPECT_NE(w.cmbPackageID[1]->currentText(), "2");
    EXPECT_EQ(w.lblCaseRates[1]->text(), "NONE");
    pickByLookUp(r, w, 1, "PNEU", "PNEUMONIA, UNSPECIFIED ORGANISM", {}, "Already pick as first Case Rate!");
    EXPECT_NE(w.cmbPackageID[1]->currentText(), "2");
    pickShown(w, 1, "CESAREAN SECTION");
    r.expectMessage("Already pick as second Case Rate!");
    pickShown(w, 0, "CESAREAN SECTION");
    EXPECT_EQ(w.cmbPackageID[0]->currentText(), "2");
    EXPECT_EQ(w.cmbpackage[0]->currentText(), "PNEUMONIA");
    pickByLookUp(r, w, 0, "CES", "CESAREAN DELIVERY ONLY", {}, "Already pick as second Case Rate!");
    EXPECT_EQ(w.cmbPackageID[0]->currentText(), "2");
    EXPECT_DOUBLE_EQ(rowsTotal(w), 20000);
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);

    computation::SaveInput twice;
    twice.idNum = twice.admissionNumber = "1001";
    twice.caseRates = true;
    twice.packageId = {"2", "2"};
    twice.multiplier = {1, 1};
    EXPECT_TRUE(computation::caseRatePairRefusal(twice).contains("both PNEUMONIA"));
    const computation::SaveResult result = computation::saveComputation(twice);
    EXPECT_EQ(result.outcome, computation::SaveOutcome::Failed);
    EXPECT_TRUE(result.message.contains("one illness is claimed once"));
    twice.packageId = {"1", "10"};
    EXPECT_TRUE(computation::caseRatePairRefusal(twice).contains("without a 1st Case Rate"));
    twice.packageId = {"2", "10"};
    EXPECT_EQ(computation::caseRatePairRefusal(twice), QString());
    EXPECT_EQ(f.stored("count(*)"), "0");
}

// A repetition belongs to the package it was typed for: a pick in the list starts from one, and a
// repetition typed on a package that repeats is not carried to one that does not.
TEST(CaseRateChoices, ARepetitionBelongsToTheCaseRateThatMayRepeat) {
    Choices f;
    ScriptedResponder r;
    auto& w = f.open();
    pickByLookUp(r, w, 0, "CESAREAN", "CESAREAN DELIVERY ONLY", "3");
    EXPECT_EQ(w.FirstProcMultiplier(), 3);
    pickShown(w, 0, "PNEUMONIA");
    EXPECT_EQ(w.FirstProcMultiplier(), 1);
    EXPECT_EQ(w.lblPackageAmount->text(), "10,500.00");
    EXPECT_DOUBLE_EQ(rowsTotal(w), 10500);
    // 3 typed on the caesarean's row, then the pneumonia's row taken.
    r.expectModal("frmLookUp", [](QDialog& d) {
        auto& look = static_cast<frmLookUp&>(d);
        look.show();
        look.txtSearch->setText("C");
        look.flxPackage->setCurrentCell(0, 2);
        look.flxPackage_Click();
        ASSERT_TRUE(look.txtRepitition->isEnabled());
        look.txtRepitition->setText("3");
        look.txtSearch->setText("PNEU");
        look.flxPackage->setCurrentCell(0, 2);
        look.flxPackage_Click();
        look.cmdOptions[1]->click();
    });
    w.cmdLookPackage[0]->click();
    EXPECT_EQ(w.FirstProcMultiplier(), 1);
    EXPECT_EQ(w.lblPF->text(), "4,500.00");
    EXPECT_DOUBLE_EQ(rowsTotal(w), 10500);
    w.cmdSave->click();
    ASSERT_TRUE(w.SavedEntry());
    EXPECT_EQ(f.stored("FirstMultiplier || '/' || (MedRoomBoard + MedDrug + MedOthers + MedOR)"), "1/10500.0");
    EXPECT_TRUE(r.allAnswered());
}

// A claim computed under a package the catalogue has since retired shows and keeps it: an
// untouched save stores what it stored; the lists and the look-up no longer offer it.
// A repetition stored beside a package that may not repeat (an earlier release's save) is not
// claimed again: the window shows the package once and its untouched save stores it once.
TEST(CaseRateChoices, AStoredRepetitionOfAPackageThatMayNotRepeatIsClaimedOnce) {
    Choices f;
    ScriptedResponder r;
    {
        auto& w = f.open();
        pickByLookUp(r, w, 0, "PNEU", "PNEUMONIA, UNSPECIFIED ORGANISM");
        w.cmdSave->click();
        ASSERT_TRUE(w.SavedEntry());
    }
    ASSERT_EQ(f.stored("ifnull(PackageID, '')"), "2");
    f.db().execute("UPDATE Medicare.tbMedPackage SET canMultiple = 0 WHERE PackageID = 2");
    f.db().execute("UPDATE Medicare.tbMedActual SET FirstMultiplier = 3 WHERE IDNum = '1001'");
    auto& w = f.open();
    EXPECT_EQ(w.FirstProcMultiplier(), 1);
    EXPECT_EQ(w.lblPackageAmount->text(), "10,500.00");
    w.cmdSave->click();
    ASSERT_TRUE(w.SavedEntry());
    EXPECT_EQ(f.stored("FirstMultiplier"), "1");
    EXPECT_TRUE(r.allAnswered());
}

TEST(CaseRateChoices, AClaimKeepsACaseRateTheCatalogueRetired) {
    Choices f;
    ScriptedResponder r;
    {
        auto& w = f.open();
        pickByLookUp(r, w, 0, "PNEU", "PNEUMONIA, UNSPECIFIED ORGANISM");
        w.cmdSave->click();
        ASSERT_TRUE(w.SavedEntry());
    }
    const char* columns =
        "PackageID || ' ' || FirstICDRVS || ' ' || FirstICDRVSAmount || ' ' || MedRoomBoard || '/' || MedDrug || "
        "'/' || MedOthers || '/' || MedOR";
    const QString before = f.stored(columns);
    f.db().execute("UPDATE Medicare.tbMedPackage SET Status = 0 WHERE PackageID = 2");
    auto& w = f.open();
    EXPECT_EQ(w.lblCaseRates[0]->text(), "PNEUMONIA");
    EXPECT_EQ(w.cmbPackageID[0]->currentText(), "2");
    EXPECT_EQ(w.lblPackageAmount->text(), "10,500.00");
    EXPECT_LT(w.cmbPackageID[0]->findText("2"), 0);
    EXPECT_LT(w.cmbPackageID[1]->findText("2"), 0);
    w.cmdSave->click();
    ASSERT_TRUE(w.SavedEntry());
    EXPECT_EQ(f.stored(columns), before);
    EXPECT_TRUE(before.startsWith("2 J18.9 10500"));
    r.expectModal("frmLookUp", [](QDialog& d) {
        auto& look = static_cast<frmLookUp&>(d);
        look.show();
        look.txtSearch->setText("PNEU");
        EXPECT_EQ(look.flxPackage->item(0, 0), nullptr);
        look.cmdOptions[0]->click();
    });
    auto& again = f.open();
    again.cmdLookPackage[0]->click();
    EXPECT_EQ(again.cmbPackageID[0]->currentText(), "2");
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(again);
}

// Under a case rate, a click into the grid and out of it, or a share retyped as the same figure,
// leaves every share as the case rates spread it: the rates' ceilings do not cut it.
TEST(CaseRateChoices, LeavingTheGridUnderACaseRateKeepsItsSpread) {
    Choices f;
    ScriptedResponder r;
    auto& w = f.open();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Drugs of 6,000.00 under the caesarean three times: above every drugs ceiling of the rates.
    pickByLookUp(r, w, 0, "CESAREAN", "CESAREAN DELIVERY ONLY", "3");
    QStringList spread;
    for (int row = 1; row <= 5; ++row) spread << w.geCompute->TextMatrix(row, 2) + "/" + w.geCompute->TextMatrix(row, 3);
    EXPECT_EQ(w.geCompute->TextMatrix(2, 2), "6000.00");
    w.geCompute->setFocus();
    QApplication::processEvents();
    w.geCompute->setRow(2);
    w.geCompute->setCol(2);
    for (const QChar ch : QStringLiteral("6000")) {
        QWidget* target = w.geCompute->isEditing() ? w.geCompute->findChild<QLineEdit*>("entryGridEditor")
                                                   : static_cast<QWidget*>(w.geCompute);
        QTest::keyClicks(target, QString(ch));
    }
    QTest::keyClick(w.geCompute->findChild<QLineEdit*>("entryGridEditor"), Qt::Key_Return);
    w.cmdClose->setFocus();
    QApplication::processEvents();
    QStringList after;
    for (int row = 1; row <= 5; ++row) after << w.geCompute->TextMatrix(row, 2) + "/" + w.geCompute->TextMatrix(row, 3);
    EXPECT_EQ(after, spread);
    w.cmdSave->click();
    ASSERT_TRUE(w.SavedEntry());
    EXPECT_DOUBLE_EQ(f.stored("MedDrug").toDouble(), 6000);
    EXPECT_TRUE(r.allAnswered());
}

// A claim without a case rate (its second list shows nothing, not "1") keeps its shares through a
// slashing that cuts nothing: no case rate's empty share is spread over it.
TEST(CaseRateChoices, AClaimWithoutACaseRateStaysOneThroughASlashing) {
    Choices f;
    ScriptedResponder r;
    auto& w = f.open();
    EXPECT_EQ(w.cmbPackageID[1]->currentText(), "");
    QStringList before;
    for (int row = 1; row <= 4; ++row) before << w.geCompute->TextMatrix(row, 2);
    ASSERT_GT(rowsTotal(w), 0);
    computation::openings().slashing = [](const computation::SlashingRequest&, bool& viewingOnly) {
        viewingOnly = false;
        return true;
    };
    w.cmdSlashing->click();
    computation::openings().slashing = nullptr;
    QStringList after;
    for (int row = 1; row <= 4; ++row) after << w.geCompute->TextMatrix(row, 2);
    EXPECT_EQ(after, before);
    EXPECT_GT(rowsTotal(w), 0);
    closeQuietly(w);
}

// At a site whose buttons a case rate leaves as they are, a case rate picked after the credit memo
// was ticked spreads neither share nor fees: the credited claim asks nothing again.
TEST(CaseRateChoices, ACreditedClaimAsksNothingOfACaseRatePickedAfterItsMemo) {
    Choices f;
    f.context().settings.SiteCode = "ZURB";
    ScriptedResponder r;
    auto& w = f.open();
    pickShown(w, 0, "PNEUMONIA");
    ASSERT_DOUBLE_EQ(rowsTotal(w), 10500);
    r.expectMessage("Are you sure to issue CREDIT MEMO for this patient?", ui::Answer::Yes, "MESSAGE");
    w.chkCM->click();
    ASSERT_TRUE(w.chkCM->isChecked());
    EXPECT_DOUBLE_EQ(rowsTotal(w), 0);
    pickShown(w, 0, "CESAREAN SECTION");
    EXPECT_DOUBLE_EQ(rowsTotal(w), 0);
    pickByLookUp(r, w, 0, "PNEU", "PNEUMONIA, UNSPECIFIED ORGANISM");
    EXPECT_DOUBLE_EQ(rowsTotal(w), 0);
    for (int row = 1; row < w.geDoctor->Rows(); ++row) EXPECT_EQ(w.geDoctor->TextMatrix(row, 3), "") << row;
    // Nor does a slashing run after the memo.
    computation::openings().slashing = [](const computation::SlashingRequest&, bool& viewingOnly) {
        viewingOnly = false;
        return true;
    };
    ASSERT_TRUE(w.cmdSlashing->isEnabled());
    w.cmdSlashing->click();
    computation::openings().slashing = nullptr;
    EXPECT_DOUBLE_EQ(rowsTotal(w), 0);
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

}  // namespace case_rate_choices
