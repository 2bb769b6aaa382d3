#pragma once

#include "entry/common/EntryWindow.h"

namespace entry {

// The data-entry window of a claim admitted before the hospital's forms date: the shared entry
// window with four tabs, a twenty-row diagnosis grid, fifteen doctor rows of three kinds (no
// cardiologists), no packages and no eClaims steps. The main window sets IdNum, then shows it modal.
class frmOldEntry : public EntryWindow {
    Q_OBJECT

  public:
    explicit frmOldEntry(QWidget* parent = nullptr);
    ~frmOldEntry() override;

    // Data entry's opening of the window on a claim.
    static int showFor(const QString& idNum, QWidget* parent = nullptr);

    // What sets this window apart from the shared one.
    static EntryProfile profile();

  protected:
    void connectGenerationHandlers() override;
};

}  // namespace entry
