/*
 * Prepares what a report test needs: a signed-in test database with a few rows, a temporary
 * program folder holding its own copy of the report templates, and PDF output sent into that
 * folder. The constructor sets this up in full, so a test can at once add templates, run a window
 * through request, and read the outcome with shown, parameterValues or printed. Templates written
 * by a test land in the same Reports folder as the copied ones. The print folder is a setting
 * outside the fixture, which the destructor clears.
 */
#include "ReportFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>

#include "platform/report/PrintOutput.h"
#include "platform/report/Report.h"
#include "reportviewer/ReportWindow.h"
#include "reportviewer/procedures.h"

namespace {

void copyFolder(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The path below the source folder is kept, so DEMO/A.rpt under from becomes DEMO/A.rpt
        // under to.
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(file));
        // QFile::copy does not create missing folders.
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}

// The figures of admission 1001 hang together: its tbMedActual shares, 1200 + 2500 + 800 + 1000,
// make the 5500 of its SS row in the daily bill. Change one side and the other must follow. Visit
// 2001B has charges but no Medicare rows.
const char* kHospital = R"(
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate)
    VALUES ('H0001', 'DELA CRUZ', 'MARIA', 'SANTOS', 'F', '1970-06-15 00:00:00');
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, AccountNum)
    VALUES ('1001', 'H0001', '2014-02-10 08:30:00', '2014-02-13 10:00:00', '201-A', 'ACME-01');
INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate)
    VALUES ('2001B', 'H0001', '2014-03-01 09:00:00', '2014-03-01 15:00:00');
INSERT INTO Build_File.tbcoRevenueCode (RevenueID, ItemName, LGRP) VALUES
    ('RA', 'Room and Board', 'R'), ('PH', 'Pharmacy', 'D'), ('CS', 'Central Supply', 'S'),
    ('LB', 'Laboratory', 'L'), ('XR', 'X-Ray', 'L'), ('OR', 'Operating Room', 'O');
INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, Amount) VALUES
    ('1001', '2014-02-10 09:00:00', 'RA-100', 'RA', 'WARD', 3, 4500),
    ('1001', '2014-02-10 10:15:00', 'PH-201', 'PH', 'CEFTRIAXONE 1G', 6, 2640.5),
    ('1001', '2014-02-10 11:00:00', 'LB-310', 'LB', 'CBC', 1, 350),
    ('1001', '2014-02-11 08:00:00', 'XR-045', 'XR', 'CHEST PA', 1, 600),
    ('1001', '2014-02-11 13:00:00', 'OR-007', 'OR', 'MINOR OR', 1, 2500),
    ('1001', '2014-02-12 09:30:00', 'CS-118', 'CS', 'IV SET', 2, 240),
    ('1001', '2014-02-12 14:00:00', 'PH-233', 'PH', 'PARACETAMOL 500MG', 10, 55),
    ('1001', '2014-02-13 10:00:00', 'SS-001', 'SS', 'PHIC', 1, 5500);
INSERT INTO Billing.tbBillOPDailyOut (IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, Amount) VALUES
    ('2001B', '2014-03-01 09:30:00', 'LB-901', 'LB', 'URINALYSIS', 1, 120),
    ('2001B', '2014-03-01 10:00:00', 'PH-902', 'PH', 'PARACETAMOL', 10, 45);
INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, MiddleName, DodaRuzudeNum) VALUES
    ('D001', 'REYES', 'JOSE', 'MARQUEZ', '1100-0234567-8'),
    ('D002', 'SANTOS', 'ANA', 'LOPEZ', '1100-0765432-1');
INSERT INTO Medicare.tbMedPatient (IDNum, AdmDate, isCashMeds) VALUES ('1001', '2014-02-10 08:30:00', 1);
INSERT INTO Medicare.tbMedClaim (IDNum, ActualOutside) VALUES ('1001', 12.5);
INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, UserID, PackageID)
    VALUES ('1001', 1200, 2500, 800, 1000, 'CLERK1', '1');
INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) VALUES
    ('1001', 'D001', 'P', 3000, 1200), ('1001', 'D002', 'S', 8000, 4000);
)";

}  // namespace

ReportFixture::ReportFixture() {
    reportviewer::registerProcedures(db().procedures());
    db().executeScript(QString::fromUtf8(kHospital), QStringLiteral("report fixture"));
    auto& settings = context().settings;
    settings.HospitalName = QStringLiteral("SAINT LUKAS GENERAL HOSPITAL");
    settings.HospitalAddress = QStringLiteral("123 Rizal Avenue, Quezon City");
    // Both dates fall before the first admission, 2014-02-10, so the claim and the visit come
    // after each change of forms.
    settings.FormsImplementationDate = QDateTime(QDate(2013, 9, 1), QTime(0, 0));
    settings.ACRFormsImplementationDate = QDateTime(QDate(2014, 1, 1), QTime(0, 0));
    context().programFolder = program_.path();
    // A copy, so that writeTemplate and writeFile can replace a template without touching the
    // repository's.
    copyFolder(QStringLiteral(MEDICARE_REPORTS_DIR),
               QDir(program_.path()).filePath(QStringLiteral("Reports")));
    report::setPrintFolder(printFolder());
}

// Runs before the temporary folder is removed with the members, so no later print is sent to a
// folder that is gone.
ReportFixture::~ReportFixture() { report::setPrintFolder({}); }

QString ReportFixture::printFolder() const {
    return QDir(program_.path()).filePath(QStringLiteral("printed"));
}

// Sorted by name, not by print order; empty while the folder does not exist.
QStringList ReportFixture::printed() const {
    return QDir(printFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

void ReportFixture::writeTemplate(const QString& relativePath, const QStringList& parameters) {
    QByteArray xml = "<report title=\"fixture\">\n  <parameters>\n";
    for (const QString& p : parameters) {
        // Only the first equals sign splits: "A=b=c" gives name A and default "b=c". "A=" declares
        // an empty default, while "A" declares none.
        const int eq = p.indexOf('=');
        const QString name = (eq < 0 ? p : p.left(eq)).toHtmlEscaped();
        xml += "    <parameter name=\"" + name.toUtf8() + "\"";
        if (eq >= 0) xml += " default=\"" + p.mid(eq + 1).toHtmlEscaped().toUtf8() + "\"";
        xml += "/>\n";
    }
    // The printed line is the template's file name, which tells a test which template was loaded.
    xml +=
        "  </parameters>\n  <tables><table name=\"tbMedChargesWork\"/></tables>\n"
        "  <reportHeader height=\"20\"><text x=\"0\" y=\"0\" width=\"300\">" +
        QFileInfo(relativePath).fileName().toUtf8() + "</text></reportHeader>\n</report>\n";
    writeFile(relativePath, xml);
}

void ReportFixture::writeFile(const QString& relativePath, const QByteArray& contents) {
    const QString path =
        QDir(QDir(program_.path()).filePath(QStringLiteral("Reports"))).filePath(relativePath);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // A failed open records a fatal failure but returns from this function only; the calling test
    // runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(contents);
}

void ReportFixture::request(reportviewer::ReportWindow& window, const std::function<void(QDialog&)>& script) {
    // The script must be registered first, because showModal returns only once the window is done.
    responder_.expectModal(window.objectName(), script);
    ui::showModal(window);
}

report::Report* ReportFixture::shown(reportviewer::ReportWindow& window) {
    return window.CRViewer1->ReportSource();
}

// Keyed by name, so the declared order is lost and a repeated name keeps its last value.
QMap<QString, QVariant> ReportFixture::parameterValues(report::Report& report) {
    QMap<QString, QVariant> values;
    for (const auto& field : report.ParameterFields())
        values.insert(field.ParameterFieldName(), field.value());
    return values;
}

// GoogleTest rejects punctuation in test names: "All (A)" becomes "All__A_". Names that differ
// only in punctuation become equal, and a suite needs unique ones.
std::string ReportFixture::caseName(const char* name) {
    QString n = QString::fromLatin1(name);
    for (QChar& ch : n)
        if (!ch.isLetterOrNumber()) ch = QLatin1Char('_');
    return n.toStdString();
}
