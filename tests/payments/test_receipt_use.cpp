// A receipt's use after every click: what a purge leaves drawn on it, and the payment entry's
// boxes after the doctors' window and after a save that keeps the window open.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <QtTest/QTest>

#include "PaymentsFixture.h"
#include "ReceiptClerk.h"
#include "payments/frmDoctorListPatient.h"
#include "payments/frmPayment.h"
#include "payments/frmPaymentBatchEntry.h"
#include "payments/payment_store.h"
#include "shared/BillingLookups.h"
#include "shared/Money.h"
#include "support/ClerkReach.h"
#include "support/OlderSchema.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

using namespace payments;
using payments_test::PaymentsFixture;
using testing_support::ScriptedResponder;
using testing_support::clickShownCell;
using testing_support::pressEnabled;
using testing_support::typeIntoShownCell;

namespace {

class ReceiptUse : public PaymentsFixture, public testing::Test {
  protected:
    ReceiptUse() {
        // A second claim, 1002, paid from the same receipts.
        db().executeScript(R"(
            INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES ('H2', 'SANTOS', 'JOSE');
            INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES ('1002', 'H2', '2024-03-02 08:00:00', '2024-03-06 10:00:00');
            INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, AdmDate, DcrDate)
              VALUES ('1002', 'H2', 'SANTOS', 'JOSE', '2024-03-02 08:00:00', '2024-03-06 10:00:00');
            INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RevenueID, Amount) VALUES ('1002', '2024-03-06 09:00:00', 'SS', 2000);
            INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR) VALUES ('1002', 2000, 0, 0, 0);
            INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, TaxWithheld) VALUES ('D1', 'REYES', 'JOSE', 10), ('D2', 'CRUZ', 'ANA', 10);
        )");
    }
    Money used(const QString& orNumber) { return Money::fromPesos(shared::GetORAmountUsed(orNumber, {})); }
    // What a receipt's lists of postings add up to: the OR list's amount and the payment
    // register's rows (member type 1), in centavos.
    Money orListAmount(const QString& orNumber) {
        const db::Recordset rs = db().call("Medicare..Medic_ORList", {"1", orNumber});
        return rs.isEmpty() ? Money{} : *Money::parse(rs.at(0, 3).toText());
    }
    Money registerAmount(const QString& orNumber) {
        const db::Recordset rs = db().call("Medicare..MedicRep_PaymentRegister", {"1", orNumber});
        Money total;
        for (int r = 0; r < rs.recordCount(); ++r) total += Money::fromPesos(rs.at(r, 10).toDouble());
        return total;
    }
    void purge(const QString& idNum) { ASSERT_TRUE(receipt_test::purgeInWindow(idNum)); }
    // A box typed over where the clerk can type into it.
    [[nodiscard]] static testing::AssertionResult typeInto(QLineEdit* box, const QString& text) {
        return testing_support::typeIntoEnabledBox(*box, text);
    }
    [[nodiscard]] static testing::AssertionResult typeOR(frmPayment& d, const QString& text) {
        return testing_support::typeEnterIntoEnabledBox(*d.txtPayment, text);
    }
    // The payment entry of a claim opened from its payment list: New, the day of payment picked
    // (04/01/2024), then `script`; or, with `order`, its payment of that order clicked in the list
    // and Edit pressed. Shown by ui::showModal(receipt_test::paymentListOf(idNum)).
    static void fromList(ScriptedResponder& r, std::function<void(QDialog&)> script, int order = 0) {
        if (order == 0) {
            r.expectModal("frmPaymentList", receipt_test::newFromList());
            r.expectModal("frmPayment", [script](QDialog& d) {
                ASSERT_TRUE(receipt_test::pickPaymentDay(QDate(2024, 4, 1)));
                script(d);
            });
            return;
        }
        r.expectModal("frmPaymentList", [order](QDialog& d) {
            const QTreeWidget& list = *frmPaymentList::instance().lvPayment;
            int row = 0;
            while (row < list.topLevelItemCount() && list.topLevelItem(row)->data(0, Qt::UserRole + 1).toInt() != order)
                ++row;
            receipt_test::editFromList(row)(d);
        });
        r.expectModal("frmPayment", std::move(script));
    }

    // Pays two claims and 1001's doctor from one receipt, purges 1001, then opens 1002's payment
    // under the same receipt: the receipt's use, its lists and the entry's box stay as they were.
    void purgeSequence(const char* site) {
        atSite(site);
        const bool zek = QLatin1String(site) == "ZEK";
        // 1001: 882.00 cash and 18.00 tax under OR100, 100.00 under OR200; its doctor 1,000.00
        // under OR100. 1002: 1,960.00 cash under OR100.
        storedPayment("1001", "OR100", 1, zek ? 900 : 882, 18);
        storedPayment("1001", "OR200", 2, zek ? 102 : 100, 2);
        storedPayment("1002", "OR100", 1, zek ? 2000 : 1960, 40);
        db().execute(
            "UPDATE Medicare.tbMedDoctors SET Payment = 1000, OrNumber = 'OR100', DatePaid = "
            "'2024-04-01' WHERE IDNum = '1001' AND DocCode = 'D1'");
        const Money before100 = used("OR100"), before200 = used("OR200");
        EXPECT_EQ(before100, Money::fromPesos(882 + 1960 + 1000));
        const Money list100 = orListAmount("OR100"), register100 = registerAmount("OR100");
        const int dayRows =
            db().call("Medicare..Medic_LoadListORPayment", {"OR100", "04/01/2024"}).recordCount();

        purge("1001");
        EXPECT_EQ(
            db().query("SELECT count(*) FROM Medicare.tbMedPayment WHERE IDNum = '1001'").at(0, 0).toInt(),
            0);
        EXPECT_EQ(used("OR100"), before100);
        EXPECT_EQ(used("OR200"), before200);
        EXPECT_EQ(orListAmount("OR100"), list100);
        EXPECT_EQ(registerAmount("OR100"), register100);
        const db::Recordset day = db().call("Medicare..Medic_LoadListORPayment", {"OR100", "04/01/2024"});
        ASSERT_EQ(day.recordCount(), dayRows);
        bool listed = false;
        for (int r = 0; r < day.recordCount(); ++r)
            if (day.at(r, 1).toText() == "1001") {
                listed = true;
                EXPECT_EQ(day.at(r, 2).toText(), "O'BRIEN, ANA REYES");
                EXPECT_EQ(day.at(r, 5).toText(), "882.00");
                EXPECT_EQ(day.at(r, 7).toText(), "Purged");
            }
        EXPECT_TRUE(listed);
        // A correction of the other claim's payment leaves it out, not the purged claim's draw.
        EXPECT_EQ(Money::fromPesos(shared::GetORAmountUsed("OR100", "1002")), Money::fromPesos(882 + 1000));

        // 1002 stands exactly paid, so its list offers no New: its payment under OR100 is opened
        // for correction, and the entry's box reads what is left of OR100 with it drawn.
        frmPayment& w = frmPayment::instance();
        ScriptedResponder r;
        fromList(
            r,
            [&](QDialog&) {
                EXPECT_EQ(w.txtPayment->text().trimmed(), "OR100");
                EXPECT_EQ(w.txtORAmount->text(), (Money::fromPesos(10000) - before100).format("0.00"));
                EXPECT_TRUE(pressEnabled(*w.cmdCancel));
            },
            1);
        ui::showModal(receipt_test::paymentListOf("1002"));
        EXPECT_TRUE(r.allAnswered());
    }
};

TEST_F(ReceiptUse, APurgeLeavesWhatTheClaimDrewOnItsReceipts) { purgeSequence("DEMO"); }
TEST_F(ReceiptUse, APurgeLeavesWhatTheClaimDrewOnItsReceiptsAtZek) { purgeSequence("ZEK"); }

// A receipt used to its last centavo stays used after the claims it paid are purged: the entry
// keeps its boxes locked and the batch list keeps the purged payment, which it will not take back.
TEST_F(ReceiptUse, AReceiptUsedUpStaysUsedUpAfterAPurge) {
    storedPayment("1001", "OR200", 1, 490, 10);
    db().execute("UPDATE Medicare.tbMedDoctors SET Payment = 10, OrNumber = 'OR200' WHERE DocCode = 'D1'");
    EXPECT_EQ(used("OR200"), Money::fromPesos(500));
    purge("1001");
    EXPECT_EQ(used("OR200"), Money::fromPesos(500));
    frmPayment& w = frmPayment::instance();
    ScriptedResponder r;
    fromList(r, [&](QDialog&) {
        ASSERT_TRUE(typeOR(w, "OR200"));
        EXPECT_EQ(w.txtORAmount->text(), "0.00");
        EXPECT_TRUE(w.txtRoomBoard->isReadOnly());
        EXPECT_FALSE(w.cmdAutoAllocate->isEnabled());
        EXPECT_TRUE(pressEnabled(*w.cmdCancel));
    });
    ui::showModal(receipt_test::paymentListOf("1002"));
    EXPECT_TRUE(r.allAnswered());

    frmPaymentBatchEntry& b = frmPaymentBatchEntry::instance();
    ScriptedResponder br;
    br.expectModal("frmPaymentBatchEntry", [&](QDialog&) {
        ASSERT_TRUE(testing_support::pickDayInEnabledPicker(*b.dtPayment, QDate(2024, 4, 1)));
        ASSERT_TRUE(typeInto(b.txtPayment, "OR200"));
        ASSERT_TRUE(pressEnabled(*b.cmdOK));
        ASSERT_EQ(b.flexMSHList->rowCount(), 1);
        EXPECT_EQ(b.flexMSHList->item(0, frmPaymentBatchEntry::cStatus)->text(), "Purged");
        EXPECT_EQ(b.txtORAmount->text(), "0.00");  // as the single entry reads it
        ASSERT_TRUE(clickShownCell(*b.flexMSHList, 0, frmPaymentBatchEntry::cAdmNum));
        ASSERT_TRUE(pressEnabled(*b.cmdDelete));
        EXPECT_TRUE(pressEnabled(*b.cmdCancel));
    });
    br.expectMessage("Pls make sure that the ORNumber", ui::Answer::Yes);
    br.expectMessage("Claim 1001 was purged");
    ui::showModal(b);
    EXPECT_TRUE(br.allAnswered());
    EXPECT_EQ(used("OR200"), Money::fromPesos(500));
}

// A case-rate claim's split typed, then its doctors paid from "View Doctor" under the same
// receipt, then saved and reopened: every box shows the receipt less all that was drawn on it.
TEST_F(ReceiptUse, TheReceiptBoxCountsTheDoctorsPaidFromViewDoctor) {
    db().execute("UPDATE Medicare.tbMedActual SET PackageID = 2 WHERE IDNum = '1001'");
    frmPayment& w = frmPayment::instance();
    frmDoctorListPatient& doctors = frmDoctorListPatient::instance();
    ScriptedResponder r;
    fromList(r, [&](QDialog&) {
        ASSERT_TRUE(typeOR(w, "OR100"));
        ASSERT_TRUE(typeInto(w.txtRoomBoard, "300"));
        ASSERT_TRUE(typeInto(w.txtDrugs, "400"));
        ASSERT_TRUE(typeInto(w.txtOthers, "150"));
        ASSERT_TRUE(typeInto(w.txtORAmt, "50"));
        ASSERT_TRUE(typeInto(w.txtTax, "18.00"));
        EXPECT_EQ(w.txtEntry->text(), "882.00");
        EXPECT_EQ(w.txtORAmount->text(), "9118.00");
        ASSERT_TRUE(pressEnabled(*w.cmdDoctorsPayment));
        EXPECT_EQ(w.txtEntry->text(), "2382.00");
        EXPECT_EQ(w.txtORAmount->text(), "7618.00");
        // The doctors' window opened again with nothing of the split typed: the box still shows the
        // receipt less the doctors' payments.
        ASSERT_TRUE(typeInto(w.txtRoomBoard, ""));
        ASSERT_TRUE(typeInto(w.txtDrugs, ""));
        ASSERT_TRUE(typeInto(w.txtOthers, ""));
        ASSERT_TRUE(typeInto(w.txtORAmt, ""));
        ASSERT_TRUE(typeInto(w.txtTax, ""));
        ASSERT_TRUE(pressEnabled(*w.cmdDoctorsPayment));
        EXPECT_EQ(w.txtORAmount->text(), "8500.00");
        ASSERT_TRUE(typeInto(w.txtRoomBoard, "300"));
        ASSERT_TRUE(typeInto(w.txtDrugs, "400"));
        ASSERT_TRUE(typeInto(w.txtOthers, "150"));
        ASSERT_TRUE(typeInto(w.txtORAmt, "50"));
        ASSERT_TRUE(typeInto(w.txtTax, "18.00"));
        ASSERT_TRUE(pressEnabled(*w.cmdSave));
    });
    r.expectModal("frmDoctorListPatient", [&](QDialog&) {
        ASSERT_TRUE(pressEnabled(*doctors.cmdAddPayment));
        ASSERT_TRUE(typeIntoShownCell(*doctors.gridDoctors, 0, frmDoctorListPatient::cPayment, "1000"));
        ASSERT_TRUE(typeIntoShownCell(*doctors.gridDoctors, 1, frmDoctorListPatient::cPayment, "500"));
        ASSERT_TRUE(pressEnabled(*doctors.cmdSave));
        EXPECT_TRUE(pressEnabled(*doctors.cmdCancel));
    });
    r.expectModal("frmDoctorListPatient", [&](QDialog&) { EXPECT_TRUE(pressEnabled(*doctors.cmdCancel)); });
    r.expectMessage("Do you want to update all payments", ui::Answer::No);
    ui::showModal(receipt_test::paymentListOf("1001"));
    ASSERT_TRUE(r.allAnswered());
    EXPECT_EQ(Money::fromPesos(10000) - used("OR100"), Money::fromPesos(7618));

    // Reopened from the list to correct the payment, the receipt box reads the same.
    ScriptedResponder e;
    fromList(
        e,
        [&](QDialog&) {
            EXPECT_EQ(w.txtEntry->text(), "2382.00");
            EXPECT_EQ(w.txtORAmount->text(), "7618.00");
            EXPECT_TRUE(pressEnabled(*w.cmdCancel));
        },
        1);
    ui::showModal(receipt_test::paymentListOf("1001"));
    EXPECT_TRUE(e.allAnswered());
}

// Site GWA keeps the window open after a save: the next payment starts from the receipt and the
// claim's payments as they now stand, and a second save draws on what the first left.
TEST_F(ReceiptUse, AtGwaTwoPaymentsInARowStartFromWhatTheFirstLeft) {
    atSite("GWA");
    db().execute(
        "INSERT INTO Billing.tbCashORMaster (RefNum, RevenueID, IDNum, Amount) VALUES ('OR100', 'MU', "
        "'CASH', 10000)");
    frmPayment& w = frmPayment::instance();
    ScriptedResponder r;
    fromList(r, [&](QDialog&) {
        ASSERT_TRUE(typeOR(w, "OR100"));
        EXPECT_EQ(w.txtORAmount->text(), "10000.00");
        ASSERT_TRUE(pressEnabled(*w.cmdAutoAllocate));
        ASSERT_TRUE(pressEnabled(*w.cmdSave));
        ASSERT_TRUE(w.isVisible());
        EXPECT_EQ(w.txtORAmount->text(), "9118.00");
        EXPECT_EQ(w.lblPayment[1]->text(), " 900.00");
        // The second payment under the same receipt: the clerk confirms the receipt again.
        ASSERT_TRUE(typeOR(w, "OR100"));
        ASSERT_TRUE(typeInto(w.txtRoomBoard, "100"));
        ASSERT_TRUE(typeInto(w.txtTax, "2"));
        EXPECT_EQ(w.txtORAmount->text(), "9020.00");
        ASSERT_TRUE(pressEnabled(*w.cmdSave));
        EXPECT_EQ(w.txtORAmount->text(), "9020.00");
        EXPECT_EQ(w.lblPayment[1]->text(), " 1000.00");
        EXPECT_TRUE(pressEnabled(*w.cmdCancel));
    });
    r.expectMessage("Do you want to update all payments", ui::Answer::No);
    r.expectMessage("OR # already exists", ui::Answer::Yes);
    r.expectMessage("Do you want to update all payments", ui::Answer::No);
    ui::showModal(receipt_test::paymentListOf("1001"));
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(Money::fromPesos(10000) - used("OR100"), Money::fromPesos(9020));

    // The first payment corrected to 490.00 cash: while it is edited the box shows the receipt less
    // the payment in hand; once saved the window goes on as a new entry, and the box counts the
    // corrected payment among the receipt's postings rather than leaving its money free.
    ScriptedResponder e;
    fromList(e, [&](QDialog&) {
        EXPECT_EQ(w.txtORAmount->text(), "9020.00");
        ASSERT_TRUE(typeInto(w.txtRoomBoard, "500"));
        for (QLineEdit* box : {w.txtDrugs, w.txtOthers, w.txtORAmt}) ASSERT_TRUE(typeInto(box, "0"));
        ASSERT_TRUE(typeInto(w.txtTax, "10"));
        EXPECT_EQ(w.txtORAmount->text(), "9412.00");
        ASSERT_TRUE(pressEnabled(*w.cmdSave));
        EXPECT_EQ(w.txtORAmount->text(), "9412.00");
        EXPECT_EQ(w.EntryMode(), 1);
        EXPECT_FALSE(w.cmdSave->isEnabled());
        EXPECT_TRUE(pressEnabled(*w.cmdCancel));
    }, 1);
    ui::showModal(receipt_test::paymentListOf("1001"));
    EXPECT_TRUE(e.allAnswered());
    EXPECT_EQ(Money::fromPesos(10000) - used("OR100"), Money::fromPesos(9412));
}

// At GWA a save that uses up its receipt locks the amount boxes; the next receipt typed, with money
// left, opens them again as the picker does, and the used-up one typed again locks them.
TEST_F(ReceiptUse, AtGwaTheNextReceiptTypedAfterAUsedUpOneTakesThePayment) {
    atSite("GWA");
    db().execute(
        "INSERT INTO Billing.tbCashORMaster (RefNum, RevenueID, IDNum, Amount) VALUES ('OR300', 'MU', "
        "'CASH', 882), ('OR100', 'MU', 'CASH', 10000)");
    frmPayment& w = frmPayment::instance();
    ScriptedResponder r;
    fromList(r, [&](QDialog&) {
        ASSERT_TRUE(typeOR(w, "OR300"));
        ASSERT_TRUE(pressEnabled(*w.cmdAutoAllocate));
        ASSERT_TRUE(pressEnabled(*w.cmdSave));
        ASSERT_TRUE(w.isVisible());
        EXPECT_EQ(w.txtORAmount->text(), "0.00");
        EXPECT_TRUE(w.txtRoomBoard->isReadOnly());
        EXPECT_TRUE(w.txtEntry->isReadOnly());
        ASSERT_TRUE(typeOR(w, "OR100"));
        EXPECT_EQ(w.txtORAmount->text(), "10000.00");
        for (QLineEdit* box : {w.txtRoomBoard, w.txtDrugs, w.txtOthers, w.txtORAmt, w.txtEntry})
            EXPECT_FALSE(box->isReadOnly()) << box->objectName().toStdString();
        ASSERT_TRUE(typeInto(w.txtRoomBoard, "100"));
        ASSERT_TRUE(typeInto(w.txtTax, "2"));
        EXPECT_EQ(w.txtORAmount->text(), "9902.00");
        ASSERT_TRUE(w.cmdSave->isEnabled());
        ASSERT_TRUE(pressEnabled(*w.cmdSave));
        EXPECT_EQ(w.txtORAmount->text(), "9902.00");
        ASSERT_TRUE(typeOR(w, "OR300"));
        EXPECT_EQ(w.txtORAmount->text(), "0.00");
        EXPECT_TRUE(w.txtRoomBoard->isReadOnly());
        EXPECT_FALSE(w.cmdAutoAllocate->isEnabled());
        EXPECT_TRUE(pressEnabled(*w.cmdCancel));
    });
    r.expectMessage("Do you want to update all payments", ui::Answer::No);
    r.expectMessage("Do you want to update all payments", ui::Answer::No);
    r.expectMessage("OR # already exists", ui::Answer::Yes);
    ui::showModal(receipt_test::paymentListOf("1001"));
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(used("OR300"), Money::fromPesos(882));
    EXPECT_EQ(used("OR100"), Money::fromPesos(98));
}

// At GWA a package claim whose doctors are paid: after a save the window stays open with Save off,
// and a box that changes without a payment of the hospital's own does not turn it back on.
TEST_F(ReceiptUse, AtGwaSaveStaysOffWhenOnlyTheDoctorsPaymentsAreInTheBox) {
    atSite("GWA");
    db().execute("UPDATE Medicare.tbMedActual SET PackageID = 2");
    db().execute(
        "UPDATE Medicare.tbMedDoctors SET Payment = 1000, OrNumber = 'OR100', DatePaid = '2024-04-01' WHERE "
        "IDNum = '1001' AND DocCode = 'D1'");
    db().execute(
        "INSERT INTO Billing.tbCashORMaster (RefNum, RevenueID, IDNum, Amount) VALUES ('OR100', 'MU', "
        "'CASH', 10000)");
    frmPayment& w = frmPayment::instance();
    ScriptedResponder r;
    fromList(r, [&](QDialog&) {
        ASSERT_TRUE(typeOR(w, "OR100"));
        ASSERT_TRUE(typeInto(w.txtRoomBoard, "900"));
        ASSERT_TRUE(typeInto(w.txtTax, "18"));
        ASSERT_TRUE(w.cmdSave->isEnabled());
        ASSERT_TRUE(pressEnabled(*w.cmdSave));
        ASSERT_TRUE(w.isVisible());
        EXPECT_FALSE(w.cmdSave->isEnabled());
        ASSERT_TRUE(typeInto(w.txtTax, "0"));
        EXPECT_EQ(w.txtEntry->text(), "1000.00");
        EXPECT_FALSE(w.cmdSave->isEnabled());
        ASSERT_TRUE(typeInto(w.txtRoomBoard, "100"));
        EXPECT_TRUE(w.cmdSave->isEnabled());
        EXPECT_TRUE(pressEnabled(*w.cmdCancel));
    });
    r.expectMessage("Do you want to update all payments", ui::Answer::No);
    ui::showModal(receipt_test::paymentListOf("1001"));
    EXPECT_TRUE(r.allAnswered());
}


// Doctors' payments an older release stored without their day, under receipts the payment entries
// take from the cashier's bill lines only (YEV banks the insurer's cheques together), on which no
// hospital payment was posted: the upgrade gives each the day its receipt stands under on those
// lines, so that the day's and the year's summaries count it as the receipt counts it drawn. A
// payment whose receipt is nowhere keeps no day.
TEST_F(ReceiptUse, TheUpgradeDatesADoctorsPaymentOnAReceiptTakenFromTheBillLines) {
    atSite(QStringLiteral("YEV"));
    db().executeScript(R"(
        INSERT INTO Billing.tbBillOPDailyOut (IDNum, TransDate, RefNum, RevenueID, Amount) VALUES
          ('PHIC', '2024-04-02 10:00:00', 'OR300', 'CP', 800),
          ('PHIC', '2024-04-03 09:00:00', 'OR301', 'CP', 300),
          ('1002', '2024-04-04 09:00:00', 'OR302', 'XR', 300);
        UPDATE Medicare.tbMedDoctors SET Payment = 150, OrNumber = 'OR300', DatePaid = NULL
         WHERE IDNum = '1001' AND DocCode = 'D2';
        INSERT INTO Medicare.tbMedPurgedPayment (IDNum, ORNumber, DocCode, Amount, DatePaid) VALUES
          ('1009', 'or301 ', 'D1', 120, NULL), ('1009', 'OR302', 'D2', 90, NULL), ('1009', 'OR399', 'D2', 60, '');
    )");
    testing_support::runUpgradeStep(db(), QStringLiteral("Billing"), 882);
    testing_support::runUpgradeStep(db(), QStringLiteral("Billing"), 884);
    const std::optional<store::ReceiptUse> use = store::receiptUse("OR300");
    ASSERT_TRUE(use) << "the entries take OR300";
    EXPECT_EQ(use->drawn, Money::fromPesos(150));
    EXPECT_EQ(db().query("SELECT ifnull(substr(DatePaid, 1, 10), '') FROM Medicare.tbMedDoctors "
                         "WHERE IDNum = '1001' AND DocCode = 'D2'")
                  .at(0, 0)
                  .toText(),
              "2024-04-02");
    const db::Recordset purged = db().query(
        "SELECT upper(trim(ORNumber)), ifnull(substr(DatePaid, 1, 10), '') FROM Medicare.tbMedPurgedPayment ORDER BY 1");
    ASSERT_EQ(purged.recordCount(), 3);
    // OR302 is a patient's own line, no insurer's receipt; OR399 is on no line.
    const QStringList days{purged.at(0, 1).toText(), purged.at(1, 1).toText(), purged.at(2, 1).toText()};
    EXPECT_EQ(days, (QStringList{"2024-04-03", "", ""}));
}

}  // namespace
