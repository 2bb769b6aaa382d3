#include "ClaimCaseRates.h"

#include "CaseRateAmounts.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"

namespace shared {

namespace {

// SQL over the computation X for one slot: its package id as text when the claim asks for it as a
// case rate (caseRateClaimedSql, else Null), the stored code when the catalogue's illness table ties
// it to that package, the same from the procedure table, and the slot's amount.
QString slotColumns(int slot) {
    const QString id = slot == 0 ? QStringLiteral("X.PackageID") : QStringLiteral("X.PackageIDSecondary");
    const QString code = slot == 0 ? QStringLiteral("X.FirstICDRVS") : QStringLiteral("X.SecondICDRVS");
    return QStringLiteral(
               "CASE WHEN %2 THEN CAST(%1 AS TEXT) END, "
               "(SELECT I.ICDCode FROM Medicare.tbMed_MedicalCaseRates I WHERE I.ICDCode = trim(%3) AND "
               "I.PackageID = %1 LIMIT 1), "
               "(SELECT R.RVSCode FROM Medicare.tbMed_Procedures R WHERE R.RVSCode = trim(%3) AND "
               "R.PackageID = %1 LIMIT 1), %4")
        .arg(id, caseRateClaimedSql(QStringLiteral("X"), slot), code,
             caseRateAmountSql(QStringLiteral("X"), slot));
}

// The case rates of the choices row X that `from` names for the claim (its one parameter).
std::vector<ClaimCaseRate> caseRatesOf(db::Connection& c, const QString& from, const QString& idNum) {
    const db::Recordset rs =
        c.query(QStringLiteral("SELECT %1, %2 FROM %3").arg(slotColumns(0), slotColumns(1), from),
                {idNum.trimmed()}, QStringLiteral("Case rates of a claim"));
    std::vector<ClaimCaseRate> rates;
    if (rs.isEmpty()) return rates;
    for (int slot = 0; slot < 2; ++slot) {
        const int at = slot * 4;
        if (rs.at(0, at).isNull()) break;
        ClaimCaseRate rate{rs.at(0, at).toText().trimmed(), rs.at(0, at + 1).toText(),
                           rs.at(0, at + 2).toText(), rs.at(0, at + 3)};
        // A code in both tables of one package is sent once, as the illness's.
        if (!rate.icdCode.isEmpty()) rate.rvsCode.clear();
        rates.push_back(rate);
    }
    return rates;
}

}  // namespace

std::vector<ClaimCaseRate> claimCaseRates(db::Connection& c, const QString& idNum) {
    return caseRatesOf(c, QStringLiteral("Medicare.tbMedActual X WHERE X.IDNum = ?"), idNum);
}

std::vector<ClaimCaseRate> claimOrEnteredCaseRates(db::Connection& c, const QString& idNum) {
    const bool computed = !c.query(QStringLiteral("SELECT 1 FROM Medicare.tbMedActual WHERE IDNum = ?"),
                                   {idNum.trimmed()}, QStringLiteral("Case rates of a claim"))
                               .isEmpty();
    if (computed) return claimCaseRates(c, idNum);
    // The entry keeps the packages apart until the claim is computed, and the codes on its header.
    return caseRatesOf(
        c,
        QStringLiteral("(SELECT E.IDNum, E.PackageID, E.PackageIDSecondary, P.FirstICDRVS, "
                       "P.SecondICDRVS, NULL AS FirstICDRVSAmount, NULL AS SecondICDRVSAmount, "
                       "NULL AS FirstMultiplier, NULL AS SecondMultiplier FROM "
                       "Medicare.tbMedClaimEntry E JOIN Medicare.tbMedPatient P ON P.IDNum = "
                       "E.IDNum WHERE E.IDNum = ?) X"),
        idNum);
}

QString caseRatePackageName(db::Connection& c, const QString& packageId) {
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT trim(ifnull(Package, '')) FROM Medicare.tbMedPackage WHERE PackageID = ? "
                       "ORDER BY Status DESC LIMIT 1"),
        {packageId.trimmed()}, QStringLiteral("Package name"));
    const QString name = rs.isEmpty() ? QString() : rs.at(0, 0).toText();
    return name.isEmpty() ? packageId.trimmed() : name;
}

QString samePackageMessage(int slot) {
    return slot == 1 ? QStringLiteral("Already pick as first Case Rate!")
                     : QStringLiteral("Already pick as second Case Rate!");
}

QString caseRatePairRefusal(db::Connection& c, const QString& first, const QString& second) {
    if (!db::holdsCaseRate(second)) return {};
    if (!db::holdsCaseRate(first))
        return QStringLiteral(
                   "The claim names %1 as its 2nd Case Rate without a 1st Case Rate. Choose the 1st "
                   "Case Rate, or take the 2nd off.")
            .arg(caseRatePackageName(c, second));
    if (first.trimmed() != second.trimmed()) return {};
    return QStringLiteral(
               "The 1st and the 2nd Case Rate are both %1: one illness is claimed once. Take the 2nd "
               "Case Rate off or choose another.")
        .arg(caseRatePackageName(c, first));
}

}  // namespace shared
