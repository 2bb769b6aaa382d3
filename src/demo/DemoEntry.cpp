// The claim entry's part of the demo hospital: zip codes with their towns, the members'
// employers, entered claims (addresses, charges, confinement information, footer remarks) and a
// claim with a full doctor grid.

#include "DemoHospital.h"
#include "DemoMembers.h"
#include "DemoRandom.h"
#include "platform/db/Connection.h"

namespace demo {

namespace {

// Fills the claim-entry tables from rows that are already in the database, so the patients,
// members and claims must be there first. The fixed texts below supply employers, footer remarks
// and referring institutions, and one random generator decides which rows get what. Employers are
// stored before members are linked to them. Then a single pass over the claims writes address,
// charge split, confinement information, remarks and payers. Last, one computed claim has its
// doctors replaced by sixteen.
const char* const kEmployers[][2] = {
    {"NUEVA ECIJA RICE MILLS CORP.", "MAHARLIKA HIGHWAY, CABANATUAN CITY, NUEVA ECIJA 3100"},
    {"O'HARA TRADING", "BURGOS ST., SAN JOSE CITY, NUEVA ECIJA 3121"},
    {"CENTRAL LUZON STATE UNIVERSITY", "SCIENCE CITY OF MUNOZ, NUEVA ECIJA 3119"},
    {"TARLAC SUGAR CENTRAL", "SAN MIGUEL, TARLAC CITY, TARLAC 2300"},
    {"PAMPANGA ELECTRIC COOPERATIVE", "SAN FERNANDO, PAMPANGA 2000"},
    {"DEPARTMENT OF EDUCATION - DIVISION OFFICE", "CABANATUAN CITY, NUEVA ECIJA 3100"},
    {"GAPAN CITY WATER DISTRICT", "GAPAN CITY, NUEVA ECIJA 3105"},
    {"BALIUAG BUS LINES INC.", "BALIUAG, BULACAN 3006"},
    {"AURORA PACIFIC FISHING CORP.", "BALER, AURORA 3200"},
    {"QUEZON CITY GENERAL HOSPITAL", "SEMINARY RD., QUEZON CITY 1110"},
    {"TONDO PORT SERVICES", "TONDO, MANILA 1013"},
    {"GUIMBA MULTI-PURPOSE COOPERATIVE", "GUIMBA, NUEVA ECIJA 3115"},
};

// One of these is picked at random for a claim that gets a remark, so entries can be added or
// reordered without touching the code below.
const char* const kFooters[] = {
    "Claim filed within the period.",
    "Patient's member data verified with the insurer's online database.",
    "With attached official receipts of drugs bought outside.",
    "For re-evaluation of the second case rate.",
};

// Each row holds name, address and reason, in the order the confinement insert reads them. The row
// order matters: the first referral is fixed to index 2, so the name with the apostrophe must stay
// there.
const char* const kReferrers[][3] = {
    {"ST. JOSEPH'S HOSPITAL", "CABANATUAN CITY, NUEVA ECIJA", "For CT scan not available in this hospital"},
    {"DR. PAULINO J. GARCIA MEMORIAL RESEARCH AND MEDICAL CENTER", "CABANATUAN CITY, NUEVA ECIJA",
     "Higher level of care"},
    {"O'NEIL'S LYING-IN CLINIC", "GAPAN CITY, NUEVA ECIJA", "Prolonged labor"},
};

}  // namespace

// Queries that return no rows simply leave their loops idle, so an empty hospital gets employers
// and extra doctors but no claim data. The inserts marked OR IGNORE keep a row that already holds
// the same key.
void writeDemoEntry(db::Connection& conn, const DemoOptions& options) {
    // All draws come from this one generator in sequence, so adding, removing or reordering a draw
    // changes the data of the members and claims after it.
    Rng rng(options.seed + 1206u);
    const QString where = QStringLiteral("writeDemoEntry");

    // Zip codes and their towns, as the hospital's patient file has them.
    conn.execute(QStringLiteral("INSERT OR IGNORE INTO Medicare.tbMedZipCode (ZipCode, Town, Province) "
                                "SELECT ZipCode, min(Town), min(Province) FROM Patient_Data.tbMaster "
                                "WHERE ifnull(ZipCode, '') <> '' GROUP BY ZipCode"),
                 {}, where);

    // Employers, and most working members employed by one of them.
    const int employers = static_cast<int>(std::size(kEmployers));
    // Numbers follow the array position: index 0 becomes E-1001 and index 11 becomes E-1012. The
    // member loop builds its numbers from the same base of 1001, so both must change together.
    for (int i = 0; i < employers; ++i)
        conn.execute(
            QStringLiteral(
                "INSERT OR IGNORE INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress) "
                "VALUES (?, ?, ?)"),
            {QStringLiteral("E-%1").arg(1001 + i), QString::fromLatin1(kEmployers[i][0]),
             QString::fromLatin1(kEmployers[i][1])},
            where);
    // A member without a type counts as type 1. The fixed order ties each draw to the same member
    // from run to run.
    const db::Recordset members = conn.query(
        QStringLiteral("SELECT MemberNumber FROM Medicare.tbMedMember WHERE ifnull(MemberType, 1) IN (1, 2) "
                       "ORDER BY MemberNumber"),
        {}, where);
    for (int r = 0; r < members.recordCount(); ++r) {
        if (!rng.chance(0.7)) continue;
        const QString employer = QStringLiteral("E-%1").arg(1001 + rng.below(employers));
        // The employer is written for the member and then for the claims under that member number,
        // so that both name the same one.
        changeDemoMember(conn, members.at(r, 0).toText(), QStringLiteral("EmployerNum"), employer, where);
        conn.execute(
            QStringLiteral("UPDATE Medicare.tbMedPatient SET EmployerNum = ? WHERE MemberNumber = ?"),
            {employer, members.at(r, 0)}, where);
    }

    // Claims the clerks have entered: about two in three of the claims.
    const db::Recordset claims = conn.query(
        QStringLiteral(
            "SELECT P.IDNum, ifnull(T.HouseStreet, ''), ifnull(T.Barangay, ''), ifnull(T.ZipCode, ''), "
            "ifnull(C.ActualRoomBoard, 0), ifnull(C.ActualDrug, 0), ifnull(C.ActualOthers, 0), "
            "ifnull(C.ActualOR, 0), ifnull(A.MedRoomBoard, 0), ifnull(A.MedDrug, 0), ifnull(A.MedOthers, 0), "
            "ifnull(A.MedOR, 0), A.IDNum IS NOT NULL FROM Medicare.tbMedPatient P "
            "LEFT JOIN Patient_Data.tbMaster T ON T.HospNum = P.HospNum "
            "LEFT JOIN Medicare.tbMedClaim C ON C.IDNum = P.IDNum "
            "LEFT JOIN Medicare.tbMedActual A ON A.IDNum = P.IDNum ORDER BY P.rowid"),
        {}, where);
    bool referralWithApostrophe = false;
    // Columns 4 to 7 hold the actual charges, 8 to 11 the insurer's amounts in the same order, and
    // 12 tells whether a tbMedActual row exists. The left joins keep claims that lack those rows,
    // with zeros for their amounts.
    for (int r = 0; r < claims.recordCount(); ++r) {
        if (!rng.chance(0.65)) continue;
        const QString id = claims.at(r, 0).toText();
        // The address comes from the patient file as read above. The admitting diagnosis is looked
        // up in the in-patient history and becomes NULL for a claim without a row there.
        conn.execute(
            QStringLiteral("UPDATE Medicare.tbMedPatient SET Street = ?, Barangay = ?, ZipCode = ?, "
                           "AdmittingDiagnosis = (SELECT H.AdmDiagnosis FROM Patient_Data.tbPatientHistory H "
                           "WHERE H.IDNum = tbMedPatient.IDNum) WHERE IDNum = ?"),
            {claims.at(r, 1), claims.at(r, 2), claims.at(r, 3), id}, where);
        double actual[4], insurer[4];
        // Index k runs over room and board, drugs, others and operating room; k = 1 reads the drug
        // amounts from columns 5 and 9.
        for (int k = 0; k < 4; ++k) {
            actual[k] = claims.at(r, 4 + k).toDouble();
            insurer[k] = claims.at(r, 8 + k).toDouble();
        }
        const double outside = rng.chance(0.2) ? rng.money(150, 2500) : 0.0;
        // The patient's share is the actual charge less the insurer's amount: 5000 against 3200
        // leaves 1800. Purchases outside go wholly to the patient, with 0 for the hospital. On
        // conflict the four stored hospital charges are left alone, since the split was worked out
        // from them.
        conn.execute(
            QStringLiteral(
                "INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, "
                "ActualOR, "
                "ActualOutside, HospitalClaimRoomBoard, HospitalClaimDrug, HospitalClaimOthers, "
                "HospitalClaimOR, "
                "HospitalClaimOutside, PatientClaimRoomBoard, PatientClaimDrug, PatientClaimOthers, "
                "PatientClaimOR, PatientClaimOutside) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, "
                "?) "
                "ON CONFLICT (IDNum) DO UPDATE SET ActualOutside = excluded.ActualOutside, "
                "HospitalClaimRoomBoard = excluded.HospitalClaimRoomBoard, "
                "HospitalClaimDrug = excluded.HospitalClaimDrug, HospitalClaimOthers = "
                "excluded.HospitalClaimOthers, "
                "HospitalClaimOR = excluded.HospitalClaimOR, HospitalClaimOutside = 0, "
                "PatientClaimRoomBoard = excluded.PatientClaimRoomBoard, "
                "PatientClaimDrug = excluded.PatientClaimDrug, PatientClaimOthers = "
                "excluded.PatientClaimOthers, "
                "PatientClaimOR = excluded.PatientClaimOR, PatientClaimOutside = "
                "excluded.PatientClaimOutside"),
            {id, actual[0], actual[1], actual[2], actual[3], outside, insurer[0], insurer[1], insurer[2],
             insurer[3], Rng::cents(actual[0] - insurer[0]), Rng::cents(actual[1] - insurer[1]),
             Rng::cents(actual[2] - insurer[2]), Rng::cents(actual[3] - insurer[3]), outside},
            where);
        // Confinement information; some patients came referred, the first of them by a clinic
        // whose name holds an apostrophe.
        const bool referred = !referralWithApostrophe || rng.chance(0.1);
        // Until the first referral is made, neither this line nor the one above draws a number:
        // the first claim taken is referred by row 2. Afterwards a row is drawn for every claim
        // taken, referred or not.
        const int referrer = referralWithApostrophe ? rng.below(static_cast<int>(std::size(kReferrers))) : 2;
        // Set only after both values above are worked out; set earlier, the first referral would
        // get a random row.
        referralWithApostrophe = referralWithApostrophe || referred;
        // The draw is made only for numbers ending in B, because the test on the left stops the
        // expression for the others.
        const bool hemo = id.endsWith(QLatin1Char('B')) && rng.chance(0.5);
        // The braced values are evaluated from left to right, so the disposition is drawn before
        // the accommodation type. A claim that already has a row keeps it, though its draws are
        // still used up.
        conn.execute(
            QStringLiteral(
                "INSERT OR IGNORE INTO Medicare.tbMedConfinementInfo (IDNum, isPatientReferred, "
                "NameOfReferralHCI, ReferralAddress, ReferralReason, PatientDisposition, AccomodationType, "
                "isHemoProcedure, HemoProcedureDates) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {id, referred ? 1 : 0, referred ? QString::fromLatin1(kReferrers[referrer][0]) : QString(),
             referred ? QString::fromLatin1(kReferrers[referrer][1]) : QString(),
             referred ? QString::fromLatin1(kReferrers[referrer][2]) : QString(),
             QString(QLatin1Char(rng.chance(0.9) ? 'I' : 'R')),
             QString(QLatin1Char(rng.chance(0.3) ? 'P' : 'N')), hemo ? 1 : 0,
             hemo ? QStringLiteral("01-05-2024, 01-08-2024, 01-12-2024") : QString()},
            where);
        if (rng.chance(0.3))
            conn.execute(
                QStringLiteral(
                    "INSERT OR IGNORE INTO Medicare.tbMedFooterRemarks (IDNum, FooterRemarks) VALUES (?, ?)"),
                {id, QString::fromLatin1(rng.pick(kFooters))}, where);
        // Only a claim with a tbMedActual row has payers to set; the others make no draw here.
        if (claims.at(r, 12).toInt() != 0)
            conn.execute(
                QStringLiteral("UPDATE Medicare.tbMedActual SET PaidBy = ?, DocPaidBy = ? WHERE IDNum = ?"),
                {rng.chance(0.8) ? QStringLiteral("MBC") : QStringLiteral("AHC"), QStringLiteral("MBC"), id},
                where);
    }

    // A claim whose doctor grid is full: four doctors of each kind.
    const char* const extra[][3] = {{"9001", "VILLANUEVA", "RAMON"}, {"9002", "PASCUAL", "ELENA"},
                                    {"9003", "AQUINO", "BENIGNO"},   {"9004", "DIZON", "CARMELITA"},
                                    {"9005", "MERCADO", "JOSEFINA"}, {"9006", "SALAZAR", "ANTONIO"}};
    // Enough doctors for it, however small the hospital.
    const int have =
        conn.query(QStringLiteral("SELECT count(*) FROM Build_File.tbcoDoctor"), {}, where).at(0, 0).toInt();
    // Adds just the shortfall to sixteen, at most six: with 13 doctors on file, 9001 to 9003 are
    // tried. With fewer than ten on file the total stays below sixteen and the grid is not
    // written.
    for (int i = 0; i < 16 - have && i < static_cast<int>(std::size(extra)); ++i) {
        const auto& d = extra[i];
        conn.execute(QStringLiteral(
                         "INSERT OR IGNORE INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, PMCC, "
                         "DodaRuzudeNum, PHICClaimGroup, TinNumber) VALUES (?, ?, ?, 'IM', ?, '2', ?)"),
                     {QString::fromLatin1(d[0]), QString::fromLatin1(d[1]), QString::fromLatin1(d[2]),
                      QStringLiteral("1200-%1").arg(QLatin1String(d[0])),
                      QStringLiteral("900-%1").arg(QLatin1String(d[0]))},
                     where);
    }
    // Takes the earliest stored claim that has a tbMedActual row and whose number ends in a digit,
    // which passes over those ending in B.
    const db::Recordset full = conn.query(
        QStringLiteral(
            "SELECT P.IDNum FROM Medicare.tbMedPatient P JOIN Medicare.tbMedActual A ON A.IDNum = P.IDNum "
            "WHERE P.IDNum GLOB '*[0-9]' ORDER BY P.rowid LIMIT 1"),
        {}, where);
    const db::Recordset doctors = conn.query(
        QStringLiteral("SELECT DoctorID FROM Build_File.tbcoDoctor ORDER BY DoctorID LIMIT 16"), {}, where);
    // Both conditions are checked before any doctor is taken off, so a claim is never emptied
    // without sixteen to put in their place.
    if (!full.isEmpty() && doctors.recordCount() == 16) {
        const QString id = full.at(0, 0).toText();
        // Its doctors of before go as a save takes them off; one already paid stays, and placed
        // again he keeps what was paid him. Each doctor's fees are stored by the computation's
        // save, which works his patient's fee out from them.
        takeDemoDoctorsOffClaim(conn, id, where);
        // The row read here exists because the query for the claim joined on tbMedActual; a
        // missing user becomes an empty text.
        const QString user =
            conn.query(QStringLiteral("SELECT ifnull(UserID, '') FROM Medicare.tbMedActual WHERE IDNum = ?"), {id},
                       where)
                .at(0, 0)
                .toText();
        const char kinds[4] = {'P', 'S', 'C', 'A'};
        for (int i = 0; i < 16; ++i) {
            // Four kinds fill one rank before the next begins, and rank 1 carries no digit: i = 0
            // gives P, i = 5 gives S2 and i = 15 gives A4.
            const int rank = i / 4 + 1;
            const QString type =
                QString(QLatin1Char(kinds[i % 4])) + (rank > 1 ? QString::number(rank) : QString());
            const double fee = rng.money(1500, 12000);
            // The insurer's part is 40 percent of the fee, rounded to cents: a fee of 5000 gives
            // 2000.
            const double insurer = Rng::cents(fee * 0.4);
            saveDemoDoctorFees(conn, id, doctors.at(i, 0).toText(), type, fee, insurer, user);
            // An UPDATE reaches only rows already stored, so this follows the save of the doctor's
            // fees. The four physicians get a service text and the other twelve an empty one.
            conn.execute(QStringLiteral("UPDATE Medicare.tbMedDoctors SET ServicePerformed = ? WHERE IDNum = ? AND "
                                        "DocCode = ?"),
                         {kinds[i % 4] == 'P' ? QStringLiteral("DAILY VISIT") : QString(), id, doctors.at(i, 0)},
                         where);
        }
    }
}

}  // namespace demo
