#pragma once

#include <QString>

#include "platform/db/ClaimStamp.h"

namespace adjustments {

// The computation window that opened an adjustment dialog, as the dialog sees it. A dialog writes
// back into its opener and into no other window, so every computation window that opens one
// hands itself over through this interface.
//
// Rows and columns are those of the opener's charge grid: column 1 "Actual HB", 2 "Medicare",
// 3 "Patient"; category rows from 1 ("Room and Board" in-patient, "Drugs" out-patient) and the
// "TOTAL:" row after them.
class ComputationOpener {
  public:
    virtual ~ComputationOpener() = default;

    // The text of a cell of the charge grid.
    virtual QString chargeCell(int row, int col) const = 0;
    // Writes a cell; the text stays as written until the window itself rewrites it.
    virtual void setChargeCell(int row, int col, const QString& text) = 0;
    // Repaints the charge grid after its cells were rewritten.
    virtual void refreshChargeGrid() = 0;

    // "&Save", "&Distribute" and "&Part 3 and 4".
    virtual void setSaveEnabled(bool enabled) = 0;
    virtual void setDistributeEnabled(bool enabled) = 0;
    virtual void setPrint34Enabled(bool enabled) = 0;

    // The refresh box ("&Refresh" in-patient, "&Recompute" out-patient).
    virtual void setRecomputeChecked(bool checked) = 0;

    // The claim as the opener loaded or last stored it. A dialog writes the claim's slashing only
    // where it is still stored so, and the opener goes on from what the dialog stored: a stale
    // computation window's slashing never replaces another clerk's, and its own save is not
    // refused for its own dialog's write. None: the dialog judges by the claim as it opened it.
    virtual db::ClaimStamp* claimStamp() { return nullptr; }
};

// The claim as a dialog opens on it: the stamp its opener holds (`opened`) where that is taken on
// the same claim, handed on so that the dialog's writes move it too; else the claim as stored now.
// Throws db::DbError when the claim cannot be read, leaving in `slot` a stamp no save passes.
void openingStamp(db::ClaimStamp& slot, const QString& idNum, db::ClaimStamp* opened);

}  // namespace adjustments
