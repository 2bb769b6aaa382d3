/*
 * Works out what a click in the charge-item grid does to the row's marks and which class code it
 * yields, and words the log entry for a change. It touches no window or database: the caller
 * passes the row in and finds the new marks in it afterwards.
 */
#include "classification_rules.h"

namespace reference {

namespace {
const QString kX = QStringLiteral("X");

// Leaves at most one X between first and last; a column outside the range, such as -1, clears them
// all.
void markOnly(QStringList& row, int column, int first, int last) {
    for (int c = first; c <= last; ++c) row[c] = c == column ? kX : QString();
}
}  // namespace

QString applyMarkClick(QStringList& row, int column, bool older) {
    while (row.size() < 12) row << QString();
    // Code and description cells hold no mark, so a click there changes nothing beyond the
    // padding.
    if (column < 2 || column > 11) return {};
    if (column == kMarkM || column == kMarkNM) {
        markOnly(row, column, kMarkM, kMarkNM);
        if (!older) markOnly(row, -1, 8, 11);
        // M or NM keeps the type mark and answers it: an X in column 5 gives 5 - 3, so "2".
        for (int c = 4; c <= 7; ++c)
            if (row[c] == kX) return QString::number(c - 3);
        return {};
    }
    if (column <= 7) {
        markOnly(row, column, 4, 7);
        return QString::number(column - 3);
    }
    if (older) {
        if (column == 11) return {};
        markOnly(row, column, 8, 10);
    } else {
        markOnly(row, column, 8, 11);
    }
    // Column 9 is one past A, giving "B".
    return QString(QChar(u'A' + (column - 8)));
}

QString classificationLogMessage(const QString& classCode, const QString& compensable) {
    QString description;
    if (classCode == QLatin1String("1"))
        description = QStringLiteral("Room and Board");
    else if (classCode == QLatin1String("2"))
        description = QStringLiteral("Drugs");
    else if (classCode == QLatin1String("3"))
        description = QStringLiteral("Others");
    else if (classCode == QLatin1String("4"))
        description = QStringLiteral("OR");
    else if (classCode == QLatin1String("A"))
        description = QStringLiteral("Xray/Lab");
    else if (classCode == QLatin1String("B"))
        description = QStringLiteral("Supplies");
    else if (classCode == QLatin1String("C"))
        description = QStringLiteral("Miscellaneous");
    const bool category =
        classCode == QLatin1String("A") || classCode == QLatin1String("B") || classCode == QLatin1String("C");
    const QString who =
        compensable == QLatin1String("M") ? QStringLiteral("Medicare") : QStringLiteral("Non-Medicare");
    return who +
           (category ? QStringLiteral(" Category was changed under ")
                     : QStringLiteral(" Type was changed under ")) +
           description;
}

QString toggledNC(const QString& nc) {
    return nc == QLatin1String("Y") ? QStringLiteral("N") : QStringLiteral("Y");
}

}  // namespace reference
