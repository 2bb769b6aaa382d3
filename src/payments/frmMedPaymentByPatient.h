#pragma once

#include <QDate>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class QTableWidget;

namespace db {
class Recordset;
}

namespace payments {

// The under-, fully and over-paid claims of a period, by member type and patient type (or for all
// member types), with the payment report of each claim the clerk ticks.
class frmMedPaymentByPatient : public QDialog {
    Q_OBJECT
  public:
    explicit frmMedPaymentByPatient(QWidget* parent = nullptr);
    static frmMedPaymentByPatient& instance();

    // "1" to "9": under, over, fully paid; both, by individual, by company.
    QString ReportType() const { return reportType_; }
    void setReportType(const QString& value) { reportType_ = value; }
    bool FromReport() const { return fromReport_; }
    void setFromReport(bool value) { fromReport_ = value; }
    QDate StartDate() const { return startDate_; }
    void setStartDate(const QDate& value) { startDate_ = value; }
    QDate EndDate() const { return endDate_; }
    void setEndDate(const QDate& value) { endDate_ = value; }
    QString MedType() const { return medType_; }
    void setMedType(const QString& value) { medType_ = value; }
    QString PatientType() const { return patientType_; }
    void setPatientType(const QString& value) { patientType_ = value; }
    bool ViewAll() const { return viewAll_; }
    void setViewAll(bool value) { viewAll_ = value; }

    // The list procedure of a report type, for one member type or all.
    static QString procedureFor(const QString& reportType, bool allTypes);

    // Columns of the list.
    enum Column { cTick, cAdmNum, cPatient, cClaim, cPaid, cBalance, cAdmitted, cDischarged, cMember, cFlag };

    QComboBox* cmbType = nullptr;
    QComboBox* cmbPatientType = nullptr;
    QCheckBox* chkViewAll = nullptr;
    QDateEdit* dpStart = nullptr;
    QDateEdit* dpEnd = nullptr;
    QTableWidget* grdMedPayment = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;

  public slots:
    void cmdSearch_Click();
    void cmdPrint_Click();
    void grdMedPayment_Click(int row);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildUi();
    void loadList(const db::Recordset& rows);

    QString reportType_ = QStringLiteral("1");
    bool fromReport_ = false;
    QDate startDate_, endDate_;
    QString medType_, patientType_;
    bool viewAll_ = false;
};

}  // namespace payments
