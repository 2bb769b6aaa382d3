// The demo's mandatory monthly report at the mandatory window's opening dates (today): a few
// patients discharged this morning, one of whom died, with their diagnoses and operations (a
// tubal ligation and a caesarean section among them), newborns of this month, and the figures a
// clerk types for today's report (sterilizations, deliveries, caesarean indications, referrals)
// saved with the hospital's own figures.

#include <QDate>

#include "DemoHospital.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"

namespace demo {

void makeDemoNewborn(db::Connection& conn, const QString& idNum) {
    const QString where = QStringLiteral("demo newborn");
    // The baby is a patient of his own, born on the admission's day: his parent, the patient the
    // admission was of, keeps every other stay and, when a member, his membership.
    // His hospital number is "N" and the admission's, as the older claims' own patients are "L" and
    // theirs; an admission already a newborn's stays his.
    const QString baby = QStringLiteral("N") + idNum;
    if (!conn.query(QStringLiteral("SELECT 1 FROM Patient_Data.tbMaster WHERE HospNum = ?"), {baby}, where)
             .isEmpty())
        return;
    conn.execute(
        QStringLiteral(
            "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, "
            "HouseStreet, Barangay, Town, Province, ZipCode) SELECT ?1, M.LastName, CASE WHEN P.IDNum % 2 = "
            "0 "
            "THEN 'BABY BOY' ELSE 'BABY GIRL' END, M.MiddleName, CASE WHEN P.IDNum % 2 = 0 THEN 'M' ELSE 'F' "
            "END, substr(P.AdmDate, 1, 10), M.HouseStreet, M.Barangay, M.Town, M.Province, M.ZipCode "
            "FROM Patient_Data.tbPatient P JOIN Patient_Data.tbMaster M ON M.HospNum = P.HospNum "
            "WHERE P.IDNum = ?2"),
        {baby, idNum}, where);
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET HospNum = ?1 WHERE IDNum = ?2"),
                 {baby, idNum}, where);
    // A computation of the admission is kept under the patient the admission is of, as its save
    // stores it.
    for (const char* table : {"tbMedActual", "tbMedActual_Package"})
        conn.execute(QStringLiteral("UPDATE Medicare.%1 SET HospNum = ?1 WHERE IDNum = ?2")
                         .arg(QLatin1String(table)),
                     {baby, idNum}, where);
    // The claim is the baby's, a child of the member it is filed under.
    conn.execute(
        QStringLiteral(
            "UPDATE Medicare.tbMedPatient SET HospNum = ?1, "
            "LastName = CASE WHEN trim(ifnull(LastName, '')) = '' THEN LastName ELSE (SELECT B.LastName "
            "FROM Patient_Data.tbMaster B WHERE B.HospNum = ?1) END, "
            "FirstName = CASE WHEN trim(ifnull(LastName, '')) = '' THEN FirstName ELSE (SELECT "
            "B.FirstName FROM Patient_Data.tbMaster B WHERE B.HospNum = ?1) END, "
            "Sex = CASE WHEN Sex IS NULL THEN NULL ELSE (SELECT B.Sex FROM Patient_Data.tbMaster B "
            "WHERE B.HospNum = ?1) END, "
            "BirthDate = CASE WHEN BirthDate IS NULL THEN NULL ELSE (SELECT B.BirthDate FROM "
            "Patient_Data.tbMaster B WHERE B.HospNum = ?1) END WHERE IDNum = ?2"),
        {baby, idNum}, where);
    conn.execute(QStringLiteral("UPDATE Medicare.tbMedRelationship SET Relationship = 'C' WHERE IDNum = ?"),
                 {idNum}, where);
}

void writeDemoMandatory(db::Connection& conn, const DemoOptions& options) {
    const QString where = QStringLiteral("demo mandatory report");
    const QString today = options.today.toString(Qt::ISODate);

    // The latest discharges go home this morning instead; their claims follow. O'BRIEN's claim,
    // whose statement and refund the demo shows, keeps its dates.
    const db::Recordset latest = conn.query(
        QStringLiteral(
            "SELECT p.IDNum FROM Patient_Data.tbPatient p JOIN Patient_Data.tbMaster m ON m.HospNum = "
            "p.HospNum WHERE p.DcrDate IS NOT NULL AND p.AdmDate < ? AND m.LastName <> 'O''BRIEN' "
            "ORDER BY p.DcrDate DESC, p.IDNum LIMIT 6"),
        {today + QStringLiteral(" 06:00:00")}, where);
    QStringList discharged;
    for (int i = 0; i < latest.recordCount(); ++i) {
        const QString idNum = latest.at(i, 0).toText();
        const QString at = QStringLiteral("%1 %2:00:00").arg(today).arg(6 + i, 2, 10, QLatin1Char('0'));
        conn.execute(
            QStringLiteral("UPDATE Patient_Data.tbPatient SET DcrDate = ?, Condition = ? WHERE IDNum = ?"),
            {at, i == 0 ? QStringLiteral("4") : QStringLiteral("1"), idNum}, where);
        conn.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET DcrDate = ? WHERE IDNum = ?"),
                     {at, idNum}, where);
        discharged << idNum;
    }
    // Every one of them has a final diagnosis; two had operations of the report's own sections.
    const char* const diagnoses[] = {"SEPSIS",
                                     "PNEUMONIA",
                                     "PNEUMONIA",
                                     "ACUTE GASTROENTERITIS",
                                     "PREGNANCY UTERINE, DELIVERED",
                                     "PREGNANCY UTERINE, DELIVERED"};
    for (int i = 0; i < discharged.size(); ++i) {
        conn.execute(QStringLiteral(
                         "INSERT OR IGNORE INTO Patient_Data.tbPatientICD (IDNum, Seq, ICDCode, Description) "
                         "VALUES (?, 0, NULL, ?)"),
                     {discharged[i], QString::fromLatin1(diagnoses[i])}, where);
    }
    const char* const operations[] = {"BILATERAL TUBAL LIGATION", "LOW SEGMENT CAESAREAN SECTION"};
    for (int i = 0; i < 2 && 4 + i < discharged.size(); ++i)
        conn.execute(QStringLiteral(
                         "INSERT INTO Patient_Data.tbPatientProcedure (IDNum, Seq, RVSCode, Description) "
                         "SELECT ?1, ifnull(max(Seq), 0) + 1, NULL, ?2 FROM Patient_Data.tbPatientProcedure "
                         "WHERE IDNum = ?1"),
                     {discharged[4 + i], QString::fromLatin1(operations[i])}, where);

    // Two of this month's admissions are babies born on their admission day.
    const db::Recordset babies =
        conn.query(QStringLiteral("SELECT IDNum FROM Patient_Data.tbPatient WHERE substr(AdmDate, 1, 7) = ? "
                                  "ORDER BY IDNum DESC LIMIT 2"),
                   {options.today.toString(QStringLiteral("yyyy-MM"))}, where);
    for (int i = 0; i < babies.recordCount(); ++i) makeDemoNewborn(conn, babies.at(i, 0).toText());

    // Today's report as the clerk saved it: the hospital's figures of today's discharges (members
    // are the insurer's patients, by the program's one rule) and the sections only the clerk fills. An
    // apostrophe is stored as a backtick.
    const QString insert = QStringLiteral(
        "INSERT OR REPLACE INTO Medicare.tbMedStatisticsReport (StartDate, EndDate, TransType, Description, "
        "NHIP, "
        "NONNHIP, RowNumber) VALUES (?1, ?1, ?2, ?3, ?4, ?5, ?6)");
    const auto saveFigures = [&](const char* letter, const QString& select) {
        const db::Recordset rows = conn.query(select, {today}, where);
        for (int r = 0; r < rows.recordCount(); ++r)
            conn.execute(
                insert,
                {today, QString::fromLatin1(letter), rows.at(r, 0), rows.at(r, 1), rows.at(r, 2), r + 1},
                where);
    };
    const QString figures = QStringLiteral(
        "SELECT d.Name, sum(d.Claimed), sum(1 - d.Claimed) FROM (SELECT %1 AS Name, "
        "%5 AS Claimed "
        "FROM Patient_Data.tbPatient p %2 WHERE substr(p.DcrDate, 1, 10) = ? %3) d "
        "WHERE ifnull(d.Name, '') <> '' GROUP BY d.Name ORDER BY count(*) DESC, d.Name LIMIT %4");
    const QString finalDiagnosis = QStringLiteral(
        "(SELECT upper(i.Description) FROM Patient_Data.tbPatientICD i WHERE i.IDNum = p.IDNum ORDER BY "
        "i.Seq LIMIT 1)");
    const QString insurerPatient = db::insurerPatientSql(
        QStringLiteral("p.IDNum"), QStringLiteral("p.MedicareType"), QStringLiteral("p.HospNum"));
    saveFigures("A", figures.arg(finalDiagnosis, QString(), QString()).arg(10).arg(insurerPatient));
    saveFigures("B", figures
                         .arg(QStringLiteral("upper(o.Description)"),
                              QStringLiteral("JOIN Patient_Data.tbPatientProcedure o ON o.IDNum = p.IDNum"),
                              QString())
                         .arg(10)
                         .arg(insurerPatient));
    saveFigures("F", figures.arg(finalDiagnosis, QString(), QStringLiteral("AND p.Condition = '4'"))
                         .arg(5)
                         .arg(insurerPatient));
    struct Typed {
        const char* letter;
        int row;
        const char* description;
        int nhip, nonnhip;
    };
    const Typed typed[] = {{"H", 1, "BILATERAL TUBAL LIGATION", 1, 0},
                           {"H", 2, "VASECTOMY", 0, 0},
                           {"I", 1, "TOTAL NUMBER OF DELIVERIES", 2, 0},
                           {"I", 2, "TOTAL NUMBER OF CEASARIAN CASES", 1, 0},
                           {"E", 1, "PATIENT`S REQUEST", 1, 0},
                           {"G", 1, "NO ICU BED", 0, 1},
                           {"G", 2, "FOR DIALYSIS", 1, 0}};
    for (const Typed& t : typed)
        conn.execute(insert,
                     {today, QString::fromLatin1(t.letter), QString::fromLatin1(t.description), t.nhip,
                      t.nonnhip, t.row},
                     where);
}

}  // namespace demo
