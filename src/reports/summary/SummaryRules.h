#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace reports {

// A figure of the monthly summary: the box's number rounded to a whole one (a half to even), of
// any size; none for a box without a number.
std::optional<long long> summaryFigure(const QString& text);

// The month as the summary prints it: "MARCH 2014".
QString summaryMonth(const QDate& date);

}  // namespace reports
