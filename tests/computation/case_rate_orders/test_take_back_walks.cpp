// Generated walks of one claim each through changes a clerk can take back, at every site's demo:
// once taken back, a save stores what an untouched save of the claim stores.

#include "../case_rate_walks/TakeBackWalk.h"

namespace case_rate_orders {

class TakenBackInEveryOrder : public ::testing::TestWithParam<const char*> {};

TEST_P(TakenBackInEveryOrder, At) { takenBackInEveryOrder(GetParam(), 15); }

INSTANTIATE_TEST_SUITE_P(CaseRateOrders, TakenBackInEveryOrder, ::testing::Values("", "ZURB", "ZQ", "GWA", "DORQA"),
                         siteOfRow);

}  // namespace case_rate_orders

namespace case_rate_orders {

// Found by the generated orders (ZURB, 1000191): an account the hospital opened for one more
// adjustment (its invoice kept, the adjustment allowed) is closed again by the clerk's save. A cut
// made before that save cannot be given back after it: the slashing window says the account is
// endorsed, and the cut and the stored computation stay as the save left them.
TEST(TakenBackFound, ACutGivenBackAfterTheSaveThatClosedTheAccountIsRefusedWithTheEndorsement) {
    OpenedDemo d("ZURB");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const auto claim = std::find_if(s.claims.begin(), s.claims.end(),
                                    [](const Claim& c) { return c.idNum == QLatin1String("1000191"); });
    ASSERT_NE(claim, s.claims.end());
    ASSERT_TRUE(s.demo->db()
                    .query("SELECT ifnull(InvoiceNumber, '') <> '' AND isAdjust = 1 FROM Patient_Data.tbPatient "
                           "WHERE IDNum = '1000191'")
                    .at(0, 0)
                    .toBool())
        << "the demo's account open for one adjustment";
    s.open(*claim);
    ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), 1));
    const QString cut = itemsCut(s);
    ASSERT_FALSE(cut.isEmpty());
    ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
    s.close();
    const QString stored = storedComputation(s.db(), claim->idNum);
    s.open(*claim);
    const qsizetype toldBefore = s.clerk.told.size();
    s.clerk.hands.tag(s.window->slashing(), 1);
    EXPECT_TRUE(s.clerk.told.mid(toldBefore).join(u'|').contains(shared::endorsedMessage()))
        << s.clerk.told.mid(toldBefore).join(u'|').toStdString();
    EXPECT_EQ(itemsCut(s), cut);
    s.close();
    EXPECT_EQ(storedComputation(s.db(), claim->idNum), stored);
}

}  // namespace case_rate_orders
