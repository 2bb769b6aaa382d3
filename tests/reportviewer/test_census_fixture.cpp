/*
 * Seeds a test database with one month of claims and drives the report window through a request
 * against it. The constructor loads the rows on top of what the base fixture sets up, so each test
 * object starts with them in place. A test then either passes its own window to the request method
 * and inspects it afterwards, or asks for the text, in which case a temporary window goes through
 * the same request and its report is dumped as lines.
 */
#include "test_census_fixture.h"

#include <QDir>

#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "reportviewer/frmView.h"

namespace {

// The figures are tied together across tables, so change them together. Claim 1102 has actuals of
// 2,000 + 3,000 + 500 = 5,500, which is also its SS line on the bill and the HospitalClaim in both
// work tables; its payment of 6,000 plus 500 tax is 1,000 above that. Likewise 3102D has 1,800 +
// 2,200 + 900 = 4,900. The work rows store their own payments and balances (5,500 less 4,000
// leaves 1,500) and are not summed from tbMedPayment. Doubled quotes are SQL escapes: O''BRIEN is
// stored as O'BRIEN.
const char* kCensusMonth = R"(
INSERT OR IGNORE INTO Medicare.tbmedtype (code, Name) VALUES (1, 'EMPLOYED - PRIVATE'), (2, 'EMPLOYED - GOVERNMENT');
INSERT INTO Build_File.tbcoCompany (AccountNum, Company) VALUES ('C-ONEIL', 'O''NEIL TRADING');
INSERT INTO Build_File.tbCoSection (SectionID, SectionName, RevenueID) VALUES ('1', 'MAJOR OPERATING ROOM', 'OR');
INSERT INTO Build_File.tbCoLabExam (LabExamID, Description) VALUES ('CBC', 'COMPLETE BLOOD COUNT');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate) VALUES
    ('H0102', 'O''BRIEN', 'PATRICK', 'LEE', 'M', '1961-04-02 00:00:00'),
    ('H0103', 'SANTOS', 'ANA', 'REYES', 'F', '1988-11-20 00:00:00');
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, AccountNum) VALUES
    ('1102', 'H0102', '2014-03-03 09:00:00', '2014-03-06 11:00:00', '305-B', 'C-ONEIL'),
    ('1103', 'H0103', '2014-03-05 14:00:00', NULL, '210-A', NULL);
INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES
    ('2102B', 'H0103', '2014-03-05 08:00:00', '2014-03-05 12:00:00');
INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, MiddleName, AdmDate, DcrDate, MemberType, CaseType) VALUES
    ('1102', 'H0102', 'O''BRIEN', 'PATRICK', 'LEE', '2014-03-03 09:00:00', '2014-03-06 11:00:00', '2', 'O'),
    ('1103', 'H0103', 'SANTOS', 'ANA', 'REYES', '2014-03-05 14:00:00', NULL, '1', 'I'),
    ('2102B', 'H0103', 'SANTOS', 'ANA', 'REYES', '2014-03-05 08:00:00', '2014-03-05 12:00:00', '1', 'O'),
    ('3102D', 'H0103', 'SANTOS', 'ANA', 'REYES', '2014-03-10 08:00:00', '2014-03-12 10:00:00', '1', 'C');
INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, CaseType) VALUES
    ('1102', 2000, 3000, 500, 0, 'O'), ('2102B', 0, 300, 200, 0, 'O'), ('3102D', 1800, 2200, 900, 0, 'C');
INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, MedicarePF, OrNumber, Payment, DatePaid, WTax, Net) VALUES
    ('1102', 'D001', 'P', 1500, 'OR-D1', 1500, '2014-03-20 00:00:00', 150, 1350),
    ('1102', 'D002', 'S', 4000, 'OR-D2', 3000, '2014-03-21 00:00:00', 300, 2700),
    ('3102D', 'D002', 'P', 1200, NULL, NULL, NULL, NULL, NULL);
INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, Amount) VALUES
    ('1102', '2014-03-04 08:30:00', 'LB-401', 'LB', 'CBC', 1, 350),
    ('1102', '2014-03-06 11:00:00', 'SS-1102', 'SS', 'PHIC', 1, 5500),
    ('1103', '2014-03-06 07:15:00', 'LB-402', 'LB', 'CBC', 1, 350);
INSERT INTO Billing.tbBillOPDailyOut (IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, Amount) VALUES
    ('2102B', '2014-03-05 09:00:00', 'LB-950', 'LB', 'URINALYSIS', 1, 120);
INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, DatePaid, Tax) VALUES
    ('1102', 'OR-2001', 1, 6000, '2014-03-20 00:00:00', 500);
INSERT INTO Station.tbORMasterFile (IdNum, OperationDate, Operation, SectionID) VALUES
    ('1102', '2014-03-04 10:00:00', 'APPENDECTOMY', '1'),
    ('1103', '2014-03-06 13:00:00', 'CATARACT EXTRACTION', '12');
INSERT INTO Medicare.tbMedStatisticsReport (StartDate, EndDate, TransType, Description, NHIP, NONNHIP, RowNumber) VALUES
    ('2014-03-01', '2014-03-31', 'A', 'TOTAL NUMBER OF DELIVERIES', 14, 6, 1),
    ('2014-03-01', '2014-03-31', 'B', 'CEPHALOPELVIC DISPROPORTION', 3, 1, 1),
    ('2014-03-01', '2014-03-31', 'C', '', 0, 0, 1),
    ('2014-03-01', '2014-03-31', 'D', 'PATIENT`S REQUEST', 2, 0, 1),
    ('2014-03-01', '2014-03-31', 'D', 'NO ICU BED', 1, 1, 2);
INSERT INTO Medicare.tbMedRepPaymentStatus (UserID, IDNum, Status, PatientName, MemberType, AdmDate, DcrDate, HospitalClaim, Payments, Balance) VALUES
    ('CLERK1', '1102', 'U', 'O''BRIEN, PATRICK LEE', '2', '2014-03-03 09:00:00', '2014-03-06 11:00:00', 5500, 4000, 1500),
    ('CLERK1', '3102D', 'U', 'SANTOS, ANA REYES', '1', '2014-03-10 08:00:00', '2014-03-12 10:00:00', 4900, 2000, 2900),
    ('OTHER', '1001', 'U', 'DELA CRUZ, MARIA SANTOS', '1', '2014-02-10 08:30:00', '2014-02-13 10:00:00', 5500, 100, 5400);
INSERT INTO Medicare.Medic_Underpaid (EmployeeID, IDnum, PatientName, HospitalClaim, Payments, Balance, Confinement, MemberNumber, MemberType) VALUES
    ('CLERK1', '1102', 'O''BRIEN, PATRICK LEE', 5500, 4000, 1500, '03/03/2014 - 03/06/2014', '0100-2233-4455', '2'),
    ('OTHER', '1001', 'DELA CRUZ, MARIA SANTOS', 5500, 100, 5400, '02/10/2014 - 02/13/2014', '0100-9988-7766', '1');
)";

}  // namespace

CensusFixture::CensusFixture() {
    // The base constructor has already run here, so the script adds to its data. Apart from the
    // member types, which use OR IGNORE, these are plain inserts, so a key already taken in a
    // table with a unique key would make its statement fail.
    db().executeScript(QString::fromUtf8(kCensusMonth), QStringLiteral("census fixture"));
}

void CensusFixture::run(reportviewer::frmView& w, int code, int reportType,
                        const std::function<void(reportviewer::frmView&)>& setup) {
    w.setWhatReport(code);
    w.setReportType(reportType);
    // Month comes first in these strings. The period spans the whole seeded month, while the other
    // user's work rows describe a February stay.
    w.setStartDate(QStringLiteral("03/01/2014"));
    w.setEndDate(QStringLiteral("03/31/2014"));
    // Runs after the defaults so that a test can override any of them, the dates and the code
    // included. An empty function is skipped, since calling one would throw.
    if (setup) setup(w);
    // Asks the window and not the code argument, because setup may have changed it.
    if (w.WhatReport() == 75) {
        // The unclaimed refunds are offered for export at every site.
        responder_.expectModal(w.objectName(), {})
            .expectMessage(QStringLiteral("Do you wish to export the report?"), ui::Answer::No);
        // The expected answers have to be registered before this call, as the modal window holds
        // control until it closes.
        ui::showModal(w);
    } else {
        request(w);
    }
    // Beside the screenshots, the printed pages, for a developer to look at.
    const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
    // The file name comes from the arguments alone, so code 75 with type 0 gives frmView-75-0.pdf
    // whatever setup did, and two requests differing only in setup share one name.
    if (!folder.isEmpty() && shown(w))
        shown(w)->writePdf(
            QDir(folder).filePath(QStringLiteral("frmView-%1-%2.pdf").arg(code).arg(reportType)));
}

QStringList CensusFixture::printed(int code, int reportType,
                                   const std::function<void(reportviewer::frmView&)>& setup) {
    reportviewer::frmView w;
    run(w, code, reportType, setup);
    // The title is read after the request, so it includes any change made while the report was
    // opened.
    QStringList out{
        QStringLiteral("##### code %1, type %2: %3").arg(code).arg(reportType).arg(w.windowTitle())};
    // With no report shown, the result is the heading line by itself. The dump is taken while the
    // local window still exists, and the caller receives only text.
    if (report::Report* r = shown(w)) out += r->dumpText();
    return out;
}
