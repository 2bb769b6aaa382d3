#pragma once

#include <QString>

namespace db {
class Connection;
class ProcedureRegistry;
}  // namespace db

namespace shared {

// Registers the stored procedures of the shared services on a connection's registry.
void registerProcedures(db::ProcedureRegistry& registry);

// The procedures of the admission, member and claim-record look-ups (procedures_claims.cpp).
void registerClaimProcedures(db::ProcedureRegistry& registry);
// The procedures of the billing, doctor and rate look-ups (procedures_billing.cpp).
void registerBillingProcedures(db::ProcedureRegistry& registry);
// The procedures behind the patient lists and pick dialogs (procedures_pick.cpp).
void registerPickProcedures(db::ProcedureRegistry& registry);
// The member's and the patient's availment accounts (procedures_accounts.cpp).
void registerAccountProcedures(db::ProcedureRegistry& registry);
// The claim lists and money summaries the report and payment windows print
// (procedures_claimlists.cpp).
void registerClaimListProcedures(db::ProcedureRegistry& registry);

// Keeps what a claim's postings drew on the insurer's receipts, as they stand, before the claim
// is removed (purged, or a direct filer deleted): its payments with their split and tax, and its
// doctors' fee payments under a receipt, in Medicare.tbMedPurgedPayment, marked with who removed
// it, and, when it drew on a receipt, the claim's own debit (amount, discharge, member type) in
// Medicare.tbMedPurgedClaim for the ledger. Nothing that removes a claim gives its receipts the
// money back. Runs inside the caller's transaction.
void keepReceiptUse(db::Connection& c, const QString& idNum, const QString& user, const QString& where);

}  // namespace shared
