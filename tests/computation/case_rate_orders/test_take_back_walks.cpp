// Generated walks of one claim each through changes a clerk can take back, at every site's demo:
// once taken back, a save stores what an untouched save of the claim stores.

#include "../case_rate_walks/TakeBackWalk.h"

namespace case_rate_orders {

class TakenBackInEveryOrder : public ::testing::TestWithParam<const char*> {};

TEST_P(TakenBackInEveryOrder, At) { takenBackInEveryOrder(GetParam(), 15); }

INSTANTIATE_TEST_SUITE_P(CaseRateOrders, TakenBackInEveryOrder, ::testing::Values("", "ZURB", "ZQ", "GWA", "DORQA"),
                         siteOfRow);

}  // namespace case_rate_orders
