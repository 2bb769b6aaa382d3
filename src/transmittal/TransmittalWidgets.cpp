/*
 * Sets up and searches the list grids and gives the entry dialogs common keyboard and closing
 * behaviour. Column 0 of a grid holds the row number and column 1 the ID number. After watchEntry,
 * the event filter turns Enter in the box and focus on the grid into calls to entryConfirmed and
 * gridFocused.
 */
#include "TransmittalWidgets.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

#include "platform/ui/Dialogs.h"
#include "shared/PickWidgets.h"

namespace transmittal {

QTableWidget* newListGrid(const char* objectName, QWidget* parent) {
    auto* grid = new QTableWidget(parent);
    grid->setObjectName(QLatin1String(objectName));
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

// Run again after rows are added or removed; setItem gives the grid ownership and deletes the item
// it replaces.
void numberGridRows(QTableWidget& grid) {
    for (int r = 0; r < grid.rowCount(); ++r) {
        auto* item = new QTableWidgetItem(QString::number(r + 1));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid.setItem(r, 0, item);
    }
}

// The result is one-based so that 0 can mean not found: a match at index 2 returns 3. The first
// match wins.
int gridRowOf(const QTableWidget& grid, const QString& idNum) {
    const QString wanted = idNum.trimmed();
    if (wanted.isEmpty()) return 0;
    for (int r = 0; r < grid.rowCount(); ++r)
        if (shared::cellText(grid, r, 1).trimmed() == wanted) return r + 1;
    return 0;
}

void TransmittalEntryDialog::watchEntry(QLineEdit* box, QTableWidget* grid) {
    entryBox_ = box;
    entryGrid_ = grid;
    box->installEventFilter(this);
    grid->installEventFilter(this);
}

bool TransmittalEntryDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == entryBox_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            entryConfirmed();
            // Consumes the key, so Enter cannot also press the dialog's default button.
            return true;
        }
    }
    if (watched == entryGrid_ && event->type() == QEvent::FocusIn) gridFocused();
    return QDialog::eventFilter(watched, event);
}

void TransmittalEntryDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Goes through close() so that closeEvent can ask first.
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TransmittalEntryDialog::closeEvent(QCloseEvent* event) {
    if (!blnCloseWithoutAsking &&
        ui::msgBox(QStringLiteral("Are sure to close Transmittal Report windows?"), ui::Buttons::YesNo,
                   QStringLiteral("MESSAGE"), ui::Icon::Question) != ui::Answer::Yes) {
        event->ignore();
        return;
    }
    // The flag serves one close only; a dialog shown again asks again.
    blnCloseWithoutAsking = false;
    QDialog::closeEvent(event);
}

}  // namespace transmittal
