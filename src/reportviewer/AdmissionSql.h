#pragma once

#include <QString>

// What the statement-of-account procedures read alike of an admission or an out-patient visit:
// the table it is kept in, the table of its bill lines and its room's daily rate.
namespace reportviewer::admission_sql {

// An out-patient visit's number ends in "B"; an admission's is all digits.
bool isOutPatient(const QString& idNum);
// Patient_Data.tbPatient or Patient_Data.tbOutPatient.
QString admissionTable(const QString& idNum);
// Billing.tbBillDailyBill or Billing.tbBillOPDailyOut.
QString billTable(const QString& idNum);
// A scalar subquery: the unit price of the last room charge of the admission aliased "s" in the
// statement, from the bill lines of `bills`; null when it has none.
QString lastRoomRate(const QString& bills);
// The admission "s" of a number with its patient "m" and the company "k" it is charged to, as the
// FROM clause of a statement that binds the number once.
QString fromAdmission(const QString& idNum);
// The patient's name as "LAST, FIRST MIDDLE" of the patient aliased "m".
QString patientNameSql();

}  // namespace reportviewer::admission_sql
