// The in-patient window as the opener of the adjustment dialogs: the cells of its charge grid,
// its Save, Distribute and Part 3 and 4 buttons and its refresh box.

#include <QCheckBox>
#include <QPushButton>

#include "InPatientComputationFrame.h"
#include "platform/ui/EntryGrid.h"

namespace computation {

QString InPatientComputationFrame::chargeCell(int row, int col) const {
    return geCompute->TextMatrix(row, col);
}
void InPatientComputationFrame::setChargeCell(int row, int col, const QString& text) {
    geCompute->setTextMatrix(row, col, text);
}
void InPatientComputationFrame::refreshChargeGrid() { geCompute->Refresh(); }
void InPatientComputationFrame::setSaveEnabled(bool enabled) { window::slashingWindowLeft(*this, enabled); }
void InPatientComputationFrame::setDistributeEnabled(bool enabled) { cmdDistribute->setEnabled(enabled); }
void InPatientComputationFrame::setPrint34Enabled(bool enabled) { window::slashingWindowLeft(*this, enabled); }
void InPatientComputationFrame::setRecomputeChecked(bool checked) { ChkRecompute->setChecked(checked); }

}  // namespace computation
