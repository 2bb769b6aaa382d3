#pragma once

#include <functional>

class QLineEdit;

namespace ui {

// Enter (or Return) in `box` runs `handler` and nothing else. A line edit passes Enter on to its
// dialog after its own handling, and the dialog then presses its default button (a New, an OK, a
// Close): a box with an Enter handler of its own keeps the key to itself with this.
void onEnter(QLineEdit* box, std::function<void()> handler);

}  // namespace ui
