#pragma once

#include <QString>
#include <functional>

#include "adjustments/ComputationOpener.h"

// Where the computation windows reach windows and services of other parts of the program: each
// opening is one small function here, wired by the part that owns the window. An opening that
// nothing is wired to yet does nothing and answers that nothing was opened.
namespace computation {

// The supervisor validation of a guarded action (Save, Recompute, Part 3 and 4): may the action
// go ahead? Until the validation window is wired, the action goes ahead when the hospital does not
// ask for validation and is refused when it does.
bool supervisorAllows(const QString& remarks);

// Progress text of long actions, shown in the main window's status bar ("" when done).
void setMainStatusText(const QString& text);

// The request of a slashing window.
struct SlashingRequest {
    QString form;  // the hospital's SlashingForm
    QString IdNum;
    QString CaseType;
    QString MedType;
    bool Refreshed = false;
    QString PatientType = QStringLiteral("INPATIENT");  // or "OUTPATIENT"
    bool NewCircularPatient = true;                     // a second-generation or case-rate window
    QString Department = QStringLiteral("BILLING");
    // The computation window that opens the dialog: the one window the dialog writes back into.
    adjustments::ComputationOpener* opener = nullptr;
};
// The request of the manual allocation window.
struct AllocationRequest {
    QString PackageID;
    QString PackageIDSecondary;  // empty when no second case rate was chosen
    double PackageAmount = 0;
    QString Package;
    QString IdNum;
};

// The openings; set by the owners of the windows (and by tests).
struct ComputationOpenings {
    std::function<bool(const QString& remarks)> supervisorValidation;  // true: verified
    std::function<void(const QString& text)> statusText;
    std::function<bool(const QString& idNum)> diagnosisView;      // frmDiagnosis
    std::function<bool(const QString& idNum)> proceduresView;     // frmProcedures
    std::function<bool(const QString& idNum)> otherHospitalList;  // frmListOtherHospital
    std::function<bool(const QString& hospNum, const QString& idNum, const QString& memberNum)> benefitList;
    // frmRVS: true with the chosen code and points when the picker holds a choice.
    std::function<bool(QString& code, double& points)> rvsPicker;
    // The slashing window of the request's form; viewingOnly as the window reports it.
    std::function<bool(const SlashingRequest& request, bool& viewingOnly)> slashing;
    std::function<bool(const AllocationRequest& request)> manualAllocation;  // frmManualComputation
    std::function<bool(const QString& idNum)> distribution;                  // frmPHICAmountNew
    std::function<bool()> calculator;
    // The doctor list narrowed by a search text: the chosen doctor's code, "" when the clerk
    // closes it without a choice. Unset, the hospital system's doctor roster is shown.
    std::function<QString(const QString& searchText)> doctorPick;
};
ComputationOpenings& openings();

bool openDiagnosisView(const QString& idNum);
bool openProceduresView(const QString& idNum);
bool openOtherHospitalList(const QString& idNum);
bool openBenefitList(const QString& hospNum, const QString& idNum, const QString& memberNum);
bool openRvsPicker(QString& code, double& points);
bool openSlashing(const SlashingRequest& request, bool& viewingOnly);
bool openManualAllocation(const AllocationRequest& request);
bool openDistribution(const QString& idNum);
bool startCalculator();
QString pickDoctor(const QString& searchText);

}  // namespace computation
