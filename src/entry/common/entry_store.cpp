/*
 * Turns questions and changes about a claim into single SQL statements and hands the rows back as
 * plain Qt values, keeping no claim data between calls. A claim's choices sit in one of two rows:
 * tbMedActual wins over tbMedClaimEntry, and writeClaimChoices, readClaimChoice and caseType
 * follow that same order, with packageId building on readClaimChoice. Fields of the claim header,
 * tbMedPatient, are changed by plain UPDATEs that create no row, so the header has to be stored
 * before a setter has any effect. Look-ups that return bool and fill pointers leave the caller's
 * variables untouched when they return false.
 */
#include "entry/common/entry_store.h"

#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "shared/AppContext.h"

using shared::conn;

namespace entry::store {

namespace {

const QString where = QStringLiteral("entry::store");

// Decides which of the two rows writeClaimChoices targets. The number is bound as given, so the
// caller trims it first.
bool hasComputedRow(const QString& idNum) {
    return !conn()
                .query(QStringLiteral("SELECT 1 FROM Medicare.tbMedActual WHERE IDNum = ?"), {idNum}, where)
                .isEmpty();
}

}  // namespace

// The flag is bound once and read twice as ?1. With 1, active rows marked isACR pass, and package
// 1 passes whatever its status; with 0, the isACR test drops out and package 1 must be active like
// the rest. The cast makes the order numeric, so package 10 follows 2 instead of preceding it as
// text would.
std::vector<Package> caseRatePackages(bool caseRateOnly) {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT ifnull(Package, '1') AS Package, PackageID, ifnull(Amount, 0) AS Amount, "
                       "ifnull(PF, 0) AS PF "
                       "FROM Medicare.tbMedPackage WHERE (Status = 1 AND (isACR = 1 OR ?1 = 0)) OR (?1 = 1 "
                       "AND PackageID = 1) "
                       "ORDER BY CAST(PackageID AS INTEGER)"),
        {caseRateOnly ? 1 : 0}, where);
    std::vector<Package> out;
    out.reserve(static_cast<std::size_t>(rs.recordCount()));
    for (int r = 0; r < rs.recordCount(); ++r)
        out.push_back(
            {rs.at(r, 0).toText(), rs.at(r, 1).toText(), rs.at(r, 2).toDouble(), rs.at(r, 3).toDouble()});
    return out;
}

// Unlike the list, this has no Status condition, which is how a retired package is still found.
bool findCaseRatePackage(const QString& id, Package* out, bool caseRateOnly) {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT ifnull(Package, '1'), PackageID, ifnull(Amount, 0), ifnull(PF, 0) "
                       "FROM Medicare.tbMedPackage "
                       "WHERE PackageID = ? AND (isACR = 1 OR ? = 0)"),
        {id.trimmed(), caseRateOnly ? 1 : 0}, where);
    // No match leaves the caller's package as it was, so the result must be tested before it is
    // used.
    if (rs.isEmpty()) return false;
    *out = {rs.at(0, 0).toText(), rs.at(0, 1).toText(), rs.at(0, 2).toDouble(), rs.at(0, 3).toDouble()};
    return true;
}

QString packageId(const QString& idNum, bool second) {
    const db::Value v = readClaimChoice(
        idNum.trimmed(), second ? QStringLiteral("PackageIDSecondary") : QStringLiteral("PackageID"));
    // A missing row, a null column and a text that holdsCaseRate rejects all end as "1", so
    // callers have a single value to test for no package.
    const QString text = v.toText().trimmed();
    if (!db::holdsCaseRate(text)) return QStringLiteral("1");
    return text;
}

// The column names become part of the statement text, because SQL can bind values but not
// identifiers; they must therefore be real column names of both tables, since the target is picked
// only at run time.
void writeClaimChoices(const QString& idNum, const std::vector<ClaimChoice>& choices) {
    const QString id = idNum.trimmed();
    if (choices.empty()) return;
    QStringList sets;
    db::Params values;
    // Both lists grow in step, so each placeholder meets its own value. Choices for PackageID and
    // CaseType give "PackageID = ?, CaseType = ?" with two values, and the claim number follows as
    // the third for the WHERE clause.
    for (const ClaimChoice& ch : choices) {
        sets << QStringLiteral("%1 = ?").arg(ch.column);
        values.push_back(ch.value);
    }
    values.emplace_back(id);
    if (hasComputedRow(id)) {
        conn().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET %1 WHERE IDNum = ?")
                           .arg(sets.join(QStringLiteral(", "))),
                       values, where);
        return;
    }
    // An UPDATE alone would change nothing for a claim without an entry row, so the row is created
    // first. OR IGNORE lets an existing row keep its other columns.
    conn().execute(QStringLiteral("INSERT OR IGNORE INTO Medicare.tbMedClaimEntry (IDNum) VALUES (?)"), {id},
                   where);
    conn().execute(QStringLiteral("UPDATE Medicare.tbMedClaimEntry SET %1 WHERE IDNum = ?")
                       .arg(sets.join(QStringLiteral(", "))),
                   values, where);
}

// The first table that has a row answers, even when the column in it is null; the entry row is not
// consulted then. A null result is therefore ambiguous, and found tells a stored null (true) from
// no row at all (false).
db::Value readClaimChoice(const QString& idNum, const QString& column, bool* found) {
    const QString id = idNum.trimmed();
    for (const char* table : {"Medicare.tbMedActual", "Medicare.tbMedClaimEntry"}) {
        const db::Recordset rs = conn().query(
            QStringLiteral("SELECT %1 FROM %2 WHERE IDNum = ?").arg(column, QLatin1String(table)), {id},
            where);
        if (!rs.isEmpty()) {
            if (found) *found = true;
            return rs.at(0, 0);
        }
    }
    if (found) *found = false;
    return {};
}

bool caseRateCodes(const QString& idNum, CaseRateCodes* out) {
    const db::Recordset rs =
        conn().query(QStringLiteral("SELECT ifnull(FirstICDRVS, ''), ifnull(SecondICDRVS, '') FROM "
                                    "Medicare.tbMedPatient WHERE IDNum = ?"),
                     {idNum.trimmed()}, where);
    if (rs.isEmpty()) return false;
    out->first = rs.at(0, 0).toText().trimmed();
    out->second = rs.at(0, 1).toText().trimmed();
    return true;
}

// The flag picks the table, so it has to be known before the call. The second query selects an
// empty text in front of RVS to keep RVS at index 1 for both, and illnessCode is not written in
// that case.
bool rvsInfo(const QString& idNum, bool found, QString* illnessCode, QString* rvs) {
    const db::Recordset rs =
        found ? conn().query(QStringLiteral("SELECT ifnull(IllnessCode, ''), ifnull(RVS, '') FROM "
                                            "Medicare.tbMedPatient WHERE IDNum = ?"),
                             {idNum.trimmed()}, where)
              : conn().query(
                    QStringLiteral("SELECT '', ifnull(RVS, '') FROM Medicare.tbMedActual WHERE IDNum = ?"),
                    {idNum.trimmed()}, where);
    if (rs.isEmpty()) return false;
    if (found) *illnessCode = rs.at(0, 0).toText();
    *rvs = rs.at(0, 1).toText().trimmed();
    return true;
}

// A null isPTB in the computed row reads as "Y".
bool caseType(const QString& idNum, QString* type, QString* isPTB) {
    const db::Recordset rs = conn().query(
        QStringLiteral(
            "SELECT ifnull(CaseType, ''), ifnull(isPTB, 'Y') FROM Medicare.tbMedActual WHERE IDNum = ?"),
        {idNum.trimmed()}, where);
    if (!rs.isEmpty()) {
        *type = rs.at(0, 0).toText();
        *isPTB = rs.at(0, 1).toText();
        return true;
    }
    // The entry row supplies the case type only. The function still returns true, and isPTB keeps
    // whatever the caller put in it, so give it a value before the call.
    const db::Recordset entry = conn().query(
        QStringLiteral("SELECT ifnull(CaseType, '') FROM Medicare.tbMedClaimEntry WHERE IDNum = ?"),
        {idNum.trimmed()}, where);
    if (entry.isEmpty()) return false;
    *type = entry.at(0, 0).toText();
    return true;
}

// A claim without a header and a header without a category both come back empty.
QString transmittalCategory(const QString& idNum) {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT ifnull(TransMemberType, '') FROM Medicare.tbMedPatient WHERE IDNum = ?"),
        {idNum.trimmed()}, where);
    return rs.isEmpty() ? QString() : rs.at(0, 0).toText();
}

void setTransmittalCategory(const QString& idNum, const QString& code) {
    conn().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET TransMemberType = ? WHERE IDNum = ?"),
                   {code, idNum.trimmed()}, where);
}

// The code is compared exactly as passed, without the trimming that claim numbers get.
bool phicCodeExists(const QString& code) {
    return !conn()
                .query(QStringLiteral("SELECT PHICCode FROM Medicare.tbAdmPHICTable WHERE PHICCode = ?"),
                       {code}, where)
                .isEmpty();
}

void setCashMeds(const QString& idNum, bool cashMeds) {
    conn().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET isCashMeds = ? WHERE IDNum = ?"),
                   {cashMeds ? 1 : 0, idNum.trimmed()}, where);
}

void setCodes(const QString& idNum, const QString& illnessCode, const QString& rvs) {
    conn().execute(
        QStringLiteral("UPDATE Medicare.tbMedPatient SET IllnessCode = ?, RVS = ? WHERE IDNum = ?"),
        {illnessCode, rvs, idNum.trimmed()}, where);
}

void setCaseRateCodes(const QString& idNum, const QString& first, const QString& second) {
    conn().execute(
        QStringLiteral("UPDATE Medicare.tbMedPatient SET FirstICDRVS = ?, SecondICDRVS = ? WHERE IDNum = ?"),
        {first, second, idNum.trimmed()}, where);
}

// Given days are stored as they are, with no range check. Without days, the WHERE clause limits
// the change to values that round to 1 or more: 3 and 0.5 become NULL, while 0, 0.4 and NULL are
// not touched.
void setPatientDays(const QString& idNum, std::optional<int> days) {
    if (days) {
        conn().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET PatientDays = ? WHERE IDNum = ?"),
                       {*days, idNum.trimmed()}, where);
        return;
    }
    // What reads as less than a day is none to every reader.
    conn().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET PatientDays = NULL WHERE IDNum = ? AND "
                                  "round(ifnull(PatientDays, 0)) >= 1"),
                   {idNum.trimmed()}, where);
}

void setForm2Printed(const QString& idNum) {
    conn().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET isForm2Printed = 1 WHERE IDNum = ?"),
                   {idNum.trimmed()}, where);
}

bool setTrackingNumber(const QString& idNum, const QString& trackingNumber) {
    // The count is of rows matched, not of values that differ, so storing the same number again
    // still returns true.
    return conn().execute(
               QStringLiteral("UPDATE Medicare.tbMedPatient SET TrackingNumber = ? WHERE IDNum = ?"),
               {trackingNumber, idNum.trimmed()}, where) > 0;
}

// A number ending in capital B is looked up among the out-patients. The 250-character cut applies
// to the findings before the code is appended, so the code survives whole: "Asthma" with J45 gives
// "Asthma(J45)", and without a code no parentheses appear.
bool finalDiagnosis(const QString& idNum, QString* text) {
    const QString id = idNum.trimmed();
    const db::Recordset rs =
        id.endsWith(QLatin1Char('B'))
            ? conn().query(
                  QStringLiteral(
                      "SELECT substr(ifnull(Findings, ''), 1, 250) || CASE WHEN ifnull(DiagnosisID1, '') = "
                      "'' "
                      "THEN '' ELSE '(' || DiagnosisID1 || ')' END FROM Patient_Data.tbOutPatientHistory "
                      "WHERE IDNum = ?"),
                  {id}, where)
            : conn().query(
                  QStringLiteral(
                      "SELECT ifnull(FinalDiagnosis, '') FROM Patient_Data.tbPatientHistory WHERE IDNum = ?"),
                  {id}, where);
    if (rs.isEmpty()) return false;
    *text = rs.at(0, 0).toText();
    return true;
}

// Reads the in-patient history table alone, whatever the number ends in.
bool patientHistory(const QString& idNum, QString* admitting, QString* final) {
    const db::Recordset rs =
        conn().query(QStringLiteral("SELECT ifnull(AdmDiagnosis, ''), ifnull(FinalDiagnosis, '') FROM "
                                    "Patient_Data.tbPatientHistory WHERE IDNum = ?"),
                     {idNum.trimmed()}, where);
    if (rs.isEmpty()) return false;
    *admitting = rs.at(0, 0).toText();
    *final = rs.at(0, 1).toText();
    return true;
}

// The four selected columns must stay in the member order of DiagnosisDetails; all are strings, so
// a swap would compile and silently mix the fields.
bool diagnosisDetails(const QString& idNum, const QString& diagId, DiagnosisDetails* out) {
    const db::Recordset rs = conn().query(
        QStringLiteral(
            "SELECT ifnull(Laterality, ''), ifnull(RVSCode, ''), ifnull(RelatedOperation, ''), "
            "ifnull(DateOfOperation, '') FROM Medicare.tbMedDiagnosis WHERE IDNum = ? AND DiagID = ?"),
        {idNum.trimmed(), diagId}, where);
    if (rs.isEmpty()) return false;
    *out = {rs.at(0, 0).toText(), rs.at(0, 1).toText(), rs.at(0, 2).toText(), rs.at(0, 3).toText()};
    return true;
}

// The conflict clause names only these four columns, so a diagnosis text and ICD code that
// Medic_SaveDiagnosis stored in the same row survive, just as its own update leaves these four
// alone.
void saveDiagnosisDetails(const QString& idNum, int diagId, const DiagnosisDetails& d) {
    conn().execute(
        QStringLiteral(
            "INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, RVSCode, RelatedOperation, DateOfOperation, "
            "Laterality) VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (IDNum, DiagID) DO UPDATE SET "
            "RVSCode = excluded.RVSCode, RelatedOperation = excluded.RelatedOperation, "
            "DateOfOperation = excluded.DateOfOperation, Laterality = excluded.Laterality"),
        {idNum.trimmed(), QString::number(diagId), d.rvsCode, d.relatedOperation, d.dateOfOperation,
         d.laterality},
        where);
}

bool admissionExists(const QString& idNum) {
    const QString id = idNum.trimmed();
    // An empty number is refused before any table is asked.
    if (id.isEmpty()) return false;
    const QString table = id.endsWith(QLatin1Char('B')) ? QStringLiteral("Patient_Data.tbOutPatient")
                                                        : QStringLiteral("Patient_Data.tbPatient");
    if (!conn().query(QStringLiteral("SELECT 1 FROM %1 WHERE IDNum = ?").arg(table), {id}, where).isEmpty())
        return true;
    // A claim can be on file without its admission being in the patient tables, and its header
    // then counts as proof.
    return claimEntered(id);
}

// Reads the header's own CaseType, a different column from the one caseType finds in the computed
// or entry row.
std::optional<QString> storedClaimCase(const QString& idNum) {
    const db::Recordset rs =
        conn().query(QStringLiteral("SELECT ifnull(CaseType, '') FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                     {idNum.trimmed()}, where);
    if (rs.isEmpty()) return std::nullopt;
    return rs.at(0, 0).toText();
}

bool claimEntered(const QString& idNum) {
    return !conn()
                .query(QStringLiteral("SELECT 1 FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                       {idNum.trimmed()}, where)
                .isEmpty();
}

// Types are trimmed and upper-cased before the test. "P", "S2" and "A9" have a place, and so do
// "C" and "C12", since any digits or none may follow a C. "P1", "P10", "PR" and an empty type are
// returned: rank 1 is written as the bare letter, as rowDoctorType does, so a "1" is not
// recognised. Keep this pattern in step with that function.
QStringList doctorsOfNoGridPlace(const QString& idNum) {
    const db::Recordset rs = conn().query(
        QStringLiteral(
            "SELECT DocCode FROM (SELECT DocCode, upper(trim(ifnull(DocType, ''))) AS T FROM "
            "Medicare.tbMedDoctors "
            "WHERE IDNum = ?) WHERE NOT ((substr(T, 1, 1) IN ('P', 'S', 'A') AND (length(T) = 1 OR "
            "(length(T) = 2 AND substr(T, 2, 1) BETWEEN '2' AND '9'))) OR (substr(T, 1, 1) = 'C' AND "
            "substr(T, 2) NOT GLOB '*[^0-9]*')) ORDER BY rowid"),
        {idNum.trimmed()}, where);
    QStringList codes;
    for (int r = 0; r < rs.recordCount(); ++r) codes << rs.at(r, 0).toText();
    return codes;
}

}  // namespace entry::store
