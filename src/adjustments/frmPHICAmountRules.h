#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "shared/Money.h"

// The spread of the insurer's amounts over a claim's compensable items, apart from the window.
namespace adjustments::distribution {

// The pool of a category code: 0 drugs ("2"), 1 X-ray, laboratory and others ("3"), 2 the
// operating room ("4"); none for any other code.
std::optional<int> poolOf(const QString& category);
// "DRUGS", "XLO" or "OR"; empty for any other code.
QString typeText(const QString& category);

struct Row {
    QString category;
    QString amount;  // billed, as the grid shows it
    QString phic;    // the insurer amount, as the grid shows it
};

// What is still undistributed of each category's insurer share, by pool.
using Pools = std::array<shared::Money, 3>;

// One pass in grid order: within each category the items are paid in full until the first that
// no longer fits, which takes what is left ("0.00" when nothing is); rows of other codes keep
// their amount. The pools keep what stays undistributed. Amounts are written "#######0.00".
void distribute(std::vector<Row>& rows, Pools& pools);

// The category labels of a row: its category's insurer amount, what the grid gives that category
// and what is left of it. A row of another code keeps the shown insurer amount and counts nothing.
struct Labels {
    QString phicAmount;
    QString totalCompensable;
    QString amountLeft;
};
Labels categoryLabels(const std::vector<Row>& rows, int row, const std::array<QString, 3>& categoryTexts,
                      const QString& shownPhicAmount);

// ---- What a save may store ----------------------------------------------------------------

// The insurer amount a clerk typed: figures with thousands separators and decimals ("1,500.50");
// an empty text is 0. None for anything else ("12abc", "1,500.5.5").
std::optional<double> typedAmount(const QString& text);

// Whether the clerk changed a row's insurer amount from what the window loaded: an amount where
// none was distributed (or the other way round), or another figure to the centavo. A save writes
// only such rows: what nobody changed stays as stored, and another clerk's rows are not written
// back.
bool amountChanged(const QString& loaded, const QString& shown);

// The first row whose insurer amount is no amount or lies outside its bill; none when all are
// sound.
std::optional<int> firstRowOutsideItsBill(const std::vector<Row>& rows);

// A category whose items' insurer amounts do not add up to what it may be given: its share from
// the computation, or all its items' bills when they come to less (no item may take more).
struct Uneven {
    int pool = 0;
    int firstRow = 0;  // the category's first row in the grid
    shared::Money share;
    shared::Money distributed;
    bool over = false;  // more than the share
};
// The first such category, in pool order, of those with rows in the grid. With `overOnly` only a
// category given more than its share counts: a category may then keep part of its share
// undistributed.
std::optional<Uneven> unevenCategory(const std::vector<Row>& rows,
                                     const std::array<QString, 3>& categoryTexts, bool overOnly);

// Which report prints Parts III and IV after a distribution: the code and, where one is set, the
// report type. `earlierDesign` is the first distribution window, which knows no DORQA row.
struct Part34 {
    int code = 2;
    std::optional<int> reportType;
};
Part34 part34Report(bool distributeSlashing, const QString& siteCode, int packageId, bool distributedBefore,
                    bool earlierDesign);

}  // namespace adjustments::distribution
