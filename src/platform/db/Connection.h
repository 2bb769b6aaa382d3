#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "Cursor.h"
#include "DbError.h"
#include "ProcedureRegistry.h"
#include "Recordset.h"
#include "Schema.h"
#include "Value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// A data folder that cannot be opened as this program's hospital databases: missing, unreadable,
// another program's, or written by a newer version of this program. Nothing has been written.
class DataFolderError : public DbError {
  public:
    DataFolderError(const QString& message, const QString& file) : DbError(message), file_(file) {}
    DataFolderError(const QString& message, const QString& file, const QString& statement,
                    const QString& where)
        : DbError(message, statement, where), file_(file) {}
    const QString& file() const { return file_; }

  private:
    QString file_;
};

// A folder that may well hold a complete hospital but that the program refuses as it stands:
// written by a newer version, open to every account, closed to this account or not writable by
// it, or holding a save a stopped program left for the program to undo (or one it can undo only
// where the folder lay when the save was made). What would let it open is a change outside the
// files' data (their access, a newer program, the program's own opening, the folder's place), so
// the folder must be left as it is, never taken for a broken one.
class FolderRefusedError : public DataFolderError {
  public:
    using DataFolderError::DataFolderError;
};

// A hospital database file that another program holds: a save going on, a backup, a tool's open
// transaction. The folder is in use, not wrong; nothing has been written.
class FileInUseError : public DataFolderError {
  public:
    using DataFolderError::DataFolderError;
};

// How open() waits for a hospital database file that another program holds locked (a backup, a
// tool in the middle of a write): `waiting` is called with the file's path about ten times a
// second while it waits, so that a window can say so; after `seconds` the file is named in a
// DataFolderError.
struct OpenWait {
    int seconds = 30;
    std::function<void(const QString& file)> waiting;
    // Called once, before the files are brought up to this program's schema, where any is older.
    std::function<void()> upgrading = {};
};

// The program's one connection to the seven hospital databases of a data folder. Medicare is the
// main schema, so an unqualified table name resolves there; the others are attached under their
// own names ("Patient_Data.tbPatient"). Every value is bound, never spliced into the text.
class Connection {
  public:
    using Clock = std::function<QDateTime()>;

    // Opens an existing data folder and brings older files up to this program's schema in one
    // transaction. Each file is checked on its own first, so a damaged one is named. The upgrade
    // holds the write lock of all seven files and applies only what is still missing then, so
    // two programs opening one older folder at once both succeed. A file held locked by another
    // program is waited for as `wait` says, then named. A folder every account may write, or a
    // file this account may not write, is refused by name. A save a stopped program left is
    // undone (by SQLite, as the files are read), unless it spans several files and was made while
    // the folder lay elsewhere: that cannot be undone whole here, and the file is named with the
    // place where it can. Throws DataFolderError (nothing written) or DbError. The access of the
    // folder and its files is left as their owners chose.
    static std::unique_ptr<Connection> open(const QString& folder,
                                            const SchemaSet& schema = SchemaSet::program(),
                                            const OpenWait& wait = {});
    // Opens a data folder to read it alone, as a check does: nothing is written to it, neither an
    // upgrade nor the undoing of a save that a stopped program left in a journal (that file is
    // named instead). A journal of a save that another program is making now is no fault: the
    // folder is in use (FileInUseError). Refuses what open() refuses, except a file this account
    // may only read.
    static std::unique_ptr<Connection> openReadOnly(const QString& folder,
                                                    const SchemaSet& schema = SchemaSet::program());
    // Refuses (FolderRefusedError) a folder the program could not save to: one on a disk mounted
    // read-only, or a folder or hospital file this account may not write. open() refuses it so.
    static void requireWritable(const QString& folder);
    // The databases whose files stand at an older schema than `schema`: open() upgrades them.
    QStringList olderThan(const SchemaSet& schema = SchemaSet::program());
    // Makes the seven files of a new data folder at this program's schema. Refuses a folder that
    // already holds any of them. Other accounts get no access: a folder made here is its owner's
    // alone, and the files give the folder's group what the folder gives it (read, write), never
    // anything to every account.
    static std::unique_ptr<Connection> create(const QString& folder,
                                              const SchemaSet& schema = SchemaSet::program());
    static QString fileName(const QString& database);  // "Medicare" -> "Medicare.db"

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Recordset query(const QString& sql, const Params& params = {}, const QString& where = {});
    // Prepares a statement to be stepped a few rows at a time (see Cursor). Throws DbError when
    // it cannot be prepared or bound.
    std::unique_ptr<Cursor> openCursor(const QString& sql, const Params& params = {},
                                       const QString& where = {});
    std::unique_ptr<Cursor> openCursor(const Statement& statement) {
        return openCursor(statement.sql, statement.params, statement.where);
    }
    // Runs a statement that returns no rows; answers the number of rows it changed.
    long long execute(const QString& sql, const Params& params = {}, const QString& where = {});
    // Runs several statements of a script that binds nothing (schema files, test fixtures), one
    // after the other; a failure carries the statement that failed, not the whole script.
    void executeScript(const QString& sql, const QString& where = {});
    long long lastInsertRowId() const;

    // Calls a registered stored procedure: "Medicare..Medic_GetUserName", "Medicare.Medic_GetUserName"
    // or, in the default database, "Medic_GetUserName".
    Recordset call(const QString& procedure, const Params& args = {});
    // The same call, stepped a few rows at a time, for a procedure that answers with a statement
    // (ProcedureRegistry::addStatement); null for one that answers with rows of its own making,
    // which call() reads. Throws DbError as call() does.
    std::unique_ptr<Cursor> openProcedureCursor(const QString& procedure, const Params& args = {});
    ProcedureRegistry& procedures() { return procedures_; }

    const QString& dataFolder() const { return folder_; }
    // What another component needs to reach the same databases.
    QString connectionString() const;
    const QString& defaultDatabase() const { return defaultDatabase_; }
    void setDefaultDatabase(const QString& database);
    int commandTimeout() const { return commandTimeout_; }
    // Seconds a statement waits for a lock held by another program before it fails; it then fails
    // naming the file that program holds.
    void setCommandTimeout(int seconds);
    // Lets a window show a statement's wait for a file another program holds: once the wait has
    // lasted half a second, `shown` is called with that file about ten times a second, and with
    // empty text when the statement goes on or gives up. It is called from inside the waiting
    // statement, so it must run no statement of its own. Empty: waits show nothing.
    void setWaitShown(std::function<void(const QString& heldFile)> shown);
    bool isOpen() const { return db_ != nullptr; }
    void close();

    // The server clock behind getdate(); tests set a fixed one.
    void setClock(Clock clock) { clock_ = std::move(clock); }
    QDateTime now() const { return clock_ ? clock_() : QDateTime::currentDateTime(); }
    const Clock& clock() const { return clock_; }

    int transactionDepth() const { return depth_; }
    sqlite3* handle() const { return db_; }

    // How connect() opens the files: made new, to read and write, or to read alone.
    enum class Mode { Create, ReadWrite, ReadOnly };

  private:
    friend class Transaction;
    friend class Cursor;
    Connection() = default;
    static std::unique_ptr<Connection> connect(const QString& folder, Mode mode, int waitSeconds);
    // The error for a statement that failed while opening: a lock held by another program names
    // the file that holds it.
    [[noreturn]] void failOpening(const DbError& e, const QString& path, bool writing) const;
    void upgrade(const SchemaSet& schema, const QHash<QString, int>& versions, bool create);
    // Lays the temporary views temp.ClaimPeople and temp.ClaimFigures (platform/db/ClaimPeople.h)
    // once the tables they read exist.
    void ensureClaimPeople();
    // "Medicare..Name", "Medicare.Name" or "Name" as the registry knows it ("Medicare.Name").
    QString qualifiedProcedure(const QString& procedure) const;
    int storedVersion(const QString& database);
    sqlite3_stmt* prepare(const QString& sql, const Params& params, const QString& where);
    void release(const QString& sql, sqlite3_stmt* stmt);
    [[noreturn]] void fail(const QString& sql, const QString& where) const;
    // The last error's text; a file that another program held too long is named, and given in
    // `held` when asked for.
    QString errorMessage(QString* held = nullptr) const;
    // The file another program holds so that this connection's statement cannot go on, or empty.
    QString heldByAnother() const;
    // sqlite3_step, ending a wait that was shown.
    int step(sqlite3_stmt* stmt);
    static int busy(void* self, int count);
    void endWaitShown();
    // After a statement failed with `code` inside a transaction. A write that could not be made
    // (the disk full, an error of the disk, memory exhausted) leaves SQLite's transaction going
    // on without that statement, or ends it, as SQLite chooses: a caller going on to commit would
    // store part of its save. The whole transaction is undone at once, and every later statement
    // of it refused, until its outermost guard ends.
    void abandonAfter(int code);
    void begin();
    void commit();
    void rollback();

    sqlite3* db_ = nullptr;
    QString folder_;
    QString defaultDatabase_ = QStringLiteral("Medicare");
    int commandTimeout_ = 30;
    std::function<void(const QString&)> waitShown_;
    qint64 waitStarted_ = 0;  // the steady clock's msecs at the wait's first call
    QString heldShown_;       // the file a shown wait names; empty when none is shown
    Clock clock_;
    ProcedureRegistry procedures_;
    QHash<QString, sqlite3_stmt*> cache_;
    // The columns of each statement the cache keeps, handed to every result of it.
    QHash<QString, std::shared_ptr<const ColumnSet>> columnSets_;
    std::shared_ptr<const ColumnSet> columnsOf(const QString& sql, sqlite3_stmt* stmt);
    std::vector<Cursor*> cursors_;
    int depth_ = 0;
    bool abandoned_ = false;  // the transaction was undone after a failed write (abandonAfter)
    bool trace_ = false;
};

// Everything written between its construction and commit() is stored, or none of it: leaving the
// scope without commit() rolls back. Nested guards become savepoints of the outer transaction.
class Transaction {
  public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

  private:
    Connection& connection_;
    bool done_ = false;
};

}  // namespace db
