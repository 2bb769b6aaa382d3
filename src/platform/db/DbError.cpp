#include "DbError.h"

namespace db {

namespace {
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

QString DbError::describe() const { return QString::fromStdString(what()); }

}  // namespace db
