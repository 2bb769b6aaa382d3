#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QSet>
#include <QTest>

#include "MainWindowFixture.h"
#include "platform/db/ClaimPeople.h"
#include "shared/HospitalComponents.h"
#include "shell/ListModel.h"
#include "shell/store.h"

namespace {

// A hospital whose lists are longer than the first screen a list reads.
struct LongListsTest : MainWindowTest {
    int admissions() const override { return 700; }
};

struct ListCase {
    const char* name;
    std::function<db::ListQuery()> query;
    // Whether the list is read in its order from the indexes, its first screen without sorting
    // every row (a search, by number or by name, sorts the few rows it finds).
    bool inIndexOrder = true;
};

// The lists as the window reads them, with the filters that join several kinds of claim.
const ListCase kLists[] = {
    {"out_patients", [] { return shared::ClaimRecord().ListOutPatientsQuery("", 0, 1); }},
    {"past_male_out_patients", [] { return shared::ClaimRecord().ListOutPatientsQuery("", 2, 2); }},
    {"discharged", [] { return shared::ClaimRecord().ListDischargedQuery("", 1); }},
    {"computed_in_and_out", [] { return shell::store::computedListQuery("", 1, 0, 0); }},
    {"computed_in", [] { return shell::store::computedListQuery("", 3, 1, 0); }},
    {"posted_every_kind", [] { return shell::store::postedListQuery("", 0, 0, 0); }},
    {"posted_direct_filers", [] { return shell::store::postedListQuery("", 0, 3, 0); }},
    {"posted_by_number", [] { return shell::store::postedListQuery("10", 0, 0, 0); }, false},
    {"computed_today", [] { return shell::store::computedListQuery("", 1, 0, 1); }, false},
    {"posted_with_payments", [] { return shell::store::postedListQuery("", 0, 0, 1); }},
    {"posted_in_patients_with_payments", [] { return shell::store::postedListQuery("", 0, 1, 1); }},
    {"posted_with_payments_by_name", [] { return shell::store::postedListQuery("C", 0, 0, 1); }, false},
    {"computed_by_name", [] { return shell::store::computedListQuery("C", 1, 0, 0); }, false},
    {"posted_out_patients_with_payments", [] { return shell::store::postedListQuery("", 0, 2, 1); }, false},
    {"posted_with_payments_by_number", [] { return shell::store::postedListQuery("10", 0, 0, 1); }, false},
    {"posted_of_one_type", [] { return shell::store::postedListQuery("", 2, 0, 0); }, false},
    {"current_out_patients", [] { return shared::ClaimRecord().ListOutPatientsQuery("", 1, 1); }, false},
};

// Rows come by name as shown (compared byte for byte, as SQLite compares them), then by number
// without regard to trailing blanks.
bool inListOrder(const QString& name1, const QString& id1, const QString& name2, const QString& id2) {
    const QByteArray a = name1.toUtf8(), b = name2.toUtf8();
    if (a != b) return a < b;
    return id1.trimmed() < id2.trimmed() || id1.trimmed() == id2.trimmed();
}

// Every list read as the window reads it shows the rows of its whole result, in order, and is
// done once its last row is read.
void expectListsReadWhole(db::Connection& db) {
    int lazy = 0;
    for (const ListCase& c : kLists) {
        SCOPED_TRACE(c.name);
        const db::ListQuery q = c.query();
        const db::Recordset whole = db.query(q.rows.sql, q.rows.params);
        if (c.inIndexOrder) {
            const db::Recordset plan = db.query("EXPLAIN QUERY PLAN " + q.rows.sql, q.rows.params);
            for (int row = 0; row < plan.recordCount(); ++row)
                EXPECT_FALSE(plan.at(row, "detail").toText().contains("B-TREE FOR ORDER BY"))
                    << plan.at(row, "detail").toText().toStdString();
        }
        shell::ListModel model;
        model.setQuery(db, q);
        ASSERT_EQ(model.resultRows(), whole.recordCount());
        EXPECT_EQ(model.rowCount(), std::max(whole.recordCount(), 1));
        // A list read in index order is read a screen at a time; one that sorts is read whole.
        EXPECT_EQ(q.count.sql.isEmpty(), !c.inIndexOrder);
        if (c.inIndexOrder && whole.recordCount() > shell::ListModel::kFirstScreen) {
            ++lazy;
            EXPECT_TRUE(model.reading());
        }
        // The last row first: it is read on demand, through every row before it.
        const int last = whole.recordCount() - 1;
        if (last >= 0) {
            EXPECT_EQ(model.text(last, 1), whole.at(last, 1).toText());
        }
        // The discharged list shows one row per patient, after the name by hospital number.
        const int idColumn = whole.columnIndex(whole.hasColumn("BirthDate") && whole.hasColumn("HospNum")
                                                   ? QStringLiteral("HospNum")
                                                   : QStringLiteral("IdNum"));
        for (int row = 0; row < whole.recordCount(); ++row) {
            for (int column = 0; column < whole.columnCount(); ++column)
                ASSERT_EQ(model.text(row, column), whole.at(row, column).toText()) << row << "," << column;
            if (row > 0) {
                EXPECT_TRUE(inListOrder(model.text(row - 1, 0), model.text(row - 1, idColumn),
                                        model.text(row, 0), model.text(row, idColumn)))
                    << row;
            }
        }
        EXPECT_FALSE(model.reading());
    }
    EXPECT_GE(lazy, 4);  // the hospital is large enough to exercise reading a screen at a time
}

}  // namespace

TEST_F(LongListsTest, ListsReadAScreenAtATimeShowEveryRowOfTheWholeResultInOrder) {
    expectListsReadWhole(db());
}

namespace {

// The long hospital with more claims on file, on admissions and on out-patient registrations,
// that keep no dates of their own: the posted list outgrows its first screen and a piece.
struct LongListsWithMoreFiledClaimsTest : LongListsTest {
    void prepare(db::Connection& c) override {
        for (const char* admissions : {"Patient_Data.tbPatient", "Patient_Data.tbOutPatient"})
            c.execute(
                QStringLiteral(
                    "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, MiddleName, "
                    "Sex, MemberType, isFiled) SELECT p.IDNum, p.HospNum, m.LastName, m.FirstName, "
                    "m.MiddleName, m.Sex, '1', 1 FROM %1 p JOIN Patient_Data.tbMaster m ON m.HospNum = "
                    "p.HospNum WHERE NOT EXISTS (SELECT 1 FROM Medicare.tbMedPatient c WHERE c.IDNum = "
                    "p.IDNum) ORDER BY p.AdmDate LIMIT 112")
                    .arg(QLatin1String(admissions)));
    }
};

}  // namespace

TEST_F(LongListsWithMoreFiledClaimsTest, ListsReadAScreenAtATimeShowEveryRowOfTheWholeResultInOrder) {
    const db::ListQuery posted = shell::store::postedListQuery("", 0, 0, 0);
    // Long enough that its last row, read first, ends a piece read after the first screen.
    ASSERT_GE(db().query(posted.rows.sql, posted.rows.params).recordCount(),
              shell::ListModel::kFirstScreen + shell::ListModel::kPiece);
    expectListsReadWhole(db());
}

TEST_F(LongListsTest, TheRestOfAListIsReadWhileTheProgramWaitsAndARowCanBeTakenOut) {
    shell::ListModel model;
    model.setQuery(db(), shell::store::postedListQuery("", 0, 0, 0));
    const int rows = model.resultRows();
    ASSERT_GT(rows, shell::ListModel::kFirstScreen);
    const QString second = model.text(1, 4);
    model.removeResultRow(0);
    EXPECT_EQ(model.resultRows(), rows - 1);
    EXPECT_EQ(model.text(0, 4), second);
    QElapsedTimer clock;
    clock.start();
    while (model.reading() && clock.elapsed() < 10000) QCoreApplication::processEvents();
    EXPECT_FALSE(model.reading());
    EXPECT_FALSE(model.text(rows - 2, 4).isEmpty());
    EXPECT_TRUE(model.text(rows - 1, 4).isEmpty());
}

namespace {

// A list of n rows numbered from 1, counted exactly, read a screen at a time.
db::ListQuery numberedListRows(int n) {
    return {{QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                            "SELECT i FROM n"),
             {n},
             QStringLiteral("numbered rows")},
            {QStringLiteral("SELECT ?"), {n}, QStringLiteral("numbered rows")}};
}

}  // namespace

// A list whose last row ends the first screen or a piece read later is read to its end and
// closed there: its statement does not stay open (holding the read lock) until the program next
// waits, nor does the list report rows still to read. Each row is read once, in order.
TEST(ListModelEnd, AListReadToItsLastRowIsDoneWhateverItsLength) {
    testing_support::TestDatabase database;
    constexpr int screen = shell::ListModel::kFirstScreen;
    constexpr int piece = shell::ListModel::kPiece;
    enum Read { LastRowFirst, RowByRow, All };
    const char* const readNames[] = {"last row first", "row by row", "all at once"};
    for (const int n : {screen - 1, screen, screen + 1, screen + piece - 1, screen + piece,
                        screen + piece + 1, screen + 2 * piece, screen + 3 * piece + 7}) {
        for (const Read read : {LastRowFirst, RowByRow, All}) {
            SCOPED_TRACE(std::to_string(n) + " rows, read " + readNames[read]);
            shell::ListModel model;
            model.setQuery(database.db(), numberedListRows(n));
            ASSERT_EQ(model.resultRows(), n);
            EXPECT_EQ(model.reading(), n > screen);
            switch (read) {
                case LastRowFirst:
                    EXPECT_EQ(model.text(n - 1, 0), QString::number(n));
                    break;
                case RowByRow:
                    for (int row = 0; row < n; ++row)
                        ASSERT_EQ(model.text(row, 0), QString::number(row + 1)) << row;
                    break;
                case All:
                    model.fetchAll();
                    break;
            }
            EXPECT_FALSE(model.reading());
            for (int row = 0; row < n; ++row) ASSERT_EQ(model.text(row, 0), QString::number(row + 1)) << row;
            EXPECT_TRUE(model.text(n, 0).isEmpty());
        }
    }
}

TEST_F(MainWindowTest, ComputedClaimsWithAStoredCreditMemoAreFlaggedAndShaded) {
    // A computed claim neither tagged for transmittal nor filed, given a credit memo.
    const db::Recordset claims = db().query(
        "SELECT a.IDNum FROM Medicare.tbMedActual a JOIN Patient_Data.tbPatient p ON p.IDNum = a.IDNum "
        "ORDER BY a.IDNum");
    ASSERT_FALSE(claims.isEmpty());
    const QString withMemo = claims.at(0, 0).toText();
    db().execute(
        "UPDATE Medicare.tbMedPatient SET isFiled = 0, TagTransmittal = NULL, TransDate = NULL "
        "WHERE IDNum = ?",
        {withMemo});
    db().execute("DELETE FROM Medicare.tbMedCM");
    db().execute("INSERT INTO Medicare.tbMedCM (IdNum, CMNumber) VALUES (?, 'CM-1')", {withMemo});
    search(3, "");
    const shell::ListModel& m = w().listModel(3);
    ASSERT_GT(m.resultRows(), 1);
    int flagged = 0;
    for (int row = 0; row < m.resultRows(); ++row) {
        const bool memo = m.text(row, 1) == withMemo;
        EXPECT_EQ(m.text(row, 6), memo ? "True" : "False") << row;
        if (memo) {
            ++flagged;
            ASSERT_TRUE(m.mark(row));
            EXPECT_EQ(*m.mark(row), QColor(192, 192, 255));
        }
    }
    EXPECT_EQ(flagged, 1);
    EXPECT_TRUE(list(3)->isColumnHidden(6));
}

// The claims with payments are exactly the rows of the whole posted list whose claim has a
// payment, in that list's order, for every kind of patient and a name search; one claim of each
// kind is paid twice, and one payment carries its number with a trailing blank.
TEST_F(LongListsTest, ClaimsWithPaymentsAreThePaidRowsOfTheWholeListInItsOrder) {
    const db::ListQuery all = shell::store::postedListQuery("", 0, 0, 0);
    const db::Recordset every = db().query(all.rows.sql, all.rows.params);
    for (const char* ending : {"B", "D", "1"}) {
        for (int row = 0; row < every.recordCount(); ++row) {
            const QString id = every.at(row, "IdNum").toText().trimmed();
            if (!id.endsWith(QLatin1String(ending))) continue;
            db().execute(
                "INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount) "
                "VALUES (?, 'T1', 1, 10), (?, 'T2', 2, 10)",
                {id + QStringLiteral(" "), id});
            break;
        }
    }
    int paidShown = 0;
    for (int patientType = 0; patientType <= 3; ++patientType) {
        for (const char* search : {"", "C"}) {
            SCOPED_TRACE(std::to_string(patientType) + " \"" + search + "\"");
            const db::ListQuery q = shell::store::postedListQuery(search, 0, patientType, 0);
            const db::Recordset unfiltered = db().query(q.rows.sql, q.rows.params);
            QList<int> expected;
            for (int row = 0; row < unfiltered.recordCount(); ++row)
                if (db().query("SELECT 1 FROM Medicare.tbMedPayment WHERE IDNum = ?",
                               {unfiltered.at(row, "IdNum").toText()})
                        .recordCount() > 0)
                    expected << row;
            shell::ListModel model;
            model.setQuery(db(), shell::store::postedListQuery(search, 0, patientType, 1));
            ASSERT_EQ(model.resultRows(), expected.size());
            for (int row = 0; row < expected.size(); ++row)
                for (int column = 0; column < unfiltered.columnCount(); ++column)
                    ASSERT_EQ(model.text(row, column), unfiltered.at(expected[row], column).toText())
                        << row << "," << column;
            paidShown += static_cast<int>(expected.size());
        }
    }
    EXPECT_GT(paidShown, shell::ListModel::kFirstScreen);
}

namespace {

// The long hospital where claims were named and dated on their headers otherwise than the
// patient file and the admission say (a name corrected on the claim, a stay corrected in the
// hospital system after entry), and a few headers name nobody.
struct LongListsWithRenamedClaimsTest : LongListsTest {
    void prepare(db::Connection& c) override {
        c.execute("UPDATE Medicare.tbMedPatient SET LastName = 'ZZ' || LastName WHERE rowid % 5 = 0");
        c.execute(
            "UPDATE Medicare.tbMedPatient SET AdmDate = datetime(coalesce(AdmDate, (SELECT p.AdmDate FROM "
            "Patient_Data.tbPatient p WHERE p.IDNum = tbMedPatient.IDNum), '2014-01-01'), '-1 day') WHERE "
            "rowid % 3 = 0");
        c.execute(
            "UPDATE Medicare.tbMedPatient SET LastName = NULL, FirstName = '' WHERE rowid % 7 = 0 AND IDNum "
            "NOT "
            "LIKE '%D'");
    }
};

}  // namespace

// The computed and posted lists name and date every claim as every other reader does: its
// header's name and dates when it keeps them, else the patient file's and the admission's; in
// name order, a screen at a time; a search by the name a claim shows finds it.
TEST_F(LongListsWithRenamedClaimsTest, ListsNameAndDateEveryClaimByTheSharedRule) {
    expectListsReadWhole(db());
    const QString name = db::claimPatientNameSql("c");
    const auto day = [](const QString& column) {
        return QStringLiteral("ifnull(strftime('%m/%d/%Y', %1), '')").arg(column);
    };
    const db::Recordset rule = db().query(
        QStringLiteral(
            "SELECT c.IDNum, %1, %2, %3 FROM Medicare.tbMedPatient c UNION ALL SELECT a.IDNum, (SELECT %4 "
            "FROM Patient_Data.tbMaster m WHERE m.HospNum = coalesce((SELECT p.HospNum FROM "
            "Patient_Data.tbPatient p WHERE p.IDNum = a.IDNum), (SELECT o.HospNum FROM "
            "Patient_Data.tbOutPatient o WHERE o.IDNum = a.IDNum))), '', '' FROM Medicare.tbMedActual a "
            "WHERE NOT EXISTS (SELECT 1 FROM Medicare.tbMedPatient c WHERE c.IDNum = a.IDNum)")
            .arg(name, day(db::claimAdmissionSql("c")), day(db::claimDischargeSql("c")),
                 db::claimNameOfColumnsSql("m")));
    QHash<QString, QStringList> expected;
    for (int r = 0; r < rule.recordCount(); ++r)
        expected[rule.at(r, 0).toText().trimmed()] = {rule.at(r, 1).toText(), rule.at(r, 2).toText(),
                                                      rule.at(r, 3).toText()};
    int renamed = 0, nameless = 0;
    const db::ListQuery posted = shell::store::postedListQuery("", 0, 0, 0);
    const db::Recordset p = db().query(posted.rows.sql, posted.rows.params);
    for (int r = 0; r < p.recordCount(); ++r) {
        const QString id = p.at(r, "IdNum").toText().trimmed();
        ASSERT_TRUE(expected.contains(id)) << id.toStdString();
        EXPECT_EQ(p.at(r, "PatientName").toText(), expected[id][0]) << id.toStdString();
        EXPECT_EQ(p.at(r, "Admitted").toText(), expected[id][1]) << id.toStdString();
        EXPECT_EQ(p.at(r, "Discharged").toText(), expected[id][2]) << id.toStdString();
        renamed += p.at(r, "PatientName").toText().startsWith(QLatin1String("ZZ"));
    }
    const db::ListQuery computed = shell::store::computedListQuery("", 1, 0, 0);
    const db::Recordset k = db().query(computed.rows.sql, computed.rows.params);
    for (int r = 0; r < k.recordCount(); ++r) {
        const QString id = k.at(r, "IdNum").toText().trimmed();
        ASSERT_TRUE(expected.contains(id)) << id.toStdString();
        EXPECT_EQ(k.at(r, "PatientName").toText(), expected[id][0]) << id.toStdString();
        nameless +=
            db().query("SELECT 1 FROM Medicare.tbMedPatient WHERE IDNum = ? AND LastName IS NULL", {id})
                .recordCount();
    }
    EXPECT_GT(renamed, 0);
    EXPECT_GT(nameless, 0);
    // A renamed claim on both lists is found by the name it shows.
    QStringList computedIds;
    for (int r = 0; r < k.recordCount(); ++r) computedIds << k.at(r, "IdNum").toText();
    bool searched = false;
    for (int r = 0; r < p.recordCount() && !searched; ++r) {
        const QString shown = p.at(r, "PatientName").toText();
        const QString id = p.at(r, "IdNum").toText();
        if (!shown.startsWith(QLatin1String("ZZ")) || !computedIds.contains(id)) continue;
        searched = true;
        for (const db::ListQuery& q : {shell::store::postedListQuery(shown, 0, 0, 0),
                                       shell::store::computedListQuery(shown, 1, 0, 0)}) {
            const db::Recordset found = db().query(q.rows.sql, q.rows.params);
            QStringList ids;
            for (int f = 0; f < found.recordCount(); ++f) ids << found.at(f, "IdNum").toText();
            EXPECT_TRUE(ids.contains(id)) << shown.toStdString();
        }
    }
    EXPECT_TRUE(searched);
}

namespace {

// A patient whose last name is stored in mixed case, "McARTHUR", as the hospital system keeps it,
// with two discharged admissions that are computed and on file: one claim named by its header,
// the other by the patient file (its header names nobody).
struct MixedCaseNameTest : MainWindowTest {
    QString named, unnamed;
    void prepare(db::Connection& c) override {
        const db::Recordset claims = c.query(
            "SELECT p.IDNum, p.HospNum FROM Patient_Data.tbPatient p JOIN Medicare.tbMedActual a ON a.IDNum "
            "= "
            "p.IDNum JOIN Medicare.tbMedPatient h ON h.IDNum = p.IDNum WHERE p.DcrDate IS NOT NULL "
            "GROUP BY p.HospNum ORDER BY p.HospNum LIMIT 2");
        ASSERT_EQ(claims.recordCount(), 2);
        named = claims.at(0, 0).toText();
        unnamed = claims.at(1, 0).toText();
        for (int r = 0; r < 2; ++r)
            c.execute(
                "UPDATE Patient_Data.tbMaster SET LastName = 'McARTHUR', FirstName = ? WHERE HospNum = ?",
                {r == 0 ? QStringLiteral("ANNA") : QStringLiteral("BRUNO"), claims.at(r, 1)});
        c.execute(
            "UPDATE Medicare.tbMedPatient SET LastName = 'McARTHUR', FirstName = 'ANNA' WHERE IDNum = ?",
            {named});
        c.execute("UPDATE Medicare.tbMedPatient SET LastName = NULL, FirstName = '' WHERE IDNum = ?",
                  {unnamed});
    }
};

}  // namespace

// The discharged, computed and posted lists find a patient by his last name whatever the case it
// is stored in, searched as typed (upper-cased on the way) or as set; the rows they show are his
// alone, by the shared rule and in the list's order.
TEST_F(MixedCaseNameTest, EveryListFindsAPatientByHisLastNameWhateverItsStoredCase) {
    struct TabCase {
        int tab;
        int idColumn;
        QStringList expected;
    };
    const auto hospNum = [this](const QString& idNum) {
        return db()
            .query("SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = ?", {idNum})
            .at(0, 0)
            .toText();
    };
    // The discharged list shows the patients by hospital number, the others the claims.
    const TabCase tabs[] = {
        {2, 2, {hospNum(named), hospNum(unnamed)}}, {3, 1, {named, unnamed}}, {4, 4, {named, unnamed}}};
    for (const TabCase& t : tabs) {
        for (const bool typed : {true, false}) {
            for (const char* text : {"mcarthur", "MCARTHUR", "McArthur"}) {
                SCOPED_TRACE(std::to_string(t.tab) + (typed ? " typed " : " set ") + text);
                showTab(t.tab);
                QLineEdit* box = w().txtSearch[static_cast<size_t>(t.tab)];
                box->clear();
                if (typed) {
                    QTest::keyClicks(box, text);
                    EXPECT_EQ(box->text(), QString::fromLatin1(text).toUpper());
                } else {
                    box->setText(text);
                }
                w().cmdSearch_Click(t.tab);
                const shell::ListModel& m = w().listModel(t.tab);
                QStringList shown, ids;
                for (int row = 0; row < m.resultRows(); ++row) {
                    shown << m.text(row, 0);
                    ids << m.text(row, t.idColumn).trimmed();
                    EXPECT_TRUE(m.text(row, 0).startsWith("McARTHUR, ")) << m.text(row, 0).toStdString();
                    if (row > 0) {
                        EXPECT_TRUE(inListOrder(shown[row - 1], ids[row - 1], shown[row], ids[row])) << row;
                    }
                }
                for (const QString& id : t.expected) EXPECT_TRUE(ids.contains(id)) << id.toStdString();
            }
        }
    }
}

namespace {

// Patients whose last names hold an "ñ", stored in mixed case as the hospital system keeps them:
// one still confined, one registered as an out-patient, and two with discharged, computed claims
// on file (one named by its header, one by the patient file: its header names nobody).
struct EnyeNameTest : MainWindowTest {
    QString confined, visit, named, unnamed;
    QString hospNum(db::Connection& c, const QString& table, const QString& idNum) {
        return c
            .query(QStringLiteral("SELECT HospNum FROM Patient_Data.%1 WHERE IDNum = ?").arg(table), {idNum})
            .at(0, 0)
            .toText();
    }
    void prepare(db::Connection& c) override {
        const db::Recordset claims = c.query(
            "SELECT p.IDNum FROM Patient_Data.tbPatient p JOIN Medicare.tbMedActual a ON a.IDNum = p.IDNum "
            "JOIN Medicare.tbMedPatient h ON h.IDNum = p.IDNum WHERE p.DcrDate IS NOT NULL AND "
            "EXISTS (SELECT 1 FROM Medicare.tbMedPayment y WHERE y.IDNum = p.IDNum) "
            "GROUP BY p.HospNum ORDER BY p.HospNum LIMIT 2");
        ASSERT_EQ(claims.recordCount(), 2);
        named = claims.at(0, 0).toText();
        unnamed = claims.at(1, 0).toText();
        confined =
            c.query("SELECT IDNum FROM Patient_Data.tbPatient WHERE DcrDate IS NULL ORDER BY IDNum LIMIT 1")
                .at(0, 0)
                .toText();
        visit =
            c.query(
                 "SELECT IDNum FROM Patient_Data.tbOutPatient WHERE AdmDate < date(?) ORDER BY IDNum LIMIT 1",
                 {testing_support::fixedNow().date().toString(Qt::ISODate)})
                .at(0, 0)
                .toText();
        ASSERT_FALSE(confined.isEmpty());
        ASSERT_FALSE(visit.isEmpty());
        const auto rename = [&](const QString& hospNumber, const QString& last, const QString& first) {
            c.execute("UPDATE Patient_Data.tbMaster SET LastName = ?, FirstName = ? WHERE HospNum = ?",
                      {last, first, hospNumber});
        };
        rename(hospNum(c, "tbPatient", confined), QStringLiteral("Muñoz"), QStringLiteral("Ana"));
        rename(hospNum(c, "tbOutPatient", visit), QStringLiteral("dela Peña"), QStringLiteral("Ben"));
        rename(hospNum(c, "tbPatient", named), QStringLiteral("Ibañez"), QStringLiteral("Carla"));
        rename(hospNum(c, "tbPatient", unnamed), QStringLiteral("Ibañez"), QStringLiteral("Dino"));
        c.execute("UPDATE Medicare.tbMedPatient SET LastName = 'Ibañez', FirstName = 'Carla' WHERE IDNum = ?",
                  {named});
        c.execute("UPDATE Medicare.tbMedPatient SET LastName = NULL, FirstName = '' WHERE IDNum = ?",
                  {unnamed});
    }
};

}  // namespace

// Every tab finds a name with an "ñ" by any text past its "ñ", whatever the case it is stored in,
// typed (the box upper-cases it) or set as it is; the rows it shows are of that name alone.
TEST_F(EnyeNameTest, EveryTabFindsANameWithAnEnyeWhateverItsStoredCase) {
    struct TabCase {
        int tab;
        int idColumn;
        const char* name;  // as stored
        QStringList expected;
    };
    const TabCase tabs[] = {
        {0, 4, "Muñoz", {confined}},
        {1, 1, "dela Peña", {visit}},
        {2, 2, "Ibañez", {hospNum(db(), "tbPatient", named), hospNum(db(), "tbPatient", unnamed)}},
        {3, 1, "Ibañez", {named, unnamed}},
        {4, 4, "Ibañez", {named, unnamed}}};
    for (const TabCase& t : tabs) {
        const QString stored = QString::fromUtf8(t.name);
        for (const bool typed : {true, false}) {
            for (const QString& text :
                 {stored, stored.toUpper(), stored.toLower(), stored.left(stored.indexOf(u'ñ') + 1)}) {
                SCOPED_TRACE(std::to_string(t.tab) + (typed ? " typed " : " set ") + text.toStdString());
                showTab(t.tab);
                if (t.tab == 1) w().optPast->setChecked(true);  // the visit was registered before today
                QLineEdit* box = w().txtSearch[static_cast<size_t>(t.tab)];
                box->clear();
                if (typed) {
                    // Each key as the keyboard sends it; an "ñ" has a text but no key of its own.
                    for (const QChar ch : text) {
                        QKeyEvent press(QEvent::KeyPress,
                                        ch.unicode() < 0x80 ? QChar(ch).toUpper().unicode() : 0,
                                        Qt::NoModifier, QString(ch));
                        QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(ch));
                        QApplication::sendEvent(box, &press);
                        QApplication::sendEvent(box, &release);
                    }
                    EXPECT_EQ(box->text(), text.toUpper());
                } else {
                    box->setText(text);
                }
                w().cmdSearch_Click(t.tab);
                const shell::ListModel& m = w().listModel(t.tab);
                QStringList ids;
                for (int row = 0; row < m.resultRows(); ++row) {
                    ids << m.text(row, t.idColumn).trimmed();
                    EXPECT_TRUE(m.text(row, 0).startsWith(stored)) << m.text(row, 0).toStdString();
                }
                for (const QString& id : t.expected) EXPECT_TRUE(ids.contains(id)) << id.toStdString();
            }
        }
    }
    // On the computed and posted lists a search with an "Ñ" starts from the index of the folded
    // name, as a plain one from the index of the name (the other lists read in name order).
    const db::ListQuery searches[] = {shell::store::computedListQuery("IBAÑ", 1, 0, 0),
                                      shell::store::postedListQuery("IBAÑ", 0, 0, 0)};
    for (const db::ListQuery& q : searches) {
        const db::Recordset plan = db().query("EXPLAIN QUERY PLAN " + q.rows.sql, q.rows.params);
        QString details;
        for (int row = 0; row < plan.recordCount(); ++row) details += plan.at(row, "detail").toText() + '\n';
        EXPECT_TRUE(details.contains("Folded")) << details.toStdString();
    }
}

// The computed list shows every computation once, named by its header when the header names the
// patient and else by the patient file, however the headers come and go after it was saved: a
// header removed, laid again, emptied of its name, and a computation saved before its claim's
// entry. Its count agrees with its rows.
TEST_F(MainWindowTest, EveryComputationIsListedOnceByTheSharedNameAsItsHeaderChanges) {
    const db::Recordset claims = db().query(
        "SELECT a.IDNum FROM Medicare.tbMedActual a JOIN Patient_Data.tbPatient p ON p.IDNum = a.IDNum "
        "JOIN Medicare.tbMedPatient c ON c.IDNum = a.IDNum ORDER BY a.IDNum LIMIT 1");
    ASSERT_FALSE(claims.isEmpty());
    const QString id = claims.at(0, 0).toText();
    const db::Recordset free = db().query(
        "SELECT p.IDNum FROM Patient_Data.tbPatient p WHERE NOT EXISTS (SELECT 1 FROM Medicare.tbMedActual a "
        "WHERE a.IDNum = p.IDNum) AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedPatient c WHERE c.IDNum = "
        "p.IDNum) ORDER BY p.IDNum LIMIT 1");
    ASSERT_FALSE(free.isEmpty());
    const auto expectListByTheRule = [&] {
        const db::Recordset rule = db().query(
            QStringLiteral(
                "SELECT a.IDNum, CASE WHEN c.IDNum IS NULL THEN (SELECT %1 FROM Patient_Data.tbMaster m "
                "WHERE m.HospNum = p.HospNum) ELSE %2 END FROM Medicare.tbMedActual a JOIN "
                "Patient_Data.tbPatient p ON p.IDNum = a.IDNum LEFT JOIN Medicare.tbMedPatient c ON "
                "c.IDNum = a.IDNum")
                .arg(db::claimNameOfColumnsSql("m"), db::claimPatientNameSql("c")));
        QHash<QString, QString> expected;
        for (int r = 0; r < rule.recordCount(); ++r)
            expected[rule.at(r, 0).toText()] = rule.at(r, 1).toText();
        shell::ListModel model;
        model.setQuery(db(), shell::store::computedListQuery("", 1, 1, 0));
        ASSERT_EQ(model.resultRows(), expected.size());
        model.fetchAll();
        QSet<QString> seen;
        for (int row = 0; row < model.resultRows(); ++row) {
            const QString shownId = model.text(row, 1);
            ASSERT_TRUE(expected.contains(shownId)) << shownId.toStdString();
            EXPECT_EQ(model.text(row, 0), expected[shownId]) << shownId.toStdString();
            seen << shownId;
        }
        EXPECT_EQ(seen.size(), expected.size());
    };
    {
        SCOPED_TRACE("every header names its patient");
        expectListByTheRule();
    }
    {
        SCOPED_TRACE("a header removed");
        db().execute("CREATE TEMP TABLE KeptHeader AS SELECT * FROM Medicare.tbMedPatient WHERE IDNum = ?",
                     {id});
        db().execute("DELETE FROM Medicare.tbMedPatient WHERE IDNum = ?", {id});
        expectListByTheRule();
    }
    {
        SCOPED_TRACE("the header laid again under another name");
        db().execute("INSERT INTO Medicare.tbMedPatient SELECT * FROM temp.KeptHeader");
        db().execute("UPDATE Medicare.tbMedPatient SET LastName = 'ZZTOP' WHERE IDNum = ?", {id});
        expectListByTheRule();
    }
    {
        SCOPED_TRACE("the header emptied of its name");
        db().execute("UPDATE Medicare.tbMedPatient SET LastName = ' ', FirstName = NULL WHERE IDNum = ?",
                     {id});
        expectListByTheRule();
    }
    {
        SCOPED_TRACE("named again, and a computation saved before its claim's entry");
        db().execute("UPDATE Medicare.tbMedPatient SET LastName = 'ZZTOP' WHERE IDNum = ?", {id});
        db().execute("INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard) VALUES (?, 100)",
                     {free.at(0, 0)});
        expectListByTheRule();
    }
}

// Part V's heading says who files the claim as every report counts it: "N" in any case or with
// blanks is the member's claim, any other answer or none the hospital's; a direct filer's claim is
// the hospital's whatever its computation says; a hospital patient's claim without a computation
// has none.
TEST_F(MainWindowTest, PartVSaysWhoFilesAsTheComputationIsReadEverywhere) {
    const db::Recordset claims = db().query("SELECT IDNum FROM Medicare.tbMedActual ORDER BY IDNum");
    ASSERT_FALSE(claims.isEmpty());
    const QString id = claims.at(0, 0).toText();
    for (const auto& [stored, title] :
         {std::pair{"n", "N"}, {" N ", "N"}, {"N", "N"}, {"Y", "Y"}, {"y", "Y"}, {"", "Y"}}) {
        db().execute("UPDATE Medicare.tbMedActual SET isPTB = ? WHERE IDNum = ?",
                     {QString::fromLatin1(stored), id});
        EXPECT_EQ(shell::store::GetPTB(id), title) << stored;
    }
    db().execute("UPDATE Medicare.tbMedActual SET isPTB = NULL WHERE IDNum = ?", {id});
    EXPECT_EQ(shell::store::GetPTB(id), "Y");
    EXPECT_EQ(shell::store::GetPTB("NOSUCH"), "");
    db().execute("INSERT INTO Medicare.tbMedPatient (IDNum) VALUES ('9100001D')");
    EXPECT_EQ(shell::store::GetPTB("9100001D"), "Y");
    db().execute("INSERT INTO Medicare.tbMedActual (IDNum, isPTB) VALUES ('9100001D', 'N')");
    EXPECT_EQ(shell::store::GetPTB("9100001D"), "Y");
}
