#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

namespace entry {

// The doctor grid of the entry window: rows in interleaved groups, one row per kind in each. With
// cardiologists, sixteen rows: physicians in rows 1, 5, 9, 13, surgeons 2, 6, 10, 14, cardiologists
// 3, 7, 11, 15, anesthesiologists 4, 8, 12, 16. Without, fifteen: physician k in row 3k - 2,
// surgeon k in 3k - 1, anesthesiologist k in 3k.
enum class DoctorKind { Physician = 0, Surgeon = 1, Cardiologist = 2, Anesthesiologist = 3 };

struct DoctorGridLayout {
    bool cardiologists = true;
    int perKind = 4;  // doctors of each kind the grid holds
    int rows() const { return (cardiologists ? 4 : 3) * perKind; }
};
inline constexpr DoctorGridLayout kCardiologistGrid{true, 4};
inline constexpr DoctorGridLayout kThreeKindGrid{false, 5};

DoctorKind kindOfRow(int row, DoctorGridLayout layout = kCardiologistGrid);
// The grid row of the n-th doctor (1 to perKind) of a kind.
int rowOfKind(DoctorKind kind, int ordinal, DoctorGridLayout layout = kCardiologistGrid);

// One counter per kind, each starting at 1; a placement advances the counter of the doctor's
// kind whether or not it found a row.
struct DoctorCounters {
    std::array<int, 4> next{1, 1, 1, 1};
};

struct Placement {
    DoctorKind kind;
    int row;  // 0: the type and counter name no row
};

// The ranked placement's variants: the counter value at which "A4" and "C4" take the last row of
// their kind, and the one at which "P4" takes physician 4 (0: "P4" is placed as any other code).
struct RankTable {
    int fourth = 4;
    int p4Counter = 0;
};
// The case-rate window's new in-patient claim, its list after Update Order, and the list of the
// claims between the first and the case-rate forms.
inline constexpr RankTable kCaseRateNewClaimRanks{3, 3};
inline constexpr RankTable kCaseRateListedRanks{4, 0};
inline constexpr RankTable kFormsRanks{4, 4};

// Where a new claim puts the admission's listed doctor (by its DocType), in-patient or
// out-patient.
Placement placeNewClaimDoctor(const QString& docType, DoctorCounters& counters, bool outPatient,
                              RankTable ranks = kCaseRateNewClaimRanks);
// Where the doctor list of a claim puts a doctor after its types were ordered.
Placement placeListedDoctor(const QString& docType, DoctorCounters& counters,
                            RankTable ranks = kCaseRateListedRanks);
// The cardiologist rows of a stored claim without stored cardiologists: -1 for a type that is no
// cardiologist (skipped, not counted), 0 when the counter names no row.
int placeListedCardiologist(const QString& docType, int& counter);

// The grid without cardiologists. A new claim's listed doctors, in-patient (up to five of a kind,
// by rank) or out-patient (by count); and the list after Update Order (up to four of a kind). A
// doctor beyond the rows of its kind gets no row (0).
Placement placeThreeKindNewClaimDoctor(const QString& docType, DoctorCounters& counters, bool outPatient);
Placement placeThreeKindListedDoctor(const QString& docType, DoctorCounters& counters);

// The Date Performed a save gives a doctor from the text of its date cell (trimmed). A stored
// doctor's date changes only from a filled cell, a physician's only from one that starts with a
// digit. An empty cell is no date for a new doctor, and leaves a stored one's date; unless
// emptyMarksNone, where it is 1 January 1900 for a new physician and for any anesthesiologist
// (the mark of no date of the newer windows). No value: the stored date stays.
std::optional<QDateTime> doctorDateFromCell(DoctorKind kind, bool stored, const QString& cell,
                                            bool emptyMarksNone);

}  // namespace entry
