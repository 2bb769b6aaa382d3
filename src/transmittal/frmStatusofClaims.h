#pragma once

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace transmittal {

// "Claim Status": the status of the claims of a period as the database reports it, and its print.
class frmStatusofClaims : public QDialog {
    Q_OBJECT
  public:
    explicit frmStatusofClaims(QWidget* parent = nullptr);
    static frmStatusofClaims& instance();

    // The period, "mm/dd/yyyy", as the report dialog gives it.
    const QString& StartDate() const { return startDate_; }
    void setStartDate(const QString& value) { startDate_ = value; }
    const QString& EndDate() const { return endDate_; }
    void setEndDate(const QString& value) { endDate_ = value; }

    int Show();
    void Form_Load();

    QTableWidget* grdClaimStatus = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;

  public slots:
    void cmdPrint_Click();

  private:
    QString startDate_;
    QString endDate_;
};

}  // namespace transmittal
