#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

#include "CaseRateCaller.h"
#include "OutPatientComputationFrame.h"

namespace computation {

// "Automatic Computation (Out-Patient)" under the case rates: the frame every generation shares
// with a first and a second case rate, chosen from their lists or through the case-rate look-up,
// whose hospital share is spread over the three charge rows.
class frmMedComputationOPACR : public OutPatientComputationFrame, public CaseRateCaller {
    Q_OBJECT
  public:
    explicit frmMedComputationOPACR(QWidget* parent = nullptr);

    static frmMedComputationOPACR& instance();
    // What the main window's Automatic Computation does for an out-patient claim: sets IdNum,
    // opens and shows the window modal, and answers SavedEntry after it has closed (false when it
    // could not open).
    static bool RunFor(const QString& idNum);

    void ComputePackage(int index, const QString& packageId) override;
    void cmbPackage_Click(int index) override;
    void cmdLookPackage_Click(int index);
    void DistributeHospitalShare() override;
    // After a slashing a case rate's share is spread again over the eligible amounts it left:
    // the ordinary ceilings never lift the claim above its case rates.
    void refreshAfterSlashing() override;
    // The chosen case rates fix the shares: a change of member type leaves them.
    bool caseRatesDriveGrid() const override;
    double GetCaseRateHospitalShare(int index);

    // CaseRateCaller.
    QString caseRateDescription(int slot) const override;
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
    void distributeShareOver(int basisColumn);
    void loadCaseRates() override;
    void loadOwnControls() override;
    void resetOwnControls() override;
    // The year's days against the limit: 90 for a hemodialysis patient, else 45.
    bool daysLimitsAccepted() override;
    void LoadFirstCaseRateList();
    void LoadSecondCaseRateList();
    void SelectCaseRate(int slot, const QString& packageId);
};

}  // namespace computation
