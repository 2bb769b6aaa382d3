#pragma once

#include <QString>
#include <array>
#include <functional>

// The rules of the member's Form 1 window, apart from the window.
namespace directfiling {

// A confinement period as the period box holds it, "MM/dd/yyyy-MM/dd/yyyy" (blanks around
// allowed): both dates whole and valid, the start not after the end.
bool CheckFormatDate(const QString& period);

// The other-hospital grid: rows counted with the header row, columns 0 to 11.
inline constexpr int kOtherHospitalColumns = 12;
using ColumnLocks = std::array<bool, kOtherHospitalColumns>;
// Row number, hidden member number and hidden order number are locked.
ColumnLocks otherHospitalLocks();

// Whether the editor may go on to row r: a row above the last only when it has a hospital
// name, the last row always, none past it.
bool CompleteRow(int r, int rows, bool rowHasHospitalName);

// Where Enter moves the editor from (row, col): on along the row while it has a hospital name
// (or from the period), and from the row's end to the next row's period, appending a row when
// the next one may not be entered. appended: rows grew by one and row is the new last row.
struct CellMove {
    int row = 1;
    int col = 1;
    bool appended = false;
};
CellMove MoveToNextCell(int row, int col, int rows, const ColumnLocks& locks, bool rowHasHospitalName,
                        bool nextRowHasHospitalName);

// An amount cell as Enter writes it: the leading number, a comma grouping thousands, with two
// decimals ("12.5" 12.50, "1,250" 1250.00, "" 0.00).
QString amountCell(const QString& typed);

// A confinement is stored only under its hospital (column 2): the first row without one that shows
// a period, an amount other than 0, or is a confinement on file (its hidden member number, column
// 10, set at loading) would be dropped or left stored unseen at the save. It is named, before
// anything is stored or any supervisor asked; empty when there is none. A wholly empty row (the one
// the grid keeps open at its end) is no confinement. cell(row, col) reads the grid.
QString otherHospitalRowWithoutHospitalRefusal(int rows, const std::function<QString(int, int)>& cell);

// The member number as the online check takes it: without "/"; the digits also without "-".
QString checkMemberNumber(const QString& memberNumber);
QString checkMemberDigits(const QString& memberNumber);

}  // namespace directfiling
