#pragma once

#include <QString>
#include <memory>

#include "Template.h"

namespace report {

// Reads a template file (our XML format, docs/report-templates.md) and the sub-report files it
// embeds. Throws ReportError naming the file, and the line for a malformed one.
std::shared_ptr<const Template> parseTemplateFile(const QString& path);

// The template of a file as parseTemplateFile reads it, read once for the program and kept: a
// report window opens its template at every load. It is read again when the file, one of its
// sub-reports or one of its pictures reads otherwise than when it was kept.
std::shared_ptr<const Template> keptTemplate(const QString& path);

// Reads a length: "12", "12pt", "1.5in", "10mm", "2cm". False when it is none.
bool parseLength(const QString& text, double* points);

}  // namespace report
