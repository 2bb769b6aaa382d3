#pragma once

#include <QApplication>
#include <QDateTime>
#include <QRect>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "CaseRateCaller.h"
#include "ComputationRules.h"
#include "ComputationOpenings.h"
#include "ComputationSave.h"
#include "DoctorGrid.h"
#include "platform/db/ClaimStamp.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "shared/Format.h"

class QCheckBox;
class QCloseEvent;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;

namespace db {
class DbError;
}

namespace computation::doctors {
void holdFeeToActual(ui::EntryGrid& g, int row);
}

// The parts both case-rate computation windows handle the same way: their design state, closing,
// the grids' events, the look-ups and prints they request.
namespace computation::window {

// The masks of the computation windows' amounts: the labels' with thousands separators, the
// grid cells' without.
inline const QString kAmountLabelMask = QStringLiteral("###,###,##0.00");
inline const QString kGridAmountMask = QStringLiteral("#########0.00");

// ---- Design and closing -------------------------------------------------------------------------

using Design = std::vector<std::pair<QWidget*, QRect>>;
// The window's own controls where they were laid out.
Design recordDesign(QWidget* window);
// Every control back where it was laid out; options and boxes cleared, boxes, buttons and frames
// enabled and shown. No handler runs.
void restoreDesign(QWidget* window, const Design& design);

// The window's function keys F1, F2, F3, F4 (in that order) run their buttons while those are
// enabled; the menu, when given, lists them with their names.
void addFunctionKeys(QWidget* window, QMenu* menu,
                     const std::vector<std::pair<QString, QPushButton*>>& buttons);

// "Warning:Patient already consumed the maximum of 45 days in a year for <programme>." with the
// question whether to go on; true when the clerk goes on.
bool daysWarningAccepted(const QString& programme, int days = 45);

// "Are you sure to exit this window?" unless the window may close without asking.
bool exitConfirmed(bool skipPrompt);
// Closes a window the way the close button does; nothing happens when the clerk says No.
void closeAsked(QDialog& window, bool& skipPrompt, bool saved);
// The close box: the same question; a No keeps the window.
bool closeEventAllowed(QCloseEvent* event, bool& skipPrompt);

// What the main window's Automatic Computation does with a computation window: sets its IdNum,
// opens it and shows it modal; answers SavedEntry once it has closed, false when it could not open.
template <class W>
bool runFor(const QString& idNum) {
    W& w = W::instance();
    w.setIdNum(idNum);
    if (!w.Open()) return false;
    ui::showModal(w);
    return w.SavedEntry();
}

// ---- Grids --------------------------------------------------------------------------------------

// Leaving a grid for a control outside it.
void onLeaving(QWidget* context, QWidget* grid, std::function<void()> left);

// After the clerk typed into an amount cell of a category row: the cell shows the amount the
// window reads from it, in the grid's form, so that what the clerk reads is what the computation
// uses ("1,500" shows 1500.00; "12,3", whose comma groups thousands as everywhere, 123.00).
void showTypedAmount(ui::EntryGrid* grid, int lastCategoryRow);

// A doctor's insurer fee typed into the current row of the doctors' grid, under case rates whose
// professional-fee part is `feePart`: held to what the other doctors' fees leave of it, and the
// clerk told what was held (none: no case rate, nothing held).
void holdTypedFeeToCaseRates(ui::EntryGrid* doctors, std::optional<double> feePart);

// The doctors' grid's events, to the window's handlers of the same names.
template <class W>
void connectDoctorGrid(W* w) {
    ui::EntryGrid* g = w->geDoctor;
    QObject::connect(g, &ui::EntryGrid::KeyPressed, w, [w](int& key) { w->geDoctor_KeyPressed(key); });
    QObject::connect(g, &ui::EntryGrid::LookupRequested, w, [w] { w->geDoctor_LookupRequested(); });
    QObject::connect(g, &ui::EntryGrid::CellLeft, w, [w] { w->geDoctor_CellLeft(); });
    QObject::connect(g, &ui::EntryGrid::CellChanged, w, [w] { w->geDoctor_CellChanged(); });
    // A typed fee shows as every amount does ("4500" as 4500.00), before the handlers read it; a
    // cleared one stays empty (an empty actual fee takes the insurer's).
    // A fee typed above what the doctor billed, or an actual fee typed below the fee, holds the fee
    // to the bill, as a share typed above its bill is held to it.
    // Under case rates, a fee typed is held to what the other doctors leave of their fee part.
    QObject::connect(g, &ui::EntryGrid::ValueChanged, w, [g, w] {
        if (!g->TextMatrix(g->Row(), g->Col()).trimmed().isEmpty()) showTypedAmount(g, g->Rows() - 1);
        if (g->Col() == 2 || g->Col() == 3) doctors::holdFeeToActual(*g, g->Row());
        if (g->Col() == 3) holdTypedFeeToCaseRates(g, w->caseRateFeeLimit());
    });
    QObject::connect(g, &ui::EntryGrid::MouseClick, w,
                     [w](int b, int r, int c) { w->geDoctor_MouseClick(b, r, c); });
    // The specialization note shows only while the doctors' grid has the focus.
    onLeaving(w, g, [w] { w->fraDocSpec->setVisible(false); });
}

// A list of the patient's earlier claims in a table: its captions, its rows, column widths in twips.
// The table, and the frame it lies in, widen to show every column; on a screen 1366 pixels wide
// the last column gives up what does not fit.
void fillTable(QTableWidget* table, const db::Recordset& rows, const QStringList& captions,
               const std::vector<int>& widthsTwips);
void fitTableWidth(QTableWidget* table);

// ---- Case rates, RVS and look-ups ---------------------------------------------------------------

// The description panel of a case rate, opened over the window's left edge or closed to the right.
void showDescription(QWidget* panel, QLabel* label, const QString& text, bool show);
// Lays the masks over the insurer cells of the grid's rows 1.. while a first case rate is chosen.
void placeMasks(ui::EntryGrid* grid, const std::vector<QLineEdit*>& masks, bool show);
// The RVS picker: the chosen code and units into the labels; false when nothing was chosen.
// With keepOnCancel a cancelled picker leaves the labels as they were.
// With trimCode the picked code loses its surrounding blanks.
bool pickRvs(QLabel* rvs, const std::function<void(const QString&)>& setRuv, bool keepOnCancel = false,
             bool trimCode = true);
// The claims admitted before 1 April 2009 take their RVS code from the hospital system's search.
bool usesHostRvsSearch(const QString& idNum);
// The hospital system's RVS search: the chosen code and units into the labels; a cancelled search
// leaves them as they were and answers false.
bool searchHostRvs(QLabel* rvs, const std::function<void(const QString&)>& setRuv);
// The RVS code and RUV the database proposes for the claim; false when none.
bool proposeRuv(const QString& idNum, QLabel* rvs, const std::function<void(const QString&)>& setRuv);
// The RVS code and units a claim opens with where they are those of the code its stored first case
// rate was found by: they came with that case rate. Once another case rate or none stands in the
// first slot they give way to what the claim proposes without it (its entered RVS code, or
// nothing), as a claim opened without that case rate shows; picked back, the case rate brings them
// again. Labels the clerk changed since are his and stay.
class CaseRateRuv {
public:
    void reset() { kept_.reset(); }
    // After the database's proposal was shown in the labels.
    void proposed(const QString& idNum, const QLabel* rvs, const QLabel* ruv);
    // After the first slot's case rate changed (or the proposal was shown): the labels follow it.
    void follow(const QString& firstPackage, QLabel* rvs, const QLabel* ruv,
                const std::function<void(const QString&)>& setRuv);

private:
    struct Kept {
        QString package;
        std::pair<QString, QString> with, without;
        bool aside = false;
    };
    std::optional<Kept> kept_;
};
// "Are you sure to delete RUV?": on Yes the RVS, RUV and their amount are emptied.
void askDeleteRuv(QLabel* rvs, QLabel* amount, const std::function<void(const QString&)>& setRuv);

// Recomputes the claim's slashing under supervision. With transmittal the clerk is asked before a
// transmitted claim leaves its batch and told once it has; with logged the action log gets a row.
// `loaded`: the claim as the window has it; a claim another clerk changed since is refused with
// words and nothing is recomputed. True when it was done (the window then closes).
bool recomputeSlashing(const QString& claimNumber, const QString& idNum, bool transmittal, bool logged,
                       db::ClaimStamp& loaded);

// Empties the claim's slashing work tables by the hospital's slashing design when the claim was
// never computed; the third design also keeps the refresh box off. `loaded`: the stamp the window
// just took, which goes on from what this takes away.
void clearSlashingTables(const QString& idNum, QWidget* refreshBox, db::ClaimStamp& loaded);

// Shows the saved computation or computes afresh for a case type, asking when the clerk changes to
// another case type than the saved one after the first change; pending is that first change.
// True when computed afresh.
bool showSavedOrCompute(const QString& letter, const QString& caseName, const QString& savedLetter,
                        bool& pending, const std::function<void()>& showSaved,
                        const std::function<void()>& compute);

// Opens the case-rate look-up for the caller's first (0) or second (1) case rate; answers the ICD or
// RVS code it was found by.
QString lookUpCaseRate(CaseRateCaller* caller, int index, const QString& patientType);

// The manual allocation's request: the case rates, their names and the amount to hand out (the
// lesser of the bill and the case rates, less what room and board already takes).
AllocationRequest allocationRequest(const QString& idNum, const std::array<QString, 2>& packageIds,
                                    const std::array<QString, 2>& descriptions,
                                    const std::array<double, 2>& shares, double roomAndBoardMedicare,
                                    double totalBill);

// The insurer's share taken from the category rows firstRow..4: the insurer and eligible cells
// "0.00", the patient carrying the bill (the TOTAL row's patient cell too).
void clearInsurerShares(ui::EntryGrid* grid, int firstRow);

// The patient's share of the category rows 1..rows: each row's bill less the insurer's share,
// both read whole ("3,000.00" is 3000).
void fillPatientShares(ui::EntryGrid* grid, int rows);
// A saved computation's shares in the category rows 1..: the insurer's and the patient's.
void showSavedShares(ui::EntryGrid* grid, const std::vector<double>& insurer,
                     const std::vector<double>& patient);

// What is eligible of a category row, by row; no value where the row's category was not slashed.
using EligibleOf = std::function<std::optional<double>(int row)>;

// The insurer's share of each category row 1..rows held to what is eligible of it, where the row
// was slashed; the patient carries the rest of the bill. A row not slashed keeps its share.
void holdSharesToEligible(ui::EntryGrid* grid, int rows, const EligibleOf& eligible);

// Before the save of a window that shows saved shares as stored (another clerk's, saved over his
// own slashing; or the clerk's own, saved before his latest slashing): where a share asks more than
// the saving clerk's own slashing leaves eligible of its row, the shares are worked out over his
// slashing as a slashing of his gives them, so that the shares stored and the statement of account
// the save builds from his items are one set of figures. `respread` spreads the case rates again
// over what is eligible (false where no case rate drives the grid); without one each such share is
// held to what is eligible. Shares within it stay as shown. Whether the shares were worked out.
bool holdSharesToSaversSlashing(ui::EntryGrid* grid, int rows, const EligibleOf& eligible,
                                const std::function<bool()>& respread);

// The eligible column after slashing: rows from firstRow of the categories from firstCategory.
void reloadEligible(ui::EntryGrid* grid, const QString& idNum, int firstRow, int firstCategory, int rows);
// What the slashing left eligible of a benefit category ("1" to "4"): the one answer every share
// is held to. No value where the category was not slashed: it has no ceiling. The grid's
// "Actual" column shows it after each slashing, but fee-for-service, a spread and a credit memo
// write other figures there, so it is never read back from the grid as what is eligible.
std::optional<double> eligibleLimit(const QString& idNum, const QString& category);
// The same in the grid's form ("16800.00", like every other amount of the grid); empty where the
// category was not slashed.
QString eligibleAmount(const QString& idNum, const QString& category);

// The computation grid's columns across its whole width: the captions twice as wide as each of
// the amount columns 1..amountColumns, every one of them in view; the columns after them, which
// carry nothing, hidden.
void spreadCategoryColumns(ui::EntryGrid* grid, int amountColumns);
// Its rows, the total row too, all in view: each as high as the grid allows.
void fitCategoryRows(ui::EntryGrid* grid);

// After the clerk typed an insurer share (column 2) of a category row: a share below zero or above
// the row's bill is held to it, and, given eligible, also to what is eligible of the row where it
// was slashed (a share above it would ask the insurer for what the slashing left to the patient).
// Under case rates (caseRateLimit: their hospital part) the rows together ask no more than the case
// rates: the typed share is held to what the other rows leave of them. Whether the patient's share
// follows is the window's to decide (by its generation and the hospital's options).
void typedInsurerShare(ui::EntryGrid* grid, int lastCategoryRow, const EligibleOf& eligible,
                       std::optional<double> caseRateLimit = std::nullopt);
// The patient's share of the category rows (bill less insurer share) after the window rewrote
// insurer shares itself.
void patientShareFollows(ui::EntryGrid* grid, const std::vector<int>& rows);

// The shares saved as they stood before the slashing window. The slashing works the shares out
// again and the patient carries the rest of each bill, but a share shown as saved that the slashing
// leaves as it was keeps the patient's share saved beside it, which need not be the rest of the
// bill where the patient's share does not follow a typed insurer share: a slashing that changes
// nothing of a saved claim (as the save of a reopened claim waits for) stores nothing new.
template <std::size_t Rows>
class SavedSharesStanding {
  public:
    using Sources = std::array<ShareSource, Rows>;

    SavedSharesStanding(const ui::EntryGrid* grid, const Sources& sources) {
        for (std::size_t i = 0; i < Rows; ++i) {
            const int r = static_cast<int>(i) + 1;
            if (sources[i] == ShareSource::Saved) shown_[i] = {{grid->TextMatrix(r, 2), grid->TextMatrix(r, 3)}};
        }
    }
    // After the shares were worked out again over what the slashing left.
    void keepPatientBesideUnchanged(ui::EntryGrid* grid, const Sources& sources) const {
        for (std::size_t i = 0; i < Rows; ++i) {
            const int r = static_cast<int>(i) + 1;
            if (shown_[i] && sources[i] == ShareSource::Saved &&
                std::abs(cellAmount(grid->TextMatrix(r, 2)) - cellAmount((*shown_[i])[0])) < 0.005)
                grid->setTextMatrix(r, 3, (*shown_[i])[1]);
        }
    }

  private:
    std::array<std::optional<std::array<QString, 2>>, Rows> shown_{};
};

// The category rows whose insurer share waits for the rates: cleared by the opening for a billed
// case-rate fee on a claim never computed, or left empty by the rates because nothing of the row
// was eligible yet (the claim not yet slashed), and not worked out since (by the rates, the clerk's
// choice, the saved computation). Such a share is no figure of the claim's yet.
class ClearedShares {
  public:
    void clear(std::initializer_list<int> rows) {
        for (int r : rows) cleared_.insert(r);
    }
    void workedOut(std::initializer_list<int> rows) {
        for (int r : rows) cleared_.erase(r);
    }
    void allWorkedOut() { cleared_.clear(); }
    std::vector<int> rows() const { return {cleared_.begin(), cleared_.end()}; }

  private:
    std::set<int> cleared_;
};
// The cleared rows worked out by `rates` (which works out every category row 1..lastRow, as a
// fresh computation does) while every other row keeps the shares it shows, the patient carrying
// the rest of each bill. So the step that readies such a claim's save stores the shares the rates
// give, as the same claim gives them after any other step that works them out. Returns the rows
// the rates changed.
// A claim whose shares the rates work out from what its slashing leaves eligible, with no slashing
// standing on it: Save waits for the slashing (its shares would be stored as 0.00), and the clerk is
// told so here.
void sayWaitingForSlashing();
// The manual allocation closed with nothing allocated: the shares wait for it.
void sayWaitingForAllocation();

// The rates left a row's share empty for want of anything eligible of it.
bool sharePending(const ChargeRow& row);
std::vector<int> workOutClearedShares(ui::EntryGrid* grid, ClearedShares& cleared, int lastRow,
                                      const std::function<void()>& rates);

// ---- Dates --------------------------------------------------------------------------------------

// A date as the patient labels show it: "03/01/2024 08:00:00 AM" (the date alone at midnight),
// the date written as every list and form of the program writes it.
QString dateText(const QDateTime& value);
// The date of such a text (or of a stored one); invalid when it is none.
QDateTime fromDateText(const QString& text);

// The first of the options that is checked; -1 when none is.
int checkedIndex(std::initializer_list<const QRadioButton*> options);

// A failure of the database, told the clerk as it stands.
void showError(const db::DbError& error);
// The claim's computation could not be loaded: the clerk is told why.
void showOpenFailure(const QString& idNum, const db::DbError& error);
// The credit memo box was clicked: unticked, the credited amounts are dropped (clearCredited) and
// the memo's number is emptied and locked (numberLock disabled: the number's frame, or the number
// box itself where that frame holds the memo box too, so that the clerk can tick it again); ticked
// while the saved computation loads (loading, then reset), nothing more; ticked by the clerk, the
// clerk confirms. True when the memo goes ahead.
bool creditMemoAsked(QCheckBox* chkCM, QLineEdit* txtCM, QWidget* numberLock, bool& loading,
                     const std::function<void()>& clearCredited);
// A doctor's insurer fee a stored credit memo took, as recorded beside it.
struct MemoFee {
    QString code, tag, fee;
};
// What a credit memo that stands took from the window: whether one stands (confirmed in this
// opening, or stored), and what its confirmation locked, given back when the clerk takes it back.
struct CreditMemoTaken {
    bool stands = false;
    bool locked = false;
    bool computeEditable = true;
    bool doctorsEditable = true;
    QStringList doctorsFees;  // the doctors' insurer fees, by row from 1
    // The doctors' fees a memo stored at an earlier opening took (none where it was stored without).
    std::vector<MemoFee> recordedFees;
    // The case rates the doctors' fees it took stood for: those standing when its confirmation
    // took them, or those recorded with a stored memo's fees.
    doctors::CaseRateChoices feesFor;
    QStringList eligible;     // the computation grid's eligible column, by row from 1, where a window moved it
    // The insurer's and the patient's shares of the category rows, by row from 1, as they would
    // stand without the memo: each step taken while it stands works on these, and taking the memo
    // back shows them.
    QStringList uncreditedShares;
    QStringList uncreditedPatient;
};
// The credited grids locked: the doctors' insurer fees emptied, neither grid editable, and the
// memo's number open for typing (numberLock enabled). What it took is kept in `taken`.
void lockForCreditMemo(ui::EntryGrid* compute, ui::EntryGrid* doctors, QWidget* numberLock, QLineEdit* txtCM,
                       CreditMemoTaken& taken);
// The memo taken back: the grids as its confirmation found them (editing, the doctors' insurer
// fees, the eligible column) and nothing left standing in `taken`. A memo stored at an earlier
// opening gives each doctor without a fee the fee recorded with it, held to what he billed.
void giveBackCreditMemo(ui::EntryGrid* compute, ui::EntryGrid* doctors, CreditMemoTaken& taken);
// A stored memo's recorded fees read for the claim (the memo standing in `taken`).
void loadRecordedMemoFees(const QString& idNum, CreditMemoTaken& taken);
// The case rates a stored memo's recorded fees stood for, read once the window's fee state is
// opened (`state`): those recorded with them, or the case rates the window opened with for fees
// recorded without them. Fees that stood for other case rates than the window opened with are
// the fees of before a change: picking those case rates back gives them back (they are kept in
// `state` as the fees of before a change).
void placeRecordedMemoFees(const QString& idNum, CreditMemoTaken& taken, doctors::CaseRateFeeState& state);
// The memo taken back gives back the fees recorded with it only where they stand for the case
// rates the grid's fees stand for (`standing`); fees of other case rates are given back by
// picking those (see placeRecordedMemoFees).
void keepRecordedFeesOf(CreditMemoTaken& taken, const doctors::CaseRateChoices& standing);
// The doctors' fees the memo standing takes, as its save records them beside it: those its
// confirmation in this opening took from doctors whose fee no later step worked out again, or
// those recorded with a memo stored before; none where no memo stands.
std::vector<DoctorFeeRow> creditMemoFeesToSave(const ui::EntryGrid* doctors, const CreditMemoTaken& taken);
// The memo's fees to save and the case rates they stood for, put into the save's choices.
void putCreditMemoFees(const ui::EntryGrid* doctors, const CreditMemoTaken& taken, ComputationChoices& in);
// The insurer's shares of the category rows 1 to lastRow credited back: each 0.00, the patient
// carrying the row's whole bill.
void creditShares(ui::EntryGrid* compute, int lastRow);
// The shares the grid shows of rows 1 to lastRow kept in `taken` as those that would stand without
// the memo (before the grid is credited).
void keepUncredited(ui::EntryGrid* compute, int lastRow, CreditMemoTaken& taken);
// The grid shows the shares kept as those without the memo again; nothing where none are kept.
void showUncredited(ui::EntryGrid* compute, const CreditMemoTaken& taken);
// While it lives, the grid shows the shares beneath a standing memo (`stands`: those kept in
// `taken`, which it credits); at its end, the figures it showed before. So what the memo's amounts
// were worked out over can be read without changing what the window shows.
class UncreditedShown {
  public:
    UncreditedShown(ui::EntryGrid* compute, const CreditMemoTaken& taken, bool stands);
    ~UncreditedShown();
    UncreditedShown(const UncreditedShown&) = delete;
    UncreditedShown& operator=(const UncreditedShown&) = delete;

  private:
    ui::EntryGrid* compute_;
    QStringList shown_;  // the insurer's and the patient's shares of each row shown again, row by row
};

// One step of the clerk in a window that holds a credit memo: while it runs the window works on the
// shares as they would stand without the memo, and credits them again once it ends (the window's
// beginMemoStep and endMemoStep).
template <class W>
class MemoStep {
  public:
    explicit MemoStep(W& w) : w_(w) { w_.beginMemoStep(); }
    ~MemoStep() { w_.endMemoStep(); }
    MemoStep(const MemoStep&) = delete;
    MemoStep& operator=(const MemoStep&) = delete;

  private:
    W& w_;
};

// ---- The shares' sources -----------------------------------------------------------------------

// The insurer shares of the category rows `rows` (from 1; others are passed over) of the grid
// marked as come from `source`, each remembered as it stands with what is eligible of it
// (`eligibleOf`, by row): each later slashing holds that figure, not what an earlier one cut it to.
template <std::size_t Rows, class EligibleOf>
void markShares(ShareSource source, std::initializer_list<int> rows, const ui::EntryGrid* grid, EligibleOf eligibleOf,
                std::array<ShareSource, Rows>& sources, std::array<std::pair<double, double>, Rows>& held) {
    for (int r : rows)
        if (r >= 1 && r <= static_cast<int>(Rows)) {
            sources[static_cast<std::size_t>(r - 1)] = source;
            held[static_cast<std::size_t>(r - 1)] = {cellAmount(grid->TextMatrix(r, 2)), eligibleOf(r).value_or(0)};
        }
}

// ---- What the saved shares were worked out against ---------------------------------------------

// Kept beside the saved computation for each category row: what was eligible of it (else its bill)
// when the window worked its share out. A share worked out over a slashing that has changed since
// its save (an item given back, another clerk's slashing) is worked out again at the next opening
// and each time a step shows the saved computation again, as a return from the slashing window
// works it out, so that the claim never keeps a share cut by a slashing no longer standing. A share
// the clerk chose carries no mark and stays as he chose it (where a slashing held it, a later one
// that leaves more gives back what he chose); so does every share of a computation saved without
// marks. A share that return cannot work out (no rates for the choices standing, a
// row it leaves as it stands) is given back where its save held it to the slashing (the share of
// before the hold, kept beside the mark, held to what is now eligible); else it keeps the mark of
// what it was worked out against, so a later opening or step tries again instead of taking it for
// one worked out over the slashing standing.
template <std::size_t Rows>
class ShareBasis {
  public:
    using EligibleOrBill = std::function<double(int row)>;

    // The marks of the saved computation, by row, as the window opens it, with what each share held
    // to the saving clerk's slashing stood at before the hold.
    void load(const std::array<std::optional<double>, Rows>& saved,
              const std::array<std::optional<double>, Rows>& beforeHold = {}) {
        saved_ = saved;
        beforeHold_ = beforeHold;
        marked_ = std::any_of(saved.begin(), saved.end(), [](const auto& b) { return b.has_value(); });
        worked_ = false;
        unworked_ = {};
    }
    // The marks as stored now, where a step of the clerk's shows the saved computation again after
    // the opening (a save in this opening stored marks of its own); what this opening worked out
    // over a slashing, or could not, stays known.
    void shownAgain(const std::array<std::optional<double>, Rows>& saved,
                    const std::array<std::optional<double>, Rows>& beforeHold = {}) {
        saved_ = saved;
        beforeHold_ = beforeHold;
        marked_ = std::any_of(saved.begin(), saved.end(), [](const auto& b) { return b.has_value(); });
    }
    // What the saved share of `row` stood at before its save held it to the slashing; no value where
    // it was not held. A share the clerk chose (a package's spread, a typed figure) carries no mark
    // but keeps this all the same: given back at a later opening, it comes back as he chose it.
    std::optional<double> beforeHold(int row) const { return beforeHold_[static_cast<std::size_t>(row - 1)]; }
    // A slashing (or the save's hold to the saver's own slashing) worked the shares shown out again.
    void workedOutOverSlashing() { worked_ = true; }
    // The saved share of `row` was to be worked out again over the slashing standing, and the
    // window could not: shown as saved, it keeps its stored mark for the rest of the opening.
    void notWorkedOut(int row) { unworked_[static_cast<std::size_t>(row - 1)] = true; }
    bool notWorkedOutYet(int row) const { return unworked_[static_cast<std::size_t>(row - 1)]; }
    // A row shown again as the opening left it: worked out over the slashing then, or not.
    void asAtOpening(int row, bool notWorkedOut) { unworked_[static_cast<std::size_t>(row - 1)] = notWorkedOut; }

    // The rows shown as saved whose share was worked out over another amount eligible than the
    // opening clerk's slashing leaves now. A row his slashing does not reach (he has none) is shown
    // as saved: nothing of his changed it.
    std::vector<int> changed(const std::array<ShareSource, Rows>& sources,
                             const std::function<std::optional<double>(int row)>& eligibleOf) const {
        std::vector<int> rows;
        for (std::size_t i = 0; i < Rows; ++i) {
            const int r = static_cast<int>(i) + 1;
            if (sources[i] != ShareSource::Saved || !saved_[i]) continue;
            if (const std::optional<double> now = eligibleOf(r); now && std::abs(*now - *saved_[i]) >= 0.005)
                rows.push_back(r);
        }
        return rows;
    }
    // Every row carries a mark: no share of the computation was the clerk's choice.
    bool everyRowMarked() const {
        return std::all_of(saved_.begin(), saved_.end(), [](const auto& b) { return b.has_value(); });
    }
    // The marks a save stores: a share the rates, a case rate or a slashing worked out in this
    // opening is marked with what is eligible now; a share shown as saved keeps its mark; one the
    // clerk chose has none. A computation saved without marks has no typed share known: a slashing
    // in this opening worked its shares out, and they take marks.
    std::array<std::optional<double>, Rows> toSave(const std::array<ShareSource, Rows>& sources,
                                                   const EligibleOrBill& eligibleOrBill) const {
        std::array<std::optional<double>, Rows> out{};
        for (std::size_t i = 0; i < Rows; ++i) {
            const int r = static_cast<int>(i) + 1;
            switch (sources[i]) {
                case ShareSource::Chosen:
                    break;
                case ShareSource::Rates:
                    out[i] = eligibleOrBill(r);
                    break;
                case ShareSource::Saved:
                    out[i] = worked_ && !unworked_[i] && (saved_[i] || !marked_)
                                 ? std::optional<double>(eligibleOrBill(r))
                                 : saved_[i];
                    break;
            }
        }
        return out;
    }

  private:
    std::array<std::optional<double>, Rows> saved_{};
    std::array<std::optional<double>, Rows> beforeHold_{};
    bool marked_ = false;
    bool worked_ = false;
    std::array<bool, Rows> unworked_{};
};

// What the save keeps beside each share (`marks`, the marks as the save stores them): for a row
// whose share a slashing of the saving clerk's held to what it left eligible, the share it stood at
// before the hold, so that an item given back or billed at a later opening gives it back, held to
// what is then eligible. A share the clerk chose (a package's spread, a typed figure) has no mark
// and keeps this too: without it the share saved cut would stand at the later opening as if he had
// chosen the cut figure. A row shown as saved or chosen stood at its held share (`held`, the
// window's held shares); a row the rates worked out stood at what they set it (`ratesGave`, by row):
// shown as saved at the next opening, it is no longer theirs to work out again, so without this a
// share of theirs the save cut would stay cut. A row his slashing does not reach (he has none) and
// shown as saved keeps what was kept with it (`basis`): nothing of his changed it. No value for a
// row not held.
template <std::size_t Rows>
std::array<std::optional<double>, Rows> sharesBeforeHold(const ui::EntryGrid* grid,
                                                         const std::array<std::optional<double>, Rows>& marks,
                                                         const ShareBasis<Rows>& basis,
                                                         const std::array<ShareSource, Rows>& sources,
                                                         const std::array<std::pair<double, double>, Rows>& held,
                                                         const std::array<double, Rows>& ratesGave,
                                                         const std::function<std::optional<double>(int row)>& eligibleOf) {
    std::array<std::optional<double>, Rows> out{};
    for (std::size_t i = 0; i < Rows; ++i) {
        const int r = static_cast<int>(i) + 1;
        // A share the rates worked out always carries its mark.
        if (!marks[i] && sources[i] == ShareSource::Rates) continue;
        const std::optional<double> eligible = eligibleOf(r);
        if (!eligible) {
            if (sources[i] == ShareSource::Saved) out[i] = basis.beforeHold(r);
            continue;
        }
        const double share = cellAmount(grid->TextMatrix(r, 2));
        const double before = sources[i] == ShareSource::Rates ? ratesGave[i] : held[i].first;
        if (std::abs(share - std::max(*eligible, 0.0)) < 0.005 && before > share + 0.005) out[i] = before;
    }
    return out;
}

// After a slashing that works the rows `rows` out from nothing (no rates for them): a share shown
// as saved or chosen that an earlier slashing held below what it stood at (`held`, the window's
// held shares), or one the rates gave that it held below what they set (`ratesGave`, by row), is
// given back, held to what is now eligible, the patient carrying the rest; a share the slashing
// does not reach stays. So an item cut and given back in one opening leaves the share as it stood.
template <std::size_t Rows>
void giveBackHeldShares(ui::EntryGrid* grid, const std::vector<int>& rows, const std::array<ShareSource, Rows>& sources,
                        const std::array<std::pair<double, double>, Rows>& held,
                        const std::array<double, Rows>& ratesGave, const EligibleOf& eligibleOf) {
    for (int r : rows) {
        if (r < 1 || r > static_cast<int>(Rows)) continue;
        const auto i = static_cast<std::size_t>(r - 1);
        const std::optional<double> eligible = eligibleOf(r);
        if (!eligible) continue;
        const double shown = cellAmount(grid->TextMatrix(r, 2));
        const double before = sources[i] == ShareSource::Rates ? ratesGave[i] : held[i].first;
        const double given = std::min(before, std::max(*eligible, 0.0));
        if (given <= shown + 0.005) continue;
        grid->setTextMatrix(r, 2, shared::formatNumber(given, kGridAmountMask));
        patientShareFollows(grid, {r});
    }
}

// At the end of an opening, and wherever a later step shows the saved computation again (a member
// type, a day, a case type, a case rate taken off): the category rows 1..Rows whose saved share was
// worked out over a slashing that has changed since its save (an item given back, another clerk's
// slashing) are worked out again by `refresh`, the window's own return from the slashing window, so
// that what the window shows and what a save stores agree with the slashing standing, however the
// saved computation came to be shown. Shares the clerk chose, and those of a computation saved
// without marks, stay as stored; so do the rows whose slashing did not change, but where a case
// rate's or package's spread lies over every row (`whole`): that is worked out again whole, and
// only where no row was chosen. Whether any was.
template <std::size_t Rows>
bool workOutOverChangedSlashing(ui::EntryGrid* grid, ShareBasis<Rows>& basis, std::array<ShareSource, Rows>& sources,
                                std::array<std::pair<double, double>, Rows>& held, const EligibleOf& eligibleOf,
                                bool whole, const std::function<void()>& refresh) {
    // A saved share its save held to the slashing is remembered at what it stood at before the hold,
    // as a hold in this opening leaves it: a later slashing that leaves more gives it back.
    for (std::size_t i = 0; i < Rows; ++i) {
        const int r = static_cast<int>(i) + 1;
        if (sources[i] != ShareSource::Saved) continue;
        if (const std::optional<double> before = basis.beforeHold(r); before && *before > held[i].first + 0.005)
            held[i].first = *before;
    }
    const std::vector<int> changed = basis.changed(sources, eligibleOf);
    if (changed.empty() || (whole && !basis.everyRowMarked())) return false;
    std::array<std::pair<QString, QString>, Rows> kept;
    for (std::size_t i = 0; i < Rows; ++i) {
        const int r = static_cast<int>(i) + 1;
        kept[i] = {grid->TextMatrix(r, 2), grid->TextMatrix(r, 3)};
    }
    // A row worked out again is the rates' (or the case rate's) again, as a fresh computation's.
    if (!whole)
        for (int r : changed) sources[static_cast<std::size_t>(r - 1)] = ShareSource::Rates;
    refresh();
    basis.workedOutOverSlashing();
    for (std::size_t i = 0; i < Rows && !whole; ++i) {
        const int r = static_cast<int>(i) + 1;
        if (std::find(changed.begin(), changed.end(), r) == changed.end()) {
            grid->setTextMatrix(r, 2, kept[i].first);
            grid->setTextMatrix(r, 3, kept[i].second);
            continue;
        }
        const std::optional<double> before = basis.beforeHold(r);
        const double eligible = std::max(eligibleOf(r).value_or(0), 0.0);
        const double shown = cellAmount(grid->TextMatrix(r, 2));
        // A row the return left as it stood, held by its save to the slashing, gives back the share
        // of before the hold, held to what is eligible now, as a slashing of this opening gives it
        // back; the patient carries the rest.
        if (std::abs(shown - cellAmount(kept[i].first)) < 0.005 && before && *before > shown + 0.005) {
            const double given = std::min(*before, eligible);
            if (std::abs(given - shown) >= 0.005) {
                grid->setTextMatrix(r, 2, shared::formatNumber(given, kGridAmountMask));
                patientShareFollows(grid, {r});
            }
            sources[i] = ShareSource::Saved;
            held[i] = {*before, eligible};
            continue;
        }
        // Any other row the return left as it stood was not worked out: it stays the saved share,
        // with the mark of what it was worked out against.
        if (std::abs(shown - cellAmount(kept[i].first)) < 0.005) {
            sources[i] = ShareSource::Saved;
            basis.notWorkedOut(r);
            continue;
        }
        // Worked out to the share of before the hold, held to what is eligible now (the return gave
        // it back): it is the saved share given back, and stays the one a later slashing holds.
        if (before && std::abs(shown - std::min(*before, eligible)) < 0.005) {
            sources[i] = ShareSource::Saved;
            held[i] = {*before, eligible};
            continue;
        }
        held[i] = {shown, eligibleOf(r).value_or(0)};
    }
    return true;
}

// What the opening's work over a changed slashing gave the rows it worked out again (every row,
// where a spread over every row was worked out whole): the figures, where they came from, and
// what stood under them, so that a later step showing the saved computation again shows the
// computation as the opening corrected it.
template <std::size_t Rows>
struct WorkedOutAtOpening {
    struct Row {
        bool kept = false;
        QString insurer, patient;
        ShareSource source = ShareSource::Saved;
        std::pair<double, double> held{};
        std::optional<double> eligible, mark;
        bool notWorkedOut = false;
    };
    bool whole = false;
    std::array<Row, Rows> rows{};
};

// The same work at the opening's end (`opening`) and at each later step showing the saved
// computation again, with `marks` the marks stored now. At the opening it is done and what it gave
// is kept in `atOpening`. Shown again, a row the opening worked out again (or could not) shows
// what the opening gave it: the saved computation stands as the opening corrected it for the
// slashing changed since its save, not worked out afresh under the choices the clerk has made
// since, which show the saved computation, not a fresh one. A row is worked out again only where
// the slashing changed again in this opening, or a save of this opening stored other marks, as a
// return from the slashing window would work it out.
template <std::size_t Rows>
bool workOutOverChangedSlashing(ui::EntryGrid* grid, ShareBasis<Rows>& basis, std::array<ShareSource, Rows>& sources,
                                std::array<std::pair<double, double>, Rows>& held, const EligibleOf& eligibleOf,
                                bool whole, const std::function<void()>& refresh, WorkedOutAtOpening<Rows>& atOpening,
                                bool opening, const std::array<std::optional<double>, Rows>& marks) {
    const auto same = [](const std::optional<double>& a, const std::optional<double>& b) {
        return a.has_value() == b.has_value() && (!a || std::abs(*a - *b) < 0.005);
    };
    const auto standsAsAtOpening = [&](std::size_t i) {
        const auto& row = atOpening.rows[i];
        return row.kept && same(row.mark, marks[i]) && same(row.eligible, eligibleOf(static_cast<int>(i) + 1));
    };
    const std::vector<int> changed = basis.changed(sources, eligibleOf);
    std::vector<int> asAtOpening;
    if (opening) {
        atOpening = {};
    } else if (atOpening.whole == whole) {
        if (whole) {
            bool all = true;
            for (std::size_t i = 0; i < Rows; ++i) all = all && standsAsAtOpening(i);
            if (all)
                for (std::size_t i = 0; i < Rows; ++i) asAtOpening.push_back(static_cast<int>(i) + 1);
        } else {
            for (int r : changed)
                if (standsAsAtOpening(static_cast<std::size_t>(r - 1))) asAtOpening.push_back(r);
        }
    }
    // Where every changed row stands as the opening left it, nothing is worked out afresh.
    const bool none = !asAtOpening.empty() && std::all_of(changed.begin(), changed.end(), [&](int r) {
        return std::find(asAtOpening.begin(), asAtOpening.end(), r) != asAtOpening.end();
    });
    if (!workOutOverChangedSlashing(grid, basis, sources, held, eligibleOf, whole,
                                    none ? std::function<void()>([] {}) : refresh))
        return false;
    if (opening) {
        atOpening.whole = whole;
        for (std::size_t i = 0; i < Rows; ++i) {
            const int r = static_cast<int>(i) + 1;
            if (!whole && std::find(changed.begin(), changed.end(), r) == changed.end()) continue;
            atOpening.rows[i] = {true,    grid->TextMatrix(r, 2), grid->TextMatrix(r, 3), sources[i], held[i],
                                 eligibleOf(r), marks[i], basis.notWorkedOutYet(r)};
        }
        return true;
    }
    for (int r : asAtOpening) {
        const auto i = static_cast<std::size_t>(r - 1);
        const auto& row = atOpening.rows[i];
        grid->setTextMatrix(r, 2, row.insurer);
        grid->setTextMatrix(r, 3, row.patient);
        sources[i] = row.source;
        held[i] = row.held;
        basis.asAtOpening(r, row.notWorkedOut);
    }
    return true;
}

// ---- The member type ---------------------------------------------------------------------------

// A member type without rates works nothing out: its shares are those a window opened under it
// shows (the saved computation, held to what is eligible, or none). What stood under the type the
// clerk leaves is kept, so that the type taken back at once, nothing else changed, shows it again
// where that type has no rates to work it out (what the other type showed is not its own). Whether
// a type has rates hangs on the case type too: one that had rates when the clerk left it may have
// none when he takes it back, so what stood is kept for every type left. Rows: the window's
// category rows.
template <std::size_t Rows>
struct SharesOfTypeLeft {
    int type = -1;
    QStringList grid;
    std::array<ShareSource, Rows> sources{};
    std::array<std::pair<double, double>, Rows> held{};
    CreditMemoTaken memo;
    QStringList left;  // the window as the type chosen after it left it
};

// The member type a computation window shows (its list's index; -1 before the first is shown), and
// what stood under the type shown before it.
template <std::size_t Rows>
struct MemberTypeShown {
    int type = -1;
    std::optional<SharesOfTypeLeft<Rows>> typeLeft;
};

// The clerk chose a member type in computation window W (its cmbType_Click), `rated` where it has
// rates: its rates work the shares out again as one step under a standing memo (ApplyCaseType),
// unless, the window open, the shares are not the rates' (`outsideTheRates`). `choices` gives the
// grid's figures and the choices they stand on; `sources`, `held` and `memo` are the window's share
// sources, held shares and what a credit memo took, kept and given back with a type without rates.
template <class W, std::size_t Rows, class OutsideTheRates, class Choices>
void memberTypeChosen(W& w, MemberTypeShown<Rows>& shown, bool rated, bool opening,
                      OutsideTheRates outsideTheRates, Choices choices, std::array<ShareSource, Rows>& sources,
                      std::array<std::pair<double, double>, Rows>& held, CreditMemoTaken& memo) {
    const int type = w.cmbType->currentIndex(), was = shown.type;
    shown.type = type;
    const auto kept = std::exchange(shown.typeLeft, std::nullopt);
    if (!opening && outsideTheRates()) return;
    std::optional<SharesOfTypeLeft<Rows>> leaving;
    if (!opening && was >= 0 && was != type) leaving = SharesOfTypeLeft<Rows>{was, choices(), sources, held, memo, {}};
    const bool back = !opening && kept && !rated && kept->type == type && kept->left == choices();
    {
        const MemoStep step(w);
        // A type without rates works nothing out, and what the type before worked out is not its
        // own: it shows what a window opened under it shows.
        if (!opening && !rated)
            w.showSharesWithoutRates();
        else
            w.ApplyCaseType(false);
    }
    if (back) {
        for (int r = 1, i = 0; r < w.geCompute->Rows(); ++r)
            for (int c = 1; c <= 4; ++c) w.geCompute->setTextMatrix(r, c, kept->grid[i++]);
        sources = kept->sources;
        held = kept->held;
        memo = kept->memo;
    }
    if (leaving) {
        leaving->left = choices();
        shown.typeLeft = std::move(leaving);
    }
}

// What came of the manual allocation: whether the window opened, whether the claim's allocated
// total is other than before it (only then is there anything to spread over the grid), and the
// most the allocation may give the charge rows (the amount the window was asked to allocate).
struct ManualAllocationOutcome {
    bool opened = false;
    bool changed = false;
    // The allocation closed but what it stores could not be read (its file held past the wait):
    // the window cannot tell what its shares stand on.
    bool unread = false;
    double allocatable = 0;
    // What the allocation gives the charge rows as it closed (its rows beside room and board): none
    // of them above 0.00, it allocated nothing.
    double allocated = 0;
};

// The manual allocation of the claim's case rates (an endorsed claim is refused with a message).
ManualAllocationOutcome runManualAllocation(const QString& claimNumber, const QString& idNum,
                                            const std::array<QComboBox*, 2>& packageIds,
                                            const std::array<QLabel*, 2>& descriptions,
                                            const std::array<QComboBox*, 2>& amounts,
                                            double roomAndBoardMedicare, double totalBill);

// ---- Prints -------------------------------------------------------------------------------------

// Parts III and IV (or their tentative form) of the claim, with its totals and the patient's room.
void requestPart34(const QString& idNum, const QString& patientName, int code, std::optional<int> reportType,
                   const QString& hospNum, const QString& room);

// The charges statement (report 1) of the rows prepare() writes for the user.
void printCharges(const QString& idNum, const std::function<void(const QString& user)>& prepare);
// The insurer-covered items (report 66).
void printMedicareItems(const QString& idNum, const QString& patientName);

}  // namespace computation::window
