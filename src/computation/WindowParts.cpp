/*
 * Carries out the steps the computation windows have in common, on the controls, grids and
 * callbacks a window hands in. In the compute grid row 0 is the heading, and columns 1 to 4 hold
 * the charge, the insurer's share, the patient's share and the eligible amount; in the doctors'
 * grid column 0 holds the code, 3 the fee and 4 the tag. Typed, saved and freshly worked out
 * shares pass through the holding functions, which lower column 2 and let column 3 follow. A
 * credit memo keeps what it displaced in a CreditMemoTaken, filled when the grids are locked or a
 * stored memo is loaded, and emptied when the memo is given back. Writes that could cross another
 * clerk's go through the claim's stamp taken at loading.
 */
#include "WindowParts.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

#include "ComputationOpenings.h"
#include "ComputationRules.h"
#include "ComputationSave.h"
#include "TwipsLayout.h"
#include "adjustments/SlashingReach.h"
#include "computation_store.h"
#include "frmLookUp.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "reportviewer/frmView.h"
#include "shared/ActionLog.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/ErrorBox.h"
#include "shared/ClaimLookups.h"
#include "shared/Format.h"
#include "shared/HospitalComponents.h"
#include "shared/LeadingNumber.h"
#include "shared/Money.h"

namespace computation::window {

// Only the window's direct children are recorded, since a frame carries its own contents along
// when it moves. The pointers are not owned: the record holds good only while those controls live.
Design recordDesign(QWidget* window) {
    Design design;
    for (QWidget* w : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        design.push_back({w, w->geometry()});
    return design;
}

// Brings a window used before back to its empty state: places from the record, then choices,
// buttons, frames and grids. The controls are searched at every depth here, unlike in
// recordDesign. Everything comes back enabled and visible, so a window's own hiding and locking
// has to be done after this call.
void restoreDesign(QWidget* window, const Design& design) {
    for (const auto& [w, rect] : design) w->setGeometry(rect);
    for (QRadioButton* o : window->findChildren<QRadioButton*>()) {
        // An exclusive button that is checked cannot be unchecked by setChecked(false), so the
        // exclusiveness is lifted for that one call. The blocked signals keep the toggled handlers
        // from computing over a half-emptied window.
        const QSignalBlocker quiet(o);
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    for (QCheckBox* b : window->findChildren<QCheckBox*>()) {
        const QSignalBlocker quiet(b);
        b->setChecked(false);
        b->setEnabled(true);
        b->setVisible(true);
    }
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        b->setEnabled(true);
        b->setVisible(true);
    }
    for (QGroupBox* g : window->findChildren<QGroupBox*>()) {
        g->setEnabled(true);
        g->setVisible(true);
    }
    for (ui::EntryGrid* g : window->findChildren<ui::EntryGrid*>()) {
        g->Clear();
        g->setAllowEdit(true);
    }
    for (QTableWidget* t : window->findChildren<QTableWidget*>()) {
        // clear() takes the items and headings but leaves the rows standing, so these are removed
        // separately. The column count stays until fillTable sets it.
        t->clear();
        t->setRowCount(0);
    }
}

// Gives the buttons F1, F2, F3 and so on by their order in the list, so moving an entry changes
// the keys of those after it. A null menu leaves the keys working without menu entries.
void addFunctionKeys(QWidget* window, QMenu* menu,
                     const std::vector<std::pair<QString, QPushButton*>>& buttons) {
    int key = Qt::Key_F1;
    for (const auto& [name, target] : buttons) {
        auto* a = menu ? menu->addAction(name) : new QAction(name, window);
        a->setShortcut(QKeySequence(key++));
        a->setShortcutContext(Qt::WindowShortcut);
        // The button's pointer is copied into the handler, which runs long after the loop's
        // variables are gone. A disabled button ignores its key as it would the mouse, so the
        // window's command states hold for both.
        QObject::connect(a, &QAction::triggered, window, [target = target] {
            if (target->isEnabled()) target->click();
        });
        window->addAction(a);
    }
}

// Any answer but No goes on, whereas exitConfirmed asks for an outright Yes.
bool daysWarningAccepted(const QString& programme, int days) {
    return ui::msgBox(
               QStringLiteral("Warning:Patient already consumed the maximum of %1 days in a year for %2.\n"
                              "Do you wish to continue?")
                   .arg(days)
                   .arg(programme),
               ui::Buttons::YesNo, QStringLiteral("Warning"), ui::Icon::Information) != ui::Answer::No;
}

bool exitConfirmed(bool skipPrompt) {
    return skipPrompt || ui::msgBox(QStringLiteral("Are you sure to exit this window?"), ui::Buttons::YesNo,
                                    {}, ui::Icon::Question) == ui::Answer::Yes;
}

// The flag is raised before done(), so that a close event reaching closeEventAllowed afterwards
// does not put the question a second time. The dialog's result tells its opener whether anything
// was saved.
void closeAsked(QDialog& window, bool& skipPrompt, bool saved) {
    if (!exitConfirmed(skipPrompt)) return;
    skipPrompt = true;
    window.done(saved ? QDialog::Accepted : QDialog::Rejected);
}

// The counterpart of closeAsked for the window's own close box. Ignoring the event is what keeps
// the window open; the return value tells the caller whether it may go on with its own closing
// work.
bool closeEventAllowed(QCloseEvent* event, bool& skipPrompt) {
    if (!exitConfirmed(skipPrompt)) {
        event->ignore();
        return false;
    }
    skipPrompt = true;
    return true;
}

// Calls left when the focus passes from the grid, or a control inside it, to something outside.
// Moving between the grid and its cell editor is therefore no leaving, while losing the focus to
// no widget at all is one. The connection ends with context, so the grid has to live as long as
// context does.
void onLeaving(QWidget* context, QWidget* grid, std::function<void()> left) {
    QObject::connect(qApp, &QApplication::focusChanged, context,
                     [grid, left = std::move(left)](QWidget* from, QWidget* to) {
                         auto inside = [grid](QWidget* w) {
                             return w && (w == grid || grid->isAncestorOf(w));
                         };
                         if (inside(from) && !inside(to)) left();
                     });
}

// The captions decide how many columns are shown: further columns of the recordset are left out,
// and a caption beyond the recordset's columns stands over empty cells. The table owns the items
// it is given.
void fillTable(QTableWidget* table, const db::Recordset& rows, const QStringList& captions,
               const std::vector<int>& widthsTwips) {
    const int columns = static_cast<int>(captions.size());
    table->setColumnCount(columns);
    table->setHorizontalHeaderLabels(captions);
    table->setRowCount(rows.recordCount());
    for (int r = 0; r < rows.recordCount(); ++r)
        for (int c = 0; c < columns && c < rows.columnCount(); ++c)
            table->setItem(r, c, new QTableWidgetItem(rows.at(r, c).toText()));
    // Widths come in twips and are shown at 12 to the pixel, so 1200 gives 100 pixels; a column
    // without a width given keeps the one it has.
    for (int c = 0; c < columns && c < static_cast<int>(widthsTwips.size()); ++c)
        table->setColumnWidth(c, layout::px(widthsTwips[static_cast<std::size_t>(c)]));
    fitTableWidth(table);
}

// Widens or narrows the table to its columns, and the frame around it, without passing the right
// edge of a 1366-pixel screen. The table must lie in a frame that lies in the window, or nothing
// is done. The table's left offset in the frame serves as the margin on both sides.
void fitTableWidth(QTableWidget* table) {
    QWidget* frame = table->parentWidget();
    QWidget* window = frame ? frame->parentWidget() : nullptr;
    if (!window || table->columnCount() == 0) return;
    constexpr int kScreenWidth = 1366;
    const int margin = table->x();
    const int chrome = 2 * table->frameWidth() + table->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // With the frame at 100 and a margin of 10, this leaves 1366 - 100 - 20 - 10 = 1236 pixels for
    // the table.
    const int widest = kScreenWidth - frame->x() - 2 * margin - layout::px(120);
    int needed = table->horizontalHeader()->length() + chrome;
    // The last column alone gives up the excess: at 1300 needed against 1236 it loses 64 pixels,
    // but is not cut below 500 twips (41 pixels). The width is measured again because that floor
    // may leave more than was aimed at.
    if (needed > widest) {
        const int last = table->columnCount() - 1;
        table->setColumnWidth(last, std::max(layout::px(500), table->columnWidth(last) - (needed - widest)));
        needed = table->horizontalHeader()->length() + chrome;
    }
    table->resize(needed, table->height());
    frame->resize(needed + 2 * margin, frame->height());
    // The frame's close button stays at its right edge.
    for (QPushButton* b : frame->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (b->text() == QLatin1String("x")) b->move(frame->width() - b->width() - margin, b->y());
}

// A hidden panel is also parked at 6990 twips (582 pixels) across, and comes back to 30 twips (2
// pixels) when shown; its height on the window stays. Hiding leaves the label's last text in
// place.
void showDescription(QWidget* panel, QLabel* label, const QString& text, bool show) {
    panel->move(layout::px(show ? 30 : 6990), panel->y());
    if (show) {
        label->setText(text);
        panel->raise();
    }
    panel->setVisible(show);
}

// Lays one edit over each insurer's share cell: masks[0] over row 1, masks[1] over row 2 and so
// on. The cell's place is read from the grid's current cell, so the current cell is moved along
// and ends at column 2 of the last row masked. The masks must share the grid's parent, as the
// grid's own position is added to the cell's.
void placeMasks(ui::EntryGrid* grid, const std::vector<QLineEdit*>& masks, bool show) {
    grid->setCol(2);
    const int k = ui::EntryGrid::TwipsPerPixel;
    for (std::size_t i = 0; i < masks.size(); ++i) {
        if (!show) {
            masks[i]->setVisible(false);
            continue;
        }
        grid->setRow(static_cast<int>(i) + 1);
        masks[i]->setGeometry(grid->x() + grid->CellLeftEdge() / k, grid->y() + grid->CellTop() / k,
                              grid->CellWidth() / k, grid->CellHeight() / k);
        // Mask and grid lie side by side in the same parent, so the mask has to be raised to be
        // seen over the cell.
        masks[i]->raise();
        masks[i]->setVisible(true);
    }
}

// Without keepOnCancel the old code and RUV go before the picker opens, so a cancelled pick leaves
// both empty; with it they stay. The leading space is part of what the labels show, which is why
// readers of these labels trim them.
bool pickRvs(QLabel* rvs, const std::function<void(const QString&)>& setRuv, bool keepOnCancel,
             bool trimCode) {
    if (!keepOnCancel) {
        rvs->clear();
        setRuv(QString());
    }
    QString code;
    double points = 0;
    if (!openRvsPicker(code, points)) return false;
    rvs->setText(QStringLiteral(" ") + (trimCode ? code.trimmed() : code));
    setRuv(QStringLiteral(" ") + shared::plainNumber(points));
    return true;
}

// Chooses the look-up by admission date: a patient admitted on 31 March 2009 gets the host's
// search, one admitted on 1 April 2009 the picker. A date that is missing or cannot be read counts
// as the earlier kind.
bool usesHostRvsSearch(const QString& idNum) {
    const QDate admitted = QDate::fromString(shared::GetAdmissionDate(idNum), QStringLiteral("MM/dd/yyyy"));
    return !admitted.isValid() || admitted < QDate(2009, 4, 1);
}

// Nothing is cleared beforehand: a search given up leaves the code and RUV shown before it.
bool searchHostRvs(QLabel* rvs, const std::function<void(const QString&)>& setRuv) {
    auto& finder = shared::RvsCodeFinder();
    if (!finder.Search()) return false;
    rvs->setText(QStringLiteral(" ") + finder.RvsCode());
    setRuv(QStringLiteral("  ") + shared::plainNumber(finder.RUV()));
    return true;
}

// Remembers which package the claim's RUV belongs to, with two pairs of code and RUV: the one
// shown now, for that package, and the stored one for when it is not chosen. The labels must
// therefore be filled before this call. The reset comes first so that no earlier claim's pair
// lives on where the store has none.
void CaseRateRuv::proposed(const QString& idNum, const QLabel* rvs, const QLabel* ruv) {
    kept_.reset();
    if (const auto of = store::caseRateRuv(idNum, rvs->text().trimmed()))
        kept_ = Kept{of->package, {rvs->text(), ruv->text()}, of->without, false};
}

// Swaps the two remembered pairs as the first package changes. With package 5 remembered, picking
// 7 shows the pair without it and sets aside; picking 5 again brings the first pair back. Packages
// compare by their leading numbers, so differences in the text after them do not count.
void CaseRateRuv::follow(const QString& firstPackage, QLabel* rvs, const QLabel* ruv,
                         const std::function<void(const QString&)>& setRuv) {
    if (!kept_) return;
    const bool stands = shared::leadingNumber(firstPackage) == shared::leadingNumber(kept_->package);
    // What is shown already fits the package chosen, as when the clerk goes from one other package
    // to another.
    if (stands == !kept_->aside) return;
    const auto& shown = kept_->aside ? kept_->without : kept_->with;
    // Labels that no longer show what was put there were changed by someone else in between. The
    // memory is then dropped for good, so that a later change of package cannot overwrite that
    // figure.
    if (rvs->text().trimmed() != shown.first.trimmed() || ruv->text().trimmed() != shown.second.trimmed()) {
        kept_.reset();
        return;
    }
    const auto& next = stands ? kept_->with : kept_->without;
    rvs->setText(next.first);
    setRuv(next.second);
    kept_->aside = !stands;
}

// False means the store proposes nothing and the labels were left alone. A proposal may have a
// code without an RUV: the RUV is then set to an empty text, without the leading space, so that it
// reads as empty.
bool proposeRuv(const QString& idNum, QLabel* rvs, const std::function<void(const QString&)>& setRuv) {
    const auto proposed = store::automaticRuv(idNum);
    if (!proposed) return false;
    rvs->setText(QStringLiteral(" ") + proposed->first);
    setRuv(proposed->second.isEmpty() ? QString() : QStringLiteral(" ") + proposed->second);
    return true;
}

// The RUV goes through setRuv and the code and amount are cleared directly, so the window's own
// handling of a changed RUV runs while the old code still stands in its label.
void askDeleteRuv(QLabel* rvs, QLabel* amount, const std::function<void(const QString&)>& setRuv) {
    if (ui::msgBox(QStringLiteral("Are you sure to delete RUV?"), ui::Buttons::YesNo, {},
                   ui::Icon::Question) != ui::Answer::Yes)
        return;
    setRuv(QString());
    rvs->clear();
    amount->clear();
}

// Goes from the checks that cost nothing to the write: refusal, supervisor, batch question, then
// the recompute guarded by the stamp. True comes back only when the recompute was written, so the
// caller reloads on true and leaves the window alone on false. Each failure is told here; the
// caller need not report it.
bool recomputeSlashing(const QString& number, const QString& idNum, bool askTransmittal, bool logged,
                       db::ClaimStamp& loaded) {
    const QString user = shared::app().userSession().EmployeeCode();
    // Over another user's posted slashing, or an account closed to adjustments, the clerk is told
    // before he is asked anything; the write asks again.
    try {
        adjustments::refuseRecomputeOverPosted(number, user);
    } catch (const adjustments::SlashingRefused& e) {
        adjustments::showRefusal(e);
        return false;
    } catch (const db::DbError& e) {
        showError(e);
        return false;
    }
    // Asked after the refusal check, so that no supervisor signs in for a recompute that would be
    // turned down anyway.
    if (!supervisorAllows(QStringLiteral("Computation - Recompute"))) return false;
    // The batch as it stands once the supervisor signed in; the recompute itself is refused where
    // the claim changed since the window had it, so the batch named is the one it leaves.
    QString transmittal;
    try {
        // Where askTransmittal is false the number stays empty, which skips both the question
        // below and the closing message about the batch.
        transmittal = askTransmittal ? store::transmittalNumber(number) : QString();
    } catch (const db::DbError& e) {
        showError(e);
        return false;
    }
    if (!transmittal.isEmpty() &&
        ui::msgBox(QStringLiteral("Patient have been already transmitted, Do you want to Recompute?"),
                   ui::Buttons::YesNo, QStringLiteral("REMINDER")) == ui::Answer::No)
        return false;
    try {
        // The checks made before the questions are repeated inside the write, because another
        // clerk may have posted or closed the account while the boxes stood open. A refusal thrown
        // here comes before reSlash and so leaves the slashing as it was.
        db::writeIfClaimUnchanged(shared::app().db(), loaded, [&] {
            // The claim's batch is read again in the write: the clerk is told of the one it left.
            transmittal = askTransmittal ? store::transmittalNumber(number) : QString();
            // An account closed to adjustments keeps its slashing and its batch; another user's
            // posted slashing stays his.
            adjustments::refuseRecomputeOverPosted(number, user);
            store::reSlash(number, user);
        });
    } catch (const adjustments::SlashingRefused& e) {
        // The refusal is shown in its own words, apart from the database failures below, whose
        // text is wrapped in a message naming the claim.
        adjustments::showRefusal(e);
        return false;
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("The slashing of claim %1 was not recomputed; nothing was changed.\n\n%2")
                       .arg(number, e.message()),
                   ui::Buttons::Ok, QStringLiteral("Message"), ui::Icon::Critical);
        return false;
    }
    // Told only once the claim has really left its batch.
    if (!transmittal.isEmpty())
        ui::msgBox(QStringLiteral("Patient has been remove from transmittal batch no: ") + transmittal +
                       QStringLiteral("."),
                   ui::Buttons::Ok, QStringLiteral("Message"), ui::Icon::Information);
    ui::msgBox(QStringLiteral("Patient Recompute Slashing Successfully Done..!"), ui::Buttons::Ok,
               QStringLiteral("Message"), ui::Icon::Information);
    // Logged last, so that the log holds only recomputes that went through.
    if (logged)
        shared::WriteLog(user, QStringLiteral("Adm#: ") + idNum + QStringLiteral(" - Click Recompute"));
    return true;
}

// Empties the clerk's working slashing when a claim without a saved computation is opened. Form
// "1" loses both the dump and the compensable rows, form "3" the dump alone, and other forms lose
// nothing. Database errors are not caught here and reach the caller.
void clearSlashingTables(const QString& idNum, QWidget* refreshBox, db::ClaimStamp& loaded) {
    const QString form = shared::app().settings.SlashingForm;
    // Only the signed-in clerk's own work goes: another clerk's adjustments of the same claim are
    // not lost because this clerk opened it.
    const QString clerk = shared::employeeCode();
    const bool clear =
        (form == QLatin1String("1") || form == QLatin1String("3")) && !shared::SavedComputationExists(idNum);
    if (clear)
        db::writeIfClaimUnchanged(shared::app().db(), loaded, [&] {
            // An account closed to adjustments keeps its slashing: opening it only shows it, and
            // what the clerk then tries to change is refused with the endorsement's words.
            if (adjustments::slashingLocked(idNum)) return;
            store::deleteDumpCompensable(idNum, false, clerk);
            if (form == QLatin1String("1")) store::deleteCompensable(idNum, clerk);
        });
    // Form "3" locks the box whether or not anything was deleted above.
    if (form == QLatin1String("3")) refreshBox->setEnabled(false);
}

// Returns true only when compute ran. Stored amounts are shown without a question where
// storedAmountsChoice says so; otherwise the clerk is asked, and any answer but Yes falls back to
// the stored amounts. pending is put out once they are shown again, so it serves a single time.
bool showSavedOrCompute(const QString& letter, const QString& caseName, const QString& savedLetter,
                        bool& pending, const std::function<void()>& showSaved,
                        const std::function<void()>& compute) {
    switch (storedAmountsChoice(letter, savedLetter, pending)) {
        case StoredAmountsChoice::ShowStored:
            showSaved();
            return false;
        case StoredAmountsChoice::ShowStoredAgain:
            showSaved();
            pending = false;
            return false;
        case StoredAmountsChoice::Ask:
            break;
    }
    if (ui::msgBox(QStringLiteral("Do you want to compute under ") + caseName, ui::Buttons::YesNo,
                   QStringLiteral("REMARKS")) != ui::Answer::Yes) {
        showSaved();
        return false;
    }
    compute();
    return true;
}

// One dialog instance serves every call, so the case, patient type and caller are set anew before
// it is shown. Index 0 asks for the first case rate (\"1\"), any other index for the second
// (\"2\"). The caller must stay alive while the dialog is open.
QString lookUpCaseRate(CaseRateCaller* caller, int index, const QString& patientType) {
    frmLookUp& look = frmLookUp::instance();
    look.strCase = index == 0 ? QStringLiteral("1") : QStringLiteral("2");
    look.strPatType = patientType;
    look.caller = caller;
    ui::showModal(look);
    return look.ICDRVSCode();
}

// A second package enters the request only where its id holds a case rate: its id is then passed
// and the descriptions are joined, \"A\" and \"B\" giving \"A and B\". The amount is worked out by
// allocationAmount from both shares, the room and board share and the total bill.
AllocationRequest allocationRequest(const QString& idNum, const std::array<QString, 2>& packageIds,
                                    const std::array<QString, 2>& descriptions,
                                    const std::array<double, 2>& shares, double roomAndBoardMedicare,
                                    double totalBill) {
    AllocationRequest request;
    request.PackageID = packageIds[0];
    const bool second = db::holdsCaseRate(packageIds[1]);
    if (second) request.PackageIDSecondary = packageIds[1];
    request.PackageAmount = allocationAmount(shares[0], shares[1], roomAndBoardMedicare, totalBill);
    request.Package = descriptions[0];
    if (second) request.Package += QStringLiteral(" and ") + descriptions[1];
    request.IdNum = idNum;
    return request;
}

// Puts the whole charge on the patient from firstRow down to row 5. A row 2 charged 1500.00 ends
// with 0.00 for the insurer, 0.00 eligible and 1500.00 for the patient. Row 5 differs: its insurer
// and eligible cells are left as they are, and only its patient cell is set.
void clearInsurerShares(ui::EntryGrid* grid, int firstRow) {
    for (int r = firstRow; r <= 5; ++r) {
        if (r <= 4) {
            grid->setTextMatrix(r, 2, QStringLiteral("0.00"));
            grid->setTextMatrix(r, 4, QStringLiteral("0.00"));
        }
        grid->setTextMatrix(r, 3, grid->TextMatrix(r, 1));
    }
}

// Charge less insurer's share, row by row: 1000.00 less 300.00 gives 700.00. There is no floor at
// zero, so the insurer's share has to be held to the charge beforehand.
void fillPatientShares(ui::EntryGrid* grid, int rows) {
    for (int r = 1; r <= rows; ++r)
        grid->setTextMatrix(
            r, 3,
            shared::formatNumber(cellAmount(grid->TextMatrix(r, 1)) - cellAmount(grid->TextMatrix(r, 2)),
                                 QStringLiteral("#########0.00")));
}

// Shows the patient's shares as they were saved instead of subtracting again. Element i goes to
// row i + 1, and patient must be at least as long as insurer, whose length alone drives the loop.
void showSavedShares(ui::EntryGrid* grid, const std::vector<double>& insurer,
                     const std::vector<double>& patient) {
    const QString mask = QStringLiteral("#########0.00");
    for (std::size_t i = 0; i < insurer.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        grid->setTextMatrix(r, 2, shared::formatNumber(insurer[i], mask));
        grid->setTextMatrix(r, 3, shared::formatNumber(patient[i], mask));
    }
}

// Only lowers shares. With 500 eligible, an 800 share of a 1000 charge becomes 500 and the
// patient's share is reworked to 500. A row without an eligible amount is not limited at all,
// which differs from an eligible amount of zero; a negative one counts as zero.
void holdSharesToEligible(ui::EntryGrid* grid, int rows, const EligibleOf& eligible) {
    for (int r = 1; r <= rows; ++r) {
        const std::optional<double> slashed = eligible(r);
        if (!slashed) continue;
        const double limit = std::max(*slashed, 0.0);
        if (cellAmount(grid->TextMatrix(r, 2)) <= limit) continue;
        grid->setTextMatrix(r, 2, gridAmount(limit));
        patientShareFollows(grid, {r});
    }
}

// Acts only if some row stands above its limit by more than 0.005, so a rounding difference such
// as 500.004 against 500 changes nothing. The window's own respread is tried first, since it may
// move the excess to other rows; if it declines, each row is cut by itself. True tells the caller
// that the shares had to be held.
bool holdSharesToSaversSlashing(ui::EntryGrid* grid, int rows, const EligibleOf& eligible,
                                const std::function<bool()>& respread) {
    bool above = false;
    for (int r = 1; r <= rows && !above; ++r)
        if (const std::optional<double> limit = eligible(r))
            above = cellAmount(grid->TextMatrix(r, 2)) > std::max(*limit, 0.0) + 0.005;
    if (!above) return false;
    if (!respread()) holdSharesToEligible(grid, rows, eligible);
    return true;
}

// Row firstRow + i takes category firstCategory + i: starting from row 1 and category 3, row 2
// shows category 4. A category without an eligible amount empties its cell, so no older figure
// stays behind.
void reloadEligible(ui::EntryGrid* grid, const QString& idNum, int firstRow, int firstCategory, int rows) {
    for (int i = 0; i < rows; ++i)
        grid->setTextMatrix(firstRow + i, 4, eligibleAmount(idNum, QString::number(firstCategory + i)));
}

std::optional<double> eligibleLimit(const QString& idNum, const QString& category) {
    return store::eligibleAfterSlashing(idNum, category);
}

// An empty text stands for \"no eligible amount\", and is kept apart from an amount of zero, which
// is written out as a figure.
QString eligibleAmount(const QString& idNum, const QString& category) {
    const std::optional<double> total = eligibleLimit(idNum, category);
    return total ? gridAmount(*total) : QString();
}

// Shares the inner width out in units, two for the category names and one for each amount. With
// 6000 twips and three amounts the unit is 1200, giving 2400 and three times 1200. The columns
// after them get no width, but their cells can still be read and written.
void spreadCategoryColumns(ui::EntryGrid* grid, int amountColumns) {
    const int inside = (grid->width() - 2 * grid->frameWidth()) * ui::EntryGrid::TwipsPerPixel;
    const int unit = inside / (amountColumns + 2);
    grid->setColWidth(0, 2 * unit);
    for (int c = 1; c <= amountColumns; ++c) grid->setColWidth(c, unit);
    for (int c = amountColumns + 1; c < grid->Cols(); ++c) grid->setColWidth(c, 0);
}

void fitCategoryRows(ui::EntryGrid* grid) {
    const int inside = grid->height() - 2 * grid->frameWidth();
    // The check keeps an empty grid from dividing by zero. The height is rounded down so that the
    // rows fit: 130 pixels over 6 rows give 21 each.
    if (grid->Rows() > 0) grid->verticalHeader()->setDefaultSectionSize(inside / grid->Rows());
}

// Works on the grid's current cell, so it must be called while the cell just typed in is still the
// current one. Rows outside the categories and columns that hold no amounts are passed over.
void showTypedAmount(ui::EntryGrid* grid, int lastCategoryRow) {
    const int row = grid->Row();
    const int col = grid->Col();
    if (row < 1 || row > lastCategoryRow || grid->ColumnKind(col) != ui::EntryGrid::Amount) return;
    grid->setTextMatrix(row, col, gridAmount(cellAmount(grid->TextMatrix(row, col))));
}

// Holds the fee in the current row to what the other doctors leave of the professional-fee part.
// With a part of 10,000 and 7,000 for the others, a typed 4,000 becomes 3,000 and the message
// names 11,000 as the sum. Without a fee part there is no limit, and rows without a doctor's code
// are neither held nor counted.
void holdTypedFeeToCaseRates(ui::EntryGrid* doctors, std::optional<double> feePart) {
    const int row = doctors->Row();
    if (!feePart || row < 1 || row >= doctors->Rows() || doctors->TextMatrix(row, 0).trimmed().isEmpty()) return;
    const double typed = cellAmount(doctors->TextMatrix(row, 3));
    double others = 0;
    for (int r = 1; r < doctors->Rows(); ++r)
        if (r != row && !doctors->TextMatrix(r, 0).trimmed().isEmpty()) others += cellAmount(doctors->TextMatrix(r, 3));
    // Where the others already use up the whole part, nothing is left and the fee typed is held to
    // zero; the others' fees are not touched.
    const double held = std::max(*feePart - others, 0.0);
    if (typed <= held + 0.005) return;
    doctors->setTextMatrix(row, 3, shared::formatNumber(held, QStringLiteral("########0.00")));
    const QString mask = QStringLiteral("#,##0.00");
    ui::msgBox(QStringLiteral("The doctors' fees would add up to %1, more than the professional-fee part of the "
                              "claim's case rates, %2: the fee typed, %3, was held to %4.")
                   .arg(shared::Money::fromPesos(others + typed).format(mask),
                        shared::Money::fromPesos(*feePart).format(mask), shared::Money::fromPesos(typed).format(mask),
                        shared::Money::fromPesos(held).format(mask)),
               ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Information);
}

// Holds the share typed in the current row twice: to the row's own ceiling, and to what the other
// rows leave of the case rates. With a ceiling of 5,000, a limit of 8,000 and 6,000 in the other
// rows, a typed 3,000 becomes 2,000. The patient's share is not reworked here; the caller does
// that with patientShareFollows.
void typedInsurerShare(ui::EntryGrid* grid, int lastCategoryRow, const EligibleOf& eligible,
                       std::optional<double> caseRateLimit) {
    const int row = grid->Row();
    if (row < 1 || row > lastCategoryRow || grid->Col() != 2) return;
    const double ownCeiling =
        shareCeiling(cellAmount(grid->TextMatrix(row, 1)), eligible ? eligible(row) : std::nullopt);
    double most = ownCeiling, others = 0;
    if (caseRateLimit) {
        for (int r = 1; r <= lastCategoryRow; ++r)
            if (r != row) others += cellAmount(grid->TextMatrix(r, 2));
        most = std::min(most, std::max(*caseRateLimit - others, 0.0));
    }
    const double typed = cellAmount(grid->TextMatrix(row, 2));
    // std::clamp needs an upper bound not below the lower one. The case rates' remainder is
    // floored at zero above for that reason, and shareCeiling has to give no negative ceiling.
    const double held = std::clamp(typed, 0.0, most);
    if (held == typed) return;
    grid->setTextMatrix(row, 2, gridAmount(held));
    // Held by the case rates rather than by the row's own bill: the clerk's figure is not dropped
    // without a word.
    if (caseRateLimit && held < std::min(typed, ownCeiling)) {
        // The sum named counts the typed figure only up to the row's own ceiling: in the example
        // above 6,000 + 3,000 = 9,000. An excess over that ceiling alone is cut without a message.
        const QString mask = QStringLiteral("#,##0.00");
        ui::msgBox(
            QStringLiteral("The hospital's Medicare amounts would add up to %1, more than the hospital part "
                           "of the claim's case rates, %2: the amount typed, %3, was held to %4.")
                .arg(shared::Money::fromPesos(others + std::min(typed, ownCeiling)).format(mask),
                     shared::Money::fromPesos(*caseRateLimit).format(mask),
                     shared::Money::fromPesos(typed).format(mask),
                     shared::Money::fromPesos(held).format(mask)),
            ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Information);
    }
}

// Touches just the rows named, so that a patient's share saved in another row is not worked out
// again.
void patientShareFollows(ui::EntryGrid* grid, const std::vector<int>& rows) {
    for (int row : rows)
        grid->setTextMatrix(
            row, 3, gridAmount(cellAmount(grid->TextMatrix(row, 1)) - cellAmount(grid->TextMatrix(row, 2))));
}

// Both texts must be blank: a row that shows 0.00 in either already has a figure and is not
// waiting.
bool sharePending(const ChargeRow& row) { return row.actual.trimmed().isEmpty() && row.medicare.trimmed().isEmpty(); }

// Lets the rates fill only the rows whose shares were cleared. The rates write over the whole
// grid, so columns 2 and 3 are noted first and put back in the other rows. With row 2 waiting
// among four, rows 1, 3 and 4 return to what they showed and row 2 keeps the new share. Returned
// are the waiting rows whose share text really changed.
std::vector<int> workOutClearedShares(ui::EntryGrid* grid, ClearedShares& cleared, int lastRow,
                                      const std::function<void()>& rates) {
    // A copy is taken because cleared is altered in the loop below, while the test for waiting
    // rows must go by how things stood at the start.
    const std::vector<int> rows = cleared.rows();
    if (rows.empty()) return {};
    std::vector<std::array<QString, 2>> shown;
    for (int r = 1; r <= lastRow; ++r) shown.push_back({grid->TextMatrix(r, 2), grid->TextMatrix(r, 3)});
    rates();
    std::vector<int> changed;
    for (int r = 1; r <= lastRow; ++r) {
        const auto& before = shown[static_cast<std::size_t>(r - 1)];
        if (std::find(rows.begin(), rows.end(), r) == rows.end()) {
            // A row that was not waiting keeps its share, and stays a figure of the claim's.
            grid->setTextMatrix(r, 2, before[0]);
            grid->setTextMatrix(r, 3, before[1]);
            cleared.workedOut({r});
        } else if (grid->TextMatrix(r, 2) != before[0]) {
            changed.push_back(r);
        }
    }
    // Done after the loop, when the waiting rows hold their final insurer's shares; the rows put
    // back keep their own patient's shares.
    patientShareFollows(grid, rows);
    return changed;
}

QString dateText(const QDateTime& value) { return shared::stayDate(value); }

// Reads back a date shown as text, month before day in each format, so 3/5/2010 is 5 March. The C
// locale keeps AM and PM readable whatever language the machine is set to. A text without a time
// gives midnight, and one that fits no format is left to db::parseDateTime.
QDateTime fromDateText(const QString& text) {
    const QLocale c = QLocale::c();
    for (const char* format : {"MM/dd/yyyy hh:mm:ss AP", "MM/dd/yyyy", "M/d/yyyy h:mm:ss AP", "M/d/yyyy"}) {
        const QDateTime dt = c.toDateTime(text.trimmed(), QString::fromLatin1(format));
        if (dt.isValid()) return dt;
    }
    return db::parseDateTime(text.trimmed());
}

// The deductions and fees come from the store and not from the grids, so shares changed but not
// yet saved are not in these totals. They are read before the status text is set: a failed read
// then leaves no \"Generating Report\" standing. The error itself goes to the caller.
void requestPart34(const QString& idNum, const QString& patientName, int code, std::optional<int> reportType,
                   const QString& hospNum, const QString& room) {
    const auto [deduction, pf] = store::deductionAndPF(idNum);
    auto& view = reportviewer::frmView::instance();
    view.setPatientName(patientName);
    view.setTotalDeduction(totalText(deduction));
    view.setTotalPF(totalText(pf));
    setMainStatusText(QStringLiteral("Generating Report"));
    view.setWhatReport(code);
    // The report type is handed over only for a report that has one.
    if (reportType) view.setReportType(*reportType);
    view.setUserID(shared::app().userSession().EmployeeCode());
    view.setIdNum(idNum);
    view.setHospNum(hospNum);
    view.setRoomID(room);
    ui::showModal(view);
    setMainStatusText(QString());
}

// prepare gathers the report's rows for this user and must finish before the viewer opens. If it
// throws a database error, the clerk sees the message, no report is shown, and the status text is
// cleared all the same.
void printCharges(const QString& idNum, const std::function<void(const QString& user)>& prepare) {
    const QString user = shared::app().userSession().EmployeeCode();
    setMainStatusText(QStringLiteral("Gathering Data..."));
    try {
        prepare(user);
        setMainStatusText(QStringLiteral("Generating Report"));
        auto& view = reportviewer::frmView::instance();
        view.setWhatReport(1);
        view.setIdNum(idNum);
        view.setUserID(user);
        ui::showModal(view);
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
    }
    setMainStatusText(QString());
}

// Nothing is gathered beforehand, unlike in printCharges, and no database error is caught here.
void printMedicareItems(const QString& idNum, const QString& patientName) {
    setMainStatusText(QStringLiteral("Generating Report"));
    auto& view = reportviewer::frmView::instance();
    view.setWhatReport(66);
    view.setUserID(shared::app().userSession().EmployeeCode());
    view.setIdNum(idNum);
    view.setPatientName(patientName);
    ui::showModal(view);
    setMainStatusText(QString());
}

// Counts from 0 in the order the buttons are listed, so the third one checked gives 2. With none
// checked, as after restoreDesign, it gives -1, which the caller must rule out before using it as
// an index.
int checkedIndex(std::initializer_list<const QRadioButton*> options) {
    int i = 0;
    for (const QRadioButton* o : options) {
        if (o->isChecked()) return i;
        ++i;
    }
    return -1;
}

void showError(const db::DbError& error) {
    ui::msgBox(error.message(), ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
}

void showOpenFailure(const QString& idNum, const db::DbError& error) {
    ui::msgBox(QStringLiteral("The computation of claim %1 cannot be opened.\n\n%2")
                   .arg(idNum.trimmed(), error.message()),
               ui::Buttons::Ok, {}, ui::Icon::Critical);
}

// Answers whether a credit memo was newly confirmed; only then does the caller go on to credit the
// shares and lock the grids. Unticking the box takes the credited state back, empties the memo
// number and locks its field.
bool creditMemoAsked(QCheckBox* chkCM, QLineEdit* txtCM, QWidget* numberLock, bool& loading,
                     const std::function<void()>& clearCredited) {
    if (!chkCM->isChecked()) {
        clearCredited();
        txtCM->clear();
        numberLock->setEnabled(false);
        return false;
    }
    // The tick came from a stored claim being loaded, not from the clerk, so nothing is asked. The
    // flag is used up here: the next tick is the clerk's own and brings the question.
    if (loading) {
        loading = false;
        return false;
    }
    if (ui::msgBox(QStringLiteral("Are you sure to issue CREDIT MEMO for this patient?"), ui::Buttons::YesNo,
                   QStringLiteral("MESSAGE"), ui::Icon::Question) == ui::Answer::No) {
        // Where the box's toggled signal leads back here, this runs the unticked branch above
        // before returning.
        chkCM->setChecked(false);
        return false;
    }
    return true;
}

// Notes the edit states and the doctors' fees before changing them, row r at index r - 1, for
// giveBackCreditMemo to restore. It must not run twice for one memo: the second run would note
// locked grids and empty fees over the real ones.
void lockForCreditMemo(ui::EntryGrid* compute, ui::EntryGrid* doctors, QWidget* numberLock, QLineEdit* txtCM,
                       CreditMemoTaken& taken) {
    taken.stands = true;
    taken.locked = true;
    taken.computeEditable = compute->AllowEdit();
    taken.doctorsEditable = doctors->AllowEdit();
    taken.doctorsFees.clear();
    for (int r = 1; r < doctors->Rows(); ++r) {
        taken.doctorsFees << doctors->TextMatrix(r, 3);
        doctors->setTextMatrix(r, 3, QString());
    }
    compute->setAllowEdit(false);
    doctors->setAllowEdit(false);
    numberLock->setEnabled(true);
    txtCM->setFocus();
}

// These are the fees of a memo saved earlier, as against doctorsFees, which are taken from the
// grid. Code and type are trimmed because giveBackCreditMemo later compares them with trimmed
// cells.
void loadRecordedMemoFees(const QString& idNum, CreditMemoTaken& taken) {
    taken.recordedFees.clear();
    for (const store::DoctorFee& f : store::creditMemoFees(idNum))
        taken.recordedFees.push_back({f.DoctorID.trimmed(), f.DocType.trimmed(), f.Medicare});
}

// Finds out which case rates the recorded fees were saved under. Where these differ from the ones
// now standing, the fees are filed in stoodBefore under their own case rates, to be found when the
// clerk goes back to those. Without a record of the case rates the fees count as belonging to the
// standing ones.
void placeRecordedMemoFees(const QString& idNum, CreditMemoTaken& taken, doctors::CaseRateFeeState& state) {
    taken.feesFor = state.standing;
    if (taken.locked || taken.recordedFees.empty()) return;
    const std::optional<store::CaseRatesOfFees> recorded = store::creditMemoFeesCaseRates(idNum);
    if (!recorded) return;
    taken.feesFor = doctors::caseRateChoices(recorded->packageIds, recorded->multipliers);
    if (taken.feesFor == state.standing) return;
    doctors::FeesByDoctor fees;
    for (const MemoFee& f : taken.recordedFees) fees.emplace(f.code, f.fee);
    auto& stood = state.stoodBefore;
    // An earlier entry for the same case rates is removed first, so that the recorded fees are the
    // only ones filed under them.
    stood.erase(std::remove_if(stood.begin(), stood.end(), [&taken](const auto& b) { return b.choices == taken.feesFor; }),
                stood.end());
    stood.push_back({taken.feesFor, fees});
}

// Recorded fees worked out under other case rates no longer apply once the choice has moved on.
// Dropping them keeps them from being saved again or given back to the doctors. A memo confirmed
// in this window is exempt, since its fees lie in doctorsFees.
void keepRecordedFeesOf(CreditMemoTaken& taken, const doctors::CaseRateChoices& standing) {
    if (!taken.locked && taken.feesFor != standing) taken.recordedFees.clear();
}

// Fees and the case rates they belong to are stored together; placeRecordedMemoFees needs both to
// tell whether the fees still fit when the claim is opened again.
void putCreditMemoFees(const ui::EntryGrid* doctors, const CreditMemoTaken& taken, ComputationChoices& in) {
    in.creditMemoFees = creditMemoFeesToSave(doctors, taken);
    in.creditMemoFeesPackages = taken.feesFor.packageIds;
    in.creditMemoFeesMultipliers = taken.feesFor.multipliers;
}

// Gives no fees without a memo, the recorded ones for a memo loaded from the store, and the fees
// taken from the grid for one confirmed here. If 500, 300 and 200 were taken and the second
// doctor's cell has been filled since, only 500 and 200 are returned.
std::vector<DoctorFeeRow> creditMemoFeesToSave(const ui::EntryGrid* doctors, const CreditMemoTaken& taken) {
    std::vector<DoctorFeeRow> out;
    if (!taken.stands) return out;
    if (!taken.locked) {
        for (const MemoFee& f : taken.recordedFees) out.push_back({f.code, QString(), f.fee, f.tag});
        return out;
    }
    // A cell the confirmation emptied and nothing filled since: its fee is the one the memo took.
    for (int r = 1; r <= taken.doctorsFees.size() && r < doctors->Rows(); ++r)
        if (doctors->TextMatrix(r, 3).isEmpty() && !doctors->TextMatrix(r, 0).trimmed().isEmpty())
            out.push_back({doctors->TextMatrix(r, 0), QString(), taken.doctorsFees[r - 1], doctors->TextMatrix(r, 4)});
    return out;
}

// Undoes a credit memo in the reverse of how it was taken: the eligible column, then the doctors'
// fees and the edit states. Recorded fees serve a memo loaded from the store, the noted ones a
// memo confirmed here; the two branches exclude each other. Fees entered since are kept in both.
void giveBackCreditMemo(ui::EntryGrid* compute, ui::EntryGrid* doctors, CreditMemoTaken& taken) {
    for (int r = 1; r <= taken.eligible.size() && r < compute->Rows(); ++r)
        compute->setTextMatrix(r, 4, taken.eligible[r - 1]);
    if (!taken.locked && !taken.recordedFees.empty()) {
        // Each recorded fee is given out once. Two rows with the same doctor and tag thus take two
        // recorded fees in turn, not the first one twice.
        std::vector<bool> used(taken.recordedFees.size(), false);
        for (int r = 1; r < doctors->Rows(); ++r) {
            if (shared::leadingNumber(doctors->TextMatrix(r, 3)) != 0) continue;
            const QString code = doctors->TextMatrix(r, 0).trimmed(), tag = doctors->TextMatrix(r, 4).trimmed();
            if (code.isEmpty()) continue;
            for (std::size_t k = 0; k < used.size(); ++k) {
                const MemoFee& f = taken.recordedFees[k];
                if (used[k] || f.code.compare(code, Qt::CaseInsensitive) != 0 || f.tag != tag) continue;
                used[k] = true;
                doctors->setTextMatrix(r, 3, shared::formatNumber(cellAmount(f.fee), QStringLiteral("########0.00")));
                // The fee was recorded earlier and the doctor's actual charge may have changed
                // since, so it is held to that charge again.
                doctors::holdFeeToActual(*doctors, r);
                break;
            }
        }
    }
    if (taken.locked) {
        for (int r = 1; r <= taken.doctorsFees.size() && r < doctors->Rows(); ++r)
            if (doctors->TextMatrix(r, 3).isEmpty()) doctors->setTextMatrix(r, 3, taken.doctorsFees[r - 1]);
        compute->setAllowEdit(taken.computeEditable);
        doctors->setAllowEdit(taken.doctorsEditable);
    }
    // Emptied at the end, after the last use of what it held; a later memo then starts from
    // nothing, and a second call finds nothing to give back.
    taken = {};
}

// Overwrites both shares, so keepUncredited has to run first if they are to be shown again: a row
// of 800.00 and 200.00 on a charge of 1000.00 becomes 0.00 and 1000.00.
void creditShares(ui::EntryGrid* compute, int lastRow) {
    for (int r = 1; r <= lastRow; ++r) {
        compute->setTextMatrix(r, 2, QStringLiteral("0.00"));
        compute->setTextMatrix(r, 3, compute->TextMatrix(r, 1));
    }
}

// Notes the shares as text, so that they return exactly as they were shown. It must run before
// creditShares, or the credited zeros would be noted in their place.
void keepUncredited(ui::EntryGrid* compute, int lastRow, CreditMemoTaken& taken) {
    taken.uncreditedShares.clear();
    taken.uncreditedPatient.clear();
    for (int r = 1; r <= lastRow; ++r) {
        taken.uncreditedShares << compute->TextMatrix(r, 2);
        taken.uncreditedPatient << compute->TextMatrix(r, 3);
    }
}

void showUncredited(ui::EntryGrid* compute, const CreditMemoTaken& taken) {
    // Stops at the shorter of the two, so with nothing kept the grid stays as it is.
    for (int r = 1; r <= taken.uncreditedShares.size() && r < compute->Rows(); ++r) {
        compute->setTextMatrix(r, 2, taken.uncreditedShares[r - 1]);
        compute->setTextMatrix(r, 3, taken.uncreditedPatient[r - 1]);
    }
}

// Shows the uncredited shares for as long as the object lives, and the credited ones again when it
// goes, an early return or an exception included. Without a standing memo nothing is noted and the
// destructor has nothing to do. The grid must outlive the object.
UncreditedShown::UncreditedShown(ui::EntryGrid* compute, const CreditMemoTaken& taken, bool stands)
    : compute_(compute) {
    if (!stands) return;
    for (int r = 1; r <= taken.uncreditedShares.size() && r < compute->Rows(); ++r)
        shown_ << compute->TextMatrix(r, 2) << compute->TextMatrix(r, 3);
    showUncredited(compute, taken);
}

UncreditedShown::~UncreditedShown() {
    // The texts lie in pairs, insurer then patient: index 0 belongs to row 1 and index 4 to row 3.
    // Whatever was written to these cells in the meantime is overwritten, so results have to be
    // read before the object goes.
    for (int i = 0; i + 1 < shown_.size(); i += 2) {
        compute_->setTextMatrix(i / 2 + 1, 2, shown_[i]);
        compute_->setTextMatrix(i / 2 + 1, 3, shown_[i + 1]);
    }
}

// Opens the manual allocation and measures what it did by comparing the claim's allocated total
// before and after. An endorsed claim or a failed first read returns with opened still false, so
// the caller changes nothing.
ManualAllocationOutcome runManualAllocation(const QString& claimNumber, const QString& idNum,
                                            const std::array<QComboBox*, 2>& packageIds,
                                            const std::array<QLabel*, 2>& descriptions,
                                            const std::array<QComboBox*, 2>& amounts,
                                            double roomAndBoardMedicare, double totalBill) {
    ManualAllocationOutcome outcome;
    std::optional<AllocationRequest> asked;
    double before = 0;
    // What the window is asked to allocate is read before it opens: a claim that cannot be read
    // now (its file held by another program past the wait) is said so, and the window not opened.
    try {
        if (isEndorsed(claimNumber)) {
            shared::tellEndorsed();
            return outcome;
        }
        // Held in an optional because it is built inside the try block but needed after it; past
        // this point it has a value, as each failure has returned.
        asked = allocationRequest(
            idNum, {packageIds[0]->currentText(), packageIds[1]->currentText()},
            {descriptions[0]->text(), descriptions[1]->text()},
            {shared::leadingNumber(amounts[0]->currentText()), shared::leadingNumber(amounts[1]->currentText())},
            roomAndBoardMedicare, totalBill);
        before = store::allocatedTotal(idNum);
    } catch (const db::DbError& e) {
        shared::showDbError(e);
        return outcome;
    }
    const AllocationRequest& request = *asked;
    outcome.opened = openManualAllocation(request);
    outcome.allocatable = request.PackageAmount;
    if (!outcome.opened) return outcome;
    try {
        outcome.allocated = store::allocatedTotal(idNum);
        // Compared with a tolerance of 0.005, so a rounding remainder does not pass for a change.
        // It compares totals only: amounts moved between items at the same total count as
        // unchanged.
        outcome.changed = std::abs(outcome.allocated - before) >= 0.005;
    } catch (const db::DbError& e) {
        shared::showDbError(e);
        // The window was opened but its result is not known: allocated and changed are not set, so
        // the caller must look at unread before relying on them.
        outcome.unread = true;
    }
    return outcome;
}

// Only tells the clerk what is awaited; the commands stay as holdShares last set them.
void sayWaitingForSlashing() {
    ui::msgBox(QStringLiteral("Without a case rate the shares of this claim are worked out by the rates "
                              "from what its slashing leaves eligible, and no slashing stands on it yet. "
                              "Click Slashing, then Save."),
               ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Information);
}

void sayWaitingForAllocation() {
    ui::msgBox(QStringLiteral("Nothing is allocated to this claim's items yet: its shares wait for the manual "
                              "allocation. Click Manual Allocation, allocate the amount it shows, then Save."),
               ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Information);
}

}  // namespace computation::window
