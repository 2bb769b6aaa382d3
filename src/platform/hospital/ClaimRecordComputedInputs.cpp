// The inputs of a claim's saved computation that another window may not change behind it.

#include "ClaimRecordComputedInputs.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "MemberTypeTable.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace hospital {

namespace {

// A package id as one text: none (holdsCaseRate, or 0 or 1 however written) is empty, a number is
// its whole digits.
QString packageKey(const QString& text) {
    // Surrounding blanks never count, so " 12 " and "12" give the same key.
    const QString t = text.trimmed();
    if (!db::holdsCaseRate(t)) return {};
    bool number = false;
    const double value = t.toDouble(&number);
    // An id that is not a number is compared as its trimmed text, in the case it was written.
    if (!number) return t;
    if (value == 0 || value == 1) return {};
    // "12" and "12.0" both become "12", so a different way of writing the same id is no change;
    // "12.5" has a fraction and stays as written.
    return value == std::floor(value) ? QString::number(static_cast<qint64>(value)) : t;
}

// Amounts are compared and added as whole centavos, because sums of doubles drift: 0.1 + 0.2 is
// not equal to 0.3 as a double, but both round to 30 here.
qint64 centavos(double pesos) { return std::llround(pesos * 100); }

// The English locale is fixed so that the message reads the same on any machine: 12345.5 becomes
// "12,345.50".
QString money(double pesos) {
    return QLocale(QLocale::English).toString(static_cast<double>(centavos(pesos)) / 100, 'f', 2);
}

// A package as its list names it; its id when the package table has no name for it.
QString packageName(db::Connection& c, const QString& key) {
    // Expects a key already passed through packageKey; a raw "0" would not be empty and would be
    // looked up as a package.
    if (key.isEmpty()) return QStringLiteral("none");
    // When several rows share the id, the one with the highest Status gives the name.
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT trim(ifnull(Package, '')) FROM Medicare.tbMedPackage WHERE PackageID = ? "
                       "ORDER BY Status DESC LIMIT 1"),
        {key}, QStringLiteral("computedInputsRefusal"));
    const QString name = rs.isEmpty() ? QString() : rs.at(0, 0).toText();
    return name.isEmpty() ? key : name;
}

QString memberTypeName(int position) {
    const MemberTypeTable table;
    const MemberTypeList& types = table.Types();
    // Positions count from 1. One outside the list, such as 0 or Count() + 1, is shown as its bare
    // number instead of being passed to Item.
    return position >= 1 && position <= types.Count() ? types.Item(position).TypeName
                                                      : QString::number(position);
}

}  // namespace

QString caseLetter(const QString& code) {
    const QString c = code.trimmed().toUpper();
    if (c == QLatin1String("O") || c == QLatin1String("A")) return QStringLiteral("A");
    if (c == QLatin1String("I") || c == QLatin1String("B")) return QStringLiteral("B");
    if (c == QLatin1String("C") || c == QLatin1String("D")) return c;
    // Blank and unknown codes both end here, so callers cannot tell them apart by the result.
    return {};
}

// Each fee is rounded to centavos before it is added. Rows (" D1 ", 100.10), ("D2", 50) and ("D1",
// 0.20) give D1 100.30 and D2 50, in order of first appearance. Codes are trimmed but matched with
// regard to case. Because each code comes out once, callers can look a doctor up and stop worrying
// about split rows.
std::vector<std::pair<QString, double>> feesByDoctor(const std::vector<std::pair<QString, double>>& rows) {
    std::vector<std::pair<QString, double>> fees;
    for (const auto& [code, fee] : rows) {
        const QString key = code.trimmed();
        if (key.isEmpty()) continue;
        auto it = std::find_if(fees.begin(), fees.end(), [&key](const auto& f) { return f.first == key; });
        if (it == fees.end())
            fees.emplace_back(key, static_cast<double>(centavos(fee)) / 100);
        else
            it->second = static_cast<double>(centavos(it->second) + centavos(fee)) / 100;
    }
    return fees;
}

std::optional<ClaimComputationInputs> savedComputationInputs(db::Connection& c, const QString& idNum) {
    // The CASE turns the filing condition into "Y" or "N", with a NULL result falling to "N" as
    // well. For the member type, a blank or "0" in the computation is made NULL so that coalesce
    // moves on to the claim's own, and then to an empty text.
    const db::Recordset rs =
        c.query(QStringLiteral(
                    "SELECT ifnull(PackageID, '') AS PackageID, ifnull(PackageIDSecondary, '') AS Secondary, "
                    "CASE WHEN %1 THEN 'Y' ELSE 'N' END AS isPTB, ifnull(CaseType, '') AS CaseType, "
                    // A computation saved with no member type picked computed under the claim's own.
                    "coalesce(nullif(nullif(trim(A.MemberType), ''), '0'), (SELECT trim(P.MemberType) FROM "
                    "Medicare.tbMedPatient P WHERE P.IDNum = A.IDNum), '') AS MemberType, "
                    "ifnull(MedRoomBoard, 0) AS RoomBoard, ifnull(MedDrug, 0) AS Drugs, "
                    "ifnull(MedOthers, 0) AS Others, ifnull(MedOR, 0) AS OperatingRoom "
                    "FROM Medicare.tbMedActual A WHERE A.IDNum = ?")
                    .arg(db::hospitalFilesClaimSql(QStringLiteral("A"))),
                {idNum.trimmed()}, QStringLiteral("savedComputationInputs"));
    // From here on the case rates, memberFiles, hospitalClaim and doctorFees are always set.
    // computedInputsRefusal dereferences the case rates, hospitalClaim and doctorFees without a
    // check, so they must stay set whenever a value is returned.
    if (rs.isEmpty()) return std::nullopt;
    ClaimComputationInputs in;
    in.caseRates[0] = rs[QStringLiteral("PackageID")].toText();
    in.caseRates[1] = rs[QStringLiteral("Secondary")].toText();
    // The flag is the reverse of the column: "N" for the hospital filing means that the member
    // files.
    in.memberFiles = rs[QStringLiteral("isPTB")].toText() == QLatin1String("N");
    const QString caseType = rs[QStringLiteral("CaseType")].toText().trimmed();
    // Only a code that caseLetter knows is kept, in its stored form; otherwise the field stays
    // empty and the case is not compared at all.
    if (!caseLetter(caseType).isEmpty()) in.caseType = caseType;
    bool typed = false;
    const int type = rs[QStringLiteral("MemberType")].toText().toInt(&typed);
    // Text that is no number, zero or a negative number leaves the member type empty, which skips
    // its comparison.
    if (typed && type > 0) in.memberType = type;
    in.hospitalClaim = std::array<double, 4>{
        rs[QStringLiteral("RoomBoard")].toDouble(), rs[QStringLiteral("Drugs")].toDouble(),
        rs[QStringLiteral("Others")].toDouble(), rs[QStringLiteral("OperatingRoom")].toDouble()};
    // Reading in rowid order fixes the order in which feesByDoctor returns the doctors, and with
    // it the order in which removed doctors are named to the clerk.
    const db::Recordset doctors =
        c.query(QStringLiteral("SELECT ifnull(DocCode, '') AS DocCode, ifnull(MedicarePF, 0) AS Fee FROM "
                               "Medicare.tbMedDoctors WHERE IDNum = ? ORDER BY rowid"),
                {idNum.trimmed()}, QStringLiteral("savedComputationInputs"));
    std::vector<std::pair<QString, double>> rows;
    for (int r = 0; r < doctors.recordCount(); ++r)
        rows.emplace_back(doctors.at(r, 0).toText(), doctors.at(r, 1).toDouble());
    in.doctorFees = feesByDoctor(rows);
    return in;
}

QString computedInputsRefusal(db::Connection& c, const QString& idNum,
                              const ClaimComputationInputs& proposed) {
    const std::optional<ClaimComputationInputs> saved = savedComputationInputs(c, idNum);
    if (!saved) return {};
    // Differences are collected rather than returned at the first one, so the clerk sees them all
    // in one message.
    QStringList changes;
    // A window with one case-rate list captions it "Case Rate".
    const bool oneList = proposed.caseRates[0] && !proposed.caseRates[1];
    const QString caseRateNames[2] = {oneList ? QStringLiteral("Case Rate") : QStringLiteral("1st Case Rate"),
                                      QStringLiteral("2nd Case Rate")};
    for (int k = 0; k < 2; ++k) {
        if (!proposed.caseRates[k]) continue;
        // Both sides go through packageKey, so a window sending "0" where the computation stored
        // an empty id changes nothing.
        const QString was = packageKey(*saved->caseRates[k]);
        const QString now = packageKey(*proposed.caseRates[k]);
        if (was != now)
            changes << QStringLiteral("the %1 (%2 in place of the computed %3)")
                           .arg(caseRateNames[k], packageName(c, now), packageName(c, was));
    }
    // Letters are compared, not codes: "O" against a saved "A" is no change. A proposed blank or
    // unknown code against a saved case is one, and is shown as "none".
    if (proposed.caseType && saved->caseType &&
        caseLetter(*proposed.caseType) != caseLetter(*saved->caseType)) {
        const QString now = caseLetter(*proposed.caseType);
        changes << QStringLiteral("the Case (%1 in place of the computed %2)")
                       .arg(now.isEmpty() ? QStringLiteral("none") : now, caseLetter(*saved->caseType));
    }
    if (proposed.memberFiles && saved->memberFiles && *proposed.memberFiles != *saved->memberFiles)
        changes << (*saved->memberFiles ? QStringLiteral("who files the claim (PTB \"No\" in place of the "
                                                         "computed \"Yes\", the member's claim)")
                                        : QStringLiteral("who files the claim (PTB \"Yes\" in place of the "
                                                         "computed \"No\", the hospital's claim)"));
    if (proposed.memberType && saved->memberType && *proposed.memberType != *saved->memberType)
        changes << QStringLiteral("the member Type (%1 in place of the computed %2)")
                       .arg(memberTypeName(*proposed.memberType), memberTypeName(*saved->memberType));
    // The rows as the charges grid captions them, with its "Hospital Claim" column.
    const char* categories[4] = {"a. Room and Board", "b. Drugs & Medicines", "c. Xray/Lab/Others",
                                 "d. O.R. Fee"};
    auto compare = [&](int row, double now, double was) {
        // Differences below a centavo do not count: 1500.004 against 1500 is 150000 on both sides.
        if (centavos(now) != centavos(was))
            changes << QStringLiteral("the Hospital Claim of %1 (%2 in place of the computed %3)")
                           .arg(QLatin1String(categories[row]), money(now), money(was));
    };
    if (proposed.hospitalClaim)
        for (int k = 0; k < 4; ++k) compare(k, (*proposed.hospitalClaim)[k], (*saved->hospitalClaim)[k]);
    // A case-rate computation spread its case rates' fee part over the doctors: a fee typed here
    // would ask the insurer for more (or other) than that. A fee-for-service claim's fees stay the
    // entry's; a claim is a case-rate claim by its first case rate, as every list judges it, so a
    // second case rate alone leaves it fee-for-service.
    const bool caseRate = !packageKey(*saved->caseRates[0]).isEmpty();
    // This uses the saved first case rate, not the proposed one, so clearing the case rate in the
    // window does not free the fees.
    if (caseRate && proposed.doctorFees) {
        for (const auto& [code, fee] : feesByDoctor(*proposed.doctorFees)) {
            // A doctor without a saved fee is held against zero: adding him with no fee passes,
            // adding him with 500 is refused.
            double was = 0;
            for (const auto& [savedCode, savedFee] : *saved->doctorFees)
                if (savedCode == code) was = savedFee;
            if (centavos(fee) != centavos(was))
                changes << QStringLiteral("the Medicare fee of doctor %1 (%2 in place of the computed %3)")
                               .arg(code, money(fee), money(was));
        }
        // A doctor the computation gave a fee may not be taken off (or his code cleared) here either:
        // the claim would lose his part of the case rate.
        const std::vector<std::pair<QString, double>> kept = feesByDoctor(*proposed.doctorFees);
        for (const auto& [savedCode, savedFee] : *saved->doctorFees) {
            // A doctor saved with no fee may be removed freely, and one the window reports as kept
            // in storage is not missing. That list is matched without regard to case, unlike the
            // codes on the grid.
            if (centavos(savedFee) == 0 || proposed.doctorsKeptAsStored.contains(savedCode, Qt::CaseInsensitive))
                continue;
            const bool onGrid =
                std::any_of(kept.begin(), kept.end(), [&](const auto& f) { return f.first == savedCode; });
            // A doctor still on the grid whose fee was cleared has already been reported by the
            // loop above, so only absent ones are added here.
            if (!onGrid)
                changes << QStringLiteral("doctor %1 (taken off, in place of the computed Medicare fee %2)")
                               .arg(savedCode, money(savedFee));
        }
    }
    // An empty text is the caller's sign that the inputs may be stored.
    if (changes.isEmpty()) return {};
    return QStringLiteral(
               "This claim has a saved computation, and its shares, its bill and its Form II are worked "
               "out from %1.\nChange it in the Automatic Computation window, which works the shares and "
               "the bill out again when it saves.")
        .arg(changes.join(QStringLiteral(", ")));
}

}  // namespace hospital
