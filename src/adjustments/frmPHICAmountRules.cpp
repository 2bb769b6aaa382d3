/*
 * Works out how an insurer's share is spread over a claim's items and checks the result, on plain
 * rows of text with no window or database involved. distribute() fills the rows from the pools;
 * the label, bill and category checks then read the same texts back. Every sum and comparison goes
 * through Money, while results meant for display return to text with two decimals. The category
 * code of a row decides its pool, and the pool number also indexes the category texts.
 */
#include "frmPHICAmountRules.h"

#include <algorithm>

#include "frmOverMedicationRules.h"
#include "shared/Format.h"

using shared::Money;

namespace adjustments::distribution {

std::optional<int> poolOf(const QString& category) {
    if (category == QLatin1String("2")) return 0;
    if (category == QLatin1String("3")) return 1;
    if (category == QLatin1String("4")) return 2;
    return std::nullopt;
}

QString typeText(const QString& category) {
    switch (poolOf(category).value_or(-1)) {
        case 0:
            return QStringLiteral("DRUGS");
        case 1:
            return QStringLiteral("XLO");
        case 2:
            return QStringLiteral("OR");
        default:
            return {};
    }
}

// With a pool of 100 and bills of 60, 50 and 30 the rows get 60.00, 40.00 and 0.00, and the pool
// ends at 0. A following return of -20 is written as -20.00 and lifts the pool to 20, which later
// rows of that category can take.
void distribute(std::vector<Row>& rows, Pools& pools) {
    for (Row& row : rows) {
        const std::optional<int> k = poolOf(row.category);
        if (!k) continue;
        // A reference, so that each subtraction reaches the next row of the category and the
        // caller's pools.
        Money& pool = pools[*k];
        const Money amount = Money::fromPesos(cellNumber(row.amount));
        // A line billed below 0 (a return) is taken in full and gives the pool back its amount.
        const Money paid = amount <= pool ? amount : std::max(pool, Money());
        row.phic = fixed2(paid.pesos());
        pool -= paid;
    }
}

namespace {

// What the grid gives a category: its rows' insurer amounts added to the centavo.
Money categoryTotal(const std::vector<Row>& rows, const QString& category, Money* billed = nullptr) {
    Money sum;
    for (const Row& r : rows)
        if (r.category == category) {
            sum += Money::fromPesos(cellNumber(r.phic));
            // Added to what billed already holds, so the caller starts it at zero.
            if (billed) *billed += Money::fromPesos(cellNumber(r.amount));
        }
    return sum;
}

}  // namespace

// The row must be a valid index into rows. With a category text of 1000 and rows of 600 and 250
// the labels show 850.00 given and 150.00 left; rows adding up to 1100 show -100.00 left.
Labels categoryLabels(const std::vector<Row>& rows, int row, const std::array<QString, 3>& categoryTexts,
                      const QString& shownPhicAmount) {
    const std::optional<int> k = poolOf(rows[row].category);
    if (!k) return {shownPhicAmount, fixed2(0), fixed2(cellNumber(shownPhicAmount))};
    const Money sum = categoryTotal(rows, rows[row].category);
    const QString amount = categoryTexts[*k];
    return {amount, fixed2(sum.pesos()), fixed2((Money::fromPesos(cellNumber(amount)) - sum).pesos())};
}

std::optional<double> typedAmount(const QString& text) {
    bool ok = false;
    const double value = shared::parseAmount(text, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// Going from an empty text to "0.00" counts as a change, while "10.5" against "10.50" does not.
bool amountChanged(const QString& loaded, const QString& shown) {
    const bool wasEmpty = loaded.trimmed().isEmpty();
    if (wasEmpty != shown.trimmed().isEmpty()) return true;
    return !wasEmpty && Money::fromPesos(cellNumber(loaded)) != Money::fromPesos(cellNumber(shown));
}

std::optional<int> firstRowOutsideItsBill(const std::vector<Row>& rows) {
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const std::optional<double> phic = typedAmount(rows[r].phic);
        if (!phic || !withinBill(Money::fromPesos(*phic), Money::fromPesos(cellNumber(rows[r].amount))))
            return r;
    }
    return std::nullopt;
}

// With a share of 1000 and bills of 700 in all, 700 is the even result: 650 is reported unless
// overOnly is set, and 1050 is reported either way as over.
std::optional<Uneven> unevenCategory(const std::vector<Row>& rows,
                                     const std::array<QString, 3>& categoryTexts, bool overOnly) {
    // Same order as the pools of poolOf, because k also picks the category text.
    static const QString codes[] = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    for (int k = 0; k < 3; ++k) {
        int first = -1;
        for (int r = 0; r < static_cast<int>(rows.size()) && first < 0; ++r)
            if (rows[r].category == codes[k]) first = r;
        if (first < 0) continue;  // not in the grid: nothing of it is saved
        Money billed;
        const Money distributed = categoryTotal(rows, codes[k], &billed);
        const Money share = Money::fromPesos(cellNumber(categoryTexts[k]));
        const Money reachable = std::min(share, billed);
        const bool over = distributed > share;
        if (over || (!overOnly && distributed != reachable))
            return Uneven{k, first, share, distributed, over};
    }
    return std::nullopt;
}

// The tests run in order and the first match decides, so distributedBefore counts only when no
// earlier line has answered. KELV with package 4 gives code 2 and report type 1; DORQA in the
// earlier design falls through to the last line.
Part34 part34Report(bool distributeSlashing, const QString& siteCode, int packageId, bool distributedBefore,
                    bool earlierDesign) {
    if (!distributeSlashing) return {2, std::nullopt};
    if (siteCode == QLatin1String("KELV")) return packageId == 4 ? Part34{2, 1} : Part34{61, std::nullopt};
    if (!earlierDesign && siteCode == QLatin1String("DORQA")) return {2, std::nullopt};
    return {distributedBefore ? 61 : 2, std::nullopt};
}

}  // namespace adjustments::distribution
