// The payment windows as a clerk meets them: a filled amount box reached by Tab and typed over, and
// the day a doctor's payment of older data is given at the upgrade.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <map>

#include <QtTest/QTest>

#include "PaymentsFixture.h"
#include "payments/frmPayment.h"
#include "payments/frmPaymentBatchEntry.h"
#include "payments/payment_store.h"
#include "shared/Money.h"
#include "support/ClerkSteps.h"
#include "support/OlderSchema.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

using namespace payments;

namespace rv101b {

// A clerk who goes on: Yes to every question but the one that would move the day's other payments
// to the receipt; a modal window is driven by the script given for its name, else closed.
class Clerk : public ui::Responder {
  public:
    Clerk() : scope_(*this) {}
    std::map<QString, std::function<void(QDialog&)>> scripts;
    QStringList said;
    ui::Answer message(const ui::MessageRequest& request) override {
        said << request.text;
        return request.text.contains(QLatin1String("update all payments with date")) ? ui::Answer::No
                                                                                     : ui::Answer::Yes;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog& dialog) override {
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        QApplication::processEvents();
        const auto script = scripts.find(dialog.objectName());
        if (script != scripts.end()) script->second(dialog);
        if (dialog.isVisible()) dialog.hide();
        return dialog.result();
    }

  private:
    ui::ResponderScope scope_;
};

void typeEnter(QLineEdit* box, const QString& text) {
    testing_support::typeOver(*box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// Tab from the box before it into a filled amount box, as a clerk goes from box to box, then a new
// amount typed: Tab selects what the box holds, and what is typed takes its place, as in every other
// window. Single entry, the split auto-allocated (drugs 400.00, payment 882.00): ".5" typed into
// drugs, "500" into the payment box.
TEST(Rv101bTab, SingleEntryTypedOverAFilledBoxReachedByTab) {
    struct Case {
        const char* box;
        const char* typed;
    };
    for (const Case c : {Case{"txtDrugs", ".5"}, Case{"txtEntry", "500"}}) {
        SCOPED_TRACE(c.box);
        payments_test::PaymentsFixture h;
        Clerk clerk;
        frmPayment& w = frmPayment::instance();
        w.setEntryMode(1);
        w.setIdNum("1001");
        w.setORNumber({});
        w.setPayment(0);
        w.setPaymentOrder({});
        w.setDatePaid(QDate(2024, 4, 5));
        QString before, after;
        QWidget* reached = nullptr;
        QLineEdit* target = nullptr;
        clerk.scripts["frmPayment"] = [&](QDialog&) {
            typeEnter(w.txtPayment, "OR100");
            w.cmdAutoAllocate->click();
            target = QString::fromLatin1(c.box) == "txtDrugs" ? w.txtDrugs : w.txtEntry;
            QLineEdit* from = target == w.txtDrugs ? w.txtRoomBoard : w.txtTax;
            before = target->text();
            from->setFocus();
            QTest::keyClick(from, Qt::Key_Tab);
            reached = w.focusWidget();
            QTest::keyClicks(w.focusWidget(), QString::fromLatin1(c.typed));
            after = target->text();
            w.cmdCancel->click();
        };
        ui::showModal(w);
        ASSERT_EQ(reached, target) << "Tab did not reach the box";
        EXPECT_EQ(after, QString::fromLatin1(c.typed)) << "box held " << before.toStdString() << ", now "
                                                       << after.toStdString();
    }
}

// The batch entry's payment box reached by Tab from the tax box, holding the 100.00 worked out from
// 100 of room and board: "300" typed takes its place.
TEST(Rv101bTab, BatchPaymentBoxTypedOverWhenReachedByTab) {
    payments_test::PaymentsFixture h;
    Clerk clerk;
    frmPaymentBatchEntry& b = frmPaymentBatchEntry::instance();
    b.show();
    QApplication::processEvents();
    typeEnter(b.txtPayment, "OR100");
    typeEnter(b.txtSearch, "1001");
    typeEnter(b.txtRoomBoard, "100");
    ASSERT_EQ(b.txtEntry->text(), "100.00");
    b.txtTax->setFocus();
    QTest::keyClick(b.txtTax, Qt::Key_Tab);
    QWidget* reached = b.focusWidget();
    QTest::keyClicks(reached, "300");
    const QString after = b.txtEntry->text();
    b.hide();
    ASSERT_EQ(reached, b.txtEntry);
    EXPECT_EQ(after, "300");
}

// A doctor's payment an older release stored without its day, under a receipt the payment windows
// take from the cashier's bill lines (YEV banks the insurer's cheques together: OR300, 800.00, on
// the bill lines of 04/02 only) and on which no hospital payment was posted. The receipt counts it
// as drawn; the upgrade gives it the day the receipt was booked, so that the day's and the year's
// summaries count it too.
TEST(Rv101bReceipt, UpgradeDatesADoctorsPaymentOnAReceiptTheEntriesTakeFromTheBillLines) {
    payments_test::PaymentsFixture h;
    h.atSite(QStringLiteral("YEV"));
    h.db().executeScript(R"(
        INSERT INTO Billing.tbBillOPDailyOut (IDNum, TransDate, RefNum, RevenueID, Amount) VALUES
          ('PHIC', '2024-04-02 10:00:00', 'OR300', 'CP', 800);
        UPDATE Medicare.tbMedDoctors SET Payment = 150, OrNumber = 'OR300', DatePaid = NULL WHERE IDNum = '1001' AND DocCode = 'D2';
    )");
    testing_support::runUpgradeStep(h.db(), QStringLiteral("Billing"), 882);
    const std::optional<store::ReceiptUse> use = store::receiptUse("OR300");
    ASSERT_TRUE(use) << "the entries take OR300";
    EXPECT_EQ(use->drawn, Money::fromPesos(150));
    const QString day = h.db()
                            .query("SELECT ifnull(substr(DatePaid, 1, 10), '') FROM Medicare.tbMedDoctors "
                                   "WHERE IDNum = '1001' AND DocCode = 'D2'")
                            .at(0, 0)
                            .toText();
    EXPECT_EQ(day, "2024-04-02");
}

}  // namespace rv101b
