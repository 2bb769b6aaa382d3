// The demo's rows for the third report window's period reports: direct filers waiting for their
// transmittal, the days of the operations, corrections of the insurer's payments, a few Z-benefit
// availments (written early, beside the catalogue), the action log of the days the clerks worked,
// and the name of the head of the medical social service, to whom the service patients' letter
// goes.
// The credit memos, APV numbers, service patients, operations and direct filers it lists come
// from the other demo writers.

#include <QDate>
#include <QDateTime>
#include <array>

#include "DemoDirectFiler.h"
#include "DemoHospital.h"
#include "DemoStores.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/hospital/ClaimTree.h"
#include "shared/Money.h"

namespace demo {

// Three case-rate claims of the last year were Z-benefit availments, under the case-rate
// catalogue's Z-benefit package (a case rate like any other, which the case-rate windows list and
// show, with the diagnosis code it is chosen by); the older generation's Z-benefit package is no
// case rate. Written before the claims' computations are worked out, so that each is computed
// under it as the case-rate window computes it.
void writeDemoZBenefitAvailments(db::Connection& conn) {
    conn.execute(QStringLiteral(R"(
INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, MedRoomBoard, PF, CaseRatePercentage, HCIPercentage,
                                   PFPercentage, isAllowSecondCR, Status, CaseType, canMultiple, isACR,
                                   IsAllowSlashing, isZBenefit, Type)
SELECT max(CAST(PackageID AS INTEGER)) + 1, 'Z-BENEFIT ACUTE LEUKEMIA', 210000, 190000, 20000, 100, 50, 50, 0, 1,
       '1', 0, 1, 0, 1, 'M'
  FROM Medicare.tbMedPackage)"));
    conn.execute(QStringLiteral(R"(
INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description, CaseType, PackageID)
SELECT 'C91.0', 'ACUTE LYMPHOBLASTIC LEUKAEMIA', Package, PackageID FROM Medicare.tbMedPackage
 WHERE isZBenefit = 1 AND isACR = 1 AND Status = 1 ORDER BY PackageID LIMIT 1)"));
    conn.execute(
        QStringLiteral(R"(
UPDATE Medicare.tbMedActual SET PackageID = (SELECT min(PackageID) FROM Medicare.tbMedPackage
                                              WHERE isZBenefit = 1 AND isACR = 1 AND Status = 1),
                                FirstICDRVS = 'C91.0'
 WHERE IDNum IN (SELECT A.IDNum FROM Medicare.tbMedActual A JOIN Patient_Data.tbPatient P ON P.IDNum = A.IDNum
                  WHERE {caseRate} AND P.DcrDate IS NOT NULL
                  ORDER BY P.DcrDate DESC LIMIT 3))")
            .replace(QLatin1String("{caseRate}"), db::packageChosenSql(QStringLiteral("A.PackageID"))));
}

void writeDemoView3(db::Connection& conn, const DemoOptions& options) {
    // Two direct filers who went home lately and whose claims wait for their transmittal, one of
    // them an O'BRIEN: each the member, added as the claim's save adds a member not on file, and
    // filed through the direct-filing window's save as the clerk types the claim.
    const struct {
        const char* last;
        const char* first;
        const char* sex;
        int admitted, discharged;  // days before today
        QDate born;
        const char* diagnosis;
        const char* code;
        std::array<double, 4> charges;  // room, drugs, others, operating room
    } waiting[] = {{"O'BRIEN",
                    "KATHLEEN",
                    "F",
                    16,
                    12,
                    QDate(1978, 4, 12),
                    "ACUTE GASTROENTERITIS",
                    "A09",
                    {3200.00, 4185.50, 1960.00, 0.00}},
                   {"VILLANUEVA",
                    "ROMEO",
                    "M",
                    45,
                    41,
                    QDate(1969, 9, 3),
                    "URINARY TRACT INFECTION",
                    "N39.0",
                    {3600.00, 5270.25, 2315.75, 0.00}}};
    const double shares[4] = {0.8, 0.75, 0.7, 0.9};
    {
        StoresOnTheDemo stores(conn);
        for (const auto& w : waiting) {
            TypedDirectFiler t;
            t.lastName = QString::fromUtf8(w.last);
            t.firstName = QString::fromUtf8(w.first);
            t.middleName = QStringLiteral("CRUZ");
            t.sex = QString::fromLatin1(w.sex);
            t.memberNumber = QStringLiteral("0200-%1").arg(4400000 + w.discharged);
            t.memberType = 1;
            t.clerk = QStringLiteral("CLERK1");
            t.admitted = QDateTime(options.today.addDays(-w.admitted), QTime(9, 0));
            t.discharged = QDateTime(options.today.addDays(-w.discharged), QTime(10, 0));
            t.condition = QStringLiteral("D");
            t.diagnoses.emplace_back(QString::fromLatin1(w.diagnosis), QString::fromLatin1(w.code));
            for (int k = 0; k < 4; ++k) {
                t.actual[k] = w.charges[k];
                t.hospitalClaim[k] = shared::roundMoney(w.charges[k] * shares[k]);
                t.patientClaim[k] = shared::roundMoney(w.charges[k] - t.hospitalClaim[k]);
            }
            hospital::MemberEntries member;
            member.MemberNumber = t.memberNumber;
            member.MemberType = QString::number(t.memberType);
            member.LastName = t.lastName;
            member.FirstName = t.firstName;
            member.MiddleName = t.middleName;
            member.BirthDate = QDateTime(w.born, QTime(0, 0));
            hospital::saveMemberChanges(conn, member, hospital::MemberEntries{}, {},
                                        QStringLiteral("writeDemoView3"));
            saveDemoDirectFiler(conn, t);
        }
    }

    // The operating room's record gives each operation the day after the admission.
    conn.execute(QStringLiteral(R"(
UPDATE Station.tbORMasterFile SET OperationDate =
       (SELECT datetime(date(coalesce(A.AdmDate, O.AdmDate)), '+1 day', '+9 hours') FROM Medicare.tbMedPatient C
          LEFT JOIN Patient_Data.tbPatient A ON A.IDNum = C.IDNum LEFT JOIN Patient_Data.tbOutPatient O ON O.IDNum = C.IDNum
         WHERE C.IDNum = tbORMasterFile.IdNum)
 WHERE OperationDate IS NULL)"));

    // One taxed payment in six was first posted without its withholding tax and corrected the
    // same day; one in eleven was first posted under another receipt and moved to its own. The
    // payments are posted, and these corrections made, through the payment windows' store once
    // the demo's payments are final (postDemoPaymentsThroughTheStores).
    conn.execute(QStringLiteral(R"(
CREATE TEMP TABLE IF NOT EXISTS demo_corrections (IDNum TEXT, ORNumber TEXT, PaymentOrder INTEGER, Kind TEXT,
                                                  ActionTime TEXT))"));
    conn.execute(QStringLiteral(R"(
INSERT INTO temp.demo_corrections (IDNum, ORNumber, PaymentOrder, Kind, ActionTime)
SELECT IDNum, ORNumber, PaymentOrder, CASE WHEN rowid % 6 = 0 AND ifnull(Tax, 0) > 0 THEN 'tax' ELSE 'receipt' END,
       datetime(DatePaid, '+10 hours', '+' || (rowid % 50) || ' minutes')
  FROM Medicare.tbMedPayment
 WHERE DatePaid IS NOT NULL AND ((rowid % 6 = 0 AND ifnull(Tax, 0) > 0) OR rowid % 11 = 0))"));

    // The action log: the save of each credit memo's computation on its day, in the words the
    // computation's save logs, and a print of O'BRIEN's claim. The postings and
    // corrections are logged as they are made (postDemoPaymentsThroughTheStores).
    conn.execute(QStringLiteral(R"(
INSERT INTO Medicare.tbMedLogs (EmployeeID, Action, LogDate)
SELECT ifnull(UserID, 'CLERK1'), 'Adm#: ' || IdNum || ' - Click Save Computation', CMDate
  FROM Medicare.tbMedCM WHERE CMDate IS NOT NULL
UNION ALL
SELECT 'CLERK1', 'Printed claim Form II of ' || C.IDNum || ' (' || C.LastName || ')', datetime(C.DcrDate, '+1 day', '+14 hours')
  FROM Medicare.tbMedPatient C WHERE C.LastName = 'O''BRIEN' AND C.DcrDate IS NOT NULL)"));

    conn.execute(
        QStringLiteral("UPDATE Medicare.tbMedHospital SET MSSD = 'MS. ROSARIO DELA PAZ' "
                       "WHERE ifnull(MSSD, '') = ''"));
}

}  // namespace demo
