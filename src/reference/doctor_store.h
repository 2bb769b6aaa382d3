#pragma once

#include <QString>
#include <vector>

#include "platform/db/ClaimStamp.h"
#include "platform/db/Recordset.h"

namespace reference {

// The doctors of a claim with their amounts and order: Num, DoctorID, DoctorName, Amount,
// Medicare, Order, Extra.
db::Recordset claimDoctors(const QString& idNum);

// The type code of an order number ("1" to "12" give P, S, A, P2 ... A4); any other text gives
// an empty code.
QString doctorTypeOfOrder(const QString& order);

struct DoctorOrder {
    QString doctorCode;
    QString order;
};
// Stores every doctor's order as its type, all or none. A doctor whose order names no slot
// keeps the type it had. Refuses a claim changed or removed since the window loaded it (`loaded`),
// and takes `loaded` again once stored.
void saveDoctorOrders(const QString& idNum, const std::vector<DoctorOrder>& orders, db::ClaimStamp& loaded);

}  // namespace reference
