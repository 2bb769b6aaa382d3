#pragma once

#include <QString>

#include "computation/InPatientComputationFrame.h"

namespace computation {

// "Automatic Computation (In-Patient)" of the claims admitted before the insurer's rate tables by
// date: the shared frame without packages, credit memo, operation or cataract,
// computing from the member types' rates (case types A to C) and the rates of case type D, with
// the first generation's unit fees, doctors' menu, save and prints.
class frmMedComputation : public InPatientComputationFrame {
    Q_OBJECT
  public:
    explicit frmMedComputation(QWidget* parent = nullptr);

    static frmMedComputation& instance();
    static bool RunFor(const QString& idNum);
    bool Open();

    // Admissions before 1 April 2009 take the code from the hospital system's RVS search.
    void cmdRUV_Click() override;
    // This generation does not re-cap the grid when the clerk leaves it.
    void LoadMedAmount() override {}
    void cmbpackage_Click(int) override {}
    void DistributeHospitalShare() override {}
    SaveInput saveInput() const override;

    // The rates of case type D as last read; they stay when the table has none.
    void CaseTypeD();
    double dblRoomBoardRateD = 0, dblDrugsCeilingD = 0, dblOthersCeilingD = 0;

  protected:
    void resetState() override;
    void loadCaseRates() override;
    void loadCommandStates() override {}
    bool caseRates(int option, bool erToday, CeilingParams& p) override;
    bool confinementDaysAccepted() override;
    Part34Report part34Choice() const override;
    ConfinementLayout layoutFor(bool earlierConfinement, bool otherHospital, int daysDiffer) const override;

  private:
    void hideLaterControls();
};

}  // namespace computation
