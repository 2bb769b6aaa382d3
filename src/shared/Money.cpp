#include "Money.h"

#include <QString>
#include <cmath>

namespace shared {

double roundMoney(double amount, int decimals) {
    if (!std::isfinite(amount)) return amount;
    const double scale = std::pow(10.0, decimals);
    const double scaled = QString::number(amount * scale, 'g', 15).toDouble();
    return std::round(scaled) / scale;
}

Money Money::fromPesos(double pesos) {
    if (!std::isfinite(pesos)) return {};
    return fromCentavos(std::llround(roundMoney(pesos) * 100.0));
}

}  // namespace shared
