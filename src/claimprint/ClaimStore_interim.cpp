// The claim source the print uses until the hospital system's claim record serves it: the claim
// read straight from the claims, admission, member, doctor and charge tables.
#include <QDate>

#include "Form2Claim.h"
#include "platform/db/Connection.h"
#include "shared/AppContext.h"
#include "shared/Format.h"

namespace claimprint {

namespace {

// Reads a claim for the print straight from the database tables, with one query for each part of
// it, and hands out the source from which the print loads. The claims row comes first, and the
// admission row then overrides its dates and, where the patient's master row is found, the
// person's details. Age and discharge text are worked out only after that. The finished claim
// reaches claimRecord through loadClaimRecord, by way of claimSource, which prefers a source set
// by a ClaimSourceScope. ClaimRecordSource.cpp defines the same outward functions, so a program
// can link only one of the two.
db::Connection& conn() { return shared::app().db(); }

// A null column becomes an invalid date, which ageAt turns into an empty age.
QDateTime readDate(const db::Value& v) {
    if (v.isNull()) return {};
    return v.toDateTime();
}

// Whole years of age at a date.
QString ageAt(const QDate& birth, const QDate& at) {
    if (!birth.isValid() || !at.isValid()) return {};
    // The difference in years is one too high until the birthday is reached: born 15 June 1980, a
    // patient admitted on 14 June 2024 gets 44 - 1 = 43, and on 15 June 44.
    int years = at.year() - birth.year();
    if (at.month() < birth.month() || (at.month() == birth.month() && at.day() < birth.day())) --years;
    // A birth date later than the admission gives 0 rather than a negative age.
    return QString::number(std::max(0, years));
}

class DatabaseClaimSource : public ClaimSource {
  public:
    // Fails on a blank number, on no claims row, and on a missing admission row where one is
    // expected. The claim is assigned only at the end, so a failure leaves the caller's object as
    // it was.
    bool Load(const QString& idNum, Form2Claim& claim) override {
        const QString id = idNum.trimmed();
        // Must come before back(), which may not be called on an empty string.
        if (id.isEmpty()) return false;
        const QChar last = id.back();
        // The last character picks the admission table: "12345" is looked up in tbPatient and
        // "12345B" in tbOutPatient. With any other ending no admission is read and the values of
        // the claims row stand.
        const QString admissions = last.isDigit()               ? QStringLiteral("Patient_Data.tbPatient")
                                   : last == QLatin1Char('B') ? QStringLiteral("Patient_Data.tbOutPatient")
                                                                : QString();
        // The left join keeps a claim that has no tbMedActual row yet; its case type is then null.
        db::Recordset head = conn().query(
            QStringLiteral("SELECT p.IDNum, p.HospNum, p.LastName, p.FirstName, p.MiddleName, p.Sex, "
                           "p.BirthDate, p.AdmDate, p.DcrDate, p.MemberNumber, p.MemberType, "
                           "a.CaseType FROM Medicare.tbMedPatient p "
                           "LEFT JOIN Medicare.tbMedActual a ON a.IDNum = p.IDNum WHERE p.IDNum = ?"),
            {id}, QStringLiteral("ClaimRecord.Load"));
        if (head.isEmpty()) return false;
        Form2Claim c;
        c.IdNum = head[QStringLiteral("IDNum")].toText();
        c.HospNum = head[QStringLiteral("HospNum")].toText();
        c.LastName = head[QStringLiteral("LastName")].toText();
        c.FirstName = head[QStringLiteral("FirstName")].toText();
        c.MiddleName = head[QStringLiteral("MiddleName")].toText();
        c.Sex = head[QStringLiteral("Sex")].toText();
        c.CaseType = head[QStringLiteral("CaseType")].toText();
        QDate birth = readDate(head[QStringLiteral("BirthDate")]).date();
        c.AdmissionDate = readDate(head[QStringLiteral("AdmDate")]);
        QDateTime discharge = readDate(head[QStringLiteral("DcrDate")]);
        // "D" stands unless an admission read from tbPatient has condition "4", which makes it
        // "E".
        c.Condition = QStringLiteral("D");
        if (!admissions.isEmpty()) {
            // The outpatient query supplies an empty column under the same name, so the code below
            // can read Condition in both cases.
            const QString cond = last.isDigit() ? QStringLiteral("Condition") : QStringLiteral("'' AS Condition");
            // Table and column names cannot be bound as parameters, so they are put into the text,
            // both from the fixed choices above; the number itself is bound.
            db::Recordset adm = conn().query(
                QStringLiteral("SELECT a.AdmDate, a.DcrDate, %1, m.LastName, m.FirstName, m.MiddleName, "
                               "m.Sex, m.BirthDate FROM %2 a LEFT JOIN Patient_Data.tbMaster m "
                               "ON m.HospNum = a.HospNum WHERE a.IDNum = ?")
                    .arg(cond, admissions),
                {id}, QStringLiteral("ClaimRecord.Load"));
            if (adm.isEmpty()) return false;
            // Both dates are taken from the admission even where they are null there, so an open
            // stay does not keep the discharge date of the claims row.
            c.AdmissionDate = readDate(adm[QStringLiteral("AdmDate")]);
            discharge = readDate(adm[QStringLiteral("DcrDate")]);
            if (adm[QStringLiteral("Condition")].toText().trimmed() == QLatin1String("4"))
                c.Condition = QStringLiteral("E");
            // Name, sex and birth date change together. Without a master row the left join gives a
            // null last name, and the claims row's details are kept as a set.
            if (!adm[QStringLiteral("LastName")].isNull()) {
                c.LastName = adm[QStringLiteral("LastName")].toText();
                c.FirstName = adm[QStringLiteral("FirstName")].toText();
                c.MiddleName = adm[QStringLiteral("MiddleName")].toText();
                c.Sex = adm[QStringLiteral("Sex")].toText();
                birth = readDate(adm[QStringLiteral("BirthDate")]).date();
            }
        }
        c.DischargeDate = shared::formatDate(discharge, QStringLiteral("MM/dd/yyyy hh:mm:ss"));
        // Age is counted at admission, not today, and needs the final birth and admission dates,
        // so it must stay below the override.
        c.Age = ageAt(birth, c.AdmissionDate.date());

        c.Member.MemberType = head[QStringLiteral("MemberType")].toText();
        // The member type comes from the claims row, so it is present even when the member number
        // finds no row here.
        db::Recordset mem = conn().query(
            QStringLiteral("SELECT LastName, FirstName, MiddleName, MemberNumber, Street, Barangay, ZipCode "
                           "FROM Medicare.tbMedMember WHERE MemberNumber = ?"),
            {head[QStringLiteral("MemberNumber")]}, QStringLiteral("ClaimRecord.Load"));
        if (!mem.isEmpty()) {
            c.Member.LastName = mem[QStringLiteral("LastName")].toText();
            c.Member.FirstName = mem[QStringLiteral("FirstName")].toText();
            c.Member.MiddleName = mem[QStringLiteral("MiddleName")].toText();
            c.Member.MemberNumber = mem[QStringLiteral("MemberNumber")].toText();
            c.Member.Street = mem[QStringLiteral("Street")].toText();
            c.Member.Barangay = mem[QStringLiteral("Barangay")].toText();
            c.Member.ZipCode = mem[QStringLiteral("ZipCode")].toText();
        }

        db::Recordset hist = conn().query(
            QStringLiteral("SELECT AdmDiagnosis FROM Patient_Data.tbPatientHistory WHERE IDNum = ? LIMIT 1"),
            {id}, QStringLiteral("ClaimRecord.Load"));
        if (!hist.isEmpty()) c.AdmittingDiagnosis = hist[QStringLiteral("AdmDiagnosis")].toText();
        // Sorting by the number puts "2" before "10", which text order would reverse; the text
        // itself then settles equal numbers such as "1" and "01".
        db::Recordset diag = conn().query(
            QStringLiteral("SELECT DiagID, Diagnosis, ICDCode FROM Medicare.tbMedDiagnosis WHERE IDNum = ? "
                           "ORDER BY CAST(DiagID AS INTEGER), DiagID"),
            {id}, QStringLiteral("ClaimRecord.Load"));
        for (int r = 0; r < diag.recordCount(); ++r) {
            // A DiagID that is not a whole number becomes 0.
            c.Diagnoses.push_back({diag.at(r, QStringLiteral("Diagnosis")).toText(),
                                   diag.at(r, QStringLiteral("ICDCode")).toText(),
                                   diag.at(r, QStringLiteral("DiagID")).toText().toInt()});
        }

        db::Recordset amounts = conn().query(
            QStringLiteral("SELECT c.ActualRoomBoard, c.ActualDrug, c.ActualOthers, c.ActualOR, c.ActualOutside, "
                           "a.MedRoomBoard, a.MedDrug, a.MedOthers, a.MedOR FROM Medicare.tbMedClaim c "
                           "LEFT JOIN Medicare.tbMedActual a ON a.IDNum = c.IDNum WHERE c.IDNum = ?"),
            {id}, QStringLiteral("ClaimRecord.Load"));
        if (!amounts.isEmpty()) {
            // The two arrays run in step, and the index is also the row of ClaimAmounts, so an
            // entry moved in one must move in the other. The null marks outside charges, which
            // have no insurer column: their insurer share is 0 and the patient bears the whole
            // amount.
            const char* actual[] = {"ActualRoomBoard", "ActualDrug", "ActualOthers", "ActualOR", "ActualOutside"};
            const char* insurer[] = {"MedRoomBoard", "MedDrug", "MedOthers", "MedOR", nullptr};
            for (int i = 0; i < 5; ++i) {
                ClaimAmount& a = c.ClaimAmounts[i];
                a.Actual = amounts[QLatin1String(actual[i])].toDouble();
                a.HospitalClaim = insurer[i] ? amounts[QLatin1String(insurer[i])].toDouble() : 0.0;
                // The patient's share is not stored but derived: 5000 actual less 3200 from the
                // insurer leaves 1800.
                a.PatientClaim = a.Actual - a.HospitalClaim;
            }
        }

        // The first letter of DocType gives the group and the rest the place within it. A bare "P"
        // counts as "P1", so "P", "P2", "P10" come out in that order, and rowid settles ties.
        db::Recordset docs = conn().query(
            QStringLiteral("SELECT d.DocCode, substr(upper(d.DocType), 1, 1) AS Kind, d.ServicePerformed, "
                           "d.DatePerformed, d.ActualPF, d.MedicarePF, "
                           "trim(ifnull(b.LastName, '') || ', ' || ifnull(b.FirstName, '') || ' ' || "
                           "ifnull(b.MiddleName, '')) AS DoctorName, b.DodaRuzudeNum, b.TinNumber "
                           "FROM Medicare.tbMedDoctors d LEFT JOIN Build_File.tbcoDoctor b "
                           "ON b.DoctorID = d.DocCode WHERE d.IDNum = ? "
                           "ORDER BY Kind, CAST(ifnull(nullif(substr(d.DocType, 2), ''), '1') AS INTEGER), "
                           "d.rowid"),
            {id}, QStringLiteral("ClaimRecord.Load"));
        for (int r = 0; r < docs.recordCount(); ++r) {
            Form2Doctor d;
            d.DoctorCode = docs.at(r, QStringLiteral("DocCode")).toText();
            d.DoctorName = docs.at(r, QStringLiteral("DoctorName")).toText();
            // A code with no tbcoDoctor row leaves only the comma of the joined name after
            // trimming; the name is then blanked.
            if (d.DoctorName == QLatin1String(",")) d.DoctorName.clear();
            d.IdentityText1 = docs.at(r, QStringLiteral("DodaRuzudeNum")).toText();
            d.IdentityText2 = docs.at(r, QStringLiteral("TinNumber")).toText();
            d.ServicesPerformed = docs.at(r, QStringLiteral("ServicePerformed")).toText();
            d.ActualPF = docs.at(r, QStringLiteral("ActualPF")).toDouble();
            d.InsurerPF = docs.at(r, QStringLiteral("MedicarePF")).toDouble();
            d.PatientPF = d.ActualPF - d.InsurerPF;
            d.DatePerformed = readDate(docs.at(r, QStringLiteral("DatePerformed")));
            // One date is read for each doctor here, so it serves as the assigned date too.
            d.AssignedDatePerformed = d.DatePerformed;
            const QString kind = docs.at(r, QStringLiteral("Kind")).toText();
            // A doctor whose type starts with another letter, or who has no type, is left out of
            // the claim.
            if (kind == QLatin1String("P"))
                c.Physicians.push_back(d);
            else if (kind == QLatin1String("S"))
                c.Surgeons.push_back(d);
            else if (kind == QLatin1String("A"))
                c.Anesthesiologists.push_back(d);
        }
        LoadHospital(c.Hospital, c.Signatory);
        claim = std::move(c);
        return true;
    }

    // Clears both outputs first, so a table without a row leaves its fields empty instead of
    // keeping old values. The two queries are independent: the name and address can be filled
    // while the code and signatory are not.
    void LoadHospital(Form2Hospital& hospital, Form2Signatory& signatory) override {
        hospital = {};
        signatory = {};
        db::Recordset info = conn().query(
            QStringLiteral("SELECT Company, Address1, Address2 FROM Patient_Data.tbHospitalInfo LIMIT 1"), {},
            QStringLiteral("ClaimRecord.Hospital"));
        if (!info.isEmpty()) {
            hospital.HospitalName = info[QStringLiteral("Company")].toText();
            hospital.Street = info[QStringLiteral("Address1")].toText();
            hospital.Municipality = info[QStringLiteral("Address2")].toText();
        }
        db::Recordset h = conn().query(
            QStringLiteral("SELECT HospitalCode, Administrator, AdminTitle FROM Medicare.tbMedHospital LIMIT 1"),
            {}, QStringLiteral("ClaimRecord.Hospital"));
        if (!h.isEmpty()) {
            hospital.AccreditationNumber = h[QStringLiteral("HospitalCode")].toText();
            signatory.SignatoryName = h[QStringLiteral("Administrator")].toText();
            signatory.SignatoryPosition = h[QStringLiteral("AdminTitle")].toText();
        }
    }
};

// The reference lets a ClaimSourceScope set the pointer held here; null stands for no override.
ClaimSource*& currentSource() {
    static ClaimSource* source = nullptr;
    return source;
}

}  // namespace

// The database source is created on the first call and lives until the program ends, so the
// returned reference stays valid.
ClaimSource& claimSource() {
    static DatabaseClaimSource database;
    return currentSource() ? *currentSource() : database;
}

// Keeps the earlier source for the destructor to put back. The new one is held by address and must
// live as long as the scope.
ClaimSourceScope::ClaimSourceScope(ClaimSource& source) : previous_(currentSource()) { currentSource() = &source; }
ClaimSourceScope::~ClaimSourceScope() { currentSource() = previous_; }

// One claim is shared by all callers; a later load changes what a held reference shows.
Form2Claim& claimRecord() {
    static Form2Claim claim;
    return claim;
}

// The shared claim is replaced only after a full load, so a false result leaves the former claim
// in place.
bool loadClaimRecord(const QString& IdNum) {
    Form2Claim loaded;
    if (!claimSource().Load(IdNum, loaded)) return false;
    claimRecord() = std::move(loaded);
    return true;
}

// Refreshes the hospital and signatory within the shared claim and leaves its other parts alone,
// so it also works before a claim has been loaded.
void loadHospitalOnly() {
    Form2Claim& c = claimRecord();
    claimSource().LoadHospital(c.Hospital, c.Signatory);
}

}  // namespace claimprint
