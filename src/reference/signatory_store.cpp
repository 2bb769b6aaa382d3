/*
 * Reads and maintains the report signatories in one table. An edit or deletion describes its row
 * as a db::ShownRow, with the key, the values the window showed and the values wanted, and
 * db::writeShownRows acts on it. Activation does the same for a whole list of rows, in a
 * transaction that first judges whether the list still stands.
 */
#include "signatory_store.h"

#include "platform/db/Connection.h"
#include "platform/db/ShownRows.h"
#include "shared/AppContext.h"

using shared::conn;

namespace reference {

namespace {

const QString kTable = QStringLiteral("Medicare.tbMedSignatory");

QString named(const QString& name) { return QStringLiteral("The signatory %1").arg(name.trimmed()); }

// columns, shown and wanted pair up by position, the name first. wanted starts equal to shown, so
// a caller states only its own change: editSignatory replaces wanted, deleteSignatory sets remove.
db::ShownRow shownSignatory(int code, const StoredSignatory& shown) {
    db::ShownRow row;
    row.what = named(shown.name);
    row.table = kTable;
    row.keyColumns = {QStringLiteral("Code")};
    row.key = {code};
    row.columns = {QStringLiteral("SignatoryName"), QStringLiteral("Position")};
    row.shown = {shown.name, shown.capacity};
    row.wanted = row.shown;
    return row;
}

}  // namespace

db::Recordset signatoryList() { return conn().call(QStringLiteral("Medic_SignatoryList")); }

void addSignatory(const QString& name, const QString& capacity) {
    conn().call(QStringLiteral("Medic_SignatoryAdd"), {name, capacity});
}

StoredSignatory storedSignatory(int code) {
    const db::ShownRow row =
        db::showRow(conn(), QStringLiteral("The signatory"), kTable, {QStringLiteral("Code")}, {code},
                    {QStringLiteral("SignatoryName"), QStringLiteral("Position")});
    // The values follow the order of the columns asked for above.
    return {row.shown[0].toText(), row.shown[1].toText()};
}

void editSignatory(int code, const StoredSignatory& shown, const QString& name, const QString& capacity) {
    db::ShownRow row = shownSignatory(code, shown);
    row.wanted = {name, capacity};
    db::writeShownRows(conn(), {row});
}

void deleteSignatory(int code, const StoredSignatory& shown) {
    db::ShownRow row = shownSignatory(code, shown);
    row.remove = true;
    db::writeShownRows(conn(), {row});
}

void activateSignatory(int code, const std::vector<std::pair<int, bool>>& listed) {
    std::vector<db::ShownRow> rows;
    for (const auto& [each, active] : listed) {
        db::ShownRow row;
        row.what = QStringLiteral("The active mark of the signatories");
        row.table = kTable;
        row.keyColumns = {QStringLiteral("Code")};
        row.key = {each};
        row.columns = {QStringLiteral("isActive")};
        row.shown = {active ? 1 : 0};
        // With code 7 and a list of 3 (active) and 7 (inactive), row 3 goes from 1 to 0 and row 7
        // from 0 to 1.
        row.wanted = {each == code ? 1 : 0};
        rows.push_back(row);
    }
    // The mark is the clerk's choice among the marks the list showed: every one of them must still
    // stand as shown, the ones it leaves as they were among them.
    db::Transaction t(conn());
    std::vector<db::ShownRow> asShown = rows;
    // With wanted equal to shown, a row that still stands as listed is judged Unchanged. Any other
    // outcome throws before the first write and before the commit.
    for (db::ShownRow& row : asShown) row.wanted = row.shown;
    for (const db::RowOutcome outcome : db::judgeShownRows(conn(), asShown))
        if (outcome != db::RowOutcome::Unchanged) throw db::RowChangedError(rows.front().what, false);
    db::writeShownRows(conn(), rows);
    t.commit();
}

}  // namespace reference
