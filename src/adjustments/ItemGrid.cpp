/*
 * Fills a read-only table from an item result and lets callers address its items by rows counted
 * from 1, so the item methods subtract one before they touch the table. The layout comes first:
 * format records how many columns it covers, and bind hides the fields past that count. A row's
 * tag is kept in column 0 as an icon for the eye and a number for the code. Double click and Space
 * both end in TagRequested, which carries no row, so the receiver asks Row() for it.
 */
#include "ItemGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>

#include "shared/Format.h"

namespace adjustments {

namespace {

// The scale of this grid alone, gridPx divides by 12: 1500 twips give 100 pixels here.
constexpr int kTwipsPerPixel = 15;

QIcon tagIcon(bool cut) {
    QPixmap pixmap(14, 14);
    // A new QPixmap holds undefined pixels, so it is cleared before the mark is drawn.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (cut) {
        p.setPen(QPen(QColor(200, 0, 0), 2.4));
        p.drawLine(3, 3, 11, 11);
        p.drawLine(11, 3, 3, 11);
    } else {
        p.setPen(QPen(QColor(0, 140, 0), 2.4));
        p.drawLine(2, 7, 6, 11);
        p.drawLine(6, 11, 12, 3);
    }
    return QIcon(pixmap);
}

const QIcon& checkIcon() {
    // Built on the first call, when the application object a QPixmap needs exists, and shared by
    // the rows after that.
    static const QIcon icon = tagIcon(false);
    return icon;
}
const QIcon& crossIcon() {
    static const QIcon icon = tagIcon(true);
    return icon;
}

}  // namespace

ItemGrid::ItemGrid(QWidget* parent) : QTableWidget(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setHighlightSections(false);
    setWordWrap(false);
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int, int) { emit TagRequested(); });
}

void ItemGrid::format(const std::vector<int>& widthsTwips) {
    // Kept for bind, which takes columns from this index on as outside the layout.
    formatted_ = static_cast<int>(widthsTwips.size());
    setColumnCount(formatted_);
    for (int c = 0; c < columnCount(); ++c) {
        const int w = widthsTwips[static_cast<std::size_t>(c)];
        setColumnHidden(c, w == 0);
        if (w > 0) setColumnWidth(c, w / kTwipsPerPixel);
    }
}

void ItemGrid::bind(const db::Recordset& items) {
    setUpdatesEnabled(false);
    clearContents();
    // The count can grow here but not shrink: a layout of 6 and a result of 9 fields give 9
    // columns, with 6 to 8 hidden.
    const int cols = std::max(columnCount(), items.columnCount());
    setColumnCount(cols);
    for (int c = formatted_; c < cols; ++c) setColumnHidden(c, true);  // fields past the layout stay hidden
    // Padded to the full column count, because setHorizontalHeaderLabels leaves headings it gets
    // no text for as they were.
    QStringList header = items.columns();
    while (header.size() < cols) header << QString();
    setHorizontalHeaderLabels(header);
    setRowCount(items.recordCount());
    for (int r = 0; r < items.recordCount(); ++r) {
        for (int c = 0; c < items.columnCount(); ++c) {
            const db::Value& v = items.at(r, c);
            QString text;
            // Only numbers are formatted: 1234.5 in column 3 shows as "1,234.50", while a null or
            // a value that is already text goes through toText.
            if (c == 3 && !v.isNull() && !v.isText())
                text = shared::formatNumber(v.toDouble(), QStringLiteral("#,##0.00"));
            else if ((c == 5 || c == 7) && !v.isNull() && !v.isText())
                text = shared::plainNumber(v.toDouble());
            else
                text = v.toText();
            auto* item = new QTableWidgetItem(text);
            if (c == 3 || c == 5) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setItem(r, c, item);
        }
        // Hiding belongs to the row position and outlives a new result, so a row hidden earlier by
        // setItemRowHidden must be shown again.
        setRowHidden(r, false);
    }
    setUpdatesEnabled(true);
}

void ItemGrid::clearUnbound() {
    clearContents();
    QStringList blank;
    for (int c = 0; c < columnCount(); ++c) blank << QString();
    setHorizontalHeaderLabels(blank);
    // The blank row counts as an item: itemCount() answers 1 and Rows() answers 2.
    setRowCount(1);
    setRowHidden(0, false);
}

QString ItemGrid::TextMatrix(int row, int col) const {
    if (row == 0) {
        const QTableWidgetItem* h = horizontalHeaderItem(col);
        return h ? h->text() : QString();
    }
    const QTableWidgetItem* it = item(row - 1, col);
    return it ? it->text() : QString();
}

// Makes the item on first use. The caller checks the row range first, since the table takes
// ownership only of an item set inside it.
QTableWidgetItem* ItemGrid::cellItem(int row, int col) {
    QTableWidgetItem* it = item(row - 1, col);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(row - 1, col, it);
    }
    return it;
}

void ItemGrid::setTextMatrix(int row, int col, const QString& text) {
    if (row < 1 || row > rowCount()) return;
    cellItem(row, col)->setText(text);
}

// Without a current cell currentRow() is -1, which gives the 0 that means no row.
int ItemGrid::Row() const { return currentRow() + 1; }
void ItemGrid::setRow(int row) {
    if (row >= 1 && row <= rowCount()) setCurrentCell(row - 1, std::max(0, currentColumn()));
}

void ItemGrid::setTagPicture(int row, bool cut) {
    if (row < 1 || row > rowCount()) return;
    QTableWidgetItem* it = cellItem(row, 0);
    it->setIcon(cut ? crossIcon() : checkIcon());
    // The state showsCross reads back, since an icon cannot be asked which mark it shows: 1 is the
    // cross, 0 the check mark, no value no tag.
    it->setData(Qt::UserRole, cut ? 1 : 0);
}
void ItemGrid::clearTagPicture(int row) {
    if (row < 1 || row > rowCount()) return;
    QTableWidgetItem* it = cellItem(row, 0);
    it->setIcon(QIcon());
    it->setData(Qt::UserRole, QVariant());
}
bool ItemGrid::showsCross(int row) const {
    const QTableWidgetItem* it = item(row - 1, 0);
    return it && it->data(Qt::UserRole).toInt() == 1;
}

void ItemGrid::setRowBackColor(int row, const QColor& color) {
    if (row < 1 || row > rowCount()) return;
    // Column 0 keeps its own background, so rowBackColor reads the row's colour from column 1.
    for (int c = 1; c < columnCount(); ++c) cellItem(row, c)->setBackground(color);
}
QColor ItemGrid::rowBackColor(int row) const {
    const QTableWidgetItem* it = item(row - 1, 1);
    // A cell that was never painted has an empty brush whose colour is black, so white is answered
    // for it.
    return it && it->background().style() != Qt::NoBrush ? it->background().color() : QColor(Qt::white);
}

void ItemGrid::setItemRowHidden(int row, bool hidden) {
    if (row >= 1 && row <= rowCount()) setRowHidden(row - 1, hidden);
}
bool ItemGrid::isItemRowHidden(int row) const {
    return row >= 1 && row <= rowCount() && isRowHidden(row - 1);
}

void ItemGrid::keyPressEvent(QKeyEvent* event) {
    // Space stops here, so the table's own selection handling of that key does not run as well.
    if (event->key() == Qt::Key_Space) {
        emit TagRequested();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

}  // namespace adjustments
