#pragma once

#include <QByteArray>
#include <utility>
#include <vector>

#include "platform/db/Connection.h"

struct sqlite3;

namespace testing_support {

// Every database of a connection's folder as it stands when this is made, kept in memory and put
// back whole by restore(): each run of generated steps then starts from the same hospital, and a
// second workstation on the folder (which a transaction left open would lock out) sees it too.
// Restore with no transaction open on any workstation.
class FolderAsMade {
  public:
    explicit FolderAsMade(db::Connection& c);
    ~FolderAsMade();
    FolderAsMade(const FolderAsMade&) = delete;
    FolderAsMade& operator=(const FolderAsMade&) = delete;
    void restore();

  private:
    db::Connection& c_;
    std::vector<std::pair<QByteArray, sqlite3*>> kept_;
};

}  // namespace testing_support
