#include "Money.h"
#include "platform/db/ClaimDoctors.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/hospital/BillCategory.h"
#include "procedures.h"

namespace shared {

namespace {

// The HMO's share of a claim's charges in one benefit category (admission number, category);
// one row, column HMO, 0 when the claim has no HMO shares there.
db::Recordset Medic_GetHMOAmount(db::Connection& c, const db::Params& args) {
    return c.query(
        QStringLiteral("SELECT ifnull(sum(H.HMO), 0) AS HMO FROM Billing.tbBillHMOChargesDetailed H "
                       "JOIN Build_File.tbcoRevenueCode R ON R.RevenueID = H.RevenueID "
                       "WHERE H.IDNum = ? AND %1 = ?")
            .arg(hospital::billCategoryOfCentreSql()),
        {db::argument(args, 0), db::argument(args, 1)}, QStringLiteral("Medic_GetHMOAmount"));
}

// The discounts the hospital gave on a claim's charges in one benefit category; one row, column
// Discount, 0 when none.
db::Recordset Medic_GetDiscountAmount(db::Connection& c, const db::Params& args) {
    return c.query(
        QStringLiteral("SELECT ifnull(sum(D.Discount), 0) AS Discount FROM Billing.tbBillDiscountDetailed D "
                       "JOIN Build_File.tbcoRevenueCode R ON R.RevenueID = D.RevenueID "
                       "WHERE D.IDNum = ? AND %1 = ?")
            .arg(hospital::billCategoryOfCentreSql()),
        {db::argument(args, 0), db::argument(args, 1)}, QStringLiteral("Medic_GetDiscountAmount"));
}

// Stores how a posted payment splits (admission number, OR number, room and board, drugs,
// others, operating room, tax, payment date "MM/dd/yyyy", employee code, payment order, APV
// number) on the payment it names by claim, OR and order. A payment that is not there is an error:
// the split would otherwise be lost while the clerk is told it was saved.
db::Recordset Medic_UpdatePaymentRoomDrugOthers(db::Connection& c, const db::Params& args) {
    // Amounts are stored rounded to the centavo, so that their totals are exact.
    const auto centavos = [](const db::Params& a, int k) {
        return Money::fromPesos(db::argument(a, k).toDouble()).pesos();
    };
    const QString where = QStringLiteral("Medic_UpdatePaymentRoomDrugOthers");
    const QString dateText = db::argument(args, 7).toText();
    const QDateTime paid = db::parseDateTime(dateText);
    if (!paid.isValid())
        throw db::DbError(QStringLiteral("\"%1\" is not a payment date").arg(dateText), {}, where);
    const QString orderText = db::argument(args, 9).toText().trimmed();
    bool ok = orderText.isEmpty();
    const int order = ok ? 0 : orderText.toInt(&ok);
    if (!ok) throw db::DbError(QStringLiteral("\"%1\" is not a payment order").arg(orderText), {}, where);

    const long long changed = c.execute(
        QStringLiteral(
            "UPDATE Medicare.tbMedPayment SET RoomBoardAmt = ?, DrugAmt = ?, OthersAmt = ?, ORAmt = ?, "
            "Tax = ?, DatePaid = ?, EmployeeID = ?, APVNum = ? "
            "WHERE IDNum = ? AND ORNumber = ? AND ifnull(PaymentOrder, 0) = ?"),
        {centavos(args, 2), centavos(args, 3), centavos(args, 4), centavos(args, 5), centavos(args, 6), paid,
         db::argument(args, 8), db::argument(args, 10), db::argument(args, 0), db::argument(args, 1), order},
        where);
    if (changed == 0)
        throw db::DbError(
            QStringLiteral("Claim %1 has no payment %2 under OR %3 to allocate.")
                .arg(db::argument(args, 0).toText(), QString::number(order), db::argument(args, 1).toText()),
            {}, where);
    return {};
}

// A row when the account is one the hospital charges to a company, HMO or office.
db::Recordset SP_YORB_CheckCompanyAccount(db::Connection& c, const db::Params& args) {
    return c.query(
        QStringLiteral("SELECT AccountNum, Company FROM Build_File.tbcoCompany WHERE AccountNum = ?"),
        {db::argument(args, 0)}, QStringLiteral("SP_YORB_CheckCompanyAccount"));
}

// The doctor's actual fee on a claim (admission number, doctor code), column Amount: the fee
// recorded with the claim's doctor when there is one, otherwise what the hospital billed for the
// doctor (in-patient and out-patient bill). No row when neither has a fee for the doctor.
db::Recordset Medic_GetPF(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("Medic_GetPF");
    db::Recordset recorded =
        c.query(QStringLiteral("SELECT ActualPF AS Amount FROM Medicare.tbMedDoctors "
                               "WHERE IDNum = ? AND DocCode = ? AND ActualPF IS NOT NULL"),
                {db::argument(args, 0), db::argument(args, 1)}, where);
    if (!recorded.isEmpty()) return recorded;
    return c.query(
        QStringLiteral("SELECT Amount FROM (SELECT sum(Amount) AS Amount FROM ("
                       "SELECT Amount FROM Billing.tbBillDailyBill "
                       "WHERE IDNum = ? AND ItemID = ? AND RevenueID = 'FD' UNION ALL "
                       "SELECT Amount FROM Billing.tbBillOPDailyOut "
                       "WHERE IDNum = ? AND ItemID = ? AND RevenueID = 'FD')) WHERE Amount IS NOT NULL"),
        {db::argument(args, 0), db::argument(args, 1), db::argument(args, 0), db::argument(args, 1)}, where);
}

// The insurer's share of the doctor's fee on a claim (admission number, doctor code), column
// Amount; no row when the claim does not have the doctor.
db::Recordset Medic_GetMedicarePF(db::Connection& c, const db::Params& args) {
    return c.query(QStringLiteral("SELECT ifnull(MedicarePF, 0) AS Amount FROM Medicare.tbMedDoctors "
                                  "WHERE IDNum = ? AND DocCode = ?"),
                   {db::argument(args, 0), db::argument(args, 1)}, QStringLiteral("Medic_GetMedicarePF"));
}

// The fee rows of a claim's doctors of one kind (admission number, kind letter "P", "C", "A" ...):
// code, name ("LAST, FIRST MIDDLE"), service and its date, the actual fee, the insurer's share,
// the patient's share as stored (for a row stored without one, the rest of the fee), the doctor's tax number
// and insurer accreditation number. Only the date may be null. A doctor's type is the kind letter followed by
// the doctor's rank within the kind ("P" the first physician, "P2" the second ...), so the rows come by rank,
// then in the order they were entered.
db::Recordset Medic_DoctorInfo(db::Connection& c, const db::Params& args) {
    return c.query(
        QStringLiteral(
            "SELECT D.DocCode AS DocCode, "
            "trim(ifnull(C.LastName, '') || CASE WHEN ifnull(C.FirstName, '') = '' THEN '' "
            "ELSE ', ' || C.FirstName END || CASE WHEN ifnull(C.MiddleName, '') = '' THEN '' "
            "ELSE ' ' || C.MiddleName END) AS DoctorName, "
            "ifnull(D.ServicePerformed, '') AS ServicePerformed, D.DatePerformed AS DatePerformed, "
            "ifnull(D.ActualPF, 0) AS ActualPF, ifnull(D.MedicarePF, 0) AS MedicarePF, "
            "coalesce(D.PatientPF, max(ifnull(D.ActualPF, 0) - ifnull(D.MedicarePF, 0), 0)) AS PatientPF, "
            "ifnull(C.TinNumber, '') AS TinNumber, %1 AS PHICNumber "
            "FROM Medicare.tbMedDoctors D LEFT JOIN Build_File.tbcoDoctor C ON C.DoctorID = D.DocCode "
            "WHERE D.IDNum = ? AND substr(D.DocType, 1, 1) = ? COLLATE NOCASE "
            "AND substr(D.DocType, 2) NOT GLOB '*[^0-9]*' "
            "ORDER BY CAST(ifnull(nullif(substr(D.DocType, 2), ''), '1') AS INTEGER), D.rowid")
            .arg(db::doctorAccreditationSql(QStringLiteral("D"), QStringLiteral("C"))),
        {db::argument(args, 0), db::argument(args, 1)}, QStringLiteral("Medic_DoctorInfo"));
}

}  // namespace

void registerBillingProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Medicare.Medic_GetHMOAmount"), Medic_GetHMOAmount);
    registry.add(QStringLiteral("Medicare.Medic_GetDiscountAmount"), Medic_GetDiscountAmount);
    registry.add(QStringLiteral("Medicare.Medic_UpdatePaymentRoomDrugOthers"),
                 Medic_UpdatePaymentRoomDrugOthers);
    registry.add(QStringLiteral("Patient_Data.SP_YORB_CheckCompanyAccount"), SP_YORB_CheckCompanyAccount);
    registry.add(QStringLiteral("Medicare.Medic_GetPF"), Medic_GetPF);
    registry.add(QStringLiteral("Medicare.Medic_GetMedicarePF"), Medic_GetMedicarePF);
    registry.add(QStringLiteral("Medicare.Medic_DoctorInfo"), Medic_DoctorInfo);
}

}  // namespace shared
