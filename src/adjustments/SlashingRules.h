#pragma once

#include <QString>
#include <vector>

#include "compensable_store.h"

namespace db {
class DbError;
}

namespace adjustments {

class ComputationOpener;
class ItemGrid;

// Item-list columns the slashing windows read.
enum ItemCol {
    colTag = 0,
    colCode = 1,
    colDescription = 2,
    colAmount = 3,
    colRevenue = 4,
    colQuantity = 5,
    colPosition = 6,
    colFlag = 7,
    colPassOn = 8,
    colLocation = 10,
    colRefNum = 11,
    colDrugUser = 13
};

// The column widths in twips of an item list of `cols` columns.
std::vector<int> itemListWidths(int cols, int descriptionWidth = 4000);

// An amount as a cell shows it: "1,234.56" is 1234.56; what is not a number reads by its leading
// number ("12 pcs" is 12), an empty cell 0.
double cellNumber(const QString& text);

// Room and board and the operating room are never tagged.
bool isViewOnlyPosition(const QString& position);

// The grid row as the inserts and saves take it; the row's tag is its flag column ("1" cut).
store::ItemRow itemRowOf(const ItemGrid& grid, int row, const QString& user);
std::vector<store::ItemRow> itemRowsOf(const ItemGrid& grid, const QString& user);

struct Totals {
    double nonCompensable = 0;
    double compensable = 0;
};
// The amounts of the item rows (hidden ones too), cut ("1") and kept; with onlyCodedOrRA a row
// counts only when it has a code or its revenue centre is "RA".
Totals itemTotals(const ItemGrid& grid, bool onlyCodedOrRA = false);

// The opener's grid rows: category rows 1 to 4 and "TOTAL:" 5 in-patient, 1 to 3 and 4 out-patient.
int totalRow(bool inPatient);
// Writes the opener's "TOTAL:" row: the sums of the category rows' "Medicare" and "Patient" cells,
// read as the numbers they show, formatted "###,###.00".
void writeTotalRow(ComputationOpener& opener, bool inPatient);
// Writes the insurer's amount of a category ("2" drugs, "3" X-ray, laboratory and others) into
// the opener's row of that category, and the patient's share (the row's "Actual HB" less it),
// then repaints the opener's grid. Other categories write nothing.
void writeCategoryShare(ComputationOpener& opener, const QString& position, double amount, bool inPatient);

// "Items already been post by <name>. Do you want to view?": true on Yes.
bool askViewOnly(const QString& postingUser);
// A failed statement, told to the clerk; nothing of the action was stored.
void reportFailure(const db::DbError& error);

}  // namespace adjustments
