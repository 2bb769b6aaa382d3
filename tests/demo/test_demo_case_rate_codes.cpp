// Every case rate a site's demo stores, computed or only entered, names the code it was found by
// where the catalogue finds its package by codes at all: Form II and the eClaims file send that
// code, and the computation's own save refuses a case rate without one.

#include <QTemporaryDir>

#include "demo/DemoHospital.h"
#include "platform/db/Connection.h"
#include <gtest/gtest.h>

namespace {

class DemoCaseRateCodes : public testing::TestWithParam<const char*> {};

TEST_P(DemoCaseRateCodes, EveryStoredCaseRateCarriesTheCodeItWasFoundBy) {
    QTemporaryDir dir;
    demo::DemoOptions options;
    options.today = QDate(2014, 3, 5);
    options.site = QString::fromLatin1(GetParam()) == QLatin1String("DEMO") ? QString()
                                                                            : QString::fromLatin1(GetParam());
    demo::makeDemoHospital(dir.path(), options);
    const auto c = db::Connection::open(dir.path());
    // Each slot that holds a case rate, with the code stored for it:
    // the computation's where the claim is computed, else the entry's packages with the codes on its
    // header.
    const db::Recordset rs = c->query(R"(
        WITH Held (IDNum, Slot, PackageID, Code) AS (
            SELECT IDNum, 1, PackageID, FirstICDRVS FROM Medicare.tbMedActual
            UNION ALL
            SELECT IDNum, 2, PackageIDSecondary, SecondICDRVS FROM Medicare.tbMedActual
            UNION ALL
            SELECT E.IDNum, 1, E.PackageID, P.FirstICDRVS FROM Medicare.tbMedClaimEntry E
              JOIN Medicare.tbMedPatient P ON P.IDNum = E.IDNum
             WHERE NOT EXISTS (SELECT 1 FROM Medicare.tbMedActual A WHERE A.IDNum = E.IDNum)
            UNION ALL
            SELECT E.IDNum, 2, E.PackageIDSecondary, P.SecondICDRVS FROM Medicare.tbMedClaimEntry E
              JOIN Medicare.tbMedPatient P ON P.IDNum = E.IDNum
             WHERE NOT EXISTS (SELECT 1 FROM Medicare.tbMedActual A WHERE A.IDNum = E.IDNum))
        SELECT H.IDNum, H.Slot, H.PackageID, ifnull(H.Code, '') FROM Held H
         WHERE ifnull(CAST(H.PackageID AS TEXT), '') NOT IN ('', '0', '1')
           AND (EXISTS (SELECT 1 FROM Medicare.tbMed_MedicalCaseRates I WHERE I.PackageID = H.PackageID)
                OR EXISTS (SELECT 1 FROM Medicare.tbMed_Procedures R WHERE R.PackageID = H.PackageID))
           AND NOT EXISTS (SELECT 1 FROM Medicare.tbMed_MedicalCaseRates I
                            WHERE I.PackageID = H.PackageID AND I.ICDCode = trim(H.Code))
           AND NOT EXISTS (SELECT 1 FROM Medicare.tbMed_Procedures R
                            WHERE R.PackageID = H.PackageID AND R.RVSCode = trim(H.Code))
         ORDER BY 1, 2)");
    QStringList bad;
    for (int r = 0; r < rs.recordCount(); ++r)
        bad << QStringLiteral("%1 case rate %2: package %3, code '%4'")
                   .arg(rs.at(r, 0).toText(), rs.at(r, 1).toText(), rs.at(r, 2).toText(),
                        rs.at(r, 3).toText());
    EXPECT_TRUE(bad.isEmpty()) << bad.join('\n').toStdString();
    // The sites' demos do hold case rates found by codes, so the check above has rows to walk.
    EXPECT_GT(
        c->query("SELECT count(*) FROM Medicare.tbMedActual A WHERE trim(ifnull(A.FirstICDRVS, '')) <> '' "
                 "AND ifnull(CAST(A.PackageID AS TEXT), '') NOT IN ('', '0', '1')")
            .at(0, 0)
            .toInt(),
        10);
}

INSTANTIATE_TEST_SUITE_P(Sites, DemoCaseRateCodes, testing::Values("DEMO", "ZQ", "GWA", "ZURB", "DORQA"));

}  // namespace
