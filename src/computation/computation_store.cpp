/*
 * Reads and writes what a claim's computation needs: entered and saved case rates, doctors' fees,
 * package shares, credit memos, slashing copies and earlier confinements. The functions keep no
 * state; they work on the shared connection, and a few have an overload that takes the caller's
 * own. A missing row is mostly told apart from a zero by an empty optional. A slot without a case
 * rate is written "1", and the functions that call caseRateComputation bring ids to that form
 * first. Nothing here opens a transaction, so a caller whose writes must hold together has to open
 * one.
 */
#include "computation_store.h"

#include <algorithm>

#include "CaseRateLists.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/hospital/BillCategory.h"
#include "shared/AppContext.h"
#include "shared/CaseRateAmounts.h"
#include "shared/ClaimCaseRates.h"
#include "shared/ClaimLookups.h"
#include "shared/CompensableRows.h"
#include "shared/Money.h"

using shared::conn;

namespace computation::store {

// The pair is medical fees, then remarks. Null columns read as empty text, so nullopt means that
// the claim has no discharge notice at all.
std::optional<std::pair<QString, QString>> dischargeNotes(const QString& idNum) {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT ifnull(MedicalFees, '') AS MedicalFees, ifnull(Remarks, '') AS Remarks "
                       "FROM Station.tbNurseDischargeNotice WHERE IDNum = ? LIMIT 1"),
        {idNum}, "LoadMedicalFees");
    if (rs.isEmpty()) return std::nullopt;
    return std::make_pair(rs[QStringLiteral("MedicalFees")].toText(), rs[QStringLiteral("Remarks")].toText());
}

std::optional<MemberCaseType> memberCaseType(const QString& idNum) {
    const db::Recordset rs = conn().call(QStringLiteral("Medicare..Medic_GetMemberCaseType"), {idNum});
    if (rs.isEmpty()) return std::nullopt;
    return MemberCaseType{rs[QStringLiteral("CaseType")].toText(), rs[QStringLiteral("CMNumber")].toText(),
                          rs[QStringLiteral("OperationType")].toText()};
}

// Here an empty string stands for "no row", unlike memberCaseType, which answers nullopt; a caller
// cannot tell a missing row from a blank case type.
QString caseType(const QString& idNum) {
    const db::Recordset rs = conn().call(QStringLiteral("Medic_GetCaseType"), {idNum});
    return rs.isEmpty() ? QString() : rs[QStringLiteral("CaseType")].toText();
}

// The order is room and board, drugs, others, O.R., the same as in savedInsurerAmounts, so the two
// arrays can be compared place by place. Nullopt means no credit memo, which is not the same as a
// memo of zeros.
std::optional<std::array<double, 4>> creditMemoAmounts(const QString& idNum) {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT RoomBoard, Drug, Others, OR_ FROM Medicare.tbMedCM WHERE IdNum = ?"),
        {idNum.trimmed()}, "Credit memo");
    if (rs.isEmpty()) return std::nullopt;
    return std::array<double, 4>{rs.at(0, 0).toDouble(), rs.at(0, 1).toDouble(), rs.at(0, 2).toDouble(),
                                 rs.at(0, 3).toDouble()};
}

// Only the doctor's id, the insurer's fee and the doctor type are known here; name and amount stay
// empty, in the places doctorFees fills. The fee is text with two decimals, so 1500 reads
// "1500.00" and a null reads "0.00". Ordering by rowid keeps the list in a stable order.
std::vector<DoctorFee> creditMemoFees(const QString& idNum) {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT DoctorID, printf('%.2f', ifnull(MedicarePF, 0)), ifnull(DocType, '') FROM "
                       "Medicare.tbMedCMDoctor WHERE IdNum = ? ORDER BY rowid"),
        {idNum.trimmed()}, "Credit memo fees");
    std::vector<DoctorFee> out;
    for (int i = 0; i < rs.recordCount(); ++i)
        out.push_back({rs.at(i, 0).toText(), QString(), QString(), rs.at(i, 1).toText(), rs.at(i, 2).toText()});
    return out;
}

// The case rates are kept on the doctors' rows, so the first row that names a first package speaks
// for all the fees of the memo. Nullopt means that no row names one, whether or not the memo has
// fees.
std::optional<CaseRatesOfFees> creditMemoFeesCaseRates(const QString& idNum) {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT PackageID1, ifnull(Multiplier1, 1), ifnull(PackageID2, '1'), ifnull(Multiplier2, 1) "
                       "FROM Medicare.tbMedCMDoctor WHERE IdNum = ? AND PackageID1 IS NOT NULL ORDER BY rowid LIMIT 1"),
        {idNum.trimmed()}, "Credit memo fees");
    if (rs.isEmpty()) return std::nullopt;
    CaseRatesOfFees of;
    // The query supplies "1" for a missing second package and 1 for a missing multiplier, so
    // neither slot needs a null check here.
    of.packageIds = {rs.at(0, 0).toText().trimmed(), rs.at(0, 2).toText().trimmed()};
    of.multipliers = {rs.at(0, 1).toInt(), rs.at(0, 3).toInt()};
    return of;
}

// Same layout as creditMemoFees, from the table of fees kept without a case rate: name and amount
// are empty and the fee is text with two decimals.
std::vector<DoctorFee> feesWithoutCaseRate(const QString& idNum) {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT DoctorID, printf('%.2f', ifnull(MedicarePF, 0)), ifnull(DocType, '') FROM "
                       "Medicare.tbMedCaseRateDoctor WHERE IdNum = ? ORDER BY rowid"),
        {idNum.trimmed()}, "Fees without a case rate");
    std::vector<DoctorFee> out;
    for (int i = 0; i < rs.recordCount(); ++i)
        out.push_back({rs.at(i, 0).toText(), QString(), QString(), rs.at(i, 1).toText(), rs.at(i, 2).toText()});
    return out;
}

// The one fee list here that fills every field of DoctorFee. Columns are read by name, so the
// procedure may reorder them but not rename them.
std::vector<DoctorFee> doctorFees(const QString& idNum) {
    const db::Recordset rs = conn().call(QStringLiteral("Medicare..Medic_GetDoctorPF"), {idNum});
    std::vector<DoctorFee> out;
    for (int i = 0; i < rs.recordCount(); ++i)
        out.push_back(
            {rs.at(i, QStringLiteral("DoctorID")).toText(), rs.at(i, QStringLiteral("DoctorName")).toText(),
             rs.at(i, QStringLiteral("Amount")).toText(), rs.at(i, QStringLiteral("Medicare")).toText(),
             rs.at(i, QStringLiteral("DocType")).toText()});
    return out;
}

// Nullopt means that the claim has no entry row; an entry row with both slots blank gives {"1",
// "1"}.
std::optional<std::array<QString, 2>> enteredPackages(const QString& idNum) {
    const db::Recordset rs =
        conn().query(QStringLiteral("SELECT PackageID, PackageIDSecondary FROM Medicare.tbMedClaimEntry "
                                    "WHERE IDNum = ?"),
                     {idNum.trimmed()}, "Entered packages");
    if (rs.isEmpty()) return std::nullopt;
    // As a saved computation reads them: a slot without a case rate is "1".
    auto id = [&](int column) {
        const db::Value& v = rs.at(0, column);
        if (!db::holdsCaseRate(v.toText())) return QStringLiteral("1");
        // Passing the id through a whole number gives back plain digits, and a value that reads as
        // 0 counts as an empty slot.
        const qint64 n = v.toInt64();
        return n == 0 ? QStringLiteral("1") : QString::number(n);
    };
    return std::array<QString, 2>{id(0), id(1)};
}

std::vector<PackageEntry> caseRateList(bool second) {
    return packageList(second ? PackageList::SecondCaseRate : PackageList::FirstCaseRate);
}

// One query serves the three lists and only the condition differs. Each condition lets package 1
// in whatever its status, and the parentheses keep that exception apart from the status test.
std::vector<PackageEntry> packageList(PackageList list) {
    // A case rate's list offers the catalogue's empty package ("NONE") too, so that the clerk can
    // take a case rate off as he picks one.
    const char* which = list == PackageList::SecondCaseRate
                            ? "(Status = 1 AND isACR = 1 AND isAllowSecondCR = 1) OR PackageID = 1"
                        : list == PackageList::FirstCaseRate ? "(Status = 1 AND isACR = 1) OR PackageID = 1"
                                                             : "(Status = 1 AND isACR <> 1) OR PackageID = 1";
    // The condition is pasted in as text, which works because it is one of the three constants
    // above and never a value from the caller. The cast sorts ids as numbers: as text, "10" would
    // come before "9".
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT ifnull(Package, '1') AS Package, ifnull(PackageID, '1') AS PackageID, "
                       "ifnull(Amount, 0) AS "
                       "Amount, ifnull(PF, 0) AS PF, IsAllowSlashing, isZBenefit FROM Medicare.tbMedPackage "
                       "WHERE %1 ORDER BY CAST(PackageID AS INTEGER)")
            .arg(QLatin1String(which)),
        {},
        list == PackageList::SecondCaseRate  ? "LoadSecondCaseRateList"
        : list == PackageList::FirstCaseRate ? "LoadFirstCaseRateList"
                                             : "LoadPackageLists");
    std::vector<PackageEntry> out;
    out.reserve(rs.recordCount());
    // Columns are read by position and not in the order of the fields: the two flags are columns 4
    // and 5, the amounts columns 2 and 3. A column added to the SELECT must go at the end or these
    // indexes must move with it.
    for (int i = 0; i < rs.recordCount(); ++i)
        out.push_back({rs.at(i, 0).toText(), rs.at(i, 1).toText(), rs.at(i, 4).toText(), rs.at(i, 5).toText(),
                       rs.at(i, 2).toDouble(), rs.at(i, 3).toDouble()});
    return out;
}

// The hospital's share is what remains of the package once the professional fee is taken off: an
// amount of 10,000 with a PF of 3,000 gives 7,000. Neither Status nor isACR is tested, so a
// package that packageList no longer offers can still be loaded by its id.
std::optional<SelectedPackage> legacyPackage(const QString& packageId) {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT ifnull(Package, '1') AS Package, ifnull(PackageID, '1') AS PackageID, "
                       "ifnull(Amount, 0) - ifnull(PF, 0) AS Hospital, ifnull(PF, 0) AS PF, IsAllowSlashing, "
                       "ifnull(isZBenefit, 0) AS isZBenefit FROM Medicare.tbMedPackage WHERE PackageID = ?"),
        {packageId.trimmed()}, "SelectPackage");
    if (rs.isEmpty()) return std::nullopt;
    return SelectedPackage{
        rs[QStringLiteral("Package")].toText(),         rs[QStringLiteral("PackageID")].toText(),
        rs[QStringLiteral("IsAllowSlashing")].toText(), rs[QStringLiteral("isZBenefit")].toText(),
        rs[QStringLiteral("Hospital")].toDouble(),      rs[QStringLiteral("PF")].toDouble()};
}

std::optional<PackageAmounts> packageAmounts(const QString& packageId) {
    return packageAmounts(conn(), packageId);
}

// Takes the connection so that the read can run on the one the caller is already using; the
// overload above passes the shared one.
std::optional<PackageAmounts> packageAmounts(db::Connection& connection, const QString& packageId) {
    const db::Recordset rs = connection.query(
        QStringLiteral(
            "SELECT ifnull(Amount, 0) - ifnull(PF, 0), ifnull(MedRoomBoard, 0), ifnull(MedDrugs, 0), "
            "ifnull(MedOthers, 0), ifnull(MedOR, 0) FROM Medicare.tbMedPackage WHERE PackageID = ?"),
        {packageId.trimmed()}, "DistributeHospitalShare");
    if (rs.isEmpty()) return std::nullopt;
    PackageAmounts out;
    out.hospitalShare = rs.at(0, 0).toDouble();
    // Column 0 is the hospital share, so the four fixed amounts start at column 1: room and board,
    // drugs, others, O.R. A null amount reads as 0.
    for (int i = 0; i < 4; ++i) out.fixed[static_cast<std::size_t>(i)] = rs.at(0, i + 1).toDouble();
    return out;
}

// Unlike legacyPackage, the shares are not a plain subtraction: they come from shared SQL that
// depends on the slot, so one package can give different figures as first and as second case rate.
// Only a case rate is found; any other package gives nullopt. Status is not tested.
std::optional<SelectedPackage> selectedPackage(const QString& packageId, bool second) {
    const int slot = second ? 1 : 0;
    // Both fragments are built for the alias K, which must remain the name of tbMedPackage in the
    // query below.
    const QString amounts = QStringLiteral("%1 AS Hospital, %2 AS PF")
                                .arg(shared::caseRateHospitalShareSql(QStringLiteral("K"), slot),
                                     shared::caseRateFeeShareSql(QStringLiteral("K"), slot));
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT ifnull(Package, '1') AS Package, ifnull(PackageID, '1') AS PackageID, %1, "
                       "IsAllowSlashing, "
                       "ifnull(isZBenefit, 0) AS isZBenefit FROM Medicare.tbMedPackage K WHERE "
                       "PackageID = ? AND isACR = 1")
            .arg(amounts),
        {packageId.trimmed()}, second ? "SelectSecondCaseRate" : "SelectFirstCaseRate");
    if (rs.isEmpty()) return std::nullopt;
    return SelectedPackage{
        rs[QStringLiteral("Package")].toText(),         rs[QStringLiteral("PackageID")].toText(),
        rs[QStringLiteral("IsAllowSlashing")].toText(), rs[QStringLiteral("isZBenefit")].toText(),
        rs[QStringLiteral("Hospital")].toDouble(),      rs[QStringLiteral("PF")].toDouble()};
}

// Nullopt means no saved computation, and a saved one answers at least 1.
std::optional<int> savedMultiplier(const QString& idNum, bool second) {
    const db::Recordset rs =
        conn().query(QStringLiteral("SELECT %1 AS Multiplier FROM Medicare.tbMedActual A WHERE A.IDNum = ?")
                         .arg(shared::claimedMultiplierSql(QStringLiteral("A"), second ? 1 : 0)),
                     {idNum}, "LoadMultiplier");
    if (rs.isEmpty()) return std::nullopt;
    // The cast drops any fraction before the lower bound applies: 2.0 gives 2, 1.9 gives 1, and 0
    // is raised to 1.
    return std::max(1, static_cast<int>(rs[QStringLiteral("Multiplier")].toDouble()));
}

// Passes its arguments on as they are. An empty slot has to arrive as "1" and a multiplier as at
// least 1; the callers below see to both.
db::Recordset caseRateComputation(const QString& first, const QString& second, int m1, int m2) {
    return conn().call(QStringLiteral("Medicare..Medic_CaseRateComputation"),
                       {first, second, QString::number(m1), QString::number(m2)});
}

// Nullopt means that this is no case-rate claim, while 0 means that it is one and the procedure
// gave no row or no fee.
std::optional<double> caseRateFeePart(const std::array<QString, 2>& packageIds,
                                      const std::array<int, 2>& multipliers) {
    std::array<QString, 2> ids;
    bool any = false;
    for (int k = 0; k < 2; ++k) {
        const QString id = packageIds[k].trimmed();
        const bool none = !db::holdsCaseRate(id);
        ids[k] = none ? QStringLiteral("1") : id;
        // A claim is a case-rate claim by its first case rate, as every list judges it.
        if (k == 0) any = !none;
    }
    // The second slot alone does not count: ids {"1", "52"} stop here, while {"52", "1"} go on to
    // the procedure.
    if (!any) return std::nullopt;
    const db::Recordset rs =
        caseRateComputation(ids[0], ids[1], std::max(multipliers[0], 1), std::max(multipliers[1], 1));
    return rs.isEmpty() ? 0.0 : shared::Money::fromPesos(rs[QStringLiteral("PF")].toDouble()).pesos();
}

namespace {

// A package id as a window's list holds it: a slot without a case rate is "1".
QString caseRateId(const QString& text) {
    // Trimming and the "1" form together let the callers test for an empty slot by one comparison
    // with "1".
    const QString id = text.trimmed();
    return db::holdsCaseRate(id) ? id : QStringLiteral("1");
}

}  // namespace

// The hospital's side of caseRateFeePart, under the same rule: without a first case rate the
// answer is nullopt, whatever the second slot holds. Multipliers below 1 are raised to 1.
std::optional<double> caseRateHospitalPart(const std::array<QString, 2>& packageIds,
                                           const std::array<int, 2>& multipliers) {
    const QString first = caseRateId(packageIds[0]);
    if (first == QLatin1String("1")) return std::nullopt;
    return caserates::hospitalShareOf(caseRateComputation(
        first, caseRateId(packageIds[1]), std::max(multipliers[0], 1), std::max(multipliers[1], 1)));
}

// One slot's hospital share by itself. Unlike caseRateHospitalPart, it answers 0 for an empty
// slot, and a second case rate is computed even though no first one is given.
double caseRateSlotAmount(int slot, const QString& packageId, int multiplier) {
    const QString id = caseRateId(packageId);
    if (id == QLatin1String("1")) return 0;
    const int m = std::max(multiplier, 1);
    // The other slot goes in empty with multiplier 1, so that it adds nothing of its own, and the
    // package stays in its own position because the share depends on the slot.
    return caserates::hospitalShareOf(slot == 0 ? caseRateComputation(id, QStringLiteral("1"), m, 1)
                                                : caseRateComputation(QStringLiteral("1"), id, 1, m));
}

// With `entered` the codes come from the patient's claim record, else from the saved computation.
// The table name is one of two constants, so pasting it into the SQL takes in nothing from the
// caller. A claim without a row gives two empty strings, the same as one whose codes are blank.
std::array<QString, 2> caseRateCodes(const QString& idNum, bool entered) {
    const QString table = entered ? QStringLiteral("tbMedPatient") : QStringLiteral("tbMedActual");
    const db::Recordset rs = conn().query(
        QStringLiteral(
            "SELECT trim(ifnull(FirstICDRVS, '')), trim(ifnull(SecondICDRVS, '')) FROM Medicare.%1 "
            "WHERE IDNum = ?")
            .arg(table),
        {idNum.trimmed()}, "Case-rate codes");
    if (rs.isEmpty()) return {};
    return {rs.at(0, 0).toText(), rs.at(0, 1).toText()};
}

// True when the code leads to the package in either catalogue, medical case rates or procedures. A
// blank code or an empty slot answers false without a query.
bool codeNamesPackage(const QString& code, const QString& packageId) {
    const QString c = code.trimmed();
    const QString id = caseRateId(packageId);
    if (c.isEmpty() || id == QLatin1String("1")) return false;
    // The numbered placeholders let both halves of the UNION share the two values; with plain ones
    // the list would have to hold four.
    return !conn()
                .query(QStringLiteral("SELECT 1 FROM Medicare.tbMed_MedicalCaseRates WHERE ICDCode = ?1 AND "
                                      "PackageID = ?2 UNION ALL SELECT 1 FROM Medicare.tbMed_Procedures "
                                      "WHERE RVSCode = ?1 AND PackageID = ?2 LIMIT 1"),
                       {c, id}, "Case-rate code")
                .isEmpty();
}

// Tells a package that no code leads to from one whose code merely does not match: for the first,
// codeNamesPackage is false whatever the code.
bool packageHasCodes(const QString& packageId) {
    const QString id = caseRateId(packageId);
    if (id == QLatin1String("1")) return false;
    return !conn()
                .query(QStringLiteral(
                           "SELECT 1 FROM Medicare.tbMed_MedicalCaseRates WHERE PackageID = ?1 UNION "
                           "ALL SELECT 1 FROM Medicare.tbMed_Procedures WHERE PackageID = ?1 LIMIT 1"),
                       {id}, "Case-rate code")
                .isEmpty();
}

QString packageName(const QString& packageId) { return shared::caseRatePackageName(conn(), packageId); }

std::optional<std::array<double, 3>> caseDRates() { return caseDRates(conn()); }

// The rates are room and board, drugs and others, in that order; there is no fourth place for O.R.
// as in the other category arrays of these functions.
std::optional<std::array<double, 3>> caseDRates(db::Connection& connection) {
    const db::Recordset rs = connection.query(
        QStringLiteral(
            "SELECT ifnull(RoomAndBoard, 0), ifnull(Drugs, 0), ifnull(Others, 0) FROM Medicare.tbMedRates "
            "WHERE Category = 'D' AND Type = '1' LIMIT 1"),
        {}, "CaseTypeD");
    if (rs.isEmpty()) return std::nullopt;
    return std::array<double, 3>{rs.at(0, 0).toDouble(), rs.at(0, 1).toDouble(), rs.at(0, 2).toDouble()};
}

// True as soon as a row is saved, even one whose amounts are all zero.
bool computationExists(const QString& idNum) {
    return !conn()
                .query(QStringLiteral("SELECT IDNum FROM Medicare.tbMedActual WHERE IDNum = ?"), {idNum},
                       "ComputationExists")
                .isEmpty();
}

// Looks through both daily bill tables for one charge that falls in a category. The inner join
// drops charges whose centre is not in the revenue code table, and a centre without a category
// gives null and is passed over. Lines are judged one by one and not netted: a charge of 500
// counts even beside a line of -500.
bool billHasSlashableCharges(const QString& idNum) {
    return !conn()
                .query(QStringLiteral(
                           "SELECT 1 FROM (SELECT RevenueID, Amount FROM Billing.tbBillDailyBill WHERE "
                           "IDNum = ?1 UNION ALL SELECT RevenueID, Amount FROM Billing.tbBillOPDailyOut "
                           "WHERE IDNum = ?1) B JOIN Build_File.tbcoRevenueCode R ON R.RevenueID = "
                           "B.RevenueID WHERE B.Amount > 0 AND (%1) IS NOT NULL LIMIT 1")
                           .arg(hospital::billCategoryOfCentreSql()),
                       {idNum.trimmed()}, "BillHasSlashableCharges")
                .isEmpty();
}

// Either slot is enough here, whereas caseRateFeePart goes by the first alone. A null or blank id
// is read as 1 and so is no package: "" and "1" answer false, "52" answers true. The cast makes
// the comparison numeric.
bool savedUnderPackage(const QString& idNum) {
    return !conn()
                .query(QStringLiteral("SELECT 1 FROM Medicare.tbMedActual WHERE IDNum = ? AND "
                                      "(CAST(ifnull(nullif(trim(PackageID), ''), 1) AS INTEGER) > 1 OR "
                                      "CAST(ifnull(nullif(trim(PackageIDSecondary), ''), 1) AS INTEGER) > 1)"),
                       {idNum}, "savedUnderPackage")
                .isEmpty();
}

namespace {
// The four category figures kept beside the saved computation under `columns` (room and board,
// drugs, others, O.R.); none where the column is empty or the claim has no computed row.
std::array<std::optional<double>, 4> savedCategoryFigures(const QString& idNum, const QString& columns,
                                                          const char* where) {
    // The column list is pasted into the SQL, so it must be fixed text such as the two callers
    // below pass, with four columns in category order.
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT %1 FROM Medicare.tbMedActual WHERE IDNum = ?").arg(columns), {idNum}, where);
    // Starts with all four empty, so a null column stays empty and is not taken for a stored 0.
    std::array<std::optional<double>, 4> out{};
    if (rs.isEmpty()) return out;
    for (int k = 0; k < 4; ++k)
        if (!rs.at(0, k).isNull()) out[static_cast<std::size_t>(k)] = rs.at(0, k).toDouble();
    return out;
}
}  // namespace

// A figure that was not stored comes back empty, so a caller has to decide what stands in for it
// before it calculates.
std::array<std::optional<double>, 4> savedShareBasis(const QString& idNum) {
    return savedCategoryFigures(
        idNum, QStringLiteral("ShareBasisRoomBoard, ShareBasisDrug, ShareBasisOthers, ShareBasisOR"),
        "savedShareBasis");
}

std::array<std::optional<double>, 4> savedShareBeforeHold(const QString& idNum) {
    return savedCategoryFigures(
        idNum,
        QStringLiteral("ShareBeforeHoldRoomBoard, ShareBeforeHoldDrug, ShareBeforeHoldOthers, ShareBeforeHoldOR"),
        "savedShareBeforeHold");
}

// Here a null amount reads as 0, unlike in savedCategoryFigures; only a claim without a saved
// computation gives nullopt.
std::optional<std::array<double, 4>> savedInsurerAmounts(const QString& idNum) {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT ifnull(MedRoomBoard, 0), ifnull(MedDrug, 0), ifnull(MedOthers, 0), "
                       "ifnull(MedOR, 0) FROM Medicare.tbMedActual WHERE IDNum = ?"),
        {idNum}, "LoadClaimAmounts");
    if (rs.isEmpty()) return std::nullopt;
    return std::array<double, 4>{rs.at(0, 0).toDouble(), rs.at(0, 1).toDouble(), rs.at(0, 2).toDouble(),
                                 rs.at(0, 3).toDouble()};
}

std::optional<double> eligibleAfterSlashing(const QString& idNum, const QString& category) {
    // The clerk works to the claim's posted slashing: a copy of his own made before another clerk
    // posted is a draft, and one who has none cannot slash a claim another clerk posted (he may only
    // view the posted items). Else his save would ask for the items the posting clerk cut.
    const QString clerk = shared::app().userSession().EmployeeCode();
    const QString standing = shared::standingSlashingUserOf(conn(), idNum, clerk);
    // With no posted slashing to follow, the clerk's own copy is read.
    return eligibleAfterSlashing(conn(), idNum, category, standing.isEmpty() ? clerk : standing);
}

// Adds up the lines of one category that were not cut; a null flag counts as not cut. Each line is
// rounded to whole cents before it is added, so 10.10 and 20.20 are summed as 1010 + 2020 = 3030
// and come back as 30.30, without the drift of adding doubles.
std::optional<double> eligibleAfterSlashing(db::Connection& c, const QString& idNum, const QString& category,
                                            const QString& userID) {
    // Where the claim keeps one copy of its items, that copy is every user's slashing: a line the
    // pharmacy added sits under the pharmacy's user, and still counts for the billing clerk.
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT count(*), total(CASE WHEN ifnull(IsCompensable, 0) = 0 THEN "
                       "CAST(ROUND(ifnull(Amount, 0) * 100) AS INTEGER) END) FROM "
                       "Medicare.Medic_Compensable WHERE Position = ?1 AND IDNum = ?2 AND ") +
            shared::oneCopyOr(QString(), QStringLiteral("?2"), QStringLiteral("UserID = ?3")),
        {category.trimmed(), idNum, userID}, "eligibleAfterSlashing");
    // The count includes cut lines, which keeps two cases apart: no lines in the category gives
    // nullopt, while a category whose lines were all cut gives 0, because total() answers 0 where
    // sum() would answer null.
    if (rs.isEmpty() || rs.at(0, 0).toInt() == 0) return std::nullopt;
    return rs.at(0, 1).toDouble() / 100.0;
}

SavedFlags savedFlags(const QString& idNumber) {
    // "Hosp Claim" read by the one rule every other reader of the claim applies ("n", " N " are No).
    const db::Recordset rs = conn().query(
        QStringLiteral(
            "SELECT CASE WHEN %1 THEN 'Y' ELSE 'N' END AS isPTB, ifnull(A.isMaximize, 0) AS isMaximize, "
            "ifnull(A.isCataract, 0) AS isCataract FROM Medicare.tbMedActual A WHERE A.IDNum = ?")
            .arg(db::hospitalFilesClaimSql(QStringLiteral("A"))),
        {idNumber}, "GetPTB");
    // A claim without a saved computation gets the default flags of SavedFlags rather than a "Y"
    // or "N" read from a row.
    if (rs.isEmpty()) return {};
    return {rs[QStringLiteral("isPTB")].toText(), rs[QStringLiteral("isMaximize")].toBool(),
            rs[QStringLiteral("isCataract")].toBool()};
}

// True when at least one line of categories 2 to 4 that was not cut is marked as distributed;
// category 1 is left out.
bool checkIsDistribute(const QString& idNum) {
    // The plain placeholder takes number 1, so the ?1 in the shared condition is the same claim
    // number and ?2 is the employee's code. A plain placeholder added in front would shift both.
    const db::Recordset rs =
        conn().query(QStringLiteral("SELECT isDistribute FROM Medicare.Medic_Compensable WHERE IDNum = ? AND "
                                    "IsCompensable = 0 AND Position IN ('2', '3', '4') AND "
                                    "ifnull(isDistribute, 0) <> 0 AND ") +
                         shared::claimSlashingRows(QString(), QStringLiteral("?1"), QStringLiteral("?2")) +
                         QStringLiteral(" LIMIT 1"),
                     {idNum, shared::employeeCode()}, "CheckisDistribute");
    return !rs.isEmpty() && rs[QStringLiteral("isDistribute")].toBool();
}

// Asks whether this clerk has rows of his own for the claim. HasPackage looks at `idNum` while the
// rows are searched by `admissionNumber`, so both must name the same claim.
bool checkCompensable(const QString& idNum, const QString& admissionNumber) {
    const QString table =
        shared::HasPackage(idNum) ? QStringLiteral("tbMedSOA") : QStringLiteral("Medic_DumpCompensable");
    // Without a package, the clerk's slashing copy: an allocation of his is no slashing.
    const QString kind =
        shared::HasPackage(idNum) ? QString() : QStringLiteral(" AND ") + shared::slashingCopyRows();
    // The clerk filter ends in a placeholder and `kind` follows it directly, which is why `kind`
    // begins with a space; it is empty for tbMedSOA, where no allocations need to be kept out.
    return !conn()
                .query(QStringLiteral("SELECT 1 FROM Medicare.%1 WHERE IDNum = ? AND UserID = ?%2 LIMIT 1")
                           .arg(table, kind),
                       {admissionNumber.trimmed(), shared::app().userSession().EmployeeCode()},
                       "CheckCompensable")
                .isEmpty();
}

// Has two ways of counting the patient's admissions. Both answer true only from two up, because
// the claim's own admission can be among those counted.
bool checkOtherConfinement(const QString& idNumber, const QString& hospitalNumber,
                           const QString& admissionDate, bool sameYearAdmissions) {
    const QDateTime adm = db::parseDateTime(admissionDate.trimmed());
    // A date that cannot be read gives an empty year, which equals no admission's year, so the
    // test by year then matches nothing.
    const QString year = adm.isValid() ? QString::number(adm.date().year()) : QString();
    // The simple count: admissions of the patient in the same calendar year, whether or not a
    // claim was computed for them.
    if (sameYearAdmissions)
        return conn()
                   .query(
                       QStringLiteral("SELECT count(HospNum) FROM Patient_Data.tbPatient WHERE HospNum = ? "
                                      "AND strftime('%Y', AdmDate) = ?"),
                       {hospitalNumber.trimmed(), year}, "CheckOtherConfinement")
                   .at(0, 0)
                   .toInt() > 1;
    // Counts only admissions whose saved insurer amounts come to more than zero, in the same year
    // or at most 90 days before this one. B carries this claim's own admission date beside each of
    // them: for an admission on 20 January, one of 1 December before it is 50 days back and counts
    // although the year differs.
    const db::Recordset rs = conn().query(
        QStringLiteral(
            "SELECT count(A.HospNum) AS AdmList FROM Patient_Data.tbPatient A "
            "LEFT JOIN (SELECT AdmDate AS AdmDate2, HospNum FROM Patient_Data.tbPatient WHERE IDNum = ?) B "
            "ON A.HospNum = B.HospNum LEFT JOIN Medicare.tbMedActual C ON C.IDNum = A.IDNum "
            "WHERE ifnull(C.MedRoomBoard, 0) + ifnull(C.MedDrug, 0) + ifnull(C.MedOthers, 0) + "
            "ifnull(C.MedOR, 0) > 0 "
            "AND A.HospNum = ? AND (strftime('%Y', A.AdmDate) = ? OR "
            "julianday(date(B.AdmDate2)) - julianday(date(A.AdmDate)) <= 90)"),
        {idNumber, hospitalNumber, year}, "CheckOtherConfinement");
    return !rs.isEmpty() && rs[QStringLiteral("AdmList")].toInt() > 1;
}

// An answer of 0 can also mean that the procedure returned no row.
int daysDiffer(const QString& hospitalNumber, const QString& idNumber) {
    const db::Recordset rs =
        conn().call(QStringLiteral("Medicare..Medic_GetConfinedDaysDiffer"), {hospitalNumber, idNumber});
    return rs.isEmpty() ? 0 : rs[QStringLiteral("DaysDiffer")].toInt();
}

db::Recordset benefitsList(const QString& hospitalNumber, const QString& idNumber) {
    return conn().call(QStringLiteral("Medicare..Medic_GetBenefitsList"), {hospitalNumber, idNumber});
}

// The pair is billing date, then the server's date; both come from one call, so they belong to the
// same reading.
std::optional<std::pair<QDateTime, QDateTime>> billingAndServerDate(const QString& idNum) {
    const db::Recordset rs =
        conn().call(QStringLiteral("Medicare..Medic_GetBillingDateAndSysDate"), {idNum.trimmed()});
    if (rs.isEmpty()) return std::nullopt;
    return std::make_pair(rs[QStringLiteral("Billingdate")].toDateTime(),
                          rs[QStringLiteral("ServerDate")].toDateTime());
}

std::optional<std::pair<QString, QString>> automaticRuv(const QString& idNum) {
    const db::Recordset rs = conn().call(QStringLiteral("Medic_GetAutomaticRUVPoint"), {idNum});
    if (rs.isEmpty()) return std::nullopt;
    const db::Value& unit = rs[QStringLiteral("Unit")];
    // Fifteen significant digits keep the unit as it is stored: with Qt's default of six, 1234567
    // would turn into "1.23457e+06". A null unit becomes empty text, so it is not mistaken for a
    // unit of 0.
    return std::make_pair(rs[QStringLiteral("code")].toText(),
                          unit.isNull() ? QString() : QString::number(unit.toDouble(), 'g', 15));
}

// Finds out whether `code` stands on the claim only because of its saved first case rate, and if
// so what the claim would hold without it. The answer carries the package id and, in `without`,
// the procedure code entered on the patient's record with its unit.
std::optional<CaseRateRuv> caseRateRuv(const QString& idNum, const QString& code) {
    if (code.trimmed().isEmpty()) return std::nullopt;
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT ifnull(A.PackageID, 1), trim(ifnull(A.FirstICDRVS, '')), "
                       "trim(ifnull((SELECT P.RVS FROM Medicare.tbMedPatient P WHERE P.IDNum = A.IDNum), '')) "
                       "FROM Medicare.tbMedActual A WHERE A.IDNum = ?"),
        {idNum.trimmed()}, "Case-rate RUV");
    if (rs.isEmpty()) return std::nullopt;
    const QString package = rs.at(0, 0).toText().trimmed();
    const QString entered = rs.at(0, 2).toText();
    // All three must hold to go on: the claim has a case rate, its saved first code is the one
    // asked about, and the entered code is a different one. If saved and entered code are both
    // "A1", asking for "A1" gives nullopt.
    if (!db::holdsCaseRate(package) || rs.at(0, 1).toText() != code.trimmed() || entered == code.trimmed())
        return std::nullopt;
    CaseRateRuv out{package, {}};
    // Nothing was entered, so there is a case rate to report but no code to put in its place, and
    // `without` stays empty.
    if (entered.isEmpty()) return out;
    // NewUnit is used wherever it is not null, else Unit, and the test for more than zero applies
    // to the one chosen: a NewUnit of 0 is not replaced by Unit but finds no row.
    const db::Recordset unit = conn().query(
        QStringLiteral("SELECT coalesce(NewUnit, Unit) FROM Medicare.tbMedRVS WHERE NodeLevel = 2 AND "
                       "Node_Key = ? AND coalesce(NewUnit, Unit) > 0 LIMIT 1"),
        {entered}, "Case-rate RUV");
    // Both texts get a leading space: an entered code "B2" with unit 30 gives " B2" and " 30". If
    // no unit was found, `without` stays empty although a code was entered.
    if (!unit.isEmpty())
        out.without = {QStringLiteral(" ") + entered,
                       QStringLiteral(" ") + QString::number(unit.at(0, 0).toDouble(), 'g', 15)};
    return out;
}

// The choice of fees only selects the procedure; both take the same argument and answer in a
// column Amount. Nullopt means that no row came back for the RUV, not that the fee is 0.
std::optional<double> ruvFee(const QString& ruv, RvuFees fees) {
    const db::Recordset rs = conn().call(
        fees == RvuFees::Current ? QStringLiteral("Medic_GetNewRVUPts") : QStringLiteral("Medic_GetRVUPts"),
        {ruv});
    if (rs.isEmpty()) return std::nullopt;
    return rs[QStringLiteral("Amount")].toDouble();
}

// Empty text covers both a claim without a record and one with no transmittal number yet.
QString transmittalNumber(const QString& admissionNumber) {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT ifnull(TransmittalNum, '') AS TransmittalNum FROM Medicare.tbMedPatient "
                       "WHERE IDNum = ?"),
        {admissionNumber.trimmed()}, "Recompute");
    return rs.isEmpty() ? QString() : rs[QStringLiteral("TransmittalNum")].toText();
}

void reSlash(const QString& admissionNumber, const QString& employeeCode) {
    conn().call(QStringLiteral("Medicare..Medic_ReSlashing"), {admissionNumber.trimmed(), employeeCode});
}

// The insurer's total comes first and the fees second. A claim for which the procedure gives no
// row reads as two zeros.
std::pair<double, double> deductionAndPF(const QString& idNum) {
    const db::Recordset rs = conn().call(QStringLiteral("Medic_GetDeductionAndPF"), {idNum});
    if (rs.isEmpty()) return {0, 0};
    return {rs[QStringLiteral("TotalMedicare")].toDouble(), rs[QStringLiteral("TotalPF")].toDouble()};
}

// Returns hospital number, then room; an unknown admission gives two empty strings, like one with
// both columns null.
std::pair<QString, QString> hospNumAndRoom(const QString& admissionNumber) {
    const db::Recordset rs =
        conn().query(QStringLiteral("SELECT ifnull(HospNum, '') AS HospNum, ifnull(RoomID, '') AS RoomID "
                                    "FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                     {admissionNumber.trimmed()}, "Part 3 and 4 room");
    if (rs.isEmpty()) return {};
    return {rs[QStringLiteral("HospNum")].toText(), rs[QStringLiteral("RoomID")].toText()};
}

// The two calls must stay in this order, for the same claim and the same employee: clearing comes
// before filling. No transaction joins them here, so a failure in the second leaves the first done
// unless the caller has opened one.
void prepareCharges(const QString& idNum, const QString& employeeCode) {
    conn().call(QStringLiteral("Medic_ChargesClearTable"), {idNum, employeeCode});
    conn().call(QStringLiteral("Medic_ChargesPatient"), {idNum, employeeCode});
}

// Values go to the procedure by position: two ids, the twelve amounts, then four closing values,
// eighteen in all. The number of amounts is not checked here; with eleven, the employee code would
// land in the place of the twelfth amount.
void saveTentative(const QString& idNumber, const QString& hospitalNumber, const db::Params& twelveAmounts,
                   const QString& employeeCode, const QString& caseLetter, const QString& rvs, double ruv) {
    db::Params p{idNumber, hospitalNumber};
    p.insert(p.end(), twelveAmounts.begin(), twelveAmounts.end());
    p.insert(p.end(), {employeeCode, caseLetter, rvs, ruv});
    conn().call(QStringLiteral("Medicare..Medic_InsertDumpActual"), p);
}

// Sets two values that saveTentative does not pass. As a plain UPDATE it changes nothing, and
// reports nothing, where the claim has no row in the table yet.
void updateDumpMemberType(const QString& idNum, int memberType, bool maximize) {
    conn().execute(
        QStringLiteral("UPDATE Medicare.Medic_DumpActual SET MemberType = ?, isMaximize = ? WHERE IDNum = ?"),
        {QString::number(memberType), maximize ? 1 : 0, idNum.trimmed()},
        QStringLiteral("SaveTentativeComputation"));
}

// An empty `onlyUser` means every user's slashing copy, so a caller who means one clerk must not
// pass a blank code. With keepPharmacy the rows of location '20' stay; a null location counts as
// another one and is deleted.
void deleteDumpCompensable(const QString& idNum, bool keepPharmacy, const QString& onlyUser) {
    db::Params p{idNum.trimmed()};
    // The value is added under the same test that adds its placeholder to the SQL below. The two
    // must change together, or the number of values no longer fits the statement.
    if (!onlyUser.isEmpty()) p.push_back(onlyUser);
    // The slashing copy only: the clerk's manual allocation is not slashed, and its own
    // Recompute removes it.
    conn().execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND %3%1%2")
                       .arg(keepPharmacy ? QStringLiteral(" AND ifnull(LocationID, '') <> '20'") : QString(),
                            onlyUser.isEmpty() ? QString() : QStringLiteral(" AND UserID = ?"),
                            shared::slashingCopyRows()),
                   p, QStringLiteral("Slashing"));
}

// Removes one user's lines that were not cut and leaves his cut ones, so those survive when the
// copy is built again. A null flag counts as not cut. Here the user is always part of the
// condition, even when blank.
void deleteUncutDumpCompensable(const QString& idNum, const QString& user) {
    conn().execute(
        QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND UserID = ? AND "
                       "ifnull(isCompensable, 0) = 0 AND %1")
            .arg(shared::slashingCopyRows()),
        {idNum.trimmed(), user}, QStringLiteral("Slashing"));
}

// This table needs no slashingCopyRows() filter as Medic_DumpCompensable does: all of the claim's
// rows go, or only those of `onlyUser` when one is given. As above, a blank user means everyone.
void deleteCompensable(const QString& idNum, const QString& onlyUser) {
    db::Params p{idNum.trimmed()};
    if (!onlyUser.isEmpty()) p.push_back(onlyUser);
    conn().execute(QStringLiteral("DELETE FROM Medicare.Medic_Compensable WHERE IDNum = ?%1")
                       .arg(onlyUser.isEmpty() ? QString() : QStringLiteral(" AND UserID = ?")),
                   p, QStringLiteral("Slashing"));
}

// Leaves out the room-and-board centre 'RA', unlike the function of the same name in
// computation::allocation. With 500 allocated under 'RA' and 300 under another centre, this one
// answers 300 and that one 800, so they cannot stand in for each other.
double allocatedTotal(const QString& idNum) {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT ifnull(sum(Amount), 0) AS Amount FROM Medicare.Medic_DumpCompensable "
                       "WHERE IDNum = ? AND RevenueID <> 'RA' AND ") +
            shared::allocationRows(),
        {idNum}, "DistributeAllocatedTotal");
    return rs.isEmpty() ? 0.0 : rs[QStringLiteral("Amount")].toDouble();
}

}  // namespace computation::store
