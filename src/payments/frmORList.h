#pragma once

#include <QDialog>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace payments {

// "O.R. Information" ("Payment Register"): the ORs under which the insurer's payments of a member
// type were posted, the claims the chosen OR paid, and the OR's payment register or schedule of
// underpayment (at sites ZEK and QEL also the register of a period).
class frmORList : public QDialog {
    Q_OBJECT
  public:
    explicit frmORList(QWidget* parent = nullptr);
    static frmORList& instance();

    int DescriptionType() const { return descriptionType_; }
    void setDescriptionType(int value) { descriptionType_ = value; }
    // 2 the payment register, 3 the schedule of underpayment per OR.
    int ReportType() const { return reportType_; }
    void setReportType(int value) { reportType_ = value; }

    QComboBox* cmbType = nullptr;
    QLineEdit* txtSearch = nullptr;
    QRadioButton* OptByOR = nullptr;
    QRadioButton* OptByDate = nullptr;
    QLabel* lblFrom = nullptr;
    QLabel* lblTo = nullptr;
    QDateEdit* dpStart = nullptr;
    QDateEdit* dpEnd = nullptr;
    QTableWidget* flexMSHORList = nullptr;
    QGroupBox* fraOrDetails = nullptr;
    QTableWidget* flexMSHORDetails = nullptr;
    QGroupBox* frmDescription = nullptr;
    QLineEdit* txtDescription = nullptr;
    QPushButton* cmdGenerate = nullptr;
    QPushButton* cmdClose = nullptr;

  public slots:
    void cmdGenerate_Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildUi();
    void LoadORList();
    void LoadORDetails(const QString& orNumber);
    void byDate(bool on);
    QString memberTypeCode() const;
    QString currentOR() const;

    int descriptionType_ = 29;
    int reportType_ = 2;
    bool opening_ = false;
};

}  // namespace payments
