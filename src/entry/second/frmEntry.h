#pragma once

#include "entry/common/EntryWindow.h"

namespace entry {

// The data-entry window of a claim admitted between the hospital's forms date and its case-rate
// forms date: the shared entry window with three diagnosis columns, one package and an empty
// "Package Details" tab. The main window sets IdNum, then shows it modal.
class frmEntry : public EntryWindow {
    Q_OBJECT

  public:
    explicit frmEntry(QWidget* parent = nullptr);
    ~frmEntry() override;

    // Data entry's opening of the window on a claim.
    static int showFor(const QString& idNum, QWidget* parent = nullptr);
};

}  // namespace entry
