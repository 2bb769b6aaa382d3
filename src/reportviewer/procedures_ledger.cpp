// The stored procedures behind the statement of account as a patient's ledger: the patient's
// particulars, the hospital bill and the professional fees of one admission.
#include <QDateTime>

#include "AdmissionSql.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/hospital/BillCategory.h"
#include "procedures.h"
#include "shared/Format.h"

namespace reportviewer {

namespace {

QString dateText(const db::Value& v) {
    const QDateTime when = v.toDateTime();
    return when.isValid() ? shared::formatDate(when, QStringLiteral("MM/dd/yyyy")) : QString();
}
QString timeText(const db::Value& v) {
    const QDateTime when = v.toDateTime();
    return when.isValid() ? shared::formatDate(when, QStringLiteral("hh:mm AM/PM")) : QString();
}

// The patient's particulars as the ledger heads them: the account the bill is charged to and its
// company, the hospital's address, the patient's name and address, the admission and discharge
// dates and times, the room and its daily rate (the unit price of the last room charge), and the
// date and time the statement is made. No row for an admission the hospital does not know.
db::Recordset Medic_GetPatientInfoForSOA(db::Connection& c, const db::Params& args) {
    const QString idNum = textArg(args, 0).trimmed();
    const QString where = QStringLiteral("Medic_GetPatientInfoForSOA");
    const bool op = admission_sql::isOutPatient(idNum);
    const db::Recordset rs = c.query(QStringLiteral(R"(
SELECT s.HospNum, s.AdmDate, s.DcrDate, %2 AS Room, ifnull(s.AccountNum, '') AS AccountNum,
       ifnull(k.Company, '') AS Company,
       %4 AS PatientName,
       trim(ifnull(m.HouseStreet, '') || ' ' || ifnull(m.Barangay, '') || ' ' || ifnull(m.Town, '') || ' ' ||
            ifnull(m.Province, '')) AS Address,
       (SELECT ifnull(Address, '') FROM Medicare.tbMedHospitalProfile LIMIT 1) AS HospAdd,
       %3 AS RoomRate
%1)")
                                         .arg(admission_sql::fromAdmission(idNum),
                                              op ? QStringLiteral("'OPD'") : QStringLiteral("s.RoomID"),
                                              admission_sql::lastRoomRate(admission_sql::billTable(idNum)),
                                              admission_sql::patientNameSql()),
                                     {idNum}, where);
    db::Recordset out;
    out.setColumns({QStringLiteral("AccountNum"), QStringLiteral("HospAdd"), QStringLiteral("PatientName"),
                    QStringLiteral("Address"), QStringLiteral("Company"), QStringLiteral("HospNum"),
                    QStringLiteral("AdmDate"), QStringLiteral("DCRDate"), QStringLiteral("Room"),
                    QStringLiteral("RoomRate"), QStringLiteral("AdmTIME"), QStringLiteral("DcrTIME"),
                    QStringLiteral("Billingdate"), QStringLiteral("BillingTime")});
    if (rs.isEmpty()) return out;
    const QDateTime now = c.now();
    const db::Value rate = rs["RoomRate"];
    out.addRow({rs["AccountNum"], rs["HospAdd"], rs["PatientName"], rs["Address"], rs["Company"],
                rs["HospNum"], dateText(rs["AdmDate"]), dateText(rs["DcrDate"]), rs["Room"],
                rate.isNull() ? QString() : shared::formatNumber(rate.toDouble(), QStringLiteral("#,##0.00")),
                timeText(rs["AdmDate"]), timeText(rs["DcrDate"]),
                shared::formatDate(now, QStringLiteral("MM/dd/yyyy")),
                shared::formatDate(now, QStringLiteral("hh:mm AM/PM"))});
    return out;
}

// The hospital bill of one admission, line by line: section 1 the charges, each with its
// department and the insurer's benefit category it counts under; section 2 what is credited to
// the bill (the insurer's share, payments, discounts), always as a deduction, whichever sign the
// bill stored it with (billing posts the insurer's share as a positive amount). The
// doctors' fees billed by the hospital are left out: the ledger lists them with the professional
// fees, and they would count twice. The
// account argument is accepted for the ledger's sake; the bill is the admission's whatever the
// account.
db::Recordset Medic_SOAHospitalBill(db::Connection& c, const db::Params& args) {
    const QString idNum = textArg(args, 0).trimmed();
    return c.query(QStringLiteral(R"(
SELECT CASE WHEN b.RevenueID IN ('SS', 'CP', 'MU', 'PM') THEN 2 ELSE 1 END AS Section,
       ifnull(r.ItemName, b.RevenueID) AS Department,
       CASE
           WHEN b.RevenueID IN ('SS', 'CP', 'MU', 'PM') THEN 'Less'
           ELSE coalesce(%2, 'X-Ray, Laboratory and Others')
       END AS Category,
       b.TransDate, b.RefNum, %3 AS Description, ifnull(b.Quantity, 1) AS Quantity,
       CASE WHEN b.RevenueID IN ('SS', 'CP', 'MU', 'PM') THEN -abs(ifnull(b.Amount, 0))
            ELSE ifnull(b.Amount, 0) END AS Amount
FROM %1 b LEFT JOIN Build_File.tbcoRevenueCode r ON r.RevenueID = b.RevenueID
WHERE b.IDNum = ? AND ifnull(r.LGRP, '') <> 'F'
ORDER BY Section, b.TransDate, b.rowid)")
                       .arg(admission_sql::billTable(idNum), hospital::billCategoryNameSql(),
                            hospital::billItemNameSql(QStringLiteral("b"))),
                   {idNum}, QStringLiteral("Medic_SOAHospitalBill"));
}

// The professional fees of one admission: each of the claim's doctors with the fee, the
// insurer's share of it and what is left for the patient.
db::Recordset Medic_SOAMedicalFee(db::Connection& c, const db::Params& args) {
    const QString idNum = textArg(args, 0).trimmed();
    return c.query(QStringLiteral(R"(
SELECT trim(ifnull(k.FirstName, '') || ' ' || CASE WHEN ifnull(k.MiddleName, '') = '' THEN ''
            ELSE substr(k.MiddleName, 1, 1) || '. ' END || ifnull(k.LastName, d.DocCode)) AS DoctorName,
       ifnull(d.ActualPF, 0) AS ActualPF, ifnull(d.MedicarePF, 0) AS MedicarePF,
       ifnull(d.ActualPF, 0) - ifnull(d.MedicarePF, 0) AS Balance
FROM Medicare.tbMedDoctors d LEFT JOIN Build_File.tbcoDoctor k ON k.DoctorID = d.DocCode
WHERE d.IDNum = ? ORDER BY d.rowid)"),
                   {idNum}, QStringLiteral("Medic_SOAMedicalFee"));
}

}  // namespace

void registerLedgerProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Medicare.Medic_GetPatientInfoForSOA"), Medic_GetPatientInfoForSOA);
    registry.add(QStringLiteral("Billing.Medic_SOAHospitalBill"), Medic_SOAHospitalBill);
    registry.add(QStringLiteral("Billing.Medic_SOAMedicalFee"), Medic_SOAMedicalFee);
}

}  // namespace reportviewer
