/*
 * Checks the lookups that answer questions about one claim: its header and transmittal state,
 * saved computation, slashing totals, doctors, diagnoses and membership. Each test signs in,
 * inserts rows that differ in one respect, such as NULL, empty, zero or absent, and calls the
 * lookups by claim number. Some lookups also write to the session state, so there the order of
 * calls and the value set beforehand matter. The last tests cover what holds across lookups:
 * answers for an unknown claim, database errors, and how keys with blanks compare.
 */
#include <functional>
#include <utility>

#include "UnknownKeys.h"
#include "shared/ClaimLookups.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

using namespace shared;
using testing_support::ScriptedResponder;
using testing_support::SignedIn;

// Claim 1 has every mark set, claim 2 has zeros and an empty date, and O'3 has NULLs; zero and
// NULL must both read as no. A missing date is told differently by each lookup: the received date
// says Not Yet, the transmittal tag date gives an empty text.
TEST(ClaimLookups, HeaderAndTransmittalState) {
    SignedIn s;
    auto& c = s.db();
    c.execute(
        "INSERT INTO Medicare.tbMedPatient (IDNum, isFiled, PHICReceived, isCashMeds, TransDate, "
        "TagTransmittal, "
        "isForm2Printed, TrackingNumber) VALUES "
        "('1', 1, '2014-03-05 10:00:00', 1, '2014-02-28 09:00:00', 1, 1, '123456789012'), "
        "('2', 0, NULL, 0, '', 0, 0, NULL), "
        "('O''3', NULL, NULL, NULL, NULL, NULL, NULL, 'T3')");
    EXPECT_TRUE(IsClaimFiled("1"));
    EXPECT_FALSE(IsClaimFiled("2"));
    EXPECT_FALSE(IsClaimFiled("O'3"));
    EXPECT_EQ(GetPHICReceivedDate("1"), "03/05/2014");
    EXPECT_EQ(GetPHICReceivedDate("2"), "Not Yet");
    EXPECT_TRUE(IsCashMedsClaim("  1 "));
    EXPECT_FALSE(IsCashMedsClaim("O'3"));
    EXPECT_TRUE(IsForm2Printed("1"));
    EXPECT_FALSE(IsForm2Printed(" 1"));  // not trimmed: no such claim
    EXPECT_EQ(GetTrackingNumber("1"), "123456789012");
    EXPECT_EQ(GetTrackingNumber("2"), "");
    EXPECT_EQ(GetTrackingNumber("O'3"), "T3");
    EXPECT_TRUE(IsClaimTransmitted(" 1 "));
    EXPECT_FALSE(IsClaimTransmitted("2"));  // empty TransDate
    EXPECT_FALSE(IsClaimTransmitted("O'3"));
    EXPECT_EQ(GetTransmittalTagDate("1"), "02/28/2014");
    EXPECT_EQ(GetTransmittalTagDate("2"), "");
}

// Package and multiplier values fall back to 1 when they are zero, empty, NULL or when the claim
// has no computation, so callers always get a usable number. Package 1 is the NO PACKAGE entry,
// hence HasPackage is false for it.
TEST(ClaimLookups, SavedComputationPackagesAndMultipliers) {
    SignedIn s;
    auto& c = s.db();
    c.execute(
        "INSERT INTO Medicare.tbMedPackage (PackageID, Package) VALUES (1, 'NO PACKAGE'), "
        "('12', 'PNEUMONIA I')");
    // The ids are stored partly as text and partly as numbers, so the lookups must convert both.
    // Claims 5 and 6 hold values that cannot become a 16-bit package id.
    c.execute(
        "INSERT INTO Medicare.tbMedActual (IDNum, UserID, isPTB, PackageID, PackageIDSecondary, "
        "FirstMultiplier, "
        "SecondMultiplier) VALUES "
        "('1', 'CLERK1', 'N', '12', '0', '2', NULL), "
        "('2', NULL, 'n', 0, '', 0, '3'), "
        "('3', 'O''B', 'Y', NULL, NULL, NULL, NULL), "
        "('4', 'X', '', 99, 1, 1, 1), "
        "('5', 'X', NULL, 'abc', 1, 1, 1), "
        "('6', 'X', NULL, 40000, 1, 1, 1)");
    auto& state = s.context().state;

    // Claim 4 points to package 99, which has no entry in tbMedPackage: it still counts as having
    // a package, but its name is NONE. A claim without any computation gets an empty name instead.
    const struct {
        const char* idNum;
        short package, secondary, first, second;
        bool has;
        const char* name;
    } cases[] = {
        {"1", 12, 1, 2, 1, true, "PNEUMONIA I"}, {"2", 1, 1, 1, 3, false, "NONE"},
        {"3", 1, 1, 1, 1, false, "NONE"},        {"4", 99, 1, 1, 1, true, "NONE"},
        {"NOSUCH", 1, 1, 1, 1, false, ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.idNum);
        EXPECT_EQ(GetPackageID(k.idNum), k.package);
        EXPECT_EQ(GetSecondaryPackageID(k.idNum), k.secondary);
        EXPECT_EQ(GetFirstMultiplier(k.idNum), k.first);
        EXPECT_EQ(GetSecondMultiplier(k.idNum), k.second);
        EXPECT_EQ(HasPackage(k.idNum), k.has);
        EXPECT_EQ(GetPackageName(k.idNum), k.name);
    }
    EXPECT_THROW(GetPackageID("5"), db::DbError);  // a package id that is no number
    // The largest 16-bit value is 32767; wrapping 40000 would give -25536, a wrong id that looks
    // like a real answer, so an error is raised.
    EXPECT_THROW(GetPackageID("6"), db::DbError);  // nor one past the 16-bit range, never wrapped

    EXPECT_TRUE(SavedComputationExists("3"));
    EXPECT_FALSE(SavedComputationExists("NOSUCH"));
    EXPECT_EQ(GetComputationUserID("3"), "O'B");
    // The lookup leaves its answer in the session state as well as returning it, and other lookups
    // may depend on what it left there.
    EXPECT_EQ(state.ComputationUserID, "O'B");
    EXPECT_EQ(GetComputationUserID("2"), "");
    // Loading CLERK1 first gives the state something to lose, so the empty value after the next
    // call shows that an unknown claim clears the previous user.
    EXPECT_EQ(GetComputationUserID("1"), "CLERK1");
    EXPECT_EQ(GetComputationUserID("NOSUCH"), "");
    EXPECT_EQ(state.ComputationUserID, "");

    // The hospital-claim answer: "N" in any case says no, any other answer or none yes; only a
    // claim without a computation leaves it open.
    state.isHospitalClaim = "before";
    // True means that no computation was found, and the state is then left alone; false means that
    // an answer was loaded into it.
    EXPECT_TRUE(LoadHospitalClaimFlag("NOSUCH"));
    EXPECT_EQ(state.isHospitalClaim, "before");
    for (const auto& [idNum, answer] :
         {std::pair{"1", "N"}, {"2", "N"}, {"3", "Y"}, {"4", "Y"}, {"5", "Y"}}) {
        // Reset before each claim, or the Y left by one claim could pass for the answer of the
        // next. Claims 4 and 5 hold an empty text and a NULL, and both become Y.
        state.isHospitalClaim = "before";
        EXPECT_FALSE(LoadHospitalClaimFlag(idNum)) << idNum;
        EXPECT_EQ(state.isHospitalClaim, answer) << idNum;
    }
}

// Only items with IsCompensable 0 of one user's slashing are added up. That user is the one who
// saved the computation, or the signed-in clerk when there is none.
TEST(ClaimLookups, TempActualTotalsByCategory) {
    SignedIn s;
    auto& c = s.db();
    c.execute("INSERT INTO Medicare.tbMedActual (IDNum, UserID) VALUES ('1', 'SAVER')");
    c.execute(
        "INSERT INTO Medicare.Medic_Compensable (IDNum, Position, IsCompensable, Amount, UserID) VALUES "
        "('1', '2', 0, 1000.5, 'CLERK1'), ('1', '2', 0, 234.25, 'CLERK1'), ('1', '2', 1, 50, 'CLERK1'), "
        "('1', '3', 0, 80, 'OTHER'), ('1', '1', 0, 600, 'SAVER'), ('1', '4', 0, 12000, 'SAVER'), "
        "('2', '2', 0, 1000.5, 'CLERK1'), ('2', '2', 0, 234.25, 'CLERK1'), ('2', '2', 1, 50, 'CLERK1'), "
        "('2', '3', 0, 80, 'OTHER')");
    // A claim nobody computed: the clerk's own slashing, not another user's.
    EXPECT_EQ(GetTempActualTotal("2", "2"), std::optional<QString>("1,234.75"));
    EXPECT_EQ(GetTempActualTotal("2", "3"), std::nullopt);  // another user's items only
    // A claim another user saved over his slashing: that posted slashing, the clerk's own copy a
    // draft beside it.
    EXPECT_EQ(GetTempActualTotal("1", "1"), std::optional<QString>("600.00"));
    // The clerk has items in this category, but SAVER saved the claim and has none. The answer is
    // an absent value and not a zero, so a caller can tell no items from items worth nothing.
    EXPECT_EQ(GetTempActualTotal("1", "2"), std::nullopt);
    EXPECT_EQ(GetTempActualTotal("NOSUCH", "1"), std::nullopt);
    s.context().state.ComputationUserID = "";
    // Category 5 is the total over the categories: 600 + 12000 = 12600. The user was blanked just
    // before, so finding SAVER afterwards shows that the lookup loads the computation's user
    // itself.
    EXPECT_EQ(GetTempActualTotal("1", "5"), std::optional<QString>("12,600.00"));
    EXPECT_EQ(s.context().state.ComputationUserID, "SAVER");
}

// Counts come back as text, and only doctors of type P are counted: claim 1 has two of them beside
// one of type S, while claim 2 has only a type A and gives 0.
TEST(ClaimLookups, DoctorsDiagnosesWorkTablesAndOthers) {
    SignedIn s;
    auto& c = s.db();
    c.execute(
        "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType) VALUES "
        "('1', 'D1', 'P'), ('1', 'D2', 'P'), ('1', 'D3', 'S'), ('2', 'D3', 'A')");
    c.execute(
        "INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID) VALUES ('1', '1'), ('1', '2'), ('O''1', '1')");
    // Claim 1 has a slashing copy; claim 2 only a manual allocation, which is no slashing.
    c.execute(
        "INSERT INTO Medicare.Medic_DumpCompensable (IDNum, Amount, RefNum, SlashedDate) VALUES "
        "('1', 10, 'R-1', '2024-03-01 10:00:00'), ('2', 10, NULL, NULL)");
    // An item counts as distributed only when isDistribute is 1 and IsCompensable is 0. Claim 3
    // fails the second condition and claim 4 the first.
    c.execute(
        "INSERT INTO Medicare.Medic_Compensable (IDNum, Position, IsCompensable, isDistribute) VALUES "
        "('1', '2', 0, 1), ('2', '4', 0, 1), ('3', '3', 1, 1), ('4', '3', 0, 0)");
    c.execute(
        "INSERT INTO Medicare.tbMedClaim (IDNum, ActualOutside) VALUES ('1', 0), ('2', 12.5), "
        "('3', 12345.678), ('4', NULL)");
    EXPECT_EQ(GetPhysicianCount("1"), "2");
    EXPECT_EQ(GetPhysicianCount("2"), "0");
    EXPECT_EQ(GetDiagnosisCount("1"), "2");
    EXPECT_EQ(GetDiagnosisCount("NOSUCH"), "0");
    EXPECT_TRUE(DiagnosisIDExists("1", "2"));
    EXPECT_TRUE(DiagnosisIDExists("O'1", "1"));
    EXPECT_FALSE(DiagnosisIDExists("1", "3"));
    EXPECT_TRUE(CompensableDumpExists("1"));
    EXPECT_FALSE(CompensableDumpExists("2"));
    EXPECT_TRUE(IsNonCompensableDistributed(" 1 "));
    EXPECT_TRUE(IsNonCompensableDistributed("2"));  // an operating-room item spread over counts too
    EXPECT_FALSE(IsNonCompensableDistributed("3"));  // a cut item
    EXPECT_FALSE(IsNonCompensableDistributed("4"));
    // A stored zero or NULL reads .00, without a leading zero, while a claim with no row reads 0.
    // Other amounts are rounded to two decimals with no thousands separator, so 12345.678 becomes
    // 12345.68.
    EXPECT_EQ(GetActualOutside("1"), ".00");
    EXPECT_EQ(GetActualOutside("2"), "12.50");
    EXPECT_EQ(GetActualOutside("3"), "12345.68");
    EXPECT_EQ(GetActualOutside("4"), ".00");
    EXPECT_EQ(GetActualOutside("NOSUCH"), "0");
}

// The category is the description behind the stay's MedicareType code, read from the admission or,
// for a number like 3B, from the out-patient visit. A stay without a code gives an empty text.
TEST(ClaimLookups, CategoryAndConfinementsInOtherHospitals) {
    SignedIn s;
    auto& c = s.db();
    c.execute(
        "INSERT INTO Medicare.tbAdmPHICTable (PHICCode, PHICDescription, Member) VALUES "
        "('EPM', 'EMPLOYED PRIVATE - MEMBER', 1)");
    c.execute(
        "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, MedicareType) VALUES ('1', 'H1', 'EPM'), "
        "('2', 'H1', NULL)");
    c.execute(
        "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, MedicareType) VALUES ('3B', 'H1', 'EPM')");
    // The Form 1 member number is used first and an empty one falls back to the claim header.
    // Claim 4D has a member, M3, but that member has no row in tbPHICOtherHospital, so the answer
    // is no.
    c.execute("INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber) VALUES ('1', 'M1'), ('2', '')");
    c.execute("INSERT INTO Medicare.tbMedPatient (IDNum, MemberNumber) VALUES ('2', 'M2'), ('4D', 'M3')");
    c.execute(
        "INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, HospitalName) VALUES "
        "('M1', 1, 'ST. LUKE''S'), ('M2', 1, 'PGH')");
    EXPECT_EQ(GetMedicareCategory("1"), "EMPLOYED PRIVATE - MEMBER");
    EXPECT_EQ(GetMedicareCategory("3B"), "EMPLOYED PRIVATE - MEMBER");
    EXPECT_EQ(GetMedicareCategory("2"), "");
    EXPECT_EQ(GetMedicareCategory("NOSUCH"), "");
    EXPECT_TRUE(HasConfinementInOtherHospital("1"));
    EXPECT_TRUE(HasConfinementInOtherHospital("2"));  // the header's member, the Form 1 having none
    EXPECT_FALSE(HasConfinementInOtherHospital("4D"));
    EXPECT_FALSE(HasConfinementInOtherHospital("NOSUCH"));
}

// Both modes delete all the SOA rows of the claim; mode 2 also shows a message. Each responder
// lives in its own block, so the first is gone before the second takes over.
TEST(ClaimLookups, DeleteClaimSOATellsTheUserOnlyInModeTwo) {
    SignedIn s;
    auto& c = s.db();
    c.execute(
        "INSERT INTO Medicare.tbMedSOA (IDNum, PhicAmount) VALUES ('1', 10), ('1', 20), ('O''2', 5), "
        "('3', 7)");
    {
        ScriptedResponder r;
        DeleteClaimSOA("1", "1");
        EXPECT_TRUE(r.messages().empty());
    }
    {
        ScriptedResponder r;
        r.expectMessage(
            "Previous computation is greater than the amount of this package. It will be "
            "automatically deleted. ",
            ui::Answer::Ok, "MESSAGE");
        DeleteClaimSOA("O'2", "2");
        EXPECT_TRUE(r.allAnswered());
    }
    // Claim 1 had two rows and both are gone, while claim 3, never named in a call, keeps its row.
    const auto left = c.query("SELECT IDNum FROM Medicare.tbMedSOA");
    ASSERT_EQ(left.recordCount(), 1);
    EXPECT_EQ(left.at(0, 0).toText(), "3");
}

TEST(ClaimLookups, UnknownClaimsGiveTheNoRowValues) {
    SignedIn s;
    const QString& unknown = shared_test::kUnknownKey;
    // One real claim with its fields filled in is needed: on an empty table, a lookup that ignored
    // its key would find nothing too and pass unnoticed.
    s.db().execute("INSERT INTO Medicare.tbMedPatient (IDNum, isFiled, TrackingNumber) VALUES ('1', 1, 'T')");
    shared_test::eachGivesNothing({
        {"GetPHICReceivedDate", [&] { return GetPHICReceivedDate(unknown); }},
        {"GetTrackingNumber", [&] { return GetTrackingNumber(unknown); }},
        {"GetTransmittalTagDate", [&] { return GetTransmittalTagDate(unknown); }},
        {"GetComputationUserID", [&] { return GetComputationUserID(unknown); }},
        {"GetPackageName", [&] { return GetPackageName(unknown); }},
        {"GetMedicareCategory", [&] { return GetMedicareCategory(unknown); }},
        {"GetPhysicianCount", [&] { return GetPhysicianCount(unknown) == "0" ? QString() : "?"; }},
    });
    EXPECT_FALSE(IsClaimFiled(unknown));
    EXPECT_FALSE(IsCashMedsClaim(unknown));
    EXPECT_FALSE(IsForm2Printed(unknown));
    EXPECT_FALSE(IsClaimTransmitted(unknown));
    EXPECT_FALSE(SavedComputationExists(unknown));
    EXPECT_TRUE(LoadHospitalClaimFlag(unknown));
    EXPECT_EQ(GetPackageID(unknown), 1);
    EXPECT_EQ(GetActualOutside(unknown), "0");
    EXPECT_EQ(GetDiagnosisCount(unknown), "0");
    EXPECT_EQ(GetTempActualTotal(unknown, "1"), std::nullopt);
}

// IsClaimFiled catches the database error, shows it and answers false, so its false can mean
// either not filed or not readable. The other lookups called here let the error through.
TEST(ClaimLookups, ErrorsReachTheCallerExceptInIsClaimFiled) {
    SignedIn s;
    s.db().execute("DROP TABLE Medicare.tbMedPatient");
    EXPECT_THROW(GetTrackingNumber("1"), db::DbError);
    EXPECT_THROW(IsClaimTransmitted("1"), db::DbError);
    // Created only after the throwing lookups, so the one scripted message belongs to
    // IsClaimFiled.
    ScriptedResponder r;
    r.expectMessage("ERROR : no such table: Medicare.tbMedPatient", ui::Answer::Ok, "Message");
    EXPECT_FALSE(IsClaimFiled("1"));
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(r.messages().at(0).icon, ui::Icon::Critical);
}

// Trailing blanks are ignored both in what the caller passes and in what the tables store; leading
// blanks and further characters still make a different key.
TEST(ClaimLookups, KeysCompareWithoutTrailingBlanksAsTheOldServerDid) {
    SignedIn s;
    auto& c = s.db();
    c.execute(
        "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, isFiled, TrackingNumber) "
        "VALUES ('1001', 'H1', 1, 'T1001')");
    c.execute(
        "INSERT INTO Patient_Data.tbMaster (HospNum, BirthDate) VALUES ('H1   ', '1980-02-03 00:00:00')");
    for (const QString& typed : {QString("1001"), QString("1001 "), QString("1001   ")}) {
        EXPECT_TRUE(IsClaimFiled(typed)) << typed.toStdString();
        EXPECT_EQ(GetTrackingNumber(typed), "T1001") << typed.toStdString();
    }
    EXPECT_EQ(GetTrackingNumber(" 1001"), "");  // a leading blank still counts
    EXPECT_EQ(GetTrackingNumber("10011"), "");
    // A stored key with trailing blanks joins its plain twin.
    EXPECT_EQ(c.query("SELECT m.BirthDate FROM Medicare.tbMedPatient p "
                      "JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum WHERE p.IDNum = ?",
                      {"1001 "})
                  .recordCount(),
              1);
}
