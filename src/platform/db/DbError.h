#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// A failure of the database or of a value read from it. It carries SQLite's own message and the
// statement that failed, so that support can see what went wrong without a debugger.
class DbError : public std::runtime_error {
  public:
    DbError(const QString& message, const QString& statement = {}, const QString& where = {});

    const QString& message() const { return message_; }
    const QString& statement() const { return statement_; }
    const QString& where() const { return where_; }
    // What a user's box shows: the message, where it came from, then at most the first line of
    // the statement (cut short when long), never a whole script.
    QString describe() const;
    // The whole statement, for the details part of a box; empty when there is none.
    QString details() const;
    // The first line of a statement, cut to at most maxLength characters ("..." marks a cut).
    static QString firstLine(const QString& statement, int maxLength = 160);

  private:
    QString message_;
    QString statement_;
    QString where_;
};

// A stored value that cannot be read as the type the caller asks for ("abc" as a number).
class ConversionError : public DbError {
  public:
    using DbError::DbError;
};

}  // namespace db
