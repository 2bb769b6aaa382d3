#include "PatientHeader.h"

#include "shared/AdmissionLookups.h"
#include "shared/Format.h"
#include "shared/HospitalComponents.h"

namespace adjustments {

namespace {

QString fullName(const hospital::PatientInfo& p) {
    return p.LastName.trimmed() + QStringLiteral(", ") + p.FirstName.trimmed() + QStringLiteral(" ") +
           p.MiddleName.trimmed();
}

bool allDigits(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar ch : text)
        if (!ch.isDigit()) return false;
    return true;
}

}  // namespace

PatientHeader patientHeader(const QString& idNum) {
    PatientHeader h;
    hospital::PatientRecords& records = shared::PatientRecords();
    if (allDigits(idNum)) {
        hospital::AdmissionRecord& a = records.clsAdmission;
        a.OpenAdmission(idNum);
        if (!a.Found) return h;
        h.name = QStringLiteral(" ") + fullName(a.Patient);
        if (a.AdmissionDate.isValid())
            h.admissionDate = QStringLiteral(" ") + shared::generalDate(a.AdmissionDate);
        const QString discharged = shared::GetDischargeDate(idNum);
        if (!discharged.isEmpty()) h.dischargeDate = QStringLiteral(" ") + discharged;
        h.idNum = QStringLiteral(" ") + a.IDNumber;
        return h;
    }
    hospital::OutPatientRecord& o = records.clsOutPatient;
    if (!o.OpenOutPatient(idNum)) return h;
    h.name = QStringLiteral(" ") + fullName(o.Patient);
    h.idNum = o.IDNumber;
    h.admissionDate = shared::generalDate(o.AdmissionDate);
    h.dischargeDate = h.admissionDate;
    return h;
}

}  // namespace adjustments
