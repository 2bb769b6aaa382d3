#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "PaymentRules.h"
#include "platform/db/ClaimStamp.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace payments {

// "Medicare Payment Entry" by OR: one insurer cheque posted over many claims. The clerk confirms
// the OR, then looks up one claim after another and enters how the payment splits; the list shows
// the OR's payments of the day and what is left of it. Posting, taking a payment back for
// correction and deleting are in frmPaymentBatchEntry_posting.cpp.
class frmPaymentBatchEntry : public QDialog {
    Q_OBJECT
  public:
    explicit frmPaymentBatchEntry(QWidget* parent = nullptr);
    static frmPaymentBatchEntry& instance();

    QString IdNum() const { return idNum_; }
    bool EntryChanged() const { return entryChanged_; }

    // Columns of the OR's payment list; the last two are kept out of sight.
    enum Column {
        cMarker,
        cAdmNum,
        cPatient,
        cConfinement,
        cDatePaid,
        cAmount,
        cClaim,
        cStatus,
        cOrder,
        cCentavos
    };

    QLineEdit* txtPayment = nullptr;  // the OR number
    QDateEdit* dtPayment = nullptr;
    QPushButton* cmdOK = nullptr;
    QTableWidget* flexMSHList = nullptr;
    QLineEdit* txtTotalAmount = nullptr;
    QGroupBox* fraPatient = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QCheckBox* chkRefunded = nullptr;  // "No Deductions"
    std::array<QLabel*, 6> lblPatInfo{};
    std::array<QLabel*, 2> lblPayment{};
    QLineEdit* txtRoomBoard = nullptr;
    QLineEdit* txtDrugs = nullptr;
    QLineEdit* txtOthers = nullptr;
    QLineEdit* txtORAmt = nullptr;
    QLineEdit* txtTax = nullptr;
    QLineEdit* txtEntry = nullptr;
    QLineEdit* txtAPVNum = nullptr;
    QLineEdit* txtORAmount = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdDoc = nullptr;
    QPushButton* cmdCancel = nullptr;

  public slots:
    void cmdOK_Click();
    void txtSearch_Enter();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdPrint_Click();
    void cmdDoc_Click();
    void flexMSHList_DblClick();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildUi();
    QWidget* buildClaimFrame();
    bool LoadORListPayments(const QString& orNumber);
    void ComputeTotal();
    void LoadORAmount();
    void ComputeTotalEntry();
    bool LoadClaimInfo(const QString& idNum);
    // A row of a purged claim's payment: says so and answers true; such a row is not taken back or deleted.
    bool purgedRow(int row);
    // The stamp of a listed payment's claim, taken before the payment is read again: none (the
    // clerk told, the list read afresh) when another clerk changed or removed the payment since
    // the list was read. A write from the row checks the stamp in its transaction.
    std::optional<db::ClaimStamp> stampOfListedRow(int row);
    void Load_PatientPersonal(const QString& idNum);
    void clearClaimFields();
    void clearLabels();
    bool updateMode() const { return taken_.has_value(); }
    // The receipt's payments of the day read again, with their total and what is left of the
    // receipt. A payment taken back for correction stays out of the list (it is in the boxes) and in
    // the total (it is still stored), as the take-back left them.
    void relistPayments(const QString& orNumber);

    // The payment taken back from the list for correction: its claim, OR and order.
    struct TakenBack {
        QString idNum;
        QString orNumber;
        int order = 0;
    };

    QString idNum_;
    // The claim as the window loaded it (idNum_'s): a post or correction does not go over
    // another clerk's change, nor onto a claim another clerk removed meanwhile.
    db::ClaimStamp loadedStamp_;
    QString paymentOrder_;
    std::optional<TakenBack> taken_;
    bool entryChanged_ = false;
};

}  // namespace payments
