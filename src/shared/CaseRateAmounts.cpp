#include "CaseRateAmounts.h"

namespace shared {

QString caseRateAmountSql(const QString& actual, int slot) {
    if (slot == 0)
        return QStringLiteral(
                   "round(coalesce(%1.FirstICDRVSAmount, (SELECT K.Amount FROM Medicare.tbMedPackage K WHERE "
                   "K.PackageID = %1.PackageID) * CASE WHEN ifnull(%1.FirstMultiplier, 0) = 0 THEN 1 ELSE "
                   "%1.FirstMultiplier END, 0), 2)")
            .arg(actual);
    return QStringLiteral(
               "round(coalesce(%1.SecondICDRVSAmount, (SELECT (CASE WHEN K.HCIPercentage = 100 THEN "
               "ifnull(K.MedRoomBoard, 0) ELSE ifnull(K.Amount, 0) * ifnull(K.HCIPercentage, 0) / 100 END + "
               "CASE WHEN K.PFPercentage = 100 THEN ifnull(K.PF, 0) ELSE ifnull(K.Amount, 0) * "
               "ifnull(K.PFPercentage, 0) / 100 END) FROM Medicare.tbMedPackage K WHERE K.PackageID = "
               "%1.PackageIDSecondary) * CASE WHEN ifnull(%1.SecondMultiplier, 0) = 0 THEN 1 ELSE "
               "%1.SecondMultiplier END, 0), 2)")
        .arg(actual);
}

}  // namespace shared
