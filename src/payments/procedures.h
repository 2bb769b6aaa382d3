#pragma once

#include <QString>
#include <QStringList>

#include "shared/BillingLookups.h"
#include "shared/ClaimDates.h"
#include "shared/ClaimLookups.h"

namespace db {
class Connection;
class ProcedureRegistry;
}  // namespace db

namespace payments {

// Registers the stored procedures of the insurer payments: posting, correcting, re-assigning and
// deleting payments, the denial and refund tags, the denial details, the OR's payment lists and
// the doctors' fee list of a claim.
void registerPaymentProcedures(db::ProcedureRegistry& registry);
// The follow-up's procedures: the claims to close out as denied and their totals.
void registerFollowupProcedures(db::ProcedureRegistry& registry);
// The refund and underpayment lists of a company or a patient (procedures_refunds.cpp).
void registerRefundReportProcedures(db::ProcedureRegistry& registry);
// The first report window's receivable reports of a period (procedures_receivables.cpp).
void registerReceivableProcedures(db::ProcedureRegistry& registry);

// Which of the claims named still pass the batch denial listing's own test of `kind` ("1" unpaid,
// "2" underpaid with a split, "0" underpaid without one) as the store stands now: a claim paid,
// settled or denied since its list was read no longer does.
QStringList claimsStillDeniable(db::Connection& c, const QString& kind, const QStringList& idNums);

// A denied claim's day and reason, as SQL over its denial details (Medicare.tbMedDenied, aliased
// `details`, joined LEFT) and its header (Medicare.tbMedPatient, `header`): those of its details
// where the clerk entered them, else those its denial tag stored (a batch denial tags the day and its
// reason on the claim's header). The denial details window and the denied-claims report read them so.
inline QString deniedDaySql(const QString& details, const QString& header) {
    return QStringLiteral(
               "coalesce(%1.DateDenied, CASE WHEN ifnull(%2.isDenied, 0) = 1 THEN %2.DeniedDate END)")
        .arg(details, header);
}
inline QString deniedReasonSql(const QString& details, const QString& header) {
    return QStringLiteral(
               "coalesce(nullif(trim(%1.ReasonDenied), ''), CASE WHEN ifnull(%2.isDenied, 0) = 1 THEN "
               "%2.DeniedReason END, '')")
        .arg(details, header);
}

// The status a receipt's day list (Medic_LoadListORPayment) shows for a payment of a purged
// claim: kept as the receipt's record, never taken back or deleted.
inline QString purgedPostingStatus() { return QStringLiteral("Purged"); }

using shared::claimAdmissionSql;
using shared::claimAmountCentavosSql;
using shared::claimDischargeSql;
using shared::claimPaidCentavosSql;
using shared::claimPatientNameSql;
using shared::hospitalClaimCentavosSql;
using shared::paidCentavosSql;

}  // namespace payments
