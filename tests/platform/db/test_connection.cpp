#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/db/Connection.h"
#include "support/TestDatabase.h"
#include <gtest/gtest.h>

using db::Connection;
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

QByteArray folderDigest(const QString& folder) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name)) {
        QFile f(QDir(folder).filePath(name));
        f.open(QIODevice::ReadOnly);
        hash.addData(name.toUtf8());
        hash.addData(f.readAll());
    }
    return hash.result();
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
    // Nothing of the program lives in a schema other than the seven.
    EXPECT_EQ(c->query("SELECT count(*) FROM temp.sqlite_master").at(0, 0).toInt(), 0);
    EXPECT_GT(c->query("SELECT count(*) FROM Medicare.sqlite_master").at(0, 0).toInt(), 0);
}
