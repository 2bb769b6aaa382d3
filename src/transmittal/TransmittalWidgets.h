#pragma once

#include <QDialog>

class QLineEdit;
class QTableWidget;

namespace transmittal {

// A read-only list grid of the transmittal windows: whole rows selected, no row headers.
QTableWidget* newListGrid(const char* objectName, QWidget* parent);
// Writes each row's number (1, 2, ...) into column 0, the entry row included.
void numberGridRows(QTableWidget& grid);
// The first row (from 1) whose column 1, trimmed, equals the trimmed admission number; 0 when none.
int gridRowOf(const QTableWidget& grid, const QString& idNum);

// What the two transmittal windows with an admission-number box share: Enter in the box adds the
// claim, the grid's focus sets the buttons, and Esc or any other way of closing asks first.
class TransmittalEntryDialog : public QDialog {
    Q_OBJECT
  protected:
    using QDialog::QDialog;
    void watchEntry(QLineEdit* box, QTableWidget* grid);
    virtual void entryConfirmed() = 0;
    virtual void gridFocused() = 0;

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Set by a window that closes itself to hand over to another.
    bool blnCloseWithoutAsking = false;

  private:
    QLineEdit* entryBox_ = nullptr;
    QTableWidget* entryGrid_ = nullptr;
};

}  // namespace transmittal
