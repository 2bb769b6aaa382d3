// Who files a claim, read one way by every report: "Possible Medicare Charges" lists the claims
// the hospital itself may still collect on, so a claim its member files ("Hosp Claim" No) is not
// among them, as the ledger debits it nothing and the payment-status lists leave it out, while a
// direct filer's claim is, whatever its computation says, as the ledger debits it.
#include <QDir>
#include <cmath>
#include <map>

#include "demo/DemoHospital.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportEngine.h"
#include "shared/AppContext.h"
#include "support/DemoCache.h"
#include "support/SignedIn.h"
#include "support/TestDatabase.h"
#include <gtest/gtest.h>

TEST(WhoFiles, ThePossibleChargesListOnlyTheClaimsTheHospitalFilesAsEveryReaderReadsIt) {
    testing_support::TestDatabase database;
    demo::DemoOptions options;
    options.admissions = 400;
    options.today = QDate(2026, 12, 15);
    testing_support::buildDemoHospital(database.db(), options);
    shared::ContextScope context;
    ASSERT_TRUE(testing_support::signInOver(context.context(), database.take(), "CLERK1", "clerk1"));
    db::Connection& c = context.context().db();
    // No window of this program computes a direct filer or stores his "Hosp Claim" choice, but a
    // folder of an older release may hold such a computation saying No: the ledger debits such a
    // claim as the hospital's all the same, and so must every reader of who files.
    c.execute(QStringLiteral(
        "INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, isPTB, PackageID, "
        "UserID, ComputedDate) SELECT P.IDNum, 1200, 850.5, 300, 0, 'N', 1, 'CLERK1', P.DcrDate FROM "
        "Medicare.tbMedPatient P JOIN Medicare.tbMedClaim M ON M.IDNum = P.IDNum WHERE substr(P.IDNum, -1) = 'D' "
        "AND substr(P.DcrDate, 1, 4) = '2026' AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedActual A WHERE "
        "A.IDNum = P.IDNum)"));

    // The ledger's reading of each unpaid computed claim discharged in 2026: what it debits the
    // claim as the hospital's (nothing for one its member files), with its possible benefit and
    // what its computation says.
    struct Claim {
        qint64 debited = 0, benefit = 0;
        bool memberChose = false;
    };
    std::map<QString, Claim> unpaid;
    const db::Recordset ledger = c.query(QStringLiteral(
        "SELECT H.IDNum, F.ClaimCentavos, CAST(round((ifnull(A.MedRoomBoard, 0) + ifnull(A.MedDrug, 0) + "
        "ifnull(A.MedOthers, 0) + ifnull(A.MedOR, 0) + ifnull((SELECT sum(ifnull(D.MedicarePF, 0)) FROM "
        "Medicare.tbMedDoctors D WHERE D.IDNum = H.IDNum), 0)) * 100) AS INTEGER) AS Benefit, "
        "upper(trim(ifnull(A.isPTB, ''))) = 'N' AS MemberChose "
        "FROM Medicare.tbMedPatient H JOIN Medicare.tbMedActual A ON A.IDNum = H.IDNum "
        "JOIN temp.ClaimFigures F ON F.IDNum = H.IDNum "
        "LEFT JOIN Patient_Data.tbPatient VI ON VI.IDNum = H.IDNum "
        "LEFT JOIN Patient_Data.tbOutPatient VO ON VO.IDNum = H.IDNum "
        "WHERE F.PaidCentavos = 0 AND ifnull(H.isDenied, 0) = 0 "
        "AND substr(coalesce(H.DcrDate, VI.DcrDate, VO.DcrDate), 1, 4) = '2026'"));
    for (int r = 0; r < ledger.recordCount(); ++r)
        unpaid[ledger.at(r, 0).toText().trimmed()] = {ledger.at(r, 1).toInt64(), ledger.at(r, 2).toInt64(),
                                                      ledger.at(r, 3).toBool()};
    qint64 hospitals = 0;
    int hospitalClaims = 0;
    bool memberFiledLeft = false, directFilerChoseNo = false;
    for (const auto& [id, claim] : unpaid) {
        if (claim.debited == 0) {
            memberFiledLeft = memberFiledLeft || claim.memberChose;
            continue;
        }
        ++hospitalClaims;
        hospitals += claim.benefit;
        directFilerChoseNo = directFilerChoseNo || (id.endsWith(QLatin1Char('D')) && claim.memberChose);
    }
    ASSERT_TRUE(memberFiledLeft) << "the demo's unpaid claims of 2026 include some their members file";
    ASSERT_TRUE(directFilerChoseNo) << "and a direct filer's whose computation says No, which the ledger debits";

    // Every kind of claim, every member type, over 2026: the claims the ledger debits as the
    // hospital's, each once, and their benefit to the centavo; beside them only claims that claim
    // nothing (a case-rate claim whose shares and fees are all 0), which no reader debits.
    report::ReportEngine engine(c);
    auto r = engine.OpenReport(QDir(QStringLiteral(MEDICARE_REPORTS_DIR)).filePath(QStringLiteral("UnpaidCharges.rpt")));
    r->setParameterValue("@STRSTARTDATE", "01/01/2026");
    r->setParameterValue("@STRENDDATE", "12/31/2026");
    r->setParameterValue("@STRMEDTYPE", "1");
    r->setParameterValue("@STRTYPE", "4");
    r->setParameterValue("@STRAGENCY", "ALL");
    report::ReportData data(*r);
    data.readAll();
    qint64 listed = 0;
    int debitedListed = 0;
    for (int i = 0; i < data.rowCount(); ++i) {
        const QString id = data.field(i, "IDNum").toString().trimmed();
        const auto claim = unpaid.find(id);
        ASSERT_NE(claim, unpaid.end()) << id.toStdString() << " is not an unpaid claim of 2026";
        const qint64 benefit = std::llround(data.field(i, "Benefit").toDouble() * 100);
        EXPECT_EQ(benefit, claim->second.benefit) << id.toStdString();
        if (benefit != 0) {
            EXPECT_GT(claim->second.debited, 0) << id.toStdString() << " is not the hospital's to collect";
        }
        debitedListed += claim->second.debited > 0;
        listed += benefit;
    }
    EXPECT_EQ(debitedListed, hospitalClaims);
    EXPECT_EQ(listed, hospitals);
}
