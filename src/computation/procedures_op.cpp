// The look-ups of the out-patient computation window: the billing date of a registration, the days
// since the patient's previous visit and the benefits of the patient's earlier computed visits.

#include <QDate>
#include <QDateTime>

#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Value.h"
#include "procedures.h"
#include "shared/YearStays.h"

namespace computation {

namespace {

// (IdNum) -> Billingdate, ServerDate: the registration's billing date (null while its bill is
// open) beside the server's date; no row for an unknown registration.
db::Recordset Medic_GetBillingDateAndSysDateOP(db::Connection& c, const db::Params& args) {
    return c.query(
        QStringLiteral("SELECT BillingDate AS Billingdate, ? AS ServerDate FROM Patient_Data.tbOutPatient "
                       "WHERE IDNum = ?"),
        {db::isoDateTime(c.now()), trimmedTextArg(args, 0)},
        QStringLiteral("Medic_GetBillingDateAndSysDateOP"));
}

// (HospNum, IdNum) -> DaysDiffer: days from the patient's previous visit to this registration; no
// row for a first visit.
db::Recordset Medic_GetOPConfinedDaysDiffer(db::Connection& c, const db::Params& args) {
    return c.query(
        QStringLiteral(
            "SELECT CAST(julianday(date(B.AdmDate)) - julianday(date(ifnull(P.DcrDate, P.AdmDate))) AS "
            "INTEGER) AS DaysDiffer FROM Patient_Data.tbOutPatient B JOIN Patient_Data.tbOutPatient P "
            "ON P.HospNum = B.HospNum AND P.AdmDate < B.AdmDate WHERE B.HospNum = ? AND B.IDNum = ? "
            "ORDER BY P.AdmDate DESC LIMIT 1"),
        {trimmedTextArg(args, 0), trimmedTextArg(args, 1)}, QStringLiteral("Medic_GetOPConfinedDaysDiffer"));
}

// (HospNum, IdNum) -> the patient's other stays of this year, latest first, as the year's counts
// read them (a purged claim's stay too), whatever allowance each drew on: IDNum, Confinement, Room,
// Drugs, Others, OR, Days, Type (the member type of the claim).
db::Recordset Medic_GetBenefitsListOP(db::Connection& c, const db::Params& args) {
    const QDateTime now = c.now();
    return shared::yearStaysOfPatient(c, QStringLiteral("S.HospNum = ?8"), {trimmedTextArg(args, 0)},
                                      db::isoDateTime(QDateTime(QDate(now.date().year(), 1, 1), QTime(0, 0))),
                                      trimmedTextArg(args, 1), true, QStringLiteral("Medic_GetBenefitsListOP"));
}

}  // namespace

void registerOutPatientProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Medicare.Medic_GetBillingDateAndSysDateOP"),
                 Medic_GetBillingDateAndSysDateOP);
    registry.add(QStringLiteral("Medicare.Medic_GetOPConfinedDaysDiffer"), Medic_GetOPConfinedDaysDiffer);
    registry.add(QStringLiteral("Medicare.Medic_GetBenefitsListOP"), Medic_GetBenefitsListOP);
}

}  // namespace computation
