/*
 * Provides a table in which the user edits one cell at a time, through a single line edit laid
 * over the cell instead of Qt's own item editors. Keys arrive in keyPressEvent while the grid has
 * the focus and in eventFilter while the line edit has it; both share handleEnter and
 * handleNavigation. Moves by the user pass through clerkMove, which stores the open edit,
 * announces the leaving, moves, and announces the arrival. The edited cell is kept in editRow_ and
 * editCol_, which are -1 when no edit is open. Rules per column and locks per row decide what
 * isEditable allows and how styleCell paints.
 */
#include "EntryGrid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <cmath>

namespace ui {

namespace {

const QColor fixedBackground(0xE4, 0xE4, 0xE4);
const QColor lockedBackground(0xF4, 0xF4, 0xF4);

// The key codes the windows' handlers compare with (those of the old desktop toolkit).
int virtualKey(const QKeyEvent& event) {
    const int key = event.key();
    // The function keys run on from 112, so F5 gives 116. Letters and digits below need no change,
    // because Qt's codes for them are the plain character codes.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return key;
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Tab:
        // Qt reports Shift+Tab as a key of its own; both give 9, and the shift state tells a
        // handler which it was.
        case Qt::Key_Backtab:
            return 9;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Delete:
            return 46;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_End:
            return 35;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_Space:
            return 32;
        default:
            // 0 means that there is no code, and the callers then send no KeyDown.
            return 0;
    }
}

// The bits add up: Control and Shift together give 3.
int shiftState(Qt::KeyboardModifiers modifiers) {
    int state = 0;
    if (modifiers & Qt::ShiftModifier) state |= 1;
    if (modifiers & Qt::ControlModifier) state |= 2;
    if (modifiers & Qt::AltModifier) state |= 4;
    return state;
}

// Only the first character is looked at. With Control or Alt held, the key is taken for a shortcut
// and not for text.
bool isPrintable(const QKeyEvent& event) {
    const QString text = event.text();
    return !text.isEmpty() && text.at(0).isPrint() &&
           !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// The patterns must also match what is only half typed, such as an empty text or a lone "-" in an
// Amount column, since acceptsText tries them on the first character. An empty pattern sets no
// limit.
QString patternFor(int kind) {
    switch (kind) {
        case EntryGrid::Amount:
            return QStringLiteral("-?[0-9,]*\\.?[0-9]*");
        case EntryGrid::Count:
            return QStringLiteral("[0-9]*");
        case EntryGrid::Unsigned:
            return QStringLiteral("[0-9.]*");
        default:
            return {};
    }
}

double cellNumber(const QString& text) {
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    bool ok = false;
    const double value = t.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

}  // namespace

EntryGrid::EntryGrid(QWidget* parent) : QTableWidget(parent) {
    horizontalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setWordWrap(false);

    // A child of the viewport, so that rectangles from visualRect fit it unchanged and
    // isCellEditor finds the grid two parents up.
    editor_ = new QLineEdit(viewport());
    editor_->setObjectName(QStringLiteral("entryGridEditor"));
    editor_->setFrame(false);
    editor_->hide();
    editor_->installEventFilter(this);

    lookupButton_ = new QToolButton(viewport());
    lookupButton_->setObjectName(QStringLiteral("entryGridLookup"));
    lookupButton_->setText(QStringLiteral("..."));
    // A click must not take the focus from the editor: what was typed is still open when the
    // lookup is requested.
    lookupButton_->setFocusPolicy(Qt::NoFocus);
    lookupButton_->hide();
    connect(lookupButton_, &QToolButton::clicked, this, [this] { requestLookup(); });
    connect(this, &QTableWidget::currentCellChanged, this, [this] { placeLookupButton(); });

    setRows(2);
    setCols(2);
}

// Grows the list on demand, so a rule can be set for a column the grid does not have yet. The
// index must not be negative; the setters check that before they call.
EntryGrid::ColumnRule& EntryGrid::rule(int col) {
    if (col >= columns_.size()) columns_.resize(col + 1);
    return columns_[col];
}

// Null means that nothing was set, and the callers fall back to free text, left alignment, no
// length limit and no lock.
const EntryGrid::ColumnRule* EntryGrid::ruleAt(int col) const {
    return col >= 0 && col < columns_.size() ? &columns_[col] : nullptr;
}

// Makes the missing item of a cell inside the grid, and gives null for a cell outside it. The item
// has to be in the table before styleCell runs, because that looks it up again.
QTableWidgetItem* EntryGrid::itemAt(int row, int col) {
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount()) return nullptr;
    QTableWidgetItem* cell = item(row, col);
    if (!cell) {
        cell = new QTableWidgetItem;
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(row, col, cell);
        styleCell(row, col);
    }
    return cell;
}

void EntryGrid::styleCell(int row, int col) {
    QTableWidgetItem* cell = item(row, col);
    if (!cell) return;
    const ColumnRule* r = ruleAt(col);
    const Qt::Alignment horizontal = r ? r->align : Qt::AlignLeft;
    cell->setTextAlignment(horizontal | Qt::AlignVCenter);
    if (row < fixedRows_ || col < fixedCols_) {
        cell->setBackground(fixedBackground);
        // Without the selectable flag a fixed cell cannot be selected.
        cell->setFlags(Qt::ItemIsEnabled);
    } else {
        // The locked shade marks exceptions in a grid that can be edited. When editing is off for
        // the whole grid, no cell gets it.
        cell->setBackground(isEditable(row, col) || !allowEdit_ ? QBrush() : QBrush(lockedBackground));
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
}

void EntryGrid::styleAll() {
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) styleCell(r, c);
}

void EntryGrid::setRows(int rows) {
    rows = std::max(rows, 0);
    // The cell being edited is about to vanish, so its text is dropped while the row still exists.
    if (isEditing() && editRow_ >= rows) cancelEdit();
    const int old = rowCount();
    setRowCount(rows);
    // One flag for each row, so that setLockRow may index the list after checking rowCount()
    // alone. A row that is removed loses its lock.
    lockedRows_.resize(rows);
    for (int r = old; r < rows; ++r)
        for (int c = 0; c < columnCount(); ++c) itemAt(r, c);
    // An empty grid had no row 0 to hide, so a fixed row set earlier takes effect only now.
    if (old == 0) showCaptionRow();
    placeLookupButton();
}

void EntryGrid::setCols(int cols) {
    cols = std::max(cols, 0);
    if (isEditing() && editCol_ >= cols) cancelEdit();
    const int old = columnCount();
    setColumnCount(cols);
    // The rules only ever grow: a column that is taken away and added again keeps its kind,
    // alignment, lock and mask.
    if (columns_.size() < cols) columns_.resize(cols);
    for (int c = old; c < cols; ++c) {
        for (int r = 0; r < rowCount(); ++r) itemAt(r, c);
        syncCaption(c);
    }
    placeLookupButton();
}

void EntryGrid::setFixedRows(int rows) {
    fixedRows_ = std::max(rows, 0);
    showCaptionRow();
    styleAll();
}

// Row 0 of a grid with a fixed row is shown as the grid's header, so that the captions stay in
// sight while the rows scroll; the row itself keeps the texts and stays hidden.
void EntryGrid::showCaptionRow() {
    // Only row 0 moves into the header. With two fixed rows, row 1 stays in the body, styled as
    // fixed, and scrolls with the rest.
    const bool captions = fixedRows_ > 0 && rowCount() > 0;
    horizontalHeader()->setVisible(captions);
    if (rowCount() > 0) setRowHidden(0, captions);
    if (!captions) return;
    for (int c = 0; c < columnCount(); ++c) syncCaption(c);
}

// The header holds a copy of row 0, so code that writes to that row must call this afterwards, as
// setTextMatrix and setHeader do.
void EntryGrid::syncCaption(int col) {
    if (fixedRows_ == 0 || col < 0 || col >= columnCount()) return;
    QTableWidgetItem* caption = horizontalHeaderItem(col);
    if (!caption) {
        caption = new QTableWidgetItem;
        setHorizontalHeaderItem(col, caption);
    }
    caption->setText(TextMatrix(0, col));
    const ColumnRule* r = ruleAt(col);
    caption->setTextAlignment((r ? r->align : Qt::AlignLeft) | Qt::AlignVCenter);
}

void EntryGrid::setFixedCols(int cols) {
    fixedCols_ = std::max(cols, 0);
    styleAll();
}

// Captions are split at "|", and a leading mark sets the alignment of the column:
// "<Name|>Amount|^Qty" gives Name left, Amount right and Qty centred, with the marks removed. The
// grid gains columns when there are more captions than columns but never loses any, and columns
// past the last caption keep what they had.
void EntryGrid::setHeader(const QString& header) {
    header_ = header;
    const QStringList captions = header.split(QLatin1Char('|'));
    if (captions.size() > columnCount()) setCols(captions.size());
    if (rowCount() == 0) setRows(1);
    for (int c = 0; c < captions.size(); ++c) {
        QString caption = captions[c];
        Qt::Alignment align = Qt::AlignLeft;
        if (caption.startsWith(QLatin1Char('>'))) {
            align = Qt::AlignRight;
            caption.remove(0, 1);
        } else if (caption.startsWith(QLatin1Char('<'))) {
            caption.remove(0, 1);
        } else if (caption.startsWith(QLatin1Char('^'))) {
            align = Qt::AlignHCenter;
            caption.remove(0, 1);
        }
        rule(c).align = align;
        itemAt(0, c)->setText(caption);
        syncCaption(c);
        // The alignment holds for the whole column, not just for its caption.
        for (int r = 0; r < rowCount(); ++r) styleCell(r, c);
    }
}

int EntryGrid::ColWidth(int col) const {
    if (col < 0 || col >= columnCount()) return 0;
    return isColumnHidden(col) ? 0 : columnWidth(col) * TwipsPerPixel;
}

// The division drops the remainder, so a width below one pixel hides the column just as 0 or a
// negative one does. ColWidth therefore answers the width rounded down to whole pixels.
void EntryGrid::setColWidth(int col, int twips) {
    if (col < 0 || col >= columnCount()) return;
    const int pixels = std::max(twips, 0) / TwipsPerPixel;
    setColumnHidden(col, pixels == 0);
    // A hidden column keeps its last pixel width, because 0 is never set.
    if (pixels > 0) setColumnWidth(col, pixels);
    placeEditor();
    placeLookupButton();
}

int EntryGrid::WidthTwips() const { return width() * TwipsPerPixel; }

QString EntryGrid::TextMatrix(int row, int col) const {
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount()) return {};
    const QTableWidgetItem* cell = item(row, col);
    return cell ? cell->text() : QString();
}

// A write by the program sends no ValueChanged; that signal is kept for changes the user makes.
// Cells outside the grid are ignored.
void EntryGrid::setTextMatrix(int row, int col, const QString& text) {
    QTableWidgetItem* cell = itemAt(row, col);
    if (!cell) return;
    cell->setText(text);
    if (row == 0) syncCaption(col);
    // The program's write wins over a half-typed edit of the same cell.
    if (isEditing() && row == editRow_ && col == editCol_) editor_->setText(text);
}

int EntryGrid::Row() const { return currentRow(); }

int EntryGrid::Col() const { return currentColumn(); }

void EntryGrid::setRow(int row) {
    if (row < 0 || row >= rowCount()) return;
    if (isEditing() && row != editRow_) commitEdit();
    // Tells clerkMove that a handler of CellLeft has placed the cursor itself.
    programMoved_ = true;
    // Without a current cell the column is -1, and the move then goes to column 0.
    setCurrentCell(row, std::max(currentColumn(), 0));
}

void EntryGrid::setCol(int col) {
    if (col < 0 || col >= columnCount()) return;
    if (isEditing() && col != editCol_) commitEdit();
    programMoved_ = true;
    setCurrentCell(std::max(currentRow(), 0), col);
}

// During an edit this is the text typed so far, which the cell itself does not hold yet.
QString EntryGrid::CellText() const {
    if (isEditing()) return editorText();
    return TextMatrix(currentRow(), currentColumn());
}

void EntryGrid::setCellText(const QString& text) { setTextMatrix(currentRow(), currentColumn(), text); }

// Empties the texts only; sizes, rules and locks stay. The edit is cancelled first, or its text
// would be written back later.
void EntryGrid::Clear() {
    cancelEdit();
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem* cell = item(r, c)) cell->setText(QString());
    for (int c = 0; c < columnCount(); ++c) syncCaption(c);
}

void EntryGrid::Refresh() { viewport()->update(); }

int EntryGrid::ColumnKind(int col) const {
    const ColumnRule* r = ruleAt(col);
    return r ? r->kind : FreeText;
}

void EntryGrid::setColumnKind(int col, int kind) {
    if (col < 0) return;
    rule(col).kind = kind;
}

int EntryGrid::ColumnMaxLength(int col) const {
    const ColumnRule* r = ruleAt(col);
    return r ? r->maxLength : 0;
}

void EntryGrid::setColumnMaxLength(int col, int length) {
    if (col < 0) return;
    rule(col).maxLength = std::max(length, 0);
}

QString EntryGrid::ColumnInputMask(int col) const {
    const ColumnRule* r = ruleAt(col);
    return r ? r->inputMask : QString();
}

void EntryGrid::setColumnInputMask(int col, const QString& mask) {
    if (col < 0) return;
    rule(col).inputMask = mask;
}

// With a mask, text() leaves out the blanks, which would shift the characters after a gap;
// displayText() keeps each one in its place.
QString EntryGrid::editorText() const {
    return editor_->inputMask().isEmpty() ? editor_->text() : editor_->displayText();
}

bool EntryGrid::LockColumn(int col) const {
    const ColumnRule* r = ruleAt(col);
    return r && r->locked;
}

void EntryGrid::setLockColumn(int col, bool locked) {
    if (col < 0) return;
    rule(col).locked = locked;
    for (int r = 0; r < rowCount(); ++r) styleCell(r, col);
    placeLookupButton();
}

bool EntryGrid::LockRow(int row) const { return row >= 0 && row < lockedRows_.size() && lockedRows_[row]; }

void EntryGrid::setLockRow(int row, bool locked) {
    if (row < 0 || row >= rowCount()) return;
    lockedRows_[row] = locked;
    for (int c = 0; c < columnCount(); ++c) styleCell(row, c);
    placeLookupButton();
}

void EntryGrid::setLookupColumn(int col) {
    lookupColumn_ = col;
    placeLookupButton();
}

void EntryGrid::setAllowEdit(bool allow) {
    allowEdit_ = allow;
    // An open edit is stored, not lost. That still works with editing switched off, since
    // commitEdit does not ask isEditable.
    if (!allow) commitEdit();
    styleAll();
    placeLookupButton();
}

// Also refuses the -1 of a missing current cell, because the fixed counts are never below 0.
bool EntryGrid::isEditable(int row, int col) const {
    if (!allowEdit_) return false;
    if (row < fixedRows_ || col < fixedCols_ || row >= rowCount() || col >= columnCount()) return false;
    return !LockColumn(col) && !LockRow(row);
}

// Adds the rows from the first one that is not fixed up to the one above totalRow, then writes the
// sum with two decimals.
void EntryGrid::TotalColumn(int col, int totalRow, int targetCol) {
    double total = 0;
    for (int r = fixedRows_; r < totalRow && r < rowCount(); ++r) total += cellNumber(TextMatrix(r, col));
    // Rounds the size and puts the sign back after that: -1234.567 becomes "-1234.57", while
    // -0.004 rounds to 0 and is written "0.00" without a minus.
    const double rounded = std::round(std::fabs(total) * 100.0) / 100.0;
    setTextMatrix(totalRow, targetCol,
                  QString::number(total < 0 && rounded != 0 ? -rounded : rounded, 'f', 2));
}

int EntryGrid::CurrentCellTop() const {
    const QModelIndex index = currentIndex();
    if (!index.isValid()) return 0;
    // visualRect counts from the viewport; adding the viewport's own offset gives the place within
    // the grid.
    return (visualRect(index).top() + viewport()->y()) * TwipsPerPixel;
}

int EntryGrid::CurrentCellLeft() const {
    const QModelIndex index = currentIndex();
    if (!index.isValid()) return 0;
    return (visualRect(index).left() + viewport()->x()) * TwipsPerPixel;
}

int EntryGrid::CurrentCellWidth() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? visualRect(index).width() * TwipsPerPixel : 0;
}

int EntryGrid::CurrentCellHeight() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? visualRect(index).height() * TwipsPerPixel : 0;
}

bool EntryGrid::isEditing() const { return editRow_ >= 0; }

// The final comparison is needed because the lookup button also lies two levels below the grid.
bool EntryGrid::isCellEditor(const QObject* object) {
    const QObject* viewport = object ? object->parent() : nullptr;
    const auto* grid = qobject_cast<const EntryGrid*>(viewport ? viewport->parent() : nullptr);
    return grid && grid->editor_ == object;
}

// The whole text has to match the pattern, not just a part of it; a length limit of 0 means none.
bool EntryGrid::acceptsText(int col, const QString& text) const {
    const QString pattern = patternFor(ColumnKind(col));
    if (!pattern.isEmpty() &&
        !QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch())
        return false;
    const int max = ColumnMaxLength(col);
    return max == 0 || text.size() <= max;
}

void EntryGrid::beginEdit(const QString& initial, bool selectAll) {
    const int row = currentRow();
    const int col = currentColumn();
    if (!isEditable(row, col)) return;
    editRow_ = row;
    editCol_ = col;
    const int max = ColumnMaxLength(col);
    // The one editor serves all columns, so each setting is written anew for every edit; 32767 is
    // the usual limit of a QLineEdit and lifts that of the column before.
    editor_->setMaxLength(max > 0 ? max : 32767);
    const QString pattern = patternFor(ColumnKind(col));
    editor_->setValidator(
        pattern.isEmpty() ? nullptr : new QRegularExpressionValidator(QRegularExpression(pattern), editor_));
    editor_->setAlignment(ruleAt(col) ? ruleAt(col)->align : Qt::AlignLeft);
    const QString mask = ColumnInputMask(col);
    // The mask must be in place before the text, so that the text is laid into it.
    editor_->setInputMask(mask);
    editor_->setText(initial);
    if (selectAll) {
        editor_->selectAll();
    } else if (!mask.isEmpty()) {
        // Typing goes on at the first blank of the mask, after what the box already holds.
        const QChar blank = mask.contains(QLatin1Char(';')) ? mask.back() : QLatin1Char(' ');
        const int at = editor_->displayText().indexOf(blank);
        if (at >= 0) editor_->setCursorPosition(at);
    }
    placeEditor();
    editor_->show();
    editor_->setFocus();
}

void EntryGrid::commitEdit() {
    if (!isEditing()) return;
    const int row = editRow_;
    const int col = editCol_;
    const QString text = editorText();
    // Closing the edit comes before hiding the editor: the loss of focus runs eventFilter, which
    // would otherwise commit a second time.
    editRow_ = editCol_ = -1;
    // Asked before hiding, which takes the focus away. The grid takes the focus only if the editor
    // had it, so a widget the user has gone on to keeps it.
    const bool hadFocus = editor_->hasFocus();
    editor_->hide();
    if (hadFocus) setFocus();
    QTableWidgetItem* cell = itemAt(row, col);
    // An unchanged text sends no signal. This also covers a cell the program wrote during the
    // edit, since setTextMatrix put the same text into the editor.
    if (!cell || cell->text() == text) return;
    cell->setText(text);
    emit ValueChanged();
}

// The cell was not touched while the edit was open, so dropping the editor's text is enough to
// keep the old value.
void EntryGrid::cancelEdit() {
    if (!isEditing()) return;
    editRow_ = editCol_ = -1;
    const bool hadFocus = editor_->hasFocus();
    editor_->hide();
    if (hadFocus) setFocus();
}

void EntryGrid::placeEditor() {
    if (!isEditing()) return;
    const QRect rect = visualRect(model()->index(editRow_, editCol_));
    editor_->setGeometry(rect);
}

void EntryGrid::placeLookupButton() {
    if (!lookupButton_) return;
    const int row = currentRow();
    const int col = currentColumn();
    if (col != lookupColumn_ || !isEditable(row, col)) {
        lookupButton_->hide();
        return;
    }
    const QRect rect = visualRect(model()->index(row, col));
    const int side = rect.height();
    // A square at the right end of the cell: for a cell from x = 100, 80 wide and 20 high, right()
    // is 179 and the button starts at 160.
    lookupButton_->setGeometry(rect.right() - side + 1, rect.top(), side, side);
    lookupButton_->show();
    // The editor fills the same cell and would cover the button.
    lookupButton_->raise();
}

void EntryGrid::moveCurrent(int row, int col) {
    // std::clamp needs its lower bound at or below the upper one, hence the inner min. With 10
    // rows and 1 fixed, -1 becomes 1 and 12 becomes 9; in an empty grid both bounds are -1, which
    // means no cell.
    row = std::clamp(row, std::min(fixedRows_, rowCount() - 1), rowCount() - 1);
    col = std::clamp(col, std::min(fixedCols_, columnCount() - 1), columnCount() - 1);
    setCurrentCell(row, col);
}

void EntryGrid::clerkMove(int row, int col) {
    // The order matters to handlers: ValueChanged comes first, and at CellLeft the cell is stored
    // and still current.
    commitEdit();
    if (row == currentRow() && col == currentColumn()) return;
    // Cleared here so that only a setRow or setCol made during CellLeft counts, not an earlier
    // one.
    programMoved_ = false;
    emit CellLeft();
    if (programMoved_) {
        programMoved_ = false;
        // The handler chose where the cursor goes, so the user's move is dropped and no
        // CellChanged follows.
        return;
    }
    const int fromRow = currentRow();
    const int fromCol = currentColumn();
    moveCurrent(row, col);
    // At the edge of the grid moveCurrent can end on the same cell, and then nothing has changed.
    if (currentRow() != fromRow || currentColumn() != fromCol) emit CellChanged();
}

void EntryGrid::handleEnter() {
    // Stored first, so that the handler of Enter finds the new text in the cell. The cursor is not
    // moved here; that is left to the handler.
    commitEdit();
    int key = 13;
    emit KeyPressed(key);
}

void EntryGrid::requestLookup() {
    if (lookupColumn_ != currentColumn() || !isEditable(currentRow(), currentColumn())) return;
    // Sent while the edit is still open: a handler can read the typed part through CellText and
    // write its choice with setCellText.
    emit LookupRequested();
    // What the clerk typed before asking counts as typed, unless the handler wrote the cell.
    commitEdit();
}

// Holds the keys that act the same with and without an open editor, and answers whether the key is
// used up. Left, Right, Home and End are absent, because in the editor they belong to the text.
bool EntryGrid::handleNavigation(int key, Qt::KeyboardModifiers modifiers) {
    const int row = currentRow();
    const int col = currentColumn();
    switch (key) {
        case Qt::Key_Up:
            clerkMove(row - 1, col);
            return true;
        case Qt::Key_Down:
            if (modifiers & Qt::AltModifier) {
                requestLookup();
                return true;
            }
            clerkMove(row + 1, col);
            return true;
        case Qt::Key_Tab:
            // From the last column Tab goes on to the first column that is not fixed in the next
            // row. In the very last cell it does nothing but is still used up.
            if (col + 1 < columnCount())
                clerkMove(row, col + 1);
            else if (row + 1 < rowCount())
                clerkMove(row + 1, fixedCols_);
            return true;
        case Qt::Key_Backtab:
            if (col - 1 >= fixedCols_)
                clerkMove(row, col - 1);
            else if (row - 1 >= fixedRows_)
                clerkMove(row - 1, columnCount() - 1);
            return true;
        case Qt::Key_PageUp:
            // Goes to the first row that is not fixed, however far, and PageDown to the last row.
            clerkMove(fixedRows_, col);
            return true;
        case Qt::Key_PageDown:
            clerkMove(rowCount() - 1, col);
            return true;
        default:
            return false;
    }
}

void EntryGrid::keyPressEvent(QKeyEvent* event) {
    int down = virtualKey(*event);
    if (down != 0) {
        emit KeyDown(down, shiftState(event->modifiers()));
        // The handler can set the code to 0 to swallow the key. Other changes to it have no
        // effect, since the key is read from the event again.
        if (down == 0) return;
    }
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        handleEnter();
        return;
    }
    if (key == Qt::Key_Escape) {
        int code = 27;
        emit KeyPressed(code);
        // Escape belongs to the window (close or refuse), not to the grid.
        event->ignore();
        return;
    }
    if (handleNavigation(key, event->modifiers())) return;
    switch (key) {
        case Qt::Key_Left:
            clerkMove(currentRow(), currentColumn() - 1);
            return;
        case Qt::Key_Right:
            clerkMove(currentRow(), currentColumn() + 1);
            return;
        case Qt::Key_Home:
            clerkMove(currentRow(), fixedCols_);
            return;
        case Qt::Key_End:
            clerkMove(currentRow(), columnCount() - 1);
            return;
        case Qt::Key_F2:
            // Goes on with the text that is there, whereas a typed character replaces it.
            beginEdit(CellText(), false);
            return;
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            // Clears the cell without opening the editor; a cell that is empty or locked sends no
            // ValueChanged.
            if (isEditable(currentRow(), currentColumn()) && !CellText().isEmpty()) {
                itemAt(currentRow(), currentColumn())->setText(QString());
                emit ValueChanged();
            }
            return;
        default:
            break;
    }
    if (isPrintable(*event)) {
        int code = event->text().at(0).unicode();
        emit KeyPressed(code);
        if (code == 0) return;
        // The handler may also exchange the character: turning 97 into 65 opens the cell with "A"
        // where "a" was typed.
        const QString typed(QChar(static_cast<char16_t>(code)));
        // The editor's validator and length limit watch what is typed later; the character that
        // opens the edit is checked here.
        if (isEditable(currentRow(), currentColumn()) && acceptsText(currentColumn(), typed))
            beginEdit(typed, false);
        return;
    }
    QTableWidget::keyPressEvent(event);
}

bool EntryGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched != editor_) return QTableWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        int down = virtualKey(*keyEvent);
        if (down != 0) {
            emit KeyDown(down, shiftState(keyEvent->modifiers()));
            // True keeps the key from the editor.
            if (down == 0) return true;
        }
        const int key = keyEvent->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            handleEnter();
            return true;
        }
        if (key == Qt::Key_Escape) {
            // The first Escape only gives up the edit. The next one finds the focus in the grid
            // and goes on to the window.
            cancelEdit();
            return true;
        }
        if (handleNavigation(key, keyEvent->modifiers())) return true;
        if (isPrintable(*keyEvent)) {
            int code = keyEvent->text().at(0).unicode();
            emit KeyPressed(code);
            if (code == 0) return true;
        }
        // What is left, such as text, Left and Right, is handled by the editor itself.
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        auto* focusEvent = static_cast<QFocusEvent*>(event);
        // Already the widget that receives the focus, or null when the whole application loses it,
        // which counts as leaving the grid.
        QWidget* next = QApplication::focusWidget();
        const bool staysInGrid = next && (next == this || isAncestorOf(next));
        // A popup such as the editor's context menu takes the focus only for a while, so the edit
        // stays open.
        if (!staysInGrid && focusEvent->reason() != Qt::PopupFocusReason && isEditing()) commitEdit();
    }
    return QTableWidget::eventFilter(watched, event);
}

void EntryGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // If the editor had the focus, it goes to the grid without a commit, and clerkMove below
    // stores the text.
    setFocus(Qt::MouseFocusReason);
    if (!index.isValid()) return;
    int row = index.row();
    int col = index.column();
    // A click on a fixed cell gives the grid the focus but neither moves the cursor nor sends
    // MouseClick.
    if (row < fixedRows_ || col < fixedCols_) return;
    clerkMove(row, col);
    const int button = event->button() == Qt::RightButton ? 2 : event->button() == Qt::MiddleButton ? 4 : 1;
    // Buttons count 1 left, 2 right and 4 middle. The cell is the current one, which is not the
    // clicked one if a handler moved the cursor.
    emit MouseClick(button, currentRow(), currentColumn());
}

void EntryGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // The first press has already moved the cursor here. If a handler sent it elsewhere, the cells
    // differ and no edit opens.
    if (index.isValid() && index.row() == currentRow() && index.column() == currentColumn())
        beginEdit(CellText(), true);
}

void EntryGrid::focusInEvent(QFocusEvent* event) {
    QTableWidget::focusInEvent(event);
    // The cursor never rests on a caption cell.
    if (rowCount() > fixedRows_ && columnCount() > fixedCols_ &&
        (currentRow() < fixedRows_ || currentColumn() < fixedCols_))
        moveCurrent(std::max(currentRow(), fixedRows_), std::max(currentColumn(), fixedCols_));
}

void EntryGrid::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    placeEditor();
    placeLookupButton();
}

void EntryGrid::scrollContentsBy(int dx, int dy) {
    // The base class scrolls first, so that visualRect gives the new place of the cell when the
    // editor and the button are laid over it again.
    QTableWidget::scrollContentsBy(dx, dy);
    placeEditor();
    placeLookupButton();
}

}  // namespace ui
