#pragma once

#include <QString>
#include <QVariant>
#include <functional>

namespace report {

// Turns a value (a number, a date or date-time) into the text a template's format pattern asks
// for. The program installs its own, so that report amounts and dates read exactly like the
// windows' ("#,##0.00", "mm/dd/yyyy"); the engine's fallback is plain.
using ValueFormatter = std::function<QString(const QVariant& value, const QString& pattern)>;

void setValueFormatter(ValueFormatter formatter);  // an empty function restores the fallback
QString formatValue(const QVariant& value, const QString& pattern);
// The fallback: numbers by their decimals and grouping, dates by Qt's date-time patterns.
QString plainFormat(const QVariant& value, const QString& pattern);

}  // namespace report
