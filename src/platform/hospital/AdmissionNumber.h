#pragma once

#include <QString>

namespace hospital {

// Whether a claim's number is an in-patient admission's: admission numbers end in a digit, while
// out-patient registrations (and direct filers) end in a letter. The number is taken as it
// stands: one with a trailing blank does not end in a digit.
inline bool isAdmissionNumber(const QString& idNum) { return !idNum.isEmpty() && idNum.back().isDigit(); }

// Whether a number is all digits once its surrounding blanks are taken off, as an in-patient
// admission number is; registrations and direct filers carry letters.
inline bool isNumericIdNum(const QString& idNum) {
    const QString t = idNum.trimmed();
    if (t.isEmpty()) return false;
    for (const QChar ch : t)
        if (!ch.isDigit()) return false;
    return true;
}

// Whether a number is a direct filer's claim: it ends in "D" (as every statement reads it,
// substr(IDNum, -1) = 'D'), blanks around it taken off.
inline bool isDirectFilerNumber(const QString& idNum) {
    const QString t = idNum.trimmed();
    return !t.isEmpty() && t.back() == QLatin1Char('D');
}

}  // namespace hospital
