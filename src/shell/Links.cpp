#include "Links.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

#include "DispatchRules.h"
#include "TaskWindows.h"
#include "adjustments/AdjustmentOpenings.h"
#include "adjustments/frmNewSlashing.h"
#include "adjustments/frmOverMedication.h"
#include "adjustments/frmOverMedicationNew.h"
#include "adjustments/frmPHICAmountNew.h"
#include "adjustments/frmSlashing.h"
#include "adjustments/frmSlashingNew.h"
#include "claimprint/Form2Print.h"
#include "claimprint/frmMedSOAFooter.h"
#include "computation/ComputationOpenings.h"
#include "computation/frmManualComputation.h"
#include "entry/acr/frmEntryACR.h"
#include "entry/common/EntryLinks.h"
#include "frmMedicare.h"
#include "payments/FollowupOpenings.h"
#include "payments/frmBenefitList.h"
#include "payments/frmDoctorServices.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "reference/WindowHelpers.h"
#include "reference/frmDiagnosis.h"
#include "reference/frmDoctorType.h"
#include "reference/frmListOtherHospital.h"
#include "reference/frmMedType.h"
#include "reference/frmProcedures.h"
#include "reference/frmRVS.h"
#include "reports/dialogs/frmReportOthers.h"
#include "reportviewer/ReportGlobals.h"
#include "reportviewer/frmView.h"
#include "reportviewer/frmViewForm2.h"
#include "rights/SupervisorValidation.h"
#include "rights/frmPassword.h"
#include "shared/ErrorBox.h"
#include "shared/HospitalComponents.h"

namespace shell {

namespace {

// Runs a window's opening; a database failure while it loads is told to the clerk and counts as
// not opened, so that the calling window carries on with what it had.
template <typename F>
bool opened(F&& show) {
    try {
        show();
        return true;
    } catch (const db::DbError& e) {
        shared::showDbError(e);
        return false;
    }
}

// The case-rate entry window on screen, if any (it is shown modal, so there is one at most).
entry::frmEntryACR* openEntryWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<entry::frmEntryACR*>(w); window && window->isVisible()) return window;
    return nullptr;
}

void linkForm2Print() {
    auto& links = claimprint::form2Links();
    links.closeEntryWindow = [] {
        if (entry::frmEntryACR* window = openEntryWindow()) window->cmdCancel_Click();
    };
    // Parts III and IV of the claim just printed, as the main window's "ACR Format" prints them.
    links.printCaseRateParts = [](const QString& idNum) { frmMedicare::printCaseRateParts(idNum); };
}

void linkEntry() {
    namespace links = entry::links;
    links::setForm2Printer([](const QString& idNum, int formType, bool hideDoctor) {
        claimprint::PrintClaimForm2(idNum, formType, hideDoctor ? -1 : 0);
    });
    links::setMedTypePicker([] {
        auto& picker = reference::frmMedType::instance();
        if (!opened([&] { picker.Show(); })) return links::MedType{};
        return links::MedType{picker.PHICCode(), picker.PHICDescription()};
    });
    links::setMedicalRecordsDiagnosis([](const QString& idNum) {
        auto& view = reference::frmDiagnosis::instance();
        view.setIdNum(idNum);
        links::MedicalRecordsDiagnosis d;
        if (!opened([&] { view.Show(); })) return d;
        d.admittingDiagnosis = view.txtAdmDx->toPlainText();
        for (int n = 1; n <= 5; ++n) d.ICD[n - 1] = view.ICD(n);
        d.Diag1 = view.Diag1();
        return d;
    });
    links::setMedicalRecordsProcedures([](const QString& idNum) {
        auto& view = reference::frmProcedures::instance();
        view.setIdNum(idNum);
        opened([&] { view.Show(); });
    });
    links::setDoctorTypes([](const QString& idNum, db::ClaimStamp* handed) {
        auto& editor = reference::frmDoctorType::instance();
        editor.setIdNum(idNum);
        const db::ClaimStampHanded hand(editor.handedStamp(), handed);
        opened([&] { editor.Show(); });
    });
    links::setDoctorServices([](const QString& idNum, ui::EntryGrid* doctors, db::ClaimStamp* handed) {
        auto& w = payments::followup::frmDoctorServices::instance();
        w.setIdNum(idNum);
        w.setGrdDoctors(doctors);
        const db::ClaimStampHanded hand(w.handedStamp(), handed);
        opened([&] { ui::showModal(w); });
    });
}

void linkComputation() {
    auto& o = computation::openings();
    o.statusText = [](const QString& text) {
        if (!frmMedicare::exists()) return;
        QLabel* panel = frmMedicare::instance().panel(1);
        panel->setText(text);
        panel->repaint();
    };
    o.diagnosisView = [](const QString& idNum) {
        auto& view = reference::frmDiagnosis::instance();
        view.setIdNum(idNum);
        return opened([&] { view.Show(); });
    };
    o.proceduresView = [](const QString& idNum) {
        auto& view = reference::frmProcedures::instance();
        view.setIdNum(idNum);
        return opened([&] { view.Show(); });
    };
    o.benefitList = [](const QString& hospNum, const QString& idNum, const QString& memberNum) {
        auto& w = payments::followup::frmBenefitList::instance();
        w.setHospNum(hospNum);
        w.setIdNum(idNum);
        w.setMemberNum(memberNum);
        return opened([&] { ui::showModal(w); });
    };
    o.otherHospitalList = [](const QString& idNum) {
        auto& view = reference::frmListOtherHospital::instance();
        view.setIdNum(idNum);
        return opened([&] { view.Show(); });
    };
    // Only a code the clerk confirmed is handed back: closing the picker without one leaves the
    // computation's RVS empty rather than bringing back an earlier claim's choice.
    o.rvsPicker = [](QString& code, double& points) {
        auto& picker = reference::frmRVS::instance();
        if (!opened([&] { picker.Show(); }) || !picker.TheresSelection()) return false;
        code = picker.RVSCode();
        points = picker.RVSPoints();
        return true;
    };
    o.doctorPick = [](const QString& searchText) {
        QString code;
        opened([&] { code = shared::PhysicianRoster().Pick(searchText); });
        return code;
    };
}

// The manual allocation window of the computation windows. The window reports nothing back: the
// caller reads the allocations it stored once it has closed, however it was closed.
void linkAllocation() {
    auto& o = computation::openings();
    o.manualAllocation = [](const computation::AllocationRequest& request) {
        auto& w = computation::frmManualComputation::instance();
        w.setPackageID(request.PackageID);
        if (!request.PackageIDSecondary.isEmpty()) w.setPackageIDSecondary(request.PackageIDSecondary);
        w.setPackageAmount(request.PackageAmount);
        w.setPackage(request.Package);
        w.setPatientType(rules::isNumericIdNum(request.IdNum) ? QStringLiteral("INPATIENT")
                                                              : QStringLiteral("OUTPATIENT"));
        w.setIdNum(request.IdNum);
        return opened([&] { w.Show(); });
    };
    o.distribution = [](const QString& idNum) {
        auto& w = adjustments::frmPHICAmountNew::instance();
        w.setIdNum(idNum);
        return opened([&] { w.Show(); });
    };
    // The over-medication windows of the slashing windows' "Update Charges".
    auto& a = adjustments::openings();
    a.overMedication = [](const QString& department, const QString& idNum) {
        auto& w = adjustments::frmOverMedication::instance();
        w.setIdNum(idNum);
        w.setDepartment(department);
        return opened([&] { w.Show(); });
    };
    a.overMedicationNew = [](const QString& userID, const QString& idNum) {
        auto& w = adjustments::frmOverMedicationNew::instance();
        w.setUserID(userID);
        w.setIdNum(idNum);
        return opened([&] { w.Show(); });
    };
}

// The slashing window the hospital's SlashingForm names, opened for the computation window that
// asks, which it writes back into. The adjustment dialogs' own openings: the diagnoses view and
// the supervisor validation.
void linkAdjustments() {
    computation::openings().slashing = [](const computation::SlashingRequest& r, bool& viewingOnly) {
        // What every design takes of the request; the second design also the department and refresh.
        const auto request = [&r](adjustments::SlashingDialog& w) {
            w.setIdNum(r.IdNum);
            w.setCaseType(r.CaseType);
            w.setMedType(r.MedType);
            w.setPatientType(r.PatientType);
            w.setNewCircularPatient(r.NewCircularPatient);
            w.setOpener(r.opener);
        };
        return opened([&] {
            viewingOnly = false;
            if (r.form == QLatin1String("2")) {
                auto& w = adjustments::frmSlashingNew::instance();
                request(w);
                w.setDepartment(r.Department);
                w.setRefreshed(r.Refreshed);
                w.Show();
            } else if (r.form == QLatin1String("3")) {
                auto& w = adjustments::frmNewSlashing::instance();
                request(w);
                w.Show();
                viewingOnly = w.ViewingOnly();
            } else {
                auto& w = adjustments::frmSlashing::instance();
                request(w);
                w.Show();
                viewingOnly = w.ViewingOnly();
            }
        });
    };
    auto& a = adjustments::openings();
    a.diagnosisView = [](const QString& idNum) {
        auto& view = reference::frmDiagnosis::instance();
        view.setIdNum(idNum);
        return opened([&] { view.Show(); });
    };
    a.supervisorValidation = rights::supervisorAllows;
}

// The footnotes of a statement of account, confirmed in the claim printing's dialog: OK stores
// and prints what was typed, closing otherwise prints the claim's stored footnotes.
QString askStatementFootnotes(const QString& idNum) {
    auto& dialog = claimprint::frmMedSOAFooter::instance();
    dialog.setIdNum(idNum);
    ui::showModal(dialog);
    return dialog.Footer();
}

// Every guarded action asks the supervisor validation; the second print of a locked Form II
// page asks the billing head's password.
void linkRights() {
    entry::links::setSupervisorCheck(rights::supervisorAllows);
    computation::openings().supervisorValidation = rights::supervisorAllows;
    reference::setSupervisorValidation([](const QString& remarks) { rights::supervisorAllows(remarks); });
    reportviewer::frmViewForm2::billingHeadPass() = [] {
        auto& dialog = rights::frmPassword::instance();
        dialog.Show();
        return dialog.OKCharge();
    };
}

// The nearly elapsed list opens the direct filing and the transmittal windows.
void linkFollowup() {
    payments::followup::openings().directFiling = windows::showDirect;
    payments::followup::openings().transmittalReport = windows::showTransmittalReport;
    // The doctors' patient list (code 28) follows the type box of the general report dialog,
    // whose initial text is "INPATIENT" until the dialog is first shown.
    reportviewer::frmView::reportOthersType() = [] {
        auto& dialog = reports::dialogInstance<reports::frmReportOthers>();
        return dialog.typeList_ ? dialog.typeList_->currentText() : QStringLiteral("INPATIENT");
    };
}

}  // namespace

void installLinks() {
    linkForm2Print();
    linkEntry();
    linkComputation();
    linkAdjustments();
    linkAllocation();
    reportviewer::SOAFooterPrompt() = askStatementFootnotes;
    linkRights();
    linkFollowup();
}

}  // namespace shell
