#include "followup_store.h"

#include "platform/db/Connection.h"
#include "platform/hospital/AdmissionNumber.h"
#include "platform/hospital/ClaimRecord.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"
#include "shared/HospitalComponents.h"

namespace payments::followup::store {

using shared::conn;

db::Recordset nearlyElapsedClaims(const QString& typeNumber) {
    return conn().call(QStringLiteral("Medicare..Medic_CheckNearlyElapsedClaims"), {typeNumber.trimmed()});
}

db::Recordset returnedClaims() { return conn().call(QStringLiteral("Medicare..Medic_CheckRTHClaims")); }

QString prepareFirstPartsPrint(const QString& idNum) {
    const QString id = idNum.trimmed();
    const QString user = shared::GetComputationUserID(id).trimmed();
    db::Connection& c = conn();
    {
        db::Transaction t(c);
        c.call(QStringLiteral("Medicare..Medic_CreateTempTable"), {id, user});
        c.call(hospital::isNumericIdNum(id) ? QStringLiteral("Medicare..Medic_AutoComputeCharges")
                                            : QStringLiteral("Medicare..Medic_AutoComputeChargesOP"),
               {id, user});
        c.execute(QStringLiteral("UPDATE Medicare.tbMedActual SET CountPrinting = 1 WHERE IDNum = ?"), {id},
                  QStringLiteral("frmNearlyElapsedClaims"));
        t.commit();
    }
    shared::ClaimRecord().ChargeSummary.Prepare(id, user);
    return user;
}

db::Recordset deniedCandidates(const QString& kind) {
    return conn().call(QStringLiteral("Medicare..MedicRep_GetListofDeniedClaims"), {kind});
}

db::Recordset deniedCandidateTotals(const QString& kind) {
    return conn().call(QStringLiteral("Medicare..MedicRep_GetTotalOfDeniedClaims"), {kind});
}

}  // namespace payments::followup::store
