/*
 * Checks the arithmetic and number formats of slashing on in-memory grids, with no database. Cell
 * text is first read as numbers, item rows are then summed into cut and kept totals, and category
 * shares and the total row are written to a fake opener. That opener keeps the cell texts and
 * counts refreshes, so the exact strings can be compared.
 */
#include <QApplication>

#include "FakeOpener.h"
#include "adjustments/ItemGrid.h"
#include "adjustments/SlashingRules.h"
#include <gtest/gtest.h>

namespace adjustments_test {
namespace {

using namespace adjustments;

TEST(SlashingRules, CellsReadAsTheNumbersTheyShow) {
    const std::pair<const char*, double> cases[] = {
        {"1,234.56", 1234.56}, {" 2,250.00 ", 2250.0}, {"-3.5", -3.5},   {"12 pcs", 12.0}, {"", 0.0},
        {"abc", 0.0},          {".00", 0.0},           {"1,500", 1500.0}};
    for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(cellNumber(text), value) << text;
}

// The flag reads backwards: isCompensable "1" marks a cut row, which counts as non-compensable. So
// 1,234.56 + 99.00 = 1,333.56 is cut, and 1,000.00 + 2,000.00 is kept.
TEST(SlashingRules, TotalsCountCutAndKeptRowsAndTheThirdDesignOnlyCodedOrRoomRows) {
    ItemGrid grid;
    db::Recordset items(
        {"Tag", "Code", "Description", "Amount", "RevenueID", "Quantity", "Position", "isCompensable"}, {});
    items.addRow({"", "D1", "A", 1234.56, "PH", 1.0, "2", "1"});
    items.addRow({"", "", "ROOM", 1000.0, "RA", 1.0, "1", "0"});
    items.addRow({"", "", "NO CODE", 99.0, "LB", 1.0, "3", "1"});
    items.addRow({"", "L1", "B", 2000.0, "LB", 1.0, "3", "0"});
    grid.format(itemListWidths(13));
    grid.bind(items);
    const Totals all = itemTotals(grid);
    EXPECT_DOUBLE_EQ(all.nonCompensable, 1333.56);
    EXPECT_DOUBLE_EQ(all.compensable, 3000.0);
    // The third design's total drops the uncoded 99.00 but keeps the room row, which has no code
    // either.
    const Totals coded = itemTotals(grid, true);
    EXPECT_DOUBLE_EQ(coded.nonCompensable, 1234.56);
    EXPECT_DOUBLE_EQ(coded.compensable, 3000.0);
}

TEST(SlashingRules, CategoryRewritesAndTheTotalRowFollowTheirFormats) {
    struct Case {
        bool inPatient;
        const char* position;
        double amount;
        int row;
        const char* medicare;
        const char* patient;
    };
    // In-patient rows match the position, out-patient rows sit one higher. A zero share is spelled
    // ".00" for drugs and "0.00" for others.
    const Case cases[] = {
        {true, "2", 0.0, 2, ".00", "1,234.56"},         // a drugs share of nothing
        {true, "3", 0.0, 3, "0.00", "1,234.56"},        // an others share of nothing
        {true, "2", 1000.0, 2, "1,000.00", "234.56"},   // the patient pays the rest, to the cent
        {false, "2", 234.56, 1, "234.56", "1,000.00"},  // out-patient drugs are row 1
        {false, "3", 1234.56, 2, "1,234.56", "0.00"},   // and the others row 2
    };
    for (const Case& c : cases) {
        FakeOpener opener;
        // The "x" cells prove that both shares are overwritten.
        for (int r = 1; r <= 4; ++r) opener.row(r, "1,234.56", "x", "x");
        writeCategoryShare(opener, c.position, c.amount, c.inPatient);
        EXPECT_EQ(opener.cells[c.row][2], c.medicare) << c.position << c.inPatient;
        EXPECT_EQ(opener.cells[c.row][3], c.patient) << c.position << c.inPatient;
        EXPECT_EQ(opener.refreshes, 1);
    }
    FakeOpener untouched;
    writeCategoryShare(untouched, "1", 5.0, true);  // room and board is never rewritten
    EXPECT_EQ(untouched.refreshes, 0);

    FakeOpener opener;
    opener.row(1, "", "1,500.25", "");
    opener.row(2, "", "2,000.00", "10.50");
    opener.row(3, "", "", "0.00");
    opener.row(4, "", "5.00", "1,000.00");
    // Blank cells add nothing: 1,500.25 + 2,000.00 + 5.00 = 3,505.25. The in-patient total goes to
    // row 5, the out-patient one to row 4.
    writeTotalRow(opener, true);
    EXPECT_EQ(opener.cells[5][2], "3,505.25");
    EXPECT_EQ(opener.cells[5][3], "1,010.50");
    FakeOpener empty;
    writeTotalRow(empty, false);
    EXPECT_EQ(empty.cells[4][2], ".00");
    EXPECT_TRUE(empty.cells[5][2].isEmpty());
}

}  // namespace
}  // namespace adjustments_test
