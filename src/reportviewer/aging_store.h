#pragma once

#include <QString>

#include "platform/db/Recordset.h"

namespace db {
class Connection;
}

namespace reportviewer::aging_store {

// The claims of a period that are still owed, in member-type order and then by the date the age
// counts from: IDNum, PatientName, MemberType (its number), MemberTypeName, Discharged,
// Transmitted, AgedFrom, ClaimC and PaidC (the hospital claim and its payments with their tax,
// without it at site ZEK, in whole centavos). The period ("yyyy-MM-dd", both days included) selects
// the claims by their transmittal (byTransmittal) or by their discharge; an empty member type
// takes every member type. The patient's name is the claim's own, else the hospital's patient
// record's.
db::Recordset unpaidClaims(db::Connection& c, const QString& start, const QString& end,
                           const QString& memberType, bool byTransmittal);

}  // namespace reportviewer::aging_store
