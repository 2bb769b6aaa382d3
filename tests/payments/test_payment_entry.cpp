// The payment entry window of one claim and the OR picker.

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <QtTest/QTest>

#include "PaymentsFixture.h"
#include "ReceiptClerk.h"
#include "payments/frmPaymentBatchEntry.h"
#include "payments/PatientInfoFrame.h"
#include "payments/frmPayment.h"
#include "payments/frmPaymentList.h"
#include "payments/frmSearchOR.h"
#include "payments/payment_store.h"
#include "shared/BillingLookups.h"
#include "shared/Money.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

using namespace payments;
using payments_test::PaymentsFixture;
using testing_support::ScriptedResponder;

namespace {

class PaymentEntry : public PaymentsFixture, public testing::Test {
  protected:
    frmPayment& w = frmPayment::instance();
    PaymentEntry() { request(1); }
    void request(int mode, const QString& orNumber = {}, double amount = 0, const QString& order = {}) {
        w.setEntryMode(mode);
        w.setIdNum("1001");
        w.setPayment(amount);
        w.setORNumber(orNumber);
        w.setDatePaid(QDate(2024, 4, 1));
        w.setPaymentOrder(order);
    }
    static void typeOR(frmPayment& d, const QString& text) {
        d.txtPayment->clear();
        QTest::keyClicks(d.txtPayment, text);
        QTest::keyClick(d.txtPayment, Qt::Key_Return);
    }
    static void typeInto(QLineEdit* box, const QString& text) {
        box->clear();
        QTest::keyClicks(box, text);
    }
    // The split typed box by box, Enter in the operating-room box working out the tax.
    void typeSplit(const char* roomBoard, const char* drugs, const char* others, const char* operatingRoom) {
        typeInto(w.txtRoomBoard, roomBoard);
        typeInto(w.txtDrugs, drugs);
        typeInto(w.txtOthers, others);
        typeInto(w.txtORAmt, operatingRoom);
        QTest::keyClick(w.txtORAmt, Qt::Key_Return);
    }
    // A site that claims case-rate packages, from before the claim's admission.
    void atPackageSite(const char* site) {
        context().settings.SiteCode = site;
        context().settings.BenefitsImplementationDate = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
    }
    // The claim's total the payment box shows as the window opens.
    QString totalShown() {
        QString shown;
        ScriptedResponder r;
        r.expectModal("frmPayment", [&](QDialog& d) {
            shown = w.lblPayment[0]->text();
            d.reject();
        });
        ui::showModal(w);
        EXPECT_TRUE(r.allAnswered());
        return shown;
    }
    int payments() { return db().query("SELECT count(*) FROM Medicare.tbMedPayment").at(0, 0).toInt(); }
};

// A patient not yet discharged is said so in words, never as the date 01/01/1900.
TEST_F(PaymentEntry, APatientNotYetDischargedIsSaidInWords) {
    db().execute("UPDATE Medicare.tbMedPatient SET DcrDate = NULL WHERE IDNum = '1001'");
    db().execute("UPDATE Patient_Data.tbPatient SET DcrDate = NULL WHERE IDNum = '1001'");
    ScriptedResponder r;
    r.expectModal("frmPayment", [&](QDialog& d) {
        EXPECT_EQ(w.fraPatientInfo->lblPatInfo[2]->text(), " 03/01/2024-not yet discharged");
        d.reject();
    });
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
}

TEST_F(PaymentEntry, ANewPaymentTakesTheComputedShareLessTaxAndPostsOnce) {
    ScriptedResponder r;
    r.expectModal("frmPayment", [&](QDialog&) {
        EXPECT_EQ(w.fraPatientInfo->lblPatInfo[0]->text(), " O'BRIEN, ANA REYES");
        EXPECT_EQ(w.fraPatientInfo->lblPatInfo[2]->text(), " 03/01/2024-03/05/2024");
        EXPECT_FALSE(w.cmdSave->isEnabled());
        typeOR(w, "100");  // the clerk types the digits; the box takes the cashier's number
        EXPECT_EQ(w.txtPayment->text(), "OR100");
        EXPECT_EQ(w.txtORAmount->text(), "10000.00");
        ASSERT_TRUE(w.cmdAutoAllocate->isEnabled());
        w.cmdAutoAllocate->click();
        // Every amount box written alike: pesos and centavos.
        EXPECT_EQ(w.txtDrugs->text(), "400.00");
        EXPECT_EQ(w.txtTax->text(), "18.00");
        EXPECT_EQ(w.txtEntry->text(), "882.00");
        testing_support::saveScreenshot(w, "frmPayment");
        QTest::keyClicks(w.txtAPVNum, "apv-7");
        EXPECT_EQ(w.txtAPVNum->text(), "APV-7");
        w.cmdSave->click();
        w.cmdSave->click();  // a second click after the window closed posts nothing
    });
    r.expectMessage("Do you want to update all payments with date 04/01/2024 to OR # OR100", ui::Answer::No,
                    "MESSAGE");
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
    const auto rows = db().query(
        "SELECT ORNumber, PaymentOrder, Amount, Tax, RoomBoardAmt, DrugAmt, APVNum "
        "FROM Medicare.tbMedPayment");
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.at(0, 0).toText(), "OR100");
    EXPECT_EQ(rows.at(0, 1).toInt(), 1);
    EXPECT_DOUBLE_EQ(rows.at(0, 2).toDouble(), 882);
    EXPECT_DOUBLE_EQ(rows.at(0, 3).toDouble(), 18);
    EXPECT_DOUBLE_EQ(rows.at(0, 5).toDouble(), 400);
    EXPECT_EQ(rows.at(0, 6).toText(), "APV-7");
    EXPECT_TRUE(w.EntryChanged());
    EXPECT_EQ(auditRows("post"), 1);
}

TEST_F(PaymentEntry, TypedSplitWorksOutTheTaxOnEnterInTheOperatingRoomBox) {
    ScriptedResponder r;
    r.expectModal("frmPayment", [&](QDialog&) {
        typeOR(w, "OR100");
        typeSplit("10000", "5000", "2500", "1000");
        EXPECT_EQ(w.txtTax->text(), "370.00");
        EXPECT_EQ(w.txtEntry->text(), "18130.00");
        EXPECT_EQ(w.txtORAmount->text(), "-8130.00");  // more than the OR holds still saves
        EXPECT_TRUE(w.cmdSave->isEnabled());
        QTest::keyClicks(w.txtEntry, "x");  // no letters in an amount
        EXPECT_EQ(w.txtEntry->text(), "18130.00");
    });
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
}

TEST_F(PaymentEntry, AnUnknownORIsRefusedAndNothingIsPosted) {
    ScriptedResponder r;
    r.expectModal("frmPayment", [&](QDialog&) {
        typeOR(w, "OR999");
        EXPECT_FALSE(w.cmdSave->isEnabled());
    });
    r.expectMessage("OR Number does not exists!");
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(payments(), 0);
}

// The box is named before any supervisor is asked to sign in: no validation dialog opens for a
// save that is refused.
TEST_F(PaymentEntry, AnAmountThatIsNoAmountIsNamedAndNothingIsPosted) {
    context().settings.isAllowUserVerification = true;
    for (const char* pasted : {"12.345", "6615.005", "abc", "-5"}) {
        SCOPED_TRACE(pasted);
        ScriptedResponder r;
        r.expectModal("frmPayment", [&](QDialog&) {
            typeOR(w, "OR100");
            typeInto(w.txtRoomBoard, "100");
            w.txtDrugs->setText(pasted);  // pasted past the key filter
            w.cmdSave->click();
            EXPECT_TRUE(w.isVisible());
        });
        r.expectMessage("Drugs");
        ui::showModal(w);
        EXPECT_TRUE(r.allAnswered());
        EXPECT_EQ(payments(), 0);
        request(1);
    }
}

TEST_F(PaymentEntry, AFurtherPaymentUnderTheClaimsORNeedsTheClerksYes) {
    storedPayment("1001", "OR100", 1, 100, 0);
    ScriptedResponder r;
    // Refused: Save stays off.
    r.expectModal("frmPayment", [&](QDialog&) {
        typeOR(w, "OR100");
        EXPECT_FALSE(w.cmdSave->isEnabled());
    });
    r.expectMessage("OR # already exists", ui::Answer::No, "MESSAGE");
    // Picked through "..." without the yes: Save asks it; No posts nothing, not even a split over
    // the first.
    r.expectModal("frmPayment", [&](QDialog&) {
        w.cmdSearch->click();
        typeInto(w.txtRoomBoard, "50");
        w.cmdSave->click();
        EXPECT_TRUE(w.isVisible());
    });
    r.expectModal("frmSearchOR", [&](QDialog& d) {
        auto& picker = static_cast<frmSearchOR&>(d);
        picker.dpStart->setDate(QDate(2024, 4, 1));
        ASSERT_GT(picker.grdOR->rowCount(), 0);
        picker.grdOR->setCurrentCell(0, 0);
        picker.SelectItem();
    });
    r.expectMessage("OR # already exists", ui::Answer::No, "MESSAGE");
    // Confirmed: the second payment takes order 2.
    r.expectModal("frmPayment", [&](QDialog&) {
        typeOR(w, "OR100");
        typeInto(w.txtRoomBoard, "50");
        w.cmdSave->click();
    });
    r.expectMessage("OR # already exists", ui::Answer::Yes, "MESSAGE");
    r.expectMessage("Do you want to update all payments", ui::Answer::No);
    db().execute(
        "INSERT INTO Billing.tbBillOPDailyOut (IDNum, TransDate, RefNum, RevenueID, Amount) "
        "VALUES ('PHIC', '2024-04-01 10:00:00', 'OR100', 'CP', 10000)");
    request(1);
    ui::showModal(w);
    request(1);
    ui::showModal(w);
    request(1);
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
    const auto rows =
        db().query("SELECT PaymentOrder, Amount, RoomBoardAmt FROM Medicare.tbMedPayment ORDER BY 1");
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_TRUE(rows.at(0, 2).isNull());  // the first payment's split untouched
    EXPECT_EQ(rows.at(1, 0).toInt(), 2);
    EXPECT_DOUBLE_EQ(rows.at(1, 1).toDouble(), 50);
}

// A receipt the cashier booked under two account codes is two cashier rows and one line of the
// picker at its whole amount; typed or picked, it shows what is left of the whole receipt
// (10,000.00 less the 2,000.00 another claim drew). A receipt the picker lists but the cashier's tables lack
// (at YEV they hold lump sums) is taken at its amount in the list, typed or picked, and a payment is saved
// under it.
TEST_F(PaymentEntry, TypedOrPickedAReceiptShowsWhatIsLeftOfTheWholeReceipt) {
    db().execute("INSERT INTO Medicare.tbMedPatient (IDNum) VALUES ('2002')");  // another claim on file
    storedPayment("2002", "OR100", 1, 2000, 40);
    db().execute("UPDATE Billing.tbCashORMaster SET Amount = 6000 WHERE RefNum = 'OR100'");
    db().execute(
        "INSERT INTO Billing.tbCashORMaster (RefNum, TransDate, RevenueID, IDNum, Amount) VALUES "
        "('OR100', '2024-04-01 11:00:00', 'CP', 'PHGS', 4000)");
    db().execute(
        "INSERT INTO Billing.tbBillOPDailyOut (IDNum, TransDate, RefNum, RevenueID, Amount) VALUES "
        "('PHIC', '2024-04-01 10:00:00', 'OR100', 'CP', 6000), ('PHGS', '2024-04-01 11:00:00', 'OR100', "
        "'CP', 4000), ('PHOW', '2024-04-01 12:00:00', 'OR300', 'CP', 700)");
    const auto pick = [&](int row) {
        return [&, row](QDialog& d) {
            auto& picker = static_cast<frmSearchOR&>(d);
            picker.dpStart->setDate(QDate(2024, 4, 1));
            picker.grdOR->setCurrentCell(row, 0);
            picker.SelectItem();
        };
    };
    for (const char* site : {"DEMO", "YEV"}) {
        SCOPED_TRACE(site);
        atSite(site);
        db().execute("DELETE FROM Medicare.tbMedPayment WHERE IDNum = '1001'");
        ScriptedResponder r;
        r.expectModal("frmPayment", [&](QDialog&) {
            typeOR(w, "100");
            EXPECT_EQ(w.txtORAmount->text(), "8000.00");
            for (int row : {0, 1}) {
                w.cmdSearch->click();
                EXPECT_EQ(w.txtPayment->text(), "OR100");
                EXPECT_EQ(w.txtORAmount->text(), "8000.00") << "picker row " << row;
            }
            typeOR(w, "300");
            EXPECT_EQ(w.txtPayment->text(), "OR300");
            EXPECT_EQ(w.txtORAmount->text(), "700.00");
            w.cmdSearch->click();
            EXPECT_EQ(w.txtPayment->text(), "OR300");
            EXPECT_EQ(w.txtORAmount->text(), "700.00");
            typeInto(w.txtRoomBoard, "500");
            EXPECT_EQ(w.txtORAmount->text(), "200.00");
            w.cmdSave->click();
        });
        r.expectModal("frmSearchOR", [&](QDialog& d) {
            auto& picker = static_cast<frmSearchOR&>(d);
            picker.dpStart->setDate(QDate(2024, 4, 1));
            ASSERT_EQ(picker.grdOR->rowCount(), 2);  // one OR under two accounts, and OR300
            EXPECT_EQ(picker.grdOR->item(0, 0)->text(), "OR100");
            EXPECT_EQ(picker.grdOR->item(0, 2)->text(), "10000.00");
            EXPECT_EQ(picker.grdOR->item(0, 3)->text(), "8000.00");
            testing_support::saveScreenshot(picker, "frmSearchOR");
            picker.dpStart->setDate(QDate(2024, 3, 1));
            picker.dpEnd->setDate(QDate(2024, 3, 2));
            EXPECT_EQ(picker.grdOR->rowCount(), 0);  // a period without receipts shows none
            picker.dpEnd->setDate(QDate::currentDate());
            picker.grdOR->setCurrentCell(0, 0);
            picker.SelectItem();
        });
        r.expectModal("frmSearchOR", pick(0));
        r.expectModal("frmSearchOR", pick(1));
        r.expectMessage("Do you want to update all payments", ui::Answer::No);
        request(1);
        ui::showModal(w);
        EXPECT_TRUE(r.allAnswered());
        const auto rows =
            db().query("SELECT ORNumber, Amount FROM Medicare.tbMedPayment WHERE IDNum = '1001'");
        ASSERT_EQ(rows.recordCount(), 1);
        EXPECT_EQ(rows.at(0, 0).toText(), "OR300");
        EXPECT_DOUBLE_EQ(rows.at(0, 1).toDouble(), 500);
    }
}

// A payment of older data stored under "or100" is corrected with its receipt typed as the cashier
// writes it: the receipt box leaves that payment out (the correction replaces it) and counts the
// other claim's 2,000.00.
TEST_F(PaymentEntry, ACorrectionLeavesItsOwnPaymentOutWhateverTheCaseOfItsOR) {
    db().execute("INSERT INTO Medicare.tbMedPatient (IDNum) VALUES ('2002')");  // another claim on file
    storedPayment("2002", "OR100", 1, 2000, 40);
    storedPayment("1001", "or100", 1, 500, 0);
    request(2, "or100", 500, "1");
    ScriptedResponder r;
    r.expectModal("frmPayment", [&](QDialog& d) {
        typeOR(w, "OR100");
        EXPECT_EQ(w.txtORAmount->text(), "8000.00");
        d.reject();
    });
    r.expectMessage("OR # already exists.", ui::Answer::Yes);
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
}

// A case-rate claim's payment box carries the doctors' fee payments beside the cheque; the receipt
// box takes off what the cheque draws, once. Doctors paid 1,500.00 under the same receipt or
// under another, the hospital's 900.00 less 48.00 of tax: the box shows what the receipt has left
// after the save, and the correction of that payment shows the same, at DEMO and ZEK.
TEST_F(PaymentEntry, TheReceiptBoxOfACaseRateClaimShowsWhatTheReceiptHasLeft) {
    db().execute("UPDATE Medicare.tbMedActual SET PackageID = 2");
    for (const char* site : {"DEMO", "ZEK"})
        for (const auto& [doctorsOR, left] : {std::pair{"OR100", "7648.00"}, std::pair{"OR200", "9148.00"}}) {
            SCOPED_TRACE(std::string(site) + ", doctors paid under " + doctorsOR);
            atSite(site);
            db().execute("DELETE FROM Medicare.tbMedPayment");
            db().execute("UPDATE Medicare.tbMedDoctors SET Payment = MedicarePF, OrNumber = ?",
                         {QString::fromLatin1(doctorsOR)});
            request(1);
            ScriptedResponder r;
            r.expectModal("frmPayment", [&](QDialog&) {
                typeOR(w, "OR100");
                typeSplit("300", "400", "150", "50");
                EXPECT_EQ(w.txtTax->text(), "48.00");      // 2 % of the split and the doctors' 1,500.00
                EXPECT_EQ(w.txtEntry->text(), "2352.00");  // the cheque's 852.00 and the doctors'
                EXPECT_EQ(w.txtORAmount->text(), left);
                w.cmdSave->click();
            });
            r.expectMessage("Do you want to update all payments", ui::Answer::No);
            ui::showModal(w);
            ASSERT_TRUE(r.allAnswered());
            EXPECT_EQ(shared::Money::fromPesos(10000 - shared::GetORAmountUsed("OR100", {})).format("0.00"),
                      left);
            // The payment list hands the payment's cash, the tax apart at every site.
            const auto row = db().query("SELECT Amount, Tax FROM Medicare.tbMedPayment");
            const double cash = row.at(0, 0).toDouble() - (std::string(site) == "ZEK" ? row.at(0, 1).toDouble() : 0.0);
            request(2, "OR100", cash, "1");
            ScriptedResponder e;
            e.expectModal("frmPayment", [&](QDialog& d) {
                EXPECT_EQ(w.txtEntry->text(), "2352.00");
                EXPECT_EQ(w.txtORAmount->text(), left);
                d.reject();
            });
            ui::showModal(w);
            EXPECT_TRUE(e.allAnswered());
        }
}

TEST_F(PaymentEntry, ACorrectionChangesThePaymentOfItsOwnOrder) {
    storedPayment("1001", "OR100", 1, 400, 0);
    storedPayment("1001", "OR100", 2, 400, 0);
    ScriptedResponder r;
    r.expectModal("frmPayment", [&](QDialog&) {
        EXPECT_EQ(w.txtPayment->text(), "OR100");
        EXPECT_FALSE(w.cmdSearch->isEnabled());
        typeInto(w.txtRoomBoard, "300");
        EXPECT_EQ(w.txtEntry->text(), "300.00");
        w.cmdSave->click();
    });
    request(2, "OR100", 400, "2");
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
    const auto rows = db().query("SELECT PaymentOrder, Amount FROM Medicare.tbMedPayment ORDER BY 1");
    EXPECT_DOUBLE_EQ(rows.at(0, 1).toDouble(), 400);
    EXPECT_DOUBLE_EQ(rows.at(1, 1).toDouble(), 300);
}

TEST_F(PaymentEntry, AClaimNotOnFileTakesNoPayment) {
    ScriptedResponder r;
    r.expectModal("frmPayment", [&](QDialog&) {
        EXPECT_EQ(w.fraPatientInfo->lblPatInfo[0]->text(), "");
        typeOR(w, "OR100");
        typeInto(w.txtRoomBoard, "100");
        EXPECT_FALSE(w.cmdSave->isEnabled());
    });
    w.setIdNum("404");
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(payments(), 0);
}

}  // namespace

namespace {

// The sites' own ways with the tax and with the window after a save.
TEST_F(PaymentEntry, SitesTaxAndKeepTheWindowTheirOwnWay) {
    struct Case {
        const char* site;
        bool taxShown;
        const char* taxAfterAllocation;
        const char* taxWhileTyping;  // after 0.25 typed in room and board
        bool staysOpen;
    };
    for (const Case& k : {Case{"DEMO", true, "18.00", "", false}, Case{"VOQT", false, "0.00", "", false},
                          Case{"ZQ", true, "18.00", "0.01", false}, Case{"GWA", true, "18.00", "", true}}) {
        SCOPED_TRACE(k.site);
        context().settings.SiteCode = k.site;
        db().execute("DELETE FROM Medicare.tbMedPayment");
        // GWA's cashier books the insurer's cheques as cash.
        db().execute(
            "INSERT INTO Billing.tbCashORMaster (RefNum, RevenueID, IDNum, Amount) VALUES ('OR100', 'MU', "
            "'CASH', 10000)");
        ScriptedResponder r;
        r.expectModal("frmPayment", [&](QDialog&) {
            EXPECT_EQ(w.txtTax->isVisibleTo(&w), k.taxShown);
            typeOR(w, "OR100");
            typeInto(w.txtRoomBoard, "0.25");
            EXPECT_EQ(w.txtTax->text(), k.taxWhileTyping);
            w.cmdAutoAllocate->click();
            EXPECT_EQ(w.txtTax->text(), k.taxAfterAllocation);
            w.cmdSave->click();
            EXPECT_EQ(w.isVisible(), k.staysOpen);
            if (k.staysOpen) {
                EXPECT_EQ(w.txtRoomBoard->text(), "");
                EXPECT_FALSE(w.cmdSave->isEnabled());
            }
        });
        r.expectMessage("Do you want to update all payments", ui::Answer::No);
        request(1);
        ui::showModal(w);
        EXPECT_TRUE(r.allAnswered());
        EXPECT_EQ(payments(), 1);
    }
}

// The payment box typed over after its split: the save is refused with the difference named and
// nothing is stored, at a site whose stored amount holds its tax and at one whose does not; the
// payment the split comes to is then stored beside it.
TEST_F(PaymentEntry, APaymentTypedOverAfterItsSplitIsRefusedWithTheDifference) {
    for (const auto& [site, stored] : {std::pair{"DEMO", 6860.0}, std::pair{"ZEK", 7000.0}}) {
        SCOPED_TRACE(site);
        context().settings.SiteCode = site;
        db().execute("DELETE FROM Medicare.tbMedPayment");
        ScriptedResponder r;
        r.expectModal("frmPayment", [&](QDialog&) {
            typeOR(w, "OR100");
            typeSplit("4000", "3000", "0", "0");
            ASSERT_EQ(w.txtTax->text(), "140.00");
            EXPECT_EQ(w.txtEntry->text(), "6860.00");
            typeInto(w.txtEntry, "5000");
            r.expectMessage("The payment of 5,000.00 is not what its split comes to: 7,000.00 less the tax of "
                            "140.00 is 6,860.00, 1,860.00 above the payment. Type the payment or the split "
                            "again. No payment was saved.");
            w.cmdSave->click();
            EXPECT_EQ(payments(), 0);
            typeInto(w.txtEntry, "6860");
            r.expectMessage("Do you want to update all payments", ui::Answer::No);
            w.cmdSave->click();
        });
        request(1);
        ui::showModal(w);
        EXPECT_TRUE(r.allAnswered());
        const auto row = db().query("SELECT Amount, Tax, RoomBoardAmt + DrugAmt FROM Medicare.tbMedPayment");
        ASSERT_EQ(row.recordCount(), 1);
        EXPECT_DOUBLE_EQ(row.at(0, 0).toDouble(), stored);
        EXPECT_DOUBLE_EQ(row.at(0, 1).toDouble(), 140);
        EXPECT_DOUBLE_EQ(row.at(0, 2).toDouble(), 7000);
    }
}

// A payment an older release stored beside a split that does not add up to it (15,500.00 less
// 330.00 beside 16,170.00) is saved untouched as it was; retyped, it is held to its split.
TEST_F(PaymentEntry, AnOlderPaymentOffItsSplitIsSavedUntouchedAsItWas) {
    storedPayment("1001", "OR100", 1, 16170, 330);
    db().execute("UPDATE Medicare.tbMedPayment SET RoomBoardAmt = 15500");
    const auto stored = [&] {
        return db().query("SELECT Amount || '/' || Tax || '/' || RoomBoardAmt FROM Medicare.tbMedPayment").at(0, 0).toText();
    };
    const QString before = stored();
    for (const char* typed : {"", "16000"}) {
        SCOPED_TRACE(typed);
        ScriptedResponder r;
        r.expectModal("frmPayment", [&](QDialog& d) {
            EXPECT_EQ(w.txtEntry->text(), "16170.00");
            if (*typed) {
                typeInto(w.txtEntry, typed);
                r.expectMessage("The payment of 16,000.00 is not what its split comes to: 15,500.00 less the tax of "
                                "330.00 is 15,170.00");
            }
            w.cmdSave->click();
            if (d.isVisible()) d.reject();
        });
        request(2, "OR100", 16170, "1");
        ui::showModal(w);
        EXPECT_TRUE(r.allAnswered());
        EXPECT_EQ(stored(), before);
    }
}

}  // namespace

namespace {

// At QEL, where a direct filer's payments are posted, the payment entry shows what its payment list
// reads: the hospital-claim lines a to e its clerk typed (what bought outside among them), not the
// actual charges and not the first four lines alone; so does the batch entry of a receipt.
TEST_F(PaymentEntry, AtQelADirectFilersEntryShowsTheHospitalClaimItsPaymentListReads) {
    context().settings.SiteCode = "QEL";
    db().executeScript(R"(
        INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, MemberType, AdmDate, DcrDate)
            VALUES ('9101D', '', 'REYES', 'LINO', '1', '2024-03-08 08:00:00', '2024-03-10 09:00:00');
        INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, ActualOR, ActualOutside,
            HospitalClaimRoomBoard, HospitalClaimDrug, HospitalClaimOthers, HospitalClaimOR, HospitalClaimOutside,
            PatientClaimRoomBoard, PatientClaimDrug, PatientClaimOthers, PatientClaimOR, PatientClaimOutside)
            VALUES ('9101D', 1000, 500, 0, 0, 300, 800, 375, 0, 0, 250, 200, 125, 0, 0, 50);
    )");
    EXPECT_EQ(store::hospitalClaimTotal("9101D").plain(), "1425");
    w.setEntryMode(1);
    w.setIdNum("9101D");
    w.setPayment(0);
    w.setORNumber({});
    w.setDatePaid(QDate(2024, 4, 1));
    ScriptedResponder r;
    r.expectModal("frmPayment", [&](QDialog& d) {
        EXPECT_EQ(w.lblPayment[0]->text(), " 1425.00");
        d.reject();
    });
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
    // The batch entry of a receipt, the direct filer's number typed into its search box.
    r.expectMessage("Do you wish to continue?", ui::Answer::Yes);
    frmPaymentBatchEntry& b = receipt_test::batchOn("OR100");
    EXPECT_TRUE(receipt_test::typeEnter(b.txtSearch, "9101D"));
    EXPECT_EQ(b.lblPayment[0]->text(), " 1425.00");
    b.hide();
}

// Site QEL shows the packages the claim asks for, not the first package's list price: a package
// taken twice is counted twice and a second case rate is added, the hospital's share with the
// doctors' fees; a computation that spread less than the package asks what it spread, as every
// list reads the claim.
TEST_F(PaymentEntry, AtQelAPackageClaimShowsEveryPackageItAsksFor) {
    atPackageSite("QEL");
    db().executeScript(R"(
        INSERT INTO Medicare.tbMedPackage (PackageID, Amount, PF, HCIPercentage, PFPercentage, MedRoomBoard,
          Status, isACR, canMultiple) VALUES (2, 28000, 9800, 70, 30, 0, 1, 1, 0), (3, 3000, 900, 100, 100, 2100, 1, 1, 0),
          (4, 2500, 1000, 60, 40, 0, 1, 1, 1);
        DELETE FROM Medicare.tbMedDoctors WHERE DocCode = 'D2';
    )");
    const struct {
        const char* caseRates;
        const char* shown;
    } cases[] = {
        // Hemodialysis (2,500.00, PF 1,000.00) twice: 1,500.00 x 2 for the hospital, 2,000.00 the doctor's.
        {"UPDATE Medicare.tbMedActual SET PackageID = 4, FirstMultiplier = 2, MedRoomBoard = 0, MedDrug = 0, "
         "MedOthers = 3000, MedOR = 0; UPDATE Medicare.tbMedDoctors SET MedicarePF = 2000;",
         " 5000.00"},
        // Two case rates: 18,200.00 + 2,100.00 for the hospital, 9,800.00 + 900.00 the doctor's.
        {"UPDATE Medicare.tbMedActual SET PackageID = 2, PackageIDSecondary = 3, FirstMultiplier = 1, "
         "SecondMultiplier = 1, MedRoomBoard = 8000, MedDrug = 7000, MedOthers = 3300, MedOR = 2000; "
         "UPDATE Medicare.tbMedDoctors SET MedicarePF = 10700;",
         " 31000.00"},
        // Hemodialysis once, its computation spreading 1,000.00 and 500.00 of the package.
        {"UPDATE Medicare.tbMedActual SET PackageID = 4, PackageIDSecondary = NULL, FirstMultiplier = 1, "
         "MedRoomBoard = 0, MedDrug = 0, MedOthers = 1000, MedOR = 0; UPDATE Medicare.tbMedDoctors SET "
         "MedicarePF = 500;",
         " 1500.00"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.caseRates);
        db().executeScript(k.caseRates);
        shared::PostInsurerShareToBill(db(), "1001");  // as the computation's save posts it
        request(1);
        EXPECT_EQ(totalShown(), k.shown);
    }
}

// Site ZEK shows a case-rate claim's package as the claim asks it, its share on the bill (900.00)
// and its doctors' case-rate fees (1,500.00), and all that was paid of it, the doctor's 1,960.00
// among it; its payment box adds the claim's doctors' payments, and the payment is stored with its
// tax and without them.
TEST_F(PaymentEntry, AtZekAPackageClaimShowsThePackagesClaimAndPostsWithItsTax) {
    atPackageSite("ZEK");
    db().executeScript(R"(
        INSERT INTO Medicare.tbMedPackage (PackageID, Amount, PF, HCIPercentage, MedRoomBoard, Status) VALUES
          (2, 28000, 9800, 70, 0, 1), (3, 3000, 900, 100, 2100, 1);
        UPDATE Medicare.tbMedActual SET PackageID = 2, PackageIDSecondary = 3, FirstMultiplier = 1, SecondMultiplier = 1;
        UPDATE Medicare.tbMedDoctors SET Payment = 1960 WHERE DocCode = 'D1';
        UPDATE Billing.tbCashORMaster SET Amount = 20000 WHERE RefNum = 'OR100';
    )");
    ScriptedResponder r;
    r.expectModal("frmPayment", [&](QDialog&) {
        EXPECT_EQ(w.lblPayment[0]->text(), " 2400.00");
        EXPECT_EQ(w.lblPayment[1]->text(), " 1960.00");
        typeOR(w, "OR100");
        typeSplit("10000", "5000", "2500", "1000");
        EXPECT_EQ(w.txtTax->text(), "409.20");  // 2 % of the split and the doctors' 1,960.00
        w.txtTax->setText("370");
        EXPECT_EQ(w.txtEntry->text(), "20090.00");
        w.cmdSave->click();
    });
    r.expectMessage("Do you want to update all payments", ui::Answer::No);
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
    // The doctor's 1,960.00 stays on his row; the hospital's payment holds its split, tax inside.
    const auto row = db().query("SELECT Amount, Tax FROM Medicare.tbMedPayment");
    EXPECT_DOUBLE_EQ(row.at(0, 0).toDouble(), 18500);
    EXPECT_DOUBLE_EQ(row.at(0, 1).toDouble(), 370);
}

// Both entries and the payment list read one hospital claim and one total paid: a claim the member
// files asks the hospital nothing (no share on its bill) at every site, its case rates or not; one
// the hospital files asks its posted share (900.00), and under a case rate its package, the
// doctors' case-rate fees (1,500.00) with it, of which the doctor's 700.00 was paid.
TEST_F(PaymentEntry, BothEntriesAndThePaymentListReadOneHospitalClaim) {
    db().execute("INSERT INTO Medicare.tbMedPackage (PackageID, Amount, PF, HCIPercentage, MedRoomBoard, Status) "
                 "VALUES (2, 28000, 9800, 70, 0, 1)");
    db().execute("UPDATE Medicare.tbMedDoctors SET Payment = 700, OrNumber = 'OR100' WHERE DocCode = 'D1'");
    const struct {
        const char* site;
        const char* files;  // the computation's "Hosp Claim"
        bool caseRate;
        double claim, paid;
    } cases[] = {
        {"DEMO", "N", false, 0, 0},     {"DEMO", "Y", false, 900, 0},  {"ZEK", "N", true, 0, 0},
        {"QEL", "N", true, 0, 0},       {"ZEK", "N", false, 0, 0},     {"DEMO", "Y", true, 2400, 700},
        {"ZEK", "Y", true, 2400, 700},  {"QEL", "Y", true, 2400, 700},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.site << " Hosp Claim " << k.files);
        atPackageSite(k.site);
        db().execute("UPDATE Medicare.tbMedActual SET isPTB = ?, PackageID = ?", {k.files, k.caseRate ? 2 : 1});
        shared::PostInsurerShareToBill(db(), "1001");  // as the computation's save posts it
        // An empty label reads as nothing paid, as the list leaves it for a claim paid nothing.
        const auto figure = [](const QLabel* l) {
            return l->text().trimmed().isEmpty() ? Money{} : Money::parse(l->text()).value_or(Money::fromPesos(-1));
        };
        request(1);
        ScriptedResponder r;
        r.expectModal("frmPayment", [&](QDialog& d) {
            EXPECT_EQ(figure(w.lblPayment[0]), Money::fromPesos(k.claim));
            EXPECT_EQ(figure(w.lblPayment[1]), Money::fromPesos(k.paid));
            d.reject();
        });
        ui::showModal(w);
        r.expectMessage("Do you wish to continue?", ui::Answer::Yes);
        frmPaymentBatchEntry& b = receipt_test::batchOn("OR100");
        EXPECT_TRUE(receipt_test::typeEnter(b.txtSearch, "1001"));
        EXPECT_EQ(figure(b.lblPayment[0]), Money::fromPesos(k.claim));
        EXPECT_EQ(figure(b.lblPayment[1]), Money::fromPesos(k.paid));
        b.hide();
        frmPaymentList& list = receipt_test::paymentListOf("1001");
        r.expectModal("frmPaymentList", [&](QDialog& d) {
            EXPECT_EQ(figure(list.lblDetails[0]), Money::fromPesos(k.claim));
            EXPECT_EQ(figure(list.lblDetails[1]), Money::fromPesos(k.paid));
            d.reject();
        });
        ui::showModal(list);
        EXPECT_TRUE(r.allAnswered());
    }
}

// A package site's total is the package as the claim stores it, whatever the catalogue says now: a
// case rate the catalogue has since retired, a repetition stored beside a package that may not
// repeat, and a credited claim (its shares and its doctors' fees taken by the memo) asking nothing.
TEST_F(PaymentEntry, AtAPackageSiteTheTotalIsThePackageAsTheClaimStoresIt) {
    atPackageSite("ZEK");
    db().executeScript(R"(
        INSERT INTO Medicare.tbMedPackage (PackageID, Amount, PF, HCIPercentage, MedRoomBoard, Status, canMultiple)
          VALUES (2, 28000, 9800, 70, 0, 0, 0), (3, 3000, 900, 100, 2100, 0, 0);
    )");
    struct Case {
        const char* what;
        const char* claim;
        const char* total;
    };
    for (const Case& c :
         {Case{"retired", "UPDATE Medicare.tbMedActual SET PackageID = 2, PackageIDSecondary = 3", " 2400.00"},
          Case{"repeated", "UPDATE Medicare.tbMedActual SET FirstMultiplier = 3, SecondMultiplier = 2", " 2400.00"},
          Case{"credited",
               "INSERT INTO Medicare.tbMedCM (IdNum, CMNumber) VALUES ('1001', 'CM-1'); UPDATE Medicare.tbMedActual "
               "SET MedRoomBoard = 0, MedDrug = 0, MedOthers = 0, MedOR = 0; UPDATE Medicare.tbMedDoctors SET "
               "MedicarePF = 0;",
               " 0.00"}}) {
        SCOPED_TRACE(c.what);
        db().executeScript(c.claim);
        shared::PostInsurerShareToBill(db(), "1001");  // as the computation's save posts it
        EXPECT_EQ(totalShown(), c.total);
    }
}
}  // namespace

namespace {

// The OR is checked before a supervisor signs in: only the save that can go through asks for one.
TEST_F(PaymentEntry, AnORTypedWithoutEnterIsStillCheckedBeforeAnythingIsPosted) {
    context().settings.isAllowUserVerification = true;
    addUser(db(), "SUPER1", "super1", "8", "A", "S");
    ScriptedResponder r;
    r.expectModal("frmPayment", [&](QDialog&) {
        QTest::keyClicks(w.txtPayment, "OR999");
        typeInto(w.txtRoomBoard, "100");
        ASSERT_TRUE(w.cmdSave->isEnabled());
        w.cmdSave->click();
        EXPECT_TRUE(w.isVisible());
        w.txtPayment->setText("100");  // the cashier's OR100, typed without its "OR"
        typeInto(w.txtRoomBoard, "100");
        w.cmdSave->click();
    });
    r.expectMessage("OR Number does not exists!");
    payments_test::supervisorValidation(r, true);
    r.expectMessage("Do you want to update all payments with date 04/01/2024 to OR # OR100", ui::Answer::No);
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(db().query("SELECT ORNumber FROM Medicare.tbMedPayment").at(0, 0).toText(), "OR100");
}

// A clerk types into whatever box holds the focus: "3000", Tab, "5" fills two boxes, never one
// with 30005, from the room and board box to the payment box and on; Shift+Tab goes back. A
// paste of letters is refused as typed letters are, and Escape still closes the window.
// Tab into a filled box selects what it holds, and what the clerk types then takes its place, as
// in every other window: over the split worked out (drugs 400.00, tax 18.00, payment 882.00) ".5"
// typed into drugs and "500" into the payment box, each reached by Tab from the box before it.
TEST_F(PaymentEntry, WhatIsTypedIntoAFilledBoxReachedByTabTakesItsPlace) {
    struct Case {
        QLineEdit* from;
        QLineEdit* box;
        const char* typed;
    };
    ScriptedResponder r;
    r.expectModal("frmPayment", [&](QDialog&) {
        typeOR(w, "OR100");
        for (const Case c : {Case{w.txtRoomBoard, w.txtDrugs, ".5"}, Case{w.txtORAmt, w.txtTax, "20.5"},
                             Case{w.txtTax, w.txtEntry, "500"}}) {
            SCOPED_TRACE(c.typed);
            w.cmdAutoAllocate->click();
            ASSERT_FALSE(c.box->text().isEmpty());
            c.from->setFocus();
            QTest::keyClick(c.from, Qt::Key_Tab);
            ASSERT_EQ(w.focusWidget(), c.box);
            QTest::keyClicks(c.box, QString::fromLatin1(c.typed));
            EXPECT_EQ(c.box->text(), QString::fromLatin1(c.typed));
        }
    });
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
}

TEST_F(PaymentEntry, TabMovesFromAmountBoxToAmountBoxAndAPasteIsHeldToWhatTypingMayPutThere) {
    ScriptedResponder r;
    r.expectModal("frmPayment", [&](QDialog&) {
        typeOR(w, "OR100");
        w.txtRoomBoard->setFocus();
        const auto clerkTypes = [&](const QString& keys) {
            for (const QChar c : keys) {
                QWidget* focus = w.focusWidget();
                if (c == u'\t')
                    QTest::keyClick(focus, Qt::Key_Tab);
                else
                    QTest::keyClick(focus, c.toLatin1());
            }
        };
        clerkTypes("3000\t5\t200\t100\t66.10\t");
        EXPECT_EQ(w.txtRoomBoard->text(), "3000");
        EXPECT_EQ(w.txtDrugs->text(), "5");
        EXPECT_EQ(w.txtOthers->text(), "200");
        EXPECT_EQ(w.txtORAmt->text(), "100");
        EXPECT_EQ(w.txtTax->text(), "66.10");
        EXPECT_EQ(w.focusWidget(), w.txtEntry);
        EXPECT_EQ(w.txtEntry->text(), "3238.90");
        clerkTypes("\t");
        EXPECT_EQ(w.focusWidget(), w.txtAPVNum);
        QTest::keyClick(w.focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(w.focusWidget(), w.txtEntry);

        // Pasted over the whole text: letters and a third decimal are refused, an amount is taken.
        const struct {
            QLineEdit* box;
            const char* pasted;
            const char* left;
        } pastes[] = {{w.txtDrugs, "12abc", "5"},
                      {w.txtTax, "1.2.3", "66.10"},
                      {w.txtEntry, "100.005", "3238.90"},
                      {w.txtEntry, "x", "3238.90"},
                      {w.txtDrugs, "250", "250"}};
        for (const auto& p : pastes) {
            QApplication::clipboard()->setText(QString::fromLatin1(p.pasted));
            p.box->setFocus();
            p.box->selectAll();
            QTest::keyClick(p.box, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(p.box->text(), QString::fromLatin1(p.left)) << p.pasted;
        }
        EXPECT_EQ(w.txtEntry->text(), "3483.90");  // the pasted drugs count
        QTest::keyClick(w.focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(payments(), 0);
}

}  // namespace
