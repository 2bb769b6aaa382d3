#pragma once

#include <QString>
#include <utility>

class QComboBox;
class QLineEdit;

#include "CaseRateWindow.h"
#include "OutPatientComputationFrame.h"

namespace computation {

// "Automatic Computation (Out-Patient)" under the case rates: the frame every generation shares
// with a first and a second case rate, chosen from their lists or through the case-rate look-up,
// whose hospital share is spread over the three charge rows.
class frmMedComputationOPACR : public CaseRateWindow<OutPatientComputationFrame> {
    Q_OBJECT
  public:
    explicit frmMedComputationOPACR(QWidget* parent = nullptr);

    static frmMedComputationOPACR& instance();
    // What the main window's Automatic Computation does for an out-patient claim: sets IdNum,
    // opens and shows the window modal, and answers SavedEntry after it has closed (false when it
    // could not open).
    static bool RunFor(const QString& idNum);

    void cmbPackage_Click(int index) override;
    void cmdLookPackage_Click(int index);
    void DistributeHospitalShare() override;
    // Under a case rate no share is capped to the rates: the case rates fix the shares.
    void CapComputationToRates() override;

  protected:
    // The commands after loading, and Save for a stored computation saved again as it stands.
    void loadCommandStates() override;
    void restoreCommandsWithoutCaseRate() override;
    void loadCaseRates() override;
    void resetOwnControls() override;
    // The year's days against the limit: 90 for a hemodialysis patient, else 45.
    bool daysLimitsAccepted() override;

    QComboBox* packageNames(int slot) const override { return cmbPackage[slot]; }
    QLineEdit* pfBox(int slot) const override;
    std::pair<QString, QString> patientNumbers() const override;
    int daysLimit() const override;
    // The charge rows' totals again once a credit memo took the shares.
    void totalCreditedShares() override;
};

}  // namespace computation
