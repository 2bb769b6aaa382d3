/*
 * Turns one failure into texts of different length: what() is composed at construction and keeps
 * the whole statement, describe() shortens it to a line, and details() gives it apart from the
 * message.
 */
#include "DbError.h"

namespace db {

namespace {
// A free function, because the std::runtime_error base is built before the members and can read
// only the constructor's parameters.
std::string composeWhat(const QString& message, const QString& statement, const QString& where) {
    QString text = message;
    if (!where.isEmpty()) text += QStringLiteral(" [") + where + QStringLiteral("]");
    if (!statement.isEmpty()) text += QStringLiteral("\nStatement: ") + statement;
    return text.toStdString();
}
}  // namespace

DbError::DbError(const QString& message, const QString& statement, const QString& where)
    : std::runtime_error(composeWhat(message, statement, where)),
      message_(message),
      statement_(statement),
      where_(where) {}

QString DbError::firstLine(const QString& statement, int maxLength) {
    const QString trimmed = statement.trimmed();
    qsizetype end = trimmed.indexOf(QLatin1Char('\n'));
    const bool more = end >= 0;
    QString line = (more ? trimmed.left(end) : trimmed).trimmed();
    // With maxLength 160, a line of 200 characters gives its first 157 and three dots, 160 in all.
    if (line.size() > maxLength) return line.left(maxLength - 3) + QStringLiteral("...");
    return more ? line + QStringLiteral(" ...") : line;
}

QString DbError::describe() const {
    QString text = message_;
    if (!where_.isEmpty()) text += QStringLiteral(" [") + where_ + QStringLiteral("]");
    if (!statement_.isEmpty()) text += QStringLiteral("\nStatement: ") + firstLine(statement_);
    return text;
}

QString DbError::details() const {
    if (statement_.isEmpty()) return {};
    return QStringLiteral("Statement:\n") + statement_.trimmed();
}

}  // namespace db
