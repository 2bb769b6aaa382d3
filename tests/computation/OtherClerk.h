#pragma once

#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTableWidget>
#include <QtTest/QTest>
#include <functional>
#include <vector>

#include "computation/frmLookUp.h"
#include "payments/frmPHICReceived.h"
#include "payments/frmPettyCash.h"
#include "payments/frmPayment.h"
#include "payments/procedures.h"
#include "platform/db/ClaimStamp.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "reference/procedures.h"
#include "reference/purge_store.h"
#include "shared/ClaimLookups.h"
#include "shared/procedures.h"
#include "support/ClerkSteps.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

namespace computation_test {

// Answers every box as its default and keeps nothing: what the other clerk is told is his. Runs
// a script inside the first modal window shown (the payment entry).
class OtherClerksResponder : public ui::Responder {
  public:
    std::function<void(QDialog&)> inside;
    ui::Answer message(const ui::MessageRequest& request) override {
        return request.buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::Yes;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog& d) override {
        if (!inside) return QDialog::Rejected;
        const auto script = std::move(inside);
        inside = nullptr;
        d.setResult(QDialog::Rejected);
        d.show();
        script(d);
        if (d.isVisible()) d.hide();
        return d.result();
    }
};

// What another clerk does to a claim while a computation window has it open, at his own
// workstation on the same data folder: records in the receipt window the day the insurer received
// it (the petty cash voucher of a claim not transmitted), or posts the insurer's payment of it and purges it in the purging window.
enum class OtherClerk { Nothing, ChangesTheClaim, RemovesTheClaim };

// `inPurgingWindow`: he purges it in the purging window, which lists paid admissions; an out-patient
// visit it does not list is marked and purged as the window's Delete does.
inline void otherClerk(testing_support::SignedIn& f, const QString& idNum, OtherClerk step,
                       bool inPurgingWindow = true) {
    if (step == OtherClerk::Nothing) return;
    // The insurer's official receipt the cashier issued, which a payment is posted under.
    f.db().execute(QStringLiteral(
        "INSERT OR IGNORE INTO Billing.tbCashORMaster (RefNum, TransDate, RevenueID, IDNum, Amount) VALUES "
        "('OR100', '2024-04-01 10:00:00', 'CP', 'PHIC', 1000000)"));
    testing_support::SecondWorkstation other(f.context(), f.folder(), QStringLiteral("CLERK2"),
                                             [](db::ProcedureRegistry& r) {
                                                 payments::registerPaymentProcedures(r);
                                                 reference::registerReferenceProcedures(r);
                                                 if (!r.contains(QStringLiteral("Medicare.Medic_PurgeMarkedPermanently")))
                                                     shared::registerPickProcedures(r);
                                             });
    other.at([&] {
        // His workstation as start-up leaves it with the supervisor's sign-off off.
        shared::app().settings.isAllowUserVerification = false;
        shared::app().settings.isUserVerified = true;
        OtherClerksResponder r;
        ui::ResponderScope scope(r);
        if (step == OtherClerk::ChangesTheClaim) {
            // The insurer receives only a transmitted claim: one not transmitted gets its petty cash
            // voucher saved instead.
            if (!shared::IsClaimTransmitted(idNum)) {
                auto& v = payments::followup::frmPettyCash::instance();
                v.show();
                v.txtSearch->clear();
                QTest::keyClicks(v.txtSearch, idNum);
                QTest::keyClick(v.txtSearch, Qt::Key_Return);
                QTest::keyClicks(v.txtOR, QStringLiteral("OR-V1"));
                v.txtDateofPayment->clear();
                QTest::keyClicks(v.txtDateofPayment, shared::conn().now().date().toString(QStringLiteral("MMddyyyy")));
                v.cmdSave->click();
                v.close();
                return;
            }
            auto& w = payments::followup::frmPHICReceived::instance();
            w.setIdNum(idNum);
            w.show();
            // A day before today: one after it is refused, and would change nothing.
            w.dtReceived->setDate(shared::conn().now().date().addDays(-1));
            w.cmdSave->click();
            w.close();
            return;
        }
        // A claim the insurer paid is listed for purging: he posts the insurer's payment of it in the
        // payment entry, as the payment list opens it, then purges it.
        auto& w = payments::frmPayment::instance();
        w.setEntryMode(1);
        w.setIdNum(idNum);
        w.setPayment(0);
        w.setORNumber(QString());
        w.setDatePaid(QDate(2024, 4, 1));
        w.setPaymentOrder(QString());
        const auto typeEnter = [](QLineEdit* box, const QString& text) {
            box->clear();
            QTest::keyClicks(box, text);
            QTest::keyClick(box, Qt::Key_Return);
        };
        r.inside = [&](QDialog&) {
            typeEnter(w.txtPayment, QStringLiteral("OR100"));
            typeEnter(w.txtRoomBoard, QStringLiteral("100.00"));
            if (w.cmdSave->isEnabled()) w.cmdSave->click();
        };
        ui::showModal(w);
        if (inPurgingWindow) {
            ASSERT_TRUE(testing_support::purgeInPurgingWindow(idNum));
            return;
        }
        reference::markForPurging(idNum, QStringLiteral("1"), QStringLiteral("CLERK2"));
        reference::purgeClaims({{idNum, {}}});
    });
}

// The look-up of a computation window, as the clerk picks the first case rate it finds for the
// search text.
inline void expectCaseRatePicked(testing_support::ScriptedResponder& r, const QString& search) {
    r.expectModal("frmLookUp", [search](QDialog& d) {
        auto& look = static_cast<computation::frmLookUp&>(d);
        look.show();
        look.txtSearch->setText(search);
        ASSERT_GE(look.flxPackage->rowCount(), 1);
        look.flxPackage->setCurrentCell(0, 2);
        look.cmdOptions[1]->click();
    });
}

// The three cases of a window's save: another clerk changed the claim, removed it, or did nothing;
// with the words the save is refused with (none where it goes through).
struct RaceCase {
    OtherClerk step;
    QString words;
};
inline std::vector<RaceCase> raceCases() {
    return {{OtherClerk::ChangesTheClaim, db::claimChangedWords()},
            {OtherClerk::RemovesTheClaim, db::claimRemovedWords()},
            {OtherClerk::Nothing, QString()}};
}

}  // namespace computation_test
