#pragma once

#include <compare>
#include <cstdint>

namespace shared {

// Rounds an amount to a number of decimals, halves away from zero, as the amounts print. The
// value is first taken to 15 significant digits, so 2.675 (stored as 2.67499...) rounds to 2.68.
double roundMoney(double amount, int decimals = 2);

// An amount in whole centavos. Amounts are added and compared as Money, so that a total of many
// amounts is exact to the centavo however many there are; they are stored and shown in pesos.
class Money {
  public:
    constexpr Money() = default;
    // The amount rounded to the centavo, halves away from zero (roundMoney).
    static Money fromPesos(double pesos);
    static constexpr Money fromCentavos(std::int64_t centavos) { return Money(centavos); }

    constexpr std::int64_t centavos() const { return centavos_; }
    double pesos() const { return static_cast<double>(centavos_) / 100.0; }

    constexpr Money& operator+=(Money other) {
        centavos_ += other.centavos_;
        return *this;
    }
    constexpr Money& operator-=(Money other) {
        centavos_ -= other.centavos_;
        return *this;
    }
    friend constexpr Money operator+(Money a, Money b) { return a += b; }
    friend constexpr Money operator-(Money a, Money b) { return a -= b; }
    friend constexpr auto operator<=>(Money a, Money b) = default;
    friend constexpr bool operator==(Money a, Money b) = default;

  private:
    constexpr explicit Money(std::int64_t centavos) : centavos_(centavos) {}
    std::int64_t centavos_ = 0;
};

}  // namespace shared
