#pragma once

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace reference {

// Finds a wrongly entered member (DeleteType true) or employer (false) and deletes it, behind a
// supervisor's pass when the hospital says so.
class frmDeleteMember : public QDialog {
    Q_OBJECT
  public:
    explicit frmDeleteMember(QWidget* parent = nullptr);
    static frmDeleteMember& instance();

    bool DeleteType() const { return deleteType_; }
    void setDeleteType(bool value) { deleteType_ = value; }

    int Show();
    void Form_Load();

    QGroupBox* fraSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QGroupBox* fraList = nullptr;
    QTableWidget* flexMSHList = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClose = nullptr;

  public slots:
    void txtSearch_Change();
    void cmdDelete_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool deleteType_ = true;
};

}  // namespace reference
