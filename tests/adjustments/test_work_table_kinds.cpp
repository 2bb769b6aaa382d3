// The slashing work table holds a clerk's slashing copy of the bill's items and the manual
// allocation's rows side by side. Every reader and writer of it keeps to its own kind: a slashing
// copy is never taken for an allocation, an allocation never for a slashing, and the clean-ups of
// the one leave the other as it was.

#include <functional>

#include "AdjustmentsFixture.h"
#include "adjustments/AllocationProcedures.h"
#include "adjustments/compensable_store.h"
#include "adjustments/over_medication_store.h"
#include "computation/allocation_store.h"
#include "computation/computation_store.h"
#include "computation/outpatient_store.h"
#include "computation/procedures.h"
#include "platform/db/ClaimStamp.h"
#include "shared/ClaimLookups.h"
#include <gtest/gtest.h>

namespace adjustments_test {
namespace {

// CLERK1's slashing copy of claim 1001 (its six bill lines) beside his manual allocation of
// 600.00 to the pharmacy's D1 and 400.00 to the laboratory's L1; claim 1002 holds an allocation
// alone.
class WorkTableKinds : public testing::Test, public AdjustmentsFixture {
  protected:
    WorkTableKinds() {
        computation::registerProcedures(db().procedures());
        adjustments::registerAllocationAdjustmentProcedures(db().procedures());
        activate(QStringLiteral("CLERK1"));
        db().executeScript(R"(
            INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, LocationID, Amount, Quantity, UserID) VALUES
              ('1001', 'PH', 'D1', '20', 600, 0, 'CLERK1'), ('1001', 'LB', 'L1', '30', 400, 0, 'CLERK1'),
              ('1002', 'LB', 'L1', '30', 900, 0, 'CLERK1');
        )");
    }
    // The claim's allocation rows, each as "revenue code location amount allowed-amount".
    std::string allocations(const QString& idNum = QStringLiteral("1001")) {
        const db::Recordset rs = db().query(
            QStringLiteral("SELECT RevenueID || ' ' || Code || ' ' || LocationID || ' ' || Amount || ' ' || "
                           "ifnull(AmountAllowed, '-') FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? "
                           "AND RefNum IS NULL AND SlashedDate IS NULL ORDER BY RevenueID"),
            {idNum});
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r) out << rs.at(r, 0).toText();
        return out.join(QStringLiteral(" | ")).toStdString();
    }
    int copyRows(const QString& where = QStringLiteral("1 = 1")) {
        return db()
            .query(
                QStringLiteral("SELECT count(*) FROM Medicare.Medic_DumpCompensable WHERE IDNum = '1001' AND "
                               "RefNum IS NOT NULL AND ") +
                where)
            .at(0, 0)
            .toInt();
    }
};

const std::string kAllocated = "LB L1 30 400.0 - | PH D1 20 600.0 -";

// Whether a clerk slashed a claim, and what his slashing lists and rebuilds, come from his copy
// alone: an allocation of his is no slashing.
TEST_F(WorkTableKinds, AnAllocationIsNoSlashing) {
    ASSERT_EQ(allocations(), kAllocated);
    // Slashed: the copy's claim; an allocation alone is not.
    EXPECT_TRUE(adjustments::store::hasCopy(QStringLiteral("1001"), QStringLiteral("CLERK1")));
    EXPECT_FALSE(adjustments::store::hasCopy(QStringLiteral("1002"), QStringLiteral("CLERK1")));
    EXPECT_TRUE(shared::CompensableDumpExists(QStringLiteral("1001")));
    EXPECT_FALSE(shared::CompensableDumpExists(QStringLiteral("1002")));
    EXPECT_TRUE(computation::store::checkCompensable(QStringLiteral("1001"), QStringLiteral("1001")));
    EXPECT_FALSE(computation::store::checkCompensable(QStringLiteral("1002"), QStringLiteral("1002")));
    EXPECT_TRUE(computation::opstore::checkCompensable(QStringLiteral("1001"), QStringLiteral("CLERK1")));
    EXPECT_FALSE(computation::opstore::checkCompensable(QStringLiteral("1002"), QStringLiteral("CLERK1")));
    EXPECT_EQ(
        adjustments::store::copySlashedDate(QStringLiteral("1002"), QStringLiteral("CLERK1")).toStdString(),
        "");

    // An allocation stored before the copy does not give the copy its date.
    db().execute(
        QStringLiteral("UPDATE Medicare.Medic_DumpCompensable SET SlashedDate = '2024-03-06 09:00:00' "
                       "WHERE RefNum IS NOT NULL"));
    db().execute(
        QStringLiteral("UPDATE Medicare.Medic_DumpCompensable SET rowid = -rowid WHERE RefNum IS NULL"));
    EXPECT_EQ(
        adjustments::store::copySlashedDate(QStringLiteral("1001"), QStringLiteral("CLERK1")).toStdString(),
        "2024-03-06 09:00:00");

    // The copy's lists, with a user and without, and the allowances' lists name its six lines.
    for (const db::Params& args : {db::Params{"1001", "CLERK1"}, db::Params{"1001"}}) {
        const db::Recordset copy = db().call(QStringLiteral("Medicare..Medic_GetLoadCompensable"), args);
        EXPECT_EQ(copy.recordCount(), 6) << args.size();
        for (int r = 0; r < copy.recordCount(); ++r) EXPECT_FALSE(copy.at(r, cRefNum).toText().isEmpty());
    }
    EXPECT_EQ(adjustments::overmedication::userItems(QStringLiteral("1001"), QStringLiteral("CLERK1"),
                                                     QStringLiteral("0"))
                  .recordCount(),
              6);
    EXPECT_EQ(adjustments::overmedication::claimItems(QStringLiteral("1001")).recordCount(), 6);

    // The rebuilds make compensable items of the copy's lines only, so the eligible drugs stay
    // the bill's 2,250.00.
    for (const auto& rebuild : std::vector<std::function<void()>>{
             [] { adjustments::store::rebuildForUser(QStringLiteral("1001"), QStringLiteral("CLERK1")); },
             [] { adjustments::store::rebuildClaim(QStringLiteral("1001")); }}) {
        rebuild();
        const db::Recordset items = db().query(QStringLiteral(
            "SELECT count(*), sum(RefNum IS NULL), sum(CASE WHEN Position = '2' THEN Amount END) "
            "FROM Medicare.Medic_Compensable WHERE IDNum = '1001'"));
        EXPECT_EQ(items.at(0, 0).toInt(), 6);
        EXPECT_EQ(items.at(0, 1).toInt(), 0);
        EXPECT_DOUBLE_EQ(items.at(0, 2).toDouble(), 2250);
    }
}

// Every row a slashing window inserts reads as the slashing copy, a bill line stored without a
// reference among them (the window dates each row it makes), in either design of the copy.
TEST_F(WorkTableKinds, EveryRowASlashingInsertsIsOfTheCopy) {
    db().execute(QStringLiteral(
        "INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, Amount, "
        "LocationID) VALUES ('1001', '2024-03-04 08:00:00', NULL, 'LB', 'L1', 1, 700, '30')"));
    for (const bool perUser : {true, false}) {
        SCOPED_TRACE(perUser);
        db().execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable WHERE RefNum IS NOT NULL OR "
                                    "SlashedDate IS NOT NULL"));
        activate(QStringLiteral("CLERK1"), perUser);
        const db::Recordset rows = db().query(QStringLiteral(
            "SELECT count(*), sum(SlashedDate IS NOT NULL), sum(RefNum IS NOT NULL) FROM "
            "Medicare.Medic_DumpCompensable WHERE IDNum = '1001' AND Quantity <> 0"));
        EXPECT_EQ(rows.at(0, 0).toInt(), 7);
        EXPECT_EQ(rows.at(0, 1).toInt(), 7);
        EXPECT_EQ(rows.at(0, 2).toInt(), 7);
        EXPECT_EQ(allocations(), kAllocated);
        EXPECT_EQ(db().call(QStringLiteral("Medicare..Medic_GetLoadCompensable"), {"1001", "CLERK1"})
                      .recordCount(),
                  7);
    }
}

// Each clean-up and save of a slashing leaves the clerk's allocation as it was; the allocation's
// Recompute leaves his slashing copy.
TEST_F(WorkTableKinds, EachKindsCleanUpLeavesTheOther) {
    using Allowance = adjustments::overmedication::AllowanceRow;
    struct Case {
        const char* what;
        std::function<void()> run;
        int copyLeft;  // of the six lines
    };
    const QString claim = QStringLiteral("1001");
    const Case cases[] = {
        {"the third design's Recompute",
         [&] { adjustments::store::deleteCopy(claim, QStringLiteral("CLERK1")); }, 0},
        {"the pharmacy's refresh",
         [&] {
             db::ClaimStamp loaded = db::takeClaimStamp(db(), claim);
             adjustments::store::storeCaseTypeAndRefresh(claim, QStringLiteral("O"), true, claim, loaded,
                                                         QStringLiteral("CLERK1"), false);
         },
         3},
        {"the computation's Refresh, the pharmacy kept",
         [&] { computation::store::deleteDumpCompensable(claim, true); }, 3},
        {"the computation's Refresh", [&] { computation::store::deleteDumpCompensable(claim, false); }, 0},
        {"an opening before a first computation",
         [&] { computation::store::deleteDumpCompensable(claim, false, QStringLiteral("CLERK1")); }, 0},
        {"the computation's slashing again",
         [&] { computation::store::reSlash(claim, QStringLiteral("CLERK1")); }, 0},
        // A bill line stored without a reference is found by an empty one: the allocation of the
        // same item is not that line.
        {"the allowances of the clerk's copy",
         [&] {
             adjustments::overmedication::saveUserAllowances(
                 claim, QStringLiteral("CLERK1"), {Allowance{"D1", "PH", "", "20", 1, 100, false}});
         },
         6},
        {"the allowances of the claim's copy",
         [&] {
             adjustments::overmedication::saveClaimAllowances(
                 claim, {Allowance{"D1", "PH", "", "20", 1, 100, true}});
         },
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable WHERE RefNum IS NOT NULL"));
        activate(QStringLiteral("CLERK1"));
        c.run();
        EXPECT_EQ(allocations(), kAllocated);
        EXPECT_EQ(copyRows(), c.copyLeft);
    }

    // The reverse: the allocation's Recompute removes the allocation and leaves the copy.
    computation::allocation::removeAll(claim, db::claimAllocationDigest(db(), claim));
    EXPECT_EQ(allocations(), "");
    EXPECT_EQ(copyRows(), 6);
    EXPECT_EQ(allocations(QStringLiteral("1002")), "LB L1 30 900.0 -");
}

}  // namespace
}  // namespace adjustments_test
