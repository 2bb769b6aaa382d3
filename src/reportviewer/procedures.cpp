// The stored procedures behind the claim statements and claim parts.
#include "procedures.h"

#include <QDateTime>
#include <QList>

#include "platform/db/ClaimDoctors.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/hospital/AdmissionNumber.h"
#include "platform/hospital/BillCategory.h"
#include "procedures_logbooks.h"
#include "shared/ClaimCaseRates.h"
#include "shared/ClaimLookups.h"

namespace reportviewer {

namespace {

// The summary line a bill line counts under: the computation's benefit category of its revenue
// centre (hospital::billCategoryNameSql), the doctors' fees apart, a line of no category among
// the other charges. Receipts and the insurer's share ('SS') are payments, not charges, and stay
// off the statement.
const char* kChargeLines = R"(
INSERT INTO Medicare.tbMedChargesWork
    (IDNum, UserID, LineNo, TransDate, RefNum, RevenueID, RevenueName, ChargeGroup, ItemID, Quantity, Amount,
     Particulars)
SELECT ?, ?, row_number() OVER (ORDER BY b.TransDate, b.RefNum, b.rowid),
       b.TransDate, b.RefNum, b.RevenueID, ifnull(r.ItemName, b.RevenueID),
       CASE WHEN r.LGRP = 'F' THEN 'Professional Fees' ELSE coalesce(%2, 'Other Charges') END,
       b.ItemID, ifnull(b.Quantity, 1), ifnull(b.Amount, 0), %3
FROM %1 b LEFT JOIN Build_File.tbcoRevenueCode r ON r.RevenueID = b.RevenueID
WHERE b.IDNum = ? AND b.RevenueID NOT IN ('SS', 'CP', 'MU', 'PM')
)";

// A claim's admission and discharge as every other reader of them reads them (its Form II, the
// lists, the eClaims file): the claim's own dates where it keeps real ones, else the hospital's
// admission or visit; a direct filer's are on the claim. One row, its dates NULL where none is known.
db::Recordset claimStay(db::Connection& c, const QString& idNum, const QString& where) {
    return c.query(
        QStringLiteral("SELECT %1 AS AdmDate, %2 AS DcrDate FROM (SELECT K.IDNum, P.AdmDate, P.DcrDate "
                       "FROM (SELECT ? AS IDNum) K LEFT JOIN Medicare.tbMedPatient P ON P.IDNum = "
                       "K.IDNum) H")
            .arg(db::claimAdmissionSql(QStringLiteral("H")), db::claimDischargeSql(QStringLiteral("H"))),
        {idNum}, where);
}

// Empties the user's statement lines of one claim.
db::Recordset Medic_ChargesClearTable(db::Connection& c, const db::Params& args) {
    c.execute(QStringLiteral("DELETE FROM Medicare.tbMedChargesWork WHERE IDNum = ? AND UserID = ?"),
              {textArg(args, 0).trimmed(), textArg(args, 1).trimmed()},
              QStringLiteral("Medic_ChargesClearTable"));
    return {};
}

// Copies the claim's bill lines into the user's statement lines, replacing any left from before.
db::Recordset fillCharges(db::Connection& c, const db::Params& args, const QString& billTable,
                          const QString& where) {
    const QString idNum = textArg(args, 0).trimmed();
    const QString user = textArg(args, 1).trimmed();
    db::Transaction t(c);
    c.execute(QStringLiteral("DELETE FROM Medicare.tbMedChargesWork WHERE IDNum = ? AND UserID = ?"),
              {idNum, user}, where);
    c.execute(
        QString::fromLatin1(kChargeLines)
            .arg(billTable, hospital::billCategoryNameSql(), hospital::billItemNameSql(QStringLiteral("b"))),
        {idNum, user, idNum}, where);
    t.commit();
    return {};
}

// In-patient admissions: the lines of the in-patient bill. The computation windows print an
// emergency-room registration's charges through it too: a number that is no admission's takes
// the lines of the out-patient bill.
db::Recordset Medic_ChargesPatient(db::Connection& c, const db::Params& args) {
    const bool admission = hospital::isAdmissionNumber(textArg(args, 0).trimmed());
    return fillCharges(
        c, args,
        admission ? QStringLiteral("Billing.tbBillDailyBill") : QStringLiteral("Billing.tbBillOPDailyOut"),
        QStringLiteral("Medic_ChargesPatient"));
}

// Out-patient visits: the lines of the out-patient bill.
db::Recordset Medic_ChargesPatientOP(db::Connection& c, const db::Params& args) {
    return fillCharges(c, args, QStringLiteral("Billing.tbBillOPDailyOut"),
                       QStringLiteral("Medic_ChargesPatientOP"));
}

// The confinement information some sites print on the claim parts: the confinement as its
// length in days ("3 day(s)"; empty while the patient is still confined), the company account
// the bill is charged to, and the admission and discharge date-times. One row, or none when the
// admission number is unknown.
db::Recordset MedicRep_AddInfo_Part34(db::Connection& c, const db::Params& args) {
    const QString idNum = textArg(args, 0).trimmed();
    const QString table = idNum.endsWith(QLatin1Char('B'), Qt::CaseInsensitive)
                              ? QStringLiteral("Patient_Data.tbOutPatient")
                              : QStringLiteral("Patient_Data.tbPatient");
    const db::Recordset rs =
        c.query(QStringLiteral("SELECT AdmDate, DcrDate, AccountNum FROM %1 WHERE IDNum = ?").arg(table),
                {idNum}, QStringLiteral("MedicRep_AddInfo_Part34"));
    db::Recordset out;
    out.setColumns({QStringLiteral("Confinement"), QStringLiteral("AccountNumber"), QStringLiteral("AdmDate"),
                    QStringLiteral("DCRDate")});
    if (rs.isEmpty()) return out;
    const db::Recordset stay = claimStay(c, idNum, QStringLiteral("MedicRep_AddInfo_Part34"));
    const QDateTime admitted = stay["AdmDate"].toDateTime();
    const QDateTime discharged = stay["DcrDate"].toDateTime();
    db::Value confinement;
    if (admitted.isValid() && discharged.isValid()) {
        // A same-day discharge still counts as one day of confinement.
        const qint64 days = std::max<qint64>(1, admitted.date().daysTo(discharged.date()));
        confinement = QStringLiteral("%1 day(s)").arg(days);
    }
    out.addRow({confinement, rs["AccountNum"], stay["AdmDate"], stay["DcrDate"]});
    return out;
}

// The statement of charges of one claim as the user's work table holds it: the patient's
// particulars on every row, one row per charge line, or one row with no line when the work table
// is empty for the claim. No row for an unknown admission number. The lines of one department
// come together (departments in the order first billed, lines as billed within each), so that
// each department prints once with one subtotal however its lines fell among the others.
db::Recordset MedicRep_Charges(db::Connection& c, const db::Params& args) {
    const QString idNum = textArg(args, 0).trimmed();
    const QString user = textArg(args, 1).trimmed();
    return c.query(QStringLiteral(R"(
WITH stay AS (
    SELECT IDNum, HospNum, AdmDate, DcrDate, RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?
    UNION ALL
    SELECT IDNum, HospNum, AdmDate, DcrDate, 'OPD' FROM Patient_Data.tbOutPatient WHERE IDNum = ?
)
SELECT s.IDNum, s.HospNum, s.RoomID, s.AdmDate, s.DcrDate,
       trim(ifnull(m.LastName, '') || ', ' || ifnull(m.FirstName, '') || ' ' || ifnull(m.MiddleName, '')) AS PatientName,
       w.LineNo, w.TransDate, w.RefNum, w.RevenueID, w.RevenueName, w.ChargeGroup, w.ItemID, w.Quantity, w.Amount,
       coalesce(nullif(trim(w.Particulars), ''), w.ItemID) AS Particulars
FROM stay s
LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = s.HospNum
LEFT JOIN Medicare.tbMedChargesWork w ON w.IDNum = s.IDNum AND w.UserID = ?
ORDER BY min(w.LineNo) OVER (PARTITION BY w.RevenueName), w.LineNo)"),
                   {idNum, idNum, user}, QStringLiteral("MedicRep_Charges"));
}

QString doctorRole(const QString& docType) {
    const QString kind = docType.trimmed().toUpper().left(1);
    if (kind == QLatin1String("P")) return QStringLiteral("Physician");
    if (kind == QLatin1String("S")) return QStringLiteral("Surgeon");
    if (kind == QLatin1String("A")) return QStringLiteral("Anesthesiologist");
    if (kind == QLatin1String("C")) return QStringLiteral("Cardiologist");
    return QStringLiteral("Other");
}

// The two tables of the claim parts that go with claim Form II: section 1, the hospital charges
// of the confinement by benefit category (the actual charges and the insurer's share the claim
// was computed with); section 2, the professional fees of the claim's doctors (actual fee and the
// insurer's share). Each row also carries the admission and discharge date-times.
db::Recordset MedicRep_ClaimParts(db::Connection& c, const db::Params& args) {
    const QString idNum = textArg(args, 0).trimmed();
    const bool outPatient = idNum.endsWith(QLatin1Char('B'), Qt::CaseInsensitive);
    const QString where = QStringLiteral("MedicRep_ClaimParts");
    const db::Recordset stay = claimStay(c, idNum, where);
    const db::Value admitted = stay["AdmDate"];
    const db::Value discharged = stay["DcrDate"];

    double actual[5] = {0, 0, 0, 0, 0};
    // The actual charges the computation saved (a direct filer's, who has no bill, are typed in),
    // so that they stand beside the benefits computed from them even when the bill changed later.
    const db::Recordset saved = c.query(QStringLiteral(R"(
SELECT ifnull(ActualRoomBoard, 0) AS RoomBoard, ifnull(ActualDrug, 0) AS Drug,
       ifnull(ActualOthers, 0) AS Others, ifnull(ActualOR, 0) AS OperatingRoom
FROM Medicare.tbMedClaim
WHERE IDNum = ? AND coalesce(ActualRoomBoard, ActualDrug, ActualOthers, ActualOR) IS NOT NULL)"),
                                        {idNum}, where);
    if (!saved.isEmpty()) {
        actual[1] = saved["RoomBoard"].toDouble();
        actual[2] = saved["Drug"].toDouble();
        actual[3] = saved["Others"].toDouble();
        actual[4] = saved["OperatingRoom"].toDouble();
    } else {
        // A claim not computed yet: its bill by benefit category; professional fees and payments
        // are not hospital charges.
        const db::Recordset billed = c.query(QStringLiteral(R"(
SELECT CAST(coalesce(%2, '3') AS INTEGER) AS Category, sum(ifnull(b.Amount, 0)) AS Actual
FROM %1 b LEFT JOIN Build_File.tbcoRevenueCode r ON r.RevenueID = b.RevenueID
WHERE b.IDNum = ? AND b.RevenueID NOT IN ('SS', 'CP', 'MU', 'PM') AND ifnull(r.LGRP, '') <> 'F'
GROUP BY Category)")
                                                 .arg(outPatient ? QStringLiteral("Billing.tbBillOPDailyOut")
                                                                 : QStringLiteral("Billing.tbBillDailyBill"),
                                                      hospital::billCategoryOfCentreSql()),
                                             {idNum}, where);
        for (int i = 0; i < billed.recordCount(); ++i) {
            const int category = billed.at(i, "Category").toInt();
            if (category >= 1 && category <= 4) actual[category] = billed.at(i, "Actual").toDouble();
        }
    }
    // The insurer's share of each charge: a direct filer asks the hospital-claim lines its clerk
    // typed (as its Form II, its payment list and its eClaims file read them), any other claim its
    // computation's shares.
    const bool directFiler = idNum.endsWith(QLatin1Char('D'), Qt::CaseInsensitive);
    const db::Recordset shares = c.query(
        directFiler
            ? QStringLiteral(
                  "SELECT coalesce(C.HospitalClaimRoomBoard, X.MedRoomBoard) AS MedRoomBoard, "
                  "coalesce(C.HospitalClaimDrug, X.MedDrug) AS MedDrug, coalesce(C.HospitalClaimOthers, "
                  "X.MedOthers) AS MedOthers, coalesce(C.HospitalClaimOR, X.MedOR) AS MedOR FROM (SELECT ? AS "
                  "IDNum) K LEFT JOIN Medicare.tbMedClaim C ON C.IDNum = K.IDNum LEFT JOIN Medicare.tbMedActual X "
                  "ON X.IDNum = K.IDNum WHERE C.IDNum IS NOT NULL OR X.IDNum IS NOT NULL")
            : QStringLiteral(
                  "SELECT MedRoomBoard, MedDrug, MedOthers, MedOR FROM Medicare.tbMedActual WHERE IDNum = ?"),
        {idNum}, where);
    const auto share = [&shares](const char* column) {
        return shares.isEmpty() ? 0.0 : shares[column].toDouble();
    };
    const double benefit[5] = {0, share("MedRoomBoard"), share("MedDrug"), share("MedOthers"),
                               share("MedOR")};
    static const char* kCategories[5] = {"", "Room and Board", "Drugs and Medicines",
                                         "X-Ray, Laboratory and Others", "Operating Room"};

    db::Recordset out;
    out.setColumns({QStringLiteral("Section"), QStringLiteral("Line"), QStringLiteral("Description"),
                    QStringLiteral("Role"), QStringLiteral("Accreditation"), QStringLiteral("Actual"),
                    QStringLiteral("Benefit"), QStringLiteral("AdmDate"), QStringLiteral("DcrDate")});
    for (int i = 1; i <= 4; ++i)
        out.addRow({1, i, QString::fromLatin1(kCategories[i]), db::Value(), db::Value(), actual[i],
                    benefit[i], admitted, discharged});

    const db::Recordset doctors = c.query(QStringLiteral(R"(
SELECT d.DocType, ifnull(d.ActualPF, 0) AS ActualPF, ifnull(d.MedicarePF, 0) AS MedicarePF,
       trim(ifnull(c.FirstName, '') || ' ' || CASE WHEN ifnull(c.MiddleName, '') = '' THEN ''
            ELSE substr(c.MiddleName, 1, 1) || '. ' END || ifnull(c.LastName, d.DocCode)) AS DoctorName,
       %1 AS DodaRuzudeNum
FROM Medicare.tbMedDoctors d LEFT JOIN Build_File.tbcoDoctor c ON c.DoctorID = d.DocCode
WHERE d.IDNum = ? ORDER BY d.rowid)").arg(db::doctorAccreditationSql(QStringLiteral("d"), QStringLiteral("c"))),
                                          {idNum}, where);
    for (int i = 0; i < doctors.recordCount(); ++i)
        out.addRow({2, i + 1, doctors.at(i, "DoctorName"), doctorRole(doctors.at(i, "DocType").toText()),
                    doctors.at(i, "DodaRuzudeNum"), doctors.at(i, "ActualPF"), doctors.at(i, "MedicarePF"),
                    admitted, discharged});
    return out;
}

// Parts III and IV of a case-rate claim, from its saved computation. Every row carries the
// patient's particulars and the confinement dates. Section 1: the first and second case rates
// (code, description and amount; a case rate not chosen is left out). Only a hospital claim's
// save keeps the amounts; otherwise they are the packages' as the catalogue prices them: the
// whole case rate for the first, the hospital and professional-fee percentages of a second case
// rate for the second, each times its multiplier. Section 2: the hospital's
// bill per benefit category beside the insurer's share of it. Section 3: the doctors printed on
// this copy of the form, the claim's doctors being numbered 1, 2, ... in the order the claim lists
// them and the copy naming the numbers of its physician, surgeon and anaesthesiologist places;
// each with the actual fee and the insurer's share.
db::Recordset MedicRep_Part34ACR(db::Connection& c, const db::Params& args) {
    const QString idNum = textArg(args, 0).trimmed();
    const QString where = QStringLiteral("MedicRep_Part34ACR");
    QList<int> positions;
    for (std::size_t i = 1; i <= 3; ++i) {
        bool ok = false;
        const int position = textArg(args, i).trimmed().toInt(&ok);
        if (ok && position > 0) positions.push_back(position);
    }
    const QString stayTable =
        idNum.endsWith(QLatin1Char('D'), Qt::CaseInsensitive)   ? QStringLiteral("Medicare.tbMedPatient")
        : idNum.endsWith(QLatin1Char('B'), Qt::CaseInsensitive) ? QStringLiteral("Patient_Data.tbOutPatient")
                                                                : QStringLiteral("Patient_Data.tbPatient");
    const QString room = stayTable == QLatin1String("Patient_Data.tbPatient") ? QStringLiteral("s.RoomID")
                                                                              : QStringLiteral("NULL");
    // The patient by the shared rule, the claim's own name first: a direct filer has no record in
    // the hospital's master file.
    const db::Recordset stay =
        c.query(QStringLiteral(R"(
SELECT s.HospNum, s.AdmDate, s.DcrDate, %2 AS RoomID,
       %3 AS PatientName,
       p.MemberNumber
FROM %1 s
LEFT JOIN Medicare.tbMedPatient p ON p.IDNum = s.IDNum
LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = s.HospNum
WHERE s.IDNum = ?)")
                    .arg(stayTable, room,
                         shared::claimPatientNameSql(QStringLiteral("p"), QStringLiteral("s.HospNum"))),
                {idNum}, where);
    db::Recordset out;
    out.setColumns({QStringLiteral("Section"), QStringLiteral("Line"), QStringLiteral("Code"),
                    QStringLiteral("Description"), QStringLiteral("Role"), QStringLiteral("Accreditation"),
                    QStringLiteral("Actual"), QStringLiteral("Benefit"), QStringLiteral("PatientName"),
                    QStringLiteral("HospNum"), QStringLiteral("RoomID"), QStringLiteral("MemberNumber"),
                    QStringLiteral("AdmDate"), QStringLiteral("DcrDate")});
    const db::Recordset dates = claimStay(c, idNum, where);
    const auto stayValue = [&stay, &dates](const char* column) {
        if (qstrcmp(column, "AdmDate") == 0 || qstrcmp(column, "DcrDate") == 0) return dates[column];
        return stay.isEmpty() ? db::Value() : stay[column];
    };
    const auto add = [&](int section, int line, const db::Value& code, const db::Value& description,
                         const db::Value& role, const db::Value& accreditation, const db::Value& actual,
                         const db::Value& benefit) {
        out.addRow({section, line, code, description, role, accreditation, actual, benefit,
                    stayValue("PatientName"), stayValue("HospNum"), stayValue("RoomID"),
                    stayValue("MemberNumber"), stayValue("AdmDate"), stayValue("DcrDate")});
    };

    const db::Recordset saved = c.query(QStringLiteral(R"(
SELECT ifnull(a.HBRoomBoard, 0) AS HBRoomBoard, ifnull(a.HBDrug, 0) AS HBDrug,
       ifnull(a.HBOthers, 0) AS HBOthers, ifnull(a.HBOR, 0) AS HBOR,
       ifnull(a.MedRoomBoard, 0) AS MedRoomBoard, ifnull(a.MedDrug, 0) AS MedDrug,
       ifnull(a.MedOthers, 0) AS MedOthers, ifnull(a.MedOR, 0) AS MedOR
FROM Medicare.tbMedActual a
WHERE a.IDNum = ?)"),
                                        {idNum}, where);
    // The case rates the claim asks for, with the codes and amounts the eClaims file and Form II
    // carry: one reading of them everywhere.
    const std::vector<shared::ClaimCaseRate> caseRates = shared::claimCaseRates(c, idNum);
    for (std::size_t i = 0; i < caseRates.size(); ++i) {
        const shared::ClaimCaseRate& rate = caseRates[i];
        const db::Recordset named = c.query(QStringLiteral(R"(
SELECT coalesce((SELECT Description FROM Medicare.tbMed_MedicalCaseRates WHERE ICDCode = ?1 AND ?1 <> ''),
                (SELECT Description FROM Medicare.tbMed_Procedures WHERE RVSCode = ?2 AND ?2 <> ''),
                (SELECT Package FROM Medicare.tbMedPackage WHERE PackageID = ?3), '') AS Description)"),
                                            {rate.icdCode, rate.rvsCode, rate.packageId}, where);
        add(1, static_cast<int>(i) + 1, rate.code(), named["Description"],
            i == 0 ? QStringLiteral("First case rate") : QStringLiteral("Second case rate"), {}, {}, rate.amount);
    }
    static const char* kCategories[4][3] = {{"Room and Board", "HBRoomBoard", "MedRoomBoard"},
                                            {"Drugs and Medicines", "HBDrug", "MedDrug"},
                                            {"X-Ray, Laboratory and Others", "HBOthers", "MedOthers"},
                                            {"Operating Room", "HBOR", "MedOR"}};
    for (int i = 0; i < 4; ++i)
        add(2, i + 1, {}, QString::fromLatin1(kCategories[i][0]), {}, {},
            saved.isEmpty() ? db::Value(0.0) : saved[kCategories[i][1]],
            saved.isEmpty() ? db::Value(0.0) : saved[kCategories[i][2]]);

    const db::Recordset doctors = c.query(QStringLiteral(R"(
SELECT d.DocType, ifnull(d.ActualPF, 0) AS ActualPF, ifnull(d.MedicarePF, 0) AS MedicarePF,
       trim(ifnull(c.FirstName, '') || ' ' || CASE WHEN ifnull(c.MiddleName, '') = '' THEN ''
            ELSE substr(c.MiddleName, 1, 1) || '. ' END || ifnull(c.LastName, d.DocCode)) AS DoctorName,
       %1 AS DodaRuzudeNum
FROM Medicare.tbMedDoctors d LEFT JOIN Build_File.tbcoDoctor c ON c.DoctorID = d.DocCode
WHERE d.IDNum = ? ORDER BY d.rowid)").arg(db::doctorAccreditationSql(QStringLiteral("d"), QStringLiteral("c"))),
                                          {idNum}, where);
    for (int i = 0; i < doctors.recordCount(); ++i)
        if (positions.contains(i + 1))
            add(3, i + 1, {}, doctors.at(i, "DoctorName"), doctorRole(doctors.at(i, "DocType").toText()),
                doctors.at(i, "DodaRuzudeNum"), doctors.at(i, "ActualPF"), doctors.at(i, "MedicarePF"));
    return out;
}

}  // namespace

void registerProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Medicare.Medic_ChargesClearTable"), Medic_ChargesClearTable);
    registry.add(QStringLiteral("Medicare.Medic_ChargesPatient"), Medic_ChargesPatient);
    registry.add(QStringLiteral("Medicare.Medic_ChargesPatientOP"), Medic_ChargesPatientOP);
    registry.add(QStringLiteral("Medicare.MedicRep_AddInfo_Part34"), MedicRep_AddInfo_Part34);
    registry.add(QStringLiteral("Medicare.MedicRep_Charges"), MedicRep_Charges);
    registry.add(QStringLiteral("Medicare.MedicRep_ClaimParts"), MedicRep_ClaimParts);
    registry.add(QStringLiteral("Medicare.MedicRep_Part34ACR"), MedicRep_Part34ACR);
    registerLedgerProcedures(registry);
    registerCensusProcedures(registry);
    registerView3Procedures(registry);
    registerSOAProcedures(registry);
    registerMandatoryViewerProcedures(registry);
    registerView2Procedures(registry);
    registerAgingProcedures(registry);
    registerFollowupReportProcedures(registry);
    registerLogbookProcedures(registry);
}

}  // namespace reportviewer
