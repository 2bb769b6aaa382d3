/*
 * Checks the late mark of a claim and the test for an insurer share on the bill, using tables of a
 * SignedIn database. UpdateLateSubmission writes the mark and IsLateSubmission reads it back from
 * the same table, while ComputationInBilling looks at the billing tables instead.
 */
#include "shared/LateSubmission.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

using namespace shared;
using testing_support::SignedIn;

// Blanks are trimmed on writing and on reading, so "  1 " and "1" mean the same row. Three updates
// for two claims therefore leave two rows.
TEST(LateSubmission, MarkIsStoredReadAndReplacedByTrimmedNumber) {
    SignedIn s;
    const LateSubmission late;
    EXPECT_FALSE(late.IsLateSubmission("1"));  // never marked
    late.UpdateLateSubmission("  1 ", true);
    late.UpdateLateSubmission("O'2", true);
    EXPECT_TRUE(late.IsLateSubmission("1"));
    EXPECT_TRUE(late.IsLateSubmission(" O'2 "));
    late.UpdateLateSubmission("1", false);
    EXPECT_FALSE(late.IsLateSubmission("1"));
    const auto rows =
        s.db().query("SELECT IDNum, LateSubmission FROM Medicare.tbMedLateSubmission ORDER BY IDNum");
    ASSERT_EQ(rows.recordCount(), 2);  // one row per claim, replaced in place
    // Ordered by number, row 0 is claim 1: clearing the mark stores 0 and keeps the row.
    EXPECT_EQ(rows.at(0, "LateSubmission").toInt(), 0);
}

// The stored value must equal 1 as a number: 1.0 counts, 2 does not, and text such as 'yes' reads
// as not late without raising an error.
TEST(LateSubmission, OnlyTheNumberOneIsLate) {
    SignedIn s;
    s.db().execute(
        "INSERT INTO Medicare.tbMedLateSubmission (IDNum, LateSubmission) VALUES "
        "('A', 1), ('B', 0), ('C', 2), ('D', 1.0), ('E', 'yes')");
    const LateSubmission late;
    EXPECT_TRUE(late.IsLateSubmission("A"));
    EXPECT_FALSE(late.IsLateSubmission("B"));
    EXPECT_FALSE(late.IsLateSubmission("C"));
    EXPECT_TRUE(late.IsLateSubmission("D"));
    EXPECT_FALSE(late.IsLateSubmission("E"));
}

// A line with RevenueID SS counts, a PH line alone does not. Claim 3B has its line in the
// out-patient table only and is found there too.
TEST(LateSubmission, ComputationInBillingWhenTheInsurerShareIsOnTheBill) {
    SignedIn s;
    auto& c = s.db();
    c.execute(
        "INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, Amount) VALUES ('1', 'SS', -500), "
        "('2', 'PH', 100)");
    c.execute("INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, Amount) VALUES ('3B', 'SS', -80)");
    const LateSubmission late;
    EXPECT_TRUE(late.ComputationInBilling(" 1 "));
    EXPECT_FALSE(late.ComputationInBilling("2"));
    EXPECT_TRUE(late.ComputationInBilling("3B"));
    EXPECT_FALSE(late.ComputationInBilling("NOSUCH"));
}

// Both failures are db::DbError, but where() differs: reading the mark adds a second part to the
// name, the billing check does not.
TEST(LateSubmission, ErrorsNameWhereTheyWereMet) {
    SignedIn s;
    const LateSubmission late;
    s.db().execute("DROP TABLE Medicare.tbMedLateSubmission");
    try {
        late.IsLateSubmission("1");
        FAIL() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.where(), "LateSubmission.LateSubmission");
        EXPECT_TRUE(e.message().contains("tbMedLateSubmission"));
    }
    EXPECT_THROW(late.UpdateLateSubmission("1", true), db::DbError);
    s.db().execute("DROP TABLE Billing.tbBillDailyBill");
    try {
        late.ComputationInBilling("1");
        FAIL() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.where(), "LateSubmission");
    }
}
