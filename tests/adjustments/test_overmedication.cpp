#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "AdjustmentsFixture.h"
#include "adjustments/AdjustmentOpenings.h"
#include "adjustments/AllocationProcedures.h"
#include "adjustments/frmOverMedication.h"
#include "adjustments/frmOverMedicationNew.h"
#include "adjustments/frmOverMedicationRules.h"
#include "shared/HospitalComponents.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "support/WindowFit.h"
#include <gtest/gtest.h>

using namespace adjustments;
using testing_support::ScriptedResponder;

namespace {

TEST(OverMedicationRules, AllowancesFollowTheQuantity) {
    struct Case {
        const char* qty;
        const char* amount;
        const char* billedQty;
        const char* billedAmount;
        const char* newQty;
        const char* newAmount;
    };
    for (const Case& c :
         {Case{"4", "1000", "10", "1000", "4", "400.00"}, Case{"3", "100", "7", "100", "3", "42.86"},
          Case{"0", "75.5", "10", "1000", "10", "75.50"}, Case{"-2", "1000", "10", "1000", "10", "1000.00"},
          Case{"10", "900", "10", "1000", "10", "900.00"}, Case{"15", "1000", "10", "1000", "10", "1000.00"},
          Case{"2", "1,500", "3", "1,500", "2", "1000.00"}}) {
        const Allowance a =
            computeAllowance(QString::fromLatin1(c.qty), QString::fromLatin1(c.amount),
                             QString::fromLatin1(c.billedQty), QString::fromLatin1(c.billedAmount));
        EXPECT_EQ(a.quantity, QString::fromLatin1(c.newQty)) << c.qty;
        EXPECT_EQ(a.amount, QString::fromLatin1(c.newAmount)) << c.qty;
    }
    EXPECT_DOUBLE_EQ(cellNumber(QStringLiteral("1,500")), 1500);
    EXPECT_DOUBLE_EQ(cellNumber(QStringLiteral("1,200.50")), 1200.5);
    EXPECT_DOUBLE_EQ(cellNumber(QStringLiteral(" 12abc")), 12);
    EXPECT_DOUBLE_EQ(cellNumber(QStringLiteral("abc")), 0);

    const std::vector<bool> locked = {true, true, true, true, true, true, true, false, false, true};
    EXPECT_EQ(nextCell(0, 7, 3, locked, 7), std::make_pair(0, 8));
    EXPECT_EQ(nextCell(0, 8, 3, locked, 7), std::make_pair(1, 7));
    EXPECT_EQ(nextCell(3, 8, 3, locked, 7), std::make_pair(3, 7));
    EXPECT_EQ(nextCell(1, 9, 3, locked, 7), std::make_pair(2, 7));
}

// The fixture's claim with CLERK1's copy made, and the patient records connected.
class OverMedicationFixture : public ::testing::Test, public adjustments_test::AdjustmentsFixture {
  public:
    OverMedicationFixture() {
        registerAllocationAdjustmentProcedures(db().procedures());
        shared::PatientRecords().OpenConnection(db().connectionString());
        activate(QStringLiteral("CLERK1"));
    }

    static int rowOf(QTableWidget* g, const QString& code, const QString& refNum, int refColumn) {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, 2) && g->item(r, 2)->text() == code && g->item(r, refColumn)->text() == refNum)
                return r;
        return -1;
    }
    static QString cell(QTableWidget* g, int r, int c) {
        return g->item(r, c) ? g->item(r, c)->text() : QString();
    }
    // Types into the editor over a cell and presses Enter.
    static void type(frmOverMedicationNew& w, int row, int column, const QString& text) {
        w.grdMedication->setCurrentCell(row, column);
        w.grdMedication_EnterCell();
        w.txtEntry->selectAll();
        QTest::keyClicks(w.txtEntry, text);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    }
    // The claim opened in the later design for CLERK1's copy, as the adjustments menu opens it.
    static frmOverMedicationNew& openForTheClerk() {
        auto& w = frmOverMedicationNew::instance();
        w.setUserID(QStringLiteral("CLERK1"));
        w.setIdNum(QStringLiteral("1001"));
        w.Form_Load();
        w.show();
        return w;
    }
    // The claim opened in the pharmacy's window (the earlier design), which writes every user's copy.
    static frmOverMedication& openForThePharmacy() {
        auto& w = frmOverMedication::instance();
        w.setDepartment(QStringLiteral("PHARMA"));
        w.setIdNum(QStringLiteral("1001"));
        w.Form_Load();
        w.show();
        return w;
    }
    std::pair<double, double> allowed(const QString& refNum, const QString& user = QStringLiteral("CLERK1")) {
        const db::Recordset rs = db().query(
            QStringLiteral(
                "SELECT QtyAllowed, AmountAllowed FROM Medicare.Medic_DumpCompensable WHERE IDNum = '1001' "
                "AND RefNum = ? AND UserID = ?"),
            {refNum, user});
        return {rs.at(0, 0).toDouble(), rs.at(0, 1).toDouble()};
    }
};

TEST_F(OverMedicationFixture, LoadsTheUsersCopyByCategory) {
    ScriptedResponder script;
    auto& w = openForTheClerk();
    testing_support::expectGridsShownWhole(w, QStringLiteral("frmOverMedicationNew"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Update Over Medication"));
    EXPECT_EQ(w.lblName->text(), QStringLiteral(" O'BRIEN, ANA REYES"));
    EXPECT_EQ(w.lblIDNum->text(), QStringLiteral(" 1001"));
    EXPECT_EQ(w.lblAdmDate->text(), QStringLiteral(" 03/01/2024 08:00:00 AM"));
    EXPECT_EQ(w.lblDcrDate->text(), QStringLiteral(" 03/05/2024 10:00:00 AM"));
    EXPECT_TRUE(w.optSearch[0]->isChecked());
    EXPECT_EQ(w.grdMedication->rowCount(), 6);  // every category's lines, not the doctor's fee
    EXPECT_EQ(cell(w.grdMedication, 0, 0), QStringLiteral(" 1"));
    w.optSearch[2]->click();
    ASSERT_EQ(w.grdMedication->rowCount(), 3);
    const int line = rowOf(w.grdMedication, QStringLiteral("D1"), QStringLiteral("PH-1"), 9);
    ASSERT_GE(line, 0);
    EXPECT_EQ(cell(w.grdMedication, line, 3), QStringLiteral("PARACETAMOL 500MG"));
    EXPECT_EQ(cell(w.grdMedication, line, 6), QStringLiteral("DRUGS"));
    EXPECT_EQ(cell(w.grdMedication, line, 7), QStringLiteral("3"));
    EXPECT_EQ(cell(w.grdMedication, line, 5), QStringLiteral("1500.00"));
    EXPECT_EQ(cell(w.grdMedication, line, 8), QStringLiteral("1500.00"));
    // A category without items keeps the rows shown.
    db().execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable WHERE Position = '4'"));
    w.optSearch[4]->click();
    EXPECT_EQ(w.grdMedication->rowCount(), 3);
    w.close();
}

TEST_F(OverMedicationFixture, EditsMoveAlongAndUpdateWritesEachChangedLine) {
    ScriptedResponder script;
    auto& w = openForTheClerk();
    w.optSearch[2]->click();
    const int first = rowOf(w.grdMedication, QStringLiteral("D1"), QStringLiteral("PH-1"), 9);
    const int second = rowOf(w.grdMedication, QStringLiteral("D1"), QStringLiteral("PH-2"), 9);
    type(w, first, 7, QStringLiteral("1"));
    EXPECT_EQ(cell(w.grdMedication, first, 8), QStringLiteral("500.00"));
    EXPECT_EQ(w.grdMedication->currentColumn(), 8);  // Enter on Med. Qty goes to Med. Amount
    // No more than was billed (250.00), nor less than nothing: the line keeps its amount and the
    // box stays for correction.
    for (const char* typed : {"1,200", "-5"}) {
        script.expectMessage(
            QStringLiteral("The allowed amount of PARACETAMOL 500MG is from 0.00 up to its "
                           "billed amount, 250.00."));
        type(w, second, 8, QString::fromLatin1(typed));
        EXPECT_EQ(cell(w.grdMedication, second, 8), QStringLiteral("250.00")) << typed;
        EXPECT_EQ(w.grdMedication->currentRow(), second);
        EXPECT_EQ(w.grdMedication->currentColumn(), 8);
    }
    type(w, second, 8, QStringLiteral("200"));
    EXPECT_EQ(cell(w.grdMedication, second, 8), QStringLiteral("200.00"));
    // Thousands separators mean what they show.
    type(w, first, 8, QStringLiteral("1,200"));
    EXPECT_EQ(cell(w.grdMedication, first, 8), QStringLiteral("500.00"));  // a reduced quantity's share
    // Esc leaves the box, not the window.
    w.grdMedication->setCurrentCell(first, 7);
    w.grdMedication_EnterCell();
    QTest::keyClick(w.txtEntry, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.txtEntry->isVisible());
    // An arrow key leaves what was typed unwritten.
    w.grdMedication->setCurrentCell(first, 8);
    w.grdMedication_EnterCell();
    QTest::keyClicks(w.txtEntry, QStringLiteral("9"));
    QTest::keyClick(w.txtEntry, Qt::Key_Up);
    EXPECT_EQ(cell(w.grdMedication, first, 8), QStringLiteral("500.00"));
    // Right from Med. Amount reaches the hidden column: Enter there writes nothing and goes on to
    // the next row's Med. Qty.
    w.grdMedication->setCurrentCell(first, 8);
    w.grdMedication_EnterCell();
    QTest::keyClick(w.txtEntry, Qt::Key_Right);
    EXPECT_EQ(w.grdMedication->currentColumn(), 9);
    w.txtEntry->selectAll();
    QTest::keyClicks(w.txtEntry, QStringLiteral("77"));
    QTest::keyClick(w.txtEntry, Qt::Key_Return);
    EXPECT_EQ(cell(w.grdMedication, first, 8), QStringLiteral("500.00"));
    EXPECT_EQ(w.grdMedication->currentRow(), first + 1);
    EXPECT_EQ(w.grdMedication->currentColumn(), 7);

    w.cmdSave->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(allowed(QStringLiteral("PH-1")), std::make_pair(1.0, 500.0));
    EXPECT_EQ(allowed(QStringLiteral("PH-2")), std::make_pair(1.0, 200.0));  // its own line only

    // Set back to the billed values, the line is written again.
    type(w, first, 7, QStringLiteral("3"));
    type(w, first, 8, QStringLiteral("1500"));
    w.cmdSave->click();
    EXPECT_EQ(allowed(QStringLiteral("PH-1")), std::make_pair(3.0, 1500.0));
    EXPECT_EQ(allowed(QStringLiteral("PH-2")), std::make_pair(1.0, 200.0));
    w.close();
}

TEST_F(OverMedicationFixture, UpdateIsValidatedAndAllOrNothing) {
    ScriptedResponder script;
    shared::app().settings.isAllowUserVerification = true;
    bool allow = false;
    QString remarks;
    adjustments::openings().supervisorValidation = [&](const QString& r) {
        remarks = r;
        return allow;
    };
    auto& w = openForTheClerk();
    const int first = rowOf(w.grdMedication, QStringLiteral("D1"), QStringLiteral("PH-1"), 9);
    const int other = rowOf(w.grdMedication, QStringLiteral("L1"), QStringLiteral("LB-1"), 9);
    type(w, first, 7, QStringLiteral("2"));
    type(w, other, 8, QStringLiteral("800"));
    w.cmdUpdate->click();
    EXPECT_EQ(remarks, QStringLiteral("Updated Over Medication"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(allowed(QStringLiteral("PH-1")), std::make_pair(3.0, 1500.0));

    allow = true;
    db().executeScript(R"(CREATE TRIGGER Medicare.failLab BEFORE UPDATE ON Medic_DumpCompensable
                          WHEN NEW.Code = 'L1' BEGIN SELECT RAISE(ABORT, 'disk full'); END;)");
    script.expectMessage(QStringLiteral("nothing of them was stored"));
    w.cmdUpdate->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(allowed(QStringLiteral("PH-1")), std::make_pair(3.0, 1500.0));

    db().execute(QStringLiteral("DROP TRIGGER Medicare.failLab"));
    w.cmdUpdate->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(allowed(QStringLiteral("PH-1")), std::make_pair(2.0, 1000.0));
    EXPECT_EQ(allowed(QStringLiteral("LB-1")), std::make_pair(1.0, 800.0));
}

// Two clerks on one claim: CLERK1 changes a line in the later design while the pharmacy caps PH-2 in
// its window (which writes every user's copy of it) and updates first. CLERK1's Update stores only
// the lines he changed, so a line only the pharmacy changed keeps the pharmacy's figures; where both
// changed one line, his Update is refused with words, not stored over the pharmacy's.
struct Race {
    const char* name;
    const char* refNum;  // the line CLERK1 changes
    int column;          // Med. Qty (7) or Med. Amount (8)
    const char* typed;
    bool refused;
    std::vector<std::pair<const char*, std::pair<double, double>>> stored;  // after his Update
};

class OverMedicationTwoClerks : public OverMedicationFixture, public ::testing::WithParamInterface<Race> {};

TEST_P(OverMedicationTwoClerks, AnUpdateAfterThePharmacy) {
    const Race& c = GetParam();
    ScriptedResponder script;
    activate(QStringLiteral("SUPER1"));
    auto& w = openForTheClerk();
    type(w, rowOf(w.grdMedication, QStringLiteral("D1"), QString::fromLatin1(c.refNum), 9), c.column,
         QString::fromLatin1(c.typed));

    auto& pharmacy = openForThePharmacy();
    type(pharmacy, rowOf(pharmacy.grdMedication, QStringLiteral("D1"), QStringLiteral("PH-2"), 11), 8,
         QStringLiteral("200"));
    pharmacy.cmdUpdate->click();
    ASSERT_FALSE(pharmacy.isVisible());
    ASSERT_EQ(allowed(QStringLiteral("PH-2")), std::make_pair(1.0, 200.0));

    if (c.refused)
        script.expectMessage(QStringLiteral("This claim was changed by another clerk since the window opened"));
    w.cmdUpdate->click();
    EXPECT_EQ(w.isVisible(), c.refused);
    for (const auto& [refNum, figures] : c.stored) EXPECT_EQ(allowed(QString::fromLatin1(refNum)), figures) << refNum;
    EXPECT_TRUE(script.allAnswered());
    w.close();
}

INSTANTIATE_TEST_SUITE_P(
    OverMedication, OverMedicationTwoClerks,
    ::testing::Values(Race{"AnotherLineIsStoredBesideIt", "PH-1", 7, "2", false,
                           {{"PH-1", {2.0, 1000.0}}, {"PH-2", {1.0, 200.0}}}},
                      Race{"TheSameLineIsRefusedNotOverwritten", "PH-2", 8, "100", true, {{"PH-2", {1.0, 200.0}}}}),
    [](const auto& row) { return std::string(row.param.name); });

// The HMO mark is written with the allowances, so a mark another clerk stored since the window
// loaded the line refuses the Update rather than being written back.
TEST_F(OverMedicationFixture, AnotherClerksHmoMarkIsRefusedNotWrittenBack) {
    ScriptedResponder script;
    activate(QStringLiteral("SUPER1"));
    auto& w = openForThePharmacy();
    const int line = rowOf(w.grdMedication, QStringLiteral("D1"), QStringLiteral("PH-2"), 11);
    ASSERT_GE(line, 0);
    ASSERT_EQ(cell(w.grdMedication, line, 10), QStringLiteral("N"));
    // Another clerk's "Updates Over Medication" marks the line HMO on every copy.
    db().execute("UPDATE Medicare.Medic_DumpCompensable SET isHMO = 1 WHERE IDNum = '1001' AND RefNum = 'PH-2'");
    type(w, line, 8, QStringLiteral("200"));
    script.expectMessage(QStringLiteral("This claim was changed by another clerk since the window opened"));
    w.cmdUpdate->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(db().query(QStringLiteral("SELECT min(isHMO), max(AmountAllowed) FROM Medicare.Medic_DumpCompensable "
                                        "WHERE IDNum = '1001' AND RefNum = 'PH-2'"))
                  .at(0, 0)
                  .toInt(),
              1);
    EXPECT_NE(allowed(QStringLiteral("PH-2")).second, 200.0);
    EXPECT_TRUE(script.allAnswered());
    w.close();
}

TEST_F(OverMedicationFixture, EarlierDesignShowsOneDepartmentWithItsHmoMark) {
    ScriptedResponder script;
    activate(QStringLiteral("SUPER1"));
    auto& w = openForThePharmacy();
    testing_support::expectGridsShownWhole(w, QStringLiteral("frmOverMedication"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Updates Over Medication"));
    EXPECT_EQ(w.cmdSave, nullptr);
    EXPECT_EQ(w.cmdUpdate->text(), QStringLiteral("Update"));
    int shown = 0;
    for (int r = 0; r < w.grdMedication->rowCount(); ++r)
        if (!w.grdMedication->isRowHidden(r)) {
            ++shown;
            EXPECT_EQ(cell(w.grdMedication, r, 9), QStringLiteral("20"));
        }
    EXPECT_EQ(shown, 3);
    const int line = rowOf(w.grdMedication, QStringLiteral("D1"), QStringLiteral("PH-2"), 11);
    ASSERT_GE(line, 0);
    w.grdMedication->setCurrentCell(line, 10);
    w.grdMedication_DblClick();
    EXPECT_EQ(cell(w.grdMedication, line, 10), QStringLiteral("Y"));
    w.cmdUpdate->click();
    EXPECT_FALSE(w.isVisible());
    // Every user's copy of that line, and no other line.
    EXPECT_EQ(
        db().query(QStringLiteral("SELECT count(*) FROM Medicare.Medic_DumpCompensable WHERE isHMO = 1 AND "
                                  "RefNum = 'PH-2'"))
            .at(0, 0)
            .toInt(),
        2);
    EXPECT_EQ(
        db().query(QStringLiteral("SELECT count(*) FROM Medicare.Medic_DumpCompensable WHERE isHMO = 1"))
            .at(0, 0)
            .toInt(),
        2);
}

}  // namespace
