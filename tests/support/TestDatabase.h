#pragma once

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "platform/db/Connection.h"

namespace testing_support {

// A fresh data folder made by the program's own schema, in a temporary folder removed afterwards.
class TestDatabase {
  public:
    explicit TestDatabase(const db::SchemaSet& schema = db::SchemaSet::program());
    QString folder() const { return dir_.path(); }
    db::Connection& db() { return *connection_; }
    // Hands the connection over (to a session); the folder stays until the fixture ends.
    std::unique_ptr<db::Connection> take() { return std::move(connection_); }

  private:
    QTemporaryDir dir_;
    std::unique_ptr<db::Connection> connection_;
};

// The fixed server time of the tests.
QDateTime fixedNow();

// A checksum of every file of a folder, names included: equal before and after when nothing in
// it was written.
QByteArray folderDigest(const QString& folder);

// The statements a piece of work ran on the connection, with their values written in, as SQLite
// ran them.
QStringList statementsRunBy(db::Connection& c, const std::function<void()>& work);

}  // namespace testing_support
