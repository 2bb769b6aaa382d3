// The insurer's shares of the demo's computed claims as the program's own computation and
// distribution save them: a case rate's hospital share spread over the charge categories in
// proportion to their bills, and each category's share spread over the claim's items in their
// order. The demo runs the program's procedures and rules for them, so that a clerk who opens
// such a claim and computes or distributes it again finds the same amounts.

#include <QHash>
#include <array>
#include <map>
#include <tuple>

#include "DemoHospital.h"
#include "adjustments/AllocationProcedures.h"
#include "adjustments/frmOverMedicationRules.h"
#include "adjustments/frmPHICAmountRules.h"
#include "computation/ComputationRules.h"
#include "computation/procedures.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/hospital/ClaimChargeSummary.h"
#include "shared/Money.h"

namespace demo {

namespace {

// The program's procedures, run on the demo's connection without registering them on it (a
// connection that already has them would refuse a second registration).
class ProgramProcedures {
  public:
    ProgramProcedures() {
        computation::registerProcedures(registry_);
        adjustments::registerAllocationAdjustmentProcedures(registry_);
    }
    db::Recordset call(db::Connection& conn, const char* name, const db::Params& args) const {
        const db::ProcedureRegistry::Procedure* p = registry_.find(QString::fromLatin1(name));
        if (!p)
            throw db::DbError(QStringLiteral("The demo has no procedure %1").arg(QString::fromLatin1(name)));
        return (*p)(conn, args);
    }

  private:
    db::ProcedureRegistry registry_;
};

// The doctors of a claim with a case rate ask the insurer for the case rate's professional-fee
// share at most: spread over them by their actual fees, as the hospital share is over the bill.
void spreadFees(db::Connection& conn, const QString& idNum, double fees) {
    const QString where = QStringLiteral("demo doctors' shares");
    const db::Recordset doctors = conn.query(
        QStringLiteral(
            "SELECT rowid, ifnull(ActualPF, 0) FROM Medicare.tbMedDoctors WHERE IDNum = ? ORDER BY rowid"),
        {idNum}, where);
    std::vector<double> actual;
    for (int d = 0; d < doctors.recordCount(); ++d) actual.push_back(doctors.at(d, 1).toDouble());
    const computation::SpreadResult spread =
        computation::spreadProportionally(actual, fees, computation::SpreadForm::HospitalShare);
    if (!spread.changed) return;
    for (int d = 0; d < doctors.recordCount(); ++d)
        conn.execute(
            QStringLiteral("UPDATE Medicare.tbMedDoctors SET MedicarePF = ? WHERE rowid = ?"),
            {computation::cellAmount(spread.medicare[static_cast<std::size_t>(d)]), doctors.at(d, 0)}, where);
}

}  // namespace

void writeComputedShares(db::Connection& conn) {
    const QString where = QStringLiteral("demo computed shares");
    const ProgramProcedures procedures;
    // The bill by category as the computation window reads it, on the demo's connection.
    hospital::ClaimChargeSummary bill([&conn]() -> db::Connection& { return conn; });
    const db::Recordset claims = conn.query(
        QStringLiteral("SELECT A.IDNum, ifnull(PackageID, 1), ifnull(PackageIDSecondary, 1), "
                       "ifnull(FirstMultiplier, 1), ifnull(SecondMultiplier, 1), ifnull(MedRoomBoard, 0), "
                       "ifnull(MedDrug, 0), ifnull(MedOthers, 0), ifnull(MedOR, 0), ifnull(UserID, ''), "
                       "ifnull(HBRoomBoard, 0), ifnull(HBDrug, 0), ifnull(HBOthers, 0), ifnull(HBOR, 0), "
                       "EXISTS (SELECT 1 FROM Patient_Data.tbOutPatient O WHERE O.IDNum = A.IDNum) "
                       "FROM Medicare.tbMedActual A ORDER BY A.rowid"),
        {}, where);
    // The hospital and professional-fee shares of each pair of case rates, as the window's
    // case-rate split asks for them.
    struct Shares {
        double hospital = 0;
        double fees = 0;
    };
    std::map<std::tuple<QString, QString, QString, QString>, Shares> shares;
    const auto sharesOf = [&](int r) {
        const auto key = std::make_tuple(claims.at(r, 1).toText(), claims.at(r, 2).toText(),
                                         claims.at(r, 3).toText(), claims.at(r, 4).toText());
        auto found = shares.find(key);
        if (found == shares.end()) {
            const db::Recordset rs =
                procedures.call(conn, "Medicare.Medic_CaseRateComputation",
                                {std::get<0>(key), std::get<1>(key), std::get<2>(key), std::get<3>(key)});
            const auto amount = [&rs](const char* column) {
                return rs.isEmpty() ? 0.0
                                    : computation::cellAmount(computation::gridAmount(
                                          rs[QString::fromLatin1(column)].toDouble()));
            };
            found = shares.emplace(key, Shares{amount("MedRoomBoard"), amount("PF")}).first;
        }
        return found->second;
    };
    for (int r = 0; r < claims.recordCount(); ++r) {
        const QString idNum = claims.at(r, 0).toText();
        const bool admission = !claims.at(r, 14).toBool();
        // A direct filer's claim has no bill of the hospital: its charges are the ones filed. An
        // out-patient visit has no room and board.
        const std::array<double, 4> stored = {claims.at(r, 10).toDouble(), claims.at(r, 11).toDouble(),
                                              claims.at(r, 12).toDouble(), claims.at(r, 13).toDouble()};
        std::array<double, 4> billed = stored;
        if (bill.Load(idNum, claims.at(r, 9).toText(), admission ? 1 : 2))
            billed = {admission ? bill.RoomAndBoard : 0.0, bill.Drugs, bill.Others, bill.OperatingRoom};
        const std::array<double, 4> computed = {claims.at(r, 5).toDouble(), claims.at(r, 6).toDouble(),
                                                claims.at(r, 7).toDouble(), claims.at(r, 8).toDouble()};
        std::array<double, 4> insurer = computed;
        if (claims.at(r, 1).toInt() > 1) {
            const int first = admission ? 0 : 1;
            const std::vector<double> bills(billed.begin() + first, billed.end());
            const computation::SpreadResult spread = computation::spreadProportionally(
                bills, sharesOf(r).hospital, computation::SpreadForm::HospitalShare);
            if (spread.changed)
                for (std::size_t k = 0; k < spread.medicare.size(); ++k)
                    insurer[first + k] = computation::cellAmount(spread.medicare[k]);
            spreadFees(conn, idNum, sharesOf(r).fees);
        }
        if (billed == stored && insurer == computed) continue;  // as stored already
        db::Params values;
        for (double b : billed) values.push_back(b);
        for (double m : insurer) values.push_back(m);
        for (int k = 0; k < 4; ++k) values.push_back(shared::roundMoney(billed[k] - insurer[k]));
        values.push_back(idNum);
        conn.execute(
            QStringLiteral("UPDATE Medicare.tbMedActual SET HBRoomBoard = ?, HBDrug = ?, HBOthers = ?, "
                           "HBOR = ?, MedRoomBoard = ?, MedDrug = ?, MedOthers = ?, MedOR = ?, "
                           "PatRoomBoard = ?, PatDrug = ?, PatOthers = ?, PatOR = ? WHERE IDNum = ?"),
            values, where);
        // What the save keeps beside: the claim's actual charges, and a credit memo's amounts.
        conn.execute(QStringLiteral("UPDATE Medicare.tbMedClaim SET ActualRoomBoard = ?, ActualDrug = ?, "
                                    "ActualOthers = ?, ActualOR = ? WHERE IDNum = ?"),
                     {billed[0], billed[1], billed[2], billed[3], idNum}, where);
        conn.execute(
            QStringLiteral("UPDATE Medicare.tbMedCM SET RoomBoard = ?, Drug = ?, Others = ?, OR_ = ? "
                           "WHERE IdNum = ?"),
            {insurer[0], insurer[1], insurer[2], insurer[3], idNum}, where);
    }
}

void distributeDemoShares(db::Connection& conn, const QStringList& idNums) {
    const QString where = QStringLiteral("demo distribution");
    const ProgramProcedures procedures;
    for (const QString& idNum : idNums) {
        const db::Recordset computed = conn.query(
            QStringLiteral("SELECT ifnull(MedDrug, 0), ifnull(MedOthers, 0), ifnull(MedOR, 0), UserID FROM "
                           "Medicare.tbMedActual WHERE IDNum = ?"),
            {idNum}, where);
        if (computed.isEmpty()) continue;
        adjustments::distribution::Pools pools;
        for (int k = 0; k < 3; ++k) pools[k] = shared::Money::fromPesos(computed.at(0, k).toDouble());
        // The items as the distribution window lists them, and its Distribute over them.
        const db::Recordset items =
            procedures.call(conn, "Medicare.Medic_GetCompensablePHIC", {idNum, "", "1"});
        std::vector<adjustments::distribution::Row> rows;
        for (int r = 0; r < items.recordCount(); ++r)
            rows.push_back({items.at(r, QStringLiteral("Position")).toText(),
                            adjustments::fixed2(items.at(r, QStringLiteral("Amount")).toDouble()),
                            QString()});
        adjustments::distribution::distribute(rows, pools);
        for (int r = 0; r < items.recordCount(); ++r)
            conn.execute(
                QStringLiteral("UPDATE Medicare.Medic_Compensable SET PHICAmount = ?, isDistribute = 1 "
                               "WHERE IDNum = ? AND Code = ? AND RevenueID = ? AND ifnull(RefNum, '') = ? "
                               "AND IsCompensable = 0"),
                {adjustments::cellNumber(rows[r].phic), idNum, items.at(r, QStringLiteral("Code")),
                 items.at(r, QStringLiteral("RevenueID")), items.at(r, QStringLiteral("RefNum"))},
                where);
        // The insurer's statement of account, rebuilt from the distributed items as Save does.
        procedures.call(conn, "Medicare.Medic_SavePHICSOANew", {idNum, computed.at(0, 3)});
    }
}

}  // namespace demo
