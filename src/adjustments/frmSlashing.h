#pragma once

#include <QString>

#include "SlashingDialog.h"

class QComboBox;
class QGroupBox;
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

    // True when this showing only looked at another user's items.
    bool ViewingOnly() const { return viewingOnly_; }

    void Form_Load() override;
    bool CheckCompensable();

    void cmdActivate_Click() override;
    void grdCompensable_Tag() override;
    void cmbSearch_Click();
    void cmdUpdate_Click();
    void cmdDx_Click();
    void cmdExit_Click();

    QComboBox* cmbSearch = nullptr;
    QGroupBox* fraActivate = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdDx = nullptr;
    QPushButton* cmdUpdate = nullptr;

  private:
    void buildUi();
    void FormatItemGrid();
    void LoadCompensableItems();
    void ReloadCompensableItems();
    void ShowTagPictures();
    void ComputeTotals();
    // The list as stored, its tags and (when it has items) its totals.
    void showLoadedItems();
    // The list of the working copy again, its tags and totals.
    void showReloadedItems();

    bool itemsLoaded_ = false;
};

}  // namespace adjustments
