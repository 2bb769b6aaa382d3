#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>

// The pictures of the main window and the splash, drawn by the program.
namespace shell::icons {

QIcon search();
// The picture of toolbar button index (1 to 12).
QIcon toolbar(int index);
// The frames of the returned-claims (3) and nearly-elapsed (16) notification animations.
QList<QIcon> returnedFrames();
QList<QIcon> nearlyElapsedFrames();
// The splash window's own background.
QPixmap splash(const QSize& size);

}  // namespace shell::icons
