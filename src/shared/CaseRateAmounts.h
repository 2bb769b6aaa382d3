#pragma once

#include <QString>

namespace shared {

// The amount a claim's first (slot 0) or second (slot 1) case rate is printed and sent with, as SQL
// over the claim's computation (tbMedActual) aliased `actual`: the amount the computation saved
// with it; where none was saved (a member's own claim, a claim computed before the amounts were
// kept), the package's as the catalogue prices it, times the case rate's multiplier (0 or none
// counting as once): the whole case rate for the first, the hospital and professional-fee
// percentages of a second case rate for the second. In pesos to the centavo; 0 without a package.
QString caseRateAmountSql(const QString& actual, int slot);

}  // namespace shared
