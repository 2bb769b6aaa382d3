/*
 * Depending on Mode, builds a tracking number from the inputs or looks the member up in the
 * database and shows the outcome. Both ways use only the digits of MemberDigits, and a failure
 * gives empty text with the reason in FailureReason.
 */
#include "OnlineMemberCheck.h"

#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"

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
    // The last group may be shorter: digits 1234567890 with a blank hospital code give
    // 0000-1234-5678-90.
    for (int i = 0; i < digits.size(); i += 4) parts << digits.mid(i, 4);
    return parts.join(QLatin1Char('-'));
}

// Mode, the session and the hospital's code and name are kept for the next request.
bool OnlineMemberCheck::Reset() {
    MemberNumber.clear();
    MemberDigits.clear();
    TotalActualCharges = TotalClaim = 0;
    FailureReason.clear();
    return true;
}

QString OnlineMemberCheck::Check(const QString& idNum) {
    if (Mode != 0) return TrackingNumber();
    FailureReason.clear();
    QString digits;
    for (const QChar ch : MemberDigits)
        if (ch.isDigit()) digits += ch;
    QString answer;
    if (unreachable_) {
        FailureReason = QStringLiteral("The insurer's online database could not be reached.");
    } else if (digits.isEmpty()) {
        FailureReason = QStringLiteral("The member number has no digits to check.");
    } else {
        // Stored numbers lose their dashes, slashes and blanks before comparison, so 12-345
        // matches the digits 12345.
        const db::Recordset rs = db().query(
            QStringLiteral(
                "SELECT MemberNumber FROM Medicare.tbMedMember WHERE replace(replace(replace(MemberNumber, "
                "'-', ''), '/', ''), ' ', '') = ? LIMIT 1"),
            {digits}, QStringLiteral("OnlineMemberCheck.Check"));
        // Not being on file is an answer, not a failure, so FailureReason stays empty.
        answer = rs.isEmpty() ? QStringLiteral("Member %1 is not on file.").arg(MemberNumber)
                              : QStringLiteral("Member %1 is on file.").arg(MemberNumber);
    }
    const QString shown =
        answer.isEmpty() ? FailureReason : answer + QStringLiteral(" (admission %1)").arg(idNum.trimmed());
    ui::msgBox(shown, ui::Buttons::Ok, QStringLiteral("Member Check"),
               answer.isEmpty() ? ui::Icon::Exclamation : ui::Icon::Information);
    return answer;
}

}  // namespace hospital
