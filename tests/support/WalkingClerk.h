#pragma once

#include <QStringList>
#include <functional>

#include "platform/ui/Dialogs.h"

class QDialog;

namespace testing_support {

// A clerk who opens whatever is shown, presses its first button (Generate or OK) once, and closes
// it; the offer of the individual payments is taken, every other question answered No, every
// message OK. What the error boxes said and the windows opened are kept.
class WalkingClerk : public ui::Responder {
  public:
    QStringList errors;
    QStringList windows;
    // Takes a window in place of opening it when it answers true (a report window, say).
    std::function<bool(QDialog&)> takes;
    // Shown each window the clerk opens first (not those its buttons open in turn).
    std::function<void(QDialog&)> opened;

    ui::Answer message(const ui::MessageRequest& r) override;
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog& d) override;

  private:
    int depth_ = 0;
};

}  // namespace testing_support
