#include "ClaimStamp.h"

#include <QCryptographicHash>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <mutex>
#include <vector>

#include "ClaimDoctors.h"
#include "ClaimTables.h"
#include "Connection.h"
#include "ClaimPeople.h"
#include "DbError.h"
#include "ReadTogether.h"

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

// A window shows a stored NULL as its none, a blank or a zero, and saves that none back: the three
// read alike, so a save that only fills a NULL with what the window showed for it changes nothing.
bool none(const QString& column, const Value& v) {
    if (v.isNull()) return true;
    // No package is package 1, and no payer ticked is the placeholder letters.
    if ((column == QLatin1String("packageid") || column == QLatin1String("packageidsecondary")) &&
        v.toText().trimmed() == QLatin1String("1"))
        return true;
    if ((column == QLatin1String("paidby") || column == QLatin1String("docpaidby")) &&
        v.toText().trimmed() == QLatin1String("ABC"))
        return true;
    if (v.isInteger() || v.isReal()) return v.toDouble() == 0;
    // A date left empty is stored as the first day of 1900.
    if (v.isText())
        return v.toText().trimmed().isEmpty() || v.toText().startsWith(QLatin1String("1900-01-01 00:00:00"));
    return false;
}

// The columns as the stamp reads them, worked out once a result rather than once a row: each name
// lower-cased, and whether it is left out.
struct StampColumn {
    QString name;
    bool leftOut;
};

std::vector<StampColumn> stampColumns(const Recordset& rs) {
    std::vector<StampColumn> columns;
    columns.reserve(static_cast<size_t>(rs.columnCount()));
    for (const QString& column : rs.columns()) {
        QString name = column.toLower();
        const bool out = leftOut(name);
        columns.push_back({std::move(name), out});
    }
    return columns;
}

// The row as the stamp reads it; empty where it holds nothing but the claim's number and nones, which
// a window shows as no row at all.
QString rowText(const std::vector<StampColumn>& columns, const std::vector<Value>& values) {
    QStringList parts;
    bool holdsSomething = false;
    for (size_t col = 0; col < columns.size(); ++col) {
        const StampColumn& column = columns[col];
        if (column.leftOut) continue;
        const Value& v = values[col];
        const bool isNone = none(column.name, v);
        if (!isNone && column.name != QLatin1String("idnum")) holdsSomething = true;
        parts << column.name + (isNone ? QStringLiteral("~") : u'=' + v.toText());
    }
    return holdsSomething ? parts.join(QChar(0x1f)) : QString();
}

// Adds the rows a statement reads, in an order of their own: a save that deletes rows and writes
// the same ones again leaves the digest as it was.
void addRows(QCryptographicHash& hash, const QString& label, const Recordset& rs) {
    const std::vector<StampColumn> columns = stampColumns(rs);
    QStringList rows;
    for (int r = 0; r < rs.recordCount(); ++r)
        if (QString text = rowText(columns, rs.row(r)); !text.isEmpty()) rows << text;
    std::sort(rows.begin(), rows.end());
    hash.addData(label.toUtf8());
    hash.addData(QByteArrayView("\x1d", 1));
    for (const QString& row : rows) {
        hash.addData(row.toUtf8());
        hash.addData(QByteArrayView("\x1e", 1));
    }
}

// A table's rows with some columns read as the windows show them; the other columns as stored.
// The statement follows from the table's columns alone, so it is worked out once for each
// definition of the table (its CREATE TABLE as stored), not at every stamp.
Recordset readThrough(Connection& c, const QString& table, const QString& joins,
                      const QMap<QString, QString>& shown, const QString& idNum) {
    static std::mutex guard;
    static QHash<QString, QString> statements;  // the table's definition -> its statement
    const Recordset defined = c.query(
        QStringLiteral("SELECT sql FROM Medicare.sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE"),
        {table}, kWhere);
    const QString definition = defined.isEmpty() ? QString() : defined.at(0, 0).toText();
    QString sql;
    {
        const std::lock_guard<std::mutex> lock(guard);
        sql = statements.value(definition);
    }
    if (sql.isEmpty()) {
        const Recordset columns = c.query(
            QStringLiteral("SELECT name FROM pragma_table_info('%1', 'Medicare')").arg(table), {}, kWhere);
        QStringList select;
        for (int r = 0; r < columns.recordCount(); ++r) {
            // Column names come from the table's own definition.
            const QString column = columns.at(r, 0).toText();
            select << shown.value(column.toLower(), QStringLiteral("D.\"%1\"").arg(column)) +
                          QStringLiteral(" AS \"%1\"").arg(column);
        }
        sql = QStringLiteral("SELECT %1 FROM Medicare.%2 D %3 WHERE D.IDNum = ?")
                  .arg(select.join(QStringLiteral(", ")), table, joins);
        if (!definition.isEmpty()) {
            const std::lock_guard<std::mutex> lock(guard);
            statements.insert(definition, sql);
        }
    }
    return c.query(sql, {idNum}, kWhere);
}

// Whole years from a birth date to a day, as the claim's age is shown where none is kept.
QString yearsSql(const QString& birth, const QString& day) {
    return QStringLiteral(
               "CASE WHEN %1 IS NULL OR %2 IS NULL THEN '' ELSE CAST(max(0, CAST(strftime('%Y', %2) AS INTEGER) - "
               "CAST(strftime('%Y', %1) AS INTEGER) - (strftime('%m-%d', %2) < strftime('%m-%d', %1))) AS TEXT) END")
        .arg(birth, day);
}

// The doctors' rows as the windows read them: a name or identity left empty shows the doctors'
// file entry for his code, and the patient's share left empty shows the fee the insurer leaves, to the
// centavo as the window shows and saves it.
Recordset readDoctors(Connection& c, const QString& idNum) {
    static const QMap<QString, QString> shown = {
        {QStringLiteral("doctorname"),
         QStringLiteral("coalesce(D.DoctorName, trim(ifnull(B.LastName, '') || CASE WHEN ifnull(B.FirstName, '') "
                        "= '' THEN '' ELSE ', ' || B.FirstName END || CASE WHEN ifnull(B.MiddleName, '') = '' "
                        "THEN '' ELSE ' ' || B.MiddleName END))")},
        {QStringLiteral("patientpf"),
         QStringLiteral("coalesce(D.PatientPF, round(max(ifnull(D.ActualPF, 0) - ifnull(D.MedicarePF, 0), 0), 2))")},
        {QStringLiteral("identitytext1"), doctorAccreditationSql(QStringLiteral("D"), QStringLiteral("B"))},
        {QStringLiteral("identitytext2"), QStringLiteral("coalesce(D.IdentityText2, B.TinNumber, '')")}};
    return readThrough(c, QStringLiteral("tbMedDoctors"),
                       QStringLiteral("LEFT JOIN Build_File.tbcoDoctor B ON B.DoctorID = D.DocCode"), shown, idNum);
}

// The claim's header as the entry windows read it: what is left empty shows the patient's hospital
// record, his admission, the member's file or the computation, and a save stores what was shown.
Recordset readPatient(Connection& c, const QString& idNum) {
    const QString admitted = QStringLiteral("coalesce(D.AdmDate, A.AdmDate, O.AdmDate)");
    const QString born = QStringLiteral(
        "coalesce(T.BirthDate, CASE WHEN ifnull(R.Relationship, '') = '' THEN M.BirthDate END)");
    static const QMap<QString, QString> shown = {
        {QStringLiteral("sex"), QStringLiteral("coalesce(D.Sex, T.Sex, 'M')")},
        {QStringLiteral("street"), QStringLiteral("coalesce(D.Street, T.HouseStreet, '')")},
        {QStringLiteral("barangay"), QStringLiteral("coalesce(D.Barangay, T.Barangay, '')")},
        {QStringLiteral("zipcode"), QStringLiteral("coalesce(D.ZipCode, T.ZipCode, '')")},
        {QStringLiteral("condition"),
         QStringLiteral("coalesce(D.Condition, CASE WHEN A.Condition = '4' THEN 'E' ELSE 'D' END)")},
        {QStringLiteral("casetype"), QStringLiteral("coalesce(D.CaseType, C.CaseType, '')")},
        {QStringLiteral("admdate"), admitted},
        // A visit kept without its end shows it ended when it began.
        {QStringLiteral("dcrdate"),
         QStringLiteral("coalesce(D.DcrDate, A.DcrDate, O.DcrDate, CASE WHEN A.IDNum IS NULL AND O.IDNum IS NOT NULL "
                        "THEN %1 END)")
             .arg(admitted)},
        {QStringLiteral("isptb"),
         QStringLiteral("coalesce(D.IsPTB, CASE WHEN C.IDNum IS NOT NULL AND NOT (%1) THEN 1 ELSE 0 END)")
             .arg(hospitalFilesClaimSql(QStringLiteral("C")))},
        {QStringLiteral("age"), QStringLiteral("coalesce(D.Age, %1)").arg(yearsSql(born, admitted))}};
    return readThrough(c, QStringLiteral("tbMedPatient"),
                       QStringLiteral("LEFT JOIN Patient_Data.tbMaster T ON T.HospNum = D.HospNum "
                                      "LEFT JOIN Patient_Data.tbPatient A ON A.IDNum = D.IDNum "
                                      "LEFT JOIN Patient_Data.tbOutPatient O ON O.IDNum = D.IDNum "
                                      "LEFT JOIN Medicare.tbMedRelationship R ON R.IDNum = D.IDNum "
                                      "LEFT JOIN Medicare.tbMedActual C ON C.IDNum = D.IDNum "
                                      "LEFT JOIN Medicare.tbMedMember M ON M.MemberNumber = D.MemberNumber"),
                       shown, idNum);
}

Recordset readRows(Connection& c, const QString& table, const QString& idNum) {
    try {
        if (table.compare(QLatin1String("tbMedDoctors"), Qt::CaseInsensitive) == 0) return readDoctors(c, idNum);
        if (table.compare(QLatin1String("tbMedPatient"), Qt::CaseInsensitive) == 0) return readPatient(c, idNum);
    } catch (const DbError&) {
        // No hospital files to read them through: the rows as stored.
    }
    return c.query(QStringLiteral("SELECT * FROM Medicare.%1 WHERE IDNum = ?").arg(table), {idNum}, kWhere);
}

// The manual allocation's rows (no bill line, no slashing date); the slashing copies kept in the
// same table are a clerk's work rows.
QByteArray allocationDigest(Connection& c, const QString& idNum, bool present) {
    QCryptographicHash allocation(QCryptographicHash::Sha1);
    if (present)
        addRows(allocation, QStringLiteral("Medic_DumpCompensable"),
                c.query(QStringLiteral("SELECT * FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND "
                                       "RefNum IS NULL AND SlashedDate IS NULL"),
                        {idNum}, kWhere));
    return allocation.result();
}

}  // namespace

ClaimStamp takeClaimStamp(Connection& c, const QString& idNum, ClaimStamp* handedBy) {
    ClaimStamp stamp;
    stamp.idNum = idNum.trimmed();
    stamp.taken = true;
    stamp.handedBy = handedBy;
    if (stamp.idNum.isEmpty()) return stamp;
    // The claim's rows from one state of its tables: a save of another workstation's stored halfway
    // through the reads would give a digest of neither state.
    const ReadTogether together(c);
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
        addRows(hash, name, readRows(c, name, stamp.idNum));
    }
    stamp.digest = hash.result();
    stamp.allocation =
        allocationDigest(c, stamp.idNum, present.contains(QStringLiteral("medic_dumpcompensable")));
    stamp.onFile = claimOnFile(c, stamp.idNum);
    return stamp;
}

QByteArray claimAllocationDigest(Connection& c, const QString& idNum) {
    const bool present =
        !c.query(QStringLiteral("SELECT 1 FROM Medicare.sqlite_schema WHERE type = 'table' AND "
                                "lower(name) = 'medic_dumpcompensable'"),
                 {}, kWhere)
             .isEmpty();
    return allocationDigest(c, idNum.trimmed(), present);
}

void takeOpeningStamp(ClaimStamp& slot, Connection& c, const QString& idNum, ClaimStamp* handedBy) {
    // Not read until the take below returns: a take that throws leaves the stamp that refuses.
    ClaimStamp unread;
    unread.idNum = idNum.trimmed();
    unread.taken = true;
    unread.onFile = true;
    unread.unread = true;
    unread.handedBy = handedBy;
    slot = unread;
    slot = takeClaimStamp(c, idNum, handedBy);
}

ClaimChangedError::ClaimChangedError(bool removed)
    : DbError(removed ? claimRemovedWords() : claimChangedWords()), removed_(removed) {}

ClaimUnreadError::ClaimUnreadError() : ClaimChangedError(claimUnreadWords(), false) {}

QString claimUnreadWords() {
    return QStringLiteral(
        "This claim could not be read when the window opened, so what another clerk changed since cannot "
        "be told: nothing was saved. Close the window and open the claim again.");
}

QString claimChangedWords() {
    return QStringLiteral(
        "This claim was changed by another clerk since the window opened: nothing was saved. Close the "
        "window and open the claim again to see the change.");
}

QString claimRemovedWords(const QString& notDone) {
    return QStringLiteral("This claim was removed by another clerk: ") + notDone;
}

bool claimStampHolds(Connection& c, const ClaimStamp& loaded) {
    if (loaded.unread) return false;
    if (!loaded.taken || loaded.idNum.isEmpty()) return true;
    const ClaimStamp now = takeClaimStamp(c, loaded.idNum);
    return now.digest == loaded.digest && (loaded.allocationPerItem || now.allocation == loaded.allocation) &&
           (now.onFile || !loaded.onFile);
}

void refuseIfClaimChanged(Connection& c, const ClaimStamp& loaded) {
    if (loaded.unread) throw ClaimUnreadError();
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
