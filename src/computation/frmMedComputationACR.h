#pragma once

#include <QString>
#include <utility>

class QComboBox;
class QLabel;
class QLineEdit;

#include "CaseRateWindow.h"
#include "InPatientComputationFrame.h"

namespace computation {

// "Automatic Computation (In-Patient)" under the case rates: the frame every generation shares
// with a first and a second case rate, chosen from their lists or through the case-rate look-up,
// whose hospital share is spread over the categories of the bill.
class frmMedComputationACR : public CaseRateWindow<InPatientComputationFrame> {
    Q_OBJECT
  public:
    explicit frmMedComputationACR(QWidget* parent = nullptr);

    static frmMedComputationACR& instance();
    // What the main window's Automatic Computation does: sets IdNum, opens and shows the window
    // modal, and answers SavedEntry after it has closed (false when it could not open).
    static bool RunFor(const QString& idNum);

    void cmbpackage_Click(int index) override;
    void cmdLookPackage_Click(int index);
    void DistributeHospitalShare() override;
    // Leaving the grid holds no share to the rates under a case rate: the case rates fix the shares.
    void LoadMedAmount() override;

    QLabel* lblSecondCaseRateCaption = nullptr;

  protected:
    // The commands after loading, and Save for a stored computation saved again as it stands.
    void loadCommandStates() override;
    void restoreCommandsWithoutCaseRate() override;
    bool ratesWaitForSlashing() const;
    void loadCaseRates() override;
    void resetState() override;
    bool confinementDaysAccepted() override;

    QComboBox* packageNames(int slot) const override { return cmbpackage[slot]; }
    QLineEdit* pfBox(int slot) const override { return txtPF[slot]; }
    std::pair<QString, QString> patientNumbers() const override;
    int daysLimit() const override { return 45; }
};

}  // namespace computation
