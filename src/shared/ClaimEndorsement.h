#pragma once

#include <QString>

namespace shared {

// The account is endorsed and closed to adjustments: an invoice number and no adjustment allowed
// (a null adjustment flag does not close it). An admission number ending in "B" is an out-patient
// registration. Every window that adjusts a claim asks this one check: the computation windows
// before a save or a manual allocation, the slashing before it writes.
bool isEndorsed(const QString& admissionNumber);
// What the clerk is told where an endorsed account refuses an adjustment.
QString endorsedMessage();
// Tells the clerk so, in the one box every refusal of an endorsed account shows: its words alone,
// titled "MESSAGE", with the information icon.
void tellEndorsed();

}  // namespace shared
