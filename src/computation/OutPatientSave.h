#pragma once

#include <QString>
#include <array>
#include <vector>

#include "ComputationSave.h"

// The save of an out-patient case-rate computation: what the window shows, turned into the stored
// computed claim. The whole save, from the computation log to the doctors' fees, runs in one
// transaction: it is stored entirely or not at all.
namespace computation {

struct OutPatientSaveInput {
    QString idNum;                 // the window's IdNum
    QString admissionNumber;       // the registration's number as the window shows it
    QString recordIdNumber;        // IDNumber and HospitalNumber of the registration the window opened;
    QString recordHospitalNumber;  // empty when it was not found

    // Rows drugs, others, operating room; columns bill, insurer, patient.
    std::array<std::array<QString, 3>, 3> cells;

    bool hospitalClaim = true;  // Hosp Claim "Yes"
    bool maximize = false;
    bool cataract = false;
    bool lateTicked = false;
    int memberTypeIndex = -1;  // the list position; -1 none
    QString caseLetter;        // "O", "I", "C", "D" or ""
    QString ruvLabel;
    QString rvsLabel;

    bool creditMemo = false;
    QString creditMemoNumber;
    std::array<double, 4> creditMemoAmounts{};  // room and board (always 0), drugs, others, operating room

    std::array<QString, 2> packageId{QStringLiteral("1"), QStringLiteral("1")};
    std::array<QString, 2> packageAmount;
    std::array<QString, 2> caseRatePF;
    std::array<int, 2> multiplier{1, 1};
    std::array<QString, 2> icdRvs;

    std::vector<DoctorFeeRow> doctors;
    QString totalActualPF;

    bool refreshedSlashedItems = false;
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
