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

// "SLASHING OF ITEMS", the default design: each user tags his own copy of a claim's billed items
// as compensable or not, and every tag rebuilds the claim's compensable items from that copy.
// Close totals the charge grid of the computation window that opened it and clears its refresh
// box. A claim whose computation another user saved can be looked at, not changed.
class frmSlashing : public QDialog {
    Q_OBJECT
  public:
    explicit frmSlashing(QWidget* parent = nullptr);
    static frmSlashing& instance();

    QString IdNum() const { return idNum_; }
    void setIdNum(const QString& v) { idNum_ = v; }
    QString PatientType() const { return patientType_; }
    void setPatientType(const QString& v) { patientType_ = v; }
    QString CaseType() const { return caseType_; }
    void setCaseType(const QString& v) { caseType_ = v; }
    QString MedType() const { return medType_; }
    void setMedType(const QString& v) { medType_ = v; }
    bool NewCircularPatient() const { return newCircular_; }
    void setNewCircularPatient(bool v) { newCircular_ = v; }
    void setOpener(ComputationOpener* opener) { opener_ = opener; }
    // True when this showing only looked at another user's items.
    bool ViewingOnly() const { return viewingOnly_; }

    int Show();
    void Form_Load();
    bool CheckCompensable();
    bool CheckMedActual();

    void cmdActivate_Click();
    void grdCompensable_Tag();
    void cmbSearch_Click();
    void cmdUpdate_Click();
    void cmdDx_Click();
    void cmdExit_Click();

    QComboBox* cmbSearch = nullptr;
    QGroupBox* fraActivate = nullptr;
    QPushButton* cmdActivate = nullptr;
    QGroupBox* fraCompensable = nullptr;
    ItemGrid* grdCompensable = nullptr;
    QLabel* imgCheck = nullptr;
    QLabel* imgCross = nullptr;
    QLabel* lblTOTAL = nullptr;
    QLabel* lblTotal1 = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdDx = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QProgressBar* pb1 = nullptr;
    QStatusBar* sbSlashing = nullptr;
    QLabel* panel(int index) const;

  private:
    void buildUi();
    QString workingUser() const;
    void FormatItemGrid();
    void LoadCompensableItems();
    void ReloadCompensableItems();
    void ShowTagPictures();
    void ComputeTotals();

    QString idNum_, patientType_, caseType_, medType_;
    bool newCircular_ = false;
    ComputationOpener* opener_ = nullptr;
    QString postingUser_;
    bool viewingOnly_ = false;
    bool itemsLoaded_ = false;
};

}  // namespace adjustments
