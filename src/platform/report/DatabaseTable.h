#pragma once

#include <QString>

namespace report {

// A database table (or stored procedure) a template reads. Its location is
// "Database.Owner.Name" (or "Database.Name"); the report windows re-point it to the log-on
// database by replacing the part before the first ".".
class DatabaseTable {
  public:
    DatabaseTable(const QString& name, const QString& location);

    QString Name() const { return name_; }
    QString Location() const { return location_; }
    void setLocation(const QString& location) { location_ = location; }
    void SetLogOnInfo(const QString& server, const QString& database, const QString& user,
                      const QString& password);

    QString server() const { return server_; }
    // The database that unqualified names of the data source resolve in; empty until logged on.
    QString logOnDatabase() const { return database_; }
    QString user() const { return user_; }
    bool isLoggedOn() const { return loggedOn_; }

    // The database part of the location (before the first "."), or the log-on database, or
    // "Medicare" for a location without one.
    QString databaseName() const;
    // The object's own name: the last part of the location, without a ";1" version suffix.
    QString objectName() const;

  private:
    QString name_;
    QString location_;
    QString server_;
    QString database_;
    QString user_;
    QString password_;
    bool loggedOn_ = false;
};

}  // namespace report
