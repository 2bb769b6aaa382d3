#include "shared/MemberLookups.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

using namespace shared;
using testing_support::SignedIn;

TEST(MemberLookups, ClaimMemberTypeIsOneWithoutAUsableType) {
    SignedIn s;
    s.db().execute(
        "INSERT INTO Medicare.tbMedPatient (IDNum, MemberType) VALUES "
        "('1', '3'), ('2', '0'), ('3', NULL), ('O''4', '2')");
    const struct {
        const char* idNum;
        short expected;
    } cases[] = {{"1", 3}, {"2", 1}, {"3", 1}, {"O'4", 2}, {"NOSUCH", 1}};
    for (const auto& k : cases) EXPECT_EQ(GetClaimMemberType(k.idNum), k.expected) << k.idNum;
}

TEST(MemberLookups, RelationshipOfTheClaimElseOfAnotherAdmissionOfThePatient) {
    SignedIn s;
    auto& c = s.db();
    c.execute(
        "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum) VALUES ('10', 'H1'), ('11', 'H1'), "
        "('20', 'H2')");
    c.execute("INSERT INTO Medicare.tbMedMember (MemberNumber) VALUES ('M1')");
    c.execute(
        "INSERT INTO Medicare.tbMedRelationship (IDNum, MemberNumber, Relationship) VALUES "
        "('10', 'M1', 'S'), ('20', 'M9', 'C'), ('30', 'M1', NULL)");
    auto& state = s.context().state;

    EXPECT_TRUE(LoadPatientRelationship(" 10 ", ""));
    EXPECT_EQ(state.Relationship, "S");
    EXPECT_TRUE(LoadPatientRelationship("30", "H1"));  // the claim's own, null as empty text
    EXPECT_EQ(state.Relationship, "");
    EXPECT_TRUE(LoadPatientRelationship("11", " H1 "));  // from admission 10 of the same patient
    EXPECT_EQ(state.Relationship, "S");
    // Admission 20's relationship names no member on file: nothing is found, the value stays.
    EXPECT_FALSE(LoadPatientRelationship("21", "H2"));
    EXPECT_EQ(state.Relationship, "S");
}

TEST(MemberLookups, PhicMemberFollowsTheAdmissionsMembershipCode) {
    SignedIn s;
    auto& c = s.db();
    c.execute("INSERT INTO Medicare.tbAdmPHICTable (PHICCode, Member) VALUES ('EPM', 1), ('EPD', 0)");
    c.execute(
        "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, MedicareType) VALUES "
        "('1', 'H1', 'EPM'), ('2', 'H1', 'EPD'), ('3', 'H1', 'XXX')");
    c.execute(
        "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, MedicareType) VALUES "
        "('4B', 'H1', 'EPM'), ('5D', 'H1', 'EPM')");
    c.execute("INSERT INTO Medicare.tbMedPatient (IDNum) VALUES ('6D')");
    const struct {
        const char* idNum;
        bool expected;
    } cases[] = {{"1", true},  {"2", false},  {"3", false}, {"4B", true},
                 {"5D", true}, {"6D", false}, {"9", false}};
    for (const auto& k : cases) EXPECT_EQ(IsPHICMemberPatient(k.idNum), k.expected) << k.idNum;
}

TEST(MemberLookups, ConfinementDaysCountTheClaimsOfTheYear) {
    SignedIn s;  // the server's today is 5 March 2014
    auto& c = s.db();
    c.execute(
        "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES "
        "('1', 'H1', '2013-12-20 10:00:00', '2013-12-25 10:00:00'), "  // last year
        "('2', 'H1', '2014-01-10 22:00:00', '2014-01-14 08:00:00'), "  // 4 days
        "('3', 'H1', '2014-02-01 08:00:00', '2014-02-01 12:00:00'), "  // same day: 1
        "('4', 'H1', '2014-03-03 08:00:00', NULL), "                   // confined: 2 so far
        "('5', 'H1', '2014-02-10 08:00:00', '2014-02-20 08:00:00'), "  // OWWA claim: 10
        "('6', 'H1', '2014-02-22 08:00:00', '2014-02-27 08:00:00'), "  // no claim
        "('7', 'O''H', '2014-02-22 08:00:00', '2014-02-24 08:00:00')");
    // Member M1 himself, patient H9: 3 days of his own.
    c.execute("INSERT INTO Medicare.tbAdmPHICTable (PHICCode, Member) VALUES ('EPM', 1), ('EPD', 0)");
    c.execute(
        "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, MedicareType) VALUES "
        "('9', 'H9', '2014-02-05 08:00:00', '2014-02-08 08:00:00', 'EPM')");
    c.execute(
        "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES "
        "('8B', 'H1', '2014-02-03 08:00:00', '2014-02-03 12:00:00')");  // one session: 1
    c.execute(
        "INSERT INTO Medicare.tbMedPatient (IDNum, MemberType, MemberNumber) VALUES "
        "('1', '1', 'M1'), ('2', '1', 'M1'), ('3', NULL, NULL), ('4', '2', NULL), ('5', '3', NULL), "
        "('7', '1', NULL), ('8B', '1', NULL), ('9', '1', 'M1')");
    c.execute("INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber) VALUES ('3', 'M1'), ('7', 'M1')");

    EXPECT_EQ(GetConfinementDaysUsed("H1", "", false), 4 + 1 + 2 + 1);
    EXPECT_EQ(GetConfinementDaysUsed("H1", "", true), 10);
    EXPECT_EQ(GetConfinementDaysUsed("H1", "02/01/2014", false), 1 + 2 + 1);
    EXPECT_EQ(GetConfinementDaysUsed("O'H", "", false), 2);
    EXPECT_EQ(GetConfinementDaysUsed("NOBODY", "", false), 0);
    EXPECT_EQ(GetMemberConfinementDaysUsed("M1", ""), 4 + 1 + 2 + 3);
    EXPECT_EQ(GetMemberConfinementDaysUsed("M1", "12/01/2013"), 5 + 4 + 1 + 2 + 3);
    EXPECT_THROW(GetConfinementDaysUsed("H1", "someday", false), db::DbError);

    // The claim being computed has not consumed its own stay: only the patient's other claims
    // count against it, of the allowance it draws on.
    EXPECT_EQ(GetConfinementDaysUsed("H1", "", false, "2"), 1 + 2 + 1);
    EXPECT_EQ(GetConfinementDaysUsed("H1", "", false, " 4 "), 4 + 1 + 1);
    EXPECT_EQ(GetConfinementDaysUsed("H1", "", false, "5"), 4 + 1 + 2 + 1);
    EXPECT_EQ(GetConfinementDaysUsed("H1", "", true, "5"), 0);

    // Consumed days: a member's own; a dependant's the allowance the member's dependants share
    // (claims under M1 of patients other than the member); a claim without a Form 1 has no member
    // number, so only the patient's own days can be told. The claim in hand is never among them.
    EXPECT_EQ(GetForm1MemberNumber("3"), "M1");
    EXPECT_EQ(GetForm1MemberNumber("2"), "");
    EXPECT_EQ(GetConsumedDays("H9", true, "9"), "0");
    EXPECT_EQ(GetConsumedDays("H1", false, "3"), "6");
    EXPECT_EQ(GetConsumedDays("H1", true, "3"), "7");
    EXPECT_EQ(GetConsumedDays("H1", false, "2"), "4");
    EXPECT_EQ(GetConsumedDays("NOBODY", true, "NOSUCH"), "0");
}
