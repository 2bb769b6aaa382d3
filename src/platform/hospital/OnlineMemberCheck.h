#pragma once

#include <QString>

#include "Component.h"

namespace hospital {

class UserSession;

// The insurer's online member check, as far as this program uses it: it answers the eClaims
// tracking number of a claim. It works without a network: the same inputs give the same number,
// made of the hospital code and the member digits in groups of four, joined by "-".
class OnlineMemberCheck : public Component {
  public:
    UserSession* Session = nullptr;
    QString MemberNumber;
    QString MemberDigits;
    double TotalActualCharges = 0;
    double TotalClaim = 0;
    int Mode = 1;  // 1: eClaims tracking number
    QString HospitalCode;
    QString HospitalName;

    // The tracking number for the inputs; empty text (and FailureReason says why) when there are
    // no member digits or the check cannot be reached.
    QString TrackingNumber();
    QString FailureReason;

    // Clears the inputs of the last request; true.
    bool Reset();
    // Runs the check of the mode for an admission: Mode 0, the Form 1 member check, answers and
    // shows whether the member digits are on the hospital's member file; Mode 1 answers the
    // tracking number. Empty text when the check fails (FailureReason says why, also shown in
    // Mode 0).
    QString Check(const QString& idNum);

    // Makes every request fail, as when the insurer's database cannot be reached (tests).
    void setUnreachable(bool unreachable) { unreachable_ = unreachable; }

  private:
    bool unreachable_ = false;
};

}  // namespace hospital
