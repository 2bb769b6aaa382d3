#pragma once

#include <QDialog>
#include <QPointer>
#include <array>

#include "platform/db/Recordset.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace transmittal {

class frmTransmittalReport;

// "List of Patient For Transmittal": the claims ready to go into a transmittal. A click moves a
// claim into the transmittal window (or back out); closing the window hands the picked claims
// over for good.
class frmForTransmittal : public QDialog {
    Q_OBJECT
  public:
    explicit frmForTransmittal(QWidget* parent = nullptr);
    static frmForTransmittal& instance();

    // ---- Request properties.
    const QString& MemberType() const { return memberType_; }
    void setMemberType(const QString& value) { memberType_ = value; }
    const QString& CaseType() const { return caseType_; }
    void setCaseType(const QString& value) { caseType_ = value; }
    const QString& CaseTypeName() const { return caseTypeName_; }
    void setCaseTypeName(const QString& value) { caseTypeName_ = value; }
    const QString& MemberSubType() const { return memberSubType_; }
    void setMemberSubType(const QString& value) { memberSubType_ = value; }
    bool Refiled() const { return refiled_; }
    void setRefiled(bool value) { refiled_ = value; }
    int PatientType() const { return patientType_; }
    void setPatientType(int value) { patientType_ = value; }
    bool isHemo() const { return hemo_; }
    void setisHemo(bool value) { hemo_ = value; }
    bool isVoluntary() const { return voluntary_; }
    void setisVoluntary(bool value) { voluntary_ = value; }
    // The transmittal window whose claim grid the picker works on.
    void setTransmittal(frmTransmittalReport* window) { transmittal_ = window; }

    int Show();
    void Form_Load();
    // The status of a listed row: "0" listed, "1" picked, "2" already in the transmittal.
    QString status(int row) const;

    QLabel* lblMemberType = nullptr;
    QComboBox* cmbSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QDateEdit* dtpStartDate = nullptr;
    QDateEdit* dtpEndDate = nullptr;
    QTableWidget* grdForTransmittal = nullptr;
    QGroupBox* fraSubType = nullptr;
    std::array<QRadioButton*, 3> optOptions{};
    QPushButton* cmdExit = nullptr;

  public slots:
    void grdForTransmittal_Click(int row);
    void cmdExit_Click();
    void dtpStartDate_Validate();
    void dtpEndDate_Validate();

    // Esc and the close box: as "&Close".
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildUi();
    void load(bool byPeriod);
    void layOut();
    void buildMarkers();
    void setStatus(int row, const QString& status);
    void search(const QString& text);

    QString memberType_, caseType_, caseTypeName_, memberSubType_;
    bool refiled_ = false;
    int patientType_ = 0;
    bool hemo_ = false;
    bool voluntary_ = false;
    QPointer<frmTransmittalReport> transmittal_;
    bool closing_ = false;
};

}  // namespace transmittal
