/*
 * Paints a widget into an image and writes it as PNG, making the folder first because saving
 * creates no directories.
 */
#include "Screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace testing_support {

void saveScreenshot(QWidget& widget, const QString& name) {
    const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    widget.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

}  // namespace testing_support
