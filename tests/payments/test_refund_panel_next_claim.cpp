// The payment list's refund panel belongs to the claim it was activated for: a refund typed for an
// over-paid demo claim and left unsaved is not open, with Save on, on the next claim the list is
// opened for, and nothing of it reaches either claim.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <QtTest/QTest>

#include "payments/frmPaymentList.h"
#include "payments/procedures.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/HospitalSettings.h"
#include "support/ClerkReach.h"
#include "support/DemoSignedIn.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

using payments::frmPaymentList;
using testing_support::ScriptedResponder;

namespace {

TEST(RefundPanelOfAClaim, ARefundTypedAndLeftIsNotOpenOnTheNextClaim) {
    testing_support::DemoSignedIn demo(QString{});
    ASSERT_TRUE(demo.signedIn());
    payments::registerPaymentProcedures(demo.db().procedures());
    demo.context().settings.isAllowUserVerification = false;
    frmPaymentList& w = frmPaymentList::instance();
    const auto refund = [&](const QString& id) {
        return demo.db()
            .query(
                "SELECT ifnull(isRefunded, 'none') || '|' || ifnull(TotalRefunded, 'none') || '|' || "
                "ifnull(VoucherNum, 'none') || '|' || ifnull(DoctorRefunded, 'none') FROM "
                "Medicare.tbMedPatient "
                "WHERE IDNum = ?",
                {id})
            .at(0, 0)
            .toText();
    };
    // The demo's claims with payments, opened one by one: the first the list shows over-paid and not
    // refunded is the clerk's, the next one after it the claim he opens then.
    const db::Recordset paid = demo.db().query(
        "SELECT DISTINCT P.IDNum FROM Medicare.tbMedPayment P JOIN Medicare.tbMedPatient H ON H.IDNum = "
        "P.IDNum "
        "WHERE ifnull(H.isRefunded, 0) = 0 ORDER BY P.IDNum");
    QString over, next;
    for (int r = 0; r < paid.recordCount() && next.isEmpty(); ++r) {
        const QString id = paid.at(r, 0).toText();
        if (!over.isEmpty()) {
            next = id;
            break;
        }
        w.setIdNum(id);
        ScriptedResponder r1;
        r1.expectModal("frmPaymentList", [&](QDialog&) {
            if (w.optOver->isChecked()) over = id;
            w.reject();
        });
        ui::showModal(w);
    }
    ASSERT_FALSE(over.isEmpty());
    ASSERT_FALSE(next.isEmpty());
    const QString overBefore = refund(over), nextBefore = refund(next);

    // Activate, tick Refunded (the panel pops up), type the voucher and an amount; closed with Esc,
    // nothing saved.
    w.setIdNum(over);
    {
        ScriptedResponder r;
        r.expectModal("frmPaymentList", [&](QDialog&) {
            ASSERT_TRUE(testing_support::pressEnabled(*w.cmdActivate));
            ASSERT_TRUE(testing_support::pressEnabled(*w.chkRefund));
            ASSERT_TRUE(w.picRefunded->isVisible());
            ASSERT_TRUE(testing_support::typeIntoEnabledBox(*w.txtVoucherNum, "PCV-77"));
            ASSERT_TRUE(testing_support::typeIntoEnabledBox(*w.txtRefund, "1.00"));
            EXPECT_TRUE(w.cmdSaveRefunded->isEnabled());
            QTest::keyClick(&w, Qt::Key_Escape);
        });
        ui::showModal(w);
        EXPECT_TRUE(r.allAnswered());
    }
    // The next claim, and the first again: each opens with its own refund figures, the panel closed
    // and its Save off until the clerk activates it for that claim.
    for (const QString& id : {next, over}) {
        SCOPED_TRACE(id.toStdString());
        w.setIdNum(id);
        ScriptedResponder r;
        r.expectModal("frmPaymentList", [&](QDialog&) {
            EXPECT_FALSE(w.picRefunded->isVisible());
            EXPECT_FALSE(w.cmdSaveRefunded->isEnabled());
            EXPECT_FALSE(w.chkRefund->isChecked());
            EXPECT_NE(w.txtVoucherNum->text(), "PCV-77");
            w.reject();
        });
        ui::showModal(w);
        EXPECT_TRUE(r.allAnswered());
    }
    EXPECT_EQ(refund(over), overBefore);
    EXPECT_EQ(refund(next), nextBefore);
}

}  // namespace
