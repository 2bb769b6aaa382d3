#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

#include "CaseRateCaller.h"
#include "CaseRateLists.h"
#include "InPatientComputationFrame.h"

namespace computation {

// "Automatic Computation (In-Patient)" under the case rates: the frame every generation shares
// with a first and a second case rate, chosen from their lists or through the case-rate look-up,
// whose hospital share is spread over the categories of the bill.
class frmMedComputationACR : public InPatientComputationFrame, public CaseRateCaller {
    Q_OBJECT
  public:
    explicit frmMedComputationACR(QWidget* parent = nullptr);

    static frmMedComputationACR& instance();
    // What the main window's Automatic Computation does: sets IdNum, opens and shows the window
    // modal, and answers SavedEntry after it has closed (false when it could not open).
    static bool RunFor(const QString& idNum);

    void ComputePackage(int index, const QString& packageId) override;
    void cmbpackage_Click(int index) override;
    void cmdLookPackage_Click(int index);
    void DistributeHospitalShare() override;
    // After a slashing a case rate's share is spread again over the eligible amounts it left:
    // the ordinary ceilings never lift the claim above its case rates.
    void refreshAfterSlashing() override;
    // The chosen case rates fix the shares: a change of member type, days or operation class leaves them.
    bool caseRatesDriveGrid() const override;
    // Leaving the grid holds no share to the rates under a case rate: the case rates fix the shares.
    void LoadMedAmount() override;
    double GetCaseRateHospitalShare(int index);
    std::optional<double> caseRateFeeLimit() const override;
    std::optional<double> caseRateShareLimit() const override;
    void creditMemoTakenBack() override;
    bool caseRateChosenUnderMemo() const override { return chosenUnderMemo_; }

    // CaseRateCaller.
    QString caseRateDescription(int slot) const override;
    QString caseRatePackageId(int slot) const override;
    void setCaseRateDescription(int slot, const QString& description) override;
    void setProcMultiplier(int slot, int multiplier) override;
    void setSecondLookupEnabled(bool enabled) override;
    QString caseRatePF(int slot) const override;
    void setCaseRatePF(int slot, const QString& amount) override;
    void setPFLabel(const QString& text) override;

    // The days of the year the patient has consumed and has left.
    QLineEdit *txtConsumed = nullptr, *txtAvailable = nullptr;
    // The case rates' package amount and their professional fee.
    QLabel *lblPackageAmount = nullptr, *lblPF = nullptr, *lblSecondCaseRateCaption = nullptr;
    // Confinement History: the member's benefit list.
    QPushButton* cmdDetails = nullptr;
    void cmdDetails_Click();

  protected:
    // The commands after loading, and Save for a stored computation saved again as it stands.
    void loadCommandStates() override;
    // The first case rate taken off: the commands of the claim without one, as it opened.
    void restoreCommandsWithoutCaseRate();
    bool ratesWaitForSlashing() const;
    // The first slot took the package of the second kept aside: the second gives way, set aside;
    // the first put back to another package (or none) gives it back where the second slot is empty.
    void secondFollowsFirst();
    // The second slot emptied, its code and repetitions with it.
    void dropSecond();
    void savedAsShown() override;
    bool holdSharesToSaversSlashing() override;
    void loadCaseRates() override;
    void resetState() override;
    void loadOwnControls() override;
    bool confinementDaysAccepted() override;
    void LoadFirstCaseRateList();
    void LoadSecondCaseRateList();
    void SelectCaseRate(int slot, const QString& packageId);
    // The slot's code after a case rate is chosen (by the look-up, with the code it found it by,
    // or in the list): one by which the catalogue finds the package, else none.
    void keepCaseRateCode(int slot, const QString& foundBy);
    void showListPick(int slot);
    // The parallel lists of both case rates.
    std::array<caserates::SlotLists, 2> slotLists() const;

    // Every code the claim holds (its computation's and its entry's), for a case rate chosen again.
    QStringList claimCodes_;
    // Set when the look-up chose a case rate (a look-up closed without a choice changes nothing).
    bool chosenByLookUp_ = false;
    // A case rate was chosen, or a slashing made, while a credit memo stood: nothing was spread
    // then, so the case rates standing are spread again when the memo is taken back.
    bool chosenUnderMemo_ = false;
    caserates::CataractOption cataract_;
    caserates::CaseRateRepetitions repetitions_;
    // The second case rate that gave way to the first taking its package, until the first is put
    // back or a save stores the claim without it.
    std::optional<caserates::SecondAside> secondAside_;
};

}  // namespace computation
