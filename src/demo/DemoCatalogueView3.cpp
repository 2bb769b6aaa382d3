// The demo's rows for the reports of report window 3 that its dialogs open on today: a direct
// filer who went home this morning, filed and not yet transmitted; the
// operating room's record of today's operations; and, at the site whose computation windows make
// credit memos, a memo of today on a claim the hospital credits instead of filing, which the main
// window's "Print CM" prints.

#include <array>
#include <vector>

#include "DemoDirectFiler.h"
#include "DemoHospital.h"
#include "DemoStores.h"
#include "DemoText.h"
#include "computation/ComputationRules.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/hospital/ClaimRelationship.h"
#include "shared/Money.h"

namespace demo {

namespace {

const QString kCatalogueView3Where = QStringLiteral("demo catalogue rows of report window 3");

// A member who filed his own claim for a stay that ended this morning: pneumonia, three days in a
// semi-private room, filed through the direct-filing window today, its transmittal still to come.
// The clerk types the hospital's claim of each charge as the case rate's hospital share would spread
// over them; the doctor's fee he claims himself.
void writeCatalogueView3DirectFiler(db::Connection& conn, const QDate& today) {
    const db::Recordset package = conn.query(QStringLiteral(R"(
SELECT PackageID, Amount - PF FROM Medicare.tbMedPackage
 WHERE PackageID > 1 AND isACR = 1 AND ifnull(isZBenefit, 0) = 0 AND Amount > PF
 ORDER BY Package LIKE 'PNEUMONIA%' DESC, PackageID LIMIT 1)"),
                                             {}, kCatalogueView3Where);
    const db::Recordset doctor =
        conn.query(QStringLiteral("SELECT min(DoctorID) FROM Build_File.tbcoDoctor HAVING count(*) > 0"), {},
                   kCatalogueView3Where);
    if (package.isEmpty() || doctor.isEmpty()) return;
    const QString member = QStringLiteral("190251846372");
    const QDate born(1968, 7, 21);
    const db::Value employer =
        conn.query(QStringLiteral("SELECT min(EmployerNum) FROM Medicare.tbMedEmployer"), {},
                   kCatalogueView3Where)
            .at(0, 0);
    conn.execute(QStringLiteral(R"(
INSERT OR IGNORE INTO Medicare.tbMedMember (MemberNumber, MemberType, LastName, FirstName, MiddleName, Street,
                                            Barangay, ZipCode, BirthDate, EmployerNum)
VALUES (?, 1, 'SANTIAGO', 'ROLANDO', 'MERCADO', 'MABINI ST.', 'ZULUETA', '3100', ?, ?))"),
                 {member, isoDay(born), employer}, kCatalogueView3Where);

    TypedDirectFiler t;
    t.lastName = QStringLiteral("SANTIAGO");
    t.firstName = QStringLiteral("ROLANDO");
    t.middleName = QStringLiteral("MERCADO");
    t.sex = QStringLiteral("M");
    t.memberNumber = member;
    t.clerk = QStringLiteral("CLERK1");
    t.street = QStringLiteral("MABINI ST.");
    t.barangay = QStringLiteral("ZULUETA");
    t.zipCode = QStringLiteral("3100");
    t.admittingDiagnosis = QStringLiteral("T/C PNEUMONIA");
    t.admitted = QDateTime(today.addDays(-3), QTime(14, 20));
    t.discharged = QDateTime(today, QTime(10, 30));
    t.condition = QStringLiteral("D");
    t.category = 0;
    t.diagnoses.emplace_back(QStringLiteral("COMMUNITY ACQUIRED PNEUMONIA, MODERATE RISK"), QStringLiteral("J18.9"));
    const std::vector<double> bill = {4500.00, 6842.75, 3215.00, 0.00};
    const computation::SpreadResult spread = computation::spreadProportionally(
        bill, package.at(0, 1).toDouble(), computation::SpreadForm::HospitalShare);
    for (std::size_t k = 0; k < bill.size(); ++k) {
        t.actual[k] = bill[k];
        t.hospitalClaim[k] = spread.changed ? computation::cellAmount(spread.medicare[k]) : bill[k];
        t.patientClaim[k] = shared::roundMoney(bill[k] - t.hospitalClaim[k]);
    }
    t.doctors.push_back({QLatin1Char('P'), {doctor.at(0, 0).toText(), QString(), 4500, 0, 4500}});
    StoresOnTheDemo stores(conn);
    saveDemoDirectFiler(conn, t);
}

// The operating room records today's operations of the patients with a claim who were charged for
// the operating room today and have no operation of today on record (a patient admitted this
// morning went to the operating room). The operation follows the admitting diagnosis; a patient
// with none of the surgical ones had a central line put in, in the minor operating room.
void writeCatalogueView3Operations(db::Connection& conn, const QDate& today) {
    conn.execute(QStringLiteral(R"(
INSERT INTO Station.tbORMasterFile (IdNum, OperationDate, Operation, SectionID)
SELECT IDNum, OperatedAt, Operation, CASE Operation WHEN 'CENTRAL LINE INSERTION' THEN '12' ELSE '1' END
  FROM (SELECT B.IDNum, min(B.TransDate) AS OperatedAt,
               CASE WHEN H.AdmDiagnosis LIKE '%APPENDICITIS%' THEN 'APPENDECTOMY'
                    WHEN H.AdmDiagnosis LIKE '%CHOLELITHIASIS%' THEN 'LAPAROSCOPIC CHOLECYSTECTOMY'
                    WHEN H.AdmDiagnosis LIKE '%HERNIA%' THEN 'HERNIORRHAPHY'
                    WHEN H.AdmDiagnosis LIKE '%CEPHALOPELVIC%' THEN 'LOW SEGMENT CESAREAN SECTION'
                    WHEN H.AdmDiagnosis LIKE '%FRACTURE%' THEN 'HEMIARTHROPLASTY'
                    ELSE 'CENTRAL LINE INSERTION' END AS Operation
          FROM Billing.tbBillDailyBill B
          JOIN Medicare.tbMedPatient C ON C.IDNum = B.IDNum
          LEFT JOIN Patient_Data.tbPatientHistory H ON H.IDNum = B.IDNum
         WHERE B.RevenueID = 'OR' AND B.TransDate >= ?1 AND B.TransDate < ?2
           AND NOT EXISTS (SELECT 1 FROM Station.tbORMasterFile R
                            WHERE R.IdNum = B.IDNum AND R.OperationDate >= ?1 AND R.OperationDate < ?2)
         GROUP BY B.IDNum
         ORDER BY min(B.TransDate), B.IDNum
         LIMIT 3))"),
                 {isoDay(today), isoDay(today.addDays(1))}, kCatalogueView3Where);
}

// A claim the hospital credits instead of filing has its credit memo saved this afternoon: the
// case-rate claim of the last stays discharged before last month that the insurer has neither
// been sent nor paid, its memo taking the insurer's share of each category as the computation
// holds it, numbered and logged as the demo's other credit memos. (A memo on a claim the insurer
// has paid would leave the hospital asking nothing of a claim it was paid for.) The claim is then
// stored as the confirmed memo's save stores it (writeComputedShares).
void writeCatalogueView3CreditMemo(db::Connection& conn, const QDate& today) {
    const QString saved = stampAtHour(today, 15);
    const db::Recordset claim = conn.query(
        QStringLiteral(R"(
SELECT A.IDNum FROM Medicare.tbMedActual A
  JOIN Patient_Data.tbPatient P ON P.IDNum = A.IDNum
  JOIN Medicare.tbMedPatient H ON H.IDNum = A.IDNum
 WHERE {caseRate} AND P.AdmDate >= (SELECT ACRFormsImplementationDate FROM Medicare.tbMedHospital LIMIT 1)
   AND P.DcrDate < ?1 AND ifnull(A.MedRoomBoard, 0) + ifnull(A.MedDrug, 0) + ifnull(A.MedOthers, 0) +
       ifnull(A.MedOR, 0) > 0
   AND ifnull(H.TransmittalNum, '') = '' AND H.TransDate IS NULL AND ifnull(H.isDenied, 0) = 0
   AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedPayment Y WHERE Y.IDNum = A.IDNum)
   AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedCM M WHERE M.IdNum = A.IDNum)
 ORDER BY P.DcrDate DESC, A.IDNum LIMIT 1)")
            .replace(QLatin1String("{caseRate}"), db::packageChosenSql(QStringLiteral("A.PackageID"))),
        {isoDay(firstOfMonth(today, 1))}, kCatalogueView3Where);
    if (claim.isEmpty()) return;
    const db::Recordset memo = conn.query(QStringLiteral(R"(
SELECT 'CM-' || printf('%06d', rowid), ifnull(UserID, 'CLERK1'), ifnull(MedRoomBoard, 0), ifnull(MedDrug, 0),
       ifnull(MedOthers, 0), ifnull(MedOR, 0)
  FROM Medicare.tbMedActual WHERE IDNum = ?1)"),
                                          {claim.at(0, 0)}, kCatalogueView3Where);
    saveDemoCreditMemo(conn, claim.at(0, 0).toText(), memo.at(0, 0).toText(), memo.at(0, 1).toText(),
                       db::parseDateTime(saved),
                       {memo.at(0, 2).toDouble(), memo.at(0, 3).toDouble(), memo.at(0, 4).toDouble(),
                        memo.at(0, 5).toDouble()});
    conn.execute(QStringLiteral(R"(
INSERT INTO Medicare.tbMedLogs (EmployeeID, Action, LogDate)
SELECT ifnull(UserID, 'CLERK1'), 'Adm#: ' || IdNum || ' - Click Save Computation', CMDate
  FROM Medicare.tbMedCM WHERE IdNum = ?1)"),
                 {claim.at(0, 0)}, kCatalogueView3Where);
}

}  // namespace

void writeDemoCatalogueView3(db::Connection& conn, const DemoOptions& options) {
    writeCatalogueView3DirectFiler(conn, options.today);
    writeCatalogueView3Operations(conn, options.today);
    if (demoSiteMakesCreditMemos(options)) writeCatalogueView3CreditMemo(conn, options.today);
}

}  // namespace demo
