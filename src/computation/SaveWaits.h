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
};

// Slashing, Part 3 and 4, Save and the manual allocation, enabled or not.
struct Commands {
    bool slashing = false;
    bool part34 = false;
    bool save = false;
    bool manual = false;
    bool operator==(const Commands&) const = default;
};

// The commands the wait leaves. A slashing is awaited only where the hospital slashes: elsewhere no
// slashing would ever turn Save on again, so nothing waits for one.
inline Commands commandsWhile(SharesWait wait) {
    if (wait == SharesWait::Slashing && !shared::app().settings.isAllowSlashing) wait = SharesWait::Nothing;
    switch (wait) {
        case SharesWait::Slashing:
            return {true, false, false, false};
        case SharesWait::ManualAllocation:
            return {false, false, false, true};
        case SharesWait::Nothing:
            break;
    }
    return {false, true, true, false};
}

// The commands window w shows now, and the same set on it; the manual allocation is left as it
// stands where `manual` is false (only the site that allocates by hand turns it on).
template <class W>
Commands commandsShown(const W& w) {
    return {w.cmdSlashing->isEnabled(), w.cmdPrint34->isEnabled(), w.cmdSave->isEnabled(),
            w.cmdManual != nullptr && w.cmdManual->isEnabled()};
}
template <class W>
void showCommands(W& w, const Commands& c, bool manual = false) {
    w.cmdSlashing->setEnabled(c.slashing);
    w.cmdPrint34->setEnabled(c.part34);
    w.cmdSave->setEnabled(c.save);
    if (manual && w.cmdManual != nullptr) w.cmdManual->setEnabled(c.manual);
}

}  // namespace computation::window
