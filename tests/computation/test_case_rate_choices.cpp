// The choices a clerk makes of a claim's case rates in the case-rate windows, in-patient and
// out-patient alike, and what each leaves: taken off through what the lists and the look-up show,
// never one package in both slots, a repetition only where the package repeats, a retired package
// kept on its claim, the grid left as the case rates spread it, and a credited claim asking
// nothing again.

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
#include "computation/frmMedComputationOPACR.h"
#include "platform/db/ClaimPeople.h"
#include "platform/ui/EntryGrid.h"
#include "shared/BillingLookups.h"
#include "shared/ClaimCaseRates.h"
#include "shared/Money.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

// Named, so that the helpers do not meet those of the other test files compiled in one batch.
namespace case_rate_choices {
namespace {

using computation::frmLookUp;
using computation::frmMedComputationACR;
using computation::frmMedComputationOPACR;
using testing_support::ScriptedResponder;

// The fixture with bills of 9,000.00, 6,000.00, 3,000.00 and 12,000.00 (more than either case
// rate), and the catalogue's empty package kept out of the case-rate lists by its flags, as the
// demo hospital's is. Its out-patient registration 5001B is billed 6,000.00 for drugs, 3,000.00
// for the others and 12,000.00 for the operating room: more than either case rate too.
class Choices : public computation_test::CaseRateWindowFixture {
  public:
    explicit Choices(QString idNum = QStringLiteral("1001")) : idNum_(std::move(idNum)) {
        db().execute("UPDATE Billing.tbBillDailyBill SET Amount = Amount * 3 WHERE RevenueID <> 'FD'");
        db().execute("UPDATE Medicare.Medic_Compensable SET Amount = Amount * 3");
        db().execute("UPDATE Medicare.tbMedPackage SET isACR = 0, isAllowSecondCR = 0 WHERE PackageID = 1");
        if (idNum_ != QLatin1String("5001B")) return;
        db().setClock([] { return QDateTime(QDate(2024, 3, 2), QTime(9, 0)); });
        db().executeScript(R"(
            INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, AccountNum, BillingDate)
              VALUES ('5001B', 'H1', '2024-03-01 08:30:00', 'OPD-77', '2024-03-05 00:00:00');
            INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, ItemID, Amount) VALUES
              ('5001B', 'PH', 'D1', 4500), ('5001B', 'PH', 'D2', 1500), ('5001B', 'LB', 'L1', 3000),
              ('5001B', 'OR', 'O1', 12000);
            INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES ('5001B', 'H1', '1');
            INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, Amount, UserID) VALUES
              ('5001B', 'PH', 'D1', '2', 0, 4500, 'CLERK1'), ('5001B', 'PH', 'D2', '2', 0, 1500, 'CLERK1'),
              ('5001B', 'LB', 'L1', '3', 0, 3000, 'CLERK1'), ('5001B', 'OR', 'O1', '4', 0, 12000, 'CLERK1');
            INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) VALUES ('5001B', 'D1', 'P', 500, 300);
        )");
    }
    QString stored(const char* columns) {
        const db::Recordset a = db().query(
            QStringLiteral("SELECT %1 FROM Medicare.tbMedActual WHERE IDNum = ?").arg(QLatin1String(columns)),
            {idNum_});
        return a.isEmpty() ? QString() : a.at(0, 0).toText();
    }
    const QString& idNum() const { return idNum_; }

  private:
    QString idNum_;
};

// The two case-rate windows, each with its claim, its charge rows (the last before the total) and
// the row of its drugs.
struct InPatient {
    using Window = frmMedComputationACR;
    static constexpr const char* name = "InPatient";
    static constexpr int lastRow = 4, drugsRow = 2;
    static const char* idNum() { return "1001"; }
    static QComboBox* list(Window& w, int slot) { return w.cmbpackage[slot]; }
    static QWidget* closeButton(Window& w) { return w.cmdClose; }
    static void closeQuietly(Window& w) { computation_test::closeQuietly(w); }
};

struct OutPatient {
    using Window = frmMedComputationOPACR;
    static constexpr const char* name = "OutPatient";
    static constexpr int lastRow = 3, drugsRow = 1;
    static const char* idNum() { return "5001B"; }
    static QComboBox* list(Window& w, int slot) { return w.cmbPackage[slot]; }
    static QWidget* closeButton(Window& w) { return w.cmdCancel; }
    static void closeQuietly(Window& w) { computation_test::closeQuietly(w); }
};

template <class K>
typename K::Window& openOn(Choices& f) {
    return f.openWindow<typename K::Window>(QString::fromLatin1(K::idNum()));
}

template <class K>
double rowsTotal(typename K::Window& w) {
    double total = 0;
    for (int r = 1; r <= K::lastRow; ++r) total += computation::cellAmount(w.geCompute->TextMatrix(r, 2));
    return total;
}

// The insurer's and the patient's columns of the charge rows and the total.
template <class K>
QStringList shares(typename K::Window& w) {
    QStringList out;
    for (int row = 1; row <= K::lastRow + 1; ++row)
        out << w.geCompute->TextMatrix(row, 2) + "/" + w.geCompute->TextMatrix(row, 3);
    return out;
}

using computation_test::pickByLookUp;
using computation_test::pickShown;

// Opens the claim, finds pneumonia through the look-up and saves: the claim computed under it.
template <class K>
void computeUnderPneumonia(Choices& f, ScriptedResponder& r) {
    auto& w = openOn<K>(f);
    pickByLookUp(r, w, 0, "PNEU", "PNEUMONIA, UNSPECIFIED ORGANISM");
    w.cmdSave->click();
    ASSERT_TRUE(w.SavedEntry());
}

// The named cases run over both windows: CaseRateChoices/InPatient.* and CaseRateChoices/OutPatient.*.
template <class K>
class CaseRateChoices : public testing::Test {};

using Windows = testing::Types<InPatient, OutPatient>;
TYPED_TEST_SUITE(CaseRateChoices, Windows, computation_test::WindowName);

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
// not a case rate: the second taken off leaves the first spread alone; the first taken off gives the
// claim back the shares of no case rate and keeps the second aside, out of reach and asking
// nothing, until a first stands again beside it.
TYPED_TEST(CaseRateChoices, ACaseRateIsTakenOffThroughWhatItsListAndLookUpShow) {
    using K = TypeParam;
    Choices f(K::idNum());
    ScriptedResponder r;
    auto& w = openOn<K>(f);
    const double withoutCaseRate = rowsTotal<K>(w);
    pickShown<K>(w, 0, "PNEUMONIA");
    pickShown<K>(w, 1, "CESAREAN SECTION");
    EXPECT_DOUBLE_EQ(rowsTotal<K>(w), 20000);
    pickShown<K>(w, 1, "NONE");
    EXPECT_EQ(w.lblCaseRates[1]->text(), "NONE");
    EXPECT_EQ(w.lblPackageAmount->text(), "10,500.00");
    EXPECT_DOUBLE_EQ(rowsTotal<K>(w), 10500);
    pickByLookUp(r, w, 1, {}, "CAESAREAN DELIVERY");
    EXPECT_DOUBLE_EQ(rowsTotal<K>(w), 20000);
    pickByLookUp(r, w, 1, {}, "NONE");
    EXPECT_EQ(w.cmbPackageID[1]->currentText(), "1");
    EXPECT_EQ(w.lblCaseRates[1]->text(), "NONE");
    EXPECT_DOUBLE_EQ(rowsTotal<K>(w), 10500);
    // The second again, then the first taken off in the look-up: the claim asks what it asks
    // without a case rate, and the second waits out of reach.
    pickShown<K>(w, 1, "CESAREAN SECTION");
    const QString second = w.cmbPackageID[1]->currentText();
    pickByLookUp(r, w, 0, {}, "NONE");
    EXPECT_EQ(w.cmbPackageID[1]->currentText(), second);
    EXPECT_FALSE(w.cmdLookPackage[1]->isEnabled());
    EXPECT_FALSE(K::list(w, 1)->isEnabled());
    EXPECT_DOUBLE_EQ(rowsTotal<K>(w), withoutCaseRate);
    EXPECT_TRUE(w.fraCompute[0]->isEnabled());
    // The first picked back: both stand again.
    pickShown<K>(w, 0, "PNEUMONIA");
    EXPECT_DOUBLE_EQ(rowsTotal<K>(w), 20000);
    // Likewise through the list.
    pickShown<K>(w, 0, "NONE");
    EXPECT_EQ(w.cmbPackageID[1]->currentText(), second);
    EXPECT_EQ(w.lblPackageAmount->text(), "0.00");
    EXPECT_DOUBLE_EQ(rowsTotal<K>(w), withoutCaseRate);
    pickShown<K>(w, 0, "PNEUMONIA");
    EXPECT_DOUBLE_EQ(rowsTotal<K>(w), 20000);
    // A second found by its code, then the first taken off and put back: its code and repetitions stand
    // again.
    pickByLookUp(r, w, 1, {}, "CAESAREAN DELIVERY", "3");
    const QString code = w.SecondICDRVS();
    ASSERT_FALSE(code.isEmpty());
    const int times = w.SecondProcMultiplier();
    const double both = rowsTotal<K>(w);
    pickShown<K>(w, 0, "NONE");
    pickShown<K>(w, 0, "PNEUMONIA");
    EXPECT_EQ(w.SecondICDRVS(), code);
    EXPECT_EQ(w.SecondProcMultiplier(), times);
    EXPECT_DOUBLE_EQ(rowsTotal<K>(w), both);
    EXPECT_TRUE(r.allAnswered());
    K::closeQuietly(w);
}

// Neither slot takes the package the other holds, by list or look-up, in either order.
TYPED_TEST(CaseRateChoices, OnePackageIsNeverBothCaseRates) {
    using K = TypeParam;
    Choices f(K::idNum());
    ScriptedResponder r;
    auto& w = openOn<K>(f);
    pickShown<K>(w, 0, "PNEUMONIA");
    r.expectMessage("Already pick as first Case Rate!");
    pickShown<K>(w, 1, "PNEUMONIA");
    EXPECT_NE(w.cmbPackageID[1]->currentText(), "2");
    EXPECT_EQ(w.lblCaseRates[1]->text(), "NONE");
    pickByLookUp(r, w, 1, "PNEU", "PNEUMONIA, UNSPECIFIED ORGANISM", {}, "Already pick as first Case Rate!");
    EXPECT_NE(w.cmbPackageID[1]->currentText(), "2");
    pickShown<K>(w, 1, "CESAREAN SECTION");
    r.expectMessage("Already pick as second Case Rate!");
    pickShown<K>(w, 0, "CESAREAN SECTION");
    EXPECT_EQ(w.cmbPackageID[0]->currentText(), "2");
    EXPECT_EQ(K::list(w, 0)->currentText(), "PNEUMONIA");
    pickByLookUp(r, w, 0, "CES", "CESAREAN DELIVERY ONLY", {}, "Already pick as second Case Rate!");
    EXPECT_EQ(w.cmbPackageID[0]->currentText(), "2");
    EXPECT_DOUBLE_EQ(rowsTotal<K>(w), 20000);
    EXPECT_TRUE(r.allAnswered());
    K::closeQuietly(w);
}

// The save refuses a claim holding one package twice, or a second without a first, before
// storing anything.
TEST(CaseRateChoices, TheSaveRefusesOnePackageTwiceOrASecondWithoutAFirst) {
    Choices f;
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
TYPED_TEST(CaseRateChoices, ARepetitionBelongsToTheCaseRateThatMayRepeat) {
    using K = TypeParam;
    Choices f(K::idNum());
    ScriptedResponder r;
    auto& w = openOn<K>(f);
    pickByLookUp(r, w, 0, "CESAREAN", "CESAREAN DELIVERY ONLY", "3");
    EXPECT_EQ(w.FirstProcMultiplier(), 3);
    pickShown<K>(w, 0, "PNEUMONIA");
    EXPECT_EQ(w.FirstProcMultiplier(), 1);
    EXPECT_EQ(w.lblPackageAmount->text(), "10,500.00");
    EXPECT_DOUBLE_EQ(rowsTotal<K>(w), 10500);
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
    EXPECT_DOUBLE_EQ(rowsTotal<K>(w), 10500);
    w.cmdSave->click();
    ASSERT_TRUE(w.SavedEntry());
    EXPECT_EQ(f.stored("FirstMultiplier || '/' || (ifnull(MedRoomBoard, 0) + MedDrug + MedOthers + MedOR)"),
              "1/10500.0");
    EXPECT_TRUE(r.allAnswered());
}

// A second case rate whose catalogue percentages leave half centavos (50 % of 9,502.25 twice): its
// fee part is 4,751.13 and its hospital part the 4,751.12 left, so the window, the save, the
// case-rate amounts and what the claim's packages are worth (Form II's package amount) ask the
// case rates to the centavo, not 0.01 more.
TYPED_TEST(CaseRateChoices, ASecondCaseRatesPartsAddUpToIt) {
    using K = TypeParam;
    Choices f(K::idNum());
    f.db().execute(
        "INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, MedRoomBoard, HCIPercentage, "
        "PFPercentage, isAllowSecondCR, Status, canMultiple, isACR, IsAllowSlashing, isZBenefit) VALUES "
        "(20, 'HALF CENTAVOS', 9502.25, 4751.12, 4751.13, 50, 50, 1, 1, 0, 1, 0, 0)");
    f.db().execute(
        "INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description, PackageID) VALUES "
        "('A01.0', 'TYPHOID FEVER', 20)");
    ScriptedResponder r;
    auto& w = openOn<K>(f);
    pickByLookUp(r, w, 0, "PNEU", "PNEUMONIA, UNSPECIFIED ORGANISM");
    pickByLookUp(r, w, 1, "TYP", "TYPHOID FEVER");
    EXPECT_EQ(w.lblPackageAmount->text(), "15,251.12");
    EXPECT_EQ(w.lblPF->text(), "9,251.13");
    EXPECT_NEAR(rowsTotal<K>(w), 15251.12, 0.001);
    w.cmdSave->click();
    ASSERT_TRUE(w.SavedEntry());
    EXPECT_EQ(f.stored("printf('%.2f', ifnull(MedRoomBoard, 0) + MedDrug + MedOthers + MedOR) || ' / ' || "
                       "printf('%.2f', FirstICDRVSAmount + SecondICDRVSAmount)"),
              "15251.12 / 15251.12");
    EXPECT_EQ(shared::Money::fromPesos(shared::GetClaimedPackageAmount(f.idNum())).plain(), "24502.25");
    const double fees =
        f.db()
            .query("SELECT total(MedicarePF) FROM Medicare.tbMedDoctors WHERE IDNum = ?", {f.idNum()})
            .at(0, 0)
            .toDouble();
    EXPECT_LE(fees, 9251.13 + 0.001);
    EXPECT_TRUE(r.allAnswered());
}

// A repetition stored beside a package that may not repeat (an earlier release's save) is not
// claimed again: the window shows the package once and its untouched save stores it once.
TYPED_TEST(CaseRateChoices, AStoredRepetitionOfAPackageThatMayNotRepeatIsClaimedOnce) {
    using K = TypeParam;
    Choices f(K::idNum());
    ScriptedResponder r;
    ASSERT_NO_FATAL_FAILURE(computeUnderPneumonia<K>(f, r));
    ASSERT_EQ(f.stored("ifnull(PackageID, '')"), "2");
    f.db().execute("UPDATE Medicare.tbMedPackage SET canMultiple = 0 WHERE PackageID = 2");
    f.db().execute("UPDATE Medicare.tbMedActual SET FirstMultiplier = 3 WHERE IDNum = ?", {f.idNum()});
    auto& w = openOn<K>(f);
    EXPECT_EQ(w.FirstProcMultiplier(), 1);
    EXPECT_EQ(w.lblPackageAmount->text(), "10,500.00");
    w.cmdSave->click();
    ASSERT_TRUE(w.SavedEntry());
    EXPECT_EQ(f.stored("FirstMultiplier"), "1");
    EXPECT_TRUE(r.allAnswered());
}

// A claim an earlier release stored with one package as both case rates opens as stored, and its
// save is refused with words, storing nothing, until the clerk takes the second off in its list. A
// second stored without a first is none: the window shows the second slot empty and its save
// stores no second alone.
TYPED_TEST(CaseRateChoices, AStoredPairThatNoClaimMayHoldIsSavedOnlyOnceMended) {
    using K = TypeParam;
    Choices f(K::idNum());
    ScriptedResponder r;
    ASSERT_NO_FATAL_FAILURE(computeUnderPneumonia<K>(f, r));
    // A site whose buttons a case rate leaves as they are: the save waits for no slashing.
    f.context().settings.SiteCode = "ZURB";
    const char* columns =
        "PackageID || '/' || PackageIDSecondary || ' ' || ifnull(MedRoomBoard, 0) || '/' || MedDrug || "
        "'/' || MedOthers || '/' || MedOR";
    f.db().execute("UPDATE Medicare.tbMedActual SET PackageIDSecondary = PackageID WHERE IDNum = ?",
                   {f.idNum()});
    const QString twice = f.stored(columns);
    {
        auto& w = openOn<K>(f);
        EXPECT_EQ(w.cmbPackageID[1]->currentText(), "2");
        r.expectMessage("both PNEUMONIA: one illness is claimed once");
        w.cmdSave->click();
        EXPECT_FALSE(w.SavedEntry());
        EXPECT_EQ(f.stored(columns), twice);
        pickShown<K>(w, 1, "NONE");
        w.cmdSave->click();
        ASSERT_TRUE(w.SavedEntry());
    }
    EXPECT_TRUE(f.stored(columns).startsWith("2/1 "));
    f.db().execute(
        "UPDATE Medicare.tbMedActual SET PackageID = 1, PackageIDSecondary = (SELECT PackageID FROM "
        "Medicare.tbMedPackage WHERE Package = 'CESAREAN SECTION') WHERE IDNum = ?",
        {f.idNum()});
    auto& w = openOn<K>(f);
    EXPECT_FALSE(db::holdsCaseRate(w.cmbPackageID[1]->currentText()));
    EXPECT_EQ(w.lblCaseRates[1]->text(), "NONE");
    EXPECT_FALSE(K::list(w, 1)->isEnabled());
    w.cmdSave->click();
    ASSERT_TRUE(w.SavedEntry());
    EXPECT_EQ(f.stored("PackageIDSecondary"), "1");
    EXPECT_TRUE(r.allAnswered());
}

// A claim computed under a package the catalogue has since retired shows and keeps it: an
// untouched save stores what it stored; the lists and the look-up no longer offer it.
TYPED_TEST(CaseRateChoices, AClaimKeepsACaseRateTheCatalogueRetired) {
    using K = TypeParam;
    Choices f(K::idNum());
    ScriptedResponder r;
    ASSERT_NO_FATAL_FAILURE(computeUnderPneumonia<K>(f, r));
    const char* columns =
        "PackageID || ' ' || FirstICDRVS || ' ' || FirstICDRVSAmount || ' ' || ifnull(MedRoomBoard, 0) || "
        "'/' || "
        "MedDrug || '/' || MedOthers || '/' || MedOR";
    const QString before = f.stored(columns);
    f.db().execute("UPDATE Medicare.tbMedPackage SET Status = 0 WHERE PackageID = 2");
    auto& w = openOn<K>(f);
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
    auto& again = openOn<K>(f);
    again.cmdLookPackage[0]->click();
    EXPECT_EQ(again.cmbPackageID[0]->currentText(), "2");
    EXPECT_TRUE(r.allAnswered());
    K::closeQuietly(again);
}

// Under a case rate, a click into the grid and out of it, or a share retyped as the same figure,
// leaves every share as the case rates spread it: the rates' ceilings do not cut it.
TYPED_TEST(CaseRateChoices, LeavingTheGridUnderACaseRateKeepsItsSpread) {
    using K = TypeParam;
    Choices f(K::idNum());
    ScriptedResponder r;
    auto& w = openOn<K>(f);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Drugs of 6,000.00 under the caesarean three times: above every drugs ceiling of the rates.
    pickByLookUp(r, w, 0, "CESAREAN", "CESAREAN DELIVERY ONLY", "3");
    const QStringList spread = shares<K>(w);
    EXPECT_EQ(w.geCompute->TextMatrix(K::drugsRow, 2), "6000.00");
    w.geCompute->setFocus();
    QApplication::processEvents();
    w.geCompute->setRow(K::drugsRow);
    w.geCompute->setCol(2);
    for (const QChar ch : QStringLiteral("6000")) {
        QWidget* target = w.geCompute->isEditing()
                              ? w.geCompute->template findChild<QLineEdit*>("entryGridEditor")
                              : static_cast<QWidget*>(w.geCompute);
        QTest::keyClicks(target, QString(ch));
    }
    QTest::keyClick(w.geCompute->template findChild<QLineEdit*>("entryGridEditor"), Qt::Key_Return);
    K::closeButton(w)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(shares<K>(w), spread);
    w.cmdSave->click();
    ASSERT_TRUE(w.SavedEntry());
    EXPECT_DOUBLE_EQ(f.stored("MedDrug").toDouble(), 6000);
    EXPECT_TRUE(r.allAnswered());
}

// A claim without a case rate (its second list shows nothing or "1") keeps its shares through a
// slashing that cuts nothing: no case rate's empty share is spread over it.
TYPED_TEST(CaseRateChoices, AClaimWithoutACaseRateStaysOneThroughASlashing) {
    using K = TypeParam;
    Choices f(K::idNum());
    ScriptedResponder r;
    auto& w = openOn<K>(f);
    EXPECT_FALSE(db::holdsCaseRate(w.cmbPackageID[1]->currentText()));
    if (std::is_same_v<K, InPatient>) {
        EXPECT_EQ(w.cmbPackageID[1]->currentText(), "");
    }
    const QStringList before = shares<K>(w);
    ASSERT_GT(rowsTotal<K>(w), 0);
    computation_test::slashCuttingNothing(w);
    EXPECT_EQ(shares<K>(w), before);
    EXPECT_GT(rowsTotal<K>(w), 0);
    K::closeQuietly(w);
}

// At a site whose buttons a case rate leaves as they are, a case rate picked after the credit memo
// was ticked spreads neither share nor fees: the credited claim asks nothing again. Taken back,
// the memo leaves the claim asking what the case rate chosen under it asks.
TYPED_TEST(CaseRateChoices, ACreditedClaimAsksNothingOfACaseRatePickedAfterItsMemo) {
    using K = TypeParam;
    Choices f(K::idNum());
    f.context().settings.SiteCode = "ZURB";
    // A hospital that slashes: the slashing after the memo is the clerk's.
    f.context().settings.isAllowSlashing = true;
    ScriptedResponder r;
    auto& w = openOn<K>(f);
    pickShown<K>(w, 0, "PNEUMONIA");
    ASSERT_DOUBLE_EQ(rowsTotal<K>(w), 10500);
    r.expectMessage("Are you sure to issue CREDIT MEMO for this patient?", ui::Answer::Yes, "MESSAGE");
    w.chkCM->click();
    ASSERT_TRUE(w.chkCM->isChecked());
    EXPECT_DOUBLE_EQ(rowsTotal<K>(w), 0);
    pickShown<K>(w, 0, "CESAREAN SECTION");
    EXPECT_DOUBLE_EQ(rowsTotal<K>(w), 0);
    pickByLookUp(r, w, 0, "PNEU", "PNEUMONIA, UNSPECIFIED ORGANISM");
    EXPECT_DOUBLE_EQ(rowsTotal<K>(w), 0);
    for (int row = 1; row < w.geDoctor->Rows(); ++row) EXPECT_EQ(w.geDoctor->TextMatrix(row, 3), "") << row;
    // Nor does a slashing run after the memo.
    ASSERT_TRUE(w.cmdSlashing->isEnabled());
    computation_test::slashCuttingNothing(w);
    EXPECT_DOUBLE_EQ(rowsTotal<K>(w), 0);
    // The memo taken back after another case rate was chosen under it: the claim asks what that
    // case rate asks, not the shares the memo credited under the pneumonia.
    pickShown<K>(w, 0, "CESAREAN SECTION");
    EXPECT_DOUBLE_EQ(rowsTotal<K>(w), 0);
    ASSERT_TRUE(w.chkCM->isEnabled());
    w.chkCM->click();
    ASSERT_FALSE(w.chkCM->isChecked());
    EXPECT_EQ(w.lblPackageAmount->text(), "12,000.00");
    EXPECT_DOUBLE_EQ(rowsTotal<K>(w), 12000) << shares<K>(w).join(' ').toStdString();
    EXPECT_TRUE(r.allAnswered());
    K::closeQuietly(w);
}

// A credited claim is saved asking nothing of its packages: every reader of what they ask (Form
// II's total, the payment entry's) reads nothing where the claim's one amount is nothing.
TYPED_TEST(CaseRateChoices, ACreditedClaimIsSavedAskingNothingOfItsPackages) {
    using K = TypeParam;
    Choices f(K::idNum());
    ScriptedResponder r;
    auto& w = openOn<K>(f);
    pickByLookUp(r, w, 0, "PNEU", "PNEUMONIA, UNSPECIFIED ORGANISM");
    r.expectMessage("Are you sure to issue CREDIT MEMO for this patient?", ui::Answer::Yes, "MESSAGE");
    w.chkCM->click();
    ASSERT_TRUE(w.chkCM->isChecked());
    w.txtCM->setText("CM-7");
    w.cmdSave->click();
    ASSERT_TRUE(w.SavedEntry());
    EXPECT_EQ(f.stored("PackageID"), "2");
    EXPECT_EQ(shared::GetClaimedPackageAmount(f.idNum()), 0.0);
    // The eClaims file sends the case rate with the amount Form II asks for it: none.
    const std::vector<shared::ClaimCaseRate> sent = shared::claimCaseRates(shared::conn(), f.idNum());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].packageId, "2");
    EXPECT_EQ(sent[0].amount.toDouble(), 0.0);
    EXPECT_TRUE(r.allAnswered());
}

}  // namespace case_rate_choices

namespace case_rate_choices {
namespace {

// Pneumonia's 10,500.00 saved by SUPER1 spread over a slashing of his that cut nothing (drugs
// 2,100.00 of 6,000.00 billed); the billing clerk's own older copy cuts D1 (drugs 1,500.00 left
// eligible). That copy is a draft beside SUPER1's posted slashing: the clerk's untouched save
// spreads the case rate over what the posted slashing leaves eligible, no share asking more than
// it, the case rate claimed whole, and the drugs as SUPER1 saved them.
TEST(CaseRateChoices, AnUntouchedSaveSpreadsAnotherClerksCaseRateOverThePostedSlashing) {
    Choices f;
    f.context().settings.isAllowSlashing = true;
    ScriptedResponder r;
    computeUnderPneumonia<InPatient>(f, r);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(f.stored("printf('%.2f', MedDrug)"), "2100.00");
    f.db().executeScript(R"(
        INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, Amount, UserID)
          SELECT IDNum, RevenueID, Code, Position, IsCompensable, Amount, 'SUPER1' FROM Medicare.Medic_Compensable
          WHERE IDNum = '1001' AND UserID = 'CLERK1';
        UPDATE Medicare.tbMedActual SET UserID = 'SUPER1' WHERE IDNum = '1001';
        UPDATE Medicare.Medic_Compensable SET IsCompensable = 1 WHERE IDNum = '1001' AND UserID = 'CLERK1' AND Code = 'D1';
    )");
    auto& w = openOn<InPatient>(f);
    ASSERT_TRUE(w.cmdSave->isEnabled());
    w.cmdSave->click();
    ASSERT_TRUE(w.SavedEntry());
    const db::Recordset eligible = f.db().query(
        "SELECT Position, total(Amount) FROM Medicare.Medic_Compensable WHERE IDNum = '1001' AND UserID = 'SUPER1' "
        "AND IsCompensable = 0 GROUP BY Position ORDER BY Position");
    const char* columns[] = {"MedRoomBoard", "MedDrug", "MedOthers", "MedOR"};
    ASSERT_EQ(eligible.recordCount(), 4);
    double total = 0;
    for (int k = 0; k < 4; ++k) {
        const double share = f.stored(columns[k]).toDouble();
        total += share;
        EXPECT_LE(share, eligible.at(k, 1).toDouble() + 0.005) << columns[k];
    }
    EXPECT_NEAR(total, 10500.0, 0.005);
    EXPECT_EQ(f.stored("printf('%.2f', MedDrug)"), "2100.00");
    EXPECT_TRUE(r.allAnswered());
}

}  // namespace
}  // namespace case_rate_choices
