// The members of the demo's older claims, written as the claim entry writes a claim's member with
// the claim: the member under the claim's member number and type, here the patient himself (the
// older claims name no other member), with the patient's name, address, birth date, employer and
// hospital number, and the claim's relationship row naming him.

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
}

}  // namespace demo
