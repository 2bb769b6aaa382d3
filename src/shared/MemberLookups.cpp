/*
 * Answers questions about a claim or patient, such as member type, relationship and days used,
 * with a database query for each call. Most functions return the answer and turn a missing row
 * into a default; LoadPatientRelationship instead puts what it finds into the shared program
 * state. The functions stand alone, except that GetConsumedDays first gets the member number from
 * GetForm1MemberNumber.
 */
#include "MemberLookups.h"

#include "AppContext.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/hospital/AdmissionNumber.h"

namespace shared {

// Type 1 is the default: it is returned when the claim has no row and when the stored type is 0,
// so callers never see 0.
short GetClaimMemberType(const QString& IdNum) {
    const db::Recordset rs = conn().call(QStringLiteral("Medicare..Medic_GetMemberType"), {IdNum});
    if (rs.isEmpty()) return 1;
    const auto type = rs[QStringLiteral("MemberType")].toShort();
    return type == 0 ? short(1) : type;
}

// The second half of the union yields rows only when the claim has no relationship row of its own.
// A row whose relationship is null still counts as its own and reads as empty text. When nothing
// is found the answer is false and app().state.Relationship keeps its earlier value, so check the
// result before using it.
bool LoadPatientRelationship(const QString& IdNum, const QString& HospNum) {
    // The claim's own relationship wins; without one, any relationship recorded for a member on
    // another admission of the same patient.
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT ifnull(Relationship, '') AS Relationship FROM Medicare.tbMedRelationship "
                       "WHERE IDNum = ?1 "
                       "UNION ALL "
                       "SELECT ifnull(F.Relationship, '') FROM Medicare.tbMedMember D "
                       "JOIN Medicare.tbMedRelationship F ON F.MemberNumber = D.MemberNumber "
                       "JOIN Patient_Data.tbPatient A ON A.IDNum = F.IDNum "
                       "WHERE A.HospNum = ?2 "
                       "AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedRelationship WHERE IDNum = ?1)"),
        {IdNum.trimmed(), HospNum.trimmed()}, QStringLiteral("LoadPatientRelationship"));
    if (rs.isEmpty()) return false;
    app().state.Relationship = rs[QStringLiteral("Relationship")].toText();
    return true;
}

// The form of the number decides which patient table is searched. The left join keeps a patient
// whose MedicareType has no match; Member is then null, is read as 0, and the answer is false, the
// same as for an unknown number.
bool IsPHICMemberPatient(const QString& IdNum) {
    const bool inPatient = hospital::isAdmissionNumber(IdNum);
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT ifnull(B.Member, 0) AS Member FROM Patient_Data.%1 A "
                       "LEFT JOIN Medicare.tbAdmPHICTable B ON A.MedicareType = B.PHICCode WHERE A.IDNum = ?")
            .arg(inPatient ? QStringLiteral("tbPatient") : QStringLiteral("tbOutPatient")),
        {IdNum}, QStringLiteral("IsPHICMemberPatient"));
    return !rs.isEmpty() && rs[QStringLiteral("Member")].toBool();
}

QString GetForm1MemberNumber(const QString& IdNum) {
    const db::Recordset rs = conn().query(
        QStringLiteral(
            "SELECT ifnull(MemberNumber, '') AS MemberNumber FROM Medicare.tbMedForm1 WHERE IDNum = ?"),
        {IdNum}, QStringLiteral("GetForm1MemberNumber"));
    return rs.isEmpty() ? QString() : rs[QStringLiteral("MemberNumber")].toText();
}

// The procedure needs the member number as well, so it is looked up first and is empty when the
// claim has no Form 1 row. A missing row or a null count gives "0", so the caller always has a
// number to show in those cases.
QString GetConsumedDays(const QString& HospNum, bool isMember, const QString& IdNum) {
    const QString memberNumber = GetForm1MemberNumber(IdNum);
    const db::Recordset rs =
        conn().call(QStringLiteral("Medicare..fn_GetConsumedDays"), {HospNum, isMember, memberNumber, IdNum});
    if (rs.isEmpty() || rs[QStringLiteral("Consumed")].isNull()) return QStringLiteral("0");
    return rs[QStringLiteral("Consumed")].toText();
}

// Both procedures take the same three arguments and return CountPeriod; the flag just selects
// which one counts. No row means 0 days.
short GetConfinementDaysUsed(const QString& HospNum, const QString& startDate, bool isOWWA,
                             const QString& computedIdNum) {
    const db::Recordset rs =
        conn().call(isOWWA ? QStringLiteral("Medicare..Medic_PatientCountConfinementNoticeOWWA")
                           : QStringLiteral("Medicare..Medic_PatientCountConfinementNotice"),
                    {HospNum, startDate, computedIdNum});
    return rs.isEmpty() ? short(0) : rs[QStringLiteral("CountPeriod")].toShort();
}

short GetMemberConfinementDaysUsed(const QString& MemberNumber, const QString& startDate) {
    const db::Recordset rs = conn().call(QStringLiteral("Medicare..Medic_MemberCountConfinementNotice"),
                                         {MemberNumber, startDate});
    return rs.isEmpty() ? short(0) : rs[QStringLiteral("CountPeriod")].toShort();
}

// Adds up the Period column of an account listing, leaving out claims of member type 3. Periods of
// 5, 4 and 2 where the second claim is type 3 give 7. A listing without a Period column gives 0.
// One query runs for every row, so the cost grows with the length of the listing.
int AccountDaysListed(const db::Recordset& account) {
    if (!account.hasColumn(QStringLiteral("Period"))) return 0;
    const int period = account.columnIndex(QStringLiteral("Period"));
    const int id = account.columnIndex(QStringLiteral("IDNum"));
    int days = 0;
    for (int r = 0; r < account.recordCount(); ++r) {
        // A purged claim is listed with the member type its purge kept.
        const db::Recordset type = conn().query(
            QStringLiteral("SELECT claimMemberType(MemberType) AS T FROM Medicare.tbMedPatient WHERE IDNum = ?1 "
                           "UNION ALL SELECT claimMemberType(MemberType) FROM Medicare.tbMedPurgedStay WHERE "
                           "IDNum = ?1 AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedPatient X WHERE X.IDNum = ?1)"),
            {account.at(r, id).toText()}, QStringLiteral("AccountDaysListed"));
        // A claim found in neither table has no type to exclude it, so its days are counted.
        if (!type.isEmpty() && type.at(0, 0).toText() == QLatin1String("3")) continue;
        days += account.at(r, period).toInt();
    }
    return days;
}

}  // namespace shared
