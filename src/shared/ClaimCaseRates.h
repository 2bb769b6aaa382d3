#pragma once

#include <QString>
#include <vector>

#include "platform/db/Value.h"

namespace db {
class Connection;
}

namespace shared {

// One case rate a claim asks the insurer for, as its computation chose it.
struct ClaimCaseRate {
    QString packageId;  // the catalogue's package
    // The code the case rate was found by, in the field of its kind: an illness's ICD-10 code, or
    // a procedure's RVS code; the other stays empty. Both are empty when the catalogue ties the
    // stored code to another package, or to none: a code is never sent for a case rate it does
    // not name.
    QString icdCode;
    QString rvsCode;
    db::Value amount;  // the case rate's amount (caseRateAmountSql)

    // The one code the case rate was found by, whichever kind it is.
    QString code() const { return icdCode.isEmpty() ? rvsCode : icdCode; }
};

// The case rates a claim asks for, first then second, as the eClaims file sends them and claim
// Form II prints their codes: the packages its computation (Medicare.tbMedActual) chose that are
// case rates of the catalogue (isACR), retired ones included, each with its code and amount. A
// claim without a computation, under no package or under a package of the generation before the
// case rates asks for none; a second case rate counts only beside a first.
std::vector<ClaimCaseRate> claimCaseRates(db::Connection& c, const QString& idNum);

// The case rates whose codes claim Form II prints: those of the claim's computation, or, while the
// claim has none, those its entry chose (packages kept by the entry, codes on the claim's header),
// by the same rules.
std::vector<ClaimCaseRate> claimOrEnteredCaseRates(db::Connection& c, const QString& idNum);

// A package as the case-rate lists name it (the active row's name first); its id when the catalogue
// has no name for it.
QString caseRatePackageName(db::Connection& c, const QString& packageId);

// What the clerk is told when a case rate (slot 0 or 1) is given the package the other slot holds:
// one illness is claimed once.
QString samePackageMessage(int slot);

// Why a claim's two case rates (package ids as the windows hold them) cannot be saved: one package
// in both slots, or a second case rate without a first; empty when they can.
QString caseRatePairRefusal(db::Connection& c, const QString& first, const QString& second);

}  // namespace shared
