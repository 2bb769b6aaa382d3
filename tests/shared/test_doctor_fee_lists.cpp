/*
 * Runs the physician, cardiologist and anesthesiologist fee lists against the database of a
 * SignedIn fixture. The tests insert fee rows, give a list its claim number with setIdNum, call
 * that list's own loader and then read the rows by an index that starts at 1. The lists are
 * reached through instance(), so one object serves test after test while the database is set up
 * anew; the claim number has to be set and the load done before the rows mean anything. Checks
 * that hold for the three kinds alike loop over one table of kinds.
 */
#include <functional>
#include <stdexcept>

#include "shared/AppContext.h"
#include "shared/clsAnesthesiologist.h"
#include "shared/clsCardiologist.h"
#include "shared/clsPhysician.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

using namespace shared;
using testing_support::SignedIn;

namespace {

// The three lists behind one interface: the kind letter, the name errors carry, the list and
// its loader.
struct Kind {
    // Stored as DocType in the inserted rows and passed as the second argument of
    // Medic_DoctorInfo.
    const char* letter;
    // Expected from DbError::where() when the loader fails.
    const char* source;
    std::function<DoctorFeeList&()> list;
    // Wrapped in a function because the three classes name their loaders differently.
    std::function<bool()> load;
};

// The list lambdas spell out a reference as return type: a deduced type would drop the reference
// and yield a copy instead of the shared list.
const Kind kKinds[] = {
    {"P", "Physician", []() -> DoctorFeeList& { return clsPhysician::instance(); },
     [] { return clsPhysician::instance().LoadPhysicianInfo(); }},
    {"C", "Cardiologist", []() -> DoctorFeeList& { return clsCardiologist::instance(); },
     [] { return clsCardiologist::instance().LoadCardioInfo(); }},
    {"A", "Anesthesiologist", []() -> DoctorFeeList& { return clsAnesthesiologist::instance(); },
     [] { return clsAnesthesiologist::instance().LoadAnesInfo(); }},
};

// Doctors 1001.. with names, tax and accreditation numbers; n doctors of a kind on a claim, in
// the order given, with fees that tell them apart.
void addDoctors(db::Connection& c, const QString& idNum, const char* kind, int n, int firstCode = 1001) {
    // Doctor i gets the code firstCode + i, the date March 1 + i, the fee 1000 * (i + 1) and the
    // insurer share 400 * (i + 1), so the third has 3000 and 1200. The day of the month limits n
    // to 31.
    for (int i = 0; i < n; ++i) {
        const QString code = QString::number(firstCode + i);
        c.execute(
            "INSERT OR IGNORE INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, MiddleName, "
            "DodaRuzudeNum, TinNumber) VALUES (?, ?, 'ANA', 'CRUZ', ?, ?)",
            {code, "DOCTOR" + code, "1101-" + code, "TIN-" + code});
        c.execute(
            "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ServicePerformed, DatePerformed, "
            "ActualPF, MedicarePF) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {idNum, code, kind, "SERVICE " + code, QDate(2014, 3, 1 + i), 1000.0 * (i + 1), 400.0 * (i + 1)});
    }
}

}  // namespace

// Claim O'1 holds three doctors of the kind under test and one of another kind, so a count of 4
// would mean the kind was not filtered. The apostrophe shows that the claim number gets through to
// the query whole.
TEST(DoctorFeeLists, EachKindLoadsItsOwnDoctorsInOrder) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.source);
        SignedIn s;
        auto& c = s.db();
        addDoctors(c, "O'1", k.letter, 2);
        // The QString makes this a comparison of text; two char pointers would be compared by
        // address.
        addDoctors(c, "O'1", k.letter == QString("P") ? "S" : "P", 1, 2001);  // another kind on the claim
        c.execute(
            "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) "
            "VALUES ('O''1', '9999', ?, 500, 700)",
            {k.letter});  // not in the catalogue; insurer share above the fee
        DoctorFeeList& list = k.list();
        // Rows in the database do not reach the list until its loader runs.
        EXPECT_EQ(list.count(), 0);

        list.setIdNum("O'1");
        ASSERT_TRUE(k.load());
        ASSERT_EQ(list.count(), 3);
        EXPECT_EQ(list.DocCode(1), "1001");
        EXPECT_EQ(list.DocName(1), "DOCTOR1001, ANA CRUZ");
        EXPECT_EQ(list.ServicePerformed(1), "SERVICE 1001");
        EXPECT_EQ(list.DatePeformed(1), QDateTime(QDate(2014, 3, 1), QTime(0, 0)));
        EXPECT_DOUBLE_EQ(list.ActualPF(1), 1000);
        EXPECT_DOUBLE_EQ(list.MedicarePF(1), 400);
        // The patient's part is the fee less the insurer's share: 1000 - 400 = 600.
        EXPECT_DOUBLE_EQ(list.PatientPF(1), 600);
        EXPECT_EQ(list.TinNumber(1), "TIN-1001");
        EXPECT_EQ(list.PHICNumber(1), "1101-1001");
        EXPECT_EQ(list.DocCode(2), "1002");
        EXPECT_DOUBLE_EQ(list.ActualPF(2), 2000);
        // A doctor missing from the catalogue, without a date, whose fee is all the insurer's.
        EXPECT_EQ(list.DocCode(3), "9999");
        EXPECT_EQ(list.DocName(3), "");
        EXPECT_FALSE(list.DatePeformed(3).isValid());
        // 500 - 700 would be -200; the patient's part stops at 0.
        EXPECT_DOUBLE_EQ(list.PatientPF(3), 0);
        // Slot 0 is never written; past the rows the slots read empty.
        EXPECT_EQ(list.DocName(0), "");
        EXPECT_DOUBLE_EQ(list.ActualPF(0), 0);
        // Three rows are loaded, yet slot 5 can be read and 6 is the first to throw: a short list
        // still offers five slots.
        EXPECT_EQ(list.DocCode(5), "");
        EXPECT_THROW(list.DocName(6), std::out_of_range);
        EXPECT_THROW(list.DocName(-1), std::out_of_range);
    }
}

// The rank is a digit after the kind letter, and the letter counts in either case, so P, p2 and P3
// belong to the physicians.
TEST(DoctorFeeLists, ADoctorsRankWithinTheKindKeepsHimInTheListInRankOrder) {
    SignedIn s;
    auto& c = s.db();
    const auto doctor = [&](const char* code, const char* type) {
        c.execute(
            "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) "
            "VALUES ('1000001', ?, ?, 100, 40)",
            {code, type});
    };
    // Inserted as third, first, second, so that the order of insertion cannot pass for the order
    // of rank.
    doctor("1003", "P3");
    doctor("1001", "P");
    doctor("1010", "S");
    doctor("1002", "p2");
    doctor("1011", "PX");  // not a rank
    doctor("1020", "C2");
    auto& list = clsPhysician::instance();
    list.setIdNum("1000001");
    ASSERT_TRUE(list.LoadPhysicianInfo());
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.DocCode(1), "1001");
    EXPECT_EQ(list.DocCode(2), "1002");
    EXPECT_EQ(list.DocCode(3), "1003");

    // The same claim read by another list: C2 qualifies although no doctor has a plain C.
    auto& cardiologists = clsCardiologist::instance();
    cardiologists.setIdNum("1000001");
    ASSERT_TRUE(cardiologists.LoadCardioInfo());
    EXPECT_EQ(cardiologists.count(), 1);
    EXPECT_EQ(cardiologists.DocCode(1), "1020");
}

// Seven rows go beyond the five slots of a short list, and the upper bound moves with them: 7 is
// readable, 8 throws. The seventh insurer share is 400 * 7 = 2800.
TEST(DoctorFeeLists, MoreThanFiveDoctorsAllLoad) {
    SignedIn s;
    addDoctors(s.db(), "1000001", "P", 7);
    auto& list = shared::clsPhysician::instance();
    list.setIdNum("1000001");
    ASSERT_TRUE(list.LoadPhysicianInfo());
    EXPECT_EQ(list.count(), 7);
    EXPECT_EQ(list.DocCode(6), "1006");
    EXPECT_EQ(list.DocCode(7), "1007");
    EXPECT_DOUBLE_EQ(list.MedicarePF(7), 2800);
    EXPECT_THROW(list.DocCode(8), std::out_of_range);
}

// The second claim has two doctors after the first had four, so slots 3 and 4 would still show the
// old ones if a load merely wrote over the slots it needs.
TEST(DoctorFeeLists, ANewClaimNeverShowsThePreviousClaimsDoctors) {
    SignedIn s;
    auto& c = s.db();
    addDoctors(c, "1000001", "A", 4);
    addDoctors(c, "1000002", "A", 2, 3001);
    auto& list = shared::clsAnesthesiologist::instance();

    list.setIdNum("1000001");
    ASSERT_TRUE(list.LoadAnesInfo());
    list.setIdNum("1000002");
    ASSERT_TRUE(list.LoadAnesInfo());
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.DocCode(2), "3002");
    EXPECT_EQ(list.DocCode(3), "");
    EXPECT_DOUBLE_EQ(list.ActualPF(4), 0);

    list.setIdNum("1000003");  // no anaesthesiologist
    // No matching row means false and an emptied list, not the two doctors of the claim before.
    EXPECT_FALSE(list.LoadAnesInfo());
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.DocCode(1), "");
}

TEST(DoctorFeeLists, ADatabaseErrorCarriesTheListsNameAndKeepsTheList) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.source);
        SignedIn s;
        addDoctors(s.db(), "1000001", k.letter, 1);
        k.list().setIdNum("1000001");
        ASSERT_TRUE(k.load());

        // The load above succeeded; without this table the next one fails.
        s.db().execute("DROP TABLE Build_File.tbcoDoctor");
        QString original;
        try {
            // Calling the procedure directly yields the database's own message, which the loader
            // has to pass on unchanged.
            s.db().call("Medicare..Medic_DoctorInfo", {"1000001", k.letter});
        } catch (const db::DbError& e) {
            original = e.message();
        }
        ASSERT_FALSE(original.isEmpty());
        try {
            k.load();
            ADD_FAILURE() << "no error";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.message(), original);
            EXPECT_EQ(e.where(), k.source);
        }
        // A failed load keeps the doctor loaded before, unlike a load that finds no rows, which
        // clears the list.
        EXPECT_EQ(k.list().count(), 1);
        EXPECT_EQ(k.list().DocCode(1), "1001");
    }
}
