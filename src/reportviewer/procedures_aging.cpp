// The stored procedure behind the claim-aging reports: each unpaid claim of a period with its
// balance in the column of its age. It answers with its statement, so that a report shows its
// first page once the first claims are read; the member-type and report totals are the
// templates' own, summed as the rows come.
#include <QDateTime>

#include "aging_store.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/MemberTypeName.h"
#include "platform/db/ProcedureRegistry.h"
#include "procedures.h"

namespace reportviewer {

namespace {

// The first day of a period argument, as the claim dates compare ("yyyy-MM-dd"); empty when the
// argument is no date.
QString agingPeriodDay(const db::Params& args, std::size_t i) {
    const QDateTime when = db::dateTimeOrInvalid(db::argument(args, i));
    return when.isValid() ? when.date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// Arguments: the first and last day of the period, the member-type code ("" or "0": every member
// type) and what the age counts from ("T": the transmittal; anything else: the discharge). The
// period selects the claims by that same date. A claim is listed while its payments (as the
// insurer payments post them, with their tax except at site ZEK) fall short of its hospital claim;
// its age runs to the day the report is made.
db::Statement MedicRep_AgingClaims(db::Connection& c, const db::Params& args) {
    const QString start = agingPeriodDay(args, 0);
    const QString end = agingPeriodDay(args, 1);
    if (start.isEmpty() || end.isEmpty())
        throw db::DbError(QStringLiteral("The aging report needs the first and last day of its period."), {},
                          QStringLiteral("MedicRep_AgingClaims"));
    const QString memberType = db::askedMemberType(db::textArg(args, 2));
    const bool byTransmittal =
        db::trimmedTextArg(args, 3).compare(QLatin1String("T"), Qt::CaseInsensitive) == 0;
    return aging_store::unpaidClaims(start, end, memberType, byTransmittal, c.now().date());
}

}  // namespace

void registerAgingProcedures(db::ProcedureRegistry& registry) {
    registry.addStatement(QStringLiteral("Medicare.MedicRep_AgingClaims"), MedicRep_AgingClaims);
}

}  // namespace reportviewer
