/*
 * Answers the patient lists as record sets that have their columns but no rows, whatever the
 * arguments, and keeps the hospital's particulars and the signatory in memory. Those two are empty
 * until their setters are called.
 */
#include "ClaimRecord.h"

namespace hospital {

db::Recordset ClaimRecord::ListConfined(const QString&) {
    return db::Recordset(
        {QStringLiteral("PatientName"), QStringLiteral("Admitted"), QStringLiteral("Discharged"),
         QStringLiteral("AccountNum"), QStringLiteral("IdNum")},
        {});
}

db::Recordset ClaimRecord::ListOutPatients(const QString&, int, int) {
    return db::Recordset({QStringLiteral("PatientName"), QStringLiteral("IdNum"),
                          QStringLiteral("AccountNum"), QStringLiteral("BirthDate")},
                         {});
}

db::Recordset ClaimRecord::ListDischarged(const QString&, int) {
    return db::Recordset({QStringLiteral("PatientName"), QStringLiteral("BirthDate"),
                          QStringLiteral("HospNum"), QStringLiteral("IdNum")},
                         {});
}

db::Recordset ClaimRecord::ListConfinements(const QString&) {
    return db::Recordset({QStringLiteral("PatientName"), QStringLiteral("Admitted"),
                          QStringLiteral("Discharged"), QStringLiteral("IdNum")},
                         {});
}

// The first call without a stored value creates an empty one, so the dereference is valid. The
// reference is to the held object: a later setHospital changes what it reads.
const ClaimHospital& ClaimRecord::Hospital() {
    if (!hospital_) hospital_ = ClaimHospital{};
    return *hospital_;
}

void ClaimRecord::setHospital(const ClaimHospital& hospital) { hospital_ = hospital; }

// Works as Hospital() does: a caller that needs the signatory unchanged across setSignatory must
// copy it.
const ClaimSignatory& ClaimRecord::Signatory() {
    if (!signatory_) signatory_ = ClaimSignatory{};
    return *signatory_;
}

void ClaimRecord::setSignatory(const ClaimSignatory& signatory) { signatory_ = signatory; }

}  // namespace hospital
