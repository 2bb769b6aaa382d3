#pragma once

#include <QString>
#include <optional>

#include "platform/db/Recordset.h"

namespace claimprint {

// The statements of the claim-print windows.

// The stored footnote of a claim's statement of account: no value when the claim has no header
// row, empty text for a null footnote.
std::optional<QString> loadSOAFooter(const QString& IdNum);
// Stores the footnote as typed.
void saveSOAFooter(const QString& IdNum, const QString& footer);

// The computed (or, filedOnly, filed) claims whose admission number (byNumber) or patient last
// name begins with the text: ten columns by position.
db::Recordset searchComputedClaims(const QString& text, bool byNumber, bool filedOnly);
// Whether the claim's Parts III and IV were reprinted (its print count is 1).
bool isAlreadyPrinted(const QString& IdNum);

struct ReprintValues {
    QString totalMedicare;  // "###,###,##0.00", empty for 0 or no row
    QString totalPF;
    QString hospNum;
    QString roomID;
};
// Prepares a claim's print work tables under a user and marks it printed, in one transaction;
// withTotals also reads the deduction and fee totals and the patient's hospital number and room.
ReprintValues prepareReprint(const QString& IdNum, const QString& UserID, bool withTotals);

}  // namespace claimprint
