// The batch entry of one OR over many claims, and totals of many payments.

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <QtTest/QTest>

#include "PaymentsFixture.h"
#include "payments/frmDoctorListPatient.h"
#include "payments/frmPaymentBatchEntry.h"
#include "payments/payment_store.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "reportviewer/frmView.h"
#include "rights/frmDeletePassword.h"
#include "shared/BillingLookups.h"
#include "support/ClerkReach.h"
#include "support/ClerkSteps.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

using namespace payments;
using payments_test::PaymentsFixture;
using testing_support::ScriptedResponder;
using testing_support::clickIntoBox;
using testing_support::clickShownCell;
using testing_support::doubleClickShownCell;
using testing_support::pressEnabled;
using testing_support::typeIntoShownCell;

namespace {

class BatchEntry : public PaymentsFixture, public testing::Test {
  protected:
    frmPaymentBatchEntry& w = frmPaymentBatchEntry::instance();
    BatchEntry() {
        db().executeScript(R"(
            INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, AdmDate, DcrDate)
              VALUES ('1002', 'H2', 'SANTOS', 'LEA', '2024-03-02 08:00:00', '2024-03-04 10:00:00');
            INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, Amount) VALUES ('1002', 'SS', 500);
        )");
        addUser(db(), "SUPER1", "super1", "8", "A", "S");
    }
    // A box typed over by the clerk, then Enter, where he can type into it.
    [[nodiscard]] static testing::AssertionResult type(QLineEdit* box, const QString& text) {
        return testing_support::typeEnterIntoEnabledBox(*box, text);
    }
    // A box typed over by the clerk, without Enter, where he can type into it.
    [[nodiscard]] static testing::AssertionResult typeOver(QLineEdit* box, const QString& text) {
        return testing_support::typeIntoEnabledBox(*box, text);
    }
    // Confirms an OR as the clerk does.
    [[nodiscard]] testing::AssertionResult confirm(ScriptedResponder& r, const QString& orNumber) {
        r.expectMessage("Pls make sure that the ORNumber and Date of payment are correct", ui::Answer::Yes);
        return type(w.txtPayment, orNumber);
    }
    [[nodiscard]] testing::AssertionResult enterClaim(const QString& idNum, const QString& roomBoard,
                                                      const QString& tax = {}) {
        if (auto typed = type(w.txtSearch, idNum); !typed) return typed;
        if (auto typed = typeOver(w.txtRoomBoard, roomBoard); !typed) return typed;
        return type(w.txtTax, tax);
    }
};

TEST_F(BatchEntry, PostsClaimAfterClaimUnderOneORAndShowsWhatIsLeft) {
    ScriptedResponder r;
    r.expectModal("frmPaymentBatchEntry", [&](QDialog&) {
        EXPECT_FALSE(w.fraPatient->isEnabled());
        ASSERT_TRUE(confirm(r, "OR100"));
        EXPECT_TRUE(w.fraPatient->isEnabled());
        EXPECT_FALSE(w.txtPayment->isEnabled());
        EXPECT_EQ(w.txtORAmount->text(), "10000.00");
        ASSERT_TRUE(enterClaim("1001", "1,500.00", "30"));
        EXPECT_EQ(w.lblPatInfo[0]->text(), " O'BRIEN, ANA REYES");
        EXPECT_EQ(w.txtEntry->text(), "1470.00");
        r.expectMessage("Are you sure?", ui::Answer::Yes, "MESSAGE");
        ASSERT_TRUE(pressEnabled(*w.cmdSave));
        ASSERT_TRUE(enterClaim("1002", "0.10"));
        r.expectMessage("Are you sure?", ui::Answer::Yes, "MESSAGE");
        ASSERT_TRUE(clickIntoBox(*w.txtEntry));
        QTest::keyClick(w.focusWidget(), Qt::Key_Return);  // Enter in the payment box saves
        ASSERT_EQ(w.flexMSHList->rowCount(), 2);
        EXPECT_EQ(w.flexMSHList->item(0, frmPaymentBatchEntry::cStatus)->text(),
                  "Over Paid");  // 1,500.00 of 900.00
        EXPECT_EQ(w.flexMSHList->item(1, frmPaymentBatchEntry::cStatus)->text(), "Under Paid");
        EXPECT_EQ(w.flexMSHList->item(1, frmPaymentBatchEntry::cPatient)->text(), "SANTOS, LEA");
        EXPECT_EQ(w.txtTotalAmount->text(), "1,470.10");
        EXPECT_EQ(w.txtORAmount->text(), "8529.90");
        testing_support::saveScreenshot(w, "frmPaymentBatchEntry");
        // A claim takes one payment of the OR here.
        ASSERT_TRUE(enterClaim("1001", "5"));
        r.expectMessage("OR # already exists.  Please type the correct OR #.");
        ASSERT_TRUE(pressEnabled(*w.cmdSave));
    });
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
    const auto rows =
        db().query("SELECT IDNum, Amount, Tax, RoomBoardAmt FROM Medicare.tbMedPayment ORDER BY rowid");
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_DOUBLE_EQ(rows.at(0, 1).toDouble(), 1470);
    EXPECT_DOUBLE_EQ(rows.at(0, 3).toDouble(), 1500);  // "1,500.00" is 1,500, as shown
    EXPECT_DOUBLE_EQ(rows.at(1, 1).toDouble(), 0.1);
}

// At site ZEK a payment's stored amount holds its tax: the list shows what the cheque brought, the
// claim reads exactly paid, and a payment taken back and saved again stays as it was.
TEST_F(BatchEntry, AtZekAPaymentHoldsItsTaxAndATakenBackOneStaysAsItWas) {
    atSite("ZEK");
    ScriptedResponder r;
    r.expectModal("frmPaymentBatchEntry", [&](QDialog&) {
        ASSERT_TRUE(confirm(r, "OR100"));
        ASSERT_TRUE(enterClaim("1001", "900", "18"));
        EXPECT_EQ(w.txtEntry->text(), "882.00");
        r.expectMessage("Are you sure?", ui::Answer::Yes, "MESSAGE");
        ASSERT_TRUE(pressEnabled(*w.cmdSave));
        ASSERT_EQ(w.flexMSHList->rowCount(), 1);
        EXPECT_EQ(w.flexMSHList->item(0, frmPaymentBatchEntry::cStatus)->text(), "Fully Paid");
        EXPECT_EQ(w.txtORAmount->text(), "9118.00");
        r.expectMessage("Do you want to update this patient?", ui::Answer::Yes, "Message");
        ASSERT_TRUE(doubleClickShownCell(*w.flexMSHList, 0, 1));
        EXPECT_EQ(w.txtEntry->text(), "882.00");
        r.expectMessage("Are you sure?", ui::Answer::Yes, "MESSAGE");
        ASSERT_TRUE(pressEnabled(*w.cmdSave));
        ASSERT_EQ(w.flexMSHList->rowCount(), 1);
        EXPECT_EQ(w.flexMSHList->item(0, frmPaymentBatchEntry::cStatus)->text(), "Fully Paid");
    });
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
    const auto row = db().query("SELECT Amount, Tax FROM Medicare.tbMedPayment");
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_DOUBLE_EQ(row.at(0, 0).toDouble(), 900);
    EXPECT_DOUBLE_EQ(row.at(0, 1).toDouble(), 18);
    EXPECT_DOUBLE_EQ(shared::GetTotalPayments("1001"), 900);
    EXPECT_DOUBLE_EQ(shared::GetORAmountUsed("OR100", {}), 882);
}

TEST_F(BatchEntry, ATakenBackPaymentIsCorrectedInPlaceAndADeletedOneGoes) {
    storedPayment("1001", "OR100", 1, 400, 0, "2024-04-01 00:00:00");
    storedPayment("1001", "OR100", 2, 400, 0, "2024-04-01 00:00:00");
    storedPayment("1002", "OR100", 1, 100, 0, "2024-04-01 00:00:00");
    ScriptedResponder r;
    r.expectModal("frmPaymentBatchEntry", [&](QDialog&) {
        ASSERT_TRUE(confirm(r, "OR100"));
        EXPECT_EQ(w.dtPayment->date(), QDate(2024, 4, 1));
        ASSERT_EQ(w.flexMSHList->rowCount(), 3);
        EXPECT_EQ(w.txtORAmount->text(), "9100.00");
        r.expectMessage("Do you want to update this patient?", ui::Answer::Yes, "Message");
        ASSERT_TRUE(doubleClickShownCell(*w.flexMSHList, 1, 1));
        EXPECT_EQ(w.cmdSave->text(), "Update");
        EXPECT_EQ(w.txtEntry->text(), "400.00");  // the row's amount, not the claim's total
        EXPECT_EQ(w.flexMSHList->rowCount(), 2);
        EXPECT_EQ(w.txtORAmount->text(), "9100.00");  // taken back, it stays drawn until corrected
        ASSERT_TRUE(typeOver(w.txtRoomBoard, "350"));
        ASSERT_TRUE(type(w.txtTax, ""));
        r.expectMessage("Are you sure?", ui::Answer::Yes, "MESSAGE");
        ASSERT_TRUE(pressEnabled(*w.cmdSave));
        EXPECT_EQ(w.cmdSave->text(), "Save");
        ASSERT_EQ(w.flexMSHList->rowCount(), 3);

        ASSERT_TRUE(clickShownCell(*w.flexMSHList, 2, 1));
        payments_test::supervisorDeletes(r);
        ASSERT_TRUE(pressEnabled(*w.cmdDelete));
        EXPECT_EQ(w.flexMSHList->rowCount(), 2);
        EXPECT_EQ(w.txtTotalAmount->text(), "750.00");
    });
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
    const auto rows =
        db().query("SELECT IDNum, PaymentOrder, Amount FROM Medicare.tbMedPayment ORDER BY IDNum, 2");
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_DOUBLE_EQ(rows.at(0, 2).toDouble(), 400);
    EXPECT_EQ(rows.at(1, 1).toInt(), 2);
    EXPECT_DOUBLE_EQ(rows.at(1, 2).toDouble(), 350);
    EXPECT_EQ(auditRows("edit"), 1);
    EXPECT_EQ(auditRows("delete"), 1);
}

// A claim refunded 200.00 of the 200.00 the insurer paid over it: neither the batch's correction
// lowering its payment nor the batch's delete of it may leave the refund standing above what is
// paid, and each stores nothing.
TEST_F(BatchEntry, APaymentTakenBackUnderARefundThatStandsIsRefused) {
    storedPayment("1001", "OR100", 1, 1100, 0, "2024-04-01 00:00:00");
    db().execute("UPDATE Medicare.tbMedPatient SET isRefunded = 1, TotalRefunded = 200, RefundDate = "
                 "'2024-04-05 00:00:00', VoucherNum = 'PCV-1' WHERE IDNum = '1001'");
    const char* const refusal =
        "The claim stands refunded 200.00, and after this change the insurer would have paid only 0.00 over";
    const std::function<void(ScriptedResponder&)> steps[] = {
        [&](ScriptedResponder& r) {  // a correction to 500.00
            r.expectMessage("Do you want to update this patient?", ui::Answer::Yes, "Message");
            ASSERT_TRUE(doubleClickShownCell(*w.flexMSHList, 0, 1));
            ASSERT_TRUE(typeOver(w.txtRoomBoard, "500"));
            ASSERT_TRUE(type(w.txtTax, ""));
            r.expectMessage("Are you sure?", ui::Answer::Yes, "MESSAGE");
            r.expectMessage(refusal);
            ASSERT_TRUE(pressEnabled(*w.cmdSave));
        },
        [&](ScriptedResponder& r) {  // the delete
            payments_test::supervisorDeletes(r);
            r.expectMessage(refusal);
            ASSERT_TRUE(pressEnabled(*w.cmdDelete));
        },
    };
    for (const auto& step : steps) {
        ScriptedResponder r;
        r.expectModal("frmPaymentBatchEntry", [&](QDialog&) {
            ASSERT_TRUE(confirm(r, "OR100"));
            ASSERT_EQ(w.flexMSHList->rowCount(), 1);
            ASSERT_TRUE(clickShownCell(*w.flexMSHList, 0, 1));
            step(r);
        });
        ui::showModal(w);
        EXPECT_TRUE(r.allAnswered());
        EXPECT_EQ(db().query("SELECT ORNumber || '|' || printf('%.2f', Amount) FROM Medicare.tbMedPayment")
                      .at(0, 0)
                      .toText(),
                  "OR100|1100.00");
        EXPECT_EQ(auditRows("edit") + auditRows("delete"), 0);
    }
}

// "View Doctor" opens the doctors' window under the batch's OR and day: a doctor paid under another
// receipt keeps that payment, and the clerk is told whose, where and how much.
TEST_F(BatchEntry, ViewDoctorDoesNotWriteOverADoctorPaidUnderAnotherReceipt) {
    db().execute("UPDATE Medicare.tbMedDoctors SET OrNumber = 'OR200', Payment = 1000, DatePaid = "
                 "'2024-03-20 00:00:00' WHERE IDNum = '1001' AND DocCode = 'D1'");
    ScriptedResponder r;
    r.expectModal("frmPaymentBatchEntry", [&](QDialog&) {
        ASSERT_TRUE(confirm(r, "OR100"));
        ASSERT_TRUE(type(w.txtSearch, "1001"));
        ASSERT_TRUE(w.cmdDoc->isEnabled());
        r.expectModal("frmDoctorListPatient", [&](QDialog& dlg) {
            auto& d = static_cast<frmDoctorListPatient&>(dlg);
            ASSERT_TRUE(pressEnabled(*d.cmdAddPayment));
            ASSERT_TRUE(typeIntoShownCell(*d.gridDoctors, 0, frmDoctorListPatient::cPayment, "500"));
            r.expectMessage("stands paid 1,000.00 under OR OR200 on 03/20/2024");
            ASSERT_TRUE(pressEnabled(*d.cmdSave));
            EXPECT_TRUE(pressEnabled(*d.cmdCancel));
        });
        ASSERT_TRUE(pressEnabled(*w.cmdDoc));
    });
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(db().query("SELECT OrNumber || '|' || printf('%.2f', Payment) FROM Medicare.tbMedDoctors "
                         "WHERE IDNum = '1001' AND DocCode = 'D1'")
                  .at(0, 0)
                  .toText(),
              "OR200|1000.00");
}

// The clerk's own delete of a row is his: a post after it goes through, whether he had typed
// the claim before the delete (a payment of another OR) or types it after.
TEST_F(BatchEntry, AClerksOwnDeleteLeavesHisNextPostOfThatClaimToGoThrough) {
    for (const bool typedFirst : {true, false}) {
        SCOPED_TRACE(typedFirst ? "claim typed before the delete" : "claim typed after the delete");
        db().execute("DELETE FROM Medicare.tbMedPayment");
        storedPayment("1001", "OR100", 1, 400, 0, "2024-04-01 00:00:00");
        storedPayment("1002", "OR100", 1, 100, 0, "2024-04-01 00:00:00");
        ScriptedResponder r;
        r.expectModal("frmPaymentBatchEntry", [&](QDialog&) {
            ASSERT_TRUE(confirm(r, "OR100"));
            ASSERT_EQ(w.flexMSHList->rowCount(), 2);
            if (typedFirst) {
                ASSERT_TRUE(type(w.txtSearch, "1001"));
            }
            int row = 0;
            while (row < w.flexMSHList->rowCount() &&
                   w.flexMSHList->item(row, frmPaymentBatchEntry::cAdmNum)->text().trimmed() != "1001")
                ++row;
            ASSERT_LT(row, w.flexMSHList->rowCount());
            ASSERT_TRUE(clickShownCell(*w.flexMSHList, row, 1));
            payments_test::supervisorDeletes(r);
            ASSERT_TRUE(pressEnabled(*w.cmdDelete));
            ASSERT_EQ(w.flexMSHList->rowCount(), 1);
            if (typedFirst) {
                ASSERT_TRUE(typeOver(w.txtRoomBoard, "300"));
                ASSERT_TRUE(type(w.txtTax, ""));
            } else {
                ASSERT_TRUE(enterClaim("1001", "300"));
            }
            r.expectMessage("Are you sure?", ui::Answer::Yes, "MESSAGE");
            ASSERT_TRUE(pressEnabled(*w.cmdSave));
            EXPECT_EQ(w.flexMSHList->rowCount(), 2);
        });
        ui::showModal(w);
        EXPECT_TRUE(r.allAnswered());
        const auto rows = db().query("SELECT Amount FROM Medicare.tbMedPayment WHERE IDNum = '1001'");
        ASSERT_EQ(rows.recordCount(), 1);
        EXPECT_DOUBLE_EQ(rows.at(0, 0).toDouble(), 300);
    }
}

// What is left of the receipt is what everything stored against it leaves, the doctors' fees paid
// under it too: OR200 (500.00) drawn 500.00 by 1002 and 200.00 by a doctor has less than nothing
// left, and the save refuses as for nothing left.
TEST_F(BatchEntry, WhatIsLeftIsTheReceiptLessEverythingDrawnAndTheSaveReadsIt) {
    storedPayment("1002", "OR200", 1, 500, 0, "2024-04-01 00:00:00");
    db().execute("UPDATE Medicare.tbMedDoctors SET Payment = 200, OrNumber = 'OR200' WHERE DocCode = 'D1'");
    ScriptedResponder r;
    r.expectModal("frmPaymentBatchEntry", [&](QDialog&) {
        ASSERT_TRUE(confirm(r, "OR200"));
        ASSERT_EQ(w.flexMSHList->rowCount(), 1);
        EXPECT_EQ(w.txtORAmount->text(), "-200.00");
        ASSERT_TRUE(enterClaim("1001", "100"));
        r.expectMessage("You have already reached the maximum OR Amount!");
        ASSERT_TRUE(pressEnabled(*w.cmdSave));
        EXPECT_EQ(w.txtORAmount->text(), "-200.00");
    });
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(db().query("SELECT count(*) FROM Medicare.tbMedPayment").at(0, 0).toInt(), 1);
}

// The payment box as a clerk types it: "3000", Tab, "5" leaves 3000 and moves on; a paste of
// letters is refused as typed letters are.
TEST_F(BatchEntry, TabLeavesThePaymentBoxAndAPasteOfLettersIsRefused) {
    ScriptedResponder r;
    r.expectModal("frmPaymentBatchEntry", [&](QDialog&) {
        ASSERT_TRUE(confirm(r, "OR100"));
        ASSERT_TRUE(type(w.txtSearch, "1001"));
        ASSERT_TRUE(typeOver(w.txtEntry, ""));
        ASSERT_TRUE(clickIntoBox(*w.txtEntry));
        for (const char c : {'3', '0', '0', '0'}) QTest::keyClick(w.focusWidget(), c);
        QTest::keyClick(w.focusWidget(), Qt::Key_Tab);
        QTest::keyClick(w.focusWidget(), '5');
        EXPECT_EQ(w.txtEntry->text(), "3000");
        EXPECT_NE(w.focusWidget(), w.txtEntry);
        for (const char* pasted : {"12abc", "10.005"}) {
            QApplication::clipboard()->setText(QString::fromLatin1(pasted));
            ASSERT_TRUE(clickIntoBox(*w.txtEntry));
            QTest::keyClick(w.txtEntry, Qt::Key_Home);
            QTest::keyClick(w.txtEntry, Qt::Key_End, Qt::ShiftModifier);
            QTest::keyClick(w.txtEntry, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(w.txtEntry->text(), "3000") << pasted;
        }
    });
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(db().query("SELECT count(*) FROM Medicare.tbMedPayment").at(0, 0).toInt(), 0);
}

// The payment box reached by Tab from the tax box, holding the 100.00 worked out from 100 of room
// and board: "300" typed takes its place.
TEST_F(BatchEntry, WhatIsTypedIntoThePaymentBoxReachedByTabTakesItsPlace) {
    ScriptedResponder r;
    r.expectModal("frmPaymentBatchEntry", [&](QDialog&) {
        ASSERT_TRUE(confirm(r, "OR100"));
        ASSERT_TRUE(enterClaim("1001", "100"));
        ASSERT_EQ(w.txtEntry->text(), "100.00");
        ASSERT_TRUE(clickIntoBox(*w.txtTax));
        QTest::keyClick(w.txtTax, Qt::Key_Tab);
        ASSERT_EQ(w.focusWidget(), w.txtEntry);
        QTest::keyClicks(w.focusWidget(), "300");
        EXPECT_EQ(w.txtEntry->text(), "300");
    });
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
}

// The program's own checks come before any supervisor signs in: none is asked for here.
TEST_F(BatchEntry, AnUnknownORAndAClaimNotOnFileArePostedNothing) {
    context().settings.isAllowUserVerification = true;
    ScriptedResponder r;
    r.expectModal("frmPaymentBatchEntry", [&](QDialog&) {
        r.expectMessage("OR Number does not exists!");
        ASSERT_TRUE(type(w.txtPayment, "OR999"));
        EXPECT_FALSE(w.fraPatient->isEnabled());
        ASSERT_TRUE(confirm(r, "OR200"));
        r.expectModal("frmListPatients", nullptr);
        ASSERT_TRUE(type(w.txtSearch, "NOSUCH"));
        ASSERT_TRUE(typeOver(w.txtEntry, "100"));
        r.expectMessage("is not on file");
        ASSERT_TRUE(pressEnabled(*w.cmdSave));
        ASSERT_TRUE(typeOver(w.txtEntry, "0"));
        r.expectMessage("Please insert payment amount!");
        ASSERT_TRUE(pressEnabled(*w.cmdSave));
        // Deleting with no payment chosen is refused before anyone signs in.
        ASSERT_EQ(w.flexMSHList->currentRow(), -1);
        r.expectMessage("No payments to be deleted!");
        ASSERT_TRUE(pressEnabled(*w.cmdDelete));
    });
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(db().query("SELECT count(*) FROM Medicare.tbMedPayment").at(0, 0).toInt(), 0);
}

// The batch entry's payment box typed over after its split is refused with the difference named;
// the next admission number typed opens with empty boxes, not the claim's before.
TEST_F(BatchEntry, APaymentTypedOverAfterItsSplitIsRefusedAndTheNextClaimOpensEmpty) {
    ScriptedResponder r;
    r.expectModal("frmPaymentBatchEntry", [&](QDialog&) {
        ASSERT_TRUE(confirm(r, "OR100"));
        ASSERT_TRUE(enterClaim("1001", "5000"));
        EXPECT_EQ(w.txtEntry->text(), "5000.00");
        ASSERT_TRUE(typeOver(w.txtEntry, "3100"));
        r.expectMessage("The payment of 3,100.00 is not what its split comes to: 5,000.00 less the tax of "
                        "0.00 is 5,000.00, 1,900.00 above the payment.");
        ASSERT_TRUE(pressEnabled(*w.cmdSave));
        EXPECT_EQ(w.flexMSHList->rowCount(), 0);
        ASSERT_TRUE(type(w.txtSearch, "1002"));
        for (const QLineEdit* box : {w.txtRoomBoard, w.txtDrugs, w.txtOthers, w.txtORAmt, w.txtTax, w.txtEntry})
            EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
    });
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(db().query("SELECT count(*) FROM Medicare.tbMedPayment").at(0, 0).toInt(), 0);
}

// Ten thousand payments of awkward amounts under one OR add up to the centavo in the claim's
// total, the OR's list and what is used of the OR.
TEST_F(BatchEntry, TenThousandPaymentsAddUpExactlyEverywhere) {
    db().executeScript(R"(
        WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 10000)
        INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, DatePaid)
        SELECT '1001', 'OR100', k, CASE k % 3 WHEN 0 THEN 0.10 WHEN 1 THEN 0.20 ELSE 1234.57 END, 0,
               '2024-04-01 00:00:00' FROM n;
    )");
    const QString expected = "4115821.91";  // 3,333 x 0.10 + 3,334 x 0.20 + 3,333 x 1,234.57
    EXPECT_EQ(Money::fromPesos(shared::GetTotalPayments("1001")).plain(), expected);
    EXPECT_EQ(Money::fromPesos(shared::GetORAmountUsed("OR100", "")).plain(), expected);
    const db::Recordset list = store::orPaymentList("OR100", QDate(2024, 4, 1));
    Money listed;
    for (int r = 0; r < list.recordCount(); ++r) listed += Money::fromCentavos(list.at(r, 9).toInt());
    EXPECT_EQ(listed.plain(), expected);
    EXPECT_EQ(list.at(0, 7).toText(), "Over Paid");

    // The payment summary of the period prints the same total for the OR (the register of all
    // 10,000 rows takes the report engine too long to lay out for a unit test).
    QTemporaryDir program;
    QFile::link(QStringLiteral(MEDICARE_REPORTS_DIR),
                QDir(program.path()).filePath(QStringLiteral("Reports")));
    context().programFolder = program.path();
    auto& view = reportviewer::frmView::instance();
    view.setWhatReport(33);
    view.setStartDate("04/01/2024");
    view.setEndDate("04/01/2024");
    ScriptedResponder r;
    r.expectModal("frmView", [&](QDialog&) {
        report::Report* shown = view.CRViewer1->ReportSource();
        ASSERT_NE(shown, nullptr);
        const QStringList lines = shown->dumpText();
        const QStringList rows = lines.filter(QStringLiteral("OR100 |"));
        ASSERT_EQ(rows.size(), 1);
        EXPECT_TRUE(rows.first().contains("4,115,821.91")) << rows.first().toStdString();
    });
    ui::showModal(view);
    EXPECT_TRUE(r.allAnswered());
}

}  // namespace

// A payment another clerk changed since the receipt's list was read (corrected, or deleted and
// posted again under the same order) is neither updated nor deleted from the list's row: picked
// after the change, the row is refused in the changed-claim words and the list read afresh; changed
// after the pick (while the clerk types the correction, or the supervisor signs in), the write
// itself refuses. Either way the other clerk's payment stays as he stored it.
TEST_F(BatchEntry, AnUpdateOrDeleteFromARowAnotherClerkChangedSinceStoresNothing) {
    const auto other = db::Connection::open(folder());
    const char* const changes[] = {
        "UPDATE Medicare.tbMedPayment SET Amount = 800 WHERE IDNum = '1001'",
        "DELETE FROM Medicare.tbMedPayment WHERE IDNum = '1001'; INSERT INTO Medicare.tbMedPayment (IDNum, "
        "ORNumber, PaymentOrder, Amount, Tax, DatePaid) VALUES ('1001', 'OR100', 1, 750, 0, "
        "'2024-04-01 00:00:00')",
    };
    const auto payment = [&] {
        return db()
            .query("SELECT Amount FROM Medicare.tbMedPayment WHERE IDNum = '1001'")
            .at(0, 0)
            .toDouble();
    };
    for (const char* change : changes) {
        for (const bool del : {false, true}) {
            for (const bool afterPick : {false, true}) {
                SCOPED_TRACE(std::string(change).substr(0, 30) + (del ? ", delete" : ", update") +
                             (afterPick ? ", changed after the pick" : ", changed before the pick"));
                db().execute("DELETE FROM Medicare.tbMedPayment");
                db().execute("DELETE FROM Medicare.tbMedPaymentAudit");
                storedPayment("1001", "OR100", 1, 400, 0, "2024-04-01 00:00:00");
                storedPayment("1002", "OR100", 1, 100, 0, "2024-04-01 00:00:00");
                const auto otherClerk = [&] { other->executeScript(QString::fromLatin1(change)); };
                double stored = 0;
                ScriptedResponder r;
                r.expectModal("frmPaymentBatchEntry", [&](QDialog&) {
                    ASSERT_TRUE(confirm(r, "OR100"));
                    ASSERT_EQ(w.flexMSHList->rowCount(), 2);
                    ASSERT_EQ(w.flexMSHList->item(0, frmPaymentBatchEntry::cAdmNum)->text().trimmed(),
                              "1001");
                    if (!afterPick) otherClerk();
                    ASSERT_TRUE(clickShownCell(*w.flexMSHList, 0, frmPaymentBatchEntry::cPatient));
                    if (!afterPick) {
                        if (del) {
                            r.expectMessage(db::claimChangedWords());
                            ASSERT_TRUE(pressEnabled(*w.cmdDelete));
                        } else {
                            r.expectMessage("Do you want to update this patient?", ui::Answer::Yes,
                                            "Message");
                            r.expectMessage(db::claimChangedWords());
                            ASSERT_TRUE(doubleClickShownCell(*w.flexMSHList, 0, frmPaymentBatchEntry::cPatient));
                            EXPECT_NE(w.cmdSave->text(), "Update");
                        }
                    } else if (del) {
                        payments_test::supervisorDeletes(r, otherClerk);
                        r.expectMessage(db::claimChangedWords());
                        ASSERT_TRUE(pressEnabled(*w.cmdDelete));
                    } else {
                        r.expectMessage("Do you want to update this patient?", ui::Answer::Yes, "Message");
                        ASSERT_TRUE(doubleClickShownCell(*w.flexMSHList, 0, frmPaymentBatchEntry::cPatient));
                        ASSERT_EQ(w.cmdSave->text(), "Update");
                        EXPECT_EQ(w.txtEntry->text(), "400.00");
                        otherClerk();
                        ASSERT_TRUE(typeOver(w.txtRoomBoard, "350"));
                        ASSERT_TRUE(type(w.txtTax, ""));
                        r.expectMessage("Are you sure?", ui::Answer::Yes, "MESSAGE");
                        r.expectMessage(db::claimChangedWords());
                        ASSERT_TRUE(pressEnabled(*w.cmdSave));
                    }
                    stored = payment();
                    if (!afterPick) {
                        // The list read afresh shows the other clerk's payment.
                        ASSERT_EQ(w.flexMSHList->rowCount(), 2);
                        for (int row = 0; row < 2; ++row) {
                            if (w.flexMSHList->item(row, frmPaymentBatchEntry::cAdmNum)->text().trimmed() !=
                                "1001")
                                continue;
                            EXPECT_EQ(w.flexMSHList->item(row, frmPaymentBatchEntry::cCentavos)
                                          ->text()
                                          .toLongLong(),
                                      std::llround(stored * 100));
                        }
                    }
                });
                ui::showModal(w);
                EXPECT_TRUE(r.allAnswered());
                EXPECT_NE(stored, 400);
                EXPECT_EQ(payment(), stored);
                EXPECT_EQ(auditRows("edit") + auditRows("delete"), 0);
            }
        }
    }
}
