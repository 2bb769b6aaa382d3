// Who files a claim, read one way by every report: "Possible Medicare Charges" lists the claims
// the hospital itself may still collect on, so a claim its member files ("Hosp Claim" No) is not
// among them, as the ledger debits it nothing and the payment-status lists leave it out.
#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <set>

#include "demo/DemoHospital.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportEngine.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"
#include "support/DemoCache.h"
#include "support/SignedIn.h"
#include "support/TestDatabase.h"
#include <gtest/gtest.h>

TEST(WhoFiles, ThePossibleChargesListOnlyTheClaimsTheHospitalFilesAsEveryReaderReadsIt) {
    testing_support::TestDatabase database;
    demo::DemoOptions options;
    options.admissions = 400;
    options.today = QDate(2025, 6, 20);
    testing_support::buildDemoHospital(database.db(), options);
    shared::ContextScope context;
    ASSERT_TRUE(testing_support::signInOver(context.context(), database.take(), "CLERK1", "clerk1"));
    db::Connection& c = context.context().db();

    // Who files each unpaid computed claim discharged in the demo's years, by the one reading.
    const db::Recordset unpaid = c.query(QStringLiteral(
        "SELECT A.IDNum FROM Medicare.tbMedActual A JOIN Medicare.tbMedPatient H ON H.IDNum = A.IDNum "
        "JOIN temp.ClaimFigures F ON F.IDNum = A.IDNum WHERE F.PaidCentavos = 0 AND ifnull(H.isDenied, 0) = 0"));
    std::set<QString> memberFiled;
    for (int r = 0; r < unpaid.recordCount(); ++r) {
        const QString id = unpaid.at(r, "IDNum").toText().trimmed();
        ASSERT_FALSE(shared::LoadHospitalClaimFlag(id)) << id.toStdString();
        if (shared::app().state.isHospitalClaim == QLatin1String("N")) memberFiled.insert(id);
    }
    ASSERT_FALSE(memberFiled.empty()) << "the demo's unpaid claims include some their members file";

    // Every kind of claim, every member type, over the demo's years.
    report::ReportEngine engine(c);
    auto r = engine.OpenReport(QDir(QStringLiteral(MEDICARE_REPORTS_DIR)).filePath(QStringLiteral("UnpaidCharges.rpt")));
    r->setParameterValue("@STRSTARTDATE", "01/01/2020");
    r->setParameterValue("@STRENDDATE", "12/31/2025");
    r->setParameterValue("@STRMEDTYPE", "0");
    r->setParameterValue("@STRTYPE", "4");
    r->setParameterValue("@STRAGENCY", "ALL");
    report::ReportData data(*r);
    data.readAll();
    ASSERT_GT(data.rowCount(), 0);
    for (int i = 0; i < data.rowCount(); ++i) {
        const QString id = data.field(i, "IDNum").toString().trimmed();
        EXPECT_FALSE(memberFiled.count(id)) << id.toStdString() << " is filed by its member";
        ASSERT_FALSE(shared::LoadHospitalClaimFlag(id)) << id.toStdString();
        EXPECT_EQ(shared::app().state.isHospitalClaim.toStdString(), "Y") << id.toStdString();
    }
}
