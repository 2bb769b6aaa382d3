#pragma once

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace reference {

// Picks a medical case type (a case-rate package made for ICD codes). The caller shows it with
// Show() and reads the properties afterwards; they keep the last pick until the next one.
// Picked() tells whether the last showing ended with a pick, so that a caller can leave its
// own values alone when the clerk closed the window without one.
class frmCaseRateTypes : public QDialog {
    Q_OBJECT
  public:
    explicit frmCaseRateTypes(QWidget* parent = nullptr);
    static frmCaseRateTypes& instance();

    // Lists every medical package and shows the window modal.
    int Show();
    bool Picked() const { return picked_; }

    QString CaseType() const { return caseType_; }
    bool CanMultiple() const { return canMultiple_; }
    bool IsACR() const { return isACR_; }
    short PFPercentage() const { return pfPercentage_; }
    short HCIPercentage() const { return hciPercentage_; }
    short CaseRatePercentage() const { return caseRatePercentage_; }
    bool Status() const { return status_; }
    double HCI() const { return hci_; }
    double PF() const { return pf_; }
    double Amount() const { return amount_; }
    QString Package() const { return package_; }
    QString PackageID() const { return packageId_; }
    // The picked package's own allow-as-second-case-rate flag.
    bool IsAllowSecondCR() const { return isAllowSecondCR_; }

    QLineEdit* txtSearchCaseType = nullptr;
    QPushButton* cmdFind = nullptr;
    QPushButton* cmdViewAll = nullptr;
    QGroupBox* fraList = nullptr;
    QTableWidget* flxPackage = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdClose = nullptr;

  public slots:
    void cmdFind_Click();
    void cmdViewAll_Click();
    void cmdOk_Click();
    void cmdClose_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildUi();
    void LoadCaseRateTypes(bool search);

    bool picked_ = false;
    QString caseType_;
    bool canMultiple_ = false;
    bool isACR_ = false;
    short pfPercentage_ = 0;
    short hciPercentage_ = 0;
    short caseRatePercentage_ = 0;
    bool status_ = false;
    double hci_ = 0;
    double pf_ = 0;
    double amount_ = 0;
    QString package_;
    QString packageId_;
    bool isAllowSecondCR_ = false;
};

// A percentage as the picker hands it on: rounded to a whole number, halves to the even one.
short wholePercent(double value);

}  // namespace reference
