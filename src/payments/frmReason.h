#pragma once

#include <QDialog>
#include <optional>
#include <utility>

#include "platform/db/ClaimStamp.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ui {
class LetterTextEditor;
}

namespace payments {
class PatientInfoFrame;
}

namespace payments::followup {

// "@@@@ REASON FOR UNDERPAYMENT @@@@": the letter that explains to the insurer why a claim's
// payment is short of (or above) what the hospital claimed, started from a stored format.
class frmReason : public QDialog {
    Q_OBJECT
  public:
    explicit frmReason(QWidget* parent = nullptr);
    static frmReason& instance();

    QString IdNum() const { return idNum_; }
    void setIdNum(const QString& value) { idNum_ = value; }

    PatientInfoFrame* fraPatientInfo = nullptr;
    QLabel* lblTotalClaim = nullptr;
    QLabel* lblTotalPayments = nullptr;
    QLabel* lblBalanceCaption = nullptr;
    QLabel* lblBalance = nullptr;
    QLabel* lblTotalClaimCaption = nullptr;
    QRadioButton* optUnderPaid = nullptr;
    QRadioButton* optFullyPaid = nullptr;
    QRadioButton* optOverPaid = nullptr;
    QComboBox* cmbFormat = nullptr;
    ui::LetterTextEditor* txtLetter = nullptr;
    QPushButton* cmdSaveFormat = nullptr;
    QPushButton* cmdPrintSave = nullptr;
    QPushButton* cmdClose = nullptr;

  public slots:
    void cmdSaveFormat_Click();
    void cmdPrintSave_Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildUi();
    void LoadList();
    void LoadDefaultDocument();
    QString formatCode() const;

    QString idNum_;
    // The claim as this window loaded it: a save does not write over another clerk's letter.
    db::ClaimStamp loadedStamp_;
    bool opening_ = false;
    // The format whose text the window shows (its code and text as read), for its save's check.
    std::optional<std::pair<QString, QString>> shownFormat_;
};

}  // namespace payments::followup
