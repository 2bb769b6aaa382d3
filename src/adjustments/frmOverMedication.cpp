/*
 * Sets up the department variant of the over-medication window by passing its base class a Design
 * with the department flag on.
 */
#include "frmOverMedication.h"

#include "shared/AppContext.h"

namespace adjustments {

frmOverMedication& frmOverMedication::instance() {
    return shared::app().state.instances.get<frmOverMedication>();
}

frmOverMedication::frmOverMedication(QWidget* parent)
    : frmOverMedicationNew(
          Design{true, QStringLiteral("Updates Over Medication"), QStringLiteral("Update Over Medication")},
          parent) {}

}  // namespace adjustments
