#include "directfiling/form1_rules.h"

#include <QDate>

#include "entry/common/EntryRules.h"
#include "shared/TextHelpers.h"

namespace directfiling {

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

bool CompleteRow(int r, int rows, bool rowHasHospitalName) {
    if (r < rows - 1) return rowHasHospitalName;
    return r == rows - 1;
}

CellMove MoveToNextCell(int row, int col, int rows, const ColumnLocks& locks, bool rowHasHospitalName,
                        bool nextRowHasHospitalName) {
    CellMove move{row, col, false};
    if (!rowHasHospitalName && col != 1) return move;
    int target = 0;
    for (int c = col + 1; c < kOtherHospitalColumns; ++c)
        if (!locks[c]) {
            target = c;
            break;
        }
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

QString amountCell(const QString& typed) { return QString::number(entry::amountOf(typed), 'f', 2); }

QString checkMemberNumber(const QString& memberNumber) {
    QString text = memberNumber.trimmed();
    shared::ReplaceAllText(text, QStringLiteral("/"), QString());
    return text;
}

QString checkMemberDigits(const QString& memberNumber) {
    QString text = checkMemberNumber(memberNumber);
    shared::ReplaceAllText(text, QStringLiteral("-"), QString());
    return text;
}

}  // namespace directfiling
