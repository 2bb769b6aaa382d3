#pragma once

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

namespace shared {

// Rounds an amount to a number of decimals, halves away from zero, as the amounts print. The
// value is first taken to 15 significant digits, so 2.675 (stored as 2.67499...) rounds to 2.68.
double roundMoney(double amount, int decimals = 2);

// An amount of money held exactly, as a whole number of centavos. Tables keep amounts as pesos
// (REAL); an amount becomes a Money when it is read or typed and goes back to pesos, rounded to
// the centavo, when it is written, so that totals of many amounts add up to the centavo.
class Money {
  public:
    constexpr Money() = default;
    static constexpr Money fromCentavos(std::int64_t centavos) {
        Money m;
        m.centavos_ = centavos;
        return m;
    }
    // Pesos to the nearest centavo, halves away from zero (2.675 is 2.68).
    static Money fromPesos(double pesos);

    // The whole-text reading of a typed amount: "1,500.00", " 12 ", "-3.5", "(3.50)"; empty text
    // is 0. No value when the text is not a number or is finer than a centavo ("1.005").
    static std::optional<Money> parse(const QString& text);
    // The leading-number reading: the number the text starts with, ended by any other character
    // (a thousands separator too), to the nearest centavo; 0 without one. " 1,200" is 1.00.
    static Money leading(const QString& text);

    constexpr std::int64_t centavos() const { return centavos_; }
    double pesos() const { return static_cast<double>(centavos_) / 100.0; }
    // Plain number text for a statement or a stored text: "1234.5", "-0.25", "0".
    QString plain() const;
    // Shown by a digit pattern ("#,##0.00", "#######0.00"), as formatNumber shows a number.
    QString format(const QString& pattern) const;

    constexpr bool isZero() const { return centavos_ == 0; }
    constexpr Money operator-() const { return fromCentavos(-centavos_); }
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
    std::int64_t centavos_ = 0;
};

// Divides an amount worked out in two parts (a case rate's hospital and fee percentages of its
// package, before any rounding) into parts to the centavo that add up to it, as SQL over the two
// exact parts' expressions: the whole is their sum to the centavo; the other part is its own figure
// to the centavo (roundedPartSql) and the part named rest takes what the whole leaves (restPartSql).
// So the centavo two halves would add, or two near-halves lose, goes to that one part: 4,751.125
// and 4,751.125 make 9,502.25, the rest 4,751.12 and the other 4,751.13.
QString restPartSql(const QString& restExact, const QString& otherExact);
QString roundedPartSql(const QString& exact);

// The SQL that sums a REAL peso column exactly, in whole centavos (the caller divides by 100 or
// reads the result with Money::fromCentavos): "sum(CAST(round(x * 100) AS INTEGER))".
QString centavoSumSql(const QString& column);

}  // namespace shared
