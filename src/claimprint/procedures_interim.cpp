// A stand-in for the computation's deduction and fee totals, so that the claim form prints run
// on their own; it is registered only when the computation's own is not.
#include "platform/db/Connection.h"
#include "procedures.h"

namespace claimprint {

namespace {

// The insurer's total share and the doctors' insurer fees of a claim.
db::Recordset Medic_GetDeductionAndPF(db::Connection& c, const db::Params& args) {
    return c.query(
        QStringLiteral(
            "SELECT ifnull(a.MedRoomBoard, 0) + ifnull(a.MedDrug, 0) + ifnull(a.MedOthers, 0) + "
            "ifnull(a.MedOR, 0) AS TotalMedicare, "
            "ifnull((SELECT sum(MedicarePF) FROM Medicare.tbMedDoctors d WHERE d.IDNum = a.IDNum), 0) "
            "AS TotalPF FROM Medicare.tbMedActual a WHERE a.IDNum = ?"),
        {db::argument(args, 0)}, QStringLiteral("Medic_GetDeductionAndPF"));
}

}  // namespace

void registerClaimPrintInterimProcedures(db::ProcedureRegistry& registry) {
    const QString name = QStringLiteral("Medicare.Medic_GetDeductionAndPF");
    if (!registry.contains(name)) registry.add(name, Medic_GetDeductionAndPF);
}

}  // namespace claimprint
