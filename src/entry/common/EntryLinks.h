#pragma once

#include <QString>
#include <functional>

#include "platform/db/ClaimStamp.h"

class QWidget;

namespace ui {
class EntryGrid;
}

// The entry window's calls into windows of other parts of the program. Each lives in one small
// function here so that it can be wired to its window where that window is built; tests replace
// them through the setters.
namespace entry::links {

// Supervisor validation before a guarded action ("Save CF2", "Print CF2"). Without validation
// required (isAllowUserVerification off) it answers "may go ahead"; with it required it refuses
// until the validation dialog is wired in.
bool supervisorAllows(const QString& remarks);

// Claim Form II of the claim: admission number, form type 1 to 12, hide-doctor flag.
void printClaimForm2(const QString& idNum, int formType, bool hideDoctor);

// The admitting membership-type picker: answers the code and description chosen (empty when
// cancelled).
struct MedType {
    QString PHICCode, PHICDescription;
};
MedType pickMedType();

// The medical-records diagnosis view of the claim: what it leaves for the caller.
struct MedicalRecordsDiagnosis {
    QString admittingDiagnosis;
    QString ICD[5];
    QString Diag1;
};
MedicalRecordsDiagnosis showMedicalRecordsDiagnosis(const QString& idNum);
void showMedicalRecordsProcedures(const QString& idNum);
// `handed`: the stamp of the entry window that opens them, handed on (db::ClaimStampHanded) so
// that the entry goes on from their saves, and from nobody else's.
void showDoctorTypes(const QString& idNum, db::ClaimStamp* handed);

// The out-patient service dates of the claim's doctors, kept per doctor of the window's doctors
// grid. Until the services window is wired in, the button that opens it stays disabled.
bool doctorServicesAvailable();
void showDoctorServices(const QString& idNum, ui::EntryGrid* doctors, db::ClaimStamp* handed);

// Test seams: replace a link for the scope of a test (an empty function restores the default).
void setSupervisorCheck(std::function<bool(const QString&)> check);
void setForm2Printer(std::function<void(const QString&, int, bool)> printer);
void setMedTypePicker(std::function<MedType()> picker);
void setMedicalRecordsDiagnosis(std::function<MedicalRecordsDiagnosis(const QString&)> view);
void setMedicalRecordsProcedures(std::function<void(const QString&)> view);
void setDoctorTypes(std::function<void(const QString&, db::ClaimStamp*)> editor);
void setDoctorServices(std::function<void(const QString&, ui::EntryGrid*, db::ClaimStamp*)> window);

}  // namespace entry::links
