#pragma once

#include <QString>
#include <vector>

#include "platform/db/ClaimDoctors.h"

namespace shared {

// What the claim windows need to know about a doctor: the fees recorded for the doctor on a claim,
// the doctor's catalogue entries, and the fixed doctor rates of a claim group and case type. With
// no row a number is 0 and a text empty. A database error reaches the caller as db::DbError.

// The doctor's fee on a claim: kind 1 the actual fee, any other kind the insurer's share. Rounded
// to four decimals, as fees are kept.
double GetDoctorPF(const QString& idNum, const QString& docCode, int kind);

// Puts the insurer's fee of a doctor of the claim in hand (CurrentIdNum) into the claim Form II
// value of its type ("P" physician, "S" surgeon, "A" anaesthesiologist; another type stores
// nothing), then makes Form2TotalPF the sum of the three, whether or not the doctor was found.
void LoadDoctorMedicarePF(const QString& docCode, const QString& docType);

// The doctor's specialization code, as the doctor id is given.
QString GetDoctorPMCC(const QString& doctorId);
// The expiry of the doctor's insurer accreditation as "MM/dd/yyyy"; empty when the doctor is not
// accredited or has no expiry date.
QString GetDoctorPHICExpiry(const QString& doctorId);
// The doctor's claim group, which selects the doctor's rates.
QString GetDoctorClaimGroup(const QString& doctorId);

// Loads the doctor rates of a claim group and case type into the six rate values of the program
// state. Without a rate row it answers false and the six are 0; a row that cannot be read throws
// and leaves them 0.
bool LoadDoctorRates(const QString& groupCode, const QString& caseType);

// What the clerk is told when a save kept doctors he took off because a payment is recorded for
// them: `saved` ("The claim was saved.") then each doctor with his amount and OR. Empty with none.
QString paidDoctorsKeptNotice(const QString& saved, const std::vector<db::PaidDoctorKept>& kept);

}  // namespace shared
