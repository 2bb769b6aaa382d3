/*
 * Turns what is typed in a doctor grid's code column into a filled row, asking the shared doctor
 * search first and the roster's picker when the search finds nothing. The entry points work on the
 * grid's current row and fill it through fillDoctorFromSearch, which takes the code and name from
 * the search object after a successful Find.
 */
#include "entry/common/DoctorCodeLookup.h"

#include "entry/common/EntryHelpers.h"
#include "platform/ui/EntryGrid.h"
#include "shared/HospitalComponents.h"

namespace entry::doctors {

using helpers::connected;

void clearDoctorRow(ui::EntryGrid& grid, int row) {
    for (int c = 1; c <= 7; ++c) grid.setTextMatrix(row, c, QString());
}

void fillDoctorFromSearch(ui::EntryGrid& grid, const QString& code) {
    hospital::DoctorSearch& search = connected(shared::DoctorSearch());
    // Leaves before any write, so a code the search does not find keeps the row as it is.
    if (!search.Find(code)) return;
    const int row = grid.Row();
    grid.setCellText(search.DoctorCode);
    grid.setTextMatrix(row, 1, search.DoctorCode);
    grid.setTextMatrix(row, 2, search.DoctorName);
}

void codeEntered(ui::EntryGrid& grid) {
    QString text = grid.CellText();
    if (text.isEmpty()) {
        clearDoctorRow(grid, grid.Row());
        grid.setCol(1);
        return;
    }
    if (!connected(shared::DoctorSearch()).Find(text)) {
        text = connected(shared::PhysicianRoster()).Pick(text);
        grid.setCellText(text);
    }
    fillDoctorFromSearch(grid, text);
}

void codeLeft(ui::EntryGrid& grid) {
    if (grid.Col() != 1 || grid.CellText().isEmpty()) return;
    QString text = grid.CellText();
    if (!connected(shared::DoctorSearch()).Find(text)) {
        const QString picked = connected(shared::PhysicianRoster()).Pick(text);
        if (picked.isEmpty()) {
            grid.setCol(1);
            return;
        }
        text = picked;
        grid.setCellText(text);
    }
    fillDoctorFromSearch(grid, text);
}

void lookupRequested(ui::EntryGrid& grid) {
    const int row = grid.Row();
    // The cell's text can differ from the row's stored code: only an emptied cell over a stored
    // code means clearing the row, and the other cases open the picker.
    if (!grid.CellText().isEmpty() || grid.TextMatrix(row, 1).isEmpty()) {
        const QString picked = connected(shared::PhysicianRoster()).Pick(QString());
        if (!picked.isEmpty()) fillDoctorFromSearch(grid, picked);
        return;
    }
    clearDoctorRow(grid, row);
    grid.setCol(1);
}

}  // namespace entry::doctors
