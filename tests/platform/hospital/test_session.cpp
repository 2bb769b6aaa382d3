/*
 * Drives UserSession through ShowMain with scripted answers: the expected log-in dialog and
 * message boxes are queued on a ScriptedResponder first, then ShowMain runs and the session's
 * state is checked. The tests prepare a TestDatabase while it still has the connection, then pass
 * that connection on with take(), or close it and let the session open the folder itself. The
 * cases cover good, wrong and cancelled log-ins, files that cannot be opened or upgraded, and what
 * the messages and the SQL trace may show.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "platform/hospital/LoginDialog.h"
#include "platform/hospital/PasswordScrambler.h"
#include "platform/hospital/UserSession.h"
#include "support/CapturedLog.h"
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

// Three users for the log-in tests: CLERK1 without rights, SUPER1 with rights and both kinds of
// quote in the password, and HEAD1 in department 46, who must not get in while the session is set
// to department 8.
struct SessionTest : ::testing::Test {
    TestDatabase database;
    std::unique_ptr<hospital::UserSession> session;
    void SetUp() override {
        auto& c = database.db();
        SignedIn::addUser(c, "CLERK1", "clerk1", "8");
        SignedIn::addUser(c, "SUPER1", "o'neil \"x\"", "8", "A", "S", true);
        SignedIn::addUser(c, "HEAD1", "head1", "46", "A", "S");
        // take() gives the connection away, so the users are added before it; later changes go
        // through the session's SQLConnection().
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
        // Blanks around the code and its case do not matter: " super1 " signs in as SUPER1.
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
        // Joined into the SQL text, these quotes would make the condition true; taken as plain
        // values they match no user and get the same message as the other wrong tries.
        typeLogIn("CLERK1' OR '1'='1", "x' OR '1'='1")(d);
        EXPECT_TRUE(d.isVisible());
        // After four refusals the dialog is still open with the password emptied, ready for the
        // fifth try, which succeeds.
        EXPECT_EQ(d.findChild<QLineEdit*>("txtPassword")->text(), "");
        typeLogIn("clerk1", "clerk1")(d);
    });
    // One box for each of the four wrong tries, all in the same words, so none tells whether the
    // code, the password or the department was wrong.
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
    // The session was built with only a function that opens the folder; the failure shows when
    // ShowMain has it called.
    r.expectMessage(QDir(folder).filePath("Password.db"), ui::Answer::Ok, "ERROR");
    session.ShowMain();
    EXPECT_FALSE(session.Connected());
    EXPECT_FALSE(session.hasConnection());
    // SQLite creates a missing file by default, and an empty Password.db would hide the loss of
    // the real one.
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath("Password.db")));
    EXPECT_THROW(session.SQLConnection(), db::DbError);
}

TEST(Session, ALogInTracedForSupportShowsNoPasswordPlainOrScrambled) {
    testing_support::SqlTraceOn on;
    TestDatabase database;
    SignedIn::addUser(database.db(), "CLERK1", "clerk1", "8");
    auto session = makeSession(database.take());
    session->setPasswordDeptCode("8");
    testing_support::CapturedLog log;
    ScriptedResponder r;
    r.expectModal("frmLogin", [](QDialog& d) {
        typeLogIn("CLERK1", "wrong-one")(d);
        typeLogIn("CLERK1", "clerk1")(d);
    });
    r.expectMessage("The employee code or password is not correct.");
    session->ShowMain();
    ASSERT_TRUE(session->Connected());
    const QString traced = log.text();
    // An empty trace would pass the checks below without proving anything.
    ASSERT_TRUE(traced.contains("tbPasswordMain")) << "the trace is not on";
    // The quote after clerk1 finds the password where it ends a quoted SQL value. The scrambled
    // forms are searched for too, since the log-in compares those.
    for (const QString& secret : {QString("wrong-one"), QString("clerk1'"),
                                  hospital::EncryptDecrypt("E", hospital::ScramblerKey, "wrong-one"),
                                  hospital::EncryptDecrypt("E", hospital::ScramblerKey, "clerk1")})
        EXPECT_FALSE(traced.contains(secret)) << secret.toStdString() << " in\n" << traced.toStdString();
}

TEST_F(SessionTest, APasswordWithCharactersTheStoredFormCannotHoldNeverMatches) {
    // Once, every such character became "?": these three were one password.
    ASSERT_TRUE(session->openDatabase());
    SignedIn::addUser(session->SQLConnection(), "ASKED", "??????", "8");
    ScriptedResponder r;
    r.expectModal("frmLogin", [](QDialog& d) {
        // Six letters in each text: turned into question marks, they would equal ASKED's real
        // password, which the last try shows to work.
        typeLogIn("ASKED", QString::fromUtf8("ЖЖЖЖЖЖ"))(d);
        typeLogIn("ASKED", QString::fromUtf8("пароль"))(d);
        EXPECT_TRUE(d.isVisible());
        typeLogIn("ASKED", "??????")(d);
    });
    for (int i = 0; i < 2; ++i) r.expectMessage("The employee code or password is not correct.");
    session->ShowMain();
    EXPECT_TRUE(session->Connected());
}

TEST(Session, AHospitalWithNoUsersSaysSoAtLogIn) {
    TestDatabase database;
    const QString passwordFile = QDir(database.folder()).filePath("Password.db");
    SignedIn::addUser(database.db(), "HEAD1", "head1", "46");  // another department only
    auto session = makeSession(database.take());
    session->setPasswordDeptCode("8");
    ScriptedResponder r;
    r.expectModal("frmLogin", [](QDialog& d) {
        typeLogIn("CLERK1", "clerk1")(d);
        d.reject();
    });
    r.expectMessage("No one can sign in to this hospital: its password file \"" + passwordFile +
                        "\" holds no users of department 8.",
                    ui::Answer::Ok, "Log In");
    // Taken before the log-in and compared after it: a refused log-in must change nothing in the
    // data folder.
    const QByteArray before = testing_support::folderDigest(QFileInfo(passwordFile).path());
    session->ShowMain();
    EXPECT_FALSE(session->Connected());
    EXPECT_EQ(testing_support::folderDigest(QFileInfo(passwordFile).path()), before);
}

TEST(Session, ADatabaseErrorAtLogInNamesThePasswordFileAndKeepsTheStatementInTheDetails) {
    TestDatabase database;
    const QString passwordFile = QDir(database.folder()).filePath("Password.db");
    // The database still opens; the failure comes later, from the log-in query.
    database.db().execute("DROP TABLE Password.tbPasswordMaster");
    auto session = makeSession(database.take());
    ScriptedResponder r;
    r.expectModal("frmLogin", [](QDialog& d) {
        typeLogIn("CLERK1", "clerk1")(d);
        d.reject();
    });
    r.expectMessage("The log-ins could not be read from the password file \"" + passwordFile +
                        "\": no such table: Password.tbPasswordMaster",
                    ui::Answer::Ok, "ERROR");
    session->ShowMain();
    ASSERT_EQ(r.messages().size(), 1u);
    const ui::MessageRequest& box = r.messages().front();
    EXPECT_TRUE(box.text.contains("\nStatement: SELECT m.EmployeeID")) << box.text.toStdString();
    // At most three lines in the box; the details carry the statement further, with ? in place of
    // the typed password.
    EXPECT_LE(box.text.count('\n'), 2);
    EXPECT_TRUE(box.details.contains("AND m.Password = ?")) << box.details.toStdString();
}

TEST(Session, AFailedUpgradeAtStartIsOneShortBoxWithTheScriptInItsDetails) {
    db::SchemaSet older;
    db::SchemaSet newer;
    // Step 1 is the same in both sets, so opening the older folder with the newer set has only
    // Medicare's step 2 to run.
    for (const QString& database : db::SchemaSet::databases())
        for (db::SchemaSet* s : {&older, &newer})
            s->add(database, {1, "base", QStringLiteral("CREATE TABLE %1.tbOne (X);").arg(database)});
    // The first statement fails on the doubled STRICT; the 200 after it make a script far too long
    // for a message box.
    QString script = "CREATE TABLE Medicare.tbBroken (X) STRICT STRICT;\n";
    for (int i = 0; i < 200; ++i) script += QStringLiteral("CREATE TABLE Medicare.tbLong%1 (X);\n").arg(i);
    newer.add("Medicare", {2, "0002_long.sql", script});
    TestDatabase database(older);
    const QString folder = database.folder();
    database.take().reset();
    hospital::UserSession session([&] { return db::Connection::open(folder, newer); },
                                  [](const QString& p) { return p; });
    ScriptedResponder r;
    r.expectMessage("The hospital database file \"" + QDir(folder).filePath("Medicare.db") +
                        "\" could not be brought up to date (schema step 0002_long.sql failed)",
                    ui::Answer::Ok, "ERROR");
    session.ShowMain();
    ASSERT_EQ(r.messages().size(), 1u);
    const ui::MessageRequest& box = r.messages().front();
    EXPECT_FALSE(box.text.contains("tbLong"));
    EXPECT_LE(box.text.count('\n'), 2);
    EXPECT_TRUE(box.details.contains("tbBroken")) << box.details.toStdString();
}
