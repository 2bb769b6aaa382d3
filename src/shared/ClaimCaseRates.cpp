#include "ClaimCaseRates.h"

#include "CaseRateAmounts.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"

namespace shared {

namespace {

// SQL over the computation X for one slot: its package id as text when it is a case rate of the
// catalogue (else Null), the stored code when the catalogue's illness table ties it to that
// package, the same from the procedure table, and the slot's amount.
QString slotColumns(int slot) {
    const QString id = slot == 0 ? QStringLiteral("X.PackageID") : QStringLiteral("X.PackageIDSecondary");
    const QString code = slot == 0 ? QStringLiteral("X.FirstICDRVS") : QStringLiteral("X.SecondICDRVS");
    return QStringLiteral(
               "CASE WHEN %2 AND EXISTS (SELECT 1 FROM Medicare.tbMedPackage K WHERE K.PackageID = %1 AND "
               "K.isACR = 1) THEN CAST(%1 AS TEXT) END, "
               "(SELECT I.ICDCode FROM Medicare.tbMed_MedicalCaseRates I WHERE I.ICDCode = trim(%3) AND "
               "I.PackageID = %1 LIMIT 1), "
               "(SELECT R.RVSCode FROM Medicare.tbMed_Procedures R WHERE R.RVSCode = trim(%3) AND "
               "R.PackageID = %1 LIMIT 1), %4")
        .arg(id, db::packageChosenSql(id), code, caseRateAmountSql(QStringLiteral("X"), slot));
}

}  // namespace

std::vector<ClaimCaseRate> claimCaseRates(db::Connection& c, const QString& idNum) {
    const db::Recordset rs =
        c.query(QStringLiteral("SELECT %1, %2 FROM Medicare.tbMedActual X WHERE X.IDNum = ?")
                    .arg(slotColumns(0), slotColumns(1)),
                {idNum.trimmed()}, QStringLiteral("Case rates of a claim"));
    std::vector<ClaimCaseRate> rates;
    if (rs.isEmpty()) return rates;
    for (int slot = 0; slot < 2; ++slot) {
        const int at = slot * 4;
        // A second case rate stands only beside a first.
        if (rs.at(0, at).isNull()) break;
        ClaimCaseRate rate{rs.at(0, at).toText().trimmed(), rs.at(0, at + 1).toText(),
                           rs.at(0, at + 2).toText(), rs.at(0, at + 3)};
        // A code in both tables of one package is sent once, as the illness's.
        if (!rate.icdCode.isEmpty()) rate.rvsCode.clear();
        rates.push_back(rate);
    }
    return rates;
}

}  // namespace shared
