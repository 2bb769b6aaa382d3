#pragma once

#include <QString>
#include <optional>
#include <vector>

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

// Replaces the period's saved record by these rows, each numbered from 1 within its letter in the
// order given. The old record goes and the new one comes in one transaction: a failure keeps the
// old record and throws an error naming the step that failed.
void saveRecord(const QString& start, const QString& end, const std::vector<SavedRow>& rows);

}  // namespace reports::mandatory_store
