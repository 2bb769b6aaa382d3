#pragma once

#include "ReportWindow.h"

namespace reportviewer {

// The third report window: report codes 1 to 23 (waivers, credit memo, receipts, membership and
// payment reports). One window for the whole run; its request properties keep their values from
// one request to the next.
class frmView3 : public ReportWindow {
    Q_OBJECT
  public:
    explicit frmView3(QWidget* parent = nullptr);
    static frmView3& instance();

    REPORT_REQUEST_PROPERTY(QString, CaseTypeName)
    REPORT_REQUEST_PROPERTY(QString, WaiverType)
    REPORT_REQUEST_PROPERTY(QString, TransDate)
    REPORT_REQUEST_PROPERTY(double, AmountVariousOR)
    REPORT_REQUEST_PROPERTY(double, TotalORAmount)
    REPORT_REQUEST_PROPERTY(QString, ExamNameVarious)
    REPORT_REQUEST_PROPERTY(QString, RefNum)
    REPORT_REQUEST_PROPERTY(QString, MemberType)
    REPORT_REQUEST_PROPERTY(bool, isSingleOR)
    REPORT_REQUEST_PROPERTY(QString, APVNum)
    REPORT_REQUEST_PROPERTY(QString, APVType)
    REPORT_REQUEST_PROPERTY(QString, Session)

  protected:
    void runBranch() override;
    void offerExports() override;
    void showLoadError(const QString& description) override;
    // The export file goes to the current working folder.
    QString exportFolder() const override { return {}; }

  private:
    void loadCreditMemo();                // code 18
    void loadDodaruzudePaymentSummary();  // code 16 (frmView_payments.cpp)
    void loadWaiver();                    // code 14 (frmView3_waivers.cpp)
    void loadPatientAccount();            // code 15 (frmView_payments.cpp)

    // Codes 1 to 13 and 19 to 22, by concern: claim forms (frmView3_forms.cpp), receivables and
    // payments (frmView3_receivables.cpp), registries, membership and availments
    // (frmView3_registries.cpp).
    void loadPeriodList(const char* caption, const char* file);  // codes 1 to 5
    void loadMembership();                                       // codes 6, 7, 8
    void loadPaymentsPerAPV();                                   // codes 9, 10
    void loadUnpaidClaimsNew();                                  // code 11
    void loadServicePatients();                                  // code 12
    void loadServiceCoverLetter();                               // code 13
    void loadBlankHemoForm();                                    // code 19
    void loadAvailments();                                       // code 20
    void loadDepartmentalIncome();                               // code 21
    void loadTransactionLogs();                                  // code 22

    // Sets the caption and opens the template; the period reports' parameters.
    report::Report& openCaptioned(const QString& caption, const QString& file);
    Values period() const;
    // Today as the letters and waivers date themselves ("MM/dd/yyyy").
    static QString dateHeading();
    void loadAgingByYear();       // code 17 (frmView3_aging.cpp)
    void loadAgingByDateRange();  // code 23 (frmView3_aging.cpp)
};

}  // namespace reportviewer
