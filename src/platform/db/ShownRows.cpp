/*
 * Guards a save against overwriting what another user stored after a window read its rows. showRow
 * takes the first reading, want() records the user's changes, and writeShownRows reads each row
 * again inside a transaction, judges it and writes what is due. Stored, shown and wanted values
 * are all compared through sameValue, so a difference it disregards neither counts as a change nor
 * causes a refusal. The value lists run parallel to the column lists, by position.
 */
#include "ShownRows.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>

#include "Connection.h"

namespace db {

namespace {

const QString kShownRowsWhere = QStringLiteral("writeShownRows");

QString quoted(const QString& column) { return u'"' + column + u'"'; }

QString keyTest(const ShownRow& row) {
    // With no key column the test is the constant 1, true for any row, which suits a table holding
    // a single row. Otherwise the placeholders follow the order of keyColumns, and the key values
    // must be bound in that same order.
    if (row.keyColumns.isEmpty()) return QStringLiteral("1");
    QStringList tests;
    for (const QString& k : row.keyColumns) tests << quoted(k) + QStringLiteral(" = ?");
    return tests.join(QStringLiteral(" AND "));
}

// The row as stored now in the columns the window showed, or none when it is not stored.
std::optional<Params> storedNow(Connection& c, const QString& table, const QStringList& keyColumns,
                                const Params& key, const QStringList& columns) {
    // Carries the key columns to keyTest; its other fields stay empty.
    ShownRow probe;
    probe.keyColumns = keyColumns;
    QStringList select;
    for (const QString& col : columns) select << quoted(col);
    // With no columns asked for, the query only tests whether the row exists: a stored row gives
    // an empty list, a missing one gives nullopt.
    if (select.isEmpty()) select << QStringLiteral("1");
    const Recordset rs = c.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIMIT 1")
                                     .arg(select.join(QStringLiteral(", ")), table, keyTest(probe)),
                                 key, kShownRowsWhere);
    if (rs.isEmpty()) return std::nullopt;
    Params values;
    for (int i = 0; i < columns.size(); ++i) values.push_back(rs.at(0, i));
    return values;
}

bool isNone(const Value& v) {
    if (v.isNull()) return true;
    if (v.isText()) return v.toText().trimmed().isEmpty();
    if (v.isInteger() || v.isReal()) return v.toDouble() == 0;
    return false;
}

bool sameRow(const Params& a, const Params& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!sameValue(a[i], b[i])) return false;
    return true;
}

int columnIndex(const ShownRow& row, const QString& column) {
    for (int i = 0; i < row.columns.size(); ++i)
        if (row.columns.at(i).compare(column, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// A text read as a number: its digits, or a flag the old server wrote as True or False.
double numberOfText(const QString& text, bool* ok) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
        t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        *ok = true;
        return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ? 1 : 0;
    }
    return t.toDouble(ok);
}

}  // namespace

bool sameValue(const Value& a, const Value& b) {
    const bool aNumber = a.isInteger() || a.isReal();
    const bool bNumber = b.isInteger() || b.isReal();
    // A number against a number or the text of one: compared as numbers, to well below a centavo.
    if (aNumber || bNumber) {
        bool aOk = aNumber, bOk = bNumber;
        const double x = aNumber ? a.toDouble() : numberOfText(a.toText(), &aOk);
        const double y = bNumber ? b.toDouble() : numberOfText(b.toText(), &bOk);
        // The tolerance grows with the larger value: 1e-9 up to 1, but 0.001 at 1,000,000. So 0.1
        // + 0.2 equals 0.3 despite binary rounding. Text that is not a number clears its flag, and
        // the pair goes on to the tests below.
        if (aOk && bOk) return std::fabs(x - y) <= 1e-9 * std::max({1.0, std::fabs(x), std::fabs(y)});
    }
    // A blank text against 0 arrives here, since blank does not parse as a number; both are none,
    // so they are alike. None against anything else differs.
    if (isNone(a) || isNone(b)) return isNone(a) && isNone(b);
    // Only the end is trimmed: "A " equals "A", but " A" does not. Case counts too.
    auto rightTrimmed = [](QString s) {
        while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
        return s;
    };
    return rightTrimmed(a.toText()) == rightTrimmed(b.toText());
}

void ShownRow::want(const QString& column, const Value& value) {
    const int i = columnIndex(*this, column);
    if (i < 0)
        throw DbError(QStringLiteral("The column %1 was not shown of %2.").arg(column, what), {},
                      kShownRowsWhere);
    // Starts from the shown values when wanted is not filled yet, so columns never passed to
    // want() compare as unchanged.
    if (wanted.size() < shown.size()) wanted = shown;
    wanted[static_cast<std::size_t>(i)] = value;
}

QStringList ShownRow::changedColumns() const {
    QStringList changed;
    for (int i = 0; i < columns.size(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        // A position missing from either list counts as unchanged.
        if (at < wanted.size() && at < shown.size() && !sameValue(wanted[at], shown[at]))
            changed << columns.at(i);
    }
    return changed;
}

ShownRow showRow(Connection& c, const QString& what, const QString& table, const QStringList& keyColumns,
                 const Params& key, const QStringList& columns, const std::optional<Params>& absent) {
    ShownRow row;
    row.what = what;
    row.table = table;
    row.keyColumns = keyColumns;
    row.key = key;
    row.columns = columns;
    row.absent = absent;
    std::optional<Params> stored = storedNow(c, table, keyColumns, key, columns);
    if (!stored) {
        // Without `absent` there is nothing to show for a missing row, so it is reported as
        // removed.
        if (!absent) throw RowChangedError(what, true);
        stored = *absent;
    }
    row.shown = *stored;
    row.wanted = *stored;
    return row;
}

RowChangedError::RowChangedError(const QString& what, bool removed)
    : DbError(shownRowChangedWords(what, removed), {}, kShownRowsWhere), what_(what), removed_(removed) {}

QString shownRowChangedWords(const QString& what, bool removed) {
    return QStringLiteral(
               "%1 was %2 by another user since this window showed it: nothing was saved. Close the "
               "window and open it again to see what is stored now.")
        .arg(what, removed ? QStringLiteral("removed") : QStringLiteral("changed"));
}

std::vector<RowOutcome> judgeShownRows(Connection& c, const std::vector<ShownRow>& rows) {
    std::vector<RowOutcome> outcomes;
    outcomes.reserve(rows.size());
    for (const ShownRow& row : rows) {
        std::optional<Params> now = storedNow(c, row.table, row.keyColumns, row.key, row.columns);
        // From here a missing row with `absent` is judged as if those values were stored, so it
        // can match what was shown and be written.
        if (!now && row.absent) now = *row.absent;
        const bool asShown = now && sameRow(*now, row.shown);
        // A row the user left alone never refuses the save, even if it was changed or removed
        // meanwhile.
        if (!row.changed()) {
            outcomes.push_back(asShown ? RowOutcome::Unchanged : RowOutcome::KeptAnother);
            continue;
        }
        if (!now) {
            // Removed meanwhile: a delete finds what it wanted; a change has nothing to change.
            if (row.remove) {
                outcomes.push_back(RowOutcome::AlreadyStored);
                continue;
            }
            throw RowChangedError(row.what, true);
        }
        // With 5 shown and 7 wanted: 5 stored now means write, 7 means another user already stored
        // it, and 6 refuses the save. A row to be deleted must still be as shown, as it has no
        // wanted values to match.
        if (asShown) {
            outcomes.push_back(RowOutcome::Write);
        } else if (!row.remove && sameRow(*now, row.wanted)) {
            outcomes.push_back(RowOutcome::AlreadyStored);
        } else {
            throw RowChangedError(row.what, false);
        }
    }
    return outcomes;
}

std::vector<RowOutcome> writeShownRows(Connection& c, const std::vector<ShownRow>& rows,
                                       const std::function<void()>& more) {
    // Opened before judging, so the readings and the writes belong to one transaction. All rows
    // are judged before the first write, and a refusal leaves before the commit.
    Transaction t(c);
    const std::vector<RowOutcome> outcomes = judgeShownRows(c, rows);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (outcomes[i] != RowOutcome::Write) continue;
        const ShownRow& row = rows[i];
        if (row.remove) {
            c.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(row.table, keyTest(row)), row.key,
                      kShownRowsWhere);
            continue;
        }
        // The outcome Write does not tell a stored row from one read as `absent`, so existence is
        // asked again: an UPDATE of a missing row would change nothing and report no error.
        if (!storedNow(c, row.table, row.keyColumns, row.key, {})) {
            // Read as `absent`: stored now with what the save wants.
            QStringList names;
            QStringList marks;
            Params values;
            for (int k = 0; k < row.keyColumns.size(); ++k) {
                names << quoted(row.keyColumns.at(k));
                values.push_back(row.key.at(static_cast<std::size_t>(k)));
            }
            // A new row takes every shown column, changed or not, since the values shown from
            // `absent` are not stored anywhere yet.
            for (int col = 0; col < row.columns.size(); ++col) {
                names << quoted(row.columns.at(col));
                values.push_back(row.wanted.at(static_cast<std::size_t>(col)));
            }
            for (qsizetype m = 0; m < names.size(); ++m) marks << QStringLiteral("?");
            c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(row.table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                      values, kShownRowsWhere);
            continue;
        }
        QStringList sets;
        Params values;
        // Never empty here: a row judged Write that is not a delete has at least one changed
        // column, so the SET list is always valid.
        for (const QString& col : row.changedColumns()) {
            sets << quoted(col) + QStringLiteral(" = ?");
            values.push_back(row.wanted.at(static_cast<std::size_t>(columnIndex(row, col))));
        }
        // Placeholders are bound from left to right, so the key values come after those of the SET
        // list.
        for (const Value& k : row.key) values.push_back(k);
        c.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                      .arg(row.table, sets.join(QStringLiteral(", ")), keyTest(row)),
                  values, kShownRowsWhere);
    }
    // Runs even when no row needed writing, and before the commit, so an exception thrown from it
    // keeps the commit from being reached.
    if (more) more();
    t.commit();
    return outcomes;
}

}  // namespace db
