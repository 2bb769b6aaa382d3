#pragma once

#include <QString>
#include <QStringList>

namespace reference {

// The rules of the charge-item classification grid, apart from any window.

// The grid's columns: 0 code, 1 description, 2 M, 3 NM, 4 to 7 the types RB, PH, OT, OR,
// 8 to 11 the categories A, B, C, D (in the older window 11 is NC).
inline constexpr int kMarkM = 2;
inline constexpr int kMarkNM = 3;

// Applies a click in a mark column to a row's twelve cells and answers the class code the click
// gives: "1" to "4" for a type, "A" to "D" for a category, for M or NM the row's type, and
// empty when there is none. The older window leaves the categories alone on M or NM, its
// category group is A to C, and its column 11 (NC) gives no code and changes no mark here.
QString applyMarkClick(QStringList& row, int column, bool older);

// The classification log's message for a class code and "M" or "N":
// "Medicare Type was changed under Drugs", "Non-Medicare Category was changed under Supplies".
QString classificationLogMessage(const QString& classCode, const QString& compensable);

// The NC mark after a click: "Y" becomes "N", anything else "Y".
QString toggledNC(const QString& nc);

}  // namespace reference
