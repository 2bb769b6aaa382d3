/*
 * Checks the functions that write the action log and those that look up user names, initials, menu
 * rights and report descriptions. Each test makes its own SignedIn, which supplies the database
 * and the signed-in user CLERK1. The functions are given no connection, so the tests prepare and
 * read back their rows through the one that SignedIn holds.
 */
#include "shared/ActionLog.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

using namespace shared;
using testing_support::SignedIn;

TEST(ActionLog, WritesOneRowWithCodeTextAndServerTime) {
    SignedIn s;
    WriteLog("CLERK1", "Open Payment Entry");
    WriteLog("CLERK1", "Adm#: 000123 - Click for Denied as 1 (O'BRIEN's claim)");
    const auto rs = s.db().query("SELECT * FROM Medicare.tbMedLogs ORDER BY rowid");
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.columnCount(), 3);
    EXPECT_EQ(rs.at(0, 0).toText(), "CLERK1");
    EXPECT_EQ(rs.at(0, 1).toText(), "Open Payment Entry");
    EXPECT_EQ(rs.at(0, 2).toDateTime(), testing_support::fixedNow());
    EXPECT_EQ(rs.at(1, 1).toText(), "Adm#: 000123 - Click for Denied as 1 (O'BRIEN's claim)");
}

TEST(ActionLog, UserLookups) {
    SignedIn s;
    EXPECT_EQ(GetUserName("CLERK1"), "JUAN DELA CRUZ");
    EXPECT_EQ(GetUserName("NOBODY"), "");
    EXPECT_EQ(GetUserName("X' OR '1'='1"), "");
    EXPECT_EQ(GetUserInitial(), "JDC");
    // A NULL initial has to come back as empty text, the same as GetUserName gives for an unknown
    // user.
    s.db().execute("UPDATE Password.tbPasswordMaster SET Initial = NULL");
    EXPECT_EQ(GetUserInitial(), "");
}

TEST(ActionLog, MenuRightNeedsAGrantedRowOfTheSignedInUser) {
    SignedIn s;
    EXPECT_FALSE(HasMenuRight("211"));
    // Each row fails for one reason: the first belongs to CLERK1 but has status 0, the second is
    // granted but belongs to another user.
    s.db().execute("INSERT INTO Medicare.tbMedUserSetting VALUES ('CLERK1', '211', 0), ('OTHER', '212', 1)");
    EXPECT_FALSE(HasMenuRight("211"));
    EXPECT_FALSE(HasMenuRight("212"));
    s.db().execute("UPDATE Medicare.tbMedUserSetting SET status = 1");
    EXPECT_TRUE(HasMenuRight("211"));
}

TEST(ActionLog, ReportDescription) {
    SignedIn s;
    // No row at all gives "0", while a row with both texts NULL gives "0-0" below: each missing
    // text becomes 0 before the two are joined by a hyphen.
    EXPECT_EQ(GetReportDescription("7"), "0");
    s.db().execute(
        "INSERT INTO Medicare.tbReportsDescription VALUES ('7', NULL, NULL), "
        "('8', 'Claims Summary', 'Claims filed by month')");
    EXPECT_EQ(GetReportDescription("7"), "0-0");
    // The value inserted last comes first in the result, so the order is the reverse of the
    // columns.
    EXPECT_EQ(GetReportDescription("8"), "Claims filed by month-Claims Summary");
}
