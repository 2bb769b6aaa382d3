#pragma once

#include <QDialog>
#include <array>

#include "platform/db/ClaimStamp.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace payments {

// "Denied Claims": the story of one denied claim (the regional office's denial, the appeal to the
// head office and its outcome) and the letter that goes with it.
class frmDenied : public QDialog {
    Q_OBJECT
  public:
    // Where the window that opens this one on a claim hands its stamp (db::ClaimStampHanded).
    db::ClaimStamp*& handedStamp() { return handedStamp_; }
    explicit frmDenied(QWidget* parent = nullptr);
    static frmDenied& instance();

    QString IdNum() const { return idNum_; }
    void setIdNum(const QString& value) { idNum_ = value; }
    QString PatientName() const { return patientName_; }
    void setPatientName(const QString& value) { patientName_ = value; }

    // Whether a date box holds a date from 01/01/1995 on, or nothing; tells the clerk otherwise.
    static bool ValidDate(const QString& text);

    std::array<QLabel*, 2> lblPatInfo{};
    QLineEdit* dtDenied = nullptr;
    QLineEdit* txtReasonForDenial = nullptr;
    QLineEdit* dtAppeal = nullptr;
    QLineEdit* dtApproved = nullptr;
    QLineEdit* dtDeniedMan = nullptr;
    QLineEdit* txtReasonDenied = nullptr;
    std::array<QRadioButton*, 2> optLetter{};
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

  public slots:
    void cmdSave_Click();
    void cmdPrint_Click();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildUi();
    void ClearAll();
    void LoadInfo();
    bool save();
    QString admissionNumber() const;

    QString idNum_, patientName_;
    // The claim as this window loaded it: a save does not write back over another clerk's.
    db::ClaimStamp loadedStamp_;
    db::ClaimStamp* handedStamp_ = nullptr;
};

}  // namespace payments
