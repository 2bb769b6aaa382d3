#pragma once

// A second clerk's work on a claim at windows other than the one a test holds open, done as the
// clerk does it: through the window's lists, boxes and buttons. Shared by the generated orders of
// one clerk and of two, so that both reach a claim the same way. Each answers whether it took
// effect; a claim the window does not offer is left as it is.

#include <QDate>
#include <QString>

class QDateEdit;
class QLineEdit;
class QTableWidget;
namespace ui {
class EntryGrid;
}

namespace testing_support {

// A box typed over as the clerk does it: its text selected, then typed, or deleted for no text.
// Home and Shift+End select it: Ctrl+A comes with the text "a", which a capitalising box would
// take as a letter typed.
void typeOver(QLineEdit& box, const QString& text);

// A grid's cell clicked into and typed, then Enter; or emptied with Delete.
void typeIntoCell(ui::EntryGrid& grid, int row, int col, const QString& text);

// A table's cell typed over as the clerk does: its box, open already or opened by a click and a
// double-click on the cell, double-clicked so that its whole text is selected, typed, then Enter.
void typeIntoCell(QTableWidget& grid, int row, int col, const QString& text);

// A day picked in a date picker as the clerk steps it: the year, the month and the day each
// clicked into and stepped with the arrow keys.
void pickDate(QDateEdit& picker, const QDate& day);

// Purges the claim in the purging window: finds it in the list of a category (every discharge from
// 1990 to today), marks it where it is not marked, and deletes it. Answers whether it was deleted.
bool purgeInPurgingWindow(const QString& idNum);

// Tags the claim's refiling in the transmittal window: "Refiled" ticked, the claim's member type
// picked from the list, its number typed and added, the transmittal generated. Answers whether the
// claim holds a refiling it did not hold before.
bool refileInTransmittalWindow(const QString& idNum);

// Records the insurer's receipt of the claim in the "PHIC Received" tab: the day the claim was
// transmitted (or refiled) picked, its member type picked, the list searched, the claim's row
// clicked (received ones shown too), Save with the tab's date. Answers whether the list showed the
// claim and Save was pressed.
bool receiveInTaggingTab(const QString& idNum);

// Reprints the claim's Parts III and IV from a batch reprint window, the continuous printing one
// ("Batch Printing") or that of filed claims ("With Form 2"): its number searched, its row clicked,
// Print. Answers whether the window listed the claim.
bool reprintPartsThreeAndFour(const QString& idNum, bool filedClaimsWindow);

// Prints the letter of the transmittal batch that holds the claim, in the batch window as the
// transmittal window hands it a day of several batches (the claim's day, member type and kind):
// the claim's batch clicked, Generate, Close. Answers whether the window listed the batch.
bool printTransmittalBatch(const QString& idNum);

}  // namespace testing_support
