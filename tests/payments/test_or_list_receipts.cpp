// The OR list's summary of a receipt (site ZURB) reads the receipt as every payment window reads
// it: its whole amount under exactly its number, and what is left of it after everything stored
// against it, the doctors' fees and purged claims' postings counted.

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "PaymentsFixture.h"
#include "payments/frmORList.h"
#include "payments/payment_store.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "reportviewer/frmView3.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

using namespace payments;
using testing_support::ScriptedResponder;

namespace {

class ORListReceipts : public payments_test::PaymentsFixture, public testing::Test {
  protected:
    QTemporaryDir program;
    ORListReceipts() {
        QFile::link(QStringLiteral(MEDICARE_REPORTS_DIR), QDir(program.path()).filePath(QStringLiteral("Reports")));
        context().programFolder = program.path();
        atSite(QStringLiteral("ZURB"));
        // OR200N (500.00): 1002's 100.00 and 1001's doctor's 400.00 use it up.
        // OR300N (200.00): 1002 was paid 340.00 on it by the previous release, 140.00 beyond it.
        // OR400N (1,000.00): 1001's 300.00 and 250.00 of claim 1009, purged since.
        // OR500N (1,000.00): booked over two of the insurer's accounts on the list the payment
        // entry picks from, not in the cashier's master file; 1002 paid 100.00 on it.
        db().executeScript(R"(
            INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES ('H2', 'SANTOS', 'LEA');
            INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES
              ('1002', 'H2', '2024-03-02 08:00:00', '2024-03-04 10:00:00');
            INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, AdmDate, DcrDate, MemberType) VALUES
              ('1002', 'H2', 'SANTOS', 'LEA', '2024-03-02 08:00:00', '2024-03-04 10:00:00', '1');
            UPDATE Medicare.tbMedPatient SET MemberType = '1' WHERE IDNum = '1001';
            DELETE FROM Billing.tbCashORMaster;
            INSERT INTO Billing.tbCashORMaster (RefNum, TransDate, RevenueID, IDNum, Amount, CheckAmount) VALUES
              ('OR200N', '2024-04-02 10:00:00', 'CP', 'PHIC', 500, 500),
              ('OR300N', '2024-04-03 10:00:00', 'CP', 'PHIC', 200, 200),
              ('OR400N', '2024-04-04 10:00:00', 'CP', 'PHIC', 1000, 1000);
            INSERT INTO Billing.tbBillOPDailyOut (IDNum, TransDate, RefNum, RevenueID, Amount) VALUES
              ('PHIC', '2024-04-05 10:00:00', 'OR500N', 'CP', 700), ('PHGS', '2024-04-05 10:00:00', 'OR500N', 'CP', 300);
            UPDATE Medicare.tbMedDoctors SET Payment = 400, WTax = 0, Net = 400, OrNumber = 'OR200N',
              DatePaid = '2024-04-02 00:00:00' WHERE IDNum = '1001' AND DocCode = 'D1';
            INSERT INTO Medicare.tbMedPurgedPayment (IDNum, ORNumber, PaymentOrder, DocCode, Amount, DatePaid, Tax,
                                                     RoomBoardAmt, PatientName, MemberType, PurgedBy, PurgedOn) VALUES
              ('1009', 'OR400N', 1, NULL, 250, '2024-04-04 00:00:00', 0, 250, 'REYES, MARIA', '1', 'SUPER1',
               '2024-06-01 09:00:00');
        )");
        storedPayment("1002", "OR200N", 1, 100, 0, "2024-04-02 00:00:00");
        storedPayment("1002", "OR300N", 1, 340, 0, "2024-04-03 00:00:00");
        storedPayment("1001", "OR400N", 1, 300, 0, "2024-04-04 00:00:00");
        storedPayment("1002", "OR500N", 1, 100, 0, "2024-04-05 00:00:00");
        db().execute(QStringLiteral("UPDATE Medicare.tbMedPayment SET RoomBoardAmt = Amount"));
    }

    // The summary the OR list gives of a receipt: the amount it was given and the lines it printed.
    struct Summary {
        double amount = -1;
        QStringList lines;
    };
    Summary summaryOf(const QString& orNumber) {
        Summary out;
        frmORList& w = frmORList::instance();
        ScriptedResponder r;
        r.expectModal("frmORList", [&](QDialog&) {
            int row = -1;
            for (int k = 0; k < w.flexMSHORList->rowCount(); ++k)
                if (w.flexMSHORList->item(k, 0) && w.flexMSHORList->item(k, 0)->text() == orNumber) row = k;
            ASSERT_GE(row, 0) << orNumber.toStdString() << " is not on the OR list";
            w.flexMSHORList->setCurrentCell(row, 0);
            r.expectModal("frmView3", [&](QDialog& d) {
                auto& view = static_cast<reportviewer::frmView3&>(d);
                out.amount = view.TotalORAmount();
                report::Report* shown = view.CRViewer1->ReportSource();
                ASSERT_NE(shown, nullptr);
                out.lines = shown->dumpText();
            });
            w.cmdGenerate->click();
        });
        ui::showModal(w);
        EXPECT_TRUE(r.allAnswered());
        return out;
    }
};

// Each receipt's summary prints the amount and what is left as the payment entry and the batch
// entry read them: a receipt used up shows nothing left, one overdrawn by older data shows less than
// nothing, a purged claim's posting stays drawn, and a receipt the payment entry takes from the
// cashier's list is summed at its whole amount rather than refused as unknown.
TEST_F(ORListReceipts, TheSummaryOfAReceiptReadsWhatIsLeftAsThePaymentWindowsDo) {
    struct Case {
        const char* orNumber;
        const char* amount;
        const char* left;
    };
    for (const Case& k : {Case{"OR200N", "500.00", "0.00"}, Case{"OR300N", "200.00", "-140.00"},
                          Case{"OR400N", "1,000.00", "450.00"}, Case{"OR500N", "1,000.00", "900.00"}}) {
        SCOPED_TRACE(k.orNumber);
        const std::optional<store::ReceiptUse> use = store::receiptUse(QString::fromLatin1(k.orNumber));
        ASSERT_TRUE(use);
        EXPECT_EQ(use->amount.format(QStringLiteral("#,##0.00")), k.amount);
        EXPECT_EQ(use->left().format(QStringLiteral("#,##0.00")), k.left);
        // What is left locks the payment entry exactly where the summary shows nothing to post.
        EXPECT_EQ(orLocksEntry(use->left(), QString::fromLatin1(k.orNumber)), use->left() <= Money{});

        const Summary s = summaryOf(QString::fromLatin1(k.orNumber));
        EXPECT_DOUBLE_EQ(s.amount, use->amount.pesos());
        EXPECT_TRUE(s.lines.contains(QStringLiteral("Amount of the OR | %1").arg(QLatin1String(k.amount))))
            << s.lines.join('\n').toStdString();
        EXPECT_TRUE(s.lines.contains(QStringLiteral("Not yet posted | %1").arg(QLatin1String(k.left))))
            << s.lines.join('\n').toStdString();
    }
}

// A posting stored under a number the cashier never booked is not summed against another receipt
// whose number only adds ZURB's "N" to it: the payment windows do not take it for that receipt either.
TEST_F(ORListReceipts, AReceiptIsNeverSummedUnderTheAmountOfAnotherNumber) {
    storedPayment("1002", "OR200", 1, 50, 0, "2024-04-02 00:00:00");
    ASSERT_FALSE(store::receiptUse(QStringLiteral("OR200")));
    frmORList& w = frmORList::instance();
    ScriptedResponder r;
    r.expectModal("frmORList", [&](QDialog&) {
        int row = -1;
        for (int k = 0; k < w.flexMSHORList->rowCount(); ++k)
            if (w.flexMSHORList->item(k, 0) && w.flexMSHORList->item(k, 0)->text() == QLatin1String("OR200")) row = k;
        ASSERT_GE(row, 0);
        w.flexMSHORList->setCurrentCell(row, 0);
        r.expectMessage("OR OR200 is not on the cashier's file: its amount is unknown");
        w.cmdGenerate->click();
    });
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
}

}  // namespace
