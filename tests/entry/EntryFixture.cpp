/*
 * Sets up the database, report files and windows that the entry tests share. Building the fixture
 * registers the stored procedures, seeds patients, doctors, bills and member data, and diverts
 * Form 2 printing into a list; destroying it undoes the diversion. Tests then open one of three
 * entry windows by claim number, read single values back by SQL, or check that a window's tabs fit
 * the screen.
 */
#include "EntryFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>

#include "entry/acr/frmEntryACR.h"
#include "entry/common/EntryLinks.h"
#include "entry/common/procedures.h"
#include "entry/first/frmOldEntry.h"
#include "entry/second/frmEntry.h"
#include "reference/procedures.h"
#include "reportviewer/procedures.h"
#include "shared/HospitalComponents.h"
#include "support/Screenshot.h"
#include "support/WindowFit.h"

EntryFixture::EntryFixture() {
    // Form 2 requests are recorded in printed, where a test can look them up. The function holds
    // this fixture's address, so it must not outlive the fixture.
    entry::links::setForm2Printer([this](const QString& id, int type, bool hide) {
        printed.push_back({id, type, hide});
    });
    reportviewer::registerProcedures(db().procedures());
    entry::registerEntryProcedures(db().procedures());
    reference::registerReferenceProcedures(db().procedures());
    // Two patients: H1 with admission 1001 and H2 with outpatient visit 2001B. H1's SSSGSIS number
    // is also the stored member's number, which ties that patient to the member and employer rows.
    // Admission 1001 is billed for D1 at 3000 and D2 at 1500, 4500 together; D3 and D4 have no
    // bill.
    db().executeScript(QStringLiteral(
        "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, HouseStreet, "
        "Barangay, ZipCode, "
        "Province, BirthDate, SSSGSIS) VALUES "
        "('H1', 'SANTOS', 'MARIA', 'LIM', 'F', '12 RIZAL ST', 'SAN ROQUE', '4027', 'LAGUNA', '1980-06-15 "
        "00:00:00', "
        "'01-0512345678'), ('H2', 'REYES', 'PEDRO', 'CRUZ', 'M', '5 MABINI', 'POBLACION', '4000', 'LAGUNA', "
        "'1950-02-01 00:00:00', '');"
        "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, Condition, AttendingDoctor1) "
        "VALUES "
        "('1001', 'H1', '2024-03-01 08:30:00', '2024-03-05 14:00:00', '1', 'D1');"
        "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, HemoNum) VALUES "
        "('2001B', 'H2', '2024-04-02 09:00:00', '2024-04-02 13:00:00', 'HD-7');"
        "INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, FinalDiagnosis) VALUES "
        "('1001', 'FEVER', 'PNEUMONIA; HYPERTENSION');"
        "INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, DodaRuzudeNum, TinNumber) VALUES "
        "('D1', 'REYES', 'JOSE', '1100-0001', '111'), ('D2', 'CRUZ', 'ANA', '1100-0002', '222'), "
        "('D3', 'LIM', 'ROSA', '1100-0003', '333'), ('D4', 'TAN', 'LUIS', '1100-0004', '444');"
        "INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Amount, Quantity) VALUES "
        "('1001', 'FD', 'D1', 3000, 1), ('1001', 'FD', 'D2', 1500, 1);"
        "INSERT INTO Medicare.tbMedZipCode (ZipCode, Town, Province) VALUES ('4027', 'CALAMBA', 'LAGUNA'), "
        "('4000', 'STA. ROSA', 'LAGUNA');"
        "INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress) VALUES "
        "('E-9', 'DOCTOR''S SUPPLY INC.', 'CALAMBA, LAGUNA');"
        "INSERT INTO Medicare.tbMedMember (MemberNumber, MemberType, LastName, FirstName, MiddleName, "
        "Street, Barangay, "
        "ZipCode, BirthDate, EmployerNum) VALUES ('01-0512345678', 1, 'SANTOS', 'MARIA', 'LIM', '12 RIZAL "
        "ST', "
        "'SAN ROQUE', '4027', '1980-06-15 00:00:00', 'E-9');"
        "INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, Status, isACR) VALUES "
        "(1, 'NONE', 0, 0, 1, 1), (12, 'PNEUMONIA I', 15000, 4500, 1, 1), (13, 'HEMODIALYSIS', 2600, 0, 1, "
        "1);"));
}

// The links live outside the fixture, so they are cleared here: the printer would otherwise keep a
// dangling pointer, and a supervisor check set by one test would carry over into the next.
EntryFixture::~EntryFixture() {
    entry::links::setForm2Printer({});
    entry::links::setSupervisorCheck({});
}

// Gives the test its own program folder with a copy of the report files. A second call replaces
// the folder, and the earlier one is deleted with its QTemporaryDir.
void EntryFixture::installReports() {
    programFolder_ = std::make_unique<QTemporaryDir>();
    const QDir program(programFolder_->path());
    // QFile::copy does not create folders, so Reports must exist first.
    QDir().mkpath(program.filePath("Reports"));
    for (const QString& f : QDir(MEDICARE_REPORTS_DIR).entryList(QDir::Files))
        QFile::copy(QDir(MEDICARE_REPORTS_DIR).filePath(f), program.filePath("Reports/" + f));
    context().programFolder = program.path();
}

// Counts CLERK1's charges work rows while the view is open, so the number says nothing about what
// remains after it closes. A result of -1 means the view never opened, as distinct from 0 for a
// view without rows.
int EntryFixture::chargesRowsWhileShown(entry::EntryWindow& w, const QString& screenshot) {
    installReports();
    int rows = -1;
    responder_.expectModal("frmView", [&](QDialog& view) {
        rows = one("SELECT count(*) FROM Medicare.tbMedChargesWork WHERE UserID = 'CLERK1'").toInt();
        view.resize(900, 700);
        testing_support::saveScreenshot(view, screenshot);
    });
    w.cmdCharges_Click();
    return rows;
}

// Kept out of the constructor so that only tests that ask for it see a second admission. H2 then
// has both this one and the outpatient visit.
void EntryFixture::addAttendedAdmission() {
    db().execute(
        "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, Condition, AttendingDoctor1) "
        "VALUES ('1002', 'H2', '2024-05-01 08:00:00', '2024-05-03 10:00:00', '1', 'D2')");
}

QString EntryFixture::one(const QString& sql, const db::Params& params) {
    const db::Recordset rs = db().query(sql, params);
    return rs.isEmpty() ? QStringLiteral("<none>") : rs.at(0, 0).toText();
}

namespace {

// The claim number has to be in place before Form_Load runs. The window comes back loaded but not
// shown.
template <class Window>
std::unique_ptr<Window> openEntryWindow(const QString& idNum) {
    auto w = std::make_unique<Window>();
    w->setIdNum(idNum);
    w->Form_Load();
    return w;
}

}  // namespace

std::unique_ptr<entry::frmEntryACR> EntryFixture::open(const QString& idNum) {
    return openEntryWindow<entry::frmEntryACR>(idNum);
}

std::unique_ptr<entry::frmEntry> EntryFixture::openSecond(const QString& idNum) {
    return openEntryWindow<entry::frmEntry>(idNum);
}

std::unique_ptr<entry::frmOldEntry> EntryFixture::openFirst(const QString& idNum) {
    return openEntryWindow<entry::frmOldEntry>(idNum);
}

void expectEveryTabShownWhole(entry::EntryWindow& w, const QString& name) {
    // Scroll bars of a hidden window are never visible, so without this the checks below would
    // pass on any layout.
    w.show();
    for (int tab = 0; tab < w.stMed->count(); ++tab) {
        w.stMed->setCurrentIndex(tab);
        // Lets the newly chosen tab finish its layout before its scroll bars are read.
        QApplication::processEvents();
        const QString shot = QStringLiteral("%1-tab%2").arg(name).arg(tab + 1);
        auto* page = qobject_cast<QScrollArea*>(w.stMed->widget(tab));
        // A failure here leaves the function, so later tabs go unchecked while the calling test
        // carries on.
        ASSERT_NE(page, nullptr) << shot.toStdString();
        // The page shows whole, across and down.
        EXPECT_FALSE(page->horizontalScrollBar()->isVisible()) << shot.toStdString();
        EXPECT_FALSE(page->verticalScrollBar()->isVisible()) << shot.toStdString();
        // Pages with tables are handed to the grid check, and skip the size check and screenshot
        // below.
        if (!page->findChildren<QTableView*>().isEmpty()) {
            testing_support::expectGridsShownWhole(w, shot);
            continue;
        }
        // A page also shows whole when the window has grown past the screen, so the window's own
        // size is held to the limit.
        EXPECT_LE(w.width(), testing_support::kScreenWidth) << shot.toStdString();
        EXPECT_LE(w.height(), testing_support::kScreenHeightBelowTitle) << shot.toStdString();
        testing_support::saveScreenshot(w, shot);
    }
}
