// The insurer's shares of the demo's computed claims as the program's own computation and
// distribution save them: a case rate's hospital share spread over the charge categories in
// proportion to their bills, and each category's share spread over the claim's items in their
// order. The demo runs the program's procedures and rules for them, so that a clerk who opens
// such a claim and computes or distributes it again finds the same amounts.

#include <QDate>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <optional>
#include <tuple>

#include "DemoHospital.h"
#include "adjustments/AllocationProcedures.h"
#include "adjustments/SlashingRules.h"
#include "adjustments/compensable_store.h"
#include "adjustments/frmOverMedicationRules.h"
#include "adjustments/frmPHICAmountRules.h"
#include "adjustments/phic_amount_store.h"
#include "adjustments/procedures.h"
#include "computation/ComputationRules.h"
#include "computation/ComputationSave.h"
#include "computation/GenerationProfile.h"
#include "computation/OutPatientSave.h"
#include "computation/computation_store.h"
#include "computation/procedures.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/ShownRows.h"
#include "platform/hospital/AdmissionNumber.h"
#include "platform/hospital/BillCategory.h"
#include "platform/hospital/ClaimChargeSummary.h"
#include "platform/hospital/MemberTypeTable.h"
#include "shared/BillingLookups.h"
#include "shared/CaseRateAmounts.h"
#include "shared/CompensableRows.h"
#include "shared/Format.h"
#include "shared/Money.h"
#include "shared/clsNewRates.h"
#include "shared/procedures.h"
#include "shell/DispatchRules.h"

namespace demo {

namespace {

// The program's procedures, run on the demo's connection without registering them on it (a
// connection that already has them would refuse a second registration).
class ProgramProcedures {
  public:
    ProgramProcedures() {
        shared::registerProcedures(registry_);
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

// A claim's credit memo stored by the computation's own store, by `user` on the connection's clock
// set to `at`; the computation's procedures are lent to the connection for the call where it lacks
// them, and its clock and procedures are given back afterwards.
void storeDemoCreditMemo(db::Connection& conn, const computation::ComputationChoices& memo, const QString& user,
                         const QDateTime& at, const QString& where) {
    const db::ProcedureRegistry procedures = conn.procedures();
    const db::Connection::Clock clock = conn.clock();
    const auto giveBack = [&] {
        conn.procedures() = procedures;
        conn.setClock(clock);
    };
    if (!conn.procedures().find(QStringLiteral("Medicare.Medic_SaveCM")))
        computation::registerProcedures(conn.procedures());
    conn.setClock([at] { return at; });
    try {
        computation::storeCreditMemo(conn, memo, user, where);
    } catch (...) {
        giveBack();
        throw;
    }
    giveBack();
}

computation::ComputationChoices demoCreditMemo(const QString& idNum, const QString& number,
                                               const std::array<double, 4>& amounts) {
    computation::ComputationChoices memo;
    memo.idNum = idNum;
    memo.creditMemo = true;
    memo.creditMemoNumber = number;
    for (std::size_t k = 0; k < 4; ++k) memo.creditMemoAmounts[k] = shared::roundMoney(amounts[k]);
    return memo;
}

// Whether the demo hospital is site ZQ, whose case-rate windows place each category's own amount.
bool demoAtZQ(db::Connection& conn, const QString& where) {
    return conn.query(QStringLiteral(
                          "SELECT trim(ifnull(ClientName, '')) FROM Patient_Data.tbHospitalInfo LIMIT 1"),
                      {}, where)
               .at(0, 0)
               .toText() == QLatin1String("ZQ");
}

// The doctors of a claim with a case rate ask the insurer for the case rates' professional-fee
// part at most, worked out by the computation's own rule and stored by its own save of a doctor's
// fee, which works his patient's fee out again beside it.
void spreadFees(db::Connection& conn, const QString& idNum, double fees) {
    const QString where = QStringLiteral("demo doctors' shares");
    const db::Recordset doctors = conn.query(
        QStringLiteral("SELECT D.DocCode, ifnull(D.DocType, ''), ifnull(D.ActualPF, 0), ifnull((SELECT "
                       "A.UserID FROM Medicare.tbMedActual A WHERE A.IDNum = D.IDNum), '') FROM "
                       "Medicare.tbMedDoctors D WHERE D.IDNum = ? AND trim(ifnull(D.DocCode, '')) <> '' "
                       "ORDER BY D.rowid"),
        {idNum}, where);
    std::vector<double> actual;
    for (int d = 0; d < doctors.recordCount(); ++d) actual.push_back(doctors.at(d, 2).toDouble());
    const std::vector<double> spread = computation::caseRateDoctorFees(actual, fees);
    for (int d = 0; d < doctors.recordCount(); ++d)
        saveDemoDoctorFees(conn, idNum, doctors.at(d, 0).toText(), doctors.at(d, 1).toText(),
                           doctors.at(d, 2).toDouble(), spread[static_cast<std::size_t>(d)],
                           doctors.at(d, 3).toText());
}

// The doctors' fees a credit memo confirmed on a case-rate claim takes: each doctor's share of the
// case rates' professional-fee part, as the fee grid showed it before the memo emptied it.
std::vector<computation::DoctorFeeRow> caseRateMemoFees(db::Connection& conn, const QString& idNum, double fees) {
    const db::Recordset doctors = conn.query(
        QStringLiteral("SELECT DocCode, ifnull(DocType, ''), ifnull(ActualPF, 0) FROM Medicare.tbMedDoctors WHERE "
                       "IDNum = ? AND trim(ifnull(DocCode, '')) <> '' ORDER BY rowid"),
        {idNum}, QStringLiteral("demo doctors' shares"));
    std::vector<double> actual;
    for (int d = 0; d < doctors.recordCount(); ++d) actual.push_back(doctors.at(d, 2).toDouble());
    const std::vector<double> spread = computation::caseRateDoctorFees(actual, fees);
    std::vector<computation::DoctorFeeRow> out;
    for (int d = 0; d < doctors.recordCount(); ++d)
        if (const double fee = shared::roundMoney(spread[static_cast<std::size_t>(d)]); fee != 0)
            out.push_back({doctors.at(d, 0).toText(), QString(), QString::number(fee, 'f', 2),
                           doctors.at(d, 1).toText()});
    return out;
}

// The doctors' fees a claim's stored credit memo records, as a reopened claim saves them again.
std::vector<computation::DoctorFeeRow> recordedMemoFees(db::Connection& conn, const QString& idNum) {
    const db::Recordset rs = conn.query(
        QStringLiteral("SELECT DoctorID, ifnull(DocType, ''), printf('%.2f', MedicarePF) FROM Medicare.tbMedCMDoctor "
                       "WHERE IdNum = ? ORDER BY rowid"),
        {idNum}, QStringLiteral("demo credit memo"));
    std::vector<computation::DoctorFeeRow> out;
    for (int r = 0; r < rs.recordCount(); ++r)
        out.push_back({rs.at(r, 0).toText(), QString(), rs.at(r, 2).toText(), rs.at(r, 1).toText()});
    return out;
}

}  // namespace

bool demoAllowsLateSubmission(db::Connection& conn, const QString& where) {
    return conn
        .query(QStringLiteral("SELECT ifnull(isAllowLateSubmission, 0) FROM Medicare.tbMedHospital LIMIT 1"), {},
               where)
        .at(0, 0)
        .toBool();
}

std::optional<std::vector<double>> caseRateRows(const std::vector<double>& bills, double hospital,
                                                const std::vector<double>& own, double unplaced,
                                                bool placed) {
    if (placed) {
        std::vector<double> rows = computation::placeCategoryShares(bills, own, unplaced);
        for (double& m : rows) m = shared::roundMoney(m);
        return rows;
    }
    const computation::SpreadResult spread =
        computation::spreadProportionally(bills, hospital, computation::SpreadForm::HospitalShare);
    if (!spread.changed) return std::nullopt;
    std::vector<double> rows;
    for (const auto& m : spread.medicare) rows.push_back(computation::cellAmount(m));
    return rows;
}

std::vector<double> demoCaseRateRows(db::Connection& conn, const std::vector<double>& bills,
                                     const db::Value& packageId) {
    const QString where = QStringLiteral("demo case-rate rows");
    const bool atZQ = demoAtZQ(conn, where);
    const db::Recordset rs = ProgramProcedures().call(
        conn, "Medicare.Medic_CaseRateComputation",
        {packageId.toText(), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")});
    const auto amount = [&rs](const char* column) {
        return rs.isEmpty() ? 0.0
                            : computation::cellAmount(
                                  computation::gridAmount(rs[QString::fromLatin1(column)].toDouble()));
    };
    const double billTotal = std::accumulate(bills.begin(), bills.end(), 0.0);
    return caseRateRows(bills, amount("MedRoomBoard"),
                        {amount("MedRoomBoard"), amount("MedDrugs"), amount("MedOthers"), amount("MedOR")},
                        0.0, atZQ && billTotal != 0)
        .value_or(bills);
}

void saveDemoDoctorFees(db::Connection& conn, const QString& idNum, const QString& code, const QString& type,
                        double actual, double insurer, const QString& user) {
    ProgramProcedures().call(conn, "Medicare.Medic_SaveDoctorPF", {idNum, code, insurer, user, type, actual});
}

void writeCaseRateDoctorFees(db::Connection& conn, const QString& idNum) {
    const db::Recordset part =
        conn.query(QStringLiteral("SELECT %1 FROM Medicare.tbMedActual A WHERE A.IDNum = ?")
                       .arg(shared::caseRateFeePartSql(QStringLiteral("A"))),
                   {idNum}, QStringLiteral("demo doctors' shares"));
    if (!part.isEmpty()) spreadFees(conn, idNum, part.at(0, 0).toDouble());
}

namespace {

// The hospital and professional-fee shares of each pair of case rates, as the window's case-rate
// split asks for them, worked out once a pair.
class CaseRateShares {
  public:
    struct Shares {
        double hospital = 0;
        double fees = 0;
        // The procedure's own split by category (room and board, drugs, others, O.R.), which
        // site ZQ's windows lay on the rows in place of the spread.
        std::array<double, 4> categories{};
    };
    // The claim's case rates: the first and second package and their multipliers.
    const Shares& of(db::Connection& conn, const db::Value& first, const db::Value& second,
                     const db::Value& firstTimes, const db::Value& secondTimes) {
        const auto key =
            std::make_tuple(first.toText(), second.toText(), firstTimes.toText(), secondTimes.toText());
        auto found = shares_.find(key);
        if (found == shares_.end()) {
            const db::Recordset rs =
                procedures_.call(conn, "Medicare.Medic_CaseRateComputation",
                                 {std::get<0>(key), std::get<1>(key), std::get<2>(key), std::get<3>(key)});
            const auto amount = [&rs](const char* column) {
                return rs.isEmpty() ? 0.0
                                    : computation::cellAmount(computation::gridAmount(
                                          rs[QString::fromLatin1(column)].toDouble()));
            };
            found = shares_
                        .emplace(key, Shares{amount("MedRoomBoard"),
                                             amount("PF"),
                                             {amount("MedRoomBoard"), amount("MedDrugs"), amount("MedOthers"),
                                              amount("MedOR")}})
                        .first;
        }
        return found->second;
    }

  private:
    ProgramProcedures procedures_;
    std::map<std::tuple<QString, QString, QString, QString>, Shares> shares_;
};

// The insurer's share of each category (room and board first) a claim's case rates give, spread
// over `basis` as the window spreads it; an out-patient visit has no room and board. `computed`
// where the spread changes nothing.
std::array<double, 4> caseRateInsurerShares(const CaseRateShares::Shares& shares, const std::array<double, 4>& basis,
                                            const std::array<double, 4>& computed, bool admission, bool atZQ) {
    const int first = admission ? 0 : 1;
    const std::vector<double> bills(basis.begin() + first, basis.end());
    const double billTotal = std::accumulate(bills.begin(), bills.end(), 0.0);
    const std::array<double, 4>& own = shares.categories;
    const std::optional<std::vector<double>> rows =
        caseRateRows(bills, shares.hospital, std::vector<double>(own.begin() + first, own.end()),
                     admission ? 0.0 : own[0], atZQ && billTotal != 0);
    std::array<double, 4> insurer = computed;
    if (rows)
        for (std::size_t k = 0; k < rows->size(); ++k) insurer[first + k] = (*rows)[k];
    return insurer;
}

// What the save keeps beside the shares of a claim computed again: its credit memo, saved again
// with the shares it now takes, under its number, by its clerk and on its day, beside the doctors'
// fees it took (those given, else those it records).
void keepCreditMemoAt(db::Connection& conn, const QString& idNum, const std::array<double, 4>& insurer,
                      const QString& where, const std::optional<std::vector<computation::DoctorFeeRow>>& fees = {}) {
    const db::Recordset memo = conn.query(
        QStringLiteral("SELECT ifnull(CMNumber, ''), ifnull(UserID, ''), CMDate FROM Medicare.tbMedCM WHERE IdNum = ?"),
        {idNum}, where);
    if (memo.isEmpty()) return;
    computation::ComputationChoices saved = demoCreditMemo(idNum, memo.at(0, 0).toText(), insurer);
    saved.creditMemoFees = fees ? *fees : recordedMemoFees(conn, idNum);
    storeDemoCreditMemo(conn, saved, memo.at(0, 1).toText(), memo.at(0, 2).toDateTime(), where);
}

}  // namespace

bool demoSiteMakesCreditMemos(const DemoOptions& options) {
    // Read as the program reads its site: the stored client name, trimmed, compared as written.
    return options.site.trimmed() == QLatin1String("ZURB");
}

void saveDemoCreditMemo(db::Connection& conn, const QString& idNum, const QString& number, const QString& user,
                        const QDateTime& at, const std::array<double, 4>& amounts) {
    storeDemoCreditMemo(conn, demoCreditMemo(idNum, number, amounts), user, at, QStringLiteral("demo credit memo"));
}

// The case rates are spread over the bill here: where the hospital slashes, they are spread again
// over what the slashing left eligible once the slashing is saved (writeDemoSlashingAsSaved).
void writeComputedShares(db::Connection& conn, bool creditedOnly) {
    const QString where = QStringLiteral("demo computed shares");
    const bool atZQ = demoAtZQ(conn, where);
    // The bill by category as the computation window reads it, on the demo's connection.
    hospital::ClaimChargeSummary bill([&conn]() -> db::Connection& { return conn; });
    const db::Recordset claims = conn.query(
        QStringLiteral("SELECT A.IDNum, ifnull(PackageID, 1), ifnull(PackageIDSecondary, 1), "
                       "%1, %2, ifnull(MedRoomBoard, 0), "
                       "ifnull(MedDrug, 0), ifnull(MedOthers, 0), ifnull(MedOR, 0), ifnull(UserID, ''), "
                       "ifnull(HBRoomBoard, 0), ifnull(HBDrug, 0), ifnull(HBOthers, 0), ifnull(HBOR, 0), "
                       "EXISTS (SELECT 1 FROM Patient_Data.tbOutPatient O WHERE O.IDNum = A.IDNum), "
                       "%3 AND ifnull((SELECT P.AdmDate FROM "
                       "Patient_Data.tbPatient P WHERE P.IDNum = A.IDNum), (SELECT O.AdmDate FROM "
                       "Patient_Data.tbOutPatient O WHERE O.IDNum = A.IDNum)) >= (SELECT "
                       "ACRFormsImplementationDate FROM Medicare.tbMedHospital LIMIT 1) "
                       "FROM Medicare.tbMedActual A ORDER BY A.rowid")
            .arg(shared::claimedMultiplierSql(QStringLiteral("A"), 0),
                 shared::claimedMultiplierSql(QStringLiteral("A"), 1), shared::claimCreditedSql(QStringLiteral("A"))),
        {}, where);
    CaseRateShares caseRates;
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
        // Stored to the centavo, as the computation's save stores every amount.
        for (double& b : billed) b = shared::roundMoney(b);
        const std::array<double, 4> computed = {claims.at(r, 5).toDouble(), claims.at(r, 6).toDouble(),
                                                claims.at(r, 7).toDouble(), claims.at(r, 8).toDouble()};
        // A memo stored after the claim's shares were written: the claim not yet stored as
        // credited still holds the shares the memo records.
        if (creditedOnly && (!claims.at(r, 15).toBool() || computed == std::array<double, 4>{})) continue;
        std::array<double, 4> insurer = computed;
        std::optional<double> fees;  // the case rates' professional-fee part
        if (claims.at(r, 1).toInt() > 1) {
            const CaseRateShares::Shares& shares =
                caseRates.of(conn, claims.at(r, 1), claims.at(r, 2), claims.at(r, 3), claims.at(r, 4));
            insurer = caseRateInsurerShares(shares, billed, computed, admission, atZQ);
            fees = shares.fees;
        }
        // A case-rate claim with a credit memo is stored as the confirmed memo's save stores it: the
        // memo records the shares, the insurer keeps none of them nor of the doctors' fees, and the
        // patient carries the whole bill.
        const bool credited = claims.at(r, 15).toBool();
        std::optional<std::vector<computation::DoctorFeeRow>> memoFees;
        if (fees && credited) memoFees = caseRateMemoFees(conn, idNum, *fees);
        if (fees) spreadFees(conn, idNum, credited ? 0.0 : *fees);
        const std::array<double, 4> kept = credited ? std::array<double, 4>{} : insurer;
        if (billed == stored && kept == computed) continue;  // as stored already
        db::Params values;
        for (double b : billed) values.push_back(b);
        for (double m : kept) values.push_back(m);
        for (int k = 0; k < 4; ++k) values.push_back(shared::roundMoney(billed[k] - kept[k]));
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
        keepCreditMemoAt(conn, idNum, insurer, where, memoFees);
        // Items distributed over the shares before follow them, and a statement of account built
        // from them is rebuilt, as the save does.
        if (adjustments::phic::keepDistributionWithinShares(
                conn, idNum, std::array<double, 3>{computed[1], computed[2], computed[3]},
                claims.at(r, 9).toText(), where) &&
            !conn.query(QStringLiteral("SELECT 1 FROM Medicare.tbMedSOA WHERE IDNum = ? LIMIT 1"), {idNum},
                        where)
                 .isEmpty())
            ProgramProcedures().call(conn, "Medicare.Medic_SavePHICSOANew", {idNum, claims.at(r, 9)});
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

namespace {

// The hospital's components (the member types' rates) find the demo's connection while it is
// written, and forget it afterwards.
class ComponentsOnDemo {
  public:
    explicit ComponentsOnDemo(db::Connection& conn) : conn_(conn) { hospital::OpenConnections::add(conn); }
    ~ComponentsOnDemo() { hospital::OpenConnections::remove(conn_); }
    ComponentsOnDemo(const ComponentsOnDemo&) = delete;
    ComponentsOnDemo& operator=(const ComponentsOnDemo&) = delete;

  private:
    db::Connection& conn_;
};

// One older claim as its computation window opens it: the bill and the eligible amounts of each
// category, the days, the case type, the member type, the date the rates are read at and the RUV.
struct OlderClaim {
    QString idNum;
    bool outPatient = false;
    bool firstGeneration = false;
    int option = 0;  // case type A to D as 0 to 3
    QString memberType;
    QDate admitted;
    int days = 0;
    QString ruv;
    std::array<QString, 4> bill, eligible;  // room and board, drugs, others, O.R.
};

// The rates of the case type as the window reads them into its ceilings; false when the window
// finds none and changes nothing.
bool olderCeilings(db::Connection& conn, const OlderClaim& c, hospital::MemberTypeTable& table,
                   computation::CeilingParams& p) {
    p.caseTypeChosen = true;
    p.band = c.option + 1;
    p.days = c.days;
    p.ruv = c.ruv;
    if (c.firstGeneration) {
        if (!table.Select(c.memberType)) return false;
        p.keepActualText = true;
        if (c.option == 3) {
            const auto d = computation::store::caseDRates(conn);
            if (d) std::tie(p.roomRate, p.drugRate, p.otherRate) = std::tuple((*d)[0], (*d)[1], (*d)[2]);
        } else {
            const hospital::MemberTypeRates& r = c.option == 0   ? table.OrdinaryRates()
                                                 : c.option == 1 ? table.IntensiveRates()
                                                                 : table.CatastrophicRates();
            p.roomRate = r.RoomRate;
            p.drugRate = r.DrugsCeiling;
            p.otherRate = r.LabCeiling;
        }
        p.orRatesCount = table.ORFeeBands().Count();
        p.orBandRate = p.band <= p.orRatesCount ? table.ORFeeBands().Item(p.band).Amount : 0.0;
        p.orRateByRuv = [&conn](const QString& ruv, const QString& type) {
            return shared::GetORRateByRUV(conn, ruv, type);
        };
        return true;
    }
    shared::clsNewRates rates(conn);
    QString memberType = c.memberType;
    const QString applied =
        shared::GetRatesAppliedDate(conn, shared::formatDate(c.admitted, QStringLiteral("MM/DD/YYYY")));
    if (!rates.LoadNewRates(computation::caseTypeOfOption(c.option).letter, memberType, applied))
        return false;
    p.roomRate = rates.RoomandBoardRates();
    p.drugRate = rates.DrugRates();
    p.otherRate = rates.OtherRates();
    p.orRatesCount = rates.ORRatesCount();
    p.orBandRate = rates.ORRates(p.band);
    p.orRateByRuv = [&conn, applied](const QString& ruv, const QString& band) {
        return shared::GetNewORRateByRUV(conn, ruv, band, applied);
    };
    return true;
}

// The insurer's share of each category that the claim's window computes afresh; nothing when the
// window finds no rates.
std::optional<std::array<double, 4>> olderShares(db::Connection& conn, const OlderClaim& c,
                                                 hospital::MemberTypeTable& table) {
    computation::CeilingParams p;
    if (!olderCeilings(conn, c, table, p)) return std::nullopt;
    std::vector<computation::ChargeRow> rows;
    const int first = c.outPatient ? 1 : 0;
    for (int k = first; k < 4; ++k) rows.push_back({k + 1, c.bill[k], QString(), QString(), c.eligible[k]});
    if (c.outPatient) {
        // The out-patient windows put the ceilings of drugs, others and the operating room in
        // first, then hold each to its eligible amount.
        const std::array<QString, 3> ceilings =
            c.firstGeneration
                ? std::array<QString, 3>{computation::gridAmount(p.drugRate), computation::gridAmount(p.otherRate),
                                         computation::gridAmount(p.orBandRate)}
                : std::array<QString, 3>{computation::gridAmount(p.drugRate), computation::gridAmount(p.otherRate),
                                         p.orRatesCount > 0
                                             ? [&] {
                                                   const QString rate = shared::GetNewORRateByRUV(
                                                       conn, c.ruv, QStringLiteral("1"),
                                                       shared::GetRatesAppliedDate(
                                                           conn, shared::formatDate(c.admitted, QStringLiteral("MM/DD/YYYY"))));
                                                   return rate.isEmpty() ? QString()
                                                                         : computation::gridAmount(
                                                                               computation::cellAmount(rate));
                                               }()
                                             : computation::gridAmount(p.orBandRate)};
        for (std::size_t k = 0; k < 3; ++k) rows[k].medicare = ceilings[k];
        computation::applyCeilings(rows, computation::CeilingParams{});
    } else {
        computation::applyCeilings(rows, p);
    }
    std::array<double, 4> shares{};
    for (const computation::ChargeRow& row : rows)
        shares[static_cast<std::size_t>(row.category - 1)] = computation::cellAmount(row.medicare);
    return shares;
}

// The shares the package of an older claim gives its categories as the window spreads it: the
// package's hospital share by the bill of each category (room and board, drugs, others, O.R.; an
// out-patient registration has no room and board), none above its bill; at ZQ the package's own
// amounts per category in place of the spread. No value where the window leaves the shares as
// they are (nothing billed, or no such package).
std::optional<std::array<double, 4>> olderPackageShares(db::Connection& conn, const QString& packageId,
                                                        const std::array<double, 4>& billed, bool outPatient,
                                                        bool atZQ) {
    const auto amounts = computation::store::packageAmounts(conn, packageId);
    if (!amounts) return std::nullopt;
    const std::size_t first = outPatient ? 1 : 0;
    std::vector<double> bills(billed.begin() + static_cast<std::ptrdiff_t>(first), billed.end());
    double total = 0;
    for (double b : bills) total += b;
    if (total == 0) return std::nullopt;
    std::array<double, 4> shares{};
    if (atZQ) {
        std::vector<double> fixed;
        for (std::size_t k = 0; k < 4; ++k)
            fixed.push_back(computation::cellAmount(computation::gridAmount(amounts->fixed[k])));
        // The out-patient side gives room and board's amount with the drugs'.
        if (outPatient) fixed = {fixed[0] + fixed[1], fixed[2], fixed[3]};
        const std::vector<double> placed = computation::placeCategoryShares(bills, fixed);
        for (std::size_t k = 0; k < placed.size(); ++k) shares[first + k] = shared::roundMoney(placed[k]);
        return shares;
    }
    const computation::SpreadResult spread = computation::spreadProportionally(
        bills, computation::cellAmount(computation::gridAmount(amounts->hospitalShare)),
        computation::SpreadForm::HospitalShare);
    if (!spread.changed) return std::nullopt;
    for (std::size_t k = 0; k < spread.medicare.size(); ++k)
        shares[first + k] = computation::cellAmount(spread.medicare[k]);
    return shares;
}

// Whether a clerk can sign in to this program: an employee of its department.
bool signsInHere(db::Connection& conn, const QString& employee) {
    return !conn.query(QStringLiteral("SELECT 1 FROM Password.tbPasswordMain WHERE EmployeeID = ? AND "
                                      "DepartmentID = '8'"),
                       {employee}, QStringLiteral("demo older computations"))
                .isEmpty();
}

// The older in-patient windows cap the insurer's fee of the surgeons and anaesthetists each time
// they come up, from the claim's automatic RVS and its units: a surgeon whose fee is below the
// units' amount is given his whole fee. A computation those windows saved holds its doctors' fees
// so capped, and its next opening finds them as stored.
void capOlderDoctorFees(db::Connection& conn, const ProgramProcedures& procedures, const QString& idNum,
                        bool firstGen, const QString& site) {
    const db::Recordset ruv = procedures.call(conn, "Medicare.Medic_GetAutomaticRUVPoint", {idNum});
    if (ruv.isEmpty()) return;
    const db::Value& unit = ruv.at(0, QStringLiteral("Unit"));
    const QString units = unit.isNull() ? QString() : QString::number(unit.toDouble(), 'g', 15);
    using computation::profiles::firstGeneration;
    using computation::profiles::secondGeneration;
    const computation::GenerationProfile profile = firstGen ? firstGeneration() : secondGeneration();
    const char* const unitFees =
        profile.capsAtEarlierUnitFees ? "Medicare.Medic_GetRVUPts" : "Medicare.Medic_GetNewRVUPts";
    const db::Recordset amount = procedures.call(conn, unitFees, {units});
    const double fee = amount.isEmpty() ? 0.0 : amount.at(0, QStringLiteral("Amount")).toDouble();
    const db::Recordset doctors = procedures.call(conn, "Medicare.Medic_GetDoctorPF", {idNum});
    std::vector<computation::FeeRow> rows;
    for (int d = 0; d < doctors.recordCount(); ++d)
        rows.push_back({doctors.at(d, QStringLiteral("DocType")).toText(),
                        doctors.at(d, QStringLiteral("DoctorName")).toText(),
                        doctors.at(d, QStringLiteral("Amount")).toText(),
                        doctors.at(d, QStringLiteral("Medicare")).toText()});
    const std::vector<computation::FeeRow> before = rows;
    computation::applyRuvFeeCaps(rows, fee, site,
                                 profile.anaesthetistOwnPool ? computation::AnaesthetistPool::Own
                                                             : computation::AnaesthetistPool::Surgeons);
    const QString user = conn.query(QStringLiteral("SELECT ifnull(UserID, '') FROM Medicare.tbMedActual "
                                                   "WHERE IDNum = ?"),
                                    {idNum}, QStringLiteral("demo older doctors' fees"))
                             .at(0, 0)
                             .toText();
    for (std::size_t d = 0; d < rows.size(); ++d)
        if (computation::cellAmount(rows[d].medicare) != computation::cellAmount(before[d].medicare))
            procedures.call(conn, "Medicare.Medic_SaveDoctorPF",
                            {idNum, doctors.at(static_cast<int>(d), QStringLiteral("DoctorID")),
                             rows[d].medicare, user, rows[d].type, rows[d].actual});
}

}  // namespace

void writeOlderDoctorFeesAsCapped(db::Connection& conn) {
    const QString where = QStringLiteral("demo older doctors' fees");
    const ProgramProcedures procedures;
    const QString site = conn.query(QStringLiteral("SELECT trim(ifnull(ClientName, '')) FROM "
                                                   "Patient_Data.tbHospitalInfo LIMIT 1"),
                                    {}, where)
                             .at(0, 0)
                             .toText();
    const QDate caseRates =
        conn.query(QStringLiteral("SELECT ACRFormsImplementationDate FROM Medicare.tbMedHospital LIMIT 1"),
                   {}, where)
            .at(0, 0)
            .toDateTime()
            .date();
    const db::Recordset claims = conn.query(
        QStringLiteral("SELECT A.IDNum, P.AdmDate FROM Medicare.tbMedActual A JOIN Patient_Data.tbPatient "
                       "P ON P.IDNum = A.IDNum WHERE EXISTS (SELECT 1 FROM Medicare.tbMedDoctors D WHERE "
                       "D.IDNum = A.IDNum) ORDER BY A.rowid"),
        {}, where);
    for (int r = 0; r < claims.recordCount(); ++r) {
        const auto generation =
            shell::rules::computationGeneration(claims.at(r, 1).toDateTime().date(), caseRates);
        if (!generation || *generation == shell::rules::Generation::CaseRate) continue;
        capOlderDoctorFees(conn, procedures, claims.at(r, 0).toText(),
                           *generation == shell::rules::Generation::First, site);
    }
}

void writeOlderComputedShares(db::Connection& conn) {
    const QString where = QStringLiteral("demo older computations");
    const ProgramProcedures procedures;
    const ComponentsOnDemo components(conn);
    hospital::MemberTypeTable table;
    table.Connect(conn.connectionString());
    hospital::ClaimChargeSummary bill([&conn]() -> db::Connection& { return conn; });
    const QDate caseRates =
        conn.query(QStringLiteral("SELECT ACRFormsImplementationDate FROM Medicare.tbMedHospital LIMIT 1"),
                   {}, where)
            .at(0, 0)
            .toDateTime()
            .date();
    const QDateTime benefits =
        conn.query(QStringLiteral("SELECT BenefitsImplementationDate FROM Medicare.tbMedHospital LIMIT 1"),
                   {}, where)
            .at(0, 0)
            .toDateTime();
    // An older out-patient claim was computed after its clerk's slashing: every line of the
    // categories stayed eligible where the demo wrote no slashing of its own.
    conn.execute(
        QStringLiteral(
            "INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, "
            "isDistribute, "
            "Amount, UserID, RefNum) SELECT B.IDNum, B.RevenueID, B.ItemID, %1, 0, 0, B.Amount, A.UserID, "
            "B.RefNum FROM Medicare.tbMedActual A JOIN Patient_Data.tbOutPatient O ON O.IDNum = A.IDNum "
            "JOIN Billing.tbBillOPDailyOut B ON B.IDNum = A.IDNum JOIN Build_File.tbcoRevenueCode R ON "
            "R.RevenueID = B.RevenueID WHERE date(O.AdmDate) < ? AND ifnull(A.PackageID, 1) <= 1 AND (%1) IS "
            "NOT "
            "NULL AND B.Amount > 0 AND NOT EXISTS (SELECT 1 FROM Medicare.Medic_Compensable M WHERE M.IDNum "
            "= "
            "A.IDNum) ORDER BY B.rowid")
            .arg(hospital::billCategoryOfCentreSql()),
        {caseRates.toString(QStringLiteral("yyyy-MM-dd"))}, where);
    const bool slashes =
        conn.query(QStringLiteral("SELECT ifnull(isAllowSlashing, 0) FROM Medicare.tbMedHospital LIMIT 1"),
                   {}, where)
            .at(0, 0)
            .toBool();
    const bool atZQ = demoAtZQ(conn, where);
    // The older computed claims: the ones a clerk computes from the rates, and the ones under a
    // package, whose share the window spreads. A claim of the case-rate generation that holds no
    // case rate is computed from the rates too, as its window computes it.
    const db::Recordset claims = conn.query(
        QStringLiteral("SELECT A.IDNum, ifnull(A.UserID, ''), ifnull(A.CaseType, 'O'), ifnull(A.RUV, 0), "
                       "coalesce(P.AdmDate, O.AdmDate), P.DcrDate, P.IDNum IS NULL, ifnull(A.PackageID, 1) "
                       "FROM Medicare.tbMedActual A LEFT JOIN Patient_Data.tbPatient P ON P.IDNum = A.IDNum "
                       "LEFT JOIN Patient_Data.tbOutPatient O ON O.IDNum = A.IDNum "
                       "WHERE coalesce(P.AdmDate, O.AdmDate) IS NOT NULL "
                       "AND substr(A.IDNum, -1) <> 'D' ORDER BY A.rowid"),
        {}, where);
    QStringList recomputed;
    for (int r = 0; r < claims.recordCount(); ++r) {
        OlderClaim c;
        c.idNum = claims.at(r, 0).toText();
        c.admitted = claims.at(r, 4).toDateTime().date();
        const auto generation = shell::rules::computationGeneration(c.admitted, caseRates);
        if (!generation) continue;
        c.firstGeneration = *generation == shell::rules::Generation::First;
        c.outPatient = claims.at(r, 6).toBool();
        const QString package = claims.at(r, 7).toText().trimmed();
        if (package.toInt() > 1 && c.firstGeneration) continue;  // the first generation has no packages
        // A case rate's share is spread by writeComputedShares.
        const bool caseRateGeneration = *generation == shell::rules::Generation::CaseRate;
        if (package.toInt() > 1 && caseRateGeneration) continue;
        // A package spreads its share only over a claim admitted after the benefits date (at ZQ
        // always): elsewhere before it the window works the shares out from the rates, as without
        // one.
        const bool packaged =
            package.toInt() > 1 && computation::packageSpreadOverClaim(c.admitted, benefits, atZQ);
        // A computation is saved by a clerk who uses this program: his own items are the eligible
        // ones his window reads, so he can open the claim and find them.
        QString user = claims.at(r, 1).toText();
        if (!signsInHere(conn, user)) {
            user = QStringLiteral("CLERK1");
            // His slashing is the one the claim's computation stands on, as his own save would store.
            conn.execute(QStringLiteral("UPDATE Medicare.tbMedActual SET UserID = ?, SlashingUserID = NULL WHERE "
                                        "IDNum = ?"),
                         {user, c.idNum}, where);
            conn.execute(QStringLiteral("UPDATE Medicare.tbMedComputedLog SET UserID = ? WHERE IDNum = ?"),
                         {user, c.idNum}, where);
        }
        // The saver's own slashing is what his window found eligible; the demo's older claims were
        // slashed by the billing clerk, so a claim another clerk saved takes those items over.
        conn.execute(
            QStringLiteral("UPDATE Medicare.Medic_Compensable SET UserID = ?1 WHERE IDNum = ?2 AND "
                           "NOT EXISTS (SELECT 1 FROM Medicare.Medic_Compensable M WHERE M.IDNum = ?2 "
                           "AND M.UserID = ?1)"),
            {user, c.idNum}, where);
        const QString letter = claims.at(r, 2).toText().trimmed();
        c.option = std::max(0, static_cast<int>(QStringLiteral("OICD").indexOf(letter.left(1))));
        const db::Recordset type = procedures.call(conn, "Medicare.Medic_GetMemberType", {c.idNum});
        const int memberType = type.isEmpty() ? 0 : type.at(0, QStringLiteral("MemberType")).toInt();
        c.memberType = QString::number(memberType == 0 ? 1 : memberType);
        if (!c.outPatient) {
            const QDate discharged = claims.at(r, 5).toDateTime().date();
            c.days = computation::confinementDays(c.admitted, discharged.isValid() ? discharged : c.admitted);
        }
        const double ruv = claims.at(r, 3).toDouble();
        c.ruv = ruv == 0 ? QString() : shared::formatNumber(ruv, QStringLiteral("#########")).trimmed();
        if (!bill.Load(c.idNum, user, c.outPatient ? 2 : 1)) continue;
        const double billed[] = {c.outPatient ? 0.0 : bill.RoomAndBoard, bill.Drugs, bill.Others,
                                 bill.OperatingRoom};
        for (int k = 0; k < 4; ++k) {
            c.bill[static_cast<std::size_t>(k)] =
                shared::formatNumber(billed[k], QStringLiteral("########0.00"));
            const std::optional<double> eligible =
                computation::store::eligibleAfterSlashing(conn, c.idNum, QString::number(k + 1), user);
            // A case-rate claim's clerk slashes it with every line eligible where the demo cut none
            // (writeDemoSlashingAsSaved): its whole bill is eligible.
            c.eligible[static_cast<std::size_t>(k)] =
                eligible     ? computation::gridAmount(*eligible)
                : caseRateGeneration ? c.bill[static_cast<std::size_t>(k)]
                                     : QString();
        }
        const std::array<double, 4> billedAmounts = {billed[0], billed[1], billed[2], billed[3]};
        auto insurer = packaged ? olderPackageShares(conn, package, billedAmounts, c.outPatient, atZQ)
                                : olderShares(conn, c, table);
        if (!insurer) continue;
        // Where the hospital slashes, the window saves a package's spread once the slashing held
        // its drugs and others to the lower of the case type's ceiling and what the clerk's items
        // leave eligible.
        if (packaged && slashes) {
            computation::CeilingParams p;
            const bool ceilings = olderCeilings(conn, c, table, p);
            const double ceiling[] = {p.drugRate, p.otherRate};
            for (std::size_t k : {std::size_t{1}, std::size_t{2}}) {
                double limit = computation::cellAmount(c.eligible[k]);
                if (ceilings) limit = std::min(limit, ceiling[k - 1]);
                (*insurer)[k] = std::min((*insurer)[k], limit);
            }
        }
        // A second-generation claim with a credit memo is stored as the confirmed memo's save stores
        // it: the memo records the shares, the insurer keeps none of them and the patient carries
        // the whole bill.
        const bool credited =
            !c.firstGeneration &&
            !conn.query(QStringLiteral("SELECT 1 FROM Medicare.tbMedCM WHERE IdNum = ? AND "
                                       "trim(ifnull(CMNumber, '')) <> ''"),
                        {c.idNum}, where)
                 .isEmpty();
        const std::array<double, 4> kept = credited ? std::array<double, 4>{} : *insurer;
        db::Params values;
        for (int k = 0; k < 4; ++k)
            values.push_back(computation::cellAmount(c.bill[static_cast<std::size_t>(k)]));
        for (double m : kept) values.push_back(shared::roundMoney(m));
        for (int k = 0; k < 4; ++k)
            values.push_back(shared::roundMoney(computation::cellAmount(c.bill[static_cast<std::size_t>(k)]) -
                                                kept[static_cast<std::size_t>(k)]));
        values.push_back(c.idNum);
        conn.execute(
            QStringLiteral("UPDATE Medicare.tbMedActual SET HBRoomBoard = ?, HBDrug = ?, HBOthers = ?, "
                           "HBOR = ?, MedRoomBoard = ?, MedDrug = ?, MedOthers = ?, MedOR = ?, "
                           "PatRoomBoard = ?, PatDrug = ?, PatOthers = ?, PatOR = ? WHERE IDNum = ?"),
            values, where);
        keepCreditMemoAt(conn, c.idNum, *insurer, where);
        recomputed << c.idNum;
    }
    // A claim whose shares were spread over its items is spread again from the shares computed.
    QStringList distributed;
    for (const QString& idNum : std::as_const(recomputed))
        if (!conn.query(QStringLiteral("SELECT 1 FROM Medicare.Medic_Compensable WHERE IDNum = ? AND "
                                       "isDistribute = 1 LIMIT 1"),
                        {idNum}, where)
                 .isEmpty())
            distributed << idNum;
    distributeDemoShares(conn, distributed);
}

namespace {

// Whether the computed claim aliased A is an out-patient registration, of any generation.
QString outPatientClaimSql() {
    return QStringLiteral(
        "(A.IDNum GLOB '*[^0-9]' AND EXISTS (SELECT 1 FROM Patient_Data.tbOutPatient O WHERE O.IDNum = "
        "A.IDNum))");
}

// A case-rate claim (admitted once the case-rate forms began) of a hospital that slashes, once its
// slashing is saved, stored as its window computes it: its case rates spread over what the
// computing clerk's slashing left eligible of each category (the bill of one the slashing did not
// reach), written by the computation's save (the one that keeps the claim's late code and kind)
// on the day it was computed, and spread again over its items where its shares were distributed;
// the bill's insurer share follows, as the save posts it.
void spreadCaseRatesOverEligible(db::Connection& conn, const ProgramProcedures& procedures,
                                 CaseRateShares& caseRates, const QString& idNum, bool atZQ,
                                 const QString& where) {
    const db::Recordset rs = conn.query(
        QStringLiteral(
            "SELECT ifnull(A.PackageID, 1), ifnull(A.PackageIDSecondary, 1), %2, "
            "%3, ifnull(A.HBRoomBoard, 0), ifnull(A.HBDrug, 0), "
            "ifnull(A.HBOthers, 0), ifnull(A.HBOR, 0), ifnull(A.MedRoomBoard, 0), ifnull(A.MedDrug, 0), "
            "ifnull(A.MedOthers, 0), ifnull(A.MedOR, 0), ifnull(A.HospNum, ''), ifnull(A.UserID, ''), "
            "ifnull(A.RUV, 0), ifnull(A.RVS, ''), A.ComputedDate, "
            "EXISTS (SELECT 1 FROM Patient_Data.tbOutPatient O WHERE O.IDNum = A.IDNum), %4 "
            "FROM Medicare.tbMedActual A JOIN Medicare.tbMedPatient P ON P.IDNum = A.IDNum WHERE A.IDNum = ? "
            "AND %1 >= (SELECT ACRFormsImplementationDate FROM Medicare.tbMedHospital LIMIT 1)")
            .arg(db::claimAdmissionSql(QStringLiteral("P")), shared::claimedMultiplierSql(QStringLiteral("A"), 0),
                 shared::claimedMultiplierSql(QStringLiteral("A"), 1), shared::claimCreditedSql(QStringLiteral("A"))),
        {idNum}, where);
    if (rs.isEmpty() || rs.at(0, 0).toInt() <= 1) return;
    const QString user = rs.at(0, 13).toText();
    std::array<double, 4> billed{}, computed{}, eligible{};
    for (std::size_t k = 0; k < 4; ++k) {
        billed[k] = rs.at(0, 4 + static_cast<int>(k)).toDouble();
        computed[k] = rs.at(0, 8 + static_cast<int>(k)).toDouble();
        eligible[k] = computation::store::eligibleAfterSlashing(conn, idNum, QString::number(k + 1), user)
                          .value_or(billed[k]);
    }
    const std::array<double, 4> insurer =
        caseRateInsurerShares(caseRates.of(conn, rs.at(0, 0), rs.at(0, 1), rs.at(0, 2), rs.at(0, 3)), eligible,
                              computed, !rs.at(0, 17).toBool(), atZQ);
    if (insurer == computed) return;
    // A credited claim keeps shares of nothing: its memo records what the case rates now give.
    if (rs.at(0, 18).toBool()) {
        keepCreditMemoAt(conn, idNum, insurer, where);
        return;
    }
    db::Params args{idNum, rs.at(0, 12)};
    for (double b : billed) args.push_back(b);
    for (double m : insurer) args.push_back(m);
    for (std::size_t k = 0; k < 4; ++k) args.push_back(shared::roundMoney(billed[k] - insurer[k]));
    args.insert(args.end(), {user, rs.at(0, 14), rs.at(0, 15)});
    procedures.call(conn, "Medicare.Medic_SaveActualComputationNew", args);
    conn.execute(QStringLiteral("UPDATE Medicare.tbMedActual SET ComputedDate = ? WHERE IDNum = ?"),
                 {rs.at(0, 16), idNum}, where);
    keepCreditMemoAt(conn, idNum, insurer, where);
    shared::PostInsurerShareToBill(conn, idNum);  // as the save ends
    if (!conn.query(QStringLiteral("SELECT 1 FROM Medicare.Medic_Compensable WHERE IDNum = ? AND isDistribute = 1 "
                                   "LIMIT 1"),
                    {idNum}, where)
             .isEmpty())
        distributeDemoShares(conn, {idNum});
}

// The lines of a claim's slashing as the demo left them, by bill line (code|revenue|reference):
// those cut (in the copy where it holds the line, else in the items) and those held at all. One
// clerk's where `user` is given, the whole claim's otherwise (the design with one copy per claim).
struct DemoCuts {
    QSet<QString> chosen, held;
};
DemoCuts demoCuts(db::Connection& conn, const QString& idNum, const QString& user, const QString& where) {
    const QString ofUser = user.isEmpty() ? QString() : QStringLiteral(" AND K.UserID = ?2");
    const QString itemOfUser = user.isEmpty() ? QString() : QStringLiteral(" AND C.UserID = ?2");
    const db::Params params = user.isEmpty() ? db::Params{idNum} : db::Params{idNum, user};
    const QString copy = shared::slashingCopyRows(QStringLiteral("K"));
    DemoCuts out;
    const db::Recordset cut = conn.query(
        QStringLiteral(
            "SELECT Code || '|' || RevenueID || '|' || ifnull(RefNum, '') FROM (SELECT "
            "ifnull(K.Code, '') AS Code, ifnull(K.RevenueID, '') AS RevenueID, K.RefNum, "
            "ifnull(K.isCompensable, 0) AS Cut FROM Medicare.Medic_DumpCompensable K WHERE K.IDNum = ?1%2 "
            "AND %1 UNION ALL SELECT ifnull(C.Code, ''), ifnull(C.RevenueID, ''), "
            "C.RefNum, ifnull(C.IsCompensable, 0) FROM Medicare.Medic_Compensable C WHERE C.IDNum = ?1%3 "
            "AND NOT EXISTS (SELECT 1 FROM Medicare.Medic_DumpCompensable K WHERE "
            "K.IDNum = ?1%2 AND %1 AND ifnull(K.Code, '') = ifnull(C.Code, '') AND "
            "K.RevenueID = C.RevenueID AND ifnull(K.RefNum, '') = ifnull(C.RefNum, ''))) WHERE Cut <> 0")
            .arg(copy, ofUser, itemOfUser),
        params, where);
    for (int k = 0; k < cut.recordCount(); ++k) out.chosen.insert(cut.at(k, 0).toText());
    const db::Recordset held = conn.query(
        QStringLiteral("SELECT ifnull(Code, '') || '|' || ifnull(RevenueID, '') || '|' || ifnull(RefNum, '') "
                       "FROM Medicare.Medic_DumpCompensable K WHERE IDNum = ?1%2 AND %1 "
                       "UNION SELECT ifnull(Code, '') || '|' || ifnull(RevenueID, '') || '|' || "
                       "ifnull(RefNum, '') FROM Medicare.Medic_Compensable C WHERE IDNum = ?1%3")
            .arg(copy, ofUser, itemOfUser),
        params, where);
    for (int k = 0; k < held.recordCount(); ++k) out.held.insert(held.at(k, 0).toText().trimmed());
    return out;
}

// The rows a slashing window lists, as its Activate hands them to the insert, for `user`.
std::vector<adjustments::store::ItemRow> listedRows(const db::Recordset& listed, const QString& user) {
    std::vector<adjustments::store::ItemRow> rows;
    for (int k = 0; k < listed.recordCount(); ++k) {
        adjustments::store::ItemRow row;
        row.code = listed.at(k, adjustments::colCode).toText();
        row.description = listed.at(k, adjustments::colDescription).toText();
        row.quantity = listed.at(k, adjustments::colQuantity).toDouble();
        row.amount = listed.at(k, adjustments::colAmount).toDouble();
        row.revenueId = listed.at(k, adjustments::colRevenue).toText();
        row.position = listed.at(k, adjustments::colPosition).toText();
        row.passOn = listed.at(k, adjustments::colPassOn).toText();
        row.locationId = listed.at(k, adjustments::colLocation).toText();
        row.refNum = listed.at(k, adjustments::colRefNum).toText();
        row.user = user;
        row.cut = listed.at(k, adjustments::colFlag).toText() != QLatin1String("0");
        rows.push_back(row);
    }
    return rows;
}

// Each clerk's slashing of a computed claim as his hospital's slashing window stores it, on the
// day the claim was computed: its Activate (the items the window lists, each put into the copy
// through the window's own insert), then the tags as the window makes them: a line the clerk may
// tag (drugs, others) cut where the demo cut it in the copy (else in the items), every other line
// kept. A line of room and board or of the operating room cannot be tagged in the window, so none
// stands cut. Each design as its window keeps it:
// - "1": a copy per clerk, his items rebuilt from it at each step. A line neither his copy nor his
//   items hold was billed after his slashing, which the computation's save marks cut: he cuts it
//   in the window too.
// - "2": one copy per claim, taken over by the clerk who computed the claim, and the claim's items
//   rebuilt from it; a line billed after the slashing is cut as under "1".
// - "3": a copy per clerk, made by his Activate only where he has none (else his window opens on
//   it), his tags stored by its Save; the window rebuilds no items, and the computation's save
//   marks no late line cut, so the tags follow the demo's cuts alone.
void slashAsTheWindowStores(db::Connection& conn, const QString& form, const QString& where) {
    namespace store = adjustments::store;
    const bool oneCopy = form == QLatin1String("2");
    const bool saves = form == QLatin1String("3");
    const db::Recordset slashings =
        oneCopy ? conn.query(QStringLiteral(
                                 "SELECT A.IDNum, A.UserID FROM Medicare.tbMedActual A WHERE ifnull(A.UserID, '') "
                                 "<> '' AND (EXISTS (SELECT 1 FROM Medicare.Medic_DumpCompensable K WHERE K.IDNum "
                                 "= A.IDNum AND %1) OR EXISTS (SELECT 1 FROM Medicare.Medic_Compensable C WHERE "
                                 "C.IDNum = A.IDNum)) ORDER BY A.IDNum")
                                 .arg(shared::slashingCopyRows(QStringLiteral("K"))),
                             {}, where)
                : conn.query(QStringLiteral(
                                 "SELECT IDNum, UserID FROM (SELECT IDNum, UserID FROM "
                                 "Medicare.Medic_DumpCompensable K WHERE %1 UNION SELECT IDNum, UserID FROM "
                                 "Medicare.Medic_Compensable) S WHERE ifnull(UserID, '') <> '' AND EXISTS (SELECT "
                                 "1 FROM Medicare.tbMedActual A WHERE A.IDNum = S.IDNum) ORDER BY IDNum, UserID")
                                 .arg(shared::slashingCopyRows(QStringLiteral("K"))),
                             {}, where);
    withTheProgramsStores(conn, [&] {
        adjustments::registerAdjustmentProcedures(conn.procedures());
        // The slashing's rebuild of the items brings a statement of account already on file up to them.
        computation::registerProcedures(conn.procedures());
        for (int r = 0; r < slashings.recordCount(); ++r) {
            const QString idNum = slashings.at(r, 0).toText();
            const QString user = slashings.at(r, 1).toText();
            const DemoCuts demo = demoCuts(conn, idNum, oneCopy ? QString() : user, where);
            const db::Recordset claim = conn.query(
                QStringLiteral("SELECT ifnull(CaseType, ''), ifnull(MemberType, ''), ComputedDate FROM "
                               "Medicare.tbMedActual WHERE IDNum = ?"),
                {idNum}, where);
            const db::Recordset listed =
                oneCopy ? store::itemList(QStringLiteral("Medicare..Medic_GetCompensableNew"), {idNum})
                        : store::itemList(QStringLiteral("Medicare..Medic_GetCompensable"), {idNum, user});
            if (listed.isEmpty()) continue;
            std::vector<store::ItemRow> rows = listedRows(listed, user);
            const db::Connection::Clock kept = conn.clock();
            const QDateTime computed = claim.at(0, 2).toDateTime();
            if (computed.isValid()) conn.setClock([computed] { return computed; });
            const QString caseType = claim.at(0, 0).toText(), medType = claim.at(0, 1).toText();
            if (oneCopy)
                store::activate(idNum, QStringLiteral("Medicare..Medic_InsertCompensableNew"), rows, caseType,
                                medType, store::Rebuild::Claim, user);
            else if (!saves)
                store::activate(idNum, QStringLiteral("Medicare..Medic_InsertCompensable"), rows, caseType,
                                medType, store::Rebuild::PerUser, user);
            else if (!store::hasCopy(idNum, user))
                store::activate(idNum, QStringLiteral("Medicare..Medic_InsertCompensable"), rows, caseType,
                                medType, store::Rebuild::None, user);
            const store::StoredLines stored = store::storedLines(idNum, oneCopy ? QString() : user);
            std::vector<store::ItemRow> tagged;
            for (store::ItemRow& row : rows) {
                const auto line = stored.constFind(store::lineKey(row.code, row.revenueId, row.refNum));
                if (line == stored.cend() || line->empty()) continue;
                const QString bill = row.code.trimmed() + u'|' + row.revenueId.trimmed() + u'|' + row.refNum;
                const bool wanted = !adjustments::isViewOnlyPosition(row.position) &&
                                    (demo.chosen.contains(bill) || (!saves && !demo.held.contains(bill)));
                // The claim's one copy may hold the line more than once: the tag writes every row.
                bool standsAsWanted = true;
                for (const store::StoredLine& copy : oneCopy ? *line : std::vector<store::StoredLine>{line->front()})
                    standsAsWanted = standsAsWanted && db::sameValue(copy.values.at(0), 0) != wanted;
                if (standsAsWanted) continue;
                row.cut = wanted;
                if (oneCopy)
                    store::tagLineOfClaim(idNum, row, *line);
                else if (!saves)
                    store::tagLineOfUser(idNum, user, row);
                else
                    tagged.push_back(row);
            }
            if (!tagged.empty()) store::saveTags(idNum, user, tagged, stored);
            conn.setClock(kept);
        }
    });
}

}  // namespace

// A computed claim's slashing as the program keeps it: the slashing clerk's copy of the items (the
// window's check that the claim was slashed reads it), the lines billed after the slashing (the
// blood bank's, the emergency room's) marked cut, and the insurer's statement of account, both
// as the computation's save writes them, where the hospital slashes.
long long writeDemoSlashingAsSaved(db::Connection& conn) {
    const QString where = QStringLiteral("demo slashing as saved");
    const long long before = demoBillLines(conn);
    const db::Recordset hospital =
        conn.query(QStringLiteral("SELECT ifnull(isAllowSlashing, 0), trim(ifnull(SlashingForm, '')) FROM "
                                  "Medicare.tbMedHospital LIMIT 1"),
                   {}, where);
    if (hospital.isEmpty() || !hospital.at(0, 0).toBool()) return 0;
    const QString form = hospital.at(0, 1).toText();
    const bool kelv = conn.query(QStringLiteral("SELECT trim(ifnull(ClientName, '')) FROM "
                                                "Patient_Data.tbHospitalInfo LIMIT 1"),
                                 {}, where)
                          .at(0, 0)
                          .toText() == QLatin1String("KELV");
    const ProgramProcedures procedures;
    CaseRateShares caseRates;
    const bool atZQ = demoAtZQ(conn, where);
    // A claim the demo computed without a slashing was slashed by its clerk with every line of its
    // bill eligible, as the window asks before it saves.
    for (const QString& bill :
         {QStringLiteral("Billing.tbBillDailyBill"), QStringLiteral("Billing.tbBillOPDailyOut")})
        conn.execute(
            QStringLiteral("INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, "
                           "IsCompensable, isDistribute, Amount, UserID, RefNum, LocationID) SELECT "
                           "B.IDNum, B.RevenueID, B.ItemID, %1, 0, 0, B.Amount, A.UserID, B.RefNum, "
                           "B.LocationID FROM Medicare.tbMedActual A JOIN %2 B ON B.IDNum = A.IDNum JOIN "
                           "Build_File.tbcoRevenueCode R ON R.RevenueID = B.RevenueID WHERE (%1) IS NOT "
                           "NULL AND NOT EXISTS (SELECT 1 FROM Medicare.Medic_Compensable C WHERE "
                           "C.IDNum = A.IDNum) ORDER BY B.rowid")
                .arg(hospital::billCategoryOfCentreSql(), bill),
            {}, where);
    // Each clerk's copy of the items as his hospital's slashing window stores it.
    slashAsTheWindowStores(conn, form, where);
    const db::Recordset claims = conn.query(
        QStringLiteral(
            "SELECT A.IDNum, ifnull(A.UserID, ''), ifnull(A.isPTB, 'Y') <> 'N' AND "
            "ifnull(A.MedRoomBoard, 0) + ifnull(A.MedDrug, 0) + ifnull(A.MedOthers, 0) + "
            "ifnull(A.MedOR, 0) <> 0, EXISTS (SELECT 1 FROM Medicare.Medic_Compensable C WHERE "
            "C.IDNum = A.IDNum AND C.IsCompensable = 0 AND C.Position IN ('2', '3') AND "
            "ifnull(C.isDistribute, 0) <> 0), %1 FROM Medicare.tbMedActual A WHERE EXISTS (SELECT 1 FROM "
            "Medicare.Medic_Compensable C WHERE C.IDNum = A.IDNum) ORDER BY A.IDNum")
            .arg(outPatientClaimSql()),
        {}, where);
    for (int r = 0; r < claims.recordCount(); ++r) {
        const QString idNum = claims.at(r, 0).toText();
        const db::Value user = claims.at(r, 1);
        if (form != QLatin1String("3")) {
            if (kelv)
                procedures.call(conn, "Medicare.Medic_AutoComputeNonCompensableNew", {idNum});
            else
                procedures.call(conn, "Medicare.Medic_AutoComputeNonCompensable", {idNum, user});
        }
        spreadCaseRatesOverEligible(conn, procedures, caseRates, idNum, atZQ, where);
        if (form == QLatin1String("3")) continue;
        // The statement of account of a hospital claim the insurer is asked to pay; another has none.
        // The out-patient save rebuilds it for every claim it saves, a credited one too.
        if (!claims.at(r, 2).toBool() && !claims.at(r, 4).toBool()) {
            conn.execute(QStringLiteral("DELETE FROM Medicare.tbMedSOA WHERE IDNum = ?"), {idNum}, where);
            continue;
        }
        procedures.call(
            conn, claims.at(r, 3).toBool() ? "Medicare.Medic_SavePHICSOANew" : "Medicare.Medic_SavePHICSOA",
            {idNum, user});
    }
    return demoBillLines(conn) - before;
}

// What the computation's save writes beside the shares, on every computed claim the demo wrote
// without it: the member type and the case it was computed under (a claim entered under another
// case takes the computation's, as the save records it), the doctors' actual fees, the
// late-submission mark (a claim with a credit memo is marked late, as its window marks it), and
// the empty RVS and relative value a claim without them is saved with.
void writeDemoComputationsAsSaved(db::Connection& conn) {
    const QString where = QStringLiteral("demo computations as saved");
    const ProgramProcedures procedures;
    const bool allowLate = demoAllowsLateSubmission(conn, where);
    const db::Recordset claims = conn.query(
        QStringLiteral(
            "SELECT A.IDNum, ifnull(A.UserID, ''), A.MemberType IS NULL, EXISTS (SELECT 1 FROM "
            "Medicare.tbMedDoctors C WHERE C.IDNum = A.IDNum AND NOT EXISTS (SELECT 1 FROM "
            "Medicare.tbMedActualDoctor D WHERE D.IdNum = A.IDNum AND D.DoctorID = C.DocCode)), EXISTS "
            "(SELECT 1 FROM "
            "Patient_Data.tbPatient P WHERE P.IDNum = A.IDNum) AND trim(ifnull((SELECT CMNumber FROM "
            "Medicare.tbMedCM M WHERE M.IdNum = A.IDNum), '')) <> '', NOT EXISTS (SELECT 1 FROM "
            "Medicare.tbMedLateSubmission L WHERE L.IDNum = A.IDNum), ifnull(A.LateSubmission, '') = ?1, "
            "ifnull(A.CaseType, '') FROM Medicare.tbMedActual A ORDER BY A.IDNum"),
        {computation::lateSubmissionCode(true, allowLate)}, where);
    for (int r = 0; r < claims.recordCount(); ++r) {
        const QString idNum = claims.at(r, 0).toText();
        const db::Value user = claims.at(r, 1);
        if (claims.at(r, 2).toBool()) {
            const db::Recordset type = procedures.call(conn, "Medicare.Medic_GetMemberType", {idNum});
            if (!type.isEmpty() && type.at(0, 0).toInt() > 0)
                procedures.call(conn, "Medicare.Medic_UpdateMemberType", {idNum, type.at(0, 0).toText()});
        }
        if (const QString caseType = claims.at(r, 7).toText(); !caseType.trimmed().isEmpty())
            procedures.call(conn, "Medicare.Medic_UpdateCaseType", {idNum, caseType});
        if (claims.at(r, 3).toBool()) {
            const db::Recordset doctors = conn.query(
                QStringLiteral(
                    "SELECT C.DocCode, ifnull(C.ActualPF, 0) FROM Medicare.tbMedDoctors C WHERE "
                    "C.IDNum = ?1 AND trim(ifnull(C.DocCode, '')) <> '' AND NOT EXISTS (SELECT 1 FROM "
                    "Medicare.tbMedActualDoctor D WHERE D.IdNum = ?1 AND D.DoctorID = C.DocCode) "
                    "ORDER BY C.rowid"),
                {idNum}, where);
            for (int d = 0; d < doctors.recordCount(); ++d)
                procedures.call(conn, "Medicare.Medic_SaveActualDoctorPF",
                                {idNum, doctors.at(d, 0), doctors.at(d, 1), user});
        }
        const bool creditMemo = claims.at(r, 4).toBool();
        if (creditMemo)
            conn.execute(QStringLiteral("UPDATE Medicare.tbMedActual SET LateSubmission = ? WHERE IDNum = ?"),
                         {computation::lateSubmissionCode(true, allowLate), idNum}, where);
        if (creditMemo || claims.at(r, 5).toBool())
            procedures.call(conn, "Medicare.Medic_UpdateLateSubmission",
                            {idNum, creditMemo || claims.at(r, 6).toBool() ? "1" : "0"});
    }
    // An out-patient computation, of every generation, carries the code its save gives from the
    // claim's late mark: the late mark's, else that of a claim the hospital files, or of one it does
    // not.
    conn.execute(QStringLiteral(
                     "UPDATE Medicare.tbMedActual AS A SET LateSubmission = CASE WHEN ?4 AND EXISTS (SELECT 1 "
                     "FROM Medicare.tbMedLateSubmission L WHERE L.IDNum = A.IDNum AND L.LateSubmission = 1) "
                     "THEN ?1 WHEN upper(trim(ifnull(A.isPTB, 'Y'))) = 'N' THEN ?2 ELSE ?3 END WHERE %1")
                     .arg(outPatientClaimSql()),
                 {QString::number(computation::outPatientClaimCode(true, allowLate, true)),
                  QString::number(computation::outPatientClaimCode(false, allowLate, false)),
                  QString::number(computation::outPatientClaimCode(false, allowLate, true)), allowLate ? 1 : 0},
                 where);
    conn.execute(QStringLiteral("UPDATE Medicare.tbMedActual SET RVS = ifnull(RVS, ''), RUV = ifnull(RUV, 0) "
                                "WHERE RVS IS NULL OR RUV IS NULL"),
                 {}, where);
    // A claim standing credited asks the insurer for no doctor's fee: its doctors are stored as the
    // confirmed memo's save stores them, each insurer fee 0.00, and the memo records the fees it
    // took as that save records them.
    const db::Recordset credited = conn.query(
        QStringLiteral("SELECT D.IDNum, D.DocCode, ifnull(D.DocType, ''), ifnull(D.ActualPF, 0), "
                       "ifnull(A.UserID, ''), printf('%.2f', D.MedicarePF) FROM Medicare.tbMedDoctors D JOIN "
                       "Medicare.tbMedActual A ON "
                       "A.IDNum = D.IDNum JOIN Medicare.tbMedCM M ON M.IdNum = D.IDNum WHERE "
                       "trim(ifnull(M.CMNumber, '')) <> '' AND trim(ifnull(D.DocCode, '')) <> '' AND "
                       "ifnull(D.MedicarePF, 0) <> 0 ORDER BY D.IDNum, D.rowid"),
        {}, where);
    std::map<QString, std::vector<computation::DoctorFeeRow>> fees;
    for (int r = 0; r < credited.recordCount(); ++r) {
        fees[credited.at(r, 0).toText()].push_back(
            {credited.at(r, 1).toText(), QString(), credited.at(r, 5).toText(), credited.at(r, 2).toText()});
        procedures.call(conn, "Medicare.Medic_SaveDoctorPF",
                        {credited.at(r, 0), credited.at(r, 1), 0.0, credited.at(r, 4), credited.at(r, 2),
                         credited.at(r, 3)});
    }
    // Each memo is then saved as its save stores it, with the fees it took beside it.
    const db::Recordset memos = conn.query(
        QStringLiteral("SELECT IdNum, CMNumber, ifnull(UserID, ''), CMDate, ifnull(RoomBoard, 0), ifnull(Drug, 0), "
                       "ifnull(Others, 0), ifnull(OR_, 0) FROM Medicare.tbMedCM WHERE trim(ifnull(CMNumber, '')) "
                       "<> '' ORDER BY IdNum"),
        {}, where);
    for (int r = 0; r < memos.recordCount(); ++r) {
        const QString idNum = memos.at(r, 0).toText();
        computation::ComputationChoices memo =
            demoCreditMemo(idNum, memos.at(r, 1).toText(),
                           {memos.at(r, 4).toDouble(), memos.at(r, 5).toDouble(), memos.at(r, 6).toDouble(),
                            memos.at(r, 7).toDouble()});
        const auto found = fees.find(idNum);
        memo.creditMemoFees = found != fees.end() ? found->second : recordedMemoFees(conn, idNum);
        storeDemoCreditMemo(conn, memo, memos.at(r, 2).toText(), memos.at(r, 3).toDateTime(), where);
    }
    // An out-patient computation is saved as no cataract operation unless it is one.
    conn.execute(QStringLiteral("UPDATE Medicare.tbMedActual SET isCataract = 0 WHERE isCataract IS NULL AND "
                                "IDNum IN (SELECT IDNum FROM Patient_Data.tbOutPatient)"),
                 {}, where);
}

}  // namespace demo
