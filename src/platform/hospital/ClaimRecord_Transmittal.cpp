/*
 * Deletes one user's rows from the transmittal letter table: the claim record passes its own
 * connection to the free function, which trims the code before matching.
 */
#include <QDate>

#include "ClaimRecord.h"

namespace hospital {

void ClaimRecord::PrepareTransmittal(const QString& employeeCode, const QDate&) {
    clearTransmittalLetter(db(), employeeCode);
}

void clearTransmittalLetter(db::Connection& connection, const QString& employeeCode) {
    connection.execute(QStringLiteral("DELETE FROM Medicare.tbMedTransmittalLetter WHERE UserID = ?"),
                       {employeeCode.trimmed()}, QStringLiteral("ClaimRecord.PrepareTransmittal"));
}

}  // namespace hospital
