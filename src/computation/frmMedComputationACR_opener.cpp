// The in-patient window as the opener of the adjustment dialogs: the cells of its charge grid,
// its Save, Distribute and Part 3 and 4 buttons and its refresh box.

#include <QCheckBox>
#include <QPushButton>

#include "frmMedComputationACR.h"
#include "platform/ui/EntryGrid.h"

namespace computation {

QString frmMedComputationACR::chargeCell(int row, int col) const { return geCompute->TextMatrix(row, col); }
void frmMedComputationACR::setChargeCell(int row, int col, const QString& text) {
    geCompute->setTextMatrix(row, col, text);
}
void frmMedComputationACR::refreshChargeGrid() { geCompute->Refresh(); }
void frmMedComputationACR::setSaveEnabled(bool enabled) { cmdSave->setEnabled(enabled); }
void frmMedComputationACR::setDistributeEnabled(bool enabled) { cmdDistribute->setEnabled(enabled); }
void frmMedComputationACR::setPrint34Enabled(bool enabled) { cmdPrint34->setEnabled(enabled); }
void frmMedComputationACR::setRecomputeChecked(bool checked) { ChkRecompute->setChecked(checked); }

}  // namespace computation
