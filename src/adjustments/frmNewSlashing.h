#pragma once

#include <QString>
#include <array>

#include "SlashingDialog.h"
#include "compensable_store.h"

class QFrame;
class QGroupBox;
class QRadioButton;
class QToolButton;

namespace adjustments {

// "SLASHING OF ITEMS", the third design: each user tags his own copy of a claim's billed items
// in the list and stores all tags at once with Save. It lists the items billed after the copy
// was made (late charges) and can drop the copy to start again (Recompute). Closing it enables the
// Save and Part 3 and 4 buttons of the computation window that opened it (disables them after a
// look at another user's items); it writes no amounts there.
class frmNewSlashing : public SlashingDialog {
    Q_OBJECT
  public:
    explicit frmNewSlashing(QWidget* parent = nullptr);
    static frmNewSlashing& instance();

    void Form_Load() override;
    bool CheckCompensable();

    void cmdActivate_Click() override;
    void OptSearch_Click(int index);
    // Stores the tags the user changed; false when it was refused or failed (nothing stored).
    bool cmdSave_Click();
    void cmdRecompute_Click();
    void cmdUpdate_Click();
    void cmdDx_Click();
    // The close sequence of the Exit button and the close box: true when the window closed.
    bool closeWindow();

    bool isSaved() const { return saved_; }
    bool isAwaitingActivation() const { return awaitingActivation_; }

    QGroupBox* fraLateCharges = nullptr;
    ItemGrid* grdLateCharges = nullptr;
    std::array<QRadioButton*, 5> OptSearch{};
    QFrame* picButton = nullptr;
    QToolButton *cmdDx = nullptr, *cmdUpdate = nullptr, *cmdRecompute = nullptr, *cmdSave = nullptr,
                *cmdExit = nullptr;

  public slots:
    void reject() override;

  protected:
    // A tag is kept in the list until Save stores the tags; a row with no tag shows no picture; the
    // totals count only rows with a code or of room and board.
    bool storeTag(int row, bool cut) override;
    void tagShown(int row) override;
    void paintTag(int row, bool cut) override;
    void ComputeTotals() override;

  private:
    void buildUi();
    void loadItemList(const QString& user);
    void FormatItemGrid();
    void FormatLateChargesGrid();
    void LoadCompensableItems(const QString& user);
    void ReloadCompensableItems();
    void SearchCompensableItems(const QString& user, int category);
    bool CheckUserCompensable(const QString& user);
    void LoadLateCharges(const QString& user);
    void ShowTagPictures();
    void setWorking(bool working);
    void showClock();

    // The user's copy as the list showed it: Save writes only the rows whose tag he changed from
    // it, each still as shown.
    void keepShownCopy();

    bool saved_ = true;
    bool awaitingActivation_ = false;
    QString slashedDate_;
    store::StoredLines shownCopy_;
};

}  // namespace adjustments
