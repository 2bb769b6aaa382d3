#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "AdjustmentsFixture.h"
#include "adjustments/AdjustmentOpenings.h"
#include "adjustments/AllocationProcedures.h"
#include "adjustments/compensable_store.h"
#include "adjustments/frmPHICAmount.h"
#include "adjustments/frmPHICAmountNew.h"
#include "adjustments/frmPHICAmountRules.h"
#include "adjustments/over_medication_store.h"
#include "adjustments/phic_amount_store.h"
#include "computation/procedures.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "platform/report/ReportEngine.h"
#include "reportviewer/frmView.h"
#include "reportviewer/procedures.h"
#include "shared/HospitalComponents.h"
#include "support/DistributedItems.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "support/WindowFit.h"
#include <gtest/gtest.h>

using namespace adjustments;
using testing_support::ScriptedResponder;

namespace {

using shared::Money;

std::vector<distribution::Row> spread(const char* category, std::initializer_list<const char*> amounts,
                                      double pool, double& left) {
    std::vector<distribution::Row> rows;
    for (const char* a : amounts) rows.push_back({QString::fromLatin1(category), QString::fromLatin1(a), {}});
    distribution::Pools pools;
    pools.fill(Money::fromPesos(pool));
    distribution::distribute(rows, pools);
    left = pools[*distribution::poolOf(QString::fromLatin1(category))].pesos();
    return rows;
}

QStringList phics(const std::vector<distribution::Row>& rows) {
    QStringList out;
    for (const auto& r : rows) out << r.phic;
    return out;
}

TEST(DistributionRules, OnePassPerCategoryInGridOrder) {
    double left = 0;
    EXPECT_EQ(phics(spread("2", {"60", "50", "30"}, 100, left)), (QStringList{"60.00", "40.00", "0.00"}));
    EXPECT_DOUBLE_EQ(left, 0);
    EXPECT_EQ(phics(spread("3", {"30", "20"}, 100, left)), (QStringList{"30.00", "20.00"}));
    EXPECT_DOUBLE_EQ(left, 50);
    EXPECT_EQ(phics(spread("4", {"10", "0", "-5"}, 0, left)), (QStringList{"0.00", "0.00", "-5.00"}));
    EXPECT_EQ(phics(spread("2", {"120", "-20", "10"}, 100, left)),
              (QStringList{"100.00", "-20.00", "10.00"}));
    EXPECT_DOUBLE_EQ(left, 10);
    // Ten thousand centavo amounts take a pool of 100.00 to the centavo.
    std::vector<distribution::Row> many(10000, {"2", "0.01", {}});
    distribution::Pools hundred{Money::fromPesos(100), {}, {}};
    distribution::distribute(many, hundred);
    EXPECT_EQ(hundred[0], Money());
    EXPECT_EQ(distribution::categoryLabels(many, 0, {"100.00", "", ""}, {}).amountLeft, "0.00");

    // Each category draws on its own pool; other codes are left alone.
    std::vector<distribution::Row> mixed = {
        {"2", "80", ""}, {"3", "80", ""}, {"1", "80", "7"}, {"2", "80", ""}};
    distribution::Pools pools{Money::fromPesos(100), Money::fromPesos(50), Money()};
    distribution::distribute(mixed, pools);
    EXPECT_EQ(phics(mixed), (QStringList{"80.00", "50.00", "7", "20.00"}));

    const std::array<QString, 3> texts{"100.00", "50.00", "0.00"};
    const distribution::Labels drugs = distribution::categoryLabels(mixed, 0, texts, {});
    EXPECT_EQ(drugs.phicAmount, "100.00");
    EXPECT_EQ(drugs.totalCompensable, "100.00");
    EXPECT_EQ(drugs.amountLeft, "0.00");
    const distribution::Labels other = distribution::categoryLabels(mixed, 2, texts, "100.00");
    EXPECT_EQ(other.totalCompensable, "0.00");
    EXPECT_EQ(other.amountLeft, "100.00");

    struct Report {
        bool distribute;
        const char* site;
        int package;
        bool before;
        bool earlier;
        int code;
        int type;  // 0 none
    };
    for (const Report& r :
         {Report{false, "KELV", 4, true, false, 2, 0}, Report{true, "KELV", 4, false, false, 2, 1},
          Report{true, "KELV", 2, false, false, 61, 0}, Report{true, "DORQA", 1, true, false, 2, 0},
          Report{true, "DORQA", 1, true, true, 61, 0}, Report{true, "QEL", 1, true, false, 61, 0},
          Report{true, "QEL", 1, false, false, 2, 0}}) {
        const distribution::Part34 p = distribution::part34Report(r.distribute, QString::fromLatin1(r.site),
                                                                  r.package, r.before, r.earlier);
        EXPECT_EQ(p.code, r.code) << r.site << r.package;
        EXPECT_EQ(p.reportType.value_or(0), r.type) << r.site << r.package;
    }
}

// CLERK1's copy of the fixture's claim rebuilt into compensable items, and a computation that
// gives the insurer 1000 of the drugs, 600 of the others and 3000 of the operating room.
class DistributionFixture : public ::testing::Test, public adjustments_test::AdjustmentsFixture {
  public:
    DistributionFixture() { computedClaimForItsWindows(); }
    template <class W>
    W& open(W& w) {
        w.setIdNum(QStringLiteral("1001"));
        w.Form_Load();
        w.show();
        return w;
    }
    static int rowOf(QTableWidget* g, const QString& refNum) {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, 6)->text() == refNum) return r;
        return -1;
    }
    static QString cell(QTableWidget* g, int r, int c) {
        return g->item(r, c) ? g->item(r, c)->text() : QString();
    }
    QString stored(const QString& refNum) {
        const db::Recordset rs =
            db().query(QStringLiteral("SELECT PHICAmount, isDistribute FROM Medicare.Medic_Compensable WHERE "
                                      "IDNum = '1001' AND RefNum = ?"),
                       {refNum});
        return rs.at(0, 0).toText() + QStringLiteral("/") + rs.at(0, 1).toText();
    }
};

TEST_F(DistributionFixture, OpensDistributesAndSavesEachLineIntoItsOwnItem) {
    ScriptedResponder script;
    auto& w = open(frmPHICAmountNew::instance());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Distribution of PHIC Amount"));
    EXPECT_EQ(w.lblName->text(), QStringLiteral(" O'BRIEN, ANA REYES"));
    EXPECT_TRUE(w.OptSearch[0]->isChecked());
    EXPECT_FALSE(w.OptSearch[0]->isEnabled());
    EXPECT_TRUE(w.cmdDistribute->isEnabled());
    EXPECT_FALSE(w.cmdSave->isEnabled());
    ASSERT_EQ(w.grdPHICAmount->rowCount(), 5);  // drugs, others and OR; not the room
    const int first = rowOf(w.grdPHICAmount, QStringLiteral("PH-1"));
    const int second = rowOf(w.grdPHICAmount, QStringLiteral("PH-2"));
    EXPECT_EQ(cell(w.grdPHICAmount, first, 9), QStringLiteral("DRUGS"));
    EXPECT_EQ(cell(w.grdPHICAmount, first, 8), QString());

    w.cmdDistribute->click();
    EXPECT_EQ(cell(w.grdPHICAmount, first, 8), QStringLiteral("1000.00"));
    EXPECT_EQ(cell(w.grdPHICAmount, second, 8), QStringLiteral("0.00"));
    EXPECT_EQ(cell(w.grdPHICAmount, rowOf(w.grdPHICAmount, QStringLiteral("LB-1")), 8),
              QStringLiteral("600.00"));
    EXPECT_EQ(cell(w.grdPHICAmount, rowOf(w.grdPHICAmount, QStringLiteral("OR-1")), 8),
              QStringLiteral("3000.00"));
    EXPECT_FALSE(w.cmdDistribute->isEnabled());
    EXPECT_TRUE(w.cmdSave->isEnabled());

    // Moving a part of the drugs to the second line of the same drug.
    w.grdPHICAmount->setCurrentCell(first, 8);
    w.txtEntry->selectAll();
    QTest::keyClicks(w.txtEntry, QStringLiteral("750"));
    QTest::keyClick(w.txtEntry, Qt::Key_Return);
    EXPECT_EQ(w.grdPHICAmount->currentRow(), first + 1);  // Enter goes down the PHIC column
    w.txtEntry->selectAll();
    QTest::keyClicks(w.txtEntry, QStringLiteral("250"));
    QTest::keyClick(w.txtEntry, Qt::Key_Return);
    EXPECT_EQ(w.lblPHICAmount->text(), QStringLiteral("1000.00"));
    EXPECT_EQ(w.lblTotalCompensable->text(), QStringLiteral("1000.00"));
    EXPECT_EQ(w.lblAmountLeft->text(), QStringLiteral("0.00"));
    testing_support::expectGridsShownWhole(w, QStringLiteral("frmPHICAmountNew"));

    script.expectMessage(QStringLiteral("Successfully saved! Do you want to exit?"), ui::Answer::No,
                         QStringLiteral("MESSAGE"));
    w.cmdSave->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(stored(QStringLiteral("PH-1")), QStringLiteral("750/1"));
    EXPECT_EQ(stored(QStringLiteral("PH-2")), QStringLiteral("250/1"));
    EXPECT_EQ(stored(QStringLiteral("OR-1")), QStringLiteral("3000/1"));
    // The insurer's statement of account is rebuilt from the distributed amounts; the room,
    // which is not distributed, keeps its amount.
    EXPECT_DOUBLE_EQ(
        db().query(QStringLiteral("SELECT sum(PhicAmount) FROM Medicare.tbMedSOA WHERE IDNum = '1001'"))
            .at(0, 0)
            .toDouble(),
        4600 + 3000);
    EXPECT_TRUE(script.allAnswered());

    // Reopened, the claim shows what was distributed and may be saved at once.
    open(w);
    EXPECT_FALSE(w.cmdDistribute->isEnabled());
    EXPECT_TRUE(w.cmdPart34->isEnabled());
    EXPECT_EQ(cell(w.grdPHICAmount, first, 8), QStringLiteral("750.00"));
    EXPECT_EQ(cell(w.grdPHICAmount, first, 5), QStringLiteral("1500.00"));
    w.close();
}

// Types into the PHIC cell of a row as the clerk does and presses Enter.
void typePhic(frmPHICAmountNew& w, int row, const QString& text) {
    w.grdPHICAmount->setCurrentCell(row, 8);
    w.txtEntry->selectAll();
    QTest::keyClicks(w.txtEntry, text);
    QTest::keyClick(w.txtEntry, Qt::Key_Return);
}

TEST_F(DistributionFixture, EnterRefusesWhatAnItemCannotCarryAndKeepsTheCell) {
    ScriptedResponder script;
    auto& w = open(frmPHICAmountNew::instance());
    w.cmdDistribute->click();
    const int second = rowOf(w.grdPHICAmount, QStringLiteral("PH-2"));  // billed 250.00
    struct Case {
        const char* typed;
        const char* message;
    };
    for (const Case& c : {Case{"12abc", "\"12abc\" is not an amount"}, Case{"1,500.5.5", "is not an amount"},
                          Case{"-500", "from 0.00 up to its billed amount, 250.00"},
                          Case{"1,236.96", "from 0.00 up to its billed amount, 250.00"}}) {
        script.expectMessage(QString::fromLatin1(c.message), ui::Answer::Ok, QStringLiteral("MESSAGE"));
        typePhic(w, second, QString::fromLatin1(c.typed));
        EXPECT_EQ(cell(w.grdPHICAmount, second, 8), QStringLiteral("0.00")) << c.typed;
        EXPECT_EQ(w.grdPHICAmount->currentRow(), second) << c.typed;  // the box stays for correction
        EXPECT_TRUE(w.txtEntry->isVisible());
        EXPECT_EQ(w.txtEntry->text(), QString::fromLatin1(c.typed));
    }
    // Thousands separators mean what they show; the cell shows the amount taken.
    typePhic(w, rowOf(w.grdPHICAmount, QStringLiteral("PH-1")), QStringLiteral("1,000"));
    EXPECT_EQ(cell(w.grdPHICAmount, rowOf(w.grdPHICAmount, QStringLiteral("PH-1")), 8),
              QStringLiteral("1000.00"));
    typePhic(w, second, QStringLiteral("187.355"));
    EXPECT_EQ(cell(w.grdPHICAmount, second, 8), QStringLiteral("187.36"));
    EXPECT_TRUE(script.allAnswered());

    // Esc leaves the box, not the window; closing with unsaved amounts asks first.
    w.grdPHICAmount->setCurrentCell(second, 8);
    QTest::keyClicks(w.txtEntry, QStringLiteral("5"));
    QTest::keyClick(w.txtEntry, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.txtEntry->isVisible());
    EXPECT_EQ(cell(w.grdPHICAmount, second, 8), QStringLiteral("187.36"));
    script.expectMessage(QStringLiteral("not saved. Close without saving them?"), ui::Answer::No);
    w.cmdCancel->click();
    EXPECT_TRUE(w.isVisible());
    script.expectMessage(QStringLiteral("not saved. Close without saving them?"), ui::Answer::No);
    QTest::keyClick(w.grdPHICAmount, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    script.expectMessage(QStringLiteral("not saved. Close without saving them?"), ui::Answer::Yes);
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(script.allAnswered());
    EXPECT_EQ(stored(QStringLiteral("PH-2")), QStringLiteral("/0"));
}

// The share of every category is checked, not only of the one entered last: 500.00 more on the
// drugs and a laboratory line entered last (showing nothing left) is still refused.
TEST_F(DistributionFixture, SaveChecksEveryCategoryAndStoresNothingUnlessAllIsSound) {
    ScriptedResponder script;
    auto& w = open(frmPHICAmountNew::instance());
    w.cmdDistribute->click();
    const int first = rowOf(w.grdPHICAmount, QStringLiteral("PH-1"));
    const int syrup = rowOf(w.grdPHICAmount, QStringLiteral("PH-3"));
    const int lab = rowOf(w.grdPHICAmount, QStringLiteral("LB-1"));
    typePhic(w, syrup, QStringLiteral("500"));
    w.grdPHICAmount->setCurrentCell(lab, 8);
    EXPECT_EQ(w.lblAmountLeft->text(), QStringLiteral("0.00"));
    script.expectMessage(QStringLiteral("Please distribute the remaining amount left!"));
    w.cmdSave->click();
    EXPECT_EQ(w.grdPHICAmount->currentRow(), std::min(first, syrup));  // the drugs' first line
    EXPECT_EQ(w.lblAmountLeft->text(), QStringLiteral("-500.00"));
    EXPECT_EQ(stored(QStringLiteral("PH-3")), QStringLiteral("/0"));

    // Part 3 & 4 prints nothing for a refused save.
    script.expectMessage(QStringLiteral("Please distribute the remaining amount left!"));
    w.cmdPart34->click();
    EXPECT_TRUE(script.allAnswered());

    // An amount stored earlier above its item's bill is refused too.
    typePhic(w, syrup, QStringLiteral("0"));
    w.grdPHICAmount->item(lab, 8)->setText(QStringLiteral("1236.96"));
    script.expectMessage(QStringLiteral("CBC (line %1), 1236.96, is not from 0.00 up to its billed amount, "
                                        "1,000.00")
                             .arg(lab + 1));
    w.cmdSave->click();
    EXPECT_EQ(w.grdPHICAmount->currentRow(), lab);
    typePhic(w, lab, QStringLiteral("600"));

    // Put right, but the validation is refused.
    shared::app().settings.isAllowUserVerification = true;
    bool allow = false;
    adjustments::openings().supervisorValidation = [&](const QString& remarks) {
        EXPECT_EQ(remarks, QStringLiteral("Save PHIC Amount"));
        return allow;
    };
    w.cmdSave->click();
    EXPECT_EQ(stored(QStringLiteral("PH-1")), QStringLiteral("/0"));

    // A failing row leaves every item and the statement of account as they were.
    allow = true;
    db().executeScript(R"(CREATE TRIGGER Medicare.failOR BEFORE UPDATE ON Medic_Compensable
                          WHEN NEW.Code = 'O1' BEGIN SELECT RAISE(ABORT, 'disk full'); END;)");
    const auto statement = [&] {
        return db()
            .query(QStringLiteral("SELECT count(*), sum(PhicAmount) FROM Medicare.tbMedSOA"))
            .at(0, 1)
            .toText();
    };
    const QString statementBefore = statement();
    script.expectMessage(QStringLiteral("nothing of them was stored"));
    w.cmdSave->click();
    EXPECT_EQ(stored(QStringLiteral("PH-1")), QStringLiteral("/0"));
    EXPECT_EQ(statement(), statementBefore);
    EXPECT_TRUE(w.isVisible());

    // Once it stores, every line holds what the grid shows, to the centavo.
    db().execute(QStringLiteral("DROP TRIGGER Medicare.failOR"));
    script.expectMessage(QStringLiteral("Successfully saved!"), ui::Answer::No);
    w.cmdSave->click();
    EXPECT_EQ(stored(QStringLiteral("PH-1")), QStringLiteral("1000/1"));
    EXPECT_EQ(stored(QStringLiteral("LB-1")), QStringLiteral("600/1"));
    EXPECT_TRUE(script.allAnswered());
    w.close();  // nothing unsaved: no question
    EXPECT_FALSE(w.isVisible());
}

// A save stores only the amounts its clerk changed. Another clerk (his own program, so his own
// window) moves part of the drugs to the other lines after this window opened on the claim: this
// window's save, untouched or with a figure retyped as it was, stores nothing over them.
TEST_F(DistributionFixture, ASaveStoresOnlyTheAmountsItsClerkChanged) {
    ScriptedResponder script;
    auto& w = open(frmPHICAmountNew::instance());
    w.cmdDistribute->click();
    script.expectMessage(QStringLiteral("Successfully saved!"), ui::Answer::No);
    w.cmdSave->click();
    const int lab = rowOf(w.grdPHICAmount, QStringLiteral("LB-1"));
    ASSERT_EQ(stored(QStringLiteral("PH-1")), QStringLiteral("1000/1"));
    const auto statement = [&] {
        return db()
            .query(QStringLiteral("SELECT group_concat(PhicAmount, '|') FROM (SELECT PhicAmount FROM "
                                  "Medicare.tbMedSOA WHERE IDNum = '1001' ORDER BY rowid)"))
            .at(0, 0)
            .toText();
    };
    for (const bool retyped : {false, true}) {
        SCOPED_TRACE(retyped ? "a figure retyped as it was" : "untouched");
        open(w);
        frmPHICAmountNew other;
        open(other);
        typePhic(other, rowOf(other.grdPHICAmount, QStringLiteral("PH-1")), QStringLiteral("700"));
        typePhic(other, rowOf(other.grdPHICAmount, QStringLiteral("PH-2")), QStringLiteral("250"));
        typePhic(other, rowOf(other.grdPHICAmount, QStringLiteral("PH-3")), QStringLiteral("50"));
        script.expectMessage(QStringLiteral("Successfully saved!"), ui::Answer::Yes);
        other.cmdSave->click();
        ASSERT_EQ(stored(QStringLiteral("PH-1")), QStringLiteral("700/1"));
        const QString otherStatement = statement();

        if (retyped) typePhic(w, lab, QStringLiteral("600"));
        // Nothing of this clerk's was stored, and he is told so.
        script.expectMessage(QStringLiteral("No amount was changed: nothing was saved."), ui::Answer::No);
        w.cmdSave->click();
        EXPECT_EQ(stored(QStringLiteral("PH-1")), QStringLiteral("700/1"));
        EXPECT_EQ(stored(QStringLiteral("PH-2")), QStringLiteral("250/1"));
        EXPECT_EQ(stored(QStringLiteral("PH-3")), QStringLiteral("50/1"));
        EXPECT_EQ(statement(), otherStatement);
        EXPECT_TRUE(script.allAnswered());
        // Set back where it was for the next round.
        script.expectMessage(QStringLiteral("Successfully saved!"), ui::Answer::No);
        open(w);
        typePhic(w, rowOf(w.grdPHICAmount, QStringLiteral("PH-1")), QStringLiteral("1000"));
        typePhic(w, rowOf(w.grdPHICAmount, QStringLiteral("PH-2")), QStringLiteral("0"));
        typePhic(w, rowOf(w.grdPHICAmount, QStringLiteral("PH-3")), QStringLiteral("0"));
        w.cmdSave->click();
        ASSERT_EQ(stored(QStringLiteral("PH-1")), QStringLiteral("1000/1"));
    }
    w.close();
}

// A stale grid that writes is refused whole: its rows fit the share only together with the rows
// it loaded, so writing its changed rows beside another clerk's would store a category above it.
TEST_F(DistributionFixture, AStaleGridIsRefusedRatherThanStoredAboveTheShare) {
    ScriptedResponder script;
    auto& w = open(frmPHICAmountNew::instance());
    w.cmdDistribute->click();
    script.expectMessage(QStringLiteral("Successfully saved!"), ui::Answer::No);
    w.cmdSave->click();
    open(w);  // loads 1000 / 0 / 0
    frmPHICAmountNew other;
    open(other);
    typePhic(other, rowOf(other.grdPHICAmount, QStringLiteral("PH-1")), QStringLiteral("700"));
    typePhic(other, rowOf(other.grdPHICAmount, QStringLiteral("PH-2")), QStringLiteral("250"));
    typePhic(other, rowOf(other.grdPHICAmount, QStringLiteral("PH-3")), QStringLiteral("50"));
    script.expectMessage(QStringLiteral("Successfully saved!"), ui::Answer::Yes);
    other.cmdSave->click();

    // Its grid adds up to the share (750 + 250 + 0); written beside the other's 50 it would store 1050.
    typePhic(w, rowOf(w.grdPHICAmount, QStringLiteral("PH-1")), QStringLiteral("750"));
    typePhic(w, rowOf(w.grdPHICAmount, QStringLiteral("PH-2")), QStringLiteral("250"));
    script.expectMessage(QStringLiteral("This claim was changed by another clerk since the window opened"));
    w.cmdSave->click();
    EXPECT_TRUE(script.allAnswered());
    EXPECT_EQ(stored(QStringLiteral("PH-1")), QStringLiteral("700/1"));
    EXPECT_EQ(stored(QStringLiteral("PH-2")), QStringLiteral("250/1"));
    EXPECT_EQ(stored(QStringLiteral("PH-3")), QStringLiteral("50/1"));

    // Reopened, the clerk sees the other's figures and his own change goes through.
    open(w);
    typePhic(w, rowOf(w.grdPHICAmount, QStringLiteral("PH-1")), QStringLiteral("750"));
    typePhic(w, rowOf(w.grdPHICAmount, QStringLiteral("PH-2")), QStringLiteral("200"));
    script.expectMessage(QStringLiteral("Successfully saved!"), ui::Answer::No);
    w.cmdSave->click();
    EXPECT_EQ(stored(QStringLiteral("PH-1")), QStringLiteral("750/1"));
    EXPECT_EQ(stored(QStringLiteral("PH-2")), QStringLiteral("200/1"));
    EXPECT_TRUE(script.allAnswered());
    w.close();
}

// At KELV a category may keep part of its share, as the earlier design always may; neither may
// give a category more than its share.
TEST_F(DistributionFixture, WhereAShareMayStayPartlyUndistributedNoCategoryGetsMore) {
    ScriptedResponder script;
    shared::app().settings.SiteCode = QStringLiteral("KELV");
    auto& w = open(frmPHICAmountNew::instance());
    EXPECT_TRUE(w.OptSearch[0]->isEnabled());
    w.cmdDistribute->click();
    const int lab = rowOf(w.grdPHICAmount, QStringLiteral("LB-1"));
    typePhic(w, lab, QStringLiteral("700"));
    script.expectMessage(
        QStringLiteral("The PHIC amounts of XLO add up to 700.00, more than its PHIC amount of "
                       "600.00."));
    w.cmdSave->click();
    EXPECT_EQ(stored(QStringLiteral("LB-1")), QStringLiteral("/0"));
    typePhic(w, lab, QStringLiteral("400"));
    script.expectMessage(QStringLiteral("Successfully saved!"), ui::Answer::Yes);
    w.cmdSave->click();
    EXPECT_EQ(stored(QStringLiteral("LB-1")), QStringLiteral("400/1"));
    EXPECT_TRUE(script.allAnswered());
}

TEST_F(DistributionFixture, PartThreeAndFourFollowsTheSave) {
    QTemporaryDir program;
    QDir().mkpath(program.filePath("Reports"));
    for (const QString& name : QDir(MEDICARE_REPORTS_DIR).entryList({"*.rpt"}, QDir::Files))
        QFile::copy(QDir(MEDICARE_REPORTS_DIR).filePath(name), program.filePath("Reports/" + name));
    context().programFolder = program.path();
    context().settings.FormsImplementationDate = QDateTime(QDate(2025, 1, 1), QTime(0, 0));
    db().executeScript("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum) VALUES ('1001', 'H1');");
    ScriptedResponder script;
    shared::app().settings.isAllowDistributeSlashing = true;
    shared::app().settings.SiteCode = QStringLiteral("QEL");
    auto& w = open(frmPHICAmountNew::instance());
    w.cmdDistribute->click();
    int code = 0;
    QString idNum;
    script.expectMessage(QStringLiteral("Successfully saved!"), ui::Answer::Yes);
    script.expectModal(QStringLiteral("frmView"), [&](QDialog& d) {
        auto& view = static_cast<reportviewer::frmView&>(d);
        code = view.WhatReport();
        idNum = view.IdNum();
        EXPECT_EQ(view.PatientName(), QStringLiteral("O'BRIEN, ANA REYES"));
        const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
        if (!folder.isEmpty() && view.CRViewer1->ReportSource())
            view.CRViewer1->ReportSource()->writePdf(QDir(folder).filePath("frmPHICAmountNew-part34.pdf"));
    });
    w.cmdPart34->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(code, 61);  // the items are distributed now
    EXPECT_EQ(idNum, QStringLiteral("1001"));

    // The insurer-covered items, from the statement of account the save rebuilt.
    auto& view = reportviewer::frmView::instance();
    view.setWhatReport(66);
    view.setIdNum(QStringLiteral("1001"));
    view.setUserID(QStringLiteral("CLERK1"));
    view.setPatientName(QStringLiteral("O'BRIEN, ANA REYES"));
    script.expectModal(QStringLiteral("frmView"), [&](QDialog&) {
        report::Report* shown = view.CRViewer1->ReportSource();
        ASSERT_NE(shown, nullptr);
        const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
        if (!folder.isEmpty()) shown->writePdf(QDir(folder).filePath("report-66-after-distribution.pdf"));
    });
    ui::showModal(view);
    // The pharmacy charges with the amounts distributed to them.
    view.setWhatReport(60);
    script.expectModal(QStringLiteral("frmView"), [&](QDialog&) {
        report::Report* shown = view.CRViewer1->ReportSource();
        ASSERT_NE(shown, nullptr);
        const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
        if (!folder.isEmpty()) shown->writePdf(QDir(folder).filePath("report-60-after-distribution.pdf"));
    });
    ui::showModal(view);
    EXPECT_TRUE(script.allAnswered());
}

TEST_F(DistributionFixture, EarlierDesignFiltersByListAndClosesOnSave) {
    ScriptedResponder script;
    auto& w = open(frmPHICAmount::instance());
    testing_support::expectGridsShownWhole(w, QStringLiteral("frmPHICAmount"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Distribution of PHIC Amount/Discount"));
    EXPECT_EQ(w.lblAmountLeft, nullptr);
    EXPECT_EQ(w.findChild<QTabWidget*>()->tabText(1), QStringLiteral("DISCOUNT"));
    w.cmbSearch->setCurrentIndex(2);  // Others
    emit w.cmbSearch->activated(2);
    ASSERT_EQ(w.grdPHICAmount->rowCount(), 1);
    w.cmdDistribute->click();
    w.grdPHICAmount->setCurrentCell(0, 8);
    w.txtEntry->selectAll();
    QTest::keyClicks(w.txtEntry, QStringLiteral("100"));
    QTest::keyClick(w.txtEntry, Qt::Key_Return);
    w.cmdSave->click();  // no amount-left check, no question
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(stored(QStringLiteral("LB-1")), QStringLiteral("100/1"));
}

}  // namespace

namespace {

// A claim slashed again from its bill keeps each bill line apart, so that its distribution still
// saves every line into its own item.
// Each clerk distributed the shares over his own copy of the items, each within the shares. A
// clerk's rebuild of his slashing keeps his distribution and leaves the other clerk's as he left it:
// counted together the two copies would seem to carry the drugs' share over again.
TEST_F(DistributionFixture, AClerksRebuildLeavesAnotherClerksDistributionStanding) {
    activate(QStringLiteral("CLERK2"));
    db().call(QStringLiteral("Medicare..Medic_AutoComputeCompensable"), {"1001", "CLERK2"});
    db().execute(QStringLiteral(
        "UPDATE Medicare.Medic_Compensable SET isDistribute = 1, PHICAmount = round(Amount * CASE UserID "
        "WHEN 'CLERK1' THEN 0.2 ELSE 0.3 END, 2) WHERE IDNum = '1001' AND Position IN ('2', '3', '4')"));
    const auto items = [this] {
        const db::Recordset rs = db().query(QStringLiteral(
            "SELECT group_concat(UserID || ' ' || RefNum || ' ' || printf('%.2f', PHICAmount), '|') FROM "
            "(SELECT * FROM Medicare.Medic_Compensable WHERE IDNum = '1001' AND Position IN ('2', '3', '4') "
            "ORDER BY UserID, RefNum)"));
        return rs.at(0, 0).toText();
    };
    const QString distributed = items();
    ASSERT_TRUE(distributed.contains(QStringLiteral("CLERK1 PH-1 300.00")) &&
                distributed.contains(QStringLiteral("CLERK2 PH-1 450.00")))
        << distributed.toStdString();
    adjustments::store::rebuildForUser(QStringLiteral("1001"), QStringLiteral("CLERK1"));
    EXPECT_EQ(items(), distributed);
}

// The drugs share (1000) distributed as Distribute spreads it: PH-1 (1500) takes it all. Cutting
// PH-1 must not leave the share spread over nothing: the items that still count take it (PH-2 250,
// PH-3 500, all they count); given back, PH-1 takes its part again and the claim stands as
// Distribute left it. The others and the operating room, untouched, keep theirs throughout.
TEST_F(DistributionFixture, AnItemCutPassesItsShareToTheItemsLeftAndTakesItBackWhenGivenBack) {
    ScriptedResponder script;
    auto& w = open(frmPHICAmountNew::instance());
    w.cmdDistribute->click();
    script.expectMessage(QStringLiteral("Successfully saved!"), ui::Answer::Yes);
    w.cmdSave->click();
    ASSERT_TRUE(script.allAnswered());
    const auto items = [this] {
        const db::Recordset rs = db().query(QStringLiteral(
            "SELECT group_concat(RefNum || ' ' || printf('%.2f', PHICAmount) || CASE IsCompensable WHEN 1 THEN "
            "' cut' ELSE '' END, '|') FROM (SELECT * FROM Medicare.Medic_Compensable WHERE IDNum = '1001' AND "
            "isDistribute = 1 ORDER BY RefNum)"));
        return rs.at(0, 0).toText().toStdString();
    };
    const std::string distributed = items();
    ASSERT_EQ(distributed, "LB-1 600.00|OR-1 3000.00|PH-1 1000.00|PH-2 0.00|PH-3 0.00");
    const auto tag = [](bool cut) {
        store::ItemRow r;
        r.code = QStringLiteral("D1");
        r.revenueId = QStringLiteral("PH");
        r.refNum = QStringLiteral("PH-1");
        r.cut = cut;
        store::tagLineOfUser(QStringLiteral("1001"), QStringLiteral("CLERK1"), r);
    };
    tag(true);
    EXPECT_EQ(items(), "LB-1 600.00|OR-1 3000.00|PH-1 0.00 cut|PH-2 250.00|PH-3 500.00");
    EXPECT_TRUE(testing_support::itemsAboveTheirShares(db(), QStringLiteral("1001")).isEmpty());
    tag(false);
    EXPECT_EQ(items(), distributed);
}

// The statement of account follows the items after every write that moves them once the claim
// was distributed: a cut and its give-back, an allowance carried by Update Charges, the slashing done
// again from the bill. A save of the distribution that changed nothing says so and stores nothing.
TEST_F(DistributionFixture, TheStatementFollowsItsItemsAfterEveryWriteThatMovesThem) {
    ScriptedResponder script;
    auto& w = open(frmPHICAmountNew::instance());
    w.cmdDistribute->click();
    script.expectMessage(QStringLiteral("Successfully saved!"), ui::Answer::Yes);
    w.cmdSave->click();
    ASSERT_TRUE(script.allAnswered());
    const auto statement = [this] {
        return db()
            .query(
                QStringLiteral("SELECT group_concat(ItemID || ' ' || printf('%.2f', PhicAmount), '|') FROM "
                               "(SELECT * FROM Medicare.tbMedSOA WHERE IDNum = '1001' AND RevenueID = 'PH' "
                               "ORDER BY LineNum)"))
            .at(0, 0)
            .toText()
            .toStdString();
    };
    ASSERT_EQ(statement(), "D1 1000.00|D1 0.00|S1 0.00");
    // Reopened and saved untouched: nothing is stored, and the clerk is not told it was.
    open(w);
    script.expectMessage(QStringLiteral("No amount was changed: nothing was saved."), ui::Answer::Yes);
    w.cmdSave->click();
    EXPECT_TRUE(script.allAnswered());
    const auto tag = [](bool cut) {
        store::ItemRow r;
        r.code = QStringLiteral("D1");
        r.revenueId = QStringLiteral("PH");
        r.refNum = QStringLiteral("PH-1");
        r.cut = cut;
        store::tagLineOfUser(QStringLiteral("1001"), QStringLiteral("CLERK1"), r);
    };
    const auto allowOne = [this] {
        const db::Recordset loaded =
            db().query(QStringLiteral("SELECT ifnull(QtyAllowed, 0), ifnull(AmountAllowed, 0) FROM "
                                      "Medicare.Medic_DumpCompensable WHERE "
                                      "IDNum = '1001' AND UserID = 'CLERK1' AND RefNum = 'PH-1'"));
        overmedication::AllowanceRow r;
        r.code = QStringLiteral("D1");
        r.revenueId = QStringLiteral("PH");
        r.refNum = QStringLiteral("PH-1");
        r.locationId = QStringLiteral("20");
        r.quantity = 1;
        r.amount = 500;
        r.loadedQuantity = loaded.at(0, 0).toDouble();
        r.loadedAmount = loaded.at(0, 1).toDouble();
        overmedication::saveUserAllowances(QStringLiteral("1001"), QStringLiteral("CLERK1"), {r});
        store::rebuildAfterAllowances(QStringLiteral("1001"), QStringLiteral("CLERK1"), false);
    };
    struct Write {
        const char* name;
        std::function<void()> write;
        const char* printed;
    };
    const std::vector<Write> writes = {
        {"a cut", [&] { tag(true); }, "D1 250.00|S1 500.00"},
        {"its give-back", [&] { tag(false); }, "D1 1000.00|D1 0.00|S1 0.00"},
        {"Update Charges over one of three allowed", allowOne, "D1 500.00|D1 250.00|S1 250.00"},
        {"the slashing done again from the bill",
         [this] {
             db().call(QStringLiteral("Medicare..Medic_ReSlashing"), {"1001", "CLERK1"});
         },
         "D1 1500.00|D1 250.00|S1 500.00"},
    };
    for (const Write& step : writes) {
        SCOPED_TRACE(step.name);
        step.write();
        EXPECT_EQ(statement(), step.printed);
        EXPECT_EQ(testing_support::statementApartFromItems(db(), QStringLiteral("1001")), QStringList());
    }
}

// Two clerks distributed the drugs share (1000) over their own copies of the items: CLERK1 all of it
// on PH-1, CLERK2 750 on PH-1 and 250 on PH-3. Every reader reads one copy, the posting clerk's:
// the statement of account and the pharmacy charges print carry 1000 between them, never 2000.
TEST_F(DistributionFixture, TheReadersOfTheItemsReadThePostingClerksCopyAlone) {
    activate(QStringLiteral("CLERK2"));
    db().call(QStringLiteral("Medicare..Medic_AutoComputeCompensable"), {"1001", "CLERK2"});
    db().execute(QStringLiteral(
        "UPDATE Medicare.Medic_Compensable SET isDistribute = 1, PHICAmount = CASE WHEN UserID = 'CLERK1' THEN "
        "CASE RefNum WHEN 'PH-1' THEN 1000 ELSE 0 END ELSE CASE RefNum WHEN 'PH-1' THEN 750 WHEN 'PH-3' THEN 250 "
        "ELSE 0 END END WHERE IDNum = '1001' AND Position = '2'"));
    ASSERT_TRUE(testing_support::itemsAboveTheirShares(db(), QStringLiteral("1001")).isEmpty());
    report::ReportEngine engine(db());
    struct Case {
        const char* posting;
        const char* shown;   // the insurer amount the print shows on PH-1
        const char* hidden;  // the other clerk's
    };
    for (const Case& c : {Case{"CLERK2", "750.00", "1,000.00"}, Case{"CLERK1", "1,000.00", "750.00"}}) {
        db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET UserID = ? WHERE IDNum = '1001'"),
                     {QString::fromLatin1(c.posting)});
        db().call(QStringLiteral("Medic_SavePHICSOANew"), {"1001", c.posting});
        const db::Recordset soa = db().query(QStringLiteral(
            "SELECT sum(PhicAmount), count(*) FROM Medicare.tbMedSOA WHERE IDNum = '1001' AND RevenueID = 'PH'"));
        EXPECT_DOUBLE_EQ(soa.at(0, 0).toDouble(), 1000.0) << c.posting;
        EXPECT_EQ(soa.at(0, 1).toInt(), 3) << c.posting;
        auto r = engine.OpenReport(QDir(MEDICARE_REPORTS_DIR).filePath(QStringLiteral("CompensableDrugsbyPatient.rpt")));
        r->parameter("@IDNUM")->AddCurrentValue("1001");
        const QString text = r->dumpText().join(u'\n');
        EXPECT_EQ(text.count(QStringLiteral("1,500.00")), 1) << c.posting << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.shown))) << c.posting << ": " << text.toStdString();
        EXPECT_FALSE(text.contains(QString::fromLatin1(c.hidden))) << c.posting << ": " << text.toStdString();
    }
    // A save that lowers the drugs share to 600 spreads the saving clerk's copy again, and the other
    // clerk's too, which would carry more than the share: no copy stays above it.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET MedDrug = 600 WHERE IDNum = '1001'"));
    phic::keepDistributionWithinShares(db(), QStringLiteral("1001"), std::array<double, 3>{1000, 600, 3000},
                                       QStringLiteral("CLERK1"), QStringLiteral("test"));
    EXPECT_EQ(testing_support::itemsAboveTheirShares(db(), QStringLiteral("1001")), QStringList());
    const db::Recordset drugs = db().query(QStringLiteral(
        "SELECT group_concat(UserID || ' ' || printf('%.2f', PHICAmount), '|') FROM (SELECT * FROM "
        "Medicare.Medic_Compensable WHERE IDNum = '1001' AND RefNum = 'PH-1' ORDER BY UserID)"));
    EXPECT_EQ(drugs.at(0, 0).toText().toStdString(), "CLERK1 600.00|CLERK2 600.00");
}

// Another clerk's copy (750 on PH-1 and 250 on PH-3 of the drugs' 1000, as he typed them) stays as
// he left it while a save leaves the share where it was. A save that moves the share spreads his
// copy again within it, as Distribute spreads it, up as well as down: left as it was, a share
// lowered and then put back by two saves would leave his items spread within the lower one.
TEST_F(DistributionFixture, AnotherClerksDistributionFollowsAShareASaveMoves) {
    activate(QStringLiteral("CLERK2"));
    db().call(QStringLiteral("Medicare..Medic_AutoComputeCompensable"), {"1001", "CLERK2"});
    struct Case {
        const char* name;
        double drugs;        // the drugs share the save stores (1000 before it)
        const char* theirs;  // the other clerk's drug items after it
    };
    for (const Case& c : {Case{"share kept", 1000, "PH-1 750.00|PH-2 0.00|PH-3 250.00"},
                          Case{"share raised", 1200, "PH-1 1200.00|PH-2 0.00|PH-3 0.00"},
                          Case{"share lowered", 600, "PH-1 600.00|PH-2 0.00|PH-3 0.00"}}) {
        SCOPED_TRACE(c.name);
        db().execute(QStringLiteral(
            "UPDATE Medicare.Medic_Compensable SET isDistribute = 1, PHICAmount = CASE WHEN UserID = 'CLERK1' THEN "
            "CASE RefNum WHEN 'PH-1' THEN 1000 ELSE 0 END ELSE CASE RefNum WHEN 'PH-1' THEN 750 WHEN 'PH-3' THEN "
            "250 ELSE 0 END END WHERE IDNum = '1001' AND Position = '2'"));
        db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET MedDrug = ? WHERE IDNum = '1001'"), {c.drugs});
        phic::keepDistributionWithinShares(db(), QStringLiteral("1001"), std::array<double, 3>{1000, 600, 3000},
                                           QStringLiteral("CLERK1"), QStringLiteral("test"));
        const db::Recordset theirs = db().query(QStringLiteral(
            "SELECT group_concat(RefNum || ' ' || printf('%.2f', PHICAmount), '|') FROM (SELECT * FROM "
            "Medicare.Medic_Compensable WHERE IDNum = '1001' AND UserID = 'CLERK2' AND Position = '2' ORDER BY "
            "RefNum)"));
        EXPECT_EQ(theirs.at(0, 0).toText().toStdString(), c.theirs);
        EXPECT_TRUE(testing_support::itemsAboveTheirShares(db(), QStringLiteral("1001")).isEmpty());
    }
}

// A category Distribute gave nothing (its share 0.00 when it ran: every item of it cut, say)
// carries no mark. Once a save moves its share off 0.00 its items take the share as Distribute
// would spread it; a claim never distributed, or a category the clerk left undistributed while it
// had a share, stays as it was.
TEST_F(DistributionFixture, ACategoryGivenNothingByDistributeTakesItsShareOnceItMovesOffNothing) {
    struct Case {
        const char* name;
        bool distributed;  // the drugs and others items distributed
        double orBefore;   // the operating room's share before the save
        const char* orItem;
    };
    for (const Case& c : {Case{"distributed, share 0.00", true, 0, "500.00/1"},
                          Case{"never distributed", false, 0, "/"},
                          Case{"left undistributed with a share", true, 200, "/"}}) {
        SCOPED_TRACE(c.name);
        db().execute(QStringLiteral("UPDATE Medicare.Medic_Compensable SET isDistribute = NULL, PHICAmount = NULL "
                                    "WHERE IDNum = '1001'"));
        if (c.distributed)
            db().execute(QStringLiteral("UPDATE Medicare.Medic_Compensable SET isDistribute = 1, PHICAmount = "
                                        "CASE RefNum WHEN 'PH-1' THEN 1000 WHEN 'LB-1' THEN 600 ELSE 0 END "
                                        "WHERE IDNum = '1001' AND Position IN ('2', '3')"));
        db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET MedOR = 500 WHERE IDNum = '1001'"));
        phic::keepDistributionWithinShares(db(), QStringLiteral("1001"), std::array<double, 3>{1000, 600, c.orBefore},
                                           QStringLiteral("CLERK1"), QStringLiteral("test"));
        const db::Recordset item = db().query(QStringLiteral(
            "SELECT CASE WHEN isDistribute = 1 THEN printf('%.2f', PHICAmount) ELSE '' END || '/' || "
            "ifnull(isDistribute, '') FROM Medicare.Medic_Compensable WHERE IDNum = '1001' AND RefNum = 'OR-1'"));
        EXPECT_EQ(item.at(0, 0).toText().toStdString(), c.orItem);
        EXPECT_TRUE(testing_support::itemsAboveTheirShares(db(), QStringLiteral("1001")).isEmpty());
    }
}

TEST_F(DistributionFixture, AClaimSlashedAgainKeepsItsBillLines) {
    db().call(QStringLiteral("Medicare..Medic_ReSlashing"), {"1001", "CLERK1"});
    const db::Recordset items = db().call(QStringLiteral("Medic_GetCompensablePHIC"), {"1001", "2", "2"});
    QStringList lines;
    for (int r = 0; r < items.recordCount(); ++r) lines << items.at(r, 6).toText();
    EXPECT_EQ(lines, (QStringList{"PH-1", "PH-2", "PH-3"}));
}

}  // namespace
