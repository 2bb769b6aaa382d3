#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

#include "CaseRateCaller.h"
#include "CaseRateLists.h"
#include "InPatientComputationFrame.h"
#include "OutPatientComputationFrame.h"

namespace computation {

// What the in- and out-patient case-rate windows do alike over their frame (Frame): a first and a
// second case rate chosen from their lists or through the case-rate look-up, their repetitions,
// the second kept aside for the first, the codes they are sent with, the credit memo standing over
// a pick, and the case rates' share held to and spread again over a slashing. Each window gives
// what differs: its boxes (packageNames, pfBox), the patient it reads the days of, its commands
// after a pick, and its own spread of the hospital share.
template <class Frame>
class CaseRateWindow : public Frame, public CaseRateCaller {
  public:
    void ComputePackage(int index, const QString& packageId) override;
    // After a slashing a case rate's share is spread again over the eligible amounts it left:
    // the ordinary ceilings never lift the claim above its case rates.
    void refreshAfterSlashing() override;
    // The chosen case rates fix the shares: a change of member type (in-patient: of days or
    // operation class) leaves them.
    bool caseRatesDriveGrid() const override;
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
    QLabel *lblPackageAmount = nullptr, *lblPF = nullptr;
    // Confinement History: the member's benefit list.
    QPushButton* cmdDetails = nullptr;
    void cmdDetails_Click();

  protected:
    using Frame::Frame;

    // What differs between the windows.
    // A slot's list of package names.
    virtual QComboBox* packageNames(int slot) const = 0;
    // The box a slot's professional fee is typed in.
    virtual QLineEdit* pfBox(int slot) const = 0;
    // The patient whose days and benefit list the window shows: his hospital number and the number
    // his membership is read by.
    virtual std::pair<QString, QString> patientNumbers() const = 0;
    // The days of the year past which a case rate's look-up and a save ask the clerk first.
    virtual int daysLimit() const = 0;
    // The grid's totals after a credit memo took the shares over a slashing.
    virtual void totalCreditedShares() {}
    // The first case rate taken off: the commands of the claim without one, as it opened.
    virtual void restoreCommandsWithoutCaseRate() = 0;

    void loadOwnControls() override;
    // The days consumed within the limit, or the clerk goes on past it.
    bool daysWithinLimit();
    // The case-rate look-up opened for a slot, over the case rates of patientType ("INPATIENT",
    // "OUTPATIENT"): the code it found its choice by kept with it.
    void openLookUp(int index, const QString& patientType);
    void savedAsShown() override;
    bool holdSharesToSaversSlashing() override;

    // An opening's case rates: what the opening before chose forgotten and the saved repetitions
    // taken (forgetChoices); once both slots show their packages, the second off without a first
    // and the codes the claim opens with (showOpened).
    void forgetChoices(const QString& number);
    void showOpened(const QString& number, bool second);
    void LoadFirstCaseRateList();
    void LoadSecondCaseRateList();
    void SelectCaseRate(int slot, const QString& packageId);

    // A pick in a slot's list: the cataract option and repetitions the slot leaves kept, and the
    // slot's lists moved to the pick. Answers the position picked.
    int takeListPosition(int index);
    // The case rates' fees spread over the doctors, unless a credit memo stands: then the case rates
    // are spread again when it is taken back.
    void spreadFeesUnlessMemo();
    // After a first case rate's pick: its cataract option, the second beside it, the commands.
    void afterFirstPick(int index);

    // The first slot took the package of the second kept aside: the second gives way, set aside;
    // the first put back to another package (or none) gives it back where the second slot is empty.
    void secondFollowsFirst();
    // The second slot emptied, its code and repetitions with it.
    void dropSecond();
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

  private:
    std::array<QComboBox*, 2> packageIds() const { return {this->cmbPackageID[0], this->cmbPackageID[1]}; }
    std::array<QString, 2> pfTexts() const { return {pfBox(0)->text(), pfBox(1)->text()}; }
};

extern template class CaseRateWindow<InPatientComputationFrame>;
extern template class CaseRateWindow<OutPatientComputationFrame>;

}  // namespace computation
