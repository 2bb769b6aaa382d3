// The insurer's receipt of a claim it returned to the hospital, while the claim awaits refiling: a
// first filing's receipt dated after the return is refused with words and the receipt on file
// stays; a correction dated on or before the return is stored. Held on a returned claim of the
// demo, in- or out-patient, at the sites the receipt window differs at.

#include <QDateEdit>

#include "payments/frmPHICReceived.h"
#include "payments/procedures.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/ClaimReceipt.h"
#include "platform/db/Connection.h"
#include "shared/AppContext.h"
#include "shared/HospitalSettings.h"
#include "support/ClerkReach.h"
#include "support/ClerkSteps.h"
#include "support/DemoSignedIn.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

using payments::followup::frmPHICReceived;
using testing_support::ScriptedResponder;

namespace {

struct ReturnedClaim {
    const char* site;
    bool outPatient;
};

// The first claim of the kind the demo holds returned before today, awaiting refiling, its first
// receipt on file.
QString returnedClaimOf(db::Connection& c, bool outPatient) {
    const db::Recordset rows = c.query(
        QStringLiteral("SELECT IDNum FROM Medicare.tbMedPatient H WHERE %1 = 1 AND (substr(IDNum, -1) IN "
                       "('B', 'b')) = ? ORDER BY IDNum")
            .arg(db::claimAwaitsRefilingSql(QStringLiteral("H"))),
        {outPatient ? 1 : 0});
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QString id = rows.at(r, 0).toText();
        const std::optional<db::ReceiptState> s = db::receiptState(c, id);
        if (s && !s->refiled && s->awaitsRefiling && s->firstReceived.isValid() && s->returnedOn.isValid() &&
            s->returnedOn < c.now().date())
            return id;
    }
    return {};
}

class ReturnedReceipt : public testing::TestWithParam<ReturnedClaim> {};

TEST_P(ReturnedReceipt, AReceiptAfterTheReturnIsRefusedAndOneOnOrBeforeItIsStored) {
    const ReturnedClaim c = GetParam();
    const QString site = QString::fromLatin1(c.site);
    testing_support::DemoSignedIn demo(site == QLatin1String("DEMO") ? QString() : site);
    ASSERT_TRUE(demo.signedIn());
    payments::registerPaymentProcedures(demo.db().procedures());
    demo.context().settings.isAllowUserVerification = false;
    const QString id = returnedClaimOf(demo.db(), c.outPatient);
    ASSERT_FALSE(id.isEmpty()) << "no returned claim awaiting refiling at " << c.site;
    SCOPED_TRACE(id.toStdString());
    // What the lists read of the claim, and its receipt on file.
    const auto state = [&] {
        return demo.db()
            .query(QStringLiteral(
                       "SELECT ifnull(PHICReceived, 'none') || ' awaits ' || %1 || ' received ' || %2 "
                       "FROM Medicare.tbMedPatient H WHERE IDNum = ?")
                       .arg(db::claimAwaitsRefilingSql(QStringLiteral("H")),
                            db::claimReceivedSql(QStringLiteral("H"))),
                   {id})
            .at(0, 0)
            .toText();
    };
    const std::optional<db::ReceiptState> onFile = db::receiptState(demo.db(), id);
    ASSERT_TRUE(onFile);
    ASSERT_FALSE(onFile->refiled);
    ASSERT_TRUE(onFile->awaitsRefiling);
    ASSERT_TRUE(onFile->firstReceived.isValid());
    const QDate returned = onFile->returnedOn;
    ASSERT_TRUE(returned.isValid());
    const QDate today = demo.db().now().date();
    ASSERT_LT(returned, today);
    const QString before = state();
    EXPECT_TRUE(before.endsWith(QLatin1String(" awaits 1 received 0"))) << before.toStdString();

    auto& w = frmPHICReceived::instance();
    w.setIdNum(id);
    w.show();
    ASSERT_FALSE(w.dtRefiledReceived->isVisible());
    EXPECT_EQ(w.dtReceived->date(), onFile->firstReceived);
    // A day after the return (the day after it, and today): refused with words, nothing stored.
    for (const QDate& picked : {returned.addDays(1), today}) {
        SCOPED_TRACE(picked.toString(Qt::ISODate).toStdString());
        testing_support::pickDate(*w.dtReceived, picked);
        ScriptedResponder r;
        r.expectMessage(db::returnedAwaitsRefilingWords(returned, picked));
        ASSERT_TRUE(testing_support::pressEnabled(*w.cmdSave));
        EXPECT_TRUE(r.allAnswered());
        EXPECT_EQ(state(), before);
    }
    // Saved untouched: nothing new, nothing said.
    testing_support::pickDate(*w.dtReceived, onFile->firstReceived);
    {
        ScriptedResponder r;
        ASSERT_TRUE(testing_support::pressEnabled(*w.cmdSave));
        EXPECT_TRUE(r.allAnswered());
        EXPECT_EQ(state(), before);
    }
    // A correction on the day of the return, then the day before it: stored as the clerk picked it,
    // the claim still returned and awaiting refiling.
    for (const QDate& picked : {returned, returned.addDays(-1)}) {
        SCOPED_TRACE(picked.toString(Qt::ISODate).toStdString());
        testing_support::pickDate(*w.dtReceived, picked);
        ScriptedResponder r;
        ASSERT_TRUE(testing_support::pressEnabled(*w.cmdSave));
        EXPECT_TRUE(r.allAnswered());
        EXPECT_EQ(state(), picked.toString(QStringLiteral("yyyy-MM-dd 00:00:00")) +
                               QStringLiteral(" awaits 1 received 0"));
    }
    w.close();
}

INSTANTIATE_TEST_SUITE_P(Demo, ReturnedReceipt,
                         testing::Values(ReturnedClaim{"DEMO", false}, ReturnedClaim{"ZEK", false},
                                         ReturnedClaim{"GWA", true}),
                         [](const testing::TestParamInfo<ReturnedClaim>& row) {
                             return std::string(row.param.site);
                         });

}  // namespace
