#pragma once

#include <QString>
#include <memory>

#include "Report.h"

namespace db {
class Connection;
}

namespace report {

// Opens report templates. The reports it opens read their data through its connection.
class ReportEngine {
  public:
    explicit ReportEngine(db::Connection& connection) : connection_(connection) {}

    // A missing, unreadable or malformed template throws ReportError naming the file. A template
    // read before is taken as it was read while its files read the same (keptTemplate).
    std::unique_ptr<Report> OpenReport(const QString& path);

  private:
    db::Connection& connection_;
};

}  // namespace report
