/*
 * Declares a period-only dialog that picks one of two reports by the report type held in its base
 * class. buildUi and load override the base's steps for making and preparing the window, and
 * buildUi connects the button to cmdGenerate_Click.
 */
#pragma once

#include "ReportDialog.h"

namespace reports {

// The aging of all patients over a date range (1) and the payment summary for doctors (2).
class frmReportOthers1 : public NumberedReportDialog {
  public:
    frmReportOthers1();

    int strtype() const { return strtype_; }
    void setstrtype(int value) { strtype_ = value; }
    QString IdNum() const { return IdNum_; }
    void setIdNum(const QString& value) { IdNum_ = value; }
    QString ClericalError() const { return ClericalError_; }
    // Takes a variant and keeps its text, so a null value is stored as an empty string.
    void setClericalError(const QVariant& value) { ClericalError_ = value.toString(); }
    QString AdditionalDoc() const { return AdditionalDoc_; }
    void setAdditionalDoc(const QVariant& value) { AdditionalDoc_ = value.toString(); }

    void cmdGenerate_Click();

  protected:
    void buildUi(QDialog& w, QVBoxLayout& layout) override;
    void load() override;

  private:
    int strtype_ = 0;
    QString IdNum_, ClericalError_, AdditionalDoc_;
};

}  // namespace reports
