#include "procedures.h"

#include "HospitalSettings.h"
#include "platform/db/Connection.h"

namespace shared {

namespace {

// The hospital's options row: the first settings row, its option columns in their fixed order.
db::Recordset Medic_ValidateHospitalInfo(db::Connection& c, const db::Params&) {
    return c.query(QStringLiteral("SELECT %1 FROM Medicare.tbMedHospital LIMIT 1")
                       .arg(hospitalOptionColumns().join(", ")),
                   {}, QStringLiteral("Medic_ValidateHospitalInfo"));
}

// The name an employee signs with: given name and surname as the employee file holds them.
db::Recordset Medic_GetUserName(db::Connection& c, const db::Params& args) {
    return c.query(
        QStringLiteral("SELECT trim(ifnull(FirstName, '') || ' ' || ifnull(LastName, '')) AS UserName "
                       "FROM Password.tbPasswordMaster WHERE EmployeeID = ?"),
        {args.empty() ? db::Value() : args[0]}, QStringLiteral("Medic_GetUserName"));
}

}  // namespace

void registerProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Medicare.Medic_ValidateHospitalInfo"), Medic_ValidateHospitalInfo);
    registry.add(QStringLiteral("Medicare.Medic_GetUserName"), Medic_GetUserName);
    registerClaimProcedures(registry);
    registerBillingProcedures(registry);
    registerPickProcedures(registry);
    registerAccountProcedures(registry);
    registerClaimListProcedures(registry);
}

}  // namespace shared
