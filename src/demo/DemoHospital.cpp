/*
 * Fills the databases of a made-up hospital and puts them in a data folder as one finished whole;
 * it also checks an existing folder. makeDemoHospital fills a temporary folder beside the target,
 * holds it under a lock and renames it into place once the data is complete. buildDemoHospital
 * works in a single transaction: fixed tables first, then doctors and patients drawn from one
 * seeded generator, then the admissions and visits that use both, then a fixed sequence of further
 * writers. The order matters twice over: later steps use what earlier ones made, and an extra
 * random draw shifts the draws after it.
 */
#include "DemoHospital.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

#include "DemoRandom.h"
#include "DemoReference.h"
#include "DemoText.h"
#include "platform/db/Connection.h"
#include "platform/hospital/PasswordScrambler.h"
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace demo {

namespace {

constexpr int kHour = 3600;
// The last second of a day, 23:59:59, as 24 * 3600 - 1. Seconds within a day run from 0 to this
// value, so drawing below kLastSecond + 1 covers the whole day.
constexpr int kLastSecond = 86399;

// ---- Names and places -------------------------------------------------------------------------

const char* const kSurnames[] = {
    "DELA CRUZ",   "SANTOS",     "REYES",    "BAUTISTA",      "O'BRIEN",    "GARCIA",    "MENDOZA",
    "DEL ROSARIO", "VILLANUEVA", "CRUZ",     "RAMOS",         "AQUINO",     "CASTILLO",  "FERNANDEZ",
    "GONZALES",    "LOPEZ",      "TORRES",   "FLORES",        "RIVERA",     "NAVARRO",   "SALVADOR",
    "PASCUAL",     "MAGBANUA",   "MACARAEG", "MANALO",        "DIZON",      "SORIANO",   "CORPUZ",
    "TAN",         "LIM",        "SY",       "ONG",           "DE GUZMAN",  "AGUILAR",   "VALDEZ",
    "SALAZAR",     "TOLENTINO",  "ESPIRITU", "LACSON",        "PANGILINAN", "MALLARI",   "QUIZON",
    "ZAMORA",      "ABAD",       "ILAGAN",   "DUMALAGAN",     "CABRERA",    "ROXAS",     "ESTRADA",
    "VILLAREAL",   "PEÑA",       "NUÑEZ",    "DE LOS SANTOS", "MARQUEZ",    "SARMIENTO", "GATCHALIAN",
    "BERNARDO",    "DOMINGO",    "SANTIAGO", "MERCADO",       "DAVID",      "JIMENEZ",   "CAPULONG",
    "MAGSAYSAY",
};

// Kept apart from the female names because person() settles the sex first and then picks from the
// matching table.
const char* const kMaleNames[] = {
    "JOSE",    "JUAN",     "ANTONIO",   "RODRIGO",  "EDUARDO",  "RICARDO",   "MARK ANTHONY", "JOHN PAUL",
    "JERICHO", "ROMMEL",   "ARNEL",     "REYNALDO", "DANILO",   "FERDINAND", "ERNESTO",      "NOEL",
    "JOMAR",   "KENNETH",  "CHRISTIAN", "MIGUEL",   "RAFAEL",   "ANDRES",    "EMMANUEL",     "ROLANDO",
    "ALFREDO", "BENJAMIN", "CARLITO",   "DIOSDADO", "GREGORIO", "HONORIO",   "JUNREY",       "NIÑO",
};

const char* const kFemaleNames[] = {
    "MARIA",      "MARIA CRISTINA", "ANA",      "ROSALINDA", "LORNA",     "MARICEL", "JOCELYN",
    "CHERRY",     "KRISTINE",       "ANGELICA", "JENNIFER",  "MARIFE",    "NORMA",   "LEONORA",
    "TERESITA",   "LIGAYA",         "MYLENE",   "RIZA",      "DIVINA",    "AURORA",  "CORAZON",
    "REMEDIOS",   "ESPERANZA",      "PRECIOUS", "PRINCESS",  "MA. LUISA", "JOANNA",  "ROWENA",
    "EVANGELINE", "FLORDELIZA",     "GRACE",    "JASMINE",
};

// Name suffixes that the claim forms split off the given name.
const char* const kSuffixes[] = {" JR", " JR", " JR", " SR", " II", " III"};

// The four parts are kept in one row so that a single pick gives an address whose town, province
// and zip code belong together.
struct Place {
    const char* barangay;
    const char* town;
    const char* province;
    const char* zip;
};

const Place kPlaces[] = {
    {"SUMACAB ESTE", "CABANATUAN CITY", "NUEVA ECIJA", "3100"},
    {"BITAS", "CABANATUAN CITY", "NUEVA ECIJA", "3100"},
    {"ZULUETA", "CABANATUAN CITY", "NUEVA ECIJA", "3100"},
    {"SAN ISIDRO", "CABANATUAN CITY", "NUEVA ECIJA", "3100"},
    {"ABAR 1ST", "SAN JOSE CITY", "NUEVA ECIJA", "3121"},
    {"POBLACION NORTE", "TALAVERA", "NUEVA ECIJA", "3114"},
    {"SAN JUAN", "GAPAN CITY", "NUEVA ECIJA", "3105"},
    {"BANTUG", "SCIENCE CITY OF MUÑOZ", "NUEVA ECIJA", "3119"},
    {"SAN VICENTE", "TARLAC CITY", "TARLAC", "2300"},
    {"DOLORES", "CITY OF SAN FERNANDO", "PAMPANGA", "2000"},
    {"SABANG", "BALIUAG", "BULACAN", "3006"},
    {"SUKLAYIN", "BALER", "AURORA", "3200"},
    {"BAGUMBAYAN", "QUEZON CITY", "METRO MANILA", "1110"},
    {"BARANGAY 105", "TONDO, MANILA", "METRO MANILA", "1013"},
    {"POBLACION", "SANTA ROSA", "NUEVA ECIJA", "3101"},
    {"CALABALABAAN", "GUIMBA", "NUEVA ECIJA", "3115"},
};

const char* const kStreets[] = {
    "RIZAL ST.",      "MABINI ST.", "BONIFACIO AVE.", "DEL PILAR ST.", "LUNA ST.",     "BURGOS ST.",
    "MAHARLIKA HWY.", "PUROK 3",    "SITIO MALIGAYA", "GOMEZ ST.",     "MELENCIO ST.", "QUEZON AVE.",
};

// ---- Insurer membership -----------------------------------------------------------------------

struct Membership {
    // Written as PHICCode to the code table and as MedicareType on admissions and out-patient
    // registrations, so both sides come from this one field.
    const char* code;
    const char* description;
    int member;  // 1: the patient is the member himself
    // Stored as text in the code table. The last row alone has "0", together with weight 0, so the
    // table also holds a code that is listed but not meant for the demo's patients.
    const char* status;
    int weight;  // how often a demo patient has it
};

// Patients refer to these rows by position, and kNonMember does too, so a row inserted before
// "NPH" means changing that constant. The position also sets the stored Sequence. The weights add
// up to 106, so "NPH" with 22 stands for about a fifth of the patients.
const Membership kMemberships[] = {
    {"EPM", "EMPLOYED PRIVATE - MEMBER", 1, "1", 16},
    {"EPD", "EMPLOYED PRIVATE - DEPENDENT", 0, "1", 14},
    {"EGM", "EMPLOYED GOVERNMENT - MEMBER", 1, "1", 5},
    {"EGD", "EMPLOYED GOVERNMENT - DEPENDENT", 0, "1", 4},
    {"IPM", "INDIVIDUALLY PAYING - MEMBER", 1, "1", 8},
    {"IPD", "INDIVIDUALLY PAYING - DEPENDENT", 0, "1", 6},
    {"OFM", "OVERSEAS FILIPINO WORKER - MEMBER", 1, "1", 3},
    {"OFD", "OVERSEAS FILIPINO WORKER - DEPENDENT", 0, "1", 4},
    {"SPM", "SPONSORED / INDIGENT - MEMBER", 1, "1", 12},
    {"SPD", "SPONSORED / INDIGENT - DEPENDENT", 0, "1", 8},
    {"LM", "LIFETIME MEMBER", 1, "1", 4},
    {"NPH", "NON-PHIC", 0, "1", 22},
    {"OWD", "OWWA DEPENDENT (OLD CODE)", 0, "0", 0},
};
// Counted from zero: "EPM" is 0, "LM" is 10 and "NPH" is 11. writePatients compares against it to
// leave the insurer number out.
constexpr int kNonMember = 11;  // "NPH"

// Company and HMO accounts that some bills are charged to.
const char* const kCompanyAccounts[] = {"HMO001", "HMO002", "CO0101", "LGU003"};

// ---- Doctors and diagnoses --------------------------------------------------------------------

enum Specialty { GP, IM, PED, OB, SURG, ANES, CARD, NEPH, PULMO, ORTHO, ONCO, kSpecialties };

// What writeDoctors needs to know of a specialty; the specialty itself is the row's position in
// kSpecialtyInfo.
struct SpecialtyInfo {
    const char* pmcc;
    // Applies to doctors drawn after the first eleven, who are dealt one to each specialty.
    int weight;
};

// Indexed by Specialty, so the rows must stand in the order of the enum. The array takes its size
// from kSpecialties: a specialty added there without a row here would get a zero-filled entry with
// a null pmcc.
const SpecialtyInfo kSpecialtyInfo[kSpecialties] = {
    {"GP", 8},     {"IM", 14},    {"PEDIA", 10}, {"OB-GYN", 9}, {"SURG", 9}, {"ANES", 6},
    {"CARDIO", 4}, {"NEPHRO", 2}, {"PULMO", 3},  {"ORTHO", 3},  {"ONCO", 2},
};

// One reason for an in-patient stay. A row decides the wording before and after discharge, which
// doctor attends, and whether an operation is billed.
struct InDiagnosis {
    const char* icd;
    // Goes into the history at admission and is there for confined patients too, whereas the final
    // wording is stored for discharged patients alone.
    const char* admitting;
    const char* final;
    // For PED this is a starting point: writeAdmissions gives patients of 18 and over to an IM
    // doctor instead.
    Specialty attending;
    // Adds a day to the stay and replaces the daily doctor's fee by operating room, surgeon and
    // anaesthesiologist charges.
    bool surgical;
    // Checked by pickInDiagnosis, which draws again for a male patient. With an OB attending
    // doctor it brings an age limit as well.
    bool femaleOnly;
    int weight;
};

// The first row must stay open to both sexes and every age, since pickInDiagnosis falls back to
// it. Two rows further down are also known by position, through the constants after the table.
const InDiagnosis kInDiagnoses[] = {
    {"J18.9", "T/C PNEUMONIA", "COMMUNITY ACQUIRED PNEUMONIA, MODERATE RISK", IM, false, false, 14},
    {"A09", "ACUTE GASTROENTERITIS", "ACUTE GASTROENTERITIS WITH MODERATE DEHYDRATION", PED, false, false,
     12},
    {"A91", "T/C DENGUE FEVER", "DENGUE HEMORRHAGIC FEVER GRADE II", PED, false, false, 8},
    {"N39.0", "T/C URINARY TRACT INFECTION", "URINARY TRACT INFECTION", IM, false, false, 7},
    {"I10", "HYPERTENSIVE URGENCY", "HYPERTENSIVE CARDIOVASCULAR DISEASE", CARD, false, false, 6},
    {"E11.9", "T/C DIABETES MELLITUS, UNCONTROLLED", "DIABETES MELLITUS TYPE 2, UNCONTROLLED", IM, false,
     false, 5},
    {"I63.9", "T/C CEREBROVASCULAR DISEASE", "CEREBROVASCULAR DISEASE, INFARCT", IM, false, false, 4},
    {"J45.9", "BRONCHIAL ASTHMA IN ACUTE EXACERBATION", "BRONCHIAL ASTHMA IN ACUTE EXACERBATION", PULMO,
     false, false, 5},
    {"A01.0", "T/C TYPHOID FEVER", "TYPHOID FEVER", IM, false, false, 3},
    {"A15.0", "T/C PULMONARY TUBERCULOSIS", "PULMONARY TUBERCULOSIS, CATEGORY I", PULMO, false, false, 2},
    {"I50.0", "CONGESTIVE HEART FAILURE", "CONGESTIVE HEART FAILURE, FUNCTIONAL CLASS III", CARD, false,
     false, 3},
    {"N18.5", "CHRONIC KIDNEY DISEASE STAGE 5",
     "CHRONIC KIDNEY DISEASE STAGE 5 SECONDARY TO DIABETIC NEPHROPATHY", NEPH, false, false, 2},
    {"C50.9", "BREAST CANCER FOR CHEMOTHERAPY", "CARCINOMA OF THE BREAST, LEFT, STAGE III", ONCO, false, true,
     2},
    {"K35.8", "T/C ACUTE APPENDICITIS", "ACUTE APPENDICITIS S/P APPENDECTOMY", SURG, true, false, 5},
    {"K80.2", "CHOLELITHIASIS", "CHOLELITHIASIS S/P LAPAROSCOPIC CHOLECYSTECTOMY", SURG, true, false, 3},
    {"K40.9", "INGUINAL HERNIA, RIGHT", "INGUINAL HERNIA, RIGHT, S/P HERNIORRHAPHY", SURG, true, false, 2},
    {"O80", "PREGNANCY UTERINE 39 WEEKS AOG, IN LABOR",
     "PREGNANCY UTERINE, DELIVERED, NORMAL SPONTANEOUS DELIVERY", OB, false, true, 8},
    {"O82", "PREGNANCY UTERINE 38 WEEKS AOG, CEPHALOPELVIC DISPROPORTION",
     "PREGNANCY UTERINE, DELIVERED BY LOW SEGMENT CESAREAN SECTION", OB, true, true, 4},
    {"S72.0", "FRACTURE, FEMORAL NECK, LEFT", "CLOSED FRACTURE, FEMORAL NECK, LEFT, S/P HEMIARTHROPLASTY",
     ORTHO, true, false, 2},
};
// The position of the "N18.5" row in kInDiagnoses, counted from zero. It sets IsHemodialysis on
// the admission, so it has to move with the row.
constexpr int kHemodialysisDiagnosis = 11;
// The position of the "C50.9" row in kInDiagnoses. It sets IsChemo, and it is also the one
// diagnosis that can carry IsRadiotherapy.
constexpr int kChemotherapyDiagnosis = 12;

// Added after "; " to the final diagnosis of about three in ten discharged patients, so that some
// diagnoses are longer than the table's own wording.
const char* const kComorbidities[] = {
    "HYPERTENSION STAGE 2", "DIABETES MELLITUS TYPE 2",     "ANEMIA, MODERATE",
    "HYPOKALEMIA",          "BRONCHIAL ASTHMA, CONTROLLED",
};

// Decides which charges an out-patient visit gets, which number it carries (ER, HD or none) and
// which specialty its doctor has.
enum VisitKind { Regular, Emergency, Hemodialysis, Chemotherapy };

// One reason for an out-patient visit; the kind drives the branches in writeOutPatients.
struct OutDiagnosis {
    const char* icd;
    const char* findings;
    VisitKind kind;
    bool femaleOnly;
    int weight;
};

// The last two rows have weight 0 because writeOutPatients picks them by position through a
// percentage roll of its own, not by weight.
const OutDiagnosis kOutDiagnoses[] = {
    {"J06.9", "ACUTE UPPER RESPIRATORY TRACT INFECTION", Regular, false, 20},
    {"I10", "HYPERTENSION STAGE 1, FOR FOLLOW UP", Regular, false, 12},
    {"E11.9", "DIABETES MELLITUS TYPE 2, FOR FOLLOW UP", Regular, false, 8},
    {"Z34.9", "PRENATAL CHECK UP, PREGNANCY UTERINE 28 WEEKS AOG", Regular, true, 8},
    {"A09", "ACUTE GASTROENTERITIS, NO SIGNS OF DEHYDRATION", Regular, false, 6},
    {"S01.8", "LACERATED WOUND, FOREHEAD", Emergency, false, 5},
    {"S81.8", "DOG BITE, LEFT LEG, CATEGORY II", Emergency, false, 4},
    {"T14.0", "ABRASION, BOTH KNEES, S/P VEHICULAR ACCIDENT", Emergency, false, 4},
    {"N18.5", "CHRONIC KIDNEY DISEASE STAGE 5, FOR HEMODIALYSIS", Hemodialysis, false, 0},
    {"C50.9", "CARCINOMA OF THE BREAST, FOR CHEMOTHERAPY CYCLE", Chemotherapy, true, 0},
};
// The position of the hemodialysis row in kOutDiagnoses, counted from zero. Moving the row without
// this constant would give hemodialysis numbers to the wrong visits.
constexpr int kHemodialysisVisit = 8;
// The position of the chemotherapy row, right after the hemodialysis one.
constexpr int kChemotherapyVisit = 9;

// ---- Bill items -------------------------------------------------------------------------------

struct Item {
    // Stored as the charge's ItemID, next to a revenue code that tells which kind of item it is.
    const char* id;
    // The lower and upper bounds of the price of one unit. Where both are equal, as for the
    // laboratory and imaging items, the price is fixed and only the quantity changes the amount.
    double lo;
    double hi;
};

// Chemotherapy visits take the fifth row, kDrugs[4], by position, so a row inserted before "10230"
// would change what those visits are billed for.
const Item kDrugs[] = {
    {"10023", 12.50, 45.00},   {"10047", 85.00, 150.00}, {"10102", 350.00, 980.00}, {"10115", 25.00, 60.00},
    {"10230", 1200.0, 2850.0}, {"10311", 5.75, 18.00},   {"10412", 150.00, 420.00}, {"10520", 640.00, 1500.0},
};
// Billed under "CS" to about six in ten admissions; out-patient visits get none from
// writeOutPatients.
const Item kSupplies[] = {{"20011", 35.00, 120.00}, {"20034", 250.00, 900.00}, {"20102", 15.00, 45.00}};
const Item kLabs[] = {
    {"201", 350.00, 350.00}, {"202", 150.00, 150.00}, {"203", 120.00, 120.00}, {"204", 180.00, 180.00},
    {"205", 250.00, 250.00}, {"206", 250.00, 250.00}, {"207", 300.00, 300.00}, {"208", 900.00, 900.00},
    {"209", 1500.0, 1500.0}, {"210", 1250.0, 1250.0}, {"211", 650.00, 650.00},
};
const Item kBloodUnit = {"1936", 1800.0, 1800.0};  // packed red blood cells
const Item kImaging[] = {
    {"301", 450.00, 450.00}, {"302", 1200.0, 1200.0}, {"303", 4500.0, 4500.0}, {"304", 350.00, 350.00}};

struct RoomClass {
    // Serves twice: as the first part of the room number and as the ItemID of the room charge, so
    // a "WARD-207" stay is billed under item "WARD".
    const char* prefix;
    double dailyRate;
    int weight;
};
// The weights add up to 100 and so read as percentages: 55 ward, 25 "SP" and 20 "PR".
const RoomClass kRooms[] = {{"WARD", 600.00, 55}, {"SP", 1500.00, 25}, {"PR", 2800.00, 20}};

// ---- Fixed rows -------------------------------------------------------------------------------

struct DemoUser {
    const char* employeeId;
    // Plain text here; writeUsers checks it and then stores its scrambled form.
    const char* password;
    const char* department;
    const char* right1;
    const char* right2;
    int checkUserSettings;
    const char* lastName;
    const char* firstName;
    const char* middleName;
    const char* initial;
};

// The log-ins that the README lists.
const DemoUser kUsers[] = {
    {"CLERK1", "clerk1", "8", "", "", 0, "DELA CRUZ", "ANA MARIE", "SANTOS", "ASD"},
    {"SUPER1", "super1", "8", "A", "S", 1, "REYES", "JOSE MIGUEL", "BAUTISTA", "JBR"},
    {"HEAD1", "head1", "46", "A", "S", 0, "SANTOS", "MARIA LOURDES", "GARCIA", "MGS"},
    {"ADMIN", "admin", "00", "A", "S", 1, "O'BRIEN", "PATRICK", "LIM", "PLO"},
};

struct RevenueCentre {
    // The codes that the bill writers pass as revenue. A new code used there needs a row here as
    // well, so that the charge's RevenueID can be looked up.
    const char* id;
    const char* name;
    const char* group;
};
const RevenueCentre kRevenueCentres[] = {
    {"RA", "ROOM AND BOARD", "R"}, {"PH", "PHARMACY", "D"},          {"CS", "CENTRAL SUPPLY", "S"},
    {"LB", "LABORATORY", "L"},     {"XR", "RADIOLOGY", "O"},         {"OR", "OPERATING ROOM", "O"},
    {"ER", "EMERGENCY ROOM", "O"}, {"HD", "HEMODIALYSIS UNIT", "O"}, {"FD", "DOCTOR'S FEE", "F"},
};

// Rows for tbReportsDescription; the id is text, like the other codes in these tables.
struct ReportDescription {
    const char* id;
    const char* name;
    const char* description;
};
const ReportDescription kReportDescriptions[] = {
    {"20", "Deductions In-Patient", "Insurer deductions of in-patient claims for a period"},
    {"21", "Deductions Out-Patient", "Insurer deductions of out-patient claims for a period"},
    {"29", "Payment Register", "Insurer payments posted per official receipt for a period"},
    {"30", "Schedule of Underpayment per OR", "Claims paid below the computed amount, by official receipt"},
    {"34", "Underpaid Claims", "Claims whose payment is below the computed insurer share"},
    {"35", "Overpaid Claims", "Claims whose payment is above the computed insurer share"},
    {"36", "Fully Paid Claims", "Claims paid in full by the insurer"},
    {"37", "Unpaid Claims", "Transmitted claims without a posted payment"},
};

// ---- Writers ----------------------------------------------------------------------------------

void writeHospital(db::Connection& conn, const QDate& today) {
    conn.execute(
        QStringLiteral("INSERT INTO Patient_Data.tbHospitalInfo (Company, Address1, Address2, ClientName) "
                       "VALUES (?, ?, ?, ?)"),
        {"SAN ISIDRO GENERAL HOSPITAL", "MAHARLIKA HWY., BRGY. SAN ISIDRO, CABANATUAN CITY",
         "NUEVA ECIJA 3100", "DEMO"});
    conn.execute(
        QStringLiteral("INSERT INTO Build_File.tbcoBuildFileSetting (isAllowUserVerification) VALUES (1)"));

    // The claim generations follow the admission date. The demo's admissions span three years,
    // so the implementation dates are placed inside them: a few months of first-generation
    // forms, a few of second-generation forms, and most admissions under case rates.
    const QDate forms = firstOfMonth(today, 34);
    // The oldest admissions lie 36 months back. With dates 34 and 30 months back, that leaves
    // about two months before the first forms date, four months up to case rates and some thirty
    // months under them.
    const QDate benefits = firstOfMonth(today, 33);
    const QDate caseRates = firstOfMonth(today, 30);
    // Given to four settings whose own switches are stored as 0, so the date is filled in while
    // the feature is off.
    const QDate later = firstOfMonth(today, 18);

    // Each column name stands beside its value, so a setting can be added or removed in one place
    // without the names and the values falling out of step.
    const std::vector<std::pair<const char*, db::Value>> columns = {
        {"HospitalCode", "H30012345"},
        {"PCF", 500.00},
        {"Administrator", "MARIA CRISTINA R. VILLANUEVA, MD"},
        {"AdminTitle", "Medical Center Chief"},
        {"isAllowCashMeds", 1},
        {"isAllowOperationDate", 1},
        {"isAllowUpdateSlashingCharges", 1},
        {"isAllowDistributeSlashing", 1},
        {"isAllowPrintOutDiagnosis", 1},
        {"AllowedPrintOutDiagnosis", 5},
        {"isAllowTentativeTransmittal", 0},
        {"isAllowShowElapsedClaims", 1},
        {"isAllowShowRTHClaims", 1},
        {"isAllowMaximize", 0},
        {"isAllowPrintPartV", 1},
        {"isAllowUpdateDoctorPF", 1},
        {"isAllowLateSubmission", 1},
        {"isAllowTransmittalRefiled", 1},
        {"SlashingForm", "1"},
        {"isAllowSlashing", 1},
        {"isAllowSignatoryUserAccount", 0},
        {"isAllowPatientAutomaticCompute", 1},
        {"isAllowEntryAutomaticCompute", 1},
        {"isAllowBuildFileNew", 1},
        {"IsAllowIndexNumber", 1},
        {"isAllowDirectAutomaticCompute", 1},
        {"IsAllowDeleteTransmittal", 0},
        {"IsAllowShowPerformedDate", 1},
        {"IsAllowLockedFormsPrinting", 0},
        {"FormsImplementationDate", forms},
        {"ACRFormsImplementationDate", caseRates},
        {"IsAllowSeparatePart45", 0},
        // Clerks may edit a claim's confinement days (a stay still open among the claims).
        {"IsAllowEditPatientDays", 1},
        {"IsAllowPart23Signatory", 0},
        {"AccountNum", "PHIC"},
        {"BenefitsImplementationDate", benefits},
        {"isPart34onEntry", 0},
        {"isPBEFImplementationDate", later},
        {"EnablePBEF", 0},
        {"isAllowCaseRateTerms", 0},
        {"AllowCaseRateTermsImplementationDate", later},
        {"isAllowFieldsCF2", 0},
        {"EnablePFPHICValidCF1", 0},
        {"isValidate90daysCaserate", 0},
        {"isAllowShowAdmittedPHICPx", 0},
        {"isAllowShowAdmittedPHICPx_ImplementationDate", later},
        {"PBEFTransmittal", 0},
        {"PBEFTransmittalImplementationDate", later},
        {"AutoComputePFSharing", 0},
        {"EnablePrePrintCF2", 0},
        {"EnablePrompt90DaysCF1", 0},
        {"isTransmittalCaseType", 0},
        {"isallowSplitCaserate", 1},
        {"ActivatePhase1", 0},
        {"ActivatePhase1_2", 0},
        {"ActivatePhase2", 0},
        {"isAllowShowReportDescription", 1},
        {"AuthorizedBeds", "150"},
        {"DaysToPromptPFExpiry", "30"},
        {"MSSD", ""},
    };
    QStringList names;
    QStringList marks;
    db::Params values;
    // Builds the three lists in the same order, so the nth "?" takes the nth value. The names go
    // into the SQL text itself, which works because they are literals from the list above; the
    // values are bound.
    for (const auto& [name, value] : columns) {
        names << QLatin1String(name);
        marks << QStringLiteral("?");
        values.push_back(value);
    }
    conn.execute(QStringLiteral("INSERT INTO Medicare.tbMedHospital (%1) VALUES (%2)")
                     .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                 values);

    // One row per switch, with the key as text and the value as a number.
    const QString switchSql =
        QStringLiteral("INSERT INTO Medicare.tbMedSwitch (IDKey, KeyValue) VALUES (?, ?)");
    conn.execute(switchSql, {"2", 1});  // unclaimed-refunds report shown
    conn.execute(switchSql, {"3", 0});  // departmental receivable hidden

    for (const ReportDescription& r : kReportDescriptions)
        conn.execute(QStringLiteral("INSERT INTO Medicare.tbReportsDescription (ReportID, Name, Description) "
                                    "VALUES (?, ?, ?)"),
                     {r.id, r.name, r.description});
}

void writeUsers(db::Connection& conn) {
    // Each log-in needs two rows: the master row with the name and initial, and the main row with
    // department, password and rights, which repeats the name.
    for (const DemoUser& u : kUsers) {
        // A demo password must pass the same check as the program's own. A failure throws out of
        // buildDemoHospital before its commit, so a bad entry in kUsers stops the whole making
        // instead of leaving a user who cannot log in.
        if (const QString problem = hospital::PasswordProblem(text(u.password)); !problem.isEmpty())
            throw db::DbError(problem, {}, QStringLiteral("demo user %1").arg(text(u.employeeId)));
        conn.execute(QStringLiteral("INSERT INTO Password.tbPasswordMaster (EmployeeID, LastName, FirstName, "
                                    "MiddleName, Initial) VALUES (?, ?, ?, ?, ?)"),
                     {u.employeeId, u.lastName, u.firstName, u.middleName, u.initial});
        // "E" makes EncryptDecrypt scramble the password with the program's key, so the column
        // holds the scrambled text and not the plain one from kUsers.
        conn.execute(
            QStringLiteral("INSERT INTO Password.tbPasswordMain (EmployeeID, DepartmentID, Password, "
                           "LastName, FirstName, MiddleName, Right_Code1, Right_Code2, CheckUserSettings) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {u.employeeId, u.department,
             db::secret(
                 hospital::EncryptDecrypt(QStringLiteral("E"), hospital::ScramblerKey, text(u.password))),
             u.lastName, u.firstName, u.middleName, u.right1, u.right2, u.checkUserSettings});
    }
    // The recompute right (menu 211): the supervisor has it, the clerk does not.
    const QString rightSql =
        QStringLiteral("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, menuid, status) VALUES (?, ?, ?)");
    // The clerk gets an explicit row with status 0 instead of no row at all, so both outcomes of
    // the right are present as data.
    conn.execute(rightSql, {"CLERK1", "211", 0});
    conn.execute(rightSql, {"SUPER1", "211", 1});
}

void writeHospitalCodes(db::Connection& conn) {
    // Raised before use, so the first code gets 1 and "NPH", at position 11 in the table, gets 12.
    int sequence = 0;
    for (const Membership& m : kMemberships)
        conn.execute(QStringLiteral("INSERT INTO Medicare.tbAdmPHICTable (PHICCode, PHICDescription, status, "
                                    "Sequence, Member) VALUES (?, ?, ?, ?, ?)"),
                     {m.code, text(m.description), m.status, ++sequence, m.member});
    for (const RevenueCentre& r : kRevenueCentres)
        conn.execute(
            QStringLiteral("INSERT INTO Build_File.tbcoRevenueCode (RevenueID, ItemName, LGRP, LocationID) "
                           "VALUES (?, ?, ?, NULL)"),
            {r.id, r.name, r.group});
}

// The drawn name and sex that doctors and patients have in common; it has no identity until a
// writer gives it a number.
struct Person {
    QString last;
    QString first;
    QString middle;
    bool female;
};

// The sex is drawn first because the given name depends on it.
Person person(Rng& rng) {
    Person p;
    p.female = rng.chance(0.5);
    // Last and middle name come from the same table in separate draws, so now and then they are
    // equal.
    p.last = text(rng.pick(kSurnames));
    p.middle = text(rng.pick(kSurnames));
    p.first = text(p.female ? rng.pick(kFemaleNames) : rng.pick(kMaleNames));
    // The suffix becomes part of the given name, and its leading space separates the two. Three of
    // the six suffixes are " JR", so about half of the 6 percent of men with a suffix get that
    // one. For a woman the draw is skipped altogether.
    if (!p.female && rng.chance(0.06)) p.first += QLatin1String(rng.pick(kSuffixes));
    return p;
}

// What later steps need of a stored doctor: the number that bills and admissions refer to, and the
// specialty by which DoctorPool sorts.
struct Doctor {
    QString id;
    Specialty specialty;
};

// Stores count doctors numbered from 1001 and returns them in that order. Having a doctor in every
// specialty takes a count of at least eleven; buildDemoHospital asks for twelve or more.
std::vector<Doctor> writeDoctors(db::Connection& conn, Rng& rng, int count, const QDate& today) {
    const QString sql = QStringLiteral(
        "INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, MiddleName, PMCC, DodaRuzudeNum, "
        "PHICExpireDate, PHICClaimGroup, TaxWithheld, TinNumber) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    std::vector<Doctor> doctors;
    doctors.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Every specialty first, so that even the smallest demo has each of them.
        const auto specialty = static_cast<Specialty>(i < kSpecialties ? i : rng.weighted(kSpecialtyInfo));
        const Person p = person(rng);
        const QString id = QString::number(1001 + i);
        // About one doctor in ten keeps this empty number and has no expiry date either.
        db::Value accreditation = QString();
        db::Value expiry;
        if (rng.chance(0.9)) {
            // Gives a number such as 1101-0012345-6: seven digits padded with zeros, then a single
            // digit.
            accreditation = QString::asprintf("1101-%07u-%u", rng.next() % 10'000'000u, rng.next() % 10u);
            // Most accreditations run on; some have lapsed, a few lapse within the prompt period.
            const int days = rng.chance(0.15) ? -rng.between(1, 400) : rng.between(1, 730);
            expiry = stampAt(today.addDays(days), 0);
        }
        // Sets claim group and withheld tax together: GP doctors get "1" and 10.0, the other
        // specialties "2" and 15.0.
        const bool specialist = specialty != GP;
        conn.execute(sql, {id, p.last, p.first, p.middle, kSpecialtyInfo[specialty].pmcc, accreditation,
                           expiry, specialist ? "2" : "1", specialist ? 15.0 : 10.0,
                           QString::asprintf("%03u-%03u-%03u-000", rng.next() % 1000u, rng.next() % 1000u,
                                             rng.next() % 1000u)});
        doctors.push_back({id, specialty});
    }
    return doctors;
}

// What the admissions and visits need of a stored patient, kept in memory so that they do not read
// it back from the database.
struct Patient {
    QString hospNum;
    bool female = false;
    QDate birth;
    // A position in kMemberships, not a code; the writers look the code up when they store a
    // visit.
    int membership = kNonMember;
};

// Stores count patients numbered from 100001. The returned order matters: admissions and visits
// refer to patients by position, and the first few become the hemodialysis patients.
std::vector<Patient> writePatients(db::Connection& conn, Rng& rng, int count, const QDate& oldestVisit) {
    const QString sql = QStringLiteral(
        "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, "
        "HouseStreet, Barangay, Town, Province, ZipCode, SSSGSIS) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    std::vector<Patient> patients;
    patients.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Patient pt;
        const Person p = person(rng);
        pt.hospNum = QString::number(100001 + i);
        // The first patient's name always has an apostrophe, so that every demo exercises one.
        const QString lastName = i == 0 ? QStringLiteral("O'BRIEN") : p.last;
        pt.female = p.female;
        // Born before the first visit of the demo, aged up to about 90 then.
        pt.birth = oldestVisit.addDays(-rng.between(1, 90 * 365));
        pt.membership = rng.weighted(kMemberships);
        const Place& place = rng.pick(kPlaces);
        db::Value insurerNumber;
        // Twelve digits in groups of two, five and five, where the first group is 19 or 01.
        // Patients without membership leave the value unset.
        if (pt.membership != kNonMember)
            insurerNumber = QString::asprintf("%02u%05u%05u", rng.chance(0.5) ? 19u : 1u,
                                              rng.next() % 100000u, rng.next() % 100000u);
        conn.execute(
            sql, {pt.hospNum, lastName, p.first, p.middle, p.female ? "F" : "M", stampAt(pt.birth, 0),
                  QString::number(rng.between(1, 999)) + QLatin1Char(' ') + text(rng.pick(kStreets)),
                  text(place.barangay), text(place.town), text(place.province), place.zip, insurerNumber});
        patients.push_back(std::move(pt));
    }
    return patients;
}

// A moment of the demo: a day and the seconds since its midnight.
struct Moment {
    QDate day;
    // From 0 to kLastSecond; a larger value would belong to the next day and upset the ordering.
    int seconds = 0;
    // Compares the days first and the seconds only within the same day, which is what std::sort
    // needs to put visits in time order.
    bool operator<(const Moment& o) const { return day != o.day ? day < o.day : seconds < o.seconds; }
};

// Writes charges for in-patients and out-patients alike and numbers them in one series, so one
// instance has to serve both writers or reference numbers would repeat.
class BillWriter {
  public:
    explicit BillWriter(db::Connection& conn) : conn_(conn) {}
    // Writes one charge. The amount is for the whole line, not for one unit, so the caller
    // multiplies first.
    void add(bool inPatient, const QString& idNum, const QString& when, const char* revenue,
             const QString& item, double quantity, double amount) {
        // The revenue code followed by the running number in eight digits: a first charge for a
        // room becomes RA00000001. The number runs on across codes and across both tables.
        const QString ref =
            QLatin1String(revenue) + QString::number(++refNum_).rightJustified(8, QLatin1Char('0'));
        // Rounds to whole centavos: 123.456 becomes 12345.6, then 12346, then 123.46. Without
        // this, products such as a fee times 0.3 could carry more decimals than money has.
        conn_.execute(inPatient ? inSql_ : outSql_,
                      {idNum, when, ref, revenue, item, quantity, std::round(amount * 100.0) / 100.0});
    }
    // Draws a quantity from 1 to maxQuantity and one unit price for the whole line, then leaves
    // the numbering and rounding to add().
    void item(bool inPatient, const QString& idNum, const QString& when, const char* revenue, const Item& it,
              Rng& rng, int maxQuantity) {
        const int quantity = rng.between(1, maxQuantity);
        add(inPatient, idNum, when, revenue, text(it.id), quantity, quantity * rng.money(it.lo, it.hi));
    }
    // The number of charges written, since add() raises the number once for each.
    long long count() const { return refNum_; }

  private:
    // A reference, so the connection must outlive the writer.
    db::Connection& conn_;
    long long refNum_ = 0;
    // Both statements name the same columns in the same order, which lets add() bind one list of
    // values to either.
    const QString inSql_ = QStringLiteral(
        "INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, Amount) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)");
    const QString outSql_ = QStringLiteral(
        "INSERT INTO Billing.tbBillOPDailyOut (IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, "
        "Amount) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)");
};

// Doctors by specialty, to pick an attending doctor who fits the diagnosis.
class DoctorPool {
  public:
    // Sorts positions, not copies, into one list per specialty. The doctors' vector must outlive
    // the pool and must not change, or the stored positions and the reference would no longer fit.
    explicit DoctorPool(const std::vector<Doctor>& doctors) : doctors_(doctors) {
        for (size_t i = 0; i < doctors.size(); ++i) bySpecialty_[doctors[i].specialty].push_back(i);
    }
    // Returns a doctor of the wanted specialty, or any doctor when there is none. The pool needs
    // at least one doctor, because the fallback draws from the whole list. The result refers into
    // the caller's vector.
    const Doctor& pick(Rng& rng, Specialty specialty) const {
        const auto& list = bySpecialty_[specialty];
        if (list.empty()) return doctors_[static_cast<size_t>(rng.below(static_cast<int>(doctors_.size())))];
        return doctors_[list[static_cast<size_t>(rng.below(static_cast<int>(list.size())))]];
    }

  private:
    const std::vector<Doctor>& doctors_;
    std::array<std::vector<size_t>, kSpecialties> bySpecialty_;
};

// Age in completed years.
int ageOn(const QDate& birth, const QDate& day) {
    int age = day.year() - birth.year();
    // Takes a year off when the birthday is still to come. Born on 15 June 2000, a patient is 19
    // on 14 June 2020 and 20 a day later.
    if (day.month() < birth.month() || (day.month() == birth.month() && day.day() < birth.day())) --age;
    return age;
}

// Draws by weight and draws again when the diagnosis does not fit the patient, returning a
// position in kInDiagnoses. After eight misfits it settles for row 0, which fits anyone, so the
// loop cannot run on without end.
int pickInDiagnosis(Rng& rng, const Patient& patient, const QDate& day) {
    for (int tries = 0; tries < 8; ++tries) {
        const int d = rng.weighted(kInDiagnoses);
        const InDiagnosis& dx = kInDiagnoses[d];
        const int age = ageOn(patient.birth, day);
        // Obstetric rows ask for a woman from 16 to 45; the breast cancer row asks for a woman of
        // any age. For a man 14 of the total weight of 97 is refused in each draw, so the fallback
        // is rare.
        if (dx.femaleOnly && (!patient.female || (dx.attending == OB && (age < 16 || age > 45)))) continue;
        return d;
    }
    return 0;
}

// Writes count admissions in date order, each with its history row and its bill, and an operation
// notice where an operation was done. The number of patients must not exceed count if each of them
// is to get an admission.
void writeAdmissions(db::Connection& conn, Rng& rng, int count, const std::vector<Patient>& patients,
                     const DoctorPool& doctors, BillWriter& bill, const QDate& today, const QDate& oldest) {
    const int span = static_cast<int>(oldest.daysTo(today));
    // A few patients were admitted in the last days and are still confined; the rest are spread
    // over the three years and discharged unless their stay reaches today.
    const int recent = std::min(count, std::max(2, count / 25));
    std::vector<Moment> admitted(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Moment& m = admitted[static_cast<size_t>(i)];
        // The recent ones fall on today or one of the six days before it. The others may also land
        // there, since their range ends at today.
        m.day = i < recent ? today.addDays(-rng.below(7)) : oldest.addDays(rng.between(0, span));
        m.seconds = rng.below(kLastSecond + 1);
    }
    // Numbers are given out in this order below, so a higher IDNum is a later or equal admission.
    // Sorting also mixes the recent ones with the rest, which is why they are marked again by
    // position.
    std::sort(admitted.begin(), admitted.end());
    // The latest admissions are the patients still in the hospital.
    std::vector<bool> confinedNow(static_cast<size_t>(count), false);
    // With 1000 admissions recent is 40 and positions 960 to 999 are marked. At least that many
    // admissions lie in the last seven days, so the marked ones do too, whichever draw they came
    // from.
    for (int i = count - recent; i < count; ++i) confinedNow[static_cast<size_t>(i)] = true;

    // Each patient has at least one admission; the others come back.
    std::vector<int> order(patients.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // Shuffles in place from the end: with i at 4, slot 3 is swapped with one of slots 0 to 3.
    // Otherwise the patients would be admitted for the first time in the order of their numbers.
    for (size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[static_cast<size_t>(rng.below(int(i)))]);

    const QString admissionSql = QStringLiteral(
        "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, AccountNum, "
        "MedicareType, Condition, AttendingDoctor1, IsHemodialysis, IsChemo, IsRadiotherapy, InvoiceNumber, "
        "isAdjust) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QString historySql = QStringLiteral(
        "INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, FinalDiagnosis) VALUES (?, ?, ?)");
    const QString noticeSql = QStringLiteral(
        "INSERT INTO Station.tbNurseDischargeNotice (IDNum, OperationDate, MedicalFees, Remarks) "
        "VALUES (?, ?, NULL, NULL)");
    // Counts the invoices given, not the admissions, so invoice numbers run on without gaps.
    int invoice = 0;

    for (int i = 0; i < count; ++i) {
        const Moment& in = admitted[static_cast<size_t>(i)];
        // The first admissions go through the shuffled patients once, and the remainder picks
        // freely. With 100 admissions and 80 patients, admissions 0 to 79 cover everyone and 80 to
        // 99 are returns, which therefore lie at the late end of the dates.
        const int p = i < static_cast<int>(order.size()) ? order[static_cast<size_t>(i)]
                                                         : rng.below(static_cast<int>(patients.size()));
        const Patient& patient = patients[static_cast<size_t>(p)];
        const QString idNum = QString::number(1000001 + i);
        const int d = pickInDiagnosis(rng, patient, in.day);
        const InDiagnosis& dx = kInDiagnoses[d];

        // Length of stay in days: mostly two to five, some the same day, a few weeks at most.
        static const int kStay[] = {0, 1, 1, 1, 2, 2, 2, 2, 3,  3,  3,  3, 4,
                                    4, 4, 5, 5, 6, 6, 7, 8, 10, 12, 16, 24};
        // An operation lengthens the stay by a day, so a surgical stay lasts at least one night.
        int stay = rng.pick(kStay) + (dx.surgical ? 1 : 0);
        // A same-day discharge comes up to three hours after admission. Admitted after 20:59:59,
        // the patient could leave past midnight, so the stay becomes one day.
        if (stay == 0 && in.seconds > kLastSecond - 3 * kHour) stay = 1;
        // A same-day discharge is counted from the admission time so that it comes after it; later
        // discharges fall between 08:00 and 18:00.
        Moment out{in.day.addDays(stay), stay == 0 ? in.seconds + rng.between(2 * kHour, 3 * kHour)
                                                   : rng.between(8 * kHour, 18 * kHour)};
        // A stay that would end today or later counts as still open, so no discharge here is dated
        // today or in the future.
        const bool confined = confinedNow[static_cast<size_t>(i)] || out.day >= today;
        const QString admittedAt = stampAt(in.day, in.seconds);
        const QString dischargedAt = confined ? QString() : stampAt(out.day, out.seconds);
        // An open bill is dated today at midnight, a closed one at the discharge.
        const QString billedAt = confined ? stampAt(today, 0) : dischargedAt;
        // Days to bill, at least one: a same-day stay is charged one day, and a patient admitted
        // five days ago and still confined is charged five.
        const int days = confined ? std::max(1, static_cast<int>(in.day.daysTo(today))) : std::max(1, stay);

        const RoomClass& room = kRooms[rng.weighted(kRooms)];
        // For example WARD-207: a digit from 1 to 4 followed by 01 to 30 in two digits.
        const QString roomId =
            QString::asprintf("%s-%d%02d", room.prefix, rng.between(1, 4), rng.between(1, 30));
        Specialty attendingSpecialty = dx.attending;
        // The age is taken on the day of admission, so the same patient may have a PED doctor in
        // one stay and an IM doctor in a later one.
        if (attendingSpecialty == PED && ageOn(patient.birth, in.day) >= 18) attendingSpecialty = IM;
        const Doctor& attending = doctors.pick(rng, attendingSpecialty);

        // Stays unset while the patient is confined, as do the invoice and the final diagnosis
        // below.
        db::Value condition;
        if (!confined) {
            // One roll out of 100 splits the codes: 60 percent "1", 36 percent "2", 2 percent "4"
            // and 2 percent "5".
            const int r = rng.below(100);
            condition = r < 60 ? "1" : r < 96 ? "2" : r < 98 ? "4" : "5";
        }
        db::Value invoiceNumber;
        db::Value adjust;
        // Invoices go to about a third of the stays that ended more than 45 days ago. The adjust
        // flag is set together with the invoice number, so it stays null, not 0, on a stay without
        // one.
        if (!confined && out.day.daysTo(today) > 45 && rng.chance(0.35)) {
            invoiceNumber = QStringLiteral("INV%1").arg(++invoice, 7, 10, QLatin1Char('0'));
            adjust = rng.chance(0.2) ? 1 : 0;
        }
        db::Value account;
        if (rng.chance(0.1)) account = rng.pick(kCompanyAccounts);
        // The discharge date is a null value for a confined patient. The hemodialysis and
        // chemotherapy flags follow from the diagnosis's position, and radiotherapy is drawn for
        // about three in ten chemotherapy stays.
        conn.execute(admissionSql,
                     {idNum, patient.hospNum, admittedAt, confined ? db::Value() : db::Value(dischargedAt),
                      roomId, account, kMemberships[patient.membership].code, condition, attending.id,
                      d == kHemodialysisDiagnosis ? 1 : 0, d == kChemotherapyDiagnosis ? 1 : 0,
                      d == kChemotherapyDiagnosis && rng.chance(0.3) ? 1 : 0, invoiceNumber, adjust});

        // The history row is written for confined patients as well, with the admitting diagnosis
        // alone.
        db::Value finalDiagnosis;
        if (!confined) {
            QString final = text(dx.final);
            if (rng.chance(0.3)) final += QStringLiteral("; ") + text(rng.pick(kComorbidities));
            finalDiagnosis = final;
        }
        conn.execute(historySql, {idNum, text(dx.admitting), finalDiagnosis});

        // The bill: room, medicines, supplies, laboratory and imaging, the operating room and the
        // doctors' fees.
        bill.add(true, idNum, billedAt, "RA", QString::fromLatin1(room.prefix), days, days * room.dailyRate);
        // The number of lines is drawn once, when the loop starts, and then counted down, so the
        // bill gets one to three medicine lines. The same item may come up twice.
        for (int n = rng.between(1, 3); n > 0; --n)
            bill.item(true, idNum, billedAt, "PH", rng.pick(kDrugs), rng, 20);
        if (rng.chance(0.6)) bill.item(true, idNum, billedAt, "CS", rng.pick(kSupplies), rng, 10);
        for (int n = rng.between(1, 3); n > 0; --n)
            bill.item(true, idNum, billedAt, "LB", rng.pick(kLabs), rng, 2);
        // A separate roll keeps blood rare, about one stay in fifty; it is billed under the
        // laboratory's code.
        if (rng.chance(0.02)) bill.item(true, idNum, billedAt, "LB", kBloodUnit, rng, 3);
        if (rng.chance(0.5)) bill.item(true, idNum, billedAt, "XR", rng.pick(kImaging), rng, 1);
        if (!dx.surgical) {
            // One line for the whole stay, with quantity 1 and the daily fee already multiplied: 4
            // days at 1000.00 give 4000.00. The rest of the loop concerns operations, hence the
            // continue.
            bill.add(true, idNum, billedAt, "FD", attending.id, 1, days * rng.money(500.0, 1500.0));
            continue;
        }
        // An operation on the day after admission (the same day for a short stay), by the
        // attending surgeon with an anaesthesiologist; not yet done when that day is still to come.
        const QDate operationDay = in.day.addDays(stay > 1 ? 1 : 0);
        // A patient admitted today for a longer stay has the operation tomorrow. Leaving here
        // means no operating room charge, no surgeon's or anaesthesiologist's fee and no notice
        // yet.
        if (operationDay > today) continue;
        const QString operatedAt = stampAt(operationDay, rng.between(7 * kHour, 15 * kHour));
        bill.add(true, idNum, operatedAt, "OR", QStringLiteral("401"), 1, rng.money(8000.0, 25000.0));
        // Kept in a variable because the anaesthesiologist's fee is 30 percent of it: 20000.00 for
        // the surgeon gives 6000.00.
        const double surgeonFee = rng.money(15000.0, 40000.0);
        bill.add(true, idNum, operatedAt, "FD", attending.id, 1, surgeonFee);
        bill.add(true, idNum, operatedAt, "FD", doctors.pick(rng, ANES).id, 1, surgeonFee * 0.3);
        // Uses the same moment as the operation's charges, so that notice and bill agree on the
        // date.
        conn.execute(noticeSql, {idNum, operatedAt});
    }
}

// Writes count out-patient registrations in date order, each with its findings and charges. It
// goes on with the bill writer of the admissions, so the reference numbers continue.
void writeOutPatients(db::Connection& conn, Rng& rng, int count, const std::vector<Patient>& patients,
                      const DoctorPool& doctors, BillWriter& bill, const QDate& today, const QDate& oldest) {
    const int span = static_cast<int>(oldest.daysTo(today));
    // Three percent of the visits are today's, and at least one: 500 visits give 15, while 20
    // would give 0 and are raised to 1.
    const int current = std::min(count, std::max(1, count * 3 / 100));
    std::vector<Moment> registered(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Moment& m = registered[static_cast<size_t>(i)];
        // The range stops at yesterday, so exactly the first current draws fall on today.
        m.day = i < current ? today : oldest.addDays(rng.between(0, span - 1));
        m.seconds = rng.between(7 * kHour, 19 * kHour);
    }
    std::sort(registered.begin(), registered.end());

    // Hemodialysis patients come back for their sessions, each with one hemodialysis number.
    const int hemoPatients = std::max(1, static_cast<int>(patients.size()) / 100);

    const QString registrationSql = QStringLiteral(
        "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum, MedicareType, "
        "ERNum, HemoNum, IsHemodialysis, IsChemo, IsRadiotherapy, InvoiceNumber, isAdjust) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, NULL)");
    const QString historySql = QStringLiteral(
        "INSERT INTO Patient_Data.tbOutPatientHistory (IDNum, Findings, DiagnosisID1) VALUES (?, ?, ?)");
    int emergency = 0;

    for (int i = 0; i < count; ++i) {
        const Moment& in = registered[static_cast<size_t>(i)];
        const bool isCurrent = in.day >= today;
        // Starts from 5000001 and ends in B, which keeps these numbers apart from the admissions'
        // own.
        const QString idNum = QString::number(5000001 + i) + QLatin1Char('B');

        int d;
        const int r = rng.below(100);
        // Out of 100 rolls, 0 to 7 are hemodialysis, 8 and 9 chemotherapy, and the remaining 90
        // are drawn by weight.
        if (r < 8)
            d = kHemodialysisVisit;
        else if (r < 10)
            d = kChemotherapyVisit;
        else
            d = rng.weighted(kOutDiagnoses);
        const OutDiagnosis& dx = kOutDiagnoses[d];
        // Hemodialysis visits share the first hemoPatients positions, so the same few people
        // return again and again. With 400 patients that is positions 0 to 3.
        const int p =
            d == kHemodialysisVisit ? rng.below(hemoPatients) : rng.below(static_cast<int>(patients.size()));
        const Patient& patient = patients[static_cast<size_t>(p)];

        const int hours = dx.kind == Hemodialysis ? 4 : rng.between(1, 3);
        // Keeps the departure on the day of the visit. The latest registration is at 19:00 and the
        // longest visit takes four hours, so 23:00 is the latest with these figures; the limit
        // matters if either grows.
        const int leftAt = std::min(kLastSecond, in.seconds + hours * kHour);
        const QString registeredAt = stampAt(in.day, in.seconds);
        db::Value erNum;
        // Numbered by a counter of their own, so the first emergency visit is ER0000001 whatever
        // its place among the visits.
        if (dx.kind == Emergency) erNum = QStringLiteral("ER%1").arg(++emergency, 7, 10, QLatin1Char('0'));
        db::Value hemoNum;
        // Made from the patient's position and not from a counter, so each session of one patient
        // carries the same number: position 4 is HD-00005.
        if (dx.kind == Hemodialysis) hemoNum = QStringLiteral("HD-%1").arg(p + 1, 5, 10, QLatin1Char('0'));
        db::Value account;
        if (rng.chance(0.05)) account = rng.pick(kCompanyAccounts);
        // Today's visits have no discharge date yet.
        conn.execute(registrationSql, {idNum, patient.hospNum, registeredAt,
                                       isCurrent ? db::Value() : db::Value(stampAt(in.day, leftAt)), account,
                                       kMemberships[patient.membership].code, erNum, hemoNum,
                                       dx.kind == Hemodialysis ? 1 : 0, dx.kind == Chemotherapy ? 1 : 0, 0});
        // Most findings carry their ICD-10 code; some registrations were coded without one.
        conn.execute(historySql, {idNum, text(dx.findings), rng.chance(0.7) ? text(dx.icd) : QString()});

        if (dx.kind == Hemodialysis) {
            // A session is one fixed charge; laboratory, imaging and medicine lines are left to
            // the regular and emergency visits.
            bill.add(false, idNum, registeredAt, "HD", QStringLiteral("501"), 1, 2600.0);
        } else if (dx.kind == Chemotherapy) {
            // One to three units of the fifth drug in the table, the one with the highest price
            // range.
            bill.item(false, idNum, registeredAt, "PH", kDrugs[4], rng, 3);
        } else {
            if (dx.kind == Emergency)
                bill.add(false, idNum, registeredAt, "ER", QStringLiteral("601"), 1, 500.0);
            // Draws zero, one or two laboratory lines, so a visit may have none.
            for (int n = rng.below(3); n > 0; --n)
                bill.item(false, idNum, registeredAt, "LB", rng.pick(kLabs), rng, 1);
            if (rng.chance(0.3)) bill.item(false, idNum, registeredAt, "XR", rng.pick(kImaging), rng, 1);
            if (rng.chance(0.5)) bill.item(false, idNum, registeredAt, "PH", rng.pick(kDrugs), rng, 10);
        }
        // About half the visits have a doctor's fee. A visit that also drew no laboratory, imaging
        // or medicine line can end up without charges.
        if (rng.chance(0.5)) {
            const Doctor& doctor = doctors.pick(rng, dx.kind == Hemodialysis   ? NEPH
                                                     : dx.kind == Chemotherapy ? ONCO
                                                                               : GP);
            bill.add(false, idNum, registeredAt, "FD", doctor.id, 1, rng.money(300.0, 800.0));
        }
    }
}

// Throws std::invalid_argument, not a database error, because the caller's options are at fault.
// makeDemoHospital calls it before it touches the disk, and buildDemoHospital calls it again since
// it can be used on its own connection.
void checkOptions(const DemoOptions& options) {
    if (options.admissions < 1 || options.admissions > kMaxDemoAdmissions)
        throw std::invalid_argument(
            QStringLiteral("The number of admissions must be between 1 and %1, not %2.")
                .arg(kMaxDemoAdmissions)
                .arg(options.admissions)
                .toStdString());
    if (!options.today.isValid()) throw std::invalid_argument("The demo's today is not a valid date.");
}

}  // namespace

// Writes the whole demo into an open connection and returns how much was made. The calls below
// stand in a deliberate order, and the commit comes last, so an exception on the way keeps the
// data from being committed.
DemoSummary buildDemoHospital(db::Connection& conn, const DemoOptions& options) {
    checkOptions(options);
    DemoSummary summary;
    summary.admissions = options.admissions;
    // Four fifths of the admissions, rounded to the nearest: 7 give 30 / 5 = 6. The result does
    // not exceed the admissions, which writeAdmissions relies on to give each patient at least
    // one.
    summary.patients = std::max(1, (options.admissions * 4 + 2) / 5);
    summary.outPatients = std::max(1, options.admissions / 2);
    // One doctor per forty admissions, but twelve at least, so that writeDoctors can fill its
    // eleven specialties.
    summary.doctors = std::max(12, options.admissions / 40);

    const QDate today = options.today;
    // The start of the demo's three years. Patients are born before it, and admissions and visits
    // begin on it.
    const QDate oldest = today.addYears(-3);
    // Passed by reference to the four writers that draw from it. Adding, removing or moving a draw
    // in one of them changes the data that the following ones make from the same seed.
    Rng rng(options.seed);

    db::Transaction t(conn);
    writeHospital(conn, today);
    writeUsers(conn);
    writeHospitalCodes(conn);
    const std::vector<Doctor> doctors = writeDoctors(conn, rng, summary.doctors, today);
    const std::vector<Patient> patients = writePatients(conn, rng, summary.patients, oldest);
    // Made once the doctors are complete, because it keeps a reference to the vector and positions
    // in it.
    const DoctorPool pool(doctors);
    BillWriter bill(conn);
    writeAdmissions(conn, rng, summary.admissions, patients, pool, bill, today, oldest);
    writeOutPatients(conn, rng, summary.outPatients, patients, pool, bill, today, oldest);
    // From here on the writers get the connection and the options but not the generator or the
    // lists above, so what they need of earlier rows comes from the database.
    writeDemoClaims(conn, options);
    writeDemoBilling(conn, options);
    writeDemoReference(conn, options);
    writeDemoZBenefitAvailments(conn);
    writeDemoShell(conn, options);
    writeDemoEntry(conn, options);
    writeDemoComputation(conn, options, summary);
    const long long printLines = writeDemoClaimPrint(conn, options);
    writeDemoOutPatient(conn, options, summary);
    writeDemoAdjustments(conn, options);
    writeDemoAllocation(conn, options);
    writeDemoExams(conn, options);
    writeDemoSecondEntry(conn, options);
    writeDemoTransmittals(conn, options);
    // The older claims' doctors as their windows cap them, before the insurer pays them.
    writeOlderDoctorFeesAsCapped(conn);
    const long long paymentLines = writeDemoPayments(conn, options);
    writeDemoFollowup(conn, options);
    summary.charges += writeDemoAging(conn, options);
    // This morning's discharges are picked before the older claims' histories are written, so
    // that the patients kept at their days' limits keep their stays.
    writeDemoMandatory(conn, options);
    writeDemoLegacyInpatient(conn, options, summary);
    writeDemoLogbooks(conn, options, summary);
    writeDemoReports(conn, options);
    const long long censusLines = writeDemoCensus(conn, options);
    writeDemoSoa(conn);
    writeDemoFirstEntry(conn, options);
    writeDemoDirectFiling(conn, options);
    writeDemoView3(conn, options);
    writeDemoLegacyOutPatient(conn, options, summary);
    const long long reportLines = writeDemoView2(conn, options);
    writeDemoCatalogue(conn, options);
    const long long catalogueLines = writeDemoCatalogueDay(conn, options);
    const long long view2Lines = writeDemoCatalogueView2(conn, options);
    writeDemoCatalogueView3(conn, options);
    // A credit memo saved after its claim's shares: the claim as the confirmed memo's save stores it.
    writeComputedShares(conn, true);
    writeDemoMorningTransmittal(conn, options);
    writeOlderComputedShares(conn);
    const long long lateShareLines = writeDemoLateInsurerShares(conn);
    const long long bookedLines = bookDemoReceiptsWithTheCashier(conn);
    writeDemoSiteReceipts(conn, options);
    writeDemoDoctorFees(conn);
    writeDemoClaimMembers(conn);
    writeDemoCaseRateAmounts(conn);
    const long long slashingLines = writeDemoSlashingAsSaved(conn);
    writeDemoComputationsAsSaved(conn);
    writeDemoSplitCaseRates(conn);
    postDemoPaymentsThroughTheStores(conn);
    t.commit();
    // charges counts bill lines, not money. Some writers have added to it through the summary
    // already; these are the counts that came back as return values.
    summary.charges += bill.count() + printLines + paymentLines + censusLines;
    summary.charges += catalogueLines + view2Lines + lateShareLines + reportLines + slashingLines + bookedLines;
    return summary;
}

namespace {

// The folder a maker writes into, held (an advisory lock on the folder itself) for as long as the
// maker runs: the lock goes with the process, also when it is killed.
class HeldFolder {
  public:
    // O_DIRECTORY makes the open fail on anything but a folder. O_CLOEXEC keeps the descriptor out
    // of programs started from here, which would otherwise hold the lock on after this process
    // closed it.
    explicit HeldFolder(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    // Closing the descriptor gives the lock back.
    ~HeldFolder() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor a second time, and the first of the two to go would
    // already drop the lock.
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;
    // Takes the folder; false when another maker holds it.
    bool take() { return fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }

  private:
    // Is -1 when the folder could not be opened; take() then returns false and there is nothing to
    // close.
    int fd_;
};

// Whether a folder holds nothing but what a maker writes: the hospital's files and the journals
// SQLite keeps beside them. Anything else is someone's own, and stays.
bool holdsOnlyHospitalFiles(const QString& path) {
    QStringList files;
    for (const QString& database : db::SchemaSet::databases()) files << db::Connection::fileName(database);
    // Hidden and system entries are listed too, so that a file out of ordinary sight also keeps
    // the folder from being removed. An empty folder passes.
    for (const QString& name :
         QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // Accepts a database file, its "-journal", and names that begin with the file name and
        // "-mj", the form SQLite gives the journal of a transaction across several attached
        // databases.
        const bool ours = std::any_of(files.cbegin(), files.cend(), [&](const QString& file) {
            return name == file || name == file + QStringLiteral("-journal") ||
                   name.startsWith(file + QStringLiteral("-mj"));
        });
        if (!ours) return false;
    }
    return true;
}

// Removes the folders that makers stopped half-way left in the target's folder (a maker killed
// leaves its hospital unfinished under its temporary name). Any target's: scripts/demo.sh names a
// new target on every run, so a maker for the same target rarely comes again. One a maker still
// writes is held, and kept.
void removeStaleMakings(const QString& parent) {
    // A dot, the target's name, ".making-" and six characters, such as .demo.making-a1B2c3. It has
    // to match the template in makeDemoHospital, or left-over folders would no longer be found.
    static const QRegularExpression making(QStringLiteral("^\\..+\\.making-.{6}$"));
    for (const QString& name : QDir(parent).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!making.match(name).hasMatch()) continue;
        const QString path = QDir(parent).filePath(name);
        // Links and folders of other accounts are left alone before anything is opened or locked.
        if (QFileInfo(path).isSymLink() || QFileInfo(path).ownerId() != ::geteuid()) continue;
        HeldFolder stale(path);
        // The lock comes before the look inside, and it is still held during the removal, so a
        // maker at work is not disturbed. The removal takes both conditions.
        if (stale.take() && holdsOnlyHospitalFiles(path)) QDir(path).removeRecursively();
    }
}

}  // namespace

// Makes a hospital in a folder that is missing or empty, and throws db::DataFolderError when that
// cannot be done. The target is not filled step by step: it stays as it was until the final
// rename.
DemoSummary makeDemoHospital(const QString& folder, const DemoOptions& options) {
    checkOptions(options);
    // An absolute path without a trailing slash, so that fileName() and absolutePath() further
    // down split it into the folder's own name and its parent.
    const QString target = QDir(folder).absolutePath();
    const QFileInfo info(target);
    if (info.exists()) {
        if (!info.isDir())
            throw db::DataFolderError(
                QStringLiteral("\"%1\" is a file, not a folder; a new hospital is made in an empty folder.")
                    .arg(target),
                target);
        // Hidden files count as contents as well, since the rename needs a target that is really
        // empty.
        const QStringList inside =
            QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        if (!inside.isEmpty()) {
            // The message names a hospital database when there is one, because that tells more
            // than whichever entry happens to be listed first.
            QString holds = inside.first();
            for (const QString& database : db::SchemaSet::databases())
                if (inside.contains(db::Connection::fileName(database))) {
                    holds = db::Connection::fileName(database);
                    break;
                }
            throw db::DataFolderError(
                QStringLiteral("The data folder \"%1\" already holds \"%2\"; a new hospital is made in an "
                               "empty folder.")
                    .arg(target, holds),
                QDir(target).filePath(holds));
        }
    }
    const QString parent = info.absolutePath();
    // mkpath also succeeds when the folder is there already.
    if (!QDir().mkpath(parent))
        throw db::DataFolderError(QStringLiteral("The folder \"%1\" cannot be made.").arg(parent), parent);
    removeStaleMakings(parent);
    // Beside the target, so that moving it into place is one rename on the same disk.
    QTemporaryDir making(QDir(parent).filePath(QStringLiteral(".%1.making-XXXXXX").arg(info.fileName())));
    if (!making.isValid())
        throw db::DataFolderError(
            QStringLiteral("A folder cannot be made in \"%1\": %2").arg(parent, making.errorString()),
            parent);
    // Between making the folder and locking it, another maker's cleaning may take and remove it.
    // The lock would still succeed on the removed folder, which is why its existence is checked
    // after the lock.
    HeldFolder held(making.path());
    if (!held.take() || !QFileInfo::exists(making.path()))
        throw db::DataFolderError(
            QStringLiteral("The folder \"%1\" was taken by another maker; try again.").arg(making.path()),
            making.path());
    // The folder is its owner's alone (the files hold the users' passwords), unless an empty
    // target was prepared for a group: the rename puts this folder in its place, so it takes the
    // group and the group's access, never every account's.
    struct stat prepared {};
    if (info.exists() && ::stat(QFile::encodeName(target).constData(), &prepared) == 0) {
        // The group is set before the mode because changing the group may clear the set-group-ID
        // bit. The owner stays, through -1, and a failed change is let pass. The mask 07770 drops
        // access for others: a target with 02775 gives 02770.
        [[maybe_unused]] const int kept =
            ::chown(QFile::encodeName(making.path()).constData(), -1, prepared.st_gid);
        ::chmod(QFile::encodeName(making.path()).constData(), prepared.st_mode & 07770);
    }
    DemoSummary made;
    {
        // The inner block closes the connection before the rename, while the folder is still under
        // the name it was opened by.
        auto conn = db::Connection::create(making.path());
        made = buildDemoHospital(*conn, options);
    }  // closed: nothing of it is left in a journal
    // With an error code the rename reports failure without throwing, so it can be turned into a
    // DataFolderError that names the target.
    std::error_code error;
    // An empty target folder is replaced by the rename itself.
    std::filesystem::rename(making.path().toStdString(), target.toStdString(), error);
    if (error)
        throw db::DataFolderError(QStringLiteral("The finished hospital cannot be moved to \"%1\": %2")
                                      .arg(target, QString::fromStdString(error.message())),
                                  target);
    // Switched off only after the rename has worked. Until then an exception lets QTemporaryDir
    // remove the unfinished folder; afterwards its old path no longer exists.
    making.setAutoRemove(false);
    return made;
}

// Reports the condition of a folder instead of throwing for database errors. The state is set only
// where something is wrong, so a folder that passes keeps the state a new HospitalCheck starts
// with.
HospitalCheck checkHospital(const QString& folder) {
    HospitalCheck check;
    // Fills the shared result and returns a copy of it, so a note about a due upgrade set earlier
    // goes along with the failure.
    const auto incomplete = [&](const QString& said) {
        check.state = HospitalCheck::State::Incomplete;
        check.said = said;
        return check;
    };
    try {
        // Read alone: a check changes nothing, not even by bringing older files up to date (the
        // program of before refuses them then).
        auto conn = db::Connection::openReadOnly(folder);
        // Older files are no failure: the note is written and the checks go on, so a folder can be
        // due for an upgrade and still pass.
        const QStringList older = conn->olderThan();
        if (!older.isEmpty()) {
            QStringList files;
            for (const QString& database : older) files << db::Connection::fileName(database);
            check.upgradeDue = QStringLiteral(
                                   "It is of an older version of the program: the program brings %1 "
                                   "up to date when it next opens the folder, and the older version "
                                   "refuses the folder after that.")
                                   .arg(files.join(QStringLiteral(", ")));
        }
        const QString passwordFile =
            QDir(folder).filePath(db::Connection::fileName(QStringLiteral("Password")));
        // Without a user no one could log in, so a folder whose tables can be read but are empty
        // here counts as incomplete.
        if (conn->query(QStringLiteral("SELECT count(*) FROM Password.tbPasswordMain")).at(0, 0).toInt64() ==
            0)
            return incomplete(QStringLiteral("The password file \"%1\" holds no users.").arg(passwordFile));
        // The second sign of a finished hospital: the row that writeHospital stores first.
        if (conn->query(QStringLiteral("SELECT count(*) FROM Patient_Data.tbHospitalInfo"))
                .at(0, 0)
                .toInt64() == 0)
            return incomplete(
                QStringLiteral("The hospital file \"%1\" holds no hospital.")
                    .arg(QDir(folder).filePath(db::Connection::fileName(QStringLiteral("Patient_Data")))));
        // The program opens a folder only to save to it as well.
        db::Connection::requireWritable(folder);
        return check;
    } catch (const db::FileInUseError& e) {
        // Kept apart from Incomplete because a folder in use says nothing about its contents.
        check.state = HospitalCheck::State::InUse;
        check.said = e.message();
        return check;
    } catch (const db::FolderRefusedError& e) {
        check.state = HospitalCheck::State::Refused;
        check.said = e.message();
        // The note promises that the program will bring the files up to date, which does not hold
        // for a folder it refuses.
        check.upgradeDue.clear();
        return check;
    } catch (const db::DbError& e) {
        // Handlers are tried in order, so this general one comes after the two special cases. It
        // takes in other database errors, such as a table that cannot be read.
        return incomplete(e.message());
    }
}

}  // namespace demo
