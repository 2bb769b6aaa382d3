#include "BillingLookups.h"

#include <exception>

#include "AppContext.h"
#include "Format.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "platform/hospital/AdmissionNumber.h"

namespace shared {

namespace {

// The first row's number, 0 without a row.
double firstNumber(const db::Recordset& rs, const char* column) {
    return rs.isEmpty() ? 0.0 : rs[QLatin1String(column)].toDouble();
}

}  // namespace

double GetBilledCFAmount(const QString& idNum) {
    const QString sql = hospital::isAdmissionNumber(idNum)
                            ? QStringLiteral(
                                  "SELECT abs(ifnull(Amount, 0)) AS Amount FROM Billing.tbBillDailyBill "
                                  "WHERE IDNum = ? AND RevenueID = 'CF' ORDER BY rowid LIMIT 1")
                            : QStringLiteral(
                                  "SELECT abs(ifnull(Amount, 0)) AS Amount FROM Billing.tbBillOPDailyOut "
                                  "WHERE IDNum = ? AND RevenueID = 'CF' ORDER BY rowid LIMIT 1");
    return firstNumber(conn().query(sql, {idNum}, QStringLiteral("GetBilledCFAmount")), "Amount");
}

double GetDoctorsPaymentTotal(const QString& idNum) {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT ifnull(sum(ifnull(Payment, 0)), 0) AS Amount FROM Medicare.tbMedDoctors "
                       "WHERE IDNum = ?"),
        {idNum.trimmed()}, QStringLiteral("GetDoctorsPaymentTotal"));
    return firstNumber(rs, "Amount");
}

double GetTotalPayments(const QString& idNum) {
    // Site ZEK reports its payments net of the tax the insurer withheld.
    const QString sql =
        atSite("ZEK") ? QStringLiteral(
                            "SELECT ifnull(sum(ifnull(Amount, 0)), 0) AS Amount FROM Medicare.tbMedPayment "
                            "WHERE IDNum = ?")
                      : QStringLiteral(
                            "SELECT ifnull(sum(ifnull(Amount, 0)) + sum(ifnull(Tax, 0)), 0) AS Amount "
                            "FROM Medicare.tbMedPayment WHERE IDNum = ?");
    return firstNumber(conn().query(sql, {idNum.trimmed()}, QStringLiteral("GetTotalPayments")), "Amount");
}

bool FindORAmount(QString& orNumber) {
    QString& amountText = app().state.ORAmountText;
    amountText = QStringLiteral("0");

    // The cashier's receipt numbers carry the "OR" prefix (and at ZURB an "N" suffix); a clerk
    // types the digits alone, and the caller's box shows the completed number afterwards.
    if (!orNumber.trimmed().startsWith(QLatin1String("OR"))) orNumber.prepend(QLatin1String("OR"));
    if (atSite("ZURB") && !orNumber.trimmed().endsWith(QLatin1Char('N'))) orNumber.append(QLatin1Char('N'));
    const QString number = orNumber.trimmed();

    QString sql;
    db::Params params{number};
    if (atSite("YEV") || atSite("DORQA")) {
        sql = QStringLiteral("SELECT * FROM Billing.tbCashLumpSum WHERE RefNum = ? ORDER BY rowid LIMIT 1");
    } else if (atSite("GWA")) {
        sql = QStringLiteral(
            "SELECT * FROM Billing.tbCashORMaster WHERE RefNum = ? AND RevenueID IN ('MU', 'PM') "
            "AND IDNum = 'CASH' ORDER BY rowid LIMIT 1");
    } else if (atSite("QUELAX")) {
        sql = QStringLiteral(
            "SELECT * FROM Billing.tbCashORMaster WHERE RefNum = ? AND RevenueID = 'CP' AND IDNum = 'P12' "
            "ORDER BY rowid LIMIT 1");
    } else if (atSite("ZURB")) {
        sql = QStringLiteral(
            "SELECT RefNum, ifnull(CheckAmount, 0) AS Amount FROM Billing.tbCashORMaster WHERE RefNum = ? "
            "ORDER BY rowid LIMIT 1");
    } else {
        // The insurer's own payer codes, and the hospital's account with the insurer.
        sql = QStringLiteral(
            "SELECT * FROM Billing.tbCashORMaster WHERE RefNum = ? AND RevenueID = 'CP' "
            "AND IDNum IN ('PHIC', 'PHGS', 'PHOW', 'PHIC-SSS', 'PHIC-GSI', 'PHIC-OWW', ?) ORDER BY rowid "
            "LIMIT 1");
        params.push_back(app().settings.AccountNum);
    }
    const QString where = QStringLiteral("FindORAmount");
    const db::Recordset rs = conn().query(sql, params, where);
    if (rs.isEmpty()) return false;
    const db::Value& amount = rs[QStringLiteral("Amount")];
    // A receipt without an amount is a damaged cashier record, not a receipt worth nothing.
    if (amount.isNull())
        throw db::ConversionError(QStringLiteral("Receipt %1 has no amount").arg(number), rs.statement(),
                                  where);
    amountText = formatNumber(amount.toDouble(), QStringLiteral("########0.00"));
    return true;
}

double GetORAmountUsed(const QString& orNumber, const QString& idNumToLeaveOut) {
    const QString number = orNumber.trimmed();
    const QString idNum = idNumToLeaveOut.trimmed();
    const QString where = QStringLiteral("GetORAmountUsed");
    if (idNum.isEmpty()) {
        const db::Recordset rs = conn().query(
            QStringLiteral(
                "SELECT (SELECT ifnull(sum(Amount), 0) - ifnull(sum(Tax), 0) FROM Medicare.tbMedPayment "
                "WHERE ORNumber = ?) + (SELECT ifnull(sum(Payment), 0) FROM Medicare.tbMedDoctors "
                "WHERE ORNumber = ?) AS Amount"),
            {number, number}, where);
        return firstNumber(rs, "Amount");
    }
    // Editing a claim's posting: what the other claims have taken. Only site ZEK counts their
    // payments net of tax here.
    const QString payments = atSite("ZEK") ? QStringLiteral("ifnull(sum(Amount), 0) - ifnull(sum(Tax), 0)")
                                           : QStringLiteral("ifnull(sum(Amount), 0)");
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT (SELECT %1 FROM Medicare.tbMedPayment WHERE ORNumber = ? AND NOT IDNum = ?) "
                       "+ (SELECT ifnull(sum(Payment), 0) FROM Medicare.tbMedDoctors "
                       "WHERE ORNumber = ? AND NOT IDNum = ?) AS Amount")
            .arg(payments),
        {number, idNum, number, idNum}, where);
    return firstNumber(rs, "Amount");
}

bool IsCompanyAccount(const QString& accountNum) {
    return !conn()
                .call(QStringLiteral("Patient_Data..SP_YORB_CheckCompanyAccount"), {accountNum.trimmed()})
                .isEmpty();
}

double GetHMOAmount(const QString& idNum, const QString& category) {
    return firstNumber(
        conn().call(QStringLiteral("Medicare..Medic_GetHMOAmount"), {idNum.trimmed(), category.trimmed()}),
        "HMO");
}

double GetDiscountAmount(const QString& idNum, const QString& category) {
    return firstNumber(conn().call(QStringLiteral("Medicare..Medic_GetDiscountAmount"),
                                   {idNum.trimmed(), category.trimmed()}),
                       "Discount");
}

double GetDoctorHMOAmount(const QString& idNum, const QString& itemId) {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT ifnull(HMO, 0) AS HMO FROM Billing.tbBillHMOChargesDetailed "
                       "WHERE IDNum = ? AND ItemID = ? AND RevenueID = 'MD' ORDER BY rowid LIMIT 1"),
        {idNum.trimmed(), itemId.trimmed()}, QStringLiteral("GetDoctorHMOAmount"));
    return firstNumber(rs, "HMO");
}

double GetDoctorBilledFee(const QString& idNum, const QString& itemId) {
    const QString id = idNum.trimmed();
    const QString item = itemId.trimmed();
    const db::Recordset rs = conn().query(
        QStringLiteral(
            "SELECT Amount FROM ("
            "SELECT 0 AS Bill, rowid AS Line, ifnull(Amount, 0) AS Amount FROM Billing.tbBillDailyBill "
            "WHERE IDNum = ? AND ItemID = ? AND RevenueID = 'FD' "
            "UNION ALL "
            "SELECT 1, rowid, ifnull(Amount, 0) FROM Billing.tbBillOPDailyOut "
            "WHERE IDNum = ? AND ItemID = ? AND RevenueID = 'FD') "
            "ORDER BY Bill, Line LIMIT 1"),
        {id, item, id, item}, QStringLiteral("GetDoctorBilledFee"));
    return firstNumber(rs, "Amount");
}

bool SavePaymentAllocation(const QString& idNum, const QString& orNumber, double roomAndBoard, double drugs,
                           double others, double orAmount, double tax, const QString& paymentDate,
                           const QString& employeeCode, const QString& paymentOrder,
                           const QString& apvNumber) {
    try {
        // The amounts go as their plain decimal text, so that the arithmetic noise of the window's
        // sums (300.25000000000006) is not stored with the split.
        conn().call(
            QStringLiteral("Medicare..Medic_UpdatePaymentRoomDrugOthers"),
            {idNum, orNumber, plainNumber(roomAndBoard), plainNumber(drugs), plainNumber(others),
             plainNumber(orAmount), plainNumber(tax), paymentDate, employeeCode, paymentOrder, apvNumber});
        return true;
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, QStringLiteral("Error"), ui::Icon::Critical);
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromLocal8Bit(e.what()), ui::Buttons::Ok, QStringLiteral("Error"),
                   ui::Icon::Critical);
    }
    return false;
}

}  // namespace shared
