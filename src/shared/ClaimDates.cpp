#include "ClaimDates.h"

#include "Format.h"
#include "platform/db/ClaimPeople.h"

namespace shared {

QString claimAdmissionSql(const QString& alias) { return db::claimAdmissionSql(alias); }

QString claimDischargeSql(const QString& alias) { return db::claimDischargeSql(alias); }

QString claimsDischargedSql(const QString& range) {
    // The three parts are disjoint: the claim's own date; else the admission's; else the visit's.
    // CROSS JOIN keeps the period's stays in the lead: most claims keep no date, so a search by
    // the claim's empty date would read nearly all of them.
    return QStringLiteral(
               "SELECT ClaimOwn.IDNum AS IDNum, ClaimOwn.DcrDate AS Discharged FROM Medicare.tbMedPatient "
               "ClaimOwn WHERE %1 "
               "UNION ALL SELECT ClaimAdm.IDNum, StayA.DcrDate FROM Patient_Data.tbPatient StayA CROSS "
               "JOIN Medicare.tbMedPatient ClaimAdm ON ClaimAdm.IDNum = StayA.IDNum WHERE %2 AND "
               "ClaimAdm.DcrDate IS "
               "NULL "
               "UNION ALL SELECT ClaimVis.IDNum, StayO.DcrDate FROM Patient_Data.tbOutPatient StayO CROSS "
               "JOIN Medicare.tbMedPatient ClaimVis ON ClaimVis.IDNum = StayO.IDNum WHERE %3 AND "
               "ClaimVis.DcrDate IS "
               "NULL AND (SELECT StayA2.DcrDate FROM Patient_Data.tbPatient StayA2 WHERE StayA2.IDNum = "
               "ClaimVis.IDNum) IS NULL")
        .arg(range.arg(QStringLiteral("ClaimOwn.DcrDate")), range.arg(QStringLiteral("StayA.DcrDate")),
             range.arg(QStringLiteral("StayO.DcrDate")));
}

QString confinementText(const QDateTime& admission, const QDateTime& discharge) {
    const QString day = QStringLiteral("MM/dd/yyyy");
    const bool discharged = discharge.isValid() && discharge.date() != QDate(1900, 1, 1);
    return formatDate(admission, day) + u'-' + (discharged ? formatDate(discharge, day) : kNotYetDischarged);
}

}  // namespace shared
