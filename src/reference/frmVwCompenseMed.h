#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace reference {

// Lists the compensable medicines; the search moves to the first whose item number (for digits)
// or description begins with the typed text.
class frmVwCompenseMed : public QDialog {
    Q_OBJECT
  public:
    explicit frmVwCompenseMed(QWidget* parent = nullptr);
    static frmVwCompenseMed& instance();

    int Show();
    void Form_Load();
    void Grid_Initialization();

    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QTableWidget* grdCompenseMed = nullptr;
    QPushButton* cmdExit = nullptr;

  public slots:
    void cmdSearch_Click();
};

}  // namespace reference
