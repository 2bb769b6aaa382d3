#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// The amount rules of the manual allocation window, apart from the window so they can be tested
// alone. Cells and labels hold texts; an amount is the number a text starts with ("" and "abc"
// are 0), thousands separators meaning what they show ("1,500" pasted into a cell is 1500).
namespace computation::allocation {

// The number at the start of a cell or label text.
double amountOf(const QString& text);

// Rounded to two decimals with halves to even (0.125 gives 0.12), as the allocation stores
// amounts.
double roundEven2(double amount);

// "#######0.00": two decimals, halves away from zero, no thousands separator.
QString fixed2(double amount);

// Sum of the PHIC amounts of the grid, each partial sum taken to two decimals as it is shown.
double gridTotal(const QStringList& phicTexts);

// What the PHIC cell holds after Enter: never more than the item's amount, never empty.
QString committedAmount(const QString& phicText, const QString& itemAmountText);

// The PHIC amount after the senior-citizen mark is set (20 % off the discount base) or cleared
// (the base itself), as plain decimal text.
QString seniorAmount(const QString& discountBaseText, bool discounted);

// Whether a typed character is kept by the amount editor: digits, Backspace and Delete, and one
// decimal point.
bool acceptsCharacter(const QString& current, QChar typed);

// A Boolean text of the item list: "True"/"False", or a number where 0 is false.
bool flagOf(const QString& text);

}  // namespace computation::allocation
