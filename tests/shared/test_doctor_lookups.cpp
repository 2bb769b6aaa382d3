/*
 * Checks the functions that look up a doctor's fees, catalogue entries and rates, using rows
 * inserted into a SignedIn database. Some return their result, while LoadDoctorMedicarePF and
 * LoadDoctorRates write theirs into the state of the signed-in context, where the tests read it
 * after the call. The form totals build up over several calls on that one state, so the order of
 * those calls matters.
 */
#include "shared/DoctorLookups.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

using namespace shared;
using testing_support::SignedIn;

namespace {

// Either fee may be db::Value(), stored as null. A null actual fee makes GetDoctorPF turn to the
// bill, and a null insurer share reads as 0.
void claimDoctor(db::Connection& c, const QString& idNum, const QString& code, const char* type,
                 const db::Value& actual, const db::Value& medicare) {
    c.execute(
        "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) VALUES (?, ?, ?, "
        "?, ?)",
        {idNum, code, type, actual, medicare});
}

// The optional columns are db::Value so that a test can store null, empty text or blanks; for the
// accreditation number the three must have the same effect.
void catalogueDoctor(db::Connection& c, const QString& id, const db::Value& pmcc,
                     const db::Value& accreditation, const db::Value& expiry, const db::Value& group) {
    c.execute(
        "INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, PMCC, DodaRuzudeNum, PHICExpireDate, "
        "PHICClaimGroup) VALUES (?, 'SANTOS', ?, ?, ?, ?)",
        {id, pmcc, accreditation, expiry, group});
}

}  // namespace

// Kind 1 asks for the actual fee; the other kinds tried here, 0, 2 and 7, give the insurer's
// share.
TEST(DoctorLookups, FeeOfADoctorByKindRecordedOrBilled) {
    SignedIn s;
    auto& c = s.db();
    claimDoctor(c, "1000001", "1001", "P", 3000.123456, 1200);
    claimDoctor(c, "1000001", "O'2", "S", 15000, db::Value());
    claimDoctor(c, "1000002", "1001", "P", db::Value(), 800);
    // Without a recorded fee, the actual fee is what the hospital billed for the doctor.
    c.execute(
        "INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Amount) VALUES "
        "('1000002', 'FD', '1001', 1000), ('1000002', 'FD', '1001', 500), ('1000003', 'FD', '1001', 700)");

    struct Case {
        const char* idNum;
        const char* doctor;
        int kind;
        double fee;
    };
    // 3000.123456 comes back with four decimals as 3000.1235. Claim 1000002 has a null fee and two
    // bill lines, 1000 + 500 = 1500. Claim 1000003 has no fee row at all, yet its bill line still
    // gives 700, with an insurer share of 0.
    const Case cases[] = {
        {"1000001", "1001", 1, 3000.1235}, {"1000001", "1001", 2, 1200}, {"1000001", "1001", 0, 1200},
        {"1000001", "1001", 7, 1200},      {"1000001", "O'2", 1, 15000}, {"1000001", "O'2", 2, 0},
        {"1000002", "1001", 1, 1500},      {"1000002", "1001", 2, 800},  {"1000003", "1001", 1, 700},
        {"1000003", "1001", 2, 0},         {"1000001", "9999", 1, 0},    {"1000001", "9999", 2, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 kind %3").arg(k.idNum, k.doctor).arg(k.kind).toStdString());
        EXPECT_DOUBLE_EQ(GetDoctorPF(k.idNum, k.doctor, k.kind), k.fee);
    }
}

// A call replaces the fee of one type and then sums the total from the stored fees: first 1200,
// then 1200 + 5000 = 6200. Adding to a running total instead would count a doctor twice when
// loaded again.
TEST(DoctorLookups, FormTwoFeesKeepTheOtherTypesAndAlwaysSumTheTotal) {
    SignedIn s;
    auto& c = s.db();
    claimDoctor(c, "1000001", "1001", "P", 3000, 1200);
    claimDoctor(c, "1000001", "1002", "S", 20000, 5000);
    claimDoctor(c, "1000001", "1003", "A", 6000, db::Value());
    claimDoctor(c, "1000009", "1004", "A", 1, 999);
    auto& st = s.context().state;
    // LoadDoctorMedicarePF takes no claim number and uses this one, so it must be set before the
    // first call.
    st.CurrentIdNum = "1000001";

    LoadDoctorMedicarePF("1001", "P");
    EXPECT_DOUBLE_EQ(st.Form2PhysicianPF, 1200);
    EXPECT_DOUBLE_EQ(st.Form2TotalPF, 1200);
    LoadDoctorMedicarePF("1002", "S");
    EXPECT_DOUBLE_EQ(st.Form2PhysicianPF, 1200);
    EXPECT_DOUBLE_EQ(st.Form2SurgeonPF, 5000);
    EXPECT_DOUBLE_EQ(st.Form2TotalPF, 6200);

    // Another claim's doctor, or an unknown type, stores nothing; the total is summed again.
    st.Form2AnesthesiologistPF = 50;
    // The 50 put in by hand stays and enters the sum: 1200 + 5000 + 50 = 6250.
    LoadDoctorMedicarePF("1004", "A");
    EXPECT_DOUBLE_EQ(st.Form2AnesthesiologistPF, 50);
    EXPECT_DOUBLE_EQ(st.Form2TotalPF, 6250);
    LoadDoctorMedicarePF("1001", "X");
    EXPECT_DOUBLE_EQ(st.Form2TotalPF, 6250);
    // A row with a null share is not the same as no row: it overwrites the 50 with 0, which brings
    // the total back to 6200.
    LoadDoctorMedicarePF("1003", "A");  // a doctor without an insurer fee has 0
    EXPECT_DOUBLE_EQ(st.Form2AnesthesiologistPF, 0);
    EXPECT_DOUBLE_EQ(st.Form2TotalPF, 6200);
}

// The expiry date needs both an accreditation number and a real date, and comes out as
// month/day/year: 2015-03-05 becomes 03/05/2015. The other two lookups do not depend on
// accreditation, as 1005 and 1007 show.
TEST(DoctorLookups, CatalogueEntriesOfADoctor) {
    SignedIn s;
    auto& c = s.db();
    catalogueDoctor(c, "1001", "IM", "1101-0000001-1", "2015-03-05 00:00:00", "2");
    catalogueDoctor(c, "1002", db::Value(), "", "2015-03-05 00:00:00", db::Value());
    catalogueDoctor(c, "1003", "GP", "1101-0000003-1", db::Value(), "1");
    catalogueDoctor(c, "1004", "GP", "1101-0000004-1", "  /  /    ", "1");
    catalogueDoctor(c, "1005", "GP", db::Value(), "2016-01-31 00:00:00", "1");
    catalogueDoctor(c, "O'6", "SURG", "1101-0000006-1", "2016-12-01 00:00:00", "2");
    catalogueDoctor(c, "1007", "GP", "   ", "2016-01-31 00:00:00", "1");
    catalogueDoctor(c, "1008", "GP", "1101-0000008-1", "  /  /", "1");

    // Expected results for one id. An empty string stands for an unknown doctor as well as for a
    // missing entry.
    struct Case {
        const char* id;
        const char* pmcc;
        const char* expiry;
        const char* group;
    };
    const Case cases[] = {
        {"1001", "IM", "03/05/2015", "2"},
        {" 1001 ", "", "", "2"},  // only the claim group trims the id
        {"1002", "", "", ""},     // not accredited
        {"1003", "GP", "", "1"},  // no expiry date
        {"1004", "GP", "", "1"},  // the empty date mask of the old doctor file
        {"1005", "GP", "", "1"},
        {"O'6", "SURG", "12/01/2016", "2"},
        {"1007", "GP", "", "1"},  // an accreditation number of blanks is none
        {"1008", "GP", "", "1"},  // the date mask without its trailing blanks
        {"9999", "", "", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        EXPECT_EQ(GetDoctorPMCC(k.id), k.pmcc);
        EXPECT_EQ(GetDoctorPHICExpiry(k.id), k.expiry);
        EXPECT_EQ(GetDoctorClaimGroup(k.id), k.group);
    }
}

// Blanks around both arguments are dropped and the letter case of the second is ignored, so " 2 "
// and " o " find the row of '2' and 'O'.
TEST(DoctorLookups, DoctorRatesAreLoadedWholeOrCleared) {
    SignedIn s;
    auto& c = s.db();
    // The null in the second row is its SurgeonBelow500 rate and makes that row unreadable as a
    // whole.
    c.execute(
        "INSERT INTO Medicare.tbMedDoctorRates VALUES ('2', 'O', 3600, 500, 120, 160, 48, 64), "
        "('1', 'I', 3600, 400, NULL, 120, 32, 48)");
    auto& st = s.context().state;

    EXPECT_TRUE(LoadDoctorRates(" 2 ", " o "));
    EXPECT_DOUBLE_EQ(st.MaxDailyVisit, 3600);
    EXPECT_DOUBLE_EQ(st.DailyVisit, 500);
    EXPECT_DOUBLE_EQ(st.SurgeonBelow500, 120);
    EXPECT_DOUBLE_EQ(st.SurgeonUp500, 160);
    EXPECT_DOUBLE_EQ(st.AnesBelow500, 48);
    EXPECT_DOUBLE_EQ(st.AnesUp500, 64);

    // Captures the state by reference, so it sees the values at the time of the call.
    const auto allZero = [&] {
        return st.MaxDailyVisit == 0 && st.DailyVisit == 0 && st.SurgeonBelow500 == 0 &&
               st.SurgeonUp500 == 0 && st.AnesBelow500 == 0 && st.AnesUp500 == 0;
    };
    // Without a matching row the result is false and the rates loaded before are zeroed, so they
    // cannot be taken for those of the new request.
    EXPECT_FALSE(LoadDoctorRates("2", "D"));
    EXPECT_TRUE(allZero());

    // A rate that cannot be read fails the load and leaves none of the group's rates behind.
    ASSERT_TRUE(LoadDoctorRates("2", "O"));
    // The rates were filled again just before, so the zeros must come from the failed load. Even
    // 3600 and 400, which stand before the null, do not remain.
    EXPECT_THROW(LoadDoctorRates("1", "I"), db::DbError);
    EXPECT_TRUE(allZero());

    c.execute("DROP TABLE Medicare.tbMedDoctorRates");
    c.execute("DROP TABLE Medicare.tbMedDoctors");
    // A missing table raises an error, whereas a missing row merely gives false or 0.
    EXPECT_THROW(LoadDoctorRates("2", "O"), db::DbError);
    EXPECT_THROW(GetDoctorPF("1000001", "1001", 1), db::DbError);
}
