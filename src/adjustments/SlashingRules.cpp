/*
 * Reads the item list's cells as numbers, turns its rows into stored-item records and totals, and
 * writes the resulting shares into the computation window's charge grid. Quantities and amounts go
 * through cellNumber, so a cell gives the same value to a total, a stored row or a share. Item
 * rows start at 1 in each loop. writeCategoryShare leaves the "TOTAL:" row alone, so writeTotalRow
 * has to run after it for the totals to include the new share.
 */
#include "SlashingRules.h"

#include "ComputationOpener.h"
#include "ItemGrid.h"
#include "SlashingReach.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "shared/ActionLog.h"
#include "shared/Format.h"
#include "shared/LeadingNumber.h"
#include "shared/Money.h"

namespace adjustments {

// The seven listed widths belong to columns 0 to 6; resize pads the rest with 0 or drops what
// exceeds `cols`. With 14 columns, columns 7 to 13, the flag among them, get width 0. `cols` must
// not be negative, because the cast would make it a huge size.
std::vector<int> itemListWidths(int cols, int descriptionWidth) {
    std::vector<int> w{250, 800, descriptionWidth, 1200, 900, 1000, 1000};
    w.resize(static_cast<std::size_t>(cols), 0);
    return w;
}

double cellNumber(const QString& text) {
    bool ok = false;
    const double value = shared::parseAmount(text, &ok);
    if (ok) return value;
    // Commas go first so that a thousands separator does not end the leading number: "1,234 pcs"
    // becomes "1234 pcs" and reads as 1234, not 1.
    QString plain = text;
    plain.remove(QLatin1Char(','));
    return shared::leadingNumber(plain);
}

bool isViewOnlyPosition(const QString& position) {
    return position == QLatin1String("1") || position == QLatin1String("4");
}

store::ItemRow itemRowOf(const ItemGrid& grid, int row, const QString& user) {
    store::ItemRow r;
    r.code = grid.TextMatrix(row, colCode);
    r.description = grid.TextMatrix(row, colDescription);
    r.quantity = cellNumber(grid.TextMatrix(row, colQuantity));
    r.amount = cellNumber(grid.TextMatrix(row, colAmount));
    r.revenueId = grid.TextMatrix(row, colRevenue);
    r.position = grid.TextMatrix(row, colPosition);
    r.passOn = grid.TextMatrix(row, colPassOn);
    r.locationId = grid.TextMatrix(row, colLocation);
    r.refNum = grid.TextMatrix(row, colRefNum);
    r.user = user;
    // Whatever is not exactly "0" makes the row cut, an empty flag included.
    r.cut = grid.TextMatrix(row, colFlag) != QLatin1String("0");
    return r;
}

std::vector<store::ItemRow> itemRowsOf(const ItemGrid& grid, const QString& user) {
    std::vector<store::ItemRow> rows;
    rows.reserve(static_cast<std::size_t>(grid.itemCount()));
    for (int r = 1; r < grid.Rows(); ++r) rows.push_back(itemRowOf(grid, r, user));
    return rows;
}

Totals itemTotals(const ItemGrid& grid, bool onlyCodedOrRA) {
    Totals t;
    for (int r = 1; r < grid.Rows(); ++r) {
        // The revenue centre is trimmed before it is compared but the code is not, so a code of
        // blanks still counts as a code.
        if (onlyCodedOrRA && grid.TextMatrix(r, colRevenue).trimmed() != QLatin1String("RA") &&
            grid.TextMatrix(r, colCode).isEmpty())
            continue;
        const double amount = cellNumber(grid.TextMatrix(r, colAmount));
        if (grid.TextMatrix(r, colFlag) == QLatin1String("1"))
            t.nonCompensable += amount;
        else
            t.compensable += amount;
    }
    return t;
}

int totalRow(bool inPatient) { return inPatient ? 5 : 4; }

void writeTotalRow(ComputationOpener& opener, bool inPatient) {
    const int total = totalRow(inPatient);
    for (int col : {2, 3}) {
        double sum = 0;
        // Summing the cells' shown text makes the total agree with what the clerk can add up on
        // screen; rounding happens once, after the sum.
        for (int r = 1; r < total; ++r) sum += cellNumber(opener.chargeCell(r, col));
        opener.setChargeCell(total, col,
                             shared::formatNumber(shared::roundMoney(sum), QStringLiteral("###,###.00")));
    }
}

void writeCategoryShare(ComputationOpener& opener, const QString& position, double amount, bool inPatient) {
    const bool drugs = position == QLatin1String("2");
    if (!drugs && position != QLatin1String("3")) return;
    // Out-patient grids have one category row fewer, so each category sits one row higher: drugs
    // are in row 2 in-patient and row 1 out-patient, the others in row 3 and row 2.
    const int row = (drugs ? 2 : 3) - (inPatient ? 0 : 1);
    opener.setChargeCell(
        row, 2,
        shared::formatNumber(amount, drugs ? QStringLiteral("###,###.00") : QStringLiteral("###,##0.00")));
    // The patient's share is the billed amount less the insurer's, to the cent; the billed
    // amount is read as the number the cell shows.
    const double patient = shared::roundMoney(cellNumber(opener.chargeCell(row, 1)) - amount);
    opener.setChargeCell(row, 3, shared::formatNumber(patient, QStringLiteral("###,##0.00")));
    opener.refreshChargeGrid();
}

bool askViewOnly(const QString& postingUser) {
    const QString name = shared::GetUserName(postingUser);
    return ui::msgBox(QStringLiteral("Items already been post by %1. Do you want to view?").arg(name),
                      ui::Buttons::YesNo, QStringLiteral("Notice"), ui::Icon::Question) == ui::Answer::Yes;
}

void reportFailure(const db::DbError& error) {
    // A refusal is no failure: it is said as the rule says it, whichever step it stopped.
    if (const auto* refused = dynamic_cast<const SlashingRefused*>(&error)) {
        showRefusal(*refused);
        return;
    }
    ui::MessageRequest m;
    m.title = QStringLiteral("ERROR");
    // This sentence holds only once the caller's transaction has been rolled back, so a failure is
    // to be reported from outside it.
    m.text = error.describe() + QStringLiteral("\n\nNothing of this action was saved.");
    m.details = error.details();
    m.icon = ui::Icon::Critical;
    ui::msgBox(m);
}

}  // namespace adjustments
