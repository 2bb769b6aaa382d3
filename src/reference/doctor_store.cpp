/*
 * Reads a claim's doctors through a stored procedure and writes back their types, each order
 * number from 1 to 12 standing for one type code.
 */
#include "doctor_store.h"

#include "platform/db/Connection.h"
#include "shared/AppContext.h"

namespace reference {

db::Recordset claimDoctors(const QString& idNum) {
    return shared::app().db().call(QStringLiteral("Medicare..Medic_GetDoctorType"), {idNum});
}

QString doctorTypeOfOrder(const QString& order) {
    static const char* const types[] = {"P", "S", "A", "P2", "S2", "A2", "P3", "S3", "A3", "P4", "S4", "A4"};
    // Order "5" matches at i = 4 and gives S2. The match is on the exact text, so "05" or " 5"
    // gives the empty code.
    for (int i = 0; i < 12; ++i)
        if (order == QString::number(i + 1)) return QString::fromLatin1(types[i]);
    return {};
}

void saveDoctorOrders(const QString& idNum, const std::vector<DoctorOrder>& orders, db::ClaimStamp& loaded) {
    db::Connection& c = shared::app().db();
    // Only the types the orders change are written: an untouched save stores nothing.
    std::vector<const DoctorOrder*> changed;
    for (const DoctorOrder& o : orders) {
        const QString type = doctorTypeOfOrder(o.order);
        if (type.isEmpty()) continue;
        const db::Recordset stored =
            c.query(QStringLiteral("SELECT 1 FROM Medicare.tbMedDoctors WHERE IDNum = ? AND DocCode = ? AND "
                                   "ifnull(DocType, '') = ?"),
                    {idNum.trimmed(), o.doctorCode.trimmed(), type}, QStringLiteral("saveDoctorOrders"));
        // No row means this doctor isn't stored with this type, a null type included. The pointers
        // stay valid because orders outlives both loops.
        if (stored.isEmpty()) changed.push_back(&o);
    }
    // Returns before the claim check, so loaded stays as it was.
    if (changed.empty()) return;
    db::writeIfClaimUnchanged(c, loaded, [&] {
        for (const DoctorOrder* o : changed)
            c.call(QStringLiteral("Medicare..Medic_UpdateDoctorType"),
                   {idNum, o->doctorCode.trimmed(), doctorTypeOfOrder(o->order), o->order.trimmed()});
    });
}

}  // namespace reference
