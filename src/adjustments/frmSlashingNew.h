#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace adjustments {

class ComputationOpener;
class ItemGrid;

// "Slashing of Items", the second design: the clerk tags a claim's billed drugs and other
// services as compensable or not. The claim has one copy of its items, whoever tags them; every
// tag rebuilds the compensable items and the charge summary, and the insurer's and patient's
// shares of the Drugs and Xray/Lab/Others rows follow in the computation window that opened it.
// Close totals that window's charge grid. Opened by the billing ("BILLING", from a computation
// window) or by the pharmacy ("PHARMA", which writes nothing back).
class frmSlashingNew : public QDialog {
    Q_OBJECT
  public:
    explicit frmSlashingNew(QWidget* parent = nullptr);
    static frmSlashingNew& instance();

    // Request properties; they keep their values from one opening to the next.
    QString IdNum() const { return idNum_; }
    void setIdNum(const QString& v) { idNum_ = v; }
    QString PatientType() const { return patientType_; }
    void setPatientType(const QString& v) { patientType_ = v; }
    QString CaseType() const { return caseType_; }
    void setCaseType(const QString& v) { caseType_ = v; }
    QString MedType() const { return medType_; }
    void setMedType(const QString& v) { medType_ = v; }
    QString Department() const { return department_; }
    void setDepartment(const QString& v) { department_ = v; }
    bool Refreshed() const { return refreshed_; }
    void setRefreshed(bool v) { refreshed_ = v; }
    bool NewCircularPatient() const { return newCircular_; }
    void setNewCircularPatient(bool v) { newCircular_ = v; }
    // The computation window to write back into; none from the pharmacy.
    void setOpener(ComputationOpener* opener) { opener_ = opener; }

    // Loads and shows the window modal.
    int Show();
    void Form_Load();

    bool CheckMedActual();
    bool CheckCompensable();
    bool CheckDumpCharges();
    void AutoComputation();
    void ShowPrint();

    bool isViewingOnly() const { return viewingOnly_; }

    // Handlers.
    void cmdActivate_Click();
    void grdCompensable_Tag();
    void cmbSearch_Click();
    void cmdUpdate_Click();
    void cmdPrint_Click();
    void cmdExit_Click();

    QGroupBox* fraActivate = nullptr;
    QPushButton* cmdActivate = nullptr;
    QGroupBox* fraCompensable = nullptr;
    ItemGrid* grdCompensable = nullptr;
    QLabel* imgCheck = nullptr;
    QLabel* imgCross = nullptr;
    QLabel* lblTotal1 = nullptr;
    QLabel* lblTOTAL = nullptr;
    QComboBox* cmbSearch = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;
    QStatusBar* sbSlashing = nullptr;
    QProgressBar* pb1 = nullptr;
    QLabel* panel(int index) const;

  private:
    void buildUi();
    QString workingUser() const;
    bool inPatient() const { return patientType_ == QLatin1String("INPATIENT"); }
    void LoadCompensableItems();
    void ReloadCompensableItems();
    void FormatItemGrid();
    void ShowTagPictures();
    void HideOtherDepartmentRows();
    void ComputeTotals();
    void LoadCategoryPHICAmount(const QString& position);
    void setProgressRange();

    QString idNum_, patientType_, caseType_, medType_, department_;
    bool refreshed_ = false;
    bool newCircular_ = false;
    ComputationOpener* opener_ = nullptr;
    QString postingUser_;
    bool viewingOnly_ = false;
};

}  // namespace adjustments
