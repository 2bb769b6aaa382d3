#pragma once

#include <QPushButton>

#include "shared/AppContext.h"

// What a computation window's shares wait for before a save may store them, and the one rule every
// computation window sets its Slashing, Part 3 and 4, Save and manual allocation by.
namespace computation::window {

enum class SharesWait {
    Nothing,           // worked out (or held by a stored slashing or endorsement): Save stores them
    Slashing,          // the rates wait for what a slashing leaves eligible
    ManualAllocation,  // the clerk allocates the case rate by hand (the site that allocates so)
    CaseType,          // nothing is worked out before the clerk chooses the case type
};

// What a window's shares stand on, held as one value: what a save waits for, whether Slashing or
// the manual allocation may be used though Save waits for neither, whether Part 3 and 4 prints
// while Save waits (a case rate or package holds the claim's figures), and whether the shares are
// the manual allocation's spread (until a case rate or package is chosen again: a step that works
// the shares out from the rates leaves them as they stand). A case rate or package taken back
// gives the value back whole, the allocation's spread it stood on included.
struct SharesState {
    SharesWait wait = SharesWait::CaseType;
    bool slashingOpen = false;
    bool printable = false;
    bool manualOpen = false;
    bool allocationSpread = false;
    bool operator==(const SharesState&) const = default;
};

// Slashing, Part 3 and 4, Save and the manual allocation, enabled or not.
struct Commands {
    bool slashing = false;
    bool part34 = false;
    bool save = false;
    bool manual = false;
    bool operator==(const Commands&) const = default;
};

// The commands the shares' state leaves. A slashing is awaited only where the hospital slashes:
// elsewhere no slashing would ever turn Save on again, so nothing waits for one, and a case type
// chosen leaves nothing to wait for.
inline Commands commandsWhile(const SharesState& s) {
    const bool slashes = shared::app().settings.isAllowSlashing;
    switch (s.wait) {
        case SharesWait::Slashing:
            if (slashes) return {true, s.printable, false, s.manualOpen};
            break;
        case SharesWait::ManualAllocation:
            return {s.slashingOpen && slashes, false, false, true};
        case SharesWait::CaseType:
            return {s.slashingOpen && slashes, s.printable, false, s.manualOpen};
        case SharesWait::Nothing:
            break;
    }
    return {s.slashingOpen && slashes, true, true, s.manualOpen};
}

// The one way to a window's shares' state (the windows name it their friend).
struct SharesHolder {
    template <class W>
    static SharesState& of(W& w) {
        return w.sharesState_;
    }
};
template <class W>
const SharesState& sharesStateOf(W& w) {
    return SharesHolder::of(w);
}

// The window's shares now stand so: the value is kept, and its commands shown. Every change of a
// computation window's commands goes through here, so that a save is never left on over shares
// that wait, nor left off where nothing can come to turn it on.
template <class W>
void holdShares(W& w, const SharesState& s) {
    SharesHolder::of(w) = s;
    const Commands c = commandsWhile(s);
    w.cmdSlashing->setEnabled(c.slashing);
    w.cmdPrint34->setEnabled(c.part34);
    w.cmdSave->setEnabled(c.save);
    if (w.cmdManual != nullptr) w.cmdManual->setEnabled(c.manual);
}
// The shares wait for `wait` alone: what they stand on (an allocation's spread) stays.
template <class W>
void holdShares(W& w, SharesWait wait, bool slashingOpen = false) {
    holdShares(w, SharesState{wait, slashingOpen, false, false, sharesStateOf(w).allocationSpread});
}

// The shares of state s now wait for `wait`; the manual allocation they waited for stays open to
// the clerk, and a slashing stays open where keepSlashing (Slashing pressed or awaited before).
inline SharesState nowWaiting(SharesState s, SharesWait wait, bool keepSlashing) {
    s.manualOpen = s.manualOpen || s.wait == SharesWait::ManualAllocation;
    s.slashingOpen = keepSlashing && (s.slashingOpen || s.wait == SharesWait::Slashing);
    s.wait = wait;
    return s;
}

// Slashing offered beside what the shares wait for (a case type chosen): where they waited for
// the case type alone, they wait now for the slashing that works them out.
template <class W>
void offerSlashing(W& w) {
    SharesState s = sharesStateOf(w);
    if (s.wait == SharesWait::CaseType) s.wait = SharesWait::Slashing;
    s.slashingOpen = true;
    holdShares(w, s);
}

// A slashing made or opened: the shares are worked out over it, and Save stores them (under the
// slashing design that saves its own tags, Save waits for the slashing window's close).
template <class W>
void slashingPressed(W& w, bool savesAtOnce) {
    SharesState s = sharesStateOf(w);
    s.printable = true;
    s.slashingOpen = true;
    if (savesAtOnce) s.wait = SharesWait::Nothing;
    holdShares(w, s);
}

// The slashing window closed: with the clerk's slashing saved the shares are worked out over it and
// Save stores them; only viewed (another's slashing), Save and Part 3 and 4 wait for one of his own.
template <class W>
void slashingWindowLeft(W& w, bool slashed) {
    SharesState s = sharesStateOf(w);
    s.slashingOpen = true;
    s.printable = slashed;
    if (slashed)
        s.wait = SharesWait::Nothing;
    else if (s.wait == SharesWait::Nothing)
        s.wait = SharesWait::Slashing;
    holdShares(w, s);
}

}  // namespace computation::window
