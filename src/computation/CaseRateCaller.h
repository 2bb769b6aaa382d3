#pragma once

#include <QString>

namespace computation {

// What the case-rate look-up does to the computation window that opened it: the window takes
// over the chosen package, its repetition and its professional fee. The in-patient and the
// out-patient computation windows implement it.
class CaseRateCaller {
  public:
    virtual ~CaseRateCaller() = default;

    // The description of the case rate of a slot (0 first, 1 second); "NONE" when none.
    virtual QString caseRateDescription(int slot) const = 0;
    // The package id a slot holds ("1", "NONE" or nothing when none).
    virtual QString caseRatePackageId(int slot) const = 0;
    virtual void setCaseRateDescription(int slot, const QString& description) = 0;
    virtual void setProcMultiplier(int slot, int multiplier) = 0;
    // Takes over the package whose id is one more than packageId and recomputes.
    virtual void ComputePackage(int slot, const QString& packageId) = 0;
    virtual void setSecondLookupEnabled(bool enabled) = 0;
    // The professional-fee amount of a slot's case rate, as its box shows it.
    virtual QString caseRatePF(int slot) const = 0;
    virtual void setCaseRatePF(int slot, const QString& amount) = 0;
    // The case rates' professional fees shown beside the doctors' grid.
    virtual void setPFLabel(const QString& text) = 0;
};

}  // namespace computation
