/*
 * Opens a report on a kept template and the engine's own connection, after refusing a blank path
 * with ReportError.
 */
#include "ReportEngine.h"

#include "ReportError.h"
#include "Template.h"
#include "TemplateParser.h"

namespace report {

std::unique_ptr<Report> ReportEngine::OpenReport(const QString& path) {
    if (path.trimmed().isEmpty()) throw ReportError(QStringLiteral("No report template was named."), path);
    return std::make_unique<Report>(keptTemplate(path), connection_);
}

}  // namespace report
