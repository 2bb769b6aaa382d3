// The first generation's claims in the demo hospital: in the months before the forms date, stored
// claims that show what the older entry window must handle (five doctors of each kind, a sixth
// physician, many diagnoses, a claim stored without a condition, a name and a footer with
// apostrophes, a visit claimed without diagnoses) and admissions and visits not yet claimed (with
// listed doctors, ranked or not, with only an attending doctor, with neither, a surgeon "S2" alone,
// findings that carry their code).

#include "DemoHospital.h"
#include "platform/db/Connection.h"

namespace demo {

namespace {

const QString kFirstWhere = QStringLiteral("writeDemoFirstEntry");

void listDoctors(db::Connection& conn, const QString& id, const QStringList& types,
                 const db::Recordset& doctors) {
    for (int i = 0; i < types.size() && i < doctors.recordCount(); ++i)
        conn.execute(QStringLiteral("INSERT OR IGNORE INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType) "
                                    "VALUES (?, ?, ?)"),
                     {id, doctors.at(i, 0), types.at(i)}, kFirstWhere);
}

}  // namespace

void writeDemoFirstEntry(db::Connection& conn, const DemoOptions&) {
    const db::Recordset dates =
        conn.query(QStringLiteral("SELECT FormsImplementationDate FROM Medicare.tbMedHospital LIMIT 1"), {},
                   kFirstWhere);
    if (dates.isEmpty()) return;
    const QString forms = dates.at(0, 0).toText();
    const db::Recordset doctors =
        conn.query(QStringLiteral("SELECT DoctorID FROM Build_File.tbcoDoctor ORDER BY DoctorID LIMIT 16"),
                   {}, kFirstWhere);

    // Stored in-patient claims of those months, those not yet computed or filed first, so that the
    // claims other parts of the demo pick keep what they were given.
    const db::Recordset stored = conn.query(
        QStringLiteral(
            "SELECT P.IDNum FROM Medicare.tbMedPatient P JOIN Patient_Data.tbPatient A ON A.IDNum = P.IDNum "
            "WHERE A.AdmDate < ? ORDER BY EXISTS (SELECT 1 FROM Medicare.tbMedActual C WHERE C.IDNum = "
            "P.IDNum), ifnull(P.isFiled, 0), A.AdmDate DESC, P.IDNum LIMIT 4"),
        {forms}, kFirstWhere);
    auto claim = [&](int i) { return i < stored.recordCount() ? stored.at(i, 0).toText() : QString(); };
    if (const QString id = claim(0); !id.isEmpty() && doctors.recordCount() >= 15) {
        writeDemoClaimDoctors(
            conn, id, {"P", "S", "A", "P2", "S2", "A2", "P3", "S3", "A3", "P4", "S4", "A4", "P5", "S5", "A5"},
            doctors);
        writeDemoClaimDiagnoses(conn, id, 19);
    }
    if (const QString id = claim(1); !id.isEmpty() && doctors.recordCount() >= 6) {
        writeDemoClaimDoctors(conn, id, {"P", "P2", "P3", "P4", "P5", "P6"}, doctors);
        writeDemoClaimDiagnoses(conn, id, 8);
    }
    if (const QString id = claim(2); !id.isEmpty())
        conn.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET Condition = '' WHERE IDNum = ?"), {id},
                     kFirstWhere);
    if (const QString id = claim(3); !id.isEmpty()) {
        conn.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET LastName = 'O''BRIEN' WHERE IDNum = ?"),
                     {id}, kFirstWhere);
        conn.execute(
            QStringLiteral(
                "INSERT INTO Medicare.tbMedFooterRemarks (IDNum, FooterRemarks) VALUES (?, 'Doctor''s "
                "note') ON CONFLICT (IDNum) DO UPDATE SET FooterRemarks = excluded.FooterRemarks"),
            {id}, kFirstWhere);
    }

    // A stored visit without diagnoses: its findings fill the grid when it opens.
    const db::Recordset visit = conn.query(
        QStringLiteral(
            "SELECT P.IDNum FROM Medicare.tbMedPatient P JOIN Patient_Data.tbOutPatient O ON O.IDNum = "
            "P.IDNum WHERE O.AdmDate < ? ORDER BY O.AdmDate DESC, P.IDNum LIMIT 1"),
        {forms}, kFirstWhere);
    if (!visit.isEmpty()) {
        const QString id = visit.at(0, 0).toText();
        conn.execute(QStringLiteral("DELETE FROM Medicare.tbMedDiagnosis WHERE IDNum = ?"), {id},
                     kFirstWhere);
        conn.execute(QStringLiteral("DELETE FROM Patient_Data.tbOutPatientHistory WHERE IDNum = ?"), {id},
                     kFirstWhere);
        conn.execute(
            QStringLiteral("INSERT INTO Patient_Data.tbOutPatientHistory (IDNum, Findings, DiagnosisID1) "
                           "VALUES (?, 'AMOEBIASIS; MILD DEHYDRATION', '')"),
            {id}, kFirstWhere);
    }

    // Admissions not yet claimed: the first takes the billed doctors of the second and the fifth,
    // the second keeps its attending doctor, the third and fourth list ranked doctors, and the
    // fifth has neither listed nor attending doctor.
    const db::Recordset fresh = conn.query(
        QStringLiteral(
            "SELECT A.IDNum FROM Patient_Data.tbPatient A WHERE A.AdmDate < ? AND A.DcrDate IS NOT NULL AND "
            "ifnull(A.AttendingDoctor1, '') <> '' AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedPatient P "
            "WHERE "
            "P.IDNum = A.IDNum) ORDER BY A.AdmDate DESC, A.IDNum LIMIT 5"),
        {forms}, kFirstWhere);
    if (fresh.recordCount() == 5 && doctors.recordCount() >= 6) {
        for (int i : {1, 4})
            conn.execute(QStringLiteral("UPDATE Billing.tbBillDailyBill SET IDNum = ? WHERE IDNum = ? AND "
                                        "RevenueID = 'FD'"),
                         {fresh.at(0, 0), fresh.at(i, 0)}, kFirstWhere);
        listDoctors(conn, fresh.at(2, 0).toText(), {"S", "S", "S", "S"}, doctors);
        listDoctors(conn, fresh.at(3, 0).toText(), {"P", "P", "P", "P", "P", "P"}, doctors);
        conn.execute(
            QStringLiteral("UPDATE Patient_Data.tbPatient SET AttendingDoctor1 = NULL WHERE IDNum = ?"),
            {fresh.at(4, 0)}, kFirstWhere);
    }

    // Visits not yet claimed: one whose only listed doctor is a second surgeon, one whose findings
    // carry their code.
    const db::Recordset visits = conn.query(
        QStringLiteral(
            "SELECT O.IDNum FROM Patient_Data.tbOutPatient O WHERE O.AdmDate < ? AND NOT EXISTS "
            "(SELECT 1 FROM Medicare.tbMedPatient P WHERE P.IDNum = O.IDNum) AND ifnull(O.HemoNum, "
            "'') = '' ORDER BY O.AdmDate DESC, O.IDNum LIMIT 2"),
        {forms}, kFirstWhere);
    if (visits.recordCount() == 2 && doctors.recordCount() >= 1) {
        listDoctors(conn, visits.at(0, 0).toText(), {"S2"}, doctors);
        conn.execute(QStringLiteral("DELETE FROM Patient_Data.tbOutPatientHistory WHERE IDNum = ?"),
                     {visits.at(1, 0)}, kFirstWhere);
        conn.execute(
            QStringLiteral("INSERT INTO Patient_Data.tbOutPatientHistory (IDNum, Findings, DiagnosisID1) "
                           "VALUES (?, 'COMMUNITY-ACQUIRED PNEUMONIA (J18.9)', '')"),
            {visits.at(1, 0)}, kFirstWhere);
    }
}

}  // namespace demo
