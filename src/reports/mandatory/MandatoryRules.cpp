/*
 * Holds the fixed layout of the mandatory report's sections and the conversions between grid cells
 * and stored values. The section table describes the grids, while the shorter saved list gives the
 * order and row counts of a save; the section letter links the two, so a letter in one must exist
 * in the other.
 */
#include "MandatoryRules.h"

#include <cmath>
#include <limits>

namespace reports {

const std::vector<MandatorySection>& mandatorySections() {
    // Built once and kept until the program ends, so the pointers sectionOfLetter hands out stay
    // valid.
    static const std::vector<MandatorySection> sections{
        {"geConfinement",
         "Frame1_1",
         "&1. Common Causes of Confinement",
         " |DIAGNOSIS |NHIP |NONNHIP",
         11,
         10,
         "A",
         {nullptr, nullptr}},
        {"geSurgical",
         "Frame1_2",
         "&2. Surgical Output - Top 10 Procedures",
         " |SURGICAL PROCEDURES |NHIP |NONNHIP",
         10,
         10,
         "B",
         {nullptr, nullptr}},
        {"geSterilization",
         "Frame1_3",
         "&3. Total Surgical Sterilization",
         " |SURGICAL STERILIZATION PROCEDURE |NHIP |NONNHIP",
         2,
         2,
         "H",
         {"BILATERAL TUBAL LIGATION", "VASECTOMY"}},
        {"geObstetrical",
         "Frame1_6",
         "5. Obstetrical Procedures",
         " |OBSTETRICAL PROCEDURES |NHIP |NONNHIP",
         2,
         2,
         "I",
         {"TOTAL NUMBER OF DELIVERIES", "TOTAL NUMBER OF CEASARIAN CASES"}},
        {"geCeasarian",
         "Frame1_7",
         "5.1. Indications ( For Ceasarian Section)",
         " |INDICATIONS (FOR CEASARIAN SECTION) |NHIP |NONNHIP",
         5,
         5,
         "E",
         {nullptr, nullptr}},
        {"geMortality",
         "Frame1_5",
         "&6. Monthly Mortality Census (All Cases)",
         " |DIAGNOSIS |NHIP |NONNHIP",
         6,
         5,
         "F",
         {nullptr, nullptr}},
        {"geReferrals",
         "Frame1_4",
         "&7. Referrals",
         " |MOST COMMON REASONS FOR REFERRAL |NHIP |NONNHIP",
         5,
         5,
         "G",
         {nullptr, nullptr}},
        {"geNewborn",
         "Frame1_8",
         "&8. NewBorn",
         " |New Born |NHIP |NONNHIP",
         1,
         1,
         "",
         {"Total # of Newborn", nullptr}},
    };
    return sections;
}

// The newborn section's empty letter is skipped, so an empty text finds nothing rather than that
// section.
const MandatorySection* sectionOfLetter(const QString& letter) {
    for (const MandatorySection& s : mandatorySections())
        if (*s.letter && letter == QLatin1String(s.letter)) return &s;
    return nullptr;
}

// These counts match the numbered rows, not the grid's rows: the confinement grid has 11 rows but
// saves 10, the mortality grid has 6 but saves 5.
const std::vector<SavedSection>& savedSections() {
    static const std::vector<SavedSection> sections{{"A", 10}, {"B", 10}, {"H", 2}, {"I", 2},
                                                    {"E", 5},  {"F", 5},  {"G", 5}};
    return sections;
}

long long leadingCount(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace()) ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    // For " 12 cases" the blank is skipped, value goes 1, then 12, and the loop stops at the next
    // blank. The limit is tested before multiplying, because signed overflow is undefined:
    // 922337203685477580 may still take a 7, but an 8 would pass the largest count.
    long long value = 0;
    for (; i < text.size() && text.at(i).isDigit(); ++i) {
        const int digit = text.at(i).digitValue();
        // A number past what a count can hold stays at the largest count.
        if (value > (std::numeric_limits<long long>::max() - digit) / 10)
            return negative ? 0 : std::numeric_limits<long long>::max();
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

QString storedDescription(const QString& shown) {
    QString text = shown;
    return text.replace(QLatin1Char('\''), QLatin1Char('`'));
}

QString shownDescription(const QString& stored) {
    QString text = stored;
    return text.replace(QLatin1Char('`'), QLatin1Char('\''));
}

// For 7400 twips: (7400 - 500) / 6 = 1150, so the description column gets 4600 and 500 + 4600 + 2
// * 1150 fills the grid exactly. Under the default rounding mode 503 gives 0 (from 0.5) and 509
// gives 2 (from 1.5).
int mandatoryCountWidth(int gridWidthTwips) {
    return static_cast<int>(std::nearbyint((gridWidthTwips - 500) / 6.0));
}

QString countText(long long count, bool zeroBlank) {
    return zeroBlank && count == 0 ? QString() : QString::number(count);
}

}  // namespace reports
