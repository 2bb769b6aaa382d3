#include "CaseRateAmounts.h"

#include "platform/db/ClaimPeople.h"

namespace shared {

QString caseRateHospitalShareSql(const QString& package, int slot) {
    if (slot == 0) return QStringLiteral("(ifnull(%1.Amount, 0) - ifnull(%1.PF, 0))").arg(package);
    return QStringLiteral(
               "(CASE WHEN ifnull(%1.HCIPercentage, 0) = 100 THEN ifnull(%1.MedRoomBoard, 0) * "
               "ifnull(%1.HCIPercentage, 0) / 100.0 ELSE ifnull(%1.Amount, 0) * ifnull(%1.HCIPercentage, 0) "
               "/ 100.0 END)")
        .arg(package);
}

QString caseRateAmountSql(const QString& actual, int slot) {
    const QString stored =
        actual + (slot == 0 ? QStringLiteral(".FirstICDRVSAmount") : QStringLiteral(".SecondICDRVSAmount"));
    const QString packageId =
        actual + (slot == 0 ? QStringLiteral(".PackageID") : QStringLiteral(".PackageIDSecondary"));
    const QString multiplier =
        actual + (slot == 0 ? QStringLiteral(".FirstMultiplier") : QStringLiteral(".SecondMultiplier"));
    return QStringLiteral(
               "round(coalesce(%1, (SELECT round(%2 * CASE WHEN ifnull(%3, 0) <= 0 THEN 1 ELSE %3 END, 2) "
               "FROM Medicare.tbMedPackage K WHERE K.PackageID = %4 AND %5), 0), 2)")
        .arg(stored, caseRateHospitalShareSql(QStringLiteral("K"), slot), multiplier, packageId,
             db::packageChosenSql(packageId));
}

}  // namespace shared
