#pragma once

#include <QString>
#include <stdexcept>

namespace report {

// A report that cannot be opened, filled, rendered, printed or exported. The message names the
// template file and what is wrong in it (with the line, for a malformed template).
class ReportError : public std::runtime_error {
  public:
    ReportError(const QString& message, const QString& file = {});
    QString file() const { return file_; }
    QString message() const { return message_; }

  private:
    QString message_;
    QString file_;
};

// What a failure says to the user: a report's or a database's own description (with the statement
// that failed), else the error's text.
QString describeFailure(const std::exception& error);

}  // namespace report
