#pragma once

#include <QStringList>
#include <vector>

namespace report {
class Report;
struct Template;
}  // namespace report

namespace testing_support {

// The longest value the demo hospital stores of one kind (a member type's name, a patient's name,
// an address, ...), by the names of the columns and parameters that print it.
struct LongValue {
    QString kind;
    QStringList columns;
    QString text;
};
const std::vector<LongValue>& demoLongestValues();

// What of a template falls where it cannot be read on paper: an object past the page's side
// margins (the printer leaves it off), an object below its band's height (it runs into the next
// band, or off the page after the last), a band taller than the page, a caption wider than its box
// as the engine measures it (the engine cuts it), a box of a field, formula or total that cannot
// show the longest value it may hold without growing (an amount up to 999,999,999.99, the demo
// hospital's longest value of its column: demoLongestValues) or, growing, a word of it; a column
// that wraps with less than a gutter to the next one on its row (the two read as one); a box of
// data printed below a readable size (7 pt), and amounts of one row in different sizes.
// Each fault names the band and line.
QStringList templateFaults(const report::Template& t);

// templateFaults, and what the laid-out pages show: anything drawn outside the margins (what can
// grow, and the bands together, must stay on the page as well), a text the engine cut to its box
// or an amount too wide for it (printed "###"), and a member type's code (a bare number) printed
// under a heading naming the type, where its name belongs. Lays out every page.
QStringList pageFaults(report::Report& r);

}  // namespace testing_support
