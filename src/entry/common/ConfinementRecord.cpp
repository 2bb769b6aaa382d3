/*
 * Converts a confinement record between its fields and the database: toParams lists the fields for
 * the saving procedure, fromRecordset fills them from the first row read. Both depend on one fixed
 * order, that of confinementColumns, with the admission number put before it on saving. Ticks
 * travel as "1" or "0", missing dates as nulls, and three related check boxes as one three-letter
 * code, for which the two code functions are each other's reverse.
 */
#include "entry/common/ConfinementRecord.h"

namespace entry {

namespace {

// An invalid QDate is the record's way of saying "no date" and goes out as a null value.
db::Value dateParam(const QDate& d) { return d.isValid() ? db::Value(d) : db::Value(); }

// A value that cannot be turned into a date reads as no date, so that one such column does not
// stop the rest of the record from loading.
QDate dateColumn(const db::Value& v) {
    try {
        return v.toDate();
    } catch (...) {
        return {};
    }
}

}  // namespace

// Each position holds the box's own letter when ticked and A, B or C when not. With letters "XYZ"
// and the first and third ticked, the code is "XBZ". The letters need at least three characters,
// and none may equal the placeholder of its position, or an unticked box would read back as
// ticked.
QString threeLetterCode(const std::array<bool, 3>& checked, const QString& letters) {
    static const QString placeholders = QStringLiteral("ABC");
    QString code;
    for (int i = 0; i < 3; ++i)
        code += checked[static_cast<std::size_t>(i)] ? letters.at(i) : placeholders.at(i);
    return code;
}

// Compares position by position: "XBZ" against "XYZ" gives true, false, true. The code may be in
// either case, but the letters must be upper case. Positions missing from a short or empty code
// stay unticked.
std::array<bool, 3> readThreeLetterCode(const QString& code, const QString& letters) {
    std::array<bool, 3> checked{};
    for (int i = 0; i < 3 && i < code.size(); ++i)
        checked[static_cast<std::size_t>(i)] = code.at(i).toUpper() == letters.at(i);
    return checked;
}

// The order is part of the contract: fromRecordset picks the repeated groups by index, from 6 the
// procedures, 14 their dates, 22 the ZBPCode, 23 and 28 the package dates, 32 the newborn care.
// Inserting a name shifts every group after it.
const QStringList& confinementColumns() {
    static const QStringList columns = {QStringLiteral("isPatientReferred"),
                                        QStringLiteral("NameOfReferralHCI"),
                                        QStringLiteral("ReferralAddress"),
                                        QStringLiteral("ReferralReason"),
                                        QStringLiteral("PatientDisposition"),
                                        QStringLiteral("AccomodationType"),
                                        QStringLiteral("isHemoProcedure"),
                                        QStringLiteral("isPDProcedure"),
                                        QStringLiteral("isRLINACProcedure"),
                                        QStringLiteral("isRCOBALTProcedure"),
                                        QStringLiteral("isBTProcedure"),
                                        QStringLiteral("isBrachyProcedure"),
                                        QStringLiteral("isChemoProcedure"),
                                        QStringLiteral("isSDProcedure"),
                                        QStringLiteral("HemoProcedureDates"),
                                        QStringLiteral("PDProcedureDates"),
                                        QStringLiteral("RLINACProcedureDates"),
                                        QStringLiteral("RCOBALTProcedureDates"),
                                        QStringLiteral("BTProcedureDates"),
                                        QStringLiteral("BrachyProcedureDates"),
                                        QStringLiteral("ChemoProcedureDates"),
                                        QStringLiteral("SDProcedureDates"),
                                        QStringLiteral("ZBPCode"),
                                        QStringLiteral("ABPackageDayZero"),
                                        QStringLiteral("ABPackageDayThree"),
                                        QStringLiteral("ABPackageDaySeven"),
                                        QStringLiteral("ABPackageRIG"),
                                        QStringLiteral("ABPackageOthers"),
                                        QStringLiteral("MCPPackageFirst"),
                                        QStringLiteral("MCPPackageSecond"),
                                        QStringLiteral("MCPPackageThird"),
                                        QStringLiteral("MCPPackageFourth"),
                                        QStringLiteral("ENewbornCareIDON"),
                                        QStringLiteral("ENewbornCareEStSC"),
                                        QStringLiteral("ENewbornCareTCC"),
                                        QStringLiteral("ENewbornCareEP"),
                                        QStringLiteral("ENewbornCareWotN"),
                                        QStringLiteral("ENewbornCareVkA"),
                                        QStringLiteral("ENewbornCareBCGV"),
                                        QStringLiteral("ENewbornCareNsoMBfEBFI"),
                                        QStringLiteral("ENewbornCareHepaB"),
                                        QStringLiteral("TBDotsPackge"),
                                        QStringLiteral("NewbornCarePackge"),
                                        QStringLiteral("LaboratoryNumber")};
    return columns;
}

// The parameters are positional: column i of confinementColumns is parameter i + 1, because IdNum
// comes first. blockText relies on that first place too.
db::Params ConfinementRecord::toParams() const {
    db::Params p;
    p.emplace_back(IdNum);
    p.emplace_back(QString::fromLatin1(isPatientReferred ? "1" : "0"));
    p.emplace_back(NameOfReferralHCI);
    p.emplace_back(ReferralAddress);
    p.emplace_back(ReferralReason);
    // A null QChar needs its own case, since QString made from it would hold one null character
    // instead of being empty.
    p.emplace_back(PatientDisposition.isNull() ? QString() : QString(PatientDisposition));
    p.emplace_back(AccomodationType.isNull() ? QString() : QString(AccomodationType));
    for (bool b : procedures) p.emplace_back(QString::fromLatin1(b ? "1" : "0"));
    for (const QString& d : procedureDates) p.emplace_back(d);
    p.emplace_back(ZBPCode);
    for (const QDate& d : animalBite) p.push_back(dateParam(d));
    for (const QDate& d : prenatal) p.push_back(dateParam(d));
    for (bool b : essentialNewborn) p.emplace_back(QString::fromLatin1(b ? "1" : "0"));
    p.emplace_back(TBDotsPackge);
    p.emplace_back(threeLetterCode(newbornCare, kNewbornLetters));
    p.emplace_back(LaboratoryNumber);
    return p;
}

// Returns false on an empty set without touching a field, so the caller keeps the values the
// record had. IdNum is not read here either way.
bool ConfinementRecord::fromRecordset(const db::Recordset& rs) {
    if (rs.isEmpty()) return false;
    auto text = [&](const char* c) { return rs.at(0, QString::fromLatin1(c)).toText(); };
    isPatientReferred = rs.at(0, QStringLiteral("isPatientReferred")).toBool();
    NameOfReferralHCI = text("NameOfReferralHCI");
    ReferralAddress = text("ReferralAddress");
    ReferralReason = text("ReferralReason");
    const QString disposition = text("PatientDisposition");
    // None stored reads as none, so that the record saved again stores none again.
    PatientDisposition = disposition.isEmpty() ? QChar() : disposition.at(0);
    const QString accomodation = text("AccomodationType");
    // Any stored text other than "P" counts as "N", and is written as "N" when the record is saved
    // again.
    AccomodationType = accomodation.isEmpty()               ? QChar()
                       : accomodation == QLatin1String("P") ? QLatin1Char('P')
                                                            : QLatin1Char('N');
    const QStringList& cols = confinementColumns();
    // One pass reads a tick and its dates together, as the two groups of eight lie in the same
    // order: procedure 2 is column 8 and its dates are column 16.
    for (int i = 0; i < 8; ++i) {
        procedures[static_cast<std::size_t>(i)] = rs.at(0, cols[6 + i]).toBool();
        procedureDates[static_cast<std::size_t>(i)] = rs.at(0, cols[14 + i]).toText();
    }
    ZBPCode = text("ZBPCode");
    for (int i = 0; i < 5; ++i) animalBite[static_cast<std::size_t>(i)] = dateColumn(rs.at(0, cols[23 + i]));
    for (int i = 0; i < 4; ++i) prenatal[static_cast<std::size_t>(i)] = dateColumn(rs.at(0, cols[28 + i]));
    // Only the exact text "1" counts as ticked here, which matches what toParams writes.
    for (int i = 0; i < 9; ++i)
        essentialNewborn[static_cast<std::size_t>(i)] = rs.at(0, cols[32 + i]).toText() == QLatin1String("1");
    TBDotsPackge = text("TBDotsPackge");
    newbornCare = readThreeLetterCode(text("NewbornCarePackge"), kNewbornLetters);
    LaboratoryNumber = text("LaboratoryNumber");
    return true;
}

}  // namespace entry
