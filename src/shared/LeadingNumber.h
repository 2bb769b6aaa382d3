#pragma once

#include <QString>

namespace shared {

// The number a typed box or grid cell starts with: blanks are skipped, reading stops at the first
// character that cannot continue the number (a thousands separator stops it too), and a text
// without a leading number gives 0. "12.5 days" is 12.5, " 1,200" is 1, "" and "abc" are 0.
double leadingNumber(const QString& text);

}  // namespace shared
