// The demo hospital's reference data: the case-rate catalogue's codes and its further packages,
// the relative value scale, the report signatories, the charge items of every department with
// their insurer classification, and what medical records coded for the admissions.

#include "DemoReference.h"

#include <QString>

#include "DemoText.h"
#include "platform/db/Connection.h"

namespace demo {

namespace {

// Packages beyond those the claims use (numbers 31 and up, as a hospital adds them later).
struct ExtraPackage {
    // Key of the row, and the number that kIcdCodes and kRvsCodes use to point at it. Renumbering
    // a package here means renumbering its codes too: 43 is named by both mastectomy codes, 19180
    // and 19200.
    int id;
    const char* name;
    // hci and pf are the two parts of the package amount. The total is not stored here:
    // writePackages adds them up, so 21000 and 9000 become an Amount of 30000. Each row of the
    // table splits 70 to 30.
    double hci;
    double pf;
    int procedure;  // 1: made with an RVS code
    // The flags are ints rather than bools because they are bound as 0 or 1 straight into their
    // columns; this one goes to isAllowSecondCR.
    int secondOk;
    int canMultiple;
    // Written to Status. Package 38 is the one row with 0, so the catalogue also holds a package
    // that is switched off, with its code J06.9 still pointing at it.
    int active;
    // Percentages as whole numbers, 50 for a half. The two session packages, 39 and 40, carry 100
    // in both fields; the other rows carry 50.
    double hciPercent;
    double pfPercent;
};

// The ids must not collide with packages already in the table, because writePackages uses a plain
// INSERT. Packages 31 to 40 are reached through diagnosis codes and 41 to 46 through procedure
// codes; 39 is reached both ways, by Z51.1 and by 96408.
const ExtraPackage kExtraPackages[] = {
    {31, "ACUTE MYOCARDIAL INFARCTION", 21000, 9000, 0, 0, 0, 1, 50, 50},
    {32, "SEPSIS", 22400, 9600, 0, 0, 0, 1, 50, 50},
    {33, "CHRONIC OBSTRUCTIVE PULMONARY DISEASE IN EXACERBATION", 9800, 4200, 0, 1, 0, 1, 50, 50},
    {34, "ACUTE PYELONEPHRITIS", 7700, 3300, 0, 1, 0, 1, 50, 50},
    {35, "LEPTOSPIROSIS", 7700, 3300, 0, 1, 0, 1, 50, 50},
    {36, "MALARIA", 5600, 2400, 0, 1, 0, 1, 50, 50},
    {37, "BRONCHIOLITIS", 6300, 2700, 0, 1, 0, 1, 50, 50},
    {38, "ACUTE UPPER RESPIRATORY INFECTION", 3500, 1500, 0, 0, 0, 0, 50, 50},
    {39, "CHEMOTHERAPY", 5600, 2400, 0, 0, 1, 1, 100, 100},
    {40, "RADIOTHERAPY", 2100, 900, 0, 0, 1, 1, 100, 100},
    {41, "THYROIDECTOMY", 21000, 9000, 1, 1, 0, 1, 50, 50},
    {42, "TONSILLECTOMY", 11900, 5100, 1, 1, 0, 1, 50, 50},
    {43, "MASTECTOMY", 28000, 12000, 1, 1, 0, 1, 50, 50},
    {44, "HYSTERECTOMY", 21700, 9300, 1, 1, 0, 1, 50, 50},
    {45, "DEBRIDEMENT", 7000, 3000, 1, 1, 1, 1, 50, 50},
    {46, "CATARACT EXTRACTION WITH LENS IMPLANT", 11200, 4800, 1, 1, 0, 1, 50, 50},
};

// One diagnosis code and the package it is paid under. Several codes may share a package, as
// J18.9, J18.0 and J15.9 share 2, but a code should appear once: writeMedicalRecords joins on it,
// and a second row would double each patient diagnosis that uses it.
struct IcdCode {
    const char* code;
    const char* description;
    // Must be the PackageID of a row that exists when writeReferenceCodes runs. A number without a
    // row raises no error; the code is just left out of the catalogue.
    int package;
};

// The codes of the demo claims' diagnoses first, then the rest of the catalogue.
const IcdCode kIcdCodes[] = {
    {"J18.9", "PNEUMONIA, UNSPECIFIED ORGANISM", 2},
    {"J18.0", "BRONCHOPNEUMONIA, UNSPECIFIED", 2},
    {"J15.9", "BACTERIAL PNEUMONIA, UNSPECIFIED", 2},
    {"A09", "INFECTIOUS GASTROENTERITIS AND COLITIS, UNSPECIFIED", 3},
    {"A09.0", "OTHER AND UNSPECIFIED GASTROENTERITIS OF INFECTIOUS ORIGIN", 3},
    {"A91", "DENGUE HAEMORRHAGIC FEVER", 4},
    {"A90", "DENGUE FEVER [CLASSICAL DENGUE]", 4},
    {"N39.0", "URINARY TRACT INFECTION, SITE NOT SPECIFIED", 5},
    {"I10", "ESSENTIAL (PRIMARY) HYPERTENSION", 6},
    {"I11.9", "HYPERTENSIVE HEART DISEASE WITHOUT HEART FAILURE", 6},
    {"E11.9", "TYPE 2 DIABETES MELLITUS WITHOUT COMPLICATIONS", 7},
    {"E11.6", "TYPE 2 DIABETES MELLITUS WITH OTHER SPECIFIED COMPLICATIONS", 7},
    {"I63.9", "CEREBRAL INFARCTION, UNSPECIFIED", 8},
    {"J45.9", "ASTHMA, UNSPECIFIED", 9},
    {"J46", "STATUS ASTHMATICUS", 9},
    {"A01.0", "TYPHOID FEVER", 10},
    {"I50.0", "CONGESTIVE HEART FAILURE", 11},
    {"N18.5", "CHRONIC KIDNEY DISEASE, STAGE 5", 12},
    {"K35.8", "ACUTE APPENDICITIS, OTHER AND UNSPECIFIED", 13},
    {"K80.2", "CALCULUS OF GALLBLADDER WITHOUT CHOLECYSTITIS", 14},
    {"K40.9", "UNILATERAL INGUINAL HERNIA, WITHOUT OBSTRUCTION OR GANGRENE", 15},
    {"O80", "SINGLE SPONTANEOUS DELIVERY", 16},
    {"O82", "SINGLE DELIVERY BY CAESAREAN SECTION", 17},
    {"S72.0", "FRACTURE OF NECK OF FEMUR", 18},
    {"A15.0", "TUBERCULOSIS OF LUNG, CONFIRMED BY SPUTUM MICROSCOPY", 19},
    {"D64.9", "ANAEMIA, UNSPECIFIED", 20},
    {"I21.9", "ACUTE MYOCARDIAL INFARCTION, UNSPECIFIED", 31},
    {"A41.9", "SEPSIS, UNSPECIFIED", 32},
    {"J44.1", "CHRONIC OBSTRUCTIVE PULMONARY DISEASE WITH ACUTE EXACERBATION", 33},
    {"N10", "ACUTE TUBULO-INTERSTITIAL NEPHRITIS", 34},
    {"A27.9", "LEPTOSPIROSIS, UNSPECIFIED", 35},
    {"B54", "UNSPECIFIED MALARIA", 36},
    {"J21.9", "ACUTE BRONCHIOLITIS, UNSPECIFIED", 37},
    {"J06.9", "ACUTE UPPER RESPIRATORY INFECTION, UNSPECIFIED", 38},
    {"Z51.1", "CHEMOTHERAPY SESSION FOR NEOPLASM", 39},
    {"Z51.0", "RADIOTHERAPY SESSION", 40},
};

// One procedure code, used twice: writeReferenceCodes links it to its package, and writeRvsTree
// hangs it in the scale's tree. The two uses are independent, so a code without a package still
// shows in the tree.
struct RvsCode {
    const char* code;
    const char* description;
    int package;  // 0: no case rate of its own
    // The key of a row in kSections, which becomes the code's Parent_Key. A key that is not in
    // kSections would leave the code under a parent the tree does not have.
    const char* section;
    // Written as it stands, even when it is 0 as for 96408, unlike newUnit, where 0 turns into
    // NULL.
    double unit;
    double newUnit;  // 0: not revised
};

// Of the 19 codes, 27130 and 59400 have package 0 and so get no row in tbMed_Procedures. The order
// of the rows matters, because writeRvsTree numbers SortOrder by it.
const RvsCode kRvsCodes[] = {
    {"11042", "DEBRIDEMENT, SUBCUTANEOUS TISSUE", 45, "_1", 40, 0},
    {"19180", "MASTECTOMY, SIMPLE, COMPLETE", 43, "_1", 150, 0},
    {"19200", "MASTECTOMY, RADICAL", 43, "_1", 250, 0},
    {"27236", "OPEN TREATMENT OF FEMORAL FRACTURE, PROXIMAL END, NECK; PROSTHETIC REPLACEMENT", 18, "_2", 300,
     0},
    {"27130", "ARTHROPLASTY, ACETABULAR AND PROXIMAL FEMORAL PROSTHETIC REPLACEMENT", 0, "_2", 400, 0},
    {"42820", "TONSILLECTOMY AND ADENOIDECTOMY; UNDER AGE 12", 42, "_3", 90, 0},
    {"42826", "TONSILLECTOMY, PRIMARY OR SECONDARY; AGE 12 OR OVER", 42, "_3", 100, 0},
    {"44970", "LAPAROSCOPY, SURGICAL, APPENDECTOMY", 13, "_4", 150, 0},
    {"44950", "APPENDECTOMY", 13, "_4", 120, 0},
    {"47562", "LAPAROSCOPY, SURGICAL; CHOLECYSTECTOMY", 14, "_4", 200, 0},
    {"47600", "CHOLECYSTECTOMY", 14, "_4", 180, 0},
    {"49505", "REPAIR INITIAL INGUINAL HERNIA, AGE 5 YEARS OR OVER; REDUCIBLE", 15, "_4", 110, 0},
    {"58150", "TOTAL ABDOMINAL HYSTERECTOMY", 44, "_5", 200, 0},
    {"59514", "CESAREAN DELIVERY ONLY", 17, "_5", 120, 0},
    {"59400", "ROUTINE OBSTETRIC CARE INCLUDING VAGINAL DELIVERY", 0, "_5", 80, 0},
    {"60240", "THYROIDECTOMY, TOTAL OR COMPLETE", 41, "_6", 250, 0},
    {"66984", "EXTRACAPSULAR CATARACT REMOVAL WITH INSERTION OF INTRAOCULAR LENS PROSTHESIS", 46, "_7", 117.5,
     0},
    {"90935", "HEMODIALYSIS PROCEDURE WITH SINGLE PHYSICIAN EVALUATION", 12, "_8", 10, 7.5},
    {"96408", "CHEMOTHERAPY ADMINISTRATION, INTRAVENOUS; PUSH TECHNIQUE", 39, "_8", 0, 0},
};

// A heading of the scale's tree. Its key shares the Node_Key column with the procedure codes; the
// leading underscore keeps the two apart, since the codes are all digits.
struct Section {
    const char* key;
    const char* parent;
    const char* description;
};

// "_0" is the parent of the top headings and has no row of its own. "_1" to "_7" sit under "_S",
// while "_8" stands beside "_S" at the top. Parents come before their children, and SortOrder
// follows that order.
const Section kSections[] = {
    {"_S", "_0", "SURGERY"},
    {"_1", "_S", "INTEGUMENTARY SYSTEM"},
    {"_2", "_S", "MUSCULOSKELETAL SYSTEM"},
    {"_3", "_S", "RESPIRATORY SYSTEM AND MOUTH"},
    {"_4", "_S", "DIGESTIVE SYSTEM"},
    {"_5", "_S", "FEMALE GENITAL SYSTEM AND MATERNITY CARE"},
    {"_6", "_S", "ENDOCRINE SYSTEM"},
    {"_7", "_S", "EYE AND OCULAR ADNEXA"},
    {"_8", "_0", "MEDICINE"},
};

struct Signatory {
    const char* name;
    const char* position;
    // Bound to isActive. One signatory is active and two are not, so the table holds both cases.
    int active;
};

const Signatory kSignatories[] = {
    {"MARIA TERESA L. SANTIAGO, MD", "MEDICAL DIRECTOR", 1},
    {"ROBERTO C. DELA PAZ", "CHIEF, BILLING AND CLAIMS", 0},
    {"ANNA MARIE G. REYES, CPA", "FINANCE OFFICER", 0},
};

// A department's charge item and how it is classified: "M" an insurer item, "N" not, "" never
// classified; then the type ("1" to "4") and the category ("A" to "D").
struct ChargeItem {
    // Together with the code this identifies an item. "OT" rows are also looked up by
    // writeChargeItems for tbcoOtherRevenue, and in the "RC" rows the code is the revenue ID
    // itself, as in "PH" and "PH".
    const char* department;
    const char* code;
    const char* description;
    const char* revenueId;
    // "D" for the drugs and "S" for the supplies of department INV; empty elsewhere, which is
    // stored as NULL.
    const char* kind;
    const char* generic;
    // The three classification fields go together. An "M" item of type "3" also has a category;
    // "M" items of the other types and all "N" items have none; a never classified item has all
    // three empty.
    const char* medicare;
    const char* type;
    const char* category;
};

// Most departments hold a mix of "M" items, "N" items and unclassified ones, so each state can be
// met. A new "OT" item also needs a row in kOtherRevenue if it is to appear in tbcoOtherRevenue.
const ChargeItem kChargeItems[] = {
    {"CT", "CT001", "CT SCAN, CRANIAL, PLAIN", "XR", "", "", "M", "3", "A"},
    {"CT", "CT002", "CT SCAN, CRANIAL, WITH CONTRAST", "XR", "", "", "M", "3", "A"},
    {"CT", "CT003", "CT SCAN, WHOLE ABDOMEN", "XR", "", "", "M", "3", "A"},
    {"CT", "CT004", "CT SCAN, CHEST, HIGH RESOLUTION", "XR", "", "", "", "", ""},
    {"INV", "D0001", "AMOXICILLIN 500MG CAPSULE", "PH", "D", "AMOXICILLIN", "M", "2", ""},
    {"INV", "D0002", "CEFTRIAXONE 1G VIAL", "PH", "D", "CEFTRIAXONE", "M", "2", ""},
    {"INV", "D0003", "PARACETAMOL 500MG TABLET", "PH", "D", "PARACETAMOL", "M", "2", ""},
    {"INV", "D0004", "OMEPRAZOLE 40MG VIAL", "PH", "D", "OMEPRAZOLE", "M", "2", ""},
    {"INV", "D0005", "SODIUM CHLORIDE 0.9% 1L", "PH", "D", "SODIUM CHLORIDE", "M", "2", ""},
    {"INV", "D0006", "MULTIVITAMINS SYRUP 120ML", "PH", "D", "MULTIVITAMINS", "N", "2", ""},
    {"INV", "D0007", "METFORMIN 500MG TABLET", "PH", "D", "METFORMIN", "M", "2", ""},
    {"INV", "D0008", "LOSARTAN 50MG TABLET", "PH", "D", "LOSARTAN", "", "", ""},
    {"INV", "S0001", "IV CANNULA G22", "CS", "S", "", "M", "3", "B"},
    {"INV", "S0002", "SYRINGE 5CC DISPOSABLE", "CS", "S", "", "M", "3", "B"},
    {"INV", "S0003", "SURGICAL GLOVES 7.5", "CS", "S", "", "M", "3", "B"},
    {"INV", "S0004", "ADULT DIAPER, LARGE", "CS", "S", "", "N", "", ""},
    {"INV", "S0005", "MICROPORE TAPE 1 INCH", "CS", "S", "", "", "", ""},
    {"HS", "HS001", "ELECTROCARDIOGRAM (ECG), 12 LEADS", "LB", "", "", "M", "3", "A"},
    {"HS", "HS002", "2D ECHOCARDIOGRAM WITH DOPPLER", "LB", "", "", "M", "3", "A"},
    {"HS", "HS003", "TREADMILL STRESS TEST", "LB", "", "", "", "", ""},
    {"LB", "LB001", "COMPLETE BLOOD COUNT", "LB", "", "", "M", "3", "A"},
    {"LB", "LB002", "URINALYSIS", "LB", "", "", "M", "3", "A"},
    {"LB", "LB003", "FASTING BLOOD SUGAR", "LB", "", "", "M", "3", "A"},
    {"LB", "LB004", "SERUM CREATININE", "LB", "", "", "M", "3", "A"},
    {"LB", "LB005", "DENGUE NS1 ANTIGEN", "LB", "", "", "M", "3", "A"},
    {"LB", "LB006", "LIPID PROFILE", "LB", "", "", "N", "3", ""},
    {"LB", "LB007", "BLOOD TYPING", "LB", "", "", "", "", ""},
    {"NU", "NU001", "THYROID SCAN", "XR", "", "", "M", "3", "A"},
    {"NU", "NU002", "BONE SCAN, WHOLE BODY", "XR", "", "", "", "", ""},
    {"PT", "PT001", "PHYSICAL THERAPY SESSION", "ER", "", "", "M", "3", "C"},
    {"PT", "PT002", "ULTRASOUND THERAPY", "ER", "", "", "N", "3", ""},
    {"PA", "PA001", "NEBULIZATION", "ER", "", "", "M", "3", "C"},
    {"PA", "PA002", "OXYGEN PER HOUR", "ER", "", "", "M", "3", "C"},
    {"PA", "PA003", "MECHANICAL VENTILATOR PER DAY", "ER", "", "", "M", "3", "C"},
    {"XR", "XR001", "CHEST X-RAY PA", "XR", "", "", "M", "3", "A"},
    {"XR", "XR002", "CHEST X-RAY PA AND LATERAL", "XR", "", "", "M", "3", "A"},
    {"XR", "XR003", "PLAIN ABDOMEN", "XR", "", "", "M", "3", "A"},
    {"XR", "XR004", "SKULL SERIES", "XR", "", "", "", "", ""},
    {"US", "US001", "WHOLE ABDOMINAL ULTRASOUND", "XR", "", "", "M", "3", "A"},
    {"US", "US002", "PELVIC ULTRASOUND", "XR", "", "", "M", "3", "A"},
    {"US", "US003", "BREAST ULTRASOUND", "XR", "", "", "", "", ""},
    {"OT", "OR001", "OPERATING ROOM FEE, MAJOR", "OR", "", "", "M", "4", ""},
    {"OT", "OR002", "OPERATING ROOM FEE, MINOR", "OR", "", "", "M", "4", ""},
    {"OT", "OR003", "RECOVERY ROOM FEE", "OR", "", "", "M", "4", ""},
    {"OT", "OR004", "ANESTHESIA MACHINE", "OR", "", "", "M", "4", ""},
    {"OT", "ER001", "EMERGENCY ROOM FEE", "ER", "", "", "M", "3", "C"},
    {"OT", "ER002", "MINOR SUTURING SET", "ER", "", "", "", "", ""},
    {"OT", "HD001", "HEMODIALYSIS MACHINE USE", "HD", "", "", "M", "3", "C"},
    {"OT", "EQ001", "CARDIAC MONITOR PER DAY", "ER", "", "", "", "", ""},
    {"OT", "EQ002", "INFUSION PUMP PER DAY", "ER", "", "", "N", "", ""},
    {"RC", "RA", "ROOM AND BOARD", "RA", "", "", "M", "1", ""},
    {"RC", "PH", "PHARMACY", "PH", "", "", "M", "2", ""},
    {"RC", "CS", "CENTRAL SUPPLY", "CS", "", "", "M", "3", "B"},
    {"RC", "LB", "LABORATORY", "LB", "", "", "M", "3", "A"},
    {"RC", "XR", "RADIOLOGY", "XR", "", "", "M", "3", "A"},
    {"RC", "OR", "OPERATING ROOM", "OR", "", "", "M", "4", ""},
    {"RC", "ER", "EMERGENCY ROOM", "ER", "", "", "M", "3", "C"},
    {"RC", "HD", "HEMODIALYSIS UNIT", "HD", "", "", "M", "3", "C"},
    {"RC", "FD", "DOCTOR'S FEE", "FD", "", "", "N", "", ""},
};

// Extra sections for an "OT" charge item. The description is not repeated here, because it is
// copied from the charge item when the row is written.
struct OtherRevenue {
    const char* code;
    const char* section;
    // A second section beside the first, or empty for none, which is stored as NULL. The cardiac
    // monitor EQ001, for example, is under "ER" and also under "EQ".
    const char* otherSection;
};

// Each code must match the ItemCode of an "OT" row in kChargeItems, since the insert selects from
// there. A misspelt code adds nothing and gives no error.
const OtherRevenue kOtherRevenue[] = {
    {"OR001", "OR", ""},   {"OR002", "OR", ""},   {"OR003", "OR", ""},
    {"OR004", "OR", "EQ"}, {"ER001", "ER", ""},   {"ER002", "ER", ""},
    {"HD001", "HD", "EQ"}, {"EQ001", "ER", "EQ"}, {"EQ002", "ER", "EQ"},
};

// The admission module's packages, of which the hospital's settings name the newborn one.
const char* const kAdmPackages[][2] = {
    {"NB01", "NEWBORN CARE PACKAGE"},
    {"MC01", "MATERNITY CARE PACKAGE"},
    {"TB01", "TB-DOTS PACKAGE"},
};

// Turns the tables' empty strings into NULL, so that "never classified" is stored as no value and
// not as an empty text. The pointer is read at once, so it must not be null itself; the tables use
// "" for that reason.
db::Value orNull(const char* value) { return *value ? db::Value(text(value)) : db::Value(); }

// Must run before writeReferenceCodes, which finds packages 31 to 46 by the rows written here.
void writePackages(db::Connection& conn) {
    // The literals in the VALUES list are the same for all these packages: CaseRatePercentage 100,
    // isACR 1, IsAllowSlashing 0 and isZBenefit 0. The twelve marks take the bound values in
    // column order, so a column added here needs its value at the same place below.
    const QString sql = QStringLiteral(
        "INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, MedRoomBoard, PF, "
        "CaseRatePercentage, "
        "HCIPercentage, PFPercentage, isAllowSecondCR, Status, CaseType, canMultiple, isACR, "
        "IsAllowSlashing, "
        "isZBenefit, Type) VALUES (?, ?, ?, ?, ?, 100, ?, ?, ?, ?, ?, ?, 1, 0, 0, ?)");
    // Both CaseType and Type come from the procedure flag: thyroidectomy (41) gets "2" and "S",
    // sepsis (32) gets "1" and "M". The hci part is stored as MedRoomBoard.
    for (const ExtraPackage& p : kExtraPackages)
        conn.execute(sql,
                     {p.id, text(p.name), p.hci + p.pf, p.hci, p.pf, p.hciPercent, p.pfPercent, p.secondOk,
                      p.active, p.procedure ? "2" : "1", p.canMultiple, p.procedure ? "S" : "M"});
}

// Fills the two code catalogues that writeMedicalRecords later takes its descriptions from.
void writeReferenceCodes(db::Connection& conn) {
    // INSERT ... SELECT takes the package's name from tbMedPackage, so it is not kept twice; it
    // lands in the CaseType column. With no package of that number the SELECT is empty and nothing
    // is inserted, so packages 2 to 20 must already be there along with 31 to 40.
    for (const IcdCode& c : kIcdCodes)
        conn.execute(
            QStringLiteral("INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description, CaseType, "
                           "PackageID) SELECT ?, ?, Package, PackageID FROM Medicare.tbMedPackage "
                           "WHERE PackageID = ?"),
            {text(c.code), text(c.description), c.package});
    // This insert, unlike the one above, does not look at tbMedPackage: the number is stored as
    // given. Codes with package 0 are skipped, as they have no case rate to link to.
    for (const RvsCode& r : kRvsCodes)
        if (r.package > 0)
            conn.execute(
                QStringLiteral("INSERT INTO Medicare.tbMed_Procedures (RVSCode, Description, PackageID) "
                               "VALUES (?, ?, ?)"),
                {text(r.code), text(r.description), r.package});
}

// Writes the tree as rows that point to their parent by key. Code 90935 is written twice, under
// "_8" and under "_4", so a Node_Key alone does not identify a row. Its second row repeats the
// units 10 and 7.5 by hand and must be changed together with the row in kRvsCodes.
void writeRvsTree(db::Connection& conn) {
    const QString sql = QStringLiteral(
        "INSERT INTO Medicare.tbMedRVS (Node_Key, Parent_Key, Description, NodeLevel, Unit, NewUnit, "
        "SortOrder) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)");
    // One counter runs through all the inserts: the sections take 1 to 9, the codes 10 to 28 and
    // the second hemodialysis row 29.
    int order = 0;
    // NodeLevel is 1 for each section, whether it hangs from "_0" or from "_S". It tells headings
    // from codes and not how deep a node lies. Headings have no units, hence the two empty values.
    for (const Section& s : kSections)
        conn.execute(
            sql, {text(s.key), text(s.parent), text(s.description), 1, db::Value(), db::Value(), ++order});
    // A newUnit of 0 is stored as NULL, so "not revised" cannot be mistaken for a revised value of
    // zero. Of these codes only 90935 has a revised unit, 7.5 against 10.
    for (const RvsCode& r : kRvsCodes)
        conn.execute(sql, {text(r.code), text(r.section), text(r.description), 2, r.unit,
                           r.newUnit > 0 ? db::Value(r.newUnit) : db::Value(), ++order});
    // Hemodialysis is also listed among the procedures of the digestive system's section by
    // some hospitals' scale books; the tree shows it under both.
    conn.execute(sql, {QStringLiteral("90935"), QStringLiteral("_4"),
                       QStringLiteral("HEMODIALYSIS PROCEDURE WITH SINGLE PHYSICIAN EVALUATION"), 2, 10, 7.5,
                       ++order});
}

void writeSignatories(db::Connection& conn) {
    for (const Signatory& s : kSignatories)
        conn.execute(QStringLiteral("INSERT INTO Medicare.tbMedSignatory (SignatoryName, Position, isActive) "
                                    "VALUES (?, ?, ?)"),
                     {text(s.name), text(s.position), s.active});
}

// The names of the items the demo's bills charge under their own codes (the drugs, supplies,
// rooms and fees of DemoHospital.cpp and of the out-patient visits), so that a statement's
// Particulars name them as the hospital's catalogues do; not classified for the insurer.
const ChargeItem kBilledItems[] = {
    {"INV", "10023", "PARACETAMOL 500MG TABLET", "PH", "D", "PARACETAMOL", "", "", ""},
    {"INV", "10047", "AMOXICILLIN 500MG CAPSULE", "PH", "D", "AMOXICILLIN", "", "", ""},
    {"INV", "10102", "CEFTRIAXONE 1G VIAL", "PH", "D", "CEFTRIAXONE", "", "", ""},
    {"INV", "10115", "OMEPRAZOLE 40MG VIAL", "PH", "D", "OMEPRAZOLE", "", "", ""},
    {"INV", "10230", "MEROPENEM 1G VIAL", "PH", "D", "MEROPENEM", "", "", ""},
    {"INV", "10311", "SODIUM CHLORIDE 0.9% 1L", "PH", "D", "SODIUM CHLORIDE", "", "", ""},
    {"INV", "10412", "METRONIDAZOLE 500MG/100ML", "PH", "D", "METRONIDAZOLE", "", "", ""},
    {"INV", "10520", "HUMAN ALBUMIN 20% 50ML", "PH", "D", "ALBUMIN", "", "", ""},
    {"INV", "OPDRUG1", "TAKE-HOME MEDICINES", "PH", "D", "", "", "", ""},
    {"INV", "OPDRUG2", "CHEMOTHERAPY DRUGS", "PH", "D", "", "", "", ""},
    {"INV", "20011", "IV CANNULA G20", "CS", "S", "", "", "", ""},
    {"INV", "20034", "CENTRAL VENOUS CATHETER KIT", "CS", "S", "", "", "", ""},
    {"INV", "20102", "SYRINGE 3CC DISPOSABLE", "CS", "S", "", "", "", ""},
    {"INV", "OPSUP1", "DRESSING SUPPLIES", "CS", "S", "", "", "", ""},
    {"LB", "1936", "PACKED RED BLOOD CELLS, 1 UNIT", "LB", "", "", "", "", ""},
    {"LB", "OPLAB1", "LABORATORY PACKAGE, OUT-PATIENT", "LB", "", "", "", "", ""},
    {"XR", "OPXRAY1", "X-RAY, OUT-PATIENT", "XR", "", "", "", "", ""},
    {"OT", "401", "OPERATING ROOM FEE", "OR", "", "", "", "", ""},
    {"OT", "OR1", "OPERATING ROOM FEE, MINOR", "OR", "", "", "", "", ""},
    {"OT", "OPMINOR", "MINOR PROCEDURE ROOM FEE", "OR", "", "", "", "", ""},
    {"OT", "501", "HEMODIALYSIS SESSION", "HD", "", "", "", "", ""},
    {"OT", "PR", "PRIVATE ROOM", "RA", "", "", "", "", ""},
    {"OT", "SP", "SEMI-PRIVATE ROOM", "RA", "", "", "", "", ""},
    {"OT", "WARD", "WARD", "RA", "", "", "", "", ""},
    {"OT", "CF", "CASE RATE PACKAGE FEE", "CF", "", "", "", "", ""},
};

// Both item tables go into tbcoChargeItem. They may name the same article under different codes,
// such as paracetamol as 10023 and as D0003, because one is what the bills charge and the other
// what the classification shows.
void writeChargeItems(db::Connection& conn) {
    // The classification columns are literal NULLs, so the last three fields of kBilledItems are
    // not read. Filling them in there would change nothing; a classified item belongs in
    // kChargeItems.
    for (const ChargeItem& i : kBilledItems)
        conn.execute(
            QStringLiteral("INSERT INTO Build_File.tbcoChargeItem (Department, ItemCode, Description, "
                           "RevenueID, ItemKind, GenericName, Medicare, MedicareType, MedicareCategory) "
                           "VALUES (?, ?, ?, ?, ?, ?, NULL, NULL, NULL)"),
            {text(i.department), text(i.code), text(i.description), text(i.revenueId), orNull(i.kind),
             orNull(i.generic)});
    for (const ChargeItem& i : kChargeItems)
        conn.execute(
            QStringLiteral("INSERT INTO Build_File.tbcoChargeItem (Department, ItemCode, Description, "
                           "RevenueID, ItemKind, GenericName, Medicare, MedicareType, MedicareCategory) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {text(i.department), text(i.code), text(i.description), text(i.revenueId), orNull(i.kind),
             orNull(i.generic), orNull(i.medicare), orNull(i.type), orNull(i.category)});
    // Runs after the charge items are in, because it reads ItemCode and Description back from
    // them. The test on 'OT' keeps an item of another department with the same code from being
    // picked up.
    for (const OtherRevenue& o : kOtherRevenue)
        conn.execute(
            QStringLiteral("INSERT INTO Build_File.tbcoOtherRevenue (OtherRevenueID, Description, "
                           "SectionID, OtherSectionID, NM_Compensable) SELECT ItemCode, Description, ?, ?, "
                           "NULL FROM Build_File.tbcoChargeItem WHERE Department = 'OT' AND ItemCode = ?"),
            {text(o.section), orNull(o.otherSection), text(o.code)});
}

// Adds three sample entries to the log of classification changes. They only tell of changes: the
// items' own classification comes from kChargeItems and is not touched here.
void writeClassificationLog(db::Connection& conn, const QDate& today) {
    const QString sql = QStringLiteral(
        "INSERT INTO Medicare.tbMedBuildFileLog (ItemCode, DepartmentCode, EmployeeID, Remarks, ChangeDate) "
        "VALUES (?, ?, ?, ?, ?)");
    // The log is dated relative to the demo's day, two days back: with today the 10th, the entries
    // fall on the 8th. The year-first form puts the texts in time order when sorted. An invalid
    // date would give an empty day and leave just the time.
    const QString day = today.addDays(-2).toString(QStringLiteral("yyyy-MM-dd"));
    conn.execute(sql, {QStringLiteral("LB005"), QStringLiteral("LB"), QStringLiteral("SUPER1"),
                       QStringLiteral("Medicare Category was changed under Xray/Lab"),
                       day + QStringLiteral(" 09:14:00")});
    conn.execute(sql, {QStringLiteral("D0006"), QStringLiteral("INV"), QStringLiteral("SUPER1"),
                       QStringLiteral("Non-Medicare Type was changed under Drugs"),
                       day + QStringLiteral(" 09:20:00")});
    conn.execute(sql,
                 {QStringLiteral("OR004"), QStringLiteral("OR"), QStringLiteral("CLERK1"),
                  QStringLiteral("Medicare Type was changed under OR"), day + QStringLiteral(" 10:02:00")});
}

// What medical records coded, taken from the claims' diagnoses: the ICD-10 codes in the order
// of the claim's diagnoses, the operations' RVS codes and the operations as written.
void writeMedicalRecords(db::Connection& conn) {
    // The LEFT JOIN keeps a code the catalogue does not know and falls back to the claim's own
    // wording. GLOB '[0-9]*' demands that DiagID starts with a digit, since CAST would turn other
    // text into Seq 0; "10" gives Seq 10, so the numbers sort as numbers and not as text.
    conn.execute(QStringLiteral(
        "INSERT INTO Patient_Data.tbPatientICD (IDNum, Seq, ICDCode, Description) "
        "SELECT D.IDNum, CAST(D.DiagID AS INTEGER), D.ICDCode, ifnull(C.Description, D.Diagnosis) "
        "FROM Medicare.tbMedDiagnosis D LEFT JOIN Medicare.tbMed_MedicalCaseRates C ON C.ICDCode = D.ICDCode "
        "WHERE ifnull(D.ICDCode, '') <> '' AND D.DiagID GLOB '[0-9]*'"));
    // The same pattern for operations, joined to tbMed_Procedures and not to tbMedRVS, where 90935
    // stands twice and would double its rows. Codes without a package, such as 27130, are not
    // among those written to tbMed_Procedures here, so the claim's RelatedOperation can serve as
    // their description.
    conn.execute(QStringLiteral(
        "INSERT INTO Patient_Data.tbPatientProcedure (IDNum, Seq, RVSCode, Description) "
        "SELECT D.IDNum, CAST(D.DiagID AS INTEGER), D.RVSCode, ifnull(P.Description, D.RelatedOperation) "
        "FROM Medicare.tbMedDiagnosis D LEFT JOIN Medicare.tbMed_Procedures P ON P.RVSCode = D.RVSCode "
        "WHERE ifnull(D.RVSCode, '') <> '' AND D.DiagID GLOB '[0-9]*'"));
    // One row per patient, with the operations joined into one text such as "APPENDECTOMY;
    // DEBRIDEMENT". DiagID is not tested, so an operation counts here whatever its number. A
    // patient without any operation gets no row.
    conn.execute(
        QStringLiteral("INSERT INTO Patient_Data.tbPatientWrittenProcedure (IDNum, Procedures) "
                       "SELECT IDNum, group_concat(RelatedOperation, '; ') FROM Medicare.tbMedDiagnosis "
                       "WHERE ifnull(RelatedOperation, '') <> '' GROUP BY IDNum"));
}

}  // namespace

// Fills the reference tables of a hospital whose schema, base packages, settings row and claims
// with their diagnoses are already in place. The order matters: packages come before the codes
// that select from them, and medical records come last. The inserts are mostly plain ones, so it
// is meant to run once on a database; a second run would repeat rows or break their keys.
void writeDemoReference(db::Connection& conn, const DemoOptions& options) {
    writePackages(conn);
    writeReferenceCodes(conn);
    writeRvsTree(conn);
    writeSignatories(conn);
    writeChargeItems(conn);
    writeClassificationLog(conn, options.today);
    // OR IGNORE leaves a package that is already there as it is, where the plain inserts of the
    // other tables would fail on a duplicate key.
    for (const auto& p : kAdmPackages)
        conn.execute(
            QStringLiteral("INSERT OR IGNORE INTO Patient_Data.tbAdmPackage (PackageID, Description) "
                           "VALUES (?, ?)"),
            {text(p[0]), text(p[1])});
    // There is no WHERE, so each row of tbMedHospital is set, and an empty table stays empty. NB01
    // is the newborn package written just above.
    conn.execute(QStringLiteral("UPDATE Medicare.tbMedHospital SET NewBornPackageID = 'NB01'"));
    // Needs the diagnoses of the claims and the catalogues from writeReferenceCodes. Run earlier,
    // it would raise no error but would store the claims' wording in place of the catalogue
    // descriptions.
    writeMedicalRecords(conn);
}

}  // namespace demo
