// The members of the demo's older claims, written as the claim entry writes a claim's member with
// the claim: the member under the claim's member number and type, here the patient himself (the
// older claims name no other member), with the patient's name, address, birth date, employer and
// hospital number, and the claim's relationship row naming him. One member has changed employer
// since his claim.

#include "DemoHospital.h"
#include "DemoMembers.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/hospital/ClaimRelationship.h"
#include "platform/hospital/ClaimTree.h"

namespace demo {

void changeDemoMember(db::Connection& conn, const QString& memberNumber, const QString& column,
                      const QString& value, const QString& where) {
    // The clerk's window shows the member as on file, and he changes one entry: the save writes that
    // entry and keeps the rest of the member as on file.
    if (column != QLatin1String("EmployerNum") && column != QLatin1String("Street"))
        throw db::DbError(QStringLiteral("The demo changes no member's %1.").arg(column));
    const QString onFile = conn.query(QStringLiteral("SELECT ifnull(%1, '') FROM Medicare.tbMedMember WHERE "
                                                     "MemberNumber = ?")
                                          .arg(column),
                                      {memberNumber}, where)
                               .at(0, 0)
                               .toText();
    hospital::MemberEntries shown;
    shown.MemberNumber = memberNumber;
    hospital::MemberEntries now = shown;
    QString hospital::MemberEntries::*entry =
        column == QLatin1String("EmployerNum") ? &hospital::MemberEntries::EmployerNumber : &hospital::MemberEntries::Street;
    shown.*entry = onFile;
    now.*entry = value;
    hospital::saveMemberChanges(conn, now, shown, {}, where);
}

void writeDemoClaimMembers(db::Connection& conn) {
    const QString where = QStringLiteral("demo claim members");
    // The claims whose member number names no member, in the order they were written.
    const QString orphans = QStringLiteral(
        "SELECT A.IDNum FROM Medicare.tbMedPatient A WHERE trim(ifnull(A.MemberNumber, '')) <> '' AND NOT "
        "EXISTS (SELECT 1 FROM Medicare.tbMedMember M WHERE M.MemberNumber = trim(A.MemberNumber))");
    // Their relationship rows, where they have none, as the claim's save writes one: the patient is
    // the member himself.
    const db::Recordset unrelated =
        conn.query(QStringLiteral("SELECT A.IDNum, A.MemberNumber FROM Medicare.tbMedPatient A WHERE A.IDNum IN (%1) "
                                  "AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedRelationship R WHERE R.IDNum = "
                                  "A.IDNum) ORDER BY A.rowid")
                       .arg(orphans),
                   {}, where);
    for (int r = 0; r < unrelated.recordCount(); ++r)
        hospital::saveRelationshipChanges(conn, unrelated.at(r, 0).toText(), unrelated.at(r, 1).toText(), QString(),
                                          QString(), std::nullopt, where);
    conn.execute(
        QStringLiteral(
            "INSERT OR IGNORE INTO Medicare.tbMedMember (MemberNumber, MemberType, LastName, FirstName, "
            "MiddleName, Street, Barangay, ZipCode, BirthDate, EmployerNum, HospNum) SELECT "
            "trim(A.MemberNumber), "
            "CAST(trim(A.MemberType) AS INTEGER), coalesce(A.LastName, PM.LastName), coalesce(A.FirstName, "
            "PM.FirstName), coalesce(A.MiddleName, PM.MiddleName), A.Street, A.Barangay, A.ZipCode, "
            "coalesce(A.BirthDate, PM.BirthDate), nullif(trim(ifnull(A.EmployerNum, '')), ''), A.HospNum "
            "FROM Medicare.tbMedPatient A LEFT JOIN Patient_Data.tbMaster PM ON PM.HospNum = A.HospNum "
            "WHERE A.IDNum IN (%1) ORDER BY A.rowid")
            .arg(orphans),
        {}, where);

    // A member who has changed employer since his claim (as his Form 1 would record): the claim
    // keeps the employer it was filed with, his record names the new one.
    const db::Recordset moved =
        conn.query(QStringLiteral("SELECT M.MemberNumber, (SELECT E.EmployerNum FROM Medicare.tbMedEmployer "
                                  "E WHERE E.EmployerNum <> "
                                  "M.EmployerNum ORDER BY E.EmployerNum LIMIT 1) FROM Medicare.tbMedPatient "
                                  "A JOIN Medicare.tbMedMember "
                                  "M ON M.MemberNumber = trim(A.MemberNumber) AND M.EmployerNum = "
                                  "trim(A.EmployerNum) ORDER BY A.IDNum "
                                  "LIMIT 1"),
                   {}, where);
    if (!moved.isEmpty() && !moved.at(0, 1).isNull())
        changeDemoMember(conn, moved.at(0, 0).toText(), QStringLiteral("EmployerNum"),
                         moved.at(0, 1).toText(), where);
}

}  // namespace demo
