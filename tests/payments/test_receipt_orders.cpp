// What is left of a receipt, in every order of a clerk's steps in the single payment entry and the
// batch entry by receipt: each window says the receipt's amount less everything stored against it
// (the hospital's payments and the doctors' fees under it), and no post takes it below nothing.

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>

#include <QtTest/QTest>

#include "PaymentsFixture.h"
#include "payments/frmDoctorListPatient.h"
#include "payments/frmPayment.h"
#include "payments/frmPaymentBatchEntry.h"
#include "payments/payment_store.h"
#include "platform/db/ClaimPeople.h"
#include "rights/frmDeletePassword.h"
#include "shared/AdditionalClass.h"
#include "shared/Money.h"
#include "support/ClerkSteps.h"
#include "support/Property.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>
#include <rapidcheck/state.h>

using namespace payments;

namespace {

// Answers as a clerk who goes on: Yes to every question but the one that would move other payments
// of the day to the receipt, the supervisor's password where a delete asks for it, and the single
// entry driven by the step that opened it.
class ClerkResponder : public ui::Responder {
  public:
    ClerkResponder() : scope_(*this) {}
    std::function<void(QDialog&)> onEntry;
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
        if (dialog.objectName() == QLatin1String("frmDeletePassword")) {
            auto& p = static_cast<rights::frmDeletePassword&>(dialog);
            QTest::keyClicks(p.txtUserID, "SUPER1");
            QTest::keyClicks(p.txtPassword, "super1");
            p.cmdEnter->click();
        } else if (dialog.objectName() == QLatin1String("frmPayment") && onEntry) {
            onEntry(dialog);
        }
        if (dialog.isVisible()) dialog.hide();
        return dialog.result();
    }

  private:
    ui::ResponderScope scope_;
};

const QStringList kReceipts{QStringLiteral("OR100"), QStringLiteral("OR200")};
const QStringList kClaims{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")};

// A hospital at one site: claims 1001 (900.00 computed), 1002 and 1003 (2,000.00 each); receipts
// OR100 (1,200.00) and OR200 (500.00), of which 1001's doctor was paid 150.00 under OR200.
struct Hospital : payments_test::PaymentsFixture {
    explicit Hospital(const QString& site) {
        atSite(site);
        addUser(db(), "SUPER1", "super1", "8", "A", "S");
        db().executeScript(R"(
            INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES ('H2', 'SANTOS', 'JOSE'), ('H3', 'LIM', 'ROSA');
            INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES
              ('1002', 'H2', '2024-03-02 08:00:00', '2024-03-06 10:00:00'), ('1003', 'H3', '2024-03-02 08:00:00', '2024-03-06 10:00:00');
            INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, AdmDate, DcrDate) VALUES
              ('1002', 'H2', 'SANTOS', 'JOSE', '2024-03-02 08:00:00', '2024-03-06 10:00:00'),
              ('1003', 'H3', 'LIM', 'ROSA', '2024-03-02 08:00:00', '2024-03-06 10:00:00');
            INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RevenueID, Amount) VALUES
              ('1002', '2024-03-06 09:00:00', 'SS', 2000), ('1003', '2024-03-06 09:00:00', 'SS', 2000);
            INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR) VALUES
              ('1002', 2000, 0, 0, 0), ('1003', 1500, 500, 0, 0);
            UPDATE Billing.tbCashORMaster SET Amount = 1200 WHERE RefNum = 'OR100';
            UPDATE Medicare.tbMedDoctors SET Payment = 150, OrNumber = 'OR200', DatePaid = '2024-04-02' WHERE IDNum = '1001' AND DocCode = 'D1';
        )");
        if (site == QLatin1String("GWA")) {
            // GWA's cashier books the insurer's cheques as cash of its own revenue codes.
            db().execute("UPDATE Billing.tbCashORMaster SET RevenueID = 'MU', IDNum = 'CASH'");
        }
    }
    // What the receipt's amount less everything stored against it comes to, counted here apart
    // from the program's reader: each payment's cash (its amount, less its tax where the amount
    // holds the tax) and each doctor's fee paid under the receipt, live or kept at a purge.
    Money left(const QString& orNumber) {
        const bool holdsTax = db::paymentAmountHoldsTax(context().settings.SiteCode);
        const QString cash = QStringLiteral(
            "CAST(round(ifnull(Amount, 0) * 100) AS INTEGER) - CASE WHEN ?2 THEN CAST(round(ifnull(Tax, 0) * "
            "100) "
            "AS INTEGER) ELSE 0 END");
        const db::Recordset rs = db().query(
            QStringLiteral(
                "SELECT (SELECT sum(CAST(round(Amount * 100) AS INTEGER)) FROM Billing.tbCashORMaster WHERE "
                "RefNum = ?1) - ifnull((SELECT sum(%1) FROM Medicare.tbMedPayment WHERE ORNumber = ?1), 0) "
                "- ifnull((SELECT sum(%1) FROM Medicare.tbMedPurgedPayment WHERE ORNumber = ?1 AND DocCode "
                "IS "
                "NULL), 0) - ifnull((SELECT sum(CAST(round(ifnull(Amount, 0) * 100) AS INTEGER)) FROM "
                "Medicare.tbMedPurgedPayment WHERE ORNumber = ?1 AND DocCode IS NOT NULL), 0) "
                "- ifnull((SELECT sum(CAST(round(ifnull(Payment, 0) * 100) AS INTEGER)) FROM "
                "Medicare.tbMedDoctors "
                "WHERE OrNumber = ?1), 0)")
                .arg(cash),
            {orNumber, holdsTax ? 1 : 0});
        return Money::fromCentavos(std::llround(rs.at(0, 0).toDouble()));
    }
    int storedOn(const QString& orNumber, const QDate& day) {
        return db()
            .query("SELECT count(*) FROM Medicare.tbMedPayment WHERE ORNumber = ? AND date(DatePaid) = ?",
                   {orNumber, day.toString(Qt::ISODate)})
            .at(0, 0)
            .toInt();
    }
};

struct Sut {
    Hospital hospital;
    ClerkResponder clerk;
    frmPaymentBatchEntry& batch = frmPaymentBatchEntry::instance();
    QString batchOR;
    explicit Sut(const QString& site, const QString& orNumber) : hospital(site), batchOR(orNumber) {
        batch.show();
        QApplication::processEvents();
        type(batch.txtPayment, orNumber);
    }
    ~Sut() { batch.hide(); }
    static void type(QLineEdit* box, const QString& text) {
        testing_support::typeOver(*box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    int listedRows() const {
        int n = 0;
        for (int r = 0; r < batch.flexMSHList->rowCount(); ++r)
            if (batch.flexMSHList->item(r, frmPaymentBatchEntry::cAdmNum) &&
                !batch.flexMSHList->item(r, frmPaymentBatchEntry::cAdmNum)->text().trimmed().isEmpty())
                ++n;
        return n;
    }
    // What holds after every step: nothing below nothing; the batch entry's "OR Amount" is what is
    // left of its receipt, and its list shows every payment stored under it on its day but the one
    // taken back for correction.
    void check(bool batchShown) {
        for (const QString& receipt : kReceipts) RC_ASSERT(hospital.left(receipt) >= Money{});
        if (!batchShown) return;
        RC_ASSERT(batch.txtORAmount->text().toStdString() ==
                  hospital.left(batchOR).format(QStringLiteral("#######0.00")).toStdString());
        const int taken = batch.cmdSave->text() == QLatin1String("Update") ? 1 : 0;
        RC_ASSERT(listedRows() == hospital.storedOn(batchOR, batch.dtPayment->date()) - taken);
    }
    // The batch entry's room and board box typed, then Enter, which shows what is left and the
    // payment.
    void typeShare(const QString& amount) { type(batch.txtRoomBoard, amount); }
};

using Step = rc::state::Command<bool, Sut>;

// A payment another clerk posts from his own workstation: its whole amount to room and board.
store::Posting posting(const QString& idNum, const QString& orNumber, int pesos) {
    store::Posting p;
    p.idNum = idNum;
    p.orNumber = orNumber;
    p.amount = Money::fromPesos(pesos);
    p.split.roomBoard = p.amount;
    p.datePaid = QDate(2024, 4, 3);
    return p;
}

QString amountText(int pesos) { return QString::number(pesos) + QStringLiteral(".00"); }

// A claim looked up in the batch entry and a share typed and saved.
struct BatchPost : Step {
    int claim = *rc::gen::inRange(0, 3);
    int pesos = *rc::gen::inRange(1, 700);
    void run(const bool&, Sut& s) const override {
        Sut::type(s.batch.txtSearch, kClaims[claim]);
        s.typeShare(amountText(pesos));
        s.batch.cmdSave->click();
        s.check(true);
    }
    void show(std::ostream& os) const override {
        os << "batch: " << kClaims[claim].toStdString() << " pays " << pesos;
    }
};

// Another claim looked up, with a share typed but not saved.
struct BatchLookUp : Step {
    int claim = *rc::gen::inRange(0, 3);
    int pesos = *rc::gen::inRange(1, 700);
    void run(const bool&, Sut& s) const override {
        Sut::type(s.batch.txtSearch, kClaims[claim]);
        s.typeShare(amountText(pesos));
        s.check(true);
    }
    void show(std::ostream& os) const override {
        os << "batch: looks up " << kClaims[claim].toStdString() << ", types " << pesos;
    }
};

// A listed payment taken back for correction (a double-click on its row).
struct BatchTakeBack : Step {
    int pick = *rc::gen::inRange(0, 4);
    void run(const bool&, Sut& s) const override {
        const int rows = s.listedRows();
        if (rows == 0) return;
        s.batch.flexMSHList->setCurrentCell(pick % rows, frmPaymentBatchEntry::cAdmNum);
        emit s.batch.flexMSHList->cellDoubleClicked(pick % rows, frmPaymentBatchEntry::cAdmNum);
        s.typeShare(s.batch.txtRoomBoard->text());
        s.check(true);
    }
    void show(std::ostream& os) const override { os << "batch: takes back row " << pick; }
};

// The payment taken back corrected to another share and saved.
struct BatchCorrect : Step {
    int pesos = *rc::gen::inRange(1, 900);
    void run(const bool&, Sut& s) const override {
        if (s.batch.cmdSave->text() != QLatin1String("Update")) return;
        s.typeShare(amountText(pesos));
        s.batch.cmdSave->click();
        s.check(true);
    }
    void show(std::ostream& os) const override { os << "batch: corrects to " << pesos; }
};

// A listed payment deleted (the supervisor types his password).
struct BatchDelete : Step {
    int pick = *rc::gen::inRange(0, 4);
    void run(const bool&, Sut& s) const override {
        const int rows = s.listedRows();
        if (rows == 0) return;
        s.batch.flexMSHList->setCurrentCell(pick % rows, frmPaymentBatchEntry::cAdmNum);
        s.batch.cmdDelete->click();
        s.typeShare(s.batch.txtRoomBoard->text());
        s.check(true);
    }
    void show(std::ostream& os) const override { os << "batch: deletes row " << pick; }
};

// The single payment entry: a new payment of a claim under either receipt, its share typed or taken
// with "<<<"; or a stored payment opened for correction (as the payment list opens it) and retyped.
// What the window says is left is checked as it opens, and after the share is typed.
struct SingleEntry : Step {
    int claim = *rc::gen::inRange(0, 3);
    int receipt = *rc::gen::inRange(0, 2);
    bool correct = *rc::gen::arbitrary<bool>();
    bool allocate = *rc::gen::arbitrary<bool>();
    int pesos = *rc::gen::inRange(1, 900);
    void run(const bool&, Sut& s) const override {
        frmPayment& w = frmPayment::instance();
        Money replaced;
        const db::Recordset stored = s.hospital.db().query(
            "SELECT ORNumber, PaymentOrder, Amount, date(DatePaid) FROM Medicare.tbMedPayment WHERE IDNum = "
            "? "
            "ORDER BY rowid",
            {kClaims[claim]});
        const bool edit = correct && stored.recordCount() > 0;
        w.setIdNum(kClaims[claim]);
        if (edit) {
            const int r = pesos % stored.recordCount();
            w.setEntryMode(2);
            w.setORNumber(stored.at(r, 0).toText());
            w.setPaymentOrder(stored.at(r, 1).toText());
            w.setPayment(stored.at(r, 2).toDouble());
            w.setDatePaid(QDate::fromString(stored.at(r, 3).toText(), Qt::ISODate));
            replaced = store::paymentDraw(kClaims[claim], stored.at(r, 0).toText(), stored.at(r, 1).toInt());
        } else {
            w.setEntryMode(1);
            w.setORNumber({});
            w.setPayment(0);
            w.setPaymentOrder({});
            // Posted the day before the batch entry's: its list stays what it read, and only what is
            // left of the receipt moves.
            w.setDatePaid(s.batch.dtPayment->date().addDays(-1));
        }
        const QString orNumber = edit ? w.ORNumber() : kReceipts[receipt];
        std::optional<std::string> wrong;
        const auto says = [&](const char* when, Money typed) {
            const Money expected = s.hospital.left(orNumber) + replaced - typed;
            if (!wrong && w.txtORAmount->text() != expected.format(QStringLiteral("#######0.00")))
                wrong = std::string(when) + ": shows " + w.txtORAmount->text().toStdString() + ", left " +
                        expected.format(QStringLiteral("0.00")).toStdString();
        };
        s.clerk.onEntry = [&](QDialog&) {
            if (!edit) Sut::type(w.txtPayment, orNumber);
            says("opened", edit ? Money::leading(w.txtEntry->text()) : Money{});
            if (allocate && w.cmdAutoAllocate->isEnabled()) {
                w.cmdAutoAllocate->click();
            } else {
                testing_support::typeOver(*w.txtRoomBoard, amountText(pesos));
            }
            says("typed", w.txtRoomBoard->isReadOnly() ? Money{} : Money::leading(w.txtEntry->text()));
            if (w.cmdSave->isEnabled()) w.cmdSave->click();
            if (w.isVisible()) w.cmdCancel->click();
        };
        ui::showModal(w);
        s.clerk.onEntry = nullptr;
        if (wrong) RC_FAIL(*wrong);
        s.check(false);
    }
    void show(std::ostream& os) const override {
        os << "single: " << kClaims[claim].toStdString() << (correct ? " corrects " : " posts ")
           << kReceipts[receipt].toStdString() << (allocate ? " <<< or " : " ") << pesos;
    }
};

// Another clerk posts on a receipt from his own workstation meanwhile.
struct OtherClerk : Step {
    int claim = *rc::gen::inRange(0, 3);
    int receipt = *rc::gen::inRange(0, 2);
    int pesos = *rc::gen::inRange(1, 600);
    void run(const bool&, Sut& s) const override {
        try {
            store::postPayment(posting(kClaims[claim], kReceipts[receipt], pesos),
                               {QStringLiteral("CLERK2"), {}});
        } catch (const db::DbError&) {
            // refused: it would have drawn the receipt below nothing
        }
        s.check(false);
    }
    void show(std::ostream& os) const override {
        os << "other clerk: " << kClaims[claim].toStdString() << " pays " << pesos << " on "
           << kReceipts[receipt].toStdString();
    }
};

void walk(const QString& site) {
    testsupport::checkProperty(6, 14, [site] {
        Sut s(site, kReceipts[*rc::gen::inRange(0, 2)]);
        rc::state::check(
            true, s,
            rc::state::gen::execOneOfWithArgs<BatchPost, BatchLookUp, BatchTakeBack, BatchCorrect,
                                              BatchDelete, SingleEntry, OtherClerk>());
    });
}

TEST(ReceiptOrders, WhatIsLeftReadsOneWayInEveryOrderAtDemo) { walk(QStringLiteral("DEMO")); }
TEST(ReceiptOrders, WhatIsLeftReadsOneWayInEveryOrderAtZek) { walk(QStringLiteral("ZEK")); }
TEST(ReceiptOrders, WhatIsLeftReadsOneWayInEveryOrderAtQel) { walk(QStringLiteral("QEL")); }
TEST(ReceiptOrders, WhatIsLeftReadsOneWayInEveryOrderAtGwa) { walk(QStringLiteral("GWA")); }

// ---- A receipt's bad input, shown in both windows: each case stores the receipt's postings, then
// the batch entry on it says what is left and refuses a payment of 100.00 for 1003, and the single
// entry opened for 1001 says the same and locks its boxes where nothing is left.
struct ReceiptCase {
    const char* name;
    const char* site;
    const char* stored;   // statements run over the hospital of Hospital
    const char* purge;    // a claim purged afterwards, or nullptr
    const char* left;     // what is left of OR200, as both windows show it
    const char* refusal;  // the batch entry's words for 100.00 more, or nullptr when it posts
};

const ReceiptCase kReceiptCases[] = {
    {"UsedUpExactly", "DEMO",
     "INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, DatePaid) VALUES "
     "('1002', 'OR200', 1, 350, 7, '2024-04-02')",
     nullptr, "0.00", "You have already reached the maximum OR Amount!"},
    {"OverdrawnByOlderData", "ZEK",
     "INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, DatePaid) VALUES "
     "('1002', 'OR200', 1, 500, 10, '2024-04-02')",
     nullptr, "-140.00", "You have already reached the maximum OR Amount!"},
    {"PaidOnlyToDoctors", "QEL",
     "UPDATE Medicare.tbMedDoctors SET Payment = 500, OrNumber = 'OR200' WHERE IDNum = '1001' AND DocCode = "
     "'D1'",
     nullptr, "0.00", "You have already reached the maximum OR Amount!"},
    {"PurgedClaimKeepsItsDraw", "GWA",
     "INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, DatePaid) VALUES "
     "('1002', 'OR200', 1, 300, 6, '2024-04-02')",
     "1002", "50.00", "The payment is more than what is left of OR # OR200 (50.00)"},
    {"RoomLeft", "DEMO", "SELECT 1", nullptr, "350.00", nullptr},
};

class ReceiptBadInput : public testing::TestWithParam<ReceiptCase> {};

TEST_P(ReceiptBadInput, BothWindowsSayWhatIsLeftAndPostNoMoreThanThat) {
    const ReceiptCase& k = GetParam();
    Hospital h{QString::fromLatin1(k.site)};
    h.db().executeScript(QString::fromLatin1(k.stored));
    if (k.purge) {
        h.db().execute("UPDATE Medicare.tbMedPatient SET ForPurging = '1' WHERE IDNum = ?", {k.purge});
        ASSERT_TRUE(shared::AdditionalClass().PurgeData(QString::fromLatin1(k.purge)));
    }
    const Money before = h.left("OR200");
    testing_support::ScriptedResponder r;
    frmPaymentBatchEntry& b = frmPaymentBatchEntry::instance();
    r.expectModal("frmPaymentBatchEntry", [&](QDialog&) {
        r.expectMessage("Pls make sure that the ORNumber", ui::Answer::Yes);
        Sut::type(b.txtPayment, "OR200");
        EXPECT_EQ(b.txtORAmount->text(), k.left);
        Sut::type(b.txtSearch, "1003");
        Sut::type(b.txtRoomBoard, "100");
        if (k.refusal)
            r.expectMessage(k.refusal);
        else
            r.expectMessage("Are you sure?", ui::Answer::Yes);
        b.cmdSave->click();
    });
    ui::showModal(b);
    frmPayment& w = frmPayment::instance();
    w.setEntryMode(1);
    w.setIdNum("1001");
    w.setPayment(0);
    w.setORNumber({});
    w.setDatePaid(QDate(2024, 4, 5));
    w.setPaymentOrder({});
    r.expectModal("frmPayment", [&](QDialog&) {
        Sut::type(w.txtPayment, "OR200");
        EXPECT_EQ(w.txtORAmount->text(), h.left("OR200").format(QStringLiteral("#######0.00")));
        EXPECT_EQ(w.txtRoomBoard->isReadOnly(), h.left("OR200") <= Money{});
        EXPECT_EQ(w.cmdAutoAllocate->isEnabled(), h.left("OR200") > Money{});
    });
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(h.left("OR200"), k.refusal ? before : before - Money::fromPesos(100));
}

INSTANTIATE_TEST_SUITE_P(Receipts, ReceiptBadInput, testing::ValuesIn(kReceiptCases),
                         [](const auto& c) { return std::string(c.param.name); });

// A payment taken back for correction and left (another claim looked up, or another row taken
// back) stays drawn and listed: OR200, used up by 1002's 350.00 and 1001's doctor's 150.00, takes
// nothing for 1001; the correction taken back again and put back at less gives the difference back.
TEST(ReceiptTakeBack, ALeftCorrectionStaysDrawnUntilItIsStored) {
    Hospital h{QStringLiteral("DEMO")};
    h.storedPayment("1002", "OR200", 1, 350, 0, QDate::currentDate().toString(Qt::ISODate) + " 00:00:00");
    h.storedPayment("1003", "OR100", 1, 100, 2, QDate::currentDate().toString(Qt::ISODate) + " 00:00:00");
    testing_support::ScriptedResponder r;
    frmPaymentBatchEntry& b = frmPaymentBatchEntry::instance();
    r.expectModal("frmPaymentBatchEntry", [&](QDialog&) {
        r.expectMessage("Pls make sure that the ORNumber", ui::Answer::Yes);
        Sut::type(b.txtPayment, "OR200");
        ASSERT_EQ(b.flexMSHList->rowCount(), 1);
        r.expectMessage("Do you want to update this patient?", ui::Answer::Yes);
        b.flexMSHList->setCurrentCell(0, frmPaymentBatchEntry::cAdmNum);
        emit b.flexMSHList->cellDoubleClicked(0, frmPaymentBatchEntry::cAdmNum);
        EXPECT_EQ(b.cmdSave->text(), "Update");
        EXPECT_EQ(b.txtORAmount->text(), "0.00");
        Sut::type(b.txtSearch, "1001");  // another claim: the correction is left
        EXPECT_EQ(b.cmdSave->text(), "&Save");
        EXPECT_EQ(b.flexMSHList->rowCount(), 1);
        Sut::type(b.txtRoomBoard, "100");
        EXPECT_EQ(b.txtORAmount->text(), "0.00");
        r.expectMessage("You have already reached the maximum OR Amount!");
        b.cmdSave->click();
        // Taken back again and put back at 300.00: 50.00 comes back to the receipt.
        r.expectMessage("Do you want to update this patient?", ui::Answer::Yes);
        b.flexMSHList->setCurrentCell(0, frmPaymentBatchEntry::cAdmNum);
        emit b.flexMSHList->cellDoubleClicked(0, frmPaymentBatchEntry::cAdmNum);
        Sut::type(b.txtRoomBoard, "400");
        r.expectMessage("The payment is more than what is left of OR # OR200 (350.00)");
        b.cmdSave->click();
        Sut::type(b.txtRoomBoard, "300");
        r.expectMessage("Are you sure?", ui::Answer::Yes);
        b.cmdSave->click();
        EXPECT_EQ(b.txtORAmount->text(), "50.00");
    });
    ui::showModal(b);
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(h.left("OR200"), Money::fromPesos(50));
}

// Two clerks on one receipt: the single entry read 350.00 left of OR200; another clerk posts
// 300.00 on it meanwhile; the 100.00 typed is refused at the save with what is left now, and
// nothing is stored. The doctors' window refuses a receipt the cashier never booked before the
// supervisor is asked.
TEST(ReceiptTwoClerks, TheSaveReadsWhatIsLeftAgainAndTheDoctorsWindowWantsABookedReceipt) {
    Hospital h{QStringLiteral("DEMO")};
    testing_support::ScriptedResponder r;
    frmPayment& w = frmPayment::instance();
    w.setEntryMode(1);
    w.setIdNum("1003");
    w.setPayment(0);
    w.setORNumber({});
    w.setDatePaid(QDate(2024, 4, 5));
    w.setPaymentOrder({});
    r.expectModal("frmPayment", [&](QDialog&) {
        Sut::type(w.txtPayment, "OR200");
        EXPECT_EQ(w.txtORAmount->text(), "350.00");
        testing_support::typeOver(*w.txtRoomBoard, "100");
        store::postPayment(posting("1002", "OR200", 300), {QStringLiteral("CLERK2"), {}});
        r.expectMessage("The payment is more than what is left of OR # OR200 (50.00)");
        w.cmdSave->click();
        // The store refuses it too, inside its write, whoever asks.
        EXPECT_THROW(store::postPayment(posting("1003", "OR200", 100), {QStringLiteral("CLERK3"), {}}),
                     db::DbError);
    });
    ui::showModal(w);
    EXPECT_EQ(h.left("OR200"), Money::fromPesos(50));

    frmDoctorListPatient& d = frmDoctorListPatient::instance();
    d.setIDNumber("1001");
    d.setORNumber("OR999");
    d.setDatePaid(QDate(2024, 4, 5));
    r.expectModal("frmDoctorListPatient", [&](QDialog&) {
        d.cmdAddPayment->click();
        testing_support::typeIntoCell(*d.gridDoctors, 1, frmDoctorListPatient::cPayment, "100");
        r.expectMessage("OR Number does not exists!");
        d.cmdSave->click();
    });
    ui::showModal(d);
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(
        h.db().query("SELECT count(*) FROM Medicare.tbMedDoctors WHERE OrNumber = 'OR999'").at(0, 0).toInt(),
        0);
}

}  // namespace
