// The refund and underpayment lists of a company or a patient (codes 17, 18 and 22).

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "PaymentsFixture.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "reportviewer/frmView.h"
#include "support/Golden.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

using payments_test::PaymentsFixture;
using reportviewer::frmView;
using testing_support::ScriptedResponder;

namespace {

// 1001 (O'BRIEN, account 55501, claim 900.00) over-paid 1,000.00 on 04/01/2024; 1002 (SANTOS, the
// same account) under-paid 500.00 of 900.00; 1003 (O'BRIEN again) refunded 75.50 on 04/05/2024.
class RefundReports : public PaymentsFixture, public testing::Test {
  protected:
    // programFolder keeps only the path, and QTemporaryDir deletes its folder when destroyed, so
    // the directory is a member that lives as long as the test.
    QTemporaryDir program;
    RefundReports() {
        QFile::link(QStringLiteral(MEDICARE_REPORTS_DIR),
                    QDir(program.path()).filePath(QStringLiteral("Reports")));
        context().programFolder = program.path();
        context().settings.HospitalName = QStringLiteral("SAINT LUKAS GENERAL HOSPITAL");
        context().settings.HospitalAddress = QStringLiteral("123 Rizal Avenue, Quezon City");
        // 980 and 20 make the 1,000.00 shown as paid; against the claim of 900.00 that leaves the
        // 100.00 the personal list expects.
        storedPayment("1001", "OR100", 1, 980, 20);
        // 1002 gets a bill and a payment, so 900 - 500 leaves 400 unpaid. 1003 gets neither, which
        // is why its refunded row shows 0.00 twice before the 75.50.
        db().executeScript(R"(
            INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES ('H2', 'SANTOS', 'LEA');
            INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum) VALUES
              ('1002', 'H2', '2024-03-02 08:00:00', '2024-03-04 10:00:00', '55501'),
              ('1003', 'H1', '2024-02-02 08:00:00', '2024-02-04 10:00:00', '');
            INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, MiddleName, AdmDate, DcrDate, isRefunded, RefundDate, TotalRefunded, VoucherNum) VALUES
              ('1002', 'H2', 'SANTOS', 'LEA', '', '2024-03-02 08:00:00', '2024-03-04 10:00:00', 0, NULL, NULL, NULL),
              ('1003', 'H1', 'O''BRIEN', 'ANA', 'REYES', '2024-02-02 08:00:00', '2024-02-04 10:00:00', 1, '2024-04-05 00:00:00', 75.5, 'V-77');
            INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RevenueID, Amount) VALUES ('1002', '2024-03-04 09:00:00', 'SS', 900);
            INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, DatePaid) VALUES
              ('1002', 'OR100', 1, 500, 0, '2024-04-01 00:00:00');
        )");
    }
    // Requests a code of the first report window and answers what it drew.
    QStringList print(int code, int reportType, const QString& companyID, const QString& company) {
        // A fresh window for each call keeps the settings of one report out of the next.
        frmView w;
        w.setWhatReport(code);
        w.setReportType(reportType);
        // The range takes in the payments of 04/01 as well as the refund of 04/05.
        w.setStartDate("03/01/2024");
        w.setEndDate("04/30/2024");
        w.setCompanyID(companyID);
        w.setCompany(company);
        w.setPrepareBy("ANA CLERK");
        w.setCheckedBy("BEN HEAD");
        QStringList dump;
        ScriptedResponder r;
        // The answer has to be registered before showModal opens the window. A failed ASSERT
        // leaves only this lambda, so print would still go on and return an empty list.
        r.expectModal("frmView", [&](QDialog&) {
            report::Report* shown = w.CRViewer1->ReportSource();
            ASSERT_NE(shown, nullptr);
            dump = shown->dumpText();
            // With the variable unset or empty no PDF is written. The name comes from the report
            // file, so two prints of the same report go to the same path.
            const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
            if (!folder.isEmpty())
                shown->writePdf(
                    QDir(folder).filePath(QFileInfo(shown->fileName()).completeBaseName() + ".pdf"));
        });
        ui::showModal(w);
        // Without this check a window that never opened would pass for an empty report, which the
        // EXPECT_FALSE checks on the text would accept.
        EXPECT_TRUE(r.allAnswered());
        return dump;
    }
};

// The companyID argument carries the account number for a company (55501) and the hospital number
// for a patient (H1).
TEST_F(RefundReports, RefundablesOfACompanyAndOfAPatient) {
    testing_support::expectGolden(print(17, 1, "55501", "ACME TRADING"), PAYMENTS_GOLDEN_DIR,
                                  "refundable-per-company.txt");
    // Any type but 1 lists what was refunded.
    for (int type : {0, 2}) {
        const QString refunded = print(18, type, "H1", "O'BRIEN, ANA REYES").join('\n');
        EXPECT_TRUE(refunded.contains("REFUNDED - PERSONAL")) << type;
        EXPECT_TRUE(refunded.contains(
            "1003 | O'BRIEN, ANA REYES | H1 | 02/04/2024 | 0.00 | 0.00 | 75.50 | 04/05/2024"))
            << refunded.toStdString();
    }
    const QString personal = print(18, 1, "H1", "O'BRIEN, ANA REYES").join('\n');
    EXPECT_TRUE(
        personal.contains("1001 | O'BRIEN, ANA REYES | H1 | 03/05/2024 | 900.00 | 1,000.00 | 100.00"));
    // SANTOS shares account 55501 with 1001 but has hospital number H2, so her absence shows that
    // the list goes by patient here.
    EXPECT_FALSE(personal.contains("SANTOS"));
}

TEST_F(RefundReports, UnderpaymentsOfACompanyOrOfEveryone) {
    testing_support::expectGolden(print(22, 0, "55501", "ACME TRADING"), PAYMENTS_GOLDEN_DIR,
                                  "unpaid-underpayment.txt");
    // "All": empty texts; a patient: the hospital number in the account's place.
    EXPECT_TRUE(print(22, 0, "", "").join('\n').contains("All companies and patients"));
    const QString patient = print(22, 0, "H2", "").join('\n');
    EXPECT_TRUE(patient.contains("1002 | SANTOS, LEA"));
    // The counterpart of the check above: 1002 belongs to H2, so it would turn up here if the
    // hospital number were ignored.
    EXPECT_FALSE(print(22, 0, "H1", "").join('\n').contains("1002"));
}

}  // namespace
