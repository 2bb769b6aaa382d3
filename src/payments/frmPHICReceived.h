#pragma once

#include <QDialog>
#include <vector>

#include "platform/db/ClaimStamp.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;

namespace payments {
class PatientInfoFrame;
}

namespace payments::followup {

// "PHIC RECEIVED": the date the insurer received a claim, or its refiled claim.
class frmPHICReceived : public QDialog {
    Q_OBJECT
  public:
    explicit frmPHICReceived(QWidget* parent = nullptr);
    static frmPHICReceived& instance();

    QString IdNum() const { return idNum_; }
    void setIdNum(const QString& value) { idNum_ = value; }

    PatientInfoFrame* fraPatientInfo = nullptr;
    QGroupBox* fraReceived = nullptr;
    QDateEdit* dtReceived = nullptr;
    QLabel* lblRefiled = nullptr;
    QDateEdit* dtRefiledReceived = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdExit = nullptr;

  public slots:
    void cmdSave_Click();

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildUi();
    QString idNum_;
    std::vector<QWidget*> refiledPart_;
    // Whether the window showed the claim refiled, and the claim as it loaded it (or as its last
    // save stored it).
    bool shownRefiled_ = false;
    db::ClaimStamp loadedStamp_;
};

}  // namespace payments::followup
