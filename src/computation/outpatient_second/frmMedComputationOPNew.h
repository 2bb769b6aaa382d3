#pragma once

#include <QString>

#include "computation/OutPatientComputationFrame.h"

class QLabel;

namespace computation {

// "Automatic Computation (Out-Patient)" of the generation before the case rates: the out-patient
// case-rate window with one package list in place of the two case rates. A package spreads its
// hospital share over the three categories by the bill; the rates follow the member type shown.
// Split by concern: layout, opening and save (this file's .cpp), the package (_package).
class frmMedComputationOPNew : public OutPatientComputationFrame {
    Q_OBJECT
  public:
    explicit frmMedComputationOPNew(QWidget* parent = nullptr);

    static frmMedComputationOPNew& instance();
    // What the main window's Automatic Computation does for a registration of this generation.
    static bool RunFor(const QString& idNum);
    // The opening steps of the case-rate window with this generation's controls.
    bool Open();

    // The two tag boxes of the package's kind: the one that applies is shown dark red.
    QLabel* lblCaseRate = nullptr;
    QLabel* lblZBenefits = nullptr;

    void cmbPackage_Click(int index) override;
    void DistributeHospitalShare() override;
    OutPatientSaveInput saveInput() const override;

  protected:
    frmMedComputationOPNew(QWidget* parent, const GenerationProfile& profile);
    void loadCaseRates() override;
    void loadCommandStates() override;
    Part34Request part34Request() override;
    bool daysLimitsAccepted() override;
    void applyConfinementLayout() override;

  private:
    void LoadPackageList();
    void SelectPackage(const QString& packageId);
    void colourPackageKind();
    bool packageAllowsSlashing() const;
};

}  // namespace computation
