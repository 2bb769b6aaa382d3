#pragma once

#include <optional>

#include <QDialog>
#include <QSet>
#include <QList>
#include <QStringList>
#include <array>

#include "entry/common/ClaimPages.h"
#include "entry/common/MemberBoxes.h"
#include "entry/common/PatientFrame.h"
#include "platform/db/ClaimStamp.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTimeEdit;
class QToolButton;

namespace ui {
class EntryGrid;
}

namespace directfiling {

// The claim window of a direct filer ("Medicare Data Entry"): patient, member, diagnoses,
// charges, doctors, the TB-DOTS answer and the waiver fields of one claim, kept in the program's
// claim record. The main window sets IdNum (a claim number or "NEW") and shows it modal; each
// showing starts from a freshly laid-out window.
class frmDirect : public QDialog,
                  public entry::PatientFrameControls,
                  public entry::MemberFrameControls,
                  public entry::ClaimPageControls {
    Q_OBJECT

  public:
    explicit frmDirect(QWidget* parent = nullptr);
    ~frmDirect() override;

    static int showFor(const QString& idNum, QWidget* parent = nullptr);

    // The claim in hand: the number it was opened on, then the number a new claim was filed under.
    QString IdNum() const { return idNum_; }
    void setIdNum(const QString& idNum) { idNum_ = idNum; }

    bool isSaved = false;
    QString storedEntries_;  // the entries as the last store left them
    // The claim as the window loaded it or its last store left it: a save refuses when another
    // clerk changed or removed it since.
    db::ClaimStamp loadedStamp_;
    QWidget* waiverPage_ = nullptr;
    // The entries a store keeps, as one text: the print's choices, the waiver tab and the pay
    // options serve a print only and are left out.
    QString storedEntriesSnapshot() const;
    // Doctors of the claim beyond the rows of their kind: named once the window is loaded, and
    // kept by the save.
    QStringList unplacedDoctors;

    // ---- Controls (objectNames as named here; arrays as "name(i)"): the window's own; those every
    // claim window has are in PatientFrameControls, MemberFrameControls and ClaimPageControls.
    QRadioButton* optTBDotsYes = nullptr;
    QRadioButton* optTBDotsNo = nullptr;

    QLabel* lblMember0 = nullptr;  // lblMember(0)
    QWidget* tbDotsTab = nullptr;
    // Waiver tab.
    QLineEdit* txtAmount = nullptr;
    QLabel* lblExaminations = nullptr;
    QLineEdit* txtExaminations = nullptr;
    QLineEdit* txtORNumber = nullptr;
    std::array<QRadioButton*, 2> optSingle{};
    QLabel* lblTransaction = nullptr;
    QDateEdit* dtTransaction = nullptr;
    QListWidget* lstTransDates = nullptr;
    QPushButton* cmdDelete = nullptr;
    // Command strip and the two option frames.
    QPushButton* cmdWaiver = nullptr;
    QGroupBox* fraWaiver = nullptr;
    std::array<QRadioButton*, 4> optWaiver{};
    QPushButton* cmdPrintWaiver = nullptr;
    QPushButton* cmdClose = nullptr;

    // ---- Option groups as the claim record's codes.
    QString GetSex() const;
    QString GetRelationship() const;
    QString GetCondition() const;
    QString GetCase() const;
    bool GetPTB() const;

    // The treatment dates of the waiver tab, in list order.
    QList<QDate> treatmentDates() const;
    // The transaction date the last waiver print sent.
    QString WaiverTransDates;

  public slots:
    void Form_Load();
    void LoadInfo();
    void cmdSave_Click();
    void cmdPrintClaim_Click();
    void Command3_Click();
    void cmdPrint_Click();
    void cmdWaiver_Click();
    void cmdClose_Click();
    void optWaiver_Click(int index);
    void cmdPrintWaiver_Click();
    void cmdDelete_Click();
    void addTransactionDate();
    void cmdCancel_Click();
    void cmbType_Click();
    void txtMemNumber_Enter();
    void txtEmplrNumber_Enter();
    void cmdMemberList_Click();
    void cmdEmployerList_Click();
    void cmdFindZip_Click();
    void cmdMemFindZip_Click();
    void cmdMedDiag_Click();
    void Command1_Click();
    void optTBDots_Click();
    void optRel_Click();
    void UpDownAge_Click(bool up);
    void stMed_Click();
    // A tab event: moves the focus to the selected tab's first box, except the first event after
    // an opening.
    void focusSelectedTab();
    // Enter in a look-up box: its own handling has placed the focus; then one Tab, as from any box.
    void tabAfterEnter();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Layout (frmDirect.cpp).
    void buildUi();
    QWidget* buildPatientFrame();
    QWidget* buildMemberTab();
    QWidget* buildDiagnosisTab();
    QWidget* buildChargesTab();
    QWidget* buildDoctorsTab();
    QWidget* buildTbDotsTab();
    QWidget* buildWaiverTab();
    QWidget* buildCommandStrip();
    void connectHandlers();
    bool askToClose();

    // Loading (frmDirect_load.cpp).
    void layoutGrids();
    void loadStoredClaim();
    bool loadVisit(bool outPatient);
    // A claim computed before it was entered: the computation's doctors, amounts and answer to
    // who files it, which the save keeps unless the clerk changes them.
    void showComputedClaim();
    void showComputedChoices();
    void showNewClaim();
    void showNewClaimDefaults();
    void showCountedDays();
    void fillMemberFromRecord();
    void placeDoctors();
    void applyCategoryFrame(const QString& memberType);
    void loadTBDotsFlag();
    void loadTransmittalCategory();
    void LoadWaiverInfo();
    void zipEntered(bool member);

    // Saving and printing (frmDirect_save.cpp).
    void LoadSaveInfo();
    // Checks the entries, copies them into the claim record and stores the claim with its
    // header columns in one transaction. False (after telling the clerk why) when nothing was
    // stored. printing: the Form II print, which leaves the days as they are.
    bool storeClaim(bool storeDays, bool storeCategory);
    bool entriesValid(QString* why) const;
    int chosenCategory() const;
    int chosenWaiver() const;

    QString idNum_;
    bool shownOnce_ = false;
    bool unplacedNamed_ = false;
    bool lookingUpMember_ = false;
    bool loading_ = false;
    // The case a claim on file was stored with, and the case its options showed on opening: an
    // untouched case keeps the stored one and writes no case onto the claim's computation.
    std::optional<QString> caseStored_;
    QString caseShown_;
    // The doctors' rows that showed a doctor when the claim opened: clearing such a row's code takes
    // the doctor off; any other row without a code holds nothing the save can store.
    QSet<int> doctorRowsShown_;
    // The doctors' fees and hospital-claim lines as the claim opened: the save judges against their
    // bills only what the clerk changed since.
    QStringList doctorFeesShown_, claimLinesShown_;
    void markDoctorRowsShown();
    // A case the claim stores as none or as the same case in another spelling stays as stored.
    bool caseUntouched() const;
    // The first tab event after an opening moves no focus.
    bool skipTabFocus_ = true;
    // A member found (or the member zip code entered) sends the focus on to the employer number,
    // past the employer list button that the Enter's Tab reaches next.
    bool blnToEmployerNumber = false;
    // An employer number entered: the Enter's Tab that reaches the employer address goes back to
    // the employer name.
    bool blnToEmployerName = false;
    // The claim was stored without a discharge, and the clerk has not set one since.
    bool notDischarged_ = false;
    // The days the program put in the days box, counted from the pickers (empty where it shows
    // stored days): while the box still shows them, the save stores none.
    QString countedDays_;
};

}  // namespace directfiling
