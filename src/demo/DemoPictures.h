#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace demo {

// What the pictures of the program's windows are made from.
struct PictureOptions {
    int admissions = 400;  // the demo hospital's size, as scripts/demo.sh makes it
    int width = 900;       // a picture wider than this is scaled down to it
};

// One picture of a window of the road of a claim.
struct Picture {
    QString file;     // its file name in the folder ("main-window.png")
    QString window;   // the object name of the window it shows
    QString title;    // the window's caption as it opened (the printed page: its template's name)
    QString problem;  // what went wrong, empty when the picture was written
};

// Makes a demo hospital in a folder of its own, signs the billing clerk CLERK1 in and walks one
// claim down the road as the clerk does, through the main window's menus: the main window on the
// computed list, Automatic Computation and Data Entry of the claim picked there, and the claim's
// Form II printed from the posted list. Each window is grabbed as it opens (offscreen under
// QT_QPA_PLATFORM=offscreen) and the Form II page is drawn by the report engine itself; each is
// written as a PNG into the folder, which must exist. The clerk answers every question No and
// closes each window as it opened; the demo hospital is deleted afterwards.
//
// Runs in a program context of its own, so it needs only a QApplication. A window that no longer
// opens, or opens another window than expected, is told in its picture's problem.
std::vector<Picture> makePictures(const QString& folder, const PictureOptions& options);

// The file names makePictures writes, in the road's order.
QStringList pictureFiles();

}  // namespace demo
