#include <QChar>

#include "ClaimRecord.h"
#include "platform/db/NameSearch.h"

// The main window's patient lists. Each list is one statement whose columns come in the order the
// window reads them by position. A search text names a patient by the first letters of the last
// name, or an admission, out-patient or hospital number by its first characters when it starts
// with a digit; both are matched as a range on an indexed column.

namespace hospital {

namespace {

const QString kPatientName = QStringLiteral(
    "m.LastName || ', ' || ifnull(m.FirstName, '') || CASE WHEN ifnull(m.MiddleName, '') = '' THEN '' "
    "ELSE ' ' || m.MiddleName END");

// The upper bound of the texts that begin with a prefix.
QString prefixEnd(const QString& prefix) { return prefix + QString::fromUcs4(U"\U0010FFFF"); }

bool startsWithDigit(const QString& text) { return !text.isEmpty() && text.at(0).isDigit(); }
bool byNumber(const QString& searchText) { return startsWithDigit(searchText.trimmed()); }

// Patients first, in the order of the name index (the expression of kPatientName), then their
// admissions: the list comes out of the join already in name order, so its first rows are read
// without sorting the rest. CROSS JOIN keeps SQLite to this order. A search by number, and the
// registrations of today, are few and found faster from the index of the number or the date:
// they start there and are sorted.
const QString kMasterFirst =
    QStringLiteral("FROM Patient_Data.tbMaster m CROSS JOIN Patient_Data.%1 ON %2.HospNum = m.HospNum");

// Sex code: 2 male, 3 female; 1 (all) and 0 (none chosen) filter nothing.
void addSexFilter(QString& where, db::Params& params, int sex) {
    if (sex == 2 || sex == 3) {
        where += QStringLiteral(" AND m.Sex = ?");
        params.emplace_back(sex == 2 ? QStringLiteral("M") : QStringLiteral("F"));
    }
}

// A name or number prefix on the given columns.
void addSearch(QString& where, db::Params& params, const QString& searchText, const QString& numberColumn) {
    const QString text = searchText.trimmed();
    if (text.isEmpty()) return;
    // A last name is found whatever the case it is stored in ("Muñoz" by "MUÑOZ"): the column
    // compares without regard to case by itself, and db::nameSearch folds what NOCASE does not.
    const db::NameSearch by = startsWithDigit(text)
                                  ? db::NameSearch{numberColumn, text, prefixEnd(text)}
                                  : db::nameSearch(QStringLiteral("m.LastName"), text, true);
    where += QStringLiteral(" AND %1 >= ? AND %1 < ?").arg(by.compared);
    params.emplace_back(by.from);
    params.emplace_back(by.before);
}

QString date(const QString& column) {
    // Dates are stored as ISO text; cutting the text is several times faster than strftime,
    // which matters on lists of tens of thousands of rows.
    return QStringLiteral(
               "CASE WHEN length(%1) >= 10 THEN substr(%1, 6, 2) || '/' || substr(%1, 9, 2) || '/' || "
               "substr(%1, 1, 4) ELSE '' END")
        .arg(column);
}

}  // namespace

db::Recordset ClaimRecord::ListConfined(const QString& searchText) {
    QString where = QStringLiteral("p.DcrDate IS NULL");
    db::Params params;
    addSearch(where, params, searchText, QStringLiteral("p.IDNum"));
    return db().query(
        QStringLiteral("SELECT %1 AS PatientName, %2 AS Admitted, '' AS Discharged, "
                       "ifnull(p.AccountNum, '') AS AccountNum, p.IDNum AS IdNum "
                       "FROM Patient_Data.tbPatient p JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum "
                       "WHERE %3 ORDER BY PatientName, p.IDNum")
            .arg(kPatientName, date(QStringLiteral("p.AdmDate")), where),
        params, QStringLiteral("ClaimRecord.ListConfined"));
}

db::ListQuery ClaimRecord::ListOutPatientsQuery(const QString& searchText, int registration, int sex) {
    QString where = QStringLiteral("1 = 1");
    db::Params params;
    addSearch(where, params, searchText, QStringLiteral("o.IDNum"));
    // Current: registered today; past: registered before today.
    if (registration == 1) where += QStringLiteral(" AND o.AdmDate >= date(getdate())");
    if (registration == 2) where += QStringLiteral(" AND o.AdmDate < date(getdate())");
    addSexFilter(where, params, sex);
    const QString from = QStringLiteral(
        "FROM Patient_Data.tbOutPatient o JOIN Patient_Data.tbMaster m ON m.HospNum = o.HospNum");
    const bool sorted = byNumber(searchText) || registration == 1;
    return {
        {QStringLiteral("SELECT %1 AS PatientName, o.IDNum AS IdNum, ifnull(o.AccountNum, '') AS AccountNum, "
                        "%2 AS BirthDate %3 WHERE %4 ORDER BY PatientName, o.IDNum")
             .arg(kPatientName, date(QStringLiteral("m.BirthDate")),
                  sorted ? from : kMasterFirst.arg(QStringLiteral("tbOutPatient o"), QStringLiteral("o")),
                  where),
         params, QStringLiteral("ClaimRecord.ListOutPatients")},
        sorted ? db::Statement{}
               : db::Statement{QStringLiteral("SELECT count(*) %1 WHERE %2").arg(from, where), params,
                               QStringLiteral("ClaimRecord.ListOutPatients")}};
}

db::Recordset ClaimRecord::ListOutPatients(const QString& searchText, int registration, int sex) {
    const db::Statement s = ListOutPatientsQuery(searchText, registration, sex).rows;
    return db().query(s.sql, s.params, s.where);
}

db::ListQuery ClaimRecord::ListDischargedQuery(const QString& searchText, int sex) {
    QString where = QStringLiteral("1 = 1");
    db::Params params;
    addSearch(where, params, searchText, QStringLiteral("m.HospNum"));
    addSexFilter(where, params, sex);
    where += QStringLiteral(
        " AND EXISTS (SELECT 1 FROM Patient_Data.tbPatient p WHERE p.HospNum = m.HospNum "
        "AND p.DcrDate IS NOT NULL)");
    // One row per patient with a discharged admission; the latest admission stands for him.
    return {{QStringLiteral("SELECT %1 AS PatientName, %2 AS BirthDate, m.HospNum AS HospNum, "
                            "(SELECT p.IDNum FROM Patient_Data.tbPatient p WHERE p.HospNum = m.HospNum "
                            "AND p.DcrDate IS NOT NULL ORDER BY p.DcrDate DESC LIMIT 1) AS IdNum "
                            "FROM Patient_Data.tbMaster m WHERE %3 ORDER BY PatientName, m.HospNum")
                 .arg(kPatientName, date(QStringLiteral("m.BirthDate")), where),
             params, QStringLiteral("ClaimRecord.ListDischarged")},
            {QStringLiteral("SELECT count(*) FROM Patient_Data.tbMaster m WHERE %1").arg(where), params,
             QStringLiteral("ClaimRecord.ListDischarged")}};
}

db::Recordset ClaimRecord::ListDischarged(const QString& searchText, int sex) {
    const db::Statement s = ListDischargedQuery(searchText, sex).rows;
    return db().query(s.sql, s.params, s.where);
}

db::Recordset ClaimRecord::ListConfinements(const QString& hospNum) {
    return db().query(
        QStringLiteral("SELECT %1 AS PatientName, %2 AS Discharged, ifnull(p.AccountNum, '') AS AccountNum, "
                       "p.IDNum AS IdNum "
                       "FROM Patient_Data.tbPatient p JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum "
                       "WHERE p.HospNum = ? AND p.DcrDate IS NOT NULL ORDER BY p.DcrDate DESC")
            .arg(kPatientName, date(QStringLiteral("p.DcrDate"))),
        {hospNum.trimmed()}, QStringLiteral("ClaimRecord.ListConfinements"));
}

}  // namespace hospital
