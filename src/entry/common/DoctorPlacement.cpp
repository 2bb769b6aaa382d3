/*
 * Decides which grid row a claim's doctor goes to, from his type code and a running count per
 * kind, and which date a save gives him. A ranked code names both a kind and the counter values at
 * which it gets a row, so the result depends on the order in which the doctors are passed. One
 * DoctorCounters has to serve a whole list and start fresh for the next. The row arithmetic and
 * the literal row numbers describe the same interleaved grid and must change together.
 */
#include "entry/common/DoctorPlacement.h"

#include <initializer_list>
#include <utility>

#include "entry/common/EntryRules.h"

namespace entry {

namespace {

using Rows = std::initializer_list<std::pair<int, int>>;  // counter -> row

int pick(Rows rows, int counter) {
    for (const auto& [c, r] : rows)
        if (c == counter) return r;
    return 0;
}

// Has no "no row" answer, unlike pick: the fourth physician counted and any later one get row 13.
int physicianRow(int counter) {
    switch (counter) {
        case 1:
            return 1;
        case 2:
            return 5;
        case 3:
            return 9;
        default:
            return 13;
    }
}

// The counter advances even when no row matches. In the four-kind table "S", "S", "S2" give rows
// 2, 0 and 10: the second "S" has no entry for counter 2, and "S2" then meets counter 3.
Placement takeRow(DoctorCounters& counters, DoctorKind kind, Rows rows) {
    int& c = counters.next[static_cast<int>(kind)];
    const Placement p{kind, pick(rows, c)};
    ++c;
    return p;
}

// The rows every ranked list shares, with the variants of the table.
Placement placeByTable(const QString& code, DoctorCounters& counters, RankTable ranks) {
    const int fourth = ranks.fourth;
    auto take = [&](DoctorKind kind, Rows rows) { return takeRow(counters, kind, rows); };
    using K = DoctorKind;
    if (code == QLatin1String("S")) return take(K::Surgeon, {{1, 2}, {4, 14}});
    if (code == QLatin1String("S2")) return take(K::Surgeon, {{2, 6}, {3, 10}});
    if (code == QLatin1String("S3")) return take(K::Surgeon, {{3, 10}});
    if (code == QLatin1String("S4")) return take(K::Surgeon, {{4, 14}});
    if (code == QLatin1String("A")) return take(K::Anesthesiologist, {{1, 4}, {4, 16}});
    if (code == QLatin1String("A2")) return take(K::Anesthesiologist, {{2, 8}});
    if (code == QLatin1String("A3")) return take(K::Anesthesiologist, {{3, 12}});
    // With ranks.fourth at 3, "A4" gets row 16 as the third anesthesiologist counted, with 4 as
    // the fourth; at any other count it gets row 0. "C4" works the same way with row 15, while
    // "S4" is fixed at 4.
    if (code == QLatin1String("A4")) return take(K::Anesthesiologist, {{fourth, 16}});
    if (code == QLatin1String("C")) return take(K::Cardiologist, {{1, 3}, {4, 15}});
    if (code == QLatin1String("C2")) return take(K::Cardiologist, {{2, 7}});
    if (code == QLatin1String("C3")) return take(K::Cardiologist, {{3, 11}});
    if (code == QLatin1String("C4")) return take(K::Cardiologist, {{fourth, 15}});
    if (code == QLatin1String("P2")) return take(K::Physician, {{2, 5}});
    if (code == QLatin1String("P3")) return take(K::Physician, {{3, 9}});
    // With p4Counter at 0 this is passed over and "P4" falls to the placement by count below,
    // together with plain physicians and unknown codes.
    if (ranks.p4Counter > 0 && code == QLatin1String("P4"))
        return take(K::Physician, {{ranks.p4Counter, 13}});
    int& c = counters.next[0];
    const Placement p{K::Physician, physicianRow(c)};
    ++c;
    return p;
}

}  // namespace

// Rows start at 1; the header row 0 must not be passed, as it would give a negative remainder. Row
// 7 gives (7 - 1) % 4 = 2, a cardiologist, which holds only while the enum values follow the order
// of the rows.
DoctorKind kindOfRow(int row, DoctorGridLayout layout) {
    if (layout.cardiologists) return static_cast<DoctorKind>((row - 1) % 4);
    // Needs its own list because Anesthesiologist is 3 in the enum but stands third in a group of
    // three: row 6 gives index 2.
    constexpr DoctorKind kinds[3] = {DoctorKind::Physician, DoctorKind::Surgeon,
                                     DoctorKind::Anesthesiologist};
    return kinds[(row - 1) % 3];
}

// The inverse of kindOfRow. The third surgeon is in row 2 * 4 + 1 + 1 = 10 with cardiologists; the
// second anesthesiologist is in row 1 * 3 + 2 + 1 = 6 without them. The ordinal is not checked, so
// callers keep it within the layout's perKind.
int rowOfKind(DoctorKind kind, int ordinal, DoctorGridLayout layout) {
    if (layout.cardiologists) return (ordinal - 1) * 4 + static_cast<int>(kind) + 1;
    const int slot = kind == DoctorKind::Anesthesiologist ? 2 : static_cast<int>(kind);
    return (ordinal - 1) * 3 + slot + 1;
}

Placement placeNewClaimDoctor(const QString& docType, DoctorCounters& counters, bool outPatient,
                              RankTable ranks) {
    if (!outPatient) return placeByTable(docType, counters, ranks);
    // Out-patients go by count alone and ranks plays no part: only the bare letters name a kind,
    // so "S2" counts as a physician here.
    DoctorKind kind = DoctorKind::Physician;
    if (docType == QLatin1String("S"))
        kind = DoctorKind::Surgeon;
    else if (docType == QLatin1String("A"))
        kind = DoctorKind::Anesthesiologist;
    else if (docType == QLatin1String("C"))
        kind = DoctorKind::Cardiologist;
    int& c = counters.next[static_cast<int>(kind)];
    const int row = kind == DoctorKind::Physician ? physicianRow(c) : (c <= 4 ? rowOfKind(kind, c) : 0);
    ++c;
    return {kind, row};
}

Placement placeListedDoctor(const QString& docType, DoctorCounters& counters, RankTable ranks) {
    return placeByTable(docType, counters, ranks);
}

int placeListedCardiologist(const QString& docType, int& counter) {
    int row = 0;
    if (docType == QLatin1String("C"))
        row = counter == 1 ? 3 : counter == 4 ? 15 : 0;
    else if (docType == QLatin1String("C2"))
        row = counter == 2 ? 7 : 0;
    else if (docType == QLatin1String("C3"))
        row = counter == 3 ? 11 : 0;
    else if (docType == QLatin1String("C4"))
        row = counter == 4 ? 15 : 0;
    else
        return -1;
    ++counter;
    return row;
}

namespace {

// The codes both three-kind lists rank alike; false for any other code.
bool placeRankedThreeKind(const QString& docType, DoctorCounters& counters, Placement* p) {
    using K = DoctorKind;
    // A false answer leaves the counters and *p untouched, so the caller can still place the code
    // by its own rules. "S4", "A4" and "P4" are absent because the two lists treat them
    // differently.
    if (docType == QLatin1String("S"))
        *p = takeRow(counters, K::Surgeon, {{1, 2}, {4, 11}});
    else if (docType == QLatin1String("S2"))
        *p = takeRow(counters, K::Surgeon, {{2, 5}, {3, 8}});
    else if (docType == QLatin1String("S3"))
        *p = takeRow(counters, K::Surgeon, {{3, 8}});
    else if (docType == QLatin1String("A"))
        *p = takeRow(counters, K::Anesthesiologist, {{1, 3}, {4, 12}});
    else if (docType == QLatin1String("A2"))
        *p = takeRow(counters, K::Anesthesiologist, {{2, 6}});
    else if (docType == QLatin1String("A3"))
        *p = takeRow(counters, K::Anesthesiologist, {{3, 9}});
    else if (docType == QLatin1String("P2"))
        *p = takeRow(counters, K::Physician, {{2, 4}});
    else if (docType == QLatin1String("P3"))
        *p = takeRow(counters, K::Physician, {{3, 7}});
    else
        return false;
    return true;
}

}  // namespace

Placement placeThreeKindNewClaimDoctor(const QString& docType, DoctorCounters& counters, bool outPatient) {
    using K = DoctorKind;
    if (outPatient) {
        if (docType == QLatin1String("S"))
            return takeRow(counters, K::Surgeon, {{1, 2}, {2, 5}, {3, 8}, {4, 11}});
        if (docType == QLatin1String("A"))
            return takeRow(counters, K::Anesthesiologist, {{1, 3}, {2, 6}, {3, 9}, {4, 12}});
        return takeRow(counters, K::Physician, {{1, 1}, {2, 4}, {3, 7}, {4, 10}});
    }
    Placement p{K::Physician, 0};
    if (placeRankedThreeKind(docType, counters, &p)) return p;
    if (docType == QLatin1String("S4")) return takeRow(counters, K::Surgeon, {{4, 11}});
    if (docType == QLatin1String("S5")) return takeRow(counters, K::Surgeon, {{5, 14}});
    if (docType == QLatin1String("A4")) return takeRow(counters, K::Anesthesiologist, {{4, 12}});
    if (docType == QLatin1String("A5")) return takeRow(counters, K::Anesthesiologist, {{5, 15}});
    if (docType == QLatin1String("P4")) return takeRow(counters, K::Physician, {{4, 10}});
    if (docType == QLatin1String("P5")) return takeRow(counters, K::Physician, {{5, 13}});
    // Also takes codes that name no kind of this grid, such as "C". A sixth physician counted gets
    // row 0.
    return takeRow(counters, K::Physician, {{1, 1}, {2, 4}, {3, 7}, {4, 10}, {5, 13}});
}

Placement placeThreeKindListedDoctor(const QString& docType, DoctorCounters& counters) {
    Placement p{DoctorKind::Physician, 0};
    if (placeRankedThreeKind(docType, counters, &p)) return p;
    // "P4", "S4" and any other code: a physician, the fourth in the last captioned physician row.
    return takeRow(counters, DoctorKind::Physician, {{1, 1}, {2, 4}, {3, 7}, {4, 10}});
}

std::optional<QDateTime> doctorDateFromCell(DoctorKind kind, bool stored, const QString& cell,
                                            bool emptyMarksNone) {
    const QDateTime none(QDate(1900, 1, 1), QTime(0, 0));
    // A new doctor gets a value in every case, if need be an invalid QDateTime; std::nullopt is
    // kept for stored doctors, where it means no change.
    if (!stored)
        return cell.isEmpty() ? (kind == DoctorKind::Physician && emptyMarksNone ? none : QDateTime())
                              : readDateTime(cell);
    // An empty cell or one such as "none" keeps a stored physician's date, whatever emptyMarksNone
    // says. The emptiness test has to come first, since at(0) needs a character.
    if (kind == DoctorKind::Physician)
        return !cell.isEmpty() && cell.at(0).isDigit() ? std::optional(readDateTime(cell)) : std::nullopt;
    if (!cell.isEmpty()) return readDateTime(cell);
    // Filled cells have returned by now, so this concerns a stored anesthesiologist whose cell is
    // empty: his date is replaced by the mark, while a surgeon's or cardiologist's stays.
    if (kind == DoctorKind::Anesthesiologist && emptyMarksNone) return none;
    return std::nullopt;
}

}  // namespace entry
