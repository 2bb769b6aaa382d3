#pragma once

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QString>
#include <functional>

#include "SlashingReach.h"
#include "compensable_store.h"
#include "platform/db/ClaimStamp.h"

class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace adjustments {

class ComputationOpener;
class ItemGrid;

// The pointer shows the hourglass while a long step runs.
struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

// The user signed in.
QString employeeCode();

// What the slashing windows have in common: the claim they were opened for, the computation
// window to write back into, the item list with its totals, the progress bar and the status bar,
// and the steps every one of them takes alike. Each window lays out and loads itself.
class SlashingDialog : public QDialog {
    Q_OBJECT
  public:
    QString IdNum() const { return idNum_; }
    void setIdNum(const QString& v) { idNum_ = v; }
    QString PatientType() const { return patientType_; }
    void setPatientType(const QString& v) { patientType_ = v; }
    QString CaseType() const { return caseType_; }
    void setCaseType(const QString& v) { caseType_ = v; }
    QString MedType() const { return medType_; }
    void setMedType(const QString& v) { medType_ = v; }
    bool NewCircularPatient() const { return newCircular_; }
    void setNewCircularPatient(bool v) { newCircular_ = v; }
    // The computation window to write back into; none when opened from elsewhere.
    void setOpener(ComputationOpener* opener) { opener_ = opener; }
    // Where a window that opens this one on a claim without being a computation window (the
    // pharmacy's entry) hands its stamp (db::ClaimStampHanded): this window's own writes move it on.
    db::ClaimStamp*& handedStamp() { return handedStamp_; }

    // Loads and shows the window modal.
    int Show();
    virtual void Form_Load() = 0;
    // True when the claim's computation is stored; its user is kept as the posting user.
    bool CheckMedActual();
    // True when this showing only looked at another user's items.
    bool ViewingOnly() const { return viewingOnly_; }

    QGroupBox* fraCompensable = nullptr;
    ItemGrid* grdCompensable = nullptr;
    QLabel* imgCheck = nullptr;
    QLabel* imgCross = nullptr;
    QLabel* lblTOTAL = nullptr;
    QLabel* lblTotal1 = nullptr;
    QPushButton* cmdActivate = nullptr;
    // The frame around ACTIVATE and the search list, in the designs that have them (else none).
    QGroupBox* fraActivate = nullptr;
    QComboBox* cmbSearch = nullptr;
    QProgressBar* pb1 = nullptr;
    QStatusBar* sbSlashing = nullptr;
    QLabel* panel(int index) const;

    // A double click or Space on a row: the tag turns, a row showing "0" (compensable) becoming
    // "1" (cut) and any other "0". Refused while only looking, on no item row, on a row the design
    // does not tag (rowTaggable) and on a row that can only be looked at; the design stores the tag
    // (storeTag) before the row shows it, then the totals follow.
    void grdCompensable_Tag();

  protected:
    explicit SlashingDialog(QWidget* parent);

    // The posting user's items while only looking, the clerk's own otherwise.
    QString workingUser() const;

    // Construction of the common parts; each sets the members it makes.
    // The frame with "Click Activate to proceed" and ACTIVATE (fraActivate), the button pushed
    // right or not.
    QGroupBox* makeActivateFrame(bool pushButtonRight);
    QPushButton* makeActivateButton(QWidget* parent);
    // The item list group, its list above the legend.
    QGroupBox* makeItemListFrame();
    // The search choices PHARMACY, OTHERS, OR, ALL (cmbSearch).
    QComboBox* makeSearchCombo();
    // A caption and its amount label on one row of the totals.
    QLabel* addTotal(QGridLayout* grid, int row, int column, const QString& caption, const QString& name);
    // The bottom row: the progress bar, a stretch, then the buttons added to it.
    QHBoxLayout* makeProgressRow();
    QPushButton* addRowButton(QHBoxLayout* row, const QString& caption, const QString& name);
    QStatusBar* makeStatusBar(int panels = 3);
    // The double click on a row and ACTIVATE.
    void connectCommon();
    virtual void cmdActivate_Click() = 0;

    virtual bool rowTaggable(int row) const;
    // Stores the row's new tag; false (nothing stored, the clerk told) when it may not or failed.
    virtual bool storeTag(int row, bool cut) = 0;
    // What the design does once the row shows its new tag, before the totals are summed.
    virtual void tagShown(int row);
    // The row's tag picture; a design may paint more of the row.
    virtual void paintTag(int row, bool cut);
    // The row's flag text and picture for its tag.
    void showTag(int row, bool cut);
    // Every row's tag picture: a cross on a row cut in a stored copy (`copy`), a check mark on any
    // other.
    void showTagPictures(bool copy);
    // The list's totals as the design sums them.
    virtual void ComputeTotals();

    // Every opening starts with zero totals, no posting user and the "Saving Mode..." of the
    // clerk signed in (his initials in the second panel).
    void startOpening();
    // The opening only looks at the posting user's items.
    void enterViewingMode();
    // How the opening works the claim: saving a new slashing (nothing posted, or the clerk declined
    // to look at another user's posted items), editing his own posted one, or only looking at
    // another user's. The status bar says which.
    enum class Opening { Saving, Editing, Viewing };
    Opening openingMode();

    // Before activation: "Click Activate to proceed", the item frame and search list closed.
    void awaitActivation();
    // After activation (or for a look): ACTIVATE and its frame gone, the item frame and search
    // list open, the progress bar hidden.
    void openForWork();
    // The search list's group of the working user's items.
    db::Recordset searchedItems() const;
    // What Close writes back into the opening computation window: after a look, its Save, print
    // and Distribute buttons disabled; otherwise its "TOTAL:" row and its refresh box cleared.
    void writeBackOnClose();

    // Both totals of the list, the non-compensable and the compensable.
    void showTotals(bool onlyCodedOrRA = false);
    // The progress bar counts the listed items.
    void setProgressRange();
    // Moves the progress bar as rows are stored.
    std::function<void(int)> progressStep();
    // Runs one writing step in a transaction that first refuses a claim another clerk changed or
    // removed since the window opened, or one closed to adjustments (endorsed): the step stores
    // nothing then, and the refusal is thrown (db::ClaimChangedError, SlashingRefused) to the
    // step's handler like any failure.
    void writeUnchanged(const std::function<void()>& write);
    // writeUnchanged under the hourglass (`busy`), a failure or refusal told to the clerk: false
    // when nothing was stored.
    bool writeStep(const std::function<void()>& write, bool busy = true);
    // ACTIVATE's write: the rows inserted through `procedure` and the rebuild, with `alsoInside` in
    // the same transaction; false (the clerk told, nothing stored) when refused or failed.
    bool storeActivation(const QString& procedure, const std::vector<store::ItemRow>& rows,
                         store::Rebuild rebuild, bool keepStored = false,
                         const std::function<void()>& alsoInside = {});

    // Says no to a tag while only looking at another user's items; true when refused.
    bool refuseTagWhileViewing() const;
    // What the clerk may change of the claim's slashing before his activation: the one rule over
    // the claim as stored now. Where it is nothing (another user's posted slashing he declined to
    // view, a claim closed to adjustments), or the claim cannot be read, he is told so here and
    // nothing is stored.
    SlashingReach reachOrRefuse(bool pharmacy);
    // Before "Update Charges" opens the over-medication window, whose save stores the allowances
    // at once: refused (the clerk told, nothing stored) where the window's next step would be, so
    // that no allowance is stored under a refusal that says nothing was saved. `ownCopy`: the
    // allowances go to the clerk's own copy, which must still be his to change.
    bool updateChargesRefused(bool ownCopy);
    // Says no to a tag of a row that can only be looked at; true when refused.
    bool refuseViewOnlyRow(int row) const;

    QString idNum_, patientType_, caseType_, medType_;
    bool newCircular_ = false;
    ComputationOpener* opener_ = nullptr;
    db::ClaimStamp* handedStamp_ = nullptr;
    QString postingUser_;
    bool viewingOnly_ = false;
    // The claim as the window opened on it. Its item rows are the clerk's own work rows, outside
    // the stamp: a step that writes them leaves the stamp (and the computation window's) holding.
    db::ClaimStamp loadedStamp_;
};

// The search list, Update Charges and Close of a window that has them, to its handlers of the
// same names.
template <class W>
void connectSearchUpdateClose(W* w) {
    QObject::connect(w->cmbSearch, &QComboBox::activated, w, [w](int) { w->cmbSearch_Click(); });
    QObject::connect(w->cmdUpdate, &QPushButton::clicked, w, [w] { w->cmdUpdate_Click(); });
    QObject::connect(w->cmdExit, &QPushButton::clicked, w, [w] { w->cmdExit_Click(); });
}

}  // namespace adjustments
