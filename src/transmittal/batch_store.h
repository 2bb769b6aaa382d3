#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/db/Recordset.h"
#include "transmittal_store.h"

namespace transmittal {

// What the batch window lists by: the date, the member type (or case type), the kind of the
// transmittal and whether it is a refiling.
struct BatchQuery {
    QString site;
    QDate date;
    int typeNumber = 1;  // member-type number, or the case-type position + 1 at ZURB and YEV
    int patientType = 1;
    QString batchType = QStringLiteral("O");
    QString subType;  // QEL
    bool refiled = false;
    bool includeNoCaseRates = false;
    bool package = false;  // ZURB and YEV: the "&Package" option
};

// The transmittal numbers the date holds for the kind: an empty column and the number.
db::Recordset batchNumbers(const BatchQuery& query);
// The claims of one batch (an empty number: the date's claims without a number), nine columns.
db::Recordset batchClaims(const BatchQuery& query, const QString& transmittalNum, bool withSubType);
// The date's tagged claims of the kind that carry no number yet: of the member type, or at the
// case-type sites of the case type's operation group.
db::Recordset unnumberedClaims(const BatchQuery& query);

// Gives the claims a batch's number, all or none, as the list showed them (tagged, unnumbered).
// Refuses (TransmittalRefused, nothing written) an empty number, a claim another clerk numbered,
// changed or removed since.
void allocateBatchNumber(const QString& transmittalNum, const std::vector<ShownTransmittal>& claims,
                         bool refiled);
// Records the batch's claims on the user's letter list (emptied first), all or none.
void recordBatchLetter(const QStringList& idNums, const QString& employeeCode, const QDate& date,
                       bool refiled, int patientType);

}  // namespace transmittal
