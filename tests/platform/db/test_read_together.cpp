#include "platform/db/Connection.h"
#include "platform/db/ReadTogether.h"
#include "support/TestDatabase.h"
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <thread>

using db::Connection;
using testing_support::TestDatabase;

namespace {

db::SchemaSet oneTable() {
    db::SchemaSet s;
    for (const QString& database : db::SchemaSet::databases())
        s.add(database, {1, "base", QStringLiteral("CREATE TABLE %1.tbOne (Code TEXT, Amount REAL);").arg(database)});
    return s;
}

int rows(Connection& c, const char* table) {
    return c.query(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table))).recordCount();
}

}  // namespace

// Reads together see one state of the files: a second workstation's save waits for them instead of
// landing between two of them, and once they end it goes through and the connection writes again.
TEST(ReadTogether, ASecondWorkstationsSaveLandsBeforeOrAfterTheReadsNeverBetween) {
    TestDatabase t(oneTable());
    Connection& c = t.db();
    auto second = Connection::open(t.folder(), oneTable());
    second->setCommandTimeout(0);  // a save that would wait fails at once
    const auto secondSaves = [&] {
        db::Transaction tx(*second);
        second->execute("INSERT INTO Medicare.tbOne VALUES ('A', 1)");
        second->execute("INSERT INTO Billing.tbOne VALUES ('B', 2)");
        tx.commit();
    };
    {
        const db::ReadTogether together(c);
        EXPECT_EQ(rows(c, "Medicare.tbOne"), 0);
        EXPECT_THROW(secondSaves(), db::DbError);
        EXPECT_EQ(rows(c, "Billing.tbOne"), 0);
    }
    EXPECT_EQ(second->transactionDepth(), 0);
    secondSaves();
    EXPECT_EQ(rows(c, "Medicare.tbOne"), 1);
    EXPECT_EQ(rows(c, "Billing.tbOne"), 1);
    // The connection is left as it was found: its own save begins and stores.
    db::Transaction tx(c);
    c.execute("INSERT INTO Medicare.tbOne VALUES ('C', 3)");
    tx.commit();
    EXPECT_EQ(rows(*second, "Medicare.tbOne"), 2);
}

// Inside a save's transaction it adds nothing (the save's rollback still takes back all), and a read
// that fails inside it leaves no transaction open behind it.
TEST(ReadTogether, InsideASaveItAddsNothingAndAFailedReadLeavesNothingOpen) {
    TestDatabase t(oneTable());
    Connection& c = t.db();
    {
        db::Transaction tx(c);
        c.execute("INSERT INTO Medicare.tbOne VALUES ('A', 1)");
        {
            const db::ReadTogether together(c);
            EXPECT_EQ(rows(c, "Medicare.tbOne"), 1);
        }
        EXPECT_EQ(c.transactionDepth(), 1);
    }  // not committed
    EXPECT_EQ(rows(c, "Medicare.tbOne"), 0);

    try {
        const db::ReadTogether together(c);
        rows(c, "Medicare.tbNowhere");
        ADD_FAILURE() << "a table that is not there was read";
    } catch (const db::DbError&) {
    }
    EXPECT_TRUE(sqlite3_get_autocommit(c.handle()));
    auto second = Connection::open(t.folder(), oneTable());
    second->setCommandTimeout(0);
    second->execute("INSERT INTO Medicare.tbOne VALUES ('B', 2)");
    EXPECT_EQ(rows(c, "Medicare.tbOne"), 1);
}

// The reads take every file's lock as they begin. A second workstation's save that ends while they go
// on locks its files for its end in the order they are attached; had the reads locked a later file
// first and an earlier one only after the save had locked it, each would wait on the other until the
// timeout and one of them fail. Here the save waits for the reads to end, and both go through.
TEST(ReadTogether, ASaveEndingWhileTheReadsGoOnWaitsForThemAndNeitherFails) {
    TestDatabase t(oneTable());
    Connection& c = t.db();
    c.setCommandTimeout(5);
    auto second = Connection::open(t.folder(), oneTable());
    second->setCommandTimeout(5);
    QStringList attached;  // the files in the order they are attached, the temporary one aside
    for (int i = 0; const char* name = sqlite3_db_name(c.handle(), i); ++i)
        if (i != 1 && db::SchemaSet::databases().contains(QString::fromUtf8(name))) attached << QString::fromUtf8(name);
    ASSERT_GE(attached.size(), 2);
    const QString earlier = attached.front() + QStringLiteral(".tbOne");
    const QString later = attached.back() + QStringLiteral(".tbOne");
    QString saveFailed;
    std::thread saving;
    {
        const db::ReadTogether together(c);
        EXPECT_EQ(c.query(QStringLiteral("SELECT * FROM %1").arg(later)).recordCount(), 0);
        saving = std::thread([&] {
            try {
                db::Transaction tx(*second);
                second->execute(QStringLiteral("INSERT INTO %1 VALUES ('A', 1)").arg(earlier));
                second->execute(QStringLiteral("INSERT INTO %1 VALUES ('B', 2)").arg(later));
                tx.commit();
            } catch (const db::DbError& e) {
                saveFailed = QString::fromUtf8(e.what());
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the save is ending by now
        try {
            EXPECT_EQ(c.query(QStringLiteral("SELECT * FROM %1").arg(earlier)).recordCount(), 0);
        } catch (const db::DbError& e) {
            ADD_FAILURE() << "the reads failed: " << e.what();
        }
    }  // the reads end; the save goes through
    saving.join();
    EXPECT_TRUE(saveFailed.isEmpty()) << saveFailed.toStdString();
    EXPECT_EQ(rows(c, earlier.toLatin1().constData()), 1);
    EXPECT_EQ(rows(c, later.toLatin1().constData()), 1);
}
