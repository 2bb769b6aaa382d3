#pragma once

#include "computation/ComputationRules.h"
#include "computation/ComputationSave.h"

class QRadioButton;

// The rules in which the computations of the generations before the case rates differ from the
// case-rate windows, in-patient and out-patient.
namespace computation::second {

// The notices of earlier confinements: the one of other hospitals whenever there was one, the one
// of the last 90 days only when the last confinement lies at most 90 days back. The window then
// takes the layout of the notices it shows.
ConfinementLayout confinementLayout(bool earlierConfinement, bool otherHospital, int daysDiffer);

// Each 45-day count of the patient's year (OWWA, then DodaRuzude) warned of in turn; false when
// the clerk answered No. The claim computed is not among the days its patient already consumed.
bool yearDaysAccepted(const QString& hospitalNumber, const QString& computedIdNum);

// The out-patient year's OWWA days (45) and DodaRuzude days (90 for a hemodialysis patient, else
// 45), each warned of in turn; false when the clerk answered No.
bool outPatientYearDaysAccepted(const QString& hospitalNumber, bool hemodialysis, const QString& computedIdNum);

// What a save stores without the case rates: no second package, multipliers of 1, no case-rate
// codes or fees.
void withoutCaseRates(ComputationChoices& in);

// Hospital claim "Yes" and cataract "No" as the window opens, chosen without their handlers.
void openingChoices(QRadioButton* hospitalClaimYes, QRadioButton* cataractNo);

// Whether a package's slashing flag, as its list keeps the text, allows slashing; an empty text
// does not.
bool flagIsSet(const QString& text);

}  // namespace computation::second
