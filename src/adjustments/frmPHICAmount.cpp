/*
 * Passes true to the shared window's constructor, which then builds and runs the earlier design.
 */
#include "frmPHICAmount.h"

#include "shared/AppContext.h"

namespace adjustments {

frmPHICAmount& frmPHICAmount::instance() { return shared::app().state.instances.get<frmPHICAmount>(); }

frmPHICAmount::frmPHICAmount(QWidget* parent) : frmPHICAmountNew(true, parent) {}

}  // namespace adjustments
