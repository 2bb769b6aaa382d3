#pragma once

#include <QStringList>

namespace report {
class Report;
struct Template;
}  // namespace report

namespace testing_support {

// What of a template falls where it cannot be read on paper: an object past the page's side
// margins (the printer leaves it off), an object below its band's height (it runs into the next
// band, or off the page after the last), a band taller than the page, and a caption wider than
// its box as the engine measures it (the engine cuts it), and a box of a field, formula or total
// that cannot show the longest value it may hold without growing: an amount up to
// 999,999,999.99, a member type's name, the demo hospital's longest patient and doctor names;
// a box of data printed below a readable size (7 pt), and amounts of one row in different sizes.
// Each fault names the band and line.
QStringList templateFaults(const report::Template& t);

// templateFaults, and what the laid-out pages draw outside the margins (what can grow, and the
// bands together, must stay on the page as well) or an amount too wide for its box, which the
// engine prints as "###". Lays out every page.
QStringList pageFaults(report::Report& r);

}  // namespace testing_support
