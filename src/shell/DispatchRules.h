#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "platform/hospital/AdmissionNumber.h"
#include "shared/AdmissionLookups.h"

// The choices the main window's task menus make, as plain functions.
namespace shell::rules {

// The claim-entry window of a claim's generation, by its admission date.
using shared::EntryWindow;
using shared::entryWindowFor;

// The computation generation: before 5 April 2009 the first, before the case-rate forms the
// second, from then on the case-rate generation. nullopt when the admission date is unknown.
enum class Generation { First, Second, CaseRate };
std::optional<Generation> computationGeneration(const QDate& admission, const QDate& acrFormsImplementation);

enum class ComputationWindow {
    MedComputation,
    MedComputationOP,
    MedComputationNew,
    MedComputationOPNew,
    MedComputationACR,
    MedComputationOPACR,
};
// The window of a generation and kind. An out-patient registered through the emergency room
// at site ZURB is computed as an in-patient from the second generation on.
ComputationWindow computationWindow(Generation generation, bool outPatient, bool emergencyAtZurb);

// The yearly confinement limit and its warning, by the list the claim comes from (0 to 3, with
// the out-patient choice of the computed list), the generation and whether the patient is on
// hemodialysis.
struct ConfinementLimit {
    int days;
    QString message;
};
ConfinementLimit confinementLimit(int tab, bool outPatientOnComputed, Generation generation,
                                  bool hemodialysis);
QString owwaLimitMessage();

// The physician, surgeon and anaesthesiologist positions of one copy of the case-rate claim
// parts (copies count from 1).
struct PhysicianPositions {
    QString doctor;
    QString surgeon;
    QString anesthesiologist;
};
PhysicianPositions acrCopyPositions(int copy);

// Whether an admission number names an in-patient admission (all digits).
using hospital::isNumericIdNum;

}  // namespace shell::rules
