#include "CataractCommands.h"

#include <QRadioButton>
#include <utility>

namespace computation::window {

void CataractCommands::connect(QObject* context, QRadioButton* option, bool yes,
                               std::function<SharesState()> shown, std::function<void(const SharesState&)> hold,
                               std::function<void()> step, std::function<bool()> windowsOwn) {
    shown_ = std::move(shown);
    hold_ = std::move(hold);
    QObject::connect(option, &QRadioButton::toggled, context,
                     [this, step = std::move(step), windowsOwn = std::move(windowsOwn)](bool on) {
                         if (!on) return;
                         const Commands before = shown_();
                         step();
                         if (inCode_ || windowsOwn())
                             beforeStep_.reset();
                         else
                             beforeStep_ = before;
                     });
    QObject::connect(option, &QRadioButton::clicked, context, [this, yes] { clerkClicked(yes); });
}

void CataractCommands::setInCode(QRadioButton* option) {
    inCode_ = true;
    option->setChecked(true);
    inCode_ = false;
    beforeStep_.reset();
}

void CataractCommands::reset() {
    change_.reset();
    beforeStep_.reset();
}

void CataractCommands::clerkClicked(bool yes) {
    // A click on the option already chosen changes nothing.
    if (!beforeStep_) return;
    const Commands before = *std::exchange(beforeStep_, std::nullopt);
    if (!change_ || change_->yesBefore != yes) {
        change_ = Change{!yes, before, shown_()};
        return;
    }
    // Set back as it was: what the change set of the shares' state, and nothing has set since, is
    // as before it (a Save the option held back is ready again, a slashing it made needless is
    // awaited again); what was set since for the choices standing stays.
    // The set-back is the clerk's change in its turn: set back again, it gives back this wait.
    Commands now = before;
    const Commands& after = change_->after;
    const Commands& was = change_->before;
    if (before.wait == after.wait) now.wait = was.wait;
    if (before.slashingOpen == after.slashingOpen) now.slashingOpen = was.slashingOpen;
    if (before.printable == after.printable) now.printable = was.printable;
    if (before.manualOpen == after.manualOpen) now.manualOpen = was.manualOpen;
    change_ = Change{!yes, before, now};
    hold_(now);
}

}  // namespace computation::window
