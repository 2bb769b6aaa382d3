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
    // The claim as the window loaded it; whether its return is stored without a day (the picker
    // then shows today) and whether the clerk has picked a day since: a return without a day keeps
    // none unless he picked one, today's included.
    db::ClaimStamp loadedStamp_;
    bool returnWithoutDay_ = false;
    bool dayPicked_ = false;
    bool loading_ = false;
};

}  // namespace payments::followup
