#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "directfiling/form1_store.h"
#include "platform/db/ClaimStamp.h"
#include "platform/hospital/ClaimTree.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QToolButton;

namespace ui {
class EntryGrid;
}

namespace directfiling {

class RecordsetTableModel;

// The member's Form 1 of an admission ("PHIC Form 1"): the patient, the insurer member and his
// employer, the relationship, the member's confinements in other hospitals and his account. It
// opens on the program state's Form1HospNum and Form1IdNum, not modal, one window at a time.
class frmForm1Entry : public QDialog {
    Q_OBJECT

  public:
    explicit frmForm1Entry(QWidget* parent = nullptr);
    ~frmForm1Entry() override;

    // Shows the one window, loading it when it is not open yet; an open one only comes forward.
    static frmForm1Entry& showWindow();

    // ---- Controls (objectNames as named here; arrays as "name(i)").
    QLineEdit* TextSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    std::array<QLineEdit*, 16> txtMember{};  // 3, 5 to 15 are used
    std::array<QLineEdit*, 3> txtPatInfo{};
    QLineEdit* txtBirthdate = nullptr;
    QLineEdit* txtAge = nullptr;
    QComboBox* cmbType = nullptr;
    std::array<QRadioButton*, 4> optRelative{};
    QTabWidget* SSTab1 = nullptr;
    QGroupBox* fraMemberInfo = nullptr;
    QGroupBox* fraEmployer = nullptr;
    QLineEdit* txtMemNumber = nullptr;
    QToolButton* cmdMemberList = nullptr;
    QToolButton* cmdMemFindZip = nullptr;
    QDateEdit* dtpBday = nullptr;
    QLineEdit* txtEmplrNumber = nullptr;
    QToolButton* cmdEmployerList = nullptr;
    QLineEdit* txtMedCode = nullptr;
    QLineEdit* txtMedDescription = nullptr;
    QToolButton* cmdHelp = nullptr;
    QPushButton* cmdUpdateMedicare = nullptr;
    QDateEdit* dtpReceived = nullptr;
    ui::EntryGrid* geList = nullptr;
    QPushButton* cmdDelete = nullptr;
    QTableView* grdListConsultation = nullptr;
    QTableView* grdMemberAccountList = nullptr;
    QLineEdit* txtMemberNumber = nullptr;
    QToolButton* cmdMemberNumber = nullptr;
    QPushButton* cmdCheckMDR = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* cmdCal = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QGroupBox* fraWait = nullptr;

    RecordsetTableModel* consultations = nullptr;
    RecordsetTableModel* memberAccount = nullptr;

  public slots:
    void Form_Load();
    void cmdSearch_Click();
    void LoadPatientInfo();
    void loadMemberInformation();
    void LoadRelationship();
    void LoadMemberInfo();
    void LoadAdmMedicareType();
    void txtMemNumber_Enter();
    void txtEmplrNumber_Enter();
    void cmdMemberList_Click();
    void cmdEmployerList_Click();
    void cmdMemFindZip_Click();
    void optRelative_Click(int index);
    void cmdHelp_Click();
    void cmdUpdateMedicare_Click();
    void LoadOtherHospitalConfinements();
    void geList_Enter();
    void cmdDelete_Click();
    void SearchMemberAccount(const QString& memberNumber);
    void cmdMemberNumber_Click();
    void cmdCheckMDR_Click();
    void btnRefresh_Click();
    void cmdClose_Click();
    void cmdCal_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildUi();
    QWidget* buildPatientFrame();
    QWidget* buildMemberTab();
    QWidget* buildOtherHospitalTab();
    QWidget* buildConsultationTab();
    QWidget* buildAccountTab();
    void connectHandlers();
    void layoutOtherHospitalGrid();
    void ClearMemberFields();
    void CopyPatientToMember();
    void SearchPatientByHospitalNumber();
    void fillMemberFromRecord();
    void fillTown(const QString& zip);
    void LoadMedicareType(const QString& code);
    // Stores the Form 1; false (after saying why) when nothing was stored.
    bool SaveForm1();
    void runOnlineCheck();

    // What the admission's claim held when the window loaded its Form 1: the save refuses when
    // another clerk changed or removed it since.
    void takeStamp(const QString& idNum);
    // The member as the boxes hold him, trimmed as the save writes him, with the type's list
    // position from 1 ("0" for none).
    hospital::MemberEntries memberNow() const;

    // Runs one of the window's writes; false, after telling the clerk why (another clerk's change,
    // or a database error), when nothing was stored.
    bool written(const std::function<void()>& write);
    // The member's confinement a grid row shows as the window loaded it; none for a row typed here.
    std::optional<form1store::OtherHospitalRow> otherHospitalShown(int row) const;

    bool loading_ = false;
    db::ClaimStamp loadedStamp_;
    // The member's confinements in other hospitals as the window last loaded them (or stored and
    // deleted them): a save or a delete writes a row only over the row as it was shown.
    std::vector<form1store::OtherHospitalRow> otherHospitalsShown_;
    // The member as the window last showed him from the members' file (or stored him): the save
    // writes to the file only what the clerk changed since.
    hospital::MemberEntries memberShown_;
    // Which of the member and employer shown the files held then.
    hospital::MemberFilesShown memberShownOnFile_;
    // What the window shows of the member is what its save compares with from now on.
    void markMemberShown(const hospital::MemberEntries& shown);
    void markEmployerShown();
};

}  // namespace directfiling
