// A receipt's money walked as a clerk walks it: a correction keeps its own payment's split, a
// further save under one receipt stores or says why, and the demo's payments are ones the payment
// windows would store and read one way.

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <QtTest/QTest>

#include "ReceiptClerk.h"
#include "payments/frmPayment.h"
#include "payments/frmPaymentBatchEntry.h"
#include "payments/payment_store.h"
#include "shared/Money.h"
#include "support/ClerkReach.h"
#include "support/ClerkSteps.h"
#include "support/DemoSignedIn.h"
#include "payments/frmPaymentList.h"
#include "payments/procedures.h"
#include <QTreeWidget>
#include <QLabel>
#include <gtest/gtest.h>

using namespace payments;

namespace receipt_corrections {

using receipt_test::Clerk;
using receipt_test::typeEnter;

// The receipts' hospital with what these tests read of it: a claim's payments, each as
// "OR/order amount (room r, drugs d)".
struct Hospital : receipt_test::Hospital {
    using receipt_test::Hospital::Hospital;
    QStringList payments(const QString& idNum) {
        const db::Recordset rs = db().query(
            "SELECT ORNumber, PaymentOrder, printf('%.2f', Amount), printf('%.2f', ifnull(RoomBoardAmt, 0)), "
            "printf('%.2f', ifnull(DrugAmt, 0)) FROM Medicare.tbMedPayment WHERE IDNum = ? ORDER BY ORNumber, "
            "PaymentOrder",
            {idNum});
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r)
            out << QStringLiteral("%1/%2 %3 (room %4, drugs %5)")
                       .arg(rs.at(r, 0).toText(), rs.at(r, 1).toText(), rs.at(r, 2).toText(), rs.at(r, 3).toText(),
                            rs.at(r, 4).toText());
        return out;
    }
};

// A listed row double-clicked with the mouse, where the list shows it.
::testing::AssertionResult doubleClickShownRow(QTableWidget& grid, int row) {
    if (auto reach = testing_support::clickShownCell(grid, row, frmPaymentBatchEntry::cAdmNum); !reach)
        return reach;
    const QModelIndex index = grid.model()->index(row, frmPaymentBatchEntry::cAdmNum);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
    return ::testing::AssertionSuccess();
}

int rowShowing(QTableWidget& grid, const char* idNum, const char* amount) {
    for (int r = 0; r < grid.rowCount(); ++r)
        if (grid.item(r, frmPaymentBatchEntry::cAdmNum)->text().trimmed() == idNum &&
            grid.item(r, frmPaymentBatchEntry::cAmount)->text().trimmed() == amount)
            return r;
    return -1;
}

// 1002 holds two payments under OR100 today (the single entry takes a second one under a receipt
// the claim already has, once the clerk says yes): order 1, 100.00 of room and board; order 2,
// 200.00 of drugs. The batch entry takes back the 200.00 row; the clerk presses Enter in "Adm. #"
// again (the claim he is correcting) and saves the update untouched. The boxes should show the
// payment taken back, and the untouched update keep it: 200.00 of drugs.
TEST(ReceiptCorrections, BatchCorrectionKeepsItsOwnSplitWhenItsClaimIsLookedUpAgain) {
    Hospital h{QStringLiteral("DEMO")};
    const QString today = QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    h.db().execute(
        "INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, DatePaid, RoomBoardAmt, "
        "DrugAmt, OthersAmt, ORAmt) VALUES ('1002', 'OR100', 1, 100, 0, ?1, 100, 0, 0, 0), "
        "('1002', 'OR100', 2, 200, 0, ?1, 0, 200, 0, 0)",
        {today});
    Clerk clerk;
    frmPaymentBatchEntry& b = receipt_test::batchOn("OR100");
    const int row = rowShowing(*b.flexMSHList, "1002", "200.00");
    ASSERT_GE(row, 0);
    ASSERT_TRUE(doubleClickShownRow(*b.flexMSHList, row));
    ASSERT_EQ(b.cmdSave->text(), "Update");
    EXPECT_EQ(b.txtDrugs->text(), "200.00");
    ASSERT_TRUE(typeEnter(b.txtSearch, "1002"));
    EXPECT_EQ(b.cmdSave->text(), "Update");
    EXPECT_EQ(b.txtRoomBoard->text().toStdString(), ".00") << "the boxes show the claim's other payment";
    EXPECT_EQ(b.txtDrugs->text().toStdString(), "200.00");
    ASSERT_TRUE(testing_support::pressEnabled(*b.cmdSave));
    b.hide();
    EXPECT_EQ(h.payments("1002").join(" ; ").toStdString(),
              "OR100/1 100.00 (room 100.00, drugs 0.00) ; OR100/2 200.00 (room 0.00, drugs 200.00)")
        << clerk.said.join(" | ").toStdString();
}

// At GWA the payment entry stays open after a save. 1002 pays 100.00 of room and board under
// OR100 (10,000.00 with the cashier); the clerk types a second payment of 50.00 for the same claim
// under the same receipt, still in the box, and presses Save, which is enabled. The save either
// stores the 50.00 or says why not, never nothing without a word.
TEST(ReceiptCorrections, AtGwaASecondSaveUnderTheSameReceiptStoresOrSaysWhy) {
    Hospital h{QStringLiteral("GWA")};
    h.db().execute("UPDATE Billing.tbCashORMaster SET RevenueID = 'MU', IDNum = 'CASH'");
    Clerk clerk;
    frmPayment& w = frmPayment::instance();
    QString heardAfterSecond;
    bool saveOn = false;
    clerk.scripts["frmPaymentList"] = receipt_test::newFromList();
    clerk.scripts["frmPayment"] = [&](QDialog&) {
        ASSERT_TRUE(receipt_test::pickPaymentDay(QDate(2024, 4, 5)));
        ASSERT_TRUE(typeEnter(w.txtPayment, "OR100"));
        ASSERT_TRUE(testing_support::typeIntoEnabledBox(*w.txtRoomBoard, "100"));
        ASSERT_TRUE(testing_support::pressEnabled(*w.cmdSave));
        ASSERT_TRUE(w.isVisible());
        ASSERT_TRUE(testing_support::typeIntoEnabledBox(*w.txtRoomBoard, "50"));
        saveOn = w.cmdSave->isEnabled();
        const qsizetype heard = clerk.said.size();
        ASSERT_TRUE(testing_support::pressEnabled(*w.cmdSave));
        heardAfterSecond = clerk.said.mid(heard).join(" | ");
        EXPECT_TRUE(testing_support::pressEnabled(*w.cmdCancel));
    };
    ui::showModal(receipt_test::paymentListOf("1002"));
    EXPECT_TRUE(saveOn);
    const QStringList stored = h.payments("1002");
    EXPECT_TRUE(stored.size() == 2 || !heardAfterSecond.isEmpty())
        << "stored: " << stored.join(" ; ").toStdString() << "; said after the second Save: \""
        << heardAfterSecond.toStdString() << "\"";
}

// The batch entry's boxes as the clerk reads them.
QString shownBoxes(const frmPaymentBatchEntry& b) {
    return QStringLiteral("room %1 drugs %2 payment %3 [%4]")
        .arg(b.txtRoomBoard->text(), b.txtDrugs->text(), b.txtEntry->text(), b.cmdSave->text());
}

// Under OR100 today: 1002 order 1, 100.00 of room and board; order 2, 200.00 of drugs; 1003 order
// 1, 300.00 of room and board. The clerk takes back 1002's 200.00, then looks up 1003, then 1002
// again. 1003 shows its own payment (300.00 of room and board, payment 300.00), not the taken-back
// 200.00 beside its split; 1002 looked up after it shows its first payment (100.00), the
// correction left.
TEST(ReceiptCorrections, AnotherClaimLookedUpAfterATakeBackShowsNoneOfTheTakenBackPayment) {
    {
        Hospital h{QStringLiteral("DEMO")};
        const QString today = QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
        h.db().execute(
            "INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, DatePaid, RoomBoardAmt, "
            "DrugAmt, OthersAmt, ORAmt) VALUES ('1002', 'OR100', 1, 100, 0, ?1, 100, 0, 0, 0), "
            "('1002', 'OR100', 2, 200, 0, ?1, 0, 200, 0, 0), ('1003', 'OR100', 1, 300, 0, ?1, 300, 0, 0, 0)",
            {today});
        Clerk clerk;
        frmPaymentBatchEntry& b = receipt_test::batchOn("OR100");
        const int row = rowShowing(*b.flexMSHList, "1002", "200.00");
        ASSERT_GE(row, 0);
        ASSERT_TRUE(testing_support::doubleClickShownCell(*b.flexMSHList, row, frmPaymentBatchEntry::cAdmNum));
        ASSERT_EQ(shownBoxes(b).toStdString(), "room .00 drugs 200.00 payment 200.00 [Update]");
        ASSERT_TRUE(typeEnter(b.txtSearch, "1003"));
        EXPECT_EQ(shownBoxes(b).toStdString(), "room 300.00 drugs .00 payment 300.00 [&Save]");
        ASSERT_TRUE(typeEnter(b.txtSearch, "1002"));
        EXPECT_EQ(shownBoxes(b).toStdString(), "room 100.00 drugs .00 payment 100.00 [&Save]");
        b.hide();
    }
}

// A yes to posting again under one receipt is a yes for that receipt alone. 1001 has a payment
// under OR100 and one under OR200; the clerk types OR100 with Enter and says yes, then types OR200
// over it without Enter, 50.00 of room and board, and saves: the save asks again, for OR200.
TEST(ReceiptCorrections, AYesForOneReceiptIsNoYesForAnother) {
    Hospital h{QStringLiteral("DEMO")};
    h.storedPayment("1001", "OR100", 1, 100, 0);
    h.storedPayment("1001", "OR200", 1, 100, 0);
    Clerk clerk;
    frmPayment& w = frmPayment::instance();
    clerk.scripts["frmPaymentList"] = receipt_test::newFromList();
    clerk.scripts["frmPayment"] = [&](QDialog&) {
        ASSERT_TRUE(typeEnter(w.txtPayment, "OR100"));
        ASSERT_TRUE(testing_support::typeIntoEnabledBox(*w.txtPayment, "OR200"));
        ASSERT_TRUE(testing_support::typeIntoEnabledBox(*w.txtRoomBoard, "50"));
        ASSERT_TRUE(testing_support::pressEnabled(*w.cmdSave));
        if (w.isVisible()) {
            EXPECT_TRUE(testing_support::pressEnabled(*w.cmdCancel));
        }
    };
    ui::showModal(receipt_test::paymentListOf("1001"));
    EXPECT_EQ(clerk.said.filter("OR # already exists").size(), 2) << clerk.said.join(" | ").toStdString();
    EXPECT_EQ(h.payments("1001").join(" ; ").toStdString(),
              "OR100/1 100.00 (room 0.00, drugs 0.00) ; OR200/1 100.00 (room 0.00, drugs 0.00) ; "
              "OR200/2 50.00 (room 50.00, drugs 0.00)");
}

// ---- The demo at the sites the payment windows differ at, as its clerk finds it.

// A row of the payment list clicked with the mouse.
::testing::AssertionResult clickListedPayment(QTreeWidget& list, int row) {
    if (auto reach = testing_support::reachable(list); !reach) return reach;
    if (row < 0 || row >= list.topLevelItemCount()) return ::testing::AssertionFailure() << "no row " << row;
    QTreeWidgetItem* item = list.topLevelItem(row);
    list.scrollToItem(item);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(item).center());
    if (list.currentItem() != item) return ::testing::AssertionFailure() << "the click missed row " << row;
    return ::testing::AssertionSuccess();
}

class DemoReceipts : public testing::TestWithParam<const char*> {};
// The sites whose payment entry goes its own way: the stored amount holding its tax (ZEK), the
// package claims' totals (ZEK, QEL), the window staying open (GWA), the live tax (ZQ), the receipts
// ending in "N" (ZURB).
class DemoCorrections : public testing::TestWithParam<const char*> {};
// Every site whose demo the payment windows read, for what each window shows of a claim.
class DemoEntryFigures : public testing::TestWithParam<const char*> {};

// Every demo payment opened for correction from its claim's payment list (Edit) shows what is left
// of its receipt as the program's one reader reads it, and Save pressed without a change stores
// nothing new: its amount, tax, split, receipt and day stay as they were.
TEST_P(DemoCorrections, EveryPaymentOpenedForCorrectionShowsWhatIsLeftAndAnUntouchedSaveKeepsIt) {
    const QString site = QString::fromLatin1(GetParam());
    testing_support::DemoSignedIn demo(site == QLatin1String("DEMO") ? QString() : site);
    ASSERT_TRUE(demo.signedIn());
    payments::registerPaymentProcedures(demo.db().procedures());
    demo.context().settings.isAllowUserVerification = false;
    const auto rows = [&] {
        const db::Recordset rs = demo.db().query(
            "SELECT IDNum || ' ' || ORNumber || '/' || ifnull(PaymentOrder, 0) || ' amount ' || printf('%.2f', "
            "Amount) || ' tax ' || printf('%.2f', ifnull(Tax, 0)) || ' split ' || printf('%.2f/%.2f/%.2f/%.2f', "
            "ifnull(RoomBoardAmt, 0), ifnull(DrugAmt, 0), ifnull(OthersAmt, 0), ifnull(ORAmt, 0)) || ' on ' || "
            "date(DatePaid) || ' apv ' || ifnull(APVNum, '') FROM Medicare.tbMedPayment ORDER BY rowid");
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r) out << rs.at(r, 0).toText();
        return out;
    };
    const QStringList before = rows();
    ASSERT_FALSE(before.isEmpty());
    const auto stored = [&](const QString& idNum, const QString& orNumber) {
        return rows().filter(idNum + u' ' + orNumber + u'/').join(QStringLiteral("; "));
    };
    const db::Recordset claims =
        demo.db().query("SELECT DISTINCT IDNum FROM Medicare.tbMedPayment ORDER BY IDNum");
    Clerk clerk;
    QStringList wrong;
    int opened = 0;
    frmPaymentList& list = frmPaymentList::instance();
    frmPayment& w = frmPayment::instance();
    for (int c = 0; c < claims.recordCount(); ++c) {
        const QString idNum = claims.at(c, 0).toText();
        list.setIdNum(idNum);
        clerk.scripts["frmPaymentList"] = [&](QDialog&) {
            for (int r = 0; r < list.lvPayment->topLevelItemCount(); ++r) {
                if (!clickListedPayment(*list.lvPayment, r) || !list.cmdEdit->isEnabled()) continue;
                const QString orNumber = list.lvPayment->topLevelItem(r)->text(0).trimmed();
                clerk.scripts["frmPayment"] = [&](QDialog&) {
                    ++opened;
                    const std::optional<store::ReceiptUse> use = store::receiptUse(orNumber);
                    const QString left = use ? use->left().format(QStringLiteral("#######0.00")) : QString("?");
                    if (w.txtORAmount->text() != left)
                        wrong << QStringLiteral("%1 %2: OR Amount shows %3, left %4")
                                     .arg(idNum, orNumber, w.txtORAmount->text(), left);
                    const qsizetype heard = clerk.said.size();
                    if (w.cmdSave->isEnabled()) EXPECT_TRUE(testing_support::pressEnabled(*w.cmdSave));
                    else wrong << QStringLiteral("%1 %2: Save is off").arg(idNum, orNumber);
                    if (clerk.said.size() > heard)
                        wrong << QStringLiteral("%1 %2 (stored %3): said %4")
                                     .arg(idNum, orNumber, stored(idNum, orNumber), clerk.said.mid(heard).join(" | "));
                    if (w.isVisible()) {
                        EXPECT_TRUE(testing_support::pressEnabled(*w.cmdCancel));
                    }
                };
                EXPECT_TRUE(testing_support::pressEnabled(*list.cmdEdit));
                clerk.scripts.erase("frmPayment");
            }
        };
        ui::showModal(list);
        clerk.scripts.erase("frmPaymentList");
    }
    EXPECT_EQ(opened, before.size());
    EXPECT_EQ(wrong.join('\n').toStdString(), std::string());
    const QStringList after = rows();
    QStringList changed;
    for (qsizetype i = 0; i < std::max(before.size(), after.size()); ++i)
        if (before.value(i) != after.value(i))
            changed << before.value(i) + QStringLiteral("  ->  ") + after.value(i);
    EXPECT_EQ(changed.join('\n').toStdString(), std::string()) << changed.size() << " of " << before.size();
}

// Every receipt the demo drew on (the hospital's payments and the doctors' fees) is one the payment
// windows take, with nothing or more left; the receipt picker lists it at the amount the entry takes
// it at; and the batch entry opened on it says what the one reader says is left.
TEST_P(DemoReceipts, EveryReceiptReadsOneWay) {
    const QString site = QString::fromLatin1(GetParam());
    testing_support::DemoSignedIn demo(site == QLatin1String("DEMO") ? QString() : site);
    ASSERT_TRUE(demo.signedIn());
    payments::registerPaymentProcedures(demo.db().procedures());
    demo.context().settings.isAllowUserVerification = false;
    const db::Recordset receipts = demo.db().query(
        "SELECT DISTINCT trim(ORNumber) FROM Medicare.tbMedPayment UNION SELECT DISTINCT trim(OrNumber) FROM "
        "Medicare.tbMedDoctors WHERE ifnull(Payment, 0) <> 0 AND trim(ifnull(OrNumber, '')) <> '' ORDER BY 1");
    ASSERT_GT(receipts.recordCount(), 0);
    const db::Recordset listed = store::cashierReceipts(QDate(2000, 1, 1), QDate(2099, 12, 31));
    std::map<QString, QString> pickerAmount;
    for (int r = 0; r < listed.recordCount(); ++r)
        pickerAmount[listed.at(r, "RefNum").toText().trimmed()] = listed.at(r, "Amount").toText();
    QStringList wrong;
    Clerk clerk;
    for (int r = 0; r < receipts.recordCount(); ++r) {
        const QString orNumber = receipts.at(r, 0).toText();
        const std::optional<store::ReceiptUse> use = store::receiptUse(orNumber);
        if (!use) {
            wrong << orNumber + QStringLiteral(": no receipt the windows take");
            continue;
        }
        if (use->left() < Money{})
            wrong << QStringLiteral("%1: %2 left of %3").arg(orNumber, use->left().format("0.00"), use->amount.format("0.00"));
        const auto picked = pickerAmount.find(orNumber);
        if (picked != pickerAmount.end() && Money::parse(picked->second) != use->amount)
            wrong << QStringLiteral("%1: the picker lists %2, the entry takes %3")
                         .arg(orNumber, picked->second, use->amount.format("0.00"));
        frmPaymentBatchEntry& b = receipt_test::batchOn(orNumber);
        if (b.txtORAmount->text() != use->left().format(QStringLiteral("#######0.00")))
            wrong << QStringLiteral("%1: the batch entry says %2 left, the reader %3")
                         .arg(orNumber, b.txtORAmount->text(), use->left().format("0.00"));
        b.hide();
    }
    EXPECT_EQ(wrong.join('\n').toStdString(), std::string()) << wrong.size() << " of " << receipts.recordCount();
}

// No credit memo is stored where no window shows the Credit Memo box (every site but ZURB).
TEST_P(DemoReceipts, NoCreditMemoStandsWhereNoClerkCouldMakeOne) {
    const QString site = QString::fromLatin1(GetParam());
    testing_support::DemoSignedIn demo(site == QLatin1String("DEMO") ? QString() : site);
    ASSERT_TRUE(demo.signedIn());
    const db::Recordset memos = demo.db().query(
        "SELECT count(*), group_concat(IdNum, ' ') FROM Medicare.tbMedCM WHERE trim(ifnull(CMNumber, '')) <> ''");
    EXPECT_EQ(memos.at(0, 0).toInt(), 0) << "credit memos on " << memos.at(0, 1).toText().toStdString();
}

// Every demo claim with a payment, in the payment entry opened from its payment list, in the batch
// entry and in the payment list itself: all three read one hospital claim and one total paid, at
// every site, a case-rate claim the hospital files (its package, the doctors' fees with it) among
// them.
TEST_P(DemoEntryFigures, TheEntryAndTheBatchEntryShowOneHospitalClaimAndOneTotalPayments) {
    const QString site = QString::fromLatin1(GetParam());
    testing_support::DemoSignedIn demo(site == QLatin1String("DEMO") ? QString() : site);
    ASSERT_TRUE(demo.signedIn());
    payments::registerPaymentProcedures(demo.db().procedures());
    demo.context().settings.isAllowUserVerification = false;
    const db::Recordset claims = demo.db().query(
        "SELECT P.IDNum, min(P.ORNumber) FROM Medicare.tbMedPayment P GROUP BY P.IDNum ORDER BY P.IDNum");
    Clerk clerk;
    QStringList wrong;
    frmPaymentList& list = frmPaymentList::instance();
    frmPayment& w = frmPayment::instance();
    const auto figure = [](const QLabel* l) { return Money::parse(l->text().trimmed()).value_or(Money{}).format("0.00"); };
    for (int c = 0; c < claims.recordCount(); ++c) {
        const QString idNum = claims.at(c, 0).toText();
        QString entryClaim, entryPaid, listClaim, listPaid;
        list.setIdNum(idNum);
        clerk.scripts["frmPaymentList"] = [&](QDialog&) {
            listClaim = figure(list.lblDetails[0]);
            listPaid = figure(list.lblDetails[1]);
            if (!clickListedPayment(*list.lvPayment, 0)) return;
            clerk.scripts["frmPayment"] = [&](QDialog&) {
                entryClaim = figure(w.lblPayment[0]);
                entryPaid = figure(w.lblPayment[1]);
                EXPECT_TRUE(testing_support::pressEnabled(*w.cmdCancel));
            };
            EXPECT_TRUE(testing_support::pressEnabled(*list.cmdEdit));
            clerk.scripts.erase("frmPayment");
        };
        ui::showModal(list);
        clerk.scripts.erase("frmPaymentList");
        frmPaymentBatchEntry& b = receipt_test::batchOn(claims.at(c, 1).toText());
        EXPECT_TRUE(typeEnter(b.txtSearch, idNum));
        const QString batchClaim = figure(b.lblPayment[0]);
        const QString batchPaid = figure(b.lblPayment[1]);
        b.hide();
        if (entryClaim != batchClaim || entryClaim != listClaim || entryPaid != batchPaid || entryPaid != listPaid ||
            entryPaid.isEmpty())
            wrong << QStringLiteral("%1: hospital claim %2 in the entry, %3 in the batch entry, %4 in the payment "
                                    "list; Total Payments %5 / %6 / %7")
                         .arg(idNum, entryClaim, batchClaim, listClaim, entryPaid, batchPaid, listPaid);
    }
    EXPECT_EQ(wrong.mid(0, 6).join('\n').toStdString(), std::string()) << wrong.size() << " of " << claims.recordCount();
}

INSTANTIATE_TEST_SUITE_P(Sites, DemoReceipts, testing::Values("DEMO", "ZEK", "QEL", "GWA"),
                         [](const auto& p) { return std::string(p.param); });
INSTANTIATE_TEST_SUITE_P(Sites, DemoEntryFigures,
                         testing::Values("DEMO", "ZEK", "QEL", "GWA", "ZQ", "ZURB", "DORQA"),
                         [](const auto& p) { return std::string(p.param); });
INSTANTIATE_TEST_SUITE_P(Sites, DemoCorrections, testing::Values("DEMO", "ZEK", "QEL", "GWA", "ZQ", "ZURB"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace receipt_corrections
