// The check tool on a folder that another program is saving to, and on one whose save a killed
// program left in a journal: scripts/demo.sh moves a folder aside on exit code 1 only.

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <cstdlib>

#include "demo/DemoHospital.h"
#include "platform/db/Connection.h"
#include "support/KillAtCommit.h"
#include "support/TestDatabase.h"
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Another program in the middle of a save to one file: a child process that holds the file's
// write lock, its journal beside it, until it is let go; it then undoes its save.
class SaveGoingOn {
  public:
    explicit SaveGoingOn(const QString& file) {
        int ready[2];
        int go[2];
        if (::pipe(ready) != 0 || ::pipe(go) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(go[1]);
            sqlite3* db = nullptr;
            char saving = 0;
            if (sqlite3_open(file.toUtf8().constData(), &db) == SQLITE_OK &&
                sqlite3_exec(db, "BEGIN IMMEDIATE; CREATE TABLE tbHeld (X);", nullptr, nullptr, nullptr) ==
                    SQLITE_OK)
                saving = 1;
            [[maybe_unused]] auto told = ::write(ready[1], &saving, 1);
            char let = 0;
            [[maybe_unused]] auto heard = ::read(go[0], &let, 1);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            std::_Exit(0);
        }
        ::close(ready[1]);
        ::close(go[0]);
        char saving = 0;
        saving_ = ::read(ready[0], &saving, 1) == 1 && saving == 1;
        ::close(ready[0]);
        go_ = go[1];
    }
    ~SaveGoingOn() { finish(); }
    bool saving() const { return saving_; }
    void finish() {
        if (pid_ <= 0) return;
        const char let = 1;
        [[maybe_unused]] auto told = ::write(go_, &let, 1);
        ::close(go_);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    int go_ = -1;
    bool saving_ = false;
};

std::pair<int, QString> check(const QString& folder) {
    QProcess p;
    p.start(MEDICARE_DEMO_TOOL, {"--check", folder});
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError() + p.readAllStandardOutput())};
}

}  // namespace

TEST(DemoCheck, ASaveGoingOnIsTheFolderInUseAndOneAKilledProgramLeftIsNamed) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("hospital");
    demo::DemoOptions options;
    options.admissions = 3;
    options.today = QDate(2014, 3, 5);
    demo::makeDemoHospital(folder, options);
    const QString medicare = QDir(folder).filePath("Medicare.db");
    const QString billing = QDir(folder).filePath("Billing.db");

    // A save killed at its commit leaves its journal beside Medicare.db.
    EXPECT_EXIT(
        {
            testing_support::killAtCommitOf(medicare);
            auto c = db::Connection::open(folder);
            c->execute("CREATE TABLE Medicare.tbLeftBehind (X)");
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGKILL), "");
    ASSERT_TRUE(QFile::exists(medicare + "-journal"));

    {
        // Another program saving to Billing.db meanwhile: the folder is in use, whatever else the
        // check might find in it, and is left byte for byte as it was.
        SaveGoingOn other(billing);
        ASSERT_TRUE(other.saving());
        ASSERT_TRUE(QFile::exists(billing + "-journal"));
        const QByteArray held = testing_support::folderDigest(folder);
        const auto [code, said] = check(folder);
        EXPECT_EQ(code, 2) << said.toStdString();
        EXPECT_TRUE(said.contains("\"" + QDir(folder).absolutePath() + "\" is in use by another program"))
            << said.toStdString();
        EXPECT_TRUE(said.contains("\"" + billing + "\"")) << said.toStdString();
        EXPECT_EQ(testing_support::folderDigest(folder), held);
        EXPECT_TRUE(other.saving());
    }

    // Once it has finished, what the killed program left is named, and still left as it is.
    ASSERT_FALSE(QFile::exists(billing + "-journal"));
    const QByteArray left = testing_support::folderDigest(folder);
    const auto [code, said] = check(folder);
    EXPECT_EQ(code, 1) << said.toStdString();
    EXPECT_TRUE(said.contains("\"" + medicare + "\" holds a save that a program stopped in the middle of"))
        << said.toStdString();
    EXPECT_EQ(testing_support::folderDigest(folder), left);

    // The program undoes that save when it opens the folder; then the check finds it complete.
    db::Connection::open(folder).reset();
    EXPECT_FALSE(QFile::exists(medicare + "-journal"));
    EXPECT_EQ(check(folder).first, 0);
}
