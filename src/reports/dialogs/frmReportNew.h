#pragma once

#include "ReportDialog.h"

namespace reports {

// The possible insurer charges of unpaid claims for a period, by member type and patient type.
class frmReportNew : public ReportDialog {
  public:
    frmReportNew();

    QString ReportType() const { return ReportType_; }
    void setReportType(const QString& value) { ReportType_ = value; }

    QPointer<QComboBox> cmbPatientType;

    void cmdGenerate_Click();

  protected:
    explicit frmReportNew(const DialogShape& shape);
    void buildUi(QDialog& w, QVBoxLayout& layout) override;
    void load() override;
    bool setOwnRequest(const QString& key, const QVariant& value) override;
    // Whether the period has an end picker.
    virtual bool dpEndShown() const { return true; }
    // The period the report covers and the selection code it is sent.
    virtual QString periodStart() const;
    virtual QString periodEnd() const;
    virtual QString selectionCode() const;

    QString ReportType_;
};

// The digit that tells the possible-charges report the patient type (0 both, 1 in-patients,
// 2 out-patients, 3 DOS patients) and, for a period, whether every member type is asked for
// (4 to 7 in the same order).
QString possibleChargesSelection(int patientTypeIndex, bool allMemberTypes);

}  // namespace reports
