#pragma once

#include <QString>

#include "Form2PrintState.h"
#include "SingleInstances.h"

namespace shared {

// The program-wide working values that windows and look-ups hand to each other: the claim in
// hand, the values a look-up leaves behind for its caller, and the print options of the entry
// windows. Text values are empty and numbers 0 until first set.
struct ProgramState {
    // The admission number of the claim in hand, and the one last picked in a list.
    QString CurrentIdNum;
    QString SelectedIdNum;

    // Left by the admission and member look-ups.
    QString DcrDate;
    QString PatientBirthDate;
    QString Relationship;

    // Left by the claim-record look-ups.
    QString ComputationUserID;
    QString isHospitalClaim;

    // Left by the receipt look-up: the amount of the last receipt found.
    QString ORAmountText;

    // The insurer's PF of the claim's doctors for the claim Form II print, and their sum.
    double Form2PhysicianPF = 0.0;
    double Form2SurgeonPF = 0.0;
    double Form2AnesthesiologistPF = 0.0;
    double Form2TotalPF = 0.0;

    // The doctor rates of the last rate look-up.
    double MaxDailyVisit = 0.0;
    double DailyVisit = 0.0;
    double SurgeonBelow500 = 0.0;
    double SurgeonUp500 = 0.0;
    double AnesBelow500 = 0.0;
    double AnesUp500 = 0.0;

    // Print options of the entry windows, reached through their getters and setters.
    QString TransDates;
    QString PayServiceOption;
    QString PayToOption;

    // The patient picked in the Form 1 patient search.
    QString Form1HospNum;
    QString Form1IdNum;

    // The claim Form II print's own values.
    Form2PrintState form2;

    // The shared classes and single-instance windows, made on first use.
    SingleInstances instances;
};

}  // namespace shared
