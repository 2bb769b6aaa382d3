#pragma once

#include <array>
#include <functional>
#include <optional>

#include "SaveWaits.h"

class QObject;
class QRadioButton;

namespace computation::window {

// What the shares wait for as a cataract option's step leaves it, held to what it was when the
// clerk sets the option back. The step sets it from the option alone, so that "Yes" and then "No"
// again would leave Save waiting for a slashing on a claim whose case rate had it ready (or the
// reverse). Both computation windows keep their options' waits so.
class CataractCommands {
  public:
    using Commands = SharesState;

    // Connects one option of the window's cataract answer (`yes` for a "Yes"): turned on, it runs
    // `step`, the window's option step; the clerk's own click then remembers the change, or, setting
    // it back, gives back what the shares waited for before it (`hold` holds the window's shares so).
    // While `windowsOwn` answers true (the window filling its controls as it opens) the option's
    // change is no clerk's.
    void connect(QObject* context, QRadioButton* option, bool yes, std::function<SharesState()> shown,
                 std::function<void(const SharesState&)> hold, std::function<void()> step,
                 std::function<bool()> windowsOwn);
    // The window chooses the option itself (a case-rate pick): no clerk's change to take back.
    void setInCode(QRadioButton* option);
    // A new opening: no change of this clerk's stands.
    void reset();

  private:
    void clerkClicked(bool yes);

    std::function<SharesState()> shown_;
    std::function<void(const SharesState&)> hold_;
    // The clerk's change of the option standing in this opening: the answer before it and what the
    // shares waited for before and after it.
    struct Change {
        bool yesBefore = false;
        Commands before{}, after{};
    };
    std::optional<Change> change_;
    // What the shares waited for before the option's last change, until the clerk's click that made it is seen.
    std::optional<Commands> beforeStep_;
    bool inCode_ = false;
};

}  // namespace computation::window
