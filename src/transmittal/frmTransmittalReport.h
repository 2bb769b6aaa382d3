#pragma once

#include <QDialog>
#include <array>

#include "TransmittalRules.h"
#include "TransmittalWidgets.h"
#include "platform/db/Recordset.h"
#include "transmittal_store.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace transmittal {

// "Transmittal Report": the clerk assembles the batch of claims sent to the insurer on one date,
// and sees the claims already transmitted on it. List and options (this file), adding and
// removing claims (frmTransmittalReport_add.cpp), generation and letters
// (frmTransmittalReport_generate.cpp).
class frmTransmittalReport : public TransmittalEntryDialog {
    Q_OBJECT
  public:
    explicit frmTransmittalReport(QWidget* parent = nullptr);
    static frmTransmittalReport& instance();

    // Opens the window on today's transmitted list and shows it modal.
    int Show();
    void Form_Load();

    // ---- What the picker and the generation call.
    void LoadList(const QDate& date, const QString& memberTypeNumber, bool refiled);
    void ClearGrid();
    void ClearGridNew();
    int SearchFromList(const QString& idNum) const;
    void optCaseType_Click(int mode);
    void optTransType_Click(int mode);
    void AddPatientToGrid(const QString& idNum);
    bool isAdded(const QString& idNum) const;
    void AddForTransmittal();
    bool blnAddForTransmittal = false;
    int GetRow(const QString& idNum);
    void RowNumber();
    double ClaimAmount() const;

    // The kind of transmittal the options describe.
    TransmittalKind kind() const;
    QString batchState() const { return strBatchState; }
    // Whether the date's list shows claims already sent; adding then asks about a new batch.
    bool listHasRows() const { return blnListHasRows; }
    // The list mode: 0 Medical, 1 Procedural or Fee For Service, 2 Transmitted or Case Rate, 3 All Case Rate.
    int TransmittalListMode = 2;

    // ---- Controls (objectNames as named).
    QLineEdit* txtAdmNum = nullptr;
    QPushButton* cmdAdd = nullptr;
    QDateEdit* dpTransDate = nullptr;
    QGroupBox* fraType = nullptr;
    QComboBox* cmbType = nullptr;
    QTableWidget* flexMSHEntry = nullptr;
    QCheckBox* chkOutRight = nullptr;
    QCheckBox* chkDirect = nullptr;
    QCheckBox* chkRefiled = nullptr;
    QCheckBox* chkTransmitted = nullptr;
    QCheckBox* chkAlphabetically = nullptr;
    QCheckBox* chkHemo = nullptr;
    QCheckBox* chkVoluntary = nullptr;
    QCheckBox* chkEClaims = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdForTransmittal = nullptr;
    std::array<QRadioButton*, 5> OptCancer{};
    std::array<QRadioButton*, 4> OptCaseType{};
    std::array<QRadioButton*, 3> optTransType{};  // 1 "Fee For Service", 2 "Case Rate"; never shown
    QPushButton* cmdGenerate = nullptr;
    QPushButton* cmdGenerateXML = nullptr;
    QPushButton* cmdGenerateNew = nullptr;
    std::array<QRadioButton*, 4> optAll{};
    QPushButton* cmdClose = nullptr;
    QGroupBox* fraSubType = nullptr;
    std::array<QRadioButton*, 3> optOptions{};

  public slots:
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdClear_Click();
    void cmdForTransmittal_Click();
    void cmdGenerate_Click();
    void cmdGenerateNew_Click();
    void cmdGenerateXML_Click();
    void cmdClose_Click();

  protected:
    void entryConfirmed() override { cmdAdd_Click(); }
    void gridFocused() override { updateButtons(); }

  private:
    void buildUi();
    void connectHandlers();
    void setEmptyLayout(bool layoutB);
    // Shows a list read with the states of its claims, which the window then writes over.
    void bindList(ListedClaims listed, int keptColumns);
    void updateButtons();
    void cmbType_Click();
    void optAll_Click(int index);
    void optOptions_Click();
    void showSubTypeFrame();
    // Selects an option from code and runs its click handling, as a click would.
    void selectCaseType(int index);
    void selectAll(int index);
    void selectTransType(int index);
    // Leaves the patient-type option "&Case Rate" unselected without running its handler.
    void deselectCaseRate();
    // Checks the list-mode option of the list shown (none: -1) without running its handler.
    void showListOption(int mode);
    void clearEntry();
    // Lists again the view on the screen: a list mode, or the fee-for-service or case-rate view.
    void reload();
    // The admission numbers of the listed claims, in grid order.
    QStringList listedIdNums() const;
    bool listNumbered() const;
    // Admission-number checks of an addition shared by typing and picking; false after a refusal
    // message.
    bool kindMatches(const QString& number);
    bool groupAccepts(const QString& number, bool typed);
    // The I.P./O.P. check and the empty list: false after the refusal's message.
    bool listAccepted(const TransmittalKind& k, const QStringList& ids);
    // What every re-listing starts with, for a list mode.
    void startList(int mode);
    // Requests the letter of the listed claims and shows it.
    void showLetter(bool tentative, const QString& letterNumber);
    // Closes this window and hands the date's batches to the transmittal-by-batch window.
    void handOverToBatch();

    QString strBatchState;
    QString strIndexNumber;
    QString strTransmittalNum;
    bool blnListHasRows = false;
    bool loading_ = false;
    // The list shown is the fee-for-service or case-rate work list, which no option names.
    bool transTypeView_ = false;
    // What the list showed of its claims: a delete, tag or number is written only over it.
    ShownTransmittals shown_;
    // What the picker's click noted of each claim it put in line, until its Close hands the claim
    // over: the hand-over is refused where another clerk changed the claim in between.
    ShownTransmittals picked_;
    // The claims the grid lists as transmitted on the day shown (not waiting in the batch): a
    // delete undoes that filing of theirs, and a batch row a claim has besides stays.
    QStringList transmittedRows_;
};

}  // namespace transmittal
