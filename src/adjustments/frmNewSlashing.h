#pragma once

#include <QDialog>
#include <QString>
#include <array>

class QFrame;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QToolButton;

namespace adjustments {

class ComputationOpener;
class ItemGrid;

// "SLASHING OF ITEMS", the third design: each user tags his own copy of a claim's billed items
// in the list and stores all tags at once with Save. It lists the items billed after the copy
// was made (late charges) and can drop the copy to start again (Recompute). Closing it enables the
// Save and Part 3 and 4 buttons of the computation window that opened it (disables them after a
// look at another user's items); it writes no amounts there.
class frmNewSlashing : public QDialog {
    Q_OBJECT
  public:
    explicit frmNewSlashing(QWidget* parent = nullptr);
    static frmNewSlashing& instance();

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
    bool ViewingOnly() const { return viewingOnly_; }

    int Show();
    void Form_Load();
    bool CheckCompensable();
    bool CheckMedActual();

    void cmdActivate_Click();
    void grdCompensable_Tag();
    void OptSearch_Click(int index);
    // Stores every listed row's tag; false when it was refused or failed (nothing stored).
    bool cmdSave_Click();
    void cmdRecompute_Click();
    void cmdUpdate_Click();
    void cmdDx_Click();
    // The close sequence of the Exit button and the close box: true when the window closed.
    bool closeWindow();

    bool isSaved() const { return saved_; }
    bool isAwaitingActivation() const { return awaitingActivation_; }

    QGroupBox* fraCompensable = nullptr;
    ItemGrid* grdCompensable = nullptr;
    QGroupBox* fraLateCharges = nullptr;
    ItemGrid* grdLateCharges = nullptr;
    QLabel* lblTOTAL = nullptr;
    QLabel* lblTotal1 = nullptr;
    QLabel* imgCheck = nullptr;
    QLabel* imgCross = nullptr;
    std::array<QRadioButton*, 5> OptSearch{};
    QPushButton* cmdActivate = nullptr;
    QFrame* picButton = nullptr;
    QToolButton *cmdDx = nullptr, *cmdUpdate = nullptr, *cmdRecompute = nullptr, *cmdSave = nullptr,
                *cmdExit = nullptr;
    QProgressBar* pb1 = nullptr;
    QStatusBar* sbSlashing = nullptr;
    QLabel* panel(int index) const;

  public slots:
    void reject() override;

  private:
    void buildUi();
    QString workingUser() const;
    void loadItemList(const QString& user);
    void FormatItemGrid();
    void FormatLateChargesGrid();
    void LoadCompensableItems(const QString& user);
    void ReloadCompensableItems();
    void SearchCompensableItems(const QString& user, int category);
    bool CheckUserCompensable(const QString& user);
    void LoadLateCharges(const QString& user);
    void ShowTagPictures();
    void ComputeTotals();
    void setProgressRange();
    void setWorking(bool working);
    void showClock();

    QString idNum_, patientType_, caseType_, medType_;
    bool newCircular_ = false;
    ComputationOpener* opener_ = nullptr;
    QString postingUser_;
    bool viewingOnly_ = false;
    bool saved_ = true;
    bool awaitingActivation_ = false;
    QString slashedDate_;
};

}  // namespace adjustments
