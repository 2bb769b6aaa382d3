#pragma once

#include <QString>
#include <QStringList>

#include "platform/db/Recordset.h"

// What the claim follow-up windows read and write. A database error reaches the caller as
// db::DbError; every write of more than one row is one transaction.
namespace payments::followup::store {

// The claims whose filing deadline is near, of one member type (its number, "1", "2", ...; empty
// for every type), and the claims the insurer returned: admission number, patient name, member
// number, confinement, claims, days.
db::Recordset nearlyElapsedClaims(const QString& typeNumber);
db::Recordset returnedClaims();

// Prepares a claim's print tables for its Parts III and IV and counts the print as the first
// (all of it or none). Answers the computation's user, whom the report names.
QString prepareFirstPartsPrint(const QString& idNum);

// The old claims of a kind ("1" unpaid, "2" underpaid with a split, "0" underpaid without) that
// may be closed out as denied, and their totals (ctr, Claim, Payments, Balance).
db::Recordset deniedCandidates(const QString& kind);
db::Recordset deniedCandidateTotals(const QString& kind);

}  // namespace payments::followup::store
