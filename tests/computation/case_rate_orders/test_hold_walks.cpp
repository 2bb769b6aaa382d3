// Generated orders of a clerk's steps in the case-rate windows, at four sites' demos: after every
// step and every save what holds in any order holds.

#include "../CaseRateWalks.h"

namespace case_rate_orders {

TEST(CaseRateOrders, HoldInEveryOrderAtDEMO) { holdInEveryOrder("", 12); }

TEST(CaseRateOrders, HoldInEveryOrderAtZQ) { holdInEveryOrder("ZQ", 12); }

TEST(CaseRateOrders, HoldInEveryOrderAtGWA) { holdInEveryOrder("GWA", 12); }

TEST(CaseRateOrders, HoldInEveryOrderAtZURB) { holdInEveryOrder("ZURB", 12); }

}  // namespace case_rate_orders
