// The demo's HMO marks are what a clerk can store: only the by-department over-medication window
// (slashing design "2") marks an item, and it marks the bill line in every clerk's copy; under the
// other designs no window marks one, so the demo stores none.

#include <QTemporaryDir>

#include "demo/DemoHospital.h"
#include "platform/db/Connection.h"
#include <gtest/gtest.h>

namespace {

TEST(DemoSlashingMarks, HmoMarksStandOnlyWhereTheSlashingDesignMarksThemAndOnEveryCopyOfTheirLine) {
    for (const char* form : {"1", "2", "3"}) {
        SCOPED_TRACE(std::string("slashing design ") + form);
        QTemporaryDir dir;
        demo::DemoOptions options;
        options.admissions = 120;
        options.slashingForm = QString::fromLatin1(form);
        demo::makeDemoHospital(dir.path(), options);
        const auto c = db::Connection::open(dir.path());
        const long long marked =
            c->query("SELECT count(*) FROM Medicare.Medic_DumpCompensable WHERE ifnull(isHMO, 0) <> 0").at(0, 0).toInt64();
        if (QLatin1String(form) != QLatin1String("2")) {
            EXPECT_EQ(marked, 0);
            continue;
        }
        EXPECT_GT(marked, 0);
        // A bill line is marked whole: no copy of a marked line is left unmarked.
        const db::Recordset split = c->query(
            "SELECT IDNum, Code, RevenueID, ifnull(RefNum, ''), ifnull(LocationID, '') FROM "
            "Medicare.Medic_DumpCompensable WHERE RefNum IS NOT NULL OR SlashedDate IS NOT NULL GROUP BY IDNum, "
            "Code, RevenueID, ifnull(RefNum, ''), ifnull(LocationID, '') HAVING min(ifnull(isHMO, 0) <> 0) <> "
            "max(ifnull(isHMO, 0) <> 0)");
        EXPECT_EQ(split.recordCount(), 0) << (split.isEmpty() ? std::string() : split.at(0, 0).toText().toStdString());
    }
}

}  // namespace
