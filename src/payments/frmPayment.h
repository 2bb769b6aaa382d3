#pragma once

#include <QDate>
#include <QDialog>
#include <array>

#include "PaymentRules.h"
#include "platform/db/ClaimStamp.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace payments {

class PatientInfoFrame;

// "Medicare Payment Entry": posts one insurer payment against one claim, or corrects one posted
// payment. The clerk names the OR, splits the payment over room and board, drugs, others and the
// operating room, has the withholding tax worked out, and saves; the payment list then reloads.
class frmPayment : public QDialog {
    Q_OBJECT
  public:
    // Where the window that opens this one on a claim hands its stamp (db::ClaimStampHanded).
    db::ClaimStamp*& handedStamp() { return handedStamp_; }
    // The claim as the list that opens a correction showed the payment (none for a new one): the
    // correction is stored only over the payment as the clerk saw it there.
    void setListedStamp(const db::ClaimStamp* listed) { listedStamp_ = listed; }
    explicit frmPayment(QWidget* parent = nullptr);
    static frmPayment& instance();

    QString IdNum() const { return idNum_; }
    void setIdNum(const QString& value) { idNum_ = value; }
    // 1 a new payment; any other value a correction.
    int EntryMode() const { return entryMode_; }
    void setEntryMode(int value) { entryMode_ = value; }
    QString ORNumber() const { return orNumber_; }
    void setORNumber(const QString& value) { orNumber_ = value; }
    // The payment corrected, as the payment list shows it: what it drew on the receipt.
    double Payment() const { return payment_; }
    void setPayment(double value) { payment_ = value; }
    QDate DatePaid() const { return datePaid_; }
    void setDatePaid(const QDate& value) { datePaid_ = value; }
    QString PaymentOrder() const { return paymentOrder_; }
    void setPaymentOrder(const QString& value) { paymentOrder_ = value; }
    bool EntryChanged() const { return entryChanged_; }

    PatientInfoFrame* fraPatientInfo = nullptr;
    QLineEdit* txtPayment = nullptr;  // the OR number
    QPushButton* cmdSearch = nullptr;
    QLineEdit* txtORAmount = nullptr;
    QLineEdit* txtRoomBoard = nullptr;
    QLineEdit* txtDrugs = nullptr;
    QLineEdit* txtOthers = nullptr;
    QLineEdit* txtORAmt = nullptr;
    QLineEdit* txtTax = nullptr;
    QLineEdit* txtEntry = nullptr;  // the payment amount
    QLineEdit* txtAPVNum = nullptr;
    QDateEdit* dtPayment = nullptr;
    QPushButton* cmdAutoAllocate = nullptr;
    std::array<QLabel*, 2> lblPayment{};
    QPushButton* cmdDoctorsPayment = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

  public slots:
    void cmdSave_Click();
    void cmdSearch_Click();
    void cmdAutoAllocate_Click();
    void cmdDoctorsPayment_Click();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildUi();
    void openPayment();
    void orEntered();
    bool confirmOrReuse();
    void LoadORAmount();
    void SumORAmount();
    // Reads the receipt's use again (the doctors' window or a save drew on it) and shows what is
    // left of it with the payment in hand.
    void refreshReceipt();
    // The doctors' payments of a case-rate package claim, read afresh: doctors may be paid through
    // "View Doctor" while the window is open. Nothing for any other claim.
    Money currentDoctorsPayments();
    void setTaxFromSplit();
    void lockAmounts(bool locked);
    bool isNew() const { return entryMode_ == 1; }
    Split typedSplit() const;
    QLabel* taxCaption_ = nullptr;

    QString idNum_, orNumber_, paymentOrder_;
    int entryMode_ = 1;
    double payment_ = 0;
    QDate datePaid_ = QDate::currentDate();
    bool entryChanged_ = false;

    Money orBalance_;
    // The receipt the clerk said yes to posting under again; a yes holds for that receipt alone.
    QString reuseConfirmedFor_;
    bool claimLoaded_ = false;
    // The claim as the window loaded it (or as its last post left it): a post refuses when another
    // clerk changed or removed it since.
    db::ClaimStamp loadedStamp_;
    db::ClaimStamp* handedStamp_ = nullptr;
    const db::ClaimStamp* listedStamp_ = nullptr;
    bool hasPackage_ = false;
    Money doctorsPayments_;
    bool filling_ = false;
};

}  // namespace payments
