#pragma once

#include <array>
#include <functional>
#include <optional>

class QObject;
class QPushButton;
class QRadioButton;

namespace computation::window {

// The commands a cataract option's step sets, Slashing, Part 3 and 4 and Save, held to what they
// were when the clerk sets the option back. The step sets them from the option alone, so that
// "Yes" and then "No" again would leave Save waiting for a slashing on a claim whose case rate had
// it ready (or the reverse). Both computation windows keep their options' commands so.
class CataractCommands {
  public:
    // Slashing, Part 3 and 4 and Save, enabled or not.
    using Commands = std::array<bool, 3>;

    // Connects one option of the window's cataract answer (`yes` for a "Yes"): turned on, it runs
    // `step`, the window's option step; the clerk's own click then remembers the change, or, setting
    // it back, gives back the commands of before it. While `windowsOwn` answers true (the window
    // filling its controls as it opens) the option's change is no clerk's.
    void connect(QObject* context, QRadioButton* option, bool yes, const std::array<QPushButton*, 3>& commands,
                 std::function<void()> step, std::function<bool()> windowsOwn);
    // The window chooses the option itself (a case-rate pick): no clerk's change to take back.
    void setInCode(QRadioButton* option);
    // A new opening: no change of this clerk's stands.
    void reset();

  private:
    Commands shown() const;
    void clerkClicked(bool yes);

    std::array<QPushButton*, 3> commands_{};
    // The clerk's change of the option standing in this opening: the answer before it and the
    // commands before and after it.
    struct Change {
        bool yesBefore = false;
        Commands before{}, after{};
    };
    std::optional<Change> change_;
    // The commands before the option's last change, until the clerk's click that made it is seen.
    std::optional<Commands> beforeStep_;
    bool inCode_ = false;
};

}  // namespace computation::window
