#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>
#include <utility>

#include "platform/db/Recordset.h"

// The statements the out-patient computation window reads and writes beyond those it shares with
// the in-patient window (computation_store.h): the out-patient registrations, their billing date,
// earlier visits, and the charges work rows. Every value is bound.
namespace computation::opstore {

// The user has slashing rows for the registration.
bool checkCompensable(const QString& admissionNumber, const QString& employeeCode);
// Another computed visit of the patient in the registration's year or within 90 days of it.
bool checkOtherConfinement(const QString& idNumber, const QString& hospitalNumber, const QString& registered);
int daysDiffer(const QString& hospitalNumber, const QString& idNum);
db::Recordset benefitsList(const QString& hospitalNumber, const QString& idNum);
// The billing date of the registration (invalid when none) and the server's date; no value when the
// registration is not found.
std::optional<std::pair<QDateTime, QDateTime>> billingAndServerDate(const QString& idNum);
// The patient number of the registration; empty when none.
QString hospNum(const QString& idNum);
// The rows of the charges statement of the registration, for the user.
void prepareCharges(const QString& idNum, const QString& employeeCode);
// Items of the claim were distributed: a flag that is not false, an empty one included.
bool checkIsDistribute(const QString& idNum);

}  // namespace computation::opstore
