#pragma once

#include <QDialog>
#include <array>

#include "entry/common/ConfinementRecord.h"
#include "entry/common/DoctorPlacement.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTimeEdit;
class QToolButton;

namespace ui {
class EntryGrid;
}

namespace entry {

class BarcodeLabel;

// The data-entry window of one case-rate claim: member, patient, employer, diagnoses, charges,
// doctors and special considerations; Save stores the claim and closes, Print saves and prints
// claim Form II, "Print &Charges" shows the statement of accounts and "E-Claims" fetches the
// tracking number. The main window sets IdNum, then shows it modal.
class frmEntryACR : public QDialog {
    Q_OBJECT

  public:
    explicit frmEntryACR(QWidget* parent = nullptr);
    ~frmEntryACR() override;

    // Opens the window on a claim as the main window's data entry does: the number, then a modal
    // show. Each showing starts from a freshly laid-out window, as closing unloads it.
    static int showFor(const QString& idNum, QWidget* parent = nullptr);

    // The claim in hand; kept in the program's CurrentIdNum.
    QString IdNum() const;
    void setIdNum(const QString& idNum);

    // What the closing question and the print's follow-ups read.
    bool blnEntrySaved = false;
    bool blnFieldsValid = true;
    QString strInvalidField;
    bool blnFirstTabActivation = true;
    bool blnEmployerNumberFocus = false;
    bool blnEmployerEntered = false;
    bool isCodedDiagnosis = false;
    QString strIsPTB;
    // Doctors the loaders could not place, named for the clerk once the window is loaded.
    QStringList unplacedDoctors;

    // ---- Controls (objectNames as named here; arrays as "name(i)").
    QGroupBox* fraPatInfo = nullptr;
    std::array<QLineEdit*, 10> txtPatInfo{};
    QToolButton* cmdFindZip = nullptr;
    QSpinBox* UpDownAge = nullptr;
    QComboBox* cmbType = nullptr;
    QDateEdit* dtpAdm = nullptr;
    QTimeEdit* dpAdmTime = nullptr;
    QDateEdit* dtpDcr = nullptr;
    QTimeEdit* dpDcrTime = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLabel* lblDays = nullptr;  // lblPatInfo(14)
    QLineEdit* txtDays = nullptr;
    QCheckBox* chkFiled = nullptr;
    QGroupBox* fraPTB = nullptr;
    QRadioButton* optPTBYes = nullptr;
    QRadioButton* optPTBNo = nullptr;
    QCheckBox* chkCashMeds = nullptr;
    QGroupBox* fraCase = nullptr;
    std::array<QRadioButton*, 4> optCase{};
    QGroupBox* fraRel = nullptr;
    std::array<QRadioButton*, 4> optRel{};
    QGroupBox* fraSex = nullptr;
    QRadioButton* optPatMale = nullptr;
    QRadioButton* optPatFemale = nullptr;
    QGroupBox* fraCondition = nullptr;
    std::array<QRadioButton*, 2> optCondition{};

    QTabWidget* stMed = nullptr;
    std::array<QWidget*, 4> frmMain{};
    // Tab 1: member.
    QGroupBox* fraMember = nullptr;
    QLineEdit* txtMemNumber = nullptr;
    QToolButton* cmdMemberList = nullptr;
    std::array<QLineEdit*, 9> txtMember{};
    QToolButton* cmdMemFindZip = nullptr;
    QDateEdit* dtpBday = nullptr;
    QLabel* lblTrackingNumber = nullptr;
    BarcodeLabel* BarCode = nullptr;
    QGroupBox* fraEmployer = nullptr;
    QLineEdit* txtEmplrNumber = nullptr;
    QToolButton* cmdEmployerList = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtMedCode = nullptr;
    QLineEdit* txtMedDescription = nullptr;
    QToolButton* cmdHelp = nullptr;
    QPushButton* cmdUpdateMedicare = nullptr;
    QGroupBox* fraTrans = nullptr;
    std::array<QRadioButton*, 3> optOptions{};
    std::array<QRadioButton*, 2> optAccomodation{};
    std::array<QRadioButton*, 6> optDisposition{};
    QLineEdit* txtReferringHCI = nullptr;
    QLineEdit* txtReferringHCIAddress = nullptr;
    QLineEdit* txtReferralReason = nullptr;
    std::array<QRadioButton*, 2> optReferred{};
    QGroupBox* ZURB1 = nullptr;  // ZURB(1)
    std::array<QRadioButton*, 2> optDC{};
    // Tab 2: diagnosis.
    QLineEdit* txtICDFirst = nullptr;
    QLineEdit* txtICDSecond = nullptr;
    QLineEdit* txtAdmDx = nullptr;
    QPushButton* cmdMedDiag = nullptr;
    QPushButton* cmdICDSearch = nullptr;
    QLineEdit* txtIllnessCode = nullptr;
    QLineEdit* txtRVS = nullptr;
    ui::EntryGrid* geDx = nullptr;
    ui::EntryGrid* geDx2 = nullptr;
    // Tab 3: charges.
    ui::EntryGrid* geCharges = nullptr;
    QLineEdit* txtTotalDrugs = nullptr;
    QLineEdit* txtTotalLab = nullptr;
    std::array<QCheckBox*, 3> optPaidBy{};
    QLineEdit* txtFooter = nullptr;
    // Tab 4: doctors.
    ui::EntryGrid* geDoctors = nullptr;
    std::array<QCheckBox*, 3> optDocPaidBy{};
    QPushButton* Command1 = nullptr;
    QPushButton* cmdServicesEntry = nullptr;
    QPushButton* cmdOrder = nullptr;
    // Tab 5: special consideration.
    std::array<QCheckBox*, 8> chkProcedure{};
    std::array<QLineEdit*, 8> txtProcedures{};
    QLineEdit* txtZBenefit = nullptr;
    std::array<QRadioButton*, 2> optTBDots{};
    std::array<QCheckBox*, 3> chkNewbornCP{};
    std::array<QDateEdit*, 5> dpABPackage{};
    std::array<QDateEdit*, 4> dpMCPPackage{};
    std::array<QCheckBox*, 9> chkEssentialNBCare{};
    QLineEdit* txtLaboratoryNumber = nullptr;
    // Command strip.
    std::array<QComboBox*, 2> cmbpackage{};
    std::array<QComboBox*, 2> cmbPackageID{};
    std::array<QComboBox*, 2> cmbTotalPF{};
    std::array<QComboBox*, 2> cmbTotalMedicare{};
    QLineEdit* txtPF = nullptr;
    QPushButton* cmdCharges = nullptr;
    QPushButton* cmdPrintClaim = nullptr;
    QPushButton* cmdChkMDR = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* lblStatus = nullptr;
    // Hidden at first.
    QGroupBox* fraPrint = nullptr;
    QCheckBox* chkHideDoctor = nullptr;
    std::array<QRadioButton*, 3> optHemo{};
    QCheckBox* chkprintTrackingNumberForm2 = nullptr;
    std::array<QRadioButton*, 2> OptPrint{};
    QPushButton* cmdPrint = nullptr;
    QPushButton* Command3 = nullptr;
    QGroupBox* fraWait = nullptr;
    QGroupBox* ZURB0 = nullptr;  // ZURB(0)
    std::array<QRadioButton*, 2> optPS{};
    QCheckBox* chkMaternity = nullptr;

    // ---- Option groups as the claim's code letters.
    QString GetSex() const;
    QString GetRelationship() const;
    QString GetCondition() const;
    QString GetCase() const;
    bool GetPTB() const;

  public slots:
    void Form_Load();
    void LoadInfo(const QString& idNum);
    void cmdSave_Click();
    void cmdPrint_Click();
    void cmdPrintClaim_Click() { cmdPrint_Click(); }
    void cmdCharges_Click();
    void cmdChkMDR_Click();
    void cmdCancel_Click();
    void Command3_Click();
    void CheckRequiredFields();
    void txtDays_Change();
    void chkFiled_Click();
    void stMed_Click();
    void optDisposition_Click();
    void chkProcedure_Click(int index);
    void cmbpackage_Click(int index);
    void cmbpackage_Change(int index);
    void geCharges_ValueChanged();
    void cmdOrder_Click();
    void cmdMedDiag_Click();
    void cmdICDSearch_Click();
    void Command1_Click();
    void cmdMemberList_Click();
    void cmdEmployerList_Click();
    void cmdFindZip_Click();
    void cmdMemFindZip_Click();
    void cmdHelp_Click();
    void cmdUpdateMedicare_Click();
    void optRel_Click();
    void cmbType_Click();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Layout (frmEntryACR_ui.cpp).
    void buildUi();
    QWidget* buildPatientFrame();
    QWidget* buildMemberTab();
    QWidget* buildDiagnosisTab();
    QWidget* buildChargesTab();
    QWidget* buildDoctorsTab();
    QWidget* buildSpecialTab();
    QWidget* buildCommandStrip();
    void buildHiddenControls();
    void connectHandlers();

    // Loading (frmEntryACR_load.cpp).
    void layoutDiagnosisGrid();
    void layoutChargesGrid();
    void DoctorsGrid_Init();
    void LoadDoctorInfo();
    void LoadCardiologistRows();
    void loadStoredClaim(bool outPatient);
    bool loadNewClaim(bool outPatient);
    void GetPatientHistory();
    void GetDiagnosisLaterality(const QString& idNum, const QString& diagId, int row);
    void LoadConfinementInfo();
    void LoadAdmMedicareType();
    void GetICDRVSInfo();
    void GetRVSInfo(bool found);
    QString GetCaseType();
    void loadPackageLists();
    void fillDoctorRow(int row, bool withServices);
    bool placeDoctor(const entry::Placement& p, const QString& doctorId);
    void setDaysFromPickers();

    // Saving (frmEntryACR_save.cpp).
    bool LoadSaveInfo(QString* error);
    bool saveAll(bool printing, QString* error);
    void SaveDiagnosis();
    void SavePhysician();
    void SaveCardiologist();
    void SaveConfinementInfo();
    ConfinementRecord confinementFromWindow() const;
    bool checkDoctorDates(QString* error) const;
    bool hasClaimToSave(QString* error) const;

    // Grids (frmEntryACR_grids.cpp).
    void geDx_KeyPressed(int& key);
    void geDx_CellLeft();
    void geDx_CellChanged();
    void geDoctors_KeyPressed(int& key);
    void geDoctors_CellLeft();
    void geDoctors_LookupRequested();
    void fillDoctorFromSearch(const QString& code);
    void clearDoctorRow(int row);
    bool validateDiagnosisCode(bool onEnter);

    // Member fields (frmEntryACR_member.cpp).
    void txtMemNumber_Enter();
    void txtEmplrNumber_Enter();
    void fillMemberFromRecord();
    void txtMember_Change(int index);
    void txtPatInfo_Change(int index);
    void txtMember_Enter(int index);
    void txtPatInfo_Enter(int index);
    // The box keeps the focus until it holds a number; false when it refused.
    bool outsidePurchaseLeft(QLineEdit* box);

    bool loading_ = false;
    bool toggledByMove_ = false;
    bool checkingPurchase_ = false;
    bool shownOnce_ = false;
};

}  // namespace entry
