#pragma once

#include <QString>

#include "platform/db/Recordset.h"

// The case-rate look-up's statements: the active case-rate packages through their ICD and RVS
// codes, with the hospital and fee amounts of the first or the second case rate.
namespace computation::lookup {

enum class SearchKind { Description, IcdCode, RvsCode, CaseType };

// The first 100 rows of the codes of every package.
db::Recordset fullList(bool secondCaseRate);
// The rows whose kind's text begins with text (trimmed; "%" and "_" act as wildcards).
db::Recordset search(bool secondCaseRate, SearchKind kind, const QString& text);

}  // namespace computation::lookup
