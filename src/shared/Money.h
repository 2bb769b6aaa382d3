#pragma once

namespace shared {

// Rounds an amount to a number of decimals, halves away from zero, as the amounts print. The
// value is first taken to 15 significant digits, so 2.675 (stored as 2.67499...) rounds to 2.68.
double roundMoney(double amount, int decimals = 2);

}  // namespace shared
