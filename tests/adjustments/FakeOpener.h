#pragma once

#include <QString>
#include <array>

#include "adjustments/ComputationOpener.h"

namespace adjustments_test {

// A computation window as the adjustment dialogs see it: its charge grid's cells, its buttons and
// its refresh box, recorded.
class FakeOpener : public adjustments::ComputationOpener {
  public:
    std::array<std::array<QString, 6>, 6> cells{};
    bool save = true, distribute = true, print34 = true, recompute = true;
    int refreshes = 0;

    QString chargeCell(int row, int col) const override { return cells.at(row).at(col); }
    void setChargeCell(int row, int col, const QString& text) override { cells.at(row).at(col) = text; }
    void refreshChargeGrid() override { ++refreshes; }
    void setSaveEnabled(bool enabled) override { save = enabled; }
    void setDistributeEnabled(bool enabled) override { distribute = enabled; }
    void setPrint34Enabled(bool enabled) override { print34 = enabled; }
    void setRecomputeChecked(bool checked) override { recompute = checked; }

    // Fills a category row: "Actual HB", "Medicare", "Patient".
    void row(int r, const QString& actual, const QString& medicare, const QString& patient) {
        cells[r][1] = actual;
        cells[r][2] = medicare;
        cells[r][3] = patient;
    }
};

}  // namespace adjustments_test
