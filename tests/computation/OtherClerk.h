#pragma once

#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTableWidget>
#include <vector>

#include "computation/frmLookUp.h"
#include "payments/frmPHICReceived.h"
#include "platform/db/ClaimStamp.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "reference/purge_store.h"
#include "shared/procedures.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

namespace computation_test {

// Answers every box as its default and keeps nothing: what the other clerk is told is his.
class OtherClerksResponder : public ui::Responder {
  public:
    ui::Answer message(const ui::MessageRequest& request) override {
        return request.buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::Yes;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog&) override { return QDialog::Rejected; }
};

// What another clerk does to a claim while a computation window has it open: records in the
// receipt window the day the insurer received it, or marks it for purging and purges it.
enum class OtherClerk { Nothing, ChangesTheClaim, RemovesTheClaim };

inline void otherClerk(db::Connection& c, const QString& idNum, OtherClerk step) {
    if (step == OtherClerk::Nothing) return;
    OtherClerksResponder r;
    ui::ResponderScope scope(r);
    if (step == OtherClerk::ChangesTheClaim) {
        auto& w = payments::followup::frmPHICReceived::instance();
        w.setIdNum(idNum);
        w.show();
        // A day before today: one after it is refused, and would change nothing.
        w.dtReceived->setDate(c.now().date().addDays(-1));
        w.cmdSave->click();
        w.close();
        return;
    }
    if (!c.procedures().contains(QStringLiteral("Medicare.Medic_PurgeMarkedPermanently")))
        shared::registerPickProcedures(c.procedures());
    reference::markForPurging(idNum, QStringLiteral("1"), QStringLiteral("CLERK2"));
    reference::purgeClaims({idNum});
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
