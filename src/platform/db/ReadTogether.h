#pragma once

struct sqlite3;

namespace db {

class Connection;

// Statements that only read, read together from one state of the files: another workstation's save
// is stored before them or after them, never between two of them. Where no transaction is open it
// begins one that takes no write lock, so each file is locked once for them all instead of once a
// statement, and ends it when it leaves the scope; inside a transaction it adds nothing. Nothing may
// be written inside it.
class ReadTogether {
  public:
    explicit ReadTogether(Connection& connection);
    ~ReadTogether();
    ReadTogether(const ReadTogether&) = delete;
    ReadTogether& operator=(const ReadTogether&) = delete;

  private:
    sqlite3* begun_ = nullptr;
};

}  // namespace db
