#pragma once

#include <functional>

#include "ReportWindow.h"

namespace db {
class Recordset;
}

namespace reportviewer {

// The first report window: report codes 1 to 78 (claim statements and claim parts, transmittals,
// receivables, logbooks, ...). One window for the whole run; its request properties keep their
// values from one request to the next.
class frmView : public ReportWindow {
    Q_OBJECT
  public:
    explicit frmView(QWidget* parent = nullptr);

    // The program's one first report window, made on first use.
    static frmView& instance();

    REPORT_REQUEST_PROPERTY(QString, CaseTypeName)
    REPORT_REQUEST_PROPERTY(QString, TrackingNumber)
    REPORT_REQUEST_PROPERTY(QString, DocCount)
    REPORT_REQUEST_PROPERTY(QString, SurCount)
    REPORT_REQUEST_PROPERTY(QString, Anecount)
    REPORT_REQUEST_PROPERTY(QString, FinancialReportFormat)
    REPORT_REQUEST_PROPERTY(QString, FinanceReport)
    REPORT_REQUEST_PROPERTY(bool, isHemo)
    REPORT_REQUEST_PROPERTY(bool, isVoluntary)
    REPORT_REQUEST_PROPERTY(bool, PaymentRegisterByDate)
    REPORT_REQUEST_PROPERTY(bool, Pensioner)
    REPORT_REQUEST_PROPERTY(bool, SelfEmployed)
    REPORT_REQUEST_PROPERTY(bool, TransmittAll)

  public:
    // The ledger or claim type handed to a type parameter; some codes set it themselves.
    QString strtype;
    // The text of the general report dialog's type box, which code 28 reads; until the dialog is
    // wired in, its initial text "INPATIENT".
    static std::function<QString()>& reportOthersType();

    // Fills the claim-part template open in Report. strAdmDate is the claim's admission date
    // ("MM/dd/yyyy"); the four texts come from the claim's confinement information (empty where
    // the site does not read it). strOldForm picks the Parts II/III or III/IV names (true) or
    // those of the case-rate Parts III/IV (false).
    void setReportParameter(const QString& strAdmDate, const QString& strTempConfinement,
                            const QString& strTempAdm, const QString& strTempDcr,
                            const QString& strTempCompany, bool strOldForm);

    // Codes 69 to 78: caption, template and parameters.
    void LoadReport69To78(int code);

  protected:
    void runBranch() override;
    void offerExports() override;
    void showLoadError(const QString& description) override;

  private:
    // The claim's confinement information that some sites print on the claim parts.
    struct ConfinementInfo {
        QString confinement;
        QString company;
        QString admitted;
        QString discharged;
    };
    ConfinementInfo readConfinementInfo() const;

    void loadStatementOfAccounts();  // code 1
    void loadClaimParts();           // code 2
    void loadClaimPartsOldFormat();  // code 8
    void loadPartV();                // code 37
    void loadTreatmentLedger();      // code 39
    void loadClaimForm3();           // code 64
    // The claim attachments and claim form reports.
    void loadClaimForm3Old();            // code 38
    void loadPartialParts();             // code 44
    void loadClaimAttachment(int code);  // codes 45, 46, 48, 56, 60, 66
    void loadNewerClaimParts();          // code 61
    void loadPatientLedger();            // code 21
    // The transmittal letters and lists (frmView_transmittal.cpp).
    void loadTransmittalLetter();  // code 3
    // The claim status, filed claims, quality-objective, licensing and follow-up lists: codes 32,
    // 36, 41, 42, 47, 49, 50, 51, 59, 62 and 63.
    void loadTransmittalList(int code);
    // The insurer payments' reports (frmView_payments.cpp).
    void loadPaymentReportDetails();  // code 27
    void loadPaymentByIndividual();   // code 55
    void loadReasonUnderpayment();    // code 23
    void loadPaymentRegister();       // code 24, report types 1 to 4
    void loadPHICPaymentSummary();    // code 33
    void loadReceivables();           // code 5
    // The payment-status list of the user's work rows: code 5 report types 1 to 4, and code 78.
    void loadPaymentStatus();
    void loadDailyDeductions();  // code 29
    // The statistics, benefit, payment-status, operating-room, census and payment-summary
    // reports (frmView_census.cpp).
    void loadMonthlyStatistic();      // code 52
    void loadPossibleBenefit();       // code 53
    void loadAccountStatus();         // code 54
    void loadOperationsOfTheMonth();  // code 65
    void loadDailyCensus();           // code 67
    void loadPaymentSummaries();      // code 68
    // The summarized statement of account of a claim, codes 57 and 58 (frmView_soa.cpp).
    void loadSummarizedSOA(int code);
    // The patient's particulars a statement of account heads its pages with, by parameter name,
    // from the columns of a patient record of the billing office (a null column as empty text).
    static Values statementParticulars(const db::Recordset& patient);
    // The mandatory monthly hospital report and the DOH report (frmView_mandatory.cpp).
    void loadMandatoryFront();  // code 14
    void loadMandatoryBack();   // code 15
    void loadDOHReport();       // code 20
    // The claim-aging reports (frmView_aging.cpp).
    void loadAgingByRange();    // code 9
    void loadAgingAllByYear();  // code 10
    void loadAgingByYear();     // code 11
    // The refund and underpayment lists, the doctors' lists and the treatment patients
    // (frmView_followup.cpp).
    void loadRefundables(int code);      // codes 17 and 18
    void loadUnpaidUnderpayment();       // code 22
    void loadDoctorsPatients(int code);  // codes 28 and 31
    void loadHospitalConsultants();      // code 30
    void loadTreatmentPatients();        // code 40
    // Codes 39 and 40: the caption and strtype of ReportType's treatment; other types keep both.
    void applyTreatmentType();
    // The logbooks and daily lists (frmView_logbooks.cpp).
    void loadInsurerLogbook();          // code 6
    void loadInsurerLogbookOfPeriod();  // code 25
    void loadSummaryLogbook();          // code 26
    void prepareLogbook();              // the user's logbook rows of the period, before 25 and 26
    void loadSectionLogbook();          // code 7
    void loadDailyDeductionsActual();   // code 12
    void loadPaymentSummary();          // code 13
    void loadPatientsWithClaims();      // codes 16 and 19
    void loadAdmissionLogbook();        // code 34
    void loadMonthlyActivities();       // code 35
    void loadDailyDischarges();         // code 43
};

}  // namespace reportviewer
