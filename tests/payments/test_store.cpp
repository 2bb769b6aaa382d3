#include "PaymentsFixture.h"
#include "payments/payment_store.h"
#include "platform/db/ClaimStamp.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "shared/BillingLookups.h"
#include "shared/HospitalComponents.h"
#include <gtest/gtest.h>

#include <algorithm>

using namespace payments;
using payments_test::PaymentsFixture;

namespace {

class PaymentStore : public PaymentsFixture, public testing::Test {
  protected:
    store::Signoff clerk{QStringLiteral("CLERK1"), QStringLiteral("SUPER1")};
    store::Posting posting(const QString& orNumber, double amount, double tax = 0) {
        store::Posting p;
        p.idNum = "1001";
        p.orNumber = orNumber;
        p.amount = Money::fromPesos(amount);
        p.tax = Money::fromPesos(tax);
        p.split = {Money::fromPesos(amount + tax), {}, {}, {}};
        p.datePaid = QDate(2024, 4, 1);
        p.apvNum = "APV-1";
        return p;
    }
};

TEST_F(PaymentStore, ClaimRecordReadsTheClaimsFollowUpAndPaymentsInOrder) {
    storedPayment("1001", "OR200", 1, 100, 2, "2024-04-02 00:00:00");
    storedPayment("1001", "OR100", 2, 50, 1);
    storedPayment("1001", "OR100", 1, 50, 1);
    db().execute("UPDATE Medicare.tbMedPatient SET isRefunded = 1, RefundDate = '2024-05-01 00:00:00'");
    hospital::ClaimRecord& claim = shared::ClaimRecord();
    ASSERT_TRUE(claim.Load("1001"));
    EXPECT_EQ(claim.PatientName, "O'BRIEN, ANA REYES");
    EXPECT_EQ(claim.Member.MemberName(), "DELA CRUZ, JUAN P");
    EXPECT_EQ(claim.ClaimDate.date(), QDate(2024, 3, 6));
    EXPECT_TRUE(claim.IsRefunded);
    EXPECT_FALSE(claim.IsDenied);
    EXPECT_EQ(claim.RefundDate.date(), QDate(2024, 5, 1));
    EXPECT_DOUBLE_EQ(claim.Payments.TotalPaid, 204);
    ASSERT_EQ(claim.Payments.Items.Count(), 3);
    EXPECT_EQ(claim.Payments.Items.Item(1).ORNumber, "OR100");
    EXPECT_EQ(claim.Payments.Items.Item(1).PaymentOrder, 1);
    EXPECT_EQ(claim.Payments.Items.Item(2).PaymentOrder, 2);
    EXPECT_EQ(claim.Payments.Items.Item(3).ORNumber, "OR200");
    context().settings.SiteCode = "ZEK";
    db().execute("UPDATE Patient_Data.tbHospitalInfo SET ClientName = 'ZEK'");
    if (db().query("SELECT count(*) FROM Patient_Data.tbHospitalInfo").at(0, 0).toInt() == 0)
        db().execute("INSERT INTO Patient_Data.tbHospitalInfo (ClientName) VALUES ('ZEK')");
    ASSERT_TRUE(claim.Load("1001"));
    EXPECT_DOUBLE_EQ(claim.Payments.TotalPaid, 200);  // ZEK's payments hold their tax
    EXPECT_DOUBLE_EQ(claim.Payments.TotalPaid, shared::GetTotalPayments("1001"));
}

// The payment windows name a claim as the lists and reports do, also when its header keeps only
// part of a name (a header from before the entry saved all three) or none.
TEST_F(PaymentStore, ClaimRecordNamesThePatientByTheListsRule) {
    struct Case {
        const char* header;
        const char* shown;
    } cases[] = {
        {"LastName = 'SANTOS', FirstName = NULL, MiddleName = NULL", "SANTOS"},
        {"LastName = NULL, FirstName = '', MiddleName = 'X'", "O'BRIEN, ANA REYES"},
        {"LastName = 'SANTOS', FirstName = 'LIZA', MiddleName = ''", "SANTOS, LIZA"},
    };
    hospital::ClaimRecord& claim = shared::ClaimRecord();
    for (const Case& c : cases) {
        db().execute(
            QStringLiteral("UPDATE Medicare.tbMedPatient SET %1 WHERE IDNum = '1001'").arg(c.header));
        ASSERT_TRUE(claim.Load("1001"));
        EXPECT_EQ(claim.PatientName, c.shown) << c.header;
        EXPECT_EQ(
            claim.PatientName,
            db().query("SELECT PatientName FROM temp.ClaimPeople WHERE IDNum = '1001'").at(0, 0).toText())
            << c.header;
    }
}

TEST_F(PaymentStore, APostingTakesTheNextOrderUnderItsORWithItsSplitAndAudit) {
    // Two equal payments under one OR get orders 1 and 2, and each split lands on its own row.
    EXPECT_EQ(store::postPayment(posting("OR100", 400, 8), clerk), 1);
    store::Posting second = posting("OR100", 400, 8);
    second.split = {{}, Money::fromPesos(408), {}, {}};
    second.apvNum = "APV O'NEIL";
    EXPECT_EQ(store::postPayment(second, clerk), 2);
    const auto first = store::loadPaymentDetails("1001", "OR100", 1);
    const auto other = store::loadPaymentDetails("1001", "OR100", 2);
    ASSERT_TRUE(first && other);
    EXPECT_EQ(first->split.roomBoard.plain(), "408");
    EXPECT_EQ(other->split.drugs.plain(), "408");
    EXPECT_EQ(other->apvNum, "APV O'NEIL");
    EXPECT_EQ(other->tax.plain(), "8");
    EXPECT_EQ(auditRows("post"), 2);
    const auto audit = db().query(
        "SELECT EmployeeID, ApprovedBy, ORNumber, PaymentOrder, AmountAfter, TaxAfter "
        "FROM Medicare.tbMedPaymentAudit ORDER BY AuditID DESC LIMIT 1");
    EXPECT_EQ(audit.at(0, 0).toText(), "CLERK1");
    EXPECT_EQ(audit.at(0, 1).toText(), "SUPER1");
    EXPECT_EQ(audit.at(0, 3).toInt(), 2);
    EXPECT_DOUBLE_EQ(audit.at(0, 4).toDouble(), 400);
}

// A batch posts a thousand claims under one OR: each posting finds its claim's payments under the
// OR by the claim, never by walking every payment of the OR, which made a batch's postings cost
// more with every claim posted before.
TEST_F(PaymentStore, APostingLooksItsPaymentsUpByTheClaimNotByWalkingTheOR) {
    for (int k = 0; k < 5; ++k) storedPayment(QStringLiteral("20%1").arg(k), "OR100", 1, 100, 0);
    for (const bool withTax : {false, true}) {
        SCOPED_TRACE(withTax ? "with the tax" : "through the claim record");
        store::Posting p = posting("OR100", 400, 8);
        p.withTaxInsert = withTax;
        const QStringList statements =
            testing_support::statementsRunBy(db(), [&] { store::postPayment(p, clerk); });
        int lookups = 0;
        for (const QString& sql : statements) {
            if (!sql.contains("tbMedPayment ") || sql.startsWith("INSERT")) continue;
            ++lookups;
            const db::Recordset plan = db().query("EXPLAIN QUERY PLAN " + sql);
            for (int r = 0; r < plan.recordCount(); ++r) {
                const QString step = plan.at(r, "detail").toText();
                EXPECT_FALSE(step.contains("ixMedPaymentORNumber") || step.startsWith("SCAN"))
                    << step.toStdString() << "\n"
                    << sql.toStdString();
            }
        }
        EXPECT_GE(lookups, 2);  // the next order, and the split stored on the payment
    }
}

// A batch posts its claims in one transaction and reads the receipt's draw once: each post counts
// on what the posts before it left. What else draws on the receipt is counted all the same: a
// payment stored between two posts of the batch, and another workstation's post between two
// batches. OR200 holds 500.00.
TEST_F(PaymentStore, PostsInOneTransactionCountWhatEveryWriteDrewOnTheReceipt) {
    const auto onOR200 = [this] {
        return db().query("SELECT count(*) FROM Medicare.tbMedPayment WHERE ORNumber = 'OR200'").at(0, 0).toInt();
    };
    const auto refused = [&](double amount) {
        try {
            store::postPayment(posting("OR200", amount), clerk);
            return false;
        } catch (const db::DbError& e) {
            return e.where() == "receiptOverdrawn";
        }
    };
    {
        db::Transaction batch(db());
        store::postPayment(posting("OR200", 200), clerk);
        store::postPayment(posting("OR200", 150), clerk);
        storedPayment("1001", "OR200", 9, 60, 0);  // 410.00 drawn
        EXPECT_TRUE(refused(100));
        EXPECT_EQ(onOR200(), 3);
        store::postPayment(posting("OR200", 90), clerk);  // to the centavo
        EXPECT_TRUE(refused(0.01));
        batch.commit();
    }
    EXPECT_EQ(onOR200(), 4);

    db().execute("DELETE FROM Medicare.tbMedPayment WHERE ORNumber = 'OR200'");
    const auto other = db::Connection::open(folder());
    {
        db::Transaction batch(db());
        store::postPayment(posting("OR200", 300), clerk);
        batch.commit();
    }
    other->execute(
        "INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, DatePaid) VALUES "
        "('1001', 'OR200', 9, 150, 0, '2024-04-01 00:00:00')");
    db::Transaction batch(db());
    EXPECT_TRUE(refused(100));
    store::postPayment(posting("OR200", 50), clerk);
    batch.commit();
    EXPECT_EQ(onOR200(), 3);
}

// A batch of posts in one transaction reads the receipt's whole draw once, however many claims it
// posts: each post after the first counts on what the one before it left.
TEST_F(PaymentStore, ABatchOfPostsReadsTheReceiptsWholeDrawOnce) {
    for (int k = 0; k < 3; ++k) storedPayment(QStringLiteral("20%1").arg(k), "OR200", 1, 10, 0);
    const QStringList statements = testing_support::statementsRunBy(db(), [&] {
        db::Transaction batch(db());
        for (int k = 0; k < 4; ++k) store::postPayment(posting("OR200", 20), clerk);
        batch.commit();
    });
    const auto wholeDraws = std::count_if(statements.begin(), statements.end(), [](const QString& sql) {
        return sql.contains("AS Amount FROM temp.ReceiptDraws");  // shared::GetORAmountUsed
    });
    EXPECT_EQ(wholeDraws, 1) << statements.join('\n').toStdString();
}

// A savepoint rolled back inside a batch takes back what it wrote without its connection writing
// anything more: the post after it reads the receipt again, neither missing a payment the savepoint
// had deleted nor counting a post it undid. OR200 holds 500.00.
TEST_F(PaymentStore, APostAfterARolledBackSavepointCountsWhatTheReceiptHolds) {
    const auto refused = [&](double amount) {
        try {
            store::postPayment(posting("OR200", amount), clerk);
            return false;
        } catch (const db::DbError& e) {
            return e.where() == "receiptOverdrawn";
        }
    };
    storedPayment("1001", "OR200", 9, 450, 0);
    {
        db::Transaction batch(db());
        {
            db::Transaction undone(db());
            db().execute("DELETE FROM Medicare.tbMedPayment WHERE ORNumber = 'OR200'");
            store::postPayment(posting("OR200", 50), clerk);
        }
        EXPECT_TRUE(refused(100));  // 450.00 drawn again: 100.00 more leaves less than nothing
        store::postPayment(posting("OR200", 50), clerk);  // to the centavo
        batch.commit();
    }
    EXPECT_EQ(db().query("SELECT ifnull(sum(Amount), 0) FROM Medicare.tbMedPayment WHERE ORNumber = 'OR200'")
                  .at(0, 0)
                  .toDouble(),
              500);

    db().execute("DELETE FROM Medicare.tbMedPayment WHERE ORNumber = 'OR200'");
    db::Transaction batch(db());
    {
        db::Transaction undone(db());
        store::postPayment(posting("OR200", 300), clerk);
    }
    EXPECT_FALSE(refused(500));  // the undone 300.00 draws nothing
    batch.commit();
}

// Two workstations on one folder: a payment is posted only onto the claim its window loaded. One
// another clerk changed since is refused, and so is one removed (purged or deleted): nothing is
// stored, no receipt is drawn on. A post nobody raced goes through and leaves the window on the
// claim as now stored, for its next post.
TEST_F(PaymentStore, APostRefusesAClaimChangedOrRemovedSinceItsWindowOpened) {
    const auto other = db::Connection::open(folder());
    const auto payments = [this] {
        return db().query("SELECT count(*) FROM Medicare.tbMedPayment").at(0, 0).toInt();
    };
    db::ClaimStamp loaded = db::takeClaimStamp(db(), "1001");
    store::Posting p = posting("OR100", 400);
    p.loaded = &loaded;
    EXPECT_EQ(store::postPayment(p, clerk), 1);
    EXPECT_EQ(store::postPayment(p, clerk), 2);  // the window goes on from its own post

    other->execute("UPDATE Medicare.tbMedActual SET MedDrug = 450 WHERE IDNum = '1001'");
    try {
        store::postPayment(p, clerk);
        ADD_FAILURE() << "posted onto a claim changed since";
    } catch (const db::ClaimChangedError& e) {
        EXPECT_FALSE(e.removed());
        EXPECT_EQ(e.message(), db::claimChangedWords());
    }
    EXPECT_EQ(payments(), 2);

    loaded = db::takeClaimStamp(db(), "1001");
    for (const char* table : {"tbMedPayment", "tbMedDoctors", "tbMedActual", "tbMedPatient"})
        other->execute(
            QStringLiteral("DELETE FROM Medicare.%1 WHERE IDNum = '1001'").arg(QLatin1String(table)));
    for (db::ClaimStamp* stamp : {&loaded, static_cast<db::ClaimStamp*>(nullptr)}) {
        p.loaded = stamp;
        try {
            store::postPayment(p, clerk);
            ADD_FAILURE() << "posted onto a removed claim";
        } catch (const db::ClaimChangedError& e) {
            EXPECT_TRUE(e.removed());
            EXPECT_EQ(e.message(), db::claimRemovedWords());
        }
    }
    EXPECT_EQ(payments(), 0);
    EXPECT_EQ(auditRows("post"), 2);
}

TEST_F(PaymentStore, AtZekTheInsertCarriesTheTax) {
    db().execute("UPDATE Billing.tbCashORMaster SET Amount = 20000 WHERE RefNum = 'OR100'");  // room for it
    store::Posting p = posting("OR100", 18130, 370);
    p.withTaxInsert = true;
    EXPECT_EQ(store::postPayment(p, clerk), 1);
    const auto row = db().query("SELECT Amount, Tax, PaymentOrder FROM Medicare.tbMedPayment");
    EXPECT_DOUBLE_EQ(row.at(0, 0).toDouble(), 18130);
    EXPECT_DOUBLE_EQ(row.at(0, 1).toDouble(), 370);
}

TEST_F(PaymentStore, AFailedSplitUndoesThePostingAndItsAudit) {
    store::Posting p = posting("OR100", 400);
    p.datePaid = QDate();  // no payment date: the split refuses it
    EXPECT_THROW(store::postPayment(p, clerk), db::DbError);
    EXPECT_EQ(db().query("SELECT count(*) FROM Medicare.tbMedPayment").at(0, 0).toInt(), 0);
    EXPECT_EQ(auditRows("post"), 0);
}

TEST_F(PaymentStore, APaymentCannotBeStoredTwiceUnderOneKey) {
    storedPayment("1001", "OR100", 1, 400, 0);
    EXPECT_THROW(storedPayment("1001", "OR100 ", 1, 400, 0), db::DbError);
}

TEST_F(PaymentStore, AssigningTheDaysPaymentsMovesOnlyThoseWhoseORTheCashierLacks) {
    storedPayment("1001", "TEMP1", 1, 100, 0);                         // same day, unknown OR
    storedPayment("1001", "OR200", 1, 200, 0);                         // same day, real OR
    storedPayment("1001", "TEMP2", 1, 300, 0, "2024-04-02 00:00:00");  // another day
    // The doctors paid that day out of the unknown OR go with its postings, the others stay.
    db().executeScript(
        "INSERT OR REPLACE INTO Medicare.tbMedDoctors (IDNum, DocCode, OrNumber, Payment, DatePaid) VALUES "
        "('1001', 'DA', 'TEMP1', 150, '2024-04-01 00:00:00'), ('1001', 'DB', 'OR200', 250, '2024-04-01 00:00:00'), "
        "('1001', 'DC', 'TEMP2', 350, '2024-04-02 00:00:00')");
    store::Posting p = posting("OR100", 400);
    p.assignDayToOR = true;
    EXPECT_EQ(store::postPayment(p, clerk), 1);
    EXPECT_EQ(db().query("SELECT group_concat(DocCode || ':' || OrNumber, ' ') FROM (SELECT * FROM "
                         "Medicare.tbMedDoctors WHERE DocCode IN ('DA', 'DB', 'DC') ORDER BY DocCode)")
                  .at(0, 0)
                  .toText(),
              "DA:OR100 DB:OR200 DC:TEMP2");
    const auto rows =
        db().query("SELECT ORNumber, PaymentOrder, Amount FROM Medicare.tbMedPayment ORDER BY Amount");
    EXPECT_EQ(rows.at(0, 0).toText(), "OR100");
    EXPECT_EQ(rows.at(0, 1).toInt(), 2);  // after the new payment, not over it
    EXPECT_EQ(rows.at(1, 0).toText(), "OR200");
    EXPECT_EQ(rows.at(2, 0).toText(), "TEMP2");
    EXPECT_EQ(auditRows("assign OR"), 2);
}

TEST_F(PaymentStore, ACorrectionEditsTheRowOfItsOwnOrderAndMayMoveItToAnotherOR) {
    storedPayment("1001", "OR100", 1, 400, 0);
    storedPayment("1001", "OR100", 2, 400, 0);
    storedPayment("1001", "OR200", 1, 10, 0);
    store::Correction e;
    e.idNum = "1001";
    e.oldOR = "OR100";
    e.paymentOrder = 2;
    e.newOR = "OR100";
    e.amount = Money::fromPesos(350);
    e.tax = Money::fromPesos(7);
    e.split = {Money::fromPesos(357), {}, {}, {}};
    e.datePaid = QDate(2024, 4, 3);
    EXPECT_EQ(store::editPayment(e, clerk), 2);
    const auto rows = db().query(
        "SELECT PaymentOrder, Amount, Tax FROM Medicare.tbMedPayment "
        "WHERE ORNumber = 'OR100' ORDER BY PaymentOrder");
    EXPECT_DOUBLE_EQ(rows.at(0, 1).toDouble(), 400);  // the other equal payment is untouched
    EXPECT_DOUBLE_EQ(rows.at(1, 1).toDouble(), 350);
    EXPECT_DOUBLE_EQ(rows.at(1, 2).toDouble(), 7);

    e.paymentOrder = 1;
    e.newOR = "OR200";
    EXPECT_EQ(store::editPayment(e, clerk), 2);  // OR200 already has order 1
    EXPECT_EQ(auditRows("edit"), 2);

    e.oldOR = "OR404";
    EXPECT_THROW(store::editPayment(e, clerk), db::DbError);
}

TEST_F(PaymentStore, DeleteRemovesTheChosenPaymentOrAllUnderTheOR) {
    storedPayment("1001", "OR100", 1, 400, 0);
    storedPayment("1001", "OR100", 2, 400, 0);
    storedPayment("1001", "OR200", 1, 10, 0);
    EXPECT_EQ(store::deletePayments("1001", "OR100", 2, clerk), 1);
    EXPECT_EQ(db().query("SELECT count(*) FROM Medicare.tbMedPayment").at(0, 0).toInt(), 2);
    EXPECT_EQ(store::deletePayments("1001", "OR100", std::nullopt, clerk), 1);
    EXPECT_EQ(auditRows("delete"), 2);
}

// A correction that only enters the withholding tax of a payment keeps what the claim was paid, so
// a refund standing on the over-payment does not refuse it; a correction that lowers the payment
// below the refund still is. At ZEK the payment's amount holds its tax, elsewhere the tax is beside it.
TEST_F(PaymentStore, ACorrectionUnderAStandingRefundIsJudgedWithItsTax) {
    for (const char* site : {"", "ZEK"}) {
        SCOPED_TRACE(site);
        atSite(QString::fromLatin1(site));
        const bool zek = QString::fromLatin1(site) == QLatin1String("ZEK");
        db().execute("DELETE FROM Medicare.tbMedPayment");
        // 1,200.00 paid on a claim of 900.00, the 300.00 over refunded.
        storedPayment("1001", "OR100", 1, 1200, 0);
        db().execute("UPDATE Medicare.tbMedPatient SET isRefunded = 1, TotalRefunded = 300, "
                     "RefundDate = '2024-05-01 00:00:00' WHERE IDNum = '1001'");
        const auto correction = [&](double gross, double tax) {
            return store::Correction{"1001", "OR100", 1, "OR100", Money::fromPesos(zek ? gross : gross - tax),
                                     Money::fromPesos(tax), {Money::fromPesos(gross), {}, {}, {}},
                                     QDate(2024, 4, 1), "APV-1", zek};
        };
        EXPECT_EQ(store::editPayment(correction(1200, 24), clerk), 1);
        const db::Recordset stored = db().query("SELECT Amount, Tax FROM Medicare.tbMedPayment");
        EXPECT_DOUBLE_EQ(stored.at(0, 0).toDouble(), zek ? 1200 : 1176);
        EXPECT_DOUBLE_EQ(stored.at(0, 1).toDouble(), 24);
        try {
            store::editPayment(correction(1100, 24), clerk);
            ADD_FAILURE() << "a payment lowered below the standing refund was stored";
        } catch (const db::DbError& e) {
            EXPECT_FALSE(e.message().isEmpty());
        }
        const db::Recordset kept = db().query("SELECT Amount, Tax FROM Medicare.tbMedPayment");
        EXPECT_DOUBLE_EQ(kept.at(0, 0).toDouble(), zek ? 1200 : 1176);
        EXPECT_DOUBLE_EQ(kept.at(0, 1).toDouble(), 24);
    }
}

TEST_F(PaymentStore, DenialRefundAndDetailsAreStoredWithApostrophesAndReadBack) {
    store::setDenied("1001", true, clerk);
    ASSERT_TRUE(shared::ClaimRecord().Load("1001"));
    EXPECT_TRUE(shared::ClaimRecord().IsDenied);
    store::Refund r{true, QDate(2024, 5, 2), Money::fromPesos(1500), "V-O'1", "DM'2", Money::fromPesos(20.5)};
    store::saveRefund("1001", r, clerk);
    const auto figures = store::refundFigures("1001");
    ASSERT_TRUE(figures);
    EXPECT_EQ(figures->totalRefunded.plain(), "1500");
    EXPECT_EQ(figures->voucherNum, "V-O'1");
    EXPECT_EQ(figures->doctorRefunded.plain(), "20.5");
    store::DenialDetails d{"02/01/2024", "Member's contribution lacking", "", "03/01/2024", "", ""};
    db::ClaimStamp loaded = db::takeClaimStamp(db(), "1001");
    store::saveDenialDetails("1001", d, clerk, loaded);
    const auto back = store::deniedInfo("1001");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->dateDenied, "02/01/2024");
    EXPECT_EQ(back->reasonDenied, "Member's contribution lacking");
    EXPECT_EQ(back->dateAppeal, "");
    EXPECT_EQ(back->dateApproved, "03/01/2024");
    EXPECT_EQ(auditRows("refund"), 1);
    EXPECT_EQ(auditRows("deny"), 2);
    // A claim that is not on file takes no tag.
    EXPECT_THROW(store::setDenied("9999", true, clerk), db::DbError);
    EXPECT_THROW(store::saveRefund("9999", r, clerk), db::DbError);
}

TEST_F(PaymentStore, HospitalClaimComesFromTheBillByTheKindOfAdmissionNumber) {
    db().executeScript(R"(
        INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, Amount) VALUES ('5001B', 'SS', 0.1), ('5001B', 'SS', 0.2), ('5001d', 'SS', 7);
        INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, ActualOR, ActualOutside,
            HospitalClaimRoomBoard, HospitalClaimDrug, HospitalClaimOthers, HospitalClaimOR, HospitalClaimOutside)
            VALUES ('77D', 1, 2, 3, 4, 0.5, 0.8, 1.5, 2, 3.5, 0.5);
    )");
    EXPECT_EQ(store::hospitalClaimTotal("1001").plain(), "900");
    EXPECT_EQ(store::hospitalClaimTotal("5001B").plain(), "0.3");
    EXPECT_EQ(store::hospitalClaimTotal("5001d").plain(), "7");  // lower-case d is an out-patient
    // A direct filer asks its hospital-claim lines, not its actual charges (10.5).
    EXPECT_EQ(store::hospitalClaimTotal("77D").plain(), "8.3");
    EXPECT_EQ(store::hospitalClaimTotal("404").plain(), "0");
    EXPECT_EQ(store::doctorsPFClaimTotal("1001").plain(), "1500");
}

}  // namespace
