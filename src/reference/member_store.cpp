#include "member_store.h"

#include "platform/db/Connection.h"
#include "shared/AppContext.h"

namespace reference {

db::Recordset memberOrEmployerList(bool members, const QString& text) {
    return shared::app().db().call(members ? QStringLiteral("Medicare..Medic_MembersList")
                                           : QStringLiteral("Medicare..Medic_EmployersList"),
                                   {text});
}

long long deleteMemberOrEmployer(bool members, const QString& key) {
    return shared::app().db().execute(
        members ? QStringLiteral("DELETE FROM Medicare.tbMedMember WHERE MemberNumber = ?")
                : QStringLiteral("DELETE FROM Medicare.tbMedEmployer WHERE EmployerNum = ?"),
        {key}, QStringLiteral("frmDeleteMember.cmdDelete_Click"));
}

}  // namespace reference
