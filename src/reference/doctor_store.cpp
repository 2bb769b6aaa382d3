#include "doctor_store.h"

#include "platform/db/Connection.h"
#include "shared/AppContext.h"

namespace reference {

db::Recordset claimDoctors(const QString& idNum) {
    return shared::app().db().call(QStringLiteral("Medicare..Medic_GetDoctorType"), {idNum});
}

QString doctorTypeOfOrder(const QString& order) {
    static const char* const types[] = {"P", "S", "A", "P2", "S2", "A2", "P3", "S3", "A3", "P4", "S4", "A4"};
    for (int i = 0; i < 12; ++i)
        if (order == QString::number(i + 1)) return QString::fromLatin1(types[i]);
    return {};
}

void saveDoctorOrders(const QString& idNum, const std::vector<DoctorOrder>& orders, db::ClaimStamp& loaded) {
    db::Connection& c = shared::app().db();
    db::writeIfClaimUnchanged(c, loaded, [&] {
        for (const DoctorOrder& o : orders)
            c.call(QStringLiteral("Medicare..Medic_UpdateDoctorType"),
                   {idNum, o.doctorCode.trimmed(), doctorTypeOfOrder(o.order), o.order.trimmed()});
    });
}

}  // namespace reference
