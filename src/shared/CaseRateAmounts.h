#pragma once

#include <QString>

namespace shared {

// The hospital share of one case rate, as SQL over its package's catalogue row aliased `package`,
// before the multiplier: as the first case rate (slot 0) the package less its fee part; as a second
// case rate (slot 1) what its fee part leaves of the case rate, its percentages' parts added up to
// the centavo (shared::restPartSql), so that the two parts add up to it. The case-rate
// computation works a claim's shares out with it, and a claim's case-rate amount is it times the
// multiplier.
QString caseRateHospitalShareSql(const QString& package, int slot);
// The doctors' part of one case rate over the same row, before the multiplier: the package's fee
// as the first case rate, its fee percentage of it to the centavo as a second.
QString caseRateFeeShareSql(const QString& package, int slot);

// Whether a package may be claimed more than once (its catalogue flag canMultiple), as SQL over its
// row aliased `package`: a null, empty, 0 or False flag is no.
QString packageMayRepeatSql(const QString& package);

// Whether a claim stands credited, as SQL over its computation aliased `actual`: a credit memo is on
// file for it, which took what its packages would ask.
QString claimCreditedSql(const QString& actual);

// How many times a claim's first (slot 0) or second (slot 1) case rate is claimed, as SQL over its
// computation (tbMedActual) aliased `actual`: the stored repetition for a package that may repeat
// (none, 0 or less counting once), once for any other, whatever an earlier save stored beside it.
QString claimedMultiplierSql(const QString& actual, int slot);

// Whether the claim asks for its first (slot 0) or second (slot 1) case rate, as SQL over its
// computation aliased `actual`: the slot holds a package the catalogue keeps as a case rate
// (isACR), retired ones included; a second counts only beside a first.
QString caseRateClaimedSql(const QString& actual, int slot);

// The hospital share a claim's first (slot 0) or second (slot 1) package asks, worked out afresh,
// as SQL over its computation (tbMedActual) aliased `actual`: the package's hospital share times its
// claimed multiplier where the claim asks for it (its first package of any kind, its second as a
// case rate beside a first), 0 otherwise; in pesos to the centavo. What the computation's save
// keeps beside a case rate.
QString caseRateSlotHospitalSql(const QString& actual, int slot);

// The amount a claim's first (slot 0) or second (slot 1) case rate is printed and sent with, as SQL
// over the same: the amount the computation saved with it, which is the case-rate box's amount;
// where none was saved (a member's own claim, a claim computed before the amounts were kept),
// caseRateSlotHospitalSql, never the whole package; nothing for a credited claim, as
// caseRatePackagesSql. In pesos to the centavo.
QString caseRateAmountSql(const QString& actual, int slot);

// The hospital part of all the claim's case rates (both slots' caseRateSlotHospitalSql), nothing
// for a credited claim (a credit memo on file took what its packages would ask): the most its
// insurer's shares ask.
QString caseRateHospitalPartSql(const QString& actual);

// What a claim's packages are worth in all, as SQL over its computation aliased `actual`, in pesos
// to the centavo: of each package the claim asks for (as caseRateSlotHospitalSql), its hospital and
// fee parts times its claimed multiplier; 0 without a package, and for a credited claim. The most a
// case-rate claim asks; for a claim of the generation before the case rates, its package.
QString caseRatePackagesSql(const QString& actual);
// The doctors' part of the same case rates: each one's fee part times its claimed multiplier. The
// most the claim's doctors ask of the insurer in all.
QString caseRateFeePartSql(const QString& actual);

}  // namespace shared
