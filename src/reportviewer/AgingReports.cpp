/*
 * Turns report codes into aging template names and prepares the values those templates are opened
 * with. The functions keep no state and don't call each other, so a caller combines a template
 * name with the year or period values itself.
 */
#include "AgingReports.h"

#include <limits>
#include <stdexcept>

namespace reportviewer {

QString agingAllByYearTemplate(int reportType) {
    switch (reportType) {
        case 1:
            return QStringLiteral("AgingReportAllByYear.rpt");
        case 3:
            return QStringLiteral("AgingReportAllByYearGrouped.rpt");
        case 4:
            return QStringLiteral("AgingReportAllByYearGroupedSummary.rpt");
        case 5:
            return QStringLiteral("AgingReportAllByTransYear.rpt");
        case 6:
            return QStringLiteral("AgingRepAllByTransYearGrouped.rpt");
        case 7:
            return QStringLiteral("AgingRepAllByTransYearGroupedSummary.rpt");
        default:
            // Type 2 lands here too, so a caller has to check for the empty name before opening a
            // template.
            return {};
    }
}

QString agingByYearTemplate(int reportType, bool yearLayout) {
    // The layout flag counts for type 1 alone; the transmittal template is the same either way.
    if (reportType != 1) return QStringLiteral("AgingReportByTransYear.rpt");
    return yearLayout ? QStringLiteral("AgingReportByYearORIG.rpt") : QStringLiteral("AgingReportByYear.rpt");
}

QVariant agingYearValue(int year) {
    // Checked before the cast, which would wrap silently: 70000 would become 4464.
    if (year < std::numeric_limits<qint16>::min() || year > std::numeric_limits<qint16>::max())
        throw std::out_of_range("The year " + std::to_string(year) +
                                " is not a year the aging reports take.");
    return QVariant::fromValue(static_cast<qint16>(year));
}

std::vector<std::pair<QString, QVariant>> agingPeriodValues(const QString& memberType,
                                                            const QString& startDate,
                                                            const QString& endDate) {
    // The names are the keys by which the values reach the template's parameters, so they must
    // match its spelling.
    return {{QStringLiteral("@STRMEMBERTYPE"), memberType},
            {QStringLiteral("@STARTDATE"), startDate},
            {QStringLiteral("@ENDDATE"), endDate}};
}

}  // namespace reportviewer
