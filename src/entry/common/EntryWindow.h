#pragma once

#include <optional>

#include <QDialog>
#include <QSet>
#include <QStringList>
#include <array>
#include <map>

#include "entry/common/ClaimPages.h"
#include "entry/common/DoctorPlacement.h"
#include "entry/common/MemberBoxes.h"
#include "entry/common/PatientFrame.h"
#include "platform/db/ClaimDoctors.h"
#include "platform/db/ClaimStamp.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTimeEdit;
class QToolButton;
class QVBoxLayout;

namespace ui {
class EntryGrid;
}

namespace entry {

class BarcodeLabel;
class DiagnosisGridRows;

// What sets one generation's claim entry window apart from another's, as data. The defaults are
// the window of the claims between the forms date and the case-rate forms date.
struct EntryProfile {
    QString objectName;
    // The diagnosis grid's columns: 3 (number, diagnosis, code) or 9 (with RVS, procedures,
    // operation date and laterality).
    int diagnosisColumns = 3;
    // Case-rate packages the claim carries: one or a first and a second.
    int packages = 1;
    // The package list holds the case-rate packages only, or every active package.
    bool caseRatePackagesOnly = false;
    QString lastTabCaption = QStringLiteral("Package Details");
    QString rvsCaption = QStringLiteral("Relative Values Scale");
    // The most characters of the employer's address.
    int employerAddressLength = 70;
    // Medical Records Diagnosis also takes the admitting diagnosis of the records.
    bool medicalRecordsTakeAdmittingDiagnosis = false;
    // The out-patient discharge time may be edited at the sites that keep it (QOR, BESK besides the
    // discharge-date sites), not only where the discharge date may be.
    bool outPatientDischargeTimeAtMoreSites = true;
    // Where the admission's listed doctors go: on a new in-patient claim, and after Update Order.
    RankTable newClaimRanks = kFormsRanks;
    RankTable listedRanks = kFormsRanks;
    // The doctor grid's rows, and the placements that take the place of the ranked tables above
    // (none: the tables).
    DoctorGridLayout doctorGrid = kCardiologistGrid;
    Placement (*placeNewClaimDoctor)(const QString&, DoctorCounters&, bool outPatient) = nullptr;
    Placement (*placeListedDoctor)(const QString&, DoctorCounters&) = nullptr;
    // The doctor grid works out the insurer's and the patient's share of a typed fee; otherwise
    // it sums the two shares at YUB only.
    bool doctorFeeRules = true;
    // The diagnosis grid's rows (header included) and how many of them carry a number.
    int diagnosisRows = 30;
    int numberedDiagnosisRows = 25;
    // Rows the splitters add carry their number (otherwise only the numbered rows above do).
    bool numberGrownDiagnosisRows = true;
    // The eClaims steps: tracking number, E-Claims, the ZURB pay options, supervisor validation
    // of Save and Print, the required-field check and the hemodialysis diagnosis of a new claim.
    bool eClaims = true;
    QString relationshipNoneCaption = QStringLiteral("Self");
    // How physicians 3 and 4 are sent without a date.
    QString noDoctorDate = QStringLiteral("01/01/1900");
    // The charges total leaves out row 5 at QOR when cash medicines are ticked.
    bool cashMedsTotal = true;
    QString closeQuestion = QStringLiteral("Are you sure to close this form?");
    // A medical-records code of a row without a diagnosis joins the code of the row before
    // (except at DORQA), rather than standing alone.
    bool codeJoinsRowBefore = false;
    // The date pickers follow the claim's kind alone (the discharge time opens at GWA and JALP
    // only); the window is the first entry window, whose sites keep a stored in-patient discharge
    // by that window's list of shared::storedDischargeKept; the days box shows, checks and stores
    // the claim's own days where the hospital lets them be edited.
    bool pickersByKindOnly = false;
    bool firstEntry = false;
    bool storedDays = true;
    // A new out-patient claim takes only the member's last name, address and employer from the
    // member file (not the number, given names, employer number or birth date).
    bool outPatientMemberAddressOnly = false;
    // The save: the age as typed (not "0" for an age in days or months); an empty date cell
    // marks a new physician and any anesthesiologist with the 1 January 1900 of no date
    // (otherwise it is no date for a new doctor and leaves a stored one's date).
    bool ageAsTyped = false;
    bool emptyDateMarksNone = true;
    // Enter in the sex options and the member's birth date moves on as in the other fields.
    bool sexAndBirthDateTakeEnter = true;
    // "Print Form 2" first shows the print options, whose Print stores, tells the Form II
    // printer the stock and the maternity form chosen, and prints.
    bool printOptionsFirst = false;
};

// The claim entry window that the generations share: patient frame, member, diagnosis, charges
// and doctor pages, the command strip, and the opening, saving, printing and eClaims steps. A
// generation passes its profile and adds its own parts through the hooks below. The main window
// sets IdNum, then shows it modal.
class EntryWindow : public QDialog,
                    public PatientFrameControls,
                    public MemberFrameControls,
                    public ClaimPageControls {
    Q_OBJECT

  public:
    EntryWindow(const EntryProfile& profile, QWidget* parent);
    ~EntryWindow() override;

    const EntryProfile& profile() const { return profile_; }

    // Opens a generation's window on a claim as the main window's data entry does: the number,
    // then a modal show. Each showing starts from a freshly laid-out window, as closing unloads it.
    template <class Window>
    static int showWindowFor(const QString& idNum, QWidget* parent) {
        Window window(parent);
        window.setIdNum(idNum);
        return showEntryModal(window);
    }

    // The claim in hand; kept in the program's CurrentIdNum.
    QString IdNum() const;
    void setIdNum(const QString& idNum);

    // What the closing question and the print's follow-ups read.
    bool blnEntrySaved = false;
    // Whether anything differs from what the window last stored (all of it before a first store).
    bool entriesUnsaved() const;
    bool blnFieldsValid = true;
    QString strInvalidField;
    bool blnFirstTabActivation = true;
    bool blnEmployerNumberFocus = false;
    bool blnEmployerEntered = false;
    bool isCodedDiagnosis = false;
    QString strIsPTB;
    // Doctors the loaders could not place, named for the clerk once the window is loaded.
    QStringList unplacedDoctors;
    // The codes of the doctors stored with the claim that the grid does not show (past its rows,
    // or without a row of their own in a new claim's placement): the save leaves them stored as
    // they are, for the clerk never saw them to take them off, and a grid row that names one of
    // them again is a doctor entered twice.
    QStringList doctorsNotShown;
    // The doctor each grid row was given by the window's own placement (a new claim's or "Update
    // Order"'s), by row: a stored doctor the grid has no kind's place for (a reader, or a
    // cardiologist where the grid has none) stands on that row once, not again as stored apart,
    // while the row still names him.
    std::map<int, QString> placedByWindow;

    // ---- Controls (objectNames as named here; arrays as "name(i)"): the window's own; those every
    // claim window has are in PatientFrameControls, MemberFrameControls and ClaimPageControls.
    QGroupBox* Frame3 = nullptr;
    QLabel* lblDays = nullptr;  // lblPatInfo(14)
    QCheckBox* chkFiled = nullptr;
    QGroupBox* fraPTB = nullptr;
    QCheckBox* chkCashMeds = nullptr;
    QGroupBox* fraCase = nullptr;
    QGroupBox* fraRel = nullptr;
    QGroupBox* fraSex = nullptr;

    // Tab 1: member.
    QGroupBox* fraMember = nullptr;
    QLabel* lblTrackingNumber = nullptr;
    BarcodeLabel* BarCode = nullptr;
    QGroupBox* fraEmployer = nullptr;
    QToolButton* cmdHelp = nullptr;
    QPushButton* cmdUpdateMedicare = nullptr;
    // Tab 2: diagnosis.
    QPushButton* cmdICDSearch = nullptr;
    QLineEdit* txtIllnessCode = nullptr;
    QLineEdit* txtRVS = nullptr;
    // Tab 3: charges.
    QLineEdit* txtFooter = nullptr;
    // Tab 4: doctors.
    QPushButton* cmdServicesEntry = nullptr;
    QPushButton* cmdOrder = nullptr;
    // Command strip.
    std::array<QComboBox*, 2> cmbpackage{};
    std::array<QComboBox*, 2> cmbPackageID{};
    std::array<QComboBox*, 2> cmbTotalPF{};
    std::array<QComboBox*, 2> cmbTotalMedicare{};
    QPushButton* cmdCharges = nullptr;
    QPushButton* cmdChkMDR = nullptr;
    // Hidden at first.
    QCheckBox* chkHideDoctor = nullptr;
    std::array<QRadioButton*, 3> optHemo{};
    QCheckBox* chkprintTrackingNumberForm2 = nullptr;
    QGroupBox* fraWait = nullptr;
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
    void cmdPrintClaim_Click();
    void cmdCharges_Click();
    void cmdChkMDR_Click();
    void cmdCancel_Click();
    void Command3_Click();
    void CheckRequiredFields();
    void txtDays_Change();
    void chkFiled_Click();
    void stMed_Click();
    void cmbpackage_Click(int index);
    void cmbpackage_Change(int index);
    void geCharges_ValueChanged();
    void cmdOrder_Click();
    void cmdMedDiag_Click();
    void cmdICDSearch_Click();
    void Command1_Click();
    void cmdServicesEntry_Click();
    void cmdMemberList_Click();
    void cmdEmployerList_Click();
    void cmdFindZip_Click();
    void cmdMemFindZip_Click();
    void cmdHelp_Click();
    void cmdUpdateMedicare_Click();
    void optRel_Click();
    void cmbType_Click();
    // The transmittal category the options and the member type choose now ("E", "P", "S", "I", or
    // none).
    QString transmittalCategoryChosen() const;

  protected:
    static int showEntryModal(QDialog& window);
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Lays the window out; a generation's constructor calls it once its own parts can be built.
    void buildUi();
    // Shows the maternity box at the head of the command strip, for the generations whose clerk
    // chooses the maternity Form II there.
    void showMaternityBox();

    // ---- A generation's own parts (each does nothing unless the generation has such a part).
    virtual void addMemberTabParts(QGridLayout* /*grid*/) {}
    virtual void addDiagnosisCodeParts(QHBoxLayout* /*top*/) {}
    virtual void addDiagnosisTabParts(QVBoxLayout* /*page*/) {}
    virtual void addChargesTabParts(QVBoxLayout* /*page*/) {}
    virtual void addDoctorsTabParts(QHBoxLayout* /*buttons*/) {}
    virtual QWidget* buildLastTab();
    virtual void addCommandStripParts(QHBoxLayout* /*strip*/) {}
    virtual void connectGenerationHandlers() {}
    virtual void layoutDiagnosisColumns();
    // Opening: what the generation reads after the shared steps; the details of stored diagnosis row.
    virtual void loadGenerationParts() {}
    virtual void loadDiagnosisDetails(const QString& /*idNum*/, const QString& /*diagId*/, int /*row*/) {}
    // Saving: what the generation stores besides the shared steps, in the same transaction.
    virtual void saveDiagnosisDetails() {}
    virtual void saveGenerationParts(bool /*printing*/) {}
    // False keeps Save from running (the generation has moved the focus to what is missing).
    virtual bool readyToSave() { return true; }
    // The hospital claim the eClaims request sends.
    virtual double eClaimsTotalClaim() const;

    // Layout (EntryWindow_ui.cpp).
    QWidget* buildPatientFrame();
    QWidget* buildMemberTab();
    QWidget* buildDiagnosisTab();
    QWidget* buildChargesTab();
    QWidget* buildDoctorsTab();
    QWidget* buildCommandStrip();
    void buildHiddenControls();
    void connectHandlers();

    // Loading (EntryWindow_load.cpp).
    void layoutDiagnosisGrid();
    // The diagnosis grid as the splitters see it.
    DiagnosisGridRows diagnosisRows();
    void layoutChargesGrid();
    void DoctorsGrid_Init();
    void LoadDoctorInfo();
    void LoadCardiologistRows();
    void loadStoredClaim(bool outPatient);
    bool loadNewClaim(bool outPatient);
    void GetPatientHistory();
    void LoadAdmMedicareType();
    void GetRVSInfo(bool found);
    QString GetCaseType();
    void loadPackageLists();
    void fillDoctorRow(int row, bool withServices);
    bool placeDoctor(const entry::Placement& p, const QString& doctorId);
    bool placeListed(const entry::Placement& p, const db::Recordset& doctors, int r);
    void setDaysFromPickers();
    void showDischarge(const QDateTime& discharge);
    void showDischargeToday();
    // The stay has no discharge yet: an admission neither its claim nor the hospital records as
    // discharged. The window shows today, for the days so far; the save stores no discharge until
    // the clerk sets one.
    bool stayNotOver_ = false;
    // The days the program put in the days box, counted from the pickers (empty where it shows
    // stored days): while the box still shows them the save stores none, every reader counting
    // the stay's days from its dates. Days typed over them are the clerk's.
    QString countedDays_;

    // Saving (EntryWindow_save.cpp).
    bool LoadSaveInfo(QString* error);
    bool saveAll(bool printing, QString* error);
    void SaveDiagnosis();
    void SavePhysician();
    void SaveCardiologist();
    bool checkDoctorDates(QString* error) const;
    bool hasClaimToSave(QString* error) const;
    // `outcome` closes a refusal's message: what did not happen.
    static inline const QString kNothingSaved = QStringLiteral("Nothing was saved.");
    // Whether the claim is still stored as the window loaded it; tells the clerk otherwise, with
    // `outcome` after the refusal's words.
    bool claimStillAsLoaded(const QString& outcome);
    bool entriesStorable(const QString& outcome = kNothingSaved);
    bool requiredEntriesPass();
    // The discharge the save stores, from the pickers the window's kind of claim uses.
    QDateTime dischargeToStore() const;
    // The refusals of the entries that the claim's own rules give; empty when none applies.
    QString stayOrderRefusal() const;
    QString doctorTwiceRefusal() const;
    QString paidPlaceRefusal() const;
    QString computedInputsRefusal() const;
    // The window's entries as its last store left them.
    QString storedEntries_;
    QString storedEntriesSnapshot() const;
    void markEntriesStored();
    // The stored doctors the grid has no row for, beyond the kinds the claim record keeps past the
    // grid: cardiologists past its fourth (all of them where the grid has no cardiologists' rows)
    // and doctors of no grid's place. The save keeps them as they are.
    QStringList storedDoctorsOutsideGrid() const;
    // Tells the clerk which doctors the save kept for their recorded payment, if any.
    void tellPaidDoctorsKept();
    // The package a save stores: the clerk's pick, else the stored one kept when it is no longer
    // in the list of active packages.
    QString packageToStore(int index) const;
    bool refuseOtherSlotsPackage(int index);
    QString caseRatePairRefusal() const;

    // Grids (EntryWindow_grids.cpp).
    void geDx_KeyPressed(int& key);
    void geDx_CellLeft();
    void geDoctors_KeyPressed(int& key);
    void geDoctors_CellLeft();
    bool feesMakeBill() const;
    void geDoctors_LookupRequested();
    void fillDoctorFromSearch(const QString& code);
    void clearDoctorRow(int row);
    bool validateDiagnosisCode(bool onEnter);

    // Member fields (EntryWindow_member.cpp).
    void txtMemNumber_Enter();
    void txtEmplrNumber_Enter();
    void fillMemberFromRecord();
    void txtMember_Change(int index);
    void txtPatInfo_Change(int index);
    void txtMember_Enter(int index);
    void txtPatInfo_Enter(int index);

    bool loading_ = false;
    // The case a claim on file was stored with, and the case its options showed on opening: an
    // untouched case keeps the stored one (a computation's case shown for it is not the claim's to
    // store), and writes no case onto the claim's computation or entry record.
    std::optional<QString> caseStored_;
    QString caseShown_;
    // The doctors' rows that showed a doctor at the opening or the last save: clearing such a row's
    // code takes the doctor off; any other row without a code holds nothing the save can store.
    QSet<int> doctorRowsShown_;
    // The doctors' fees and hospital-claim lines as the claim opened or was last saved: the save
    // judges against their bills only what the clerk changed since.
    QStringList doctorFeesShown_, claimLinesShown_;
    bool shownOnce_ = false;
    // Form_Load runs from the show: its opening words wait until the window is on the screen.
    bool showing_ = false;
    void sayOnOpening(const QString& text);
    // What the opening reads and shows, Form_Load telling a failing read.
    void loadClaim();
    // A window refused at its opening (the claim was removed) closes once it is on the screen,
    // asking nothing: it holds nothing of the clerk's.
    void closeRefused();
    // The package ids the claim was stored with, and whether the clerk picked another since.
    std::array<QString, 2> storedPackageId_;
    std::array<bool, 2> packagePicked_{};
    // The doctors the last save kept on the claim, though taken off, for their recorded payment.
    std::vector<db::PaidDoctorKept> paidDoctorsKept_;
    // The claim as the window loaded it (or as its own last save or print stored it): a save
    // refuses when another clerk changed or removed it since.
    db::ClaimStamp loadedStamp_;

  private:
    EntryProfile profile_;
};

}  // namespace entry
