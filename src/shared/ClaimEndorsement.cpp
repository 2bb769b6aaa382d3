/*
 * Decides whether an account is closed to adjustments and words the refusal. The check reads one
 * registration row and shows nothing itself, so a caller asks isEndorsed first and then reports a
 * true answer through tellEndorsed.
 */
#include "ClaimEndorsement.h"

#include "AppContext.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"

namespace shared {

QString endorsedMessage() {
    return QStringLiteral(
        "You cannot make any adjustments in this account because its already been endorsed. Kindly asked "
        "permission from DUMV to Adjust the Account.");
}

void tellEndorsed() {
    ui::msgBox(endorsedMessage(), ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Information);
}

bool isEndorsed(const QString& admissionNumber) {
    const QString number = admissionNumber.trimmed();
    // The suffix is tested after trimming and in either case, so " 12b " is looked up among the
    // out-patients as "12b".
    const QString table = number.endsWith(QLatin1Char('B'), Qt::CaseInsensitive)
                              ? QStringLiteral("Patient_Data.tbOutPatient")
                              : QStringLiteral("Patient_Data.tbPatient");
    const db::Recordset rs = app().db().query(
        QStringLiteral("SELECT ifnull(InvoiceNumber, '') AS InvoiceNumber, isAdjust FROM %1 WHERE IDNum = ?")
            .arg(table),
        {number}, QStringLiteral("IP Computation - endorsement"));
    // A number with no registration row counts as not endorsed.
    if (rs.isEmpty()) return false;
    return !rs[QStringLiteral("InvoiceNumber")].toText().isEmpty() &&
           !rs[QStringLiteral("isAdjust")].isNull() && !rs[QStringLiteral("isAdjust")].toBool();
}

}  // namespace shared
