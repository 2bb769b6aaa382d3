// The computed claim stored through the claim record: the claims database's save of computed
// shares, the one both computation windows' saves go through, so that a claim's computed row is
// written one way whichever window computed it.

#include "ClaimRecord.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace hospital {

void ClaimSavedComputation::Save(const QString& idNumber, const QString& hospitalNumber,
                                 const std::array<double, 12>& amounts, const QString& employeeCode,
                                 int hospitalClaimCode, int patientKind, double ruv, const QString& rvs,
                                 bool /*refresh*/, int& /*reserved*/) {
    if (idNumber.trimmed().isEmpty())
        throw db::DbError(QStringLiteral("A computation cannot be saved without an admission number"));
    db::Params p{idNumber.trimmed(), hospitalNumber};
    for (double amount : amounts) p.push_back(amount);
    p.insert(p.end(), {employeeCode, QString::number(hospitalClaimCode), QString::number(patientKind), ruv,
                       rvs.trimmed()});
    owner_.db().call(QStringLiteral("Medicare..Medic_SaveActualComputation_New"), p);
}

}  // namespace hospital
