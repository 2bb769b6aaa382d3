// A payment opened for correction shows its stored tax beside its stored amount at every site, so
// that Save pressed untouched stores what is stored; site ZQ's live tax follows only a split the
// clerk changes, the payment moving with it.

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <QtTest/QTest>

#include "PaymentsFixture.h"
#include "payments/frmPayment.h"
#include "payments/frmPaymentList.h"
#include "support/ClerkReach.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

using namespace payments;
using testing_support::ScriptedResponder;

namespace {

class CorrectedPaymentTax : public payments_test::PaymentsFixture, public testing::Test {
  protected:
    frmPayment& w = frmPayment::instance();
    frmPaymentList& list = frmPaymentList::instance();

    // The claim's one payment row, as "amount / tax / room, drugs, others, OR".
    QString stored() {
        return db()
            .query(
                "SELECT printf('%.2f / %.2f / %.2f, %.2f, %.2f, %.2f', Amount, ifnull(Tax, 0), "
                "ifnull(RoomBoardAmt, 0), ifnull(DrugAmt, 0), ifnull(OthersAmt, 0), ifnull(ORAmt, 0)) "
                "FROM Medicare.tbMedPayment WHERE IDNum = '1001'")
            .at(0, 0)
            .toText();
    }

    // The claim's payment list opened, its first row clicked and "Edit" pressed; `inEntry` is what
    // the clerk does in the payment entry it opens.
    void correctFromTheList(const std::function<void()>& inEntry) {
        ScriptedResponder r;
        r.expectModal("frmPaymentList", [&](QDialog& d) {
            ASSERT_TRUE(testing_support::clickShownItem(*list.lvPayment, 0));
            r.expectModal("frmPayment", [&](QDialog&) { inEntry(); });
            EXPECT_TRUE(testing_support::pressEnabled(*list.cmdEdit));
            d.reject();
        });
        list.setIdNum("1001");
        ui::showModal(list);
        EXPECT_TRUE(r.allAnswered());
    }
};

// A package claim whose doctors were paid 1,500.00: the payment posted with 900.00 of split takes
// its tax with the doctors' payments (48.00), where ZQ's live 2 % of the split alone is 18.00.
// Opened for correction it shows 48.00 and the payment box 2,352.00 at every site, and an untouched
// save stores what was stored. A split retyped at ZQ takes the live tax of the new split and the
// payment follows it (910.00 less 18.20); elsewhere the tax typed stays.
TEST_F(CorrectedPaymentTax, AnUntouchedCorrectionKeepsTheStoredTaxAndAChangedSplitAtZQTakesTheLiveOne) {
    struct Case {
        const char* site;
        const char* posted;     // the row as the first save stores it
        const char* retyped;    // the tax and payment boxes after room and board is retyped 310
        const char* corrected;  // the row as that correction stores it
    };
    for (const Case& c : {Case{"DEMO", "852.00 / 48.00 / 300.00, 400.00, 150.00, 50.00", "48.00 2362.00",
                               "862.00 / 48.00 / 310.00, 400.00, 150.00, 50.00"},
                          Case{"ZEK", "900.00 / 48.00 / 300.00, 400.00, 150.00, 50.00", "48.00 2362.00",
                               "910.00 / 48.00 / 310.00, 400.00, 150.00, 50.00"},
                          Case{"ZQ", "852.00 / 48.00 / 300.00, 400.00, 150.00, 50.00", "18.20 2391.80",
                               "891.80 / 18.20 / 310.00, 400.00, 150.00, 50.00"}}) {
        SCOPED_TRACE(c.site);
        atSite(c.site);
        db().execute("DELETE FROM Medicare.tbMedPayment");
        db().execute("UPDATE Medicare.tbMedActual SET PackageID = 2");
        db().execute("UPDATE Medicare.tbMedDoctors SET Payment = MedicarePF, OrNumber = 'OR200'");

        ScriptedResponder r;
        r.expectModal("frmPayment", [&](QDialog&) {
            ASSERT_TRUE(testing_support::typeEnterIntoEnabledBox(*w.txtPayment, "OR100"));
            for (auto [box, amount] : {std::pair{w.txtRoomBoard, "300"}, std::pair{w.txtDrugs, "400"},
                                       std::pair{w.txtOthers, "150"}, std::pair{w.txtORAmt, "50"}})
                ASSERT_TRUE(testing_support::typeIntoEnabledBox(*box, amount));
            QTest::keyClick(w.txtORAmt, Qt::Key_Return);
            EXPECT_EQ(w.txtTax->text(), "48.00");
            EXPECT_TRUE(testing_support::pressEnabled(*w.cmdSave));
        });
        r.expectMessage("Do you want to update all payments", ui::Answer::No);
        w.setEntryMode(1);
        w.setIdNum("1001");
        w.setPayment(0);
        w.setORNumber({});
        w.setDatePaid(QDate(2024, 4, 1));
        w.setPaymentOrder({});
        ui::showModal(w);
        ASSERT_TRUE(r.allAnswered());
        ASSERT_EQ(stored(), c.posted);

        correctFromTheList([&] {
            EXPECT_EQ(w.txtTax->text(), "48.00");
            EXPECT_EQ(w.txtEntry->text(), "2352.00");
            EXPECT_TRUE(testing_support::pressEnabled(*w.cmdSave));
        });
        EXPECT_EQ(stored(), c.posted);

        correctFromTheList([&] {
            ASSERT_TRUE(testing_support::typeIntoEnabledBox(*w.txtRoomBoard, "310"));
            EXPECT_EQ(w.txtTax->text() + ' ' + w.txtEntry->text(), c.retyped);
            EXPECT_TRUE(testing_support::pressEnabled(*w.cmdSave));
        });
        EXPECT_EQ(stored(), c.corrected);
    }
}

}  // namespace
