#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

#include "platform/db/Connection.h"

namespace testing_support {

// What one claim has stored: every row, in every table of every attached hospital database, whose
// IDNum is the claim's, whose HospNum is its patient's or whose MemberNumber is its member's. Values are kept
// as exact text (NULL apart from empty text, numbers to the last digit), so a snapshot taken before a save
// and one taken after tell whether anything stored changed.
struct ClaimSnapshot {
    struct Table {
        QStringList columns;
        std::vector<QStringList> rows;
    };
    QString idNum;
    std::map<QString, Table> tables;  // "Medicare.tbMedActual" -> the claim's rows of it
};

// Takes and compares claim snapshots on one connection. The tables are read once, at construction;
// build one per database, after the schema is in place.
//
//   ClaimSnapshots snapshots(db);
//   snapshots.ignore("tbMedPatient.DateModified", "when it was saved");
//   const auto before = snapshots.take(id);
//   ... open, save untouched ...
//   EXPECT_EQ(snapshots.differences(before, snapshots.take(id)), QStringList());
class ClaimSnapshots {
  public:
    explicit ClaimSnapshots(db::Connection& c);

    // Leaves a column out of every comparison, with why (the reason shows in differences() so a
    // reader sees what was let through). The name is "table.column" (any database), "db.table.column",
    // "*.column" (that column in every table) or "table.*" (the whole table: a log's lines).
    void ignore(const QString& column, const QString& reason);
    // Lets a value stored as none (NULL) in a column be filled in with the window's none: the empty
    // text or zero (a row that changed only so is no difference), with why; the column is named as
    // for ignore(). Any other value over a NULL, and any change of a value stored, is still a
    // difference: a column a save fills with something else needs allowChange(), naming what.
    void letNoneBeFilled(const QString& column, const QString& reason) { noneFilled_[column.toLower()] = reason; }
    // Lets a column change where `allowed` says the two stored values (exact text, as in the
    // differences) mean the same or the save is asked to write the new one, with why. Any other
    // change of the column is still a difference.
    using ChangeAllowed = std::function<bool(const QString& idNum, const QString& was, const QString& now)>;
    void allowChange(const QString& column, const QString& reason, ChangeAllowed allowed);
    // Lets a row be added to a table where the claim had none of it (so nothing stored is replaced),
    // where `allowed` accepts the row (column -> exact text), with why.
    using RowAllowed = std::function<bool(const QString& idNum, const std::map<QString, QString>& row)>;
    void allowAddedRow(const QString& table, const QString& reason, RowAllowed allowed);
    // What was left out and why, one line each.
    QStringList ignored() const;

    ClaimSnapshot take(const QString& idNum) const;

    // Every difference between two snapshots of one claim, a line each: a row removed, a row added,
    // or (where one row gave way to one) the columns that changed, old and new. Rows compare as a
    // bag, so a row deleted and written again unchanged is no difference. Empty when equal.
    QStringList differences(const ClaimSnapshot& before, const ClaimSnapshot& after) const;

  private:
    struct Source {
        QString name;     // "Medicare.tbMedActual"
        QString sql;      // its rows of a claim, one bound value per key column it has
        QList<int> keys;  // which of the claim's keys (IDNum, HospNum, MemberNumber) it binds
    };
    bool isIgnored(const QString& table, const QString& column) const;
    template <class Map>
    static const typename Map::mapped_type* named(const Map& m, const QString& table, const QString& column);

    db::Connection& db_;
    std::vector<Source> sources_;
    std::map<QString, QString> ignored_;  // lower-cased name -> reason
    std::map<QString, QString> noneFilled_;  // lower-cased name -> why a NULL may be filled in
    std::map<QString, std::pair<QString, ChangeAllowed>> changes_;  // lower-cased name -> why, when
    std::map<QString, std::pair<QString, RowAllowed>> rows_;        // lower-cased table -> why, which
};

}  // namespace testing_support
