#pragma once

#include <QString>
#include <vector>

namespace reports {

// One section of the mandatory monthly report: its grid, caption, rows and how it is stored.
struct MandatorySection {
    const char* grid;           // the grid's name ("geConfinement")
    const char* frame;          // its frame ("Frame1_1")
    const char* caption;        // the frame's caption
    const char* header;         // the grid's header line
    int rows;                   // rows after the header
    int numbered;               // rows numbered 1 to n
    const char* letter;         // its letter in the saved record; empty for the newborns (never saved)
    const char* fixedTexts[2];  // fixed descriptions of rows 1 and 2, or nullptr
};

// The eight sections in the order they are set up: 1, 2, 3, 5, 5.1, 6, 7, 8.
const std::vector<MandatorySection>& mandatorySections();
// The section of a saved letter; nullptr for another letter.
const MandatorySection* sectionOfLetter(const QString& letter);

// The letters in the order a save writes them, with the rows each saves: A 10, B 10, H 2, I 2,
// E 5, F 5, G 5.
struct SavedSection {
    const char* letter;
    int rows;
};
const std::vector<SavedSection>& savedSections();

// A count cell as a number: its leading whole number after blanks ("12 cases" is 12), 0 for a
// cell without one. Counts may be of any size.
long long leadingCount(const QString& text);

// A description as stored (every apostrophe a backtick) and as shown again (every backtick an
// apostrophe).
QString storedDescription(const QString& shown);
QString shownDescription(const QString& stored);

// The width (twips) of each count column of a section grid of a given width: a sixth of the width
// left beside the 500-twip number column, rounded to the nearest twip, a half to even. The
// description column takes four such widths.
int mandatoryCountWidth(int gridWidthTwips);

// A count as a grid shows it: plain ("0" for zero), or blank for zero.
QString countText(long long count, bool zeroBlank);

}  // namespace reports
