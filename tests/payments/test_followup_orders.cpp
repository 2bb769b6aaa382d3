// The follow-up windows driven in generated orders of a clerk's steps: the insurer's receipt and
// return of one claim, and the petty cash voucher of its refund. After every step the stored dates
// keep the order the insurer had the claim in (transmitted, received, returned), a window opened
// again shows what is stored, and no voucher is printed for more than the refund recorded.

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <QtTest/QTest>

#include "PaymentsFixture.h"
#include "payments/frmDeferredClaims.h"
#include "payments/frmPHICReceived.h"
#include "payments/frmPettyCash.h"
#include "platform/ui/Dialogs.h"
#include "support/ClerkReach.h"
#include "support/GoingOnClerk.h"
#include "support/Property.h"
#include <gtest/gtest.h>
#include <rapidcheck/state.h>

// Named: the test program is built as one unit, beside other files' Sut and Step.
namespace followup_orders {

using payments::followup::frmDeferredClaims;
using payments::followup::frmPettyCash;
using payments::followup::frmPHICReceived;
using testsupport::pick;

const QDateTime kToday(QDate(2024, 12, 30), QTime(13, 20));
// The day the claim was transmitted, where it was.
const QDate kSent(2024, 3, 6);

// Claim 1001 of the payments' hospital at a site, transmitted or not, with a refund of 100.00
// recorded or none.
struct Sut : payments_test::PaymentsFixture {
    QTemporaryDir program;
    testing_support::GoingOnClerk clerk;
    bool transmitted;
    bool refunded;
    bool printed = false;
    Sut(const QString& site, bool sent, bool refund) : transmitted(sent), refunded(refund) {
        atSite(site);
        db().setClock([] { return kToday; });
        QFile::link(QStringLiteral(MEDICARE_REPORTS_DIR), QDir(program.path()).filePath(QStringLiteral("Reports")));
        context().programFolder = program.path();
        db().execute("UPDATE Medicare.tbMedPatient SET TransDate = ?, isRefunded = ?, TotalRefunded = ? "
                     "WHERE IDNum = '1001'",
                     {sent ? db::Value(kSent.startOfDay().addSecs(9 * 3600)) : db::Value(), refund ? 1 : 0,
                      refund ? db::Value(100.0) : db::Value()});
        clerk.scripts["frmView2"] = [this](QDialog&) { printed = true; };
    }
    QDate stored(const char* column) {
        return db::dateTimeOrInvalid(
                   db().query(QStringLiteral("SELECT %1 FROM Medicare.tbMedPatient WHERE IDNum = '1001'")
                                  .arg(QLatin1String(column)))
                       .at(0, 0))
            .date();
    }
    // What holds after every step.
    void holds() {
        const QDate sent = stored("TransDate");
        const QDate received = stored("PHICReceived");
        const QDate returned = stored("RTHDate");
        if (received.isValid()) {
            RC_ASSERT(sent.isValid());
            RC_ASSERT(received >= sent);
        }
        if (returned.isValid()) {
            RC_ASSERT(sent.isValid());
            RC_ASSERT(returned >= sent);
            RC_ASSERT(!received.isValid() || returned >= received);
        }
    }
};

struct Model {};
using Step = rc::state::Command<Model, Sut>;

// The receipt window: a day picked and saved; opened again, it shows the receipt stored.
struct Receive : Step {
    int offset = *pick(-10, 40);
    void run(const Model&, Sut& s) const override {
        auto& w = frmPHICReceived::instance();
        w.setIdNum(QStringLiteral("1001"));
        w.show();
        RC_ASSERT(testing_support::pickDayInEnabledPicker(*w.dtReceived, kSent.addDays(offset)));
        RC_ASSERT(testing_support::pressEnabled(*w.cmdSave));
        w.close();
        s.holds();
        w.show();
        const QDate received = s.stored("PHICReceived");
        RC_ASSERT(w.dtReceived->date() == (received.isValid() ? received : kToday.date()));
        w.close();
    }
    void show(std::ostream& os) const override { os << "receipt picked " << offset << " days after the transmittal"; }
};

// The return window: a day picked and saved (or refused, then closed).
struct Return : Step {
    int offset = *pick(-10, 40);
    void run(const Model&, Sut& s) const override {
        auto& w = frmDeferredClaims::instance();
        w.setIdNum(QStringLiteral("1001"));
        bool steps = false;
        s.clerk.scripts["frmDeferredClaims"] = [&](QDialog&) {
            steps = testing_support::pickDayInEnabledPicker(*w.dtReturned, kSent.addDays(offset)) &&
                    testing_support::pressEnabled(*w.cmdSave);
            if (w.isVisible()) testing_support::pressEnabled(*w.cmdClose);
        };
        ui::showModal(w);
        RC_ASSERT(steps);
        s.holds();
    }
    void show(std::ostream& os) const override { os << "return picked " << offset << " days after the transmittal"; }
};

// The petty cash voucher of the claim: an amount typed, Save & Print pressed.
struct Voucher : Step {
    int choice = *pick(0, 4);
    QString amount() const {
        static const char* const amounts[] = {"0", "100.00", "100.01", "5000"};
        return QString::fromLatin1(amounts[choice]);
    }
    void run(const Model&, Sut& s) const override {
        auto& w = frmPettyCash::instance();
        w.show();
        RC_ASSERT(testing_support::typeEnterIntoEnabledBox(*w.txtSearch, QStringLiteral("1001")));
        RC_ASSERT(testing_support::typeIntoEnabledBox(*w.txtDateofPayment, QStringLiteral("05/02/2024")));
        RC_ASSERT(testing_support::typeIntoEnabledBox(*w.txtRefund, amount()));
        s.printed = false;
        RC_ASSERT(testing_support::pressEnabled(*w.cmdSavePrint));
        w.close();
        // Printed only within the refund recorded, and then stored.
        const double asked = amount().toDouble();
        RC_ASSERT(s.printed == (s.refunded && asked <= 100.0));
        if (s.printed) RC_ASSERT(w.Amount() <= 100.0);
        s.holds();
    }
    void show(std::ostream& os) const override { os << "voucher of " << amount().toStdString(); }
};

void walk(const QString& site) {
    testsupport::checkProperty(15, 12, [site] {
        Sut s(site, *rc::gen::arbitrary<bool>(), *rc::gen::arbitrary<bool>());
        rc::state::check(Model{}, s, rc::state::gen::execOneOfWithArgs<Receive, Return, Voucher>());
    });
}

}  // namespace followup_orders

TEST(FollowupOrders, ReceiptsReturnsAndVouchersKeepTheirRulesInEveryOrderAtDemo) { followup_orders::walk(QStringLiteral("DEMO")); }
TEST(FollowupOrders, ReceiptsReturnsAndVouchersKeepTheirRulesInEveryOrderAtZek) { followup_orders::walk(QStringLiteral("ZEK")); }
TEST(FollowupOrders, ReceiptsReturnsAndVouchersKeepTheirRulesInEveryOrderAtGwa) { followup_orders::walk(QStringLiteral("GWA")); }
