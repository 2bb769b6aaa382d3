#pragma once

#include "ReportDialog.h"

namespace reports {

// The payment-status report dialog: the underpaid, overpaid, fully paid and unpaid lists (each
// also "Updated"), the total receivables, prepared through the user's rows of a work table, and
// twelve further payment reports, for one member type or all of them and a period.
class frmReport : public NumberedReportDialog {
  public:
    frmReport();

    bool isUpdated() const { return isUpdated_; }
    void setisUpdated(bool value) { isUpdated_ = value; }
    QString PatientType() const { return PatientType_; }
    void setPatientType(const QString& value) { PatientType_ = value; }

    void cmdGenerate_Click();

  protected:
    void buildUi(QDialog& w, QVBoxLayout& layout) override;
    void load() override;
    bool ownRequest(const QString& key, const QVariant& value) override;

  private:
    bool isUpdated_ = false;
    QString PatientType_;
};

// The work-table procedure that prepares a payment-status variant (1 to 4, 21), or empty text
// for a variant that has none.
QString paymentStatusProcedure(int reportType, bool updated, bool allMemberTypes);

}  // namespace reports
