#pragma once

// What one generation of the computation windows adds to the frame every generation shares. Each
// behaviour is off unless a generation's profile names it, so that a window takes up no step of
// another generation by accident; each profile reads as the list of what its generation adds.
namespace computation {

struct GenerationProfile {
    // ---- Doctors.
    // The Doctors menu offers the readers' and technicians' tags (shown at the one site that uses
    // them).
    bool readerTags = false;
    // Enter on a doctor's code reminds the clerk of a lapsed or lapsing accreditation.
    bool accreditationReminder = false;
    // Enter gives an Actual fee that reads as zero ("0.00" as well as an empty cell) the insurer's
    // fee; without it only an empty Actual cell takes it.
    bool zeroActualTakesMedicare = false;
    // Leaving a typed doctor's code in the out-patient grid looks the doctor up as Enter does (the
    // in-patient grid always does).
    bool lookUpOnLeavingCode = false;
    // The out-patient RVS button trims the code it was given.
    bool trimPickedRvs = false;
    // A cancelled RVS picker leaves the code and units as they were.
    bool rvsKeptOnCancel = false;
    // Out-patient registrations before April 2009 look their RVS up in the hospital's own search.
    bool hostRvsSearchBefore2009 = false;
    // The out-patient specialization panel names what its code is.
    bool specializationCaptioned = false;
    // The in-patient anaesthetists draw on a pool of their own (capped at 0.3 of the unit fee);
    // without it an anaesthetist with a fee is capped at the unit fee and drawn from the surgeons'.
    bool anaesthetistOwnPool = false;
    // The in-patient RUV amount label takes the current fee of a unit; without it the earlier one.
    bool labelAtCurrentUnitFees = false;
    // The in-patient fee caps take the earlier fee of a unit; without it the current one.
    bool capsAtEarlierUnitFees = false;

    // ---- Computation grid.
    // The patient's share follows every change, whatever the hospital's options.
    bool patientShareAlwaysFollows = false;
    // Out-patient case A is chosen at opening only when nothing was billed.
    bool ordinaryOnlyWithoutBill = false;
    // Leaving the out-patient grid holds drugs and others to their rates.
    bool recapOnLeaving = false;
    // An out-patient billed case-rate fee with no computation zeroes the insurer's share.
    bool zeroInsurerWithBilledCF = false;
    // An in-patient billed case-rate fee with no computation clears the insurer's shares: every
    // row, or with billedCFKeepsRoomAndBoard all but room and board.
    bool clearInPatientSharesWithBilledCF = false;
    bool billedCFKeepsRoomAndBoard = false;
    // Every showing of the in-patient saved amounts lets the next other case type show them again
    // without asking; without it only the first other case type of an opening does.
    bool savedAmountsShownArmEachTime = false;
    // The in-patient earlier confinements counted are every admission of the year; without it the
    // computed ones of the year or of the last 90 days.
    bool sameYearAdmissions = false;
    // The out-patient window reads, issues and saves a credit memo.
    bool creditMemo = false;
    // A ticked credit memo (ticked in this opening or stored with the claim) keeps the insurer's
    // shares credited through every later step.
    bool creditMemoHeld = false;

    // ---- Package.
    // The package frame spans the window with one list of packages and the cataract choice below
    // it; without it the frame sits beside the case rates with a list for each of the two.
    bool onePackageList = false;

    // ---- Slashing.
    // After the slashing window drugs and others become the lower of the ceiling and the new
    // eligible amount, a share the clerk chose in the opening (or a package's spread) held to that
    // figure; room and board and the O.R. saved or chosen are held to the new eligible amount, the
    // rest worked out again. Without it only drugs and others are held to their rates.
    bool everyShareAfterSlashing = false;
    // The slashing windows are told which window opened them.
    bool tellsSlashingItsWindow = false;
    // The in-patient slashing windows take the member type with its leading blank.
    bool memberTypeWithLeadingBlank = false;

    // Where the Maximize box goes (top, twips) when the hospital maximizes.
    int maximizeTop = 8400;

    // ---- Commands.
    // F1 to F4 run Part 3 and 4, Save, Close and Slashing.
    bool functionKeys = false;
    // Recompute asks before taking a transmitted claim out of its batch, and tells once it has.
    bool transmittalOnRecompute = false;
    // Save and Close write action-log rows of their own.
    bool actionLogRows = false;
    // Save and Part 3 and 4 ask for a supervisor's validation where the hospital asks for it.
    bool supervisorValidation = false;
    // Part 3 and 4 and Distribute go on only after a save that stored the computation (a refused
    // save stops them too); without it they go on after a refused one.
    bool onlyAfterStoredSave = false;
    // The out-patient notices and layout follow the database again at every resize.
    bool layoutAtEveryResize = false;
    // At ZQ the benefits list shows the diagnosis in place of the days.
    bool benefitsDiagnosisAtZQ = false;
};

namespace profiles {

// The case-rate windows.
inline GenerationProfile caseRate() {
    GenerationProfile p;
    p.readerTags = true;
    p.accreditationReminder = true;
    p.trimPickedRvs = true;
    p.specializationCaptioned = true;
    p.anaesthetistOwnPool = true;
    p.labelAtCurrentUnitFees = true;
    p.recapOnLeaving = true;
    p.zeroInsurerWithBilledCF = true;
    p.clearInPatientSharesWithBilledCF = true;
    p.savedAmountsShownArmEachTime = true;
    p.creditMemo = true;
    p.creditMemoHeld = true;
    p.tellsSlashingItsWindow = true;
    p.memberTypeWithLeadingBlank = true;
    p.functionKeys = true;
    p.transmittalOnRecompute = true;
    p.actionLogRows = true;
    p.supervisorValidation = true;
    p.benefitsDiagnosisAtZQ = true;
    return p;
}

// The generation before the case rates.
inline GenerationProfile secondGeneration() {
    GenerationProfile p;
    p.maximizeTop = 7950;
    p.lookUpOnLeavingCode = true;
    p.everyShareAfterSlashing = true;
    p.zeroActualTakesMedicare = true;
    p.rvsKeptOnCancel = true;
    p.specializationCaptioned = true;
    p.recapOnLeaving = true;
    p.zeroInsurerWithBilledCF = true;
    p.clearInPatientSharesWithBilledCF = true;
    p.billedCFKeepsRoomAndBoard = true;
    p.savedAmountsShownArmEachTime = true;
    p.creditMemo = true;
    p.creditMemoHeld = true;
    p.onePackageList = true;
    p.tellsSlashingItsWindow = true;
    p.memberTypeWithLeadingBlank = true;
    p.functionKeys = true;
    p.supervisorValidation = true;
    p.onlyAfterStoredSave = true;
    p.layoutAtEveryResize = true;
    return p;
}

// The first generation.
inline GenerationProfile firstGeneration() {
    GenerationProfile p;
    p.maximizeTop = 7380;
    p.lookUpOnLeavingCode = true;
    p.everyShareAfterSlashing = true;
    p.zeroActualTakesMedicare = true;
    p.rvsKeptOnCancel = true;
    p.hostRvsSearchBefore2009 = true;
    p.capsAtEarlierUnitFees = true;
    p.patientShareAlwaysFollows = true;
    p.ordinaryOnlyWithoutBill = true;
    p.sameYearAdmissions = true;
    p.onlyAfterStoredSave = true;
    p.layoutAtEveryResize = true;
    return p;
}

}  // namespace profiles
}  // namespace computation
