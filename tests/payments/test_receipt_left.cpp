// What is left of a receipt, driven as a clerk drives the payment windows: the batch entry, the
// single entry, the doctors' window and the receipt picker must read one receipt alike, and a save
// must write only the claim on screen.

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <map>

#include <QtTest/QTest>

#include "ReceiptClerk.h"
#include "payments/frmDoctorListPatient.h"
#include "payments/frmPayment.h"
#include "payments/frmPaymentBatchEntry.h"
#include "payments/frmSearchOR.h"
#include "payments/payment_store.h"
#include "shared/Money.h"
#include "support/ClerkSteps.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

using namespace payments;

namespace receipt_left {

using receipt_test::batchOn;
using receipt_test::Clerk;
using receipt_test::typeEnter;
using testing_support::doubleClickShownCell;
using testing_support::pickDayInEnabledPicker;
using testing_support::pressEnabled;
using testing_support::typeIntoEnabledBox;
using testing_support::typeIntoShownCell;

// The receipts' hospital, with what these tests read of it.
struct Hospital : receipt_test::Hospital {
    using receipt_test::Hospital::Hospital;
    QString today() const { return QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(" 00:00:00"); }
    QStringList payments(const QString& idNum) {
        const db::Recordset rs = db().query(
            "SELECT ORNumber, PaymentOrder, printf('%.2f', Amount), printf('%.2f', ifnull(RoomBoardAmt, 0)) "
            "FROM Medicare.tbMedPayment WHERE IDNum = ? ORDER BY rowid",
            {idNum});
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r)
            out << QStringLiteral("%1/%2 %3 (room %4)")
                       .arg(rs.at(r, 0).toText(), rs.at(r, 1).toText(), rs.at(r, 2).toText(), rs.at(r, 3).toText());
        return out;
    }
};

// A payment taken back for correction in the batch entry, then another claim looked up with "No
// Deductions" ticked. OR200: 1002 paid 350.00 (used up with 1001's doctor); 1002 taken back, 1001
// looked up with "No Deductions", 100.00 typed and saved. The look-up leaves the correction as a
// plain look-up does: 1002's 350.00 stays stored and listed, and the save either posts 1001's
// 100.00 or refuses it with words (the receipt is used up) -- never 1001's figures over 1002's.
TEST(ReceiptLeft, BatchNoDeductionsLookUpSavesTheOtherClaimsFiguresOverThePaymentTakenBack) {
    Hospital h{QStringLiteral("DEMO")};
    h.storedPayment("1002", "OR200", 1, 350, 0, h.today());
    Clerk clerk;
    frmPaymentBatchEntry& b = batchOn("OR200");
    ASSERT_EQ(b.flexMSHList->rowCount(), 1);
    EXPECT_EQ(b.txtORAmount->text(), "0.00");
    ASSERT_TRUE(doubleClickShownCell(*b.flexMSHList, 0, frmPaymentBatchEntry::cAdmNum));
    ASSERT_EQ(b.cmdSave->text(), "Update");
    ASSERT_TRUE(typeIntoEnabledBox(*b.txtSearch, "1001"));
    // "No Deductions": the patient looked up in the hospital's records
    ASSERT_TRUE(pressEnabled(*b.chkRefunded));
    EXPECT_TRUE(b.lblPatInfo[0]->text().contains("O'BRIEN")) << b.lblPatInfo[0]->text().toStdString();
    EXPECT_EQ(b.cmdSave->text(), "&Save") << "the window still corrects the payment taken back from 1002";
    EXPECT_EQ(b.flexMSHList->rowCount(), 1) << "1002's payment, still stored, is not listed";
    ASSERT_TRUE(typeEnter(b.txtRoomBoard, "100"));
    EXPECT_EQ(b.txtEntry->text(), "100.00");
    ASSERT_TRUE(pressEnabled(*b.cmdSave));
    EXPECT_TRUE(pressEnabled(*b.cmdCancel));
    EXPECT_EQ(h.payments("1002"), QStringList{"OR200/1 350.00 (room 0.00)"}) << clerk.said.join(" | ").toStdString();
    EXPECT_TRUE(h.payments("1001").isEmpty() || clerk.heard("maximum OR Amount"))
        << h.payments("1001").join(", ").toStdString();
}

// A payment typed over a part of its split (OR200: 1003's 300.00 with 100.00 of room and board):
// the batch entry refuses it now and stores nothing. One an older release stored so, opened for
// correction from the claim's payment list (its row, Edit): the payment box shows the stored 300.00
// (not the split's 100.00), "OR Amount" the 50.00 the batch entry reads, and Save pressed without a
// change keeps 300.00.
TEST(ReceiptLeft, APaymentTypedOverItsSplitIsRefusedAndAnOlderOneIsReadAndSavedUntouchedAsStored) {
    Hospital h{QStringLiteral("DEMO")};
    Clerk clerk;
    frmPaymentBatchEntry& b = batchOn("OR200");
    EXPECT_EQ(b.txtORAmount->text(), "350.00");
    ASSERT_TRUE(typeEnter(b.txtSearch, "1003"));
    ASSERT_TRUE(typeEnter(b.txtRoomBoard, "100"));
    // The payment box emptied, then typed (its key filter refuses a digit typed over a selected
    // amount that has two decimals).
    ASSERT_TRUE(typeIntoEnabledBox(*b.txtEntry, ""));
    QTest::keyClicks(b.txtEntry, "300");
    ASSERT_EQ(b.txtEntry->text(), "300");
    ASSERT_TRUE(pressEnabled(*b.cmdSave));
    EXPECT_TRUE(clerk.heard("is not what its split comes to")) << clerk.said.join(" | ").toStdString();
    EXPECT_TRUE(h.payments("1003").isEmpty());
    EXPECT_TRUE(pressEnabled(*b.cmdCancel));

    h.db().execute(
        "INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, RoomBoardAmt, DatePaid) "
        "VALUES ('1003', 'OR200', 1, 300, 0, 100, ?)",
        {h.today()});
    frmPaymentBatchEntry& again = batchOn("OR200");
    const QString batchLeft = again.txtORAmount->text();
    EXPECT_EQ(batchLeft, "50.00");
    EXPECT_TRUE(pressEnabled(*again.cmdCancel));

    frmPayment& w = frmPayment::instance();
    QString shownPayment, shownLeft;
    clerk.scripts["frmPaymentList"] = receipt_test::editFromList(0);
    clerk.scripts["frmPayment"] = [&](QDialog&) {
        shownPayment = w.txtEntry->text();
        shownLeft = w.txtORAmount->text();
        EXPECT_TRUE(pressEnabled(*w.cmdSave));  // nothing changed
    };
    ui::showModal(receipt_test::paymentListOf("1003"));
    EXPECT_EQ(shownPayment, "300.00");
    EXPECT_EQ(shownLeft, batchLeft) << "single entry: " << shownLeft.toStdString();
    EXPECT_EQ(h.payments("1003"), QStringList{"OR200/1 300.00 (room 100.00)"});
}


// The doctors paid through the batch entry's "View Doctor" draw on its receipt: "OR Amount" is read
// again when the doctors' window closes. OR200 (350.00 left, 1001's first doctor paid 150.00), 1001
// looked up, its second doctor paid 100.00 under OR200: 250.00 left, as the single entry reads it.
TEST(ReceiptLeft, BatchOrAmountIsReadAgainAfterTheDoctorsWindowDrewOnTheReceipt) {
    Hospital h{QStringLiteral("DEMO")};
    Clerk clerk;
    frmPaymentBatchEntry& b = batchOn("OR200");
    ASSERT_TRUE(typeEnter(b.txtSearch, "1001"));
    ASSERT_EQ(b.txtORAmount->text(), "350.00");
    frmDoctorListPatient& d = frmDoctorListPatient::instance();
    clerk.scripts["frmDoctorListPatient"] = [&](QDialog&) {
        ASSERT_TRUE(pressEnabled(*d.cmdAddPayment));
        int row = -1;
        for (int r = 0; r < d.gridDoctors->rowCount(); ++r)
            if (d.gridDoctors->item(r, frmDoctorListPatient::cDoctorID)->text().trimmed() == "D2") row = r;
        ASSERT_GE(row, 0);
        ASSERT_TRUE(typeIntoShownCell(*d.gridDoctors, row, frmDoctorListPatient::cPayment, "100"));
        ASSERT_TRUE(pressEnabled(*d.cmdSave));
        EXPECT_TRUE(pressEnabled(*d.cmdCancel));
    };
    ASSERT_TRUE(pressEnabled(*b.cmdDoc));
    ASSERT_EQ(h.db()
                  .query("SELECT printf('%.2f', Payment) FROM Medicare.tbMedDoctors WHERE IDNum = '1001' AND "
                         "DocCode = 'D2' AND OrNumber = 'OR200'")
                  .at(0, 0)
                  .toText(),
              "100.00")
        << clerk.said.join(" | ").toStdString();
    const std::optional<store::ReceiptUse> use = store::receiptUse("OR200");
    ASSERT_TRUE(use);
    EXPECT_EQ(use->left(), Money::fromPesos(250));
    EXPECT_EQ(b.txtORAmount->text(), "250.00");
    EXPECT_TRUE(pressEnabled(*b.cmdCancel));
}


// At YEV a receipt the picker lists (the cashier's bill lines) but not among the banked lump sums
// (OR300: 800.00 on the cashier's bill lines): the single entry and the batch entry both take it,
// with 800.00 left.
TEST(ReceiptLeft, YevBatchEntryTakesAReceiptTheSingleEntryTakes) {
    Hospital h{QStringLiteral("YEV")};
    h.db().execute("INSERT INTO Billing.tbBillOPDailyOut (IDNum, TransDate, RefNum, RevenueID, Amount) VALUES "
                   "('PHIC', '2024-04-02 10:00:00', 'OR300', 'CP', 800)");
    Clerk clerk;
    frmPayment& w = frmPayment::instance();
    QString singleLeft;
    clerk.scripts["frmPaymentList"] = receipt_test::newFromList();
    clerk.scripts["frmPayment"] = [&](QDialog&) {
        ASSERT_TRUE(receipt_test::pickPaymentDay(QDate(2024, 4, 5)));
        ASSERT_TRUE(typeEnter(w.txtPayment, "OR300"));
        singleLeft = w.txtORAmount->text();
        EXPECT_TRUE(pressEnabled(*w.cmdCancel));
    };
    ui::showModal(receipt_test::paymentListOf("1001"));
    EXPECT_EQ(singleLeft, "800.00");
    clerk.said.clear();
    frmPaymentBatchEntry& b = batchOn("OR300");
    EXPECT_FALSE(clerk.heard("OR Number does not exists!")) << clerk.said.join(" | ").toStdString();
    EXPECT_EQ(b.txtORAmount->text(), "800.00");
    EXPECT_TRUE(pressEnabled(*b.cmdCancel));
}


// At ZURB the receipt picker lists a receipt booked over two days once, at its whole amount, as the
// entry takes it. OR1200013N: 51,823.96 with the cashier, two hospital postings of 25,911.98 on 04/01
// and 04/02; the period 04/02 - 04/02 picked: "OR AMOUNT" and "LEFT" both 51823.96.
TEST(ReceiptLeft, ZurbPickerShowsAReceiptBookedOverTwoDaysWhole) {
    Hospital h{QStringLiteral("ZURB")};
    h.db().executeScript(R"(
        INSERT INTO Billing.tbCashORMaster (RefNum, TransDate, RevenueID, IDNum, Amount, CheckAmount) VALUES
          ('OR1200013N', '2024-04-01 10:00:00', 'CP', 'PHIC', 51823.96, 51823.96);
        INSERT INTO Billing.tbBillOPDailyOut (IDNum, TransDate, RefNum, RevenueID, Amount) VALUES
          ('PHIC', '2024-04-01 10:00:00', 'OR1200013N', 'CP', 25911.98),
          ('PHIC', '2024-04-02 10:00:00', 'OR1200013N', 'CP', 25911.98);
    )");
    Clerk clerk;
    frmSearchOR& picker = frmSearchOR::instance();
    QStringList line;
    // The picker, from the payment entry's search button.
    clerk.scripts["frmPaymentList"] = receipt_test::newFromList();
    clerk.scripts["frmPayment"] = [&](QDialog&) {
        EXPECT_TRUE(pressEnabled(*frmPayment::instance().cmdSearch));
        EXPECT_TRUE(pressEnabled(*frmPayment::instance().cmdCancel));
    };
    clerk.scripts["frmSearchOR"] = [&](QDialog&) {
        ASSERT_TRUE(pickDayInEnabledPicker(*picker.dpStart, QDate(2024, 4, 2)));
        ASSERT_TRUE(pickDayInEnabledPicker(*picker.dpEnd, QDate(2024, 4, 2)));
        for (int r = 0; r < picker.grdOR->rowCount(); ++r)
            if (picker.grdOR->item(r, 0)->text().trimmed() == "OR1200013N")
                for (int c = 0; c < 4; ++c) line << picker.grdOR->item(r, c)->text();
    };
    ui::showModal(receipt_test::paymentListOf("1001"));
    ASSERT_EQ(line.size(), 4) << clerk.said.join(" | ").toStdString();
    EXPECT_EQ(line[3], "51823.96");
    EXPECT_EQ(line[2], "51823.96") << "the picker's OR AMOUNT";
}


}  // namespace receipt_left
