#pragma once

#include <QDialog>
#include <vector>

#include "platform/db/ClaimStamp.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace payments::followup {

// "Petty Cash Voucher": the voucher with which the hospital pays out a claim's refund, saved and
// printed.
class frmPettyCash : public QDialog {
    Q_OBJECT
  public:
    explicit frmPettyCash(QWidget* parent = nullptr);
    static frmPettyCash& instance();

    // The claim chosen in this opening; empty until one is.
    QString IdNum() const { return idNum_; }
    // What the voucher prints, filled from the boxes on loading and saving.
    QString Patient() const { return patient_; }
    QString PayFor() const { return payFor_; }
    QString DateNow() const { return dateNow_; }
    double Amount() const { return amount_; }
    QString Entry() const { return entry_; }
    QString ORandDate() const { return orAndDate_; }
    QString DatePrint() const { return datePrint_; }

    QLineEdit* txtName = nullptr;
    QLineEdit* txtSearch = nullptr;
    QToolButton* cmdSearch = nullptr;
    std::vector<QLabel*> lblPatInfo;  // (1) confinement, (2) member type and number
    QDateEdit* dtDateNow = nullptr;
    QLineEdit* txtOR = nullptr;
    QLineEdit* txtDateofPayment = nullptr;
    QLineEdit* txtRefund = nullptr;
    QLineEdit* txtPaymentFor = nullptr;
    QLineEdit* txtEntry = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdSavePrint = nullptr;
    QPushButton* cmdClose = nullptr;

  public slots:
    // The search box's Enter: an admission number the claim record knows, else the patient picker.
    void searchClaim();
    bool cmdSave_Click();
    void cmdSavePrint_Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildUi();
    void LoadList();
    void fillProperties();

    QString idNum_, patient_, payFor_, dateNow_, entry_, orAndDate_, datePrint_;
    // The claim as this window loaded it: a save does not write over another clerk's change.
    db::ClaimStamp loadedStamp_;
    double amount_ = 0;
};

}  // namespace payments::followup
