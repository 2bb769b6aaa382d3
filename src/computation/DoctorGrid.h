#pragma once

#include <QString>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "ComputationRules.h"
#include "ComputationSave.h"
#include "computation_store.h"

class QLabel;
class QMenu;
class QWidget;

namespace ui {
class EntryGrid;
}

// The doctors' professional-fee grid as both case-rate computation windows keep it: columns 0
// Code, 1 Doctor's Name, 2 Actual, 3 Medicare, 4 the doctor-type tag, and, in-patient, hidden
// columns after them. Row 0 is the header.
namespace computation::doctors {

// Lays the grid out with its columns, widths, kinds and locks; one empty doctor row.
void layoutGrid(ui::EntryGrid& g, int cols);
// The stored doctors of a claim, one row each; the grid keeps its empty row when there are none.
void loadRows(ui::EntryGrid& g, const std::vector<store::DoctorFee>& fees);

bool isDoctor(const QString& code);
// Puts a doctor of the hospital system into the current row: code, name and the claim's actual
// and insurer fees for the doctor. False, and nothing changes, when the code is no doctor's.
bool fillRow(ui::EntryGrid& g, const QString& idNum, const QString& code);
// Leaving a typed code: a known code fills the row, an unknown one opens the doctor list on it; a
// cancelled list puts the cursor on the row's name cell. An empty code cell is left alone.
void lookUpLeftCode(ui::EntryGrid& g, const QString& idNum);
// Empties the current row after its code and moves to the name column.
void clearRowAfterCode(ui::EntryGrid& g);
// The doctor's specialization note of the current cell, hidden off the code column. The code is
// shown after its caption, or bare where the window's panel has no room for one.
void showSpecialization(const ui::EntryGrid& g, QWidget* frame, QLabel* label, bool captioned = true);
// Reminds the clerk of a lapsed or lapsing accreditation of the row's doctor.
void remindAccreditation(const ui::EntryGrid& g, int row);
// Whether Enter gives the Actual cell the insurer's fee: an empty cell, or with zeroCounts any text
// that reads as zero ("0.00", what a look-up writes for a doctor without a billed fee).
bool actualTakesMedicare(const QString& actualCell, bool zeroCounts);
// cmdAdd: one more row after a filled last row; a message on a grid without any doctor.
void addRow(ui::EntryGrid& g);

// The doctor rows a save stores: code, actual fee, insurer fee and tag, as the grid shows them.
std::vector<DoctorFeeRow> saveRows(const ui::EntryGrid& g);
std::vector<QString> column(const ui::EntryGrid& g, int col);
double sumMedicare(const ui::EntryGrid& g);
std::vector<FeeRow> feeRows(const ui::EntryGrid& g);
void writeMedicare(ui::EntryGrid& g, const std::vector<FeeRow>& rows);
// The case rates' fee part worked out again over the doctors of the grid (caseRateDoctorFees),
// into their Medicare cells: what a change of case rate, repetition or second case rate does.
// With onlyWithout only the doctors without a fee get theirs; a fee that stands stays.
void spreadCaseRateFees(ui::EntryGrid& g, double feePart, bool onlyWithout = false);
// The same for the case rates of a window (package ids as its lists hold them, "1" or none for
// no case rate) with their repetitions: false, and the fees stay, when neither is a case rate.
bool spreadCaseRateFees(ui::EntryGrid& g, const std::array<QString, 2>& packageIds,
                        const std::array<int, 2>& multipliers);
// The doctors' insurer fees by doctor code, as the grid holds them.
using FeesByDoctor = std::map<QString, QString>;
// The case rates of a window as its fees stand for them: each slot's package id ("1" for none) and
// repetition (1 where the slot holds none).
struct CaseRateChoices {
    std::array<QString, 2> packageIds{QStringLiteral("1"), QStringLiteral("1")};
    std::array<int, 2> multipliers{1, 1};
    bool operator==(const CaseRateChoices&) const = default;
};
CaseRateChoices caseRateChoices(const std::array<QString, 2>& packageIds, const std::array<int, 2>& multipliers);
// What a window keeps of its doctors' fees between case-rate choices: whether the grid holds a case
// rate's fee part, and the fees the claim holds without a case rate (stored, or typed while none
// stood), where the window showed them in this opening.
struct CaseRateFeeState {
    bool caseRateFees = false;
    std::optional<FeesByDoctor> withoutCaseRate;
    // The fees without a case rate were read off the grid in this opening (not the ones the claim
    // kept beside its stored case rate): a save storing a case rate keeps these.
    bool shownHere = false;
    // The case rates the grid's fees stand for now.
    CaseRateChoices standing;
    // The case rates that stood before each change of them in this opening, with the fees the
    // doctors held then (as typed, or as a case rate gave them): picking those case rates back
    // gives those fees back, however many changes came between.
    struct BeforeChange {
        CaseRateChoices choices;
        FeesByDoctor fees;
    };
    std::vector<BeforeChange> stoodBefore;
    // The fees the grid was given each time the case rates were taken off in this opening, with the
    // fees without a case rate that stood then: a case rate picked again over such fees, untouched
    // or typed back to them, finds no fees of the claim's own to keep beside it (those of then stand).
    struct GivenWithout {
        FeesByDoctor fees;
        std::optional<FeesByDoctor> withoutCaseRate;
        bool shownHere = false;
    };
    std::vector<GivenWithout> givenWithout;
};
// The state a window opens with: under a case rate (chosen, or the claim's computation saved under
// a package) the grid holds the case rate's fee part, and the fees the claim held without it are
// those kept beside its stored case rate, where it kept any. `opened` are the case rates the
// window opened with.
CaseRateFeeState openingFeeState(const QString& idNum, bool caseRateStands, const CaseRateChoices& opened);
// The fees without a case rate a save keeps beside the case rate it stores: those the window read
// off its grid in this opening, with each doctor's tag as the grid shows it; none where the window
// read none (the claim keeps what it kept).
std::optional<std::vector<DoctorFeeRow>> feesToKeepWithoutCaseRate(const ui::EntryGrid& g,
                                                                   const CaseRateFeeState& state);
// The doctors' insurer fees for the case rates that now stand: where the case rates that stood
// before the last change are picked back, the fees the doctors held under them (as typed, or as
// the case rates gave them), each held to the doctor's actual fee as it stands now and together to
// the case rates' fee part; where another first case rate stands, its fee part (with the
// second's) spread over the doctors; where none stands, the fees the claim holds without one, put
// back doctor by doctor, each held to the doctor's actual fee as it stands now, the caps filling
// what they reach for a doctor who had none; where the claim showed no such fees (it opened under
// a case rate), the caps alone, from nothing. `caps(keepFees)` runs the window's fee caps. False where nothing changed (no case rate before or now).
bool feesForCaseRates(ui::EntryGrid& g, const std::array<QString, 2>& packageIds,
                      const std::array<int, 2>& multipliers, CaseRateFeeState& state,
                      const std::function<void(bool keepFees)>& caps);
// The insurer's share of a doctor's fee asks no more than the doctor billed: a fee above a billed
// actual fee is held to it. Where nothing is billed the fee stands (Enter gives the actual the fee).
void holdFeeToActual(ui::EntryGrid& g, int row);
// Empties the insurer's fee of every doctor row: what the case rates' fee part gave them goes.
void clearMedicare(ui::EntryGrid& g);

// A claim standing credited asks the insurer for no doctor's fee: every insurer fee that stands in
// the grid goes back to 0.00 (an emptied one stays empty).
void creditFees(ui::EntryGrid& g);
// The RUV caps under a case rate: they lift no doctor above what the case rates' fee part gives him
// (caseRateDoctorFees over the grid's actual fees) and lower none, so that a claim's computed fees
// stand and a doctor without one gets at most his part. `capped` holds the caps' fees of the rows
// `before` held, and is held to that.
void holdCapsToFeePart(const ui::EntryGrid& g, const std::vector<FeeRow>& before, std::vector<FeeRow>& capped,
                       double feePart);

// The menu's items without the readers' and technicians' tags unless the window offers them.
std::vector<std::pair<QString, QString>> menuItems(const std::vector<std::pair<QString, QString>>& items,
                                                   bool readerTags);
// The Doctors pop-up menu of the given tags (doctorMenuItems order); the readers' items hidden.
QMenu* buildMenu(QWidget* parent, const std::vector<std::pair<QString, QString>>& items,
                 const std::function<void(const QString& tag)>& chosen);
// Before a pop-up: the check mark on the row's tag, the readers shown at the one site that uses them.
void prepareMenu(QMenu& menu, const QString& rowTag, bool showReaders);
void hideReaders(QMenu& menu);

}  // namespace computation::doctors
