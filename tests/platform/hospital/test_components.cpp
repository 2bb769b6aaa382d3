/*
 * Checks that the shared hospital components work on the database of the signed-in session and
 * give back what is stored there. Each test builds a SignedIn, takes the connection string from
 * its database and hands it to a component's Connect before asking for data. The components are
 * reached through accessors in shared, so a test holds references to instances it does not own.
 * What they answer depends on the session that is current: once it is reset, the active connection
 * is null.
 */
#include "shared/HospitalComponents.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

using testing_support::SignedIn;

TEST(Components, ConnectWithTheSessionsConnectionStringAndFollowTheSession) {
    SignedIn s;
    const QString cs = s.db().connectionString();
    EXPECT_TRUE(shared::ClaimRecord().Connect(cs));
    EXPECT_TRUE(shared::RvsCodeFinder().Connect(cs));
    shared::PatientRecords().OpenConnection(cs);
    EXPECT_EQ(shared::PatientRecords().ActiveConnection(), &s.db());
    // One shared instance per component.
    EXPECT_EQ(&shared::ClaimRecord(), &shared::ClaimRecord());
    EXPECT_TRUE(shared::ClaimRecord().isConnected());

    // Databases that are not open cannot be worked on.
    EXPECT_FALSE(shared::DoctorSearch().Connect("Data Folder=/nowhere;Initial Catalog=Medicare"));
    EXPECT_FALSE(shared::DoctorSearch().Connect(""));
    // The string was accepted while the session was open, yet ActiveConnection must turn null with
    // the session instead of keeping the earlier pointer.
    s.context().session.reset();
    EXPECT_EQ(shared::PatientRecords().ActiveConnection(), nullptr);
}

TEST(Components, EachContextHasItsOwnInstances) {
    hospital::ClaimRecord* first;
    {
        // The inner block ends the first context, and its database with the signatory row, before
        // the second SignedIn is built.
        SignedIn s;
        first = &shared::ClaimRecord();
        s.db().execute(
            "INSERT INTO Medicare.tbMedSignatory (SignatoryName, Position, isActive) VALUES ('DR. ANA "
            "REYES', "
            "'MEDICAL DIRECTOR', 1)");
    }
    SignedIn s;
    ASSERT_TRUE(shared::ClaimRecord().Connect(s.db().connectionString()));
    EXPECT_TRUE(shared::ClaimRecord().Signatory().SignatoryName.isEmpty());
    (void)first;
}

TEST(Components, TheClaimRecordAnswersItsHospitalAndActiveSignatoryWithoutAClaim) {
    SignedIn s;
    s.db().execute(
        "INSERT INTO Patient_Data.tbHospitalInfo VALUES ('SAN ISIDRO HOSPITAL', 'RIZAL AVE.', '', 'DEMO')");
    // The blanks around the name and after the position are deliberate: both must come back
    // trimmed.
    s.db().execute(
        "INSERT INTO Medicare.tbMedSignatory (SignatoryName, Position, isActive) VALUES "
        "(' DR. ANA REYES ', 'Medical Director ', 1)");
    hospital::ClaimRecord& claim = shared::ClaimRecord();
    ASSERT_TRUE(claim.Connect(s.db().connectionString()));
    EXPECT_EQ(claim.Signatory().SignatoryName, "DR. ANA REYES");
    EXPECT_EQ(claim.Signatory().SignatoryPosition, "Medical Director");
    EXPECT_EQ(claim.Hospital().HospitalName, "SAN ISIDRO HOSPITAL");
    EXPECT_EQ(claim.Hospital().Address, "RIZAL AVE.");

    // Stored particulars take the place of the name and address, read as stored at each call:
    // another workstation's change shows without a restart.
    s.db().execute(
        "INSERT INTO Medicare.tbMedHospitalProfile (HospitalName, AccreditationNumber, Category) "
        "VALUES ('SAN ISIDRO HOSPITAL', 'H10021543', '2')");
    EXPECT_EQ(claim.Hospital().AccreditationNumber, "H10021543");
    // No second Connect follows the update, so a profile kept from the call before would still
    // show H10021543.
    s.db().execute("UPDATE Medicare.tbMedHospitalProfile SET AccreditationNumber = 'H94094094'");
    EXPECT_EQ(claim.Hospital().AccreditationNumber, "H94094094");
    EXPECT_EQ(claim.Hospital().HospitalName, "SAN ISIDRO HOSPITAL");
}
