/*
 * Sends keys and mouse clicks to an entry grid and checks what its cells hold and which signals it
 * raises. The first accepted key opens an edit box over the cell; the text stays there until Enter
 * or a cursor move writes it into the grid. Much of the checking rests on that gap between edited
 * and stored text, and on telling the clerk's changes from the program's own writes. The fixture
 * sets up the columns and counts three signals for the tests to compare.
 */
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "platform/ui/EntryGrid.h"
#include "support/Screenshot.h"
#include <gtest/gtest.h>

using ui::EntryGrid;

namespace {

// A doctors-like grid: caption column, a code column with look-up, a locked name, two amounts.
struct GridFixture : ::testing::Test {
    EntryGrid grid;
    // The counters run on through a whole test, so later checks expect running totals; each test
    // gets a new fixture and starts at zero.
    int valueChanged = 0;
    int cellLeft = 0;
    int cellChanged = 0;

    void SetUp() override {
        grid.resize(600, 200);
        grid.setCols(5);
        grid.setRows(4);
        // The bar separates columns, and a leading < or > sets left or right alignment. The mark
        // is dropped from the caption but the trailing blank stays, so "<Code " reads back as
        // "Code ".
        grid.setHeader(QStringLiteral("<Category |<Code |<Doctor's Name |>Actual |>Medicare "));
        grid.setColumnKind(1, EntryGrid::CodeOrText);
        grid.setColumnKind(3, EntryGrid::Amount);
        grid.setColumnKind(4, EntryGrid::Amount);
        grid.setColumnMaxLength(1, 5);
        grid.setColumnMaxLength(3, 10);
        grid.setLockColumn(2, true);
        grid.setLookupColumn(1);
        QObject::connect(&grid, &EntryGrid::ValueChanged, [this] { ++valueChanged; });
        QObject::connect(&grid, &EntryGrid::CellLeft, [this] { ++cellLeft; });
        QObject::connect(&grid, &EntryGrid::CellChanged, [this] { ++cellChanged; });
        grid.show();
        grid.setFocus();
    }

    // Keys go to the edit box while it is open, to the grid otherwise.
    QWidget* target() {
        // The edit box is a child found by object name. It is looked up on each call because it
        // comes into use and goes out of it between keys.
        if (grid.isEditing()) return grid.findChild<QLineEdit*>(QStringLiteral("entryGridEditor"));
        return &grid;
    }
    void typeInto(int row, int col, const QString& text) {
        grid.setRow(row);
        grid.setCol(col);
        // Keys go one at a time so that target() is asked before each: the first goes to the grid
        // and opens the editor, the next must go to the editor. Sending the whole text at once
        // would keep the first receiver.
        for (const QChar ch : text) QTest::keyClicks(target(), QString(ch));
    }
    void pressEnter() { QTest::keyClick(target(), Qt::Key_Return); }
};

TEST_F(GridFixture, HeaderSetsCaptionsAlignmentAndWidthsInTwips) {
    EXPECT_EQ(grid.TextMatrix(0, 0), QStringLiteral("Category "));
    EXPECT_EQ(grid.TextMatrix(0, 2), QStringLiteral("Doctor's Name "));
    EXPECT_EQ(grid.TextMatrix(0, 4), QStringLiteral("Medicare "));
    // The alignment given in the header string reaches the body cells too, not just the caption.
    EXPECT_TRUE(grid.item(1, 3)->textAlignment() & Qt::AlignRight);
    EXPECT_TRUE(grid.item(1, 1)->textAlignment() & Qt::AlignLeft);
    grid.setColWidth(2, 3000);
    EXPECT_EQ(grid.ColWidth(2), 3000);
    grid.setColWidth(4, 0);
    EXPECT_EQ(grid.ColWidth(4), 0);
    grid.setRows(30);
    EXPECT_EQ(grid.Rows(), 30);
    EXPECT_EQ(grid.TextMatrix(29, 4), QString());
    EXPECT_EQ(grid.TextMatrix(99, 1), QString());  // outside the grid reads as empty
}

TEST_F(GridFixture, ColumnKindsAndLengthsFilterWhatTheClerkTypes) {
    // Letters are dropped, the comma is kept and the second point is refused: 1 , 2 5 0 . 5 6
    // remains.
    typeInto(1, 3, QStringLiteral("1a,2b50.5x.6"));
    pressEnter();
    EXPECT_EQ(grid.TextMatrix(1, 3), QStringLiteral("1,250.56"));
    typeInto(2, 3, QStringLiteral("x12"));  // a letter cannot start an amount
    pressEnter();
    EXPECT_EQ(grid.TextMatrix(2, 3), QStringLiteral("12"));
    // Column 1 was given a length of 5, so F, G and H are dropped and ABCDE is stored.
    typeInto(1, 1, QStringLiteral("ABCDEFGH"));
    pressEnter();
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("ABCDE"));
    // An unsigned amount takes digits and points only: no sign, no grouping.
    grid.setColumnKind(4, EntryGrid::Unsigned);
    typeInto(1, 4, QStringLiteral("-1,2a50.5"));
    pressEnter();
    EXPECT_EQ(grid.TextMatrix(1, 4), QStringLiteral("1250.5"));
}

TEST_F(GridFixture, LockedAndFixedCellsRefuseTyping) {
    grid.setTextMatrix(1, 2, QStringLiteral("DELA CRUZ"));
    typeInto(1, 2, QStringLiteral("X"));
    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("DELA CRUZ"));
    grid.setLockRow(3, true);
    // Column 3 takes amounts in other rows, so it is the row lock alone that refuses the 5.
    typeInto(3, 3, QStringLiteral("5"));
    EXPECT_EQ(grid.TextMatrix(3, 3), QString());
    // Row 0 holds the captions and column 0 the categories; both are fixed without any lock being
    // set.
    EXPECT_FALSE(grid.isEditable(0, 3));
    EXPECT_FALSE(grid.isEditable(1, 0));
    grid.setAllowEdit(false);
    // Cell (1, 3) has no lock of its own, so this shows that setAllowEdit overrides the whole
    // grid.
    EXPECT_FALSE(grid.isEditable(1, 3));
    EXPECT_EQ(valueChanged, 0);
}

TEST_F(GridFixture, ValueChangedOncePerClerkChangeAndNeverForProgramWrites) {
    // The handler rewrites cells, as a recomputation does; it must not run again on its own writes.
    QObject::connect(&grid, &EntryGrid::ValueChanged, [this] {
        grid.setTextMatrix(1, 4, QStringLiteral("400.00"));
        // Writes the sum of the rows above into row 3, so the 1000 typed in row 1 comes back there
        // as 1000.00.
        grid.TotalColumn(3, 3, 3);
    });
    grid.setTextMatrix(1, 3, QStringLiteral("9"));
    EXPECT_EQ(valueChanged, 0);
    typeInto(1, 3, QStringLiteral("1000"));
    // While the edit is open CellText gives the typed text and TextMatrix the stored one; a
    // handler that mixes them up reads the old 9.
    EXPECT_EQ(grid.CellText(), QStringLiteral("1000"));  // the text being edited
    EXPECT_EQ(grid.TextMatrix(1, 3), QStringLiteral("9"));
    pressEnter();
    EXPECT_EQ(valueChanged, 1);
    EXPECT_EQ(grid.TextMatrix(1, 4), QStringLiteral("400.00"));
    EXPECT_EQ(grid.TextMatrix(3, 3), QStringLiteral("1000.00"));
    // Typing the same value again is no change; deleting a value is one.
    typeInto(1, 3, QStringLiteral("1000"));
    pressEnter();
    EXPECT_EQ(valueChanged, 1);
    // Enter left the cursor on the cell with the edit closed, so Delete goes to the grid itself
    // and clears the stored value.
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(valueChanged, 2);
    EXPECT_EQ(grid.TextMatrix(1, 3), QString());
    // Leaving the cell by arrow writes the edit too, once.
    typeInto(2, 3, QStringLiteral("7"));
    QTest::keyClick(target(), Qt::Key_Down);
    EXPECT_EQ(valueChanged, 3);
    EXPECT_EQ(grid.TextMatrix(2, 3), QStringLiteral("7"));
}

TEST_F(GridFixture, EnterWritesTheCellBeforeTheHandlerRuns) {
    QString seen;
    int seenKey = 0;
    // The key comes by reference, and Enter arrives as 13. The edit is already stored by then, so
    // a handler can compute from TextMatrix.
    QObject::connect(&grid, &EntryGrid::KeyPressed, [&](int& key) {
        seenKey = key;
        seen = grid.TextMatrix(grid.Row(), grid.Col());
        if (key == 13) grid.setTextMatrix(grid.Row(), 4, QStringLiteral("1.00"));
    });
    typeInto(1, 3, QStringLiteral("250"));
    pressEnter();
    EXPECT_EQ(seenKey, 13);
    EXPECT_EQ(seen, QStringLiteral("250"));
    EXPECT_EQ(grid.TextMatrix(1, 4), QStringLiteral("1.00"));
    int down = 0;
    QObject::connect(&grid, &EntryGrid::KeyDown, [&](int& key, int) { down = key; });
    QTest::keyClick(&grid, Qt::Key_F3);
    // F3 is reported as 114, not as the value of Qt::Key_F3, so handlers must compare with the
    // grid's own key numbers.
    EXPECT_EQ(down, 114);
}

TEST_F(GridFixture, CellLeftNamesTheCellBeingLeftAndMayKeepTheCursor) {
    grid.setRow(1);
    grid.setCol(1);
    EXPECT_EQ(cellLeft + cellChanged, 0);  // program moves raise nothing
    int leftRow = -1, leftCol = -1;
    bool holdCursor = true;
    QObject::connect(&grid, &EntryGrid::CellLeft, [&] {
        // Row and Col still name the old cell while CellLeft runs; the new position is taken only
        // afterwards.
        leftRow = grid.Row();
        leftCol = grid.Col();
        // Setting the column here cancels the move: Tab leaves the cursor on column 1 and
        // CellChanged is not raised.
        if (holdCursor) grid.setCol(1);
    });
    typeInto(1, 1, QStringLiteral("ZZ"));
    QTest::keyClick(target(), Qt::Key_Tab);
    EXPECT_EQ(leftRow, 1);
    EXPECT_EQ(leftCol, 1);
    EXPECT_EQ(grid.Col(), 1);  // the handler kept the cursor on the code
    EXPECT_EQ(cellChanged, 0);
    holdCursor = false;
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(cellChanged, 1);
    // A right click makes the cell current, then reports the button.
    int button = 0, clickRow = -1, clickCol = -1;
    QObject::connect(&grid, &EntryGrid::MouseClick, [&](int b, int r, int c) {
        button = b;
        clickRow = r;
        clickCol = c;
    });
    // visualRect answers in viewport coordinates, so the click goes to the viewport and not to the
    // grid.
    const QRect cell = grid.visualRect(grid.model()->index(2, 3));
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, cell.center());
    // The right button is reported as 2.
    EXPECT_EQ(button, 2);
    EXPECT_EQ(clickRow, 2);
    EXPECT_EQ(clickCol, 3);
    EXPECT_EQ(grid.Row(), 2);
}

TEST_F(GridFixture, LookupSeesTheTextBeingEditedAndAHandlerWriteIsNoClerkChange) {
    QString seen;
    QObject::connect(&grid, &EntryGrid::LookupRequested, [&] {
        seen = grid.CellText();
        // Replaces the text under edit. The cell holds D001 without an Enter, and ValueChanged
        // stays silent because a handler wrote it.
        grid.setCellText(QStringLiteral("D001"));
    });
    typeInto(1, 1, QStringLiteral("SA"));
    auto* button = grid.findChild<QToolButton*>(QStringLiteral("entryGridLookup"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    button->click();
    EXPECT_EQ(seen, QStringLiteral("SA"));
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("D001"));
    EXPECT_EQ(valueChanged, 0);
    // The button belongs to the look-up column, so moving to column 3 hides it.
    grid.setCol(3);
    EXPECT_FALSE(button->isVisible());
    testing_support::saveScreenshot(grid, QStringLiteral("EntryGrid"));
}

TEST_F(GridFixture, TotalColumnSumsBodyRowsAsNumbers) {
    // With six rows, rows 1 to 4 hold the values and row 5 takes the total.
    grid.setRows(6);
    const struct {
        QString a, b, c, d;
        QString total;
    } cases[] = {
        {"100.10", "200.205", "", "x", "300.31"},
        {"1,000.00", "-250.5", "0.005", "", "749.51"},
        {"", "", "", "", "0.00"},
    };
    // Commas are read as grouping, and blanks and "x" count as zero. Halves round up: 100.10 +
    // 200.205 = 300.305 gives 300.31, and 1000 - 250.5 + 0.005 = 749.505 gives 749.51. An empty
    // column gives 0.00, not a blank.
    for (const auto& k : cases) {
        grid.setTextMatrix(1, 3, k.a);
        grid.setTextMatrix(2, 3, k.b);
        grid.setTextMatrix(3, 3, k.c);
        grid.setTextMatrix(4, 3, k.d);
        grid.TotalColumn(3, 5, 3);
        EXPECT_EQ(grid.TextMatrix(5, 3), k.total) << k.a.toStdString();
    }
    // Clear empties the texts, captions included, but keeps the column count and the locks.
    grid.Clear();
    EXPECT_EQ(grid.TextMatrix(0, 1), QString());
    EXPECT_EQ(grid.Cols(), 5);
    EXPECT_TRUE(grid.LockColumn(2));
    EXPECT_EQ(valueChanged, 0);
}

}  // namespace
