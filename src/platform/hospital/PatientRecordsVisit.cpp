/*
 * Loads one visit, admission or out-patient, from its own table joined to the patient's master
 * row, and works out the patient's age on the admission day. The two short methods at the end
 * differ in the flag they pass to PatientVisit::open. That method resets the object, runs the main
 * query, and then reads the admitting diagnosis and the doctor's name separately. A missing visit
 * leaves the object reset, with Found not set by the load.
 */
#include "Age.h"
#include "PatientRecords.h"

namespace hospital {

std::optional<Age> ageOn(const QDate& birth, const QDate& day) {
    if (!birth.isValid() || !day.isValid() || birth > day) return std::nullopt;
    const bool beforeBirthday =
        day.month() < birth.month() || (day.month() == birth.month() && day.day() < birth.day());
    // Each figure is the whole age in its own unit, not a remainder. Born 20 May 2023 and seen 10
    // May 2024: years 1 - 1 = 0, months 12 + 0 - 1 = 11, days 356.
    Age age;
    age.years = day.year() - birth.year() - (beforeBirthday ? 1 : 0);
    age.months =
        (day.year() - birth.year()) * 12 + day.month() - birth.month() - (day.day() < birth.day() ? 1 : 0);
    age.days = birth.daysTo(day);
    return age;
}

namespace {

// An age as the entry windows write it: whole years, or months ("3 M") or days ("12 D") for a
// baby.
QString ageText(const QDate& birth, const QDate& day) {
    const std::optional<Age> age = ageOn(birth, day);
    if (!age) return {};
    // The largest unit that reaches 1 wins, so the order of the tests matters. From 20 May to 10
    // June no month is complete, which gives "21 D".
    if (age->years >= 1) return QString::number(age->years);
    if (age->months >= 1) return QStringLiteral("%1 M").arg(age->months);
    return QStringLiteral("%1 D").arg(age->days);
}

}  // namespace

bool PatientVisit::open(db::Connection& c, const QString& idNum, bool outPatient) {
    *this = PatientVisit{};
    const QString table =
        outPatient ? QStringLiteral("Patient_Data.tbOutPatient") : QStringLiteral("Patient_Data.tbPatient");
    // Out-patients get blank columns under the same names, so the reads below work for both
    // tables.
    const QString condition = outPatient ? QStringLiteral("'' AS Condition, '' AS AttendingDoctor1")
                                         : QStringLiteral(
                                               "ifnull(A.Condition, '') AS Condition, "
                                               "ifnull(A.AttendingDoctor1, '') AS AttendingDoctor1");
    const db::Recordset rs = c.query(
        QStringLiteral(
            "SELECT A.IDNum, ifnull(A.HospNum, '') AS HospNum, ifnull(A.AccountNum, '') AS AccountNum, "
            "A.AdmDate, A.DcrDate, %1, ifnull(M.LastName, '') AS LastName, ifnull(M.FirstName, '') AS "
            "FirstName, "
            "ifnull(M.MiddleName, '') AS MiddleName, ifnull(M.Sex, '') AS Sex, M.BirthDate, "
            "ifnull(M.SSSGSIS, '') AS SSSGSIS, ifnull(M.HouseStreet, '') AS HouseStreet, "
            "ifnull(M.Barangay, '') AS Barangay, ifnull(M.ZipCode, '') AS ZipCode, "
            "ifnull(M.Province, '') AS Province FROM %2 A LEFT JOIN Patient_Data.tbMaster M "
            "ON M.HospNum = A.HospNum WHERE A.IDNum = ?")
            .arg(condition, table),
        {idNum.trimmed()}, QStringLiteral("PatientRecords.Open"));
    if (rs.isEmpty()) return false;
    Found = true;
    IDNumber = rs["IDNum"].toText();
    HospitalNumber = rs["HospNum"].toText();
    Account = rs["AccountNum"].toText();
    AdmissionDate = db::dateTimeOrInvalid(rs["AdmDate"]);
    DischargeDate = db::dateTimeOrInvalid(rs["DcrDate"]);
    Condition = rs["Condition"].toText();
    Patient.LastName = rs["LastName"].toText();
    Patient.FirstName = rs["FirstName"].toText();
    Patient.MiddleName = rs["MiddleName"].toText();
    Patient.Sex = rs["Sex"].toText();
    Patient.SSSGSIS = rs["SSSGSIS"].toText();
    Patient.Address = {rs["HouseStreet"].toText(), rs["Barangay"].toText(), rs["ZipCode"].toText(),
                       rs["Province"].toText()};
    // Needs AdmissionDate set above. The age stays blank when either date is invalid or the birth
    // date is the later one.
    Patient.Age = ageText(db::dateTimeOrInvalid(rs["BirthDate"]).date(), AdmissionDate.date());
    const QString historyTable =
        outPatient
            ? QString()
            : QStringLiteral(
                  "SELECT ifnull(AdmDiagnosis, '') FROM Patient_Data.tbPatientHistory WHERE IDNum = ?");
    // historyTable holds a whole SELECT, not a table name; it is left empty for out-patients, who
    // skip this read.
    if (!historyTable.isEmpty()) {
        const db::Recordset h = c.query(historyTable, {IDNumber}, QStringLiteral("PatientRecords.Open"));
        if (!h.isEmpty()) History.AdmittingDiagnosis = h.at(0, 0).toText();
    }
    const QString doctor = rs["AttendingDoctor1"].toText().trimmed();
    if (!doctor.isEmpty()) {
        // The code is kept even if the doctor's list has no row for it; only the name then stays
        // unset. simplified() closes the double blank a missing middle name leaves.
        AttendingDoctor1.code = doctor;
        const db::Recordset d = c.query(
            QStringLiteral("SELECT trim(ifnull(FirstName, '') || ' ' || ifnull(MiddleName, '') || ' ' || "
                           "ifnull(LastName, '')) FROM Build_File.tbcoDoctor WHERE DoctorID = ?"),
            {doctor}, QStringLiteral("PatientRecords.Open"));
        if (!d.isEmpty()) AttendingDoctor1.CompleteName = d.at(0, 0).toText().simplified();
    }
    return true;
}

// The answer of open is dropped here, so a caller has to look at Found.
void AdmissionRecord::OpenAdmission(const QString& idNum) { open(owner_.db(), idNum, false); }

bool OutPatientRecord::OpenOutPatient(const QString& idNum) { return open(owner_.db(), idNum, true); }

}  // namespace hospital
