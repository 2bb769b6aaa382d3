#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "DbError.h"
#include "Value.h"

// Several clerks and supervisors share one data folder. A window that may overwrite or delete rows
// outside a claim (settings, the catalogue, rights, signatories, a claim's doctors' order) keeps what
// it showed of each such row, and its save goes through writeShownRows: inside the save's
// transaction every row the save would change is judged against what is stored now. A row another
// user changed or removed since the window showed it refuses the whole save with words, storing
// nothing; the rows the window changed are written in the columns its user changed alone; a save
// that changed nothing stores nothing. What a claim window saves is held the same way by the claim's
// stamp (ClaimStamp.h).
namespace db {

class Connection;

// One row as a window showed it, and what its save wants stored there.
struct ShownRow {
    // How the refusal names the row to the user: "Package 2", "The hospital's settings".
    QString what;
    // The table, qualified ("Medicare.tbMedPackage"); names come from code, never from input.
    QString table;
    // The row's key. No key column: the table's one row (a settings record).
    QStringList keyColumns;
    Params key;
    // The columns the window showed and its save may write, with their values as shown and as the
    // save wants them stored (as shown where the user changed nothing).
    QStringList columns;
    Params shown;
    Params wanted;
    // The save deletes the row.
    bool remove = false;
    // What a row not stored reads as, for a row a window shows whether it is stored or not (a right
    // never granted reads as not held); none: a row no longer stored was removed.
    std::optional<Params> absent;

    // The save's value of a column the window showed.
    void want(const QString& column, const Value& value);
    // The columns whose wanted value differs from the shown one.
    QStringList changedColumns() const;
    bool changed() const { return remove || !changedColumns().isEmpty(); }
};

// Reads a row as stored now, for a window to show: shown and wanted both hold its values. A row not
// stored reads as `absent` when given, else throws RowChangedError (removed).
ShownRow showRow(Connection& c, const QString& what, const QString& table, const QStringList& keyColumns,
                 const Params& key, const QStringList& columns, const std::optional<Params>& absent = {});

// Whether two values read alike as a window shows them: a null, a blank text and a zero are all
// none; a number and the text of the same number are one value (a flag's "True" and "False" are 1
// and 0); text is compared without its trailing blanks, as the hospital's server compared it.
bool sameValue(const Value& a, const Value& b);

// What a save does with one row, judged inside its transaction.
enum class RowOutcome {
    Unchanged,      // the window changed nothing in it and it is stored as shown
    KeptAnother,    // the window changed nothing in it; another user changed it since: left as he stored it
    AlreadyStored,  // the window changed it, and another user has stored just that meanwhile
    Write,          // the window changed it and it is stored as shown: the changes are to be written
};

// Refused: a row the save would write was changed or removed by another user since the window
// showed it. Nothing was stored.
class RowChangedError : public DbError {
  public:
    RowChangedError(const QString& what, bool removed);
    const QString& rowName() const { return what_; }
    bool removed() const { return removed_; }

  private:
    QString what_;
    bool removed_;
};

// The words of the refusal: the row named, what happened to it, that nothing was saved, and to
// open the window again.
QString shownRowChangedWords(const QString& what, bool removed);

// Judges each row against what is stored now, in the caller's transaction, and throws
// RowChangedError for the first row the save changes that another user changed or removed since.
// For a caller that writes through a procedure of its own.
std::vector<RowOutcome> judgeShownRows(Connection& c, const std::vector<ShownRow>& rows);

// The checked write: in one transaction, judges every row (judgeShownRows), then writes the rows to
// be written (only the columns the user changed; a row read as `absent` is inserted; a removed one
// deleted) and runs `more` (the save's other writes, new rows among them). All of it is stored, or
// nothing. Answers each row's outcome.
std::vector<RowOutcome> writeShownRows(Connection& c, const std::vector<ShownRow>& rows,
                                       const std::function<void()>& more = {});

}  // namespace db
