/*
 * Keeps a failure's message both as UTF-8 for what() and as a QString, and picks the user's text
 * by the error's actual type, falling back to what().
 */
#include "ReportError.h"

#include "platform/db/DbError.h"

namespace report {

ReportError::ReportError(const QString& message, const QString& file)
    : std::runtime_error(message.toStdString()), message_(message), file_(file) {}

QString describeFailure(const std::exception& error) {
    if (const auto* r = dynamic_cast<const ReportError*>(&error)) return r->message();
    if (const auto* d = dynamic_cast<const db::DbError*>(&error)) return d->describe();
    return QString::fromUtf8(error.what());
}

}  // namespace report
