#pragma once

#include <QString>

namespace adjustments {

// The patient box of the over-medication and distribution dialogs: texts as the labels show
// them, all empty when the admission or visit is not found.
struct PatientHeader {
    QString name;
    QString idNum;
    QString admissionDate;
    QString dischargeDate;
};

// An all-digit number is an admission: its texts carry a leading blank, the discharge date is
// the claim's. Any other is an out-patient visit: no leading blanks, and its visit date stands
// for both dates.
PatientHeader patientHeader(const QString& idNum);

}  // namespace adjustments
