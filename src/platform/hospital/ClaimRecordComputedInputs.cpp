// The inputs of a claim's saved computation that another window may not change behind it.

#include "ClaimRecordComputedInputs.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace hospital {

namespace {

// A package id as one text: none ("", "0", "1") is empty, a number is its whole digits.
QString packageKey(const QString& text) {
    const QString t = text.trimmed();
    bool number = false;
    const double value = t.toDouble(&number);
    if (!number) return t;
    if (value == 0 || value == 1) return {};
    return value == std::floor(value) ? QString::number(static_cast<qint64>(value)) : t;
}

qint64 centavos(double pesos) { return std::llround(pesos * 100); }

QString money(double pesos) {
    return QLocale(QLocale::English).toString(static_cast<double>(centavos(pesos)) / 100, 'f', 2);
}

QString noneOr(const QString& key) { return key.isEmpty() ? QStringLiteral("none") : key; }

}  // namespace

std::optional<ClaimComputationInputs> savedComputationInputs(db::Connection& c, const QString& idNum) {
    const db::Recordset rs =
        c.query(QStringLiteral(
                    "SELECT ifnull(PackageID, '') AS PackageID, ifnull(PackageIDSecondary, '') AS Secondary, "
                    "ifnull(isPTB, '') AS isPTB, "
                    // A computation saved with no member type picked computed under the claim's own.
                    "coalesce(nullif(nullif(trim(A.MemberType), ''), '0'), (SELECT trim(P.MemberType) FROM "
                    "Medicare.tbMedPatient P WHERE P.IDNum = A.IDNum), '') AS MemberType, "
                    "ifnull(MedRoomBoard, 0) AS RoomBoard, ifnull(MedDrug, 0) AS Drugs, "
                    "ifnull(MedOthers, 0) AS Others, ifnull(MedOR, 0) AS OperatingRoom "
                    "FROM Medicare.tbMedActual A WHERE A.IDNum = ?"),
                {idNum.trimmed()}, QStringLiteral("savedComputationInputs"));
    if (rs.isEmpty()) return std::nullopt;
    ClaimComputationInputs in;
    in.caseRates[0] = rs[QStringLiteral("PackageID")].toText();
    in.caseRates[1] = rs[QStringLiteral("Secondary")].toText();
    const QString ptb = rs[QStringLiteral("isPTB")].toText().trimmed();
    // Only "N" says the member files; any other recorded answer is the hospital's claim.
    if (!ptb.isEmpty()) in.memberFiles = ptb == QLatin1String("N");
    bool typed = false;
    const int type = rs[QStringLiteral("MemberType")].toText().toInt(&typed);
    if (typed && type > 0) in.memberType = type;
    in.hospitalClaim = std::array<double, 4>{
        rs[QStringLiteral("RoomBoard")].toDouble(), rs[QStringLiteral("Drugs")].toDouble(),
        rs[QStringLiteral("Others")].toDouble(), rs[QStringLiteral("OperatingRoom")].toDouble()};
    return in;
}

QString computedInputsRefusal(db::Connection& c, const QString& idNum,
                              const ClaimComputationInputs& proposed) {
    const std::optional<ClaimComputationInputs> saved = savedComputationInputs(c, idNum);
    if (!saved) return {};
    QStringList changes;
    const char* caseRateNames[2] = {"1st Case Rate", "2nd Case Rate"};
    for (int k = 0; k < 2; ++k) {
        if (!proposed.caseRates[k]) continue;
        const QString was = packageKey(*saved->caseRates[k]);
        const QString now = packageKey(*proposed.caseRates[k]);
        if (was != now)
            changes << QStringLiteral("the %1 (%2 in place of the computed %3)")
                           .arg(QLatin1String(caseRateNames[k]), noneOr(now), noneOr(was));
    }
    if (proposed.memberFiles && saved->memberFiles && *proposed.memberFiles != *saved->memberFiles)
        changes << (*saved->memberFiles ? QStringLiteral("who files the claim (PTB \"No\" in place of the "
                                                         "computed \"Yes\", the member's claim)")
                                        : QStringLiteral("who files the claim (PTB \"Yes\" in place of the "
                                                         "computed \"No\", the hospital's claim)"));
    if (proposed.memberType && saved->memberType && *proposed.memberType != *saved->memberType)
        changes << QStringLiteral("the member type (%1 in place of the computed %2)")
                       .arg(*proposed.memberType)
                       .arg(*saved->memberType);
    if (proposed.hospitalClaim) {
        const char* categories[4] = {"Room and Board", "Drugs & Medicines", "Xray/Lab/Others", "O.R. Fee"};
        for (int k = 0; k < 4; ++k) {
            const double now = (*proposed.hospitalClaim)[k];
            const double was = (*saved->hospitalClaim)[k];
            if (centavos(now) != centavos(was))
                changes << QStringLiteral("the hospital claim of %1 (%2 in place of the computed %3)")
                               .arg(QLatin1String(categories[k]), money(now), money(was));
        }
    }
    if (changes.isEmpty()) return {};
    return QStringLiteral(
               "This claim has a saved computation, and its shares, its bill and its Form II are worked "
               "out from %1.\nChange it in the Automatic Computation window, which works the shares and "
               "the bill out again when it saves.")
        .arg(changes.join(QStringLiteral(", ")));
}

}  // namespace hospital
