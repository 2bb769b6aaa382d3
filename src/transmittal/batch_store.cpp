/*
 * Lists one day's transmittal numbers and claims for the batch window, gives claims a number and
 * fills the user's letter list. The reading functions turn a BatchQuery into SQL or a stored
 * procedure call, with the refiled flag choosing between the refiling's data and the first
 * transmittal's. The two writing functions each work inside one transaction, so the claims of a
 * call change together or not at all.
 */
#include "batch_store.h"

#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/db/TransmittalCategory.h"
#include "platform/hospital/ClaimRecord.h"
#include "shared/AppContext.h"
#include "transmittal_store.h"

namespace transmittal {

// The column names put into the SQL come from the fixed literals here, while the values typed or
// picked go in as parameters. Grouping by the number gives each one once, however many claims
// carry it.
db::Recordset batchNumbers(const BatchQuery& q) {
    const char* date = q.refiled ? "RefiledDate" : "TransDate";
    const char* number = q.refiled ? "RefiledNum" : "TransmittalNum";
    QString sql = QStringLiteral(
                      "SELECT '' AS Mark, ifnull(A.%1, '') AS %1 FROM Medicare.tbMedPatient A "
                      "LEFT JOIN Medicare.tbMedActual D ON A.IDNum = D.IDNum "
                      "LEFT JOIN Medicare.tbMedPackage P ON D.PackageID = P.PackageID "
                      "LEFT JOIN Medicare.tbMedClaim C ON A.IDNum = C.IDNum "
                      "WHERE A.%2 >= ? AND A.%2 < ? AND ifnull(A.%1, '') <> ''")
                      .arg(QLatin1String(number), QLatin1String(date));
    // The day is a half-open range, so a date stored with a time of day still counts: 5 March asks
    // for values from 2024-03-05 up to, but without, 2024-03-06.
    db::Params params{q.date.toString(Qt::ISODate), q.date.addDays(1).toString(Qt::ISODate)};
    if (isCaseTypeSite(q.site)) {
        // typeNumber counts from 1 and countGroup from 0: type 3 asks for the group at position 2.
        const OperationGroup group = countGroup(q.typeNumber - 1);
        sql += QStringLiteral(" AND ") + operationGroupCondition(group);
        // Claims not yet computed count as claims without a package.
        if (group != OperationGroup::MemberType5WithOperation)
            sql += QStringLiteral(" AND ") + (q.package ? db::packageChosenSql(QStringLiteral("D.PackageID"))
                                                        : db::noPackageSql(QStringLiteral("D.PackageID")));
    } else {
        // Each condition with a question mark is followed at once by its parameter, because they
        // are matched by position: the two dates, the type, then the sub-type at QEL.
        sql += QStringLiteral(" AND claimMemberType(A.MemberType) = ?");
        params.push_back(QString::number(q.typeNumber));
        if (!q.includeNoCaseRates) sql += QStringLiteral(" AND ") + caseRateKindSql();
        if (q.site == QLatin1String("QEL")) {
            sql += QStringLiteral(" AND %1 = ?").arg(db::transmittalCategorySql(QStringLiteral("A")));
            params.push_back(q.subType.trimmed());
        }
    }
    sql += QStringLiteral(" GROUP BY A.%1 ORDER BY A.%1").arg(QLatin1String(number));
    return shared::conn().query(sql, params, QStringLiteral("frmTransmittalByBatch.LoadGrid"));
}

db::Recordset batchClaims(const BatchQuery& q, const QString& transmittalNum, bool withSubType) {
    const bool byCaseType = isCaseTypeSite(q.site);
    // The procedure's arguments go by position; the sub-type can only be a seventh one at the end,
    // and only QEL sends it.
    db::Params args{q.date,         QString::number(q.typeNumber),
                    q.patientType,  q.batchType.trimmed(),
                    transmittalNum, q.refiled ? 1 : 0};
    if (withSubType && q.site == QLatin1String("QEL")) args.push_back(q.subType.trimmed());
    return shared::conn().call(byCaseType ? QStringLiteral("Medicare..Medic_TransmittalListByBatch_New")
                                          : QStringLiteral("Medicare..Medic_TransmittalListByBatch"),
                               args);
}

db::Recordset unnumberedClaims(const BatchQuery& q) {
    return shared::conn().call(QStringLiteral("Medicare..Medic_TransmittalListByBatch"),
                               {q.date, QString::number(q.typeNumber), q.patientType, q.batchType.trimmed(),
                                QString(), q.refiled ? 1 : 0});
}

void allocateBatchNumber(const QString& transmittalNum, const std::vector<ShownTransmittal>& claims,
                         bool refiled) {
    if (transmittalNum.trimmed().isEmpty())
        throw TransmittalRefused(QStringLiteral("Check the transmittal number to give the claims first."));
    db::Connection& c = shared::conn();
    QStringList idNums;
    for (const auto& claim : claims) idNums << claim.idNum;
    db::Transaction t(c);
    // Both checks cover the whole list before the first UPDATE, and inside the transaction that
    // writes: one refused claim stops the numbering of all the others.
    refuseRenumbering(c, idNums, refiled);
    for (const auto& claim : claims)
        refuseIfTransmittalChanged(c, claim, QStringLiteral("no claim was given the number."));
    for (const QString& id : idNums)
        c.execute(
            refiled ? QStringLiteral("UPDATE Medicare.tbMedPatient SET RefiledNum = ? WHERE IDNum = ?")
                    : QStringLiteral("UPDATE Medicare.tbMedPatient SET TransmittalNum = ? WHERE IDNum = ?"),
            {transmittalNum.trimmed(), id.trimmed()}, QStringLiteral("frmTransmittalByBatch.cmdUpdate"));
    t.commit();
}

void recordBatchLetter(const QStringList& idNums, const QString& employeeCode, const QDate& date,
                       bool refiled, int patientType) {
    db::Connection& c = shared::conn();
    db::Transaction t(c);
    hospital::clearTransmittalLetter(c, employeeCode);
    // The order follows the list as passed and starts at 1: three claims are recorded as 1, 2 and
    // 3. An empty list only clears the user's earlier letter.
    int order = 0;
    for (const QString& id : idNums)
        c.call(QStringLiteral("Medic_InsertTransmittal"),
               {id.trimmed(), employeeCode, date, refiled, patientType, ++order});
    t.commit();
}

}  // namespace transmittal
