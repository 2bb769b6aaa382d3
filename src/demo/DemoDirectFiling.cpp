// The direct filers', Form 1 and maternity records of the demo hospital, over the claims already
// written: direct filers with every doctor row, seven diagnoses, receipts paid at once or in
// several, a stay not yet ended, TB-DOTS answers and transmittal categories; the history of
// cancelled Form 1s, a member's street with an apostrophe, a member with twelve confinements in
// other hospitals; maternity checklists, some half filled. No admission is added.

#include <QDate>
#include <QStringList>

#include "DemoHospital.h"
#include "DemoMembers.h"
#include "platform/db/Connection.h"

namespace demo {

namespace {

const QString kDirectWhere = QStringLiteral("writeDemoDirectFiling");

QStringList column(db::Connection& conn, const QString& sql) {
    const db::Recordset rs = conn.query(sql, {}, kDirectWhere);
    QStringList values;
    for (int r = 0; r < rs.recordCount(); ++r) values << rs.at(r, 0).toText();
    return values;
}

// Every doctor row of the direct filer's grid and a third physician, who has none. The direct
// filer claims the doctors' fees himself: nothing of them is the hospital's claim.
void fillDirectDoctors(db::Connection& conn, const QString& id, const QStringList& doctors) {
    const QStringList types{"P", "P2", "P3", "S", "S2", "S3", "S4", "A", "A2", "A3", "A4"};
    conn.execute(QStringLiteral("DELETE FROM Medicare.tbMedDoctors WHERE IDNum = ?"), {id}, kDirectWhere);
    for (int i = 0; i < types.size() && i < doctors.size(); ++i) {
        const double fee = 1500 + 250 * i;
        conn.execute(
            QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ServicePerformed, "
                           "ActualPF, MedicarePF, PatientPF) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {id, doctors.at(i), types.at(i),
             types.at(i).startsWith(QLatin1Char('S')) ? QStringLiteral("APPENDECTOMY") : QString(), fee, 0.0,
             fee},
            kDirectWhere);
    }
}

void fillSevenDiagnoses(db::Connection& conn, const QString& id) {
    const char* const texts[7][2] = {{"ACUTE APPENDICITIS", "K35.8"},  {"PERITONITIS, LOCALIZED", "K65.0"},
                                     {"HYPERTENSION, STAGE 1", "I10"}, {"TYPE 2 DIABETES MELLITUS", "E11.9"},
                                     {"HYPOKALEMIA", "E87.6"},         {"ANEMIA, MILD", "D64.9"},
                                     {"OBESITY, CLASS 1", "E66.9"}};
    conn.execute(QStringLiteral("DELETE FROM Medicare.tbMedDiagnosis WHERE IDNum = ?"), {id}, kDirectWhere);
    for (int i = 0; i < 7; ++i)
        conn.execute(
            QStringLiteral("INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis, ICDCode) VALUES "
                           "(?, ?, ?, ?)"),
            {id, QString::number(i + 1), QString::fromLatin1(texts[i][0]), QString::fromLatin1(texts[i][1])},
            kDirectWhere);
}

void addReceipt(db::Connection& conn, const QString& id, const QString& refNum, const QDate& day,
                const QString& revenue, double amount) {
    conn.execute(
        QStringLiteral("INSERT INTO Billing.tbCashORMaster (RefNum, TransDate, RevenueID, IDNum, Amount, "
                       "CheckAmount) VALUES (?, ?, ?, ?, ?, 0)"),
        {refNum, day.toString(QStringLiteral("yyyy-MM-dd 10:00:00")), revenue, id, amount}, kDirectWhere);
}

// The maternity checklist in its 31 stored texts.
void addMaternity(db::Connection& conn, const QString& id, const QDate& admitted, bool halfFilled) {
    const auto d = [](const QDate& day) { return day.toString(QStringLiteral("MM/dd/yyyy")); };
    const QDate prenatal = admitted.addMonths(-8);
    QStringList v{
        d(prenatal),
        QStringLiteral("1"),
        QStringLiteral("1"),
        d(prenatal.addDays(-30)),
        QStringLiteral("13"),
        halfFilled ? QStringLiteral(";;;;;") : QStringLiteral("2;1;1;0;0;1"),
        halfFilled ? QStringLiteral("000000000") : QStringLiteral("001000000"),
        QStringLiteral("00000000001"),
        halfFilled ? QString() : QStringLiteral("G2P1 PREGNANCY UTERINE 38 WEEKS\nCEPHALIC, IN LABOR"),
        halfFilled ? QStringLiteral("0") : QStringLiteral("1"),
        d(admitted.addDays(1)),
        halfFilled
            ? QStringLiteral(";;;;;;;;;;")
            : prenatal.addMonths(1).toString(QStringLiteral("MM/dd/yy")) + QStringLiteral(";") +
                  prenatal.addMonths(2).toString(QStringLiteral("MM/")) + QStringLiteral("  /  ;;;;;;;;;"),
        halfFilled ? QStringLiteral(";;;;;;;;;;") : QStringLiteral("20;24;;;;;;;;;"),
        halfFilled ? QStringLiteral(";;;;;;;;;;") : QStringLiteral("58;60;;;;;;;;;"),
        QStringLiteral(";;;;;;;;;;"),
        QStringLiteral(";;;;;;;;;;"),
        halfFilled ? QStringLiteral(";;;;;;;;;;") : QStringLiteral("110/70;120/80;;;;;;;;;"),
        QStringLiteral(";;;;;;;;;;"),
        admitted.toString(QStringLiteral("MM/dd/yyyy 23:45:17")),
        halfFilled ? QString() : QStringLiteral("G2P2 (1,0,0,2)"),
        halfFilled ? QString() : QStringLiteral("38 WEEKS"),
        halfFilled ? QString() : QStringLiteral("NSD"),
        halfFilled ? QString() : QStringLiteral("CEPHALIC"),
        halfFilled ? QString() : QStringLiteral("ALIVE"),
        halfFilled ? QString() : QStringLiteral("F"),
        halfFilled ? QString() : QStringLiteral("3100"),
        halfFilled ? QString() : QStringLiteral("9"),
        d(admitted.addDays(8)),
        admitted.addDays(2).toString(QStringLiteral("MM/dd/yyyy 09:05:00")),
        halfFilled ? QStringLiteral("0000000") : QStringLiteral("1110101"),
        halfFilled ? QStringLiteral(";;;;;;") : QStringLiteral("CLEAN;;O'BRIEN CLINIC;;;;NEXT WEEK")};
    db::Params args{id};
    for (const QString& value : v) args.push_back(value);
    conn.execute(
        QStringLiteral("INSERT OR REPLACE INTO Medicare.tbMedMaternity (IDNum, PrenatalDate, "
                       "PrenatalVitalSigns, PrenatalAscertain, MenstrualHistLMP, MenarcheAge, ObstetricHist, "
                       "ObstetricRisk, MedSurgRisk, AdmDiagnosis, BenefitsAvailment, ExpectedDeliveryDate, "
                       "VisitDate, AOG, Weight, CR, RR, BP, Temperature, DeliveryDate, ObstetricIndex, "
                       "AOGbyLMP, DeliveryManner, Presentation, FetalOutcome, Sex, BirthWeight, APGARScore, "
                       "PostpartumDate, DCRDate, PostpartumCare, PospartumRemarks) VALUES (?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        args, kDirectWhere);
}

}  // namespace

void writeDemoDirectFiling(db::Connection& conn, const DemoOptions& options) {
    const QStringList direct =
        column(conn, QStringLiteral("SELECT IDNum FROM Medicare.tbMedPatient WHERE IDNum LIKE "
                                    "'%D' ORDER BY IDNum LIMIT 6"));
    const QStringList doctors =
        column(conn, QStringLiteral("SELECT DoctorID FROM Build_File.tbcoDoctor ORDER BY DoctorID LIMIT 11"));
    const QStringList revenues = column(
        conn, QStringLiteral("SELECT RevenueID FROM Build_File.tbcoRevenueCode ORDER BY RevenueID LIMIT 3"));
    const QDate today = options.today;
    if (!direct.isEmpty() && !revenues.isEmpty()) {
        // The first: every doctor row, seven diagnoses, one receipt, TB-DOTS, self-employed.
        const QString first = direct.at(0);
        fillDirectDoctors(conn, first, doctors);
        fillSevenDiagnoses(conn, first);
        addReceipt(conn, first, QStringLiteral("OR-D%1").arg(1), today.addDays(-20), revenues.at(0), 4850.50);
        conn.execute(
            QStringLiteral("UPDATE Medicare.tbMedPatient SET isTBDotsPatient = 1, TransMemberType = 'S', "
                           "MemberType = '1' WHERE IDNum = ?"),
            {first}, kDirectWhere);
        // The second: still confined, paid in several receipts, employed.
        if (direct.size() > 1) {
            const QString second = direct.at(1);
            conn.execute(
                QStringLiteral("UPDATE Medicare.tbMedPatient SET DcrDate = NULL, TransMemberType = 'E', "
                               "isTBDotsPatient = 0 WHERE IDNum = ?"),
                {second}, kDirectWhere);
            for (int k = 0; k < 3; ++k)
                addReceipt(conn, second, QStringLiteral("OR-D2%1").arg(k), today.addDays(-14 + 7 * k),
                           revenues.at(k % revenues.size()), 1200 + 100 * k);
        }
        // Then a pensioner and an indigent, the indigent's claim saved with neither Discharged nor
        // Expired chosen, as the window stores it: no condition.
        if (direct.size() > 2)
            conn.execute(
                QStringLiteral("UPDATE Medicare.tbMedPatient SET TransMemberType = 'P' WHERE IDNum = ?"),
                {direct.at(2)}, kDirectWhere);
        if (direct.size() > 3)
            conn.execute(
                QStringLiteral("UPDATE Medicare.tbMedPatient SET TransMemberType = 'I', MemberType = '2', "
                               "Condition = '' WHERE IDNum = ?"),
                {direct.at(3)}, kDirectWhere);
    }
    // New direct filers are numbered after those on file.
    conn.execute(
        QStringLiteral("UPDATE Medicare.tbMedDirectCounter SET LastNumber = ifnull((SELECT "
                       "max(CAST(substr(IDNum, 1, length(IDNum) - 1) AS INTEGER)) FROM Medicare.tbMedPatient "
                       "WHERE IDNum LIKE '%D'), 0)"),
        {}, kDirectWhere);

    // Form 1: the history of the cancelled ones, a street with an apostrophe, twelve confinements
    // in other hospitals for one member (the others have none).
    conn.execute(QStringLiteral("INSERT INTO Medicare.tbMedForm1Cancellation (IDNum, Cancelled, Remarks, "
                                "EmployeeCode, ActionDate) SELECT IDNum, '1', ifnull(CancelledRemarks, ''), "
                                "ifnull(CancelledBy, 'SUPER1'), ifnull(CancelledDate, Form1date) FROM "
                                "Medicare.tbMedForm1 WHERE Cancelled = '1'"),
                 {}, kDirectWhere);
    const QStringList members = column(
        conn, QStringLiteral(
                  "SELECT DISTINCT F.MemberNumber FROM Medicare.tbMedForm1 F JOIN Medicare.tbMedMember M ON "
                  "M.MemberNumber = F.MemberNumber ORDER BY F.IDNum LIMIT 2"));
    if (!members.isEmpty()) {
        changeDemoMember(conn, members.at(0), QStringLiteral("Street"), QStringLiteral("ST. JOHN'S"),
                         kDirectWhere);
        const char* hospitals[4] = {"ST. LUKE'S MEDICAL CENTER", "ASIAN HOSPITAL", "CAPITOL MEDICAL CENTER",
                                    "O'CONNOR GENERAL HOSPITAL"};
        const QString member = members.size() > 1 ? members.at(1) : members.at(0);
        conn.execute(QStringLiteral("DELETE FROM Medicare.tbPHICOtherHospital WHERE MemberNumber = ?"),
                     {member}, kDirectWhere);
        for (int k = 1; k <= 12; ++k) {
            const QDate start = today.addMonths(-3 * k);
            conn.execute(
                QStringLiteral("INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, "
                               "ConfinementPeriod, HospitalName, RoomAndBoard, Drugs, Others, ORFee, "
                               "PhysicianFee, SurgeonFee, AnesFee) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {member, k,
                 start.toString(QStringLiteral("MM/dd/yyyy-")) +
                     start.addDays(k % 5 + 1).toString(QStringLiteral("MM/dd/yyyy")),
                 QString::fromLatin1(hospitals[k % 4]), 1200.0 * (k % 3 + 1), 850.5 * k, 300,
                 k % 4 == 0 ? 5000 : 0, k % 2 == 0 ? db::Value(1500.0) : db::Value(),
                 k % 4 == 0 ? db::Value(6000.0) : db::Value(), k % 4 == 0 ? db::Value(2500.0) : db::Value()},
                kDirectWhere);
        }
    }

    // Maternity checklists of discharged mothers: one filled, one half filled; other claims have none.
    const db::Recordset mothers = conn.query(
        QStringLiteral(
            "SELECT P.IDNum, P.AdmDate FROM Patient_Data.tbPatient P JOIN Patient_Data.tbMaster M ON "
            "M.HospNum = P.HospNum WHERE M.Sex = 'F' AND P.DcrDate IS NOT NULL ORDER BY P.IDNum LIMIT 2"),
        {}, kDirectWhere);
    for (int r = 0; r < mothers.recordCount(); ++r)
        addMaternity(conn, mothers.at(r, 0).toText(), db::parseDateTime(mothers.at(r, 1).toText()).date(),
                     r == 1);
}

}  // namespace demo
