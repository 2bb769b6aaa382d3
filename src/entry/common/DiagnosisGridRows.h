#pragma once

#include <limits>

#include "entry/common/DiagnosisSplitter.h"
#include "platform/ui/EntryGrid.h"

namespace entry {

// The entry window's diagnosis grid as the splitters see it; rows it gains carry their number up
// to the last numbered row.
class DiagnosisGridRows : public DiagnosisRows {
  public:
    explicit DiagnosisGridRows(ui::EntryGrid& grid, int lastNumbered = std::numeric_limits<int>::max())
        : grid_(grid), lastNumbered_(lastNumbered) {}
    int rowCount() const override { return grid_.Rows(); }
    void setRowCount(int rows) override {
        const int old = grid_.Rows();
        grid_.setRows(rows);
        for (int r = old; r < rows && r <= lastNumbered_; ++r) grid_.setTextMatrix(r, 0, QString::number(r));
    }
    void setCell(int row, int column, const QString& text) override {
        grid_.setTextMatrix(row, column, text);
    }
    QString cell(int row, int column) const override { return grid_.TextMatrix(row, column); }
    void setCurrentRow(int row) override { grid_.setRow(row); }

  private:
    ui::EntryGrid& grid_;
    int lastNumbered_;
};

}  // namespace entry
