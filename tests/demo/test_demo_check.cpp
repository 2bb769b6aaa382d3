// The check tool on folders it finds complete, incomplete, in use or refused, and scripts/demo.sh,
// which moves a folder aside only when the check found it incomplete (exit code 1).

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "demo/DemoHospital.h"
#include "platform/db/Connection.h"
#include "support/KillAtCommit.h"
#include "support/TestDatabase.h"
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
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

// Runs the check tool (`tool`, the one built by default); `asAnotherAccount` runs it as an account
// that owns nothing of the folder (nobody, when the tests run as the administrator, who may do
// anything).
std::pair<int, QString> check(const QString& folder, bool asAnotherAccount = false,
                              const QString& tool = QStringLiteral(MEDICARE_DEMO_TOOL)) {
    QProcess p;
    if (asAnotherAccount)
        p.setChildProcessModifier([] {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(9);
        });
    p.start(tool, {"--check", folder});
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
    // It is no broken folder: moved aside, SQLite would no longer find the super-journal its
    // journals name, and a save over several files would stay half made instead of undone.
    const QByteArray left = testing_support::folderDigest(folder);
    const auto [code, said] = check(folder);
    EXPECT_EQ(code, 3) << said.toStdString();
    EXPECT_TRUE(said.contains("\"" + medicare + "\" holds a save that a program stopped in the middle of"))
        << said.toStdString();
    EXPECT_EQ(testing_support::folderDigest(folder), left);

    // The program undoes that save when it opens the folder; then the check finds it complete.
    db::Connection::open(folder).reset();
    EXPECT_FALSE(QFile::exists(medicare + "-journal"));
    EXPECT_EQ(check(folder).first, 0);
}

namespace {

demo::DemoOptions smallDemo() {
    demo::DemoOptions options;
    options.admissions = 3;
    options.today = QDate(2014, 3, 5);
    return options;
}

// A copy of a made hospital, so that each case spoils its own.
QString copyOf(const QString& hospital, const QString& folder) {
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::permissions(hospital));
    for (const QString& name : QDir(hospital).entryList(QDir::Files))
        QFile::copy(QDir(hospital).filePath(name), QDir(folder).filePath(name));
    return folder;
}

void sql(const QString& file, const char* statement) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

void chmod(const QString& path, mode_t mode) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// Whether an account that owns nothing on the way may pass through every folder down to `path`.
bool othersMayPassTo(const QString& path) {
    for (QString at = QFileInfo(path).absoluteFilePath();; at = QFileInfo(at).absolutePath()) {
        struct stat st {};
        if (::stat(QFile::encodeName(at).constData(), &st) != 0 || !(st.st_mode & S_IXOTH)) return false;
        if (at == QLatin1String("/")) return true;
    }
}

}  // namespace

// A whole hospital that the program refuses as it stands is told apart from a folder that holds
// none: only the second may be replaced. Either way nothing in the folder changes.
TEST(DemoCheck, AFolderTheProgramRefusesIsNotTakenForOneThatHoldsNoHospital) {
    QTemporaryDir dir;
    // Other accounts may pass through to the folders, as to a hospital folder in a shared place.
    chmod(dir.path(), 0711);
    const QString hospital = dir.filePath("hospital");
    demo::makeDemoHospital(hospital, smallDemo());
    // The other account runs a copy of the tool beside the folders: the checkout, and the tool
    // built in it, may lie where only its owner may enter (a private home, a "mktemp -d" folder).
    // The tool holds the program's libraries; what else it loads is the system's.
    const QString tool = dir.filePath("medicare-demo");
    ASSERT_TRUE(QFile::copy(QStringLiteral(MEDICARE_DEMO_TOOL), tool));
    chmod(tool, 0755);
    // Only the administrator can be another account here, and only where that account can reach
    // the temporary folder.
    const bool anotherAccountReaches = ::geteuid() != 0 || othersMayPassTo(dir.path());

    struct Case {
        const char* name;
        std::function<void(const QString& folder)> spoil;
        bool asAnotherAccount;
        int code;
        const char* says;
    };
    const Case cases[] = {
        {"newer", [](const QString& f) { sql(f + "/Station.db", "PRAGMA user_version = 9999"); }, false, 3,
         "was written by a newer version of this program"},
        {"folder-open-to-all", [](const QString& f) { chmod(f, 0777); }, false, 3,
         "can be written by every account on this computer"},
        {"file-open-to-all",
         [](const QString& f) {
             chmod(f, 0755);
             chmod(f + "/Billing.db", 0666);
         },
         false, 3, "Billing.db\" can be written by every account"},
        // Another account's folder: closed to this one, or open to it for reading alone.
        {"closed", [](const QString& f) { chmod(f, ::geteuid() == 0 ? 0700 : 0); }, true, 3,
         "may not enter it"},
        {"read-alone",
         [](const QString& f) {
             chmod(f, 0555);
             for (const QString& name : QDir(f).entryList(QDir::Files)) chmod(f + "/" + name, 0444);
         },
         true, 3, "may not write in it"},
        {"no-users", [](const QString& f) { sql(f + "/Password.db", "DELETE FROM tbPasswordMain"); }, false,
         1, "holds no users"},
        {"not-a-database",
         [](const QString& f) {
             QFile file(f + "/Inventory.db");
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write(QByteArray(4096, 'x'));
         },
         false, 1, "is not a hospital database of this program"},
        {"missing", [](const QString& f) { QFile::remove(f + "/Build_File.db"); }, false, 1, "is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.asAnotherAccount && !anotherAccountReaches) {
            std::printf(
                "[  SKIPPED ] case \"%s\": another account (nobody) may not pass through the "
                "folders on the way to %s\n",
                c.name, qPrintable(dir.path()));
            continue;
        }
        const QString folder = copyOf(hospital, dir.filePath(c.name));
        c.spoil(folder);
        const QByteArray before = testing_support::folderDigest(folder);
        const auto [code, said] = check(folder, c.asAnotherAccount, tool);
        EXPECT_EQ(code, c.code) << said.toStdString();
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.says))) << said.toStdString();
        EXPECT_EQ(testing_support::folderDigest(folder), before);
    }
    EXPECT_EQ(check(hospital).first, 0);
}

// A save over two files stopped in its commit, the folder then moved as a restore elsewhere would
// put it: the check refuses it as the program does, naming the place where the save can be undone;
// put back there, the save is named for the program to undo, which it does.
TEST(DemoCheck, ASaveStoppedBeforeTheFolderWasMovedIsRefusedAsTheProgramRefusesIt) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("hospital");
    demo::makeDemoHospital(folder, smallDemo());
    EXPECT_EXIT(
        {
            testing_support::killAtWritingOf(QDir(folder).filePath("Billing.db"));
            auto c = db::Connection::open(folder);
            db::Transaction save(*c);
            c->execute("CREATE TABLE Medicare.tbLeftBehind (X)");
            c->execute("CREATE TABLE Billing.tbLeftBehind (X)");
            save.commit();
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGKILL), "");
    const QString restored = dir.filePath("restored");
    ASSERT_TRUE(QDir().rename(folder, restored));
    const QByteArray left = testing_support::folderDigest(restored);
    auto [code, said] = check(restored);
    EXPECT_EQ(code, 3) << said.toStdString();
    EXPECT_TRUE(said.contains("\"" + restored +
                              "/Medicare.db\" holds a save that a program stopped in the "
                              "middle of, made while the folder lay at \"" +
                              folder + "\""))
        << said.toStdString();
    EXPECT_EQ(testing_support::folderDigest(restored), left);

    ASSERT_TRUE(QDir().rename(restored, folder));
    std::tie(code, said) = check(folder);
    EXPECT_EQ(code, 3) << said.toStdString();
    EXPECT_TRUE(said.contains("the program undoes it when it next opens the folder")) << said.toStdString();
    db::Connection::open(folder).reset();
    EXPECT_EQ(check(folder).first, 0);
}

namespace {

// scripts/demo.sh in a tree of its own: the real check tool and maker, the setup a no-op, and a
// program that only notes the folder it was started on.
class DemoScript {
  public:
    DemoScript() {
        const QString root = tree_.path();
        QDir().mkpath(root + "/scripts");
        QDir().mkpath(root + "/build/src/demo");
        QDir().mkpath(root + "/build/src/shell");
        QFile::copy(MEDICARE_DEMO_SCRIPT, root + "/scripts/demo.sh");
        QFile::link(MEDICARE_DEMO_TOOL, root + "/build/src/demo/medicare-demo");
        write(root + "/scripts/setup.sh", "#!/bin/sh\nexit 0\n");
        write(root + "/build/src/shell/medicare",
              "#!/bin/sh\nprintf %s \"$MEDICARE_DATA\" > \"$0.started\"\n");
    }
    // Runs it on `folder`; answers its exit code and what it said.
    std::pair<int, QString> run(const QString& folder) {
        QFile::remove(started());
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("MEDICARE_DATA", folder);
        p.setProcessEnvironment(env);
        p.start("bash", {tree_.path() + "/scripts/demo.sh", "--admissions", "3"});
        p.waitForFinished(120000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardError() + p.readAllStandardOutput())};
    }
    // The folder the program was started on, or empty text when it was not started.
    QString startedOn() const {
        QFile f(started());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

  private:
    QString started() const { return tree_.path() + "/build/src/shell/medicare.started"; }
    static void write(const QString& path, const QByteArray& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        chmod(path, 0755);
    }
    QTemporaryDir tree_;
};

QStringList movedAside(const QString& folder) {
    const QFileInfo info(folder);
    return QDir(info.absolutePath()).entryList({info.fileName() + ".incomplete-*"}, QDir::Dirs);
}

}  // namespace

TEST(DemoScript, MovesAsideOnlyAFolderThatHoldsNoHospitalAndStartsNothingOnARefusedOne) {
    DemoScript script;
    QTemporaryDir dir;
    const QString hospital = dir.filePath("hospital");
    demo::makeDemoHospital(hospital, smallDemo());

    // A complete hospital is used as it is.
    const QByteArray whole = testing_support::folderDigest(hospital);
    auto [code, said] = script.run(hospital);
    EXPECT_EQ(code, 0) << said.toStdString();
    EXPECT_EQ(script.startedOn(), hospital);
    EXPECT_EQ(testing_support::folderDigest(hospital), whole);

    // One the program refuses stays where it is, unchanged, with the refusal said.
    const QString newer = copyOf(hospital, dir.filePath("newer"));
    sql(newer + "/Medicare.db", "PRAGMA user_version = 9999");
    const QByteArray refused = testing_support::folderDigest(newer);
    std::tie(code, said) = script.run(newer);
    EXPECT_NE(code, 0);
    EXPECT_TRUE(said.contains("was written by a newer version")) << said.toStdString();
    EXPECT_TRUE(said.contains("nothing was started")) << said.toStdString();
    EXPECT_TRUE(script.startedOn().isEmpty());
    EXPECT_TRUE(movedAside(newer).isEmpty());
    EXPECT_EQ(testing_support::folderDigest(newer), refused);

    // One without users is moved aside whole and a demo hospital made in its place.
    const QString empty = copyOf(hospital, dir.filePath("no-users"));
    sql(empty + "/Password.db", "DELETE FROM tbPasswordMain");
    const QByteArray kept = testing_support::folderDigest(empty);
    std::tie(code, said) = script.run(empty);
    EXPECT_EQ(code, 0) << said.toStdString();
    EXPECT_EQ(script.startedOn(), empty);
    const QStringList aside = movedAside(empty);
    ASSERT_EQ(aside.size(), 1) << said.toStdString();
    EXPECT_EQ(testing_support::folderDigest(dir.filePath(aside.first())), kept);
    EXPECT_EQ(demo::checkHospital(empty).state, demo::HospitalCheck::State::Complete);
}
