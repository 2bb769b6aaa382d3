#pragma once

#include <QString>
#include <functional>

// Where the adjustment dialogs reach windows of other parts of the program: each opening is a
// hook that the owner of the window sets (the program's links, or a test). An opening nothing
// is wired to does nothing and answers that nothing was opened.
namespace adjustments {

struct AdjustmentOpenings {
    // The supervisor validation of a guarded action: true when it may go ahead.
    std::function<bool(const QString& remarks)> supervisorValidation;
    std::function<bool(const QString& idNum)> diagnosisView;  // frmDiagnosis
    // frmOverMedication (by department) and frmOverMedicationNew (by the working user's copy).
    std::function<bool(const QString& department, const QString& idNum)> overMedication;
    std::function<bool(const QString& userID, const QString& idNum)> overMedicationNew;
    // The pharmacy charges of a claim; unset, the report viewer shows them.
    std::function<bool(const QString& idNum)> pharmacyChargesReport;
};
AdjustmentOpenings& openings();

// Whether a guarded action may go ahead: always when the hospital does not ask for supervisor
// validation; otherwise only after a successful validation (refused while none is wired).
bool supervisorAllows(const QString& remarks);
bool openDiagnosisView(const QString& idNum);
bool openOverMedication(const QString& department, const QString& idNum);
bool openOverMedicationNew(const QString& userID, const QString& idNum);
bool openPharmacyChargesReport(const QString& idNum);

}  // namespace adjustments
