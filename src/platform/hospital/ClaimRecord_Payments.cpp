// The claim record's payment follow-up: the claim's tags, its date, and its insurer payments.

#include <cmath>

#include "ClaimRecord.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/DbError.h"

namespace hospital {

namespace {

QString fullNameOf(const QString& last, const QString& first, const QString& middle) {
    // The outer trim removes the blank left by a missing middle name: "Cruz", "Ana" and "" give
    // "Cruz, Ana".
    return (last.trimmed() + QStringLiteral(", ") + first.trimmed() + u' ' + middle.trimmed()).trimmed();
}

// Pesos to whole centavos, halves away from zero, as the program's money rounds them (the value
// is first taken to 15 significant digits, so 2.675 is 268 centavos).
long long centavosOf(double pesos) {
    // As a double, 1.005 * 100 falls just under 100.5 and would round to 100; taken to 15 digits
    // it is 100.5 again and rounds to 101.
    return std::llround(QString::number(pesos * 100.0, 'g', 15).toDouble());
}

}  // namespace

QString ClaimMember::MemberName() const {
    // A middle name alone does not make a name; without this test blank parts would yield a lone
    // comma.
    if (LastName.trimmed().isEmpty() && FirstName.trimmed().isEmpty()) return {};
    return fullNameOf(LastName, FirstName, MiddleName);
}

double ClaimAmountSet::TotalHospitalClaim() const {
    // Each part is rounded before the sum, so the total agrees with the four amounts as shown in
    // centavos.
    return static_cast<double>(centavosOf(HospitalClaimRoomAndBoard) + centavosOf(HospitalClaimDrugs) +
                               centavosOf(HospitalClaimOthers) + centavosOf(HospitalClaimOperatingRoom)) /
           100.0;
}

void ClaimRecord::clearFollowUp() {
    PatientName.clear();
    ClaimDate = {};
    IsDenied = false;
    IsRefunded = false;
    RefundDate = {};
    Payments.Clear();
}

void ClaimRecord::loadFollowUp(const QString& idNum) {
    // This stays as the name when the claim has no row in the table below.
    PatientName = fullNameOf(LastName, FirstName, MiddleName);
    // The name the follow-up windows show is the one every list, report and form gives the claim;
    // the name boxes above fill a header's missing parts from the patient file one by one.
    const db::Recordset rs = db().query(
        QStringLiteral(
            "SELECT DateSaved, ifnull(isDenied, 0) AS isDenied, ifnull(isRefunded, 0) AS isRefunded, "
            "RefundDate, %1 AS PatientName FROM Medicare.tbMedPatient H WHERE IDNum = ?")
            .arg(db::claimPatientNameSql(QStringLiteral("H"))),
        {idNum}, QStringLiteral("ClaimRecord.Load"));
    if (!rs.isEmpty()) {
        PatientName = rs[QStringLiteral("PatientName")].toText();
        ClaimDate = db::dateTimeOrInvalid(rs[QStringLiteral("DateSaved")]);
        IsDenied = rs[QStringLiteral("isDenied")].toInt() != 0;
        IsRefunded = rs[QStringLiteral("isRefunded")].toInt() != 0;
        RefundDate = db::dateTimeOrInvalid(rs[QStringLiteral("RefundDate")]);
    }
    // Runs even when no claim row was found, so payments of a previously loaded claim do not
    // remain.
    Payments.Load(idNum);
}

void ClaimPayments::Load(const QString& idNum) {
    // Rows are appended below, so without this a second load would list each payment twice.
    Clear();
    db::Connection& c = owner_.db();
    const QString where = QStringLiteral("ClaimRecord.Payments.Load");
    const db::Recordset total = c.query(
        QStringLiteral("SELECT ifnull(sum(%1), 0) AS Centavos FROM Medicare.tbMedPayment P WHERE IDNum = ?")
            .arg(db::paymentCreditCentavosSql(QStringLiteral("P"))),
        {idNum.trimmed()}, where);
    // The total is summed from the credit expression while the rows below use the cash expression,
    // so it need not equal the sum of the listed amounts.
    TotalPaid = total.isEmpty() ? 0.0 : std::llround(total[QStringLiteral("Centavos")].toDouble()) / 100.0;
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT ifnull(ORNumber, '') AS ORNumber, DatePaid, %1 / 100.0 AS Amount, "
                       "ifnull(PaymentOrder, 0) AS PaymentOrder FROM Medicare.tbMedPayment P WHERE IDNum = ? "
                       "ORDER BY DatePaid, ORNumber, ifnull(PaymentOrder, 0), rowid")
            .arg(db::paymentCashCentavosSql(QStringLiteral("P"))),
        {idNum.trimmed()}, where);
    for (int r = 0; r < rs.recordCount(); ++r) {
        // The SQL divides by 100.0, and rounding to centavos again removes any fraction left by
        // that division.
        Items.append({rs.at(r, "ORNumber").toText(), db::dateTimeOrInvalid(rs.at(r, "DatePaid")),
                      centavosOf(rs.at(r, "Amount").toDouble()) / 100.0, rs.at(r, "PaymentOrder").toInt()});
    }
}

int ClaimPayments::AddPayment(const QString& idNum, double amount, const QDateTime& datePaid,
                              const QString& orNumber, const QString& employeeCode) {
    const QString id = idNum.trimmed();
    const QString number = orNumber.trimmed();
    if (id.isEmpty()) throw db::DbError(QStringLiteral("A payment needs the claim's admission number"));
    if (number.isEmpty()) throw db::DbError(QStringLiteral("A payment needs an OR number"));
    db::Connection& c = owner_.db();
    const QString where = QStringLiteral("ClaimRecord.Payments.AddPayment");
    // Taking the next order number and inserting the row belong to one transaction; the number is
    // only good as long as no other row for this claim and OR number comes between.
    db::Transaction t(c);
    // Payments under one OR number are counted per claim: the first gets 1, and after 1 and 2
    // comes 3. An aggregate without GROUP BY gives one row even when nothing matches, so at(0, 0)
    // needs no check for an empty result.
    const int order =
        c.query(QStringLiteral("SELECT ifnull(max(ifnull(PaymentOrder, 0)), 0) + 1 AS NextOrder "
                               "FROM Medicare.tbMedPayment WHERE IDNum = ? AND ORNumber = ?"),
                {id, number}, where)
            .at(0, 0)
            .toInt();
    // The amount is stored in whole centavos, and an invalid date is passed as an empty value
    // rather than refused.
    c.execute(
        QStringLiteral("INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, DatePaid, "
                       "Tax, EmployeeID) VALUES (?, ?, ?, ?, ?, 0, ?)"),
        {id, number, order, centavosOf(amount) / 100.0,
         datePaid.isValid() ? db::Value(datePaid) : db::Value(), employeeCode.trimmed()},
        where);
    t.commit();
    // Items and TotalPaid are not touched here; Load has to run again before they include the new
    // payment.
    return order;
}

}  // namespace hospital
