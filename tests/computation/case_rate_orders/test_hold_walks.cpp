// Generated orders of a clerk's steps in the case-rate windows, at five sites' demos (QEL, which
// allocates by hand, among them): after every step and every save what holds in any order holds.

#include "../case_rate_walks/HoldWalk.h"

namespace case_rate_orders {

class HoldInEveryOrder : public ::testing::TestWithParam<const char*> {};

TEST_P(HoldInEveryOrder, At) { holdInEveryOrder(GetParam(), 12); }

INSTANTIATE_TEST_SUITE_P(CaseRateOrders, HoldInEveryOrder, ::testing::Values("", "ZQ", "GWA", "ZURB", "QEL"),
                         siteOfRow);

}  // namespace case_rate_orders
