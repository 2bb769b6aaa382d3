// What the claim form prints need beyond the claims: membership names, the hospital-claim and
// patient-claim amounts of every claim, laboratory exams with their blood bags, dialysis stock-card
// lines, 'EA'/'EC' charges, cardiologists, claims with several doctors of a kind and with many
// diagnoses, footnotes, and claims already reprinted. Every statement works on whole sets, so the
// demo keeps its pace at any size.
#include "DemoHospital.h"
#include "platform/db/Connection.h"

namespace demo {

// Fills the gaps in two passes over rows that must already exist: one script updates and extends
// the claim tables, then two inserts add bill lines and supply the returned count. Rows are picked
// by the remainder of their rowid, so the same stored data gives the same selection with no random
// source. The claims, patients, doctors, case rates and the hospital's implementation date have to
// be written first, since the selects draw on them and add nothing where they find nothing. The
// stock-card and bill inserts do not look for earlier rows, so the function is meant to run once
// per database.
long long writeDemoClaimPrint(db::Connection& conn, const DemoOptions&) {
    // Statement order matters. Patient amounts subtract the hospital amounts stored by the update
    // before them, and an UPDATE reads a row's old values, so the two cannot be merged. With
    // ActualDrug 5000 and MedDrug 3200 the patient's part is 1800; without a computation the
    // hospital's part is 0 and the patient's the whole charge. Each update tests only its
    // room-and-board column for the whole row. The implementation date divides the later inserts:
    // claim rowid 51, admitted before it, gains P2 to P5 (51 % 4 = 3); rowid 38, admitted on or
    // after it, gains diagnoses 2 to 14 (38 % 13 = 12), number 1 being left alone.
    conn.executeScript(QStringLiteral(R"(
-- The insurer's membership types named as the host's member-type list names them, so that a
-- type picked from any list, the heading it gives a report and the rows under it read alike.
INSERT OR IGNORE INTO Medicare.tbmedtype (code, Name) VALUES
    (1, 'SSS'), (2, 'GSIS'), (3, 'OWWA'), (4, 'INDIGENT'), (5, 'LIFETIME');

-- The claim amounts the entry window shows: the computation's share is the hospital's claim,
-- the rest the patient's.
UPDATE Medicare.tbMedClaim SET
    HospitalClaimRoomBoard = ifnull((SELECT MedRoomBoard FROM Medicare.tbMedActual a WHERE a.IDNum = tbMedClaim.IDNum), 0),
    HospitalClaimDrug = ifnull((SELECT MedDrug FROM Medicare.tbMedActual a WHERE a.IDNum = tbMedClaim.IDNum), 0),
    HospitalClaimOthers = ifnull((SELECT MedOthers FROM Medicare.tbMedActual a WHERE a.IDNum = tbMedClaim.IDNum), 0),
    HospitalClaimOR = ifnull((SELECT MedOR FROM Medicare.tbMedActual a WHERE a.IDNum = tbMedClaim.IDNum), 0),
    HospitalClaimOutside = 0
WHERE HospitalClaimRoomBoard IS NULL;
UPDATE Medicare.tbMedClaim SET
    PatientClaimRoomBoard = round(ifnull(ActualRoomBoard, 0) - HospitalClaimRoomBoard, 2),
    PatientClaimDrug = round(ifnull(ActualDrug, 0) - HospitalClaimDrug, 2),
    PatientClaimOthers = round(ifnull(ActualOthers, 0) - HospitalClaimOthers, 2),
    PatientClaimOR = round(ifnull(ActualOR, 0) - HospitalClaimOR, 2),
    PatientClaimOutside = ifnull(ActualOutside, 0)
WHERE PatientClaimRoomBoard IS NULL;

INSERT OR IGNORE INTO Build_File.tbCoLabExam (LabExamID, Description, MedicareType) VALUES
    ('CBC', 'COMPLETE BLOOD COUNT', '1'), ('URINALYSIS', 'URINALYSIS', '1'),
    ('PRBC', 'PACKED RED BLOOD CELLS (BAG)', '2'), ('WB', 'WHOLE BLOOD (BAG)', '2'),
    ('1935', 'FRESH FROZEN PLASMA', '2'), ('228', 'PLATELET CONCENTRATE', '2');

-- Dialysis sessions on the stock card of the hemodialysis out-patients, one line a session; a
-- line under a package or with a status, or of an operating-room issue, does not count.
INSERT INTO Inventory.TBINVSTOCKCARD (IDNum, TransDate, RefNum, RevenueID, LocationID, ItemID, Quantity,
                                      PackageID, Status)
    SELECT IDNum, AdmDate, 'KS-' || rowid, 'KS', NULL, 'DIALYZER', 1 + rowid % 4, NULL, NULL
    FROM Patient_Data.tbOutPatient WHERE IsHemodialysis = 1 OR rowid % 9 = 0;
INSERT INTO Inventory.TBINVSTOCKCARD (IDNum, TransDate, RefNum, RevenueID, LocationID, ItemID, Quantity,
                                      PackageID, Status)
    SELECT IDNum, AdmDate, 'OR-' || rowid, 'KS', NULL, 'DIALYZER', 1, NULL, NULL
    FROM Patient_Data.tbOutPatient WHERE rowid % 18 = 0;

-- A cardiologist on every 9th claim with a doctor, and several doctors of a kind on every 17th
-- claim admitted before the case rates (up to five physicians).
INSERT OR IGNORE INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ServicePerformed, DatePerformed,
                                             ActualPF, MedicarePF)
    SELECT d.IDNum, (SELECT DoctorID FROM Build_File.tbcoDoctor ORDER BY DoctorID LIMIT 1 OFFSET 1), 'C',
           'CARDIAC CLEARANCE AND MONITORING', coalesce(p.AdmDate, (SELECT a.AdmDate FROM Patient_Data.tbPatient a
           WHERE a.IDNum = p.IDNum)), 3500, 1400
    FROM (SELECT DISTINCT IDNum FROM Medicare.tbMedDoctors) d
    JOIN Medicare.tbMedPatient p ON p.IDNum = d.IDNum
    WHERE p.rowid % 9 = 0;
INSERT OR IGNORE INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ServicePerformed, DatePerformed,
                                             ActualPF, MedicarePF)
    SELECT p.IDNum, doc.DoctorID, 'P' || (n.k + 1), 'CO-MANAGEMENT',
           (SELECT a.AdmDate FROM Patient_Data.tbPatient a WHERE a.IDNum = p.IDNum), 1500 + 250 * n.k, 600 + 100 * n.k
    FROM Medicare.tbMedPatient p
    JOIN (SELECT 1 AS k UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4) n
      ON n.k <= 1 + p.rowid % 4
    JOIN (SELECT DoctorID, row_number() OVER (ORDER BY DoctorID) AS r FROM Build_File.tbcoDoctor
          WHERE ifnull(PMCC, '') <> 'ANES') doc ON doc.r = n.k + 2
    WHERE p.rowid % 17 = 0
      AND coalesce(p.AdmDate, (SELECT a.AdmDate FROM Patient_Data.tbPatient a WHERE a.IDNum = p.IDNum)) < (SELECT ACRFormsImplementationDate FROM Medicare.tbMedHospital LIMIT 1)
      AND EXISTS (SELECT 1 FROM Medicare.tbMedDoctors x WHERE x.IDNum = p.IDNum);

-- Case-rate claims with many diagnoses: every 19th gets up to fourteen.
INSERT OR IGNORE INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis, ICDCode, Laterality)
    SELECT p.IDNum, n.k, c.Description, c.ICD, CASE WHEN n.k % 5 = 0 THEN 'L' ELSE '' END
    FROM Medicare.tbMedPatient p
    JOIN (WITH RECURSIVE s(k) AS (SELECT 2 UNION ALL SELECT k + 1 FROM s WHERE k < 14) SELECT k FROM s) n
      ON n.k <= 2 + p.rowid % 13
    JOIN (SELECT ICDCode AS ICD, Description, row_number() OVER (ORDER BY ICDCode) AS r
          FROM Medicare.tbMed_MedicalCaseRates) c ON c.r = n.k
    WHERE p.rowid % 19 = 0
      AND coalesce(p.AdmDate, (SELECT a.AdmDate FROM Patient_Data.tbPatient a WHERE a.IDNum = p.IDNum)) >= (SELECT ACRFormsImplementationDate FROM Medicare.tbMedHospital LIMIT 1);

-- Footnotes of the statement of account, and claims whose Parts III and IV were reprinted.
UPDATE Medicare.tbMedPatient SET SOAFooter = 'Balance to be settled at the cashier before discharge.'
    WHERE rowid % 23 = 0;
UPDATE Medicare.tbMedActual SET CountPrinting = 1 WHERE rowid % 6 = 0;
)"),
                       QStringLiteral("demo claim prints"));
    // Blood bags and blood components for every 11th admission, emergency-room supplies ('EA',
    // 'EC') for every 13th: bill lines, counted with the others.
    long long lines = conn.execute(QStringLiteral(
        "INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, Amount) "
        "SELECT IDNum, AdmDate, 'LB-BB' || rowid, 'LB', CASE WHEN rowid % 2 = 0 THEN 'PRBC' ELSE '1935' END, "
        "1 + rowid % 3, 1800 * (1 + rowid % 3) FROM Patient_Data.tbPatient WHERE rowid % 11 = 0"));
    // Added to the first count, not assigned, so that the blood lines stay in the total. The two
    // selections are independent, and an admission whose rowid divides by both 11 and 13 gets a
    // line from each: rowid 143 is odd, so it receives three units of '1935' for 5400 (1 + 143 % 3
    // = 3, at 1800 each) and one 'EC' kit at 650. The blood items use exam IDs the script has put
    // on the laboratory list, which lets a bill line be matched to its description.
    lines += conn.execute(QStringLiteral(
        "INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, Amount) "
        "SELECT IDNum, AdmDate, 'EA-' || rowid, CASE WHEN rowid % 2 = 0 THEN 'EA' ELSE 'EC' END, 'ER KIT', "
        "1, 650 "
        "FROM Patient_Data.tbPatient WHERE rowid % 13 = 0"));
    // Counts only the rows these two inserts put into the daily bill; the script's stock-card
    // lines, doctors and diagnoses are left out. Admissions with rowids 1 to 143 would give 13
    // blood lines and 11 supply lines, 24 in all, while fewer than 11 such admissions give 0.
    return lines;
}

}  // namespace demo
