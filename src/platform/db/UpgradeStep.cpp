#include "UpgradeStep.h"

#include <QRegularExpression>

#include "Connection.h"
#include "Recordset.h"
#include "Schema.h"
#include <sqlite3.h>

namespace db {

namespace {

// The statement without its comments' lines, its blanks run together and no closing semicolon.
QString normalised(const QString& statement) {
    QStringList lines;
    for (const QString& line : statement.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (!t.isEmpty() && !t.startsWith(QLatin1String("--"))) lines << t;
    }
    QString s = lines.join(QLatin1Char(' ')).simplified();
    while (s.endsWith(QLatin1Char(';'))) s.chop(1);
    return s.trimmed();
}

QStringList columnNames(const QString& list) {
    QStringList out;
    for (const QString& name : list.split(QLatin1Char(','))) out << name.trimmed().toLower();
    return out;
}

QString quotedName(QString name) {
    return QLatin1Char('"') + name.replace('"', QLatin1String("\"\"")) + QLatin1Char('"');
}

// The statement's text without its comments (a quoted text or name is kept whole).
QString withoutComments(const QString& sql) {
    QString out;
    for (qsizetype i = 0; i < sql.size();) {
        const QChar ch = sql[i];
        if (ch == u'\'' || ch == u'"' || ch == u'`' || ch == u'[') {
            const QChar close = ch == u'[' ? QChar(u']') : ch;
            const qsizetype end = sql.indexOf(close, i + 1);
            const qsizetype stop = end < 0 ? sql.size() : end + 1;
            out += sql.mid(i, stop - i);
            i = stop;
        } else if (sql.mid(i, 2) == QLatin1String("--")) {
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? sql.size() : end;
            out += u' ';
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? sql.size() : end + 2;
            out += u' ';
        } else {
            out += ch;
            ++i;
        }
    }
    return out;
}

struct Rebuild {
    QString database;    // one of the hospital's databases
    QString fresh;       // the table made anew
    QString old;         // the table it replaces, whose name it takes
    QStringList copied;  // the columns the copy names, in its order
};

// The four statements of a rebuild as the collation steps write them: the new table made, columns
// of the old one copied into it, the old one dropped, the new one renamed to the old one's name.
bool matchRebuild(const QStringList& statements, qsizetype at, Rebuild& r) {
    if (at + 3 >= statements.size()) return false;
    static const QRegularExpression create(QStringLiteral("^CREATE TABLE (\\w+)\\.(\\w+) \\("));
    const auto c = create.match(normalised(statements[at]));
    if (!c.hasMatch() || !SchemaSet::databases().contains(c.captured(1))) return false;
    r.database = c.captured(1);
    r.fresh = c.captured(2);
    const QString d = QRegularExpression::escape(r.database);
    const QRegularExpression insert(
        QStringLiteral("^INSERT INTO %1\\.%2 \\(([^()]*)\\) SELECT ([^()]*) FROM %1\\.(\\w+)$")
            .arg(d, QRegularExpression::escape(r.fresh)));
    const auto i = insert.match(normalised(statements[at + 1]));
    if (!i.hasMatch()) return false;
    r.old = i.captured(3);
    r.copied = columnNames(i.captured(1));
    return r.copied == columnNames(i.captured(2)) &&
           normalised(statements[at + 2]) == QStringLiteral("DROP TABLE %1.%2").arg(r.database, r.old) &&
           normalised(statements[at + 3]) ==
               QStringLiteral("ALTER TABLE %1.%2 RENAME TO %3").arg(r.database, r.fresh, r.old);
}

long long number(Connection& c, const QString& sql, const Params& params = {}) {
    const Recordset rs = c.query(sql, params);
    return rs.isEmpty() || rs.at(0, 0).isNull() ? 0 : rs.at(0, 0).toInt64();
}

// Whether the copy would store in the new table exactly the rows of the old one: the same columns
// in the same order with the same declared types (so the same values) and the same key, row
// numbers 1 to the count (the copy numbers its rows so), no check, reference or conflict clause
// that the copy would apply and the exchange would not, and each column's default and NOT NULL the
// same in both tables: a row written before its table gained a column stores none of it and reads
// as the table's default, which the copy stores from the old table and the exchanged rows would
// read from the new one. A strict table checks the copy's values against its types and the
// exchange checks nothing, so either being strict leaves it to the copy. A key's uniqueness under
// the new collation is checked when its index is built anew.
bool copyIsExact(Connection& c, const Rebuild& r) {
    const QString& d = r.database;
    // A connection that guards its schema ignores writable_schema and refuses the exchange.
    int defensive = 1;
    if (sqlite3_db_config(c.handle(), SQLITE_DBCONFIG_DEFENSIVE, -1, &defensive) != SQLITE_OK ||
        defensive != 0)
        return false;
    if (number(c, QStringLiteral("PRAGMA %1.auto_vacuum").arg(d)) != 0) return false;
    // Nothing else in the file names the old table (a view, a trigger, a reference).
    if (number(c, QStringLiteral("SELECT count(*) FROM %1.sqlite_master WHERE type IN ('view', 'trigger') OR "
                                 "(type = 'table' AND sql LIKE '%REFERENCES%')")
                      .arg(d)) != 0)
        return false;
    const Recordset tables = c.query(
        QStringLiteral("SELECT name, sql FROM %1.sqlite_master WHERE type = 'table' AND name IN (?1, ?2)")
            .arg(d),
        {r.old, r.fresh});
    if (tables.recordCount() != 2) return false;
    static const QRegularExpression enforced(
        QStringLiteral("\\b(CHECK|REFERENCES|WITHOUT|GENERATED|AUTOINCREMENT|CONFLICT|REPLACE|STRICT)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    for (int t = 0; t < 2; ++t)
        if (enforced.match(withoutComments(tables.at(t, 1).toText())).hasMatch()) return false;
    const QString columns = QStringLiteral(
                                "SELECT name, type, \"notnull\", pk, hidden, dflt_value FROM "
                                "pragma_table_xinfo(?, '%1') ORDER BY cid")
                                .arg(d);
    const Recordset was = c.query(columns, {r.old});
    const Recordset made = c.query(columns, {r.fresh});
    if (was.recordCount() != made.recordCount() || was.recordCount() != r.copied.size()) return false;
    for (int k = 0; k < was.recordCount(); ++k) {
        const QString name = was.at(k, 0).toText();
        if (name.toLower() != r.copied[k] || made.at(k, 0).toText().toLower() != r.copied[k]) return false;
        if (was.at(k, 1).toText() != made.at(k, 1).toText()) return false;
        // The same key, never one that is the row's number.
        if (was.at(k, 3).toInt64() != made.at(k, 3).toInt64()) return false;
        if (made.at(k, 3).toInt64() != 0 &&
            made.at(k, 1).toText().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
            return false;
        if (was.at(k, 4).toInt64() != 0 || made.at(k, 4).toInt64() != 0) return false;
        if (was.at(k, 2).toInt64() != made.at(k, 2).toInt64()) return false;
        const db::Value wasDefault = was.at(k, 5);
        const db::Value madeDefault = made.at(k, 5);
        if (wasDefault.isNull() != madeDefault.isNull() ||
            (!wasDefault.isNull() && wasDefault.toText() != madeDefault.toText()))
            return false;
    }
    const Recordset rows = c.query(
        QStringLiteral("SELECT count(*), min(rowid), max(rowid) FROM %1.%2").arg(d, quotedName(r.old)));
    const long long count = rows.at(0, 0).toInt64();
    if (count > 0 && (rows.at(0, 1).toInt64() != 1 || rows.at(0, 2).toInt64() != count)) return false;
    return true;
}

// The new, empty table takes over the old one's rows by exchanging the two tables' first pages;
// dropping the old table then frees the empty one's page and the old indexes. The schema's version
// moves on with it, so that this connection and every other one reads the tables anew. False, with
// nothing written, where the schema's table refuses the first change: the copy is left to do it.
bool takeOverRows(Connection& c, const Rebuild& r, const QString& where) {
    const QString& d = r.database;
    const QString root =
        QStringLiteral("SELECT rootpage FROM %1.sqlite_master WHERE type = 'table' AND name = ?").arg(d);
    const long long oldRoot = number(c, root, {r.old});
    const long long freshRoot = number(c, root, {r.fresh});
    const long long version = number(c, QStringLiteral("PRAGMA %1.schema_version").arg(d));
    if (oldRoot <= 0 || freshRoot <= 0 || oldRoot == freshRoot)
        throw DbError(
            QStringLiteral("The rebuilt table %1 could not take over the rows of %2").arg(r.fresh, r.old), {},
            where);
    c.execute(QStringLiteral("PRAGMA writable_schema = ON"));
    try {
        const QString set =
            QStringLiteral("UPDATE %1.sqlite_master SET rootpage = ? WHERE type = 'table' AND name = ?")
                .arg(d);
        bool first = false;
        try {
            first = c.execute(set, {freshRoot, r.old}) == 1;
        } catch (const DbError&) {
        }
        if (!first) {
            c.execute(QStringLiteral("PRAGMA writable_schema = OFF"));
            return false;
        }
        if (c.execute(set, {oldRoot, r.fresh}) != 1)
            throw DbError(
                QStringLiteral("The rebuilt table %1 could not take over the rows of %2").arg(r.fresh, r.old),
                set, where);
        c.execute(QStringLiteral("PRAGMA %1.schema_version = %2").arg(d).arg(version + 1));
    } catch (...) {
        c.execute(QStringLiteral("PRAGMA writable_schema = OFF"));
        throw;
    }
    c.execute(QStringLiteral("PRAGMA writable_schema = OFF"));
    // The new table's key index is empty: built from its rows under the new collation, refusing
    // two keys it takes for one as the copy would.
    c.execute(QStringLiteral("REINDEX %1.%2").arg(d, quotedName(r.fresh)));
    return true;
}

}  // namespace

QStringList statementsOf(const QString& script) {
    QStringList out;
    qsizetype from = 0;
    for (qsizetype at = script.indexOf(QLatin1Char(';')); at >= 0;
         at = script.indexOf(QLatin1Char(';'), at + 1)) {
        const QString piece = script.mid(from, at + 1 - from);
        if (!sqlite3_complete(piece.toUtf8().constData()))
            continue;  // a semicolon inside a text or a trigger
        out << piece;
        from = at + 1;
    }
    if (!normalised(script.mid(from)).isEmpty()) out << script.mid(from);
    return out;
}

int runUpgradeStep(Connection& c, const QString& script, const QString& where) {
    int takenOver = 0;
    const QStringList statements = statementsOf(script);
    for (qsizetype at = 0; at < statements.size();) {
        Rebuild r;
        if (!matchRebuild(statements, at, r)) {
            c.executeScript(statements[at], where);
            ++at;
            continue;
        }
        c.executeScript(statements[at], where);  // the new table, empty
        if (copyIsExact(c, r) && takeOverRows(c, r, where))
            ++takenOver;
        else
            c.executeScript(statements[at + 1], where);
        c.executeScript(statements[at + 2], where);
        c.executeScript(statements[at + 3], where);
        at += 4;
    }
    return takenOver;
}

}  // namespace db
