#pragma once

#include <QString>

#include "SlashingDialog.h"
#include "SlashingReach.h"
#include "compensable_store.h"

class QPushButton;

namespace adjustments {

// "Slashing of Items", the second design: the clerk tags a claim's billed drugs and other
// services as compensable or not. The claim has one copy of its items, whoever tags them; every
// tag rebuilds the compensable items and the charge summary, and the insurer's and patient's
// shares of the Drugs and Xray/Lab/Others rows follow in the computation window that opened it.
// Close totals that window's charge grid. Opened by the billing ("BILLING", from a computation
// window) or by the pharmacy ("PHARMA", which writes nothing back).
class frmSlashingNew : public SlashingDialog {
    Q_OBJECT
  public:
    explicit frmSlashingNew(QWidget* parent = nullptr);
    static frmSlashingNew& instance();

    // Request properties; they keep their values from one opening to the next.
    QString Department() const { return department_; }
    void setDepartment(const QString& v) { department_ = v; }
    bool Refreshed() const { return refreshed_; }
    void setRefreshed(bool v) { refreshed_ = v; }

    void Form_Load() override;

    bool CheckCompensable();
    bool CheckDumpCharges();
    void AutoComputation();
    void ShowPrint();

    // Handlers.
    void cmdActivate_Click() override;
    void cmbSearch_Click();
    void cmdUpdate_Click();
    void cmdPrint_Click();
    void cmdExit_Click();

    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;

  protected:
    // A row with neither code nor revenue centre is no item. A tag is stored at once, over the
    // line's rows as the list showed them; the insurer's share of the row's category follows in
    // the opening window. A cut row shows light green.
    bool rowTaggable(int row) const override;
    bool storeTag(int row, bool cut) override;
    void tagShown(int row) override;
    void paintTag(int row, bool cut) override;

  private:
    void buildUi();
    bool inPatient() const { return patientType_ == QLatin1String("INPATIENT"); }
    void LoadCompensableItems();
    void ReloadCompensableItems();
    void FormatItemGrid();
    void ShowTagPictures();
    void HideOtherDepartmentRows();
    // The list as stored, its tags and totals.
    void showLoadedItems();
    // The list of the claim's copy again, its tags, totals and the buttons of the department.
    void showReloadedItems();
    void LoadCategoryPHICAmount(const QString& position);

    QString department_;
    bool refreshed_ = false;
    // The user answered No to viewing the items another user posted: the claim's one copy holds
    // them, and he never saw them, so his window changes none of them. The pharmacy still slashes
    // its own department's lines, leaving every other stored tag as it is.
    // What the user may change of the claim's slashing, as the rule gave it at activation.
    SlashingReach reach_ = SlashingReach::Everything;
    bool pharmacy() const { return department_ == QLatin1String("PHARMA"); }
    // Whether the hospital keeps one copy of a claim's items (this window's own design). Where
    // each user keeps his own (the pharmacy's entry at a hospital of another design), this window
    // inserts, tags and rebuilds the signed-in user's rows alone.
    bool oneCopy() const;
    // The copy's rows as the list showed them: a tag writes a line only while its rows are so.
    void keepShownLines();
    store::StoredLines shownLines_;
};

}  // namespace adjustments
