// The payment list of a claim with its refund block, the denial details and the doctors' fees.

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>

#include <QtTest/QTest>
#include <tuple>

#include "PaymentsFixture.h"
#include "computation/ComputationSave.h"
#include "computation/procedures.h"
#include "payments/PatientInfoFrame.h"
#include "payments/frmDenied.h"
#include "payments/frmDoctorListPatient.h"
#include "payments/frmPayment.h"
#include "payments/frmPaymentList.h"
#include "payments/frmReason.h"
#include "payments/payment_store.h"
#include "payments/procedures.h"
#include "reference/procedures.h"
#include "platform/db/ClaimStamp.h"
#include "rights/frmDeletePassword.h"
#include "rights/frmTransaction_UserValidation.h"
#include "shared/BillingLookups.h"
#include "support/Screenshot.h"
#include "support/ClerkSteps.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include "support/WindowFit.h"
#include <gtest/gtest.h>

using namespace payments;
using payments_test::PaymentsFixture;
using testing_support::ScriptedResponder;

namespace {

class PaymentList : public PaymentsFixture, public testing::Test {
  protected:
    frmPaymentList& w = frmPaymentList::instance();
    PaymentList() {
        w.setIdNum("1001");
        addUser(db(), "SUPER1", "super1", "8", "A", "S");
    }
    static void validation(ScriptedResponder& r, bool signIn) {
        payments_test::supervisorValidation(r, signIn);
    }
    int stored(const QString& sql) { return db().query(sql).at(0, 0).toInt(); }
    // The refund panel activated, "Refunded" ticked and the voucher and amount typed, unsaved.
    void typeRefund(const char* voucher, const char* amount) {
        w.cmdActivate->click();
        w.chkRefund->click();
        QTest::keyClicks(w.txtVoucherNum, voucher);
        w.txtRefund->setText(amount);
    }
    // The claim as refunded by nobody.
    void clearRefund() {
        db().execute(
            "UPDATE Medicare.tbMedPatient SET isRefunded = 0, TotalRefunded = NULL, RefundDate = NULL, "
            "VoucherNum = NULL WHERE IDNum = '1001'");
    }
    // The doctors' window of the claim's payment under OR100, over doctors D1 and D2 withholding
    // the tax rates given (SQL: a number or NULL).
    frmDoctorListPatient& doctorsOfOR100(const char* taxD1, const char* taxD2) {
        db().execute(
            QStringLiteral("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, TaxWithheld) "
                           "VALUES ('D1', 'REYES', 'JOSE', %1), ('D2', 'CRUZ', 'ANA', %2)")
                .arg(QLatin1String(taxD1), QLatin1String(taxD2)));
        frmDoctorListPatient& d = frmDoctorListPatient::instance();
        d.setIDNumber("1001");
        d.setORNumber("OR100");
        d.setDatePaid(QDate(2024, 4, 1));
        return d;
    }
    // A second clerk's workstation on the same data folder.
    std::unique_ptr<testing_support::SecondWorkstation> secondClerk() {
        reference::registerReferenceProcedures(db().procedures());
        context().settings.isAllowUserVerification = false;
        return std::make_unique<testing_support::SecondWorkstation>(
            context(), folder(), QStringLiteral("CLERK2"), [](db::ProcedureRegistry& r) {
                payments::registerPaymentProcedures(r);
                reference::registerReferenceProcedures(r);
            });
    }
    // The list's rows are the claim's payments as stored.
    void expectListShowsWhatIsStored() {
        const auto rows = db().query("SELECT ORNumber, strftime('%m/%d/%Y', DatePaid), Amount "
                                     "FROM Medicare.tbMedPayment ORDER BY rowid");
        ASSERT_EQ(w.lvPayment->topLevelItemCount(), rows.recordCount());
        for (int i = 0; i < rows.recordCount(); ++i) {
            const QTreeWidgetItem* row = w.lvPayment->topLevelItem(i);
            EXPECT_EQ(row->text(0), rows.at(i, 0).toText());
            EXPECT_EQ(row->text(1), rows.at(i, 1).toText());
            EXPECT_EQ(Money::parse(row->text(2)), Money::fromPesos(rows.at(i, 2).toDouble()));
        }
    }
    // The status the batch entry's list of the receipt shows for the claim's payment.
    QString orListStatus(const QString& receipt) {
        const QString day =
            db().query("SELECT strftime('%m/%d/%Y', DatePaid) FROM Medicare.tbMedPayment").at(0, 0).toText();
        return db().call("Medicare..Medic_LoadListORPayment", {receipt, day}).at(0, "Status").toText();
    }
};

TEST_F(PaymentList, ShowsTheClaimsPaymentsTotalsAndStatus) {
    storedPayment("1001", "OR100", 1, 735, 15);
    storedPayment("1001", "OR200", 1, 0.1, 0, "2024-04-02 00:00:00");
    db().execute("UPDATE Medicare.tbMedDoctors SET Payment = 250 WHERE DocCode = 'D1'");
    ScriptedResponder r;
    r.expectModal("frmPaymentList", [&](QDialog&) {
        EXPECT_EQ(w.fraPatientInfo->lblPatInfo[1]->text(), " 1001");
        EXPECT_EQ(w.fraPatientInfo->lblPatInfo[6]->text(), " 55501");
        ASSERT_EQ(w.lvPayment->topLevelItemCount(), 2);
        EXPECT_EQ(w.lvPayment->topLevelItem(0)->text(0), "OR100");
        EXPECT_EQ(w.lvPayment->topLevelItem(0)->text(1), "04/01/2024");
        EXPECT_EQ(w.lvPayment->topLevelItem(1)->text(2), "0.10");
        EXPECT_EQ(w.lblDetails[0]->text(), " 900.00");
        EXPECT_EQ(w.lblDetails[1]->text(), " 750.10");
        EXPECT_EQ(w.lblDetails[2]->text(), " 149.90");
        EXPECT_EQ(w.lblBalanceCaption->text(), "Balance");
        EXPECT_EQ(w.lblPFDetails[0]->text(), " 1500.00");
        EXPECT_EQ(w.lblPFDetails[1]->text(), " 250.00");
        EXPECT_TRUE(w.optUnder->isChecked());
        EXPECT_TRUE(w.cmdNew->isEnabled());
        EXPECT_TRUE(w.cmdEdit->isEnabled());
        EXPECT_FALSE(w.fraReason->isEnabled());
        testing_support::saveScreenshot(w, "frmPaymentList");
    });
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
}

// The clerk types the claim's whole 900.00 split under OR100 ("100" typed) and works the tax out
// with Enter in the operating-room box.
void enterWholeSplit(frmPayment& entry) {
    entry.txtPayment->clear();
    QTest::keyClicks(entry.txtPayment, "100");
    QTest::keyClick(entry.txtPayment, Qt::Key_Return);
    const std::pair<QLineEdit*, const char*> split[] = {{entry.txtRoomBoard, "300"},
                                                        {entry.txtDrugs, "400"},
                                                        {entry.txtOthers, "150"},
                                                        {entry.txtORAmt, "50"}};
    for (const auto& [box, text] : split) {
        box->clear();
        QTest::keyClicks(box, text);
    }
    QTest::keyClick(entry.txtORAmt, Qt::Key_Return);
}

// One cheque pays the claim's 900.00 exactly, 18.00 of tax withheld, at every site: the list reads
// it Fully Paid, the claim counts 900.00 paid and the receipt 882.00 used. Corrected to 20.00 of
// tax, the claim still counts its split and the receipt what the cheque brought. Site ZEK keeps
// the tax inside the stored amount.
TEST_F(PaymentList, AChequePayingTheClaimExactlyReadsFullyPaidAtEverySite) {
    struct Case {
        const char* site;
        const char* receipt;
        double stored, storedAfterCorrection;
    };
    for (const Case& k :
         {Case{"DEMO", "OR100", 882, 880}, Case{"QEL", "OR100", 882, 880}, Case{"GWA", "OR100", 882, 880},
          Case{"ZURB", "OR100N", 882, 880}, Case{"ZEK", "OR100", 900, 900}}) {
        SCOPED_TRACE(k.site);
        atSite(k.site);
        db().execute("DELETE FROM Medicare.tbMedPayment");
        // GWA's cashier books the insurer's cheques as cash; ZURB's numbers end in "N".
        db().execute(
            "INSERT INTO Billing.tbCashORMaster (RefNum, RevenueID, IDNum, Amount, CheckAmount) VALUES "
            "('OR100', 'MU', 'CASH', 10000, NULL), ('OR100N', 'CP', 'PHIC', 10000, 10000)");
        ScriptedResponder r;
        r.expectModal("frmPaymentList", [&](QDialog&) {
            w.cmdNew->click();
            EXPECT_EQ(w.lblDetails[1]->text(), " 900.00");
            EXPECT_EQ(w.lblDetails[2]->text(), " 0.00 ");
            EXPECT_TRUE(w.optFull->isChecked());
            EXPECT_FALSE(w.cmdNew->isEnabled());
            w.lvPayment->setCurrentItem(w.lvPayment->topLevelItem(0));
            w.cmdEdit->click();
            EXPECT_EQ(w.lblDetails[2]->text(), " 0.00 ");
            EXPECT_TRUE(w.optFull->isChecked());
        });
        r.expectModal("frmPayment", [&](QDialog& d) {
            auto& entry = static_cast<frmPayment&>(d);
            enterWholeSplit(entry);
            EXPECT_EQ(entry.txtTax->text(), "18.00");
            EXPECT_EQ(entry.txtEntry->text(), "882.00");
            entry.cmdSave->click();
            if (d.isVisible()) d.reject();  // GWA keeps the window open for the next cheque
        });
        r.expectMessage("Do you want to update all payments", ui::Answer::No);
        r.expectModal("frmPayment", [&](QDialog& d) {
            auto& entry = static_cast<frmPayment&>(d);
            EXPECT_EQ(entry.txtEntry->text(), "882.00");
            entry.txtTax->setText("20");
            EXPECT_EQ(entry.txtEntry->text(), "880.00");
            entry.cmdSave->click();
            if (d.isVisible()) d.reject();
        });
        ui::showModal(w);
        EXPECT_TRUE(r.allAnswered());
        const auto row = db().query("SELECT Amount, Tax FROM Medicare.tbMedPayment");
        ASSERT_EQ(row.recordCount(), 1);
        EXPECT_DOUBLE_EQ(row.at(0, 0).toDouble(), k.storedAfterCorrection);
        EXPECT_DOUBLE_EQ(row.at(0, 1).toDouble(), 20);
        EXPECT_DOUBLE_EQ(shared::GetTotalPayments("1001"), 900);
        EXPECT_DOUBLE_EQ(shared::GetORAmountUsed(k.receipt, {}), 880);
        EXPECT_EQ(orListStatus(k.receipt), "Fully Paid");
    }
}

// A case-rate claim (hospital 900.00, doctor 1,000.00) paid exactly reads Fully Paid whatever the
// order of the clerk's clicks: the doctor paid before the cheque is entered, or paid through "View
// Doctor" after "<<<" filled the split. The doctor's payment is kept on his row, never again in
// the hospital's payment.
TEST_F(PaymentList, ACaseRateClaimsDoctorsPaymentCountsOnceWhateverTheOrder) {
    db().execute("DELETE FROM Medicare.tbMedDoctors WHERE DocCode = 'D2'");
    db().execute("UPDATE Medicare.tbMedActual SET PackageID = 2");
    const char* payDoctor =
        "UPDATE Medicare.tbMedDoctors SET Payment = 1000, OrNumber = 'OR100', DatePaid = '2024-04-01' "
        "WHERE DocCode = 'D1'";
    for (const auto& [site, doctorFirst] : {std::pair{"DEMO", true}, std::pair{"DEMO", false},
                                            std::pair{"ZEK", true}, std::pair{"ZEK", false}}) {
        SCOPED_TRACE(site);
        SCOPED_TRACE(doctorFirst ? "doctor paid first" : "doctor paid through View Doctor");
        atSite(site);
        db().execute("DELETE FROM Medicare.tbMedPayment");
        db().execute("UPDATE Medicare.tbMedDoctors SET Payment = NULL, OrNumber = NULL, DatePaid = NULL");
        if (doctorFirst) db().execute(payDoctor);
        ScriptedResponder r;
        r.expectModal("frmPaymentList", [&](QDialog&) {
            w.cmdNew->click();
            EXPECT_EQ(w.lblDetails[1]->text(), " 1900.00");  // the package's payments, doctor's too
            EXPECT_EQ(w.lblDetails[2]->text(), " 0.00 ");
            EXPECT_TRUE(w.optFull->isChecked());
        });
        r.expectModal("frmPayment", [&](QDialog&) {
            auto& entry = frmPayment::instance();
            if (doctorFirst) {
                enterWholeSplit(entry);
                EXPECT_EQ(entry.txtTax->text(), "38.00");  // 2 % of the split and the doctor's fee
                EXPECT_EQ(entry.txtEntry->text(), "1862.00");
            } else {
                entry.txtPayment->clear();
                QTest::keyClicks(entry.txtPayment, "OR100");
                QTest::keyClick(entry.txtPayment, Qt::Key_Return);
                entry.cmdAutoAllocate->click();
                EXPECT_EQ(entry.txtEntry->text(), "882.00");
                entry.cmdDoctorsPayment->click();
                EXPECT_EQ(entry.txtEntry->text(), "1882.00");  // the doctor just paid is read again
            }
            entry.cmdSave->click();
        });
        if (!doctorFirst)
            r.expectModal("frmDoctorListPatient", [&](QDialog& d) {
                auto& doctors = frmDoctorListPatient::instance();
                doctors.cmdAddPayment->click();
                doctors.gridDoctors->item(0, frmDoctorListPatient::cPayment)->setText("1000");
                doctors.cmdSave->click();
                d.reject();
            });
        r.expectMessage("Do you want to update all payments", ui::Answer::No);
        ui::showModal(w);
        EXPECT_TRUE(r.allAnswered());
        EXPECT_DOUBLE_EQ(shared::GetTotalPayments("1001"), 900);
        EXPECT_DOUBLE_EQ(shared::GetORAmountUsed("OR100", {}), doctorFirst ? 1862 : 1882);
        EXPECT_EQ(orListStatus("OR100"), "Fully Paid");
        // The paid-claim lists weigh the package (900.00 + the doctor's 1,000.00) against the
        // hospital's payment and the doctor's, each once.
        const QDate from(2024, 3, 1), to(2024, 3, 31);
        const db::Recordset full =
            store::paidList("MedicRep_GetPaymentFullyPaid", from, to, "1", "1", "CLERK1");
        ASSERT_EQ(full.recordCount(), 1);
        EXPECT_EQ(full.at(0, "IDnum").toText(), "1001");
        EXPECT_DOUBLE_EQ(full.at(0, "Balance").toDouble(), 0);
        EXPECT_EQ(store::paidList("MedicRep_GetPaymentOverPaid", from, to, "1", "1", "CLERK1").recordCount(),
                  0);
    }
}

// A case-rate claim is judged whole: its package (the hospital's 900.00 and the doctors' case-rate
// fees, 1,000.00 and 500.00) against the insurer's payments with their tax and the doctors' fee
// payments. The payment list keeps the two sides in their frames; its status, balance and refund,
// the reason window's figures and the batch list of the receipt read the package, at DEMO and ZEK.
TEST_F(PaymentList, ACaseRateClaimIsJudgedByItsWholePackage) {
    db().execute("UPDATE Medicare.tbMedActual SET PackageID = 2");
    struct Case {
        const char* name;
        double credited;  // the insurer's payment with its tax (0: none)
        double doctorD1, doctorD2;
        bool doctors;  // false: the claim has no doctors
        PaidStatus status;
        const char* figure;       // the balance or refund of the payment list
        const char* letterClaim;  // the reason window's total claim, payments and balance
        const char* letterPaid;
        const char* letterFigure;
        bool newAllowed;
    };
    const Case cases[] = {
        {"hospital paid in full, doctors not", 900, 0, 0, true, PaidStatus::Under, " 1500.00", " 2400.00",
         " 900.00", " 1500.00", true},
        {"hospital paid 250.00 above its share, doctors not", 1150, 0, 0, true, PaidStatus::Under, " 1250.00",
         " 2400.00", " 1150.00", " 1250.00", true},
        {"doctors paid before the hospital", 0, 1000, 500, true, PaidStatus::Under, " 900.00", " 2400.00",
         " 1500.00", " 900.00", true},
        {"package paid exactly", 900, 1000, 500, true, PaidStatus::Full, " 0.00 ", " 2400.00", " 2400.00",
         " 0.00 ", false},
        {"package short by one doctor's 500.00", 900, 1000, 0, true, PaidStatus::Under, " 500.00", " 2400.00",
         " 1900.00", " 500.00", true},
        {"package paid 250.00 over", 1150, 1000, 500, true, PaidStatus::Over, " -250.00", " 2400.00",
         " 2650.00", " 250.00", true},
        {"no doctors, paid exactly", 900, 0, 0, false, PaidStatus::Full, " 0.00 ", " 900.00", " 900.00",
         " 0.00 ", false},
    };
    followup::frmReason& letter = followup::frmReason::instance();
    letter.setIdNum("1001");
    for (const char* site : {"DEMO", "ZEK"}) {
        atSite(site);
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(site) + ": " + k.name);
            db().execute("DELETE FROM Medicare.tbMedPayment");
            db().execute("DELETE FROM Medicare.tbMedDoctors");
            if (k.doctors)
                db().execute(
                    "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, MedicarePF, Payment, OrNumber) "
                    "VALUES "
                    "('1001', 'D1', 1000, ?, 'OR200'), ('1001', 'D2', 500, ?, 'OR200')",
                    {k.doctorD1, k.doctorD2});
            // 2 % withheld; site ZEK keeps the tax inside the stored amount.
            const double tax = 18;
            if (k.credited > 0)
                storedPayment("1001", "OR100", 1,
                              QLatin1String(site) == "ZEK" ? k.credited : k.credited - tax, tax);
            ScriptedResponder r;
            r.expectModal("frmPaymentList", [&](QDialog&) {
                // The package and all paid of it, so the balance is the total less the deduction;
                // the doctors' frame keeps their side.
                EXPECT_EQ(w.lblDetails[0]->text(), k.letterClaim);
                EXPECT_EQ(w.lblDetails[1]->text(), k.letterPaid);
                EXPECT_EQ(w.lblPFDetails[0]->text(), k.doctors ? " 1500.00" : " 0.00");
                EXPECT_EQ(w.lblDetails[2]->text(), k.figure);
                EXPECT_EQ(Money::parse(w.lblDetails[0]->text().trimmed())->centavos() -
                              Money::parse(w.lblDetails[1]->text().trimmed())->centavos(),
                          Money::parse(w.lblDetails[2]->text().trimmed())->centavos());
                EXPECT_EQ(w.lblBalanceCaption->text(), k.status == PaidStatus::Over ? "Refund" : "Balance");
                EXPECT_EQ(w.optUnder->isChecked(), k.status == PaidStatus::Under);
                EXPECT_EQ(w.optFull->isChecked(), k.status == PaidStatus::Full);
                EXPECT_EQ(w.optOver->isChecked(), k.status == PaidStatus::Over);
                EXPECT_EQ(w.cmdNew->isEnabled(), k.newAllowed);
            });
            ui::showModal(w);
            EXPECT_TRUE(r.allAnswered());
            ScriptedResponder l;
            l.expectModal("frmReason", [&](QDialog&) {
                EXPECT_EQ(letter.lblTotalClaim->text(), k.letterClaim);
                EXPECT_EQ(letter.lblTotalClaimCaption->text(), "Total Hospital Claim");
                EXPECT_EQ(letter.lblTotalPayments->text(), k.letterPaid);
                EXPECT_EQ(letter.lblBalance->text(), k.letterFigure);
                EXPECT_EQ(letter.optUnderPaid->isChecked(), k.status == PaidStatus::Under);
                EXPECT_EQ(letter.optFullyPaid->isChecked(), k.status == PaidStatus::Full);
                EXPECT_EQ(letter.optOverPaid->isChecked(), k.status == PaidStatus::Over);
                EXPECT_EQ(letter.cmdPrintSave->isEnabled(), k.newAllowed);
            });
            ui::showModal(letter);
            EXPECT_TRUE(l.allAnswered());
            if (k.credited > 0) {
                EXPECT_EQ(orListStatus("OR100"), statusWord(k.status));
            }
        }
    }
}

TEST_F(PaymentList, OpeningADeniedAndRefundedClaimShowsItsTagsAndSendsNothing) {
    context().settings.isAllowUserVerification = true;
    db().execute(
        "UPDATE Medicare.tbMedPatient SET isDenied = 1, isRefunded = 1, RefundDate = '2024-05-02 00:00:00', "
        "TotalRefunded = 30, VoucherNum = 'V''1'");
    storedPayment("1001", "OR100", 1, 950, 0);
    ScriptedResponder r;  // no validation is asked while the window opens
    r.expectModal("frmPaymentList", [&](QDialog&) {
        EXPECT_TRUE(w.chkDenied->isChecked());
        EXPECT_TRUE(w.fraReason->isEnabled());
        EXPECT_TRUE(w.chkRefund->isChecked());
        EXPECT_FALSE(w.chkRefund->isEnabled());
        EXPECT_EQ(w.dpRefund->date(), QDate(2024, 5, 2));
        EXPECT_EQ(w.txtVoucherNum->text(), "V'1");
        EXPECT_TRUE(w.optOver->isChecked());
        EXPECT_EQ(w.lblBalanceCaption->text(), "Refund");
        EXPECT_EQ(w.lblDetails[2]->text(), " -20.00");
    });
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(stored("SELECT isDenied FROM Medicare.tbMedPatient"), 1);
    EXPECT_EQ(stored("SELECT count(*) FROM Medicare.tbMedPaymentAudit"), 0);
}

// Deleting with no payment chosen is refused before the supervisor is asked to sign in.
TEST_F(PaymentList, DeletingNothingIsRefusedBeforeTheSupervisorSignsIn) {
    context().settings.isAllowUserVerification = true;
    ScriptedResponder r;
    r.expectModal("frmPaymentList", [&](QDialog&) {
        ASSERT_EQ(w.lvPayment->currentItem(), nullptr);
        r.expectMessage("Sorry.. No payments to delete.");
        w.cmdDelete->click();
    });
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(stored("SELECT count(*) FROM Medicare.tbMedPaymentAudit"), 0);
}

TEST_F(PaymentList, TheDeniedTagIsStoredOnlyAfterTheSupervisorsSignIn) {
    context().settings.isAllowUserVerification = true;
    ScriptedResponder r;
    r.expectModal("frmPaymentList", [&](QDialog&) {
        w.chkDenied->click();
        EXPECT_FALSE(w.chkDenied->isChecked());  // refused: the box shows what is stored
        w.chkDenied->click();
        EXPECT_TRUE(w.chkDenied->isChecked());
        EXPECT_TRUE(w.fraReason->isEnabled());
        EXPECT_FALSE(w.cmdNew->isEnabled());
    });
    validation(r, false);
    validation(r, true);
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(stored("SELECT isDenied FROM Medicare.tbMedPatient"), 1);
    const auto audit = db().query("SELECT ApprovedBy, Action FROM Medicare.tbMedPaymentAudit");
    ASSERT_EQ(audit.recordCount(), 1);
    EXPECT_EQ(audit.at(0, 0).toText(), "SUPER1");
}

TEST_F(PaymentList, EditAndDeleteWorkOnThePaymentOfTheRowChosen) {
    storedPayment("1001", "OR100", 1, 400, 0);
    storedPayment("1001", "OR100", 2, 400, 0);
    ScriptedResponder r;
    r.expectModal("frmPaymentList", [&](QDialog&) {
        w.lvPayment->setCurrentItem(w.lvPayment->topLevelItem(1));
        w.cmdEdit->click();
        w.lvPayment->setCurrentItem(w.lvPayment->topLevelItem(1));
        w.cmdDelete->click();
        EXPECT_EQ(w.lvPayment->topLevelItemCount(), 1);
    });
    r.expectModal("frmPayment", [&](QDialog& d) {
        auto& entry = static_cast<frmPayment&>(d);
        EXPECT_EQ(entry.PaymentOrder(), "2");
        EXPECT_EQ(entry.EntryMode(), 2);
    });
    r.expectModal("frmDeletePassword", [](QDialog& d) {
        auto& p = static_cast<rights::frmDeletePassword&>(d);
        QTest::keyClicks(p.txtUserID, "SUPER1");
        QTest::keyClicks(p.txtPassword, "super1");
        p.cmdEnter->click();
    });
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(stored("SELECT PaymentOrder FROM Medicare.tbMedPayment"), 1);
    EXPECT_EQ(db().query("SELECT ApprovedBy FROM Medicare.tbMedPaymentAudit WHERE Action = 'delete'")
                  .at(0, 0)
                  .toText(),
              "SUPER1");
}

// Enter in the refund panel's amounts reformats them, and in "Doctor Refunded" hides the panel:
// no payment entry opens and the list stays open with what was typed. Shown, the panel leaves the
// window on a 768-pixel screen, and the next claim opens at the window's own height.
TEST_F(PaymentList, EnterInTheRefundPanelDoesOnlyItsOwnStep) {
    storedPayment("1001", "OR100", 1, 950, 0);
    int openingHeight = 0;
    ScriptedResponder r;
    r.expectModal("frmPaymentList", [&](QDialog& d) {
        openingHeight = w.height();
        w.cmdActivate->click();
        w.chkRefund->click();
        ASSERT_TRUE(w.picRefunded->isVisible());
        QApplication::processEvents();
        EXPECT_LE(w.height(), testing_support::kScreenHeightBelowTitle);
        EXPECT_LE(w.width(), testing_support::kScreenWidth);
        QTest::keyClicks(w.txtVoucherNum, "PCV-1");
        w.txtRefund->clear();
        w.txtRefund->setFocus();
        QTest::keyClicks(w.txtRefund, "50");
        QTest::keyClick(w.txtRefund, Qt::Key_Return);
        EXPECT_EQ(w.txtRefund->text(), "50.00");
        w.txtDoctorRefunded->clear();
        w.txtDoctorRefunded->setFocus();
        QTest::keyClicks(w.txtDoctorRefunded, "5");
        QTest::keyClick(w.txtDoctorRefunded, Qt::Key_Return);
        EXPECT_EQ(w.txtDoctorRefunded->text(), "5.00");
        EXPECT_FALSE(w.picRefunded->isVisible());
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(w.txtVoucherNum->text(), "PCV-1");
        d.reject();
    });
    r.expectModal("frmPaymentList", [&](QDialog& d) {
        EXPECT_EQ(w.height(), openingHeight);
        d.reject();
    });
    ui::showModal(w);
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());  // no payment entry opened
}

// A refund is at most what the insurer paid over the claim (1,550.00 here): a centavo more is
// refused with words and nothing is stored; the whole over-payment is stored.
TEST_F(PaymentList, ARefundStoresItsAmountsAsTypedOrRefusesThem) {
    storedPayment("1001", "OR100", 1, 2450, 0);
    const auto storedTag = [&] {
        return db().query("SELECT ifnull(isRefunded, 0) FROM Medicare.tbMedPatient").at(0, 0).toInt();
    };
    ScriptedResponder r;
    r.expectModal("frmPaymentList", [&](QDialog&) {
        EXPECT_EQ(w.lblDetails[2]->text(), " -1550.00");
        w.cmdActivate->click();
        w.chkRefund->click();
        EXPECT_TRUE(w.picRefunded->isVisible());
        QTest::keyClicks(w.txtVoucherNum, "PCV O'1");
        w.txtRefund->setText("1,5OO");  // letter O for zero
        w.cmdSaveRefunded->click();
        w.txtRefund->setText("1,550.01");
        w.txtDoctorRefunded->setText("");
        w.cmdSaveRefunded->click();
        EXPECT_EQ(storedTag(), 0);
        EXPECT_TRUE(w.cmdSaveRefunded->isEnabled());
        w.txtRefund->setText("1,500.00");
        w.cmdSaveRefunded->click();
        EXPECT_EQ(w.lblDetails[2]->text(), " -50.00");
        EXPECT_FALSE(w.cmdSaveRefunded->isEnabled());
    });
    r.expectMessage("Amount Refunded");
    r.expectMessage("The refund of 1,550.01 is more than the insurer paid over the claim (1,550.00)");
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
    const auto row =
        db().query("SELECT isRefunded, TotalRefunded, VoucherNum, DoctorRefunded FROM Medicare.tbMedPatient");
    EXPECT_EQ(row.at(0, 0).toInt(), 1);
    EXPECT_DOUBLE_EQ(row.at(0, 1).toDouble(), 1500);
    EXPECT_EQ(row.at(0, 2).toText(), "PCV O'1");
    EXPECT_DOUBLE_EQ(row.at(0, 3).toDouble(), 0);
    EXPECT_EQ(auditRows("refund"), 1);  // the one refund stored, not the refused tries
}

// A refunded claim another clerk purges at his own workstation while the refund panel is open: the
// clerk's save says the claim was removed, not that his refund is above what was paid over a claim
// no longer on file, and stores nothing.
// The other clerk purges the claim in the purging window, answering Yes to its question.
void purgeAtTheSecondWorkstation(testing_support::SecondWorkstation& second, const QString& idNum) {
    second.at([&] {
        struct Yes : ui::Responder {
            ui::Answer message(const ui::MessageRequest& m) override {
                return m.buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::Yes;
            }
            std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
            int showModal(QDialog&) override { return QDialog::Rejected; }
        } yes;
        ui::ResponderScope scope(yes);
        shared::app().settings.isAllowUserVerification = false;
        shared::app().settings.isUserVerified = true;
        EXPECT_TRUE(testing_support::purgeInPurgingWindow(idNum));
    });
}

TEST_F(PaymentList, ARefundedClaimPurgedByAnotherClerkIsRefusedAsRemoved) {
    const auto second = secondClerk();
    storedPayment("1001", "OR100", 1, 2450, 0);  // over-paid 1,550.00
    ScriptedResponder refund;
    refund.expectModal("frmPaymentList", [&](QDialog&) {
        typeRefund("PCV-1", "320.50");
        w.cmdSaveRefunded->click();
    });
    ui::showModal(w);
    ASSERT_TRUE(refund.allAnswered());
    ASSERT_EQ(stored("SELECT ifnull(isRefunded, 0) FROM Medicare.tbMedPatient"), 1);

    ScriptedResponder r;
    r.expectModal("frmPaymentList", [&](QDialog&) {
        w.cmdActivate->click();
        testing_support::typeOver(*w.txtVoucherNum, QStringLiteral("PCV-2"));
        purgeAtTheSecondWorkstation(*second, QStringLiteral("1001"));
        w.cmdSaveRefunded->click();
    });
    r.expectMessage("removed by another clerk");
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(stored("SELECT count(*) FROM Medicare.tbMedPatient WHERE IDNum = '1001'"), 0);
    EXPECT_EQ(auditRows("refund"), 1);
}

// The clerk's list was read before another clerk purged the claim: opened from it, the payment list
// says the claim was removed, and offers neither a new payment nor a delete.
TEST_F(PaymentList, AClaimPurgedByAnotherClerkOpensSayingItWasRemoved) {
    const auto second = secondClerk();
    storedPayment("1001", "OR100", 1, 2450, 0);  // paid in full: the purge takes it
    {
        ScriptedResponder r;  // the claim as the list showed it: its payment may be deleted
        r.expectModal("frmPaymentList", [&](QDialog&) {
            EXPECT_EQ(w.lvPayment->topLevelItemCount(), 1);
            EXPECT_TRUE(w.cmdDelete->isEnabled());
        });
        ui::showModal(w);
    }
    purgeAtTheSecondWorkstation(*second, QStringLiteral("1001"));
    ScriptedResponder r;
    r.expectModal("frmPaymentList", [&](QDialog&) {
        EXPECT_EQ(w.lvPayment->topLevelItemCount(), 0);
        EXPECT_FALSE(w.cmdNew->isEnabled());
        EXPECT_FALSE(w.cmdDelete->isEnabled());
        EXPECT_FALSE(w.cmdEdit->isEnabled());
    });
    r.expectMessage("This claim was removed by another clerk");  // said as the window opens
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
}

// Another clerk stores a refund while the refund panel is open; the clerk then opens and closes the
// payment entry (the panel goes on from its own payments only): his refund save is refused with
// words and the other clerk's refund stays. With nobody between, the same steps save.
TEST_F(PaymentList, AnotherClerksRefundIsNotSavedOverAfterThePaymentEntryCloses) {
    storedPayment("1001", "OR100", 1, 950, 0);
    const auto voucher = [&] {
        return db().query("SELECT ifnull(VoucherNum, '') FROM Medicare.tbMedPatient WHERE IDNum = '1001'")
            .at(0, 0)
            .toText();
    };
    for (const bool raced : {true, false}) {
        SCOPED_TRACE(raced ? "another clerk's refund between" : "nobody between");
        clearRefund();
        ScriptedResponder r;
        r.expectModal("frmPaymentList", [&](QDialog&) {
            // The other workstation's save of its refund, as its panel stores it.
            if (raced)
                db().execute(
                    "UPDATE Medicare.tbMedPatient SET isRefunded = 1, TotalRefunded = 50, RefundDate = "
                    "'2024-04-05 00:00:00', VoucherNum = 'PCV-2' WHERE IDNum = '1001'");
            w.cmdNew->click();
            typeRefund("PCV-1", "50.00");
            w.cmdSaveRefunded->click();
        });
        r.expectModal("frmPayment", [](QDialog& d) { d.reject(); });
        if (raced) r.expectMessage("changed by another clerk");
        ui::showModal(w);
        EXPECT_TRUE(r.allAnswered());
        EXPECT_EQ(voucher(), raced ? "PCV-2" : "PCV-1");
    }
}

// Another clerk stores a refund while the payment entry opened from the list is still open; the
// clerk closes the entry and saves a refund of his own: refused, the other clerk's refund stays.
// A payment the clerk posts from that entry himself is his: his refund save then goes through.
TEST_F(PaymentList, ARefundStoredWhileThePaymentEntryIsOpenIsNotSavedOver) {
    storedPayment("1001", "OR100", 1, 1950, 0);  // over-paid 1,050.00
    const auto refund = [&] {
        return db()
            .query("SELECT printf('%.2f', ifnull(TotalRefunded, 0)) || '|' || ifnull(VoucherNum, '') FROM "
                   "Medicare.tbMedPatient WHERE IDNum = '1001'")
            .at(0, 0)
            .toText();
    };
    for (const bool raced : {true, false}) {
        SCOPED_TRACE(raced ? "another clerk's refund while the entry is open" : "the clerk's own payment");
        clearRefund();
        ScriptedResponder r;
        r.expectModal("frmPaymentList", [&](QDialog&) {
            w.cmdNew->click();
            typeRefund("PCV-A", "300.00");
            w.cmdSaveRefunded->click();
        });
        r.expectModal("frmPayment", [&](QDialog& d) {
            if (raced) {
                // The other workstation's refund panel stores its refund.
                db().execute(
                    "UPDATE Medicare.tbMedPatient SET isRefunded = 1, TotalRefunded = 500, RefundDate = "
                    "'2024-04-05 00:00:00', VoucherNum = 'PCV-B' WHERE IDNum = '1001'");
                d.reject();
                return;
            }
            auto& entry = frmPayment::instance();
            enterWholeSplit(entry);
            entry.cmdSave->click();
        });
        if (raced) {
            r.expectMessage("changed by another clerk");
        } else {
            r.expectMessage("OR # already exists", ui::Answer::Yes);
            r.expectMessage("Do you want to update all payments", ui::Answer::No);
        }
        ui::showModal(w);
        EXPECT_TRUE(r.allAnswered());
        EXPECT_EQ(refund(), raced ? "500.00|PCV-B" : "300.00|PCV-A");
        db().execute("DELETE FROM Medicare.tbMedPayment WHERE ORNumber <> 'OR100' OR PaymentOrder <> 1");
    }
}

// Clearing "Refunded" before the save takes the refund back: nothing refunded is stored, so the
// over-paid claim still owes its refund in the payment list, as the refunded-claims list (which
// lists only claims tagged refunded) says. Figures stored beside a cleared tag by an earlier save
// count nowhere either.
TEST_F(PaymentList, ClearingRefundedBeforeTheSaveStoresNothingRefunded) {
    storedPayment("1001", "OR100", 1, 950, 0);
    const auto stored = [&] {
        return db()
            .query(
                "SELECT ifnull(isRefunded, 0) || '|' || ifnull(TotalRefunded, 'none') || '|' || "
                "ifnull(RefundDate, 'none') || '|' || ifnull(VoucherNum, 'none') FROM "
                "Medicare.tbMedPatient WHERE IDNum = '1001'")
            .at(0, 0)
            .toText();
    };
    ScriptedResponder r;
    QString owed;
    r.expectModal("frmPaymentList", [&](QDialog&) {
        owed = w.lblDetails[2]->text();
        typeRefund("PCV-7", "800.00");
        w.chkRefund->click();
        EXPECT_FALSE(w.chkRefund->isChecked());
        w.cmdSaveRefunded->click();
        EXPECT_EQ(w.lblDetails[2]->text(), owed);
        EXPECT_EQ(w.txtRefund->text(), "0.00");
    });
    ui::showModal(w);
    ASSERT_TRUE(r.allAnswered());
    EXPECT_EQ(owed, " -50.00");
    EXPECT_EQ(stored(), "0|none|none|none");

    // A refund kept beside a cleared tag (stored so by an older release) is not taken off either.
    db().execute(
        "UPDATE Medicare.tbMedPatient SET TotalRefunded = 800, VoucherNum = 'PCV-7' WHERE IDNum = '1001'");
    ScriptedResponder again;
    again.expectModal("frmPaymentList", [&](QDialog&) { EXPECT_EQ(w.lblDetails[2]->text(), owed); });
    ui::showModal(w);
    EXPECT_TRUE(again.allAnswered());
}

// The reason window's "Refund" is the refund still owed, the payment list's balance turned round:
// 100.00 paid over, refunded 60.00 then 100.00.
TEST_F(PaymentList, TheReasonWindowsRefundIsWhatIsStillOwed) {
    storedPayment("1001", "OR100", 1, 1000, 0);
    followup::frmReason& reason = followup::frmReason::instance();
    reason.setIdNum("1001");
    const auto reasonReads = [&] {
        reason.show();
        const QString read = reason.lblBalanceCaption->text() + reason.lblBalance->text();
        EXPECT_TRUE(reason.optOverPaid->isChecked());
        reason.hide();
        return read;
    };
    EXPECT_EQ(reasonReads(), "Refund 100.00");
    for (const auto& [typed, list, letter] : {std::tuple{"60.00", " -40.00", "Refund 40.00"},
                                              std::tuple{"100.00", " 0.00", "Refund 0.00"}}) {
        SCOPED_TRACE(typed);
        ScriptedResponder r;
        r.expectModal("frmPaymentList", [&](QDialog&) {
            w.cmdActivate->click();
            if (!w.chkRefund->isChecked()) w.chkRefund->click();
            w.txtVoucherNum->setText("PCV-9");
            w.txtRefund->setText(typed);
            w.cmdSaveRefunded->click();
            EXPECT_EQ(w.lblDetails[2]->text(), list);
        });
        ui::showModal(w);
        ASSERT_TRUE(r.allAnswered());
        EXPECT_EQ(reasonReads(), letter);
    }
}

// "Refunded" ticked on a denied claim clears the "Denied" box on the window; the claim is stored
// as not denied only by the refund's save, and a window closed unsaved, or the box cleared again,
// leaves it denied.
TEST_F(PaymentList, ADeniedClaimIsUndeniedOnlyByTheRefundsSave) {
    db().execute("UPDATE Medicare.tbMedPatient SET isDenied = 1 WHERE IDNum = '1001'");
    storedPayment("1001", "OR100", 1, 950, 0);
    ScriptedResponder r;
    r.expectModal("frmPaymentList", [&](QDialog&) {
        ASSERT_TRUE(w.chkDenied->isChecked());
        typeRefund("PCV-8", "50.00");
        EXPECT_FALSE(w.chkDenied->isChecked());
        EXPECT_FALSE(w.fraReason->isEnabled());
        w.chkRefund->click();  // cleared again: the box shows the denial stored
        EXPECT_TRUE(w.chkDenied->isChecked());
        EXPECT_TRUE(w.fraReason->isEnabled());
        w.chkRefund->click();
        EXPECT_FALSE(w.chkDenied->isChecked());
    });
    ui::showModal(w);  // closed without a save
    ASSERT_TRUE(r.allAnswered());
    EXPECT_EQ(stored("SELECT isDenied FROM Medicare.tbMedPatient"), 1);
    EXPECT_EQ(stored("SELECT count(*) FROM Medicare.tbMedPaymentAudit"), 0);

    ScriptedResponder saved;
    saved.expectModal("frmPaymentList", [&](QDialog&) {
        typeRefund("PCV-8", "50.00");
        w.cmdSaveRefunded->click();
        EXPECT_FALSE(w.chkDenied->isChecked());
        EXPECT_EQ(w.lblDetails[2]->text(), " 0.00");
    });
    ui::showModal(w);
    ASSERT_TRUE(saved.allAnswered());
    EXPECT_EQ(stored("SELECT isDenied FROM Medicare.tbMedPatient"), 0);
    EXPECT_EQ(stored("SELECT isRefunded FROM Medicare.tbMedPatient"), 1);
    EXPECT_EQ(auditRows("deny"), 1);
    EXPECT_EQ(auditRows("refund"), 1);
}

TEST_F(PaymentList, DenialDetailsTakeValidDatesAndReasonsAsTyped) {
    for (const char* text : {"", "01/01/1995", "  /  /    ", "//"})
        EXPECT_TRUE(frmDenied::ValidDate(text)) << text;
    {
        ScriptedResponder r;
        for (int i = 0; i < 3; ++i) r.expectMessage("Invalid date!");
        for (const char* text : {"12/31/1994", "02/30/2024", "03/  /    "})
            EXPECT_FALSE(frmDenied::ValidDate(text));
        EXPECT_TRUE(r.allAnswered());
    }
    frmDenied& d = frmDenied::instance();
    d.setIdNum("1001");
    d.setPatientName("O'BRIEN, ANA REYES");
    ScriptedResponder r;
    r.expectModal("frmDenied", [&](QDialog&) {
        QTest::keyClicks(d.dtDenied, "02012024");
        QTest::keyClicks(d.txtReasonForDenial, "Member's premium unpaid");
        QTest::keyClicks(d.dtApproved, "12311994");
        d.cmdSave->click();
        EXPECT_TRUE(d.isVisible());
        d.dtApproved->clear();
        testing_support::saveScreenshot(d, "frmDenied");
        d.cmdSave->click();
    });
    r.expectMessage("Invalid date!");
    ui::showModal(d);
    EXPECT_TRUE(r.allAnswered());
    const auto row = db().query("SELECT DateDenied, ReasonDenied, DateApproved FROM Medicare.tbMedDenied");
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.at(0, 0).toDate(), QDate(2024, 2, 1));
    EXPECT_EQ(row.at(0, 1).toText(), "Member's premium unpaid");
    EXPECT_TRUE(row.at(0, 2).isNull());
}

// Denial details stored with a time of day and without a head-office reason: saved as they opened
// they store nothing new (the claim stays as other windows loaded it); an edited reason is stored.
TEST_F(PaymentList, AnUntouchedSaveOfTheDenialDetailsStoresNothingNew) {
    db().execute(
        "INSERT INTO Medicare.tbMedDenied (IDNum, DateDenied, ReasonDenied, DateAppealMain, DateApproved, "
        "DateDeniedMain, ReasonDeniedMain, UserID, DateSaved) VALUES ('1001', '2024-02-01 14:30:00', 'LATE', "
        "NULL, NULL, NULL, NULL, 'CLERK1', '2024-02-01 14:30:00')");
    const QString denial =
        "SELECT ifnull(DateDenied, 'none') || '|' || ifnull(ReasonDenied, 'none') || '|' || "
        "ifnull(ReasonDeniedMain, 'none') || '|' || ifnull(DateSaved, 'none') FROM Medicare.tbMedDenied";
    const QString stored = db().query(denial).at(0, 0).toText();
    const db::ClaimStamp before = db::takeClaimStamp(db(), "1001");
    frmDenied& d = frmDenied::instance();
    d.setIdNum("1001");
    d.setPatientName("O'BRIEN, ANA REYES");
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited);
        ScriptedResponder r;
        r.expectModal("frmDenied", [&](QDialog&) {
            EXPECT_EQ(d.dtDenied->text(), "02/01/2024");
            if (edited) QTest::keyClicks(d.txtReasonDenied, "No appeal");
            d.cmdSave->click();
        });
        ui::showModal(d);
        EXPECT_TRUE(r.allAnswered());
        if (!edited) {
            EXPECT_EQ(db().query(denial).at(0, 0).toText(), stored);
            EXPECT_EQ(db::takeClaimStamp(db(), "1001").digest, before.digest);
        } else {
            EXPECT_EQ(db().query("SELECT ReasonDeniedMain FROM Medicare.tbMedDenied").at(0, 0).toText(),
                      "No appeal");
        }
    }
}

// The window shows a date without its time of day: a date the clerk leaves as shown keeps the time
// stored with it when he changes another detail; the one he types is stored as typed.
TEST_F(PaymentList, AnEditOfTheDenialDetailsKeepsTheTimeOfDayOfTheDatesLeftAsShown) {
    db().execute(
        "INSERT INTO Medicare.tbMedDenied (IDNum, DateDenied, ReasonDenied, DateAppealMain, DateApproved, "
        "DateDeniedMain, ReasonDeniedMain, UserID, DateSaved) VALUES ('1001', '2024-02-01 14:30:00', 'LATE', "
        "'2024-02-10 09:15:00', NULL, NULL, NULL, 'CLERK1', '2024-02-01 14:30:00')");
    frmDenied& d = frmDenied::instance();
    d.setIdNum("1001");
    d.setPatientName("O'BRIEN, ANA REYES");
    ScriptedResponder r;
    r.expectModal("frmDenied", [&](QDialog&) {
        EXPECT_EQ(d.dtAppeal->text(), "02/10/2024");
        QTest::keyClicks(d.txtReasonDenied, "No appeal");
        d.dtApproved->setFocus();
        d.dtApproved->setCursorPosition(0);
        QTest::keyClicks(d.dtApproved, "03012024");
        d.cmdSave->click();
    });
    ui::showModal(d);
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(db().query("SELECT DateDenied || '|' || DateAppealMain || '|' || ReasonDeniedMain FROM "
                         "Medicare.tbMedDenied")
                  .at(0, 0)
                  .toText(),
              "2024-02-01 14:30:00|2024-02-10 09:15:00|No appeal");
    EXPECT_EQ(db().query("SELECT date(DateApproved) FROM Medicare.tbMedDenied").at(0, 0).toText(),
              "2024-03-01");
}

TEST_F(PaymentList, DoctorsFeesStoreOnlyTheDoctorsPaidHereWithTheirNetFee) {
    frmDoctorListPatient& d = doctorsOfOR100("10", "NULL");
    db().execute(
        "UPDATE Medicare.tbMedDoctors SET Payment = 300, OrNumber = 'OR200', Net = 300 WHERE DocCode = 'D2'");
    storedPayment("1001", "OR100", 1, 400, 8);
    storedPayment("1001", "OR200", 1, 100, 2);
    ScriptedResponder r;
    r.expectModal("frmDoctorListPatient", [&](QDialog&) {
        EXPECT_EQ(d.lblHospPayment->text(), "Hospital Payment: 510");
        ASSERT_EQ(d.gridDoctors->rowCount(), 2);
        d.cmdAddPayment->click();
        d.gridDoctors->item(0, frmDoctorListPatient::cPayment)->setText("560");
        EXPECT_EQ(d.gridDoctors->item(0, frmDoctorListPatient::cWTax)->text(), "10");
        EXPECT_EQ(d.gridDoctors->item(0, frmDoctorListPatient::cNet)->text(), "510");
        testing_support::saveScreenshot(d, "frmDoctorListPatient");
        d.cmdSave->click();
        EXPECT_FALSE(d.cmdSave->isEnabled());
    });
    ui::showModal(d);
    EXPECT_TRUE(r.allAnswered());
    const auto rows =
        db().query("SELECT DocCode, OrNumber, Payment, Net FROM Medicare.tbMedDoctors ORDER BY DocCode");
    EXPECT_EQ(rows.at(0, 1).toText(), "OR100");
    EXPECT_DOUBLE_EQ(rows.at(0, 2).toDouble(), 560);
    EXPECT_DOUBLE_EQ(rows.at(0, 3).toDouble(), 510);
    EXPECT_EQ(rows.at(1, 1).toText(), "OR200");  // the doctor not paid here keeps his payment
    EXPECT_DOUBLE_EQ(rows.at(1, 2).toDouble(), 300);
    EXPECT_EQ(auditRows("doctor"), 1);
}

// The clerk types a payment in the cell's editor and presses Enter: the payment is kept and
// worked out, the cursor goes on to the next doctor, and the editor closes once, without the view
// being told of an editor it no longer has.
TEST_F(PaymentList, EnterInTheDoctorsPaymentCellKeepsTheTypedPayment) {
    frmDoctorListPatient& d = doctorsOfOR100("10", "NULL");
    storedPayment("1001", "OR100", 1, 400, 8);
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler before =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& m) {
            if (type == QtWarningMsg) warnings << m;
        });
    ScriptedResponder r;
    r.expectModal("frmDoctorListPatient", [&](QDialog&) {
        ASSERT_EQ(d.gridDoctors->rowCount(), 2);
        d.cmdAddPayment->click();
        auto* editor = d.gridDoctors->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, "441");
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::sendPostedEvents();  // the delegate commits and closes through a posted call
        EXPECT_EQ(d.gridDoctors->item(0, frmDoctorListPatient::cPayment)->text(), "441.00");
        EXPECT_EQ(d.gridDoctors->currentRow(), 1);
        EXPECT_EQ(
            d.gridDoctors->indexWidget(d.gridDoctors->model()->index(0, frmDoctorListPatient::cPayment)),
            nullptr);
        d.cmdSave->click();
    });
    ui::showModal(d);
    qInstallMessageHandler(before);
    EXPECT_TRUE(r.allAnswered());
    EXPECT_TRUE(warnings.filter("closeEditor").isEmpty()) << warnings.join('\n').toStdString();
    EXPECT_DOUBLE_EQ(
        db().query("SELECT Payment FROM Medicare.tbMedDoctors WHERE DocCode = 'D1'").at(0, 0).toDouble(),
        441);
}

// A double-click in a Payment cell, open for typing or not, selects the cell's whole text: what the
// clerk then types is the payment ("4500" over "0.00" is 4500.00, not 0.45).
TEST_F(PaymentList, ADoubleClickInTheDoctorsPaymentCellSelectsItsWholeText) {
    frmDoctorListPatient& d = doctorsOfOR100("0", "0");
    storedPayment("1001", "OR100", 1, 400, 8);
    ScriptedResponder r;
    r.expectModal("frmDoctorListPatient", [&](QDialog&) {
        ASSERT_EQ(d.gridDoctors->rowCount(), 2);
        d.cmdAddPayment->click();
        const auto typeAfterDoubleClick = [&](int row) {
            const QModelIndex index = d.gridDoctors->model()->index(row, frmDoctorListPatient::cPayment);
            QLineEdit* open = qobject_cast<QLineEdit*>(d.gridDoctors->indexWidget(index));
            // On the open box, or on the cell: at the cell's right end, beside the cents.
            QWidget* target = open ? static_cast<QWidget*>(open) : d.gridDoctors->viewport();
            const QRect cell = d.gridDoctors->visualRect(index);
            const QPoint at = open ? QPoint(open->width() - 4, open->height() / 2)
                                   : QPoint(cell.right() - 4, cell.center().y());
            if (!open) QTest::mouseClick(target, Qt::LeftButton, {}, at);
            QTest::mouseDClick(target, Qt::LeftButton, {}, at);
            auto* editor = qobject_cast<QLineEdit*>(d.gridDoctors->indexWidget(index));
            ASSERT_NE(editor, nullptr);
            QTest::keyClicks(editor, "4500");
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::sendPostedEvents();
            EXPECT_EQ(d.gridDoctors->item(row, frmDoctorListPatient::cPayment)->text(), "4500.00");
        };
        typeAfterDoubleClick(0);  // the box Add Payment opened
        typeAfterDoubleClick(1);  // a cell entered by a double-click
    });
    ui::showModal(d);
    EXPECT_TRUE(r.allAnswered());
}

}  // namespace

// A claim computed in the program: the computation's save posts the insurer's
// share to the bill (billing's stand-in), so the list compares the payments with the computed
// claim: under-paid by all of it before a payment, fully paid once the insurer paid it with tax.
TEST_F(PaymentList, AClaimComputedInTheProgramShowsItsComputedClaimBeforeAndAfterItsPayment) {
    computation::registerProcedures(db().procedures());
    db().execute("DELETE FROM Billing.tbBillDailyBill WHERE IDNum = '1001'");
    db().execute("DELETE FROM Medicare.tbMedActual WHERE IDNum = '1001'");
    computation::SaveInput in;
    in.idNum = "1001";
    in.admissionNumber = "1001";
    in.recordIdNumber = "1001";
    in.recordHospitalNumber = "H1";
    in.cells = {{{"600.00", "504.00", "96.00"},
                 {"500.90", "441.00", "59.90"},
                 {"6362.09", "5355.00", "1007.09"},
                 {"0.00", "0.00", "0.00"}}};
    in.totalMedicare = "6300.00";
    in.caseLetter = "O";
    in.memberTypeIndex = 0;
    in.caseRates = false;
    const computation::SaveResult saved = computation::saveComputation(in);
    ASSERT_EQ(saved.outcome, computation::SaveOutcome::Saved) << saved.message.toStdString();

    ScriptedResponder before;
    before.expectModal("frmPaymentList", [&](QDialog&) {
        EXPECT_EQ(w.lblDetails[0]->text(), " 6300.00");
        EXPECT_EQ(w.lblDetails[1]->text(), "");
        EXPECT_EQ(w.lblDetails[2]->text(), " 6300.00");
        EXPECT_EQ(w.lblBalanceCaption->text(), "Balance");
        EXPECT_TRUE(w.optUnder->isChecked());
        testing_support::saveScreenshot(w, "frmPaymentList-computed-before-payment");
    });
    ui::showModal(w);
    EXPECT_TRUE(before.allAnswered());

    storedPayment("1001", "OR100", 1, 6174, 126);
    ScriptedResponder after;
    after.expectModal("frmPaymentList", [&](QDialog&) {
        EXPECT_EQ(w.lblDetails[0]->text(), " 6300.00");
        EXPECT_EQ(w.lblDetails[1]->text(), " 6300.00");
        EXPECT_EQ(w.lblDetails[2]->text().trimmed(), "0.00");
        EXPECT_TRUE(w.optFull->isChecked());
        testing_support::saveScreenshot(w, "frmPaymentList-computed-after-payment");
    });
    ui::showModal(w);
    EXPECT_TRUE(after.allAnswered());
}

namespace {

// A package whose doctor was paid 200.00 over: over paid by 200.00 until the doctors' refund of
// 200.00 is stored, then settled, in the payment list and in the financial refunds list alike.
// Opened after a refunded claim, another over-paid claim still shows its own refund owed.
TEST_F(PaymentList, ADoctorsRefundSettlesThePackageAndEachClaimOpensWithItsOwnRefunds) {
    db().execute("UPDATE Medicare.tbMedActual SET PackageID = 2 WHERE IDNum = '1001'");
    db().execute(
        "UPDATE Medicare.tbMedDoctors SET Payment = MedicarePF + CASE DocCode WHEN 'D1' THEN 200 ELSE 0 "
        "END, OrNumber = 'OR100'");
    storedPayment("1001", "OR100", 1, 882, 18);
    const auto refundRow = [&] {
        const db::Recordset rs =
            db().call("Medicare..MedicRep_FinancialRefunds", {"2024-01-01", "2024-12-31", "A"});
        return rs.isEmpty() ? QString()
                            : rs.at(0, "Refundable").toText() + '|' + rs.at(0, "Refunded").toText();
    };
    EXPECT_EQ(refundRow(), "200|0");
    ScriptedResponder r;
    r.expectModal("frmPaymentList", [&](QDialog&) {
        EXPECT_TRUE(w.optOver->isChecked());
        EXPECT_EQ(w.lblDetails[2]->text(), " -200.00");
        testing_support::saveScreenshot(w, "frmPaymentList-package-over-paid");
        w.cmdActivate->click();
        w.chkRefund->click();
        w.txtRefund->setText("0");
        w.txtDoctorRefunded->setText("200.00");
        w.cmdSaveRefunded->click();
        EXPECT_EQ(w.lblDetails[2]->text(), " 0.00");
    });
    ui::showModal(w);
    ASSERT_TRUE(r.allAnswered());
    EXPECT_EQ(refundRow(), "200|200");

    // Claim 1002, over paid by 320.50 and never refunded, opened right after the refunded 1001.
    db().executeScript(R"(
        INSERT INTO Medicare.tbMedPatient (IDNum, LastName, FirstName) VALUES ('1002', 'SANTOS', 'JOSE');
        INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, Amount) VALUES ('1002', 'SS', 1000);
        INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, DatePaid)
          VALUES ('1002', 'OR100', 1, 1320.50, 0, '2024-04-01');
    )");
    for (const char* id : {"1001", "1002"}) {
        SCOPED_TRACE(id);
        w.setIdNum(id);
        ScriptedResponder o;
        o.expectModal("frmPaymentList", [&](QDialog&) {
            EXPECT_EQ(w.lblDetails[2]->text(), QLatin1String(id) == "1001" ? " 0.00" : " -320.50");
        });
        ui::showModal(w);
        EXPECT_TRUE(o.allAnswered());
    }
}

// A single click into a doctor's Payment cell opens it with its amount selected: the amount typed
// replaces it rather than being appended to it.
TEST_F(PaymentList, AClickIntoTheDoctorsPaymentCellReplacesItsAmount) {
    frmDoctorListPatient& d = doctorsOfOR100("0", "0");
    ScriptedResponder r;
    r.expectModal("frmDoctorListPatient", [&](QDialog&) {
        // Add Payment opens the first doctor's box; the clerk clicks once on the second doctor's
        // Payment cell, which opens its box, then types.
        d.cmdAddPayment->click();
        QTableWidget* g = d.gridDoctors;
        const QModelIndex index = g->model()->index(1, frmDoctorListPatient::cPayment);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(index).center());
        auto* editor = qobject_cast<QLineEdit*>(g->indexWidget(index));
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, "1000");
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(g->item(1, frmDoctorListPatient::cPayment)->text(), "1000.00");
    });
    ui::showModal(d);
    EXPECT_TRUE(r.allAnswered());
}

// The denial details check their dates before a supervisor is asked to sign for them.
TEST_F(PaymentList, DenialDetailsCheckTheirDatesBeforeTheSupervisorSigns) {
    context().settings.isAllowUserVerification = true;
    frmDenied& d = frmDenied::instance();
    d.setIdNum("1001");
    d.setPatientName("O'BRIEN, ANA REYES");
    ScriptedResponder r;
    r.expectModal("frmDenied", [&](QDialog&) {
        QTest::keyClicks(d.dtDenied, "02302024");
        d.cmdSave->click();
        d.dtDenied->clear();
        QTest::keyClicks(d.dtDenied, "02012024");
        d.cmdSave->click();
    });
    r.expectMessage("Invalid date!");
    validation(r, true);
    ui::showModal(d);
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(stored("SELECT count(*) FROM Medicare.tbMedDenied"), 1);
}

// The refund block opens from the opened claim alone: over-paid 1002, opened after 1001 was
// refunded with its voucher, debit memo and doctors' refund, shows none of them, and its refund
// saved as it opens stores nothing new; 1001 opened again shows its own, and saved as it opens
// keeps its refund date with its time of day.
TEST_F(PaymentList, TheRefundBlockOpensFromTheClaimsOwnRefundAndAnUntouchedSaveStoresNothingNew) {
    db().executeScript(R"(
        UPDATE Medicare.tbMedPatient SET isRefunded = 1, RefundDate = '2024-05-02 10:30:00',
          TotalRefunded = 100, VoucherNum = 'PCV-9', DebitMemo = 'DM-9', DoctorRefunded = 200 WHERE IDNum = '1001';
        INSERT INTO Medicare.tbMedPatient (IDNum, LastName, FirstName) VALUES ('1002', 'SANTOS', 'JOSE');
        INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, Amount) VALUES ('1002', 'SS', 1000);
        INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, DatePaid)
          VALUES ('1002', 'OR100', 1, 1320.50, 0, '2024-04-01');
    )");
    const QString refund =
        "SELECT ifnull(isRefunded, 'none') || '|' || ifnull(RefundDate, 'none') || '|' || "
        "ifnull(TotalRefunded, 'none') || '|' "
        "|| ifnull(VoucherNum, 'none') || '|' || ifnull(DebitMemo, 'none') || '|' || ifnull(DoctorRefunded, "
        "'none') FROM Medicare.tbMedPatient WHERE IDNum = ?";
    const auto stored = [&](const char* id) { return db().query(refund, {id}).at(0, 0).toText(); };
    const QString before1001 = stored("1001");
    const QString before1002 = stored("1002");
    for (const char* id : {"1001", "1002", "1001"}) {
        SCOPED_TRACE(id);
        w.setIdNum(id);
        ScriptedResponder r;
        r.expectModal("frmPaymentList", [&](QDialog&) {
            const bool refunded = QLatin1String(id) == "1001";
            EXPECT_EQ(w.txtVoucherNum->text(), refunded ? "PCV-9" : "");
            EXPECT_EQ(w.txtDebitMemo->text(), refunded ? "DM-9" : "");
            EXPECT_EQ(w.txtDoctorRefunded->text(), refunded ? "200.00" : "0.00");
            EXPECT_EQ(w.txtRefund->text(), refunded ? "100.00" : "0.00");
            w.cmdActivate->click();
            w.cmdSaveRefunded->click();
        });
        ui::showModal(w);
        EXPECT_TRUE(r.allAnswered());
    }
    EXPECT_EQ(stored("1001"), before1001);
    // Nothing of 1001's refund reached 1002, whose figures stay none.
    EXPECT_EQ(stored("1002"), before1002);
    EXPECT_EQ(before1002, "none|none|none|none|none|none");
    // Nor is a refund logged that nobody changed (the payment adjustments report prints the log).
    EXPECT_EQ(auditRows("refund"), 0);
}

}  // namespace

namespace {

// Another clerk's change to the claim's one payment (400.00 under OR100, paid 04/01/2024), as his
// own program stores it.
struct OtherClerksChange {
    const char* name;
    const char* sql;
};

const OtherClerksChange kOtherClerksChanges[] = {
    {"date corrected", "UPDATE Medicare.tbMedPayment SET DatePaid = '2024-04-05 00:00:00'"},
    {"moved to another OR", "UPDATE Medicare.tbMedPayment SET ORNumber = 'OR200'"},
    {"amount corrected", "UPDATE Medicare.tbMedPayment SET Amount = 750"},
    {"deleted and posted again under the same order",
     "DELETE FROM Medicare.tbMedPayment; INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, "
     "Amount, Tax, DatePaid) VALUES ('1001', 'OR100', 1, 750, 0, '2024-04-06 00:00:00')"},
};

}  // namespace

// A correction opened from a row another clerk changed since the list was read is stored over
// nothing: whether the clerk saves it untouched or types a new split, he is told in the changed-
// claim words, the other clerk's payment stays, and the list then shows it.
TEST_F(PaymentList, ACorrectionFromARowAnotherClerkChangedSinceStoresNothing) {
    const auto other = db::Connection::open(folder());
    for (const OtherClerksChange& change : kOtherClerksChanges) {
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(std::string(change.name) + (typed ? ", split typed" : ", untouched"));
            db().execute("DELETE FROM Medicare.tbMedPayment");
            storedPayment("1001", "OR100", 1, 400, 0, "2024-04-01 00:00:00");
            QString afterOther;
            ScriptedResponder r;
            r.expectModal("frmPaymentList", [&](QDialog&) {
                ASSERT_EQ(w.lvPayment->topLevelItemCount(), 1);
                other->executeScript(QString::fromLatin1(change.sql));
                afterOther = db::takeClaimStamp(*other, "1001").digest.toHex();
                w.lvPayment->setCurrentItem(w.lvPayment->topLevelItem(0));
                w.cmdEdit->click();
                // Closed, the entry leaves the list showing the other clerk's payment.
                expectListShowsWhatIsStored();
            });
            r.expectModal("frmPayment", [&](QDialog& d) {
                auto& entry = static_cast<frmPayment&>(d);
                EXPECT_EQ(entry.txtEntry->text(), "400.00");  // the row as the list showed it
                EXPECT_EQ(entry.dtPayment->date(), QDate(2024, 4, 1));
                if (typed) {
                    entry.txtRoomBoard->clear();
                    QTest::keyClicks(entry.txtRoomBoard, "450");
                }
                r.expectMessage(db::claimChangedWords());
                ASSERT_TRUE(entry.cmdSave->isEnabled());
                entry.cmdSave->click();
                entry.cmdCancel->click();
            });
            ui::showModal(w);
            EXPECT_TRUE(r.allAnswered());
            EXPECT_EQ(db::takeClaimStamp(db(), "1001").digest.toHex(), afterOther);
            EXPECT_EQ(auditRows("edit"), 0);
        }
    }
}

// A payment deleted from a row another clerk changed since the list was read deletes nothing:
// refused in the changed-claim words before the supervisor is asked, or, where the change came
// while the supervisor signed in, by the delete itself. The list then shows the other's payment.
TEST_F(PaymentList, ADeleteFromARowAnotherClerkChangedSinceDeletesNothing) {
    const auto other = db::Connection::open(folder());
    for (const OtherClerksChange& change : kOtherClerksChanges) {
        for (const bool duringSignIn : {false, true}) {
            SCOPED_TRACE(std::string(change.name) + (duringSignIn ? ", while the supervisor signs in" : ""));
            db().execute("DELETE FROM Medicare.tbMedPayment");
            storedPayment("1001", "OR100", 1, 400, 0, "2024-04-01 00:00:00");
            const auto otherClerk = [&] { other->executeScript(QString::fromLatin1(change.sql)); };
            QString afterOther;
            ScriptedResponder r;
            r.expectModal("frmPaymentList", [&](QDialog&) {
                ASSERT_EQ(w.lvPayment->topLevelItemCount(), 1);
                if (!duringSignIn) otherClerk();
                w.lvPayment->setCurrentItem(w.lvPayment->topLevelItem(0));
                w.cmdDelete->click();
                afterOther = db::takeClaimStamp(*other, "1001").digest.toHex();
                expectListShowsWhatIsStored();
            });
            if (duringSignIn) payments_test::supervisorDeletes(r, otherClerk);
            r.expectMessage(db::claimChangedWords());
            ui::showModal(w);
            EXPECT_TRUE(r.allAnswered());
            EXPECT_EQ(stored("SELECT count(*) FROM Medicare.tbMedPayment"), 1);
            EXPECT_EQ(db::takeClaimStamp(db(), "1001").digest.toHex(), afterOther);
            EXPECT_EQ(auditRows("delete"), 0);
        }
    }
}

// A payment posted from its amount alone (the batch entry's, or older data's with no split at all)
// opens for correction at its amount, not at its empty split's 0.00, and an untouched save, which
// nobody raced, goes through and stores what was there.
TEST_F(PaymentList, APaymentWithoutASplitOpensAtItsAmountAndAnUntouchedSaveStoresItAsItWas) {
    struct Case {
        const char* site;
        const char* split;  // how the payment's split is stored
        double amount, tax;
        const char* shown;
    };
    const Case cases[] = {
        {"DEMO", "NULL", 700, 0, "700.00"},
        {"DEMO", "0", 700, 0, "700.00"},
        {"ZEK", "0", 18500, 370, "18130.00"},  // the stored amount holds its tax there
        {"ZQ", "NULL", 500, 10, "500.00"},     // its tax kept, though no split gives a live one
    };
    // The payment as every reader takes it: an empty split and a split of zeros are one.
    const auto rowText = [&] {
        return db()
            .query("SELECT ORNumber || '|' || PaymentOrder || '|' || printf('%.2f', Amount) || '|' || "
                   "printf('%.2f', ifnull(Tax, 0)) || '|' || substr(DatePaid, 1, 10) || '|' || "
                   "printf('%.2f', ifnull(RoomBoardAmt, 0) + ifnull(DrugAmt, 0) + ifnull(OthersAmt, 0) + "
                   "ifnull(ORAmt, 0)) FROM Medicare.tbMedPayment")
            .at(0, 0)
            .toText();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " split " + c.split);
        atSite(QString::fromLatin1(c.site));
        db().execute("DELETE FROM Medicare.tbMedPayment");
        storedPayment("1001", "OR100", 1, c.amount, c.tax, "2024-04-01 00:00:00");
        db().execute(QStringLiteral("UPDATE Medicare.tbMedPayment SET RoomBoardAmt = %1, DrugAmt = %1, "
                                    "OthersAmt = %1, ORAmt = %1")
                         .arg(QLatin1String(c.split)));
        const QString before = rowText();
        ScriptedResponder r;
        r.expectModal("frmPaymentList", [&](QDialog&) {
            w.lvPayment->setCurrentItem(w.lvPayment->topLevelItem(0));
            w.cmdEdit->click();
        });
        r.expectModal("frmPayment", [&](QDialog& d) {
            auto& entry = static_cast<frmPayment&>(d);
            EXPECT_EQ(entry.txtEntry->text(), c.shown);
            ASSERT_TRUE(entry.cmdSave->isEnabled());
            entry.cmdSave->click();
        });
        ui::showModal(w);
        EXPECT_TRUE(r.allAnswered());
        EXPECT_EQ(rowText(), before);
        EXPECT_EQ(auditRows("edit"), 1);
        db().execute("DELETE FROM Medicare.tbMedPaymentAudit");
    }
}
