/*
 * Routes the entry code's calls into other windows through replaceable std::function slots. Each
 * slot is a function-local static behind an accessor in the unnamed namespace, so it is
 * constructed on first use, whatever the order in which other statics are set up. The public
 * functions test their slot and call it when it is filled; otherwise they fall back to a settings
 * answer, a database read, an empty result or nothing. The setters overwrite the slot, so it holds
 * one handler at a time and the last one set wins.
 */
#include "entry/common/EntryLinks.h"

#include "entry/common/entry_store.h"
#include "platform/db/Connection.h"
#include "shared/AppContext.h"

namespace entry::links {

namespace {

// Returned by reference, here and in the accessors below, because the setters assign through the
// same call that the public functions test. A returned copy would leave the slot empty after a
// set.
std::function<bool(const QString&)>& supervisorCheck() {
    static std::function<bool(const QString&)> f;
    return f;
}
std::function<void(const QString&, int, bool)>& form2Printer() {
    static std::function<void(const QString&, int, bool)> f;
    return f;
}
std::function<MedType()>& medTypePicker() {
    static std::function<MedType()> f;
    return f;
}
std::function<MedicalRecordsDiagnosis(const QString&)>& medicalRecords() {
    static std::function<MedicalRecordsDiagnosis(const QString&)> f;
    return f;
}

std::function<void(const QString&)>& proceduresView() {
    static std::function<void(const QString&)> f;
    return f;
}
std::function<void(const QString&, db::ClaimStamp*)>& doctorTypesEditor() {
    static std::function<void(const QString&, db::ClaimStamp*)> f;
    return f;
}

std::function<void(const QString&, ui::EntryGrid*, db::ClaimStamp*)>& doctorServicesWindow() {
    static std::function<void(const QString&, ui::EntryGrid*, db::ClaimStamp*)> f;
    return f;
}

}  // namespace

bool supervisorAllows(const QString& remarks) {
    if (supervisorCheck()) return supervisorCheck()(remarks);
    // Until the validation dialog is wired in, a hospital that requires validation cannot save.
    return !shared::app().settings.isAllowUserVerification;
}

void printClaimForm2(const QString& idNum, int formType, bool hideDoctor) {
    if (form2Printer()) form2Printer()(idNum, formType, hideDoctor);
}

// Without a picker the caller gets the same empty pair as after a cancelled choice, so it needs no
// separate case.
MedType pickMedType() { return medTypePicker() ? medTypePicker()() : MedType{}; }

MedicalRecordsDiagnosis showMedicalRecordsDiagnosis(const QString& idNum) {
    if (medicalRecords()) return medicalRecords()(idNum);
    // What the view loads: the admitting and final diagnosis of the medical records and the codes
    // of the first five coded diagnoses.
    MedicalRecordsDiagnosis d;
    db::Connection& c = shared::app().db();
    const db::Recordset coded = c.call(QStringLiteral("Medicare..Medic_GetDiagnosisNew"), {idNum.trimmed()});
    if (!coded.isEmpty()) d.admittingDiagnosis = coded.at(0, QStringLiteral("AdmDiagnosis")).toText();
    // Bounded by the size of ICD as well as by the rows: with two rows ICD[0] and ICD[1] are
    // filled and the other three stay empty strings.
    for (int k = 0; k < 5 && k < coded.recordCount(); ++k)
        d.ICD[k] = coded.at(k, QStringLiteral("ICDCode")).toText().trimmed();
    QString admitting, final;
    if (store::patientHistory(idNum, &admitting, &final)) {
        // The coded record's admitting diagnosis wins and the patient history only fills a gap,
        // while Diag1 comes from the history alone.
        if (d.admittingDiagnosis.isEmpty()) d.admittingDiagnosis = admitting;
        d.Diag1 = final.trimmed();
    }
    return d;
}

void showMedicalRecordsProcedures(const QString& idNum) {
    if (proceduresView()) proceduresView()(idNum);
}

void showDoctorTypes(const QString& idNum, db::ClaimStamp* handed) {
    if (doctorTypesEditor()) doctorTypesEditor()(idNum, handed);
}

// The cast is needed because std::function converts to bool only explicitly.
bool doctorServicesAvailable() { return static_cast<bool>(doctorServicesWindow()); }

void showDoctorServices(const QString& idNum, ui::EntryGrid* doctors, db::ClaimStamp* handed) {
    if (doctorServicesWindow()) doctorServicesWindow()(idNum, doctors, handed);
}

void setSupervisorCheck(std::function<bool(const QString&)> check) { supervisorCheck() = std::move(check); }
void setForm2Printer(std::function<void(const QString&, int, bool)> printer) {
    form2Printer() = std::move(printer);
}
void setMedTypePicker(std::function<MedType()> picker) { medTypePicker() = std::move(picker); }
void setMedicalRecordsDiagnosis(std::function<MedicalRecordsDiagnosis(const QString&)> view) {
    medicalRecords() = std::move(view);
}
void setMedicalRecordsProcedures(std::function<void(const QString&)> view) {
    proceduresView() = std::move(view);
}
void setDoctorTypes(std::function<void(const QString&, db::ClaimStamp*)> editor) {
    doctorTypesEditor() = std::move(editor);
}
void setDoctorServices(std::function<void(const QString&, ui::EntryGrid*, db::ClaimStamp*)> window) {
    doctorServicesWindow() = std::move(window);
}

}  // namespace entry::links
