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
#include "platform/db/ClaimStamp.h"
#include "platform/ui/Dialogs.h"
#include "reference/frmPurging.h"
#include "reference/procedures.h"
#include "shared/AppContext.h"
#include "shared/HospitalSettings.h"
#include "support/ClerkReach.h"
#include "support/ClerkSteps.h"
#include "support/GoingOnClerk.h"

namespace receipt_test {

using Clerk = testing_support::GoingOnClerk;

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

// The claim purged in the purging window as the clerk purges it: each category of claims listed
// in turn over every discharge from 1990, the claim's row clicked, marked where it is not, and
// deleted; every question answered Yes.
[[nodiscard]] inline ::testing::AssertionResult purgeInWindow(const QString& idNum) {
    using testing_support::pressEnabled;
    // The purging window's own procedures, as the program registers them beside the payments'.
    db::ProcedureRegistry& procedures = shared::app().db().procedures();
    if (!procedures.contains(QStringLiteral("Medicare.Medic_PatientLoadForPurging")))
        reference::registerReferenceProcedures(procedures);
    // The hospital's settings as the program reads them at its start: a guarded action passes
    // unless the hospital asks for a supervisor's validation.
    shared::LoadBuildFileSetting();
    Clerk clerk;
    reference::frmPurging& w = reference::frmPurging::instance();
    ::testing::AssertionResult steps = ::testing::AssertionFailure() << "the purging window did not open";
    clerk.scripts["frmPurging"] = [&](QDialog&) {
        steps = [&]() -> ::testing::AssertionResult {
            if (auto day = testing_support::pickDayInEnabledPicker(*w.DTstart, QDate(1990, 1, 1)); !day) return day;
            for (int category = 1; category < w.cmbPurging->count(); ++category) {
                if (auto picked = testing_support::pickShownItem(*w.cmbPurging, category); !picked) return picked;
                if (auto typed = testing_support::typeIntoEnabledBox(*w.txtName, {}); !typed) return typed;
                if (auto pressed = pressEnabled(*w.cmdSearch); !pressed) return pressed;
                for (int r = 0; r < w.gridPurging->rowCount(); ++r) {
                    const QTableWidgetItem* id = w.gridPurging->item(r, 1);
                    if (!id || id->text().trimmed() != idNum) continue;
                    if (auto click = testing_support::clickShownCell(*w.gridPurging, r, 1); !click) return click;
                    const QTableWidgetItem* mark = w.gridPurging->item(r, 0);
                    if (!mark || mark->text() != QLatin1String("*"))
                        if (auto pressed = pressEnabled(*w.cmdTag); !pressed) return pressed;
                    return pressEnabled(*w.cmdDelete);
                }
            }
            return ::testing::AssertionFailure() << "no category of the purging window lists " << idNum.toStdString()
                                                 << "; it said: " << clerk.said.join(" | ").toStdString();
        }();
        if (w.isVisible()) pressEnabled(*w.cmdClose);
    };
    w.Show();
    if (!steps) return steps;
    if (db::claimOnFile(shared::app().db(), idNum))
        return ::testing::AssertionFailure() << idNum.toStdString() << " is still on file: " << clerk.said.join(" | ").toStdString();
    return ::testing::AssertionSuccess();
}

}  // namespace receipt_test
