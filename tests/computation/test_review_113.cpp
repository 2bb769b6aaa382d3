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

TEST(Review113, TheDistributionsStatementKeepsThePharmacysAddedLineUnderOneCopy) {
    SiteDemo demo(QString(), QStringLiteral("2"));
    const slashing_clerk::SlashingWindowOpens links;
    const db::Recordset claims = demo.db().query(
        "SELECT P.IDNum FROM Patient_Data.tbPatient P, Medicare.tbMedHospital H WHERE P.AdmDate >= "
        "H.FormsImplementationDate AND P.AdmDate < H.ACRFormsImplementationDate AND P.IDNum NOT IN (SELECT "
        "IDNum FROM Medicare.tbMedActual) AND P.IDNum IN (SELECT IDNum FROM Medicare.tbMedPatient) AND "
        "EXISTS (SELECT 1 FROM Billing.tbBillDailyBill B WHERE B.IDNum = P.IDNum AND B.LocationID = '20' "
        "AND B.Amount > 0) ORDER BY P.IDNum LIMIT 1");
    ASSERT_EQ(claims.recordCount(), 1);
    const QString idNum = claims.at(0, 0).toText();
    SCOPED_TRACE(idNum.toStdString());
    // CLERK1 activates his slashing of the claim and leaves it uncomputed.
    ASSERT_TRUE(demo.signIn(QStringLiteral("CLERK1")));
    {
        Clerk clerk;
        clerk.work = [](adjustments::SlashingDialog& w) {
            if (w.cmdActivate->isVisible() && w.cmdActivate->isEnabled()) w.cmdActivate->click();
            w.reject();
        };
        const ui::ResponderScope answering(clerk);
        inOwnWindow<computation::frmMedComputationNew>(
            idNum, [](computation::frmMedComputationNew& w) { press(w, "cmdSlashing"); });
    }
    // The hospital's billing posts another pharmacy charge; the pharmacy's activation adds it.
    const QString later = QStringLiteral("NEW-") + idNum;
    demo.db().execute(
        "CREATE TEMP TABLE later_charge AS SELECT * FROM Billing.tbBillDailyBill WHERE IDNum = ? AND "
        "LocationID = '20' AND Amount > 0 LIMIT 1",
        {idNum});
    demo.db().execute("UPDATE later_charge SET RefNum = ?", {later});
    demo.db().execute("INSERT INTO Billing.tbBillDailyBill SELECT * FROM later_charge");
    demo.db().execute("DROP TABLE later_charge");
    ASSERT_TRUE(demo.signIn(QStringLiteral("SUPER1")));
    {
        Clerk pharmacy;
        pharmacy.work = [](adjustments::SlashingDialog& w) {
            if (w.cmdActivate->isVisible() && w.cmdActivate->isEnabled()) w.cmdActivate->click();
            w.reject();
        };
        const ui::ResponderScope answering(pharmacy);
        auto& e = adjustments::frmSlashingInfo::instance();
        e.setIdNum(idNum);
        e.Form_Load();
        e.cmdSlashing->click();
        QApplication::processEvents();
    }
    ASSERT_EQ(demo.db()
                  .query("SELECT count(*) FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND RefNum = ? "
                         "AND UserID = 'SUPER1' AND ifnull(isCompensable, 0) = 0",
                         {idNum, later})
                  .at(0, 0)
                  .toInt(),
              1);
    // CLERK1 saves his computation, then distributes and saves the insurer's amounts.
    ASSERT_TRUE(demo.signIn(QStringLiteral("CLERK1")));
    Clerk clerk;
    const ui::ResponderScope answering(clerk);
    std::string afterSave;
    inOwnWindow<computation::frmMedComputationNew>(idNum, [&](computation::frmMedComputationNew& w) {
        if (w.chkLate && w.chkLate->isEnabled()) w.chkLate->setChecked(true);
        press(w, "cmdSave");
        afterSave = statementOf(demo.db(), idNum, later);
    });
    ASSERT_NE(afterSave.rfind("0/", 0), 0u) << "the save's statement lists the pharmacy's line";
    inOwnWindow<computation::frmMedComputationNew>(
        idNum, [&](computation::frmMedComputationNew& w) { press(w, "cmdDistribute"); });
    ASSERT_TRUE(clerk.distributed) << clerk.told.join(u'|').toStdString();
    EXPECT_EQ(statementOf(demo.db(), idNum, later), afterSave)
        << "the distribution's statement, the pharmacy's line (asked for in the stored drugs share)";
}

}  // namespace review113
