// The direct filers', Form 1 and maternity records of the demo hospital, over the claims already
// written: direct filers filed as the clerk types them into the direct-filing window and stored by
// its save (every doctor row, five diagnoses, a stay not yet ended, a claim saved without a
// condition, TB-DOTS answers and, where the site keeps them, transmittal categories), with the
// cashier's receipts they paid at once or in several; the history of
// cancelled Form 1s, a member's street with an apostrophe, a member with twelve confinements in
// other hospitals; maternity checklists, some half filled. No admission is added.

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "DemoHospital.h"
#include "DemoDirectFiler.h"
#include "DemoMembers.h"
#include "DemoStores.h"
#include "directfiling/direct_store.h"
#include "platform/db/Connection.h"
#include "platform/db/TransmittalCategory.h"
#include "platform/hospital/ClaimRecordComputedInputs.h"
#include "platform/hospital/ClaimRecord.h"
#include "platform/hospital/MemberTypeTable.h"
#include "shared/ClaimDates.h"
#include "shared/Money.h"

namespace demo {

namespace {

const QString kDirectWhere = QStringLiteral("writeDemoDirectFiling");

QStringList column(db::Connection& conn, const QString& sql) {
    const db::Recordset rs = conn.query(sql, {}, kDirectWhere);
    QStringList values;
    for (int r = 0; r < rs.recordCount(); ++r) values << rs.at(r, 0).toText();
    return values;
}

// The direct filers the demo's claims brought, typed as the clerk types them: the hospital's claim
// most of each charge, the patient's the rest and what was bought outside.
std::vector<TypedDirectFiler> typedDirectFilers(db::Connection& conn) {
    const db::Recordset rs = conn.query(
        QStringLiteral("SELECT LastName, FirstName, MiddleName, Sex, Admitted, Discharged, MemberNumber, "
                       "MemberType, Relationship, SavedBy, TBDots, Diagnoses, Room, Drug, Others, OperatingRoom, "
                       "Outside FROM temp.demo_direct_filer ORDER BY rowid"),
        {}, kDirectWhere);
    const double shares[4] = {0.8, 0.75, 0.7, 0.9};
    std::vector<TypedDirectFiler> out;
    for (int r = 0; r < rs.recordCount(); ++r) {
        TypedDirectFiler t;
        t.lastName = rs.at(r, 0).toText();
        t.firstName = rs.at(r, 1).toText();
        t.middleName = rs.at(r, 2).toText();
        t.sex = rs.at(r, 3).toText();
        t.admitted = db::parseDateTime(rs.at(r, 4).toText());
        t.discharged = db::parseDateTime(rs.at(r, 5).toText());
        t.condition = QStringLiteral("D");
        t.memberNumber = rs.at(r, 6).toText();
        t.memberType = std::max(1, rs.at(r, 7).toText().toInt());
        t.relationship = rs.at(r, 8).toText();
        t.clerk = rs.at(r, 9).toText();
        t.tbDots = rs.at(r, 10).toInt() != 0;
        for (const QString& line : rs.at(r, 11).toText().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            t.diagnoses.emplace_back(line.section(QLatin1Char('\t'), 0, 0), line.section(QLatin1Char('\t'), 1));
        for (int k = 0; k < 5; ++k) {
            t.actual[k] = shared::roundMoney(rs.at(r, 12 + k).toDouble());
            t.hospitalClaim[k] = k < 4 ? shared::roundMoney(t.actual[k] * shares[k]) : 0.0;
            t.patientClaim[k] = shared::roundMoney(t.actual[k] - t.hospitalClaim[k]);
        }
        out.push_back(std::move(t));
    }
    conn.execute(QStringLiteral("DROP TABLE IF EXISTS temp.demo_direct_filer"), {}, kDirectWhere);
    return out;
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

// The direct-filing window's save of a new direct filer, with the rules the window holds its entries
// to before it stores: a discharge never before the admission, no fee below nothing, a doctor once,
// and nothing a saved computation is worked out from changed behind it. Answers the number filed.
QString saveDemoDirectFiler(db::Connection& conn, const TypedDirectFiler& t) {
    QString why;
    if (t.discharged.isValid()) why = shared::stayOrderRefusal(t.admitted, t.discharged, true);
    for (const auto& [kind, d] : t.doctors)
        if (d.actual < 0 || d.insurer < 0 || d.patient < 0)
            why = QStringLiteral("a doctor's fee is below nothing");
    if (!why.isEmpty()) throw db::DbError(QStringLiteral("The demo's direct filer %1 would be refused: %2")
                                              .arg(t.lastName, why));
    hospital::ClaimRecord& claim = shared::ClaimRecord();
    // A new claim: the window opens on "NEW", which no record knows.
    claim.Load(QStringLiteral("NEW"));
    claim.IdNum = QStringLiteral("NEW");
    claim.HospNum = QStringLiteral("NEW");
    claim.LastName = t.lastName;
    claim.FirstName = t.firstName;
    claim.MiddleName = t.middleName;
    // The member picked from the member list fills the member boxes from his record.
    claim.Member.Find(t.memberNumber);
    claim.Member.MemberNumber = t.memberNumber;
    claim.Member.MemberType = QString::number(t.memberType);
    claim.Member.Shown = claim.Member.Entries();
    claim.Member.ShownOnFile =
        hospital::memberFilesHold(conn, t.memberNumber, claim.Member.Employer.EmployerNumber);
    claim.AdmissionDate = t.admitted;
    claim.DischargeDate = t.discharged.isValid()
                              ? t.discharged.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"))
                              : QStringLiteral("01/01/1900");
    claim.Relationship = t.relationship;
    claim.Condition = t.condition;
    claim.CaseType = QStringLiteral("O");
    claim.IsPTB = false;
    claim.Sex = t.sex;
    // The age the clerk types: the member's years at the admission, the patient being the member.
    const QDate born = claim.Member.BirthDate.date();
    if (born.isValid())
        claim.Age = QString::number(t.admitted.date().year() - born.year() -
                                    (t.admitted.date() < QDate(t.admitted.date().year(), born.month(), born.day())));
    claim.User.EmployeeCode = t.clerk;
    claim.Street = t.street;
    claim.Barangay = t.barangay;
    claim.ZipCode = t.zipCode;
    claim.Diagnoses.AdmittingDiagnosis =
        !t.admittingDiagnosis.isEmpty() ? t.admittingDiagnosis
        : t.diagnoses.empty()           ? QString()
                                        : t.diagnoses.front().first;
    for (int k = 1; k <= 5; ++k) {
        const std::pair<QString, QString> row =
            k <= static_cast<int>(t.diagnoses.size()) ? t.diagnoses.at(k - 1) : std::pair<QString, QString>{};
        if (claim.Diagnoses.Items.Count() < k) claim.Diagnoses.Items.Add(k, row.first, {});
        claim.Diagnoses.Items.Item(k).DiagnosisText = row.first;
        claim.Diagnoses.Items.Item(k).IcdCode = row.second;
    }
    hospital::ClaimAmountSet& a = claim.Charges.ClaimAmounts;
    double* const actual[] = {&a.ActualRoomAndBoard, &a.ActualDrugs, &a.ActualOthers, &a.ActualOperatingRoom,
                              &a.ActualOutside};
    double* const hospitalClaim[] = {&a.HospitalClaimRoomAndBoard, &a.HospitalClaimDrugs, &a.HospitalClaimOthers,
                                     &a.HospitalClaimOperatingRoom, &a.HospitalClaimOutside};
    double* const patientClaim[] = {&a.PatientClaimRoomAndBoard, &a.PatientClaimDrugs, &a.PatientClaimOthers,
                                    &a.PatientClaimOperatingRoom, &a.PatientClaimOutside};
    for (int k = 0; k < 5; ++k) {
        *actual[k] = t.actual[k];
        *hospitalClaim[k] = t.hospitalClaim[k];
        *patientClaim[k] = t.patientClaim[k];
    }
    hospital::DoctorSearch& search = shared::DoctorSearch();
    if (!search.isConnected() && !search.Connect(conn.connectionString()))
        throw db::DbError(QStringLiteral("The doctor search could not be connected to the demo's databases"));
    for (const auto& [kind, d] : t.doctors) {
        hospital::ClaimDoctorList& list =
            kind == QLatin1Char('P')   ? static_cast<hospital::ClaimDoctorList&>(claim.Doctors.Physicians)
            : kind == QLatin1Char('S') ? static_cast<hospital::ClaimDoctorList&>(claim.Doctors.Surgeons)
                                       : static_cast<hospital::ClaimDoctorList&>(claim.Doctors.Anesthesiologists);
        search.Find(d.code);
        list.AddItem(list.Count() + 1, d.code, search.DoctorName, d.services, QDateTime(), d.actual, d.insurer,
                     d.patient, search.IdentityText1, search.IdentityText2);
    }
    // Nothing a saved computation is worked out from may change behind it (a new claim has none).
    hospital::ClaimComputationInputs inputs;
    inputs.caseType = claim.CaseType;
    inputs.memberFiles = claim.IsPTB;
    inputs.memberType = t.memberType;
    why = hospital::computedInputsRefusal(conn, claim.IdNum, inputs);
    if (!why.isEmpty()) throw db::DbError(why);
    claim.Save();
    const QString id = claim.IdNum;
    directfiling::store::ClaimFollowUps followUps;
    followUps.caseType = claim.CaseType;
    followUps.tbDots = t.tbDots;
    // The days the window counts from the stay, left as shown: none to store.
    followUps.storeDays = shared::app().settings.IsAllowEditPatientDays;
    if (shared::siteCode() == QLatin1String("QEL"))
        followUps.transmittalCategory = db::transmittalCategoryCode(
            t.category, hospital::MemberTypeTable().Types().Item(t.memberType).TypeName);
    directfiling::store::storeFollowUps(id, followUps);
    return id;
}

void writeDemoDirectFiling(db::Connection& conn, const DemoOptions& options) {
    std::vector<TypedDirectFiler> direct = typedDirectFilers(conn);
    const QStringList doctors =
        column(conn, QStringLiteral("SELECT DoctorID FROM Build_File.tbcoDoctor ORDER BY DoctorID LIMIT 11"));
    const QStringList revenues = column(
        conn, QStringLiteral("SELECT RevenueID FROM Build_File.tbcoRevenueCode ORDER BY RevenueID LIMIT 3"));
    const QDate today = options.today;
    if (!direct.empty()) {
        // The first: every doctor row of the grid, five diagnoses, TB-DOTS, self-employed. The direct
        // filer claims the doctors' fees himself: nothing of them is the hospital's claim.
        TypedDirectFiler& first = direct.at(0);
        const QChar kinds[10] = {'P', 'S', 'A', 'P', 'S', 'A', 'S', 'A', 'S', 'A'};
        for (int i = 0; i < 10 && i < doctors.size(); ++i) {
            const double fee = 1500 + 250 * i;
            first.doctors.push_back(
                {kinds[i],
                 {doctors.at(i), kinds[i] == QLatin1Char('S') ? QStringLiteral("APPENDECTOMY") : QString(), fee,
                  0.0, fee}});
        }
        const char* const texts[5][2] = {{"ACUTE APPENDICITIS", "K35.8"},
                                         {"PERITONITIS, LOCALIZED", "K65.0"},
                                         {"HYPERTENSION, STAGE 1", "I10"},
                                         {"TYPE 2 DIABETES MELLITUS", "E11.9"},
                                         {"HYPOKALEMIA", "E87.6"}};
        first.diagnoses.clear();
        for (const auto& dx : texts)
            first.diagnoses.emplace_back(QString::fromLatin1(dx[0]), QString::fromLatin1(dx[1]));
        first.tbDots = true;
        first.category = 2;
        first.memberType = 1;
        // The second: still confined, stored without a discharge; employed.
        if (direct.size() > 1) {
            direct.at(1).discharged = QDateTime();
            direct.at(1).condition.clear();
            direct.at(1).category = 0;
        }
        // Then a pensioner and an indigent, the indigent's claim saved with neither Discharged nor
        // Expired chosen: no condition.
        if (direct.size() > 2) direct.at(2).category = 1;
        if (direct.size() > 3) {
            direct.at(3).category = 2;
            direct.at(3).memberType = 2;
            direct.at(3).condition.clear();
        }
        // The hospital numbers its direct filers from 9000001.
        conn.execute(QStringLiteral("UPDATE Medicare.tbMedDirectCounter SET LastNumber = 9000000 WHERE "
                                    "ifnull(LastNumber, 0) < 9000000"),
                     {}, kDirectWhere);
        QStringList filed;
        {
            StoresOnTheDemo stores(conn);
            for (const TypedDirectFiler& t : direct) filed << saveDemoDirectFiler(conn, t);
        }
        // The cashier's receipts the first paid at once and the second in several.
        if (!revenues.isEmpty()) {
            addReceipt(conn, filed.at(0), QStringLiteral("OR-D%1").arg(1), today.addDays(-20), revenues.at(0),
                       4850.50);
            if (filed.size() > 1)
                for (int k = 0; k < 3; ++k)
                    addReceipt(conn, filed.at(1), QStringLiteral("OR-D2%1").arg(k), today.addDays(-14 + 7 * k),
                               revenues.at(k % revenues.size()), 1200 + 100 * k);
        }
    }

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
