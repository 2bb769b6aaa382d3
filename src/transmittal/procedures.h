#pragma once

class QDate;

namespace db {
class Connection;
class ProcedureRegistry;
}  // namespace db

namespace transmittal {

// Registers the stored procedures of the transmittal windows: tagging and undoing a claim's
// transmittal, the letter list, the index number and the transmitted lists.
void registerTransmittalProcedures(db::ProcedureRegistry& registry);
// The eClaims file's claims and sub-lists (procedures_xml.cpp).
void registerEClaimsProcedures(db::ProcedureRegistry& registry);

// Adds the quality objectives of the month of `month` to tbmedQO (the work of
// MedicRep_GenerateQualityObjective): per member type, the claims discharged in the month, those
// transmitted, and those transmitted within 30 days of their discharge.
void addQualityObjectives(db::Connection& c, const QDate& month);

}  // namespace transmittal
