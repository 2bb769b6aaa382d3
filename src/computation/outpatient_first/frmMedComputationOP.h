#pragma once

#include <QString>
#include <array>

#include "computation/OutPatientComputationFrame.h"

namespace computation {

// "Automatic Computation (Out-Patient)" of the registrations before the insurer's rate tables by
// date: the shared frame without packages, credit memo, Recompute, benefit list,
// function keys or supervisor validation, computing from the member types' rates (case types A to
// C) and the rates of case type D.
class frmMedComputationOP : public OutPatientComputationFrame {
    Q_OBJECT
  public:
    explicit frmMedComputationOP(QWidget* parent = nullptr);

    static frmMedComputationOP& instance();
    static bool RunFor(const QString& idNum);
    bool Open();

    void cmbPackage_Click(int) override {}
    void DistributeHospitalShare() override {}
    OutPatientSaveInput saveInput() const override;

    // The rates of case type D as last read; they stay when the table has none.
    void CaseTypeD();
    double dblCaseDDrugs = 0, dblCaseDOthers = 0;

  protected:
    void loadCaseRates() override;
    void loadCommandStates() override;
    bool selectRates() override;
    std::array<QString, 3> ceilingTexts(int option) override;
    void applyConfinementLayout() override;
    bool daysLimitsAccepted() override;
    Part34Request part34Request() override { return olderPart34Request(); }

  private:
    void hideLaterControls();
};

}  // namespace computation
