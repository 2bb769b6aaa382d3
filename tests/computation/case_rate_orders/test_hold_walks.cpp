// Generated orders of a clerk's steps in the case-rate windows, at six sites' demos (QEL, which
// allocates by hand, among them), and at two where the hospital does not slash: after every step and
// every save what holds in any order holds.

#include "../case_rate_walks/HoldWalk.h"

namespace case_rate_orders {

class HoldInEveryOrder : public ::testing::TestWithParam<const char*> {};

TEST_P(HoldInEveryOrder, At) { holdInEveryOrder(GetParam(), 12); }

INSTANTIATE_TEST_SUITE_P(CaseRateOrders, HoldInEveryOrder, ::testing::Values("", "ZQ", "GWA", "ZURB", "QEL", "DORQA"),
                         siteOfRow);

// The same orders where the hospital does not slash: nothing waits for a slashing that cannot come.
class HoldInEveryOrderWithoutSlashing : public ::testing::TestWithParam<const char*> {};

TEST_P(HoldInEveryOrderWithoutSlashing, At) { holdInEveryOrder(GetParam(), 12, false); }

INSTANTIATE_TEST_SUITE_P(CaseRateOrders, HoldInEveryOrderWithoutSlashing, ::testing::Values("", "QEL"), siteOfRow);

}  // namespace case_rate_orders
