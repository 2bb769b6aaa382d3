#pragma once

// What the receipt tests share: a hospital with three claims drawing on two receipts, a clerk who
// answers the payment windows' questions as one who goes on, and the windows opened as the
// program opens them.

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <functional>
#include <map>

#include <QtTest/QTest>

#include "PaymentsFixture.h"
#include "payments/frmPayment.h"
#include "payments/frmPaymentBatchEntry.h"
#include "payments/frmPaymentList.h"
#include "platform/ui/Dialogs.h"
#include "support/ClerkReach.h"
#include "support/ClerkSteps.h"

namespace receipt_test {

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
        if (script != scripts.end() && script->second) script->second(dialog);
        if (dialog.isVisible()) dialog.hide();
        return dialog.result();
    }
    bool heard(const char* part) const {
        for (const QString& s : said)
            if (s.contains(QLatin1String(part))) return true;
        return false;
    }

  private:
    ui::ResponderScope scope_;
};

// The payments fixture (1001, OR100 10,000.00, OR200 500.00) with claims 1002 (2,000.00 of room
// and board) and 1003 (1,500.00 and 500.00 of drugs), and 1001's first doctor paid 150.00 under
// OR200.
struct Hospital : payments_test::PaymentsFixture {
    explicit Hospital(const QString& site) {
        atSite(site);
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
            UPDATE Medicare.tbMedDoctors SET Payment = 150, OrNumber = 'OR200', DatePaid = '2024-04-02' WHERE IDNum = '1001' AND DocCode = 'D1';
        )");
    }
};

// A box typed over, then Enter, where the clerk can type into it.
[[nodiscard]] inline ::testing::AssertionResult typeEnter(QLineEdit* box, const QString& text) {
    return testing_support::typeEnterIntoEnabledBox(*box, text);
}

// The batch entry shown with its receipt typed.
inline payments::frmPaymentBatchEntry& batchOn(const QString& orNumber) {
    payments::frmPaymentBatchEntry& b = payments::frmPaymentBatchEntry::instance();
    b.show();
    QApplication::processEvents();
    EXPECT_TRUE(typeEnter(b.txtPayment, orNumber));
    return b;
}

// A claim's payment list, readied as the main window opens it; shown with ui::showModal. The
// payment entry is opened from it as the clerk opens it, by the list's script: newFromList() or
// editFromList().
inline payments::frmPaymentList& paymentListOf(const QString& idNum) {
    payments::frmPaymentList& list = payments::frmPaymentList::instance();
    list.setIdNum(idNum);
    return list;
}

// The list's New pressed, where it is enabled.
inline std::function<void(QDialog&)> newFromList() {
    return [](QDialog&) { EXPECT_TRUE(testing_support::pressEnabled(*payments::frmPaymentList::instance().cmdNew)); };
}

// The list's payment of `row` clicked, where it is shown, and Edit pressed, where it is enabled.
inline std::function<void(QDialog&)> editFromList(int row) {
    return [row](QDialog&) {
        payments::frmPaymentList& list = payments::frmPaymentList::instance();
        ASSERT_TRUE(testing_support::clickShownItem(*list.lvPayment, row));
        EXPECT_TRUE(testing_support::pressEnabled(*list.cmdEdit));
    };
}

// The day of a new payment picked in the entry's date box, as the clerk picks it.
[[nodiscard]] inline ::testing::AssertionResult pickPaymentDay(const QDate& day) {
    return testing_support::pickDayInEnabledPicker(*payments::frmPayment::instance().dtPayment, day);
}

}  // namespace receipt_test
