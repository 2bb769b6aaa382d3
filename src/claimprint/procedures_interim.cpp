// Stand-ins for procedures that belong to the claim-entry and computation windows, so that the
// claim form prints run on their own. Each is registered only when no other is.
#include "platform/db/Connection.h"
#include "procedures.h"

namespace claimprint {

namespace {

const char* const kConfinementColumns[] = {
    "PatientDisposition", "isPatientReferred", "NameOfReferralHCI", "ReferralAddress", "ReferralReason",
    "AccomodationType", "isHemoProcedure", "isPDProcedure", "isRLINACProcedure", "isRCOBALTProcedure",
    "isBTProcedure", "isBrachyProcedure", "isChemoProcedure", "isSDProcedure", "HemoProcedureDates",
    "PDProcedureDates", "RLINACProcedureDates", "RCOBALTProcedureDates", "BTProcedureDates",
    "BrachyProcedureDates", "ChemoProcedureDates", "SDProcedureDates", "ZBPCode", "ABPackageDayZero",
    "ABPackageDayThree", "ABPackageDaySeven", "ABPackageRIG", "ABPackageOthers", "ENewbornCareIDON",
    "ENewbornCareEStSC", "ENewbornCareTCC", "ENewbornCareEP", "ENewbornCareWotN", "ENewbornCareVkA",
    "ENewbornCareBCGV", "ENewbornCareNsoMBfEBFI", "ENewbornCareHepaB", "TBDotsPackge", "NewbornCarePackge",
    "LaboratoryNumber", "MCPPackageFirst", "MCPPackageSecond", "MCPPackageThird", "MCPPackageFourth"};

// The claim's confinement information: without a confinement record, no row.
db::Recordset Medic_GetConfinementInfo(db::Connection&, const db::Params&) {
    db::Recordset rs;
    QStringList columns;
    for (const char* c : kConfinementColumns) columns << QLatin1String(c);
    rs.setColumns(columns);
    return rs;
}

// The print work tables of Parts III and IV are read straight from the claim: nothing to prepare.
db::Recordset noRows(db::Connection&, const db::Params&) { return {}; }

// The insurer's total share and the doctors' insurer fees of a claim.
db::Recordset Medic_GetDeductionAndPF(db::Connection& c, const db::Params& args) {
    return c.query(
        QStringLiteral("SELECT ifnull(a.MedRoomBoard, 0) + ifnull(a.MedDrug, 0) + ifnull(a.MedOthers, 0) + "
                       "ifnull(a.MedOR, 0) AS TotalMedicare, "
                       "ifnull((SELECT sum(MedicarePF) FROM Medicare.tbMedDoctors d WHERE d.IDNum = a.IDNum), 0) "
                       "AS TotalPF FROM Medicare.tbMedActual a WHERE a.IDNum = ?"),
        {db::argument(args, 0)}, QStringLiteral("Medic_GetDeductionAndPF"));
}

void addIfMissing(db::ProcedureRegistry& registry, const QString& name, db::ProcedureRegistry::Procedure p) {
    if (!registry.contains(name)) registry.add(name, std::move(p));
}

}  // namespace

void registerClaimPrintInterimProcedures(db::ProcedureRegistry& registry) {
    addIfMissing(registry, QStringLiteral("Medicare.Medic_GetConfinementInfo"), Medic_GetConfinementInfo);
    addIfMissing(registry, QStringLiteral("Medicare.Medic_CreateTempTable"), noRows);
    addIfMissing(registry, QStringLiteral("Medicare.Medic_AutoComputeCharges"), noRows);
    addIfMissing(registry, QStringLiteral("Medicare.Medic_AutoComputeChargesOP"), noRows);
    addIfMissing(registry, QStringLiteral("Medicare.Medic_GetDeductionAndPF"), Medic_GetDeductionAndPF);
}

}  // namespace claimprint
