/*
 * Looks up one admission or out-patient registration by its number, then the examinations billed
 * on it, and returns both as text ready to display. A caller runs admission() first and passes its
 * result to examinations(), which relies on the stored number and on the out-patient flag to
 * choose the bill table. Both only read, and they keep no state between calls.
 */
#include "exam_results_store.h"

#include "platform/db/Connection.h"

namespace hospital::exam_results {

namespace {

// A stored date-time as the viewer shows it; empty for none.
QString examResultsShownMoment(const db::Value& v) {
    // Text that does not parse gives an invalid moment and shows as empty, the same as a missing
    // date. A value of March 5, 2024 at 14:30 shows as 03/05/2024 02:30 PM.
    const QDateTime moment = db::parseDateTime(v.toText());
    return moment.isValid() ? moment.toString(QStringLiteral("MM/dd/yyyy hh:mm AP")) : QString();
}

}  // namespace

std::optional<Admission> admission(db::Connection& c, const QString& idNum) {
    const QString number = idNum.trimmed();
    if (number.isEmpty()) return std::nullopt;
    // Both halves of the union use ?1, so one bound value serves them. The literal 0 or 1 records
    // which table matched, and sorting on it before LIMIT 1 lets the in-patient row win if the
    // number is in both. The left join keeps an admission that has no master record. The outer
    // trim removes a stray comma: a last name CRUZ with no other names gives "CRUZ, " and then
    // "CRUZ".
    const db::Recordset rs = c.query(
        QStringLiteral(
            "SELECT A.IDNum, A.HospNum, A.AdmDate, A.DcrDate, A.OutPatient, "
            "trim(ifnull(M.LastName, '') || ', ' || trim(ifnull(M.FirstName, '') || ' ' || "
            "ifnull(M.MiddleName, '')), ', ') AS PatientName FROM "
            "(SELECT IDNum, HospNum, AdmDate, DcrDate, 0 AS OutPatient FROM Patient_Data.tbPatient "
            "WHERE IDNum = ?1 UNION ALL SELECT IDNum, HospNum, AdmDate, DcrDate, 1 FROM "
            "Patient_Data.tbOutPatient WHERE IDNum = ?1) A "
            "LEFT JOIN Patient_Data.tbMaster M ON M.HospNum = A.HospNum ORDER BY A.OutPatient LIMIT 1"),
        {number}, QStringLiteral("ExamResultsViewer: admission"));
    if (rs.isEmpty()) return std::nullopt;
    Admission a;
    a.idNum = rs["IDNum"].toText();
    a.hospNum = rs["HospNum"].toText();
    a.patientName = rs["PatientName"].toText();
    a.admitted = examResultsShownMoment(rs["AdmDate"]);
    a.discharged = examResultsShownMoment(rs["DcrDate"]);
    a.outPatient = rs["OutPatient"].toInt() != 0;
    return a;
}

std::vector<Examination> examinations(db::Connection& c, const Admission& admission) {
    // Each bill table is named whole, never pieced from a value.
    const QString bill = admission.outPatient ? QStringLiteral("Billing.tbBillOPDailyOut")
                                              : QStringLiteral("Billing.tbBillDailyBill");
    // The inner join to the listing drops charges that are not examinations, while the left join
    // keeps a line whose revenue centre is unknown. Blank results are skipped before the latest is
    // picked, so a newer empty one does not hide an earlier report; equal dates fall back to the
    // highest rowid. A null amount counts as zero and stays in.
    const db::Recordset rs = c.query(
        QStringLiteral(
            "SELECT B.TransDate, coalesce(nullif(trim(L.Description), ''), B.ItemID) AS Examination, "
            "coalesce(nullif(trim(R.ItemName), ''), B.RevenueID) AS Department, "
            "(SELECT X.Result FROM Patient_Data.tbPatientExamResult X WHERE X.IDNum = B.IDNum AND "
            "X.RefNum = B.RefNum AND X.RevenueID = B.RevenueID AND X.ItemID = B.ItemID AND "
            "trim(ifnull(X.Result, '')) <> '' ORDER BY X.ResultDate DESC, X.rowid DESC LIMIT 1) AS Result "
            "FROM %1 B JOIN Billing.tbBillExamListing L ON L.RevenueID = B.RevenueID AND "
            "L.ItemID = B.ItemID LEFT JOIN Build_File.tbcoRevenueCode R ON R.RevenueID = B.RevenueID "
            "WHERE B.IDNum = ? AND ifnull(B.Amount, 0) >= 0 ORDER BY B.TransDate, Examination, B.rowid")
            .arg(bill),
        {admission.idNum}, QStringLiteral("ExamResultsViewer: examinations"));
    std::vector<Examination> list;
    list.reserve(static_cast<size_t>(rs.recordCount()));
    for (int row = 0; row < rs.recordCount(); ++row) {
        const QDate day = db::parseDate(rs.at(row, 0).toText());
        // Columns are read by position, so this order must follow the SELECT list. A line with an
        // unreadable date is kept with the date empty.
        list.push_back({day.isValid() ? day.toString(QStringLiteral("MM/dd/yyyy")) : QString(),
                        rs.at(row, 1).toText(), rs.at(row, 2).toText(), rs.at(row, 3).toText().trimmed()});
    }
    return list;
}

}  // namespace hospital::exam_results
