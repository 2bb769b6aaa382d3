#pragma once

#include <QString>
#include <optional>

#include "platform/db/Cursor.h"
#include "platform/db/Recordset.h"

// The main window's statements and procedure calls.
namespace shell::store {

// The computed list: claims with a saved computation. A search text starting with a digit names
// an admission number. sex: 1 all, 2 male, 3 female, 0 none; patientType: 1 in-, 2 out-patient,
// 0 none; computedToday: 1 only claims computed today.
db::Recordset computedList(const QString& searchText, int sex, int patientType, int computedToday);

// The posted list: claims on file. memberType 0 for every type, else the type's number;
// patientType: 1 in-, 2 out-patient, 3 direct filer, 0 none; withPayments: 1 only claims with a
// posted insurer payment.
db::Recordset postedList(const QString& searchText, int memberType, int patientType, int withPayments);

// The same two lists as statements to step a screen at a time, with their counts.
db::ListQuery computedListQuery(const QString& searchText, int sex, int patientType, int computedToday);
db::ListQuery postedListQuery(const QString& searchText, int memberType, int patientType, int withPayments);

// Whether a Form 1 is on file for the admission.
bool hasForm1(const QString& idNum);

// The three treatment flags of an admission (out-patient registration when outPatient).
struct Treatment {
    bool hemodialysis = false;
    bool chemo = false;
    bool radiotherapy = false;
};
std::optional<Treatment> readTreatment(const QString& idNum, bool outPatient);
// column: "IsHemodialysis", "IsChemo" or "IsRadiotherapy".
void storeTreatment(const QString& idNum, bool outPatient, const QString& column, bool on);

// The hospital number of an admission or out-patient registration; "" when none is found.
QString hospNumOf(const QString& idNum);
// An in-patient admission discharged at most one day after admission, or any out-patient
// registration.
bool CheckAdmDate(const QString& idNum);
// Who files the claim, "Y" or "N", as every report reads it (shared::HospitalClaimAnswer); "" where
// nothing settles it yet.
QString GetPTB(const QString& idNum);
// Hospital number and room of an admission ("OPD" for an out-patient registration).
struct HospNumAndRoom {
    QString hospNum;
    QString roomId;
};
HospNumAndRoom hospNumAndRoom(const QString& idNum);
// The claim's insurer deduction and doctors' fees, as the claim parts print them ("" when 0).
struct DeductionAndPF {
    QString deduction;
    QString pf;
};
DeductionAndPF deductionAndPF(const QString& idNum);

// Whether claims wait as returned to the hospital, and whether claims near their filing limit.
bool hasReturnedClaims();
bool hasNearlyElapsedClaims();

// Deletes a direct filer's claim and everything kept under its number.
void deleteDirectFiling(const QString& idNum);

// The statement of charges' work table.
void chargesClearTable(const QString& idNum, const QString& user);
void chargesPatient(const QString& idNum, const QString& user);

}  // namespace shell::store
