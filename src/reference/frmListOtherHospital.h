#pragma once

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace reference {

// Lists the patient's confinements in other hospitals with their amounts.
class frmListOtherHospital : public QDialog {
    Q_OBJECT
  public:
    explicit frmListOtherHospital(QWidget* parent = nullptr);
    static frmListOtherHospital& instance();

    const QString& IdNum() const { return idNum_; }
    void setIdNum(const QString& value) { idNum_ = value; }
    int Show();
    void Form_Load();

    QTableWidget* grdOtherHospital = nullptr;
    QPushButton* cmdExit = nullptr;

  private:
    QString idNum_;
};

}  // namespace reference
