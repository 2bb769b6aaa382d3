/*
 * Checks the shared AdditionalClass object, which stores petty cash vouchers and doctor payments,
 * reads and changes membership types, fetches supervisor passwords and purges claims. Each test
 * inserts its rows through the fixture's connection, calls the object and reads the tables back
 * with plain queries. The object is one instance for all callers and keeps the result of its last
 * look-up or payment in getters such as PHICCode and LastError. The tests therefore also check
 * that a look-up without a result clears what the one before it left.
 */
#include "platform/hospital/PasswordScrambler.h"
#include "shared/AdditionalClass.h"
#include "shared/AppContext.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

using shared::AdditionalClass;
using testing_support::SignedIn;

namespace {

struct AdditionalClassTest : ::testing::Test {
    // This stays the first member: members are initialised in the order they are declared, and c
    // is bound to the database this one holds.
    SignedIn fixture;
    db::Connection& c = fixture.db();
    AdditionalClass& ac = AdditionalClass::instance();

    void addDoctor(const QString& idNum, const QString& doc) {
        c.execute("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode) VALUES (?, ?)", {idNum, doc});
    }
    db::Recordset doctor(const QString& idNum, const QString& doc) {
        return c.query("SELECT * FROM Medicare.tbMedDoctors WHERE IDNum = ? AND DocCode = ?", {idNum, doc});
    }
    // The table name is joined into the text because a statement cannot bind a name as a
    // parameter, so pass literals here and no outside input.
    int count(const QString& table) { return c.query("SELECT count(*) FROM " + table).at(0, 0).toInt(); }
};

}  // namespace

TEST_F(AdditionalClassTest, IsOneSharedInstance) { EXPECT_EQ(&AdditionalClass::instance(), &ac); }

TEST_F(AdditionalClassTest, PettyCashVoucherIsStoredTrimmedAndReplacedOnTheNextSave) {
    // Every text has blanks around it, to show that they are trimmed before storing, and the date
    // is given month first: 03/05/2014 is stored as 2014-03-05. The apostrophe has to survive as
    // data.
    ac.InsertPettycash(" 1001 ", "  OR123 ", "03/05/2014", " REFUND ", " ENTRY O'NEIL ");
    db::Recordset rs = c.query("SELECT * FROM Medicare.tbMedPettyCash");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs["IDNum"].toText(), "1001");
    EXPECT_EQ(rs["ORNumber"].toText(), "OR123");
    EXPECT_EQ(rs["DatePaid"].toText(), "2014-03-05 00:00:00");
    EXPECT_EQ(rs["PaymentFor"].toText(), "REFUND");
    EXPECT_EQ(rs["Entry"].toText(), "ENTRY O'NEIL");

    // The same claim number again, this time without blanks: the row count stays 1, so the claim
    // number decides which voucher is replaced. The empty date must overwrite the earlier one with
    // NULL, not leave it standing.
    ac.InsertPettycash("1001", "OR200", "", "REFUND", "");
    rs = c.query("SELECT * FROM Medicare.tbMedPettyCash");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs["ORNumber"].toText(), "OR200");
    EXPECT_TRUE(rs["DatePaid"].isNull());
}

TEST_F(AdditionalClassTest, PettyCashVoucherWithoutClaimOrWithABadDateIsRefused) {
    // Month 13 and a blank claim number are both reported by an exception, and the count
    // afterwards shows that neither call left a row behind.
    EXPECT_THROW(ac.InsertPettycash("1001", "OR1", "13/45/2014", "x", "y"), db::DbError);
    EXPECT_THROW(ac.InsertPettycash("  ", "OR1", "03/05/2014", "x", "y"), db::DbError);
    EXPECT_EQ(count("Medicare.tbMedPettyCash"), 0);
}

TEST_F(AdditionalClassTest, DoctorPaymentIsPostedWithPlainAmounts) {
    addDoctor("1001", "D1");
    // A second doctor on the same claim shows that the update matches claim and doctor together:
    // D2 must still have no payment at the end.
    addDoctor("1001", "D2");
    EXPECT_TRUE(ac.SavePaymentDoctor("1001", "OR9", "D1", 1234.5, "03/05/2014", 0, 1234.5, "CLERK1"));
    EXPECT_TRUE(ac.LastError().isEmpty());
    db::Recordset rs = doctor("1001", "D1");
    EXPECT_EQ(rs["OrNumber"].toText(), "OR9");
    EXPECT_DOUBLE_EQ(rs["Payment"].toDouble(), 1234.5);
    EXPECT_EQ(rs["DatePaid"].toText(), "2014-03-05 00:00:00");
    EXPECT_DOUBLE_EQ(rs["WTax"].toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(rs["Net"].toDouble(), 1234.5);
    EXPECT_TRUE(doctor("1001", "D2")["Payment"].isNull());
    // Only the doctor's row: the payment record is kept at one site alone.
    EXPECT_EQ(count("Medicare.tbMedDoctorPFPayment"), 0);
}

TEST_F(AdditionalClassTest, DoctorPaymentAtTheSiteThatKeepsARecordWritesBoth) {
    // The site code is read from the shared settings and decides whether the payment record is
    // written too, so it has to be set before the call.
    fixture.context().settings.SiteCode = "DORQA";
    addDoctor("1001", "D1");
    EXPECT_TRUE(ac.SavePaymentDoctor("1001", "OR9", "D1", 1000, "03/05/2014", 100, 900, " CLERK1 "));
    const db::Recordset rs = c.query("SELECT * FROM Medicare.tbMedDoctorPFPayment");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs["IDNum"].toText(), "1001");
    EXPECT_EQ(rs["DocCode"].toText(), "D1");
    // The user was passed as " CLERK1 " and is stored trimmed.
    EXPECT_EQ(rs["UserID"].toText(), "CLERK1");
    EXPECT_DOUBLE_EQ(rs["Amount"].toDouble(), 1000.0);
    EXPECT_EQ(rs["ORNumber"].toText(), "OR9");
    EXPECT_FALSE(rs["PaymentDate"].isNull());
}

TEST_F(AdditionalClassTest, DoctorPaymentIsAllOrNothingAndSaysWhenNothingWasStored) {
    fixture.context().settings.SiteCode = "DORQA";
    addDoctor("1001", "D1");
    // A doctor the claim does not have: nothing matched, nothing stored, and it says so.
    EXPECT_FALSE(ac.SavePaymentDoctor("1001", "OR9", "D7", 500, "03/05/2014", 0, 500, "CLERK1"));
    // The error text names the doctor code that matched no row, so the user can tell which entry
    // was wrong.
    EXPECT_TRUE(ac.LastError().contains("D7"));
    EXPECT_EQ(count("Medicare.tbMedDoctorPFPayment"), 0);

    // The second statement fails: the first is undone with it.
    c.execute("DROP TABLE Medicare.tbMedDoctorPFPayment");
    EXPECT_FALSE(ac.SavePaymentDoctor("1001", "OR9", "D1", 500, "03/05/2014", 0, 500, "CLERK1"));
    EXPECT_FALSE(ac.LastError().isEmpty());
    // D1 is on the claim, so this time the update did find its row. NULL in both columns therefore
    // shows that it was rolled back, not that it matched nothing.
    EXPECT_TRUE(doctor("1001", "D1")["Payment"].isNull());
    EXPECT_TRUE(doctor("1001", "D1")["OrNumber"].isNull());

    // A date that is no date is a failure, not a payment without a date.
    fixture.context().settings.SiteCode = "ZQ";
    // The payment record's table is gone by now, but this site code does not write to it, so the
    // failure can come only from the date: February has no 30th.
    EXPECT_FALSE(ac.SavePaymentDoctor("1001", "OR9", "D1", 500, "02/30/2014", 0, 500, "CLERK1"));
    EXPECT_TRUE(doctor("1001", "D1")["Payment"].isNull());
    // Nor is a payment stored without its day, which every summary reads it on.
    EXPECT_FALSE(ac.SavePaymentDoctor("1001", "OR9", "D1", 500, " ", 0, 500, "CLERK1"));
    EXPECT_TRUE(ac.LastError().contains("day"));
    EXPECT_TRUE(doctor("1001", "D1")["Payment"].isNull());
}

TEST_F(AdditionalClassTest, MembershipTypeOfAnAdmissionIsReadAndChanged) {
    c.execute("INSERT INTO Medicare.tbAdmPHICTable (PHICCode, PHICDescription) VALUES ('S', 'SSS MEMBER')");
    c.execute("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, MedicareType) VALUES ('1001', 'H1', 'S')");
    // The out-patient number is stored in another table than the admission 1001, and starts
    // without a membership type.
    c.execute("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum) VALUES ('2001B', 'H1')");
    ASSERT_TRUE(ac.GetMedicareType("1001"));
    EXPECT_EQ(ac.PHICCode(), "S");
    EXPECT_EQ(ac.PHICDescription(), "SSS MEMBER");

    EXPECT_FALSE(ac.GetMedicareType("2001B"));
    // The look-up just before found "S". A look-up that finds nothing must empty both values, or
    // the caller would show the previous patient's membership.
    EXPECT_EQ(ac.PHICCode(), "");
    EXPECT_EQ(ac.PHICDescription(), "");

    // The change has to reach the out-patient table, as the look-up that follows reads the type
    // back from there.
    ac.UpdateMedicareType("2001B", "S");
    ASSERT_TRUE(ac.GetMedicareType("2001B"));
    EXPECT_EQ(ac.PHICDescription(), "SSS MEMBER");
    EXPECT_EQ(c.query("SELECT MedicareType FROM Patient_Data.tbPatient").at(0, 0).toText(), "S");
}

TEST_F(AdditionalClassTest, PasswordOfASupervisorAndNoStaleOneForAnybodyElse) {
    SignedIn::addUser(c, "SUPER1", "o'neil", "8", "A", "S");
    // HEAD1 has the same "A" and "S" as SUPER1 but "46" in place of "8", and is turned down below,
    // so the two letters alone do not make a supervisor.
    SignedIn::addUser(c, "HEAD1", "head1", "46", "A", "S");
    // The successful look-up comes first on purpose: the loop then starts with a code and a
    // password in the shared object that must be cleared.
    ac.GetPassword("SUPER1");
    EXPECT_EQ(ac.GetUserCode(), "SUPER1");
    EXPECT_EQ(ac.GetUserPassword(), "o'neil");
    for (const char* other : {"CLERK1", "HEAD1", "SUPER1' OR '1'='1"}) {
        ac.GetPassword(other);
        EXPECT_EQ(ac.GetUserCode(), "") << other;
        EXPECT_EQ(ac.GetUserPassword(), "") << other;
    }
}

TEST_F(AdditionalClassTest, PurgeDeletesOnlyAMarkedClaimWithAllItsRowsAndLogsWhoDidIt) {
    // Both claims get one row in each of five tables and differ only in ForPurging, so whatever is
    // deleted from one and kept for the other is down to that mark.
    for (const char* id : {"1001", "1002"}) {
        c.execute("INSERT INTO Medicare.tbMedPatient (IDNum, ForPurging) VALUES (?, ?)",
                  {id, QString(id) == "1001" ? "1" : "0"});
        addDoctor(id, "D1");
        c.execute("INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, Amount) VALUES (?, 'OR1', 10)", {id});
        ac.InsertPettycash(id, "OR1", "", "", "");
        c.execute("INSERT INTO Medicare.Medic_Compensable (IDNum, Code, IsCompensable) VALUES (?, 'M1', 1)",
                  {id});
    }
    ac.PurgeData("1001");
    ac.PurgeData("1002");  // not marked: left alone
    for (const char* table : {"Medicare.tbMedPatient", "Medicare.tbMedDoctors", "Medicare.tbMedPayment",
                              "Medicare.tbMedPettyCash", "Medicare.Medic_Compensable"}) {
        const db::Recordset rs = c.query(QString("SELECT IDNum FROM %1").arg(table));
        // Two rows went into each table, so one row left, with number 1002, shows both that the
        // marked claim is gone and that the other was not touched.
        ASSERT_EQ(rs.recordCount(), 1) << table;
        EXPECT_EQ(rs.at(0, 0).toText(), "1002") << table;
    }
    const db::Recordset log = c.query("SELECT * FROM Medicare.tbMedLogs");
    // There were two calls but there is one log row: the claim that was not marked is not logged.
    // PurgeData is given just the claim number, so CLERK1 comes from the signed-in user.
    ASSERT_EQ(log.recordCount(), 1);
    EXPECT_EQ(log["EmployeeID"].toText(), "CLERK1");
    EXPECT_TRUE(log["Action"].toText().contains("1001"));
}
