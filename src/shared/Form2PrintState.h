#pragma once

#include <QString>
#include <array>

namespace shared {

// What the claim Form II print keeps from one step of a print to the next: the requester's
// choices, the claim values gathered for one fill and the values a fill computes for the prints
// that follow it. The claim in hand (CurrentIdNum), the hospital-claim answer (isHospitalClaim),
// the doctors' insurer fees (Form2...PF), the pay options, the treatment dates and the birth date
// stay in ProgramState, where the other windows read them too.
struct Form2PrintState {
    // The requester's choices.
    bool isPreprinted = false;
    bool isMaternityForm2 = false;

    // Diagnoses 1 to 20 of the claim (index 0 unused): text and ICD code.
    std::array<QString, 21> Diag{};
    std::array<QString, 21> ICD{};
    // Diagnosis slots 1 to 10 of the case-rate forms (index 0 unused).
    std::array<QString, 11> Laterality{};
    std::array<QString, 11> RelatedOperation{};
    std::array<QString, 11> DiagRVSCode{};
    std::array<QString, 11> DateOfOperation{};
    QString Form2FirstICDRVS;
    QString Form2SecondICDRVS;
    double Form2PackageAmount = 0.0;
    QString ClaimRVS;
    QString ClaimIllnessCode;

    // Computed by a fill.
    short Form2DiagnosisCount = 0;
    double Form2PatientClaimTotal = 0.0;
    bool Form2ServicesAttached = false;
    std::array<double, 5> Form2HMOAmount{};       // groups 1 to 4
    std::array<double, 5> Form2DiscountAmount{};  // groups 1 to 4
    double Form2HMOTotal = 0.0;
    double Form2DiscountTotal = 0.0;
    double Form2PhysicianHMO = 0.0;
    double Form2SurgeonHMO = 0.0;
    double Form2AnesthesiologistHMO = 0.0;
    double Form2PhysicianBilledFee = 0.0;
    double Form2SurgeonBilledFee = 0.0;
    double Form2AnesthesiologistBilledFee = 0.0;
};

}  // namespace shared
