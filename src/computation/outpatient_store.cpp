/*
 * Answers the out-patient window's questions about a registration: whether it has slashing rows or
 * distributed items, what earlier visits the patient had, and which dates and patient number
 * belong to it. Some answers come from SQL written here, others from stored procedures called by
 * name. Nothing is cached, so each call reads the database again; prepareCharges is the one
 * function here that runs procedures without returning a result.
 */
#include "outpatient_store.h"

#include "platform/db/Connection.h"
#include "shared/AppContext.h"
#include "shared/CompensableRows.h"

using shared::conn;

namespace computation::opstore {

// Only existence matters, hence LIMIT 1. The slashingCopyRows condition narrows the user's rows to
// a slashing copy, as the same table also holds manual allocations.
bool checkCompensable(const QString& admissionNumber, const QString& employeeCode) {
    return !conn()
                .query(QStringLiteral("SELECT 1 FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND "
                                      "UserID = ? AND ") +
                           shared::slashingCopyRows() + QStringLiteral(" LIMIT 1"),
                       {admissionNumber.trimmed(), employeeCode}, "CheckCompensable")
                .isEmpty();
}

bool checkOtherConfinement(const QString& idNumber, const QString& hospitalNumber,
                           const QString& registered) {
    const QDateTime date = db::parseDateTime(registered.trimmed());
    // A visit counts when its drug, others and operating-room shares add up to more than 0, nulls
    // read as 0 and the sum rounded to 4 places to shed floating-point residue. It must also fall
    // in the given year or pass the 90-day test: for a registration of 1 March 2024, a visit of 15
    // December 2023 is 77 days back and passes although the year differs. An unreadable date binds
    // an empty year, which matches no visit and leaves the 90-day test alone.
    const db::Recordset rs = conn().query(
        QStringLiteral(
            "SELECT count(A.HospNum) AS AdmList FROM Patient_Data.tbOutPatient A "
            "LEFT JOIN (SELECT AdmDate AS AdmDate2, HospNum FROM Patient_Data.tbOutPatient WHERE IDNum = "
            "?) B "
            "ON A.HospNum = B.HospNum LEFT JOIN Medicare.tbMedActual C ON C.IDNum = A.IDNum "
            "WHERE round(ifnull(C.MedDrug, 0) + ifnull(C.MedOthers, 0) + ifnull(C.MedOR, 0), 4) > 0 "
            "AND A.HospNum = ? AND (strftime('%Y', A.AdmDate) = ? OR "
            "julianday(date(B.AdmDate2)) - julianday(date(A.AdmDate)) <= 90)"),
        {idNumber, hospitalNumber, date.isValid() ? QString::number(date.date().year()) : QString()},
        "CheckOtherConfinement");
    return !rs.isEmpty() && rs[QStringLiteral("AdmList")].toInt() > 1;
}

// A result without rows also gives 0, so a caller cannot tell it from a difference of no days.
int daysDiffer(const QString& hospitalNumber, const QString& idNum) {
    const db::Recordset rs =
        conn().call(QStringLiteral("Medicare..Medic_GetOPConfinedDaysDiffer"), {hospitalNumber, idNum});
    return rs.isEmpty() ? 0 : rs[QStringLiteral("DaysDiffer")].toInt();
}

db::Recordset benefitsList(const QString& hospitalNumber, const QString& idNum) {
    return conn().call(QStringLiteral("Medicare..Medic_GetBenefitsListOP"), {hospitalNumber, idNum});
}

std::optional<std::pair<QDateTime, QDateTime>> billingAndServerDate(const QString& idNum) {
    const db::Recordset rs =
        conn().call(QStringLiteral("Medic_GetBillingDateAndSysDateOP"), {idNum.trimmed()});
    // An empty result is kept apart from a row whose billing date is missing: the first gives no
    // value, the second a pair.
    if (rs.isEmpty()) return std::nullopt;
    return std::make_pair(rs[QStringLiteral("Billingdate")].toDateTime(),
                          rs[QStringLiteral("ServerDate")].toDateTime());
}

QString hospNum(const QString& idNum) {
    const db::Recordset rs =
        conn().query(QStringLiteral("SELECT HospNum FROM Patient_Data.tbOutPatient WHERE IDNum = ?"),
                     {idNum.trimmed()}, "Part 3 and 4 patient");
    return rs.isEmpty() ? QString() : rs.at(0, 0).toText();
}

// The order matters: clearing after the fill would take away the rows just prepared for this
// registration and user.
void prepareCharges(const QString& idNum, const QString& employeeCode) {
    conn().call(QStringLiteral("Medic_ChargesClearTable"), {idNum, employeeCode});
    conn().call(QStringLiteral("Medic_ChargesPatientOP"), {idNum, employeeCode});
}

// Two steps: the first item found settles it when its flag is null or set, and only a flag of 0
// leads to the wider search. With flags 0, 0 and 1, the first read may meet a 0, and the second
// query then finds the 1. The bare ? in the first statement is parameter 1, the same one that ?1
// names, so two values are enough.
bool checkIsDistribute(const QString& idNum) {
    const db::Recordset rs =
        conn().query(QStringLiteral("SELECT isDistribute FROM Medicare.Medic_Compensable WHERE IDNum = ? "
                                    "AND IsCompensable = 0 AND Position IN ('2', '3', '4') AND ") +
                         shared::claimSlashingRows(QString(), QStringLiteral("?1"), QStringLiteral("?2")) +
                         QStringLiteral(" LIMIT 1"),
                     {idNum, shared::employeeCode()}, "CheckisDistribute");
    if (rs.isEmpty()) return false;
    const db::Value& flag = rs[QStringLiteral("isDistribute")];
    if (flag.isNull() || flag.toBool()) return true;
    // The first item found may be of a category all cut when the clerk distributed and given back
    // since: any item of the copy that carries the mark makes the claim distributed.
    return !conn()
                .query(QStringLiteral("SELECT 1 FROM Medicare.Medic_Compensable WHERE IDNum = ?1 AND "
                                      "IsCompensable = 0 AND Position IN ('2', '3', '4') AND "
                                      "ifnull(isDistribute, 0) <> 0 AND ") +
                           shared::claimSlashingRows(QString(), QStringLiteral("?1"), QStringLiteral("?2")) +
                           QStringLiteral(" LIMIT 1"),
                       {idNum, shared::employeeCode()}, "CheckisDistribute")
                .isEmpty();
}

}  // namespace computation::opstore
