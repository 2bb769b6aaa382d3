/*
 * Sets up the database rows, procedures and report folder that direct filing tests run on, and
 * compares text dumps with stored golden files. The constructor hooks the Form 2 printer so that
 * print requests are recorded in the fixture, and the destructor unhooks it. Forms made by open()
 * and values read by one() work on the same seeded database. installReports() is a separate step
 * that points the context at a temporary program folder.
 */
#include "DirectFixture.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include "directfiling/frmDirect.h"
#include "directfiling/procedures.h"
#include "entry/common/EntryLinks.h"
#include "entry/common/procedures.h"
#include "reference/procedures.h"
#include "reportviewer/procedures.h"

DirectFixture::DirectFixture() {
    // The hook captures this, so it must not outlive the fixture. It copies the two form2 flags at
    // the moment of the call, so later changes to the shared state don't alter what was recorded.
    entry::links::setForm2Printer([this](const QString& id, int type, bool hide) {
        const shared::Form2PrintState& s = context().state.form2;
        printed.push_back({id, type, hide, s.isPreprinted, s.isMaternityForm2});
    });
    reportviewer::registerProcedures(db().procedures());
    entry::registerEntryProcedures(db().procedures());
    directfiling::registerAllDirectFilingProcedures(db().procedures());
    // The two patients are opposites. 9000001D is discharged and has a member, diagnoses, a claim
    // and a receipt, while 9000002D has no discharge date, member number or claim. Amounts are
    // tied together: the drug charge of 4500.5 is the hospital's 12.5 plus the patient's 4488, and
    // D2's fee of 1500 is 1200 plus 300. Doctor D4 exists but isn't assigned to a patient.
    db().executeScript(QStringLiteral(
        "INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, DodaRuzudeNum, TinNumber) VALUES "
        "('D1', 'REYES', 'JOSE', '1100-0001', '111'), ('D2', 'CRUZ', 'ANA', '1100-0002', '222'), "
        "('D3', 'LIM', 'ROSA', '1100-0003', '333'), ('D4', 'TAN', 'LUIS', '1100-0004', '444');"
        "INSERT INTO Medicare.tbMedZipCode (ZipCode, Town, Province) VALUES ('4027', 'CALAMBA', 'LAGUNA');"
        "INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress) VALUES "
        "('E-9', 'DOCTOR''S SUPPLY INC.', 'CALAMBA, LAGUNA');"
        "INSERT INTO Medicare.tbMedMember (MemberNumber, MemberType, LastName, FirstName, MiddleName, "
        "Street, "
        "Barangay, ZipCode, BirthDate, EmployerNum) VALUES ('01-0512345678', 2, 'SANTOS', 'MARIA', 'LIM', "
        "'12 RIZAL ST', 'SAN ROQUE', '4027', '1980-06-15 00:00:00', 'E-9');"
        "INSERT INTO Medicare.tbMedPatient (IDNum, LastName, FirstName, MiddleName, Sex, AdmDate, DcrDate, "
        "MemberNumber, MemberType, Condition, CaseType, IsPTB, Age, Street, Barangay, ZipCode, "
        "isTBDotsPatient, "
        "AdmittingDiagnosis, EmployerNum) VALUES "
        "('9000001D', 'SANTOS', 'MARIA', 'LIM', 'F', '2024-03-01 08:30:00', '2024-03-05 14:00:00', "
        "'01-0512345678', '2', 'D', 'I', 0, '43', '12 RIZAL ST', 'SAN ROQUE', '4027', 1, 'FEVER', 'E-9'), "
        "('9000002D', 'BAUTISTA', 'JUAN', '', 'M', '2024-03-10 22:00:00', NULL, '', '1', 'D', 'O', 0, '60', "
        "'', '', '', NULL, '', NULL);"
        "INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis, ICDCode) VALUES "
        "('9000001D', '1', 'PNEUMONIA', 'J18.9'), ('9000001D', '2', 'HYPERTENSION', 'I10');"
        "INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, HospitalClaimRoomBoard, "
        "HospitalClaimDrug, "
        "PatientClaimDrug) VALUES ('9000001D', 3000, 4500.5, 0, 12.5, 4488);"
        "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF, PatientPF, "
        "DoctorName) VALUES ('9000001D', 'D1', 'P', 3000, 12.5, 0, 'REYES, JOSE'), "
        "('9000001D', 'D2', 'S', 1500, 1200, 300, 'CRUZ, ANA'), ('9000001D', 'D3', 'A', 800, 0, 0, 'LIM, "
        "ROSA');"
        "INSERT INTO Billing.tbCashORMaster (RefNum, TransDate, RevenueID, IDNum, Amount) VALUES "
        "('OR-7', '2024-03-04 10:00:00', 'HD', '9000001D', 2600);"));
}

// An empty function replaces the hook, since the old one points to this object.
DirectFixture::~DirectFixture() { entry::links::setForm2Printer({}); }

void DirectFixture::installReports() {
    // Kept in a member because QTemporaryDir deletes its folder when destroyed, and the context
    // goes on using the path after this method returns.
    programFolder_ = std::make_unique<QTemporaryDir>();
    const QDir program(programFolder_->path());
    // QFile::copy doesn't create missing folders, so Reports must exist before the loop.
    QDir().mkpath(program.filePath("Reports"));
    for (const QString& f : QDir(MEDICARE_REPORTS_DIR).entryList(QDir::Files))
        QFile::copy(QDir(MEDICARE_REPORTS_DIR).filePath(f), program.filePath("Reports/" + f));
    context().programFolder = program.path();
}

void expectGolden(const QStringList& dump, const QString& name) {
    QString text = dump.join(QLatin1Char('\n')) + QLatin1Char('\n');
    // Keeps the golden file valid on any day: on 5 March 2024, 03/05/2024 becomes <today>. Dates
    // printed in another format stay as they are.
    text.replace(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")), QStringLiteral("<today>"));
    const QString path = QDir(MEDICARE_GOLDEN_DIR).filePath(name);
    // With the variable set to 1 the golden file is rewritten and nothing is compared.
    if (qEnvironmentVariableIntValue("MEDICARE_UPDATE_GOLDEN") == 1) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text.toUtf8());
        return;
    }
    QFile in(path);
    // A failed ASSERT returns from this function only; the calling test carries on.
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(QString::fromUtf8(in.readAll()).toStdString(), text.toStdString());
}

QString DirectFixture::one(const QString& sql, const db::Params& params) {
    const db::Recordset rs = db().query(sql, params);
    return rs.isEmpty() ? QStringLiteral("<none>") : rs.at(0, 0).toText();
}

// The patient number is set before Form_Load runs. The caller owns the form, which isn't shown
// here.
std::unique_ptr<directfiling::frmDirect> DirectFixture::open(const QString& idNum) {
    auto w = std::make_unique<directfiling::frmDirect>();
    w->setIdNum(idNum);
    w->resize(1000, 720);
    w->Form_Load();
    return w;
}
