/*
 * Sizes a grid's columns to its visible width and does so again when that width changes.
 * spreadColumns gives the shares to the grid's one ColumnSpreader, making it on the first call and
 * finding it again later. The spreader keeps the shares and runs applyShares at once, then again
 * from its event filter. Shares are in twips, while the arithmetic runs in whole pixels.
 */
#include "entry/common/GridColumns.h"

#include <QEvent>
#include <QFontMetrics>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/ui/EntryGrid.h"

namespace entry {

namespace {

constexpr int kWidthBeforeLayout = 800;  // pixels
constexpr int kLeastFillWidth = 40;      // pixels
constexpr int kCaptionPadding = 10;      // pixels

void applyShares(ui::EntryGrid& grid, const ColumnShares& shares) {
    const int cols = std::min(grid.Cols(), static_cast<int>(shares.twips.size()));
    if (cols <= 0) return;
    // Until the grid has been given a size, its viewport width is only a default, so a fixed width
    // serves instead.
    const int inside = grid.testAttribute(Qt::WA_Resized) ? grid.viewport()->width() : kWidthBeforeLayout;
    double scale = 1.0 / ui::EntryGrid::TwipsPerPixel;
    if (shares.proportional) {
        const int total = std::accumulate(shares.twips.begin(), shares.twips.begin() + cols, 0);
        // The fill column's share counts in the total: with 1500 and 3000 twips, fill 1 and 900
        // pixels, the scale is 0.2, so column 0 gets 300 (more if its caption is wider) and the
        // fill column the other 600.
        if (total > 0) scale = static_cast<double>(inside) / total;
    }
    // A column shown is never narrower than its caption.
    const QFontMetrics metrics(grid.font());
    int used = 0;
    for (int c = 0; c < cols; ++c) {
        if (c == shares.fill) continue;
        const int designed = shares.twips[static_cast<std::size_t>(c)];
        const int caption = metrics.horizontalAdvance(grid.TextMatrix(0, c).trimmed()) + kCaptionPadding;
        // Zero twips gives zero pixels whatever the caption, which is what hides a column.
        const int pixels =
            designed > 0 ? std::max(caption, static_cast<int>(std::floor(designed * scale))) : 0;
        grid.setColWidth(c, pixels * ui::EntryGrid::TwipsPerPixel);
        used += pixels;
    }
    if (shares.fill >= 0 && shares.fill < cols)
        grid.setColWidth(shares.fill,
                         std::max(inside - used, kLeastFillWidth) * ui::EntryGrid::TwipsPerPixel);
}

// Lays the columns out again whenever the grid's visible width changes.
class ColumnSpreader : public QObject {
  public:
    ColumnSpreader(ui::EntryGrid& grid, ColumnShares shares)
        : QObject(&grid), grid_(grid), shares_(std::move(shares)) {
        setObjectName(QStringLiteral("columnSpreader"));
        grid.viewport()->installEventFilter(this);
    }
    void setShares(ColumnShares shares) {
        shares_ = std::move(shares);
        applyShares(grid_, shares_);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == grid_.viewport() && event->type() == QEvent::Resize) {
            const auto* resize = static_cast<QResizeEvent*>(event);
            // A change of height alone leaves the widths as they are.
            if (resize->oldSize().width() != resize->size().width()) applyShares(grid_, shares_);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    ui::EntryGrid& grid_;
    ColumnShares shares_;
};

}  // namespace

void spreadColumns(ui::EntryGrid& grid, ColumnShares shares) {
    // ColumnSpreader has no Q_OBJECT macro, so findChild cannot look for its type; the object name
    // finds it and dynamic_cast confirms it.
    auto* spreader = dynamic_cast<ColumnSpreader*>(
        grid.findChild<QObject*>(QStringLiteral("columnSpreader"), Qt::FindDirectChildrenOnly));
    if (!spreader) spreader = new ColumnSpreader(grid, {});
    spreader->setShares(std::move(shares));
}

}  // namespace entry
