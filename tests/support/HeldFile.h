#pragma once

#include <QDir>
#include <QString>

#include "platform/db/Connection.h"
#include <sqlite3.h>

namespace testing_support {

// Another program holding one of a data folder's files (a write of its own under way) until it
// lets go. The program's connection `waiting` gives up at once rather than sit out its wait, and
// waits as before once the file is let go.
class HeldFile {
  public:
    HeldFile() = default;
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    ~HeldFile() { letGo(); }

    // True where the file is held from now on.
    bool take(const QString& folder, db::Connection& waiting,
              const QString& file = QStringLiteral("Medicare.db")) {
        letGo();
        if (sqlite3_open(QDir(folder).filePath(file).toUtf8().constData(), &holder_) != SQLITE_OK ||
            sqlite3_exec(holder_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_close(holder_);
            holder_ = nullptr;
            return false;
        }
        waiting_ = &waiting;
        timeout_ = waiting.commandTimeout();
        waiting.setCommandTimeout(0);
        return true;
    }
    void letGo() {
        if (!holder_) return;
        sqlite3_exec(holder_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(holder_);
        holder_ = nullptr;
        waiting_->setCommandTimeout(timeout_);
        waiting_ = nullptr;
    }
    bool holding() const { return holder_ != nullptr; }

  private:
    sqlite3* holder_ = nullptr;
    db::Connection* waiting_ = nullptr;
    int timeout_ = 30;
};

}  // namespace testing_support
