#pragma once

#include <QString>
#include <vector>

// The tables of the claims module that hold a claim's rows under its admission number: one list
// that whatever reads or removes a claim as a whole goes by (its stamp, the purge, the delete of a
// direct filer), so that a table added later is removed with the claim everywhere at once.
namespace db {

class Connection;

struct ClaimTable {
    const char* name;
    // Some save writes its rows from what its window loaded: part of the claim's stamp. Work rows,
    // print tables and what a save works out again from these are not.
    bool entered;
};

// Every claim table, the header (tbMedPatient) last.
const std::vector<ClaimTable>& claimTables();

// Deletes every row the claim holds in the claim tables, the header last, in the caller's
// transaction. What stays is kept on purpose: the logs of its payments, computations and Form 1,
// and what a removal keeps of it for the receipts and the ledger (the purged payments and debit).
// A table this data folder does not have yet holds nothing to delete.
void deleteClaimRows(Connection& c, const QString& idNum, const QString& where);

}  // namespace db
