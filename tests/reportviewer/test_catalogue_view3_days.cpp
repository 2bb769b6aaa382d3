// The third report window's lists that its dialogs open on today find the demo's rows of that day
// whatever the day: a leap day, New Year's Day, a Sunday that begins a month, the year's last day.
#include <QDate>

#include "demo/DemoHospital.h"
#include "platform/db/Connection.h"
#include "reportviewer/procedures.h"
#include "support/DemoCache.h"
#include "support/TestDatabase.h"
#include <gtest/gtest.h>

namespace {

// A demo hospital made around `today` at `site` (empty: the demo's own), the report procedures
// registered.
struct DayDemo {
    DayDemo(const QDate& today, const QString& site) {
        demo::DemoOptions options;
        options.today = today;
        options.site = site;
        testing_support::buildDemoHospital(database.db(), options);
        reportviewer::registerProcedures(database.db().procedures());
    }
    db::Connection& db() { return database.db(); }
    testing_support::TestDatabase database;
};

}  // namespace

TEST(CatalogueView3Days, TodaysListsHaveRowsOnAnyDay) {
    for (const QDate& today :
         {QDate(2024, 2, 29), QDate(2025, 1, 1), QDate(2026, 3, 1), QDate(2026, 12, 31)}) {
        const QString day = today.toString(QStringLiteral("MM/dd/yyyy"));
        const std::string at = day.toStdString();
        {
            DayDemo demo(today, QString());
            db::Connection& c = demo.db();
            // The untransmitted direct filers, the operations and the case-rate availments of the
            // day.
            const db::Recordset filers = c.call("Medicare..MedicRep_UntransmittedDirectFilers", {day, day});
            EXPECT_GE(filers.recordCount(), 1) << at;
            const db::Recordset operations = c.call("Medicare..MedicRep_PatientsWithOperations", {day, day});
            EXPECT_GE(operations.recordCount(), 1) << at;
            const db::Recordset availments =
                c.call("Medicare..MedicRep_PatientsPerAvailment", {day, day, "1"});
            EXPECT_GE(availments.recordCount(), 1) << at;
            // The direct filer went home today after three days: his stay and his case rate print.
            const db::Recordset direct = c.call("Medicare..MedicRep_PatientsPerAvailment", {day, day, "2"});
            ASSERT_GE(direct.recordCount(), 1) << at;
            EXPECT_EQ(direct[QStringLiteral("AdmDate")].toDateTime().date(), today.addDays(-3)) << at;
        }
        // The credit memos of the day, on the demo made at ZURB (the one site whose clerks make
        // them): the claim credited today prints its credit memo, dated today.
        DayDemo demo(today, QStringLiteral("ZURB"));
        db::Connection& c = demo.db();
        EXPECT_GE(c.call("Medicare..MedicRep_CreditMemos", {day, day}).recordCount(), 1) << at;
        const QString claim =
            c.query("SELECT min(IdNum) FROM Medicare.tbMedCM WHERE CMDate >= ? AND CMDate < ?",
                    {today.toString(QStringLiteral("yyyy-MM-dd")),
                     today.addDays(1).toString(QStringLiteral("yyyy-MM-dd"))})
                .at(0, 0)
                .toText();
        ASSERT_FALSE(claim.isEmpty()) << at;
        const db::Recordset memo = c.call("Medicare..MedicRep_CreditMemoForm", {claim});
        ASSERT_EQ(memo.recordCount(), 1) << at;
        EXPECT_EQ(memo[QStringLiteral("CMDate")].toDateTime().date(), today) << at;
    }
}
