#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <thread>

#include "platform/db/Connection.h"
#include "support/CapturedLog.h"
#include "support/KillAtCommit.h"
#include "support/SmallDisk.h"
#include "support/TestDatabase.h"
#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using db::Connection;
using testing_support::folderDigest;
using testing_support::TestDatabase;

namespace {

// A small schema of two databases' worth of tables, with migrations of its own.
db::SchemaSet smallSchema(int medicareVersions = 1) {
    db::SchemaSet s;
    for (const QString& database : db::SchemaSet::databases())
        s.add(
            database,
            {1, "base",
             QStringLiteral("CREATE TABLE %1.tbOne (Code TEXT COLLATE NOCASE, Amount REAL);").arg(database)});
    if (medicareVersions >= 2)
        s.add("Medicare", {2, "0002_note.sql", "ALTER TABLE Medicare.tbOne ADD COLUMN Note TEXT;"});
    if (medicareVersions >= 3)
        s.add("Medicare",
              {3, "0003_bad.sql",
               "CREATE TABLE Medicare.tbTwo (X INTEGER); INSERT INTO Medicare.tbNowhere VALUES (1);"});
    return s;
}

}  // namespace

TEST(Connection, MakesSevenFilesAndResolvesQualifiedAndUnqualifiedNames) {
    TestDatabase t(smallSchema());
    for (const QString& database : db::SchemaSet::databases())
        EXPECT_TRUE(QFile::exists(QDir(t.folder()).filePath(database + ".db"))) << database.toStdString();
    auto& c = t.db();
    c.execute("INSERT INTO Medicare.tbOne VALUES (?, ?)", {"M", 1.5});
    c.execute("INSERT INTO Patient_Data.tbOne VALUES (?, ?)", {"P", 2.5});
    EXPECT_EQ(c.query("SELECT Code FROM tbOne")["code"].toText(), "M");  // unqualified: Medicare
    EXPECT_EQ(c.query("SELECT Code FROM Patient_Data.tbOne")["CODE"].toText(), "P");
}

TEST(Connection, BindsValuesSoQuotesAreStoredAsTyped) {
    TestDatabase t(smallSchema());
    auto& c = t.db();
    const QString awkward = "O'BRIEN'); DROP TABLE tbOne; --";
    EXPECT_EQ(c.execute("INSERT INTO tbOne VALUES (?, NULL)", {awkward}), 1);
    const auto rs = c.query("SELECT Code, Amount FROM tbOne WHERE Code = ?", {awkward.toLower()});
    ASSERT_EQ(rs.recordCount(), 1);  // NOCASE finds it
    EXPECT_EQ(rs["Code"].toText(), awkward);
    EXPECT_TRUE(rs["Amount"].isNull());
    EXPECT_EQ(rs.at(0, 0).toText(), awkward);
}

TEST(Connection, ErrorsCarrySqliteMessageAndStatement) {
    TestDatabase t(smallSchema());
    try {
        t.db().query("SELECT Nope FROM tbOne", {}, "Caller.Where");
        FAIL() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains("no such column")) << e.message().toStdString();
        EXPECT_EQ(e.statement(), "SELECT Nope FROM tbOne");
        EXPECT_EQ(e.where(), "Caller.Where");
    }
    EXPECT_THROW(t.db().query("SELECT ? FROM tbOne", {}), db::DbError);  // a value missing
    EXPECT_THROW(t.db().query("SELECT 1; SELECT 2"), db::DbError);
    EXPECT_THROW(t.db().query("SELECT Code FROM tbOne")["Nope"], db::DbError);  // no row, no column
}

// A column is found by its name in any case, the first of two alike; a name that only begins or
// ends like one, or that no column has, is none.
TEST(Connection, ColumnsAreFoundByNameWithoutRegardToCase) {
    const db::Recordset rs({"IDNum", "Amount", "AMOUNT", "Straße", "Ärzte"}, {{1, 2, 3, 4, 5}});
    const struct {
        const char* name;
        int at;  // -1: none
    } cases[] = {{"IDNum", 0}, {"idnum", 0}, {"IDNUM", 0}, {"amount", 1}, {"Amount", 1}, {"AMOUNT", 1},
                 {"STRASSE", -1}, {"straße", 3}, {"ärzte", 4}, {"ÄRZTE", 4}, {"IDNu", -1},
                 {"IDNumber", -1}, {"", -1}, {"Amount ", -1}};
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(rs.hasColumn(name), c.at >= 0) << c.name;
        if (c.at >= 0)
            EXPECT_EQ(rs.columnIndex(name), c.at) << c.name;
        else
            EXPECT_THROW(rs.columnIndex(name), db::DbError) << c.name;
    }
    EXPECT_EQ(rs["amount"].toInt(), 2);
}

// A statement run again keeps its columns, found by name, until the table it reads changes: a
// "SELECT *" after a column was added, renamed or dropped answers with the table's columns as
// they are then, in every result, not with those of its earlier runs.
TEST(Connection, AStatementRunAgainAnswersWithTheColumnsTheTableHasNow) {
    TestDatabase t(smallSchema());
    Connection& c = t.db();
    c.execute("INSERT INTO Medicare.tbOne (Code, Amount) VALUES ('A', 1)");
    const QString all = QStringLiteral("SELECT * FROM Medicare.tbOne");
    const db::Recordset first = c.query(all);
    EXPECT_EQ(c.query(all).columns(), QStringList({"Code", "Amount"}));
    const struct {
        const char* change;
        QStringList columns;
        const char* named;  // a column found by name, with its position
        int at;
    } changes[] = {
        {"ALTER TABLE Medicare.tbOne ADD COLUMN Note TEXT", {"Code", "Amount", "Note"}, "note", 2},
        {"ALTER TABLE Medicare.tbOne RENAME COLUMN Note TO Remark", {"Code", "Amount", "Remark"}, "REMARK", 2},
        {"ALTER TABLE Medicare.tbOne DROP COLUMN Amount", {"Code", "Remark"}, "remark", 1},
    };
    for (const auto& ch : changes) {
        SCOPED_TRACE(ch.change);
        c.execute(QString::fromLatin1(ch.change));
        for (int run = 0; run < 2; ++run) {
            const db::Recordset now = c.query(all);
            EXPECT_EQ(now.columns(), ch.columns);
            EXPECT_EQ(now.columnIndex(QString::fromLatin1(ch.named)), ch.at);
            EXPECT_FALSE(now.hasColumn("Straße"));
        }
    }
    // A result read before keeps the columns it was read with.
    EXPECT_EQ(first.columns(), QStringList({"Code", "Amount"}));
    EXPECT_EQ(first["amount"].toInt(), 1);
}

TEST(Connection, TransactionStoresAllOrNothingAcrossDatabases) {
    TestDatabase t(smallSchema());
    auto& c = t.db();
    try {
        db::Transaction tx(c);
        c.execute("INSERT INTO Medicare.tbOne VALUES ('A', 1)");
        c.execute("INSERT INTO Billing.tbOne VALUES ('B', 2)");
        c.execute("INSERT INTO Billing.tbNowhere VALUES ('C', 3)");
        tx.commit();
    } catch (const db::DbError&) {
    }
    EXPECT_EQ(c.query("SELECT * FROM Medicare.tbOne").recordCount(), 0);
    EXPECT_EQ(c.query("SELECT * FROM Billing.tbOne").recordCount(), 0);
    EXPECT_EQ(c.transactionDepth(), 0);

    {
        db::Transaction outer(c);
        c.execute("INSERT INTO Medicare.tbOne VALUES ('A', 1)");
        {
            db::Transaction inner(c);
            c.execute("INSERT INTO Billing.tbOne VALUES ('B', 2)");
        }  // inner rolled back alone
        outer.commit();
    }
    EXPECT_EQ(c.query("SELECT * FROM Medicare.tbOne").recordCount(), 1);
    EXPECT_EQ(c.query("SELECT * FROM Billing.tbOne").recordCount(), 0);
}

// A statement that may stop half-way keeps, inside a transaction, the pages it changes in a
// journal of its own so that it alone can be undone: megabytes for one that rewrites thousands of
// rows (a logbook filled again over a long period, a month's claims written anew). Such a journal,
// and that of the temporary tables (the demo maker's), outgrows memory into a temporary file; it
// must get there whole on a disk with room, and the statement store all it wrote, each time.
TEST(Connection, AStatementRewritingMegabytesInsideASaveIsStoredWhole) {
    TestDatabase t(smallSchema());
    auto& c = t.db();
    for (const QString table : {"Medicare.tbLines", "temp.tbLines"}) {
        c.execute(QStringLiteral("CREATE TABLE %1 (LineNo INTEGER NOT NULL UNIQUE, Text TEXT NOT NULL)")
                      .arg(table));
        constexpr int kLines = 20000;
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE(table.toStdString() + " round " + std::to_string(round));
            db::Transaction save(c);
            c.execute(QStringLiteral("DELETE FROM %1").arg(table));
            const long long written = c.execute(
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                               "i < ?) INSERT INTO %1 SELECT i, ? || hex(randomblob(120)) FROM n")
                    .arg(table),
                {kLines, QString::number(round)});
            EXPECT_EQ(written, kLines);
            save.commit();
            const auto stored = c.query(
                QStringLiteral("SELECT count(*), min(substr(Text, 1, 1)), max(substr(Text, 1, 1)) FROM %1")
                    .arg(table));
            EXPECT_EQ(stored.at(0, 0).toInt(), kLines);
            EXPECT_EQ(stored.at(0, 1).toText(), QString::number(round));
            EXPECT_EQ(stored.at(0, 2).toText(), QString::number(round));
        }
    }
}

// A statement that fails because its write cannot be made (the disk full: here the file's
// limit) may be undone alone by SQLite, its transaction going on. A caller that goes on, or
// commits, must not store the part before it: the whole save is undone and its rest refused;
// the next save works again. Outside a transaction the failed statement alone is lost.
TEST(Connection, AWriteThatFailsForWantOfRoomUndoesItsWholeSave) {
    TestDatabase t(smallSchema());
    auto& c = t.db();
    const int pages = c.query("PRAGMA Billing.page_count").at(0, 0).toInt();
    c.query(QStringLiteral("PRAGMA Billing.max_page_count = %1").arg(pages + 2));
    const QString tooMuch = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
        "INSERT INTO Billing.tbOne SELECT hex(randomblob(200)), i FROM n");
    try {
        db::Transaction save(c);
        c.execute("INSERT INTO Medicare.tbOne VALUES ('BEFORE', 1)");
        try {
            c.execute(tooMuch);
            FAIL() << "the file's limit was not reached";
        } catch (const db::DbError& e) {
            // Where room is wanted: the disks of the data folder and of the temporary files.
            EXPECT_TRUE(e.message().contains("full")) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(t.folder())) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains("MB free")) << e.message().toStdString();
        }
        EXPECT_THROW(c.execute("INSERT INTO Medicare.tbOne VALUES ('AFTER', 2)"), db::DbError);
        save.commit();
        ADD_FAILURE() << "a save with a failed write was committed";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains("nothing of it was stored")) << e.message().toStdString();
    }
    EXPECT_EQ(c.transactionDepth(), 0);
    EXPECT_EQ(c.query("SELECT count(*) FROM Medicare.tbOne").at(0, 0).toInt(), 0);
    EXPECT_EQ(c.query("SELECT count(*) FROM Billing.tbOne").at(0, 0).toInt(), 0);

    EXPECT_THROW(c.execute(tooMuch), db::DbError);
    c.execute("INSERT INTO Medicare.tbOne VALUES ('ALONE', 3)");
    {
        db::Transaction save(c);
        c.execute("INSERT INTO Billing.tbOne VALUES ('NEXT', 4)");
        save.commit();
    }
    EXPECT_EQ(c.query("SELECT group_concat(Code) FROM (SELECT Code FROM Medicare.tbOne UNION ALL "
                      "SELECT Code FROM Billing.tbOne)")
                  .at(0, 0)
                  .toText(),
              "ALONE,NEXT");
}

// On a disk that is really full the words stay true: the save is refused as a full disk, none of
// it stored, and once there is room again the same save is stored whole.
TEST(Connection, OnADiskReallyFullASaveIsToldSoAndStoredWholeOnceThereIsRoom) {
    testing_support::SmallDisk disk(8 << 20);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason().toStdString();
    const QString folder = disk.filePath("hospital");
    Connection::create(folder, smallSchema());
    auto c = Connection::open(folder, smallSchema());
    const auto save = [&] {
        db::Transaction t(*c);
        c->execute("INSERT INTO Billing.tbOne VALUES ('FIRST', 1)");
        c->execute(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
            "INSERT INTO Medicare.tbOne SELECT hex(randomblob(300)), i FROM n");
        t.commit();
    };
    disk.leave(256 * 1024);
    try {
        save();
        FAIL() << "a save larger than the disk's room was stored";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains("full")) << e.message().toStdString();
    }
    EXPECT_EQ(c->query("SELECT count(*) FROM Billing.tbOne").at(0, 0).toInt(), 0);
    EXPECT_EQ(c->query("SELECT count(*) FROM Medicare.tbOne").at(0, 0).toInt(), 0);
    disk.makeRoom();
    save();
    EXPECT_EQ(c->query("SELECT count(*) FROM Medicare.tbOne").at(0, 0).toInt(), 4000);
}

TEST(Connection, GetdateReadsTheConnectionClock) {
    TestDatabase t(smallSchema());
    auto& c = t.db();
    EXPECT_EQ(c.query("SELECT getdate() AS Now")["Now"].toText(), "2014-03-05 13:20:00.450");
    c.setClock([] { return QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)); });
    EXPECT_EQ(c.query("SELECT getdate() AS Now")["Now"].toDateTime(),
              QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
}

TEST(Connection, CallsRegisteredProceduresByAnyOfTheirNames) {
    TestDatabase t(smallSchema());
    auto& c = t.db();
    c.procedures().add("Medicare.Medic_Echo", [](Connection& conn, const db::Params& p) {
        return conn.query("SELECT ? AS Said", {p.at(0)});
    });
    for (const char* name : {"Medicare..Medic_Echo", "medicare.medic_echo", "Medic_Echo"})
        EXPECT_EQ(c.call(name, {"hi"})["Said"].toText(), "hi") << name;
    EXPECT_THROW(c.call("Billing..Medic_Echo"), db::DbError);
    EXPECT_THROW(c.call("Medic_Unknown"), db::DbError);
    // A second procedure under the same name is refused, whatever its case; the first one stays.
    EXPECT_THROW(c.procedures().add("MEDICARE.medic_echo",
                                    [](Connection&, const db::Params&) { return db::Recordset(); }),
                 db::DbError);
    EXPECT_EQ(c.call("Medic_Echo", {"still"})["Said"].toText(), "still");
    // A procedure reads an argument the caller left out as null.
    EXPECT_TRUE(db::argument({}, 2).isNull());
}

TEST(Connection, OpenAppliesPendingMigrationsInOrder) {
    QString folder;
    TestDatabase t(smallSchema(1));
    t.db().execute("INSERT INTO tbOne VALUES ('kept', 1)");
    t.take().reset();
    // Read alone, the folder tells what is due and stays as it was.
    const QByteArray before = folderDigest(t.folder());
    EXPECT_EQ(Connection::openReadOnly(t.folder(), smallSchema(2))->olderThan(smallSchema(2)),
              QStringList{"Medicare"});
    EXPECT_EQ(folderDigest(t.folder()), before);
    auto c = Connection::open(t.folder(), smallSchema(2));
    EXPECT_EQ(c->query("SELECT Code, Note FROM tbOne")["Code"].toText(), "kept");
    EXPECT_EQ(c->query("PRAGMA Medicare.user_version").at(0, 0).toInt(), 2);
    EXPECT_EQ(c->query("PRAGMA Billing.user_version").at(0, 0).toInt(), 1);
}

TEST(Connection, FailingMigrationLeavesEveryFileAsItWas) {
    TestDatabase t(smallSchema(1));
    t.take().reset();
    const QByteArray before = folderDigest(t.folder());
    EXPECT_THROW(Connection::open(t.folder(), smallSchema(3)), db::DbError);
    EXPECT_EQ(folderDigest(t.folder()), before);
}

TEST(Connection, RefusesFoldersThatAreNotOursWithoutWriting) {
    TestDatabase t(smallSchema(2));
    t.take().reset();
    const QString medicare = QDir(t.folder()).filePath("Medicare.db");

    // Written by a newer program.
    {
        const QByteArray before = folderDigest(t.folder());
        try {
            Connection::open(t.folder(), smallSchema(1));
            FAIL() << "opened a newer data folder";
        } catch (const db::DataFolderError& e) {
            EXPECT_EQ(e.file(), medicare);
            EXPECT_TRUE(e.message().contains("newer version")) << e.message().toStdString();
        }
        EXPECT_EQ(folderDigest(t.folder()), before);
    }

    QTemporaryDir empty;
    EXPECT_THROW(Connection::open(empty.path() + "/nowhere", smallSchema(2)), db::DataFolderError);
    try {
        Connection::open(empty.path(), smallSchema(2));
        FAIL();
    } catch (const db::DataFolderError& e) {
        EXPECT_TRUE(e.message().contains("Medicare.db")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("missing"));
    }
    EXPECT_TRUE(QDir(empty.path()).entryList(QDir::Files).isEmpty());

    // A foreign file in place of one of ours: a text file, and another program's SQLite file.
    const QString billing = QDir(t.folder()).filePath("Billing.db");
    QFile::remove(billing);
    QFile f(billing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a database");
    f.close();
    try {
        Connection::open(t.folder(), smallSchema(2));
        FAIL();
    } catch (const db::DataFolderError& e) {
        EXPECT_EQ(e.file(), billing);
        EXPECT_TRUE(e.message().contains("not a hospital database")) << e.message().toStdString();
    }
}

TEST(Connection, CreateRefusesAFolderThatHoldsAHospital) {
    TestDatabase t(smallSchema());
    EXPECT_THROW(Connection::create(t.folder(), smallSchema()), db::DataFolderError);
    EXPECT_EQ(t.db().query("SELECT count(*) FROM tbOne").at(0, 0).toInt(), 0);  // still usable
}

TEST(Connection, ProgramSchemaMakesAndReopensADataFolder) {
    TestDatabase t;
    t.take().reset();
    auto c = Connection::open(t.folder());
    // Nothing of the program lives in a schema other than the seven, but the claims' views of
    // their patient, stay and figures, of the payments' figures and receipts' draws and of the
    // removed claims and their refunds for the report templates (platform/db/ClaimPeople.h), and of
    // the member types' names (platform/db/MemberTypeName.h), which store nothing.
    EXPECT_EQ(c->query("SELECT count(*) FROM temp.sqlite_master WHERE NOT (type = 'view' AND name IN "
                       "('ClaimPeople', 'ClaimFigures', 'ClaimAmounts', 'PaymentFigures', 'ReceiptPostings', "
                       "'DoctorPayments', 'ReceiptDraws', 'DoctorFeesPaid', 'RemovedClaims', "
                       "'RemovedClaimRefunds', 'MemberTypeNames'))")
                  .at(0, 0)
                  .toInt(),
              0);
    EXPECT_EQ(c->query("SELECT count(*) FROM temp.ClaimPeople").at(0, 0).toInt(), 0);
    EXPECT_EQ(c->query("SELECT count(*) FROM temp.ClaimFigures").at(0, 0).toInt(), 0);
    EXPECT_GT(c->query("SELECT count(*) FROM Medicare.sqlite_master").at(0, 0).toInt(), 0);
}

namespace {

db::SchemaSet secretSchema() {
    db::SchemaSet s = smallSchema();
    s.add("Password",
          {2, "0002_users.sql",
           "CREATE TABLE Password.tbUser (Code TEXT, Password TEXT, OldPassword TEXT, Note TEXT);"});
    return s;
}

}  // namespace

TEST(Connection, TraceMasksValuesBoundToPasswordsAndValuesMarkedSecret) {
    testing_support::SqlTraceOn on;
    TestDatabase t(secretSchema());
    auto& c = t.db();
    c.procedures().add("Medicare.Medic_Check", [](Connection& conn, const db::Params& p) {
        return conn.query("SELECT ? AS Said", {p.at(0)});
    });
    testing_support::CapturedLog log;
    c.execute("INSERT INTO Password.tbUser (Code, Password, OldPassword, Note) VALUES (?, ?, ?, ?)",
              {"CLERK1", "A3B557", "A3FFFF", "visible note"});
    c.execute("INSERT INTO Password.tbUser VALUES (?1, ?2, ?2, ?3)", {"HEAD1", db::secret("S3CR3T"), "n"});
    c.execute("UPDATE Password.tbUser SET Password = ?, Note = ? WHERE Code = ?",
              {"A3C0DE", "note2", "CLERK1"});
    c.query("SELECT Code FROM Password.tbUser u WHERE u.Code = ? AND [Password]=? OR OldPassword LIKE ?",
            {"CLERK1", "A3C0DE", "A3FF%"});
    c.call("Medic_Check", {db::secret("PLAIN-SECRET")});
    c.procedures().add("Medicare.Medic_SetPassword",
                       [](Connection&, const db::Params&) { return db::Recordset(); });
    c.call("Medicare..Medic_SetPassword", {"CLERK1", "A3ABCD"});
    const QString traced = log.text();
    for (const char* hidden : {"A3B557", "A3FFFF", "S3CR3T", "A3C0DE", "A3FF%", "PLAIN-SECRET", "A3ABCD"})
        EXPECT_FALSE(traced.contains(hidden)) << hidden << " in\n" << traced.toStdString();
    // Everything else stays readable for support.
    for (const char* shown : {"'CLERK1'", "'visible note'", "'HEAD1'", "'note2'", "***"})
        EXPECT_TRUE(traced.contains(shown)) << shown << " missing from\n" << traced.toStdString();
    // Masking touches only the trace: the values were stored as given.
    EXPECT_EQ(c.query("SELECT Password FROM Password.tbUser WHERE Code = 'HEAD1'").at(0, 0).toText(),
              "S3CR3T");
}

TEST(Connection, TwoProgramsOpeningOneOlderFolderAtOnceBothSucceedAndUpgradeOnce) {
    // Version 2 adds a column and a row: run twice, it fails or doubles the row.
    auto schema = [](int version) {
        db::SchemaSet s = smallSchema(1);
        if (version >= 2)
            s.add("Medicare", {2, "0002_note.sql",
                               "ALTER TABLE Medicare.tbOne ADD COLUMN Note TEXT;"
                               "INSERT INTO Medicare.tbOne (Code, Note) VALUES ('added', 'once');"});
        return s;
    };
    TestDatabase t(schema(1));
    t.take().reset();
    const db::SchemaSet upgraded = schema(2);
    const QString folder = t.folder();

    // A third program holds the write lock, so both read the old version and then wait for it.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(QDir(folder).filePath("Medicare.db").toUtf8().constData(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::array<QString, 2> errors;
    std::array<std::unique_ptr<Connection>, 2> opened;
    std::vector<std::thread> clerks;
    for (int i = 0; i < 2; ++i)
        clerks.emplace_back([&, i] {
            try {
                opened[i] = Connection::open(folder, upgraded);
            } catch (const db::DbError& e) {
                errors[i] = e.describe();
            }
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    for (auto& clerk : clerks) clerk.join();

    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(errors[i].isEmpty()) << errors[i].toStdString();
        ASSERT_TRUE(opened[i]);
        EXPECT_EQ(opened[i]->query("SELECT count(*) FROM tbOne WHERE Note = 'once'").at(0, 0).toInt(), 1);
        EXPECT_EQ(opened[i]->query("PRAGMA Medicare.user_version").at(0, 0).toInt(), 2);
    }
}

// A program killed at the commit of an upgrade over two files leaves their headers at the new
// version and their journals beside them: the next start rolls them back and upgrades again.
TEST(Connection, AnUpgradeKilledAtItsCommitIsDoneAgainAtTheNextStart) {
    auto schema = [](int version) {
        db::SchemaSet s = smallSchema(1);
        if (version >= 2) {
            s.add("Medicare", {2, "0002_note.sql",
                               "ALTER TABLE Medicare.tbOne ADD COLUMN Note TEXT;"
                               "INSERT INTO Medicare.tbOne (Code, Note) VALUES ('added', 'once');"});
            s.add("Billing", {2, "0002_note.sql", "ALTER TABLE Billing.tbOne ADD COLUMN Note TEXT;"});
        }
        return s;
    };
    TestDatabase t(schema(1));
    t.take().reset();
    const QString medicare = QDir(t.folder()).filePath("Medicare.db");
    EXPECT_EXIT(
        {
            testing_support::killAtCommitOf(medicare);
            Connection::open(t.folder(), schema(2));
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGKILL), "");
    const auto headerVersion = [](const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.read(64);
        return b.size() < 64
                   ? -1
                   : int(quint8(b[60]) << 24 | quint8(b[61]) << 16 | quint8(b[62]) << 8 | quint8(b[63]));
    };
    ASSERT_EQ(headerVersion(medicare), 2) << "not killed at the commit";
    ASSERT_TRUE(QFile::exists(medicare + "-journal"));
    // Read alone, the folder is left as the killed program left it.
    const QByteArray left = folderDigest(t.folder());
    EXPECT_THROW(Connection::openReadOnly(t.folder(), schema(2)), db::DataFolderError);
    EXPECT_EQ(folderDigest(t.folder()), left);

    auto c = Connection::open(t.folder(), schema(2));
    EXPECT_EQ(c->query("SELECT count(*) FROM tbOne WHERE Note = 'once'").at(0, 0).toInt(), 1);
    EXPECT_EQ(c->query("SELECT count(*) FROM Billing.tbOne WHERE Note IS NULL").at(0, 0).toInt(), 0);
    for (const char* database : {"Medicare", "Billing"})
        EXPECT_EQ(c->query(QStringLiteral("PRAGMA %1.user_version").arg(database)).at(0, 0).toInt(), 2);
    EXPECT_FALSE(QFile::exists(medicare + "-journal"));
}

TEST(Connection, AFailedUpgradeNamesTheFileTheStepTheCauseAndOnlyTheFirstLine) {
    db::SchemaSet s = smallSchema(1);
    QString script =
        "CREATE TABLE Medicare.tbTwo (X INTEGER);\n-- the faulty one\n"
        "INSERT INTO Medicare.tbNowhere (A, B)\n  SELECT 1, 2;\n";
    for (int i = 0; i < 300; ++i) script += QStringLiteral("CREATE TABLE Medicare.tbMany%1 (X);\n").arg(i);
    s.add("Medicare", {2, "0002_bad.sql", script});
    TestDatabase t(smallSchema(1));
    t.take().reset();
    const QByteArray before = folderDigest(t.folder());
    try {
        Connection::open(t.folder(), s);
        FAIL() << "opened";
    } catch (const db::DataFolderError& e) {
        const QString medicare = QDir(t.folder()).filePath("Medicare.db");
        EXPECT_EQ(e.file(), medicare);
        const QString shown = e.describe();
        EXPECT_TRUE(shown.startsWith("The hospital database file \"" + medicare +
                                     "\" could not be brought up to date"))
            << shown.toStdString();
        EXPECT_TRUE(shown.contains("0002_bad.sql"));
        EXPECT_TRUE(shown.contains("no such table: Medicare.tbNowhere"));
        EXPECT_TRUE(shown.contains("Statement: INSERT INTO Medicare.tbNowhere (A, B) ..."));
        EXPECT_FALSE(shown.contains("SELECT 1, 2"));
        EXPECT_FALSE(shown.contains("tbMany"));
        EXPECT_LE(shown.count('\n'), 2);
        EXPECT_EQ(e.details(), "Statement:\nINSERT INTO Medicare.tbNowhere (A, B)\n  SELECT 1, 2;");
    }
    EXPECT_EQ(folderDigest(t.folder()), before);
}

TEST(Connection, ADamagedFileIsNamedItselfAndNothingIsWritten) {
    struct Case {
        const char* file;
        const char* damage;
    };
    for (const Case& k :
         {Case{"Medicare.db", "cut"}, Case{"Patient_Data.db", "cut"}, Case{"Password.db", "cut"},
          Case{"Medicare.db", "garbled"}, Case{"Billing.db", "garbled"}}) {
        SCOPED_TRACE(std::string(k.file) + " " + k.damage);
        TestDatabase t;  // the program's schema: every file spans several pages
        t.take().reset();
        const QString path = QDir(t.folder()).filePath(k.file);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 size = f.size();
        ASSERT_GE(size, 4096 * 2);
        if (QByteArray(k.damage) == "cut") {
            ASSERT_TRUE(f.resize(size / 2));
        } else {
            // Every page after the first overwritten: the schema cannot be read.
            f.seek(4096);
            f.write(QByteArray(size - 4096, '\x5a'));
        }
        f.close();
        const QByteArray before = folderDigest(t.folder());
        try {
            Connection::open(t.folder());
            FAIL() << "opened";
        } catch (const db::DataFolderError& e) {
            EXPECT_EQ(e.file(), path);
            EXPECT_TRUE(e.message().startsWith("The hospital database file \"" + path + "\" is damaged"))
                << e.message().toStdString();
        }
        EXPECT_EQ(folderDigest(t.folder()), before);
    }
}

TEST(Connection, UpgradeAppliesStepsPastAGapInTheirNumbers) {
    TestDatabase t(smallSchema(1));
    t.take().reset();
    db::SchemaSet s = smallSchema(1);
    s.add("Medicare", {6, "0006_later.sql", "ALTER TABLE Medicare.tbOne ADD COLUMN Later TEXT;"});
    auto c = Connection::open(t.folder(), s);
    EXPECT_EQ(c->query("PRAGMA Medicare.user_version").at(0, 0).toInt(), 6);
    EXPECT_NO_THROW(c->query("SELECT Later FROM tbOne"));
}

TEST(Connection, CursorStepsAStatementAFewRowsAtATimeAndGivesItBack) {
    TestDatabase t(smallSchema());
    auto& c = t.db();
    for (int i = 0; i < 7; ++i)
        c.execute("INSERT INTO tbOne VALUES (?, ?)", {QStringLiteral("C%1").arg(i), i});
    auto cursor =
        c.openCursor({"SELECT Code, Amount FROM tbOne WHERE Amount >= ? ORDER BY Amount", {2}, "test"});
    EXPECT_EQ(cursor->columns(), QStringList({"Code", "Amount"}));
    std::vector<std::vector<db::Value>> rows;
    EXPECT_EQ(cursor->fetch(3, rows), 3);
    EXPECT_FALSE(cursor->atEnd());
    // The connection's own writes go on while the cursor is open, and commit.
    {
        db::Transaction tx(c);
        c.execute("UPDATE Medicare.tbOne SET Code = 'X' WHERE Amount = 0");
        tx.commit();
    }
    EXPECT_EQ(c.query("SELECT Code FROM tbOne WHERE Amount = 0")["Code"].toText(), "X");
    EXPECT_EQ(cursor->fetch(10, rows), 2);
    EXPECT_TRUE(cursor->atEnd());
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0][0].toText(), "C2");
    EXPECT_EQ(rows[4][1].toInt(), 6);
    EXPECT_EQ(cursor->fetch(10, rows), 0);
    db::Recordset result = c.query("SELECT Code FROM tbOne ORDER BY Amount");
    EXPECT_EQ(result.takeRows().size(), 7u);
    EXPECT_TRUE(result.isEmpty());

    // A statement that fails while stepped names itself; closing the connection closes an open
    // cursor, which then reads nothing.
    auto failing = c.openCursor({"SELECT json(Code) FROM tbOne", {}, "test"});
    EXPECT_THROW(failing->fetch(1, rows), db::DbError);
    EXPECT_TRUE(failing->atEnd());
    auto open = c.openCursor({"SELECT Code FROM tbOne", {}, "test"});
    c.close();
    EXPECT_TRUE(open->atEnd());
    EXPECT_EQ(open->fetch(1, rows), 0);
}

// A long list keeps its rows compactly: every kind of value reads back from them as the whole
// result reads it, whether stepped from the statement or taken from a result, and as text alike.
TEST(Connection, CompactRowsReadBackWhatTheResultReads) {
    TestDatabase t(smallSchema());
    auto& c = t.db();
    const QString sql = QStringLiteral(
        "SELECT NULL, 0, -42, 9007199254740993, 1500.0, 0.1, -2.5e-7, 1e300, '', ' a ', 'Peña, José', "
        "'a' || char(0) || 'b', x'', x'00ff41', '2014-03-05 13:20:00' UNION ALL "
        "SELECT 'x', NULL, '', 1.0, 12, NULL, '', NULL, NULL, '', '', '', NULL, 'y', NULL");
    const db::Recordset whole = c.query(sql);
    ASSERT_EQ(whole.recordCount(), 2);

    db::CompactRows stepped;
    auto cursor = c.openCursor({sql, {}, "test"});
    EXPECT_EQ(cursor->fetch(1, stepped), 1);
    EXPECT_EQ(cursor->fetch(5, stepped), 1);
    EXPECT_TRUE(cursor->atEnd());
    db::CompactRows taken;
    for (int r = 0; r < whole.recordCount(); ++r) taken.append(whole.row(r));

    for (const db::CompactRows* rows : {&stepped, &taken}) {
        ASSERT_EQ(rows->rowCount(), 2);
        ASSERT_EQ(rows->columnCount(), whole.columnCount());
        for (int r = 0; r < 2; ++r)
            for (int col = 0; col < whole.columnCount(); ++col) {
                const db::Value& expected = whole.at(r, col);
                const db::Value got = rows->value(r, col);
                EXPECT_EQ(got, expected) << r << "," << col;
                EXPECT_EQ(got.isNull(), expected.isNull()) << r << "," << col;
                EXPECT_EQ(rows->text(r, col), expected.toText()) << r << "," << col;
                EXPECT_EQ(rows->text(r, col).isNull(), expected.toText().isNull()) << r << "," << col;
            }
    }
    EXPECT_EQ(stepped.text(0, 4), "1500");
    EXPECT_EQ(stepped.text(0, 11).size(), 3);

    // Taking a row out leaves the others as they were; a row of another width is refused.
    taken.reserve(10);
    taken.removeRow(0);
    ASSERT_EQ(taken.rowCount(), 1);
    EXPECT_EQ(taken.text(0, 0), "x");
    EXPECT_EQ(taken.text(0, 13), "y");
    EXPECT_THROW(taken.append({1, 2}), db::DbError);
    EXPECT_THROW(taken.text(1, 0), db::DbError);
}

namespace {

mode_t modeOf(const QString& path) {
    struct stat s {};
    ::stat(QFile::encodeName(path).constData(), &s);
    return s.st_mode & 07777;
}

// Sets the process's umask for a scope.
struct Umask {
    mode_t old;
    explicit Umask(mode_t mask) : old(::umask(mask)) {}
    ~Umask() { ::umask(old); }
};

}  // namespace

// Clerks sharing a folder through its group, one of them under umask 077, killed as a save over
// two files commits: the super-journal he leaves is one the group may read, so that the other
// clerks' program can undo his save and go on.
TEST(Connection, ASaveKilledAtItsCommitLeavesAJournalTheFoldersGroupCanRead) {
    TestDatabase t(smallSchema());
    t.take().reset();
    ASSERT_EQ(::chmod(QFile::encodeName(t.folder()).constData(), 0770), 0);
    EXPECT_EXIT(
        {
            Umask own(077);
            testing_support::killAtCommitOf(QDir(t.folder()).filePath("Medicare.db"));
            auto c = Connection::open(t.folder(), smallSchema());
            db::Transaction save(*c);
            c->execute("INSERT INTO tbOne VALUES ('A', 1)");
            c->execute("INSERT INTO Billing.tbOne VALUES ('A', 1)");
            save.commit();
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGKILL), "");
    const QStringList left = QDir(t.folder()).entryList({"Medicare.db-mj*"}, QDir::Files);
    ASSERT_EQ(left.size(), 1) << "not killed at the commit";
    EXPECT_EQ(modeOf(QDir(t.folder()).filePath(left.first())) & 0477, mode_t(0440));
    EXPECT_EQ(
        Connection::open(t.folder(), smallSchema())->query("SELECT count(*) FROM tbOne").at(0, 0).toInt(), 0);
    ::chmod(QFile::encodeName(t.folder()).constData(), 0700);
}

namespace {

// Copies a folder's files (journals and super-journal included) into a new folder.
void copyFolder(const QString& from, const QString& to) {
    ASSERT_TRUE(QDir().mkpath(to));
    for (const QString& name : QDir(from).entryList(QDir::Files | QDir::Hidden))
        ASSERT_TRUE(QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name))) << name.toStdString();
}

// What the program sees in a folder: its two rows of the save over two files, or the refusal.
QString opened(const QString& folder, bool readOnly = false) {
    try {
        auto c = readOnly ? Connection::openReadOnly(folder, smallSchema())
                          : Connection::open(folder, smallSchema());
        return QStringLiteral("rows %1 %2")
            .arg(c->query("SELECT count(*) FROM Medicare.tbOne").at(0, 0).toInt())
            .arg(c->query("SELECT count(*) FROM Billing.tbOne").at(0, 0).toInt());
    } catch (const db::FolderRefusedError& e) {
        return e.message();
    }
}

}  // namespace

// A save over Medicare.db and Billing.db killed between the two files' writes: Medicare.db holds
// it, Billing.db not, and their journals name the super-journal beside Medicare.db. Moved or copied
// elsewhere, the folder would open half-saved (SQLite would not find that super-journal and would
// keep Medicare.db's half): it is refused, naming the file and the place where the save can be
// undone, by the program and by a check alike, and nothing is written. Put back in its place, it
// opens with the save undone whole.
TEST(Connection, ASaveOverTwoFilesKilledInItsCommitIsUndoneWholeOrRefusedNeverOpenedHalfSaved) {
    QTemporaryDir dir;
    const QString home = QDir(dir.path()).filePath("hospital");
    Connection::create(home, smallSchema()).reset();
    EXPECT_EXIT(
        {
            testing_support::killAtWritingOf(QDir(home).filePath("Billing.db"));
            auto c = Connection::open(home, smallSchema());
            db::Transaction save(*c);
            c->execute("INSERT INTO Medicare.tbOne VALUES ('SS', 6250.5)");
            c->execute("INSERT INTO Billing.tbOne VALUES ('SS', 6250.5)");
            save.commit();
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGKILL), "");
    ASSERT_EQ(QDir(home).entryList({"Medicare.db-mj*"}, QDir::Files).size(), 1) << "not killed in the commit";
    ASSERT_TRUE(QFile::exists(QDir(home).filePath("Billing.db-journal")));

    const QString moved = QDir(dir.path()).filePath("moved");
    const QString copied = QDir(dir.path()).filePath("copied");
    ASSERT_TRUE(QDir().rename(home, moved));
    // Moved (the super-journal's place is gone), then copied (the place holds another folder's).
    for (const QString& folder : {moved, copied}) {
        SCOPED_TRACE(folder.toStdString());
        if (folder == copied) {
            ASSERT_TRUE(QDir().rename(moved, home));
            copyFolder(home, copied);
        }
        const QByteArray before = folderDigest(folder);
        for (const bool readOnly : {false, true}) {
            const QString said = opened(folder, readOnly);
            EXPECT_TRUE(said.startsWith("The hospital database file \"" +
                                        QDir(folder).filePath("Medicare.db") +
                                        "\" holds a save that a program stopped in the middle of, made "
                                        "while the folder lay at \"" +
                                        home + "\"."))
                << said.toStdString();
            EXPECT_TRUE(said.contains("restore it from a copy that holds no \"-journal\" files"));
        }
        EXPECT_EQ(folderDigest(folder), before);
    }
    // In its place the save is named for the program to undo, and undone whole when opened.
    EXPECT_TRUE(opened(home, true)
                    .endsWith("; the program undoes it when it next opens the folder. Nothing "
                              "was changed."))
        << opened(home, true).toStdString();
    EXPECT_EQ(opened(home), "rows 0 0");
    EXPECT_TRUE(QDir(home).entryList({"*-journal", "*-mj*"}, QDir::Files).isEmpty());
}

// Killed once the save is stored in every file (its super-journal deleted) and before its
// journals are: in its place the folder opens with the save kept whole. Elsewhere that moment
// cannot be told from the one before it, so the folder is refused there too.
TEST(Connection, ASaveKilledAfterItWasStoredInEveryFileIsKeptWholeInItsPlace) {
    QTemporaryDir dir;
    const QString home = QDir(dir.path()).filePath("hospital");
    Connection::create(home, smallSchema()).reset();
    EXPECT_EXIT(
        {
            testing_support::killAtDeletingOf(QDir(home).filePath("Medicare.db-journal"));
            auto c = Connection::open(home, smallSchema());
            db::Transaction save(*c);
            c->execute("INSERT INTO Medicare.tbOne VALUES ('SS', 6250.5)");
            c->execute("INSERT INTO Billing.tbOne VALUES ('SS', 6250.5)");
            save.commit();
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGKILL), "");
    ASSERT_TRUE(QFile::exists(QDir(home).filePath("Medicare.db-journal")));
    ASSERT_TRUE(QDir(home).entryList({"Medicare.db-mj*"}, QDir::Files).isEmpty());

    const QString copied = QDir(dir.path()).filePath("copied");
    copyFolder(home, copied);
    EXPECT_TRUE(opened(copied).contains("made while the folder lay at \"" + home + "\""));
    EXPECT_TRUE(opened(home, true)
                    .contains("holds a save that a program stopped just after it was stored in "
                              "every file; the program clears what is left of it"))
        << opened(home, true).toStdString();
    EXPECT_EQ(opened(home), "rows 1 1");
    EXPECT_TRUE(QDir(home).entryList({"*-journal"}, QDir::Files).isEmpty());
}

TEST(Connection, ANewDataFolderAndItsFilesGiveOtherAccountsNoAccess) {
    Umask common(022);  // a usual default, which lets every account read what is made
    QTemporaryDir dir;
    struct Case {
        const char* folder;
        mode_t prepared;  // 0: made by the program
        mode_t folderMode, fileMode;
    };
    // Made by the program: its owner's alone. An empty folder prepared for the clerks' group keeps
    // that access, and the files give the group what the folder gives it.
    for (const Case& k : {Case{"new/hospital", 0, 0700, 0600}, Case{"clerks", 02770, 02770, 0660},
                          Case{"readers", 0750, 0750, 0640}}) {
        SCOPED_TRACE(k.folder);
        const QString folder = dir.filePath(k.folder);
        if (k.prepared) {
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), k.prepared), 0);
        }
        Connection::create(folder, smallSchema()).reset();
        // Opened and written again, everything keeps the access it was given.
        Connection::open(folder, smallSchema())->execute("INSERT INTO Medicare.tbOne VALUES ('A', 1)");
        EXPECT_EQ(modeOf(folder), k.folderMode);
        for (const QString& database : db::SchemaSet::databases())
            EXPECT_EQ(modeOf(QDir(folder).filePath(database + ".db")), k.fileMode) << database.toStdString();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 7);
    }
}

TEST(Connection, AFolderEveryAccountCanWriteIsRefusedByNameAndLeftAsItWas) {
    TestDatabase t(smallSchema());
    t.take().reset();
    ASSERT_EQ(::chmod(QFile::encodeName(t.folder()).constData(), 0777), 0);
    const QByteArray before = folderDigest(t.folder());
    try {
        Connection::open(t.folder(), smallSchema());
        FAIL() << "opened";
    } catch (const db::DataFolderError& e) {
        EXPECT_EQ(e.file(), QFileInfo(t.folder()).absoluteFilePath());
        EXPECT_TRUE(e.message().contains("\"" + QFileInfo(t.folder()).absoluteFilePath() +
                                         "\" can be written by every account"))
            << e.message().toStdString();
    }
    EXPECT_EQ(folderDigest(t.folder()), before);
    EXPECT_EQ(modeOf(t.folder()), mode_t(0777));  // its owners' choice, only refused

    QTemporaryDir empty;
    ASSERT_EQ(::chmod(QFile::encodeName(empty.path()).constData(), 01777), 0);
    EXPECT_THROW(Connection::create(empty.path(), smallSchema()), db::DataFolderError);
    EXPECT_TRUE(QDir(empty.path()).entryList(QDir::Files).isEmpty());
}

// A hospital file every account may write is refused as a folder open to all is, once other
// accounts can reach it through its folder.
TEST(Connection, AFileEveryAccountCanWriteInAFolderOthersCanEnterIsRefusedByName) {
    TestDatabase t(smallSchema());
    t.take().reset();
    const QString billing = QDir(t.folder()).filePath("Billing.db");
    ASSERT_EQ(::chmod(QFile::encodeName(billing).constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(t.folder()).constData(), 0755), 0);
    const QByteArray before = folderDigest(t.folder());
    for (const auto& open :
         {std::function<void()>([&] { Connection::open(t.folder(), smallSchema()); }),
          std::function<void()>([&] { Connection::openReadOnly(t.folder(), smallSchema()); })}) {
        try {
            open();
            ADD_FAILURE() << "opened";
        } catch (const db::DataFolderError& e) {
            EXPECT_EQ(e.file(), QFileInfo(billing).absoluteFilePath());
            EXPECT_TRUE(e.message().contains("can be written by every account")) << e.message().toStdString();
        }
    }
    EXPECT_EQ(folderDigest(t.folder()), before);
    // A folder no other account can enter keeps the file out of their reach.
    ASSERT_EQ(::chmod(QFile::encodeName(t.folder()).constData(), 0700), 0);
    EXPECT_NO_THROW(Connection::open(t.folder(), smallSchema()));
}

// A folder this account may not enter is named with its owner, not taken for a missing file; when
// the account owns it itself, the message says so and how to give the access back.
TEST(Connection, AFolderThisAccountMayNotEnterIsNamedWithItsOwner) {
    TestDatabase t(smallSchema());
    t.take().reset();
    const QString folder = QFileInfo(t.folder()).absoluteFilePath();
    const bool administrator = ::geteuid() == 0;
    struct Case {
        bool ownFolder;
        QString says;
    };
    std::vector<Case> cases{{true,
                             "\" belongs to this account (\"%1\"), whose own access to it was taken "
                             "away: this account may not enter it. Give that access back (for example: "
                             "chmod u+rwx \"" +
                                 folder + "\") and try again."}};
    // Only the administrator can be another account here.
    if (administrator)
        cases.push_back({false, "\" belongs to the account \"" + QFileInfo(folder).owner() +
                                    "\", and this account (\"%1\") may not enter it."});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.ownFolder ? "own folder" : "another's folder");
        // The administrator enters every folder: the check runs as an ordinary account.
        const uid_t account = administrator ? 65534 : ::geteuid();
        if (administrator) {
            ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), k.ownFolder ? account : 0, -1), 0);
        }
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0600), 0);
        const QString says = "The data folder \"" + folder + k.says;
        const auto refused = [&] {
            if (administrator && (::setgid(65534) != 0 || ::setuid(account) != 0)) std::_Exit(2);
            try {
                Connection::open(folder, smallSchema());
            } catch (const db::DataFolderError& e) {
                const QString expected = says.arg(QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name));
                std::fprintf(stderr, "%s\n", qPrintable(e.message()));
                std::_Exit(e.file() == folder && e.message() == expected ? 0 : 3);
            }
            std::_Exit(1);
        };
        EXPECT_EXIT(refused(), testing::ExitedWithCode(0), "may not enter it");
        ::chmod(QFile::encodeName(folder).constData(), 0700);
        if (administrator) {
            ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 0, -1), 0);
        }
    }
}

// A data folder that is there but cannot be used is not reported missing: a file named in its
// place is called a file, and of a folder inside one this account may not enter, the folder that
// closes the way is named; for the program and for a check alike.
TEST(Connection, ADataFolderThatIsAFileOrBehindAClosedFolderIsNotCalledMissing) {
    QTemporaryDir closed;
    const QString folder = QDir(closed.path()).filePath("hospital");
    Connection::create(folder, smallSchema()).reset();
    const QString file = QDir(folder).filePath("Medicare.db");
    for (const bool readOnly : {false, true}) {
        try {
            readOnly ? Connection::openReadOnly(file, smallSchema()) : Connection::open(file, smallSchema());
            ADD_FAILURE() << "opened";
        } catch (const db::DataFolderError& e) {
            EXPECT_TRUE(e.message().contains("is a file, not a data folder")) << e.message().toStdString();
        }
    }
    ASSERT_EQ(::chmod(QFile::encodeName(closed.path()).constData(), 0600), 0);
    const QString way = QFileInfo(closed.path()).absoluteFilePath();
    const auto refused = [&](bool readOnly) {
        // The administrator enters every folder: the check runs as an ordinary account.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(2);
        try {
            if (readOnly)
                Connection::openReadOnly(folder, smallSchema());
            else
                Connection::open(folder, smallSchema());
        } catch (const db::DataFolderError& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
            std::_Exit(e.file() == way && e.message().contains("\"" + way + "\" on its way is closed") ? 0
                                                                                                       : 3);
        }
        std::_Exit(1);
    };
    EXPECT_EXIT(refused(false), testing::ExitedWithCode(0), "cannot be reached");
    EXPECT_EXIT(refused(true), testing::ExitedWithCode(0), "cannot be reached");
    ::chmod(QFile::encodeName(closed.path()).constData(), 0700);
}

TEST(Connection, AFileOrFolderThisAccountMayNotWriteIsNamedBeforeAnythingIsWritten) {
    if (::geteuid() == 0) GTEST_SKIP() << "the administrator may write every file";
    TestDatabase t(smallSchema(1));
    t.take().reset();
    const QString billing = QDir(t.folder()).filePath("Billing.db");
    struct Case {
        QString path;
        mode_t mode;
        QString file;
        const char* says;
    };
    for (const Case& k :
         {Case{billing, 0444, billing, "may only read it, not change it"},
          Case{billing, 0, billing, "may not read it"},
          Case{t.folder(), 0500, QFileInfo(t.folder()).absoluteFilePath(), "may not write in it"}}) {
        SCOPED_TRACE(k.says);
        const mode_t was = modeOf(k.path);
        ASSERT_EQ(::chmod(QFile::encodeName(k.path).constData(), k.mode), 0);
        try {
            Connection::open(t.folder(), smallSchema(2));  // an upgrade is due: nothing of it is begun
            ADD_FAILURE() << "opened";
        } catch (const db::DataFolderError& e) {
            EXPECT_EQ(e.file(), k.file);
            EXPECT_TRUE(e.message().contains(k.says)) << e.message().toStdString();
        }
        ::chmod(QFile::encodeName(k.path).constData(), was);
        EXPECT_EQ(Connection::open(t.folder(), smallSchema(1))->query("PRAGMA user_version").at(0, 0).toInt(),
                  1);
    }
}

TEST(Connection, AFileHeldByAnotherProgramIsWaitedForThenNamed) {
    for (const char* file : {"Medicare.db", "Billing.db", "Station.db"}) {
        SCOPED_TRACE(file);
        TestDatabase t(smallSchema());
        t.take().reset();
        const QString path = QDir(t.folder()).filePath(file);
        sqlite3* holder = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

        QStringList told;
        db::OpenWait wait{1, [&](const QString& f) { told << f; }};
        try {
            Connection::open(t.folder(), smallSchema(), wait);
            ADD_FAILURE() << "opened";
        } catch (const db::DataFolderError& e) {
            EXPECT_EQ(e.file(), path);
            EXPECT_TRUE(e.message().startsWith("The hospital database file \"" + path +
                                               "\" is in use by another program"))
                << e.message().toStdString();
        }
        ASSERT_FALSE(told.isEmpty());
        EXPECT_EQ(told.count(path), told.size());

        // Let go while the program waits: it opens.
        told.clear();
        wait = {10, [&](const QString& f) {
                    told << f;
                    if (told.size() == 3) sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
                }};
        EXPECT_NO_THROW(Connection::open(t.folder(), smallSchema(), wait));
        EXPECT_EQ(told.size(), 3);
        sqlite3_close(holder);
    }
}

TEST(Connection, AnUpgradeWaitingForAFileAnotherProgramWritesNamesThatFile) {
    TestDatabase t(smallSchema(1));
    t.take().reset();
    const QString billing = QDir(t.folder()).filePath("Billing.db");
    // Another program in the middle of a write: reads go on, the upgrade cannot begin.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(billing.toUtf8().constData(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const QByteArray before = folderDigest(t.folder());
    try {
        Connection::open(t.folder(), smallSchema(2), db::OpenWait{1, {}});
        ADD_FAILURE() << "opened";
    } catch (const db::DataFolderError& e) {
        EXPECT_EQ(e.file(), billing);
        EXPECT_TRUE(e.message().contains("in use by another program")) << e.message().toStdString();
    }
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(folderDigest(t.folder()), before);
}

// A file another program takes after the folder was opened: a statement waiting for it says which
// file it waits for while it waits, goes on when it is let go, and fails naming it when the time
// is up.
TEST(Connection, AStatementWaitingForAFileAnotherProgramTookShowsTheWaitAndNamesTheFile) {
    TestDatabase t(smallSchema());
    auto c = t.take();
    const QString billing = QDir(t.folder()).filePath("Billing.db");
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(billing.toUtf8().constData(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    QStringList shown;
    bool letGo = true;
    c->setWaitShown([&](const QString& file) {
        shown << file;
        if (letGo && shown.size() == 3) sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    });
    EXPECT_EQ(c->query("SELECT count(*) FROM Billing.tbOne").at(0, 0).toInt(), 0);
    EXPECT_EQ(shown, (QStringList{billing, billing, billing, ""}));

    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    letGo = false;
    c->setCommandTimeout(1);
    for (const char* sql :
         {"SELECT count(*) FROM Billing.tbOne", "INSERT INTO Billing.tbOne VALUES ('A', 1)"}) {
        SCOPED_TRACE(sql);
        shown.clear();
        try {
            c->execute(sql);
            ADD_FAILURE() << "ran";
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.message().startsWith("The hospital database file \"" + billing +
                                               "\" is in use by another program"))
                << e.message().toStdString();
        }
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.last(), "");
        EXPECT_EQ(shown.count(billing), shown.size() - 1);
    }
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
}

// Another program (a child process) holding a read transaction on one database file until it is
// let go; the pipes tell when it reads and when to stop, so nothing waits on the clock.
class AnotherProgramReading {
  public:
    explicit AnotherProgramReading(const QString& file) {
        if (::pipe(held_) != 0 || ::pipe(done_) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            sqlite3* r = nullptr;
            char c = 0;
            const bool reading =
                sqlite3_open(file.toUtf8().constData(), &r) == SQLITE_OK &&
                sqlite3_exec(r, "BEGIN; SELECT count(*) FROM tbOne", nullptr, nullptr, nullptr) == SQLITE_OK;
            c = reading ? 'r' : 'x';
            if (::write(held_[1], &c, 1) != 1 || !reading) ::_exit(1);
            ::_exit(::read(done_[0], &c, 1) == 1 ? 0 : 1);
        }
        char c = 0;
        reading_ = pid_ > 0 && ::read(held_[0], &c, 1) == 1 && c == 'r';
    }
    AnotherProgramReading(const AnotherProgramReading&) = delete;
    AnotherProgramReading& operator=(const AnotherProgramReading&) = delete;
    ~AnotherProgramReading() {
        letGo();
        for (const int fd : {held_[0], held_[1], done_[0], done_[1]})
            if (fd >= 0) ::close(fd);
    }
    bool reading() const { return reading_; }
    // Tells the reader to end its transaction and quit (once).
    void release() {
        if (released_ || pid_ <= 0) return;
        released_ = true;
        const char go = 'd';
        EXPECT_EQ(::write(done_[1], &go, 1), 1);
    }
    // Releases the reader and waits for it: true when it ended as it should.
    bool letGo() {
        release();
        if (pid_ <= 0) return false;
        int status = 0;
        const bool ended =
            ::waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        pid_ = -1;
        return ended;
    }

  private:
    int held_[2] = {-1, -1};
    int done_[2] = {-1, -1};
    pid_t pid_ = -1;
    bool reading_ = false;
    bool released_ = false;
};

// Another program reading one file (a backup, say) while this one commits a save over that file
// and another: the commit waits for the reader, and the message names the file the reader holds,
// not the one this program was itself committing.
TEST(Connection, ACommitWaitingForAnotherProgramsReaderNamesTheFileItReads) {
    TestDatabase t(smallSchema());
    t.take().reset();
    const QString patients = QDir(t.folder()).filePath("Patient_Data.db");
    AnotherProgramReading reader(patients);
    ASSERT_TRUE(reader.reading());

    auto conn = Connection::open(t.folder(), smallSchema(), db::OpenWait{1, {}});
    conn->setCommandTimeout(1);
    try {
        db::Transaction tx(*conn);
        conn->execute("INSERT INTO Medicare.tbOne VALUES ('A', 1)");
        conn->execute("INSERT INTO Patient_Data.tbOne VALUES ('B', 2)");
        tx.commit();
        ADD_FAILURE() << "committed while another program read the file";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().startsWith("The hospital database file \"" + patients +
                                           "\" is in use by another program"))
            << e.message().toStdString();
    }
    EXPECT_TRUE(reader.letGo());

    // Let go, the save goes through.
    {
        db::Transaction tx(*conn);
        conn->execute("INSERT INTO Patient_Data.tbOne VALUES ('B', 2)");
        tx.commit();
    }
    EXPECT_EQ(conn->query("SELECT count(*) FROM Patient_Data.tbOne").at(0, 0).toInt(), 1);
}

// An upgrade whose commit waits for another program's reader says which file it waits for while
// it waits, and goes on once the reader lets go.
TEST(Connection, AnUpgradeWaitingForAnotherProgramsReaderShowsTheWaitForThatFile) {
    TestDatabase t(smallSchema());
    t.take().reset();
    const QString patients = QDir(t.folder()).filePath("Patient_Data.db");
    AnotherProgramReading reader(patients);
    ASSERT_TRUE(reader.reading());

    db::SchemaSet newer = smallSchema();
    newer.add("Patient_Data", {2, "0002_note.sql", "ALTER TABLE Patient_Data.tbOne ADD COLUMN Note TEXT;"});
    QStringList told;
    db::OpenWait wait{60, [&](const QString& file) {
                          told << file;
                          if (told.size() == 3) reader.release();
                      }};
    std::unique_ptr<Connection> conn;
    try {
        conn = Connection::open(t.folder(), newer, wait);
    } catch (const db::DbError& e) {
        ADD_FAILURE() << e.message().toStdString();
    }
    EXPECT_GE(told.size(), 3);
    EXPECT_EQ(told.count(patients), told.size()) << told.join(", ").toStdString();
    ASSERT_TRUE(conn);
    EXPECT_EQ(conn->query("PRAGMA Patient_Data.user_version").at(0, 0).toInt(), 2);
    EXPECT_TRUE(reader.letGo());
}
