#pragma once

#include <QDialog>

class QDateEdit;
class QProgressBar;
class QPushButton;

namespace transmittal {

// Prepares the transmittal quality objectives of a range of months and prints their report.
class frmGenerateQO : public QDialog {
    Q_OBJECT
  public:
    explicit frmGenerateQO(QWidget* parent = nullptr);
    static frmGenerateQO& instance();

    int Show();
    void Form_Load();

    QDateEdit* dtpStartDate = nullptr;
    QDateEdit* dtpEndDate = nullptr;
    QPushButton* cmdGenerate = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;
    QProgressBar* pb1 = nullptr;

  public slots:
    void cmdGenerate_Click();
    void cmdPrint_Click();
};

}  // namespace transmittal
