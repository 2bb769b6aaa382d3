// The amounts the demo's case-rate claims were computed with, kept as the computation's save
// keeps them: each case rate's hospital share, worked out by the case-rate computation the window
// runs when the case rate is chosen, and stored as the window's amount box holds it (0.00 for a
// slot without a case rate). The in-patient save keeps them for a claim the hospital files; the
// out-patient save for every claim.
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
#include "shared/CaseRateAmounts.h"
#include "shared/Format.h"
#include "shared/Money.h"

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
    // The choices every save of a case-rate window writes, on the case-rate claims the demo wrote
    // without them: the hospital claim (none on a direct filer's, whose window stores none), no
    // cataract, no case rate, once each, no code, no operation class, case type A (the window's
    // choice where none is stored) and, for a claim the hospital files, the late code of its mark.
    const bool allowLate = demoAllowsLateSubmission(conn, where);
    conn.execute(
        QStringLiteral(
            "UPDATE Medicare.tbMedActual AS X SET isPTB = CASE WHEN X.IDNum GLOB '*[Dd]' THEN isPTB ELSE "
            "ifnull(isPTB, 'Y') END, "
            "isCataract = ifnull(isCataract, 0), PackageID = ifnull(PackageID, 1), "
            "PackageIDSecondary = ifnull(PackageIDSecondary, 1), "
            "FirstMultiplier = ifnull(FirstMultiplier, 1), SecondMultiplier = ifnull(SecondMultiplier, 1), "
            "OperationType = ifnull(OperationType, ''), FirstICDRVS = ifnull(FirstICDRVS, ''), "
            "SecondICDRVS = ifnull(SecondICDRVS, ''), CaseType = ifnull(nullif(trim(CaseType), ''), 'O'), "
            "LateSubmission = CASE WHEN LateSubmission IS NOT NULL OR upper(trim(ifnull(isPTB, 'Y'))) = 'N' "
            "THEN LateSubmission WHEN EXISTS (SELECT 1 FROM Medicare.tbMedLateSubmission L WHERE L.IDNum = "
            "X.IDNum AND L.LateSubmission = 1) THEN ?1 ELSE ?2 END WHERE EXISTS (SELECT 1 FROM "
            "Medicare.tbMedPatient A WHERE A.IDNum = X.IDNum AND %1 >= (SELECT ACRFormsImplementationDate "
            "FROM Medicare.tbMedHospital LIMIT 1))")
            .arg(db::claimAdmissionSql(QStringLiteral("A"))),
        {computation::lateSubmissionCode(true, allowLate), computation::lateSubmissionCode(false, allowLate)},
        where);
    const db::Recordset claims = conn.query(
        QStringLiteral(
            "SELECT X.IDNum, ifnull(CAST(X.PackageID AS TEXT), '1'), ifnull(CAST(X.PackageIDSecondary AS "
            "TEXT), '1'), %2, %3 FROM Medicare.tbMedActual X JOIN "
            "Medicare.tbMedPatient A ON A.IDNum = X.IDNum WHERE %1 >= (SELECT ACRFormsImplementationDate "
            "FROM Medicare.tbMedHospital LIMIT 1) "
            "AND (X.IDNum GLOB '*[Bb]' OR upper(trim(ifnull(X.isPTB, 'Y'))) <> 'N') ORDER BY X.rowid")
            .arg(db::claimAdmissionSql(QStringLiteral("A")), shared::claimedMultiplierSql(QStringLiteral("X"), 0),
                 shared::claimedMultiplierSql(QStringLiteral("X"), 1)),
        {}, where);
    // A multiplier as the window loads it (the claim's repetition of a package that may repeat).
    const auto times = [](const db::Value& v) {
        const int m = static_cast<int>(v.toDouble());
        return m == 0 ? 1 : m;
    };
    for (int r = 0; r < claims.recordCount(); ++r) {
        // Each slot's amount box: its case rate computed alone, with its multiplier; none at all
        // without a first case rate, as the save keeps them.
        const QString first = claims.at(r, 1).toText().trimmed();
        const bool noCaseRate = first.isEmpty() || first == QLatin1String("0") || first == QLatin1String("1");
        const auto slotAmount = [&](int slot) {
            if (noCaseRate) return 0.0;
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

// The split case-rate rows the case-rate saves write beside a computation where the hospital
// splits its case rates, written by the same procedures from what the computation stores: the
// claim's shares and both case rates' amounts (for an in-patient claim the hospital files, and
// for every out-patient one), the case-rate choice, and each doctor's fee with the claim's fee
// total and each case rate's fee part.
void writeDemoSplitCaseRates(db::Connection& conn) {
    const QString where = QStringLiteral("demo split case rates");
    const db::Recordset option = conn.query(
        QStringLiteral("SELECT ifnull(isallowSplitCaserate, 0) FROM Medicare.tbMedHospital LIMIT 1"), {}, where);
    if (option.isEmpty() || !option.at(0, 0).toBool()) return;
    db::ProcedureRegistry registry;
    computation::registerProcedures(registry);
    const auto procedure = [&registry](const char* name) {
        const db::ProcedureRegistry::Procedure* p = registry.find(QString::fromLatin1(name));
        if (!p) throw db::DbError(QStringLiteral("The demo has no procedure %1").arg(QLatin1String(name)));
        return p;
    };
    const auto* saveShares = procedure("Medicare.Medic_SaveActualComputation_New_Package");
    const auto* saveFee = procedure("Medicare.Medic_SaveDoctorPF_Package");
    // Each slot's fee part as the window shows it: the case rate's fee part as the look-up lists it
    // (a second's percentage to the centavo, by the one split rule), times the slot's multiplier;
    // none without a case rate.
    const QString feePart = QStringLiteral(
        "ifnull((SELECT %1 FROM Medicare.tbMedPackage K WHERE K.Status = 1 AND K.isACR = 1 AND K.PackageID = "
        "X.%2), 0) * max(ifnull(X.%3, 1), 1)");
    const QString firstFee = feePart.arg(shared::caseRateFeeShareSql(QStringLiteral("K"), 0),
                                         QStringLiteral("PackageID"), QStringLiteral("FirstMultiplier"));
    const QString secondFee =
        feePart.arg(shared::caseRateFeeShareSql(QStringLiteral("K"), 1), QStringLiteral("PackageIDSecondary"),
                    QStringLiteral("SecondMultiplier"));
    const db::Recordset claims = conn.query(
        QStringLiteral(
            "SELECT X.IDNum, ifnull(X.HospNum, ''), X.HBRoomBoard, X.HBDrug, X.HBOthers, X.HBOR, X.MedRoomBoard, "
            "X.MedDrug, X.MedOthers, X.MedOR, X.PatRoomBoard, X.PatDrug, X.PatOthers, X.PatOR, "
            "ifnull(X.UserID, ''), ifnull(X.LateSubmission, ''), ifnull(X.PatientType, ''), ifnull(X.RUV, 0), "
            "ifnull(X.RVS, ''), ifnull(X.FirstICDRVSAmount, 0), ifnull(X.SecondICDRVSAmount, 0), "
            "X.IDNum GLOB '*[Bb]' OR upper(trim(ifnull(X.isPTB, 'Y'))) <> 'N', %2, %3 "
            "FROM Medicare.tbMedActual X JOIN Medicare.tbMedPatient A ON A.IDNum = X.IDNum WHERE %1 >= "
            "(SELECT ACRFormsImplementationDate FROM Medicare.tbMedHospital LIMIT 1) ORDER BY X.rowid")
            .arg(db::claimAdmissionSql(QStringLiteral("A")), firstFee, secondFee),
        {}, where);
    for (int r = 0; r < claims.recordCount(); ++r) {
        const db::Value idNum = claims.at(r, 0);
        if (claims.at(r, 21).toBool()) {
            db::Params args;
            for (int c = 0; c <= 20; ++c) args.push_back(claims.at(r, c));
            (*saveShares)(conn, args);
            conn.execute(
                QStringLiteral("UPDATE Medicare.tbMedActual_Package SET (PackageID, PackageIDSecondary, "
                               "FirstMultiplier, SecondMultiplier, FirstICDRVS, SecondICDRVS) = (SELECT "
                               "PackageID, PackageIDSecondary, FirstMultiplier, SecondMultiplier, FirstICDRVS, "
                               "SecondICDRVS FROM Medicare.tbMedActual X WHERE X.IDNum = ?1) WHERE IDNum = ?1"),
                {idNum}, where);
        }
        const db::Recordset doctors = conn.query(
            QStringLiteral("SELECT DocCode, MedicarePF, DocType, ActualPF, (SELECT ifnull(sum(MedicarePF), 0) "
                           "FROM Medicare.tbMedDoctors T WHERE T.IDNum = D.IDNum) FROM Medicare.tbMedDoctors D "
                           "WHERE D.IDNum = ? AND trim(ifnull(D.DocCode, '')) <> '' ORDER BY D.rowid"),
            {idNum}, where);
        for (int d = 0; d < doctors.recordCount(); ++d)
            (*saveFee)(conn, {idNum, doctors.at(d, 0), doctors.at(d, 1), claims.at(r, 14), doctors.at(d, 2),
                              doctors.at(d, 3), shared::roundMoney(doctors.at(d, 4).toDouble()), claims.at(r, 22),
                              claims.at(r, 23)});
    }
}

}  // namespace demo
