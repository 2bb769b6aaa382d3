// Generated walks of one claim each through changes a clerk can take back, at every site's demo:
// once taken back, a save stores what an untouched save of the claim stores.

#include "../CaseRateWalks.h"

namespace case_rate_orders {

TEST(CaseRateOrders, TakenBackInEveryOrderAtDEMO) { takenBackInEveryOrder("", 15); }

TEST(CaseRateOrders, TakenBackInEveryOrderAtZURB) { takenBackInEveryOrder("ZURB", 15); }

TEST(CaseRateOrders, TakenBackInEveryOrderAtZQ) { takenBackInEveryOrder("ZQ", 15); }

TEST(CaseRateOrders, TakenBackInEveryOrderAtGWA) { takenBackInEveryOrder("GWA", 15); }

TEST(CaseRateOrders, TakenBackInEveryOrderAtDORQA) { takenBackInEveryOrder("DORQA", 15); }

}  // namespace case_rate_orders
