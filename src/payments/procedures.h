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
