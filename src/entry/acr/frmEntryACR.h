#pragma once

#include <array>

#include "entry/common/EntryWindow.h"

namespace entry {

struct ConfinementRecord;

// The data-entry window of one case-rate claim: the shared entry window with the case-rate
// parts: type of accomodation, referral and disposition, the case-rate codes and the laterality
// of each diagnosis, a first and a second package, outside purchases, who paid, and the special
// considerations. Save stores the claim and closes, Print saves and prints claim Form II,
// "Print &Charges" shows the statement of accounts and "E-Claims" fetches the tracking number.
class frmEntryACR : public EntryWindow {
    Q_OBJECT

  public:
    explicit frmEntryACR(QWidget* parent = nullptr);
    ~frmEntryACR() override;

    // Opens the window on a claim as the main window's data entry does: the number, then a modal
    // show. Each showing starts from a freshly laid-out window, as closing unloads it.
    static int showFor(const QString& idNum, QWidget* parent = nullptr);

    // ---- The case-rate parts (objectNames as named here; arrays as "name(i)").
    // Tab 1: member.
    std::array<QRadioButton*, 2> optAccomodation{};
    std::array<QRadioButton*, 6> optDisposition{};
    QLineEdit* txtReferringHCI = nullptr;
    QLineEdit* txtReferringHCIAddress = nullptr;
    QLineEdit* txtReferralReason = nullptr;
    std::array<QRadioButton*, 2> optReferred{};
    // Tab 2: diagnosis.
    QLineEdit* txtICDFirst = nullptr;
    QLineEdit* txtICDSecond = nullptr;
    ui::EntryGrid* geDx2 = nullptr;
    // Tab 3: charges.
    QLineEdit* txtTotalDrugs = nullptr;
    QLineEdit* txtTotalLab = nullptr;
    std::array<QCheckBox*, 3> optPaidBy{};
    // Tab 4: doctors.
    std::array<QCheckBox*, 3> optDocPaidBy{};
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
    QLineEdit* txtPF = nullptr;

  public slots:
    void optDisposition_Click();
    void chkProcedure_Click(int index);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The case-rate parts of the pages (frmEntryACR_parts.cpp).
    void addMemberTabParts(QGridLayout* grid) override;
    void addDiagnosisCodeParts(QHBoxLayout* top) override;
    void addDiagnosisTabParts(QVBoxLayout* page) override;
    void addChargesTabParts(QVBoxLayout* page) override;
    void addDoctorsTabParts(QHBoxLayout* buttons) override;
    QWidget* buildLastTab() override;
    void addCommandStripParts(QHBoxLayout* strip) override;
    void connectGenerationHandlers() override;
    void layoutDiagnosisColumns() override;

    // Reading and storing them (frmEntryACR_records.cpp).
    void loadGenerationParts() override;
    void loadDiagnosisDetails(const QString& idNum, const QString& diagId, int row) override;
    void saveDiagnosisDetails() override;
    void saveGenerationParts(bool printing) override;
    bool readyToSave() override;
    double eClaimsTotalClaim() const override;

  private:
    void geDx_CellChanged();
    void GetDiagnosisLaterality(const QString& idNum, const QString& diagId, int row);
    void LoadConfinementInfo();
    void GetICDRVSInfo();
    void SaveConfinementInfo();
    ConfinementRecord confinementFromWindow() const;
    // The box keeps the focus until it holds a number; false when it refused.
    bool outsidePurchaseLeft(QLineEdit* box);

    bool toggledByMove_ = false;
    bool checkingPurchase_ = false;
    // A stored claim opened without a confinement record, and the block as it was shown: the
    // record is stored only once the clerk changes the block.
    bool confinementNone_ = false;
    QStringList confinementShown_;
};

}  // namespace entry
