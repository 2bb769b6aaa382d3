#include "frmPHICAmountRules.h"

#include "frmOverMedicationRules.h"
#include "shared/Format.h"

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

void distribute(std::vector<Row>& rows, std::array<double, 3>& pools) {
    for (Row& row : rows) {
        const std::optional<int> k = poolOf(row.category);
        if (!k) continue;
        double& pool = pools[*k];
        const double amount = cellNumber(row.amount);
        if (amount <= pool) {
            row.phic = row.amount;
            pool -= amount;
        } else {
            row.phic = fixed2(pool > 0 ? pool : 0.0);
            pool -= cellNumber(row.phic);
        }
    }
}

Labels categoryLabels(const std::vector<Row>& rows, int row, const std::array<QString, 3>& categoryTexts,
                      const QString& shownPhicAmount) {
    const std::optional<int> k = poolOf(rows[row].category);
    if (!k) return {shownPhicAmount, fixed2(0), fixed2(cellNumber(shownPhicAmount))};
    double sum = 0;
    for (const Row& r : rows)
        if (r.category == rows[row].category) sum += cellNumber(r.phic);
    const QString amount = categoryTexts[*k];
    return {amount, fixed2(sum), fixed2(cellNumber(amount) - sum)};
}

Part34 part34Report(bool distributeSlashing, const QString& siteCode, int packageId, bool distributedBefore,
                    bool earlierDesign) {
    if (!distributeSlashing) return {2, std::nullopt};
    if (siteCode == QLatin1String("KELV")) return packageId == 4 ? Part34{2, 1} : Part34{61, std::nullopt};
    if (!earlierDesign && siteCode == QLatin1String("DORQA")) return {2, std::nullopt};
    return {distributedBefore ? 61 : 2, std::nullopt};
}

}  // namespace adjustments::distribution
