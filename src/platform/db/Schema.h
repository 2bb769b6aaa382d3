#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace db {

// Marks a database file as this program's ("MEDI"), so a foreign SQLite file is refused.
inline constexpr std::uint32_t kApplicationId = 0x4D454449;

struct SchemaStep {
    int version = 0;
    QString name;
    QString sql;  // statements name their tables with the database: "Patient_Data.tbPatient"
};

// The schema of the seven hospital databases: for each, version 1 is its base file and every
// later version a numbered migration. A file's PRAGMA user_version is the version it stands at.
class SchemaSet {
  public:
    // The seven databases in the order they are attached; Medicare first.
    static const QStringList& databases();
    // This program's schema, read from the files built into it.
    static const SchemaSet& program();

    void add(const QString& database, SchemaStep step);
    const std::vector<SchemaStep>& steps(const QString& database) const;
    int latest(const QString& database) const;

  private:
    QHash<QString, std::vector<SchemaStep>> steps_;
};

}  // namespace db
