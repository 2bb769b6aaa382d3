#pragma once

#include <QString>

namespace shared {

// The late-submission mark of a claim, and whether billing already holds its computation (the
// computation windows then keep the mark as it is). The class holds no state: the mark lives in
// the database, so any instance may serve any window. Admission numbers are trimmed.
class LateSubmission {
  public:
    // Whether the claim is marked late; false when no mark was stored. A database error is
    // thrown as db::DbError whose where() is "LateSubmission.LateSubmission".
    bool IsLateSubmission(const QString& strIdNum) const;
    // Whether billing holds the claim's computation. A database error is thrown with where()
    // "LateSubmission".
    bool ComputationInBilling(const QString& strIdNum) const;
    // Stores the mark. A database error is thrown as it comes.
    void UpdateLateSubmission(const QString& strIdNum, bool blnLateSubmission) const;
};

}  // namespace shared
