#pragma once

namespace db {
class ProcedureRegistry;
}

namespace payments {

// Registers the stored procedures of the insurer payments: posting, correcting, re-assigning and
// deleting payments, the denial and refund tags, the denial details, the OR's payment lists and
// the doctors' fee list of a claim.
void registerPaymentProcedures(db::ProcedureRegistry& registry);

}  // namespace payments
