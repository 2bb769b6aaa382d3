/*
 * Checks how rows read with db::showRow are stored again by db::writeShownRows while a second
 * connection to the same data folder changes them in between. The fixture fills two small tables
 * through the first connection; a test shows rows, sets new values with want() or marks a row for
 * removal, and then saves them. The race cases share one body: show, let the second connection
 * write, save, then compare the outcomes or the refusal and what item A holds at the end. Showing
 * has to come before the second connection's write, as the shown values are what the save is
 * judged against.
 */
#include <functional>

#include "platform/db/Connection.h"
#include "platform/db/ShownRows.h"
#include "support/TestDatabase.h"
#include <gtest/gtest.h>

using db::RowOutcome;
using db::ShownRow;

namespace {

// Medicare gets the two tables the tests use; the other databases get a placeholder table, with
// the database's name filled in for %1. tbSetting has no key column, so its row is shown without
// one.
db::SchemaSet thingsSchema() {
    db::SchemaSet s;
    for (const QString& database : db::SchemaSet::databases())
        s.add(database,
              {1, "base",
               database == QLatin1String("Medicare")
                   ? QStringLiteral("CREATE TABLE Medicare.tbThing (Code TEXT PRIMARY KEY, Name TEXT, "
                                    "Amount REAL, Flag INTEGER); CREATE TABLE Medicare.tbSetting (PCF "
                                    "REAL, StartDate TEXT);")
                   : QStringLiteral("CREATE TABLE %1.tbNone (X INTEGER);").arg(database)});
    return s;
}

// Two workstations on one data folder: `first` shows rows and saves, `second` changes them between.
struct ShownRowsTest : ::testing::Test {
    // The order of these members matters: they are initialised from top to bottom, so the folder
    // exists before `first` refers into it and before `second` opens it again, and the second
    // connection is destroyed before the folder.
    testing_support::TestDatabase folder{thingsSchema()};
    db::Connection& first = folder.db();
    std::unique_ptr<db::Connection> second = db::Connection::open(folder.folder(), thingsSchema());

    ShownRowsTest() {
        first.execute("INSERT INTO tbThing VALUES ('A', 'ALPHA', 15000, 1), ('B', NULL, 10500, NULL)");
        first.execute("INSERT INTO tbSetting VALUES (750, NULL)");
    }
    // The label given here comes back in a refusal: code "A" is shown as "Item A", the words
    // kChanged and kRemoved begin with.
    ShownRow show(const QString& code) {
        return db::showRow(first, "Item " + code, "Medicare.tbThing", {"Code"}, {code},
                           {"Name", "Amount", "Flag"});
    }
    // Gives the first column of the first row as debugText() writes it, a NULL as NULL and text in
    // single quotes, so a stored NULL and an empty text can be told apart.
    QString stored(const QString& sql) {
        const db::Recordset rs = first.query(sql);
        return rs.isEmpty() ? QStringLiteral("<none>") : rs.at(0, 0).debugText();
    }
};

TEST_F(ShownRowsTest, AnUntouchedSaveStoresNothingAndAnEmptyColumnStaysEmpty) {
    std::vector<ShownRow> rows{
        show("A"), show("B"),
        db::showRow(first, "The settings", "Medicare.tbSetting", {}, {}, {"PCF", "StartDate"})};
    // What the boxes give back for what they showed: a blank for a NULL, the amount as typed text.
    rows[1].want("Name", QString());
    // Item B's flag is stored as NULL and the box gives 0; the test holds that the two count as
    // the same here, so no write follows.
    rows[1].want("Flag", 0);
    rows[2].want("PCF", QStringLiteral("750.00"));
    rows[2].want("StartDate", QString());
    QStringList run = testing_support::statementsRunBy(first, [&] {
        const auto outcomes = db::writeShownRows(first, rows);
        for (RowOutcome o : outcomes) EXPECT_EQ(o, RowOutcome::Unchanged);
    });
    // The outcomes alone would not show a needless write, so the statements run on the connection
    // are searched as well.
    EXPECT_TRUE(run.filter("UPDATE").isEmpty() && run.filter("INSERT").isEmpty())
        << run.join('\n').toStdString();
    EXPECT_EQ(stored("SELECT Name FROM tbThing WHERE Code = 'B'"), "NULL");
    EXPECT_EQ(stored("SELECT StartDate FROM tbSetting"), "NULL");
}

TEST_F(ShownRowsTest, WritesOnlyTheColumnsItsUserChanged) {
    ShownRow a = show("A");
    a.want("Amount", 16000.0);
    const QStringList run = testing_support::statementsRunBy(first, [&] { db::writeShownRows(first, {a}); });
    ASSERT_EQ(run.filter("UPDATE").size(), 1);
    // The update may not even mention Name, although the row was shown with it: writing back a
    // column the user left alone could overwrite another's change.
    EXPECT_FALSE(run.filter("UPDATE").first().contains("Name")) << run.filter("UPDATE").first().toStdString();
    EXPECT_EQ(stored("SELECT Amount FROM tbThing WHERE Code = 'A'"), "16000");
}

// What the second workstation does between the first's showing and its save, and what the save
// then does: refused (with the row named), or stored, each row's outcome given.
struct Race {
    const char* name;
    const char* secondDoes;  // a statement, or empty
    std::function<std::vector<ShownRow>(ShownRowsTest&)> firstSaves;
    const char* refusal;  // words of the refusal, or empty when the save is stored
    // One outcome for each row of firstSaves, in the same order; left empty for a refused save,
    // where it is not compared.
    std::vector<RowOutcome> outcomes;
    const char* afterwards;  // "Code|Name|Amount" of item A, as stored at the end
};

class ShownRowsRaces : public ShownRowsTest, public ::testing::WithParamInterface<Race> {};

TEST_P(ShownRowsRaces, NothingTheSecondWorkstationStoredIsLost) {
    const Race& race = GetParam();
    std::vector<ShownRow> rows = race.firstSaves(*this);
    if (*race.secondDoes) second->execute(QString::fromUtf8(race.secondDoes));
    if (*race.refusal) {
        try {
            // The save is given a further write to make along with the rows. After a refusal the
            // count of NEW must be 0, so nothing of that write may stay stored either.
            db::writeShownRows(first, rows,
                               [&] { first.execute("INSERT INTO tbThing (Code) VALUES ('NEW')"); });
            ADD_FAILURE() << "stored";
        } catch (const db::RowChangedError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(race.refusal));
        }
        EXPECT_EQ(stored("SELECT count(*) FROM tbThing WHERE Code = 'NEW'"), "0");
    } else {
        EXPECT_EQ(db::writeShownRows(first, rows), race.outcomes);
    }
    // max() gives one row even when item A is gone, and its NULL then becomes <gone>. Amount is a
    // REAL column, so 15500 joined into the text reads 15500.0.
    EXPECT_EQ(
        stored("SELECT ifnull(max(Code || '|' || ifnull(Name, '') || '|' || Amount), '<gone>') FROM tbThing "
               "WHERE Code = 'A'"),
        QStringLiteral("'%1'").arg(QString::fromUtf8(race.afterwards)));
}

std::vector<ShownRow> changesAmountOfA(ShownRowsTest& t) {
    ShownRow a = t.show("A");
    a.want("Amount", 15500);
    return {a, t.show("B")};
}

const char* const kChanged =
    "Item A was changed by another user since this window showed it: nothing was saved. Close the window and "
    "open it again to see what is stored now.";
const char* const kRemoved =
    "Item A was removed by another user since this window showed it: nothing was saved. Close the window and "
    "open it again to see what is stored now.";

// The rule the cases draw: a row this save writes or deletes must still be as it was shown, even
// in a column the save leaves alone, unless it already holds just what is wanted (AlreadyStored).
// A row the save leaves alone does not refuse it: item B changed to 11200 is KeptAnother, and A is
// still written.
INSTANTIATE_TEST_SUITE_P(Cases, ShownRowsRaces,
                         ::testing::Values(Race{"NobodyRaced",
                                                "",
                                                changesAmountOfA,
                                                "",
                                                {RowOutcome::Write, RowOutcome::Unchanged},
                                                "A|ALPHA|15500.0"},
                                           Race{"AnotherColumnOfTheSameRow",
                                                "UPDATE tbThing SET Name = 'OMEGA' WHERE Code = 'A'",
                                                changesAmountOfA,
                                                kChanged,
                                                {},
                                                "A|OMEGA|15000.0"},
                                           Race{"TheSameColumn",
                                                "UPDATE tbThing SET Amount = 16000 WHERE Code = 'A'",
                                                changesAmountOfA,
                                                kChanged,
                                                {},
                                                "A|ALPHA|16000.0"},
                                           Race{"JustWhatThisSaveWants",
                                                "UPDATE tbThing SET Amount = 15500 WHERE Code = 'A'",
                                                changesAmountOfA,
                                                "",
                                                {RowOutcome::AlreadyStored, RowOutcome::Unchanged},
                                                "A|ALPHA|15500.0"},
                                           Race{"ARowThisSaveLeaves",
                                                "UPDATE tbThing SET Amount = 11200 WHERE Code = 'B'",
                                                changesAmountOfA,
                                                "",
                                                {RowOutcome::Write, RowOutcome::KeptAnother},
                                                "A|ALPHA|15500.0"},
                                           Race{"RemovedTheRow",
                                                "DELETE FROM tbThing WHERE Code = 'A'",
                                                changesAmountOfA,
                                                kRemoved,
                                                {},
                                                "<gone>"},
                                           Race{"ChangedARowThisSaveDeletes",
                                                "UPDATE tbThing SET Name = 'OMEGA' WHERE Code = 'A'",
                                                [](ShownRowsTest& test) {
                                                    ShownRow a = test.show("A");
                                                    a.remove = true;
                                                    return std::vector<ShownRow>{a};
                                                },
                                                kChanged,
                                                {},
                                                "A|OMEGA|15000.0"},
                                           Race{"NobodyRacedADelete",
                                                "",
                                                [](ShownRowsTest& test) {
                                                    ShownRow a = test.show("A");
                                                    a.remove = true;
                                                    return std::vector<ShownRow>{a};
                                                },
                                                "",
                                                {RowOutcome::Write},
                                                "<gone>"}),
                         [](const ::testing::TestParamInfo<Race>& param) {
                             // GoogleTest builds each test's name from this, so a case's name has
                             // to be unique and made of letters, digits and underscores.
                             return std::string(param.param.name);
                         });

TEST_F(ShownRowsTest, ARowShownAsNotStoredIsStoredWhenChangedAndReadsAsShownUntilThen) {
    // The last argument gives the values to show where no row is stored: item C is not in the
    // table, and its Flag is shown as 0.
    auto right = [&] {
        return db::showRow(first, "Item C", "Medicare.tbThing", {"Code"}, {"C"}, {"Flag"}, db::Params{0});
    };
    ShownRow untouched = right();
    EXPECT_EQ(db::writeShownRows(first, {untouched}), std::vector<RowOutcome>{RowOutcome::Unchanged});
    EXPECT_EQ(stored("SELECT count(*) FROM tbThing WHERE Code = 'C'"), "0");
    ShownRow granted = right();
    granted.want("Flag", 1);
    // Another workstation stored the row as not held meanwhile: still as shown.
    second->execute("INSERT INTO tbThing (Code, Flag) VALUES ('C', 0)");
    EXPECT_EQ(db::writeShownRows(first, {granted}), std::vector<RowOutcome>{RowOutcome::Write});
    EXPECT_EQ(stored("SELECT Flag FROM tbThing WHERE Code = 'C'"), "1");
    second->execute("DELETE FROM tbThing WHERE Code = 'C'");
    // The row is missing again, so this save has to insert it, where the save before met a row the
    // second connection had added.
    ShownRow again = right();
    again.want("Flag", 1);
    db::writeShownRows(first, {again});
    EXPECT_EQ(stored("SELECT Flag FROM tbThing WHERE Code = 'C'"), "1");
}

}  // namespace
