#pragma once

#include "AccountWindow.h"

class QPushButton;

namespace payments::followup {

// "Patient Account": a patient's confinements claimed from a start date, the days used of the
// year's, and the account's print.
class frmPatientAccount : public AccountWindow {
    Q_OBJECT
  public:
    explicit frmPatientAccount(QWidget* parent = nullptr);
    static frmPatientAccount& instance();

    // The hospital number searched when the window opens.
    QString HospNum() const { return hospNum_; }
    void setHospNum(const QString& value) { hospNum_ = value; }

    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;

  public slots:
    void cmdPrint_Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QString hospNum_;
};

}  // namespace payments::followup
