#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QAbstractButton;
class QButtonGroup;
class QTableWidget;
class QWidget;

namespace db {
class Recordset;
}

namespace reference {

// Pieces the reference-data windows share.

// Leaves an option group with no button chosen.
void clearChoice(QButtonGroup& group);
// The button of a group that is chosen, -1 when none is.
int chosen(const QButtonGroup& group);

// Fills a grid with a result, the result's columns from the grid's first column on (as many as
// the grid has), every cell read-only. No row leaves the grid with one empty row.
void fillGrid(QTableWidget& grid, const db::Recordset& rows, bool emptyRowWhenNone = true);
// A width in twips (1/1440 inch) as pixels of the widget's screen.
int twips(const QWidget& widget, int value);

// The key handling of a window that previews every key of its boxes: Enter moves to the next
// control (buttons keep their own Enter), an apostrophe is dropped and letters arrive in upper
// case. Installed on every text box and option of the window; owned by the window.
class UpperCaseWindowKeys : public QObject {
  public:
    explicit UpperCaseWindowKeys(QWidget& window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Typing in one box: letters in upper case, the listed characters dropped. Owned by the box.
class UpperCaseBox : public QObject {
  public:
    explicit UpperCaseBox(QWidget& box, QString dropped = {});

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QString dropped_;
};

// A guarded action asks for a supervisor's pass first when the hospital says so: the
// validation dialog gets the action's text and is shown modal; the action goes on only when the
// validation left isUserVerified true. The program installs the dialog; without one, the last
// validation's outcome decides.
using SupervisorValidation = std::function<void(const QString& remarks)>;
void setSupervisorValidation(SupervisorValidation validation);
bool supervisorPasses(const QString& remarks);

}  // namespace reference
