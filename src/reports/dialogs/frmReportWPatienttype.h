#pragma once

#include "ReportDialog.h"
#include "platform/db/Value.h"

namespace reports {

// The insurer-payment status reports by patient type: underpaid, overpaid and fully paid claims
// for all accounts, individual accounts or companies, and at one site the four payment-status
// lists, for a member type (or all) and a period.
class frmReportWPatienttype : public ReportDialog {
  public:
    frmReportWPatienttype();

    QString ReportType() const { return ReportType_; }
    void setReportType(const QString& value) { ReportType_ = value; }
    bool isUpdated() const { return isUpdated_; }
    void setisUpdated(bool value) { isUpdated_ = value; }

    QPointer<QComboBox> cmbPatientType;

    void cmdGenerate_Click();

  protected:
    void buildUi(QDialog& w, QVBoxLayout& layout) override;
    void load() override;
    bool setOwnRequest(const QString& key, const QVariant& value) override;

  private:
    QString ReportType_;
    bool isUpdated_ = false;
};

// A work-table call of the payment reports by patient type: the procedure and its arguments.
struct PaymentStatusCall {
    QString procedure;
    db::Params args;
};

// The call of a variant ("1" to "13"); an empty procedure for another variant. Payment status
// lists take start, end, member type code, user; the insurer-payment procedures of one member type
// start, end, member type code, user, patient type code, and of all member types start, end,
// patient type code, user.
PaymentStatusCall paymentByPatientTypeCall(const QString& variant, bool allMemberTypes, const QString& start,
                                           const QString& end, const QString& memberTypeCode,
                                           const QString& user, const QString& patientTypeCode);

}  // namespace reports
