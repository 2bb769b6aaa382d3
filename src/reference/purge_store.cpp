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

void markForPurging(const QString& idNum, const QString& mark, const QString& employee) {
    shared::app().db().execute(
        QStringLiteral("UPDATE Medicare.tbMedPatient SET ForPurging = ?, UpdateUserID = ? WHERE IDNum = ?"),
        {mark, employee, idNum}, QStringLiteral("frmPurging.cmdTag_Click"));
}

void purgeClaims(const QStringList& idNums) {
    db::Transaction t(shared::app().db());
    for (const QString& idNum : idNums) shared::AdditionalClass::instance().PurgeData(idNum);
    t.commit();
}

}  // namespace reference
