/*
 * Runs the shared text, grid and option helpers on small inputs and compares the results exactly.
 * The two text tests walk tables of cases, and each helper edits the string it is given, so every
 * case starts from a fresh QString. The grid test colours all cells first, then checks both the
 * cell that must change and neighbours that must not. The last test works on option values that
 * outlive a single call, so it builds a signed-in fixture before it touches them.
 */
#include <QTableWidget>

#include "shared/TextHelpers.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

using shared::ReplaceAllText;
using shared::SplitNameSuffix;

TEST(SplitNameSuffix, TakesOnlyALastWordSuffix) {
    struct Case {
        const char* name;
        const char* left;
        const char* suffix;
    } cases[] = {
        {"  DELA CRUZ JR  ", "DELA CRUZ", "JR"},
        {"SANTOS III", "SANTOS", "III"},
        {"SANTOS II", "SANTOS", "II"},
        {"SANTOS SR", "SANTOS", "SR"},
        {"SANTOS JR.", "SANTOS", "JR"},
        {"REYES", "REYES", ""},
        {"JR REYES", "JR REYES", ""},
        // A surname that starts like a suffix is a surname.
        {"ANA SRIVAS", "ANA SRIVAS", ""},
        {"JUAN IIGO", "JUAN IIGO", ""},
        {"DELA CRUZ Jr", "DELA CRUZ Jr", ""},
        {"DELA CRUZ  JR", "DELA CRUZ", "JR"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        QString name = c.name;
        // The call both returns the suffix and cuts it from name, so it must run before name is
        // compared. "  DELA CRUZ JR  " returns "JR" and leaves "DELA CRUZ", with the outer spaces
        // gone too.
        EXPECT_EQ(SplitNameSuffix(name), QString(c.suffix)) << c.name;
        EXPECT_EQ(name, QString(c.left)) << c.name;
    }
}

TEST(ReplaceAllText, RemovesEveryOccurrenceWithoutRegardToCase) {
    struct Case {
        const char* text;
        const char* find;
        const char* replacement;
        const char* result;
    } cases[] = {
        {"12-345-678-9", "-", "", "123456789"},
        {"01/23/4567-8", "/", "", "01234567-8"},
        {"ab/AB", "ab", "x", "x/x"},
        // Searching again after each replacement catches what a removal joins together.
        {"aabb", "ab", "", ""},
        {"12-345", "", "x", "12-345"},
        // A replacement holding the text searched for replaces each original occurrence once.
        {"a-b", "-", "--", "a--b"},
        {"Ab", "a", "AA", "AAb"},
    };
    for (const auto& c : cases) {
        QString text = c.text;
        // The result comes back in text itself. For "aabb" without "ab", the first removal leaves
        // "ab" and the next leaves nothing.
        ReplaceAllText(text, c.find, c.replacement);
        EXPECT_EQ(text, QString(c.result)) << c.text << " " << c.find;
    }
}

TEST(ResetCellForeColor, ResetsOnlyTheCurrentCellOfAGridWithRows) {
    QTableWidget empty(0, 3);
    shared::ResetCellForeColor(empty, true, Qt::red);  // nothing to do, nothing raised
    EXPECT_EQ(empty.rowCount(), 0);

    QTableWidget grid(2, 2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            // The grid takes ownership of each item, so nothing here deletes them.
            grid.setItem(r, c, new QTableWidgetItem("x"));
            grid.item(r, c)->setForeground(Qt::red);
        }
    // Cell (0, 0) shares the column and (1, 1) the row of this cell, so a reset that spread either
    // way would show below.
    grid.setCurrentCell(1, 0);
    shared::ResetCellForeColor(grid, false, Qt::blue);
    // With false passed, the palette's text colour is expected and the blue argument must leave no
    // trace.
    EXPECT_EQ(grid.item(1, 0)->foreground().color(), grid.palette().color(QPalette::WindowText));
    EXPECT_EQ(grid.item(0, 0)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(grid.item(1, 1)->foreground().color(), QColor(Qt::red));
}

TEST(FormIIPrintOptions, AreIndependentAndStartEmpty) {
    testing_support::SignedIn fixture;
    EXPECT_EQ(shared::GetTransDates(), "");
    shared::SetPayToOption("Pay to the Chief");
    shared::SetPayServiceOption("Service");
    shared::SetTransDates("01/02/2020, 01/09/2020");
    EXPECT_EQ(shared::GetPayToOption(), "Pay to the Chief");
    EXPECT_EQ(shared::GetPayServiceOption(), "Service");
    EXPECT_EQ(shared::GetTransDates(), "01/02/2020, 01/09/2020");
    // Clearing one option must not clear another, which would happen if they shared storage.
    shared::SetTransDates("");
    EXPECT_EQ(shared::GetPayToOption(), "Pay to the Chief");
}
