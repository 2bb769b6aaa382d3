// What a case rate or a cataract answer taken back leaves of the claim (its commands, shares, case
// rates, doctors' fees and items), and what a save leaves of the items a claim's shares were
// distributed over in each clerk's own slashing: driven through the windows as a clerk drives them,
// on a small claim of each window. The demo's claims walked alike are in
// test_case_rate_taken_back_demo.cpp, a credit memo taken back in test_case_rate_taken_back_memo.cpp.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <functional>
#include <iostream>
#include <type_traits>

#include "CaseRateTakenBack.h"
#include "CaseRateWindowFixture.h"
#include "SiteDemo.h"
#include "computation/CaseRateLists.h"
#include "computation/ComputationOpenings.h"
#include "computation/ComputationRules.h"
#include "computation/frmLookUp.h"
#include "computation/frmMedComputationACR.h"
#include "computation/frmMedComputationOPACR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "shared/BillingLookups.h"
#include "support/ClerkReach.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

namespace case_rate_taken_back {
namespace {

using computation::frmLookUp;
using computation::frmMedComputationACR;
using computation::frmMedComputationOPACR;
using testing_support::ScriptedResponder;

// The case-rate fixture (bills larger than either case rate) with one doctor on each claim: the
// in-patient 1001's surgeon D1 billed 5,000.00 at an insurer fee of 2,400.00, the out-patient
// 5001B's physician D1 billed 500.00 at 300.00.
class Claims : public computation_test::CaseRateWindowFixture {
  public:
    explicit Claims(const QString& idNum) : idNum_(idNum) {
        db().execute("UPDATE Billing.tbBillDailyBill SET Amount = Amount * 3 WHERE RevenueID <> 'FD'");
        db().execute("UPDATE Medicare.Medic_Compensable SET Amount = Amount * 3");
        db().execute("UPDATE Medicare.tbMedPackage SET isACR = 0, isAllowSecondCR = 0 WHERE PackageID = 1");
        // The doctors' actual fees may be corrected in the computation windows, as at the demo hospital.
        context().settings.isAllowUpdateDoctorPF = true;
        db().execute("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) VALUES "
                     "('1001', 'D1', 'S', 5000, 2400)");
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
              ('5001B', 'LB', 'L1', '3', 0, 3000, 'CLERK1'), ('5001B', 'OR', 'O1', '12000', 0, 12000, 'CLERK1');
            INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) VALUES ('5001B', 'D1', 'P', 500, 300);
        )");
        db().execute("UPDATE Medicare.Medic_Compensable SET Position = '4' WHERE IDNum = '5001B' AND Code = 'O1'");
    }
    QString storedFee() {
        const db::Recordset rs = db().query(
            "SELECT printf('%.2f', MedicarePF) FROM Medicare.tbMedDoctors WHERE IDNum = ? AND DocCode = 'D1'",
            {idNum_});
        return rs.isEmpty() ? QString() : rs.at(0, 0).toText();
    }
    QString storedActualFee() {
        const db::Recordset rs = db().query(
            "SELECT printf('%.2f', ActualPF) FROM Medicare.tbMedDoctors WHERE IDNum = ? AND DocCode = 'D1'",
            {idNum_});
        return rs.isEmpty() ? QString() : rs.at(0, 0).toText();
    }
    const QString& idNum() const { return idNum_; }
    // What a save stored of the claim: shares, case rates with their repetitions and codes, the
    // cataract flag, the doctors' fees, those kept beside a case rate, and the items' shares.
    std::string storedClaim() { return case_rate_taken_back_record::storedClaimRecord(db(), idNum_); }

  private:
    QString idNum_;
};

struct InPatient {
    using Window = frmMedComputationACR;
    static constexpr const char* name = "InPatient";
    static const char* idNum() { return "1001"; }
    static QComboBox* list(Window& w, int slot) { return w.cmbpackage[slot]; }
    static QWidget* outside(Window& w) { return w.cmdClose; }
    static QRadioButton* cataract(Window& w, bool yes) { return w.optCataract[yes ? 0 : 1]; }
};
// The out-patient window shows its own pair of cataract answers in the case-rate frame.
struct OutPatient {
    using Window = frmMedComputationOPACR;
    static constexpr const char* name = "OutPatient";
    static const char* idNum() { return "5001B"; }
    static QComboBox* list(Window& w, int slot) { return w.cmbPackage[slot]; }
    static QWidget* outside(Window& w) { return w.cmdCancel; }
    static QRadioButton* cataract(Window& w, bool yes) { return w.optCataract[yes ? 3 : 2]; }
};

// The clerk answers Yes to each question and Ok to each notice, and remembers what he was told.
class Clerk : public ScriptedResponder {
  public:
    QStringList told;
    ui::Answer message(const ui::MessageRequest& request) override {
        told << request.text;
        return request.buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::Yes;
    }
};

template <class K>
typename K::Window& openOn(Claims& f) {
    return f.openWindow<typename K::Window>(QString::fromLatin1(K::idNum()));
}

using computation_test::closeQuietly;
using computation_test::pickByLookUp;
using computation_test::pickShown;

// Types a figure into a cell of the doctors' grid, as the clerk does, and leaves the grid.
template <class K>
void typeDoctorCell(typename K::Window& w, int row, int col, const QString& figure) {
    ui::EntryGrid* g = w.geDoctor;
    g->setFocus();
    QApplication::processEvents();
    g->setRow(row);
    g->setCol(col);
    for (const QChar ch : figure) {
        QWidget* target = g->isEditing() ? g->findChild<QLineEdit*>("entryGridEditor") : static_cast<QWidget*>(g);
        QTest::keyClicks(target, QString(ch));
    }
    if (auto* editor = g->findChild<QLineEdit*>("entryGridEditor"); editor && g->isEditing())
        QTest::keyClick(editor, Qt::Key_Return);
    K::outside(w)->setFocus();
    QApplication::processEvents();
}

template <class K>
int doctorRow(typename K::Window& w) {
    for (int r = 1; r < w.geDoctor->Rows(); ++r)
        if (w.geDoctor->TextMatrix(r, 0).trimmed() == QLatin1String("D1")) return r;
    return -1;
}

// Save waits for a slashing on a claim whose case rate was taken off: the clerk slashes, cutting
// nothing.
template <class W>
void slashIfSaveWaits(W& w) {
    if (w.cmdSave->isEnabled() || !w.cmdSlashing->isEnabled()) return;
    computation_test::slashCuttingNothing(w);
}

// The clerk saves the claim: by Save, slashing first where Save waits for it; where neither is
// offered (an out-patient claim saved under a case rate, at a hospital that slashes, opens with
// Part 3 and 4 alone), by Part 3 and 4, which saves before it prints.
template <class W>
void saveAsTheClerkCan(ScriptedResponder& r, W& w) {
    if (!w.cmdSave->isEnabled() && !w.cmdSlashing->isEnabled()) {
        ASSERT_TRUE(w.cmdPrint34->isEnabled());
        r.expectModal("frmView", [](QDialog&) {});
        w.cmdPrint34->click();
        EXPECT_TRUE(r.allAnswered());
        return;
    }
    slashIfSaveWaits(w);
    w.cmdSave->click();
}

using case_rate_taken_back_record::commandsShown;

// The claim computed and saved under pneumonia, found by its code, with the caesarean (found by
// its code too) as its second case rate where `second`; a third package, dengue, is offered.
template <class K>
void computeUnderCaseRates(Claims& f, ScriptedResponder& r, bool second) {
    f.db().execute("INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, MedRoomBoard, HCIPercentage, "
                   "PFPercentage, isAllowSecondCR, Status, canMultiple, isACR, IsAllowSlashing, isZBenefit) "
                   "VALUES (11, 'DENGUE FEVER', 10000, 3000, 7000, 50, 50, 1, 1, 0, 1, 0, 0)");
    auto& w = openOn<K>(f);
    pickByLookUp(r, w, 0, "PNEU", "PNEUMONIA, UNSPECIFIED ORGANISM");
    if (second) pickByLookUp(r, w, 1, "CES", "CESAREAN DELIVERY ONLY");
    ASSERT_TRUE(w.cmdSave->isEnabled());
    w.cmdSave->click();
    ASSERT_TRUE(w.SavedEntry());
    closeQuietly(w);
}

// The claim as `open` makes and opens it, saved untouched; then made again, walked through `steps` and
// saved: the window shows the commands of its opening again, and the save stores what the untouched
// save stored. `shown` reads what else the window showed untouched, which `held` holds the walked
// window to before its save.
template <class K>
void expectWalkSavedAsUntouched(const std::function<typename K::Window&(Claims&, Clerk&)>& open,
                                const std::function<void(Clerk&, typename K::Window&)>& steps,
                                const std::function<QString(typename K::Window&)>& shown = {},
                                const std::function<void(typename K::Window&, const QString&)>& held = {}) {
    std::string untouched, commands;
    QString shownUntouched;
    {
        Claims f(QString::fromLatin1(K::idNum()));
        Clerk r;
        auto& w = open(f, r);
        if (::testing::Test::HasFatalFailure()) return;
        commands = commandsShown(w);
        if (shown) shownUntouched = shown(w);
        slashIfSaveWaits(w);
        w.cmdSave->click();
        ASSERT_TRUE(w.SavedEntry());
        untouched = f.storedClaim();
        closeQuietly(w);
    }
    Claims f(QString::fromLatin1(K::idNum()));
    Clerk r;
    auto& w = open(f, r);
    if (::testing::Test::HasFatalFailure()) return;
    steps(r, w);
    if (held) held(w, shownUntouched);
    EXPECT_EQ(commandsShown(w), commands);
    slashIfSaveWaits(w);
    w.cmdSave->click();
    ASSERT_TRUE(w.SavedEntry()) << r.told.join(u'|').toStdString();
    EXPECT_EQ(f.storedClaim(), untouched);
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

template <class K>
class TakenBack : public testing::Test {};
using Windows = testing::Types<InPatient, OutPatient>;
TYPED_TEST_SUITE(TakenBack, Windows, computation_test::WindowName);

}  // namespace

// A doctor's actual fee typed lower while a case rate stands, then the case rate taken back
// ("NONE", in the list or the look-up): the fee he held before the case rate (2,400.00 in-patient,
// 300.00 out-patient) comes back held to what he now bills (200.00), shown and stored, as the same
// actual fee typed on the claim without a case rate holds it.
TYPED_TEST(TakenBack, AFeeGivenBackWithTheCaseRateTakenOffIsHeldToTheDoctorsBill) {
    using K = TypeParam;
    {
        // The twin: the same actual fee typed with no case rate picked holds the fee to it.
        Claims f(QString::fromLatin1(K::idNum()));
        Clerk r;
        auto& w = openOn<K>(f);
        const int row = doctorRow<K>(w);
        ASSERT_GT(row, 0);
        typeDoctorCell<K>(w, row, 2, "200");
        EXPECT_EQ(w.geDoctor->TextMatrix(row, 3), "200.00");
        closeQuietly(w);
    }
    for (const bool byLookUp : {false, true}) {
        SCOPED_TRACE(byLookUp ? "NONE by look-up" : "NONE in the list");
        Claims f(QString::fromLatin1(K::idNum()));
        Clerk r;
        auto& w = openOn<K>(f);
        const int row = doctorRow<K>(w);
        ASSERT_GT(row, 0);
        const QString before = w.geDoctor->TextMatrix(row, 3);
        ASSERT_GT(computation::cellAmount(before), 200) << before.toStdString();
        pickByLookUp(r, w, 0, "PNEU", "PNEUMONIA, UNSPECIFIED ORGANISM");
        typeDoctorCell<K>(w, row, 2, "200");
        ASSERT_EQ(computation::cellAmount(w.geDoctor->TextMatrix(row, 2)), 200);
        EXPECT_LE(computation::cellAmount(w.geDoctor->TextMatrix(row, 3)), 200);
        if (byLookUp)
            pickByLookUp(r, w, 0, {}, "NONE");
        else
            pickShown<K>(w, 0, "NONE");
        EXPECT_LE(computation::cellAmount(w.geDoctor->TextMatrix(row, 3)), 200)
            << "fee " << w.geDoctor->TextMatrix(row, 3).toStdString() << " beside actual "
            << w.geDoctor->TextMatrix(row, 2).toStdString();
        slashIfSaveWaits(w);
        w.cmdSave->click();
        ASSERT_TRUE(w.SavedEntry());
        EXPECT_LE(f.storedFee().toDouble(), 200) << f.storedFee().toStdString();
        EXPECT_EQ(f.storedActualFee(), "200.00");
        closeQuietly(w);
    }
}

// The same through the fees kept beside a stored case rate: the claim saved under a case rate, the
// doctor's actual fee corrected to 200.00 at a later opening, then the case rate taken off ("NONE"):
// the fee kept of before (2,400.00 in-patient, 300.00 out-patient) comes back held to the doctor's
// bill, shown and stored.
TYPED_TEST(TakenBack, AFeeKeptBesideAStoredCaseRateIsHeldToTheDoctorsBillWhenGivenBack) {
    using K = TypeParam;
    Claims f(QString::fromLatin1(K::idNum()));
    Clerk r;
    {
        auto& w = openOn<K>(f);
        pickByLookUp(r, w, 0, "PNEU", "PNEUMONIA, UNSPECIFIED ORGANISM");
        w.cmdSave->click();
        ASSERT_TRUE(w.SavedEntry());
    }
    auto& w = openOn<K>(f);
    const int row = doctorRow<K>(w);
    ASSERT_GT(row, 0);
    typeDoctorCell<K>(w, row, 2, "200");
    ASSERT_EQ(computation::cellAmount(w.geDoctor->TextMatrix(row, 2)), 200);
    pickShown<K>(w, 0, "NONE");
    EXPECT_LE(computation::cellAmount(w.geDoctor->TextMatrix(row, 3)), 200) << w.geDoctor->TextMatrix(row, 3).toStdString();
    slashIfSaveWaits(w);
    w.cmdSave->click();
    ASSERT_TRUE(w.SavedEntry());
    EXPECT_LE(f.storedFee().toDouble(), 200) << f.storedFee().toStdString();
    closeQuietly(w);
}

// Another clerk (CLERK2, at his workstation) slashed the claim in a copy of his own and distributed
// the shares over it; the signed-in clerk (CLERK1) has his own slashing, distributed too, and saves
// the claim untouched. The untouched save should leave every item as the two clerks distributed
// it, and rebuild CLERK1's statement of account from his items as he distributed them.
TEST(TakenBack, AnUntouchedSaveKeepsTheItemsDistributedInTheClerksOwnSlashing) {
    Claims f(QStringLiteral("1001"));
    f.context().settings.isAllowSlashing = true;
    f.context().settings.isAllowDistributeSlashing = true;
    Clerk r;
    {
        auto& w = f.open();
        pickByLookUp(r, w, 0, "PNEU", "PNEUMONIA, UNSPECIFIED ORGANISM");
        w.cmdSave->click();
        ASSERT_TRUE(w.SavedEntry());
    }
    const db::Recordset shares =
        f.db().query("SELECT MedDrug, MedOthers, MedOR FROM Medicare.tbMedActual WHERE IDNum = '1001'");
    ASSERT_FALSE(shares.isEmpty());
    const double drugs = shares.at(0, 0).toDouble();
    ASSERT_GT(drugs, 0);
    // Each clerk's copy distributed as Distribute leaves it: every item of a category its part of
    // the category's share (each share here is 35% of its category's bill, 10,500.00 of 30,000.00).
    f.db().execute("UPDATE Medicare.Medic_Compensable SET isDistribute = 1, PHICAmount = round(Amount * 0.35, 2) "
                   "WHERE IDNum = '1001' AND Position IN ('2', '3', '4')");
    f.db().execute("INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, "
                   "Amount, UserID, isDistribute, PHICAmount) SELECT IDNum, RevenueID, Code, Position, "
                   "IsCompensable, Amount, 'CLERK2', isDistribute, PHICAmount FROM Medicare.Medic_Compensable "
                   "WHERE IDNum = '1001' AND UserID = 'CLERK1'");
    const auto items = [&f] {
        const db::Recordset rs = f.db().query(
            "SELECT UserID || ' ' || Code || ' ' || printf('%.2f', ifnull(PHICAmount, 0)) FROM "
            "Medicare.Medic_Compensable WHERE IDNum = '1001' AND Position IN ('2', '3', '4') ORDER BY UserID, "
            "Position, Code");
        QStringList out;
        for (int i = 0; i < rs.recordCount(); ++i) out << rs.at(i, 0).toText();
        return out.join(u'|').toStdString();
    };
    const std::string distributed = items();
    ASSERT_EQ(distributed,
              "CLERK1 D1 1575.00|CLERK1 D2 525.00|CLERK1 L1 1050.00|CLERK1 O1 4200.00|"
              "CLERK2 D1 1575.00|CLERK2 D2 525.00|CLERK2 L1 1050.00|CLERK2 O1 4200.00");
    {
        auto& w = f.open();
        w.cmdSave->click();
        ASSERT_TRUE(w.SavedEntry());
    }
    // Counted together, the two copies would seem to carry each share twice over, and the save would
    // spread each share again across both, wiping CLERK2's items.
    EXPECT_EQ(items(), distributed);
    const db::Recordset soa = f.db().query(
        "SELECT group_concat(ItemID || ' ' || printf('%.2f', PhicAmount), '|') FROM (SELECT * FROM "
        "Medicare.tbMedSOA WHERE IDNum = '1001' AND RevenueID = 'PH' ORDER BY ItemID)");
    EXPECT_EQ(soa.at(0, 0).toText().toStdString(), "D1 1575.00|D2 525.00") << "statement of account's drugs";
}

// The cataract answer the clerk changes and sets back, once or twice, gives back the commands of
// before the change (a Save the claim's case rate had ready is ready again; a Slashing it did not
// ask waits again), or, with a case rate changed and picked back between, those the pick left (a
// pick taken back leaves the commands as before it: the set-back then gives those of before the
// change); at a hospital that slashes or not. The save stores what an untouched save of the claim stores.
TYPED_TEST(TakenBack, ACataractAnswerSetBackGivesBackTheCommandsOfBefore) {
    using K = TypeParam;
    struct Case {
        bool slashes;         // the hospital slashes
        int rounds;           // the answer changed and set back, so many times
        bool caseRateBetween;  // dengue picked and pneumonia picked back between
    };
    for (const Case c : {Case{false, 1, false}, Case{true, 1, false}, Case{true, 2, true}, Case{false, 1, true}}) {
        SCOPED_TRACE(std::string(c.slashes ? "slashing" : "no slashing") + " x" + std::to_string(c.rounds) +
                     (c.caseRateBetween ? " with a case rate picked back between" : ""));
        std::string untouched, before;
        {
            Claims f(QString::fromLatin1(K::idNum()));
            f.context().settings.isAllowSlashing = c.slashes;
            Clerk r;
            ASSERT_NO_FATAL_FAILURE(computeUnderCaseRates<K>(f, r, false));
            auto& w = openOn<K>(f);
            before = commandsShown(w);
            saveAsTheClerkCan(r, w);
            ASSERT_TRUE(w.SavedEntry()) << before << " " << r.told.join(u'|').toStdString();
            untouched = f.storedClaim();
            closeQuietly(w);
        }
        Claims f(QString::fromLatin1(K::idNum()));
        f.context().settings.isAllowSlashing = c.slashes;
        Clerk r;
        ASSERT_NO_FATAL_FAILURE(computeUnderCaseRates<K>(f, r, false));
        auto& w = openOn<K>(f);
        ASSERT_EQ(commandsShown(w), before);
        for (int round = 0; round < c.rounds; ++round) {
            ASSERT_TRUE(K::cataract(w, true)->isEnabled());
            K::cataract(w, true)->click();
            const std::string changed = commandsShown(w);
            // A case rate picked since sets the commands for the choices standing: the answer set
            // back keeps them. Picked back, it leaves them as the change left them.
            std::string expected = before;
            if (c.caseRateBetween) {
                pickShown<K>(w, 0, "DENGUE FEVER");
                pickShown<K>(w, 0, "PNEUMONIA");
                if (commandsShown(w) != changed) expected = commandsShown(w);
            }
            K::cataract(w, false)->click();
            EXPECT_EQ(commandsShown(w), expected) << "round " << round + 1;
        }
        saveAsTheClerkCan(r, w);
        ASSERT_TRUE(w.SavedEntry());
        EXPECT_EQ(f.storedClaim(), untouched);
        closeQuietly(w);
    }
}

// A fee typed under the claim's case rates, then the first taken off and another picked in its
// place: the typed fee belonged to the case rates that stood, and the new one gives the doctor its
// fee part, as picking it straight away does.
TYPED_TEST(TakenBack, AnotherCaseRatePickedAfterNoneGivesItsOwnFeePart) {
    using K = TypeParam;
    QString spread;
    {
        Claims f(QString::fromLatin1(K::idNum()));
        Clerk r;
        ASSERT_NO_FATAL_FAILURE(computeUnderCaseRates<K>(f, r, true));
        auto& w = openOn<K>(f);
        pickShown<K>(w, 0, "DENGUE FEVER");
        spread = w.geDoctor->TextMatrix(doctorRow<K>(w), 3);
        closeQuietly(w);
    }
    Claims f(QString::fromLatin1(K::idNum()));
    Clerk r;
    ASSERT_NO_FATAL_FAILURE(computeUnderCaseRates<K>(f, r, true));
    auto& w = openOn<K>(f);
    const int row = doctorRow<K>(w);
    ASSERT_GT(row, 0);
    typeDoctorCell<K>(w, row, 3, "250");
    pickShown<K>(w, 0, "NONE");
    pickShown<K>(w, 0, "DENGUE FEVER");
    EXPECT_EQ(w.geDoctor->TextMatrix(row, 3), spread);
    EXPECT_NE(computation::cellAmount(spread), 250);
    closeQuietly(w);
}

// Every choice of a case rate taken back, in either slot, by list or look-up, leaves the claim as
// it was: the commands of its opening, and a save storing what an untouched save stores (shares,
// case rates and their codes, the cataract flag, the doctors' fees and the items). The second
// case rate is kept while the first is none, and stands again with the first picked back.
TYPED_TEST(TakenBack, AChoiceTakenBackSavesWhatAnUntouchedSaveStores) {
    using K = TypeParam;
    using W = typename K::Window;
    struct Walk {
        const char* name;
        int computed;  // case rates the claim was saved under first: none, pneumonia, and the caesarean
        std::function<void(Clerk&, W&)> steps;
        bool feeTyped = false;  // the doctor's insurer fee typed (250.00) as the claim opens
    };
    const Walk walks[] = {
        {"a fee typed, then a pick and NONE in the list", 0,
         [](Clerk&, W& w) {
             pickShown<K>(w, 0, "PNEUMONIA");
             pickShown<K>(w, 0, "NONE");
         },
         true},
        {"a fee typed, then the first NONE and back in the list", 2,
         [](Clerk&, W& w) {
             pickShown<K>(w, 0, "NONE");
             pickShown<K>(w, 0, "PNEUMONIA");
         },
         true},
        {"a fee typed, then the first changed in the list and picked back by look-up", 2,
         [](Clerk& r, W& w) {
             pickShown<K>(w, 0, "DENGUE FEVER");
             pickByLookUp(r, w, 0, "PNEU", "PNEUMONIA, UNSPECIFIED ORGANISM");
         },
         true},

        {"a pick and NONE in the list", 0,
         [](Clerk&, W& w) {
             pickShown<K>(w, 0, "PNEUMONIA");
             pickShown<K>(w, 0, "NONE");
         }},
        {"a pick and NONE by look-up", 0,
         [](Clerk& r, W& w) {
             pickByLookUp(r, w, 0, "PNEU", "PNEUMONIA, UNSPECIFIED ORGANISM");
             pickByLookUp(r, w, 0, {}, "NONE");
         }},
        {"a second picked and NONE in the list", 1,
         [](Clerk&, W& w) {
             pickShown<K>(w, 1, "CESAREAN SECTION");
             pickShown<K>(w, 1, "NONE");
         }},
        {"a second picked and NONE by look-up", 1,
         [](Clerk& r, W& w) {
             pickByLookUp(r, w, 1, "CES", "CESAREAN DELIVERY ONLY");
             pickByLookUp(r, w, 1, {}, "NONE");
         }},
        {"the first NONE and back in the list", 2,
         [](Clerk&, W& w) {
             pickShown<K>(w, 0, "NONE");
             pickShown<K>(w, 0, "PNEUMONIA");
         }},
        {"the first NONE and back by look-up, twice", 2,
         [](Clerk& r, W& w) {
             for (int k = 0; k < 2; ++k) {
                 pickByLookUp(r, w, 0, {}, "NONE");
                 pickByLookUp(r, w, 0, "PNEU", "PNEUMONIA, UNSPECIFIED ORGANISM");
             }
         }},
        {"the second NONE and back in the list", 2,
         [](Clerk&, W& w) {
             pickShown<K>(w, 1, "NONE");
             pickShown<K>(w, 1, "CESAREAN SECTION");
         }},
        {"the second NONE and back by look-up", 2,
         [](Clerk& r, W& w) {
             pickByLookUp(r, w, 1, {}, "NONE");
             pickByLookUp(r, w, 1, "CES", "CESAREAN DELIVERY ONLY");
         }},
        {"the first changed and picked back", 2,
         [](Clerk&, W& w) {
             pickShown<K>(w, 0, "DENGUE FEVER");
             pickShown<K>(w, 0, "PNEUMONIA");
         }},
        {"the second changed in the list and picked back by look-up", 2,
         [](Clerk& r, W& w) {
             pickShown<K>(w, 1, "DENGUE FEVER");
             pickByLookUp(r, w, 1, "CES", "CESAREAN DELIVERY ONLY");
         }},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.name);
        const auto opened = [&](Claims& f, Clerk& r) -> W& {
            if (walk.computed > 0) computeUnderCaseRates<K>(f, r, walk.computed > 1);
            W& w = openOn<K>(f);
            if (walk.feeTyped) {
                const int row = doctorRow<K>(w);
                EXPECT_GT(row, 0);
                typeDoctorCell<K>(w, row, 3, "250");
                EXPECT_EQ(computation::cellAmount(w.geDoctor->TextMatrix(row, 3)), 250);
            }
            return w;
        };
        expectWalkSavedAsUntouched<K>(opened, walk.steps);
    }
}

namespace {

// The claim computed and saved under a caesarean section, a package that may repeat, found by its
// code in the look-up with `times` repetitions typed: as the first case rate (`slot` 0), or as the
// second beside pneumonia (`slot` 1). Dengue, which may not repeat, is offered besides.
template <class K>
void computeRepeated(Claims& f, ScriptedResponder& r, int slot, int times) {
    f.db().execute(
        "INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, MedRoomBoard, HCIPercentage, "
        "PFPercentage, isAllowSecondCR, Status, canMultiple, isACR, IsAllowSlashing, isZBenefit) "
        "VALUES (11, 'DENGUE FEVER', 10000, 3000, 7000, 50, 50, 1, 1, 0, 1, 0, 0)");
    auto& w = openOn<K>(f);
    if (slot == 1) pickByLookUp(r, w, 0, "PNEU", "PNEUMONIA, UNSPECIFIED ORGANISM");
    pickByLookUp(r, w, slot, "CES", "CESAREAN DELIVERY ONLY", QString::number(times));
    ASSERT_EQ(slot == 0 ? w.FirstProcMultiplier() : w.SecondProcMultiplier(), times);
    ASSERT_TRUE(w.cmdSave->isEnabled());
    w.cmdSave->click();
    ASSERT_TRUE(w.SavedEntry());
    closeQuietly(w);
}

}  // namespace

// A case rate that stands with repetitions (a caesarean section twice), taken off or changed and
// then picked back in its list, stands again with its repetitions, in either slot: the window shows
// its amounts as before, and the save stores what an untouched save stores (shares, repetitions,
// doctors' fees and the fees kept beside the case rate). Picked back by look-up, it stands with the
// repetitions the clerk types there.
TYPED_TEST(TakenBack, ARepeatedCaseRatePickedBackStandsWithItsRepetitions) {
    using K = TypeParam;
    using W = typename K::Window;
    struct Walk {
        const char* name;
        int slot;  // the caesarean's slot
        std::function<void(Clerk&, W&)> steps;
    };
    const Walk walks[] = {
        {"the first NONE and back in the list", 0,
         [](Clerk&, W& w) {
             pickShown<K>(w, 0, "NONE");
             pickShown<K>(w, 0, "CESAREAN SECTION");
         }},
        {"the first changed, NONE, and picked back in the list", 0,
         [](Clerk&, W& w) {
             pickShown<K>(w, 0, "DENGUE FEVER");
             pickShown<K>(w, 0, "NONE");
             pickShown<K>(w, 0, "CESAREAN SECTION");
         }},
        {"the first changed by look-up and picked back in the list", 0,
         [](Clerk& r, W& w) {
             pickByLookUp(r, w, 0, "PNEU", "PNEUMONIA, UNSPECIFIED ORGANISM");
             pickShown<K>(w, 0, "CESAREAN SECTION");
         }},
        {"the first NONE in the list and back by look-up, its repetitions typed", 0,
         [](Clerk& r, W& w) {
             pickShown<K>(w, 0, "NONE");
             pickByLookUp(r, w, 0, "CES", "CESAREAN DELIVERY ONLY", "2");
         }},
        {"the second NONE and back in the list", 1,
         [](Clerk&, W& w) {
             pickShown<K>(w, 1, "NONE");
             pickShown<K>(w, 1, "CESAREAN SECTION");
         }},
        {"the second changed and picked back in the list", 1,
         [](Clerk&, W& w) {
             pickShown<K>(w, 1, "DENGUE FEVER");
             pickShown<K>(w, 1, "CESAREAN SECTION");
         }},
        {"the first NONE and back, the second kept aside meanwhile", 1,
         [](Clerk&, W& w) {
             pickShown<K>(w, 0, "NONE");
             pickShown<K>(w, 0, "PNEUMONIA");
         }},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.name);
        const auto opened = [&](Claims& f, Clerk& r) -> W& {
            computeRepeated<K>(f, r, walk.slot, 2);
            return openOn<K>(f);
        };
        // The case rate's amount as it stood untouched, and its repetitions.
        const auto amount = [](W& w) { return w.lblPackageAmount->text(); };
        const auto held = [&](W& w, const QString& untouched) {
            EXPECT_EQ(walk.slot == 0 ? w.FirstProcMultiplier() : w.SecondProcMultiplier(), 2);
            EXPECT_EQ(w.lblPackageAmount->text(), untouched);
        };
        expectWalkSavedAsUntouched<K>(opened, walk.steps, amount, held);
    }
}

// Repetitions go with the package they were given for: a package that may not repeat, picked in
// place of the repeated case rate, stands once; the repeated package picked fresh in its list
// (it did not stand in the slot in this opening) stands once too, as the look-up's empty box gives.
TYPED_TEST(TakenBack, RepetitionsAreNotCarriedToAnotherPackageOrAFreshPick) {
    using K = TypeParam;
    Claims f(QString::fromLatin1(K::idNum()));
    Clerk r;
    ASSERT_NO_FATAL_FAILURE(computeRepeated<K>(f, r, 0, 2));
    {
        auto& w = openOn<K>(f);
        ASSERT_EQ(w.FirstProcMultiplier(), 2);
        pickShown<K>(w, 0, "DENGUE FEVER");
        EXPECT_EQ(w.FirstProcMultiplier(), 1);
        EXPECT_EQ(w.lblPackageAmount->text(), "7,000.00");
        // Saved under dengue, the caesarean no longer stands: picked again it is a fresh pick.
        w.cmdSave->click();
        ASSERT_TRUE(w.SavedEntry());
        closeQuietly(w);
    }
    auto& w = openOn<K>(f);
    pickShown<K>(w, 0, "CESAREAN SECTION");
    EXPECT_EQ(w.FirstProcMultiplier(), 1);
    EXPECT_EQ(w.lblPackageAmount->text(), "12,000.00");
    closeQuietly(w);
}

namespace {

// Picks, in a slot's list, the entry of a package as the list shows it, by the package's id.
template <class K>
void pickPackage(typename K::Window& w, int slot, const QString& packageId) {
    const int at = w.cmbPackageID[slot]->findText(packageId);
    ASSERT_GE(at, 0) << "package " << packageId.toStdString() << " is not listed";
    pickShown<K>(w, slot, K::list(w, slot)->itemText(at));
}

// The demo's multi-session out-patient claims: hemodialysis four times (5000086B) and a claim of
// two sessions with ten doctors (5000189B).
struct DemoWalk {
    const char* idNum;
    bool throughOther;  // the first changed to another package and picked back, else NONE and back
};

class DemoRepeated : public testing::TestWithParam<DemoWalk> {};

}  // namespace

// The demo's repeated out-patient case rates taken off or changed and picked back in the list
// store what an untouched save stores: their sessions, shares, doctors' fees and kept fees.
TEST_P(DemoRepeated, APickedBackCaseRateKeepsItsSessions) {
    using K = OutPatient;
    const DemoWalk k = GetParam();
    computation_tests::SiteDemo demo{QString()};
    const QString idNum = QString::fromLatin1(k.idNum);
    const db::Recordset a = demo.db().query(
        "SELECT UserID, CAST(PackageID AS TEXT), FirstMultiplier FROM Medicare.tbMedActual WHERE IDNum = ?",
        {idNum});
    ASSERT_FALSE(a.isEmpty());
    ASSERT_GT(a.at(0, 2).toInt(), 1) << "the claim stands with sessions";
    if (!demo.signIn(a.at(0, 0).toText())) {
        ASSERT_TRUE(demo.signIn(QStringLiteral("CLERK1")));
    }
    const QString first = a.at(0, 1).toText().trimmed();
    const auto stored = [&] {
        const auto one = [&](const char* sql) {
            const db::Recordset rs = demo.db().query(QString::fromLatin1(sql), {idNum});
            return rs.isEmpty() ? QString() : rs.at(0, 0).toText();
        };
        return (one("SELECT printf('%.2f/%.2f/%.2f/%.2f', ifnull(MedRoomBoard, 0), ifnull(MedDrug, 0), "
                    "ifnull(MedOthers, 0), ifnull(MedOR, 0)) || ' packages ' || ifnull(PackageID, '') || '/' "
                    "|| "
                    "ifnull(PackageIDSecondary, '') || ' x' || ifnull(FirstMultiplier, '') || '/' || "
                    "ifnull(SecondMultiplier, '') FROM Medicare.tbMedActual WHERE IDNum = ?") +
                " fees " +
                one("SELECT group_concat(f, ' ') FROM (SELECT DocCode || ':' || printf('%.2f/%.2f', "
                    "ifnull(ActualPF, 0), ifnull(MedicarePF, 0)) AS f FROM Medicare.tbMedDoctors WHERE IDNum "
                    "= ? "
                    "ORDER BY 1)") +
                " kept " +
                one("SELECT group_concat(f, ' ') FROM (SELECT DoctorID || ':' || printf('%.2f', "
                    "ifnull(MedicarePF, 0)) AS f FROM Medicare.tbMedCaseRateDoctor WHERE IdNum = ? ORDER BY "
                    "1)"))
            .toStdString();
    };
    const auto openAndSave = [&](bool walk) {
        Clerk r;
        auto& win = frmMedComputationOPACR::instance();
        win.setIdNum(idNum);
        ASSERT_TRUE(win.Open());
        win.show();
        QApplication::processEvents();
        if (walk) {
            QString other;
            for (int i = 0; i < win.cmbPackageID[0]->count() && other.isEmpty(); ++i) {
                const QString id = win.cmbPackageID[0]->itemText(i).trimmed();
                if (id != first && computation::caserates::holdsCaseRate(id)) other = id;
            }
            pickPackage<K>(win, 0, k.throughOther ? other : QStringLiteral("1"));
            pickPackage<K>(win, 0, first);
        }
        ASSERT_TRUE(win.cmdSave->isEnabled());
        win.cmdSave->click();
        ASSERT_TRUE(win.SavedEntry()) << r.told.join(u'|').toStdString();
        closeQuietly(win);
    };
    ASSERT_NO_FATAL_FAILURE(openAndSave(false));
    const std::string untouched = stored();
    ASSERT_NO_FATAL_FAILURE(openAndSave(true));
    EXPECT_EQ(stored(), untouched);
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoRepeated,
                         testing::Values(DemoWalk{"5000086B", false}, DemoWalk{"5000189B", true}),
                         [](const testing::TestParamInfo<DemoWalk>& i) {
                             return std::string(i.param.idNum) +
                                    (i.param.throughOther ? "_OtherAndBack" : "_NoneAndBack");
                         });

// A claim saved under a case rate that keeps no fees of its own beside it (saved so at a later
// opening), or keeps 0.00 for its doctor: the first case rate taken off ("NONE", or another
// picked) and picked back, in the list or by look-up, then saved, stores what an untouched save
// stores. Taking the case rate off shows the doctor a fee of the window's making (the caps, or the
// 0.00 kept); picked back untouched, that fee is no fee of the claim's own to keep beside it.
TYPED_TEST(TakenBack, ACaseRatePickedBackKeepsNoFeeTheWindowMadeWhileItWasOff) {
    using K = TypeParam;
    using W = typename K::Window;
    struct Kept {
        const char* name;
        const char* sql;
    };
    const Kept kepts[] = {
        {"no fees kept", "DELETE FROM Medicare.tbMedCaseRateDoctor WHERE IdNum = ?"},
        {"0.00 kept", "UPDATE Medicare.tbMedCaseRateDoctor SET MedicarePF = 0 WHERE IdNum = ?"},
    };
    struct Walk {
        const char* name;
        std::function<void(Clerk&, W&)> steps;
    };
    const Walk walks[] = {
        {"NONE and back in the list",
         [](Clerk&, W& w) {
             pickShown<K>(w, 0, "NONE");
             pickShown<K>(w, 0, "PNEUMONIA");
         }},
        {"NONE and back by look-up",
         [](Clerk& r, W& w) {
             pickByLookUp(r, w, 0, {}, "NONE");
             pickByLookUp(r, w, 0, "PNEU", "PNEUMONIA, UNSPECIFIED ORGANISM");
         }},
        {"another and back in the list",
         [](Clerk&, W& w) {
             pickShown<K>(w, 0, "DENGUE FEVER");
             pickShown<K>(w, 0, "PNEUMONIA");
         }},
        {"NONE in the list, another, and back by look-up",
         [](Clerk& r, W& w) {
             pickShown<K>(w, 0, "NONE");
             pickShown<K>(w, 0, "DENGUE FEVER");
             pickByLookUp(r, w, 0, "PNEU", "PNEUMONIA, UNSPECIFIED ORGANISM");
         }},
        {"NONE, a fee typed, another; then NONE, the fee typed back, and back",
         [](Clerk&, W& w) {
             const int row = doctorRow<K>(w);
             ASSERT_GT(row, 0);
             pickShown<K>(w, 0, "NONE");
             const QString given = w.geDoctor->TextMatrix(row, 3);
             typeDoctorCell<K>(w, row, 3, "250");
             pickShown<K>(w, 0, "DENGUE FEVER");
             pickShown<K>(w, 0, "NONE");
             typeDoctorCell<K>(w, row, 3, given);
             ASSERT_EQ(w.geDoctor->TextMatrix(row, 3), given);
             pickShown<K>(w, 0, "PNEUMONIA");
         }},
    };
    for (const Kept& kept : kepts) {
        const auto computed = [&](Claims& f, Clerk& r) {
            computeUnderCaseRates<K>(f, r, false);
            f.db().execute(QString::fromLatin1(kept.sql), {f.idNum()});
        };
        std::string untouched;
        {
            Claims f(QString::fromLatin1(K::idNum()));
            Clerk r;
            ASSERT_NO_FATAL_FAILURE(computed(f, r));
            auto& w = openOn<K>(f);
            saveAsTheClerkCan(r, w);
            ASSERT_TRUE(w.SavedEntry());
            untouched = f.storedClaim();
            closeQuietly(w);
        }
        for (const Walk& walk : walks) {
            SCOPED_TRACE(std::string(kept.name) + ": " + walk.name);
            Claims f(QString::fromLatin1(K::idNum()));
            Clerk r;
            ASSERT_NO_FATAL_FAILURE(computed(f, r));
            auto& w = openOn<K>(f);
            walk.steps(r, w);
            saveAsTheClerkCan(r, w);
            ASSERT_TRUE(w.SavedEntry()) << r.told.join(u'|').toStdString();
            EXPECT_EQ(f.storedClaim(), untouched);
            EXPECT_TRUE(r.allAnswered());
            closeQuietly(w);
        }
    }
}

// A fee the clerk types while the case rate is off is the claim's own: with the case rate picked
// back it is kept beside it, and taking the case rate off at a later opening gives it back.
TYPED_TEST(TakenBack, AFeeTypedWhileTheCaseRateIsOffIsKeptWithTheCaseRatePickedBack) {
    using K = TypeParam;
    Claims f(QString::fromLatin1(K::idNum()));
    Clerk r;
    ASSERT_NO_FATAL_FAILURE(computeUnderCaseRates<K>(f, r, false));
    f.db().execute("DELETE FROM Medicare.tbMedCaseRateDoctor WHERE IdNum = ?", {f.idNum()});
    {
        auto& w = openOn<K>(f);
        const int row = doctorRow<K>(w);
        ASSERT_GT(row, 0);
        pickShown<K>(w, 0, "NONE");
        typeDoctorCell<K>(w, row, 3, "250");
        pickShown<K>(w, 0, "PNEUMONIA");
        saveAsTheClerkCan(r, w);
        ASSERT_TRUE(w.SavedEntry()) << r.told.join(u'|').toStdString();
        closeQuietly(w);
    }
    EXPECT_NE(f.storedClaim().find(" kept D1:250.00 "), std::string::npos) << f.storedClaim();
    auto& w = openOn<K>(f);
    const int row = doctorRow<K>(w);
    ASSERT_GT(row, 0);
    pickShown<K>(w, 0, "NONE");
    EXPECT_EQ(computation::cellAmount(w.geDoctor->TextMatrix(row, 3)), 250);
    closeQuietly(w);
}

}  // namespace case_rate_taken_back
