// The second generation's claims in the demo hospital: in the months between the forms date and
// the case-rate forms date, stored claims that show what the entry window of those claims must
// handle (a full doctor grid, many diagnoses, a claim stored without a condition, a relationship
// code the window does not know, a package no longer offered, a fifth surgeon, a visit not yet
// ended, a name and a footer with apostrophes, a member number with dashes) and admissions not yet
// claimed (with listed doctors, with only an attending doctor, with neither, a hemodialysis visit).

#include "DemoHospital.h"
#include "platform/db/ClaimDoctors.h"
#include "platform/db/Connection.h"
#include "platform/hospital/ClaimRelationship.h"

namespace demo {

namespace {

const QString kWhere = QStringLiteral("writeDemoSecondEntry");

// The claim's relationship row as the entry's save writes it when the clerk changes the member
// number or the relationship in a window that showed the row as stored (a claim without one gets
// one, under the claim's member number where none is given).
void relateDemoClaim(db::Connection& conn, const QString& id, const std::optional<QString>& memberNumber,
                     const QString& relationship) {
    const db::Recordset row = conn.query(
        QStringLiteral("SELECT ifnull(MemberNumber, ''), ifnull(Relationship, '') FROM Medicare.tbMedRelationship "
                       "WHERE IDNum = ?"),
        {id}, kWhere);
    QString number;
    if (memberNumber) {
        number = *memberNumber;
    } else if (!row.isEmpty()) {
        number = row.at(0, 0).toText();
    } else {
        const db::Recordset claim = conn.query(
            QStringLiteral("SELECT ifnull(MemberNumber, '') FROM Medicare.tbMedPatient WHERE IDNum = ?"), {id}, kWhere);
        number = claim.isEmpty() ? QString() : claim.at(0, 0).toText();
    }
    hospital::saveRelationshipChanges(conn, id, number, relationship,
                                      row.isEmpty() ? QString() : row.at(0, 0).toText(),
                                      row.isEmpty() ? std::nullopt : std::optional<QString>(row.at(0, 1).toText()),
                                      kWhere);
}

}  // namespace

void takeDemoDoctorsOffClaim(db::Connection& conn, const QString& id, const QString& where) {
    const db::Recordset doctors =
        conn.query(QStringLiteral("SELECT DocCode FROM Medicare.tbMedDoctors WHERE IDNum = ? ORDER BY rowid"), {id},
                   where);
    std::vector<db::PaidDoctorKept> kept;
    for (int r = 0; r < doctors.recordCount(); ++r)
        db::takeDoctorOffClaim(conn, id, doctors.at(r, 0).toText(), kept, where);
}

void writeDemoClaimDoctors(db::Connection& conn, const QString& id, const QStringList& types,
                           const db::Recordset& doctors) {
    takeDemoDoctorsOffClaim(conn, id, kWhere);
    // A computed claim's doctors are the ones its computation was saved with: the fees that save
    // kept of the doctors it replaces go with them, and the demo's last step saves these doctors'
    // own, as the computation's save does.
    conn.execute(QStringLiteral("DELETE FROM Medicare.tbMedActualDoctor WHERE IdNum = ?"), {id}, kWhere);
    for (int i = 0; i < types.size() && i < doctors.recordCount(); ++i) {
        const double fee = 2000 + 500 * i;
        conn.execute(
            QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ServicePerformed, "
                           "ActualPF, MedicarePF, PatientPF) VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (IDNum, "
                           "DocCode) DO UPDATE SET DocType = excluded.DocType, ServicePerformed = "
                           "excluded.ServicePerformed, ActualPF = excluded.ActualPF, MedicarePF = "
                           "excluded.MedicarePF, PatientPF = excluded.PatientPF"),
            {id, doctors.at(i, 0), types.at(i),
             types.at(i).startsWith(QLatin1Char('P')) ? QStringLiteral("DAILY VISIT") : QString(), fee,
             fee * 0.4, fee * 0.6},
            kWhere);
    }
}

void writeDemoClaimDiagnoses(db::Connection& conn, const QString& id, int count) {
    const char* const texts[][2] = {
        {"PNEUMONIA, MODERATE RISK", "J18.9"},  {"HYPERTENSION, STAGE 2", "I10"},
        {"TYPE 2 DIABETES MELLITUS", "E11.9"},  {"URINARY TRACT INFECTION", "N39.0"},
        {"ANEMIA OF CHRONIC DISEASE", "D63.8"}, {"HYPOKALEMIA", "E87.6"}};
    conn.execute(QStringLiteral("DELETE FROM Medicare.tbMedDiagnosis WHERE IDNum = ?"), {id}, kWhere);
    for (int i = 1; i <= count; ++i) {
        const auto& t = texts[(i - 1) % 6];
        conn.execute(
            QStringLiteral("INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis, ICDCode) "
                           "VALUES (?, ?, ?, ?)"),
            {id, QString::number(i),
             i <= 6 ? QString::fromLatin1(t[0]) : QStringLiteral("%1 (%2)").arg(QLatin1String(t[0])).arg(i),
             QString::fromLatin1(t[1])},
            kWhere);
    }
}

void writeDemoSecondEntry(db::Connection& conn, const DemoOptions&) {
    const db::Recordset dates = conn.query(
        QStringLiteral(
            "SELECT FormsImplementationDate, ACRFormsImplementationDate FROM Medicare.tbMedHospital LIMIT 1"),
        {}, kWhere);
    if (dates.isEmpty()) return;
    const QString forms = dates.at(0, 0).toText();
    const QString caseRates = dates.at(0, 1).toText();
    const db::Recordset doctors = conn.query(
        QStringLiteral("SELECT DoctorID FROM Build_File.tbcoDoctor ORDER BY DoctorID LIMIT 16"), {}, kWhere);

    // Stored in-patient claims of those months, those not yet computed or filed first, so that the
    // claims other parts of the demo pick keep what they were given.
    const db::Recordset stored = conn.query(
        QStringLiteral(
            "SELECT P.IDNum FROM Medicare.tbMedPatient P JOIN Patient_Data.tbPatient A ON A.IDNum = P.IDNum "
            "WHERE A.AdmDate >= ? AND A.AdmDate < ? ORDER BY EXISTS (SELECT 1 FROM Medicare.tbMedActual C "
            "WHERE "
            "C.IDNum = P.IDNum), ifnull(P.isFiled, 0), A.AdmDate, P.IDNum LIMIT 6"),
        {forms, caseRates}, kWhere);
    auto claim = [&](int i) { return i < stored.recordCount() ? stored.at(i, 0).toText() : QString(); };
    if (const QString id = claim(0); !id.isEmpty() && doctors.recordCount() == 16) {
        // Four doctors of each kind, the cardiologists among them, and thirty-one diagnoses.
        writeDemoClaimDoctors(
            conn, id,
            {"P", "S", "C", "A", "P2", "S2", "C2", "A2", "P3", "S3", "C3", "A3", "P4", "S4", "C4", "A4"},
            doctors);
        writeDemoClaimDiagnoses(conn, id, 31);
    }
    if (const QString id = claim(1); !id.isEmpty())
        conn.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET Condition = '' WHERE IDNum = ?"), {id},
                     kWhere);
    if (const QString id = claim(2); !id.isEmpty()) relateDemoClaim(conn, id, std::nullopt, QStringLiteral("X"));
    if (const QString id = claim(3); !id.isEmpty()) {
        // A package the hospital no longer offers.
        conn.execute(
            QStringLiteral("INSERT OR IGNORE INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, "
                           "Status, isACR) VALUES (95, 'LEPTOSPIROSIS (OLD RATE)', 9000, 2700, 0, 0)"),
            {}, kWhere);
        conn.execute(QStringLiteral("INSERT INTO Medicare.tbMedClaimEntry (IDNum, PackageID) VALUES (?, 95) "
                                    "ON CONFLICT (IDNum) DO UPDATE SET PackageID = 95"),
                     {id}, kWhere);
        conn.execute(QStringLiteral("UPDATE Medicare.tbMedActual SET PackageID = 95 WHERE IDNum = ?"), {id},
                     kWhere);
    }
    if (const QString id = claim(4); !id.isEmpty() && doctors.recordCount() >= 6)
        writeDemoClaimDoctors(conn, id, {"P", "S", "S2", "S3", "S4", "S5"}, doctors);

    // A stored visit not yet ended, with more diagnoses than the visit shows.
    const db::Recordset visit = conn.query(
        QStringLiteral(
            "SELECT P.IDNum FROM Medicare.tbMedPatient P JOIN Patient_Data.tbOutPatient O ON O.IDNum = "
            "P.IDNum WHERE O.AdmDate >= ? AND O.AdmDate < ? ORDER BY O.AdmDate, P.IDNum LIMIT 1"),
        {forms, caseRates}, kWhere);
    if (!visit.isEmpty()) {
        const QString id = visit.at(0, 0).toText();
        conn.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET DcrDate = NULL WHERE IDNum = ?"), {id},
                     kWhere);
        conn.execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET DcrDate = NULL WHERE IDNum = ?"),
                     {id}, kWhere);
        writeDemoClaimDiagnoses(conn, id, 7);
    }

    // O'BRIEN's claim: the name the clerk typed, a member number with dashes, a footer.
    if (const QString id = claim(5); !id.isEmpty()) {
        const QString member = QStringLiteral("07-000112233-4");
        conn.execute(
            QStringLiteral("INSERT OR IGNORE INTO Medicare.tbMedMember (MemberNumber, MemberType, LastName, "
                           "FirstName, MiddleName, Street, Barangay, ZipCode, BirthDate, EmployerNum) "
                           "SELECT ?, 1, 'O''BRIEN', FirstName, MiddleName, Street, Barangay, ZipCode, "
                           "BirthDate, EmployerNum FROM Medicare.tbMedPatient WHERE IDNum = ?"),
            {member, id}, kWhere);
        // The whole name, as the entry's save writes it: first and middle names as on file.
        conn.execute(
            QStringLiteral("UPDATE Medicare.tbMedPatient SET LastName = 'O''BRIEN', MemberNumber = ?, "
                           "FirstName = coalesce(FirstName, (SELECT M.FirstName FROM Patient_Data.tbMaster M "
                           "WHERE M.HospNum = tbMedPatient.HospNum)), MiddleName = coalesce(MiddleName, "
                           "(SELECT M.MiddleName FROM Patient_Data.tbMaster M WHERE M.HospNum = "
                           "tbMedPatient.HospNum)) WHERE IDNum = ?"),
            {member, id}, kWhere);
        relateDemoClaim(conn, id, member, QString());
        conn.execute(
            QStringLiteral("INSERT INTO Medicare.tbMedFooterRemarks (IDNum, FooterRemarks) VALUES (?, ?) "
                           "ON CONFLICT (IDNum) DO UPDATE SET FooterRemarks = excluded.FooterRemarks"),
            {id, QStringLiteral("Doctor's note")}, kWhere);
    }

    // Admissions not yet claimed: the first keeps its billed doctors and takes those of the next
    // two, of which one keeps its attending doctor and the other has none.
    const db::Recordset fresh = conn.query(
        QStringLiteral(
            "SELECT A.IDNum FROM Patient_Data.tbPatient A WHERE A.AdmDate >= ? AND A.AdmDate < ? AND "
            "A.DcrDate IS NOT NULL AND ifnull(A.AttendingDoctor1, '') <> '' AND NOT EXISTS (SELECT 1 "
            "FROM Medicare.tbMedPatient P WHERE P.IDNum = A.IDNum) ORDER BY A.AdmDate, A.IDNum LIMIT 3"),
        {forms, caseRates}, kWhere);
    if (fresh.recordCount() == 3) {
        for (int i = 1; i <= 2; ++i)
            conn.execute(QStringLiteral("UPDATE Billing.tbBillDailyBill SET IDNum = ? WHERE IDNum = ? AND "
                                        "RevenueID = 'FD'"),
                         {fresh.at(0, 0), fresh.at(i, 0)}, kWhere);
        conn.execute(
            QStringLiteral("UPDATE Patient_Data.tbPatient SET AttendingDoctor1 = NULL WHERE IDNum = ?"),
            {fresh.at(2, 0)}, kWhere);
    }
    // A hemodialysis visit not yet claimed.
    conn.execute(
        QStringLiteral("UPDATE Patient_Data.tbOutPatient SET HemoNum = 'HD-90001' WHERE IDNum = (SELECT "
                       "O.IDNum FROM Patient_Data.tbOutPatient O WHERE O.AdmDate >= ? AND O.AdmDate < ? "
                       "AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedPatient P WHERE P.IDNum = O.IDNum) "
                       "AND NOT EXISTS (SELECT 1 FROM Patient_Data.tbOutPatient H WHERE H.AdmDate >= ? AND "
                       "H.AdmDate < ? AND ifnull(H.HemoNum, '') <> '' AND NOT EXISTS (SELECT 1 FROM "
                       "Medicare.tbMedPatient Q WHERE Q.IDNum = H.IDNum)) ORDER BY O.AdmDate LIMIT 1)"),
        {forms, caseRates, forms, caseRates}, kWhere);
}

}  // namespace demo
