#pragma once

#include <QString>

// The one-letter codes the claim record keeps for the entry windows' option groups, and the
// option (counted from 0) each code selects; -1 selects none.
namespace entry::codes {

// Relationship of the patient to the member: Self "", Spouse "S", Child "C", Parent "P".
QString relationshipCode(int option);
int relationshipOption(const QString& code);
// "Spouse", "Child", "Parent" for their codes; empty for any other.
QString relationshipName(const QString& code);

// Condition on discharge: Discharged "D" (0), Expired for any other code (1); a claim stored
// without one (empty or blank) chooses none, so that a save keeps it so.
int conditionOption(const QString& code);

// Case: A "O", B "I", C "C", D "D"; the option of a case also reads the computation's letters
// "A" to "D".
QString caseCode(int option);
int caseOption(const QString& code);
// The case letter of a code ("O" is "A"); empty for any other.
QString caseLetter(const QString& code);

}  // namespace entry::codes
