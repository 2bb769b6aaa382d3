// The stored procedures of the member's Form 1, its cancellation and the member account.

#include "directfiling/procedures.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "shared/ClaimLookups.h"

namespace directfiling {

namespace {

// Reads argument i as text and trims it, so a number that arrives with spaces around it still
// matches the stored key. The amounts and the order number in sp_PHIC_OtherHospital bypass this
// helper, because they are converted to numbers instead.
QString arg(const db::Params& args, std::size_t i) { return db::textArg(args, i).trimmed(); }

// The patient of an admission or visit as the Form 1 heads it: name, confinement period, hospital
// number, admission number, birth date, age in years, room and the membership code admitted under.
db::Recordset Medic_GetForm1PatientInfo(db::Connection& c, const db::Params& args) {
    // ?1 is bound once and used in both halves of the union, so the caller need not know whether
    // the number is an admission or a visit. The out-patient half selects NULL where RoomID
    // stands, because both halves must have the same columns, and LIMIT 1 keeps a single heading
    // if both tables hold the number. The age is the age on admission, cut to whole years: born
    // 01/01/1990 and admitted 06/15/2020 is 11123 days, divided by 365.25 gives 30.45, shown as
    // 30.
    return c.query(
        QStringLiteral(
            "SELECT trim(ifnull(M.LastName, '') || ', ' || ifnull(M.FirstName, '') || ' ' || "
            "ifnull(M.MiddleName, '')) AS [Patient Name], "
            "strftime('%m/%d/%Y', A.AdmDate) || ' - ' || ifnull(strftime('%m/%d/%Y', A.DcrDate), 'PRESENT') "
            "AS Confinement, "
            "A.HospNum AS HospNum, A.IDNum AS IdNum, ifnull(strftime('%m/%d/%Y', M.BirthDate), '') AS "
            "BirthDate, "
            "CASE WHEN M.BirthDate IS NULL THEN '' ELSE CAST((julianday(A.AdmDate) - julianday(M.BirthDate)) "
            "/ "
            "365.25 AS INTEGER) END AS Age, ifnull(A.RoomID, '') AS RoomID, ifnull(A.MedicareType, '') AS "
            "MedicareType "
            "FROM (SELECT IDNum, HospNum, AdmDate, DcrDate, RoomID, MedicareType FROM Patient_Data.tbPatient "
            "      WHERE IDNum = ?1 "
            "      UNION ALL SELECT IDNum, HospNum, AdmDate, DcrDate, NULL, MedicareType FROM "
            "Patient_Data.tbOutPatient WHERE IDNum = ?1) A "
            "LEFT JOIN Patient_Data.tbMaster M ON M.HospNum = A.HospNum LIMIT 1"),
        {arg(args, 0)}, QStringLiteral("Medic_GetForm1PatientInfo"));
}

// Mode "10": the patient's confinements and visits in this hospital, newest first, seven columns.
// Mode "11": the patient's own names, address and birth date.
db::Recordset proc_Bar_Search_Patient(db::Connection& c, const db::Params& args) {
    const QString hospNum = arg(args, 0);
    const QString mode = arg(args, 1);
    const QString where = QStringLiteral("proc_Bar_Search_Patient");
    // Mode "11" is the one value tested; any other mode, an empty one included, falls through to
    // the list of confinements below. The birth date goes out here as it is stored, not formatted
    // as in the other queries.
    if (mode == QLatin1String("11"))
        return c.query(
            QStringLiteral("SELECT LastName AS [Last Name], FirstName AS [First Name], MiddleName AS "
                           "[Middle Name], HouseStreet, Barangay, ZipCode, BirthDate AS [Birth Date] "
                           "FROM Patient_Data.tbMaster WHERE HospNum = ?"),
            {hospNum}, where);
    // The sort uses the stored A.AdmDate and not the formatted [Admission Date]: as text,
    // 12/01/2019 would come before 01/05/2020 in a descending list. The stays drive the join, so a
    // patient without any gives no rows, while a stay whose master record is missing is still
    // listed.
    return c.query(
        QStringLiteral(
            "SELECT A.HospNum AS [Hospital #], A.IDNum AS [Admission #], strftime('%m/%d/%Y', A.AdmDate) AS "
            "[Admission Date], ifnull(strftime('%m/%d/%Y', A.DcrDate), '') AS [Discharge Date], "
            "CASE WHEN M.BirthDate IS NULL THEN '' ELSE CAST((julianday(A.AdmDate) - julianday(M.BirthDate)) "
            "/ "
            "365.25 AS INTEGER) END AS Age, "
            "trim(ifnull(M.HouseStreet, '') || ' ' || ifnull(M.Barangay, '') || ' ' || ifnull(M.Town, '') || "
            "' ' "
            "|| ifnull(M.Province, '')) AS Address, ifnull(A.AccountNum, '') AS [Account #] "
            "FROM (SELECT IDNum, HospNum, AdmDate, DcrDate, AccountNum FROM Patient_Data.tbPatient WHERE "
            "HospNum "
            "= ?1 UNION ALL SELECT IDNum, HospNum, AdmDate, DcrDate, AccountNum FROM "
            "Patient_Data.tbOutPatient "
            "WHERE HospNum = ?1) A LEFT JOIN Patient_Data.tbMaster M ON M.HospNum = A.HospNum "
            "ORDER BY A.AdmDate DESC"),
        {hospNum}, where);
}

// The admission's Form 1 with its member and employer; the member type as the list position,
// who received it as a name. No row without a Form 1.
db::Recordset Medic_GetForm1(db::Connection& c, const db::Params& args) {
    // Both joins are left joins, so a Form 1 is returned even when its member or the member's
    // employer is not on file; those columns are then null, or empty text where ifnull covers
    // them. The receiver has three outcomes: null when none was stored, the name when the
    // EmployeeID is found, and the stored ID itself when it is not.
    return c.query(
        QStringLiteral(
            "SELECT F.MemberNumber AS MemberNumber, ifnull(strftime('%m/%d/%Y', M.BirthDate), '') AS "
            "BirthDate, "
            "ifnull(M.MemberType, '') AS MemberType, M.LastName AS LastName, M.FirstName AS FirstName, "
            "M.MiddleName AS MiddleName, M.Street AS Street, M.Barangay AS Barangay, M.ZipCode AS ZipCode, "
            "M.EmployerNum AS EmployerNum, E.EmployerName AS [Employer Name], E.EmployerAddress AS [Employer "
            "Address], CASE WHEN F.Form1User IS NULL THEN NULL ELSE ifnull((SELECT trim(ifnull(U.FirstName, "
            "'') || ' ' || "
            "ifnull(U.LastName, '')) FROM Password.tbPasswordMaster U WHERE U.EmployeeID = F.Form1User), "
            "F.Form1User) END AS Form1User, "
            "ifnull(strftime('%m/%d/%Y', F.Form1date), '') AS Form1date "
            "FROM Medicare.tbMedForm1 F LEFT JOIN Medicare.tbMedMember M ON M.MemberNumber = F.MemberNumber "
            "LEFT JOIN Medicare.tbMedEmployer E ON E.EmployerNum = M.EmployerNum WHERE F.IDNum = ?"),
        {arg(args, 0)}, QStringLiteral("Medic_GetForm1"));
}

// Files or updates the admission's Form 1; who received it and when are set when it is first filed.
db::Recordset Medic_InsertUpdateForm1(db::Connection& c, const db::Params& args) {
    // The insert relies on IDNum being unique in tbMedForm1. On a second filing the conflict
    // branch changes MemberNumber alone, so the user passed in args 2 is ignored: a form received
    // by A for member 1 and saved again by B for member 2 ends up with member 2, receiver A and
    // the first date.
    c.execute(
        QStringLiteral("INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber, Form1User, Form1date) VALUES "
                       "(?, ?, ?, getdate()) ON CONFLICT (IDNum) DO UPDATE SET MemberNumber = "
                       "excluded.MemberNumber"),
        {arg(args, 0), arg(args, 1), arg(args, 2)}, QStringLiteral("Medic_InsertUpdateForm1"));
    // A procedure that just writes still has to give back a recordset to fit the registry's
    // signature, so it returns an empty one.
    return {};
}

// Keeps one relationship per admission, keyed by IDNum. In contrast to the Form 1 above, a
// repeated save overwrites both the member number and the relationship, so the last call wins.
db::Recordset Medic_SaveMemberRelationship(db::Connection& c, const db::Params& args) {
    c.execute(
        QStringLiteral("INSERT INTO Medicare.tbMedRelationship (IDNum, MemberNumber, Relationship) VALUES "
                       "(?, ?, ?) ON CONFLICT (IDNum) DO UPDATE SET MemberNumber = excluded.MemberNumber, "
                       "Relationship = excluded.Relationship"),
        {arg(args, 0), arg(args, 1), arg(args, 2)}, QStringLiteral("Medic_SaveMemberRelationship"));
    return {};
}

// Removes the row itself, together with who received the form and when, so filing the same
// admission again records a new receiver and date. The relationship row of the admission stays in
// tbMedRelationship. An admission without a Form 1 matches nothing and the delete does nothing.
db::Recordset Medic_DeleteForm1Entry(db::Connection& c, const db::Params& args) {
    c.execute(QStringLiteral("DELETE FROM Medicare.tbMedForm1 WHERE IDNum = ?"), {arg(args, 0)},
              QStringLiteral("Medic_DeleteForm1Entry"));
    return {};
}

// One confinement of a member in another hospital, under the member and its order number: the
// row stored under the pair is replaced, else one is added.
db::Recordset sp_PHIC_OtherHospital(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("sp_PHIC_OtherHospital");
    const QString member = arg(args, 0);
    // The order number is argument 7, in the middle of the amounts, which is why the list below
    // jumps from 6 to 8.
    const int order = db::argument(args, 7).toInt();
    // One list serves both statements, so its order is fixed by the SQL: the nine stored columns
    // first, then the member and the order number. Those last two are the WHERE keys of the UPDATE
    // and the last two columns of the INSERT. A new column has to go before them, at the same
    // place in the list and in both statements.
    const db::Params values{arg(args, 1),
                            arg(args, 2),
                            db::argument(args, 3).toDouble(),
                            db::argument(args, 4).toDouble(),
                            db::argument(args, 5).toDouble(),
                            db::argument(args, 6).toDouble(),
                            db::argument(args, 8).toDouble(),
                            db::argument(args, 9).toDouble(),
                            db::argument(args, 10).toDouble(),
                            member,
                            order};
    const long long updated =
        c.execute(QStringLiteral(
                      "UPDATE Medicare.tbPHICOtherHospital SET ConfinementPeriod = ?, HospitalName = ?, "
                      "RoomAndBoard = ?, Drugs = ?, Others = ?, ORFee = ?, PhysicianFee = ?, SurgeonFee = ?, "
                      "AnesFee = ? WHERE MemberNumber = ? AND OrderNum = ?"),
                  values, where);
    // The update's row count decides: 0 means that no row is stored under this member and order
    // number, so the same values are inserted.
    if (updated == 0)
        c.execute(QStringLiteral(
                      "INSERT INTO Medicare.tbPHICOtherHospital (ConfinementPeriod, HospitalName, "
                      "RoomAndBoard, Drugs, Others, ORFee, PhysicianFee, SurgeonFee, AnesFee, MemberNumber, "
                      "OrderNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  values, where);
    return {};
}

// Runs the statement that form1ListStatement() builds, so the procedure and any other user of that
// statement list the same rows in the same order.
db::Recordset Medic_SearchListWithPHIC(db::Connection& c, const db::Params& args) {
    const db::Statement s = form1ListStatement(arg(args, 0));
    return c.query(s.sql, s.params, s.where);
}

// Leaves a name that is already registered as it is, so the first registration wins and a repeated
// call of registerForm1Procedures() changes nothing.
void addOnce(db::ProcedureRegistry& registry, const char* name, db::ProcedureRegistry::Procedure procedure) {
    const QString qualified = QLatin1String(name);
    if (!registry.contains(qualified)) registry.add(qualified, std::move(procedure));
}

}  // namespace

// The registered names carry the database in front, and the patient search belongs to Patient_Data
// while the others belong to Medicare. These strings are what a caller asks for, so a C++ function
// can be renamed freely but its string cannot.
void registerForm1Procedures(db::ProcedureRegistry& registry) {
    addOnce(registry, "Medicare.Medic_GetForm1PatientInfo", Medic_GetForm1PatientInfo);
    addOnce(registry, "Patient_Data.proc_Bar_Search_Patient", proc_Bar_Search_Patient);
    addOnce(registry, "Medicare.Medic_GetForm1", Medic_GetForm1);
    addOnce(registry, "Medicare.Medic_InsertUpdateForm1", Medic_InsertUpdateForm1);
    addOnce(registry, "Medicare.Medic_SaveMemberRelationship", Medic_SaveMemberRelationship);
    addOnce(registry, "Medicare.Medic_DeleteForm1Entry", Medic_DeleteForm1Entry);
    addOnce(registry, "Medicare.sp_PHIC_OtherHospital", sp_PHIC_OtherHospital);
    addOnce(registry, "Medicare.Medic_SearchListWithPHIC", Medic_SearchListWithPHIC);
}

// Builds the statement without running it. An empty search lists all forms; otherwise the text
// must begin the admission or the member number, so "12" finds 1234 but not 3124. The %1 is filled
// in by arg(), which leaves %m, %d, %Y and the bare % of LIKE alone because no digit follows them.
// The hospital number behind the patient's name is sought in the in-patient stay, then the
// out-patient visit, then the claim header. F.IDNum settles the order of forms with the same date.
db::Statement form1ListStatement(const QString& search) {
    // Newest first through the index of the date received, so that the first rows come without
    // sorting every Form 1 on file.
    return {
        QStringLiteral(
            "SELECT F.MemberNumber AS [Member Number], F.IDNum AS [Adm. #], "
            "%1 AS [Patient Name], "
            "CASE WHEN M.MemberNumber IS NULL THEN '' ELSE trim(ifnull(M.LastName, '') || ', ' || "
            "ifnull(M.FirstName, '') || ' ' || ifnull(M.MiddleName, '')) END AS [Member Name], "
            "ifnull(strftime('%m/%d/%Y', F.Form1date), '') AS [Submitted Date], "
            "ifnull(F.CancelledRemarks, '') AS Remarks, ifnull(F.Cancelled, '0') AS Cancelled "
            "FROM Medicare.tbMedForm1 F LEFT JOIN Medicare.tbMedMember M ON M.MemberNumber = F.MemberNumber "
            "LEFT JOIN Medicare.tbMedPatient P ON P.IDNum = F.IDNum "
            "LEFT JOIN Patient_Data.tbPatient AI ON AI.IDNum = F.IDNum "
            "LEFT JOIN Patient_Data.tbOutPatient AO ON AO.IDNum = F.IDNum "
            "WHERE ?1 = '' OR F.IDNum LIKE ?1 || '%' OR F.MemberNumber LIKE ?1 || '%' "
            "ORDER BY F.Form1date DESC, F.IDNum")
            // A Form 1 may come before its claim header: the stay's patient then names it.
            .arg(shared::claimPatientNameSql(QStringLiteral("P"),
                                             QStringLiteral("coalesce(AI.HospNum, AO.HospNum, P.HospNum)"))),
        {search.trimmed()},
        QStringLiteral("Medic_SearchListWithPHIC")};
}

}  // namespace directfiling
