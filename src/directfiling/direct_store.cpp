/*
 * Reads and writes what the claim window needs beside the claim record itself, each function
 * running its own statements on the shared connection. Admission numbers are trimmed before they
 * are bound in the statements written here. Lookups report a missing row through their result: no
 * value, false or empty texts.
 */
#include "directfiling/direct_store.h"

#include "entry/common/entry_store.h"
#include "platform/db/ClaimStamp.h"
#include "platform/db/Connection.h"
#include "shared/AppContext.h"

namespace directfiling::store {

// No value and false differ: a header whose flag is null reads as false, and only a missing header
// gives no value.
std::optional<bool> tbDotsFlag(const QString& idNum) {
    const db::Recordset rs = shared::conn().query(
        QStringLiteral("SELECT ifnull(isTBDotsPatient, 0) FROM Medicare.tbMedPatient WHERE IDNum = ?"),
        {idNum.trimmed()}, QStringLiteral("frmDirect.LoadSaveTBDotsFlag"));
    if (rs.isEmpty()) return std::nullopt;
    return rs.at(0, 0).toInt() != 0;
}

// Updates an existing header only; without one, nothing is stored.
void setTBDotsFlag(const QString& idNum, bool yes) {
    shared::conn().execute(
        QStringLiteral("UPDATE Medicare.tbMedPatient SET isTBDotsPatient = ? WHERE IDNum = ?"),
        {yes ? 1 : 0, idNum.trimmed()}, QStringLiteral("frmDirect.LoadSaveTBDotsFlag"));
}

// Opens no transaction of its own around these writes. The TB-DOTS answer is written on every
// call, so a caller must fill it in: left at its default, it would overwrite a stored yes.
void storeFollowUps(const QString& id, const ClaimFollowUps& f) {
    if (f.caseType) entry::store::writeClaimChoices(id, {{QStringLiteral("CaseType"), *f.caseType}});
    setTBDotsFlag(id, f.tbDots);
    // storeDays decides whether to write at all, because days without a value is itself passed on.
    if (f.storeDays) entry::store::setPatientDays(id, f.days);
    if (f.transmittalCategory) entry::store::setTransmittalCategory(id, *f.transmittalCategory);
}

// Leftover rows are looked for only when no claim is on file. ?1 stands in both halves of the
// union, so one bound value serves both, and LIMIT 1 ends at the first row found.
bool numberInUse(const QString& idNum) {
    return db::claimOnFile(shared::conn(), idNum) ||
           !shared::conn()
                .query(QStringLiteral("SELECT 1 FROM Medicare.tbMedClaim WHERE IDNum = ?1 UNION ALL "
                                      "SELECT 1 FROM Medicare.tbMedDoctors WHERE IDNum = ?1 LIMIT 1"),
                       {idNum.trimmed()}, QStringLiteral("frmDirect.numberInUse"))
                .isEmpty();
}

bool hasMedicalRecordsDiagnosis(const QString& idNum) {
    return !shared::conn().call(QStringLiteral("Medicare..Medic_GetDiagnosis"), {idNum.trimmed()}).isEmpty();
}

AdmMedicareType admMedicareType(const QString& idNum) {
    const db::Recordset rs =
        shared::conn().call(QStringLiteral("Medicare..Medic_GetAdmMedicareType"), {idNum.trimmed()});
    if (rs.isEmpty()) return {};
    return {rs.at(0, QStringLiteral("code")).toText(), rs.at(0, QStringLiteral("Description")).toText()};
}

// On false, *out is left untouched, so a caller reusing a WaiverInfo still holds its earlier
// values. The confinement keeps only the date of the stored date and time.
bool waiverInfo(const QString& idNum, const QString& kind, WaiverInfo* out) {
    const db::Recordset rs =
        shared::conn().call(QStringLiteral("Medicare..MedicRep_Waiver"), {idNum.trimmed(), kind});
    if (rs.isEmpty()) return false;
    out->amount = rs.at(0, QStringLiteral("Amount")).toDouble();
    out->examName = rs.at(0, QStringLiteral("ExamName")).toText();
    out->refNum = rs.at(0, QStringLiteral("RefNum")).toText();
    out->confinement = db::parseDateTime(rs.at(0, QStringLiteral("Confinement")).toText()).date();
    return true;
}

}  // namespace directfiling::store
