#pragma once

#include <QString>
#include <array>
#include <vector>

#include "ComputationSave.h"

// The save of an out-patient case-rate computation: what the window shows, turned into the stored
// computed claim. The whole save, from the computation log to the doctors' fees, runs in one
// transaction: it is stored entirely or not at all.
namespace computation {

// The out-patient save's input: three charge rows (drugs, others, operating room; columns bill,
// insurer, patient). The registration's numbers are empty when it was not found.
struct OutPatientSaveInput : ComputationChoices {
    std::array<std::array<QString, 3>, 3> cells;
};

// The hospital-claim code the save sends: 2 for a late submission the hospital allows, else 1 for
// a hospital claim and 2 for one that is not.
int outPatientClaimCode(bool lateTicked, bool allowLateSubmission, bool hospitalClaim);

// Refused without a write: an endorsed account closed to adjustments, or a registration that was not
// found. Otherwise everything is stored, or nothing on a failure.
SaveResult saveOutPatientComputation(const OutPatientSaveInput& input);

// The message of a registration that was not found.
QString registrationNotFoundMessage(const QString& idNum);

}  // namespace computation
