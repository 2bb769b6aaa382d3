// The members of the demo's older claims, written as the claim entry writes a claim's member with
// the claim: the member under the claim's member number and type, here the patient himself (the
// older claims name no other member), with the patient's name, address, birth date, employer and
// hospital number, and the claim's relationship row naming him. One member has changed employer
// since his claim.

#include "DemoHospital.h"
#include "platform/db/Connection.h"

namespace demo {

void writeDemoClaimMembers(db::Connection& conn) {
    const QString where = QStringLiteral("demo claim members");
    // The claims whose member number names no member, in the order they were written.
    const QString orphans = QStringLiteral(
        "SELECT A.IDNum FROM Medicare.tbMedPatient A WHERE trim(ifnull(A.MemberNumber, '')) <> '' AND NOT "
        "EXISTS (SELECT 1 FROM Medicare.tbMedMember M WHERE M.MemberNumber = trim(A.MemberNumber))");
    conn.execute(QStringLiteral("INSERT OR IGNORE INTO Medicare.tbMedRelationship (IDNum, MemberNumber, "
                                "Relationship) SELECT A.IDNum, trim(A.MemberNumber), '' FROM "
                                "Medicare.tbMedPatient A WHERE A.IDNum IN (%1)")
                     .arg(orphans),
                 {}, where);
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
    conn.execute(
        QStringLiteral(
            "UPDATE Medicare.tbMedMember SET EmployerNum = (SELECT E.EmployerNum FROM Medicare.tbMedEmployer "
            "E "
            "WHERE E.EmployerNum <> tbMedMember.EmployerNum ORDER BY E.EmployerNum LIMIT 1) WHERE "
            "MemberNumber = "
            "(SELECT M.MemberNumber FROM Medicare.tbMedPatient A JOIN Medicare.tbMedMember M ON "
            "M.MemberNumber "
            "= trim(A.MemberNumber) AND M.EmployerNum = trim(A.EmployerNum) ORDER BY A.IDNum LIMIT 1)"),
        {}, where);
}

}  // namespace demo
