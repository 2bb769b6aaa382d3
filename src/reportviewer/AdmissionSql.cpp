/*
 * Builds the SQL pieces for statements about one admission or visit. The number's suffix picks the
 * tables; the pieces fit together through the aliases s, m and k, which a statement must keep.
 */
#include "AdmissionSql.h"

namespace reportviewer::admission_sql {

bool isOutPatient(const QString& idNum) { return idNum.endsWith(QLatin1Char('B'), Qt::CaseInsensitive); }

QString admissionTable(const QString& idNum) {
    return isOutPatient(idNum) ? QStringLiteral("Patient_Data.tbOutPatient")
                               : QStringLiteral("Patient_Data.tbPatient");
}

QString billTable(const QString& idNum) {
    return isOutPatient(idNum) ? QStringLiteral("Billing.tbBillOPDailyOut")
                               : QStringLiteral("Billing.tbBillDailyBill");
}

QString lastRoomRate(const QString& bills) {
    // A null or zero quantity divides by 1; an amount of 3000 for quantity 2 gives 1500. Among
    // charges with the same TransDate the highest rowid wins.
    return QStringLiteral(
               "(SELECT b.Amount / CASE WHEN ifnull(b.Quantity, 0) = 0 THEN 1 ELSE b.Quantity END "
               "FROM %1 b JOIN Build_File.tbcoRevenueCode r ON r.RevenueID = b.RevenueID "
               "WHERE b.IDNum = s.IDNum AND r.LGRP = 'R' ORDER BY b.TransDate DESC, b.rowid DESC LIMIT 1)")
        .arg(bills);
}

QString fromAdmission(const QString& idNum) {
    // Left joins keep the admission when its patient or company is not found.
    return QStringLiteral(
               "FROM %1 s LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = s.HospNum "
               "LEFT JOIN Build_File.tbcoCompany k ON k.AccountNum = s.AccountNum WHERE s.IDNum = ?")
        .arg(admissionTable(idNum));
}

QString patientNameSql() {
    // One null part would make the whole concatenation null, hence ifnull.
    return QStringLiteral(
        "trim(ifnull(m.LastName, '') || ', ' || ifnull(m.FirstName, '') || ' ' || ifnull(m.MiddleName, ''))");
}

}  // namespace reportviewer::admission_sql
