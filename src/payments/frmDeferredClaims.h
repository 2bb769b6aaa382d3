#pragma once

#include <QDate>
#include <QDialog>
#include <optional>

#include "platform/db/ClaimStamp.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace payments::followup {

// "Returned to Hopital Claims": tags a transmitted claim as returned by the insurer, with the date
// of return and a remark.
class frmDeferredClaims : public QDialog {
    Q_OBJECT
  public:
    explicit frmDeferredClaims(QWidget* parent = nullptr);
    static frmDeferredClaims& instance();

    QString IdNum() const { return idNum_; }
    void setIdNum(const QString& value) { idNum_ = value; }

    QLabel* lblPatientName = nullptr;
    QLabel* lblIdNum = nullptr;
    QLabel* lblAdmDate = nullptr;
    QLabel* lblDcrDate = nullptr;
    QDateEdit* dtReturned = nullptr;
    QLineEdit* txtRemarks = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

  public slots:
    void cmdSave_Click();

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildUi();
    void LoadInfo();
    QString idNum_;
    // The claim as the window loaded it, and the day a return stored without one shows (today):
    // left as shown, the return keeps no day.
    db::ClaimStamp loadedStamp_;
    std::optional<QDate> dayShownForNone_;
};

}  // namespace payments::followup
