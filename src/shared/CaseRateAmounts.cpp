#include "CaseRateAmounts.h"

#include <functional>

#include "Money.h"
#include "platform/db/ClaimPeople.h"

namespace shared {

namespace {

// A second case rate's parts as its catalogue percentages work them out, before any rounding: the
// hospital's percentage of the package (of its hospital part, at 100 %), the doctors' of the
// package (of its fee part, at 100 %).
QString secondHospitalExactSql(const QString& package) {
    return QStringLiteral(
               "(CASE WHEN ifnull(%1.HCIPercentage, 0) = 100 THEN ifnull(%1.MedRoomBoard, 0) * "
               "ifnull(%1.HCIPercentage, 0) / 100.0 ELSE ifnull(%1.Amount, 0) * ifnull(%1.HCIPercentage, 0) "
               "/ 100.0 END)")
        .arg(package);
}
QString secondFeeExactSql(const QString& package) {
    return QStringLiteral(
               "(CASE WHEN ifnull(%1.PFPercentage, 0) = 100 THEN ifnull(%1.PF, 0) * ifnull(%1.PFPercentage, "
               "0) "
               "/ 100.0 ELSE ifnull(%1.Amount, 0) * ifnull(%1.PFPercentage, 0) / 100.0 END)")
        .arg(package);
}

}  // namespace

// A case rate's parts add up to the case rate: the fee part is the catalogue's (its percentage
// to the centavo, as a second case rate), and the hospital part takes the rest, so a second case
// rate whose percentages leave half centavos asks no centavo more than its case rate.
QString caseRateHospitalShareSql(const QString& package, int slot) {
    if (slot == 0) return QStringLiteral("(ifnull(%1.Amount, 0) - ifnull(%1.PF, 0))").arg(package);
    return restPartSql(secondHospitalExactSql(package), secondFeeExactSql(package));
}

QString caseRateFeeShareSql(const QString& package, int slot) {
    if (slot == 0) return QStringLiteral("ifnull(%1.PF, 0)").arg(package);
    return roundedPartSql(secondFeeExactSql(package));
}

QString packageMayRepeatSql(const QString& package) {
    return QStringLiteral(
               "(ifnull(trim(%1.canMultiple), '') NOT IN ('', '0') AND upper(trim(%1.canMultiple)) <> "
               "'FALSE')")
        .arg(package);
}

namespace {

QString slotPackageId(const QString& actual, int slot) {
    return actual + (slot == 0 ? QStringLiteral(".PackageID") : QStringLiteral(".PackageIDSecondary"));
}

// Whether the claim asks for the package in a slot: a first of any kind (a claim of the generation
// before the case rates asks for its one package too), a second only as a case rate beside a first.
QString slotAskedSql(const QString& actual, int slot) {
    return slot == 0 ? db::packageChosenSql(slotPackageId(actual, 0)) : caseRateClaimedSql(actual, 1);
}

// One package's value of the claim's packages: `value` the SQL of it over the package row K in
// that slot, times the slot's claimed multiplier; 0 for a slot the claim does not ask for.
QString slotValue(const QString& actual, int slot, const QString& value) {
    return QStringLiteral(
               "CASE WHEN %1 THEN ifnull((SELECT %2 FROM Medicare.tbMedPackage K WHERE K.PackageID = %3), 0) "
               "* "
               "%4 ELSE 0 END")
        .arg(slotAskedSql(actual, slot), value, slotPackageId(actual, slot),
             claimedMultiplierSql(actual, slot));
}

// Both slots' value of the claim in all: nothing for a credited claim, whose credit memo took what
// its packages would ask.
QString bothSlots(const QString& actual, const std::function<QString(int slot)>& value) {
    return QStringLiteral("round(CASE WHEN %1 THEN 0 ELSE (%2) + (%3) END, 2)")
        .arg(claimCreditedSql(actual), slotValue(actual, 0, value(0)), slotValue(actual, 1, value(1)));
}

}  // namespace

QString claimCreditedSql(const QString& actual) {
    return QStringLiteral("EXISTS (SELECT 1 FROM Medicare.tbMedCM CMK WHERE CMK.IdNum = %1.IDNum)").arg(actual);
}

QString claimedMultiplierSql(const QString& actual, int slot) {
    const QString stored =
        actual + (slot == 0 ? QStringLiteral(".FirstMultiplier") : QStringLiteral(".SecondMultiplier"));
    return QStringLiteral(
               "(CASE WHEN EXISTS (SELECT 1 FROM Medicare.tbMedPackage KM WHERE KM.PackageID = %1 AND %2) "
               "AND "
               "ifnull(%3, 0) > 0 THEN %3 ELSE 1 END)")
        .arg(slotPackageId(actual, slot), packageMayRepeatSql(QStringLiteral("KM")), stored);
}

QString caseRateClaimedSql(const QString& actual, int slot) {
    const QString id = slotPackageId(actual, slot);
    const QString held = QStringLiteral(
                             "(%1 AND EXISTS (SELECT 1 FROM Medicare.tbMedPackage KC WHERE KC.PackageID = %2 "
                             "AND KC.isACR = 1))")
                             .arg(db::packageChosenSql(id), id);
    // A second case rate stands only beside a first.
    return slot == 0 ? held : QStringLiteral("(%1 AND %2)").arg(caseRateClaimedSql(actual, 0), held);
}

QString caseRateSlotHospitalSql(const QString& actual, int slot) {
    return QStringLiteral("round(%1, 2)")
        .arg(slotValue(actual, slot, caseRateHospitalShareSql(QStringLiteral("K"), slot)));
}

QString caseRateAmountSql(const QString& actual, int slot) {
    const QString stored =
        actual + (slot == 0 ? QStringLiteral(".FirstICDRVSAmount") : QStringLiteral(".SecondICDRVSAmount"));
    // A credited claim asks nothing of its case rates: its file and Form II carry no amount for them.
    return QStringLiteral("round(CASE WHEN %3 THEN 0 ELSE coalesce(%1, %2) END, 2)")
        .arg(stored, caseRateSlotHospitalSql(actual, slot), claimCreditedSql(actual));
}

QString caseRateHospitalPartSql(const QString& actual) {
    return bothSlots(actual, [](int slot) { return caseRateHospitalShareSql(QStringLiteral("K"), slot); });
}

QString caseRatePackagesSql(const QString& actual) {
    return bothSlots(actual, [](int slot) {
        return QStringLiteral("%1 + %2").arg(caseRateHospitalShareSql(QStringLiteral("K"), slot),
                                             caseRateFeeShareSql(QStringLiteral("K"), slot));
    });
}

QString caseRateFeePartSql(const QString& actual) {
    return bothSlots(actual, [](int slot) { return caseRateFeeShareSql(QStringLiteral("K"), slot); });
}

}  // namespace shared
