// The stored procedures that the computation windows read from: the claim's saved choices, its
// doctors' fees, the case rates and their split, the relative unit values, the bill-closing date
// and the patient's earlier confinements.

#include <QDate>
#include <QDateTime>

#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Value.h"
#include "platform/hospital/AdmissionNumber.h"
#include "procedures.h"
#include "shared/AdmissionLookups.h"
#include "shared/CaseRateAmounts.h"
#include "shared/YearStays.h"

namespace computation {

namespace {

// A package id or multiplier argument: "1" stands for an empty side, and so do null and empty.
QString packageArg(const db::Params& args, std::size_t i) {
    const QString text = trimmedTextArg(args, i);
    return text.isEmpty() ? QStringLiteral("1") : text;
}

int multiplierArg(const db::Params& args, std::size_t i) {
    const int n = trimmedTextArg(args, i).toInt();
    return n <= 0 ? 1 : n;
}

// The case-type letter, credit-memo number and operation class the claim was saved with.
db::Recordset Medic_GetMemberCaseType(db::Connection& c, const db::Params& args) {
    return c.query(
        QStringLiteral("SELECT ifnull(A.CaseType, '') AS CaseType, ifnull(M.CMNumber, '') AS CMNumber, "
                       "ifnull(A.OperationType, '') AS OperationType FROM Medicare.tbMedActual A "
                       "LEFT JOIN Medicare.tbMedCM M ON M.IdNum = A.IDNum WHERE A.IDNum = ?"),
        {trimmedTextArg(args, 0)}, QStringLiteral("Medic_GetMemberCaseType"));
}

// The case type of a claim not yet computed, as the claim entry kept it, in the captions' letters
// "A" to "D" (the entry keeps the computation's letters "O", "I", "C", "D").
db::Recordset Medic_GetCaseType(db::Connection& c, const db::Params& args) {
    return c.query(
        QStringLiteral("SELECT CASE CaseType WHEN 'O' THEN 'A' WHEN 'I' THEN 'B' WHEN 'C' THEN 'C' "
                       "WHEN 'D' THEN 'D' ELSE CaseType END AS CaseType FROM (SELECT CaseType, 1 AS k FROM "
                       "Medicare.tbMedPatient WHERE IDNum = ?1 UNION ALL SELECT CaseType, 2 FROM "
                       "Medicare.tbMedActual WHERE IDNum = ?1) WHERE ifnull(CaseType, '') <> '' ORDER BY k "
                       "LIMIT 1"),
        {trimmedTextArg(args, 0)}, QStringLiteral("Medic_GetCaseType"));
}

// The doctors' fee rows of a claim, in the order they were saved.
db::Recordset Medic_GetDoctorPF(db::Connection& c, const db::Params& args) {
    return c.query(
        QStringLiteral(
            "SELECT M.DocCode AS DoctorID, trim(ifnull(D.LastName, '') || ', ' || ifnull(D.FirstName, '') || "
            "' ' || "
            "ifnull(D.MiddleName, '')) AS DoctorName, printf('%.2f', ifnull(M.ActualPF, 0)) AS Amount, "
            "printf('%.2f', ifnull(M.MedicarePF, 0)) AS Medicare, ifnull(M.DocType, '') AS DocType "
            "FROM Medicare.tbMedDoctors M LEFT JOIN Build_File.tbcoDoctor D ON D.DoctorID = M.DocCode "
            "WHERE M.IDNum = ? ORDER BY M.rowid"),
        {trimmedTextArg(args, 0)}, QStringLiteral("Medic_GetDoctorPF"));
}

// The hospital and fee shares of one or two case rates with their multipliers. The whole
// hospital share comes back in MedRoomBoard, which the window spreads over the categories; the
// other category columns are 0. A second case rate is paid at its package's percentages. A package
// the catalogue has since retired is still computed for the claim that holds it: only new picks
// are limited to the active packages.
db::Recordset Medic_CaseRateComputation(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("Medic_CaseRateComputation");
    const QString first = packageArg(args, 0);
    const QString second = packageArg(args, 1);
    double hospital = 0, fee = 0, amount = 0;
    if (first != QLatin1String("1")) {
        const db::Recordset rs = c.query(
            QStringLiteral("SELECT %1 AS Hospital, %2 AS PF, "
                           "ifnull(Amount, 0) AS Amount FROM Medicare.tbMedPackage K WHERE PackageID = ? "
                           "AND isACR = 1")
                .arg(shared::caseRateHospitalShareSql(QStringLiteral("K"), 0),
                     shared::caseRateFeeShareSql(QStringLiteral("K"), 0)),
            {first}, where);
        if (!rs.isEmpty()) {
            const int m = multiplierArg(args, 2);
            hospital += rs[QStringLiteral("Hospital")].toDouble() * m;
            fee += rs[QStringLiteral("PF")].toDouble() * m;
            amount += rs[QStringLiteral("Amount")].toDouble() * m;
        }
    }
    if (second != QLatin1String("1")) {
        const db::Recordset rs = c.query(
            QStringLiteral(
                "SELECT %1 AS Hospital, %2 AS PF FROM Medicare.tbMedPackage K WHERE PackageID = ? AND "
                "isACR = 1")
                .arg(shared::caseRateHospitalShareSql(QStringLiteral("K"), 1),
                     shared::caseRateFeeShareSql(QStringLiteral("K"), 1)),
            {second}, where);
        if (!rs.isEmpty()) {
            const int m = multiplierArg(args, 3);
            hospital += rs[QStringLiteral("Hospital")].toDouble() * m;
            fee += rs[QStringLiteral("PF")].toDouble() * m;
            amount += (rs[QStringLiteral("Hospital")].toDouble() + rs[QStringLiteral("PF")].toDouble()) * m;
        }
    }
    db::Recordset out;
    out.setColumns({QStringLiteral("Amount"), QStringLiteral("PF"), QStringLiteral("MedRoomBoard"),
                    QStringLiteral("MedDrugs"), QStringLiteral("MedOthers"), QStringLiteral("MedOR")});
    out.addRow({amount, fee, hospital, 0.0, 0.0, 0.0});
    return out;
}

// The claim's total insurer deduction and the insurer's share of its doctors' fees.
db::Recordset Medic_GetDeductionAndPF(db::Connection& c, const db::Params& args) {
    return c.query(
        QStringLiteral(
            "SELECT ifnull((SELECT ifnull(MedRoomBoard, 0) + ifnull(MedDrug, 0) + ifnull(MedOthers, 0) + "
            "ifnull(MedOR, 0) FROM Medicare.tbMedActual WHERE IDNum = ?1), 0) AS TotalMedicare, "
            "ifnull((SELECT sum(ifnull(MedicarePF, 0)) FROM Medicare.tbMedDoctors WHERE IDNum = ?1), 0) "
            "AS TotalPF"),
        {trimmedTextArg(args, 0)}, QStringLiteral("Medic_GetDeductionAndPF"));
}

// The date the patient's bill was closed (null while open) and the server's date.
db::Recordset Medic_GetBillingDateAndSysDate(db::Connection& c, const db::Params& args) {
    const QString idNum = trimmedTextArg(args, 0);
    const bool inPatient = hospital::isAdmissionNumber(idNum);
    return c.query(
        QStringLiteral(
            "SELECT BillingDate AS Billingdate, ? AS ServerDate FROM Patient_Data.%1 WHERE IDNum = ?")
            .arg(inPatient ? QStringLiteral("tbPatient") : QStringLiteral("tbOutPatient")),
        {db::isoDateTime(c.now()), idNum}, QStringLiteral("Medic_GetBillingDateAndSysDate"));
}

// Days from the end of the patient's previous admission (the discharge its claim shows) to the
// start of this one.
db::Recordset Medic_GetConfinedDaysDiffer(db::Connection& c, const db::Params& args) {
    db::Params params{trimmedTextArg(args, 0), trimmedTextArg(args, 1)};
    const db::Params site = shared::claimDischargeParams();
    params.insert(params.end(), site.begin(), site.end());
    return c.query(
        QStringLiteral(
            "SELECT CAST(julianday(date(B.AdmDate)) - julianday(date(ifnull(%1, P.AdmDate))) AS "
            "INTEGER) "
            "AS DaysDiffer FROM Patient_Data.tbPatient B JOIN Patient_Data.tbPatient P "
            "ON P.HospNum = B.HospNum AND P.AdmDate < B.AdmDate "
            "LEFT JOIN Medicare.tbMedPatient M ON M.IDNum = P.IDNum WHERE B.HospNum = ?1 AND B.IDNum = ?2 "
            "ORDER BY P.AdmDate DESC LIMIT 1")
            .arg(shared::claimDischargeRuleSql(QStringLiteral("M"), QStringLiteral("P"), 3)),
        params, QStringLiteral("Medic_GetConfinedDaysDiffer"));
}

// The confinements of this year (from the first of January of the server's year) that a filter
// picks, as the year's consumed days count them, in the eight columns of the benefit list.
db::Recordset benefitConfinementsThisYear(db::Connection& c, const QString& filter, const db::Params& filterArgs,
                                          const QString& leaveOut, const QString& where) {
    const QDateTime now = c.now();
    return shared::yearStays(c, filter, filterArgs,
                             db::isoDateTime(QDateTime(QDate(now.date().year(), 1, 1), QTime(0, 0))), leaveOut,
                             where);
}

// The patient's confinements of this year counted against the allowance the claim in hand draws
// on, as the year's count of the computation reads them (a purged claim's stay too), with the
// benefits used in each (hospital number, the claim in hand left out): IDNum, Confinement, Room,
// Drugs, Others, OR, Days. Given the third argument, whether the patient is the member, the same
// confinements in the eight columns of the benefit list (the hospital number first); a patient's
// own confinements are the same whether he is the member or a dependent.
db::Recordset Medic_GetBenefitsList(db::Connection& c, const db::Params& args) {
    // The claim in hand draws on one allowance, OWWA's or the insurer's own: the list holds the
    // confinements counted against that one, as the year's count of the computation reads it.
    const QString filter = QStringLiteral("S.HospNum = ?8 AND ") + shared::claimAllowanceFilter();
    if (args.size() >= 3)
        return benefitConfinementsThisYear(c, filter, {trimmedTextArg(args, 0)}, trimmedTextArg(args, 1),
                                           QStringLiteral("Medic_GetBenefitsList"));
    const QDateTime now = c.now();
    return shared::yearStaysOfPatient(c, filter, {trimmedTextArg(args, 0)},
                                      db::isoDateTime(QDateTime(QDate(now.date().year(), 1, 1), QTime(0, 0))),
                                      trimmedTextArg(args, 1), false, QStringLiteral("Medic_GetBenefitsList"));
}

// The confinements of this year of a member's dependents other than the patient (member number,
// the patient's hospital number, 0): the claims that name the member on their header or on their
// Form 1, without the member's own, in the eight columns of the benefit list: those counted against
// the insurer's own allowance the dependants share (OWWA claims have their own). No member number,
// no rows.
db::Recordset Medic_GetOtherBenefitsList(db::Connection& c, const db::Params& args) {
    return benefitConfinementsThisYear(
        c,
        QStringLiteral("?8 <> '' AND (S.MemberNumber = ?8 OR S.Form1MemberNumber = ?8) AND S.HospNum <> ?9 "
                       "AND %1 AND NOT EXISTS (SELECT 1 FROM Medicare.tbAdmPHICTable T WHERE T.PHICCode = "
                       "S.MedicareType AND T.Member = 1)")
            .arg(shared::allowanceFilter(false)),
        {trimmedTextArg(args, 0), trimmedTextArg(args, 1)}, QString(), QStringLiteral("Medic_GetOtherBenefitsList"));
}

// The insurer's fee for a relative unit value: the value times the fee of a unit of its band in
// a table of unit fees.
db::Recordset rvuAmount(db::Connection& c, const db::Params& args, const QString& table,
                        const QString& where) {
    bool ok = false;
    const double ruv = trimmedTextArg(args, 0).toDouble(&ok);
    if (!ok) return db::Recordset({QStringLiteral("Amount")}, {});
    return c.query(QStringLiteral("SELECT ? * AmountPerUnit AS Amount FROM Medicare.%1 "
                                  "WHERE ? BETWEEN FromRUV AND ToRUV ORDER BY FromRUV LIMIT 1")
                       .arg(table),
                   {ruv, ruv}, where);
}

// The fees of the second generation and the case rates.
db::Recordset Medic_GetNewRVUPts(db::Connection& c, const db::Params& args) {
    return rvuAmount(c, args, QStringLiteral("tbMedRVURates"), QStringLiteral("Medic_GetNewRVUPts"));
}

// The first generation's fees.
db::Recordset Medic_GetRVUPts(db::Connection& c, const db::Params& args) {
    return rvuAmount(c, args, QStringLiteral("tbMedOldRVURates"), QStringLiteral("Medic_GetRVUPts"));
}

// The RVS code and relative unit value the database proposes for a claim: those of its saved
// computation when it has one, else the relative value scale's unit of the RVS code entered with
// the claim, or of the code its first case rate was found by.
db::Recordset Medic_GetAutomaticRUVPoint(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("Medic_GetAutomaticRUVPoint");
    const QString idNum = trimmedTextArg(args, 0);
    db::Recordset saved =
        c.query(QStringLiteral("SELECT RVS AS code, RUV AS Unit FROM Medicare.tbMedActual "
                               "WHERE IDNum = ? AND ifnull(RVS, '') <> '' AND ifnull(RUV, 0) > 0"),
                {idNum}, where);
    if (!saved.isEmpty()) return saved;
    return c.query(
        QStringLiteral(
            "SELECT R.Node_Key AS code, coalesce(R.NewUnit, R.Unit) AS Unit FROM Medicare.tbMedRVS R "
            "WHERE R.NodeLevel = 2 AND R.Node_Key IN ((SELECT RVS FROM Medicare.tbMedPatient "
            "WHERE IDNum = ?1), (SELECT FirstICDRVS FROM Medicare.tbMedActual WHERE IDNum = ?1)) "
            "AND coalesce(R.NewUnit, R.Unit) > 0 ORDER BY R.Node_Key = (SELECT RVS FROM "
            "Medicare.tbMedPatient WHERE IDNum = ?1) DESC LIMIT 1"),
        {idNum}, where);
}

// The patient's unpaid balance on the bill and the bill's account number.
db::Recordset Medic_ComputeAccounts(db::Connection& c, const db::Params& args) {
    const QString idNum = trimmedTextArg(args, 0);
    const bool inPatient = hospital::isAdmissionNumber(idNum);
    return c.query(
        QStringLiteral(
            "SELECT (SELECT ifnull(sum(Amount), 0) FROM Billing.%1 WHERE IDNum = P.IDNum) AS Amount, "
            "ifnull(P.AccountNum, '') AS AccountNum FROM Patient_Data.%2 P WHERE P.IDNum = ?")
            .arg(inPatient ? QStringLiteral("tbBillDailyBill") : QStringLiteral("tbBillOPDailyOut"),
                 inPatient ? QStringLiteral("tbPatient") : QStringLiteral("tbOutPatient")),
        {idNum}, QStringLiteral("Medic_ComputeAccounts"));
}

}  // namespace

void registerLookupProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Medicare.Medic_GetMemberCaseType"), Medic_GetMemberCaseType);
    registry.add(QStringLiteral("Medicare.Medic_GetCaseType"), Medic_GetCaseType);
    registry.add(QStringLiteral("Medicare.Medic_GetDoctorPF"), Medic_GetDoctorPF);
    registry.add(QStringLiteral("Medicare.Medic_CaseRateComputation"), Medic_CaseRateComputation);
    registry.add(QStringLiteral("Medicare.Medic_GetDeductionAndPF"), Medic_GetDeductionAndPF);
    registry.add(QStringLiteral("Medicare.Medic_GetBillingDateAndSysDate"), Medic_GetBillingDateAndSysDate);
    registry.add(QStringLiteral("Medicare.Medic_GetConfinedDaysDiffer"), Medic_GetConfinedDaysDiffer);
    registry.add(QStringLiteral("Medicare.Medic_GetBenefitsList"), Medic_GetBenefitsList);
    registry.add(QStringLiteral("Medicare.Medic_GetOtherBenefitsList"), Medic_GetOtherBenefitsList);
    registry.add(QStringLiteral("Medicare.Medic_GetNewRVUPts"), Medic_GetNewRVUPts);
    registry.add(QStringLiteral("Medicare.Medic_GetRVUPts"), Medic_GetRVUPts);
    registry.add(QStringLiteral("Medicare.Medic_GetAutomaticRUVPoint"), Medic_GetAutomaticRUVPoint);
    registry.add(QStringLiteral("Medicare.Medic_ComputeAccounts"), Medic_ComputeAccounts);
}

void registerProcedures(db::ProcedureRegistry& registry) {
    registerLookupProcedures(registry);
    registerSaveProcedures(registry);
    registerOutPatientProcedures(registry);
    registerAllocationProcedures(registry);
}

}  // namespace computation
