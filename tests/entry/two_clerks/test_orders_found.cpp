// Orders of two clerks' steps the generated orders found, each run as named: one order a row, with
// how many of its saves must go through and be refused.

#include "TwoClerksSteps.h"

namespace two_clerks::found {

// A figure of the run the order must add to, by how much.
struct Counted {
    const char* what;
    int Figures::*figure;
    int by;
};

struct FoundOrder {
    const char* name;
    bool qel;  // at QEL, or at a hospital that slashes its bills
    std::function<rc::state::Commands<Cmd>()> steps;
    std::vector<Counted> counted;
};

void PrintTo(const FoundOrder& order, std::ostream* os) { *os << order.name; }

const std::vector<FoundOrder>& foundOrders() {
    static const std::vector<FoundOrder> orders = {
        // Each clerk opens the direct filer from his main window's list; the second types a new
        // admitting diagnosis and saves. The first clerk's save is refused with words and puts nothing
        // back; his own save of the filer reopened goes through.
        {"ADirectWindowOpenedBeforeAnotherClerksSaveOfTheFilerIsRefused",
         true,
         [] {
             return rc::state::Commands<Cmd>{
                 step<OpenDirect>([](OpenDirect& s) { s.clerk = 0; }),
                 step<OpenDirect>([](OpenDirect& s) { s.clerk = 1; }),
                 step<TypeDirect>([](TypeDirect& s) { s.clerk = 1, s.box = 0, s.word = 0; }),
                 step<SaveDirect>([](SaveDirect& s) { s.clerk = 1; }),
                 step<SaveDirect>([](SaveDirect& s) { s.clerk = 0; }),
                 step<OpenDirect>([](OpenDirect& s) { s.clerk = 0; }),
                 step<TypeDirect>([](TypeDirect& s) { s.clerk = 0, s.box = 1, s.word = 2; }),
                 step<SaveDirect>([](SaveDirect& s) { s.clerk = 0; })};
         },
         {{"direct saves refused", &Figures::directRefused, 1},
          {"direct saves through", &Figures::directThrough, 2},
          {"direct saves untouched", &Figures::directUntouched, 0}}},
        // The same in the visit's out-patient computation: the second clerk computes the visit while
        // the first holds it open; the first clerk's save is refused with words and stores nothing.
        {"AnOutPatientComputationOpenedBeforeAnotherClerksSaveIsRefused",
         false,
         [] {
             return rc::state::Commands<Cmd>{
                 step<OpenOutPatient>([](OpenOutPatient& s) { s.clerk = 0, s.cataract = true; }),
                 step<OpenOutPatient>([](OpenOutPatient& s) { s.clerk = 1, s.cataract = true; }),
                 step<TypeOutPatient>([](TypeOutPatient& s) { s.clerk = 1, s.row = 2, s.amount = 250; }),
                 step<SaveOutPatient>([](SaveOutPatient& s) { s.clerk = 1; }),
                 step<SaveOutPatient>([](SaveOutPatient& s) { s.clerk = 0; })};
         },
         {{"out-patient saves refused", &Figures::outPatientRefused, 1},
          {"out-patient saves through", &Figures::outPatientThrough, 1}}},
        // While a clerk holds the claim's Form 1 open, another clerk in his computation restores the
        // item he had cut and cuts it again. The claim holds again just what the Form 1 loaded, so its
        // save writes back nothing of his: it goes through.
        {"AFormOneSaveAfterASlashingRestoredAndCutAgainWritesNothingBack",
         false,
         [] {
             return rc::state::Commands<Cmd>{step<OpenComputation>([](OpenComputation& s) {
                                                 s.clerk = 1, s.byLookUp = false, s.slashFirst = true, s.held = false;
                                             }),
                                             step<Slash>([](Slash& s) { s.clerk = 1; }),
                                             step<OpenForm1>([](OpenForm1& s) { s.clerk = 0, s.held = false; }),
                                             step<Slash>([](Slash& s) { s.clerk = 1; }),
                                             step<Slash>([](Slash& s) { s.clerk = 1; }),
                                             step<SaveForm1>([](SaveForm1& s) { s.clerk = 0; })};
         },
         {}},
        // While a clerk holds the claim's Form 1 open, another clerk issues the claim's petty cash
        // voucher under another receipt and then under the first again. The claim holds again just
        // what the Form 1 loaded: its save writes back nothing of his and goes through.
        {"AFormOneSaveAfterAVoucherTypedOverAndBackWritesNothingBack",
         false,
         [] {
             return rc::state::Commands<Cmd>{
                 step<PettyCash>([](PettyCash& s) { s.clerk = 0, s.receipt = 0; }),
                 step<OpenForm1>([](OpenForm1& s) { s.clerk = 0, s.held = false; }),
                 step<PettyCash>([](PettyCash& s) { s.clerk = 1, s.receipt = 1; }),
                 step<PettyCash>([](PettyCash& s) { s.clerk = 1, s.receipt = 0; }),
                 step<SaveForm1>([](SaveForm1& s) { s.clerk = 0; })};
         },
         {}},
        // Another program held the file as a clerk opened the claim's Form 1, and let it go once
        // the window had said so. The window opened with no member and said nothing of why; its
        // save asked for the member's number as if the claim had none on file. Now it says it could
        // not read the claim, and its save is refused with those words.
        {"AFormOneOpenedWhileTheFileWasHeldSaysSoAndSavesNothing",
         false,
         [] {
             return rc::state::Commands<Cmd>{step<OpenForm1>([](OpenForm1& s) { s.clerk = 0, s.held = true; }),
                                             step<SaveForm1>([](SaveForm1& s) { s.clerk = 0; })};
         },
         {{"held openings", &Figures::heldOpenings, 1}, {"their saves refused", &Figures::heldSavesRefused, 1}}},
        // Another program held the file as a clerk pressed his computation's Manual at QEL: what
        // it asks the allocation to allocate was read before the window opened, and the failed
        // read left the button's handler and the program. Now the clerk is told the claim could not
        // be read, the allocation does not open, and nothing is stored.
        {"TheManualAllocationPressedWhileTheFileWasHeldSaysSoAndOpensNothing",
         true,
         [] {
             return rc::state::Commands<Cmd>{
                 step<OpenComputation>([](OpenComputation& s) {
                     s.clerk = 1, s.byLookUp = true, s.slashFirst = false, s.held = false;
                 }),
                 step<OpenAllocation>([](OpenAllocation& s) { s.clerk = 1, s.held = true; }),
                 step<SaveAllocation>([](SaveAllocation& s) { s.clerk = 1; }),
                 step<CloseAllocation>([](CloseAllocation& s) { s.clerk = 1; }),
                 step<SaveComputation>([](SaveComputation& s) { s.clerk = 1; })};
         },
         {{"held openings", &Figures::heldOpenings, 1}, {"allocations opened", &Figures::allocationsOpened, 1}}},
    };
    return orders;
}

class TwoClerksOrderFound : public ::testing::TestWithParam<FoundOrder> {};

// Claim 1001 not paid first; the steps run in turn, each checked as in the generated orders.
TEST_P(TwoClerksOrderFound, HoldsAsInEveryGeneratedOrder) {
    const FoundOrder& order = GetParam();
    const Figures before = figures;
    runNamedOrder(false, order.qel, order.steps);
    for (const Counted& c : order.counted) {
        EXPECT_EQ(figures.*c.figure - before.*c.figure, c.by) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(FoundByTheGeneratedOrders, TwoClerksOrderFound, ::testing::ValuesIn(foundOrders()),
                         [](const ::testing::TestParamInfo<FoundOrder>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace two_clerks::found
