#pragma once

#include <QString>

namespace shared {

// The hospital share of one case rate, as SQL over its package's catalogue row aliased `package`,
// before the multiplier: as the first case rate (slot 0) the package less its fee part; as a second
// case rate (slot 1) the package's hospital percentage of it. The case-rate computation works a
// claim's shares out with it, and a claim's case-rate amount is it times the multiplier.
QString caseRateHospitalShareSql(const QString& package, int slot);

// The amount a claim's first (slot 0) or second (slot 1) case rate is printed and sent with, as SQL
// over the claim's computation (tbMedActual) aliased `actual`: the amount the computation saved
// with it, which is the case-rate box's amount; where none was saved (a member's own claim, a claim
// computed before the amounts were kept), the same amount worked out again: the case rate's
// hospital share times its multiplier (0 or none counting as once), never the whole package. In
// pesos to the centavo; 0 without a package.
QString caseRateAmountSql(const QString& actual, int slot);

// What a claim's case rates are worth in all, as SQL over its computation aliased `actual`, in pesos
// to the centavo: the first package's whole amount (hospital and doctors' parts) times its
// multiplier, and the second case rate's hospital and professional-fee percentages times its
// multiplier (0 or none counting as once); 0 without a package. The most a case-rate claim asks.
QString caseRatePackagesSql(const QString& actual);
// The doctors' part of the same case rates: the first package's professional fee and the second
// case rate's professional-fee percentage, each times its multiplier. The most the claim's doctors
// ask of the insurer in all.
QString caseRateFeePartSql(const QString& actual);

}  // namespace shared
