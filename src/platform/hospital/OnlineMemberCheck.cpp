#include "OnlineMemberCheck.h"

namespace hospital {

QString OnlineMemberCheck::TrackingNumber() {
    FailureReason.clear();
    QString digits;
    for (const QChar ch : MemberDigits)
        if (ch.isDigit()) digits += ch;
    if (unreachable_) {
        FailureReason = QStringLiteral("The insurer's online database could not be reached.");
        return {};
    }
    if (digits.isEmpty()) {
        FailureReason = QStringLiteral("The member number has no digits to check.");
        return {};
    }
    QStringList parts{HospitalCode.trimmed().isEmpty() ? QStringLiteral("0000") : HospitalCode.trimmed()};
    for (int i = 0; i < digits.size(); i += 4) parts << digits.mid(i, 4);
    return parts.join(QLatin1Char('-'));
}

}  // namespace hospital
