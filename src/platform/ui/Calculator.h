#pragma once

#include <functional>

namespace ui {

// Starts the desktop's calculator apart from the program; false when none could be started.
bool startCalculator();
// Replaces the start for the scope of a test (an empty function restores the desktop's).
void setCalculatorStarter(std::function<bool()> starter);

}  // namespace ui
