#pragma once

namespace db {
class ProcedureRegistry;
}

namespace transmittal {

// Registers the stored procedures of the transmittal windows: tagging and undoing a claim's
// transmittal, the letter list, the index number and the transmitted lists.
void registerTransmittalProcedures(db::ProcedureRegistry& registry);
// The eClaims file's claims and sub-lists (procedures_xml.cpp).
void registerEClaimsProcedures(db::ProcedureRegistry& registry);

}  // namespace transmittal
