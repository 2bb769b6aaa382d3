#include "purge_store.h"

#include "platform/db/Connection.h"
#include "shared/AdditionalClass.h"
#include "shared/AppContext.h"

namespace reference {

db::Recordset claimsForPurging(const QDate& start, const QDate& end, int purgeType, const QString& lastName) {
    return shared::app().db().call(
        QStringLiteral("Medicare..Medic_PatientLoadForPurging"),
        {start.toString(QStringLiteral("MM/dd/yyyy")), end.toString(QStringLiteral("MM/dd/yyyy")),
         QString::number(purgeType), lastName});
}

bool markForPurging(const QString& idNum, const QString& mark, const QString& employee) {
    return shared::app().db().execute(
               QStringLiteral(
                   "UPDATE Medicare.tbMedPatient SET ForPurging = ?, UpdateUserID = ? WHERE IDNum = ?"),
               {mark, employee, idNum}, QStringLiteral("frmPurging.cmdTag_Click")) > 0;
}

PurgeOutcome purgeClaims(const QStringList& idNums) {
    PurgeOutcome outcome;
    db::Transaction t(shared::app().db());
    for (const QString& idNum : idNums) {
        QString why;
        if (shared::AdditionalClass::instance().PurgeData(idNum, &why))
            outcome.deleted << idNum;
        else
            outcome.kept.push_back({idNum, why});
    }
    t.commit();
    return outcome;
}

}  // namespace reference
