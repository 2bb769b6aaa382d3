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

namespace {

// A repetition of none, zero or less counts once, as the computation's look-up counts it.
QString times(const QString& actual, const char* multiplier) {
    return QStringLiteral("CASE WHEN ifnull(%1.%2, 0) <= 0 THEN 1 ELSE %1.%2 END")
        .arg(actual, QLatin1String(multiplier));
}

// One package's part of the claim: `first` and `second` the SQL of its value over the package row
// K as the first and as the second case rate.
QString bothCaseRates(const QString& actual, const QString& first, const QString& second) {
    return QStringLiteral(
               "round(ifnull((SELECT %2 FROM Medicare.tbMedPackage K WHERE K.PackageID = %1.PackageID AND "
               "%6), 0) * %3 + ifnull((SELECT %4 FROM "
               "Medicare.tbMedPackage K WHERE K.PackageID = %1.PackageIDSecondary AND "
               "%7), 0) * %5, 2)")
        .arg(actual, first, times(actual, "FirstMultiplier"), second, times(actual, "SecondMultiplier"),
             db::packageChosenSql(actual + QStringLiteral(".PackageID")),
             db::packageChosenSql(actual + QStringLiteral(".PackageIDSecondary")));
}

const char* const kSecondHospital =
    "CASE WHEN K.HCIPercentage = 100 THEN ifnull(K.MedRoomBoard, 0) ELSE ifnull(K.Amount, 0) * "
    "ifnull(K.HCIPercentage, 0) / 100 END";
const char* const kSecondFee =
    "CASE WHEN K.PFPercentage = 100 THEN ifnull(K.PF, 0) ELSE ifnull(K.Amount, 0) * ifnull(K.PFPercentage, "
    "0) / "
    "100 END";

}  // namespace

QString caseRatePackagesSql(const QString& actual) {
    return bothCaseRates(
        actual, QStringLiteral("ifnull(K.Amount, 0)"),
        QStringLiteral("(%1) + (%2)").arg(QLatin1String(kSecondHospital), QLatin1String(kSecondFee)));
}

QString caseRateFeePartSql(const QString& actual) {
    return bothCaseRates(actual, QStringLiteral("ifnull(K.PF, 0)"), QLatin1String(kSecondFee));
}

}  // namespace shared
