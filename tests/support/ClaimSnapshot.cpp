/*
 * Gathers the rows that belong to one claim from the attached databases as exact text, and reports
 * how two such readings differ. The constructor lists the tables once and prepares a SELECT for
 * those with a key column, so a table created later is not read. Taking a snapshot looks up the
 * claim's keys and runs those SELECTs; comparing two snapshots works on the stored text alone,
 * without the database. The exceptions registered by column or table are consulted only during the
 * comparison, so they can be added after a snapshot is taken but must be in place before it is
 * compared.
 */
#include "ClaimSnapshot.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <algorithm>
#include <array>

#include "platform/db/ReadTogether.h"

namespace testing_support {

namespace {

// The order matters: a source stores positions in this array, and take() fills its own array of
// key values in the same order. Reordering one without the other would bind a hospital number to a
// claim number column.
const std::array<QString, 3> kKeyColumns = {QStringLiteral("IDNum"), QStringLiteral("HospNum"),
                                            QStringLiteral("MemberNumber")};

// Inner quotes are doubled, so a"b becomes "a""b". Schema and table names cannot be bound as
// parameters, so they go into the SQL through here.
QString quoted(const QString& name) { return QLatin1Char('"') + QString(name).replace('"', "\"\"") + '"'; }

// A stored value as exact text: NULL apart from '' and numbers to their last digit.
QString exactText(const db::Value& v) {
    if (v.isNull()) return QStringLiteral("NULL");
    // Seventeen significant digits tell any two different doubles apart; 0.1 reads
    // 0.10000000000000001.
    if (v.isReal()) return QString::number(v.toDouble(), 'g', 17);
    // A blob is represented by the first 12 hex digits of its SHA-1, which keeps a report line
    // short while still showing that the content changed.
    if (v.isBlob())
        return QStringLiteral("<blob %1>")
            .arg(QString::fromLatin1(
                QCryptographicHash::hash(v.toBlob(), QCryptographicHash::Sha1).toHex().left(12)));
    // The comparisons with '' and with the claim number in single quotes further down count on
    // text coming back quoted here.
    return v.debugText();
}

// The none a window shows and saves for a value it does not hold: the empty text, or zero.
bool isWindowsNone(const QString& exact) {
    // Works on the output of exactText(), so empty text is the two quote characters, not an empty
    // string. A real zero also arrives as 0, because the 'g' format drops the decimals.
    return exact == QLatin1String("''") || exact == QLatin1String("0") || exact == QLatin1String("'0'") ||
           exact == QLatin1String("0.0");
}

}  // namespace

ClaimSnapshots::ClaimSnapshots(db::Connection& c) : db_(c) {
    const db::Recordset databases = c.query(QStringLiteral("PRAGMA database_list"));
    for (int d = 0; d < databases.recordCount(); ++d) {
        const QString schema = databases.at(d, QStringLiteral("name")).toText();
        if (schema == QLatin1String("temp")) continue;
        // The first database is attached as "main" and named by the connection as Medicare.
        const QString shown = schema == QLatin1String("main") ? QStringLiteral("Medicare") : schema;
        const db::Recordset tables =
            c.query(QStringLiteral(
                        "SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                        "ORDER BY name")
                        .arg(quoted(schema)));
        for (int t = 0; t < tables.recordCount(); ++t) {
            const QString table = tables.at(t, 0).toText();
            const db::Recordset columns =
                c.query(QStringLiteral("PRAGMA %1.table_info(%2)").arg(quoted(schema), quoted(table)));
            Source source;
            source.name = shown + QLatin1Char('.') + table;
            QStringList where;
            for (int col = 0; col < columns.recordCount(); ++col) {
                const QString name = columns.at(col, QStringLiteral("name")).toText();
                for (int k = 0; k < int(kKeyColumns.size()); ++k) {
                    // A table can hold several of the keys. With IDNum and HospNum the condition
                    // becomes "IDNum" = ? OR "HospNum" = ? and keys holds 0, 1, in the order of
                    // the placeholders. Such a table also yields rows of the same patient's other
                    // claims.
                    if (name.compare(kKeyColumns[k], Qt::CaseInsensitive) != 0) continue;
                    where << quoted(name) + QStringLiteral(" = ?");
                    source.keys << k;
                }
            }
            // Without a key column nothing ties a row to a claim, so the table is not read at all.
            if (source.keys.isEmpty()) continue;
            source.sql = QStringLiteral("SELECT * FROM %1.%2 WHERE %3")
                             .arg(quoted(schema), quoted(table), where.join(QStringLiteral(" OR ")));
            sources_.push_back(std::move(source));
        }
    }
}

// The name is matched in lower case and may be database.table.column, table.column, *.column, or a
// table followed by .* to leave it out whole. Registering the same name again replaces the reason.
void ClaimSnapshots::ignore(const QString& column, const QString& reason) {
    ignored_[column.toLower()] = reason;
}

// The callback receives the claim number and the old and new values as exactText() wrote them, so
// text values still carry their quotes.
void ClaimSnapshots::allowChange(const QString& column, const QString& reason, ChangeAllowed allowed) {
    changes_[column.toLower()] = {reason, std::move(allowed)};
}

// The .* suffix lets named() find the entry when it is asked for the column "*". The table may be
// given with or without its database.
void ClaimSnapshots::allowAddedRow(const QString& table, const QString& reason, RowAllowed allowed) {
    rows_[table.toLower() + QStringLiteral(".*")] = {reason, std::move(allowed)};
}

// Tries the most specific name first: for Medicare.tbMedPatient and HospNum that is
// medicare.tbmedpatient.hospnum, then tbmedpatient.hospnum, then *.hospnum. The result points into
// the map, or is null when no name matches.
template <class Map>
const typename Map::mapped_type* ClaimSnapshots::named(const Map& m, const QString& table, const QString& column) {
    const QString t = table.toLower();
    const QString bare = t.section(QLatin1Char('.'), 1);
    const QString c = column.toLower();
    for (const QString& name : {t + '.' + c, bare + '.' + c, QStringLiteral("*.") + c}) {
        const auto it = m.find(name);
        if (it != m.end()) return &it->second;
    }
    return nullptr;
}

// Lists all four kinds of exception with their reasons, not just the ignored columns. For added
// rows the trailing .* is cut off again, leaving the table name.
QStringList ClaimSnapshots::ignored() const {
    QStringList lines;
    for (const auto& [name, reason] : ignored_) lines << name + QStringLiteral(": ") + reason;
    for (const auto& [name, allowed] : changes_) lines << name + QStringLiteral(" changed where: ") + allowed.first;
    for (const auto& [name, allowed] : rows_)
        lines << name.chopped(2) + QStringLiteral(" row added where the claim had none: ") + allowed.first;
    for (const auto& [name, reason] : noneFilled_) lines << name + QStringLiteral(" filled where none: ") + reason;
    return lines;
}

// Looks up the same names as named(), plus the two whole-table forms, so a single .* entry drops
// all columns of a table.
bool ClaimSnapshots::isIgnored(const QString& table, const QString& column) const {
    const QString t = table.toLower();
    const QString bare = t.section(QLatin1Char('.'), 1);
    const QString c = column.toLower();
    for (const QString& name : {t + '.' + c, bare + '.' + c, QStringLiteral("*.") + c,
                                t + QStringLiteral(".*"), bare + QStringLiteral(".*")})
        if (ignored_.count(name)) return true;
    return false;
}

ClaimSnapshot ClaimSnapshots::take(const QString& idNum) const {
    ClaimSnapshot snapshot;
    snapshot.idNum = idNum;
    std::array<db::Value, 3> keys = {db::Value(idNum), db::Value(), db::Value()};
    // One read of every table, not one lock of the files a table.
    const db::ReadTogether together(db_);
    // nullif turns a blank number into NULL so that coalesce moves on: a blank in tbPatient and
    // H12 in tbOutPatient gives H12. It also keeps a blank key from matching unrelated rows whose
    // number is blank.
    const db::Recordset claim = db_.query(
        QStringLiteral(
            "SELECT coalesce((SELECT nullif(HospNum, '') FROM Patient_Data.tbPatient WHERE IDNum = ?1), "
            "(SELECT nullif(HospNum, '') FROM Patient_Data.tbOutPatient WHERE IDNum = ?1), "
            "(SELECT nullif(HospNum, '') FROM Medicare.tbMedPatient WHERE IDNum = ?1)), "
            "(SELECT nullif(MemberNumber, '') FROM Medicare.tbMedPatient WHERE IDNum = ?1)"),
        {idNum});
    if (!claim.isEmpty()) {
        keys[1] = claim.at(0, 0);  // NULL where none: matches no row
        keys[2] = claim.at(0, 1);
    }
    for (const Source& source : sources_) {
        db::Params params;
        // Values are pushed in the order in which the constructor wrote the placeholders.
        for (int k : source.keys) params.push_back(keys[k]);
        const db::Recordset rs = db_.query(source.sql, params);
        // A table without rows for the claim gets no entry; differences() treats a missing entry
        // as an empty table.
        if (rs.isEmpty()) continue;
        ClaimSnapshot::Table& table = snapshot.tables[source.name];
        table.columns = rs.columns();
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList row;
            for (const db::Value& v : rs.row(r)) row << exactText(v);
            table.rows.push_back(std::move(row));
        }
    }
    return snapshot;
}

// An empty result means that the snapshots agree apart from the registered exceptions. The claim
// number in the lines and callbacks is taken from the first snapshot.
QStringList ClaimSnapshots::differences(const ClaimSnapshot& before, const ClaimSnapshot& after) const {
    QStringList lines;
    QStringList names;
    for (const auto& [name, table] : before.tables) names << name;
    for (const auto& [name, table] : after.tables)
        if (!before.tables.count(name)) names << name;
    static const ClaimSnapshot::Table none;
    for (const QString& name : names) {
        const auto b = before.tables.find(name);
        const auto a = after.tables.find(name);
        const ClaimSnapshot::Table& old = b == before.tables.end() ? none : b->second;
        const ClaimSnapshot::Table& now = a == after.tables.end() ? none : a->second;
        // A table stored alike row for row has nothing to tell: most of a claim's tables are, and
        // projecting and sorting them is what a sweep's comparisons spent their time on.
        if (old.columns == now.columns && old.rows == now.rows) continue;
        const QStringList& columns = old.columns.isEmpty() ? now.columns : old.columns;
        // Each row as the columns compared, joined; the columns left out are dropped.
        QList<int> kept;
        // kept maps a position in a projected row back to its column, which is why names are later
        // looked up through kept.at(i).
        for (int c = 0; c < columns.size(); ++c)
            if (!isIgnored(name, columns.at(c))) kept << c;
        if (kept.isEmpty()) continue;  // a table left out whole (a log)
        const auto project = [&](const ClaimSnapshot::Table& t) {
            std::vector<QStringList> rows;
            for (const QStringList& row : t.rows) {
                QStringList p;
                for (int c : kept) p << (c < row.size() ? row.at(c) : QStringLiteral("?"));
                rows.push_back(p);
            }
            // std::set_difference needs sorted input, and sorting also makes the order in which
            // rows were read irrelevant. Duplicates are counted: a row present twice before and
            // once after gives one removed row.
            std::sort(rows.begin(), rows.end());
            return rows;
        };
        const std::vector<QStringList> oldRows = project(old);
        const std::vector<QStringList> newRows = project(now);
        std::vector<QStringList> removed, added;
        std::set_difference(oldRows.begin(), oldRows.end(), newRows.begin(), newRows.end(),
                            std::back_inserter(removed));
        std::set_difference(newRows.begin(), newRows.end(), oldRows.begin(), oldRows.end(),
                            std::back_inserter(added));
        const auto whole = [&](const QStringList& row) {
            QStringList parts;
            for (int i = 0; i < row.size(); ++i) parts << columns.at(kept.at(i)) + '=' + row.at(i);
            return parts.join(QStringLiteral(", "));
        };
        // Rows are paired by their sorted position, not by a key, so one row removed and an
        // unrelated one added also read as a change. If only ignored columns differ, both lists
        // are empty and nothing is reported.
        if (removed.size() == added.size()) {
            // One row gave way to one: name the columns that changed.
            for (size_t r = 0; r < removed.size(); ++r) {
                QStringList changed;
                for (int i = 0; i < removed[r].size(); ++i) {
                    // Only NULL turning into a none is let through here; the way back, from '' or
                    // 0 to NULL, goes on to the registered changes and is reported unless one
                    // accepts it.
                    if (removed[r].at(i) == added[r].at(i) ||
                        (removed[r].at(i) == QLatin1String("NULL") && isWindowsNone(added[r].at(i)) &&
                         named(noneFilled_, name, columns.at(kept.at(i)))))
                        continue;
                    const auto* allowed = named(changes_, name, columns.at(kept.at(i)));
                    if (allowed && allowed->second(before.idNum, removed[r].at(i), added[r].at(i))) continue;
                    changed << QStringLiteral("%1 %2 -> %3")
                                       .arg(columns.at(kept.at(i)), removed[r].at(i), added[r].at(i));
                }
                if (changed.isEmpty()) continue;  // only nones filled in, or changes let through
                lines << QStringLiteral("%1 %2: changed %3 (was %4)")
                             .arg(before.idNum, name, changed.join(QStringLiteral("; ")), whole(removed[r]));
            }
            continue;
        }
        for (const QStringList& row : removed)
            lines << QStringLiteral("%1 %2: removed %3").arg(before.idNum, name, whole(row));
        // Whether the claim had a row of the table: one of its own number, or any where the table
        // has no claim number (a member's or patient's row).
        const int idColumn = static_cast<int>(columns.indexOf(QRegularExpression(
            QStringLiteral("^IDNum$"), QRegularExpression::CaseInsensitiveOption)));
        const QString ownId = QLatin1Char('\'') + before.idNum + QLatin1Char('\'');
        // Looks at the full stored rows, so ignoring IDNum does not affect it. A row that was
        // found through the hospital number but carries another claim's number does not count as
        // the claim's own.
        const bool hadOne = std::any_of(old.rows.begin(), old.rows.end(), [&](const QStringList& row) {
            return idColumn < 0 || (idColumn < row.size() && row.at(idColumn) == ownId);
        });
        // Once the claim had a row, the rule for added rows no longer applies and further rows are
        // reported.
        const auto* newRow = hadOne ? nullptr : named(rows_, name, QStringLiteral("*"));
        for (const QStringList& row : added) {
            if (newRow) {
                // The callback sees only the compared columns, under the names the table gives
                // them; ignored ones are absent from the map.
                std::map<QString, QString> values;
                for (int i = 0; i < row.size(); ++i) values[columns.at(kept.at(i))] = row.at(i);
                if (newRow->second(before.idNum, values)) continue;
            }
            lines << QStringLiteral("%1 %2: added %3").arg(before.idNum, name, whole(row));
        }
    }
    return lines;
}

}  // namespace testing_support
