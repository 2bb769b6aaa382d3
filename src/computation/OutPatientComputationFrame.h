#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "CaseRateLists.h"
#include "CataractCommands.h"
#include "ComputationRules.h"
#include "DoctorGrid.h"
#include "FrameState.h"
#include "GenerationProfile.h"
#include "WindowParts.h"
#include "adjustments/ComputationOpener.h"
#include "platform/db/ClaimStamp.h"
#include "platform/hospital/PatientRecords.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;

namespace ui {
class EntryGrid;
}

namespace computation {

struct OutPatientSaveInput;

// The state an opening of the out-patient computation window starts from; every opening starts
// afresh from these values.
struct OutPatientWindowState {
    bool SkipExitPrompt = false;       // closing asks nothing
    bool IsLoading = true;             // until the first activation or the credit memo's load
    bool FirstCaseTypePending = true;  // no case type applied yet over a saved computation
    QString SavedCaseType;             // "O", "I", "C" or "D" of the saved computation
    QString StoredCaseType;            // ... as stored, whatever a slashing made of the one above
    bool RunActivateChecks = true;
    bool IsComputedInBilling = false;
    bool HasSavedComputation = false;
    bool CloseAfterSave = true;       // the save closes the window
    bool RecomputeRequested = false;  // Recompute was ticked in this opening
    bool SavedMaximize = false;
    bool SavedCataract = false;
    bool HbpsShown = false;
    double dblRoomBoard = 0, dblDrug = 0, dblOthers = 0, dblOR = 0;  // the credit memo's amounts
    // The clerk took off, in this opening, the case rate or package the saved shares were spread by.
    bool SavedSpreadTakenOff = false;
    // The case rate taken off leaves the shares to the rates, and no slashing stands to tell them
    // what is eligible: Save waits for the slashing.
    bool RatesWaitForSlashing = false;
};

// "Automatic Computation (Out-Patient)": what every generation of the out-patient computation
// shares. The clerk computes the insurer's and the patient's shares of one out-patient
// registration in three charge categories (no room and board), caps the doctors' fees and saves;
// each generation's window over it names in its profile what its own steps add. Split by concern:
// layout, activation, layouts by earlier confinements, keys and closing (this file's .cpp),
// loading (_load), the computation grid and its options (_grid), the spreads and the package mask
// (_spread), the doctors' fees (_doctors), saving and prints (_save), adjustments and look-ups
// (_adjust).
class OutPatientComputationFrame : public QDialog,
                                   public adjustments::ComputationOpener,
                                   public OutPatientWindowState,
                                   public CaseRateHooks,
                                   protected FrameState<3> {
    Q_OBJECT
  public:
    ~OutPatientComputationFrame() override;
    // The charge rows of the grid: drugs at kDrugsRow, others below it, the O.R. the last row.
    static constexpr int kChargeRows = 3;
    static constexpr int kDrugsRow = 1;

    // ---- Public interface.
    QString FirstICDRVS() const { return firstIcdRvs_; }
    void setFirstICDRVS(const QString& value) { firstIcdRvs_ = value; }
    QString SecondICDRVS() const { return secondIcdRvs_; }
    void setSecondICDRVS(const QString& value) { secondIcdRvs_ = value; }
    QString IdNum() const { return idNum_; }
    void setIdNum(const QString& value) { idNum_ = value; }
    bool SavedEntry() const { return savedEntry_; }
    bool ComputeOK();
    QString GetCase() const;
    bool CheckCompensable();
    bool LoadAutomaticRUV(const QString& idNum, bool keepFees = false);
    void LoadTempAmounts(bool roomOnly);
    // A step of the clerk's that may change the RUV (an RVS picked, or the RUV deleted): where it
    // did, the O.R. share follows the new RUV (operatingRoomFollowsRuv).
    void clerkChangesRuv(const std::function<void()>& step);
    // The O.R. share worked out again as the rates give it under the RUV shown, where the rates give
    // the shares and the O.R. share is theirs; no other row changes.
    void operatingRoomFollowsRuv();
    // LoadTempAmounts, writing only row onlyRow (1 to 3) where it is not 0.
    void workOutRatesShares(bool roomOnly, int onlyRow);
    void LoadTempActualAmount();
    bool CheckisDistribute();
    QString GetPTB();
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
    bool CheckOtherConfinement();
    int GetDaysDiffer();
    void setFirstProcMultiplier(int value) { multiplier_[0] = value; }
    void setSecondProcMultiplier(int value) { multiplier_[1] = value; }
    int FirstProcMultiplier() const { return multiplier_[0]; }
    int SecondProcMultiplier() const { return multiplier_[1]; }

    // Runs the load for IdNum. False (after a message naming the claim) when a query failed: the
    // window is then not to be shown.
    bool Open();
    // The window's height in twips, the unit its layouts are given in.
    int heightTwips() const { return heightTwips_; }
    void setHeightTwips(int twips);
    // The top of a control in twips, as the layouts place it.
    int topTwips(const QWidget* w) const;

    // ComputationOpener: what the adjustment dialogs it opens write back (_adjust).
    void setPrint34Enabled(bool enabled) override;
    void setSaveEnabled(bool enabled) override;
    void setDistributeEnabled(bool enabled) override;
    void setRecomputeChecked(bool checked) override;
    db::ClaimStamp* claimStamp() override { return &loadedStamp_; }
    QString chargeCell(int row, int col) const override;
    void setChargeCell(int row, int col, const QString& text) override;
    void refreshChargeGrid() override;

    // Pops the Doctors menu up; tests replace it to choose an item.
    std::function<void(QMenu& menu, const QPoint& at)> popupMenu;

    // ---- Controls, named as the clerk's manual names them.
    QGroupBox* Frame1 = nullptr;
    std::array<QLabel*, 5> lblPatInfo{};
    QComboBox* cmbzbenefit = nullptr;
    std::array<QGroupBox*, 6> fraCompute{};  // 0 case type, 2 member type, 3 case-rate lists, 5 case rates
    QRadioButton *optOrdinary = nullptr, *optIntensive = nullptr, *optCatastrophic = nullptr, *optD = nullptr;
    QComboBox* cmbType = nullptr;
    QLabel *lblfirstCR = nullptr, *lblSecCR = nullptr;
    std::array<QLabel*, 2> lblCaseRates{};
    std::array<QPushButton*, 2> cmdLookPackage{};
    std::array<QComboBox*, 2> cmbPackage{};
    std::array<QComboBox*, 2> cmbPackageSlashing{};
    std::array<QComboBox*, 2> cmbPackageID{};
    std::array<QComboBox*, 2> txtTotalPackageAmount{};
    std::array<QComboBox*, 2> txtPF{};
    // 0 "Yes", 1 "No" of the cataract frame; 2 "No", 3 "Yes" the case-rate window's own in its package frame.
    std::array<QRadioButton*, 4> optCataract{};
    QGroupBox* Frame2 = nullptr;
    ui::EntryGrid* geCompute = nullptr;
    std::array<QLineEdit*, 3> txtHidePackage{};
    QGroupBox* Frame3 = nullptr;
    ui::EntryGrid* geDoctor = nullptr;
    QPushButton *cmdAdd = nullptr, *cmdRUV = nullptr;
    QLabel *lblRVS = nullptr, *lblRUV = nullptr, *lblAmt = nullptr;
    QGroupBox* fraDocSpec = nullptr;
    QLabel* lblDocSpec = nullptr;
    QMenu* mnuDoctors = nullptr;
    QPushButton *cmdSave = nullptr, *cmdCancel = nullptr, *cmdPrint34 = nullptr, *cmdCharges = nullptr,
                *cmdCalc = nullptr, *cmdRecompute = nullptr, *cmdDistribute = nullptr, *cmdMedItems = nullptr,
                *cmdDx = nullptr, *cmdOP = nullptr, *cmdSlashing = nullptr, *cmdTentative = nullptr;
    QGroupBox* Frame7 = nullptr;
    QPushButton* cmdManual = nullptr;
    QCheckBox *chkLate = nullptr, *chkRecompute = nullptr, *chkMaximize = nullptr, *chkPTB = nullptr;
    QGroupBox* Frame4 = nullptr;
    std::array<QRadioButton*, 2> optPTB{};  // 0 "No", 1 "Yes"
    QGroupBox* Frame5 = nullptr;
    QGroupBox* fraCM = nullptr;
    QCheckBox* chkCM = nullptr;
    QLineEdit* txtCM = nullptr;
    QGroupBox* Frame6 = nullptr;
    QRadioButton *optMR = nullptr, *optFP = nullptr;
    QWidget *Picture1 = nullptr, *Picture2 = nullptr;
    QPushButton *cmdDetails1 = nullptr, *cmdlist = nullptr;
    QGroupBox* Frame8 = nullptr;
    QLineEdit* txtHBPS = nullptr;
    QPushButton* cmdHBPS = nullptr;
    QGroupBox* fraBenefitsLeft = nullptr;
    QTableWidget* grdBenefits = nullptr;
    QPushButton* cmdBenefitsExit = nullptr;
    QGroupBox* fraDescription = nullptr;
    QLabel* lblDescription = nullptr;
    QPushButton* cmdHide = nullptr;
    QLineEdit* txtTotalActualPF = nullptr;
    // Captions a window of another generation hides: named, never found by their text.
    QLabel *lblAgeCaption = nullptr, *lblCaseRateSeparator = nullptr, *lblCataractCaption = nullptr;

    // ---- Handlers and routines.
  public slots:
    void ApplyCaseType(bool roomOnly);
    void showSharesWithoutRates();
    void geCompute_ValueChanged();
    void geCompute_KeyDown(int& keyCode);
    virtual void CapComputationToRates();
    void optCaseType_Click();
    void optFP_Click();
    void optCataract_Click();
    // The window selects a cataract option itself (a case-rate pick): no clerk's change to take back.
    void setCataractInCode(QRadioButton* option) { cataractCommands_.setInCode(option); }
    // While a case rate or package is being chosen its shares are worked out under the cataract
    // answer it brings, which is set after them, not under the one it replaces.
    void choosingCaseRate(bool on) { choosingCaseRate_ = on; }
    void cmbType_Click();
    void chkCM_Click();
    void chkRecompute_Click();
    // A choice in the first or second package list.
    virtual void cmbPackage_Click(int index) = 0;
    void lblCaseRates_Click(int index);
    void cmdHide_Click();
    void lblRUV_Change();
    void lblRVS_Click();
    void geDoctor_KeyPressed(int& keyCode);
    void geDoctor_LookupRequested();
    void geDoctor_CellLeft();
    void geDoctor_CellChanged();
    void geDoctor_MouseClick(int button, int row, int col);
    void mnuDoctor_Click(const QString& tag);
    void cmdAdd_Click();
    void cmdBenefitsExit_Click();
    void cmdCalc_Click();
    void cmdCancel_Click();
    void cmdCharges_Click();
    void cmdDistribute_Click();
    void cmdDx_Click();
    void cmdOP_Click();
    void cmdHBPS_Click();
    void cmdlist_Click();
    void cmdManual_Click();
    void cmdMedItems_Click();
    void cmdPrint34_Click();
    void cmdRecompute_Click();
    void cmdRUV_Click();
    void cmdSave_Click();
    void cmdSlashing_Click();
    void cmdTentative_Click();

  public:
    // Routines the other windows and the tests reach.
    // The chosen package's hospital share into the grid.
    virtual void DistributeHospitalShare() = 0;
    // The insurer's shares once a slashing has reloaded the eligible amounts: drugs and others
    // the lower of the ceiling and what is now eligible, a share chosen in this opening (or a
    // package's spread) held to that figure; the O.R. saved or chosen held to what is eligible.
    virtual void refreshAfterSlashing();
    // The saved shares shown by a later step are still the claim's own: not so once the clerk took
    // off, in this opening, the case rate or package they were saved under, while none holds.
    bool savedSharesStillTheClaims() const;
    // The shares are not the rates' (case rates, or a package whose spread stands): a change of
    // member type works none out again.
    bool sharesOutsideTheRates() const;
    // A credit memo ticked (confirmed, or stored) in a window that saves it: the insurer's shares
    // stay credited until the clerk takes the memo back.
    bool creditMemoStands() const;
    // A step under a standing memo is running (see beginMemoStep).
    bool withinMemoStep() const { return memoSteps_ > 0; }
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
    // Spreads the claim's allocated total, never more than `allocatable`, over the charge rows.
    void DistributeAllocatedTotal(double allocatable);
    void ZeroInsurerShare();
    void LoadClaimAmounts(const QString& idNum);
    // The shares without a package: the saved computation's, or with none saved the rates' against
    // the eligible amounts, none of them the clerk's choice.
    void LoadSharesWithoutPackage();
    // The RVS code and units the first case rate brought follow it (window::CaseRateRuv).
    void ruvFollowsFirstCaseRate();
    // Keeps the shares standing as a case rate or package first takes them over, so that taken off
    // again where no rates work the shares out, the claim shows what stood before it.
    void rememberSharesBeforeSpread();
    // The case rates just chosen, kept as a change of those the shares stood with; where they are
    // the case rates of before a change and nothing has worked the shares out since, the shares
    // they stood with then (caserates::SharesBeforeChange).
    std::optional<caserates::SharesShown<3>> caseRatesChosen();
    // Those shares back in the grid, with where each came from and what it is held to.
    void giveBackShares(const caserates::SharesShown<3>& shares);
    // The case rates taken off again by the change that picked them: the shares of before them back,
    // the next pick keeping them afresh.
    void giveBackSharesWithoutCaseRate(const caserates::SharesShown<3>& shares);
    // The choice of case rates has worked its shares out: what it left is kept.
    void caseRateChangeMade();
    bool ComputationExists(const QString& idNum);
    void ShowPackageMask();
    // keepFees: the fees the grid holds within their ceilings stay (applyRuvFeeCaps), but for the
    // grid row freshRow (from 1), which the clerk has just changed and which is capped afresh.
    void ApplyRUVFeeCaps(bool keepFees = false, int freshRow = 0);
    bool IsDoctorTypeTagged(const QString& code, int skipRow) const;
    double SumDoctorsMedicarePF() const;
    void SaveTentativeComputation();
    void activate();
    virtual void applyConfinementLayout();
    void setLabelRuv(const QString& text);
    // What a save would store, as the window shows it.
    virtual OutPatientSaveInput saveInput() const;

    // What this window's generation adds to the shared frame.
    const GenerationProfile& profile() const { return profile_; }

  protected:
    friend struct FrameSteps;
    friend struct window::SharesHolder;
    // The older generations' windows give their own profile; nothing of the case rates' is taken
    // unless it names it.
    OutPatientComputationFrame(QWidget* parent, const GenerationProfile& profile);
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  protected:
    // The steps an older generation of the window does its own way: its package in place of the
    // two case rates, the command states once loaded, and the member type its rates are read by.
    virtual void loadCaseRates() = 0;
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
    virtual QString ratesMemberType() const;
    // The report of Parts III and IV the print asks for, and its report type when it has one.
    struct Part34Request {
        int code = 2;
        std::optional<int> reportType;
    };
    virtual Part34Request part34Request();
    // The older generations' choice: the distribution's form or the plain one.
    Part34Request olderPart34Request();
    // The case rates' controls, which the older generations' windows do not show.
    void hideCaseRateControls();
    // The rates of the computation: false when the claim's member type has none (nothing changes).
    // Then the insurer's ceilings of drugs, others and operating room for a case option (0 A to 3 D),
    // as the cells take them; empty text leaves a cell empty.
    // Where a layout by earlier confinements puts the frames, the command rows and the notices, in
    // twips; 0 leaves the HBPS controls where they are.
    struct ConfinementPlacement {
        int height, frame2, frame3, row1, row2, charges, recompute, hbps, frame8, picture1, picture2;
    };
    void placeConfinementLayout(const ConfinementPlacement& l);
    // The checks of the year's confinement days at activation; false when the clerk chose to stop.
    virtual bool daysLimitsAccepted() = 0;
    virtual bool selectRates();
    virtual std::array<QString, 3> ceilingTexts(int option);
    bool billLoaded_ = false;  // the charge summary gave the billed amounts at opening
    int designHeight_ = 9225;  // the designed window height in twips, the HBPS panel out of sight

    void buildUi();
    void buildPatientAndOptions();
    void buildCaseRates();
    void buildGrids();
    void buildCommands();
    void connectHandlers();
    void buildKeys();
    void connectCataractOption(QRadioButton* option, bool yes);
    void resetState();
    void resetControls();
    void afterModal();
    void closeWindow();
    void moveTo(QWidget* w, int leftTwips, int topTwips);
    void setTopTwips(QWidget* w, int topTwips);

    // Loading steps.
    void loadSlashingTables();
    void LoadMedicalFees();
    void initComputeGrid();
    void loadPatientHeader();
    void loadMemberTypes();
    void loadLateSubmission();
    void loadActualCharges();
    void loadSavedCaseType();
    void loadDoctorFees();
    void loadSlashingAvailability();
    void loadOptionsAndButtons();
    // What a generation's own controls show of the registration, once the shared ones are loaded.
    virtual void loadOwnControls() {}
    // A generation's own controls as designed, at every opening.
    virtual void resetOwnControls() {}
    void LoadBenefitsList();

    // Grid helpers.
    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString& text);
    int selectedCaseOption() const;
    bool loadRates() const;
    QString claimNumber() const;
    QString ratesDate() const;
    bool admittedAfterBenefits() const;
    // Spreads target over the three charge rows in proportion to their bills, or with overEligible
    // to what each may reach (eligibleOrBill).
    void spreadInto(double target, bool allocated, bool overEligible = false);
    // What the slashing left eligible of row 1 to 3; none where the row was not slashed.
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
    void refreshPFTotal();
    // The doctors' Medicare fees worked out again from the fee part of the case rates the window
    // now shows, with their repetitions; a claim without a case rate keeps its doctors' fees.
    void spreadCaseRateFees();
    // Rows (1 to 3) whose insurer share the clerk has now chosen.
    void markChosen(std::initializer_list<int> rows);
    // Rows (1 to 3) whose insurer share is now the saved computation's.
    void markSaved(std::initializer_list<int> rows);
    // The drugs and others shares the rates give against the eligible amounts (rows 1 and 2): the
    // lower of the case type's ceiling and the eligible amount; none without a case type or rates.
    std::optional<std::array<double, 2>> fixedBenefits();
    enum class SaveRun { Saved, Refused, Failed };
    SaveRun runSave();
    // Saves before Part III/IV or the distribution; whether they go on after it.
    bool savedToGoOn();
    void requestPart34(int code, std::optional<int> reportType);
    bool daysLimitPasses(bool atLimit, const QString& question);

    GenerationProfile profile_;
    std::array<int, 2> multiplier_{1, 1};
    bool inModal_ = false;
    bool inLayout_ = false;
    // The out-patient registration as opened with the window, kept apart from the hospital
    // system's record, which other windows open again for their claims.
    std::optional<hospital::PatientVisit> visit_;
    // The case rates chosen, with their repetitions.
    doctors::CaseRateChoices chosenCaseRates() const;
    window::CaseRateRuv caseRateRuv_;
    // The grid's figures and the choices they stand on, to tell whether anything changed since.
    QStringList typeChoices() const;
    // The grid's figures and what they stand on beside the case rates: what is eligible, the case
    // type, the credit memo (and the days where the window has them).
    QStringList gridAndChoices() const;
    bool memberTypeRated();
    // The shares as they stand kept as those without the memo, and the grid credited: the
    // credited amounts in the eligible column, the eligible amounts kept to be given back.
    void creditAsTheMemoStands();
    // A memo stored with the claim: the shares without it are what it credited, held as a saved
    // share is.
    void holdStoredMemo();
};

}  // namespace computation
