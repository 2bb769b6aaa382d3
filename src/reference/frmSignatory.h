#pragma once

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace reference {

// The list of report signatories: add, edit, make one active (double click on Active, or the
// space bar) and delete (behind a supervisor's pass when the hospital says so).
class frmSignatory : public QDialog {
    Q_OBJECT
  public:
    explicit frmSignatory(QWidget* parent = nullptr);
    static frmSignatory& instance();

    int Show();
    void LoadList();

    QTableWidget* flexMSHList = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cdmEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* Command1 = nullptr;

  public slots:
    void cmdAdd_Click();
    void cdmEdit_Click();
    void cmdDelete_Click();
    void MarkActive();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QString current(int column) const;
};

}  // namespace reference
