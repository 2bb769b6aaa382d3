// The stored procedures behind the summarized statement of account: the discounts and the HMO or
// company cover a claim's statement deducts, the statement's lines as prepared for one user, and
// the patient's particulars it heads them with.
#include <QDate>
#include <QDateTime>
#include <QMap>
#include <algorithm>

#include "AdmissionSql.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/hospital/BillCategory.h"
#include "procedures.h"
#include "shared/BillingLookups.h"
#include "shared/CaseRateAmounts.h"
#include "shared/Format.h"
#include "shared/Money.h"

namespace reportviewer {

namespace {

// The statement's charge categories in the order it lists them, each with the column of the
// claim's computed insurer share that covers it.
struct SoaCategory {
    const char* name;
    const char* shareColumn;
};
constexpr SoaCategory kSoaCategories[] = {{"Room and Board", "MedRoomBoard"},
                                          {"Drugs and Medicines", "MedDrug"},
                                          {"X-Ray, Laboratory and Others", "MedOthers"},
                                          {"Operating Room", "MedOR"}};

// What a bill line (b, with its revenue code r) counts under on the statement: a charge category,
// "PF:" and the doctor's code for a doctor's fee the hospital billed, or null for what is
// credited to the bill (the insurer's share, receipts), which the statement does not list.
const char* const kSoaLineCategory = R"(
CASE
    WHEN b.RevenueID IN ('SS', 'CP', 'MU', 'PM') THEN NULL
    WHEN b.RevenueID IN ('FD', 'MD') OR ifnull(r.LGRP, '') = 'F' THEN 'PF:' || ifnull(b.ItemID, '')
    ELSE coalesce(%1, 'X-Ray, Laboratory and Others')
END)";

// The statement's category of a bill line: the computation's benefit category of its revenue
// centre (hospital::billCategoryOfCentreSql), so that a charge falls in the same category in the
// computation and on the statement; a line of no category counts with the others.
QString soaLineCategory() {
    return QString::fromLatin1(kSoaLineCategory).arg(hospital::billCategoryNameSql());
}

// Replaces a claim's deductions of one kind by the sums of a billing table's amount column per
// statement category.
void saveSoaDeductions(db::Connection& c, const QString& idNum, const char* kind, const QString& table,
                       const char* amountColumn, const QString& where) {
    c.execute(QStringLiteral("DELETE FROM Medicare.tbMedSOADeduction WHERE IDNum = ? AND Kind = ?"),
              {idNum, QString::fromLatin1(kind)}, where);
    c.execute(QStringLiteral("INSERT INTO Medicare.tbMedSOADeduction (IDNum, Kind, Category, Amount) "
                             "SELECT ?1, ?2, Category, round(sum(Amount), 2) FROM ("
                             "SELECT %1 AS Category, ifnull(b.%2, 0) AS Amount FROM %3 b "
                             "LEFT JOIN Build_File.tbcoRevenueCode r ON r.RevenueID = b.RevenueID "
                             "WHERE b.IDNum = ?1) WHERE Category IS NOT NULL GROUP BY Category "
                             "HAVING round(sum(Amount), 2) <> 0")
                  .arg(soaLineCategory(), QLatin1String(amountColumn), table),
              {idNum, QString::fromLatin1(kind)}, where);
}

// The discounts the billing office gave on a claim's charges, per statement category.
db::Recordset Medic_SaveDiscount(db::Connection& c, const db::Params& args) {
    saveSoaDeductions(c, db::trimmedTextArg(args, 0), "D", QStringLiteral("Billing.tbBillDiscountDetailed"),
                      "Discount", QStringLiteral("Medic_SaveDiscount"));
    return {};
}

// What an HMO or company covers of a claim's charges, per statement category.
db::Recordset Medic_SaveHMO(db::Connection& c, const db::Params& args) {
    saveSoaDeductions(c, db::trimmedTextArg(args, 0), "H", QStringLiteral("Billing.tbBillHMOChargesDetailed"),
                      "HMO", QStringLiteral("Medic_SaveHMO"));
    return {};
}

struct SoaLine {
    int section = 1;
    QString particulars;
    shared::Money actual, phic, discount, hmo;
};

// The claim's statement lines: the four charge categories, then the doctors' fees, each doctor
// on a line of his own or all of them on one.
std::vector<SoaLine> soaLines(db::Connection& c, const QString& idNum, bool eachDoctor,
                              const QString& where) {
    QMap<QString, shared::Money> charges, discounts, cover;
    const db::Recordset billed = c.query(
        QStringLiteral("SELECT Category, round(sum(Amount), 2) AS Amount FROM (SELECT %1 AS Category, "
                       "ifnull(b.Amount, 0) AS Amount FROM %2 b LEFT JOIN Build_File.tbcoRevenueCode r "
                       "ON r.RevenueID = b.RevenueID WHERE b.IDNum = ?) WHERE Category IS NOT NULL "
                       "GROUP BY Category")
            .arg(soaLineCategory(), admission_sql::billTable(idNum)),
        {idNum}, where);
    for (int i = 0; i < billed.recordCount(); ++i)
        charges[billed.at(i, 0).toText()] = shared::Money::fromPesos(billed.at(i, 1).toDouble());
    const db::Recordset deductions = c.query(
        QStringLiteral("SELECT Kind, Category, Amount FROM Medicare.tbMedSOADeduction WHERE IDNum = ?"),
        {idNum}, where);
    for (int i = 0; i < deductions.recordCount(); ++i)
        (deductions.at(i, 0).toText() == QLatin1String("D") ? discounts
                                                            : cover)[deductions.at(i, 1).toText()] =
            shared::Money::fromPesos(deductions.at(i, 2).toDouble());
    // The insurer's share is deducted only where billing posts it (db::claimShareOnBillSql), and
    // the doctors' fees only where they are owed through the hospital (db::hospitalOwedDoctorsFeesSql):
    // the member who files his own claim pays the bill whole, his doctors' fees included.
    const db::Recordset share = c.query(
        QStringLiteral("SELECT MedRoomBoard, MedDrug, MedOthers, MedOR, CASE WHEN %1 THEN 1 ELSE 0 END AS "
                       "OnBill, CASE WHEN %2 THEN 1 ELSE 0 END AS DoctorsOwed FROM Medicare.tbMedActual WHERE IDNum = ?")
            .arg(db::claimShareOnBillSql(QStringLiteral("tbMedActual"), QStringLiteral("tbMedActual")),
                 db::hospitalOwedDoctorsFeesSql(QStringLiteral("tbMedActual"))),
        {idNum}, where);
    const bool shareOnBill = !share.isEmpty() && share[QLatin1String("OnBill")].toBool();
    const bool memberFiles = !share.isEmpty() && !share[QLatin1String("DoctorsOwed")].toBool();

    std::vector<SoaLine> lines;
    for (const SoaCategory& category : kSoaCategories) {
        const QString name = QLatin1String(category.name);
        SoaLine line{1, name, charges.value(name), {}, discounts.value(name), cover.value(name)};
        if (shareOnBill)
            line.phic = shared::Money::fromPesos(share[QLatin1String(category.shareColumn)].toDouble());
        lines.push_back(line);
    }

    const db::Recordset doctors =
        c.query(QStringLiteral(
                    "SELECT d.DocCode, trim(ifnull(k.FirstName, '') || ' ' || "
                    "CASE WHEN ifnull(k.MiddleName, '') = '' THEN '' ELSE substr(k.MiddleName, 1, 1) || '. ' "
                    "END || ifnull(k.LastName, d.DocCode)) AS DoctorName, ifnull(d.ActualPF, 0) AS ActualPF, "
                    "ifnull(d.MedicarePF, 0) AS MedicarePF FROM Medicare.tbMedDoctors d "
                    "LEFT JOIN Build_File.tbcoDoctor k ON k.DoctorID = d.DocCode WHERE d.IDNum = ? "
                    "ORDER BY d.rowid"),
                {idNum}, where);
    SoaLine fees{2, QStringLiteral("Professional Fees"), {}, {}, {}, {}};
    for (int i = 0; i < doctors.recordCount(); ++i) {
        const QString key = QStringLiteral("PF:") + doctors.at(i, 0).toText().trimmed();
        SoaLine line{2,
                     QStringLiteral("Dr. ") + doctors.at(i, 1).toText(),
                     shared::Money::fromPesos(doctors.at(i, 2).toDouble()),
                     memberFiles ? shared::Money{} : shared::Money::fromPesos(doctors.at(i, 3).toDouble()),
                     discounts.value(key),
                     cover.value(key)};
        if (eachDoctor) {
            lines.push_back(line);
        } else {
            fees.actual += line.actual;
            fees.phic += line.phic;
            fees.discount += line.discount;
            fees.hmo += line.hmo;
        }
    }
    if (!eachDoctor && doctors.recordCount() > 0) lines.push_back(fees);
    return lines;
}

// The part of the insurer's share that falls on the first case rate: the share split between
// the first and the second case rate in the proportion of their amounts (all of it on the first
// when there is no second).
shared::Money firstRateShare(shared::Money share, double first, double second) {
    if (second <= 0 || first + second <= 0) return share;
    return shared::Money::fromPesos(shared::roundMoney(share.pesos() * first / (first + second)));
}

void loadSummarizedSoa(db::Connection& c, const db::Params& args, bool split, const QString& where) {
    const QString idNum = db::trimmedTextArg(args, 0);
    const bool eachDoctor = db::trimmedTextArg(args, 2).compare(QLatin1String("N"), Qt::CaseInsensitive) != 0;
    const QString user = db::trimmedTextArg(args, 3);
    double first = 0, second = 0;
    if (split) {
        const db::Recordset rates = c.query(
            QStringLiteral("SELECT %1 AS First, %2 AS Second FROM Medicare.tbMedActual X WHERE IDNum = ?")
                .arg(shared::caseRateAmountSql(QStringLiteral("X"), 0),
                     shared::caseRateAmountSql(QStringLiteral("X"), 1)),
            {idNum}, where);
        if (!rates.isEmpty()) {
            first = rates["First"].toDouble();
            second = rates["Second"].toDouble();
        }
    }
    const std::vector<SoaLine> lines = soaLines(c, idNum, eachDoctor, where);
    db::Transaction t(c);
    c.execute(QStringLiteral("DELETE FROM Billing.tbBillSummarizedSOA WHERE IDNum = ? AND UserID = ?"),
              {idNum, user}, where);
    int lineNum = 0;
    for (const SoaLine& line : lines) {
        const shared::Money phic1 = split ? firstRateShare(line.phic, first, second) : line.phic;
        c.execute(
            QStringLiteral(
                "INSERT INTO Billing.tbBillSummarizedSOA (IDNum, UserID, LineNum, Section, "
                "Particulars, Actual, PHIC, PHIC2, Discount, HMO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {idNum, user, ++lineNum, line.section, line.particulars, line.actual.pesos(), phic1.pesos(),
             (line.phic - phic1).pesos(), line.discount.pesos(), line.hmo.pesos()},
            where);
    }
    t.commit();
}

// Prepares the claim's summarized statement for the user; arguments: admission number, (unused),
// "Y" a line for each doctor or "N" the fees on one line, the user's employee code.
db::Recordset sp_DUMV_LoadSOA(db::Connection& c, const db::Params& args) {
    loadSummarizedSoa(c, args, false, QStringLiteral("sp_DUMV_LoadSOA"));
    return {};
}

// The same with the insurer's share split between the first and the second case rate.
db::Recordset sp_DUMV_LoadSOA_PHIC_SPLIT(db::Connection& c, const db::Params& args) {
    loadSummarizedSoa(c, args, true, QStringLiteral("sp_DUMV_LoadSOA_PHIC_SPLIT"));
    return {};
}

// The patient's particulars of an admission or out-patient visit as the summarized statement heads
// them; no row for a number the hospital does not know. Columns the hospital has no value for
// (the discharge of a patient still confined, the remarks, the credit limit) come back null.
db::Recordset sp_adm_loadoutpatient_phic(db::Connection& c, const db::Params& args) {
    const QString idNum = db::trimmedTextArg(args, 0);
    const bool op = admission_sql::isOutPatient(idNum);
    const QString where = QStringLiteral("sp_adm_loadoutpatient_phic");
    const db::Recordset rs =
        c.query(QStringLiteral(R"(
SELECT s.AccountNum, m.BirthDate, s.AdmDate, s.DcrDate, s.HospNum, %2 AS RoomID,
       %5 AS PatientName,
       ltrim(ifnull(' ' || nullif(trim(m.HouseStreet), ''), '') || ifnull(' ' || nullif(trim(m.Barangay), ''), '') ||
             ifnull(' ' || nullif(trim(m.Town), ''), '') || ifnull(' ' || nullif(trim(m.Province), ''), '')) AS Address,
       k.Company, %3 AS DoctorID,
       (SELECT trim(ifnull(d.FirstName, '') || ' ' || ifnull(d.LastName, '')) FROM Build_File.tbcoDoctor d
         WHERE d.DoctorID = %3) AS Doctor,
       (SELECT ifnull(a.CaseType, e.CaseType) FROM Medicare.tbMedPatient e
          LEFT JOIN Medicare.tbMedActual a ON a.IDNum = e.IDNum WHERE e.IDNum = s.IDNum) AS CaseType,
       %4 AS RoomRate,
       (SELECT f.FooterRemarks FROM Medicare.tbMedFooterRemarks f WHERE f.IDNum = s.IDNum) AS Remarks
%1)")
                    .arg(admission_sql::fromAdmission(idNum),
                         op ? QStringLiteral("'OPD'") : QStringLiteral("s.RoomID"),
                         op ? QStringLiteral("NULL") : QStringLiteral("s.AttendingDoctor1"),
                         admission_sql::lastRoomRate(admission_sql::billTable(idNum)),
                         admission_sql::patientNameSql()),
                {idNum}, where);
    db::Recordset out;
    out.setColumns(
        {QStringLiteral("AccountNum"),  QStringLiteral("Age"),          QStringLiteral("PatientName"),
         QStringLiteral("Address"),     QStringLiteral("Company"),      QStringLiteral("HospNum"),
         QStringLiteral("AdmDate"),     QStringLiteral("DCRDate"),      QStringLiteral("AdmTIME"),
         QStringLiteral("DcrTIME"),     QStringLiteral("Remarks"),      QStringLiteral("creditlimit"),
         QStringLiteral("RoomID"),      QStringLiteral("Room"),         QStringLiteral("RoomRate"),
         QStringLiteral("Doctor"),      QStringLiteral("doctorID1"),    QStringLiteral("CaseType"),
         QStringLiteral("Billingdate"), QStringLiteral("GuarantorName")});
    if (rs.isEmpty()) return out;
    const auto dateOrNull = [](const db::Value& v, const char* pattern) {
        const QDateTime when = db::dateTimeOrInvalid(v);
        return when.isValid() ? db::Value(shared::formatDate(when, QLatin1String(pattern))) : db::Value();
    };
    // Age in whole years on the day of admission.
    db::Value age;
    const QDate born = db::dateTimeOrInvalid(rs["BirthDate"]).date();
    const QDate admitted = db::dateTimeOrInvalid(rs["AdmDate"]).date();
    if (born.isValid() && admitted.isValid()) {
        int years = admitted.year() - born.year();
        if (admitted.month() < born.month() ||
            (admitted.month() == born.month() && admitted.day() < born.day()))
            --years;
        age = db::Value(QString::number(std::max(years, 0)));
    }
    const db::Value rate = rs["RoomRate"];
    out.addRow({rs["AccountNum"],
                age,
                rs["PatientName"],
                rs["Address"],
                rs["Company"],
                rs["HospNum"],
                dateOrNull(rs["AdmDate"], "MM/dd/yyyy"),
                dateOrNull(rs["DcrDate"], "MM/dd/yyyy"),
                dateOrNull(rs["AdmDate"], "hh:mm AM/PM"),
                dateOrNull(rs["DcrDate"], "hh:mm AM/PM"),
                rs["Remarks"],
                db::Value(),
                rs["RoomID"],
                rs["RoomID"],
                rate.isNull() ? db::Value()
                              : db::Value(shared::formatNumber(rate.toDouble(), QStringLiteral("#,##0.00"))),
                rs["Doctor"],
                rs["DoctorID"],
                rs["CaseType"],
                db::Value(shared::formatDate(c.now(), QStringLiteral("MM/dd/yyyy"))),
                rs["Company"]});
    return out;
}

}  // namespace

void registerSOAProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Medicare.Medic_SaveDiscount"), Medic_SaveDiscount);
    registry.add(QStringLiteral("Medicare.Medic_SaveHMO"), Medic_SaveHMO);
    registry.add(QStringLiteral("Billing.sp_DUMV_LoadSOA"), sp_DUMV_LoadSOA);
    registry.add(QStringLiteral("Billing.sp_DUMV_LoadSOA_PHIC_SPLIT"), sp_DUMV_LoadSOA_PHIC_SPLIT);
    registry.add(QStringLiteral("Patient_Data.sp_adm_loadoutpatient_phic"), sp_adm_loadoutpatient_phic);
}

}  // namespace reportviewer
