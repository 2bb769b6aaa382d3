// Under the second design the claim keeps one copy of its items: a pharmacy line the pharmacy's
// activation added stands under the pharmacy user. The billing clerk's save reads the whole copy;
// his Distribute then stores the insurer's amounts and rebuilds the statement of account, which
// must still list the pharmacy's line he asked the insurer for.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "SiteDemo.h"
#include "SlashingClerk.h"
#include "adjustments/ItemGrid.h"
#include "adjustments/SlashingDialog.h"
#include "adjustments/frmPHICAmountNew.h"
#include "adjustments/frmSlashingInfo.h"
#include "computation/inpatient_second/frmMedComputationNew.h"
#include "platform/ui/Dialogs.h"
#include <gtest/gtest.h>

namespace review113 {

using computation_tests::SiteDemo;

// Every question Yes, every notice OK; a slashing window is worked by `work`, the distribution
// window distributes and saves.
class Clerk : public ui::Responder {
  public:
    std::function<void(adjustments::SlashingDialog&)> work;
    QStringList told;
    bool distributed = false;

    ui::Answer message(const ui::MessageRequest& r) override {
        told << r.text;
        return r.buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::Yes;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog& d) override {
        d.setResult(QDialog::Rejected);
        d.show();
        QApplication::processEvents();
        if (auto* s = dynamic_cast<adjustments::SlashingDialog*>(&d); s && work) work(*s);
        if (auto* p = dynamic_cast<adjustments::frmPHICAmountNew*>(&d)) {
            if (p->cmdDistribute->isEnabled()) p->cmdDistribute->click();
            if (p->cmdSave->isEnabled()) {
                p->cmdSave->click();
                distributed = std::any_of(told.begin(), told.end(), [](const QString& t) {
                    return t.startsWith("Successfully saved!");
                });
            }
        }
        QApplication::processEvents();
        if (d.isVisible()) d.hide();
        return d.result();
    }
};

template <class W>
void inOwnWindow(const QString& idNum, const std::function<void(W&)>& step) {
    auto& w = W::instance();
    w.setIdNum(idNum);
    ASSERT_TRUE(w.Open());
    w.show();
    QApplication::processEvents();
    step(w);
    static_cast<QDialog&>(w).reject();
    QApplication::processEvents();
}

void press(QDialog& d, const char* name) {
    auto* b = d.findChild<QPushButton*>(QLatin1String(name));
    ASSERT_TRUE(b && b->isEnabled() && b->isVisible()) << name;
    b->click();
    QApplication::processEvents();
}

// The statement's lines and amount of one bill line of the claim (by its reference).
std::string statementOf(db::Connection& c, const QString& idNum, const QString& refNum) {
    return c
        .query(
            "SELECT count(*) || '/' || printf('%.2f', total(S.Amount)) FROM Medicare.tbMedSOA S WHERE "
            "S.IDNum = ?1 AND EXISTS (SELECT 1 FROM Billing.tbBillDailyBill B WHERE B.IDNum = ?1 AND "
            "B.RefNum = ?2 AND B.RevenueID = S.RevenueID AND B.ItemID = S.ItemID)",
            {idNum, refNum})
        .at(0, 0)
        .toText()
        .toStdString();
}

}  // namespace review113
