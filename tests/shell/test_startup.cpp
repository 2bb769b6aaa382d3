#include <QDialog>

#include "shared/AppContext.h"
#include "shell/Startup.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

using testing_support::ScriptedResponder;
using testing_support::SignedIn;
using testing_support::TestDatabase;

namespace {

struct StartupTest : ::testing::Test {
    TestDatabase database;
    shared::ContextScope scope;
    QString folder;
    void SetUp() override {
        SignedIn::addUser(database.db(), "CLERK1", "clerk1", "8");
        folder = database.folder();
    }
    void hospitalRow(const char* pcf) {
        database.db().execute(
            QStringLiteral("INSERT INTO Medicare.tbMedHospital (HospitalCode, PCF, SlashingForm) "
                           "VALUES ('H1', %1, '2')")
                .arg(pcf));
        database.db().execute(
            "INSERT INTO Patient_Data.tbHospitalInfo VALUES ('SAN ISIDRO HOSPITAL', 'X', '', 'DEMO')");
    }
    static void logIn(ScriptedResponder& r) {
        r.expectModal("frmLogin", testing_support::typeLogIn("CLERK1", "clerk1"));
    }
};

}  // namespace

TEST_F(StartupTest, LogsInThenLoadsTheSettingsInOrder) {
    hospitalRow("2.675");
    database.take().reset();
    ScriptedResponder r;
    logIn(r);
    r.expectMessage("is signed in to SAN ISIDRO HOSPITAL", ui::Answer::Ok, "MESSAGE");
    EXPECT_EQ(shell::Main(folder, "/opt/medicare"), 0);
    const auto& s = shared::app().settings;
    EXPECT_DOUBLE_EQ(s.PCF, 2.68);  // held to two decimals, halves away from zero
    EXPECT_EQ(s.HospitalCode, "H1");
    EXPECT_EQ(s.SlashingForm, "2");
    EXPECT_EQ(s.SiteCode, "DEMO");
    EXPECT_TRUE(s.isUserVerified);
    EXPECT_TRUE(s.ServerDate.isValid());
    EXPECT_EQ(shared::app().db().commandTimeout(), 120);
}

TEST_F(StartupTest, AnEmptyHospitalRowStillStartsWithPcfZero) {
    database.take().reset();
    ScriptedResponder r;
    logIn(r);
    r.expectMessage("is signed in to the hospital");
    EXPECT_EQ(shell::Main(folder, "/opt/medicare"), 0);
    EXPECT_EQ(shared::app().settings.PCF, 0.0);
}

TEST_F(StartupTest, ALoadingErrorIsShownWithItsMessage) {
    hospitalRow("500");
    database.db().execute("DROP TABLE Patient_Data.tbHospitalInfo");
    database.take().reset();
    ScriptedResponder r;
    logIn(r);
    r.expectMessage("no such table", ui::Answer::Ok, "ERROR");
    EXPECT_EQ(shell::Main(folder, "/opt/medicare"), 1);
}

TEST_F(StartupTest, ACancelledLogInEndsSilently) {
    database.take().reset();
    ScriptedResponder r;
    r.expectModal("frmLogin", [](QDialog& d) { d.reject(); });
    EXPECT_EQ(shell::Main(folder, "/opt/medicare"), 0);
    EXPECT_FALSE(shared::app().session->Connected());
}

TEST(Startup, AMissingDataFolderIsReportedAndEndsWithAFailureCode) {
    shared::ContextScope scope;
    ScriptedResponder r;
    r.expectMessage("/nowhere\" does not exist", ui::Answer::Ok, "ERROR");
    EXPECT_EQ(shell::Main("/nowhere", "/opt/medicare"), 1);
}
