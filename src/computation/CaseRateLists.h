#pragma once

#include <array>

#include "platform/db/Recordset.h"

class QComboBox;

// The case-rate lists both case-rate computation windows keep: per case rate the parallel lists of
// package names, slashing flags, ids and hospital amounts, and one list of Z-benefit flags.
namespace computation::caserates {

struct SlotLists {
    QComboBox* package = nullptr;
    QComboBox* slashing = nullptr;
    QComboBox* id = nullptr;
    QComboBox* amount = nullptr;
};

// Fills a case rate's lists with the active packages (the second case rate's with those allowed
// second), nothing selected. The Z-benefit list is emptied first for the first case rate and
// takes the second's after it. Fills quietly: no list's change handler runs.
void fillLists(const SlotLists& lists, QComboBox* zBenefit, bool second);

// The hospital amount of a case-rate computation's row: its four categories, each to the cent.
double hospitalShareOf(const db::Recordset& computation);

}  // namespace computation::caserates
