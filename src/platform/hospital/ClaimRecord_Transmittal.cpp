#include <QDate>

#include "ClaimRecord.h"

namespace hospital {

QString ClaimRecord::PatientName() const {
    QString name = LastName.trimmed();
    const QString given = (FirstName.trimmed() + QLatin1Char(' ') + MiddleName.trimmed()).trimmed();
    if (!given.isEmpty()) name += QStringLiteral(", ") + given;
    return name;
}

void ClaimRecord::PrepareTransmittal(const QString& employeeCode, const QDate&) {
    clearTransmittalLetter(db(), employeeCode);
}

void clearTransmittalLetter(db::Connection& connection, const QString& employeeCode) {
    connection.execute(QStringLiteral("DELETE FROM Medicare.tbMedTransmittalLetter WHERE UserID = ?"),
                       {employeeCode.trimmed()}, QStringLiteral("ClaimRecord.PrepareTransmittal"));
}

}  // namespace hospital
