// The stored procedures the eClaims file reads.
#include "platform/db/ClaimDoctors.h"
#include "platform/db/ClaimFigureParts.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "procedures.h"
#include "shared/ClaimCaseRates.h"
#include "shared/ClaimDates.h"
#include "transmittal_store.h"

namespace transmittal {

namespace {

// A part of the claim's patient's name: the header's when the header names him, else the patient
// file's (PN), as every list names a claim's patient.
QString namePart(const QString& column) {
    return QStringLiteral("(CASE WHEN %1 THEN A.%2 ELSE PN.%2 END)")
        .arg(db::claimHeaderNamesPatientSql(QStringLiteral("A")), column);
}

// A stored date, Null where the program keeps the first day of 1900 (or none) for no date: the
// file sends an empty date, never the placeholder.
QString fileDateSql(const QString& date) {
    return QStringLiteral("(CASE WHEN date(%1) > '1900-01-01' THEN %1 END)").arg(date);
}

// A visit (an out-patient claim) ends as its entry shows and saves it: the file sends the discharge
// shared::visitDischarge reads from the claim's own, the visit's recorded one and the admission,
// so that a claim stored without one goes out as it will be once saved. The three columns it is
// read from are dropped.
db::Recordset withVisitDischarges(db::Recordset rs) {
    const QStringList read = {QStringLiteral("StoredDischarge"), QStringLiteral("RecordedDischarge"),
                              QStringLiteral("Admitted")};
    const int id = rs.columnIndex(QStringLiteral("PxID"));
    const int date = rs.columnIndex(QStringLiteral("DischargeDate"));
    const int time = rs.columnIndex(QStringLiteral("DischargeTime"));
    const int disposition = rs.columnIndex(QStringLiteral("Disposition"));
    const int expiredDate = rs.columnIndex(QStringLiteral("ExpiredDate"));
    const int expiredTime = rs.columnIndex(QStringLiteral("ExpiredTime"));
    const int stored = rs.columnIndex(read[0]);
    const int recorded = rs.columnIndex(read[1]);
    const int admitted = rs.columnIndex(read[2]);
    QStringList columns = rs.columns();
    for (int k = 0; k < read.size(); ++k) columns.removeLast();
    const QString statement = rs.statement();
    std::vector<std::vector<db::Value>> rows = rs.takeRows();
    for (std::vector<db::Value>& row : rows) {
        const bool visit = row[static_cast<std::size_t>(id)].toText().trimmed().endsWith(QLatin1Char('B'));
        const QDateTime admission = db::dateTimeOrInvalid(row[static_cast<std::size_t>(admitted)]);
        if (visit && admission.isValid()) {
            const QDateTime ended = shared::visitDischarge(
                db::dateTimeOrInvalid(row[static_cast<std::size_t>(stored)]),
                db::dateTimeOrInvalid(row[static_cast<std::size_t>(recorded)]), admission);
            const db::Value day(ended.toString(QStringLiteral("MM-dd-yyyy")));
            const db::Value hour(ended.toString(QStringLiteral("HH:mm")));
            row[static_cast<std::size_t>(date)] = day;
            row[static_cast<std::size_t>(time)] = hour;
            if (row[static_cast<std::size_t>(disposition)].toText() == QLatin1String("E")) {
                row[static_cast<std::size_t>(expiredDate)] = day;
                row[static_cast<std::size_t>(expiredTime)] = hour;
            }
        }
        row.resize(row.size() - static_cast<std::size_t>(read.size()));
    }
    return db::Recordset(columns, std::move(rows), statement);
}

// What the insurer pays of the hospital's charges, in pesos: a direct filer's hospital-claim lines,
// which it asks in place of a computation (as its Form II and every list read it), any other claim's
// share as its computation saved it.
QString insurerHospitalShareSql() {
    return QStringLiteral(
               "(CASE WHEN substr(A.IDNum, -1) = 'D' THEN ifnull(%1, 0) / 100.0 ELSE "
               "(ifnull(X.MedRoomBoard, 0) + ifnull(X.MedDrug, 0) + ifnull(X.MedOthers, 0) + ifnull(X.MedOR, 0)) "
               "END)")
        .arg(db::directFilerClaimCentavosSql(QStringLiteral("A.IDNum")));
}

// One row per claim of a transmittal (arguments: its number and the day it was sent; see
// TransmittalPick), in the columns the
// eClaims file carries. PxID is the admission number; a column the hospital keeps no source for is Null. A
// fee sent as charged is at least the insurer's share of it, as the fee grid raises a doctor's actual fee to
// the share when it may: no co-pay or amount due goes out negative.
// The employer is the one the claim keeps, as its entry shows it. What the patient bought outside
// during the stay goes out as drugs, medicines and supplies bought ("Y" and the whole amount: the
// claim keeps no split between drugs and examinations); a claim with none sends "N" and no amount.
db::Recordset MedicRep_PatientXML(db::Connection& c, const db::Params& args) {
    const ClaimSelection sent =
        transmittalClaims(c, {db::argument(args, 0).toText().trimmed(), db::argument(args, 1).toDate()});
    return withVisitDischarges(c.query(
        QStringLiteral(
            "SELECT A.IDNum AS PxID, A.TransmittalNum, 'N' AS EnoughBenefits, H.eClaimsUserName AS UserName, "
            "H.eClaimsPassword AS UserPassword, "
            "H.HospitalCode, H.HospitalEmail, (SELECT count(*) FROM (%7)) AS "
            "TotalClaims, A.IDNum AS ClaimNumber, ifnull(A.TrackingNumber, '') AS TrackingNumber, "
            "NULL AS DodaruzudeClaimType, CASE WHEN A.IDNum GLOB '*[^0-9]*' THEN 'O' ELSE 'I' END AS "
            "PatientType, "
            "NULL AS IsEmergency, A.MemberNumber, M.LastName AS MemberLastName, ifnull(M.FirstName, '') AS "
            "MemberFirstName, M.MiddleName AS MemberMiddleName, strftime('%m-%d-%Y', %10) AS "
            "MemberBirthDate, "
            "claimMemberType(A.MemberType) AS MembershipType, trim(ifnull(M.Street, '') || ' ' || ifnull(M.Barangay, '')) AS "
            "MailingAddress, M.ZipCode, coalesce(MM.Sex, CASE WHEN R.IDNum IS NOT NULL AND "
            "ifnull(R.Relationship, '') = '' THEN ifnull(A.Sex, PM.Sex) END) AS MemberSex, NULL AS "
            "LandlineNo, NULL AS MobileNo, NULL AS "
            "EmailAddress, "
            // The claim's relationship of patient to member: M the member, S spouse, C child, P parent.
            "CASE WHEN R.IDNum IS NOT NULL THEN CASE WHEN ifnull(R.Relationship, '') = '' THEN 'M' ELSE "
            "R.Relationship END WHEN ifnull(M.LastName, '') = ifnull(%3, '') AND ifnull(M.FirstName, '') = "
            "ifnull(%4, '') THEN 'M' ELSE 'D' END AS PatientIs, NULL AS PatientPIN, %3 AS PatientLastName, "
            "ifnull(%4, '') AS PatientFirstName, %5 AS PatientMiddleName, "
            "strftime('%m-%d-%Y', %11) AS PatientBirthDate, ifnull(A.Sex, "
            "PM.Sex) AS PatientSex, A.EmployerNum AS "
            "PEN, "
            "%12 AS EmployerName, CASE WHEN F.isPatientReferred = 1 THEN 'Y' ELSE 'N' END AS "
            "PatientReferred, NULL AS ReferredIHCPAccreCode, "
            "strftime('%m-%d-%Y', %1) AS AdmissionDate, strftime('%H:%M', %1) AS AdmissionTime, "
            "strftime('%m-%d-%Y', %2) AS DischargeDate, strftime('%H:%M', %2) AS DischargeTime, "
            "F.PatientDisposition AS "
            "Disposition, "
            // A patient who died was discharged then.
            "CASE WHEN F.PatientDisposition = 'E' THEN strftime('%m-%d-%Y', %2) END AS ExpiredDate, CASE "
            "WHEN "
            "F.PatientDisposition = 'E' THEN strftime('%H:%M', %2) END AS ExpiredTime, NULL AS "
            "ReferralIHCPAccreCode, "
            "nullif(F.ReferralReason, '') AS ReferralReasons, "
            "F.AccomodationType AS AccommodationType, nullif(A.AdmittingDiagnosis, '') AS "
            "AdmissionDiagnosis, "
            "(SELECT D.Diagnosis FROM "
            "Medicare.tbMedDiagnosis D "
            "WHERE D.IDNum = A.IDNum ORDER BY D.DiagID LIMIT 1) AS FirstDischargeDiagnosis, NULL AS "
            "SecondDischargeDiagnosis, 'ABC' AS EnoughBenefitsHCI, 'ABC' AS EnoughBenefitsPF, NULL AS "
            "TotalHCIFees, "
            "NULL AS TotalProfFees, NULL AS GrandTotal, max(ifnull(C.ActualRoomBoard, 0) + "
            "ifnull(C.ActualDrug, 0) + "
            "ifnull(C.ActualOthers, 0) + ifnull(C.ActualOR, 0), %9) AS HCITotalActualCharges, 0 AS "
            "HCIDiscount, %9 AS HCIDodaruzudeBenefit, NULL AS HCIMemberPatient, NULL AS HCIHMO, NULL AS "
            "HCIOthers, (SELECT "
            "sum(max(ifnull(ActualPF, 0), ifnull(MedicarePF, 0))) FROM Medicare.tbMedDoctors WHERE IDNum = "
            "A.IDNum) AS PFTotalActualCharges, "
            "0 AS PFDiscount, (SELECT sum(ifnull(MedicarePF, 0)) FROM Medicare.tbMedDoctors WHERE IDNum = "
            "A.IDNum) "
            "AS PFDodaruzudeBenefit, NULL AS PFMemberPatient, NULL AS PFHMO, NULL AS PFOthers, CASE WHEN %13 > 0 THEN 'Y' ELSE 'N' END AS "
            "DrugsMedicinesSupplies, CASE WHEN %13 > 0 THEN %13 / 100.0 END AS DMSTotalAmount, 'N' AS Examinations, "
            "NULL AS ExamTotalAmount, "
            "NULL AS "
            "CataractPreAuth, %2 AS StoredDischarge, VO.DcrDate AS RecordedDischarge, %1 AS Admitted "
            "FROM Medicare.tbMedPatient A LEFT JOIN Patient_Data.tbMaster PM ON PM.HospNum = "
            "A.HospNum LEFT JOIN Patient_Data.tbPatient VI ON VI.IDNum = A.IDNum LEFT JOIN "
            "Patient_Data.tbOutPatient VO ON VO.IDNum = A.IDNum LEFT JOIN Medicare.tbMedMember M ON "
            "M.MemberNumber "
            "= "
            "A.MemberNumber LEFT JOIN Medicare.tbMedClaim C ON C.IDNum = A.IDNum LEFT JOIN "
            "Medicare.tbMedActual X "
            "ON X.IDNum = A.IDNum LEFT JOIN Patient_Data.tbMaster MM ON MM.HospNum = M.HospNum LEFT JOIN "
            "Medicare.tbMedRelationship R ON R.IDNum = A.IDNum LEFT JOIN Medicare.tbMedConfinementInfo F "
            "ON F.IDNum = A.IDNum LEFT JOIN (SELECT * FROM Medicare.tbMedHospital LIMIT 1) H ON 1 = 1 "
            "LEFT JOIN Patient_Data.tbMaster PN ON PN.HospNum = %6 "
            "WHERE A.IDNum IN (%8) ORDER BY ifnull(A.IndexNumber, ''), A.IDNum")
            .arg(
                fileDateSql(db::claimAdmissionSql(QStringLiteral("A"))),
                fileDateSql(db::claimDischargeSql(QStringLiteral("A"))), namePart(QStringLiteral("LastName")),
                namePart(QStringLiteral("FirstName")), namePart(QStringLiteral("MiddleName")),
                db::claimPatientFileSql(QStringLiteral("A")), sent.sql, sent.sql,
                insurerHospitalShareSql(),
                fileDateSql(QStringLiteral("M.BirthDate")),
                fileDateSql(QStringLiteral("ifnull(A.BirthDate, PM.BirthDate)")),
                db::claimEmployerNameSql(QStringLiteral("A")),
                db::claimOutsidePurchasesCentavosSql(QStringLiteral("A"))),
        sent.params, QStringLiteral("MedicRep_PatientXML")));
}

// A sub-list of one claim: 1 diagnosis codes, 2 procedures, 3 professionals, 4 case rates (each
// with its code and the amount the claim's statement prints for it), 6 drugs (the hospital keeps
// no drug particulars for the file: none).
db::Recordset MedicRep_PatientXML_Multiple(db::Connection& c, const db::Params& args) {
    const QString pxId = db::argument(args, 0).toText().trimmed();
    const QString where = QStringLiteral("MedicRep_PatientXML_Multiple");
    switch (db::argument(args, 1).toText().trimmed().toInt()) {
        case 1:
            return c.query(QStringLiteral("SELECT ICDCode FROM Medicare.tbMedDiagnosis WHERE IDNum = ? AND "
                                          "ifnull(ICDCode, '') <> '' ORDER BY DiagID"),
                           {pxId}, where);
        case 2:
            return c.query(
                QStringLiteral("SELECT RelatedOperation AS RelatedProcedure, RVSCode, strftime('%m-%d-%Y', "
                               "%1) AS ProcedureDate, Laterality FROM Medicare.tbMedDiagnosis "
                               "WHERE IDNum = ? AND ifnull(RVSCode, '') <> '' ORDER BY DiagID")
                    .arg(fileDateSql(QStringLiteral("DateOfOperation"))),
                {pxId}, where);
        case 3:
            return c.query(
                QStringLiteral(
                    "SELECT %2 AS DoctorAccreCode, D.DocCode, B.LastName AS Doctorlastname, "
                    "ifnull(B.FirstName, '') AS DoctorFirstName, B.MiddleName AS DoctorMiddleName, "
                    "CASE WHEN ifnull(D.ActualPF, 0) > ifnull(D.MedicarePF, 0) THEN 'Y' ELSE 'N' "
                    "END AS WithCoPay, max(ifnull(D.ActualPF, 0) - ifnull(D.MedicarePF, 0), 0) AS "
                    "DoctorCoPay, strftime('%m-%d-%Y', %1) AS DoctorSignDate "
                    "FROM Medicare.tbMedDoctors D LEFT JOIN Build_File.tbcoDoctor B ON "
                    "B.DoctorID = D.DocCode WHERE D.IDNum = ? ORDER BY D.DocType, D.DocCode")
                    .arg(fileDateSql(QStringLiteral("D.DatePerformed")),
                         db::doctorAccreditationSql(QStringLiteral("D"), QStringLiteral("B"))),
                {pxId}, where);
        case 4: {
            // The claim's case rates in one row, the second beside the first (no row without a
            // case rate): each with its code in the field of its kind.
            const std::vector<shared::ClaimCaseRate> rates = shared::claimCaseRates(c, pxId);
            db::Recordset rs;
            rs.setColumns({QStringLiteral("ACRCaseRateCode1"), QStringLiteral("ACRICDCode1"),
                           QStringLiteral("ACRRVSCode1"), QStringLiteral("ACRCaseRateAmount1"),
                           QStringLiteral("ACRCaseRateCode2"), QStringLiteral("ACRICDCode2"),
                           QStringLiteral("ACRRVSCode2"), QStringLiteral("ACRCaseRateAmount2")});
            if (rates.empty()) return rs;
            const auto codeOrNull = [](const QString& code) {
                return code.isEmpty() ? db::Value() : db::Value(code);
            };
            std::vector<db::Value> row(8);  // Null: no second case rate
            for (std::size_t slot = 0; slot < rates.size() && slot < 2; ++slot) {
                const shared::ClaimCaseRate& r = rates[slot];
                row[slot * 4] = db::Value(r.packageId);
                row[slot * 4 + 1] = codeOrNull(r.icdCode);
                row[slot * 4 + 2] = codeOrNull(r.rvsCode);
                row[slot * 4 + 3] = r.amount;
            }
            rs.addRow(std::move(row));
            return rs;
        }
        default:
            return c.query(
                QStringLiteral("SELECT NULL AS PurchaseDate, NULL AS DrugCode, NULL AS PNDFCode, NULL AS "
                               "GenericName, NULL AS BrandName, NULL AS Preparation, NULL AS DRGQuantity "
                               "WHERE 0"),
                {}, where);
    }
}

}  // namespace

void registerEClaimsProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Medicare.MedicRep_PatientXML"), MedicRep_PatientXML);
    registry.add(QStringLiteral("Medicare.MedicRep_PatientXML_Multiple"), MedicRep_PatientXML_Multiple);
}

}  // namespace transmittal
