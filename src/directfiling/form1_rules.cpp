/*
 * Checks and steers the Form 1 window's entries without touching the window: the grid's contents
 * come in as arguments or through a callback. MoveToNextCell finds the next unlocked column and
 * asks CompleteRow whether the next row may be entered. The refusal check walks the grid and
 * returns a message, empty when the save may go on.
 */
#include "directfiling/form1_rules.h"

#include <QDate>
#include <algorithm>

#include "entry/common/EntryRules.h"
#include "shared/TextHelpers.h"

namespace directfiling {

// Both ends are parsed from fixed ten-character slices, so month and day need their leading zeros.
// A stay that starts and ends on the same day passes.
bool CheckFormatDate(const QString& period) {
    const QString text = period.trimmed();
    if (text.size() < 10) return false;
    const QString f = QStringLiteral("MM/dd/yyyy");
    const QDate start = QDate::fromString(text.left(10), f);
    const QDate end = QDate::fromString(text.right(10), f);
    return start.isValid() && end.isValid() && start <= end;
}

ColumnLocks otherHospitalLocks() {
    ColumnLocks locks{};
    locks[0] = locks[10] = locks[11] = true;
    return locks;
}

// Row 0 is the header, so with rows = 4 the last row is 3: rows 1 and 2 need a hospital name, 3
// does not, and 4 is refused.
bool CompleteRow(int r, int rows, bool rowHasHospitalName) {
    if (r < rows - 1) return rowHasHospitalName;
    return r == rows - 1;
}

CellMove MoveToNextCell(int row, int col, int rows, const ColumnLocks& locks, bool rowHasHospitalName,
                        bool nextRowHasHospitalName) {
    CellMove move{row, col, false};
    // Without a hospital name the editor stays put, except in column 1, from where it must still
    // reach the name in column 2.
    if (!rowHasHospitalName && col != 1) return move;
    // 0 means no column found; both searches start at 1 or later, so column 0 can never be a real
    // target.
    int target = 0;
    for (int c = col + 1; c < kOtherHospitalColumns; ++c)
        if (!locks[c]) {
            target = c;
            break;
        }
    // The row's end is reached: with the usual locks, column 9 is followed only by locked 10 and
    // 11, so the search wraps to column 1. From row 3 of 4, row 4 does not exist and is reported
    // as appended; the caller has to add it.
    if (target == 0) {
        for (int c = 1; c < kOtherHospitalColumns; ++c)
            if (!locks[c]) {
                target = c;
                break;
            }
        if (CompleteRow(row + 1, rows, nextRowHasHospitalName)) {
            move.row = row + 1;
        } else {
            move.row = rows;  // the appended row
            move.appended = true;
        }
    }
    move.col = target;
    return move;
}

// sameConfinement also compares amounts in this form, so "1,250" and "1250.00" count as equal
// there.
QString amountCell(const QString& typed) { return QString::number(entry::amountOf(typed), 'f', 2); }

QString otherHospitalRowWithoutHospitalRefusal(int rows, const std::function<QString(int, int)>& cell) {
    // In the order of grid columns 3 to 9; the loop below pairs captions[k] with column 3 + k, so
    // the two must change together.
    static const char* const captions[] = {"Room and Board", "Drugs and Medicine", "Xray/Labs/Others",
                                           "O.R. Fee",       "Physician Fee",      "Surgeon Fee",
                                           "Anes Fee"};
    for (int row = 1; row < rows; ++row) {
        if (!cell(row, 2).trimmed().isEmpty()) continue;
        const QString tail = QStringLiteral(
            ": a confinement is stored only under its hospital. Enter the "
            "hospital's name, or %1 the row. Nothing was saved.");
        // Tested before the period and amounts because a row on file must be deleted: clearing its
        // cells would leave the stored confinement behind.
        if (!cell(row, 10).trimmed().isEmpty())
            return QStringLiteral("Row %1 has no hospital's name but is a confinement on file").arg(row) +
                   tail.arg(QStringLiteral("delete"));
        // The period box's mask leaves its slashes and dash in an empty period.
        const QString period = cell(row, 1).trimmed();
        if (std::any_of(period.begin(), period.end(), [](QChar ch) { return ch.isDigit(); }))
            return QStringLiteral("Row %1 has no hospital's name but shows the confinement period (\"%2\")")
                       .arg(row)
                       .arg(period) +
                   tail.arg(QStringLiteral("clear"));
        // A cell reading "0.00" counts as empty, so only an amount other than 0 names the row.
        for (int k = 0; k < 7; ++k) {
            const QString text = cell(row, 3 + k).trimmed();
            if (entry::amountOf(text) == 0) continue;
            return QStringLiteral("Row %1 has no hospital's name but shows the %2 (\"%3\")")
                       .arg(row)
                       .arg(QLatin1String(captions[k]), text) +
                   tail.arg(QStringLiteral("clear"));
        }
    }
    return {};
}

QString checkMemberNumber(const QString& memberNumber) {
    QString text = memberNumber.trimmed();
    shared::ReplaceAllText(text, QStringLiteral("/"), QString());
    return text;
}

// Builds on checkMemberNumber, so both forms come from the same trimmed text: "12-345/6" becomes
// "12-3456" there and "123456" here.
QString checkMemberDigits(const QString& memberNumber) {
    QString text = checkMemberNumber(memberNumber);
    shared::ReplaceAllText(text, QStringLiteral("-"), QString());
    return text;
}

}  // namespace directfiling
