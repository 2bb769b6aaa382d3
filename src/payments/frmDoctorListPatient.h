#pragma once

#include <QDate>
#include <QDialog>
#include <set>

#include "platform/db/ClaimStamp.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace payments {

// "Doctors List": what the insurer paid each doctor of one claim under the OR being posted, with
// the doctor's withholding rate and net fee. Only the doctors whose payment the clerk changed are
// stored, all of them together or none.
class frmDoctorListPatient : public QDialog {
    Q_OBJECT
  public:
    // Where the window that opens this one on a claim hands its stamp (db::ClaimStampHanded).
    db::ClaimStamp*& handedStamp() { return handedStamp_; }
    explicit frmDoctorListPatient(QWidget* parent = nullptr);
    static frmDoctorListPatient& instance();

    QString IDNumber() const { return idNumber_; }
    void setIDNumber(const QString& value) { idNumber_ = value; }
    QString ORNumber() const { return orNumber_; }
    void setORNumber(const QString& value) { orNumber_ = value; }
    QDate DatePaid() const { return datePaid_; }
    void setDatePaid(const QDate& value) { datePaid_ = value; }

    // Columns of the list.
    enum Column { cDoctorID, cDoctor, cAmount, cPayment, cWTax, cNet };

    QLineEdit* txtORNumber = nullptr;
    QDateEdit* dtdate = nullptr;
    QLabel* lblHospPayment = nullptr;
    QGroupBox* fraList = nullptr;
    QTableWidget* gridDoctors = nullptr;
    QPushButton* cmdAddPayment = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

  public slots:
    void cmdAddPayment_Click();
    void cmdSave_Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildUi();
    void loadDoctors();
    void cellChanged(QTableWidgetItem* item);
    void setViewing(bool viewing);

    QString idNumber_, orNumber_;
    QDate datePaid_;
    std::set<int> changedRows_;
    // The claim as this window loaded it: a save does not write over another clerk's.
    db::ClaimStamp loadedStamp_;
    db::ClaimStamp* handedStamp_ = nullptr;
    bool filling_ = false;
    // The row whose Payment cell takes the cursor once the open editor has closed.
    int nextRow_ = -1;
};

}  // namespace payments
