#pragma once

#include <QString>

namespace ui {
class EntryGrid;
}

// The doctor-code column (column 1) of the claim windows' doctor grids: a code the doctor search
// knows fills the row's code and name (column 2); any other opens the doctor picker.
namespace entry::doctors {

// Empties columns 1 to 7 of the row; the category label stays.
void clearDoctorRow(ui::EntryGrid& grid, int row);
// The current row's code and name from the doctor search, when it knows the code; fees stay.
void fillDoctorFromSearch(ui::EntryGrid& grid, const QString& code);
// Enter in the code column: an empty code empties the row; an unknown one opens the picker.
void codeEntered(ui::EntryGrid& grid);
// Leaving a code cell that holds text: an unknown code opens the picker; cancelling it keeps the
// cursor in the code cell.
void codeLeft(ui::EntryGrid& grid);
// The look-up of the code cell: the picker, or on an emptied cell of a row with a code, an empty row.
void lookupRequested(ui::EntryGrid& grid);

}  // namespace entry::doctors
