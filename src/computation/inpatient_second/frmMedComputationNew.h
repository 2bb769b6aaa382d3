#pragma once

#include <QString>

#include "computation/InPatientComputationFrame.h"

class QLabel;

namespace computation {

// "Automatic Computation (In-Patient)" of the generation before the case rates: the same window as
// the case-rate one, with one package list in place of the two case rates. A package spreads its
// hospital share over the four categories by the bill; the layouts, the days warnings and the save
// are this generation's. Split by concern: layout, checks and save (this file's .cpp), the package
// (_package).
class frmMedComputationNew : public InPatientComputationFrame {
    Q_OBJECT
  public:
    explicit frmMedComputationNew(QWidget* parent = nullptr);

    static frmMedComputationNew& instance();
    // What the main window's Automatic Computation does for a claim of this generation.
    static bool RunFor(const QString& idNum);
    // The opening steps of the case-rate window with this generation's controls.
    bool Open();

    // The two caption boxes of the package's kind: the one that applies is shown dark red.
    QLabel* lblCaseRate = nullptr;
    QLabel* lblZBenefits = nullptr;

    void cmbpackage_Click(int index) override;
    void DistributeHospitalShare() override;
    SaveInput saveInput() const override;

  protected:
    frmMedComputationNew(QWidget* parent, const GenerationProfile& profile);
    void loadCaseRates() override;
    void loadCommandStates() override;
    bool confinementDaysAccepted() override;
    bool caseRates(int option, bool erToday, CeilingParams& p) override;
    ConfinementLayout layoutFor(bool earlierConfinement, bool otherHospital, int daysDiffer) const override;

  private:
    void LoadPackageLists();
    void SelectPackage(const QString& packageId);
    void colourPackageKind();
    bool packageAllowsSlashing() const;
};

}  // namespace computation
