#pragma once

// What one generation of the computation windows adds to the frame every generation shares. Each
// behaviour is off unless a generation's profile names it, so that a window takes up no step of
// another generation by accident; each profile reads as the list of what its generation adds.
namespace computation {

struct GenerationProfile {
    // The Doctors menu offers the readers' and technicians' tags (shown at the one site that uses
    // them).
    bool readerTags = false;
    // Enter on a doctor's code reminds the clerk of a lapsed or lapsing accreditation.
    bool accreditationReminder = false;
    // Recompute asks before taking a transmitted claim out of its batch, and tells once it has.
    bool transmittalOnRecompute = false;
    // Save and Close write action-log rows of their own.
    bool actionLogRows = false;
    // Save and Part 3 and 4 ask for a supervisor's validation where the hospital asks for it.
    bool supervisorValidation = false;
    // The Confinement History button opens the member's benefit list.
    bool confinementHistory = false;
    // At ZQ the benefits list shows the diagnosis in place of the days.
    bool benefitsDiagnosisAtZQ = false;
    // Enter gives an Actual fee that reads as zero ("0.00" as well as an empty cell) the insurer's
    // fee; without it only an empty Actual cell takes it.
    bool zeroActualTakesMedicare = false;
    // The out-patient RVS button trims the code it was given.
    bool trimPickedRvs = false;
};

namespace profiles {

// The case-rate windows.
inline GenerationProfile caseRate() {
    GenerationProfile p;
    p.readerTags = true;
    p.accreditationReminder = true;
    p.transmittalOnRecompute = true;
    p.actionLogRows = true;
    p.supervisorValidation = true;
    p.confinementHistory = true;
    p.benefitsDiagnosisAtZQ = true;
    p.trimPickedRvs = true;
    return p;
}

// The generation before the case rates: supervisor validation of its guarded steps, and a zero
// actual fee taking the insurer's.
inline GenerationProfile secondGeneration() {
    GenerationProfile p;
    p.supervisorValidation = true;
    p.zeroActualTakesMedicare = true;
    return p;
}

// The first generation: a zero actual fee taking the insurer's.
inline GenerationProfile firstGeneration() {
    GenerationProfile p;
    p.zeroActualTakesMedicare = true;
    return p;
}

}  // namespace profiles
}  // namespace computation
