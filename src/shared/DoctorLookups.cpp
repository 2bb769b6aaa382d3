/*
 * Answers questions about doctors with one query or procedure call each, on the shared connection.
 * Most functions return their result, but LoadDoctorMedicarePF and LoadDoctorRates write into the
 * program state, which outlives the call, so what an earlier call stored matters there.
 * paidDoctorsKeptNotice touches no database and only words a message from the list it is given.
 */
#include "DoctorLookups.h"

#include <QStringList>
#include <array>

#include "AppContext.h"
#include "Format.h"
#include "Money.h"
#include "platform/db/Connection.h"

namespace shared {

namespace {

// The emptiness test comes first because there is no row to read a column from otherwise; callers
// rely on it for their empty answer.
QString firstText(const db::Recordset& rs, const char* column) {
    return rs.isEmpty() ? QString() : rs[QLatin1String(column)].toText();
}

}  // namespace

double GetDoctorPF(const QString& idNum, const QString& docCode, int kind) {
    // Both procedures take the same arguments and return their figure in a column named Amount, so
    // only the name depends on the kind.
    const QString procedure =
        kind == 1 ? QStringLiteral("Medic_GetPF") : QStringLiteral("Medic_GetMedicarePF");
    const db::Recordset rs = conn().call(procedure, {idNum, docCode});
    return rs.isEmpty() ? 0.0 : roundMoney(rs[QStringLiteral("Amount")].toDouble(), 4);
}

void LoadDoctorMedicarePF(const QString& docCode, const QString& docType) {
    ProgramState& s = app().state;
    // The alias MedicarPF is the name the read below asks for, so the two must change together. A
    // fee that is NULL counts as 0 and overwrites the stored one.
    const db::Recordset rs =
        conn().query(QStringLiteral("SELECT ifnull(MedicarePF, 0) AS MedicarPF FROM Medicare.tbMedDoctors "
                                    "WHERE IDNum = ? AND DocCode = ?"),
                     {s.CurrentIdNum, docCode}, QStringLiteral("LoadDoctorMedicarePF"));
    // Without a row the value of this type stays as an earlier call left it, and still enters the
    // total. A caller starting on another claim has to clear the three values first.
    if (!rs.isEmpty()) {
        const double pf = rs[QStringLiteral("MedicarPF")].toDouble();
        if (docType == QLatin1String("P"))
            s.Form2PhysicianPF = pf;
        else if (docType == QLatin1String("S"))
            s.Form2SurgeonPF = pf;
        else if (docType == QLatin1String("A"))
            s.Form2AnesthesiologistPF = pf;
    }
    // The total is built anew from the three stored values instead of being added to, so loading
    // the same doctor twice does not count the fee twice. With 3000 for the physician and 5000 for
    // the surgeon already stored, an anaesthesiologist's 2000 makes it 10000.
    s.Form2TotalPF = s.Form2SurgeonPF + s.Form2PhysicianPF + s.Form2AnesthesiologistPF;
}

QString GetDoctorPMCC(const QString& doctorId) {
    return firstText(conn().query(QStringLiteral("SELECT ifnull(PMCC, '') AS PMCC FROM Build_File.tbcoDoctor "
                                                 "WHERE DoctorID = ?"),
                                  {doctorId}, QStringLiteral("GetDoctorPMCC")),
                     "PMCC");
}

QString GetDoctorPHICExpiry(const QString& doctorId) {
    // An expiry counts only beside an accreditation number; the old doctor file wrote an empty
    // date as the blank mask text, which is no date either. Both were kept in fixed-width fields,
    // so trailing blanks say nothing: a number of blanks alone is no number.
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT PHICExpireDate FROM Build_File.tbcoDoctor WHERE DoctorID = ? "
                       "AND rtrim(DodaRuzudeNum) <> '' AND rtrim(PHICExpireDate) <> rtrim('  /  /    ')"),
        {doctorId}, QStringLiteral("GetDoctorPHICExpiry"));
    // A NULL number or date makes its comparison in the statement NULL, so that doctor has no row
    // here either.
    if (rs.isEmpty()) return {};
    return formatDate(rs[QStringLiteral("PHICExpireDate")].toDateTime(), QStringLiteral("MM/dd/yyyy"));
}

QString GetDoctorClaimGroup(const QString& doctorId) {
    return firstText(
        conn().query(
            QStringLiteral("SELECT ifnull(PHICClaimGroup, '') AS PHICClaimGroup FROM Build_File.tbcoDoctor "
                           "WHERE DoctorID = ?"),
            {doctorId.trimmed()}, QStringLiteral("GetDoctorClaimGroup")),
        "PHICClaimGroup");
}

bool LoadDoctorRates(const QString& groupCode, const QString& caseType) {
    ProgramState& s = app().state;
    // These members and the names in kColumns are paired by position: index 2 is SurgeonBelow500
    // in both. A rate added or moved in one list must be added or moved in the other, or it is
    // stored under the wrong member.
    const std::array<double ProgramState::*, 6> rates = {
        &ProgramState::MaxDailyVisit, &ProgramState::DailyVisit,   &ProgramState::SurgeonBelow500,
        &ProgramState::SurgeonUp500,  &ProgramState::AnesBelow500, &ProgramState::AnesUp500};
    static const char* const kColumns[] = {"MaxDailyVisit", "DailyVisit",   "SurgeonBelow500",
                                           "SurgeonUp500",  "AnesBelow500", "AnesUp500"};
    // Cleared before the query runs, so that a failed query or a missing row cannot leave the
    // rates of the group loaded before.
    for (auto rate : rates) s.*rate = 0.0;

    const QString where = QStringLiteral("LoadDoctorRates");
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT * FROM Medicare.tbMedDoctorRates WHERE GroupCode = ? AND CaseType = ?"),
        {groupCode.trimmed(), caseType.trimmed()}, where);
    if (rs.isEmpty()) return false;
    // Read the whole row before storing any of it: a rate that cannot be read leaves all six 0
    // rather than a mix of this group's rates and zeros.
    std::array<double, 6> read{};
    for (size_t i = 0; i < rates.size(); ++i) {
        const db::Value& v = rs[QLatin1String(kColumns[i])];
        // An empty rate is refused instead of being read as 0, since the caller could not tell it
        // from a real rate of 0.
        if (v.isNull())
            throw db::ConversionError(QStringLiteral("The doctor rate %1 of group %2 is empty")
                                          .arg(QLatin1String(kColumns[i]), groupCode.trimmed()),
                                      rs.statement(), where);
        read[i] = v.toDouble();
    }
    // Reached only when all six values were read, so this step cannot stop halfway on a bad
    // column.
    for (size_t i = 0; i < rates.size(); ++i) s.*rates[i] = read[i];
    return true;
}

QString paidDoctorsKeptNotice(const QString& saved, const std::vector<db::PaidDoctorKept>& kept) {
    if (kept.empty()) return {};
    QStringList lines;
    for (const db::PaidDoctorKept& d : kept) {
        // A doctor without a name is shown by code alone, which avoids a line that starts with
        // empty text and a code in brackets.
        const QString who =
            d.name.trimmed().isEmpty() ? d.code : QStringLiteral("%1 (%2)").arg(d.name, d.code);
        // With code D01, no name, a payment of 1500 and OR 77, the line reads "D01: 1,500.00 paid
        // under OR 77"; without an OR it ends at "paid".
        lines << QStringLiteral("%1: %2 paid%3")
                     .arg(who, formatNumber(d.payment, QStringLiteral("#,##0.00")),
                          d.orNumber.isEmpty() ? QString() : QStringLiteral(" under OR ") + d.orNumber);
    }
    // Both texts are filled in by one arg call, so a percent sign and digit inside `saved` or a
    // doctor's name is not taken for a placeholder.
    return QStringLiteral(
               "%1 These doctors were taken off, but a payment is recorded for them, so they stay on the "
               "claim with their payment:\n\n%2")
        .arg(saved, lines.join(QLatin1Char('\n')));
}

}  // namespace shared
