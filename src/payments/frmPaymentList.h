#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "PaymentRules.h"
#include "payment_store.h"

class QCheckBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QTreeWidget;

namespace payments {

class PatientInfoFrame;

// "Payment List": what the insurer paid on one claim. It lists the claim's payments, compares
// their total with the hospital claim (under, fully or over paid), shows the doctors' fee claim
// beside their payments, and opens the payment entry, the delete, the denial tag and details, and
// the refund of an over-payment (frmPaymentList_refund.cpp).
class frmPaymentList : public QDialog {
    Q_OBJECT
  public:
    explicit frmPaymentList(QWidget* parent = nullptr);
    static frmPaymentList& instance();

    QString IdNum() const { return idNum_; }
    void setIdNum(const QString& value) { idNum_ = value; }

    // Rebuilds the rows, the totals and the status from the claim record and the held amounts.
    void LoadList();
    // Reads the stored refund figures into the refund block.
    void TotalRefunded();

    PatientInfoFrame* fraPatientInfo = nullptr;
    std::array<QLabel*, 3> lblDetails{};
    QLabel* lblBalanceCaption = nullptr;  // "Balance" or "Refund"
    std::array<QLabel*, 2> lblPFDetails{};
    QRadioButton* optUnder = nullptr;
    QRadioButton* optFull = nullptr;
    QRadioButton* optOver = nullptr;
    QTreeWidget* lvPayment = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClose = nullptr;
    QCheckBox* chkDenied = nullptr;
    QGroupBox* fraReason = nullptr;
    QPushButton* cmdDenialDetails = nullptr;
    QLabel* lblLate = nullptr;

    // The refund block.
    QCheckBox* chkRefund = nullptr;
    QGroupBox* fraRefund = nullptr;
    QDateEdit* dpRefund = nullptr;
    QPushButton* cmdActivate = nullptr;
    QPushButton* cmdSaveRefunded = nullptr;
    QFrame* picRefunded = nullptr;
    QLineEdit* txtVoucherNum = nullptr;
    QLineEdit* txtDebitMemo = nullptr;
    QLineEdit* txtRefund = nullptr;
    QLineEdit* txtDoctorRefunded = nullptr;
    QPushButton* cmdOk = nullptr;
    QLabel* lblRefunded = nullptr;

  public slots:
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void chkDenied_Click();
    void cmdDenialDetails_Click();
    void chkRefund_Click();
    void cmdActivate_Click();
    void cmdSaveRefunded_Click();

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildUi();
    QWidget* buildRefundBlock();
    void openClaim();
    // LoadList over the claim record as the caller loaded it (whether it is on file), or as read
    // again (none).
    void showList(std::optional<bool> claimLoaded);
    void readHeldAmounts();
    void showStatus(PaidStatus status);
    void refundOpening();
    void refundStatusChanged(PaidStatus status);
    void setRefundTicked(bool ticked);
    QString labelIdNum() const;
    void openEntry(int mode);
    // Reads the claim's figures and payments again, telling the clerk of a failed read.
    void reloadList();
    // The claim as the refund block loaded it, taken again after the window's own changes (a
    // payment posted, deleted, the denial tag): a refund save refuses when another clerk changed
    // or removed the claim since. The list's own writes (the refund, the denial, a payment from
    // the entry) go on to its rows' stamp too, as long as the two are in step: the clerk's own
    // write never refuses his next delete.
    db::ClaimStamp refundStamp_;
    // The claim as the list of payments was last read: a payment corrected or deleted from the
    // list is the one its row showed, or nothing is written.
    db::ClaimStamp listStamp_;

    QString idNum_;
    Money billingMedicareAmount_, medicarePaymentAmount_, doctorMedicareAmount_, doctorPaymentAmount_;
    store::ClaimFigures claimFigures_;
    bool lateBlink_ = false;
    bool refundedBlink_ = false;
    bool skipRefundPanel_ = true;
    // "Refunded" ticked on a denied claim cleared the "Denied" box on the window only: the claim is
    // stored as not denied by the refund's save, in its one write, and by nothing else.
    bool denialClearedUnsaved_ = false;
    std::optional<PaidStatus> status_;
    QTimer* lateTimer_ = nullptr;
    QTimer* refundTimer_ = nullptr;
};

}  // namespace payments
