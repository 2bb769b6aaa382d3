#pragma once

#include <QDate>
#include <QString>

#include "platform/db/Cursor.h"

namespace reportviewer::aging_store {

// The statement of the claims of a period that are still owed, in member-type order and then by
// the date the age counts from: IDNum, PatientName, MemberType (its number), MemberTypeName,
// Discharged, Transmitted, Days (from the date the age counts from to asOf), HospitalClaim and
// Payments (the hospital claim and its payments with their tax, without it at site ZEK), Balance,
// and the balance again in the column of its age (Days0To30 ... Over365, 0 in the others). The
// period ("yyyy-MM-dd", both days included) selects the claims by their transmittal
// (byTransmittal) or by their discharge; an empty member type takes every member type. The
// patient's name is the claim's own, else the hospital's patient record's.
db::Statement unpaidClaims(const QString& start, const QString& end, const QString& memberType,
                           bool byTransmittal, const QDate& asOf);

}  // namespace reportviewer::aging_store
