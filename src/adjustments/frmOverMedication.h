#pragma once

#include "frmOverMedicationNew.h"

namespace adjustments {

// "Updates Over Medication", the earlier design of the over-medication window: the claim's copy of
// the items, whoever made it, shown for one department (the pharmacy's or the billing's items),
// with an HMO mark per item. Its one "Update" saves the changed rows and closes.
class frmOverMedication : public frmOverMedicationNew {
    Q_OBJECT
  public:
    explicit frmOverMedication(QWidget* parent = nullptr);

    static frmOverMedication& instance();

    // "BILLING" or "PHARMA": the opener's own department.
    const QString& Department() const { return department_; }
    void setDepartment(const QString& v) { department_ = v; }
};

}  // namespace adjustments
