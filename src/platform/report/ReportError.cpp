#include "ReportError.h"

namespace report {

ReportError::ReportError(const QString& message, const QString& file)
    : std::runtime_error(message.toStdString()), message_(message), file_(file) {}

}  // namespace report
