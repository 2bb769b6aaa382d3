/*
 * Lists members or employers and deletes one only while no other record names it. What counts as
 * naming is held in two queries, one for members and one for employers, and both the refusal text
 * and the delete are built on them, so a further referring table is added in one place. The
 * refusal only explains: the delete makes the same test again itself, and its row count tells
 * whether anything was removed.
 */
#include "member_store.h"

#include "platform/db/Connection.h"
#include "shared/AppContext.h"

namespace reference {

namespace {

// Rows (one text each) naming the member (?1), in claim order.
const char* const memberNamers =
    "SELECT 'claim ' || trim(IDNum) FROM Medicare.tbMedPatient WHERE MemberNumber = ?1 "
    "UNION SELECT 'claim ' || trim(IDNum) FROM Medicare.tbMedRelationship WHERE MemberNumber = ?1 "
    "UNION SELECT 'Form 1 of ' || trim(IDNum) FROM Medicare.tbMedForm1 WHERE MemberNumber = ?1 "
    "UNION SELECT 'Form 1 other-hospital confinements' FROM Medicare.tbPHICOtherHospital "
    "WHERE MemberNumber = ?1";

// Rows naming the employer (?1).
const char* const employerNamers =
    "SELECT 'claim ' || trim(IDNum) FROM Medicare.tbMedPatient WHERE EmployerNum = ?1 "
    "UNION SELECT 'member ' || trim(MemberNumber) FROM Medicare.tbMedMember WHERE EmployerNum = ?1";

}  // namespace

// Both procedures stop at 1000 rows, so a short text may not bring every match.
db::Recordset memberOrEmployerList(bool members, const QString& text) {
    return shared::app().db().call(members ? QStringLiteral("Medicare..Medic_MembersList")
                                           : QStringLiteral("Medicare..Medic_EmployersList"),
                                   {text});
}

QStringList whatNamesMemberOrEmployer(bool members, const QString& key) {
    // UNION drops repeated texts: a claim found in both tbMedPatient and tbMedRelationship is
    // named once.
    const db::Recordset rs = shared::app().db().query(
        QStringLiteral("%1 ORDER BY 1").arg(QLatin1String(members ? memberNamers : employerNamers)), {key},
        QStringLiteral("frmDeleteMember - what names it"));
    QStringList out;
    for (int r = 0; r < rs.recordCount(); ++r) out << rs.at(r, 0).toText();
    return out;
}

QString deletionRefusal(bool members, const QString& key) {
    const QStringList names = whatNamesMemberOrEmployer(members, key);
    if (names.isEmpty()) return {};
    constexpr int shown = 10;
    QString list = names.mid(0, shown).join(QStringLiteral(", "));
    // With 12 names, the first ten are listed and " and 2 more" follows.
    if (names.size() > shown) list += QStringLiteral(" and %1 more").arg(names.size() - shown);
    return QStringLiteral("%1 %2 cannot be deleted: it is named by %3. Correct or delete those first.")
        .arg(members ? QStringLiteral("Member") : QStringLiteral("Employer"), key.trimmed(), list);
}

long long deleteMemberOrEmployer(bool members, const QString& key) {
    // The numbered ?1 stands in the outer test and in the inserted query alike, so the one key
    // bound serves both. It is compared as given; deletionRefusal trims it for the message only.
    return shared::app().db().execute(
        members
            ? QStringLiteral("DELETE FROM Medicare.tbMedMember WHERE MemberNumber = ?1 AND NOT EXISTS (%1)")
                  .arg(QLatin1String(memberNamers))
            : QStringLiteral("DELETE FROM Medicare.tbMedEmployer WHERE EmployerNum = ?1 AND NOT EXISTS (%1)")
                  .arg(QLatin1String(employerNamers)),
        {key}, QStringLiteral("frmDeleteMember.cmdDelete_Click"));
}

}  // namespace reference
