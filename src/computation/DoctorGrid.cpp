/*
 * Runs the grid of doctors and their professional fees: rows are filled from stored fees or a code
 * look-up, handed out for saving and capping, and given insurer fees back. The grid's cells are
 * the working copy, so the functions read text from them, compute, and write text again. For case
 * rates the caller also holds a CaseRateFeeState: openingFeeState starts it, feesForCaseRates
 * compares it with the new choice and rewrites the Medicare column, and feesToKeepWithoutCaseRate
 * reads it for a save. The pop-up menu carries each doctor tag in its action's data, from which
 * prepareMenu and hideReaders work.
 */
#include "DoctorGrid.h"

#include <QAction>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <utility>

#include "ComputationOpenings.h"
#include "platform/db/ClaimPeople.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AmountHeldToBill.h"
#include "shared/AppContext.h"
#include "shared/DoctorLookups.h"
#include "shared/Format.h"
#include "shared/HospitalComponents.h"
#include "shared/HospitalSettings.h"
#include "shared/LeadingNumber.h"

namespace computation::doctors {

namespace {
const QString kFee = QStringLiteral("########0.00");
// One list serves menuItems, prepareMenu and hideReaders, so a tag added here is filtered, shown
// and hidden alike.
const QStringList& readerTags() {
    static const QStringList tags{"RT", "PR", "ECG", "RR", "ROD", "2D"};
    return tags;
}

// The rows that name a doctor, each with his part of a case rate's fee part, shared by what
// each doctor bills.
struct CaseRateParts {
    // Grid row numbers, parallel to fees: fees[k] belongs in row rows[k]. Rows without a code are
    // skipped, so k and the row number can differ.
    std::vector<int> rows;
    std::vector<double> fees;
};

// Reads the Actual cells of the coded rows and has caseRateDoctorFees divide feePart over them.
// Nothing is written to the grid, so callers can decide row by row whether to use a part.
CaseRateParts caseRateParts(const ui::EntryGrid& g, double feePart) {
    CaseRateParts parts;
    std::vector<double> actual;
    for (int r = 1; r < g.Rows(); ++r) {
        if (g.TextMatrix(r, 0).trimmed().isEmpty()) continue;
        parts.rows.push_back(r);
        actual.push_back(shared::leadingNumber(g.TextMatrix(r, 2)));
    }
    parts.fees = caseRateDoctorFees(actual, feePart);
    return parts;
}
}  // namespace

// Needs at least five columns, since column 4 is given a width whatever cols is. Row 0 is the
// header and row 1 is blanked, which is the state addRow recognises as a grid without doctors.
void layoutGrid(ui::EntryGrid& g, int cols) {
    g.setCols(cols);
    g.setRows(2);
    g.setHeader(QStringLiteral("<Code |<Doctor's Name |>Actual |>Medicare |"));
    for (int c = 0; c < cols; ++c) g.setTextMatrix(1, c, QString());
    g.setColumnMaxLength(0, 15);
    g.setColumnMaxLength(2, 8);
    g.setColumnMaxLength(3, 8);
    // The widths share out the grid's width in twips. With 6000 twips w is 6000 / 5 - 75 = 1125,
    // so the columns get 775, 2250, 1125, 1125 and 500, together 5775; the remaining 225 stay
    // free.
    const int w = static_cast<int>(std::lround(g.WidthTwips() / 5.0 - 75));
    g.setColWidth(2, w);
    g.setColWidth(0, w - 350);
    g.setColWidth(1, 2 * w);
    g.setColWidth(3, w);
    g.setColWidth(4, 500);
    for (int c = 5; c < cols; ++c) g.setColWidth(c, 0);
    g.setColumnKind(0, ui::EntryGrid::CodeOrText);
    g.setColumnKind(2, ui::EntryGrid::Amount);
    g.setColumnKind(3, ui::EntryGrid::Amount);
    g.setLockColumn(1, true);
    // The Actual column can be typed in only where the settings allow it; the Medicare column gets
    // no lock here.
    g.setLockColumn(2, !shared::app().settings.isAllowUpdateDoctorPF);
    for (int c = 4; c < cols; ++c) g.setLockColumn(c, true);
    g.setLookupColumn(0);
    g.setFixedCols(0);
}

void loadRows(ui::EntryGrid& g, const std::vector<store::DoctorFee>& fees) {
    if (fees.empty()) return;
    // Drops the blank row but keeps the header; each fee then appends one row, whose index is the
    // row count before the append.
    g.setRows(1);
    for (const auto& fee : fees) {
        const int r = g.Rows();
        g.setRows(r + 1);
        // The order must match columns 0 to 4, because the loop below writes by position. Columns
        // after the tag are not filled here.
        const QString cells[] = {fee.DoctorID, fee.DoctorName, fee.Amount, fee.Medicare, fee.DocType};
        for (int c = 0; c < 5; ++c) g.setTextMatrix(r, c, cells[c]);
    }
}

bool isDoctor(const QString& code) { return shared::DoctorSearch().Find(code); }

bool fillRow(ui::EntryGrid& g, const QString& idNum, const QString& code) {
    hospital::DoctorSearch& search = shared::DoctorSearch();
    if (!search.Find(code)) return false;
    const int r = g.Row();
    // Taken from the search result rather than from the typed text, so the code cell and both fee
    // look-ups use the spelling the search returned.
    const QString found = search.DoctorCode;
    g.setCellText(found);
    g.setTextMatrix(r, 0, found);
    g.setTextMatrix(r, 1, search.DoctorName);
    // The last argument selects the fee: 1 is written to Actual, 2 to Medicare.
    g.setTextMatrix(r, 2, shared::formatNumber(shared::GetDoctorPF(idNum, found, 1), kFee));
    g.setTextMatrix(r, 3, shared::formatNumber(shared::GetDoctorPF(idNum, found, 2), kFee));
    return true;
}

void lookUpLeftCode(ui::EntryGrid& g, const QString& idNum) {
    if (g.Col() != 0 || g.CellText().trimmed().isEmpty()) return;
    // Remembered before the doctor list can open, so that a cancelled list can put the cursor back
    // on this row.
    const int row = g.Row();
    QString code = g.CellText().trimmed();
    // What the list returns is tested with isDoctor again below, so a code that is not found
    // leaves the row as it was.
    if (!isDoctor(code)) code = pickDoctor(code);
    if (code.isEmpty()) {
        g.setRow(row);
        g.setCol(1);
    } else if (isDoctor(code)) {
        fillRow(g, idNum, code);
    }
}

void clearRowAfterCode(ui::EntryGrid& g) {
    const int r = g.Row();
    // Runs to the last column, so the doctor-type tag and the columns after it are emptied too,
    // not just the name and fees.
    for (int c = 1; c < g.Cols(); ++c) g.setTextMatrix(r, c, QString());
    g.setCol(1);
}

void showSpecialization(const ui::EntryGrid& g, QWidget* frame, QLabel* label, bool captioned) {
    const int r = g.Row();
    // The row test keeps the header, or a grid with no current row, from being read as a doctor's
    // code.
    const QString code = r >= 1 ? g.TextMatrix(r, 0).trimmed() : QString();
    if (g.Col() != 0 || code.isEmpty()) {
        frame->setVisible(false);
        return;
    }
    const QString pmcc = shared::GetDoctorPMCC(code);
    // Both branches set the size on this copy of the label's font, so the small size of the long
    // message does not carry over to the next doctor's code.
    QFont f = label->font();
    if (pmcc.isEmpty()) {
        f.setPointSize(9);
        label->setText(QStringLiteral("No Doctor's Specialization! Contact EDP for more assistance!"));
    } else {
        f.setPointSize(12);
        label->setText(captioned ? QStringLiteral("Specialization Code: ") + pmcc : pmcc);
    }
    label->setFont(f);
    frame->setVisible(true);
    frame->raise();
}

void remindAccreditation(const ui::EntryGrid& g, int row) {
    const QString code = g.TextMatrix(row, 0).trimmed();
    if (code.isEmpty()) return;
    const QString expiry = shared::GetDoctorPHICExpiry(code);
    // An empty result means there is nothing to remind of, and no message appears. Otherwise the
    // text it holds joins the doctor's name to the expiry date.
    const auto ending = expiryReminderEnding(expiry, QDate::currentDate(), shared::GetDaysToPromptPFExpiry());
    if (!ending) return;
    ui::msgBox(QStringLiteral("DodaRuzude Acrreditation License for Dr. ") + g.TextMatrix(row, 1).trimmed() +
                   *ending + expiry,
               ui::Buttons::Ok, QStringLiteral("REMINDERS!!"), ui::Icon::Exclamation);
}

void addRow(ui::EntryGrid& g) {
    if (g.Rows() == 2 && g.TextMatrix(1, 0).isEmpty()) {
        ui::msgBox(QStringLiteral("Please enter at least one doctor."), ui::Buttons::Ok,
                   QStringLiteral("TITLE"), ui::Icon::Information);
        return;
    }
    // A last row still without a code is left to be filled first, so repeated calls do not pile up
    // blank rows.
    if (g.TextMatrix(g.Rows() - 1, 0).isEmpty()) return;
    g.setRows(g.Rows() + 1);
    g.setRow(g.Rows() - 1);
    g.setCol(0);
    g.setFocus();
}

// Rows with an empty code are handed over as well; nothing is filtered here. The name in column 1
// is left out.
std::vector<DoctorFeeRow> saveRows(const ui::EntryGrid& g) {
    std::vector<DoctorFeeRow> rows;
    for (int r = 1; r < g.Rows(); ++r)
        rows.push_back({g.TextMatrix(r, 0), g.TextMatrix(r, 2), g.TextMatrix(r, 3), g.TextMatrix(r, 4)});
    return rows;
}

// Element k of the result is grid row k + 1, as the header row is skipped.
std::vector<QString> column(const ui::EntryGrid& g, int col) {
    std::vector<QString> cells;
    for (int r = 1; r < g.Rows(); ++r) cells.push_back(g.TextMatrix(r, col));
    return cells;
}

double sumMedicare(const ui::EntryGrid& g) { return sumMedicareFees(column(g, 3)); }

// The fields go in as tag, name, actual, Medicare, not in column order. Blank rows are kept so
// that element r - 1 stays grid row r, the pairing writeMedicare and holdCapsToFeePart depend on.
std::vector<FeeRow> feeRows(const ui::EntryGrid& g) {
    std::vector<FeeRow> rows;
    for (int r = 1; r < g.Rows(); ++r)
        rows.push_back({g.TextMatrix(r, 4), g.TextMatrix(r, 1), g.TextMatrix(r, 2), g.TextMatrix(r, 3)});
    return rows;
}

// Pairs by position and stops at the shorter side, so grid rows beyond the given list keep their
// fee.
void writeMedicare(ui::EntryGrid& g, const std::vector<FeeRow>& rows) {
    for (int r = 1; r < g.Rows() && r <= static_cast<int>(rows.size()); ++r)
        g.setTextMatrix(r, 3, rows[r - 1].medicare);
}

// The parts are worked out over all coded doctors before a cell is written, even with onlyWithout.
// A doctor filled in alone therefore gets the same part as in a full spread, not the whole of what
// is left.
void spreadCaseRateFees(ui::EntryGrid& g, double feePart, bool onlyWithout) {
    const auto [rows, fees] = caseRateParts(g, feePart);
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (!onlyWithout || shared::leadingNumber(g.TextMatrix(rows[k], 3)) == 0)
            g.setTextMatrix(rows[k], 3, shared::formatNumber(fees[k], kFee));
}

bool spreadCaseRateFees(ui::EntryGrid& g, const std::array<QString, 2>& packageIds,
                        const std::array<int, 2>& multipliers) {
    // An absent value, not a zero, means no case rate: a fee part of 0 would still be spread and
    // return true.
    const std::optional<double> part = store::caseRateFeePart(packageIds, multipliers);
    if (part) spreadCaseRateFees(g, *part);
    return part.has_value();
}

namespace {

// Keys are trimmed codes and values are the cell text unchanged, so two snapshots are equal only
// when the text is, "0" and "0.00" being different. Where a code stands in two rows, the later
// row's fee is kept.
FeesByDoctor feesShown(const ui::EntryGrid& g) {
    FeesByDoctor held;
    for (int r = 1; r < g.Rows(); ++r)
        if (const QString code = g.TextMatrix(r, 0).trimmed(); !code.isEmpty()) held[code] = g.TextMatrix(r, 3);
    return held;
}

// The fees the doctors held under the case rates picked back, each held to what the doctor now
// bills; a doctor added since gets his part of the case rates' fee part. Fees that together ask
// more than the fee part (typed so before the change) give way to the fee part spread over every
// doctor.
void giveBackFees(ui::EntryGrid& g, const FeesByDoctor& fees, double feePart) {
    // Parts are computed for every coded doctor, though only those missing from fees use them.
    const auto [rows, parts] = caseRateParts(g, feePart);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int r = rows[k];
        const auto held = fees.find(g.TextMatrix(r, 0).trimmed());
        if (held != fees.end()) {
            g.setTextMatrix(r, 3, held->second);
            holdFeeToActual(g, r);
        } else {
            g.setTextMatrix(r, 3, shared::formatNumber(parts[k], kFee));
        }
    }
    // Read back from the grid, because holdFeeToActual may have lowered a returned fee. With a fee
    // part of 3000, returned fees of 2000 and 800 and a new doctor's part of 1000 make 3800, so
    // the whole 3000 is spread afresh.
    std::vector<double> given;
    for (const int r : rows) given.push_back(shared::leadingNumber(g.TextMatrix(r, 3)));
    if (doctorFeesAboveFeePart(given, feePart)) spreadCaseRateFees(g, feePart);
}

}  // namespace

// Brings a choice to one form so that two can be compared with ==. A slot without a case rate
// keeps "1" and 1 whatever multiplier came in, and a multiplier of 0 on a real case rate becomes
// 1.
CaseRateChoices caseRateChoices(const std::array<QString, 2>& packageIds, const std::array<int, 2>& multipliers) {
    CaseRateChoices c;
    for (std::size_t k = 0; k < 2; ++k) {
        const QString id = packageIds[k].trimmed();
        if (!db::holdsCaseRate(id)) continue;
        c.packageIds[k] = id;
        c.multipliers[k] = std::max(multipliers[k], 1);
    }
    return c;
}

// Works in two steps: it first files the present fees under the choice being left, then rewrites
// the Medicare column for the new one. The snapshot must come first, since the rewriting destroys
// what it records.
bool feesForCaseRates(ui::EntryGrid& g, const std::array<QString, 2>& packageIds,
                      const std::array<int, 2>& multipliers, CaseRateFeeState& state,
                      const std::function<void(bool keepFees)>& caps) {
    // The grid's fees stand for the case rates of before this choice: kept, so that picking those
    // back gives them back.
    const CaseRateChoices now = caseRateChoices(packageIds, multipliers);
    // Holds a copy, because the entry it comes from is erased from stoodBefore before its fees are
    // used.
    std::optional<CaseRateFeeState::BeforeChange> pickedBack;
    if (now != state.standing) {
        auto& stood = state.stoodBefore;
        const auto of = [&stood](const CaseRateChoices& c) {
            return std::find_if(stood.begin(), stood.end(), [&c](const auto& b) { return b.choices == c; });
        };
        // Going from A to B files A's fees; going back to A takes that entry out and files B's.
        // The list so holds one entry at most for a choice, and none for the one now standing.
        if (const auto back = of(now); back != stood.end()) {
            pickedBack = *back;
            stood.erase(back);
        }
        // Searched anew after the erase above, which invalidates iterators into the vector. An
        // older snapshot of the choice being left gives way to the current fees.
        if (const auto left = of(state.standing); left != stood.end()) stood.erase(left);
        stood.push_back({state.standing, feesShown(g)});
        state.standing = now;
    }
    if (const std::optional<double> part = store::caseRateFeePart(packageIds, multipliers)) {
        // The fees standing before the first case rate of this opening are the claim's own
        // without one: taking the case rates back gives them back.
        if (!state.caseRateFees) {
            // Fees that equal an earlier give-back are caps or restored values, not new input. The
            // record made then is reinstated, shownHere included, so that a save does not take
            // them for the claim's own.
            const FeesByDoctor shown = feesShown(g);
            const auto given = std::find_if(state.givenWithout.begin(), state.givenWithout.end(),
                                            [&shown](const auto& k) { return k.fees == shown; });
            if (given != state.givenWithout.end()) {
                state.withoutCaseRate = given->withoutCaseRate;
                state.shownHere = given->shownHere;
            } else {
                state.withoutCaseRate = shown;
                state.shownHere = true;
            }
        }
        if (pickedBack)
            giveBackFees(g, pickedBack->fees, *part);
        else
            spreadCaseRateFees(g, *part);
        state.caseRateFees = true;
        return true;
    }
    // Clears the flag while testing its old value, so a second call without a case rate returns
    // false and leaves the fees alone.
    if (!std::exchange(state.caseRateFees, false)) return false;
    if (!state.withoutCaseRate) {
        // Cleared before the caps run, so that they start from zero instead of from the case
        // rate's parts.
        clearMedicare(g);
        caps(false);
        // Recorded after the caps have written, as a later choice is matched against what the grid
        // then shows.
        state.givenWithout.push_back({feesShown(g), state.withoutCaseRate, state.shownHere});
        return true;
    }
    // Set once a doctor in the grid has no fee in withoutCaseRate. If that map holds only A with
    // 500 and the grid shows A and B, A gets 500 back, B gets 0.00, and the caps then run with the
    // fees kept.
    bool unheld = false;
    for (int r = 1; r < g.Rows(); ++r) {
        const QString code = g.TextMatrix(r, 0).trimmed();
        if (code.isEmpty()) continue;
        const auto held = state.withoutCaseRate->find(code);
        unheld = unheld || held == state.withoutCaseRate->end();
        g.setTextMatrix(r, 3, held != state.withoutCaseRate->end() ? held->second : QStringLiteral("0.00"));
        // The fee held back may be older than the doctor's bill as it stands now (his actual fee
        // corrected while the case rate stood, or since the case rate was stored): it asks no more
        // than he bills, as a fee typed does.
        holdFeeToActual(g, r);
    }
    // A doctor added while a case rate stood is given what the caps give him.
    if (unheld) caps(true);
    state.givenWithout.push_back({feesShown(g), state.withoutCaseRate, state.shownHere});
    return true;
}

// shownHere stays false here, so feesToKeepWithoutCaseRate returns nothing until fees have been
// read off the grid.
CaseRateFeeState openingFeeState(const QString& idNum, bool caseRateStands, const CaseRateChoices& opened) {
    CaseRateFeeState state;
    state.caseRateFees = caseRateStands;
    state.standing = opened;
    if (!caseRateStands) return state;
    const std::vector<store::DoctorFee> kept = store::feesWithoutCaseRate(idNum);
    // Leaves withoutCaseRate unset rather than an empty map: unset makes feesForCaseRates clear
    // the fees and run the caps alone, while an empty map would mean that fees are known.
    if (kept.empty()) return state;
    FeesByDoctor held;
    // Codes are trimmed to match the keys feesShown makes; for a repeated code the first stored
    // fee is kept.
    for (const store::DoctorFee& f : kept) held.emplace(f.DoctorID.trimmed(), f.Medicare);
    state.withoutCaseRate = held;
    return state;
}

std::optional<std::vector<DoctorFeeRow>> feesToKeepWithoutCaseRate(const ui::EntryGrid& g,
                                                                   const CaseRateFeeState& state) {
    if (!state.shownHere || !state.withoutCaseRate) return std::nullopt;
    std::vector<DoctorFeeRow> rows;
    // Goes through the kept fees, not the grid, so a doctor since removed from the grid still
    // yields a row, with an empty tag. The actual fee is left blank in these rows.
    for (const auto& [code, fee] : *state.withoutCaseRate) {
        QString tag;
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, 0).trimmed() == code) {
                tag = g.TextMatrix(r, 4);
                break;
            }
        rows.push_back({code, QString(), fee, tag});
    }
    return rows;
}

void holdFeeToActual(ui::EntryGrid& g, int row) { shared::holdCellToBill(g, row, 2, 3); }

void clearMedicare(ui::EntryGrid& g) {
    for (int r = 1; r < g.Rows(); ++r)
        if (!g.TextMatrix(r, 0).trimmed().isEmpty()) g.setTextMatrix(r, 3, QStringLiteral("0.00"));
}

void creditFees(ui::EntryGrid& g) {
    for (int r = 1; r < g.Rows(); ++r)
        if (shared::leadingNumber(g.TextMatrix(r, 3)) != 0) g.setTextMatrix(r, 3, QStringLiteral("0.00"));
}

// Starts from the fees in before and lets a cap raise one only as far as the doctor's part. With a
// part of 700 and a cap of 900, a fee of 300 rises to 700 and a fee of 800 stays 800; a cap of 200
// changes neither.
void holdCapsToFeePart(const ui::EntryGrid& g, const std::vector<FeeRow>& before, std::vector<FeeRow>& capped,
                       double feePart) {
    std::vector<std::size_t> coded;
    std::vector<double> actual;
    for (int r = 1; r < g.Rows() && r <= static_cast<int>(before.size()); ++r) {
        if (g.TextMatrix(r, 0).trimmed().isEmpty()) continue;
        // Keeps the list index, one less than the grid row, because given counts coded doctors
        // only.
        coded.push_back(static_cast<std::size_t>(r - 1));
        actual.push_back(shared::leadingNumber(g.TextMatrix(r, 2)));
    }
    const std::vector<double> given = caseRateDoctorFees(actual, feePart);
    std::vector<FeeRow> held = before;
    for (std::size_t k = 0; k < coded.size(); ++k) {
        const std::size_t i = coded[k];
        if (i >= capped.size()) continue;
        const double was = shared::leadingNumber(before[i].medicare);
        const double cap = shared::leadingNumber(capped[i].medicare);
        if (cap > was)
            held[i].medicare = shared::formatNumber(std::max(was, std::min(cap, given[k])),
                                                    QStringLiteral("########0.00"));
    }
    // Replaces the whole list, so the caller gets the rows of before with only Medicare amounts
    // changed.
    capped = held;
}

// An empty cell qualifies whatever zeroCounts is; "0.00" qualifies only with it.
bool actualTakesMedicare(const QString& actualCell, bool zeroCounts) {
    const QString text = actualCell.trimmed();
    if (text.isEmpty()) return true;
    return zeroCounts && shared::leadingNumber(text) == 0;
}

// Readers dropped here never become actions, so prepareMenu cannot show them later.
std::vector<std::pair<QString, QString>> menuItems(const std::vector<std::pair<QString, QString>>& items,
                                                   bool withReaders) {
    std::vector<std::pair<QString, QString>> kept;
    for (const auto& item : items)
        if (withReaders || !readerTags().contains(item.first)) kept.push_back(item);
    return kept;
}

QMenu* buildMenu(QWidget* parent, const std::vector<std::pair<QString, QString>>& items,
                 const std::function<void(const QString& tag)>& chosen) {
    // The parent widget owns the menu, and the menu owns its actions, so Qt deletes them together.
    auto* menu = new QMenu(QStringLiteral("Doctors"), parent);
    menu->setObjectName(QStringLiteral("mnuDoctors"));
    // A tag missing from this table gets an empty object name but still works as a menu item.
    static const QHash<QString, QString> names{
        {"", "mnuBlank"},        {"P", "mnuPhysician"},    {"S", "mnuSurgeon"},     {"C", "mnuCardio"},
        {"A", "mnuAnes"},        {"P2", "mnuPhysician2"},  {"S2", "mnuSurgeon2"},   {"C2", "mnuCardio2"},
        {"A2", "mnuAnes2"},      {"P3", "mnuPhysician3"},  {"S3", "mnuSurgeon3"},   {"C3", "mnuCardio3"},
        {"A3", "mnuAnes3"},      {"P4", "mnuPhysician4"},  {"S4", "mnuSurgeon4"},   {"C4", "mnuCardio4"},
        {"A4", "mnuAnes4"},      {"P5", "mnuPhysician5"},  {"S5", "mnuSurgeon5"},   {"A5", "mnuAnes5"},
        {"RT", "mnuRadTech"},    {"PR", "mnuPathoReader"}, {"ECG", "mnuECGReader"}, {"RR", "mnuRadReader"},
        {"ROD", "mnuRODCharge"}, {"2D", "mnu2DEchoReader"}};
    for (const auto& [tag, text] : items) {
        QAction* a = menu->addAction(text);
        a->setObjectName(names.value(tag));
        a->setData(tag);
        a->setCheckable(isCheckableTag(tag));
        // The handler holds its own copies of the callback and the tag, since both references end
        // before a click can come. With parent as context, the connection ends when that widget is
        // destroyed.
        QObject::connect(a, &QAction::triggered, parent, [chosen, tag = tag] { chosen(tag); });
    }
    hideReaders(*menu);
    return menu;
}

// Shows readers but never hides them: once visible they stay so until hideReaders is called.
// Setting each checkable item also removes the mark left by the previous row.
void prepareMenu(QMenu& menu, const QString& rowTag, bool showReaders) {
    for (QAction* a : menu.actions()) {
        const QString itemTag = a->data().toString();
        if (isCheckableTag(itemTag)) a->setChecked(itemTag == rowTag);
        if (showReaders && readerTags().contains(itemTag)) a->setVisible(true);
    }
}

// Sets visibility on each action both ways, so an item that is not a reader's is made visible
// again if it was hidden.
void hideReaders(QMenu& menu) {
    for (QAction* a : menu.actions()) a->setVisible(!readerTags().contains(a->data().toString()));
}

}  // namespace computation::doctors
