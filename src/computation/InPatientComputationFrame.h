#pragma once

#include <QDialog>
#include <QRect>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "CaseRateLists.h"
#include "CataractCommands.h"
#include "ComputationRules.h"
#include "ComputationSave.h"
#include "DoctorGrid.h"
#include "FrameState.h"
#include "GenerationProfile.h"
#include "WindowParts.h"
#include "adjustments/ComputationOpener.h"
#include "computation_store.h"
#include "platform/hospital/PatientRecords.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;
class QWidget;

namespace ui {
class EntryGrid;
}

namespace computation {

// "Automatic Computation (In-Patient)": what every generation of the in-patient computation
// shares. The clerk computes the insurer's and the patient's shares of one in-patient claim, tags
// and caps the doctors' fees, saves, prints and adjusts; each generation's window over it names in
// its profile what its own steps add. Split by concern: layout and lifecycle (this file's .cpp),
// loading (_load), the computation grid (_grid), the spreads, the package mask and the RVS (_spread),
// the doctors' fees (_doctors), saving and prints (_save), adjustments and look-ups (_adjust).
class InPatientComputationFrame : public QDialog,
                                  public adjustments::ComputationOpener,
                                  public CaseRateHooks,
                                  protected FrameState<4> {
    Q_OBJECT
  public:
    ~InPatientComputationFrame() override;
    // The charge rows of the grid: drugs at kDrugsRow, others below it, the O.R. the last row.
    static constexpr int kChargeRows = 4;
    static constexpr int kDrugsRow = 2;
    // What this window's generation adds to the shared frame.
    const GenerationProfile& profile() const { return profile_; }

    // ---- Public interface.
    QString IdNum() const { return idNum_; }
    void setIdNum(const QString& value) { idNum_ = value; }
    QString FirstICDRVS() const { return firstIcdRvs_; }
    void setFirstICDRVS(const QString& value) { firstIcdRvs_ = value; }
    QString SecondICDRVS() const { return secondIcdRvs_; }
    void setSecondICDRVS(const QString& value) { secondIcdRvs_ = value; }
    bool SavedEntry() const { return savedEntry_; }
    void setFirstProcMultiplier(int value) { multiplier_[0] = value; }
    void setSecondProcMultiplier(int value) { multiplier_[1] = value; }
    int FirstProcMultiplier() const { return multiplier_[0]; }
    int SecondProcMultiplier() const { return multiplier_[1]; }

    // Runs the opening steps for IdNum. False (after a message naming the claim) when a query
    // failed: the window is then not to be shown.
    bool Open();
    // The window's height in twips, the unit its layouts are given in.
    int heightTwips() const { return heightTwips_; }
    void setHeightTwips(int twips);

    // Pops the Doctors menu up; tests replace it to choose an item.
    std::function<void(QMenu& menu, const QPoint& at)> popupMenu;

    // ---- Controls, named as the clerk's manual names them.
    std::array<QLabel*, 6> lblPatInfo{};
    QLabel* lblAgeCaption = nullptr;
    std::array<QGroupBox*, 6> fraCompute{};
    QRadioButton *optOrdinary = nullptr, *optIntensive = nullptr, *optCatastrophic = nullptr, *optD = nullptr;
    QLineEdit* txtDays = nullptr;
    QToolButton *UpDownUp = nullptr, *UpDownDown = nullptr;
    QComboBox* cmbType = nullptr;
    std::array<QComboBox*, 2> cmbpackage{};
    std::array<QComboBox*, 2> cmbPackageID{};
    std::array<QComboBox*, 2> cmbPackageSlashing{};
    std::array<QComboBox*, 2> txtTotalPackageAmount{};
    std::array<QLineEdit*, 2> txtPF{};
    QComboBox* cmbzbenefit = nullptr;
    std::array<QRadioButton*, 2> optCataract{};
    QPushButton* cmdManual = nullptr;
    std::array<QLabel*, 2> lblCaseRates{};
    std::array<QPushButton*, 2> cmdLookPackage{};
    std::array<QRadioButton*, 2> optPTB{};
    QGroupBox* fraOperation = nullptr;
    QGroupBox* fraProcessing = nullptr;
    QRadioButton *optMinor = nullptr, *optMedium = nullptr, *optMajor = nullptr;
    QRadioButton *optFP = nullptr, *optMR = nullptr;
    QCheckBox* chkCM = nullptr;
    QGroupBox* fraCM = nullptr;
    QLineEdit* txtCM = nullptr;
    QGroupBox* fraComputation = nullptr;
    ui::EntryGrid* geCompute = nullptr;
    std::array<QLineEdit*, 4> txtHidePackage{};
    QGroupBox* fraDoctor = nullptr;
    ui::EntryGrid* geDoctor = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdRUV = nullptr;
    QLabel *lblRVS = nullptr, *lblRUV = nullptr, *lblAmt = nullptr;
    QGroupBox* fraDocSpec = nullptr;
    QLabel* lblDocSpec = nullptr;
    QGroupBox* fraHBPS = nullptr;
    QPlainTextEdit* txtHBPS = nullptr;
    QWidget* Picture1 = nullptr;
    QWidget* Picture2 = nullptr;
    QPushButton* cmdlist = nullptr;
    QGroupBox* fraBenefitsLeft = nullptr;
    QTableWidget* grdBenefits = nullptr;
    QGroupBox* fraDescription = nullptr;
    QLabel* lblDescription = nullptr;
    QPushButton* cmdHide = nullptr;
    QCheckBox *chkPackage = nullptr, *ChkRecompute = nullptr, *chkLate = nullptr, *chkMaximize = nullptr;
    QPushButton *cmdSave = nullptr, *cmdClose = nullptr, *cmdCalculator = nullptr, *cmdPrint34 = nullptr,
                *cmdTentative = nullptr, *cmdCharges = nullptr, *cmdMedItems = nullptr,
                *cmdSlashing = nullptr, *cmdDistribute = nullptr, *cmdRecompute = nullptr, *cmdHBPS = nullptr,
                *cmdDx = nullptr, *cmdOP = nullptr;
    QLineEdit* txtTotalActualPF = nullptr;
    // The package frame's captions, as the generation's profile lays the frame out.
    QLabel *lblFirstCaseRateCaption = nullptr, *lblZBenefitCaption = nullptr;
    QMenu* mnuDoctors = nullptr;
    QMenu* mnuEdit = nullptr;

    // ---- Handlers and routines.
  public slots:
    void geCompute_ValueChanged();
    virtual void LoadMedAmount();
    void ApplyCaseType(bool roomOnly);
    void showSharesWithoutRates();
    void optCaseType_Click();
    void optOperation_Click(double ceiling);
    void optFP_Click();
    void optCataract_Click();
    // The window selects a cataract option itself (a case-rate pick): no clerk's change to take back.
    void setCataractInCode(QRadioButton* option) { cataractCommands_.setInCode(option); }
    // While a case rate or package is being chosen its shares are worked out under the cataract
    // answer it brings, which is set after them, not under the one it replaces.
    void choosingCaseRate(bool on) { choosingCaseRate_ = on; }
    void optPTB_Click();
    void txtDays_Change();
    void UpDown_UpClick();
    void UpDown_DownClick();
    void cmbType_Click();
    void chkRecompute_Click();
    void cmdRecompute_Click();
    // A choice in the first or second package list.
    virtual void cmbpackage_Click(int index) = 0;
    void lblCaseRates_Click(int index);
    virtual void cmdRUV_Click();
    void lblRUV_Change();
    void lblRVS_DblClick();
    void cmdSave_Click();
    void cmdPrint34_Click();
    void cmdTentative_Click();
    void cmdCharges_Click();
    void cmdMedItems_Click();
    void chkCM_Click();
    void cmdSlashing_Click();
    void cmdManual_Click();
    void cmdDistribute_Click();
    void cmdDx_Click();
    void cmdOP_Click();
    void cmdlist_Click();
    void cmdHBPS_Click();
    void cmdHide_Click();
    void cmdClose_Click();
    void cmdCalculator_Click();
    void geDoctor_KeyPressed(int& keyCode);
    void geDoctor_LookupRequested();
    void geDoctor_CellLeft();
    void geDoctor_CellChanged();
    void geDoctor_MouseClick(int button, int row, int col);
    void cmdAdd_Click();
    void mnuDoctor_Click(const QString& tag);

  public:
    // Routines the other windows and the tests reach.
    QString GetCase() const;
    bool ComputeOK();
    // The shares of the chosen case type computed afresh from the rates and the eligible amounts.
    void LoadTempAmounts(bool roomOnly);
    // A step of the clerk's that may change the RUV (an RVS picked, or the RUV deleted): where it
    // did, the O.R. share follows the new RUV (operatingRoomFollowsRuv).
    void clerkChangesRuv(const std::function<void()>& step);
    // The O.R. share worked out again as the rates give it under the RUV shown, where the rates give
    // the shares and the O.R. share is theirs; no other row changes.
    void operatingRoomFollowsRuv();
    void ZeroInsurerShare();
    // Rows 2 to 4 lose the insurer's share and the patient carries their bill; room and board stays.
    void ClearNonRoomShares();
    void LoadClaimAmounts(const QString& idNum);
    // The shares without a package: the saved computation's, or with none saved the rates' against
    // the eligible amounts, none of them the clerk's choice.
    void LoadSharesWithoutPackage();
    // Keeps the shares standing as a case rate or package first takes them over, so that taken off
    // again where no rates work the shares out, the claim shows what stood before it.
    void rememberSharesBeforeSpread();
    // The case rates just chosen, kept as a change of those the shares stood with; where they are
    // the case rates of before a change and nothing has worked the shares out since, the shares
    // they stood with then (caserates::SharesBeforeChange).
    std::optional<caserates::SharesShown<4>> caseRatesChosen();
    // Those shares back in the grid, with where each came from and what it is held to.
    void giveBackShares(const caserates::SharesShown<4>& shares);
    // The case rates taken off again by the change that picked them: the shares of before them back,
    // the next pick keeping them afresh.
    void giveBackSharesWithoutCaseRate(const caserates::SharesShown<4>& shares);
    // The choice of case rates has worked its shares out: what it left is kept.
    void caseRateChangeMade();
    // The chosen package's hospital share into the grid.
    virtual void DistributeHospitalShare() = 0;
    void ShowPackageMask();
    // Spreads the claim's allocated total, never more than `allocatable`, over the charge rows.
    void DistributeAllocatedTotal(double allocatable);
    double SumDoctorsMedicarePF() const;
    // keepFees: the fees the grid holds within their ceilings stay (applyRuvFeeCaps), but for the
    // grid row freshRow (from 1), which the clerk has just changed and which is capped afresh.
    void ApplyRUVFeeCaps(bool keepFees = false, int freshRow = 0);
    bool LoadAutomaticRUV(const QString& idNum, bool keepFees = false);
    bool CheckDoctorTag(const QString& tag, int row) const;
    void LoadTypeFixedAmount();
    // The row shows the saved figures the clerk kept under a case type other than the one they
    // were saved under (asked whether to compute under it, he answered No), and what is eligible of
    // it is what it was saved over: a share saved over a slashing changed since is worked out
    // again, as a step that shows the saved computation again works it out.
    bool keptUnderAnotherCaseType(int row) const;
    // The row's saved share was worked out over another amount eligible than the slashing leaves.
    bool savedOverAnotherSlashing(int row) const;
    // The rows a slashing gives back a held share of where it leaves more eligible: those the rates
    // do not work out again (without rates for the choices standing, all of them).
    std::vector<int> heldRowsToGiveBack();
    // After a slashing: the rows whose share waits for the rates (cleared for a billed case-rate
    // fee, or nothing of them eligible before) get the rates' shares, as a fresh computation
    // gives them; every other row keeps its own.
    void workOutClearedShares();
    // The insurer's shares once the slashing window wrote the new eligible amounts.
    virtual void refreshAfterSlashing();
    // A credit memo ticked (confirmed, or stored) in a window that saves it: the insurer's shares
    // stay credited until the clerk takes the memo back.
    bool creditMemoStands() const;
    // A step under a standing memo is running (see beginMemoStep).
    bool withinMemoStep() const { return memoSteps_ > 0; }
    // The shares are not the rates' (case rates, or a package whose spread stands): a change of days
    // or member type works none out again.
    bool sharesOutsideTheRates() const;
    // The saved shares shown by a later step are still the claim's own: not so once the clerk took
    // off, in this opening, the case rate or package they were saved under, while none holds.
    bool savedSharesStillTheClaims() const;
    // The clerk took the credit memo back (unticked it).
    void takeBackCreditMemo();
    // A step the clerk takes while a credit memo stands works on the shares as they would stand
    // without it and leaves them credited again, so that the memo taken back gives what the
    // choices then standing give. Steps nest: the outermost one shows and credits the shares.
    void beginMemoStep();
    void endMemoStep();
    // Whether the case rates now chosen are those the doctors' fees stand for: none changed since
    // the fees were given, or every change picked back.
    bool feesStandForTheCaseRates() const;
    void activationChecks();
    // The days checks of an activation; false when the clerk chose to close the window.
    virtual bool confinementDaysAccepted() = 0;
    void applyConfinementLayout();
    // The layout of the window by the patient's earlier confinements.
    virtual ConfinementLayout layoutFor(bool earlierConfinement, bool otherHospital, int daysDiffer) const;
    void setLabelRuv(const QString& text);

    // What a save would store, as the window shows it.
    virtual SaveInput saveInput() const;

    // What the adjustment dialogs it opens write back (InPatientComputationFrame_opener.cpp).
    QString chargeCell(int row, int col) const override;
    void setChargeCell(int row, int col, const QString& text) override;
    void refreshChargeGrid() override;
    void setSaveEnabled(bool enabled) override;
    void setDistributeEnabled(bool enabled) override;
    void setPrint34Enabled(bool enabled) override;
    void setRecomputeChecked(bool checked) override;
    db::ClaimStamp* claimStamp() override { return &loadedStamp_; }

    // Window state, readable by the tests.
    bool blnCloseWithoutPrompt = false;
    bool blnHasStoredAmounts = false;
    bool blnComputationInBilling = false;
    bool blnUnloadAfterSave = true;
    bool blnRefreshSlashedItems = false;
    QString strSavedCaseType;
    bool blnLoadingCM = true;
    bool blnHBPSShown = false;
    bool blnStoredAmountsShown = false;
    bool savedMaximize = false;
    bool savedCataract = false;
    // The doctors' actual fees as loaded and as copied from the insurer's, by grid row: every row
    // keeps its own, however many doctors the claim has.
    std::map<int, double> dblLoadedActualPF;
    std::map<int, double> dblCopiedActualPF;
    std::array<double, 4> dblCM{};  // room and board, drugs, others, operating room

  protected:
    friend struct FrameSteps;
    friend struct window::SharesHolder;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  protected:
    // The older generations' windows give their own profile; nothing of the case rates' is taken
    // unless it names it.
    InPatientComputationFrame(QWidget* parent, const GenerationProfile& profile);
    void buildUi();
    void buildMenus();
    void placeControls();
    void initComputeGrid();
    void InitGridDoctor();
    virtual void resetState();
    void resetControls();
    void afterModal();
    void closeWindow();
    bool confirmClose();
    void moveTo(QWidget* w, int leftTwips, int topTwips);
    // The case rates' controls, which the older generations' windows do not show.
    void hideCaseRateControls();

    // Loading steps.
    void loadSlashingTables();
    void LoadMedicalFees();
    void loadPatientHeader();
    // The packages of the claim into the lists as the window opens.
    virtual void loadCaseRates() = 0;
    void loadMemberTypes();
    void loadLateSubmission();
    void loadActualCharges();
    void loadCaseTypeAndCreditMemo();
    void loadDoctorFees();
    void loadSlashingAvailability();
    void loadHospitalClaimOptions();
    virtual void loadCommandStates();
    // A save stored what the window shows: what the window keeps aside follows it.
    virtual void savedAsShown() {}
    // The shares shown brought within what the signed-in clerk's own slashing leaves eligible, where
    // a generation holds them to it. Whether they were worked out.
    virtual bool holdSharesToSaversSlashing() { return false; }
    // That hold, at the opening's end and before each save: the window shows from its opening what
    // an untouched save stores, a slashing tagged and left unsaved standing. Whether shares moved.
    bool holdToTheSlashingStanding();
    // At the end of the opening, and each time a step shows the saved computation again: the saved
    // shares worked out over a slashing that has changed since their save are worked out again, as
    // a return from the slashing window works them out.
    void workOutSharesOverChangedSlashing();
    // What a generation's own controls show of the claim, once the shared ones are loaded.
    virtual void loadOwnControls() {}

    // Grid helpers.
    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString& text);
    int selectedCaseOption() const;
    // The rates of a case-type option (-1 none) for the member type shown: room and board, the
    // drugs and others ceilings and the operating-room rates; false when there are none. erToday:
    // an emergency registration at the one site that asks takes today's rates.
    virtual bool caseRates(int option, bool erToday, CeilingParams& p);
    void LoadTempActualAmount();
    // LoadTempAmounts, writing only row onlyRow (1 to 4) where it is not 0.
    void workOutRatesShares(bool roomOnly, int onlyRow);
    // Spreads target over the rows in proportion to their bills, or with overEligible to what each
    // may reach (eligibleOrBill).
    void spreadInto(const std::vector<int>& rows, double target, int form, bool overEligible = false);
    // What the slashing left eligible of row 1 to 4; none where the row was not slashed.
    std::optional<double> eligibleOf(int row) const;
    // What a row's share may reach and a spread is laid over: what is eligible of it where it was
    // slashed, else its bill.
    double eligibleOrBill(int row) const;
    // What a case rate's or package's share is spread over: where the hospital slashes, what is
    // eligible of the row (eligibleOrBill); elsewhere the row's bill.
    double caseRateBasis(int row) const;
    // Where a slashing holds every share to what it leaves eligible, what each row is held to;
    // empty elsewhere.
    std::function<std::optional<double>(int row)> shareCeilings() const;

    void fillDoctorRow(const QString& code);
    void accreditationReminder(int row);
    void refreshPFTotal();
    // The doctors' Medicare fees worked out again from the fee part of the case rates the window
    // now shows, with their repetitions; a claim without a case rate keeps its doctors' fees.
    void spreadCaseRateFees();
    QString labelNumber() const;
    // The member type whose rates the ceilings take: the one the list shows (the claim's when
    // the window opened), so that the amounts saved belong to the type saved.
    QString memberTypeOfRates() const;
    enum class SaveRun { Saved, Refused, Failed };
    SaveRun runSave();
    void shortenAndLog();
    void SaveTentativeComputation();
    void requestPart34(int code, std::optional<int> reportType);
    // The report of Part 3 and 4 by the hospital's options and the claim.
    virtual Part34Report part34Choice() const;
    // Rows (1 to 4) whose insurer share the clerk has now chosen.
    void markChosen(std::initializer_list<int> rows);
    // Rows (1 to 4) whose insurer share is now the saved computation's.
    void markSaved(std::initializer_list<int> rows);
    // The drugs and others shares the rates give against the eligible amounts (rows 2 and 3): the
    // lower of the case type's ceiling and the eligible amount; none without a case type or rates.
    std::optional<std::array<double, 2>> fixedBenefits();
    bool admittedAfterBenefits() const;

    GenerationProfile profile_;
    std::array<int, 2> multiplier_{0, 0};
    // The clerk took off, in this opening, the case rate or package the saved shares were spread by.
    bool savedSpreadTakenOff_ = false;
    // The case rates chosen, with their repetitions.
    doctors::CaseRateChoices chosenCaseRates() const;
    // The caps ran over the doctors' fees the window shows: a fee there since is the clerk's, or
    // a save's, and the caps run again at a return from another window keep it within its ceiling.
    bool feesCapped_ = false;
    // The grid's figures and the choices they stand on, to tell whether anything changed since.
    QStringList typeChoices() const;
    // The grid's figures and what they stand on beside the case rates: what is eligible, the case
    // type, the credit memo (and the days where the window has them).
    QStringList gridAndChoices() const;
    bool memberTypeRated();
    // The shares as they stand kept as those without the memo, and the grid credited.
    void creditAsTheMemoStands();
    // A memo stored with the claim: the shares without it are what it credited, held as a saved
    // share is.
    void holdStoredMemo();
    // The operation class chosen (its amount), where the window offers it; none elsewhere.
    std::optional<double> operationClassAmount() const;
    // The O.R. share of the operation class chosen, held to its ceiling, after the rates filled
    // the grid again: the class stands through a change of case type or member type.
    void holdOperationClass();
    // The clerk chose an operation class in this opening: a step that shows the saved computation
    // again holds the O.R. to it, as the option shows it.
    bool operationClassChosen_ = false;
    // The admission and the emergency-room registration as opened with the window, kept apart
    // from the hospital system's records, which other windows open again for their claims.
    std::optional<hospital::PatientVisit> admission_;
    std::optional<hospital::PatientVisit> outPatient_;
    bool erMode_ = false;
    QString lastRuvLabel_;
};

}  // namespace computation
