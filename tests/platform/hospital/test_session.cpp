#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "platform/hospital/LoginDialog.h"
#include "platform/hospital/UserSession.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

using testing_support::makeSession;
using testing_support::ScriptedResponder;
using testing_support::SignedIn;
using testing_support::TestDatabase;
using testing_support::typeLogIn;

namespace {

struct SessionTest : ::testing::Test {
    TestDatabase database;
    std::unique_ptr<hospital::UserSession> session;
    void SetUp() override {
        auto& c = database.db();
        SignedIn::addUser(c, "CLERK1", "clerk1", "8");
        SignedIn::addUser(c, "SUPER1", "o'neil \"x\"", "8", "A", "S", true);
        SignedIn::addUser(c, "HEAD1", "head1", "46", "A", "S");
        session = makeSession(database.take());
        session->setPasswordDeptCode("8");
    }
};

}  // namespace

TEST_F(SessionTest, LogsInWithCodeAndPasswordOfTheDepartment) {
    ScriptedResponder r;
    r.expectModal("frmLogin", [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Log In");
        testing_support::saveScreenshot(d, "frmLogin");
        typeLogIn(" super1 ", "o'neil \"x\"")(d);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    session->ShowMain();
    ASSERT_TRUE(session->Connected());
    EXPECT_EQ(session->EmployeeCode(), "SUPER1");
    EXPECT_EQ(session->Initial(), "JDC");
    EXPECT_EQ(session->EmployeeName(), "JUAN DELA CRUZ");
    EXPECT_TRUE(session->CheckUserSettings());
    EXPECT_TRUE(session->Have_Rights("A"));
    EXPECT_TRUE(session->Have_Rights("s"));
    EXPECT_FALSE(session->Have_Rights("X"));
    EXPECT_NO_THROW(session->SQLConnection().query("SELECT 1"));
}

TEST_F(SessionTest, WrongLogInSaysSoWithoutSayingWhichAndLetsTheUserTryAgain) {
    ScriptedResponder r;
    r.expectModal("frmLogin", [&r](QDialog& d) {
        typeLogIn("CLERK1", "wrong")(d);
        typeLogIn("NOBODY", "clerk1")(d);
        typeLogIn("HEAD1", "head1")(d);  // another department
        typeLogIn("CLERK1' OR '1'='1", "x' OR '1'='1")(d);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.findChild<QLineEdit*>("txtPassword")->text(), "");
        typeLogIn("clerk1", "clerk1")(d);
    });
    for (int i = 0; i < 4; ++i)
        r.expectMessage("The employee code or password is not correct. Please try again.", ui::Answer::Ok,
                        "Log In");
    session->ShowMain();
    EXPECT_TRUE(session->Connected());
    EXPECT_EQ(session->EmployeeCode(), "CLERK1");
    EXPECT_FALSE(session->CheckUserSettings());
    EXPECT_FALSE(session->Have_Rights("A"));
}

TEST_F(SessionTest, CancelledLogInLeavesTheSessionUnconnected) {
    ScriptedResponder r;
    r.expectModal("frmLogin", [](QDialog& d) { d.findChild<QPushButton*>("cmdCancel")->click(); });
    session->ShowMain();
    EXPECT_FALSE(session->Connected());
    EXPECT_EQ(session->EmployeeCode(), "");
    EXPECT_FALSE(session->Have_Rights("A"));
}

TEST(Session, AnUnusableDataFolderIsReportedOnceNamingTheFileAndNothingIsShown) {
    TestDatabase database;
    const QString folder = database.folder();
    database.take().reset();
    QFile::remove(QDir(folder).filePath("Password.db"));
    hospital::UserSession session([folder] { return db::Connection::open(folder); },
                                  [](const QString& p) { return p; });
    ScriptedResponder r;
    r.expectMessage(QDir(folder).filePath("Password.db"), ui::Answer::Ok, "ERROR");
    session.ShowMain();
    EXPECT_FALSE(session.Connected());
    EXPECT_FALSE(session.hasConnection());
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath("Password.db")));
    EXPECT_THROW(session.SQLConnection(), db::DbError);
}
