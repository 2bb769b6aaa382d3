#pragma once

#include <QString>

#include "SlashingDialog.h"

class QPushButton;

namespace adjustments {

// "SLASHING OF ITEMS", the default design: each user tags his own copy of a claim's billed items
// as compensable or not, and every tag rebuilds the claim's compensable items from that copy.
// Close totals the charge grid of the computation window that opened it and clears its refresh
// box. A claim whose computation another user saved can be looked at, not changed.
class frmSlashing : public SlashingDialog {
    Q_OBJECT
  public:
    explicit frmSlashing(QWidget* parent = nullptr);
    static frmSlashing& instance();

    void Form_Load() override;
    bool CheckCompensable();

    void cmdActivate_Click() override;
    void cmbSearch_Click();
    void cmdUpdate_Click();
    void cmdDx_Click();
    void cmdExit_Click();

    QPushButton* cmdExit = nullptr;
    QPushButton* cmdDx = nullptr;
    QPushButton* cmdUpdate = nullptr;

  protected:
    // Only a list that was loaded is tagged; each tag is stored in the clerk's own copy at once.
    bool rowTaggable(int row) const override;
    bool storeTag(int row, bool cut) override;

  private:
    void buildUi();
    void FormatItemGrid();
    void LoadCompensableItems();
    void ReloadCompensableItems();
    void ShowTagPictures();
    // The list as stored, its tags and (when it has items) its totals.
    void showLoadedItems();
    // The list of the working copy again, its tags and totals.
    void showReloadedItems();

    bool itemsLoaded_ = false;
};

}  // namespace adjustments
