#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <algorithm>

#include "platform/db/ClaimStamp.h"
#include "platform/db/Connection.h"
#include "platform/db/UpgradeStep.h"
#include "support/OlderSchema.h"
#include "support/TestDatabase.h"
#include <gtest/gtest.h>
#include <sqlite3.h>

using db::Connection;
using testing_support::TestDatabase;

namespace {

using testing_support::schemaBefore;

QStringList tables(Connection& c, const QString& database) {
    QStringList names;
    const auto rs = c.query(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' "
                                           "AND name NOT LIKE 'sqlite_%' ORDER BY name")
                                .arg(database));
    for (int r = 0; r < rs.recordCount(); ++r) names << rs.at(r, 0).toText();
    return names;
}

// Everything of a folder but the collations: each table's columns (name, type, not null, key,
// default), its indexes with their columns, and its rows.
QStringList shape(Connection& c) {
    QStringList out;
    for (const QString& database : db::SchemaSet::databases()) {
        for (const QString& table : tables(c, database)) {
            const QString t = database + '.' + table;
            const auto cols = c.query(QStringLiteral("PRAGMA %1.table_info(%2)").arg(database, table));
            QStringList names;
            for (int r = 0; r < cols.recordCount(); ++r) {
                QStringList parts;
                for (int k = 1; k < cols.columnCount(); ++k) parts << cols.at(r, k).debugText();
                out << t + " column " + parts.join(' ');
                names << cols.at(r, "name").toText();
            }
            const auto idx = c.query(QStringLiteral("PRAGMA %1.index_list(%2)").arg(database, table));
            for (int r = 0; r < idx.recordCount(); ++r) {
                const QString name = idx.at(r, "name").toText();
                const auto ic = c.query(QStringLiteral("PRAGMA %1.index_info(%2)").arg(database, name));
                QStringList on;
                for (int k = 0; k < ic.recordCount(); ++k) on << ic.at(k, "name").toText();
                // Automatic indexes of keys are renumbered with their table; their columns count.
                out << t + " index " + (name.startsWith("sqlite_autoindex") ? QString("(key)") : name) + " " +
                           idx.at(r, "unique").toText() + " " + on.join(',');
            }
            const auto rows = c.query("SELECT * FROM " + t);
            QStringList dumped;
            for (int r = 0; r < rows.recordCount(); ++r) {
                QStringList values;
                for (const db::Value& v : rows.row(r)) values << v.debugText();
                dumped << values.join('|');
            }
            std::sort(dumped.begin(), dumped.end());
            for (const QString& d : dumped) out << t + " row " + d;
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Fills every table of a folder with two rows of made-up values fitting each column.
void fill(Connection& c) {
    for (const QString& database : db::SchemaSet::databases()) {
        for (const QString& table : tables(c, database)) {
            const auto cols = c.query(QStringLiteral("PRAGMA %1.table_info(%2)").arg(database, table));
            for (int row = 1; row <= 2; ++row) {
                QStringList names, marks;
                db::Params values;
                for (int r = 0; r < cols.recordCount(); ++r) {
                    const QString type = cols.at(r, "type").toText().toUpper();
                    names << cols.at(r, "name").toText();
                    marks << "?";
                    if (type.contains("INT"))
                        values.emplace_back(row * 10 + r);
                    else if (type == "REAL" || type == "NUMERIC")
                        values.emplace_back(row + r / 4.0);
                    else
                        values.emplace_back(QStringLiteral("K%1-%2").arg(row).arg(r) +
                                            (row == 2 ? "  " : ""));
                }
                c.execute(QStringLiteral("INSERT INTO %1.%2 (%3) VALUES (%4)")
                              .arg(database, table, names.join(", "), marks.join(", ")),
                          values);
            }
        }
    }
}

}  // namespace

TEST(Schema, KeyCollationUpgradeKeepsEveryRowColumnAndIndexAndIgnoresTrailingBlanks) {
    TestDatabase t(schemaBefore(6));
    fill(t.db());
    const QStringList before = shape(t.db());
    ASSERT_GT(before.size(), 200);
    // A stored claim number padded with blanks, as the old server kept fixed-width keys.
    t.db().execute("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum) VALUES ('1001   ', 'H1001')");
    t.db().execute("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum) VALUES ('1001', 'H1001 ')");
    EXPECT_EQ(
        t.db().query("SELECT count(*) FROM Medicare.tbMedPatient WHERE IDNum = '1001'").at(0, 0).toInt(), 0);
    t.db().execute("DELETE FROM Medicare.tbMedPatient WHERE IDNum = '1001   '");
    t.db().execute("DELETE FROM Patient_Data.tbPatient WHERE IDNum = '1001'");
    t.take().reset();

    // Up to the collation step only: later steps add tables and columns of their own.
    const db::SchemaSet upToCollation = schemaBefore(7);
    auto c = Connection::open(t.folder(), upToCollation);
    EXPECT_EQ(shape(*c), before);
    for (const QString& database : db::SchemaSet::databases())
        EXPECT_EQ(c->query(QStringLiteral("PRAGMA %1.user_version").arg(database)).at(0, 0).toInt(),
                  upToCollation.latest(database));
    EXPECT_EQ(c->query("PRAGMA Medicare.foreign_key_check").recordCount(), 0);
    EXPECT_EQ(c->query("PRAGMA Patient_Data.integrity_check").at(0, 0).toText(), "ok");

    // Each kind of key now finds its row whatever trailing blanks either side has, by its index.
    struct Case {
        const char* table;
        const char* column;
    };
    for (const Case& k :
         {Case{"Medicare.tbMedPatient", "IDNum"}, Case{"Medicare.tbMedPatient", "HospNum"},
          Case{"Medicare.tbMedMember", "MemberNumber"}, Case{"Password.tbPasswordMain", "EmployeeID"},
          Case{"Build_File.tbcoDoctor", "DoctorID"}, Case{"Medicare.tbMedDoctors", "DocCode"},
          Case{"Patient_Data.tbAdmPackage", "PackageID"}, Case{"Billing.tbBillDailyBill", "IDNum"},
          Case{"Station.tbNurseDischargeNotice", "IDNum"}}) {
        SCOPED_TRACE(std::string(k.table) + "." + k.column);
        const QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(k.table, k.column);
        const QString stored1 =
            c->query(QStringLiteral("SELECT %2 FROM %1 WHERE %2 LIKE 'K1-%'").arg(k.table, k.column))
                .at(0, 0)
                .toText();
        EXPECT_EQ(c->query(sql, {stored1 + " "}).at(0, 0).toInt(), 1);
        const QString stored2 =
            c->query(QStringLiteral("SELECT %2 FROM %1 WHERE %2 LIKE 'K2-%'").arg(k.table, k.column))
                .at(0, 0)
                .toText();
        EXPECT_TRUE(stored2.endsWith("  "));  // kept as it was stored
        EXPECT_EQ(c->query(sql, {stored2.trimmed()}).at(0, 0).toInt(), 1);
    }
    // Other texts compare as before.
    EXPECT_EQ(
        c->query("SELECT count(*) FROM Medicare.tbMedPatient WHERE LastName = ?",
                 {c->query("SELECT LastName FROM Medicare.tbMedPatient LIMIT 1").at(0, 0).toText().toLower() +
                  " "})
            .at(0, 0)
            .toInt(),
        0);
}

// A claim is known removed by its own row in the register of removed claims. A folder upgraded from
// before the register keeps every claim its removals logged as removed, a filer's number in either
// case; a claim never removed is not, and the register answers without the action log.
TEST(Schema, ClaimsRemovedBeforeTheRegisterStayRemovedAfterTheUpgrade) {
    TestDatabase t(schemaBefore(872));
    t.db().executeScript(
        "INSERT INTO Medicare.tbMedLogs (EmployeeID, Action, LogDate) VALUES "
        "('CLERK1', 'Purged claim 1001', '2024-01-05 10:00:00'), "
        "('CLERK2', 'Deleted claim 9000002d', '2024-01-06 11:00:00'), "
        "('CLERK1', 'Open DodaRuzude Data Entry', '2024-01-06 12:00:00');");
    t.take().reset();
    auto c = Connection::open(t.folder(), db::SchemaSet::program());
    c->execute("DELETE FROM Medicare.tbMedLogs");
    EXPECT_TRUE(db::claimRemoved(*c, "1001"));
    EXPECT_TRUE(db::claimRemoved(*c, "9000002D"));
    EXPECT_FALSE(db::claimRemoved(*c, "1002"));
    EXPECT_EQ(c->query("SELECT RemovedBy || '|' || Removal FROM Medicare.tbMedRemovedClaim WHERE IDNum = "
                       "'9000002D'")
                  .at(0, 0)
                  .toText(),
              "CLERK2|Deleted");
    // Entered again under its number, the claim is on file and removed no longer.
    c->execute("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum) VALUES ('1001', 'H1')");
    EXPECT_FALSE(db::claimRemoved(*c, "1001"));
}

// A claim an older release took out of its transmittal kept the number without the tag: upgraded,
// it is in no transmittal, while a transmitted claim, one waiting for the batch window's number and
// a refiling keep theirs.
TEST(Schema, AClaimTakenOutOfItsTransmittalByAnOlderReleaseLosesItsNumber) {
    TestDatabase t(schemaBefore(927));
    t.db().executeScript(
        "INSERT INTO Medicare.tbMedPatient (IDNum, TagTransmittal, TransDate, TransmittalNum, TagRefiled, "
        "RefiledNum) "
        "VALUES ('1001', NULL, NULL, '20261217-1I', NULL, NULL), ('1002', 1, '2026-12-17 09:00:00', "
        "'20261217-1I', "
        "NULL, NULL), ('1003', 1, '2026-12-17 09:00:00', NULL, NULL, NULL), ('1004', 0, NULL, '40', 1, "
        "'R7');");
    t.take().reset();
    auto c = Connection::open(t.folder(), db::SchemaSet::program());
    const db::Recordset rs = c->query(
        "SELECT IDNum || ':' || ifnull(TransmittalNum, '-') || ':' || ifnull(RefiledNum, '-') FROM "
        "Medicare.tbMedPatient ORDER BY IDNum");
    QStringList numbers;
    for (int r = 0; r < rs.recordCount(); ++r) numbers << rs.at(r, 0).toText();
    EXPECT_EQ(numbers, (QStringList{"1001:-:-", "1002:20261217-1I:-", "1003:-:-", "1004:-:R7"}));
}

// A column a later step gives the claim's header or its doctors is part of the claim's stamp from
// the moment it is there, on a connection that took stamps before: a value another clerk stores in
// it is a change, whichever of the two tables holds it.
TEST(Schema, AColumnAddedToATableTheStampReadsThroughIsInTheStampAtOnce) {
    TestDatabase t;
    Connection& c = t.db();
    c.executeScript(
        "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum) VALUES ('1001', 'H1');"
        "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType) VALUES ('1001', 'D1', 'P');");
    for (const char* table : {"tbMedPatient", "tbMedDoctors"}) {
        SCOPED_TRACE(table);
        const db::ClaimStamp before = db::takeClaimStamp(c, "1001");
        EXPECT_EQ(db::takeClaimStamp(c, "1001").digest, before.digest);
        c.execute(QStringLiteral("ALTER TABLE Medicare.%1 ADD COLUMN StepNote TEXT").arg(table));
        const db::ClaimStamp added = db::takeClaimStamp(c, "1001");
        c.execute(QStringLiteral("UPDATE Medicare.%1 SET StepNote = 'another clerk' WHERE IDNum = '1001'")
                      .arg(table));
        EXPECT_NE(db::takeClaimStamp(c, "1001").digest, added.digest);
        EXPECT_FALSE(db::claimStampHolds(c, added));
    }
}

namespace {

// What a folder holds, as SQLite reads it: each file's schema version, every object of its schema
// with its text (the order they were made in included), and every table's rows with their row
// numbers, in row order.
QStringList everything(Connection& c) {
    QStringList out;
    for (const QString& database : db::SchemaSet::databases()) {
        out << database + " version " +
                   c.query(QStringLiteral("PRAGMA %1.user_version").arg(database)).at(0, 0).toText();
        const auto objects =
            c.query(QStringLiteral("SELECT type, name, tbl_name, sql FROM %1.sqlite_master ORDER BY rowid")
                        .arg(database));
        for (int r = 0; r < objects.recordCount(); ++r)
            out << database + " " + objects.at(r, 0).toText() + " " + objects.at(r, 1).toText() + " on " +
                       objects.at(r, 2).toText() + ": " + objects.at(r, 3).debugText();
        for (const QString& table : tables(c, database)) {
            const auto rows =
                c.query(QStringLiteral("SELECT rowid, * FROM %1.\"%2\" ORDER BY rowid").arg(database, table));
            for (int r = 0; r < rows.recordCount(); ++r) {
                QStringList values;
                for (const db::Value& v : rows.row(r)) values << v.debugText();
                out << database + "." + table + " " + values.join('|');
            }
        }
        EXPECT_EQ(c.query(QStringLiteral("PRAGMA %1.integrity_check").arg(database)).at(0, 0).toText(), "ok")
            << database.toStdString();
    }
    return out;
}

void copyDatabaseFiles(const QString& from, const QString& to) {
    ASSERT_TRUE(QDir().mkpath(to));
    for (const QString& database : db::SchemaSet::databases())
        ASSERT_TRUE(QFile::copy(QDir(from).filePath(Connection::fileName(database)),
                                QDir(to).filePath(Connection::fileName(database))));
}

}  // namespace

// The upgrade from the oldest schema with rows runs every step in one transaction, and takes the
// rebuilt tables' rows over without copying them where the copy would store the same: the folder
// comes out exactly as running each step's statements one after the other leaves it. Rows are
// stored as the old releases left them: numbered from one, or with gaps where rows were deleted,
// with blanks and empty columns, so that both ways of rebuilding a table are taken.
TEST(Schema, TheWholeUpgradeLeavesTheFolderAsEachStepRunAloneDoes) {
    TestDatabase t(schemaBefore(6));
    fill(t.db());
    t.db().execute("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, Payment) VALUES ('1003 ', 'D1', 0.1)");
    t.db().execute("DELETE FROM Medicare.tbMedDoctors WHERE rowid = 1");
    t.db().execute("DELETE FROM Billing.tbBillDailyBill WHERE rowid = 2");
    t.db().execute(
        "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate) VALUES ('2001', 'H2001 ', '')");
    t.take().reset();
    const QString stepwise = QDir(t.folder()).filePath("stepwise");
    const QString whole = QDir(t.folder()).filePath("whole");
    copyDatabaseFiles(t.folder(), stepwise);
    copyDatabaseFiles(t.folder(), whole);

    QStringList oneByOne;
    {
        auto c = Connection::open(stepwise, schemaBefore(6));
        // The claims' views read tables the steps rebuild; the upgrade lays them again after it.
        const auto views = c->query("SELECT name FROM temp.sqlite_master WHERE type = 'view'");
        for (int v = 0; v < views.recordCount(); ++v)
            c->execute(QStringLiteral("DROP VIEW temp.\"%1\"").arg(views.at(v, 0).toText()));
        db::Transaction tx(*c);
        for (const QString& database : db::SchemaSet::databases()) {
            int at = c->query(QStringLiteral("PRAGMA %1.user_version").arg(database)).at(0, 0).toInt();
            for (const db::SchemaStep& step : db::SchemaSet::program().steps(database)) {
                if (step.version <= at) continue;
                c->executeScript(step.sql, database + '/' + step.name);
                at = step.version;
            }
            c->execute(QStringLiteral("PRAGMA %1.user_version = %2").arg(database).arg(at));
        }
        tx.commit();
        oneByOne = everything(*c);
    }
    auto c = Connection::open(whole);
    EXPECT_TRUE(c->olderThan().isEmpty());
    const QStringList upgraded = everything(*c);
    ASSERT_GT(upgraded.size(), 300);
    EXPECT_EQ(upgraded, oneByOne);
    for (qsizetype k = 0; k < std::min(upgraded.size(), oneByOne.size()); ++k)
        if (upgraded[k] != oneByOne[k]) {
            ADD_FAILURE() << "first difference: " << upgraded[k].toStdString() << " | "
                          << oneByOne[k].toStdString();
            break;
        }
}

// An upgrade that fails leaves every file of the folder as it was, byte for byte, the tables whose
// rows were taken over included: failed at its last step, or at the rebuild of a table whose two
// claims' numbers differ only by trailing blanks (one key once blanks are ignored).
TEST(Schema, AnUpgradeThatFailsLeavesTheFolderAsItWas) {
    struct Case {
        const char* what;
        bool failingLastStep;
        const char* rows;
    };
    for (const Case& k : {Case{"a last step that fails", true, ""},
                          Case{"two claims one key apart by blanks", false,
                               "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum) VALUES ('1001', 'H1'), "
                               "('1001  ', 'H1')"}}) {
        SCOPED_TRACE(k.what);
        TestDatabase t(schemaBefore(6));
        fill(t.db());
        if (*k.rows) t.db().execute(k.rows);
        const int claims = t.db().query("SELECT count(*) FROM Medicare.tbMedPatient").at(0, 0).toInt();
        t.take().reset();
        const QString before = testing_support::folderDigest(t.folder());
        db::SchemaSet schema = db::SchemaSet::program();
        if (k.failingLastStep)
            schema.add("Inventory", {99999, "99999_fails.sql", "SELECT * FROM Inventory.NoSuchTable;"});
        EXPECT_THROW(Connection::open(t.folder(), schema), db::DbError);
        EXPECT_EQ(testing_support::folderDigest(t.folder()), before);
        auto c = Connection::open(t.folder(), schemaBefore(6));
        EXPECT_EQ(c->query("SELECT count(*) FROM Medicare.tbMedPatient").at(0, 0).toInt(), claims);
        EXPECT_EQ(c->query("PRAGMA Medicare.integrity_check").at(0, 0).toText(), "ok");
    }
}

namespace {

// A table's rows with their row numbers and each value's storage class, in row order.
QStringList storedRows(Connection& c, const QString& table) {
    QStringList out;
    const auto cols = c.query(QStringLiteral("SELECT name FROM pragma_table_info(?, 'Medicare')"), {table});
    QStringList read{"rowid"};
    for (int k = 0; k < cols.recordCount(); ++k)
        read << QStringLiteral("typeof(\"%1\") || ':' || quote(\"%1\")").arg(cols.at(k, 0).toText());
    const auto rows =
        c.query(QStringLiteral("SELECT %1 FROM Medicare.\"%2\" ORDER BY rowid").arg(read.join(", "), table));
    for (int r = 0; r < rows.recordCount(); ++r) {
        QStringList values;
        for (const db::Value& v : rows.row(r)) values << v.debugText();
        out << values.join('|');
    }
    out << "integrity " + c.query("PRAGMA Medicare.integrity_check").at(0, 0).toText();
    return out;
}

}  // namespace

// A table rebuilt by an upgrade step holds, after the upgrade's own run of the step, what the
// step's copy of its rows stores: the same rows, values and row numbers, and a sound file. Rows
// are those a release left, numbered from one, in a table whose columns were partly added later,
// or that the new table's strict types refuse, and on a connection that refuses writes to the
// schema's own table. A step the copy fails fails the same way. Where nothing tells the two
// tables' rows apart the new table takes over the old one's rows; anything that might, and the
// copy runs.
TEST(Schema, ARebuiltTableHoldsWhatTheStepsCopyStores) {
    struct Case {
        const char* what;
        QString before;
        QString step;
        bool defensive;
        bool takenOver;  // the rows taken over without the copy
    };
    const char* rebuild =
        "INSERT INTO Medicare.tbScratch_rtrim (IDNum, Kind) SELECT IDNum, Kind FROM Medicare.tbScratch;\n"
        "DROP TABLE Medicare.tbScratch;\n"
        "ALTER TABLE Medicare.tbScratch_rtrim RENAME TO tbScratch;\n";
    const QString made =
        "CREATE TABLE Medicare.tbScratch (IDNum TEXT PRIMARY KEY);\n"
        "INSERT INTO Medicare.tbScratch (IDNum) VALUES ('1001'), ('1002 ');\n";
    const QString addedWithDefault =
        (made + "ALTER TABLE Medicare.tbScratch ADD COLUMN Kind INTEGER NOT NULL DEFAULT 0;");
    const QString addedWithoutDefault = (made + "ALTER TABLE Medicare.tbScratch ADD COLUMN Kind TEXT;");
    const QString addedWithTextDefault =
        (made + "ALTER TABLE Medicare.tbScratch ADD COLUMN Kind TEXT DEFAULT 'A';");
    const QString full =
        "CREATE TABLE Medicare.tbScratch (IDNum TEXT PRIMARY KEY, Kind TEXT);\n"
        "INSERT INTO Medicare.tbScratch (IDNum, Kind) VALUES ('1001', 'A'), ('1002 ', 'B');";
    // The rebuilt table, its second column declared as given.
    const auto step = [&](const char* kind) {
        return "CREATE TABLE Medicare.tbScratch_rtrim (IDNum TEXT COLLATE RTRIM PRIMARY KEY, " +
               QString::fromLatin1(kind) + ";\n" + rebuild;
    };
    const QString noDefault = step("Kind INTEGER NOT NULL)");
    const QString withDefault = step("Kind TEXT DEFAULT 'Z')");
    const QString otherDefault = step("Kind TEXT DEFAULT 'B')");
    const QString plain = step("Kind TEXT)");
    for (const Case& k :
         {Case{"columns as they were", full, plain, false, true},
          Case{"a column added with a default, made anew with the same", addedWithDefault,
               step("Kind INTEGER NOT NULL DEFAULT 0)"), false, true},
          Case{"a column added with a default, made anew without one", addedWithDefault, noDefault, false,
               false},
          Case{"a column added without a default, made anew with one", addedWithoutDefault, withDefault,
               false, false},
          Case{"a column added with a default, made anew with another", addedWithTextDefault, otherDefault,
               false, false},
          Case{"a column made anew NOT NULL", full, step("Kind TEXT NOT NULL)"), false, false},
          Case{"a connection in defensive mode", full, plain, true, false},
          Case{"a value the new table's strict types refuse",
               "CREATE TABLE Medicare.tbScratch (IDNum TEXT PRIMARY KEY, Kind INTEGER);\n"
               "INSERT INTO Medicare.tbScratch (IDNum, Kind) VALUES ('1001', 1), ('1002', 'none');",
               step("Kind INTEGER) STRICT"), false, false},
          Case{"an old table with strict types",
               "CREATE TABLE Medicare.tbScratch (IDNum TEXT PRIMARY KEY, Kind TEXT) STRICT;\n"
               "INSERT INTO Medicare.tbScratch (IDNum, Kind) VALUES ('1001', 'A'), ('1002 ', 'B');",
               plain, false, false}}) {
        SCOPED_TRACE(k.what);
        QStringList held[2];
        int takenOver = -1;
        for (int exchange = 0; exchange < 2; ++exchange) {
            TestDatabase t(schemaBefore(6));
            Connection& c = t.db();
            // The claims' views read tables a step may rebuild; the upgrade lays them after it.
            const auto views = c.query("SELECT name FROM temp.sqlite_master WHERE type = 'view'");
            for (int v = 0; v < views.recordCount(); ++v)
                c.execute(QStringLiteral("DROP VIEW temp.\"%1\"").arg(views.at(v, 0).toText()));
            c.executeScript(k.before, "before");
            if (k.defensive) {
                ASSERT_EQ(sqlite3_db_config(c.handle(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr), SQLITE_OK);
            }
            try {
                db::Transaction tx(c);
                if (exchange)
                    takenOver = db::runUpgradeStep(c, k.step, "Medicare/step");
                else
                    c.executeScript(k.step, "Medicare/step");
                tx.commit();
                held[exchange] = storedRows(c, "tbScratch");
            } catch (const db::DbError& e) {
                held[exchange] << "the step failed: " + e.message();
            }
        }
        // As the copy stores it, then as the upgrade's own run stores it.
        EXPECT_EQ(held[1].join('\n').toStdString(), held[0].join('\n').toStdString());
        if (takenOver >= 0) {  // a step the copy fails throws before it says
            EXPECT_EQ(takenOver, k.takenOver ? 1 : 0);
        }
    }
}
