// The payment windows as the main window reaches them.

#include <QTreeWidget>

#include "MainWindowFixture.h"
#include "payments/frmPaymentList.h"
#include "support/Screenshot.h"

using testing_support::ScriptedResponder;

TEST_F(MainWindowTest, PaymentEntryOpensThePaymentListOfThePostedClaim) {
    search(4, "");
    int row = -1;
    // Passes over direct filers, whose numbers end in D, and stops at the first other claim; if
    // only the third row qualifies, row becomes 2.
    for (int r = 0; r < w().listModel(4).resultRows() && row < 0; ++r)
        if (!text(4, r, 4).endsWith('D')) row = r;
    ASSERT_GE(row, 0);
    pick(4, row);
    const QString idNum = text(4, row, 4).trimmed();
    // Counted from the table before the window opens, so the check follows whatever the demo data
    // holds.
    const int payments =
        db().query("SELECT count(*) FROM Medicare.tbMedPayment WHERE IDNum = ?", {idNum}).at(0, 0).toInt();
    ScriptedResponder r;
    // Set up before the menu click, since the modal window is answered while that click is still
    // running.
    r.expectModal("frmPaymentList", [&](QDialog& d) {
        auto& list = static_cast<payments::frmPaymentList&>(d);
        EXPECT_EQ(list.IdNum(), idNum);
        EXPECT_EQ(list.lvPayment->topLevelItemCount(), payments);
        testing_support::saveScreenshot(list, "frmPaymentList-demo");
    });
    w().mnuPaymentEntry_Click();
    EXPECT_TRUE(r.allAnswered());
}

TEST_F(MainWindowTest, BatchPaymentEntryOpensTheBatchWindow) {
    ScriptedResponder r;
    // No callback, so only the window's opening is checked.
    r.expectModal("frmPaymentBatchEntry", nullptr);
    w().mnuBatchPayment_Click();
    EXPECT_TRUE(r.allAnswered());
}
