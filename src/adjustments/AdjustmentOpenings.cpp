/*
 * Sends the adjustment dialogs' requests through hooks held in one process-wide record, which is
 * read at each call, so a hook set later takes effect at once. An unset hook answers false, except
 * for the pharmacy charges, which fall back to the report viewer.
 */
#include "AdjustmentOpenings.h"

#include "platform/ui/Dialogs.h"
#include "reportviewer/frmView.h"
#include "shared/AppContext.h"

namespace adjustments {

AdjustmentOpenings& openings() {
    static AdjustmentOpenings o;
    return o;
}

bool supervisorAllows(const QString& remarks) {
    if (!shared::app().settings.isAllowUserVerification) return true;
    const auto& validate = openings().supervisorValidation;
    return validate ? validate(remarks) : false;
}

bool openDiagnosisView(const QString& idNum) {
    const auto& f = openings().diagnosisView;
    return f && f(idNum);
}
bool openOverMedication(const QString& department, const QString& idNum) {
    const auto& f = openings().overMedication;
    return f && f(department, idNum);
}
bool openOverMedicationNew(const QString& userID, const QString& idNum) {
    const auto& f = openings().overMedicationNew;
    return f && f(userID, idNum);
}
bool openPharmacyChargesReport(const QString& idNum) {
    if (const auto& f = openings().pharmacyChargesReport) return f(idNum);
    // The viewer is a shared instance, so report and claim are set anew before it is shown
    // modally.
    auto& view = reportviewer::frmView::instance();
    view.setWhatReport(60);
    view.setIdNum(idNum);
    ui::showModal(view);
    return true;
}

}  // namespace adjustments
