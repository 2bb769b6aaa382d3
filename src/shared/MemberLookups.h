#pragma once

#include <QString>

namespace db {
class Recordset;
}

namespace shared {

// Who the insurer's member of a claim is and how many confinement days were used. Each runs one
// statement and answers one value; a database error is thrown as db::DbError.

// The claim's member type, 1 when the claim has none or it is 0.
short GetClaimMemberType(const QString& IdNum);

// The patient's relationship to the member: the claim's own, else the one recorded for another
// admission of the same patient (both numbers trimmed). On a row it stores the value in
// app().state.Relationship and answers true; with none it leaves Relationship as it was.
bool LoadPatientRelationship(const QString& IdNum, const QString& HospNum);

// Whether the admission's membership category counts as an insurer member: the admissions for a
// number ending in a digit, the registrations for any other. False when there is no admission.
bool IsPHICMemberPatient(const QString& IdNum);

// The member number on the claim's Form 1; empty text when it has none.
QString GetForm1MemberNumber(const QString& IdNum);

// The days the patient (or, for a member, the member of the claim's Form 1) used this year
// before the claim IdNum, whose own stay is left out, as text; "0" when nothing is counted.
QString GetConsumedDays(const QString& HospNum, bool isMember, const QString& IdNum);

// Confinement days of a patient from a start date ("" for the start of the server's year),
// counting the OWWA claims or the others; 0 when nothing is counted. Given the claim being
// computed, its own stay is left out: what it has already consumed is the patient's other claims.
short GetConfinementDaysUsed(const QString& HospNum, const QString& startDate, bool isOWWA,
                             const QString& computedIdNum = QString());
// The same for every patient claimed under a member number.
short GetMemberConfinementDaysUsed(const QString& MemberNumber, const QString& startDate);
// The days an availment account's list shows (the Period of each row, as listed: a stay still
// open has none), without its OWWA claims, which count against OWWA's own allowance: the TOTAL
// under the list. The list's rows as Medic_GetMemberAccount or Medic_GetPatientAccount give them.
int AccountDaysListed(const db::Recordset& account);

}  // namespace shared
