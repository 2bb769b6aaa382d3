#pragma once

#include <QString>
#include <QStringList>

namespace ui {
class EntryGrid;
}

// What a claim asks of one bill, as every window with a doctors' grid or hospital-claim lines
// holds it: the insurer's fee of a doctor asks no more than the doctor billed, a hospital-claim
// line no more than its actual charge. An amount typed above a billed amount is held to the bill;
// where nothing is billed (0 or less) the amount stands while the window is open, as the clerk may
// type the share first and the bill after it. A save takes no amount above its bill, nothing billed
// counting as 0 (aboveBillRefusal).
namespace shared {

double heldToBill(double amount, double bill);

// The save's step of the rule, for one line: words naming the line (`what` of `line`) when its
// amount is above what was billed, or stands where nothing is billed, for the save to refuse
// before anything is stored; empty when the amount is within its bill (or is nothing). Every
// window that stores a doctor's insurer fee or a hospital-claim line asks this one rule. Where the
// bill is the hospital's record and the window lets no clerk type it (`billTyped` false), nothing
// billed is no bill the amount could wait for: a doctor who bills his patient himself keeps the fee
// the insurer's rules give him.
QString aboveBillRefusal(double amount, double bill, const QString& what, const QString& line,
                         bool billTyped = true);

// The grid's step of the rule, after the clerk changed the row's bill or amount: the amount cell
// (read as the grid shows it) held to the bill cell, written as the grid writes an amount. True
// when the amount was held.
bool holdCellToBill(ui::EntryGrid& grid, int row, int billColumn, int amountColumn);

// The first row of the grid from `firstRow` to `lastRow` (a row with nothing in its `keyColumn`
// skipped, where one is given) whose amount aboveBillRefusal refuses, named with the row's caption in
// column `captionColumn`, for a save to refuse before anything is stored; empty when there is none.
// Where `asOpened` is given (amountLinesShown as the claim opened or was last saved), an amount that
// stands where nothing is billed is judged only on a row the clerk typed or changed since: what a
// computation or an older release stored so stands, and an untouched save of it goes through.
QString amountAboveBillRefusal(const ui::EntryGrid& grid, int firstRow, int lastRow, int billColumn,
                               int amountColumn, int captionColumn, int keyColumn, const QString& what,
                               const QStringList* asOpened = nullptr);

// Each row's key, bill and amount as the grid shows them, by row, for amountAboveBillRefusal to tell
// the rows the clerk changed.
QStringList amountLinesShown(const ui::EntryGrid& grid, int billColumn, int amountColumn, int keyColumn);

// A doctor's patient fee: what he bills beyond the insurer's fee, never below nothing, in centavos.
double patientFeeOf(double actual, double insurer);

}  // namespace shared
