// Two clerks' steps in generated orders: free steps beside races drawn whole, each window's save
// meeting the other clerk's change in a run.

#include "TwoClerksSteps.h"

namespace two_clerks::orders {

// ---- A race drawn whole

// The steps a race is made of, by kind.
enum Kind {
    kOpen, kType, kSave, kTagReceipt, kOpenReceipt, kSaveReceipt, kReturn, kRefund, kPettyCash, kCompute,
    kOpenComputation, kSaveComputation, kSlash, kPay, kOpenPayment, kPostPayment, kPurge, kRefile,
    kOpenAllocation, kTypeAllocation, kSaveAllocation, kCloseAllocation, kOpenForm1, kTypeConfinement,
    kSaveForm1, kOpenDirect, kTypeDirect, kSaveDirect, kOpenOutPatient, kTypeOutPatient, kSaveOutPatient,
    kRecomputeAllocation, kOpenComputationToAllocate
};
using Plan = std::vector<std::pair<int, int>>;

// The computation opened by a clerk who means to allocate by hand: he takes the case rate through
// the look-up (Manual waits for it) while nothing holds the file.
struct OpenComputationToAllocate : OpenComputation {
    OpenComputationToAllocate() {
        byLookUp = true;
        slashFirst = false;
        held = false;
    }
};

// A step of a race: the step itself, by the clerk the race gave it; the steps left to draw follow.
template <class T>
struct Planned : T {
    explicit Planned(const Plan& p) : rest(p.begin() + 1, p.end()) {
        if constexpr (requires(T& t) { t.clerk; }) this->clerk = p.front().second;
    }
    Plan rest;
    void apply(Model& m) const override {
        T::apply(m);
        m.plan = rest;
    }
};

using CmdGen = rc::Gen<std::shared_ptr<const Cmd>>;

// The first step of a plan, drawn as its kind.
CmdGen stepOf(const Plan& p) {
    using rc::state::gen::execOneOfWithArgs;
    switch (p.front().first) {
        case kOpen: return execOneOfWithArgs<Planned<Open>>()(p);
        case kType: return execOneOfWithArgs<Planned<Type>>()(p);
        case kSave: return execOneOfWithArgs<Planned<Save>>()(p);
        case kTagReceipt: return execOneOfWithArgs<Planned<TagReceipt>>()(p);
        case kOpenReceipt: return execOneOfWithArgs<Planned<OpenReceipt>>()(p);
        case kSaveReceipt: return execOneOfWithArgs<Planned<SaveReceipt>>()(p);
        case kReturn: return execOneOfWithArgs<Planned<Return>>()(p);
        case kRefund: return execOneOfWithArgs<Planned<Refund>>()(p);
        case kPettyCash: return execOneOfWithArgs<Planned<PettyCash>>()(p);
        case kCompute: return execOneOfWithArgs<Planned<Compute>>()(p);
        case kOpenComputation: return execOneOfWithArgs<Planned<OpenComputation>>()(p);
        case kSaveComputation: return execOneOfWithArgs<Planned<SaveComputation>>()(p);
        case kSlash: return execOneOfWithArgs<Planned<Slash>>()(p);
        case kPay: return execOneOfWithArgs<Planned<Pay>>()(p);
        case kOpenPayment: return execOneOfWithArgs<Planned<OpenPayment>>()(p);
        case kPostPayment: return execOneOfWithArgs<Planned<PostPayment>>()(p);
        case kPurge: return execOneOfWithArgs<Planned<Purge>>()(p);
        case kRefile: return execOneOfWithArgs<Planned<Refile>>()(p);
        case kOpenAllocation: return execOneOfWithArgs<Planned<OpenAllocation>>()(p);
        case kTypeAllocation: return execOneOfWithArgs<Planned<TypeAllocation>>()(p);
        case kSaveAllocation: return execOneOfWithArgs<Planned<SaveAllocation>>()(p);
        case kCloseAllocation: return execOneOfWithArgs<Planned<CloseAllocation>>()(p);
        case kRecomputeAllocation: return execOneOfWithArgs<Planned<RecomputeAllocation>>()(p);
        case kOpenComputationToAllocate: return execOneOfWithArgs<Planned<OpenComputationToAllocate>>()(p);
        case kOpenForm1: return execOneOfWithArgs<Planned<OpenForm1>>()(p);
        case kTypeConfinement: return execOneOfWithArgs<Planned<TypeConfinement>>()(p);
        case kSaveForm1: return execOneOfWithArgs<Planned<SaveForm1>>()(p);
        case kOpenDirect: return execOneOfWithArgs<Planned<OpenDirect>>()(p);
        case kTypeDirect: return execOneOfWithArgs<Planned<TypeDirect>>()(p);
        case kSaveDirect: return execOneOfWithArgs<Planned<SaveDirect>>()(p);
        case kOpenOutPatient: return execOneOfWithArgs<Planned<OpenOutPatient>>()(p);
        case kTypeOutPatient: return execOneOfWithArgs<Planned<TypeOutPatient>>()(p);
        default: return execOneOfWithArgs<Planned<SaveOutPatient>>()(p);
    }
}

// A race, drawn with both clerks at their main windows: one clerk opens a window on a claim (and
// may type), the other clerk changes the claim meanwhile as the program lets him (his save in the
// same window, a computation, a payment, a refiling, a receipt, a return, a voucher, a refund, a
// Form 1 save, a purge), then the first saves. The windows on another claim (the direct filer, the
// visit) meet the other clerk's save in the same window.
rc::Gen<Plan> racePlan(const Model& m) {
    return rc::gen::exec([m] {
        enum Window {
            Entry, Payment, Receipt, Computation, Slashing, Allocation, AllocationRecompute, Form1, Direct, OutPatient
        };
        std::vector<int> windows = {Entry, Entry, Entry, Payment, Receipt, Computation, Form1, Direct, Direct,
                                    OutPatient, OutPatient};
        windows.insert(windows.end(), 2, m.qel ? Allocation : Slashing);
        // At QEL the allocation's Recompute weighs as much as the entry: its race is long (the
        // computation and the allocation opened, the other clerk's change, Recompute, then the
        // computation saved), and CI's short sequences would otherwise end before one finishes.
        if (m.qel) windows.insert(windows.end(), 3, AllocationRecompute);
        const int w = *rc::gen::elementOf(windows);
        const int c = *rc::gen::inRange(0, 2);
        const int o = 1 - c;
        const bool typed = *rc::gen::arbitrary<bool>();
        Plan p;
        const auto by = [&](int kind, int clerk) { p.emplace_back(kind, clerk); };
        // The other clerk's change of the claim 1001.
        const auto racer = [&] {
            enum Other { EntrySave = 100, Form1Save, ComputationSave, PaymentPost };
            // Weighed toward the steps that change the claim each time (a payment, a receipt's day,
            // a footer typed and saved): a racer that stores nothing new races nothing.
            std::vector<int> kinds = {kCompute,  kRefile,    kTagReceipt, kTagReceipt, kReturn,
                                      kPettyCash, kPurge,    EntrySave,   EntrySave,   Form1Save,
                                      ComputationSave};
            // One payment entry among the programs: while the first clerk holds it, nobody pays.
            if (w != Payment) kinds.insert(kinds.end(), {kPay, kPay, kPay, kRefund, PaymentPost});
            switch (const int k = *rc::gen::elementOf(kinds)) {
                case EntrySave: by(kOpen, o), by(kType, o), by(kSave, o); break;
                case Form1Save: by(kOpenForm1, o), by(kTypeConfinement, o), by(kSaveForm1, o); break;
                case ComputationSave: by(kOpenComputation, o), by(kSaveComputation, o); break;
                case PaymentPost: by(kOpenPayment, o), by(kPostPayment, o); break;
                default: by(k, o);
            }
        };
        switch (w) {
            case Entry:
                by(kOpen, c);
                if (typed) by(kType, c);
                racer();
                by(kSave, c);
                break;
            case Payment:
                by(kOpenPayment, c);
                racer();
                by(kPostPayment, c);
                break;
            case Receipt:
                by(kOpenReceipt, c);
                racer();
                by(kSaveReceipt, c);
                break;
            case Computation:
                by(kOpenComputation, c);
                racer();
                by(kSaveComputation, c);
                break;
            case Slashing:
                by(kOpenComputation, c);
                racer();
                by(kSlash, c);
                by(kSaveComputation, c);
                break;
            case Allocation:
                by(kOpenComputationToAllocate, c);
                by(kOpenAllocation, c);
                if (typed) by(kTypeAllocation, c);
                racer();
                by(kSaveAllocation, c);
                by(kCloseAllocation, c);
                by(kSaveComputation, c);
                break;
            case AllocationRecompute:
                // Recompute after the other clerk's change of the claim, or his allocation stored
                // at his own workstation while this one is open, or with nothing between (it goes
                // through).
                by(kOpenComputationToAllocate, c);
                by(kOpenAllocation, c);
                if (typed) {
                    racer();
                } else if (*rc::gen::arbitrary<bool>()) {
                    by(kOpenComputationToAllocate, o), by(kOpenAllocation, o), by(kTypeAllocation, o);
                    by(kSaveAllocation, o), by(kCloseAllocation, o);
                }
                by(kRecomputeAllocation, c);
                by(kSaveComputation, c);
                break;
            case Form1:
                by(kOpenForm1, c);
                if (typed) by(kTypeConfinement, c);
                racer();
                by(kSaveForm1, c);
                break;
            case Direct:
                by(kOpenDirect, c);
                by(kTypeDirect, c);
                by(kOpenDirect, o), by(kTypeDirect, o), by(kSaveDirect, o);
                by(kSaveDirect, c);
                break;
            default:
                by(kOpenOutPatient, c);
                if (typed) by(kTypeOutPatient, c);
                by(kOpenOutPatient, o), by(kTypeOutPatient, o), by(kSaveOutPatient, o);
                by(kSaveOutPatient, c);
        }
        return p;
    });
}


// Two clerks' steps in generated orders, free steps beside races drawn whole (one clerk opens a
// window, the other changes the claim, the first saves): every window's save meets the other
// clerk's change in a run. Where the steps reach it:
// - The entry (three generations), the payment entry, the receipt window, the computation, its
//   slashing, the manual allocation and Form 1 are held open over claim 1001 while the other clerk
//   types and saves the entry, computes, pays, posts in the payment entry, refiles, tags the receipt
//   or the return, issues the voucher or the refund, saves Form 1, or purges the claim.
// - The direct window and the visit's out-patient computation are held open over their own claims
//   while the other clerk saves the same claim in the same window: the other steps act on 1001 only.
// - The return window, the refund panel and the petty cash voucher are opened and saved in one step
//   here, so nothing comes between; their refusal of a claim changed while open is held by named
//   cases (the window table's return and voucher rows, the payment list's refund cases). The computation, the payment entry and the receipt window also come in one
//   step (Compute, Pay, TagReceipt) beside their held steps above.
TEST(TwoClerksInEveryOrder, NoSaveWritesBackWhatTheOtherStoredAndAnUnracedSaveGoesThrough) {
    testsupport::checkProperty(40, 25, [] { testsupport::failingOnGoogleTestChecks([] {
        // Half the claims start paid, as the purging window's lists show them; half the orders at QEL.
        const bool paid = *rc::gen::arbitrary<bool>();
        const bool qel = *rc::gen::arbitrary<bool>();
        runOrder(paid, qel, [](const Model& initial) {
            return *rc::state::gen::commands(
            initial, [](const Model& m) {
                // The raced windows' steps twice: their saves and posts meet the other clerk's steps,
                // raced and not, as often as those come.
                const auto any = rc::state::gen::execOneOfWithArgs<
                    Open, Open, Open, Open, Type, Type, Save, Save, Save, Save, Close, TagReceipt, OpenReceipt, SaveReceipt,
                    SaveReceipt, Compute, Pay, OpenPayment, OpenPayment, PostPayment, PostPayment, Purge, Refile,
                    OpenComputation, OpenComputation, OpenComputation, SaveComputation, SaveComputation,
                    OpenAllocation, OpenAllocation, OpenAllocation, TypeAllocation, TypeAllocation,
                    SaveAllocation, SaveAllocation, CloseAllocation, CloseAllocation, RecomputeAllocation,
                    OpenForm1, OpenForm1,
                    TypeConfinement, DeleteConfinement, DeleteConfinement, SaveForm1, SaveForm1, Reprint, Return,
                    PettyCash, Refund, Slash, Slash, OpenDirect, OpenDirect, TypeDirect, TypeDirect, SaveDirect,
                    SaveDirect, CloseDirect, OpenOutPatient, OpenOutPatient, TypeOutPatient, SaveOutPatient,
                    SaveOutPatient>()(m);
                // A race drawn whole plays out step by step; with both clerks at their main windows,
                // a race comes twice as often as a free step.
                if (!m.plan.empty()) return stepOf(m.plan);
                if (!(m.free(0) && m.free(1) && m.paying < 0 && m.allocationOrder.empty())) return any;
                return rc::gen::weightedOneOf<std::shared_ptr<const Cmd>>(
                    {{1, any}, {2, rc::gen::mapcat(racePlan(m), stepOf)}});
            });
        });
    }); });
    std::cout << "[ figures  ] sequences " << figures.sequences << ", saves " << figures.saved
              << " through and " << figures.refused << " refused, computations " << figures.computed
              << ", payments " << figures.paid << ", purges " << figures.purged << ", refilings "
              << figures.refiled << ", payment entry posts " << figures.postsThrough << " through and "
              << figures.postsRefused << " refused, receipts " << figures.receipts << " at once and held "
              << figures.receiptsHeldThrough << " through and " << figures.receiptsRefused
              << " refused, openings of a removed claim refused " << figures.openingsRefused
              << ", held computations " << figures.computationsHeldThrough << " through and "
              << figures.computationsHeldRefused << " refused, allocations opened "
              << figures.allocationsOpened << ", allocation saves " << figures.allocationsThrough
              << " through, " << figures.allocationsRefused << " refused and "
              << figures.allocationsOverPackage << " over the package, allocation recomputes "
              << figures.recomputesThrough << " through and " << figures.recomputesRefused
              << " refused, Form 1 saves " << figures.form1Through
              << " through and " << figures.form1Refused << " refused, confinements deleted "
              << figures.confinementsDeleted << " and deletes refused " << figures.confinementDeletesRefused
              << ", returns " << figures.returnsThrough << " through and " << figures.returnsRefused
              << " refused, vouchers " << figures.vouchers << " through and " << figures.vouchersRefused
              << " not found, refunds " << figures.refunds << " stored and " << figures.refundsRefused
              << " not, slashings " << figures.slashingsThrough << " through and " << figures.slashingsRefused
              << " refused, direct windows opened " << figures.directOpened << ", their saves "
              << figures.directThrough << " through (" << figures.directUntouched << " untouched) and "
              << figures.directRefused << " refused, out-patient computations opened " << figures.outPatientOpened
              << ", their saves " << figures.outPatientThrough << " through and " << figures.outPatientRefused
              << " refused, windows opened while the file was held " << figures.heldOpenings
              << " and their saves refused " << figures.heldSavesRefused << std::endl;
    // The windows whose save met no change of another clerk's in this run.
    std::cout << "[ unraced  ]";
    for (const auto& [name, refused] : std::vector<std::pair<const char*, int>>{
             {"entry", figures.refused},
             {"payment entry", figures.postsRefused},
             {"receipt window", figures.receiptsRefused},
             {"computation", figures.computationsHeldRefused},
             {"slashing", figures.slashingsRefused},
             {"allocation", figures.allocationsRefused},
             {"allocation's Recompute", figures.recomputesRefused},
             {"Form 1", figures.form1Refused},
             {"direct window", figures.directRefused},
             {"out-patient computation", figures.outPatientRefused}})
        if (refused == 0) std::cout << " [" << name << ']';
    std::cout << std::endl;
    std::cout << "[ steps    ]";
    for (const auto& [name, count] : figures.steps) std::cout << ' ' << name << ' ' << count;
    std::cout << std::endl;
}

}  // namespace two_clerks::orders
