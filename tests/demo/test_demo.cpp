#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <stdexcept>
#include <tuple>

#include "demo/DemoHospital.h"
#include "platform/db/Connection.h"
#include "platform/hospital/PasswordScrambler.h"
#include "shared/CompensableRows.h"
#include "support/TestDatabase.h"
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using testing_support::TestDatabase;

namespace {

const QDate kToday(2014, 3, 5);

demo::DemoOptions demoOptions(int admissions, quint32 seed = 20141) {
    demo::DemoOptions o;
    o.admissions = admissions;
    o.seed = seed;
    o.today = kToday;
    return o;
}

long long scalar(db::Connection& c, const QString& sql, const db::Params& params = {}) {
    return c.query(sql, params).at(0, 0).toInt64();
}

// Every row the demo wrote, table by table, as text.
QString dump(db::Connection& c) {
    QString all;
    const auto tables = c.query(
        "SELECT 'Medicare.' || name FROM Medicare.sqlite_master WHERE type = 'table' UNION ALL "
        "SELECT 'Patient_Data.' || name FROM Patient_Data.sqlite_master WHERE type = 'table' UNION ALL "
        "SELECT 'Billing.' || name FROM Billing.sqlite_master WHERE type = 'table' UNION ALL "
        "SELECT 'Build_File.' || name FROM Build_File.sqlite_master WHERE type = 'table' UNION ALL "
        "SELECT 'Password.' || name FROM Password.sqlite_master WHERE type = 'table' UNION ALL "
        "SELECT 'Station.' || name FROM Station.sqlite_master WHERE type = 'table'");
    for (int t = 0; t < tables.recordCount(); ++t) {
        const QString table = tables.at(t, 0).toText();
        const auto rows = c.query("SELECT * FROM " + table + " ORDER BY rowid");
        all += table + '\n';
        for (int r = 0; r < rows.recordCount(); ++r) {
            for (const db::Value& v : rows.row(r)) all += v.debugText() + '|';
            all += '\n';
        }
    }
    return all;
}

}  // namespace

TEST(DemoHospital, SizesFollowTheAdmissionsCountAndRecordsHangTogether) {
    struct Case {
        int admissions, outPatients, patients, doctors;
    };
    // At least 35 doctors: the older claims' demo gives one claim that many.
    for (const Case& k : {Case{1, 1, 1, 35}, Case{400, 200, 320, 35}, Case{2000, 1000, 1600, 50}}) {
        SCOPED_TRACE(k.admissions);
        TestDatabase t;
        auto& c = t.db();
        const demo::DemoSummary made = demo::buildDemoHospital(c, demoOptions(k.admissions));
        // The older generations' admissions come beside the count.
        EXPECT_EQ(scalar(c, "SELECT count(*) FROM Patient_Data.tbPatient"),
                  k.admissions + demo::kOlderInPatientAdmissions + demo::kReportWindowAdmissions +
                      demo::kCatalogueAdmissions + demo::kCatalogueView2Admissions);
        EXPECT_EQ(scalar(c, "SELECT count(*) FROM Patient_Data.tbOutPatient"),
                  k.outPatients + demo::kOlderOutPatientRegistrations + demo::kReportWindowRegistrations +
                      demo::kCatalogueView2Registrations);
        // The newborns are patients of their own.
        EXPECT_EQ(scalar(c, "SELECT count(*) FROM Patient_Data.tbMaster"),
                  k.patients + demo::kOlderOwnPatients +
                      scalar(c, "SELECT count(*) FROM Patient_Data.tbMaster WHERE HospNum LIKE 'N%'"));
        EXPECT_EQ(scalar(c, "SELECT count(*) FROM Build_File.tbcoDoctor"), k.doctors);
        EXPECT_EQ(made.charges, scalar(c,
                                       "SELECT (SELECT count(*) FROM Billing.tbBillDailyBill) + "
                                       "(SELECT count(*) FROM Billing.tbBillOPDailyOut)"));
        EXPECT_GE(made.charges, 3LL * k.admissions);

        // Every admission, registration and bill line belongs to something that exists, and
        // every patient was admitted at least once.
        EXPECT_EQ(scalar(c,
                         "SELECT count(*) FROM Patient_Data.tbPatient WHERE HospNum NOT IN "
                         "(SELECT HospNum FROM Patient_Data.tbMaster)"),
                  0);
        EXPECT_EQ(scalar(c,
                         "SELECT count(*) FROM Patient_Data.tbOutPatient WHERE HospNum NOT IN "
                         "(SELECT HospNum FROM Patient_Data.tbMaster)"),
                  0);
        EXPECT_EQ(scalar(c,
                         "SELECT count(*) FROM Patient_Data.tbMaster WHERE HospNum NOT IN "
                         "(SELECT HospNum FROM Patient_Data.tbPatient)"),
                  0);
        EXPECT_EQ(scalar(c,
                         "SELECT count(*) FROM Billing.tbBillDailyBill WHERE IDNum NOT IN "
                         "(SELECT IDNum FROM Patient_Data.tbPatient)"),
                  0);
        EXPECT_EQ(
            scalar(c,
                   "SELECT count(*) FROM Billing.tbBillOPDailyOut WHERE RevenueID <> 'CP' AND IDNum NOT IN "
                   "(SELECT IDNum FROM Patient_Data.tbOutPatient)"),
            0);
        EXPECT_EQ(scalar(c,
                         "SELECT count(*) FROM Patient_Data.tbPatient WHERE AttendingDoctor1 NOT IN "
                         "(SELECT DoctorID FROM Build_File.tbcoDoctor)"),
                  0);
        EXPECT_EQ(scalar(c,
                         "SELECT count(*) FROM Patient_Data.tbPatient WHERE MedicareType NOT IN "
                         "(SELECT PHICCode FROM Medicare.tbAdmPHICTable WHERE status = '1')"),
                  0);
        // A computed claim carries the patient number of its stay or visit, as its save writes it.
        EXPECT_EQ(scalar(c,
                         "SELECT count(*) FROM Medicare.tbMedActual A LEFT JOIN Patient_Data.tbPatient P ON "
                         "P.IDNum = A.IDNum LEFT JOIN Patient_Data.tbOutPatient O ON O.IDNum = A.IDNum WHERE "
                         "coalesce(P.HospNum, O.HospNum) IS NOT NULL AND A.HospNum IS NOT coalesce(P.HospNum, "
                         "O.HospNum)"),
                  0);
        EXPECT_EQ(scalar(c, "SELECT count(*) FROM Patient_Data.tbPatientHistory"), k.admissions);
        EXPECT_EQ(scalar(c, "SELECT count(*) FROM Patient_Data.tbOutPatientHistory"), k.outPatients);
        // Every demo has a name with an apostrophe, found by a bound value.
        EXPECT_GE(scalar(c, "SELECT count(*) FROM Patient_Data.tbMaster WHERE LastName = ?", {"o'brien"}), 1);
        // A computation is stored as its save writes it: under the patient of its stay or visit,
        // by a clerk who signs in to the billing department, its patient's shares in whole centavos.
        EXPECT_EQ(scalar(c,
                         "SELECT count(*) FROM Medicare.tbMedActual A JOIN Medicare.tbMedPatient M ON "
                         "M.IDNum = A.IDNum WHERE A.HospNum IS NOT M.HospNum"),
                  0);
        EXPECT_EQ(scalar(c,
                         "SELECT count(*) FROM (SELECT UserID FROM Medicare.tbMedActual UNION SELECT UserID "
                         "FROM Medicare.Medic_DumpCompensable UNION SELECT UserID FROM Medicare.tbMedPatient) "
                         "WHERE ifnull(UserID, '') <> '' AND UserID NOT IN (SELECT EmployeeID FROM "
                         "Password.tbPasswordMain WHERE DepartmentID = '8')"),
                  0);
        for (const char* table : {"tbMedActual", "tbMedActual_Package"})
            EXPECT_EQ(scalar(c, QStringLiteral("SELECT count(*) FROM Medicare.%1 WHERE PatRoomBoard <> "
                                               "round(PatRoomBoard, 2) OR PatDrug <> round(PatDrug, 2) OR "
                                               "PatOthers <> round(PatOthers, 2) OR PatOR <> round(PatOR, 2)")
                                    .arg(QLatin1String(table))),
                      0)
                << table;
    }
}

TEST(DemoHospital, SameSeedMakesTheSameHospitalAndAnotherSeedAnother) {
    TestDatabase first, second, other;
    demo::buildDemoHospital(first.db(), demoOptions(300));
    demo::buildDemoHospital(second.db(), demoOptions(300));
    demo::buildDemoHospital(other.db(), demoOptions(300, 7));
    const QString a = dump(first.db());
    EXPECT_EQ(a, dump(second.db()));
    EXPECT_NE(a, dump(other.db()));
}

TEST(DemoHospital, AdmissionNumbersDatesAndGenerationsAreShapedForTheClaims) {
    TestDatabase t;
    auto& c = t.db();
    demo::buildDemoHospital(c, demoOptions(1000));

    // In-patient numbers are digits only, out-patient numbers digits and a final "B".
    EXPECT_EQ(scalar(c, "SELECT count(*) FROM Patient_Data.tbPatient WHERE IDNum GLOB '*[^0-9]*'"), 0);
    EXPECT_EQ(scalar(c,
                     "SELECT count(*) FROM Patient_Data.tbOutPatient WHERE NOT IDNum GLOB '[0-9]*B' "
                     "OR substr(IDNum, 1, length(IDNum) - 1) GLOB '*[^0-9]*'"),
              0);

    // Admissions lie in the three years before today, but for the first generation's (before
    // 5 April 2009); a discharge comes after its admission.
    const db::Params window{QDate(2011, 3, 5), QDateTime(kToday, QTime(23, 59, 59))};
    for (const char* table : {"Patient_Data.tbPatient", "Patient_Data.tbOutPatient"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(scalar(c,
                         QString("SELECT count(*) FROM %1 WHERE (AdmDate < ? OR AdmDate > ?) AND AdmDate >= "
                                 "'2009-04-05'")
                             .arg(table),
                         window),
                  0);
        EXPECT_EQ(scalar(c, QString("SELECT count(*) FROM %1 WHERE DcrDate <= AdmDate").arg(table)), 0);
        EXPECT_GT(scalar(c, QString("SELECT count(*) FROM %1 WHERE DcrDate IS NULL").arg(table)), 0);
    }
    const long long confined = scalar(c, "SELECT count(*) FROM Patient_Data.tbPatient WHERE DcrDate IS NULL");
    EXPECT_LT(confined, 100);
    // Still-confined patients have no final diagnosis and no condition yet.
    EXPECT_EQ(scalar(c,
                     "SELECT count(*) FROM Patient_Data.tbPatient P JOIN Patient_Data.tbPatientHistory H "
                     "ON H.IDNum = P.IDNum WHERE P.DcrDate IS NULL AND (H.FinalDiagnosis IS NOT NULL "
                     "OR P.Condition IS NOT NULL)"),
              0);

    // The options' implementation dates split the admissions into the three claim generations,
    // most of them under case rates.
    const auto options =
        c.query("SELECT FormsImplementationDate, ACRFormsImplementationDate FROM tbMedHospital");
    const QString forms = options["FormsImplementationDate"].toText();
    const QString caseRates = options["ACRFormsImplementationDate"].toText();
    const long long first =
        scalar(c, "SELECT count(*) FROM Patient_Data.tbPatient WHERE AdmDate < ?", {forms});
    const long long second =
        scalar(c, "SELECT count(*) FROM Patient_Data.tbPatient WHERE AdmDate >= ? AND AdmDate < ?",
               {forms, caseRates});
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    EXPECT_GT(1000 - first - second, 700);

    // Out-patients through the emergency room and on hemodialysis are there for their look-ups.
    EXPECT_GT(scalar(c, "SELECT count(*) FROM Patient_Data.tbOutPatient WHERE ERNum <> ''"), 0);
    EXPECT_GT(scalar(c,
                     "SELECT count(*) FROM Patient_Data.tbOutPatient WHERE IsHemodialysis = '1' "
                     "AND HemoNum <> ''"),
              0);
    // Doctors' fees are billed under the doctors' codes.
    EXPECT_EQ(scalar(c,
                     "SELECT count(*) FROM Billing.tbBillDailyBill WHERE RevenueID = 'FD' AND ItemID NOT IN "
                     "(SELECT DoctorID FROM Build_File.tbcoDoctor)"),
              0);
}

TEST(DemoHospital, UsersLogInWithTheListedPasswordsAndRights) {
    TestDatabase t;
    auto& c = t.db();
    demo::buildDemoHospital(c, demoOptions(5));
    struct User {
        const char *id, *password, *department, *right1, *right2;
        int checkUserSettings;
    };
    const User users[] = {{"CLERK1", "clerk1", "8", "", "", 0},
                          {"SUPER1", "super1", "8", "A", "S", 1},
                          {"HEAD1", "head1", "46", "A", "S", 0},
                          {"ADMIN", "admin", "00", "A", "S", 1}};
    EXPECT_EQ(scalar(c, "SELECT count(*) FROM Password.tbPasswordMain"), 4);
    for (const User& u : users) {
        SCOPED_TRACE(u.id);
        const auto row = c.query("SELECT * FROM Password.tbPasswordMain WHERE EmployeeID = ?", {u.id});
        ASSERT_EQ(row.recordCount(), 1);
        const QString stored = row["Password"].toText();
        EXPECT_NE(stored, u.password);
        EXPECT_EQ(hospital::EncryptDecrypt("D", hospital::ScramblerKey, stored), u.password);
        EXPECT_EQ(row["DepartmentID"].toText(), u.department);
        EXPECT_EQ(row["Right_Code1"].toText(), u.right1);
        EXPECT_EQ(row["Right_Code2"].toText(), u.right2);
        EXPECT_EQ(row["CheckUserSettings"].toInt(), u.checkUserSettings);
        EXPECT_FALSE(row["LastName"].toText().isEmpty());
        EXPECT_FALSE(
            c.query("SELECT Initial FROM Password.tbPasswordMaster WHERE EmployeeID = ?", {u.id})["Initial"]
                .toText()
                .isEmpty());
    }
    EXPECT_EQ(scalar(c, "SELECT status FROM tbMedUserSetting WHERE EmployeeID = 'CLERK1' AND menuid = '211'"),
              0);
    EXPECT_EQ(scalar(c, "SELECT status FROM tbMedUserSetting WHERE EmployeeID = 'SUPER1' AND menuid = '211'"),
              1);
}

// The demo is written as its clerks would save it: whoever it stores as having saved, computed or
// slashed a claim is a log-in the program signs in (billing's department, "8"). Credit memos are
// made only at ZURB, the one site whose computation windows show the Credit Memo box.
TEST(DemoHospital, EveryClaimIsSavedByAClerkWhoCanSignIn) {
    for (const char* site : {"", "ZURB"}) {
        SCOPED_TRACE(*site ? site : "DEMO");
        TestDatabase t;
        auto& c = t.db();
        demo::DemoOptions options = demoOptions(60);
        options.site = QString::fromLatin1(site);
        demo::buildDemoHospital(c, options);
        const char* const savers[] = {"tbMedPatient.UserID",         "tbMedForm1.Form1User",
                                      "tbMedActual.UserID",          "tbMedActualDoctor.UserID",
                                      "tbMedComputedLog.UserID",     "tbMedCM.UserID",
                                      "tbMedSOA.UserID",             "medic_dumptable.UserID",
                                      "Medic_DumpCompensable.UserID", "Medic_Compensable.UserID"};
        for (const char* saver : savers) {
            SCOPED_TRACE(saver);
            const QStringList column = QString::fromLatin1(saver).split(QLatin1Char('.'));
            const long long saved =
                scalar(c, QStringLiteral("SELECT count(*) FROM Medicare.%1 WHERE ifnull(%2, '') <> ''")
                              .arg(column[0], column[1]));
            if (column[0] == QLatin1String("tbMedCM") && options.site != QLatin1String("ZURB"))
                EXPECT_EQ(saved, 0);
            else
                EXPECT_GT(saved, 0);
            const db::Recordset strangers = c.query(
                QStringLiteral("SELECT DISTINCT %2 FROM Medicare.%1 WHERE ifnull(%2, '') <> '' AND %2 NOT IN "
                               "(SELECT EmployeeID FROM Password.tbPasswordMain WHERE DepartmentID = '8')")
                    .arg(column[0], column[1]));
            QStringList names;
            for (int r = 0; r < strangers.recordCount(); ++r) names << strangers.at(r, 0).toText();
            EXPECT_EQ(names.join(QLatin1Char(' ')).toStdString(), "");
        }
    }
}

// A slashing copy is made of the claim's bill, line by line: each of its rows names the bill line
// it copies (the slashing window tags a row by that reference) and carries its location, so that
// the tags, the allowances and the pharmacy's refresh find it.
TEST(DemoHospital, EverySlashingCopyRowNamesItsBillLine) {
    TestDatabase t;
    auto& c = t.db();
    demo::buildDemoHospital(c, demoOptions(60));
    const QString copy = QStringLiteral("FROM Medicare.Medic_DumpCompensable K WHERE ") +
                         shared::slashingCopyRows(QStringLiteral("K"));
    EXPECT_GT(scalar(c, QStringLiteral("SELECT count(*) ") + copy), 0);
    const db::Recordset unnamed = c.query(
        QStringLiteral("SELECT DISTINCT K.IDNum ") + copy +
        QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM Billing.tbBillDailyBill B WHERE B.IDNum = K.IDNum AND "
                       "B.RefNum = K.RefNum AND B.RevenueID = K.RevenueID AND ifnull(B.ItemID, '') = K.Code AND "
                       "ifnull(B.LocationID, '') = ifnull(K.LocationID, '')) AND NOT EXISTS (SELECT 1 FROM "
                       "Billing.tbBillOPDailyOut B WHERE B.IDNum = K.IDNum AND B.RefNum = K.RefNum AND "
                       "B.RevenueID = K.RevenueID AND ifnull(B.ItemID, '') = K.Code AND "
                       "ifnull(B.LocationID, '') = ifnull(K.LocationID, '')) ORDER BY 1"));
    QStringList claims;
    for (int r = 0; r < unnamed.recordCount(); ++r) claims << unnamed.at(r, 0).toText();
    EXPECT_EQ(claims.join(QLatin1Char(' ')).toStdString(), "");
}

TEST(DemoHospital, SettingsRowsAreCompleteAndDatesInOrder) {
    TestDatabase t;
    auto& c = t.db();
    demo::buildDemoHospital(c, demoOptions(5));

    // The options loader cannot read a null, so the one options row has none.
    const auto hospital = c.query("SELECT * FROM Medicare.tbMedHospital");
    ASSERT_EQ(hospital.recordCount(), 1);
    for (int col = 0; col < hospital.columnCount(); ++col)
        EXPECT_FALSE(hospital.at(0, col).isNull()) << hospital.columns().at(col).toStdString();
    const QDate forms = hospital["FormsImplementationDate"].toDate();
    const QDate benefits = hospital["BenefitsImplementationDate"].toDate();
    const QDate caseRates = hospital["ACRFormsImplementationDate"].toDate();
    EXPECT_TRUE(QDate(2011, 3, 5) < forms && forms < benefits && benefits < caseRates && caseRates < kToday);
    EXPECT_EQ(hospital["SlashingForm"].toText(), "1");

    const auto info = c.query("SELECT * FROM Patient_Data.tbHospitalInfo");
    ASSERT_EQ(info.recordCount(), 1);
    EXPECT_EQ(info["ClientName"].toText(), "DEMO");
    EXPECT_FALSE(info["Company"].toText().isEmpty());
    EXPECT_EQ(scalar(c, "SELECT isAllowUserVerification FROM Build_File.tbcoBuildFileSetting"), 1);
    EXPECT_EQ(scalar(c, "SELECT KeyValue FROM tbMedSwitch WHERE IDKey = '2'"), 1);
    EXPECT_EQ(scalar(c, "SELECT KeyValue FROM tbMedSwitch WHERE IDKey = '3'"), 0);
    EXPECT_GT(scalar(c, "SELECT count(*) FROM tbReportsDescription"), 0);
}

TEST(DemoHospital, MakingRefusesAFolderInUseAndABadCount) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("hospital");
    EXPECT_THROW(demo::makeDemoHospital(folder, demoOptions(0)), std::invalid_argument);
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath("Medicare.db")));

    EXPECT_EQ(demo::makeDemoHospital(folder, demoOptions(20)).admissions, 20);
    EXPECT_THROW(demo::makeDemoHospital(folder, demoOptions(30)), db::DataFolderError);
    // The first hospital is untouched.
    auto c = db::Connection::open(folder);
    EXPECT_EQ(scalar(*c, "SELECT count(*) FROM Patient_Data.tbPatient"),
              20 + demo::kOlderInPatientAdmissions + demo::kReportWindowAdmissions +
                  demo::kCatalogueAdmissions + demo::kCatalogueView2Admissions);
}

TEST(DemoHospital, ToolReportsWhatItMadeAndFailsClearly) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("demo");
    struct Run {
        QStringList args;
        int exitCode;
        const char* says;  // on stdout when it succeeds, on stderr when it fails
    };
    const Run runs[] = {
        {{folder, "--admissions", "25", "--seed", "3"}, 0, "25 admissions"},
        {{folder}, 1, "already holds"},
        {{dir.filePath("other"), "--admissions", "many"}, 1, "--admissions"},
        {{dir.filePath("other"), "--admissions", "0"}, 1, "--admissions"},
        {{}, 1, "folder"},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.args.join(' ').toStdString());
        QProcess tool;
        tool.start(MEDICARE_DEMO_TOOL, run.args);
        ASSERT_TRUE(tool.waitForFinished(60000));
        EXPECT_EQ(tool.exitCode(), run.exitCode);
        const QString said =
            QString::fromUtf8(run.exitCode == 0 ? tool.readAllStandardOutput() : tool.readAllStandardError());
        EXPECT_TRUE(said.contains(run.says)) << said.toStdString();
    }
    EXPECT_FALSE(QFile::exists(QDir(dir.filePath("other")).filePath("Medicare.db")));
}

// scripts/demo.sh names a new target on every run: a maker stopped half-way is cleaned up by the
// next maker in the same folder, whatever its target. A making that a maker still holds, and a
// folder of that name holding anything but a hospital's files, stay.
TEST(DemoHospital, AMakerRemovesWhatStoppedMakersOfOtherTargetsLeft) {
    QTemporaryDir dir;
    const auto makeFolder = [&](const QString& name, const QString& file) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(QDir().mkpath(path));
        QFile f(QDir(path).filePath(file));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    };
    makeFolder(".medicare-demo.a1B2c3.making-Xy12Zq", "Medicare.db");
    makeFolder(".medicare-demo.a1B2c3.making-Xy12Zq", "Medicare.db-journal");
    const QString held = makeFolder(".medicare-demo.d4E5f6.making-Pq34Rs", "Billing.db");
    makeFolder(".notes.making-Ab12Cd", "notes.txt");
    const int fd = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(demo::makeDemoHospital(dir.filePath("medicare-demo.g7H8i9"), demoOptions(5)).admissions, 5);
    ::close(fd);
    QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    left.sort();
    EXPECT_EQ(left.join(' ').toStdString(),
              ".medicare-demo.d4E5f6.making-Pq34Rs .notes.making-Ab12Cd medicare-demo.g7H8i9");
}

TEST(DemoHospital, AMakerStoppedHalfWayLeavesNoHospitalAndTheCheckTellsACompleteOne) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("hospital");
    QProcess tool;
    tool.start(MEDICARE_DEMO_TOOL, {folder, "--admissions", "200000"});
    ASSERT_TRUE(tool.waitForStarted());
    // Killed once it is writing: its files exist under the temporary name beside the target.
    QElapsedTimer waited;
    waited.start();
    auto writing = [&] {
        for (const QString& entry :
             QDir(dir.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
            if (entry.startsWith(".hospital.making-") &&
                QFileInfo(QDir(dir.filePath(entry)).filePath("Billing.db")).size() > 1'000'000)
                return true;
        return false;
    };
    while (!writing() && waited.elapsed() < 60000 && tool.state() == QProcess::Running) QThread::msleep(20);
    ASSERT_EQ(tool.state(), QProcess::Running) << "the maker finished before it could be stopped";
    tool.kill();
    tool.waitForFinished();
    EXPECT_FALSE(QFileInfo::exists(folder));

    auto check = [](const QString& f) {
        QProcess p;
        p.start(MEDICARE_DEMO_TOOL, {"--check", f});
        p.waitForFinished(60000);
        return std::make_pair(p.exitCode(),
                              QString::fromUtf8(p.readAllStandardError() + p.readAllStandardOutput()));
    };
    EXPECT_EQ(check(folder).first, 1);
    // An empty folder is taken; the made one is complete, and the stopped maker's leavings are gone.
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_EQ(demo::makeDemoHospital(folder, demoOptions(10)).admissions, 10);
    EXPECT_EQ(check(folder), std::make_pair(0, folder + " holds a complete hospital.\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"hospital"});

    // A hospital of an older version: the check says the program would bring it up to date, and
    // leaves it as it was, byte for byte.
    const QString medicare = QDir(folder).filePath("Medicare.db");
    const int latest = db::SchemaSet::program().latest("Medicare");
    const auto setVersion = [&](int version) {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(medicare.toUtf8().constData(), &raw), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(raw, QStringLiteral("PRAGMA user_version = %1").arg(version).toUtf8().constData(),
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(raw);
    };
    setVersion(latest - 1);
    const QByteArray older = testing_support::folderDigest(folder);
    const auto [olderCode, olderSaid] = check(folder);
    EXPECT_EQ(olderCode, 0);
    EXPECT_TRUE(olderSaid.contains("brings Medicare.db up to date")) << olderSaid.toStdString();
    EXPECT_EQ(testing_support::folderDigest(folder), older);
    setVersion(latest);

    // A hospital without users (as a maker of old left one) is told apart.
    {
        auto c = db::Connection::open(folder);
        c->execute("DELETE FROM Password.tbPasswordMain");
    }
    const auto [code, said] = check(folder);
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(
        said.contains("The password file \"" + QDir(folder).filePath("Password.db") + "\" holds no users."))
        << said.toStdString();
}

TEST(DemoHospital, AFolderHoldingAnythingIsRefusedAndLeftAsItWas) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("notes");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile note(QDir(folder).filePath("note.txt"));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("mine");
    note.close();
    try {
        demo::makeDemoHospital(folder, demoOptions(5));
        FAIL() << "made";
    } catch (const db::DataFolderError& e) {
        EXPECT_TRUE(e.message().contains("already holds \"note.txt\"")) << e.message().toStdString();
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"note.txt"});
    // Nothing is left beside it either.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"notes"});
}

// The demo hospital holds the users' passwords and the insurer account's: no other account may
// read its folder or files, unless the folder was prepared for the clerks' group.
TEST(DemoHospital, ANewHospitalGivesOtherAccountsNoAccess) {
    const mode_t mask = ::umask(022);  // a usual default, which lets every account read
    QTemporaryDir dir;
    const auto modeOf = [](const QString& path) {
        struct stat s {};
        ::stat(QFile::encodeName(path).constData(), &s);
        return s.st_mode & 07777;
    };
    const QString prepared = dir.filePath("clerks");
    ASSERT_TRUE(QDir().mkpath(prepared));
    ASSERT_EQ(::chmod(QFile::encodeName(prepared).constData(), 02770), 0);
    for (const auto& [folder, folderMode, fileMode] :
         {std::tuple{dir.filePath("new/hospital"), 0700u, 0600u}, std::tuple{prepared, 02770u, 0660u}}) {
        SCOPED_TRACE(folder.toStdString());
        demo::makeDemoHospital(folder, demoOptions(5));
        EXPECT_EQ(modeOf(folder), folderMode);
        const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(files.size(), 7) << files.join(' ').toStdString();
        for (const QString& file : files)
            EXPECT_EQ(modeOf(QDir(folder).filePath(file)), fileMode) << file.toStdString();
    }
    ::umask(mask);
}
