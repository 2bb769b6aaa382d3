// The lists of patients with insurer claims by discharge day (the plain and the formatted layout)
// pick and print a claim's discharge as every other list by discharge day does, through the claim's
// one reader of its stay. An out-patient visit that records no discharge ends on the day it began:
// Form II, the eClaims file and the other lists by discharge day take it on that day. At DEMO
// 5000017B, a computed and transmitted visit of 02/14/2024 with no discharge recorded, is counted on
// that day by the claims classification but was left off both lists of patients with claims.
#include <QDir>
#include <map>
#include <string>

#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportEngine.h"
#include "support/DemoSignedIn.h"
#include "support/ReportProcedures.h"
#include <gtest/gtest.h>

namespace review115b {

TEST(Review115b, PatientsWithClaimsListEveryVisitOnTheDayItsStayReaderGives) {
    testing_support::DemoSignedIn demo(QStringLiteral("DEMO"));
    ASSERT_TRUE(demo.signedIn());
    db::Connection& c = demo.db();
    if (!c.procedures().contains(QStringLiteral("Medicare.MedicRep_PatientsWithClaims")))
        testing_support::registerEveryReportProcedure(c);

    const QDate from(2024, 2, 1);
    const QDate to(2024, 2, 29);
    // The hospital's admissions and visits with a claim discharged in the month by the one reader
    // (a direct filer, who has no visit at the hospital, is left aside), with the day it gives.
    std::map<std::string, std::string> expected;
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT CP.IDNum, substr(CP.DcrDate, 1, 10) FROM temp.ClaimPeople CP WHERE CP.DcrDate >= ?1 "
                       "AND CP.DcrDate < date(?2, '+1 day') AND (EXISTS (SELECT 1 FROM Patient_Data.tbPatient V "
                       "WHERE V.IDNum = CP.IDNum) OR EXISTS (SELECT 1 FROM Patient_Data.tbOutPatient V WHERE "
                       "V.IDNum = CP.IDNum))"),
        {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
    for (int r = 0; r < rs.recordCount(); ++r) expected[rs.at(r, 0).toText().trimmed().toStdString()] = rs.at(r, 1).toText().toStdString();
    ASSERT_EQ(expected["5000017B"], "2024-02-14");

    for (const char* name : {"ReportPHICPatientsWithClaims.rpt", "ReportPHICPatientsWithClaims_Formated.rpt"}) {
        SCOPED_TRACE(name);
        auto r = report::ReportEngine(c).OpenReport(
            QDir(QStringLiteral(MEDICARE_REPORTS_DIR)).filePath(QLatin1String(name)));
        r->setParameterValue(QStringLiteral("@STARTDATE"), from);
        r->setParameterValue(QStringLiteral("@ENDDATE"), to);
        report::ReportData data(*r);
        data.readAll();
        std::map<std::string, std::string> listed;
        for (int i = 0; i < data.rowCount(); ++i)
            listed[data.field(i, QStringLiteral("IDNum")).toString().trimmed().toStdString()] =
                data.field(i, QStringLiteral("Discharged")).toString().left(10).toStdString();
        EXPECT_EQ(listed, expected);
    }
}

}  // namespace review115b
