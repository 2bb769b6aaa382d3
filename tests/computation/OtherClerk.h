#pragma once

#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTableWidget>
#include <functional>
#include <vector>

#include "computation/frmLookUp.h"
#include "payments/frmPHICReceived.h"
#include "payments/frmPaymentList.h"
#include "payments/procedures.h"
#include "platform/db/ClaimStamp.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "reference/procedures.h"
#include "shared/procedures.h"
#include "support/ClerkSteps.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

namespace computation_test {

// Answers every box as its default and keeps nothing: what the other clerk is told is his. Runs
// a script inside the first modal window shown (the payment list).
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
// it, or ticks it denied in the payment list and purges it in the purging window.
enum class OtherClerk { Nothing, ChangesTheClaim, RemovesTheClaim };

inline void otherClerk(testing_support::SignedIn& f, const QString& idNum, OtherClerk step) {
    if (step == OtherClerk::Nothing) return;
    testing_support::SecondWorkstation other(f.context(), f.folder(), QStringLiteral("CLERK2"),
                                             [](db::ProcedureRegistry& r) {
                                                 payments::registerPaymentProcedures(r);
                                                 reference::registerReferenceProcedures(r);
                                                 shared::registerPickProcedures(r);
                                             });
    other.at([&] {
        // His workstation as start-up leaves it with the supervisor's sign-off off.
        shared::app().settings.isAllowUserVerification = false;
        shared::app().settings.isUserVerified = true;
        OtherClerksResponder r;
        ui::ResponderScope scope(r);
        if (step == OtherClerk::ChangesTheClaim) {
            auto& w = payments::followup::frmPHICReceived::instance();
            w.setIdNum(idNum);
            w.show();
            // A day before today: one after it is refused, and would change nothing.
            w.dtReceived->setDate(shared::conn().now().date().addDays(-1));
            w.cmdSave->click();
            w.close();
            return;
        }
        // A claim the insurer denied is listed for purging.
        auto& list = payments::frmPaymentList::instance();
        list.setIdNum(idNum);
        r.inside = [&](QDialog&) {
            if (!list.chkDenied->isChecked()) list.chkDenied->click();
            list.cmdClose->click();
        };
        ui::showModal(list);
        ASSERT_TRUE(testing_support::purgeInPurgingWindow(idNum));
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
