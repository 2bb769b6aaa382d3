#include "CataractCommands.h"

#include <QPushButton>
#include <QRadioButton>
#include <utility>

namespace computation::window {

void CataractCommands::connect(QObject* context, QRadioButton* option, bool yes,
                               const std::array<QPushButton*, 3>& commands, std::function<void()> step,
                               std::function<bool()> windowsOwn) {
    commands_ = commands;
    QObject::connect(option, &QRadioButton::toggled, context,
                     [this, step = std::move(step), windowsOwn = std::move(windowsOwn)](bool on) {
                         if (!on) return;
                         const Commands before = shown();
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

CataractCommands::Commands CataractCommands::shown() const {
    Commands out{};
    for (std::size_t k = 0; k < out.size(); ++k) out[k] = commands_[k] != nullptr && commands_[k]->isEnabled();
    return out;
}

void CataractCommands::clerkClicked(bool yes) {
    // A click on the option already chosen changes nothing.
    if (!beforeStep_) return;
    const Commands before = *std::exchange(beforeStep_, std::nullopt);
    if (!change_ || change_->yesBefore != yes) {
        change_ = Change{!yes, before, shown()};
        return;
    }
    // Set back as it was: the commands the change set, and nothing has set since, are those of
    // before it (a Save the option held back is ready again, a Slashing it opened waits again); a
    // command set since for the choices standing keeps what it was set to.
    // The set-back is the clerk's change in its turn: set back again, it gives back these commands.
    Commands now = before;
    for (std::size_t k = 0; k < now.size(); ++k)
        if (before[k] == change_->after[k]) now[k] = change_->before[k];
    change_ = Change{!yes, before, now};
    for (std::size_t k = 0; k < now.size(); ++k)
        if (commands_[k] != nullptr) commands_[k]->setEnabled(now[k]);
}

}  // namespace computation::window
