#pragma once

#include <QString>
#include <QTableWidget>
#include <QVector>

class QLineEdit;
class QToolButton;

namespace ui {

// The grid every entry and computation window types its rows into. Every cell holds text and is
// addressed by (row, column); the first FixedRows rows and FixedCols columns are captions the
// clerk cannot edit. Row 0 carries the header captions, so TextMatrix(0, c) is column c's caption.
//
// The clerk edits a cell in a line box laid over it. The box takes what the column's kind allows
// (an amount column only numbers) up to the column's maximum length. Its text is CellText while it
// is open; it is written into the cell (and ValueChanged raised, once, when the text differs) when
// the clerk presses Enter, moves to another cell or leaves the grid.
//
// Events are raised only for what the clerk does. Writes by the program (setTextMatrix,
// setCellText, setRow, setCol, clear) raise none, so a handler can rewrite cells without
// feeding on its own writes.
//
// Sizes are in twips (15 to the pixel), the unit the windows lay their grids out in.
class EntryGrid : public QTableWidget {
    Q_OBJECT

  public:
    // Amount takes a sign, thousands separators and a decimal point; Unsigned only digits and
    // points, as an amount that is never below zero and never grouped.
    enum Kind { FreeText = 0, CodeOrText = 1, Amount = 2, Count = 3, Unsigned = 4 };
    static constexpr int TwipsPerPixel = 15;

    explicit EntryGrid(QWidget* parent = nullptr);

    // Layout.
    int Rows() const { return rowCount(); }
    void setRows(int rows);
    int Cols() const { return columnCount(); }
    void setCols(int cols);
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int rows);
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int cols);
    // Captions of row 0 separated by "|", each led by "<" (left) or ">" (right) for the alignment
    // of its column: "<Code |<Doctor's Name |>Actual". Sets the column count when it has more.
    QString Header() const { return header_; }
    void setHeader(const QString& header);
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    // The whole grid's width in twips, the base the windows divide for their column widths.
    int WidthTwips() const;

    // Cells.
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    int Row() const;
    void setRow(int row);
    int Col() const;
    void setCol(int col);
    // The text of the current cell; while the clerk edits it, the text typed so far.
    QString CellText() const;
    void setCellText(const QString& text);
    // Empties every cell (captions too); layout, kinds and locks stay.
    void Clear();
    // Repaints; the cells already show what was written.
    void Refresh();

    // Editing rules.
    int ColumnKind(int col) const;
    void setColumnKind(int col, int kind);
    int ColumnMaxLength(int col) const;
    void setColumnMaxLength(int col, int length);  // 0: no limit
    // A column edited through a masked box (QLineEdit input mask, e.g. "00/00/0000; "): the cell
    // takes the box's whole text, its literals and blanks included. Empty: a plain box.
    QString ColumnInputMask(int col) const;
    void setColumnInputMask(int col, const QString& mask);
    bool LockColumn(int col) const;
    void setLockColumn(int col, bool locked);
    bool LockRow(int row) const;
    void setLockRow(int row, bool locked);
    // The column whose cells show a look-up button; -1 for none.
    int LookupColumn() const { return lookupColumn_; }
    void setLookupColumn(int col);
    bool AllowEdit() const { return allowEdit_; }
    void setAllowEdit(bool allow);
    // Whether the clerk may type into the cell (not fixed, not locked, editing allowed).
    bool isEditable(int row, int col) const;

    // Sums column `col` over the rows from the first non-fixed row up to `totalRow` - 1 into cell
    // (totalRow, targetCol) with two decimals and no grouping; text that is not a number counts 0.
    void TotalColumn(int col, int totalRow, int targetCol);

    // Geometry of the current cell in twips, measured from the grid's own top left corner.
    int CurrentCellTop() const;
    int CurrentCellLeft() const;
    int CurrentCellWidth() const;
    int CurrentCellHeight() const;
    int CellTop() const { return CurrentCellTop(); }
    int CellLeftEdge() const { return CurrentCellLeft(); }
    int CellWidth() const { return CurrentCellWidth(); }
    int CellHeight() const { return CurrentCellHeight(); }

    // Whether the clerk's edit box is open over the current cell.
    bool isEditing() const;
    // Whether `object` is the edit box of a grid: a window's own key rules for its text boxes
    // (Enter moves on, letters become capitals) must leave it to its grid.
    static bool isCellEditor(const QObject* object);

  signals:
    // A key the clerk pressed, as a character code (Enter 13, Escape 27). A handler may set it to 0
    // to swallow the key. Enter first writes the edited text into the cell.
    void KeyPressed(int& keyCode);
    // A key going down, as a virtual key code (F1 to F4 are 112 to 115) with the shift state
    // (1 Shift, 2 Ctrl, 4 Alt).
    void KeyDown(int& keyCode, int shift);
    // The clerk is about to move off the current cell; Row() and Col() still name it. A handler that
    // sets Row or Col keeps the cursor where it puts it.
    void CellLeft();
    // The clerk moved the cursor to another cell (by key or mouse).
    void CellChanged();
    // The look-up button of the look-up column was pressed (or Alt+Down / F4 in that column).
    // CellText is still the text being edited.
    void LookupRequested();
    // A mouse button was pressed over a cell: 1 left, 2 right; the cell is already current.
    void MouseClick(int button, int row, int col);
    // The clerk changed the value of a cell; raised once per change, never for program writes.
    void ValueChanged();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    struct ColumnRule {
        int kind = FreeText;
        int maxLength = 0;
        QString inputMask;
        bool locked = false;
        Qt::Alignment align = Qt::AlignLeft;
    };

    ColumnRule& rule(int col);
    const ColumnRule* ruleAt(int col) const;
    QTableWidgetItem* itemAt(int row, int col);
    void styleCell(int row, int col);
    void styleAll();
    void showCaptionRow();
    void syncCaption(int col);
    void beginEdit(const QString& initial, bool selectAll);
    // Writes the edit box's text into the cell; raises ValueChanged when the text changed.
    void commitEdit();
    void cancelEdit();
    // What the edit box holds: a masked box's whole text.
    QString editorText() const;
    void placeEditor();
    void placeLookupButton();
    // The clerk's move to (row, col): commit, CellLeft, move unless a handler moved, CellChanged.
    void clerkMove(int row, int col);
    void moveCurrent(int row, int col);
    bool acceptsText(int col, const QString& text) const;
    void handleEnter();
    bool handleNavigation(int key, Qt::KeyboardModifiers modifiers);
    void requestLookup();

    int fixedRows_ = 1;
    int fixedCols_ = 1;
    QString header_;
    QVector<ColumnRule> columns_;
    QVector<bool> lockedRows_;
    int lookupColumn_ = -1;
    bool allowEdit_ = true;
    QLineEdit* editor_ = nullptr;
    QToolButton* lookupButton_ = nullptr;
    int editRow_ = -1;
    int editCol_ = -1;
    bool programMoved_ = false;
};

}  // namespace ui
