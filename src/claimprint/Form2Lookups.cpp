/*
 * Reads single facts about one claim from the hospital database and returns them as printable
 * text, numbers or yes/no answers. The three loaders write into the shared Form II print state
 * instead, and what they store stays there until something overwrites it. Questions about bill
 * lines choose the table by the kind of claim number: admission numbers read tbBillDailyBill and
 * others read tbBillOPDailyOut, except for the blood component tag, which searches both.
 */
#include "Form2Lookups.h"

#include <QDate>
#include <stdexcept>

#include "platform/db/Connection.h"
#include "platform/hospital/AdmissionNumber.h"
#include "shared/AppContext.h"
#include "shared/ClaimCaseRates.h"
#include "shared/ClaimDays.h"
#include "shared/Format.h"

using shared::conn;

namespace claimprint {

namespace {

shared::Form2PrintState& state() { return shared::app().state.form2; }
// A whole-number text without trailing ".0" ("12", "2.5"); empty for null.
QString quantityText(const db::Value& v) {
    // Null is tested before the conversion so that a sum over no lines prints as a gap instead of
    // a number.
    if (v.isNull()) return {};
    return shared::plainNumber(v.toDouble());
}

QDate readDateText(const QString& text) {
    const QDateTime dt = db::Value(text.trimmed()).toDateTime();
    // The message is stored as UTF-8, which matches how reporting() in Form2Print.cpp decodes
    // what().
    if (!dt.isValid())
        throw std::invalid_argument(QStringLiteral("\"%1\" is not a date.").arg(text).toStdString());
    return dt.date();
}

}  // namespace

QString GetMembershipName(short code) {
    const db::Recordset rs =
        conn().query(QStringLiteral("SELECT Name AS Membership FROM Medicare.tbmedtype WHERE code = ?"),
                     {code}, QStringLiteral("GetMembershipName"));
    return rs.isEmpty() ? QString() : rs[QStringLiteral("Membership")].toText();
}

// Only the month and day are compared; the years play no part. Born 03/20/2020 and admitted
// 01/10/2021: day 10 is before day 20, so the birth month counts as 4, 1 - 4 = -3, and adding 12
// gives "9M".
QString GetAgeInMonthsText(QString& birthDate, const QString& admissionDate) {
    static const QString blank = QStringLiteral("  /  /    ");
    if (birthDate.isEmpty()) birthDate = blank;
    const QDate birth = birthDate == blank ? conn().now().date() : readDateText(birthDate);
    const QDate admitted = readDateText(admissionDate);
    int month = birth.month();
    // The last month is not complete until the birth day is reached, so the birth month moves one
    // on. December wraps to 1: born 12/20 and admitted 12/10 gives 12 - 1 = 11.
    if (admitted.day() < birth.day()) month = month == 12 ? 1 : month + 1;
    int months = admitted.month() - month;
    if (months < 0) months += 12;
    return QString::number(months) + QLatin1Char('M');
}

bool IsHMOAccount(const QString& IdNum) {
    // Any row returned by the procedure means yes; its columns are not read.
    return !conn().call(QStringLiteral("Medicare..Medic_CheckIfHMOAccount"), {IdNum.trimmed()}).isEmpty();
}

void LoadRVSAndIllnessCode(const QString& IdNum) {
    const db::Recordset rs =
        conn().query(QStringLiteral("SELECT ifnull(RVS, '') AS RVS, ifnull(IllnessCode, '') AS IllnessCode "
                                    "FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                     {IdNum.trimmed()}, QStringLiteral("LoadRVSAndIllnessCode"));
    // Without a row the two codes of the previous load stay in the print state, unlike
    // LoadCaseRateCodes, which overwrites both slots on each call.
    if (rs.isEmpty()) return;
    state().ClaimRVS = rs[QStringLiteral("RVS")].toText();
    state().ClaimIllnessCode = rs[QStringLiteral("IllnessCode")].toText();
}

QString GetRoomClass(const QString& IdNum) {
    const db::Recordset rs = conn().call(QStringLiteral("Medicare..Fn_GetRoomClass"), {IdNum});
    return rs.isEmpty() ? QString() : rs[QStringLiteral("RoomClass")].toText();
}

short GetClaimPatientDays(const QString& IdNum) {
    return static_cast<short>(shared::claimPatientDays(IdNum));
}

// Counts lines outside packages, with a blank status and a reference not starting with OR, AS, CC
// or AC. The revenue code comes from the line itself when it has no location, otherwise from the
// location's entry; a location missing from that table gives null, so its lines drop out. The sum
// yields a row even when no line matches, and its null quantity leaves the gap between the
// brackets.
QString GetSessionsText(const QString& IdNum) {
    const db::Recordset rs = conn().query(
        QStringLiteral(
            "SELECT sum(s.Quantity) AS Quantity FROM Inventory.TBINVSTOCKCARD s "
            "LEFT OUTER JOIN Build_File.tbcoRevenueCode r ON s.LocationID = r.LocationID "
            "WHERE s.IDNum = ? AND s.PackageID IS NULL AND ifnull(s.Status, '') = '' "
            "AND substr(ifnull(s.RefNum, ''), 1, 2) NOT IN ('OR', 'AS', 'CC', 'AC') "
            "AND (CASE WHEN ifnull(s.LocationID, '') = '' THEN s.RevenueID ELSE r.RevenueID END) = 'KS'"),
        {IdNum}, QStringLiteral("GetSessionsText"));
    return QStringLiteral("(") + (rs.isEmpty() ? QString() : quantityText(rs[QStringLiteral("Quantity")])) +
           QStringLiteral(" session/s)");
}

// Although the join is an outer one, the test on b.MedicareType drops bill lines whose item is not
// in the laboratory table. With no matching line the sum is null and the text is "( bag/s)".
QString GetBloodBagsText(const QString& IdNum) {
    const QString bill = hospital::isAdmissionNumber(IdNum) ? QStringLiteral("Billing.tbBillDailyBill")
                                                            : QStringLiteral("Billing.tbBillOPDailyOut");
    const db::Recordset rs =
        conn().query(QStringLiteral("SELECT sum(ifnull(a.Quantity, 0)) AS Quantity FROM %1 a "
                                    "LEFT OUTER JOIN Build_File.tbCoLabExam b ON a.ItemID = b.LabExamID "
                                    "WHERE a.RevenueID = 'LB' AND a.IDNum = ? AND b.MedicareType = '2'")
                         .arg(bill),
                     {IdNum}, QStringLiteral("GetBloodBagsText"));
    return QStringLiteral("(") + (rs.isEmpty() ? QString() : quantityText(rs[QStringLiteral("Quantity")])) +
           QStringLiteral(" bag/s)");
}

// Only existence matters, so the statement stops at the first matching line and no amount is
// looked at.
bool HasEAOrECCharges(const QString& IdNum) {
    const QString bill = hospital::isAdmissionNumber(IdNum) ? QStringLiteral("Billing.tbBillDailyBill")
                                                            : QStringLiteral("Billing.tbBillOPDailyOut");
    return !conn()
                .query(
                    QStringLiteral("SELECT 1 FROM %1 WHERE RevenueID IN ('EA', 'EC') AND IDNum = ? LIMIT 1")
                        .arg(bill),
                    {IdNum}, QStringLiteral("HasEAOrECCharges"))
                .isEmpty();
}

// The item list is put into both halves of the union, because arg() replaces each occurrence of
// %1. The claim number is bound twice for the same reason: one placeholder per half.
QString GetBloodComponentTag(const QString& IdNum) {
    static const QString items =
        QStringLiteral("('1938', '1939', '1937', '1936', '1935', '228', '229', '230', '234', '235')");
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT IDNum FROM Billing.tbBillDailyBill WHERE IDNum = ? AND ItemID IN %1 "
                       "AND RevenueID = 'LB' UNION ALL SELECT IDNum FROM Billing.tbBillOPDailyOut "
                       "WHERE IDNum = ? AND ItemID IN %1 AND RevenueID = 'LB'")
            .arg(items),
        {IdNum, IdNum}, QStringLiteral("GetBloodComponentTag"));
    return rs.isEmpty() ? QString() : QStringLiteral("BLOOD COMPONENT");
}

// The count is returned as text, and runPrintClaimForm2 turns it back into the number of copies to
// print. A claim with 6 diagnoses gives "2".
QString GetForm2CopyCount(const QString& IdNum) {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT COUNT(DiagID) AS Total FROM Medicare.tbMedDiagnosis WHERE IDNum = ?"), {IdNum},
        QStringLiteral("GetForm2CopyCount"));
    const int total = rs.isEmpty() ? 0 : rs[QStringLiteral("Total")].toInt();
    if (total >= 5 && total <= 8) return QStringLiteral("2");
    if (total >= 9 && total <= 12) return QStringLiteral("3");
    return QStringLiteral("1");
}

void LoadDiagnosisOperation(const QString& IdNum, const QString& DiagID, short slot) {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT ifnull(Laterality, '') AS Laterality, "
                       "ifnull(RelatedOperation, '') AS RelatedOperation, "
                       "ifnull(DateOfOperation, '') AS DateOfOperation, ifnull(RVSCode, '') AS RVSCode "
                       "FROM Medicare.tbMedDiagnosis WHERE IDNum = ? AND DiagID = ?"),
        {IdNum.trimmed(), DiagID}, QStringLiteral("LoadDiagnosisOperation"));
    // The slot is used directly as an index, so the range is checked before anything is written. A
    // diagnosis that is not found leaves the slot's earlier values as they were.
    if (rs.isEmpty() || slot < 1 || slot > 10) return;
    // All four values go to the same index, which keeps one diagnosis's details together across
    // the parallel arrays.
    auto& s = state();
    s.Laterality[slot] = rs[QStringLiteral("Laterality")].toText();
    s.RelatedOperation[slot] = rs[QStringLiteral("RelatedOperation")].toText();
    s.DiagRVSCode[slot] = rs[QStringLiteral("RVSCode")].toText();
    s.DateOfOperation[slot] = rs[QStringLiteral("DateOfOperation")].toText();
}

void LoadCaseRateCodes(const QString& IdNum) {
    const std::vector<shared::ClaimCaseRate> rates = shared::claimOrEnteredCaseRates(conn(), IdNum);
    // Each slot is set even when there is no rate for it, so codes of a claim printed earlier
    // cannot carry over to this one.
    state().Form2FirstICDRVS = rates.empty() ? QString() : rates[0].code();
    state().Form2SecondICDRVS = rates.size() < 2 ? QString() : rates[1].code();
}

// A null fee counts as 0 within the sum, which is rounded to four decimals by the database.
double GetTotalActualPF(const QString& IdNum) {
    const db::Recordset rs = conn().query(
        QStringLiteral(
            "SELECT round(sum(ifnull(ActualPF, 0)), 4) AS PF FROM Medicare.tbMedDoctors WHERE IDNum = ?"),
        {IdNum.trimmed()}, QStringLiteral("GetTotalActualPF"));
    return rs.isEmpty() ? 0.0 : rs[QStringLiteral("PF")].toDouble();
}

// The trimmed number is bound twice, first for the doctors' rows and then for the MD lines of the
// bill. Each sum has its own ifnull because adding a null to the other would make the whole total
// null.
double GetTotalPFWithBilledMD(const QString& IdNum) {
    const QString id = IdNum.trimmed();
    const QString bill = hospital::isAdmissionNumber(id) ? QStringLiteral("Billing.tbBillDailyBill")
                                                         : QStringLiteral("Billing.tbBillOPDailyOut");
    const db::Recordset rs = conn().query(
        QStringLiteral(
            "SELECT ifnull((SELECT sum(ActualPF) FROM Medicare.tbMedDoctors WHERE IDNum = ?), 0) + "
            "ifnull((SELECT sum(Amount) FROM %1 WHERE RevenueID = 'MD' AND IDNum = ?), 0) AS PF")
            .arg(bill),
        {id, id}, QStringLiteral("GetTotalPFWithBilledMD"));
    // A claim without doctor rows, or without billed doctor charges, still counts the other sum.
    return rs.isEmpty() ? 0.0 : rs[QStringLiteral("PF")].toDouble();
}

}  // namespace claimprint
