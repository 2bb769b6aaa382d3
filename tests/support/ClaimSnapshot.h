#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "platform/db/Connection.h"

namespace testing_support {

// What one claim has stored: every row, in every table of every attached hospital database, whose
// IDNum is the claim's, whose HospNum is its patient's or whose MemberNumber is its member's. Values are kept as exact text (NULL apart
// from empty text, numbers to the last digit), so a snapshot taken before a save and one taken after
// tell whether anything stored changed.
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
    // What was left out and why, one line each.
    QStringList ignored() const;

    ClaimSnapshot take(const QString& idNum) const;

    // Every difference between two snapshots of one claim, a line each: a row removed, a row added,
    // or (where one row gave way to one) the columns that changed, old and new. Rows compare as a
    // bag, so a row deleted and written again unchanged is no difference. Empty when equal.
    QStringList differences(const ClaimSnapshot& before, const ClaimSnapshot& after) const;

  private:
    struct Source {
        QString name;       // "Medicare.tbMedActual"
        QString sql;        // its rows of a claim, one bound value per key column it has
        QList<int> keys;    // which of the claim's keys (IDNum, HospNum, MemberNumber) it binds
    };
    bool isIgnored(const QString& table, const QString& column) const;

    db::Connection& db_;
    std::vector<Source> sources_;
    std::map<QString, QString> ignored_;  // lower-cased name -> reason
};

}  // namespace testing_support
