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
    s.context().session.reset();
    EXPECT_EQ(shared::PatientRecords().ActiveConnection(), nullptr);
}

TEST(Components, EachContextHasItsOwnInstances) {
    hospital::ClaimRecord* first;
    {
        SignedIn s;
        first = &shared::ClaimRecord();
        shared::ClaimRecord().setSignatory({"DR. ANA REYES", "MEDICAL DIRECTOR"});
    }
    SignedIn s;
    EXPECT_TRUE(shared::ClaimRecord().Signatory().SignatoryName.isEmpty());
    (void)first;
}
