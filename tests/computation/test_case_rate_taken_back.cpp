// What a case rate taken back leaves of a doctor's fee, and what a save leaves of the items a
// claim's shares were distributed over in each clerk's own slashing: driven through the windows as
// a clerk drives them.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "CaseRateWindowFixture.h"
#include "computation/ComputationOpenings.h"
#include "computation/ComputationRules.h"
#include "computation/frmLookUp.h"
#include "computation/frmMedComputationACR.h"
#include "computation/frmMedComputationOPACR.h"
#include "platform/ui/EntryGrid.h"
#include "shared/BillingLookups.h"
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

  private:
    QString idNum_;
};

struct InPatient {
    using Window = frmMedComputationACR;
    static const char* idNum() { return "1001"; }
    static QComboBox* list(Window& w, int slot) { return w.cmbpackage[slot]; }
    static QWidget* outside(Window& w) { return w.cmdClose; }
};
struct OutPatient {
    using Window = frmMedComputationOPACR;
    static const char* idNum() { return "5001B"; }
    static QComboBox* list(Window& w, int slot) { return w.cmbPackage[slot]; }
    static QWidget* outside(Window& w) { return w.cmdCancel; }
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

template <class K>
void pickShown(typename K::Window& w, int slot, const QString& name) {
    QComboBox* list = K::list(w, slot);
    const int at = list->findText(name);
    ASSERT_GE(at, 0) << name.toStdString() << " is not shown";
    ASSERT_TRUE(list->isEnabled());
    list->setCurrentIndex(at);
    emit list->activated(at);
}

template <class W>
void pickByLookUp(ScriptedResponder& r, W& w, int slot, const QString& search, const QString& description) {
    r.expectModal("frmLookUp", [=](QDialog& d) {
        auto& look = static_cast<frmLookUp&>(d);
        look.show();
        if (!search.isEmpty()) look.txtSearch->setText(search);
        int row = -1;
        for (int k = 0; k < look.flxPackage->rowCount(); ++k)
            if (look.flxPackage->item(k, 2) && look.flxPackage->item(k, 2)->text() == description) row = k;
        ASSERT_GE(row, 0) << description.toStdString() << " is not shown";
        look.flxPackage->setCurrentCell(row, 2);
        look.flxPackage_Click();
        look.cmdOptions[1]->click();
    });
    w.cmdLookPackage[slot]->click();
}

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
    computation::openings().slashing = [](const computation::SlashingRequest&, bool& viewingOnly) {
        viewingOnly = false;
        return true;
    };
    w.cmdSlashing->click();
    computation::openings().slashing = nullptr;
}

template <class K>
void closeQuietly(typename K::Window& w) {
    if (!w.isVisible()) return;
    if constexpr (std::is_same_v<K, InPatient>)
        w.blnCloseWithoutPrompt = true;
    else
        w.SkipExitPrompt = true;
    w.close();
}

template <class K>
class TakenBack : public testing::Test {};
struct WindowName {
    template <class K>
    static std::string GetName(int) {
        return std::is_same_v<K, InPatient> ? "InPatient" : "OutPatient";
    }
};
using Windows = testing::Types<InPatient, OutPatient>;
TYPED_TEST_SUITE(TakenBack, Windows, WindowName);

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
        closeQuietly<K>(w);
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
        closeQuietly<K>(w);
    }
}

// The same through the fees kept beside a stored case rate: the claim saved under a case rate, the
// doctor's actual fee corrected to 200.00 at a later opening, then the case rate taken off ("NONE"):
// the fee kept of before (2,400.00) comes back held to the doctor's bill, shown and stored.
TEST(TakenBack, AFeeKeptBesideAStoredCaseRateIsHeldToTheDoctorsBillWhenGivenBack) {
    Claims f(QStringLiteral("1001"));
    Clerk r;
    {
        auto& w = f.open();
        pickByLookUp(r, w, 0, "PNEU", "PNEUMONIA, UNSPECIFIED ORGANISM");
        w.cmdSave->click();
        ASSERT_TRUE(w.SavedEntry());
    }
    auto& w = f.open();
    const int row = doctorRow<InPatient>(w);
    ASSERT_GT(row, 0);
    typeDoctorCell<InPatient>(w, row, 2, "200");
    ASSERT_EQ(computation::cellAmount(w.geDoctor->TextMatrix(row, 2)), 200);
    pickShown<InPatient>(w, 0, "NONE");
    EXPECT_LE(computation::cellAmount(w.geDoctor->TextMatrix(row, 3)), 200) << w.geDoctor->TextMatrix(row, 3).toStdString();
    slashIfSaveWaits(w);
    w.cmdSave->click();
    ASSERT_TRUE(w.SavedEntry());
    EXPECT_LE(f.storedFee().toDouble(), 200) << f.storedFee().toStdString();
    closeQuietly<InPatient>(w);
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

}  // namespace case_rate_taken_back
