// The amounts the demo's case-rate claims were computed with, kept as the computation's save
// keeps them: each case rate's hospital share, worked out by the case-rate computation the window
// runs when the case rate is chosen, and stored as the window's amount box holds it. The
// in-patient save keeps them for a claim the hospital files; the out-patient save for every claim.
// A member's own in-patient claim keeps none: its statement and eClaims file price its case rates
// from the catalogue.

#include "DemoHospital.h"
#include "computation/CaseRateLists.h"
#include "computation/ComputationRules.h"
#include "computation/procedures.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ProcedureRegistry.h"
#include "shared/Format.h"

namespace demo {

void writeDemoCaseRateAmounts(db::Connection& conn) {
    const QString where = QStringLiteral("demo case-rate amounts");
    // The computation's procedures, run on the demo's connection without registering them on it.
    db::ProcedureRegistry registry;
    computation::registerProcedures(registry);
    const db::ProcedureRegistry::Procedure* caseRateComputation =
        registry.find(QStringLiteral("Medicare.Medic_CaseRateComputation"));
    if (!caseRateComputation)
        throw db::DbError(QStringLiteral("The demo has no procedure Medic_CaseRateComputation"));
    const db::Recordset claims = conn.query(
        QStringLiteral(
            "SELECT X.IDNum, ifnull(CAST(X.PackageID AS TEXT), '1'), ifnull(CAST(X.PackageIDSecondary AS "
            "TEXT), '1'), X.FirstMultiplier, X.SecondMultiplier FROM Medicare.tbMedActual X JOIN "
            "Medicare.tbMedPatient A ON A.IDNum = X.IDNum WHERE ifnull(X.PackageID, 1) NOT IN (0, 1, '') "
            "AND %1 >= (SELECT ACRFormsImplementationDate FROM Medicare.tbMedHospital LIMIT 1) "
            "AND (X.IDNum GLOB '*[Bb]' OR upper(trim(ifnull(X.isPTB, 'Y'))) <> 'N') ORDER BY X.rowid")
            .arg(db::claimAdmissionSql(QStringLiteral("A"))),
        {}, where);
    // A multiplier as the window loads it: none or 0 is once.
    const auto times = [](const db::Value& v) {
        const int m = static_cast<int>(v.toDouble());
        return m == 0 ? 1 : m;
    };
    for (int r = 0; r < claims.recordCount(); ++r) {
        // Each slot's amount box: its case rate computed alone, with its multiplier.
        const auto slotAmount = [&](int slot) {
            const db::Params args =
                slot == 0 ? db::Params{claims.at(r, 1), QStringLiteral("1"),
                                       QString::number(times(claims.at(r, 3))), QStringLiteral("1")}
                          : db::Params{QStringLiteral("1"), claims.at(r, 2), QStringLiteral("1"),
                                       QString::number(times(claims.at(r, 4)))};
            const QString shown = shared::plainNumber(
                computation::caserates::hospitalShareOf((*caseRateComputation)(conn, args)));
            return computation::cellAmount(shown);
        };
        conn.execute(
            QStringLiteral("UPDATE Medicare.tbMedActual SET FirstICDRVSAmount = ?, SecondICDRVSAmount = ? "
                           "WHERE IDNum = ?"),
            {slotAmount(0), slotAmount(1), claims.at(r, 0)}, where);
    }
}

}  // namespace demo
