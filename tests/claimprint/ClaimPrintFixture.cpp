/*
 * Builds the world each claim-print test runs in: a seeded database, hospital settings, a
 * temporary program folder with copied report templates, and a private place for the clerk's
 * settings. The constructor registers the stored procedures, runs the SQL script, fills the
 * context and then redirects prints and QSettings, both of which are set outside the object. The
 * destructor turns those two back before the temporary folders go. In between, a test prints
 * through the program's own code and looks at the result with the helpers that list printed files
 * or read a report's parameters.
 */
#include "ClaimPrintFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>

#include "claimprint/procedures.h"
#include "computation/procedures.h"
#include "entry/common/procedures.h"
#include "platform/report/PrintOutput.h"
#include "platform/report/Report.h"
#include "reportviewer/procedures.h"

namespace {

// Walks the source tree recursively and rebuilds each file's path relative to it under the target,
// so "from/sub/a.rpt" lands at "to/sub/a.rpt". Only files are visited, so an empty subfolder is
// not recreated.
void copyFolder(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(file));
        // QFile::copy does not create folders, so the file's parent must exist first; mkpath also
        // succeeds when it is already there.
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}

// The statements depend on their order. The hospital row is updated first and inserted only if the
// table is still empty, so it works with or without an existing row. The hospital's share is
// copied from tbMedActual into tbMedClaim, and only a later UPDATE takes the patient's share as
// the rest, because assignments within one UPDATE read the old values. For "1001" the drug line is
// 2500.5 charged less 2000 for the hospital, leaving the patient 500.5. Outside charges go wholly
// to the patient, as the 250 of "2001" does.
const char* kClaims = R"(
INSERT INTO Patient_Data.tbHospitalInfo (Company, Address1, Address2, ClientName)
    VALUES ('SAINT LUKAS GENERAL HOSPITAL', '123 Rizal Avenue', 'Quezon City', 'ZZ');
UPDATE Medicare.tbMedHospital SET HospitalCode = 'H12345', Administrator = 'DR. ROSA M. LIM',
    AdminTitle = 'Medical Director';
INSERT INTO Medicare.tbMedHospital (HospitalCode, Administrator, AdminTitle)
    SELECT 'H12345', 'DR. ROSA M. LIM', 'Medical Director' WHERE NOT EXISTS (SELECT 1 FROM Medicare.tbMedHospital);
INSERT INTO Medicare.tbmedtype (code, Name) VALUES (1, 'EMPLOYED'), (2, 'INDIVIDUALLY PAYING');
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate) VALUES
    ('H1', 'DELA CRUZ', 'MARIA', 'SANTOS', 'F', '1970-06-15 00:00:00'),
    ('H2', 'O''BRIEN', 'JOHN', 'PAUL', 'M', '1985-03-20 00:00:00'),
    ('H3', 'REYES', 'ANA', 'LIM', 'F', '1990-01-05 00:00:00');
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID) VALUES
    ('1001', 'H1', '2013-03-01 08:30:00', '2013-03-04 10:00:00', '201-A'),
    ('2001', 'H2', '2013-10-05 09:00:00', '2013-10-08 11:00:00', '305'),
    ('3001', 'H3', '2014-05-10 14:15:00', '2014-05-14 09:00:00', 'WARD-2'),
    ('3002', 'H1', '2014-06-01 10:00:00', '2014-06-02 10:00:00', 'WARD-1');
INSERT INTO Medicare.tbMedMember (MemberNumber, MemberType, LastName, FirstName, MiddleName, Street, Barangay, ZipCode)
    VALUES ('19-000123456-7', 1, 'DELA CRUZ', 'PEDRO', 'GARCIA', '12 Mabini St.', 'San Roque', '1100');
INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberNumber, MemberType, TrackingNumber, FirstICDRVS, SecondICDRVS, RVS, IllnessCode) VALUES
    ('1001', 'H1', '19-000123456-7', '1', '', '', '', '', ''),
    ('2001', 'H2', '19-000123456-7', '2', '120314000123', '', '', '45100', 'ILL1'),
    ('3001', 'H3', '19-000123456-7', '1', '130514009876', 'J18.9', '', '', ''),
    ('3002', 'H1', '19-000123456-7', '1', '', 'O80', '', '', '');
INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, ActualOR, ActualOutside) VALUES
    ('1001', 3000, 2500.5, 1200, 0, 0), ('2001', 4500, 3000, 1500, 2000, 250), ('3001', 6000, 8000, 3000, 0, 0),
    ('3002', 1500, 500, 0, 0, 0);
INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, UserID, PackageID, isPTB, CaseType) VALUES
    ('1001', 1800, 2000, 1000, 0, 'CLERK1', 1, 'Y', 'A'), ('2001', 3000, 2500, 1000, 1500, 'CLERK1', 1, 'N', 'B'),
    ('3001', 6000, 8000, 3000, 0, 'CLERK1', 1, 'Y', ''), ('3002', 1500, 500, 0, 0, 'CLERK1', 1, 'Y', '');
UPDATE Medicare.tbMedClaim SET
    HospitalClaimRoomBoard = (SELECT MedRoomBoard FROM Medicare.tbMedActual a WHERE a.IDNum = tbMedClaim.IDNum),
    HospitalClaimDrug = (SELECT MedDrug FROM Medicare.tbMedActual a WHERE a.IDNum = tbMedClaim.IDNum),
    HospitalClaimOthers = (SELECT MedOthers FROM Medicare.tbMedActual a WHERE a.IDNum = tbMedClaim.IDNum),
    HospitalClaimOR = (SELECT MedOR FROM Medicare.tbMedActual a WHERE a.IDNum = tbMedClaim.IDNum),
    HospitalClaimOutside = 0;
UPDATE Medicare.tbMedClaim SET PatientClaimRoomBoard = ActualRoomBoard - HospitalClaimRoomBoard,
    PatientClaimDrug = ActualDrug - HospitalClaimDrug, PatientClaimOthers = ActualOthers - HospitalClaimOthers,
    PatientClaimOR = ActualOR - HospitalClaimOR, PatientClaimOutside = ActualOutside;
INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, MiddleName, DodaRuzudeNum, TinNumber) VALUES
    ('D1', 'REYES', 'JOSE', 'M', '1100-0234567-8', '123-456-789'),
    ('D2', 'SANTOS', 'ANA', 'L', '1100-0765432-1', '987-654-321'),
    ('D3', 'CRUZ', 'LEO', 'T', '1100-0111111-1', '111-222-333');
INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ServicePerformed, DatePerformed, ActualPF, MedicarePF) VALUES
    ('1001', 'D1', 'P', 'Medical management', '2013-03-01 00:00:00', 3000, 1200),
    ('2001', 'D1', 'P', 'Medical management', '2013-10-05 00:00:00', 3000, 1200),
    ('2001', 'D2', 'P2', 'Co-management', '2013-10-06 00:00:00', 2000, 800),
    ('2001', 'D3', 'S', 'Appendectomy', '2013-10-06 00:00:00', 8000, 4000),
    ('3001', 'D1', 'P', 'Medical management', '2014-05-10 00:00:00', 5000, 2500),
    ('3001', 'D3', 'S', 'Bronchoscopy', '2014-05-11 00:00:00', 7000, 3500);
INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis, ICDCode, RVSCode, Laterality, RelatedOperation, DateOfOperation) VALUES
    ('1001', '1', 'PNEUMONIA', 'J18.9', '', '', '', ''),
    ('3001', '1', 'COMMUNITY ACQUIRED PNEUMONIA', 'J18.9', '31622', 'B', 'BRONCHOSCOPY', '05/11/2014'),
    ('3001', '2', 'HYPERTENSION', 'I10', '', '', '', ''),
    ('3001', '3', 'TYPE 2 DIABETES', 'E11.9', '', '', '', ''),
    ('3001', '4', 'ANEMIA', 'D64.9', '', '', '', ''),
    ('3001', '5', 'HYPOKALEMIA', 'E87.6', '', '', '', ''),
    ('3001', '6', 'UTI', 'N39.0', '', 'L', '', ''),
    ('3001', '7', 'DEHYDRATION', 'E86', '', '', '', ''),
    ('3002', '1', 'NORMAL DELIVERY', 'O80', '', '', '', ''),
    ('3002', '2', 'ANEMIA', 'D64.9', '', '', '', '');
)";

}  // namespace

ClaimPrintFixture::ClaimPrintFixture() {
    reportviewer::registerProcedures(db().procedures());
    entry::registerEntryProcedures(db().procedures());
    claimprint::registerClaimPrintProcedures(db().procedures());
    computation::registerProcedures(db().procedures());
    db().executeScript(QString::fromUtf8(kClaims), QStringLiteral("claim print fixture"));
    auto& settings = context().settings;
    // The name and site code repeat those the script puts in tbHospitalInfo; change them together.
    settings.HospitalName = QStringLiteral("SAINT LUKAS GENERAL HOSPITAL");
    settings.SiteCode = QStringLiteral("ZZ");
    // The two dates part the seeded admissions: "1001" (March 2013) falls before both, "2001"
    // (October 2013) between them, and "3001" and "3002" (May and June 2014) after both. Moving a
    // date or an admission can shift a claim to another generation.
    settings.FormsImplementationDate = QDateTime(QDate(2013, 9, 1), QTime(0, 0));
    settings.ACRFormsImplementationDate = QDateTime(QDate(2014, 1, 1), QTime(0, 0));
    context().programFolder = program_.path();
    // Tests work on a copy, so whatever they do to a template leaves the repository's own
    // untouched.
    copyFolder(QStringLiteral(MEDICARE_REPORTS_DIR),
               QDir(program_.path()).filePath(QStringLiteral("Reports")));
    report::setPrintFolder(printFolder());
    // The clerk's settings of this test only, apart from the user's own.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
    // setPath affects only QSettings objects created afterwards, so both formats are redirected
    // before the setting below is touched.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_.path());
    // Starts each test with the tracking-number setting absent; run before the redirection, this
    // would remove the user's own value.
    setTrackingSetting(QString());
}

// The body runs before the members are destroyed, so neither the print folder nor the settings
// path is left pointing into a QTemporaryDir that has been deleted.
ClaimPrintFixture::~ClaimPrintFixture() {
    report::setPrintFolder({});
    // Back to the settings folder of the test run, as this test's folder goes.
    const QString run = qEnvironmentVariable("XDG_CONFIG_HOME");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, run);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, run);
}

// Lies beside "Reports" in the temporary program folder, so the prints are deleted along with it.
QString ClaimPrintFixture::printFolder() const {
    return QDir(program_.path()).filePath(QStringLiteral("printed"));
}

// Gives bare file names sorted by name, without paths or subfolders. A folder that does not exist
// yet gives an empty list, the same as one with no prints.
QStringList ClaimPrintFixture::printed() const {
    return QDir(printFolder()).entryList(QDir::Files, QDir::Name);
}

QVariant ClaimPrintFixture::position(report::Report& report, int pos) {
    // Position 1 is index 0, so position 46 reads index 45; pos must lie between 1 and the number
    // of parameter fields.
    return report.ParameterFields().at(pos - 1).value();
}

void ClaimPrintFixture::setTrackingSetting(const QString& value) {
    // Opened afresh on each call, so it follows the path last given to QSettings::setPath.
    QSettings settings(QStringLiteral("VANTIR"), QStringLiteral("VANTIR"));
    // An empty value removes the key instead of storing empty text, so a reader finds the setting
    // missing and gets its own default.
    if (value.isEmpty())
        settings.remove(QStringLiteral("MEDICARE/printTrackingNumberForm2"));
    else
        settings.setValue(QStringLiteral("MEDICARE/printTrackingNumberForm2"), value);
    // Writes the change to the settings file before returning, not at QSettings' own later moment.
    settings.sync();
}
