#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <array>
#include <map>
#include <utility>

#include "ComputationFixture.h"
#include "OtherClerk.h"
#include "computation/ComputationOpenings.h"
#include "computation/computation_store.h"
#include "computation/frmManualComputation.h"
#include "computation/frmManualComputationRules.h"
#include "computation/inpatient_second/frmMedComputationNew.h"
#include "platform/db/ClaimStamp.h"
#include "platform/ui/EntryGrid.h"
#include "support/HeldFile.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "support/WindowFit.h"
#include <gtest/gtest.h>

using namespace computation;
using computation_test::ComputationFixture;
using testing_support::ScriptedResponder;

namespace {

TEST(AllocationRules, AmountsAndEditorKeys) {
    using namespace computation::allocation;
    EXPECT_DOUBLE_EQ(roundEven2(0.125), 0.12);
    EXPECT_DOUBLE_EQ(roundEven2(0.135), 0.14);
    EXPECT_DOUBLE_EQ(roundEven2(2.675), 2.68);
    EXPECT_DOUBLE_EQ(roundEven2(10.004), 10.0);
    EXPECT_EQ(fixed2(1500), QStringLiteral("1500.00"));
    EXPECT_DOUBLE_EQ(amountOf(QStringLiteral("1,500")), 1500);
    EXPECT_DOUBLE_EQ(amountOf(QStringLiteral("12abc")), 12);
    // Each partial sum is taken to cents as shown: 0.005 + 0.005 gives 0.01 + 0.01.
    EXPECT_DOUBLE_EQ(gridTotal({QStringLiteral("0.005"), QStringLiteral("0.005")}), 0.02);
    EXPECT_DOUBLE_EQ(
        gridTotal({QStringLiteral("100"), QString(), QStringLiteral("abc"), QStringLiteral("2.5")}), 102.5);

    struct Commit {
        const char* typed;
        const char* amount;
        const char* kept;
    };
    for (const Commit& c : {Commit{"300", "250", "250"}, Commit{"200", "250", "200"},
                            Commit{"", "250", "0.00"}, Commit{"250", "250", "250"}})
        EXPECT_EQ(committedAmount(QString::fromLatin1(c.typed), QString::fromLatin1(c.amount)),
                  QString::fromLatin1(c.kept))
            << c.typed;

    EXPECT_EQ(seniorAmount(QStringLiteral("100"), true), QStringLiteral("80"));
    EXPECT_EQ(seniorAmount(QStringLiteral("100"), false), QStringLiteral("100"));
    EXPECT_EQ(seniorAmount(QStringLiteral("99.99"), true), QStringLiteral("79.99"));

    QString typed;
    for (QChar ch : QStringLiteral("1.2.3-a,"))
        if (acceptsCharacter(typed, ch)) typed += ch;
    EXPECT_EQ(typed, QStringLiteral("1.23"));

    EXPECT_TRUE(flagOf(QStringLiteral("True")));
    EXPECT_TRUE(flagOf(QStringLiteral("1")));
    EXPECT_FALSE(flagOf(QStringLiteral("False")));
    EXPECT_FALSE(flagOf(QStringLiteral("0")));
}

// A claim without a package whose pharmacy items are one drug billed at two locations (the
// pharmacy '20' and a ward stock '31') and a second drug; 700 of the package already went to the
// laboratory.
class AllocationFixture : public ::testing::Test, public ComputationFixture {
  public:
    AllocationFixture() {
        db().executeScript(R"(
            INSERT INTO Build_File.tbcoRevenueCode (RevenueID, ItemName, LGRP, LocationID) VALUES
              ('RA', 'Room Allowance', 'R', NULL), ('WS', 'Ward Stock', 'D', '31');
            UPDATE Build_File.tbcoRevenueCode SET LocationID = '20' WHERE RevenueID = 'PH';
            INSERT INTO Build_File.tbcoChargeItem (Department, ItemCode, Description, RevenueID) VALUES
              ('INV', 'D1', 'Child''s syrup', 'PH'), ('INV', 'D2', 'PARACETAMOL 500MG', 'PH');
            INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Amount) VALUES
              ('1001', 'WS', 'D1', 250);
            INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, LocationID, Amount, Quantity, UserID) VALUES
              ('1001', 'LB', 'L1', '', 700, 0, 'CLERK1'), ('1001', 'PH', 'D1', '20', 0, 0, 'CLERK1'),
              ('1001', 'WS', 'D1', '31', 0, 0, 'CLERK1'), ('1001', 'RA', 'R9', '', 0, 0, 'CLERK1');
        )");
    }

    frmManualComputation& open(double packageAmount = 1000, const QString& packageId = QStringLiteral("1")) {
        auto& w = frmManualComputation::instance();
        w.setPackageID(packageId);
        w.setPackageAmount(packageAmount);
        w.setPackage(QStringLiteral("PNEUMONIA"));
        w.setPatientType(QStringLiteral("INPATIENT"));
        w.setIdNum(QStringLiteral("1001"));
        w.Form_Load();
        w.show();
        return w;
    }

    // Clicks a revenue centre by its code.
    static void chooseCentre(frmManualComputation& w, const QString& code) {
        for (int r = 0; r < w.grdRevenueCenters->rowCount(); ++r)
            if (w.grdRevenueCenters->item(r, 0)->text() == code) {
                w.grdRevenueCenters->setCurrentCell(r, 0);
                w.grdRevenueCenters_Click();
                return;
            }
        ADD_FAILURE() << "no revenue centre " << code.toStdString();
    }
    static int rowOf(frmManualComputation& w, const QString& code, const QString& location) {
        for (int r = 0; r < w.grdManualAllocation->rowCount(); ++r)
            if (w.grdManualAllocation->item(r, 1)->text() == code &&
                w.grdManualAllocation->item(r, 4)->text() == location)
                return r;
        return -1;
    }
    static QString cell(frmManualComputation& w, int row, int column) {
        return w.grdManualAllocation->item(row, column)->text();
    }
    // Types an amount into the PHIC cell of a row and commits it with Enter.
    static void enter(frmManualComputation& w, int row, const QString& typed) {
        w.grdManualAllocation->setCurrentCell(row, 3);
        w.grdManualAllocation_EnterCell();  // as a click on the cell
        w.txtPHICAmount->clear();
        QTest::keyClicks(w.txtPHICAmount, typed);
        QTest::keyClick(w.txtPHICAmount, Qt::Key_Return);
    }
    double stored(const QString& revenue, const QString& code, const QString& location) {
        const db::Recordset rs = db().query(
            QStringLiteral(
                "SELECT count(*), ifnull(sum(Amount), -1) FROM Medicare.Medic_DumpCompensable WHERE "
                "IDNum = '1001' AND RevenueID = ? AND Code = ? AND LocationID = ?"),
            {revenue, code, location});
        return rs.at(0, 0).toInt() == 0 ? -1 : rs.at(0, 1).toDouble();
    }
    int rowCount(const QString& revenue, const QString& code) {
        return db()
            .query(QStringLiteral("SELECT count(*) FROM Medicare.Medic_DumpCompensable WHERE IDNum = '1001' "
                                  "AND RevenueID = ? AND Code = ?"),
                   {revenue, code})
            .at(0, 0)
            .toInt();
    }
};

TEST_F(AllocationFixture, OpensWithTheClaimsCentresItemsAndWhatIsLeft) {
    ScriptedResponder script;
    auto& w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Manual Computation"));
    EXPECT_EQ(w.lblPackageName->text(), QStringLiteral("PNEUMONIA"));
    EXPECT_EQ(w.lblPackageAmount->text(), QStringLiteral("1000"));
    EXPECT_EQ(w.lblAllocatableAmount->text(), QStringLiteral("300.00"));
    QStringList centres;
    for (int r = 0; r < w.grdRevenueCenters->rowCount(); ++r)
        centres << w.grdRevenueCenters->item(r, 0)->text();
    centres.sort();
    EXPECT_EQ(centres, (QStringList{"LB", "PH", "WS"}));  // never the room allowance "RA"

    chooseCentre(w, QStringLiteral("PH"));
    ASSERT_EQ(w.grdManualAllocation->rowCount(), 2);
    const int syrup = rowOf(w, QStringLiteral("D1"), QStringLiteral("20"));
    ASSERT_GE(syrup, 0);
    EXPECT_EQ(cell(w, syrup, 2), QStringLiteral("Child's syrup"));
    EXPECT_EQ(cell(w, syrup, 3), QStringLiteral("0.00"));
    EXPECT_EQ(cell(w, syrup, 5), QStringLiteral("1500"));
    EXPECT_FALSE(w.lblSenior->isVisible());
    w.grdManualAllocation->setCurrentCell(syrup, 3);
    testing_support::expectGridsShownWhole(w, QStringLiteral("frmManualComputation"));
    w.close();
}

TEST_F(AllocationFixture, EnterHoldsTheItemToThePackageAndToItsAmount) {
    ScriptedResponder script;
    auto& w = open();
    chooseCentre(w, QStringLiteral("PH"));
    const int syrup = rowOf(w, QStringLiteral("D1"), QStringLiteral("20"));
    script.expectMessage(QStringLiteral("Insufficient allocatable amount!"), ui::Answer::Ok,
                         QStringLiteral("MESSAGE"));
    enter(w, syrup, QStringLiteral("400"));
    EXPECT_EQ(cell(w, syrup, 3), QStringLiteral("0"));  // back to what is stored for it
    EXPECT_EQ(stored(QStringLiteral("PH"), QStringLiteral("D1"), QStringLiteral("20")), 0);

    enter(w, syrup, QStringLiteral("300"));
    EXPECT_EQ(stored(QStringLiteral("PH"), QStringLiteral("D1"), QStringLiteral("20")), 300);
    EXPECT_EQ(w.lblAllocatableAmount->text(), QStringLiteral("0.00"));
    EXPECT_EQ(w.lblTotalAmount->text(), QStringLiteral("300.00"));
    EXPECT_EQ(w.lblAlert->text(), QStringLiteral("Successfully updated an item.."));
    // The ward's line of the same drug kept its own row.
    EXPECT_EQ(stored(QStringLiteral("WS"), QStringLiteral("D1"), QStringLiteral("31")), 0);

    // More than the item's amount is cut to it.
    chooseCentre(w, QStringLiteral("WS"));
    w.setPackageAmount(5000);
    w.Form_Load();
    chooseCentre(w, QStringLiteral("WS"));
    enter(w, 0, QStringLiteral("300"));
    EXPECT_EQ(cell(w, 0, 3), QStringLiteral("250"));
    EXPECT_EQ(stored(QStringLiteral("WS"), QStringLiteral("D1"), QStringLiteral("31")), 250);

    // Setting a stored item to 0 with Enter removes its row.
    enter(w, 0, QStringLiteral("0"));
    EXPECT_EQ(stored(QStringLiteral("WS"), QStringLiteral("D1"), QStringLiteral("31")), -1);
    EXPECT_TRUE(script.allAnswered());
    w.close();
}

TEST_F(AllocationFixture, EditorKeysMoveAndFilter) {
    ScriptedResponder script;
    auto& w = open();
    chooseCentre(w, QStringLiteral("PH"));
    w.grdManualAllocation->setCurrentCell(0, 3);
    ASSERT_FALSE(w.txtPHICAmount->isHidden());
    w.txtPHICAmount->clear();
    QTest::keyClicks(w.txtPHICAmount, QStringLiteral("1.2.3-x"));
    EXPECT_EQ(w.txtPHICAmount->text(), QStringLiteral("1.23"));
    EXPECT_EQ(cell(w, 0, 3), QStringLiteral("1.23"));  // copied at once, not stored
    QTest::keyClick(w.txtPHICAmount, Qt::Key_Up);
    EXPECT_EQ(w.grdManualAllocation->currentRow(), 0);
    QTest::keyClick(w.txtPHICAmount, Qt::Key_Down);
    EXPECT_EQ(w.grdManualAllocation->currentRow(), 1);
    EXPECT_FALSE(w.txtPHICAmount->isHidden());
    QTest::keyClick(w.txtPHICAmount, Qt::Key_Down);
    EXPECT_EQ(w.grdManualAllocation->currentRow(), 1);
    EXPECT_EQ(rowCount(QStringLiteral("PH"), QStringLiteral("D2")), 0);
    w.grdManualAllocation->setCurrentCell(1, 2);
    EXPECT_TRUE(w.txtPHICAmount->isHidden());
    // Another revenue centre drops what was typed and not stored.
    chooseCentre(w, QStringLiteral("PH"));
    EXPECT_EQ(cell(w, rowOf(w, QStringLiteral("D1"), QStringLiteral("20")), 3), QStringLiteral("0.00"));
    w.close();
}

TEST_F(AllocationFixture, SaveStoresEveryRowInOneGoOrNothing) {
    ScriptedResponder script;
    auto& w = open(3000);
    chooseCentre(w, QStringLiteral("PH"));
    w.cmdAutoAllocate->click();
    EXPECT_EQ(w.lblTotalAmount->text(), QStringLiteral("2000.00"));
    // 2000 here and 700 elsewhere fit 3000.
    w.cmdSave->click();
    EXPECT_EQ(stored(QStringLiteral("PH"), QStringLiteral("D1"), QStringLiteral("20")), 1500);
    EXPECT_EQ(stored(QStringLiteral("PH"), QStringLiteral("D2"), QStringLiteral("20")), 500);
    EXPECT_EQ(rowCount(QStringLiteral("PH"), QStringLiteral("D1")), 1);
    EXPECT_EQ(w.lblAlert->text(), QStringLiteral("Successfully saved items.."));
    EXPECT_EQ(w.lblAllocatableAmount->text(), QStringLiteral("300.00"));
    // An item set to 0.00 and saved gives up its row, as Enter does.
    const int d2 = rowOf(w, QStringLiteral("D2"), QStringLiteral("20"));
    w.grdManualAllocation->item(d2, 3)->setText(QStringLiteral("0.00"));
    w.cmdSave->click();
    EXPECT_EQ(stored(QStringLiteral("PH"), QStringLiteral("D2"), QStringLiteral("20")), -1);
    EXPECT_EQ(stored(QStringLiteral("PH"), QStringLiteral("D1"), QStringLiteral("20")), 1500);

    // Over the package: refused, nothing changes.
    w.setPackageAmount(2000);
    w.Form_Load();
    chooseCentre(w, QStringLiteral("PH"));
    w.cmdAutoAllocate->click();
    script.expectMessage(QStringLiteral("Insufficient allocatable amount!"), ui::Answer::Ok,
                         QStringLiteral("MESSAGE"));
    w.cmdSave->click();
    EXPECT_EQ(stored(QStringLiteral("PH"), QStringLiteral("D2"), QStringLiteral("20")), -1);

    // A failing row stores none of the rows and shows no success.
    w.setPackageAmount(5000);
    w.Form_Load();
    chooseCentre(w, QStringLiteral("PH"));
    w.cmdAutoAllocate->click();
    db().executeScript(R"(CREATE TRIGGER Medicare.failD2 BEFORE INSERT ON Medic_DumpCompensable
                          WHEN NEW.Code = 'D2' BEGIN SELECT RAISE(ABORT, 'disk full'); END;)");
    w.lblAlert->setText(QString());
    script.expectMessage(QStringLiteral("nothing of them was stored"), ui::Answer::Ok);
    w.cmdSave->click();
    EXPECT_EQ(stored(QStringLiteral("PH"), QStringLiteral("D1"), QStringLiteral("20")), 1500);
    EXPECT_EQ(w.lblAlert->text(), QString());
    EXPECT_FALSE(w.tmrSave->isActive());
    EXPECT_TRUE(script.allAnswered());
    w.close();
}

TEST_F(AllocationFixture, SeniorDiscountToggles) {
    ScriptedResponder script;
    db().executeScript(
        "UPDATE Billing.tbBillDailyBill SET Amount = 100 WHERE ItemID = 'D2';"
        "INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Amount) VALUES ('1001', 'CF', 'SC', "
        "-20);");
    auto& w = open();
    EXPECT_TRUE(w.lblSenior->isVisible());
    chooseCentre(w, QStringLiteral("PH"));
    const int d2 = rowOf(w, QStringLiteral("D2"), QStringLiteral("20"));
    w.grdManualAllocation->setCurrentCell(d2, 1);
    w.grdManualAllocation_DblClick();
    EXPECT_EQ(cell(w, d2, 3), QStringLiteral("80"));
    EXPECT_EQ(cell(w, d2, 8), QStringLiteral("True"));
    EXPECT_EQ(w.lblTotalAmount->text(), QStringLiteral("80.00"));
    testing_support::saveScreenshot(w, QStringLiteral("frmManualComputation-senior"));
    w.grdManualAllocation_DblClick();
    EXPECT_EQ(cell(w, d2, 3), QStringLiteral("100"));
    EXPECT_EQ(cell(w, d2, 8), QStringLiteral("False"));
    // An item that came with the discount keeps it.
    w.grdManualAllocation->item(d2, 9)->setText(QStringLiteral("True"));
    w.grdManualAllocation_DblClick();
    EXPECT_EQ(cell(w, d2, 3), QStringLiteral("100"));
    EXPECT_EQ(rowCount(QStringLiteral("PH"), QStringLiteral("D2")), 0);  // a double-click stores nothing
    w.close();
}

TEST_F(AllocationFixture, ExitStoresTheCurrentRowAndClosesWhatever) {
    ScriptedResponder script;
    auto& w = open();
    chooseCentre(w, QStringLiteral("PH"));
    const int syrup = rowOf(w, QStringLiteral("D1"), QStringLiteral("20"));
    w.grdManualAllocation->setCurrentCell(syrup, 3);
    QTest::keyClicks(w.txtPHICAmount, QStringLiteral("120"));
    w.cmdExit->click();
    EXPECT_EQ(stored(QStringLiteral("PH"), QStringLiteral("D1"), QStringLiteral("20")), 120);
    EXPECT_EQ(w.result(), QDialog::Accepted);

    open();
    chooseCentre(w, QStringLiteral("PH"));
    w.grdManualAllocation->setCurrentCell(syrup, 3);
    w.txtPHICAmount->clear();
    QTest::keyClicks(w.txtPHICAmount, QStringLiteral("900"));
    script.expectMessage(QStringLiteral("Insufficient allocatable amount!"));
    w.cmdExit->click();
    EXPECT_EQ(stored(QStringLiteral("PH"), QStringLiteral("D1"), QStringLiteral("20")), 120);
    EXPECT_FALSE(w.isVisible());
}

// Two clerks on one claim, each at his own workstation with the allocation open on the pharmacy:
// a save writes only the items its clerk changed from what his window read, never over an item
// the other stored since (refused with the words every window uses, nothing stored), and an
// untouched save stores nothing.
TEST_F(AllocationFixture, ASaveWritesOnlyWhatItsClerkChangedAndNeverOverAnotherClerksItem) {
    testing_support::SecondWorkstation other(context(), folder(), QStringLiteral("CLERK2"),
                                             [](db::ProcedureRegistry& r) { registerProcedures(r); });
    ScriptedResponder script;
    auto& a = open(5000);
    chooseCentre(a, QStringLiteral("PH"));
    const int d1 = rowOf(a, QStringLiteral("D1"), QStringLiteral("20"));
    const int d2 = rowOf(a, QStringLiteral("D2"), QStringLiteral("20"));
    // The second clerk gives D2 200.00 with Enter; the first still shows it at 0.00.
    other.at([&] {
        auto& b = open(5000);
        chooseCentre(b, QStringLiteral("PH"));
        enter(b, rowOf(b, QStringLiteral("D2"), QStringLiteral("20")), QStringLiteral("200"));
        b.close();
    });
    ASSERT_EQ(stored(QStringLiteral("PH"), QStringLiteral("D2"), QStringLiteral("20")), 200);
    ASSERT_EQ(cell(a, d2, 3), QStringLiteral("0.00"));

    // The first types 50 on D1 and saves: D1 is his, D2 stays the other's.
    a.grdManualAllocation->setCurrentCell(d1, 3);
    a.txtPHICAmount->clear();
    QTest::keyClicks(a.txtPHICAmount, QStringLiteral("50"));
    a.cmdSave->click();
    EXPECT_EQ(stored(QStringLiteral("PH"), QStringLiteral("D1"), QStringLiteral("20")), 50);
    EXPECT_EQ(stored(QStringLiteral("PH"), QStringLiteral("D2"), QStringLiteral("20")), 200);
    EXPECT_EQ(a.lblAllocatableAmount->text(), QStringLiteral("4050.00"));

    // Then he types over D2, which his window read at 0.00: Save and Enter are refused, nothing stored.
    const auto rows = [this] {
        return db()
            .query(QStringLiteral(
                "SELECT group_concat(Code || ':' || Amount || ':' || UserID, ' ') FROM (SELECT * FROM "
                "Medicare.Medic_DumpCompensable WHERE IDNum = '1001' ORDER BY RevenueID, Code, LocationID)"))
            .at(0, 0)
            .toText();
    };
    const QString before = rows();
    a.grdManualAllocation->setCurrentCell(d2, 3);
    a.txtPHICAmount->clear();
    QTest::keyClicks(a.txtPHICAmount, QStringLiteral("100"));
    script.expectMessage(db::claimChangedWords(), ui::Answer::Ok, QStringLiteral("MESSAGE"));
    a.cmdSave->click();
    script.expectMessage(db::claimChangedWords(), ui::Answer::Ok, QStringLiteral("MESSAGE"));
    QTest::keyClick(a.txtPHICAmount, Qt::Key_Return);
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(script.allAnswered());

    // Listed again, the window shows the other's 200.00; saved untouched, it stores nothing.
    chooseCentre(a, QStringLiteral("PH"));
    EXPECT_EQ(cell(a, d2, 3), QStringLiteral("200"));
    a.cmdSave->click();
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(a.lblAlert->text(), QStringLiteral("Successfully saved items.."));
    a.close();
}

// The package is held to what the claim holds once saved, not to what the window listed: with the
// second clerk's 200.00 stored on an item of the same centre since the first listed it at 0.00, the
// first clerk's 250.00 would take the claim to 1,150.00 of 1,000.00. Refused, nothing stored.
TEST_F(AllocationFixture, TwoClerksTogetherNeverAllocateMoreThanThePackage) {
    testing_support::SecondWorkstation other(context(), folder(), QStringLiteral("CLERK2"),
                                             [](db::ProcedureRegistry& r) { registerProcedures(r); });
    ScriptedResponder script;
    auto& a = open();  // 1000, of which the laboratory holds 700
    chooseCentre(a, QStringLiteral("PH"));
    other.at([&] {
        auto& b = open();
        chooseCentre(b, QStringLiteral("PH"));
        enter(b, rowOf(b, QStringLiteral("D2"), QStringLiteral("20")), QStringLiteral("200"));
        b.close();
    });
    ASSERT_EQ(stored(QStringLiteral("PH"), QStringLiteral("D2"), QStringLiteral("20")), 200);
    a.grdManualAllocation->setCurrentCell(rowOf(a, QStringLiteral("D1"), QStringLiteral("20")), 3);
    a.txtPHICAmount->clear();
    QTest::keyClicks(a.txtPHICAmount, QStringLiteral("250"));
    script.expectMessage(QStringLiteral("Insufficient allocatable amount!"), ui::Answer::Ok,
                         QStringLiteral("MESSAGE"));
    a.cmdSave->click();
    EXPECT_EQ(stored(QStringLiteral("PH"), QStringLiteral("D1"), QStringLiteral("20")), 0);
    EXPECT_EQ(a.lblAllocatableAmount->text(), QStringLiteral("100.00"));
    EXPECT_TRUE(script.allAnswered());
    a.close();
}

// Another clerk changes the claim (the insurer's receipt day) or purges it while the clerk's
// allocation is open with more typed than the package holds: Save and Enter say the claim changed or
// was removed, not that the package is short, and store nothing.
class AllocationRaced : public AllocationFixture,
                        public ::testing::WithParamInterface<computation_test::OtherClerk> {};

TEST_P(AllocationRaced, AClaimChangedOrRemovedMeanwhileIsSaidSoBeforeThePackageIsWeighed) {
    const computation_test::OtherClerk step = GetParam();
    ScriptedResponder script;
    auto& a = open();
    chooseCentre(a, QStringLiteral("PH"));
    a.grdManualAllocation->setCurrentCell(rowOf(a, QStringLiteral("D1"), QStringLiteral("20")), 3);
    a.txtPHICAmount->clear();
    QTest::keyClicks(a.txtPHICAmount, QStringLiteral("2000"));
    computation_test::otherClerk(*this, QStringLiteral("1001"), step);
    const QString words = step == computation_test::OtherClerk::ChangesTheClaim ? db::claimChangedWords()
                                                                                : db::claimRemovedWords();
    const auto rows = [this] {
        return db()
            .query(QStringLiteral("SELECT group_concat(RevenueID || Code || ':' || Amount, ' ') FROM "
                                  "Medicare.Medic_DumpCompensable WHERE IDNum = '1001'"))
            .at(0, 0)
            .toText();
    };
    const QString before = rows();
    script.expectMessage(words, ui::Answer::Ok, QStringLiteral("MESSAGE"));
    a.cmdSave->click();
    script.expectMessage(words, ui::Answer::Ok, QStringLiteral("MESSAGE"));
    QTest::keyClick(a.txtPHICAmount, Qt::Key_Return);
    EXPECT_TRUE(script.allAnswered());
    EXPECT_EQ(rows(), before);
    a.close();
}

INSTANTIATE_TEST_SUITE_P(ChangedOrRemoved, AllocationRaced,
                         ::testing::Values(computation_test::OtherClerk::ChangesTheClaim,
                                           computation_test::OtherClerk::RemovesTheClaim),
                         [](const auto& param) {
                             return param.param == computation_test::OtherClerk::ChangesTheClaim ? "Changed"
                                                                                                 : "Removed";
                         });

TEST_F(AllocationFixture, RecomputeDeletesEveryRowOnceValidated) {
    ScriptedResponder script;
    shared::app().settings.isAllowUserVerification = true;
    bool allow = false;
    QString remarks;
    openings().supervisorValidation = [&](const QString& r) {
        remarks = r;
        return allow;
    };
    auto& w = open();
    w.cmdRecompute->click();
    EXPECT_EQ(remarks, QStringLiteral("Computation - Recompute"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(rowCount(QStringLiteral("LB"), QStringLiteral("L1")), 1);
    allow = true;
    w.cmdRecompute->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(
        db().query(QStringLiteral("SELECT count(*) FROM Medicare.Medic_DumpCompensable WHERE IDNum = '1001'"))
            .at(0, 0)
            .toInt(),
        0);
}

// Recompute deletes only the allocations its window showed: the claim's as the window opened,
// with what its own saves stored. Another clerk's allocation stored since is refused with words and
// nothing deleted; one stored before the window opened, or under its own save that came first, was
// shown and goes with the rest.
TEST_F(AllocationFixture, RecomputeDeletesOnlyTheAllocationsItsWindowShowed) {
    testing_support::SecondWorkstation other(context(), folder(), QStringLiteral("CLERK2"),
                                             [](db::ProcedureRegistry& r) { registerProcedures(r); });
    const auto rows = [this] {
        return db()
            .query(QStringLiteral("SELECT ifnull(group_concat(Code || ':' || Amount || ':' || UserID, ' '), "
                                  "'') FROM (SELECT * FROM "
                                  "Medicare.Medic_DumpCompensable WHERE IDNum = '1001' AND Amount <> 0 ORDER "
                                  "BY RevenueID, Code)"))
            .at(0, 0)
            .toText();
    };
    const auto othersGives = [&](const QString& amount) {
        other.at([&] {
            auto& b = open();
            chooseCentre(b, QStringLiteral("PH"));
            enter(b, rowOf(b, QStringLiteral("D2"), QStringLiteral("20")), amount);
            b.close();
        });
    };
    ScriptedResponder script;
    {
        SCOPED_TRACE("another clerk's allocation stored while the window is open");
        auto& a = open();
        othersGives(QStringLiteral("200"));
        const QString before = rows();
        ASSERT_EQ(before, QStringLiteral("L1:700.0:CLERK1 D2:200.0:CLERK2"));
        script.expectMessage(QStringLiteral("The allocations were not deleted."), ui::Answer::Ok,
                             QStringLiteral("MESSAGE"));
        a.cmdRecompute->click();
        EXPECT_TRUE(script.allAnswered());
        EXPECT_TRUE(script.messages().back().text.contains(db::claimChangedWords()));
        EXPECT_TRUE(a.isVisible());
        EXPECT_EQ(rows(), before);
        // The clerk's own save after it does not take the other's allocation in as shown.
        chooseCentre(a, QStringLiteral("PH"));
        enter(a, rowOf(a, QStringLiteral("D1"), QStringLiteral("20")), QStringLiteral("50"));
        script.expectMessage(db::claimChangedWords(), ui::Answer::Ok, QStringLiteral("MESSAGE"));
        a.cmdRecompute->click();
        EXPECT_TRUE(script.allAnswered());
        EXPECT_EQ(rows(), QStringLiteral("L1:700.0:CLERK1 D1:50.0:CLERK1 D2:200.0:CLERK2"));
        a.close();
    }
    {
        SCOPED_TRACE("opened again, it shows every allocation: its own save and Recompute go through");
        auto& a = open(5000);
        chooseCentre(a, QStringLiteral("PH"));
        enter(a, rowOf(a, QStringLiteral("D1"), QStringLiteral("20")), QStringLiteral("80"));
        ASSERT_EQ(rows(), QStringLiteral("L1:700.0:CLERK1 D1:80.0:CLERK1 D2:200.0:CLERK2"));
        a.cmdRecompute->click();
        EXPECT_FALSE(a.isVisible());
        EXPECT_EQ(rows(), QString());
        EXPECT_TRUE(script.allAnswered());
    }
}

// The Medicare file held by another program past the wait as the window opens, let go once the
// window said so: the window cannot tell what another clerk changed since, and neither Enter, Save
// nor Recompute stores or deletes anything.
TEST_F(AllocationFixture, OpenedWhileTheFileIsHeldItStoresAndDeletesNothing) {
    testing_support::HeldFile held;
    ASSERT_TRUE(held.take(folder(), db()));
    testing_support::WatchingResponder script;
    script.onMessage = [&] { held.letGo(); };
    const auto rows = [this] {
        return db()
            .query(QStringLiteral("SELECT group_concat(RevenueID || Code || ':' || Amount, ' ') FROM "
                                  "Medicare.Medic_DumpCompensable WHERE IDNum = '1001'"))
            .at(0, 0)
            .toText();
    };
    script.expectMessage(QStringLiteral("in use by another program"), ui::Answer::Ok,
                         QStringLiteral("MESSAGE"));
    auto& a = open(5000);
    ASSERT_FALSE(held.holding());
    const QString before = rows();
    chooseCentre(a, QStringLiteral("PH"));
    const int d1 = rowOf(a, QStringLiteral("D1"), QStringLiteral("20"));
    ASSERT_GE(d1, 0);
    script.expectMessage(db::claimUnreadWords(), ui::Answer::Ok, QStringLiteral("MESSAGE"));
    enter(a, d1, QStringLiteral("50"));
    script.expectMessage(db::claimUnreadWords(), ui::Answer::Ok, QStringLiteral("MESSAGE"));
    a.cmdSave->click();
    script.expectMessage(db::claimUnreadWords(), ui::Answer::Ok, QStringLiteral("MESSAGE"));
    a.cmdRecompute->click();
    EXPECT_TRUE(a.isVisible());
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(script.allAnswered());
    a.close();
}

TEST_F(AllocationFixture, AChangedPackageAsksOnceAboutEarlierAllocations) {
    db().executeScript(R"(
        INSERT INTO Medicare.tbMedActual (IDNum, PackageID) VALUES ('1001', 10);
        INSERT INTO Medicare.tbMedSOA (IDNum, LineNum, RevenueID, ItemID, Amount) VALUES ('1001', 1, 'PH', 'D1', 1500);
    )");
    {
        ScriptedResponder script;
        script.expectMessage(QStringLiteral("The type of package has been changed."), ui::Answer::No);
        auto& w = open();
        EXPECT_EQ(w.lblPackageName->text(), QStringLiteral("CESAREAN SECTION"));
        EXPECT_EQ(w.lblPackageAmount->text(), QStringLiteral("1000"));
        EXPECT_EQ(db().query(QStringLiteral("SELECT count(*) FROM Medicare.tbMedSOA")).at(0, 0).toInt(), 1);
        w.close();
    }
    ScriptedResponder script;
    script.expectMessage(QStringLiteral("The type of package has been changed."), ui::Answer::Yes);
    auto& w = open();
    EXPECT_EQ(w.lblPackageName->text(), QStringLiteral("PNEUMONIA"));
    EXPECT_EQ(db().query(QStringLiteral("SELECT count(*) FROM Medicare.tbMedSOA")).at(0, 0).toInt(), 0);
    EXPECT_EQ(rowCount(QStringLiteral("LB"), QStringLiteral("L1")), 1);  // allocations stay
    // The same package asks nothing.
    w.close();
    w.setPackageID(QStringLiteral("10"));
    w.Form_Load();
    EXPECT_TRUE(script.allAnswered());
}

// Another clerk changes or removes the claim while the question about the changed package is up:
// Yes deletes none of the statement of account (his computation's rows) and says why.
TEST_P(AllocationRaced, AChangedPackagesDeleteLeavesTheStatementOfAClaimChangedMeanwhile) {
    db().executeScript(R"(
        INSERT INTO Medicare.tbMedActual (IDNum, PackageID) VALUES ('1001', 10);
        INSERT INTO Medicare.tbMedSOA (IDNum, LineNum, RevenueID, ItemID, Amount) VALUES ('1001', 1, 'PH', 'D1', 1500);
    )");
    const computation_test::OtherClerk step = GetParam();
    testing_support::WatchingResponder script;
    bool asked = false;
    script.onMessage = [&] {
        if (std::exchange(asked, true)) return;
        computation_test::otherClerk(*this, QStringLiteral("1001"), step);
    };
    script.expectMessage(QStringLiteral("The type of package has been changed."), ui::Answer::Yes);
    script.expectMessage(step == computation_test::OtherClerk::ChangesTheClaim ? db::claimChangedWords()
                                                                               : db::claimRemovedWords(),
                         ui::Answer::Ok, QStringLiteral("MESSAGE"));
    auto& w = open();
    EXPECT_TRUE(script.allAnswered());
    EXPECT_EQ(w.lblPackageName->text(), QStringLiteral("CESAREAN SECTION"));
    if (step == computation_test::OtherClerk::ChangesTheClaim) {
        EXPECT_EQ(db().query(QStringLiteral("SELECT count(*) FROM Medicare.tbMedSOA")).at(0, 0).toInt(), 1);
    }
    w.close();
}

TEST_F(AllocationFixture, SaveNoticeShowsAfterAStoreForThreeSeconds) {
    ScriptedResponder script;
    auto& w = open(5000);
    chooseCentre(w, QStringLiteral("PH"));
    w.cmdSave->click();
    EXPECT_TRUE(w.tmrSave->isActive());
    EXPECT_FALSE(w.lblAlert->isVisible());
    w.tmrSave_Timer();
    EXPECT_TRUE(w.lblAlert->isVisible());
    EXPECT_EQ(w.tmrSave->interval(), 3000);
    w.tmrSave_Timer();
    EXPECT_FALSE(w.lblAlert->isVisible());
    EXPECT_FALSE(w.tmrSave->isActive());
    w.close();
}

}  // namespace

namespace {

// A claim with a package lists the revenue centres of its prepared charge lines that the insurer
// pays apart from drugs, supplies, laboratory and fees.
TEST_F(AllocationFixture, APackageListsTheCentresOfItsPreparedLines) {
    db().executeScript(R"(
        INSERT INTO Build_File.tbcoRevenueCode (RevenueID, ItemName, LGRP) VALUES
          ('XR', 'X-Ray', 'O'), ('HS', 'Heart Station', 'O'), ('AA', 'Admitting', 'O'), ('EC', 'ECG', 'O');
        INSERT INTO Billing.tbBillExamListing (ItemID, RevenueID, NM_MedicareType) VALUES ('E1', 'EC', '4');
        INSERT INTO Medicare.medic_dumptable (IDNum, RevenueID, Code, Position) VALUES
          ('1001', 'XR', 'X1', '3'), ('1001', 'OR', 'O1', '4'), ('1001', 'PH', 'D1', '2'),
          ('1001', 'HS', 'H1', 'N'), ('1001', 'EC', 'E1', 'N'), ('1001', 'AA', 'A1', '3'),
          ('1001', 'RA', 'R9', '1'), ('1001', 'LB', 'L1', '3'), ('1001', 'XR', 'X2', 'P');
    )");
    ScriptedResponder script;
    auto& w = open(1000, QStringLiteral("2"));
    QStringList centres;
    for (int r = 0; r < w.grdRevenueCenters->rowCount(); ++r)
        centres << w.grdRevenueCenters->item(r, 0)->text();
    centres.sort();
    EXPECT_EQ(centres, (QStringList{"HS", "OR", "XR"}));
    w.close();
}

}  // namespace

namespace {

// The slashing copy keeps each item with its billed amount in the same table: those rows are no
// allocation. They are not shown, counted, replaced nor removed by the allocation, and the
// computation windows spread only what was allocated.
TEST_F(AllocationFixture, TheSlashingCopyIsNoAllocation) {
    db().executeScript(R"(
        INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, LocationID, Amount, Quantity, UserID, RefNum, SlashedDate)
          VALUES ('1001', 'PH', 'D2', '20', 200, 1, 'CLERK1', 'R-1', '2024-03-01 10:00:00'),
                 ('1001', 'PH', 'D2', '20', 300, 1, 'SUPER1', 'R-2', '2024-03-01 11:00:00'),
                 ('1001', 'LB', 'L2', '', 900, 1, 'CLERK1', '', '2024-03-01 10:00:00');
    )");
    ScriptedResponder script;
    shared::app().settings.isAllowUserVerification = false;
    auto& w = open(1000);
    EXPECT_EQ(w.lblAllocatableAmount->text(), QStringLiteral("300.00"));  // the 700 allocated only
    chooseCentre(w, QStringLiteral("PH"));
    const int d2 = rowOf(w, QStringLiteral("D2"), QStringLiteral("20"));
    ASSERT_GE(d2, 0);
    EXPECT_EQ(cell(w, d2, 3), QStringLiteral("0.00"));
    w.grdManualAllocation->setCurrentCell(d2, 3);
    w.cmdExit->click();  // nothing allocated, no refusal, nothing stored
    EXPECT_EQ(rowCount(QStringLiteral("PH"), QStringLiteral("D2")), 2);
    EXPECT_DOUBLE_EQ(store::allocatedTotal(QStringLiteral("1001")), 700);

    open(1000);
    chooseCentre(w, QStringLiteral("PH"));
    enter(w, d2, QStringLiteral("300"));  // within what is left: the copy does not use it up
    EXPECT_TRUE(script.allAnswered());
    EXPECT_EQ(rowCount(QStringLiteral("PH"), QStringLiteral("D2")), 3);
    EXPECT_DOUBLE_EQ(store::allocatedTotal(QStringLiteral("1001")), 1000);
    EXPECT_EQ(w.lblAllocatableAmount->text(), QStringLiteral("0.00"));

    // Recompute removes the allocations and leaves the copy.
    w.cmdRecompute->click();
    EXPECT_EQ(rowCount(QStringLiteral("PH"), QStringLiteral("D2")), 2);
    EXPECT_EQ(rowCount(QStringLiteral("LB"), QStringLiteral("L2")), 1);
    EXPECT_EQ(rowCount(QStringLiteral("LB"), QStringLiteral("L1")), 0);
    EXPECT_DOUBLE_EQ(store::allocatedTotal(QStringLiteral("1001")), 0);
}

}  // namespace

namespace {

// The second generation's in-patient window over the fixture's claim (room 3,000.00, drugs
// 2,000.00, others 1,000.00, O.R. 4,000.00) under a package whose hospital part of 6,000.00 is
// spread by the bill; CLERK1 keeps a slashing copy of the claim's items.
class AllocatedSpread : public ::testing::Test, public ComputationFixture {
  public:
    AllocatedSpread() {
        db().executeScript(R"(
            INSERT INTO Medicare.tbMedNewRates (AppliedDate, Type, Category, RoomAndBoard, Drugs, Others) VALUES
              ('2020-01-01 00:00:00', '1', 'O', 800, 2500, 1500);
            INSERT INTO Medicare.tbMedNewORRates (AppliedDate, Type, FromRUV, ToRUV, RUVRate) VALUES
              ('2020-01-01 00:00:00', '1', 0, 30, 1500);
            INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, Status, isACR, IsAllowSlashing, isZBenefit)
              VALUES (20, 'APPENDECTOMY', 8000, 2000, 1, 0, 0, 0);
            INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, Amount, UserID) VALUES
              ('1001', 'RB', 'R1', '1', 0, 3000, 'CLERK1'), ('1001', 'PH', 'D1', '2', 0, 2000, 'CLERK1'),
              ('1001', 'LB', 'L1', '3', 0, 1000, 'CLERK1'), ('1001', 'OR', 'O1', '4', 0, 4000, 'CLERK1');
            INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, LocationID, Amount, Quantity, UserID,
              RefNum, SlashedDate) VALUES
              ('1001', 'PH', 'D1', '20', 2000, 1, 'CLERK1', 'PH-1', '2024-03-05 11:00:00'),
              ('1001', 'OR', 'O1', '40', 4000, 1, 'CLERK1', 'OR-1', '2024-03-05 11:00:00');
        )");
        openings().manualAllocation = nullptr;
        openings().slashing = nullptr;
    }
    ~AllocatedSpread() override {
        openings().manualAllocation = nullptr;
        openings().slashing = nullptr;
    }
    frmMedComputationNew& openUnderPackage() {
        auto& w = openWindow<frmMedComputationNew>(QStringLiteral("1001"));
        w.cmbpackage[0]->setCurrentIndex(w.cmbpackage[0]->findText(QStringLiteral("APPENDECTOMY")));
        w.cmbpackage_Click(0);
        return w;
    }
    // The clerk's allocation of `amount`, as the allocation window stores it: no bill reference.
    void allocate(const QString& revenue, const QString& code, double amount) {
        db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, "
                                    "LocationID, Amount, Quantity, UserID) VALUES ('1001', ?, ?, '', ?, 0, "
                                    "'CLERK1')"),
                     {revenue, code, amount});
    }
    int copyRows() {
        return db()
            .query(QStringLiteral(
                "SELECT count(*) FROM Medicare.Medic_DumpCompensable WHERE RefNum IS NOT NULL"))
            .at(0, 0)
            .toInt();
    }
};

double insurer(frmMedComputationNew& w, int row) { return cellAmount(w.geCompute->TextMatrix(row, 2)); }

// The allocated total is spread over drugs, others and the O.R. by their bills, never beyond what
// the case rates leave after room and board: allocations stored for another package or amount (or
// by hand above it) do not take the claim above its hospital part. The slashing copy's items are
// no allocation.
TEST_F(AllocatedSpread, AnAllocationNeverTakesTheChargeRowsAboveTheHospitalPart) {
    // Allocated by hand, and what drugs, others and the O.R. take of it together.
    const std::pair<double, double> cases[] = {
        {3500, 3500},  // within the 4,200.00 left after room and board
        {4200, 4200},  // all of it
        {9000, 4200},  // above it: the spread stops at the hospital part
    };
    std::map<double, std::array<double, 3>> spread;
    for (const auto& [allocated, taken] : cases) {
        SCOPED_TRACE(allocated);
        db().execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable WHERE RefNum IS NULL"));
        ScriptedResponder r;
        auto& w = openUnderPackage();
        ASSERT_NEAR(insurer(w, 5), 6000, 0.005);
        const double room = insurer(w, 1);
        double asked = -1;
        openings().manualAllocation = [&](const AllocationRequest& request) {
            asked = request.PackageAmount;
            allocate(QStringLiteral("PH"), QStringLiteral("D1"), allocated / 2);
            allocate(QStringLiteral("OR"), QStringLiteral("O1"), allocated / 2);
            return true;
        };
        w.cmdManual_Click();
        EXPECT_NEAR(asked, 6000 - room, 0.005);
        EXPECT_NEAR(insurer(w, 1), room, 0.005);
        spread[allocated] = {insurer(w, 2), insurer(w, 3), insurer(w, 4)};
        EXPECT_NEAR(spread[allocated][0] + spread[allocated][1] + spread[allocated][2], taken, 0.005);
        EXPECT_LE(insurer(w, 5), 6000 + 0.005);
        for (int row = 2; row <= 4; ++row)
            EXPECT_LE(insurer(w, row), cellAmount(w.geCompute->TextMatrix(row, 1)) + 0.005) << row;
        EXPECT_TRUE(w.cmdSave->isEnabled());
        computation_test::closeQuietly(w);
    }
    EXPECT_EQ(spread[9000], spread[4200]);
}

// The allocation as a clerk works it from the computation's "Manual": the real window, opened with
// the request the computation gives it, where `steps` type and save before it closes.
void allocateInWindow(const std::function<void(frmManualComputation&)>& steps,
                      AllocationRequest* asked = nullptr) {
    openings().manualAllocation = [steps, asked](const AllocationRequest& request) {
        if (asked) *asked = request;
        auto& m = frmManualComputation::instance();
        m.setPackageID(request.PackageID);
        m.setPackageAmount(request.PackageAmount);
        m.setPackage(request.Package);
        m.setPatientType(QStringLiteral("INPATIENT"));
        m.setIdNum(request.IdNum);
        if (!m.Form_Load()) return false;
        m.show();
        steps(m);
        m.close();
        return true;
    };
}

// Types an amount on an item of a revenue centre and presses Save.
void allocateItem(frmManualComputation& m, const QString& centre, const QString& code,
                  const QString& amount) {
    int centreRow = -1;
    for (int r = 0; r < m.grdRevenueCenters->rowCount(); ++r)
        if (m.grdRevenueCenters->item(r, 0)->text() == centre) centreRow = r;
    ASSERT_GE(centreRow, 0) << centre.toStdString();
    m.grdRevenueCenters->setCurrentCell(centreRow, 0);
    m.grdRevenueCenters_Click();
    int row = -1;
    for (int r = 0; r < m.grdManualAllocation->rowCount(); ++r)
        if (m.grdManualAllocation->item(r, 1)->text() == code) row = r;
    ASSERT_GE(row, 0) << code.toStdString();
    m.grdManualAllocation->setCurrentCell(row, 3);
    m.grdManualAllocation_EnterCell();
    m.txtPHICAmount->clear();
    QTest::keyClicks(m.txtPHICAmount, amount);
    m.cmdSave->click();
}

// Two clerks on one package claim: the first spreads his allocation over the shares with "Manual";
// the second, at his own workstation, changes that allocation in the allocation window. The first
// clerk's Save would store shares spread from an allocation the claim no longer holds: refused with
// the changed-claim words, nothing stored. Unraced, the clerk's own allocation does not hold up his
// Save.
TEST_F(AllocatedSpread, SharesSpreadFromAnAllocationAnotherClerkChangedSinceAreNotSaved) {
    testing_support::SecondWorkstation other(context(), folder(), QStringLiteral("CLERK2"),
                                             [](db::ProcedureRegistry& r) { registerProcedures(r); });
    const auto actual = [this] {
        return db()
            .query(QStringLiteral("SELECT group_concat(MedDrug || '/' || MedOthers || '/' || MedOR) "
                                  "FROM Medicare.tbMedActual WHERE IDNum = '1001'"))
            .at(0, 0)
            .toText();
    };
    const auto allocated = [this] {
        return db()
            .query(QStringLiteral("SELECT group_concat(Code || ':' || CAST(Amount AS INTEGER), ' ') FROM "
                                  "(SELECT * FROM Medicare.Medic_DumpCompensable WHERE IDNum = '1001' AND "
                                  "RefNum IS NULL ORDER BY Code)"))
            .at(0, 0)
            .toText();
    };
    for (const bool raced : {true, false}) {
        SCOPED_TRACE(raced ? "raced" : "nobody raced");
        db().execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable WHERE RefNum IS NULL"));
        // The site whose computation shows "Manual" on a package claim.
        context().settings.SiteCode = QStringLiteral("QEL");
        ScriptedResponder r;
        auto& w = openUnderPackage();
        // The package's prepared charge lines, whose centres the allocation lists.
        db().execute(
            QStringLiteral("DELETE FROM Medicare.medic_dumptable WHERE IDNum = '1001' AND Code = 'O1'"));
        db().execute(
            QStringLiteral("INSERT INTO Medicare.medic_dumptable (IDNum, RevenueID, Code, Position) VALUES "
                           "('1001', 'OR', 'O1', '4')"));
        AllocationRequest asked;
        allocateInWindow(
            [](frmManualComputation& m) {
                allocateItem(m, QStringLiteral("OR"), QStringLiteral("O1"), QStringLiteral("3000"));
            },
            &asked);
        ASSERT_TRUE(w.cmdManual->isEnabled());
        w.cmdManual->click();
        ASSERT_EQ(allocated(), QStringLiteral("O1:3000"));
        EXPECT_NEAR(insurer(w, 2) + insurer(w, 3) + insurer(w, 4), 3000, 0.005);
        const QString before = actual();
        if (raced) {
            other.at([&] {
                allocateInWindow([](frmManualComputation& m) {
                    allocateItem(m, QStringLiteral("OR"), QStringLiteral("O1"), QStringLiteral("1000"));
                });
                ASSERT_TRUE(openings().manualAllocation(asked));
            });
            ASSERT_EQ(allocated(), QStringLiteral("O1:1000"));
        }
        ASSERT_TRUE(w.cmdSave->isEnabled());
        if (raced) r.expectMessage(db::claimChangedWords(), ui::Answer::Ok, QStringLiteral("MESSAGE"));
        w.cmdSave->click();
        EXPECT_TRUE(r.allAnswered());
        if (raced) {
            EXPECT_EQ(actual(), before);
        } else {
            EXPECT_NE(actual(), before);
        }
        EXPECT_EQ(allocated(), raced ? QStringLiteral("O1:1000") : QStringLiteral("O1:3000"));
        openings().manualAllocation = nullptr;
        computation_test::closeQuietly(w);
    }
}

// The slashing and the allocation keep apart on the window's road: the clerk's allocation alone
// does not count as his slashing (Save waits for one), an opening before the first computation and
// the slashing's Refresh clear his slashing copy and leave his allocation, and the allocation's
// spread afterwards is the allocation's alone.
TEST_F(AllocatedSpread, TheSlashingsRefreshLeavesTheAllocationAndAnAllocationIsNoSlashing) {
    auto& s = context().settings;
    s.isAllowSlashing = true;
    s.SlashingForm = QStringLiteral("2");
    db().execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable"));
    allocate(QStringLiteral("PH"), QStringLiteral("D1"), 1000);
    ScriptedResponder r;
    auto& allocatedOnly = openWindow<frmMedComputationNew>(QStringLiteral("1001"));
    EXPECT_FALSE(allocatedOnly.cmdSave->isEnabled());
    computation_test::closeQuietly(allocatedOnly);

    // With his slashing copy, Save is there; an opening before the first computation (the first
    // design) clears the copy and keeps the allocation.
    db().execute(QStringLiteral(
        "INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, LocationID, Amount, Quantity, "
        "UserID, RefNum, SlashedDate) VALUES ('1001', 'PH', 'D1', '20', 2000, 1, 'CLERK1', 'PH-1', "
        "'2024-03-05 11:00:00'), ('1001', 'LB', 'L1', '30', 1000, 1, 'CLERK1', 'LB-1', '2024-03-05 "
        "11:00:00')"));
    auto& slashed = openWindow<frmMedComputationNew>(QStringLiteral("1001"));
    EXPECT_TRUE(slashed.cmdSave->isEnabled());
    computation_test::closeQuietly(slashed);
    s.SlashingForm = QStringLiteral("1");
    auto& first = openWindow<frmMedComputationNew>(QStringLiteral("1001"));
    EXPECT_EQ(copyRows(), 0);
    EXPECT_DOUBLE_EQ(store::allocatedTotal(QStringLiteral("1001")), 1000);
    computation_test::closeQuietly(first);

    // The Refresh before a slashing, of every design: the copy goes, the allocation stays.
    for (const char* form : {"1", "2"}) {
        SCOPED_TRACE(form);
        s.SlashingForm = QString::fromLatin1(form);
        auto& w = openWindow<frmMedComputationNew>(QStringLiteral("1001"));
        db().execute(QStringLiteral(
            "INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, LocationID, Amount, "
            "Quantity, "
            "UserID, RefNum, SlashedDate) VALUES ('1001', 'LB', 'L1', '30', 1000, 1, 'CLERK1', 'LB-1', "
            "'2024-03-05 11:00:00')"));
        int opened = 0;
        openings().slashing = [&](const SlashingRequest&, bool& viewingOnly) {
            ++opened;
            viewingOnly = false;
            return true;
        };
        w.ChkRecompute->setChecked(true);
        w.cmdSlashing->setEnabled(true);
        w.cmdSlashing->click();
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(copyRows(), 0);
        EXPECT_DOUBLE_EQ(store::allocatedTotal(QStringLiteral("1001")), 1000);
        openings().slashing = nullptr;
        computation_test::closeQuietly(w);
    }
}

}  // namespace
