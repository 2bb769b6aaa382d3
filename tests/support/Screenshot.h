#pragma once

#include <QString>

class QWidget;

namespace testing_support {

// Saves what a window looks like as <name>.png in the folder MEDICARE_SCREENSHOTS names, so
// that a developer can look at it; does nothing when that is not set.
void saveScreenshot(QWidget& widget, const QString& name);

}  // namespace testing_support
