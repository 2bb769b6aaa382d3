#pragma once

#include <QHash>
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

#include "ListModel.h"
#include "rights/MenuSwitches.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QTableView;
class QTimer;
class QToolBar;
class QToolButton;

namespace shell {

class KeyStates;

// The program's main window: five patient lists on tabs, the toolbar and menus from which every
// task opens with the selected claim, the returned and nearly-elapsed claim notifications, the
// lock and the closing of the program. Its code is split by concern over several files.
class frmMedicare : public QMainWindow {
    Q_OBJECT
  public:
    explicit frmMedicare(QWidget* parent = nullptr);
    ~frmMedicare() override;

    // The program's main window, made (and its load step run) on first use.
    static frmMedicare& instance();
    // Whether the window exists, without making it.
    static bool exists();

    // Lets the rights sequence reach this window's menus (making the window on first use).
    static void connectRights();

    // ---- Frame (frmMedicare.cpp)
    void Form_Load();
    // Another user signed in at the lock screen: his rights and initials replace the last ones.
    void userChanged();
    void CheckNearlyElapsedClaims();
    // The closing question; true when the program may close.
    bool Form_QueryUnload();
    // Releases the lists, the components and the connection.
    void Form_Unload();
    // Parts III and IV of a claim in the case-rate format, one report per physician: what "ACR
    // Format" prints for the selected claim, and the Form II print for the claim it printed.
    static void printCaseRateParts(const QString& idNum);
    // The claim in hand (CurrentIdNum).
    QString IdNum() const;
    void setIdNum(const QString& idNum);

    // ---- Options by tab (frmMedicare_lists.cpp)
    void EnableDisableOptions(int tab);

    // ---- Lists (frmMedicare_lists.cpp)
    void LoadLists(int tab);
    void LoadSubReceivableList(const QString& hospNum);
    int optRegistration() const;
    int optSex(int group) const;
    int optPatientType() const;
    int optComputedType() const;
    QString GetIDNUM() const;
    bool CheckAdmDate(const QString& idNum) const;
    QString GetPTB(const QString& idNum) const;
    QString GetSelectedHospNum() const;
    const QString& SelectedIdNum() const { return SelectedIdNum_; }
    void setSelectedIdNum(const QString& idNum) { SelectedIdNum_ = idNum; }
    ListModel& listModel(int tab) { return *lists_[static_cast<size_t>(tab)]; }
    ListModel& subListModel() { return *subList_; }

    // ---- Menu switches, by control name: what the rights sequence sets.
    rights::MenuSwitches& menuSwitches();
    // The menu item or toolbar button of that name.
    QAction* action(const QString& name) const;
    // Toolbar button by its index (1 to 12).
    QAction* toolButton(int index) const { return tbButtons_[static_cast<size_t>(index)]; }

    // Controls, named as the clerk's manual names them.
    QTabWidget* ssTabMed = nullptr;
    std::array<QWidget*, 5> frmMain{};
    std::array<QGroupBox*, 6> fraList{};
    std::array<QTableView*, 5> flexMSHList{};
    QTableView* flexMSHSubList = nullptr;
    std::array<QLineEdit*, 5> txtSearch{};
    std::array<QPushButton*, 5> cmdSearch{};
    QRadioButton* optPast = nullptr;
    QRadioButton* optCurrent = nullptr;
    std::array<QRadioButton*, 3> optAll{};
    std::array<QRadioButton*, 3> optMale{};
    std::array<QRadioButton*, 3> optFemale{};
    std::array<QRadioButton*, 2> optInOut{};
    QCheckBox* chkRecent = nullptr;
    QPushButton* cmdPrintCM = nullptr;
    QComboBox* cmbType = nullptr;
    std::array<QRadioButton*, 3> optPT{};
    QCheckBox* chkWithPayments = nullptr;
    QToolBar* tbMedicare = nullptr;
    QCheckBox* chkHemo = nullptr;
    QCheckBox* chkChemo = nullptr;
    QCheckBox* chkRT = nullptr;
    QToolButton* btnRTH = nullptr;
    QToolButton* btnNotification = nullptr;
    QStatusBar* sbMedicare = nullptr;
    QTimer* TimerRTH = nullptr;
    QTimer* TimerImg2 = nullptr;
    QTimer* timerImg = nullptr;
    QList<QIcon> ImgListRTH;
    QList<QIcon> imgNotification;

    // Status bar panels 1 to 6.
    QLabel* panel(int index) const { return panels_[static_cast<size_t>(index)]; }

    // Menus whose items the code switches.
    QMenu* mnuDataEntry = nullptr;
    QAction* mnuAutoSearch = nullptr;
    QAction* mnuCF3MCP = nullptr;
    QAction* mnuCF3NonMCP = nullptr;

  public slots:
    // ---- Toolbar
    void tbMedicare_ButtonClick(int index);
    void btnRTH_Click();
    void btnNotification_Click();

    // ---- Lists, search and marks
    void ssTabMed_Click(int tab);
    void cmdSearch_Click(int index);
    void txtSearch_Change(int index);
    void chkHemo_Click();
    void chkChemo_Click();
    void chkRT_Click();
    void cmdPrintCM_Click();
    void flexMSHList_Click(int tab);
    void flexMSHList_DblClick(int tab);

    // ---- Data entry and computation
    void mnuMedicareDataEntry_Click();
    void mnuDirect_Click();
    void mnuAutomaticComputation_Click();

    // ---- Claim Form II
    void mnuPPFNew_Click();
    void mnuSFNew_Click();
    void mnuMaternity_Click();
    void mnuPPFormOld_Click();
    void mnuStandardForm2_Click();

    // ---- Form III and IV, Part V, Claim Form 3
    void mnuOldFormat_Click();
    void mnuNewFormat_Click();
    void mnuACRFormat_Click();
    void mnuACRFormatBlank_Click();
    void mnuPart4and5_Click();
    void mnuPartVStandard_Click();
    void mnuPartVBlank_Click();
    void mnuCF3MCP_Click();
    void mnuCF3NonMCP_Click();

    // ---- Statements, summaries and ledgers
    void mnu_SOACompleteVer1_Click();
    void mnu_SOACompleteVer2_Click();
    void mnuPHICSummaryVer1_Click();
    void mnuPHICSummaryVer2_Click();
    void mnuSOAMaternity_Click();
    void mnuHemoLedger_Click();
    void mnuChemoLedger_Click();
    void mnuRadioLedger_Click();
    void mnuUnclaimedRefunds_Click();
    void mnuFinancialReport_DcrDate_Click();
    void mnuAccount_Click();
    void ShowStatementOfAccounts();

    // ---- Task menus
    void mnuMaternityEntry_Click();
    void mnuSlashing_Click();
    void mnuForm1_Click();
    void mnuF1Cancellation_Click();
    void mnuPHICReceived_Click();
    void mnuPHICBatchReceived_Click();
    void mnuRTHClaims_Click();
    void mnuViewResults_Click();
    void mnuPettyCashVoucher_Click();
    void mnuBatchPayment_Click();
    void mnuPaymentEntry_Click();
    void mnuBatchPrinting_Click();
    void mnuReprintP34_Click();
    void mnuTransmittedClaims_Click();
    void mnuPreviousMemberAvailment_Click();
    void mnuPreviousPatientAvailment_Click();
    void mnuReason_Click();
    void mnuBatchUpdate_Click();
    void mnuTransmittalReport_Click();
    void mnuTBDotsTransmittalReport_Click();
    void mnuMMHR_Click();
    void mnuPatientXML_Click();

    // ---- Options, list and maintenance menus
    void mnuRefresh_Click();
    void mnuAutoSearch_Click();
    void mnuBuildFilesClassification_Click();
    void mnuBuildFileLogs_Click();
    void mnuBuildCaseRates_Click();
    void mnuBuildICDRVS_Click();
    void mnuCompenseMed_Click();
    void mnuHospitalInfo_Click();
    void mnuSignatories_Click();
    void mnuPrinterSetup_Click();
    void mnuUserSetting_Click();
    void mnuReportAndLogBooks_Click();
    void mnuPurging_Click();
    void mnuDeleteMember_Click();
    void mnuDeleteEmployer_Click();
    void mnuLock_Click();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void buildUi();
    QWidget* buildTab(int tab);
    void buildToolbar();
    void buildStatusBar();
    void buildMenus();
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption,
                     void (frmMedicare::*handler)() = nullptr);
    QMenu* addMenu(QMenu* parent, const QString& name, const QString& caption);
    void registerAction(const QString& name, QAction* action);
    // Runs a command of the menus, the toolbar or the lists from the hospital's settings as stored
    // now, so the window it opens uses what another workstation corrected meanwhile; a failed
    // reading is told and the command does not run.
    void fromStoredSettings(const std::function<void()>& command);

    // Lists
    void setCaptionRow(int tab, bool emptyPosted = false);
    void applyColumnWidths(QTableView* view, const ListModel& model);
    void selectionRefresh(int tab);
    void refreshTreatment(const QString& idNum);
    void clearTreatment();
    void storeTreatment(const QString& column, QCheckBox* box);
    void filterChanged(int searchButton);
    int currentTab() const;
    QString cell(const QTableView* view, int column) const;
    // The admission number of the selected row by the rules the menus use.
    QString claimFull() const;
    QString claimCharges() const;
    QString claimComputedPosted() const;
    QString claimPosted() const;

    // Dispatch
    void computeFromList(int tab, bool outPatientOnComputed);
    void printForm2(int formType, const QString& statusText);
    void formIIIandIV(int format);
    void statementOfAccount(int reportType, bool setType);
    void phicSummary(int reportType);
    void ledger(int reportType);
    void claimForm3(int reportType, QAction* item);
    void setStatus(const QString& text);
    void showKeyStates();
    void showDate();
    void animate(QToolButton* button, const QList<QIcon>& images, int& counter);

    class Switches;
    std::unique_ptr<Switches> switches_;
    std::array<ListModel*, 5> lists_{};
    ListModel* subList_ = nullptr;
    std::array<QLabel*, 7> panels_{};
    KeyStates* keyStates_ = nullptr;
    QTimer* dateTimer_ = nullptr;
    std::array<QAction*, 13> tbButtons_{};
    QAction* btnRTHAction_ = nullptr;
    QAction* btnNotificationAction_ = nullptr;
    QHash<QString, QAction*> actions_;
    QString SelectedIdNum_;
    QString designCaption_;
    bool loaded_ = false;
    bool blnSkipTabFocus = false;
    bool blnFirstActivate = false;
    bool inLoad_ = false;
    bool closingConfirmed_ = false;
    int rthCounter_ = 0;
    int notificationCounter_ = 0;
};

}  // namespace shell
