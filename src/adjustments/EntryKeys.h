#pragma once

#include <functional>

class QKeyEvent;

namespace adjustments {

// What a key typed in a dialog's cell entry box does: Enter commits what was typed, an arrow key
// moves one cell (rows, columns). Answers whether the key was one of these.
bool takeEntryKey(const QKeyEvent& key, const std::function<void()>& commit,
                  const std::function<void(int rowStep, int columnStep)>& moveBy);

}  // namespace adjustments
