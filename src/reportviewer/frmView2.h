#pragma once

#include "ReportWindow.h"

namespace reportviewer {

// The second report window: report codes 1 to 33 (blank and current claim forms, receivables,
// payment, transmittal and registry reports). One window for the whole run; its request
// properties keep their values from one request to the next.
class frmView2 : public ReportWindow {
    Q_OBJECT
  public:
    explicit frmView2(QWidget* parent = nullptr);
    static frmView2& instance();

    // The ledger type of the treatment-ledger report.
    QString strtype;

    // What the petty cash voucher (code 30) prints, as the voucher window holds it.
    struct PettyCashVoucher {
        QString patient, payFor, dateNow;
        double amount = 0;
        QString entry, orAndDate, datePrint;
    };
    void setPettyCashVoucher(const PettyCashVoucher& voucher) { pettyCash_ = voucher; }

  protected:
    void runBranch() override;
    void offerExports() override;
    void showLoadError(const QString& description) override;

  private:
    void loadNewClaimPartV();   // code 3
    void loadClaimPartsVOQT();  // code 26
    void loadTBDotsLetter();    // code 13 (frmView_transmittal.cpp)
    void loadClaimLetter();     // code 29 (frmView_payments.cpp)
    void loadMaternity();       // code 4 (frmView2_maternity.cpp)
    void loadPettyCash();       // code 30 (frmView_payments.cpp)
    // The blank claim forms (frmView2_forms.cpp).
    void loadBlankForm(int code);
    // Receivables, payments and packages (frmView2_receivables.cpp).
    void loadReceivables(int code);
    // Registries and ledgers (frmView2_registries.cpp).
    void loadRegistries(int code);
    void loadAgingByYear();  // code 21 (frmView2_aging.cpp)

    PettyCashVoucher pettyCash_;
};

}  // namespace reportviewer
