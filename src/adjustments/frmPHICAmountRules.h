#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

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

// One pass in grid order: within each category the items are paid in full until the first that
// no longer fits, which takes what is left ("0.00" when nothing is); rows of other codes keep
// their amount. The pools keep what stays undistributed.
void distribute(std::vector<Row>& rows, std::array<double, 3>& pools);

// The category labels of a row: its category's insurer amount, what the grid gives that category
// and what is left of it. A row of another code keeps the shown insurer amount and counts nothing.
struct Labels {
    QString phicAmount;
    QString totalCompensable;
    QString amountLeft;
};
Labels categoryLabels(const std::vector<Row>& rows, int row, const std::array<QString, 3>& categoryTexts,
                      const QString& shownPhicAmount);

// Which report prints Parts III and IV after a distribution: the code and, where one is set, the
// report type. `earlierDesign` is the first distribution window, which knows no DORQA row.
struct Part34 {
    int code = 2;
    std::optional<int> reportType;
};
Part34 part34Report(bool distributeSlashing, const QString& siteCode, int packageId, bool distributedBefore,
                    bool earlierDesign);

}  // namespace adjustments::distribution
