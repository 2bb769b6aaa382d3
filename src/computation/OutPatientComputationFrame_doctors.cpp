// The out-patient doctors' fee grid: the doctor look-up, the accreditation reminder, the
// specialization, the Doctors menu of role tags, the RUV and the fee caps, and the fee total.

#include <QAction>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <utility>

#include "ComputationOpenings.h"
#include "ComputationRules.h"
#include "DoctorGrid.h"
#include "FrameSteps.h"
#include "OutPatientComputationFrame.h"
#include "WindowParts.h"
#include "computation_store.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AppContext.h"
#include "shared/Format.h"
#include "shared/LeadingNumber.h"

namespace computation {

namespace {}  // namespace

// The insured's claim key `idNum_` goes along with the code, so the row is filled for this claim.
// Both callers in this window, Enter on the code cell and the doctor pick, need a code that
// `isDoctor` has accepted.
void OutPatientComputationFrame::fillDoctorRow(const QString& code) {
    doctors::fillRow(*geDoctor, idNum_, code);
}

void OutPatientComputationFrame::refreshPFTotal() { FrameSteps::refreshPFTotal(*this); }

bool OutPatientComputationFrame::feesStandForTheCaseRates() const {
    return FrameSteps::feesStandForTheCaseRates(*this);
}

void OutPatientComputationFrame::spreadCaseRateFees() { FrameSteps::spreadCaseRateFees(*this); }

// Enter (13) in column 0 resolves the code: an empty cell clears the row, a known code fills it,
// and anything else goes through the picker first. The reminder runs after that, so it sees the
// row as just filled, and it runs on Enter in any column.
void OutPatientComputationFrame::geDoctor_KeyPressed(int& keyCode) {
    if (keyCode == 13) {
        if (geDoctor->Col() == 0) {
            const QString text = geDoctor->CellText().trimmed();
            if (text.isEmpty()) {
                doctors::clearRowAfterCode(*geDoctor);
            } else {
                // An unknown code opens the doctor list on it; a cancelled pick changes nothing.
                const QString code = doctors::isDoctor(text) ? text : pickDoctor(text);
                if (doctors::isDoctor(code)) fillDoctorRow(code);
            }
        }
        if (profile_.accreditationReminder) doctors::remindAccreditation(*geDoctor, geDoctor->Row());
    }
    // This stands outside the Enter test, so the total is brought up to date after every key the
    // grid reports.
    refreshPFTotal();
}

void OutPatientComputationFrame::geDoctor_LookupRequested() { FrameSteps::doctorLookupRequested(*this); }

void OutPatientComputationFrame::geDoctor_CellLeft() {
    if (profile_.lookUpOnLeavingCode) doctors::lookUpLeftCode(*geDoctor, idNum_);
    refreshPFTotal();
}

void OutPatientComputationFrame::geDoctor_CellChanged() {
    doctors::showSpecialization(*geDoctor, fraDocSpec, lblDocSpec, profile_.specializationCaptioned);
}

// Only a right click (button 2) on a data row with text in column 1 opens the menu. The role tag
// is read before the popup and compared after it, so this relies on `popupMenu` returning only
// once `mnuDoctor_Click` has stored any new tag. A row number passed to the caps marks a changed
// tag; 0 means no row is fresh.
void OutPatientComputationFrame::geDoctor_MouseClick(int button, int row, int) {
    if (button != 2 || row < 1 || geDoctor->TextMatrix(row, 1).isEmpty()) return;
    const int r = geDoctor->Row();
    const QString tag = geDoctor->TextMatrix(r, 4);
    doctors::prepareMenu(*mnuDoctors, geDoctor->TextMatrix(row, 4), shared::atSite("KELV"));
    popupMenu(*mnuDoctors, QCursor::pos());
    // A row given a new tag is capped afresh; the fees the other rows hold stay within their ceilings.
    ApplyRUVFeeCaps(true, geDoctor->TextMatrix(r, 4) != tag ? r : 0);
    // This must follow the caps: column 3 is copied only if column 2 still reads as zero. With
    // 250.00 in column 3 and nothing in column 2, column 2 becomes 250.00, while a fee already
    // there is kept.
    if (shared::leadingNumber(geDoctor->TextMatrix(r, 2)) == 0)
        geDoctor->setTextMatrix(r, 2, geDoctor->TextMatrix(r, 3));
}

// The decision is made before anything is written, so a refused tag leaves the row as it was. The
// duplicate check skips the current row, otherwise its own tag would count against it. Capping is
// left to `geDoctor_MouseClick`, which goes on when the menu closes.
void OutPatientComputationFrame::mnuDoctor_Click(const QString& tag) {
    const int r = geDoctor->Row();
    if (r < 1) return;
    const TagDecision d = decideOutPatientTag(
        tag, geDoctor->TextMatrix(r, 4), [this, r](const QString& t) { return IsDoctorTypeTagged(t, r); });
    if (!d.accepted) {
        ui::msgBox(d.message);
        return;
    }
    // The tag goes in before the fixed fee. At 50 units the surgeon's fee is 50 x 40 = 2000.00 and
    // the anaesthetist's 30% of that, 600.00, written to column 3.
    geDoctor->setTextMatrix(r, 4, tag);
    // One site pays fixed fees: the physician 250, the surgeon 40 a unit, the anaesthetist 30% of that.
    if (shared::atSite("FENQAT"))
        if (const auto fee = fixedTagFee(tag, QStringLiteral("1"), lblRUV->text()))
            geDoctor->setTextMatrix(r, 3, shared::formatNumber(*fee, QStringLiteral("0.00")));
}

bool OutPatientComputationFrame::IsDoctorTypeTagged(const QString& code, int skipRow) const {
    return isDoctorTypeTagged(doctors::column(*geDoctor, 4), code, skipRow);
}

// The ceiling passed on is the units in the RUV label times the PCF setting, so the label must be
// up to date before this is called. With a PCF of 40, 100 units give 4000.
void OutPatientComputationFrame::ApplyRUVFeeCaps(bool keepFees, int freshRow) {
    FrameSteps::capDoctorsFees(*this, freshRow, [&](std::vector<FeeRow>& rows) {
        applyOutPatientRuvFeeCaps(rows, shared::leadingNumber(lblRUV->text()) * shared::app().settings.PCF,
                                  shared::app().settings.SiteCode, keepFees);
    });
}

// Returns false, with no capping done, when no RUV is proposed. Otherwise the proposal is recorded
// first, then the first case rate may replace the units, and the caps come last so that they use
// the final label.
bool OutPatientComputationFrame::LoadAutomaticRUV(const QString& idNum, bool keepFees) {
    const bool proposed = window::proposeRuv(idNum, lblRVS, [this](const QString& ruv) { setLabelRuv(ruv); });
    if (!proposed) return false;
    caseRateRuv_.proposed(idNum, lblRVS, lblRUV);
    ruvFollowsFirstCaseRate();
    ApplyRUVFeeCaps(keepFees);
    return true;
}

void OutPatientComputationFrame::ruvFollowsFirstCaseRate() {
    caseRateRuv_.follow(cmbPackageID[0]->currentText(), lblRVS, lblRUV,
                        [this](const QString& ruv) { setLabelRuv(ruv); });
}

double OutPatientComputationFrame::SumDoctorsMedicarePF() const { return doctors::sumMedicare(*geDoctor); }

void OutPatientComputationFrame::cmdAdd_Click() { doctors::addRow(*geDoctor); }

// Every change of the RUV label shows the peso value of the new units.
void OutPatientComputationFrame::setLabelRuv(const QString& text) {
    // Unchanged text ends here, so the peso amount is not recomputed. `QLabel` has no text-changed
    // signal, which is why `lblRUV_Change` is called by hand; setting the label directly would
    // leave the old amount showing.
    if (lblRUV->text() == text) return;
    lblRUV->setText(text);
    lblRUV_Change();
}

void OutPatientComputationFrame::lblRUV_Change() {
    const double ruv = shared::leadingNumber(lblRUV->text());
    // Zero units blank the amount instead of showing 0.00.
    lblAmt->setText(ruv == 0 ? QString()
                             : shared::formatNumber(shared::app().settings.PCF * ruv,
                                                    QStringLiteral("#,###,###,##0.00")));
}

void OutPatientComputationFrame::lblRVS_Click() {
    clerkChangesRuv(
        [this] { window::askDeleteRuv(lblRVS, lblAmt, [this](const QString& ruv) { setLabelRuv(ruv); }); });
}

// A new RVS code from the picker, and the caps of its units.
void OutPatientComputationFrame::cmdRUV_Click() {
    clerkChangesRuv([this] {
        const auto setRuv = [this](const QString& ruv) { setLabelRuv(ruv); };
        const bool picked =
            profile_.hostRvsSearchBefore2009 && window::usesHostRvsSearch(idNum_)
                ? window::searchHostRvs(lblRVS, setRuv)
                : window::pickRvs(lblRVS, setRuv, profile_.rvsKeptOnCancel, profile_.trimPickedRvs);
        // Once set, the flag survives a later cancelled pick. The caps are applied again even on a
        // cancel, but `afterModal` runs only when a code was picked.
        rvsPicked_ = rvsPicked_ || picked;
        ApplyRUVFeeCaps();
        if (picked) afterModal();
    });
}

}  // namespace computation
