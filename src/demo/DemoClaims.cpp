#include <QDateTime>
#include <QHash>
#include <QSet>
#include <cmath>
#include <random>

#include "DemoHospital.h"
#include "DemoRandom.h"
#include "DemoText.h"
#include "platform/db/ClaimReceipt.h"
#include "platform/db/Connection.h"
#include "platform/hospital/ClaimRelationship.h"
#include "platform/hospital/ClaimTree.h"

namespace demo {

namespace {

// Dates are handled as days and ISO text only: local date-times would consult the time zone on
// every conversion, which a demo of a hundred thousand admissions cannot afford.
// The day of an ISO date text; invalid for null or empty text.
QDate dayOfIso(const QString& iso) {
    if (iso.size() < 10) return {};
    return QDate(QStringView(iso).mid(0, 4).toInt(), QStringView(iso).mid(5, 2).toInt(),
                 QStringView(iso).mid(8, 2).toInt());
}

// ---- The case-rate catalogue ------------------------------------------------------------------

struct Package {
    int id;
    const char* name;
    double hci;
    double pf;
    int surgical;     // 1: a procedure (RVS) package
    int canMultiple;  // claimed once per session
    int secondOk;
};

const Package kPackages[] = {
    {1, "NONE", 0, 0, 0, 0, 0},
    {2, "PNEUMONIA, MODERATE RISK", 10500, 4500, 0, 0, 1},
    {3, "ACUTE GASTROENTERITIS", 4200, 1800, 0, 0, 1},
    {4, "DENGUE HEMORRHAGIC FEVER", 11200, 4800, 0, 0, 1},
    {5, "URINARY TRACT INFECTION", 5600, 2400, 0, 0, 1},
    {6, "HYPERTENSION", 6300, 2700, 0, 0, 1},
    {7, "DIABETES MELLITUS", 7000, 3000, 0, 0, 1},
    {8, "CEREBRAL INFARCTION", 19600, 8400, 0, 0, 0},
    {9, "ASTHMA IN ACUTE EXACERBATION", 6300, 2700, 0, 0, 1},
    {10, "TYPHOID FEVER", 9800, 4200, 0, 0, 1},
    {11, "CONGESTIVE HEART FAILURE", 11900, 5100, 0, 0, 0},
    {12, "HEMODIALYSIS", 3000, 1000, 0, 1, 0},
    {13, "APPENDECTOMY", 16800, 7200, 1, 0, 0},
    {14, "CHOLECYSTECTOMY", 21700, 9300, 1, 0, 0},
    {15, "HERNIORRHAPHY", 14700, 6300, 1, 0, 0},
    {16, "NORMAL SPONTANEOUS DELIVERY", 5000, 3000, 0, 0, 0},
    {17, "CESAREAN SECTION", 11400, 7600, 1, 0, 0},
    {18, "HEMIARTHROPLASTY", 37800, 16200, 1, 0, 0},
    {19, "PULMONARY TUBERCULOSIS", 7000, 3000, 0, 0, 1},
    {20, "ANEMIA", 6300, 2700, 0, 0, 1},
};

// What a diagnosis text of the medical records codes to, with its case rate and, for an
// operation, the procedure's RVS code and the side operated on.
struct Coding {
    const char* prefix;
    const char* icd;
    int package;
    const char* rvs;
    const char* operation;
    const char* laterality;
};

const Coding kCodings[] = {
    {"COMMUNITY ACQUIRED PNEUMONIA", "J18.9", 2, nullptr, nullptr, ""},
    {"ACUTE GASTROENTERITIS", "A09", 3, nullptr, nullptr, ""},
    {"DENGUE", "A91", 4, nullptr, nullptr, ""},
    {"URINARY TRACT INFECTION", "N39.0", 5, nullptr, nullptr, ""},
    {"HYPERTENSI", "I10", 6, nullptr, nullptr, ""},
    {"DIABETES MELLITUS", "E11.9", 7, nullptr, nullptr, ""},
    {"CEREBROVASCULAR DISEASE", "I63.9", 8, nullptr, nullptr, ""},
    {"BRONCHIAL ASTHMA", "J45.9", 9, nullptr, nullptr, ""},
    {"TYPHOID FEVER", "A01.0", 10, nullptr, nullptr, ""},
    {"PULMONARY TUBERCULOSIS", "A15.0", 19, nullptr, nullptr, ""},
    {"CONGESTIVE HEART FAILURE", "I50.0", 11, nullptr, nullptr, ""},
    {"CHRONIC KIDNEY DISEASE", "N18.5", 12, nullptr, nullptr, ""},
    {"CARCINOMA OF THE BREAST", "C50.9", 1, nullptr, nullptr, "L"},
    {"ACUTE APPENDICITIS", "K35.8", 13, "44970", "APPENDECTOMY", ""},
    {"CHOLELITHIASIS", "K80.2", 14, "47562", "LAPAROSCOPIC CHOLECYSTECTOMY", ""},
    {"INGUINAL HERNIA", "K40.9", 15, "49505", "HERNIORRHAPHY", "R"},
    {"PREGNANCY UTERINE, DELIVERED, NORMAL", "O80", 16, nullptr, nullptr, ""},
    {"PREGNANCY UTERINE, DELIVERED BY", "O82", 17, "59514", "LOW SEGMENT CESAREAN SECTION", ""},
    {"CLOSED FRACTURE, FEMORAL NECK", "S72.0", 18, "27236", "HEMIARTHROPLASTY", "L"},
    {"ANEMIA", "D64.9", 20, nullptr, nullptr, ""},
    {"HYPOKALEMIA", "E87.6", 1, nullptr, nullptr, ""},
};

const Coding* coding(const QString& diagnosis) {
    for (const Coding& k : kCodings)
        if (diagnosis.startsWith(QLatin1String(k.prefix))) return &k;
    return nullptr;
}

// ---- People -----------------------------------------------------------------------------------

// The clerks who save claims: billing's log-ins, the only ones the program signs in. The billing
// head (of his own department) gives passes; he saves no claim.
const char* const kSavingClerks[] = {"CLERK1", "CLERK1", "SUPER1", "CLERK1"};
const char* const kRelativesMale[] = {"JOSE", "ANTONIO", "ROMEO", "ERNESTO", "DANILO", "RODEL", "NESTOR"};
const char* const kRelativesFemale[] = {"MARIA", "LOURDES", "CORAZON", "TERESITA", "ROSARIO", "MARILOU"};
const char* const kOtherHospitals[] = {"PHILIPPINE GENERAL HOSPITAL",    "ST. LUKE'S MEDICAL CENTER",
                                       "DR. PAULINO J. GARCIA MEMORIAL", "NUEVA ECIJA DOCTORS' HOSPITAL",
                                       "PREMIERE GENERAL HOSPITAL",      "TALAVERA GENERAL HOSPITAL"};
// Where the claims' own writes are named in an error.
const QString kWhere = QStringLiteral("demo claims");

const char* const kReturnRemarks[] = {"LACKING MDR", "NO SIGNATURE OF MEMBER ON FORM 1",
                                      "UNREADABLE OPERATIVE RECORD", "INCOMPLETE CLINICAL ABSTRACT"};

// The claim's member type from the admission's membership code: 1 private employed and
// individually paying, 2 government, 3 OWWA, 4 sponsored, 5 lifetime.
QString memberType(const QString& code) {
    if (code.startsWith(QLatin1String("EG"))) return QStringLiteral("2");
    if (code.startsWith(QLatin1String("OF")) || code.startsWith(QLatin1String("OW")))
        return QStringLiteral("3");
    if (code.startsWith(QLatin1String("SP"))) return QStringLiteral("4");
    if (code == QLatin1String("LM")) return QStringLiteral("5");
    return QStringLiteral("1");
}

struct Member {
    QString number;
    QString relationship;  // of the patient to the member: "" self, "S", "C", "P"
};

// ---- Writer -----------------------------------------------------------------------------------

// One source row: an admission, a registration or a direct filer.
struct Visit {
    QString idNum;
    QString hospNum;
    QString admitted;  // ISO text
    QDate admittedDay;
    QString discharged;  // ISO text, empty while confined
    QDate dischargedDay;
    QString membership;
    bool isMember = false;
    QString insurerNumber;
    QString lastName, firstName, middleName, sex;
    QDate birth;
    QStringList diagnoses;
    QString outPatientCode;
    bool hemodialysis = false;
    bool chemotherapy = false;
    bool emergency = false;
};

class ClaimWriter {
  public:
    ClaimWriter(db::Connection& conn, const DemoOptions& options)
        : conn_(conn), today_(options.today), rng_(options.seed ^ 0x6c61696du) {
        const db::Recordset rs = conn.query(
            QStringLiteral("SELECT ACRFormsImplementationDate FROM Medicare.tbMedHospital LIMIT 1"));
        if (!rs.isEmpty()) caseRates_ = rs.at(0, 0).toText();
        conn_.execute(QStringLiteral(
            "CREATE TEMP TABLE demo_claim (IDNum TEXT COLLATE NOCASE, Kind INTEGER, MemberNumber TEXT, "
            "Relationship TEXT, Form1User TEXT, Form1Date TEXT, Cancelled TEXT, Room REAL, Drug REAL, Others "
            "REAL, "
            "OperatingRoom REAL, Outside REAL, Computed INTEGER, ActUser TEXT, ActDate TEXT, isPTB TEXT, "
            "PackageID INTEGER, PackageIDSecondary INTEGER, FirstMultiplier INTEGER, FirstICDRVS TEXT, "
            "SecondICDRVS TEXT, OperationType TEXT, CaseType TEXT, RVS TEXT, Printed INTEGER, Late "
            "INTEGER)"));
        // A direct filer's claim is what the clerk types into the direct-filing window: what he
        // brought is kept here until the window's save files it (writeDemoDirectFiling).
        conn_.execute(QStringLiteral(
            "CREATE TEMP TABLE IF NOT EXISTS demo_direct_filer (LastName TEXT, FirstName TEXT, MiddleName "
            "TEXT, Sex TEXT, Admitted TEXT, Discharged TEXT, MemberNumber TEXT, MemberType TEXT, "
            "Relationship TEXT, SavedBy TEXT, TBDots INTEGER, Diagnoses TEXT, Room REAL, Drug REAL, Others "
            "REAL, OperatingRoom REAL, Outside REAL)"));
    }

    void writeCatalogue() {
        const QString sql = QStringLiteral(
            "INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, MedRoomBoard, PF, "
            "CaseRatePercentage, "
            "HCIPercentage, PFPercentage, isAllowSecondCR, Status, CaseType, canMultiple, isACR, "
            "IsAllowSlashing, "
            "isZBenefit, Type) VALUES (?, ?, ?, ?, ?, 100, 50, 50, ?, 1, ?, ?, ?, 0, 0, ?)");
        for (const Package& p : kPackages)
            // Package 1 is no case rate: its case type says so, as the eClaims and batch lists read it.
            conn_.execute(sql, {p.id, p.name, p.hci + p.pf, p.hci, p.pf, p.secondOk,
                                p.id == 1    ? "0"
                                : p.surgical ? "2"
                                             : "1",
                                p.canMultiple, p.id == 1 ? 0 : 1, p.surgical ? "S" : "M"});
    }

    void write(const Visit& v, bool outPatient, bool direct) {
        const bool confined = !v.dischargedDay.isValid();
        // Members claim most confinements, hemodialysis and chemotherapy, some emergency care.
        double share = confined ? 0.4 : 0.8;
        if (outPatient) share = v.hemodialysis || v.chemotherapy ? 0.9 : v.emergency ? 0.4 : 0.8;
        if (!direct && (v.insurerNumber.isEmpty() || !rng_.chance(share))) return;
        ++claims_;
        const QDate out = v.dischargedDay;
        const int age = confined ? -1 : static_cast<int>(out.daysTo(today_));
        const Member member = memberOf(v, direct);
        const QString type = memberType(v.membership);

        // The diagnoses and their case rates.
        const Coding* first = v.diagnoses.isEmpty() ? nullptr : coding(v.diagnoses.first());
        const Coding* second = v.diagnoses.size() > 1 ? coding(v.diagnoses.at(1)) : nullptr;
        const bool caseRate = !caseRates_.isEmpty() && v.admitted >= caseRates_;
        int package = caseRate && first ? first->package : 1;
        int secondary = caseRate && second && second->package != 1 && rng_.chance(0.3) ? second->package : 1;
        // One illness is claimed once, and a second case rate only beside a first.
        if (secondary == package || package == 1) secondary = 1;

        // Where the claim stands, by how long ago the patient went home.
        const bool filed = !confined && age >= 2 && rng_.chance(0.92);
        const bool computed = filed && rng_.chance(0.88);
        const bool late = computed && age > 75 && rng_.chance(0.05);
        QDate tagged;
        if (computed && (late || (age >= 25 && rng_.chance(0.9))))
            tagged = out.addDays(late ? rng_.between(61, 75) : rng_.between(7, 24));
        QDate received;
        if (tagged.isValid() && tagged.daysTo(today_) >= 20 && rng_.chance(0.85))
            received = tagged.addDays(rng_.between(5, 19));
        const bool returned = received.isValid() && received.daysTo(today_) > 30 && rng_.chance(0.03);
        const bool printed = computed && rng_.chance(0.85);

        db::Value transmittal, index, tracking;
        if (tagged.isValid()) {
            transmittal = tagged.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('-') + type +
                          (outPatient ? QStringLiteral("O") : QStringLiteral("I"));
            index = QString::number(++transmittals_[transmittal.toText()]);
            if (rng_.chance(0.7))
                tracking = QString::asprintf("%02u%05u%05u", tagged.year() % 100, rng_.next() % 100000u,
                                             rng_.next() % 100000u);
        }
        const QString icdRvs = first ? QString::fromLatin1(first->rvs ? first->rvs : first->icd) : QString();
        const QString secondIcdRvs = secondary != 1 && second
                                         ? QString::fromLatin1(second->rvs ? second->rvs : second->icd)
                                         : QString();
        const QDate saved = std::min(v.admittedDay.addDays(rng_.between(0, 1)), today_);
        const QString savedBy = QString::fromLatin1(rng_.pick(kSavingClerks));
        const bool cashMeds = rng_.chance(0.03);
        const db::Value printedForm = printed ? db::Value(rng_.chance(0.5) ? "1" : "12") : db::Value();
        const QDate returnedOn = returned ? received.addDays(rng_.between(10, 30)) : QDate();
        const QString returnRemark = returned ? QString::fromLatin1(rng_.pick(kReturnRemarks)) : QString();

        if (!direct) conn_.execute(
            claimSql_,
            {v.idNum,
             direct ? db::Value() : db::Value(v.hospNum),
             direct ? db::Value(v.lastName) : db::Value(),
             direct ? db::Value(v.firstName) : db::Value(),
             direct ? db::Value(v.middleName) : db::Value(),
             direct ? db::Value(v.sex) : db::Value(),
             direct ? db::Value(stampAtHour(v.birth, 0)) : db::Value(),
             direct ? db::Value(v.admitted) : db::Value(),
             direct ? db::Value(v.discharged) : db::Value(),
             member.number,
             type,
             savedBy,
             stampAtHour(saved, 15),
             filed ? 1 : 0,
             cashMeds ? 1 : 0,
             first && first->package == 19 ? 1 : 0,
             first && first->rvs ? db::Value(first->rvs) : db::Value(),
             icdRvs,
             secondIcdRvs.isEmpty() ? db::Value() : db::Value(secondIcdRvs),
             tracking,
             printed ? 1 : 0,
             printedForm,
             tagged.isValid() ? 1 : 0,
             tagged.isValid() ? db::Value(stampAtHour(tagged, 10)) : db::Value(),
             transmittal,
             tagged.isValid() ? db::Value(outPatient ? 2 : 1) : db::Value(),
             tagged.isValid() ? db::Value("O") : db::Value(),
             index});
        // What the insurer did with the claim, recorded as the receipt and return windows record it.
        // A direct filer's claim, which no computation window lists, is never sent: the draws above
        // are made all the same, so that every other claim of the demo stays as it was.
        if (received.isValid() && !direct)
            db::storeReceivedDate(conn_, v.idNum, false, received.startOfDay(), nullptr, true, kWhere, std::nullopt, false);
        if (returned && !direct) db::storeReturnTag(conn_, v.idNum, returnedOn, returnRemark, nullptr, kWhere, false);

        // The Form 1, the charges and the computation are gathered in one work row per claim
        // and written set by set in finish(): row by row they would cost most of the demo's time.
        db::Params work(kWorkColumns, db::Value());
        work[0] = v.idNum;
        work[1] = direct ? 2 : outPatient ? 1 : 0;
        work[2] = member.number;
        work[3] = member.relationship;
        if (rng_.chance(direct ? 0.0 : 0.65)) {
            const bool cancelled = rng_.chance(0.01);
            work[4] = rng_.pick(kSavingClerks);
            work[5] = stampAtHour(std::min(v.admittedDay.addDays(rng_.between(0, 1)), today_), 9);
            work[6] = cancelled ? "1" : "0";
        }
        QStringList typedDiagnoses;
        for (int d = 0; d < v.diagnoses.size() && d < 5; ++d) {
            const Coding* k = coding(v.diagnoses.at(d));
            const QString code = outPatient && d == 0 ? v.outPatientCode
                                 : k                  ? QString::fromLatin1(k->icd)
                                                      : QString();
            if (direct) {
                typedDiagnoses << v.diagnoses.at(d) + QLatin1Char('\t') + code;
                continue;
            }
            conn_.execute(diagnosisSql_, {v.idNum, QString::number(d + 1), v.diagnoses.at(d),
                                          code.isEmpty() ? db::Value() : db::Value(code),
                                          k && k->rvs ? db::Value(k->rvs) : db::Value(),
                                          k && k->operation ? db::Value(k->operation) : db::Value(),
                                          k ? QString::fromLatin1(k->laterality) : QString()});
        }
        if (direct) {
            work[7] = rng_.money(1500, 9000);
            work[8] = rng_.money(800, 12000);
            work[9] = rng_.money(500, 6000);
            work[10] = rng_.chance(0.2) ? rng_.money(5000, 20000) : 0.0;
            work[11] = rng_.chance(0.1) ? rng_.money(200, 3000) : 0.0;
        } else {
            work[11] = rng_.chance(0.08) ? rng_.money(150, 4500) : 0.0;
        }

        int sessions = 1;
        if (outPatient && (v.hemodialysis || v.chemotherapy)) {
            sessions = v.hemodialysis ? rng_.between(1, 4) : 1;
            // The sessions follow the registration, none after today: a service date before the
            // visit began is refused by the services window. They are saved once the claim's
            // doctors are stored, under the attending one.
            DemoServiceDates dates{v.idNum, QString(), {}, v.hemodialysis ? 1 : 2};
            for (int s = 0; s < sessions; ++s) dates.days << std::min(v.admittedDay.addDays(4 * s), today_);
            serviceDates_.push_back(dates);
        }
        if (computed) {
            work[12] = 1;
            work[13] = rng_.pick(kSavingClerks);
            work[14] = stampAtHour(std::min(out.addDays(rng_.between(1, 3)), today_), 16);
            work[15] = rng_.chance(0.7) ? "Y" : "N";
            work[16] = package;
            work[17] = secondary;
            work[18] = package == 12 ? sessions : 1;
            // The case-rate computation keeps a code only for a slot that holds a case rate; the
            // older computations keep none.
            if (caseRate && package != 1 && !icdRvs.isEmpty()) work[19] = icdRvs;
            if (!secondIcdRvs.isEmpty()) work[20] = secondIcdRvs;
            work[21] = first && first->rvs ? (rng_.chance(0.5) ? "2" : "3") : "";
            work[22] = rng_.chance(0.8) ? "O" : rng_.chance(0.5) ? "I" : "C";
            if (first && first->rvs) work[23] = first->rvs;
            work[24] = printed ? 1 : 0;
            work[25] = late ? 1 : 0;
        }
        if (!direct) {
            conn_.execute(workSql_, work);
            return;
        }
        conn_.execute(
            QStringLiteral("INSERT INTO temp.demo_direct_filer VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?)"),
            {v.lastName, v.firstName, v.middleName, v.sex, v.admitted, v.discharged, member.number, type,
             member.relationship, savedBy, first && first->package == 19 ? 1 : 0,
             typedDiagnoses.join(QLatin1Char('\n')), work[7], work[8], work[9], work[10], work[11]});
    }

    // What follows from the bills and the work rows, set by set.
    void finish() {
        // Each claim's relationship row as the claim's first save writes it.
        const db::Recordset relationships = conn_.query(QStringLiteral(
            "SELECT IDNum, MemberNumber, Relationship FROM temp.demo_claim ORDER BY rowid"));
        for (int r = 0; r < relationships.recordCount(); ++r)
            hospital::saveRelationshipChanges(conn_, relationships.at(r, 0).toText(), relationships.at(r, 1).toText(),
                                              relationships.at(r, 2).toText(), QString(), std::nullopt, kWhere);
        conn_.execute(QStringLiteral(
            "INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber, Form1User, Form1date, Cancelled, "
            "CancelledRemarks) SELECT IDNum, MemberNumber, Form1User, Form1Date, Cancelled, "
            "CASE WHEN Cancelled = '1' THEN 'WRONG MEMBER NUMBER' END FROM temp.demo_claim "
            "WHERE Form1User IS NOT NULL ORDER BY rowid"));
        // The actual charges: the bill's lines by benefit category; a direct filer's as he filed them.
        const char* const bills[] = {"tbBillDailyBill", "tbBillOPDailyOut"};
        for (int kind = 0; kind < 2; ++kind) {
            const auto sum = [](const char* revenues) {
                return QStringLiteral("ifnull(sum(CASE WHEN B.RevenueID IN (%1) THEN B.Amount END), 0)")
                    .arg(QLatin1String(revenues));
            };
            conn_.execute(
                QStringLiteral("INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, "
                               "ActualOthers, ActualOR, ActualOutside) SELECT T.IDNum, %1, %2, %3, %4, "
                               "T.Outside FROM temp.demo_claim T LEFT JOIN Billing.%5 B ON B.IDNum = T.IDNum "
                               "WHERE T.Kind = ? GROUP BY T.rowid ORDER BY T.rowid")
                    .arg(sum("'RA'"), sum("'PH'"), sum("'CS', 'LB', 'XR', 'ER', 'HD'"), sum("'OR'"),
                         QLatin1String(bills[kind])),
                {kind});
            // The claim's doctors are the doctors whose fees are on the bill: the anaesthesiologist
            // by specialty, the operating doctor of a claim with an operating-room charge, the
            // attending physician otherwise.
            conn_.execute(
                QStringLiteral(
                    "INSERT OR IGNORE INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, "
                    "MedicarePF) "
                    "SELECT B.IDNum, B.ItemID, CASE WHEN D.PMCC = 'ANES' THEN 'A' WHEN EXISTS (SELECT 1 FROM "
                    "Billing.%1 O WHERE O.IDNum = B.IDNum AND O.RevenueID = 'OR') THEN 'S' ELSE 'P' END, "
                    "B.Amount, CASE WHEN T.Computed = 1 THEN round(B.Amount * 0.4, 2) END "
                    "FROM temp.demo_claim T JOIN Billing.%1 B ON B.IDNum = T.IDNum AND B.RevenueID = 'FD' "
                    "LEFT JOIN Build_File.tbcoDoctor D ON D.DoctorID = B.ItemID WHERE T.Kind = ? "
                    "ORDER BY T.rowid, B.rowid")
                    .arg(QLatin1String(bills[kind])),
                {kind});
        }
        conn_.execute(QStringLiteral(
            "INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, ActualOR, "
            "ActualOutside) SELECT IDNum, Room, Drug, Others, OperatingRoom, Outside FROM temp.demo_claim "
            "WHERE Kind = 2 ORDER BY rowid"));
        // The computations, with the insurer's share as most of each charge category.
        conn_.execute(QStringLiteral(
            "INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, UserID, "
            "ComputedDate, isPTB, PackageID, PackageIDSecondary, FirstMultiplier, SecondMultiplier, "
            "FirstICDRVS, "
            "SecondICDRVS, OperationType, CaseType, RVS, isMaximize, isCataract, CountPrinting) "
            "SELECT T.IDNum, round(C.ActualRoomBoard * 0.8, 2), round(C.ActualDrug * 0.75, 2), "
            "round(C.ActualOthers * 0.7, 2), round(C.ActualOR * 0.9, 2), T.ActUser, T.ActDate, T.isPTB, "
            "T.PackageID, T.PackageIDSecondary, T.FirstMultiplier, 1, T.FirstICDRVS, T.SecondICDRVS, "
            "T.OperationType, T.CaseType, T.RVS, 0, 0, T.Printed FROM temp.demo_claim T "
            "JOIN Medicare.tbMedClaim C ON C.IDNum = T.IDNum WHERE T.Computed = 1 ORDER BY T.rowid"));
        conn_.execute(QStringLiteral(
            "INSERT INTO Medicare.tbMedLateSubmission (IDNum, LateSubmission, UpdateDate) "
            "SELECT IDNum, Late, ActDate FROM temp.demo_claim WHERE Computed = 1 ORDER BY rowid"));
        conn_.execute(QStringLiteral(
            "UPDATE Medicare.tbMedDiagnosis SET DateOfOperation = (SELECT N.OperationDate FROM "
            "Station.tbNurseDischargeNotice N WHERE N.IDNum = tbMedDiagnosis.IDNum) WHERE RVSCode IS NOT "
            "NULL"));
        // A service date is a doctor's: the services window keeps each under its doctor's tab and
        // Form II prints them as his visits. A visit without a doctor keeps none.
        QList<DemoServiceDates> saved;
        for (DemoServiceDates& dates : serviceDates_) {
            const db::Recordset doctor = conn_.query(
                QStringLiteral("SELECT min(DocCode) FROM Medicare.tbMedDoctors WHERE IDNum = ?"), {dates.idNum});
            if (doctor.isEmpty() || doctor.at(0, 0).isNull()) continue;
            dates.doctor = doctor.at(0, 0).toText();
            saved.push_back(dates);
        }
        serviceDates_.clear();
        saveDemoServiceDates(conn_, today_, saved);
        conn_.execute(QStringLiteral("DROP TABLE temp.demo_claim"));
    }

    void writeOtherHospitals() {
        const QString sql = QStringLiteral(
            "INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, ConfinementPeriod, "
            "HospitalName, "
            "RoomAndBoard, Drugs, Others, ORFee, PhysicianFee, SurgeonFee, AnesFee) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const QString& number : std::as_const(memberOrder_)) {
            if (!rng_.chance(0.03)) continue;
            for (int n = 1, count = rng_.between(1, 2); n <= count; ++n) {
                const QDate from = today_.addDays(-rng_.between(30, 700));
                const QDate to = from.addDays(rng_.between(1, 6));
                const bool operated = rng_.chance(0.2);
                conn_.execute(
                    sql, {number, n,
                          from.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('-') +
                              to.toString(QStringLiteral("MM/dd/yyyy")),
                          rng_.pick(kOtherHospitals), rng_.money(1000, 6000), rng_.money(500, 8000),
                          rng_.money(300, 5000), operated ? rng_.money(5000, 15000) : 0.0,
                          rng_.money(1000, 4000), operated ? db::Value(rng_.money(8000, 20000)) : db::Value(),
                          operated ? db::Value(rng_.money(2000, 6000)) : db::Value()});
            }
        }
    }

    Rng& rng() { return rng_; }

  private:
    // The patient's member: the patient himself for a member's code, else a relative who holds
    // the insurer number; written once per member number.
    Member memberOf(const Visit& v, bool direct) {
        if (const auto it = members_.constFind(v.insurerNumber); it != members_.constEnd() && !direct)
            return it.value();
        Member m{v.insurerNumber, QString()};
        QString last = v.lastName, firstName = v.firstName, middle = v.middleName;
        db::Value birth = v.birth.isValid() ? db::Value(stampAtHour(v.birth, 0)) : db::Value(),
                  hospNum = direct ? db::Value() : db::Value(v.hospNum);
        if (!v.isMember && !direct) {
            const int age = v.birth.isValid() ? static_cast<int>(v.birth.daysTo(v.admittedDay) / 365) : 30;
            const bool femaleRelative =
                v.sex == QLatin1String("M") ? age >= 21 && age < 60 : rng_.chance(0.5);
            m.relationship = age < 21    ? QStringLiteral("C")
                             : age >= 60 ? QStringLiteral("P")
                                         : QStringLiteral("S");
            firstName =
                QString::fromLatin1(femaleRelative ? rng_.pick(kRelativesFemale) : rng_.pick(kRelativesMale));
            const int relativeAge = m.relationship == QLatin1String("C") ? age + rng_.between(20, 35)
                                    : m.relationship == QLatin1String("P")
                                        ? std::max(25, age - rng_.between(20, 35))
                                        : age + rng_.between(-5, 5);
            birth = stampAtHour(QDate(v.admittedDay.year() - std::max(18, relativeAge), rng_.between(1, 12),
                                      rng_.between(1, 28)),
                                0);
            middle = QString();
            hospNum = db::Value();
        }
        // The member as the claim's save adds one not on file, with what the clerk entered of him;
        // the patient who is the member himself linked to his hospital record as his Form 1 links him.
        hospital::MemberEntries entered;
        entered.MemberNumber = m.number;
        entered.MemberType = QString::number(memberType(v.membership).toInt());
        entered.LastName = last;
        entered.FirstName = firstName;
        entered.MiddleName = middle;
        if (!birth.isNull()) entered.BirthDate = birth.toDateTime();
        hospital::saveMemberChanges(conn_, entered, hospital::MemberEntries{}, {}, QStringLiteral("demo members"));
        if ((v.isMember || direct) && !hospNum.isNull())
            conn_.execute(QStringLiteral("UPDATE Medicare.tbMedMember SET HospNum = ? WHERE MemberNumber = ?"),
                          {hospNum, m.number}, QStringLiteral("demo members"));
        members_.insert(m.number, m);
        memberOrder_.push_back(m.number);
        return m;
    }

    db::Connection& conn_;
    QDate today_;
    Rng rng_;
    QString caseRates_;  // ISO text of the case-rate implementation date
    int claims_ = 0;
    QList<DemoServiceDates> serviceDates_;  // of the visits written, saved with their claims' doctors
    QHash<QString, Member> members_;
    QStringList memberOrder_;
    QHash<QString, int> transmittals_;

    const QString claimSql_ = QStringLiteral(
        "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, "
        "AdmDate, DcrDate, MemberNumber, MemberType, UserID, DateSaved, isFiled, isCashMeds, "
        "isTBDotsPatient, "
        "RVS, FirstICDRVS, SecondICDRVS, TrackingNumber, isForm2Printed, Form2Printed, TagTransmittal, "
        "TransDate, "
        "TransmittalNum, TransBatch, BatchType, IndexNumber, isTagRTH) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)");
    const QString diagnosisSql_ = QStringLiteral(
        "INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis, ICDCode, RVSCode, RelatedOperation, "
        "Laterality) VALUES (?, ?, ?, ?, ?, ?, ?)");
    static constexpr std::size_t kWorkColumns = 26;
    const QString workSql_ = QStringLiteral(
        "INSERT INTO temp.demo_claim VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, "
        "?, ?, ?)");
};

QStringList splitDiagnoses(const QString& text) {
    QStringList out;
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty()) out << part.trimmed();
    return out;
}

}  // namespace

void writeDemoClaims(db::Connection& conn, const DemoOptions& options) {
    ClaimWriter writer(conn, options);
    writer.writeCatalogue();

    // Admissions and registrations of insured patients with their membership and medical
    // records, in number order so that the same demo gives the same claims. Of the out-patient
    // visits only treatments the insurer pays for are read, and one in twenty of the others.
    const QString visitSql = QStringLiteral(
        "SELECT A.IDNum, A.HospNum, A.AdmDate, A.DcrDate, A.MedicareType, ifnull(P.Member, 0), M.SSSGSIS, "
        "M.LastName, M.FirstName, M.MiddleName, M.Sex, M.BirthDate, %1 "
        "FROM Patient_Data.%2 A JOIN Patient_Data.tbMaster M ON M.HospNum = A.HospNum "
        "LEFT JOIN Medicare.tbAdmPHICTable P ON P.PHICCode = A.MedicareType "
        "LEFT JOIN Patient_Data.%3 H ON H.IDNum = A.IDNum WHERE ifnull(M.SSSGSIS, '') <> '' %4 "
        "ORDER BY A.rowid");
    const auto read = [&](const db::Recordset& rs, int r, Visit& v) {
        v.idNum = rs.at(r, 0).toText();
        v.hospNum = rs.at(r, 1).toText();
        v.admitted = rs.at(r, 2).toText();
        v.admittedDay = dayOfIso(v.admitted);
        v.discharged = rs.at(r, 3).toText();
        v.dischargedDay = dayOfIso(v.discharged);
        v.membership = rs.at(r, 4).toText();
        v.isMember = rs.at(r, 5).toBool();
        v.insurerNumber = rs.at(r, 6).toText();
        v.lastName = rs.at(r, 7).toText();
        v.firstName = rs.at(r, 8).toText();
        v.middleName = rs.at(r, 9).toText();
        v.sex = rs.at(r, 10).toText();
        v.birth = dayOfIso(rs.at(r, 11).toText());
    };

    const db::Recordset admissions =
        conn.query(visitSql.arg(QStringLiteral("ifnull(H.FinalDiagnosis, H.AdmDiagnosis)"),
                                QStringLiteral("tbPatient"), QStringLiteral("tbPatientHistory"), QString()));
    for (int r = 0; r < admissions.recordCount(); ++r) {
        Visit v;
        read(admissions, r, v);
        v.diagnoses = splitDiagnoses(admissions.at(r, 12).toText());
        writer.write(v, false, false);
    }

    const db::Recordset registrations = conn.query(visitSql.arg(
        QStringLiteral("H.Findings, H.DiagnosisID1, A.IsHemodialysis, A.IsChemo, ifnull(A.ERNum, '') <> ''"),
        QStringLiteral("tbOutPatient"), QStringLiteral("tbOutPatientHistory"),
        QStringLiteral("AND (A.IsHemodialysis = 1 OR A.IsChemo = 1 OR ifnull(A.ERNum, '') <> '' OR "
                       "A.rowid % 20 = 0)")));
    for (int r = 0; r < registrations.recordCount(); ++r) {
        Visit v;
        read(registrations, r, v);
        v.diagnoses = splitDiagnoses(registrations.at(r, 12).toText());
        v.outPatientCode = registrations.at(r, 13).toText();
        v.hemodialysis = registrations.at(r, 14).toBool();
        v.chemotherapy = registrations.at(r, 15).toBool();
        v.emergency = registrations.at(r, 16).toBool();
        writer.write(v, true, false);
    }

    // Direct filers: members who file themselves, with claims kept only in the claims module.
    Rng& rng = writer.rng();
    const char* const lastNames[] = {"SANTOS", "DE LEON", "PANGANIBAN", "O'NEIL", "MACAPAGAL", "ZAMORA"};
    const char* const complaints[] = {"COMMUNITY ACQUIRED PNEUMONIA, MODERATE RISK",
                                      "DENGUE HEMORRHAGIC FEVER", "ACUTE GASTROENTERITIS",
                                      "URINARY TRACT INFECTION"};
    for (int i = 0, count = options.admissions / 100; i < count; ++i) {
        Visit v;
        v.idNum = QString::number(9000001 + i) + QLatin1Char('D');
        const bool female = rng.chance(0.5);
        v.lastName = QString::fromLatin1(rng.pick(lastNames));
        v.firstName = QString::fromLatin1(female ? rng.pick(kRelativesFemale) : rng.pick(kRelativesMale));
        v.middleName = QString::fromLatin1(rng.pick(lastNames));
        v.sex = female ? QStringLiteral("F") : QStringLiteral("M");
        v.birth = options.today.addYears(-rng.between(20, 70)).addDays(-rng.below(365));
        const QDate in = options.today.addDays(-rng.between(20, 3 * 365));
        v.admittedDay = in;
        v.admitted = stampAtHour(in, 0);
        v.dischargedDay = in.addDays(rng.between(1, 6));
        v.discharged = stampAtHour(v.dischargedDay, 0);
        v.membership = QStringLiteral("IPM");
        v.isMember = true;
        v.insurerNumber = QString::asprintf("%02u%05u%05d", 8u, rng.next() % 100000u, i);
        v.diagnoses << QString::fromLatin1(rng.pick(complaints));
        writer.write(v, false, true);
    }

    writer.finish();
    writer.writeOtherHospitals();
}

}  // namespace demo
