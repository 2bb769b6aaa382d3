#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "platform/db/ShownRows.h"

namespace reports::mandatory_store {

// A row of figures: a description with its counts of the insurer's members and of the others.
struct FigureRow {
    QString description;
    long long nhip = 0;
    long long nonnhip = 0;
};

// A row of a saved record: its section letter and figures.
struct SavedRow {
    QString letter;
    FigureRow figures;
};

// The hospital's figures of a period (dates "MM/dd/yyyy"): the ten commonest final diagnoses of
// the discharges, the ten commonest operations, the five commonest diagnoses of the deaths.
std::vector<FigureRow> causesOfConfinement(const QString& start, const QString& end);
std::vector<FigureRow> surgicalOutput(const QString& start, const QString& end);
std::vector<FigureRow> mortalityCensus(const QString& start, const QString& end);

// The period's saved record, by letter and row.
std::vector<SavedRow> savedRecord(const QString& start, const QString& end);
// Whether the exact period has a saved record (its surgical output rows).
bool hasSavedRecord(const QString& start, const QString& end);
// The newborn counts of a date's month; none when the month has no row.
std::optional<FigureRow> newborns(const QString& date);

// The rows of a period's saved record that a window's print writes: each letter's rows 1 to n.
struct Section {
    QString letter;
    int rows = 0;
};

// What a window read of a period's saved record when it loaded the period: the rows its print may
// write, each as stored then (a row not stored reads as an empty description with no counts).
struct ShownRecord {
    QString start;  // the period loaded, "MM/dd/yyyy"
    QString end;
    std::vector<db::ShownRow> rows;
    std::vector<bool> storedWhenShown;
    bool loaded() const { return !start.isEmpty(); }
    bool isPeriod(const QString& s, const QString& e) const { return loaded() && s == start && e == end; }
};
ShownRecord showRecord(const QString& start, const QString& end, const std::vector<Section>& sections);

// Saves a window's rows (each numbered from 1 within its letter in the order given) as the period's
// record, through the checked write: a row the window's grids change from what it read is written
// (its changed columns only), a row not stored yet is stored, and a row another user stored or
// removed since the window read it refuses the whole save (db::RowChangedError), storing nothing.
// Rows of the period the window does not write (another window's sections) are left as they are.
// A failure keeps the record as it was and throws an error naming the step that failed. On success
// `shown` holds what was stored.
void saveRecord(ShownRecord& shown, const std::vector<SavedRow>& rows);

}  // namespace reports::mandatory_store
