#include "ClaimStamp.h"

#include <QCryptographicHash>
#include <QSet>
#include <QStringList>
#include <algorithm>

#include "ClaimTables.h"
#include "Connection.h"

namespace db {

namespace {

const QString kWhere = QStringLiteral("ClaimStamp");

// Columns that say who stored a row and when (a computation stamps its doctors' fees and its credit
// memo with the time of every save), print marks, and the flags a window stores the moment the
// clerk ticks them: no save writes them back from what it loaded.
bool leftOut(const QString& column) {
    static const QSet<QString> columns = {
        QStringLiteral("userid"),          QStringLiteral("datesaved"),
        QStringLiteral("updateuserid"),    QStringLiteral("computeddate"),
        QStringLiteral("countprinting"),   QStringLiteral("isfiled"),
        QStringLiteral("trackingnumber"),  QStringLiteral("isform2printed"),
        QStringLiteral("form2printed"),    QStringLiteral("forpurging"),
        QStringLiteral("isletterprinted"), QStringLiteral("isletterprintedrth"),
        QStringLiteral("updatedate"),      QStringLiteral("saveddate"),
        QStringLiteral("cmdate")};
    return columns.contains(column.toLower());
}

QString rowText(const Recordset& rs, int row) {
    QStringList parts;
    for (int col = 0; col < rs.columnCount(); ++col) {
        if (leftOut(rs.columns().at(col))) continue;
        const Value& v = rs.at(row, col);
        parts << rs.columns().at(col).toLower() + (v.isNull() ? QStringLiteral("~") : u'=' + v.toText());
    }
    return parts.join(QChar(0x1f));
}

// Adds the rows a statement reads, in an order of their own: a save that deletes rows and writes
// the same ones again leaves the digest as it was.
void addRows(QCryptographicHash& hash, const QString& label, const Recordset& rs) {
    QStringList rows;
    for (int r = 0; r < rs.recordCount(); ++r) rows << rowText(rs, r);
    std::sort(rows.begin(), rows.end());
    hash.addData(label.toUtf8());
    hash.addData(QByteArrayView("\x1d", 1));
    for (const QString& row : rows) {
        hash.addData(row.toUtf8());
        hash.addData(QByteArrayView("\x1e", 1));
    }
}

}  // namespace

ClaimStamp takeClaimStamp(Connection& c, const QString& idNum, ClaimStamp* handedBy) {
    ClaimStamp stamp;
    stamp.idNum = idNum.trimmed();
    stamp.taken = true;
    stamp.handedBy = handedBy;
    if (stamp.idNum.isEmpty()) return stamp;
    QSet<QString> present;
    const Recordset tables = c.query(
        QStringLiteral("SELECT lower(name) FROM Medicare.sqlite_schema WHERE type = 'table'"), {}, kWhere);
    for (int r = 0; r < tables.recordCount(); ++r) present.insert(tables.at(r, 0).toText());
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // The tables some save writes from what its window loaded. Logs and what a save works out
    // again from these are left out: they are no clerk's entry. So is the members' file: a save
    // writes there only what its clerk changed, so another clerk's change to the member (a Form 1
    // of another claim) is kept without refusing every open claim of that member.
    for (const ClaimTable& table : claimTables()) {
        const QString name = QLatin1String(table.name);
        if (!table.entered || !present.contains(name.toLower())) continue;
        // The table name comes from the list above, never from input.
        addRows(hash, name,
                c.query(QStringLiteral("SELECT * FROM Medicare.%1 WHERE IDNum = ?").arg(name), {stamp.idNum},
                        kWhere));
    }
    stamp.digest = hash.result();
    // The manual allocation's rows (no bill line, no slashing date); the slashing copies kept in the
    // same table are a clerk's work rows.
    QCryptographicHash allocation(QCryptographicHash::Sha1);
    if (present.contains(QStringLiteral("medic_dumpcompensable")))
        addRows(allocation, QStringLiteral("Medic_DumpCompensable"),
                c.query(QStringLiteral("SELECT * FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND "
                                       "RefNum IS NULL AND SlashedDate IS NULL"),
                        {stamp.idNum}, kWhere));
    stamp.allocation = allocation.result();
    stamp.onFile = claimOnFile(c, stamp.idNum);
    return stamp;
}

ClaimChangedError::ClaimChangedError(bool removed)
    : DbError(removed ? claimRemovedWords() : claimChangedWords()), removed_(removed) {}

QString claimChangedWords() {
    return QStringLiteral(
        "This claim was changed by another clerk since the window opened: nothing was saved. Close the "
        "window and open the claim again to see the change.");
}

QString claimRemovedWords(const QString& notDone) {
    return QStringLiteral("This claim was removed by another clerk: ") + notDone;
}

bool claimStampHolds(Connection& c, const ClaimStamp& loaded) {
    if (!loaded.taken || loaded.idNum.isEmpty()) return true;
    const ClaimStamp now = takeClaimStamp(c, loaded.idNum);
    return now.digest == loaded.digest && (loaded.allocationPerItem || now.allocation == loaded.allocation) &&
           (now.onFile || !loaded.onFile);
}

void refuseIfClaimChanged(Connection& c, const ClaimStamp& loaded) {
    if (!loaded.taken || loaded.idNum.isEmpty()) return;
    const ClaimStamp now = takeClaimStamp(c, loaded.idNum);
    // Removed meanwhile, or before the window opened (it loaded no claim, and saving would file it
    // again beside what its removal kept).
    if (!now.onFile && (loaded.onFile || claimRemoved(c, loaded.idNum))) throw ClaimChangedError(true);
    if (now.digest != loaded.digest) throw ClaimChangedError(false);
    if (!loaded.allocationPerItem && now.allocation != loaded.allocation) throw ClaimChangedError(false);
}

std::optional<QString> claimChangeRefusal(Connection& c, const ClaimStamp& loaded) {
    try {
        refuseIfClaimChanged(c, loaded);
    } catch (const ClaimChangedError& e) {
        return e.message();
    } catch (const DbError&) {
    }
    return std::nullopt;
}

bool claimOnFile(Connection& c, const QString& idNum) {
    return !c.query(QStringLiteral("SELECT 1 FROM Medicare.tbMedPatient WHERE IDNum = ?1 UNION ALL "
                                   "SELECT 1 FROM Medicare.tbMedActual WHERE IDNum = ?1 LIMIT 1"),
                    {idNum.trimmed()}, kWhere)
                .isEmpty();
}

namespace {

// The action a removal logs, as claimRemoved reads it back.
QString removalAction(ClaimRemoval how) {
    return how == ClaimRemoval::Purged ? QStringLiteral("Purged claim ") : QStringLiteral("Deleted claim ");
}

}  // namespace

void logClaimRemoved(Connection& c, const QString& user, const QString& idNum, ClaimRemoval how,
                     const QString& where) {
    c.execute(QStringLiteral(
                  "INSERT INTO Medicare.tbMedLogs (EmployeeID, Action, LogDate) VALUES (?, ?, getdate())"),
              {user.trimmed(), removalAction(how) + idNum.trimmed()}, where);
    c.execute(
        QStringLiteral("INSERT OR REPLACE INTO Medicare.tbMedRemovedClaim (IDNum, Removal, RemovedBy, "
                       "RemovedOn) VALUES (?, ?, ?, getdate())"),
        {idNum.trimmed(), how == ClaimRemoval::Purged ? QStringLiteral("Purged") : QStringLiteral("Deleted"),
         user.trimmed()},
        where);
}

bool claimRemoved(Connection& c, const QString& idNum) {
    if (claimOnFile(c, idNum)) return false;
    // A removal keeps the claim's row in the register of removed claims; a paid claim's removal
    // keeps its debit too. The number is read as a clerk may type it: a filer's "D" in either
    // case is the same filer.
    return !c.query(QStringLiteral("SELECT 1 FROM Medicare.tbMedPurgedClaim WHERE IDNum = ?1 UNION ALL "
                                   "SELECT 1 FROM Medicare.tbMedRemovedClaim WHERE IDNum = ?1 LIMIT 1"),
                    {idNum.trimmed()}, kWhere)
                .isEmpty();
}

void refuseIfClaimNotOnFile(Connection& c, const QString& idNum) {
    if (!claimOnFile(c, idNum)) throw ClaimChangedError(true);
}

void writeIfClaimUnchanged(Connection& c, ClaimStamp& loaded, const std::function<void()>& write) {
    Transaction t(c);
    refuseIfClaimChanged(c, loaded);
    QByteArray allocationBefore = loaded.allocation;
    if (loaded.taken && loaded.allocationPerItem) allocationBefore = takeClaimStamp(c, loaded.idNum).allocation;
    write();
    if (loaded.taken) {
        retakeClaimStamp(c, loaded, &allocationBefore);
    } else {
        loaded = ClaimStamp{};
    }
    t.commit();
}

void retakeClaimStamp(Connection& c, ClaimStamp& loaded, const QByteArray* allocationBefore) {
    if (!loaded.taken) return;
    const ClaimStamp stored = takeClaimStamp(c, loaded.idNum);
    const QByteArray& allocationHeld = allocationBefore ? *allocationBefore : loaded.allocation;
    // Up the windows that opened one another on the claim, as long as each still held.
    for (ClaimStamp* parent = loaded.handedBy; parent; parent = parent->handedBy) {
        if (!parent->taken || QString::compare(parent->idNum, loaded.idNum, Qt::CaseInsensitive) != 0 ||
            parent->digest != loaded.digest || parent->onFile != loaded.onFile)
            break;
        parent->digest = stored.digest;
        parent->onFile = stored.onFile;
        // Another clerk's allocation stored before this write stays refused at the parent's save.
        if (parent->allocation == allocationHeld) parent->allocation = stored.allocation;
    }
    loaded.digest = stored.digest;
    loaded.onFile = stored.onFile;
    loaded.allocation = stored.allocation;
}

void writeKeepingClaimStamp(Connection& c, ClaimStamp& loaded, const std::function<void()>& write) {
    Transaction t(c);
    const bool held = claimStampHolds(c, loaded);
    write();
    if (held) retakeClaimStamp(c, loaded);
    t.commit();
}

void refuseIfClaimChangedOrNotOnFile(Connection& c, const QString& idNum, const ClaimStamp* loaded) {
    if (loaded) refuseIfClaimChanged(c, *loaded);
    refuseIfClaimNotOnFile(c, idNum);
}

}  // namespace db
