// The doctors' professional-fee grid: its layout, the doctor look-up, the accreditation reminder,
// the specialization, the Doctors menu of role tags, the fee caps and the fee total.

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <utility>

#include "ComputationOpenings.h"
#include "ComputationRules.h"
#include "DoctorGrid.h"
#include "FrameSteps.h"
#include "InPatientComputationFrame.h"
#include "WindowParts.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AppContext.h"
#include "shared/DoctorLookups.h"
#include "shared/Format.h"
#include "shared/HospitalComponents.h"
#include "shared/HospitalSettings.h"
#include "shared/LeadingNumber.h"

namespace computation {

namespace {
using doctors::isDoctor;
}  // namespace

// Handles typing, leaving and right-clicking in the doctors' fee grid, passing much of the work to
// the doctors helpers and FrameSteps. The handlers address cells by fixed column number: 0 takes
// the typed code, 2 and 3 hold fees, 4 the role tag and 5 a fee kept beside them, so a change of
// layout must be matched here. A right-click runs the menu, then the fee caps, then the filling of
// column 2, because each step reads what the one before it left.
void InPatientComputationFrame::InitGridDoctor() { doctors::layoutGrid(*geDoctor, 6); }

void InPatientComputationFrame::fillDoctorRow(const QString& code) {
    doctors::fillRow(*geDoctor, idNum_, code);
}

void InPatientComputationFrame::refreshPFTotal() { FrameSteps::refreshPFTotal(*this); }

bool InPatientComputationFrame::feesStandForTheCaseRates() const {
    return FrameSteps::feesStandForTheCaseRates(*this);
}

void InPatientComputationFrame::spreadCaseRateFees() { FrameSteps::spreadCaseRateFees(*this); }

void InPatientComputationFrame::geDoctor_KeyPressed(int& keyCode) {
    if (keyCode == 13) {
        const int r = geDoctor->Row();
        if (geDoctor->Col() == 0) {
            const QString text = geDoctor->CellText().trimmed();
            if (text.isEmpty()) {
                doctors::clearRowAfterCode(*geDoctor);
            } else {
                QString code = text;
                // Text that is not a doctor's code goes to the picker as its search text. The
                // result is checked again below, so a pick that gives no doctor leaves the row
                // unfilled.
                if (!isDoctor(code)) code = pickDoctor(code);
                if (isDoctor(code)) {
                    fillDoctorRow(code);
                    geDoctor->setTextMatrix(r, 5, geDoctor->TextMatrix(r, 2));
                }
            }
        }
        // Runs on Enter in whichever column, not just the code column, and reads column 2 after
        // the row has been filled.
        if (doctors::actualTakesMedicare(geDoctor->TextMatrix(r, 2), profile_.zeroActualTakesMedicare) &&
            shared::app().settings.isAllowUpdateDoctorPF) {
            geDoctor->setTextMatrix(r, 2, geDoctor->TextMatrix(r, 3));
            if (shared::atSite("FENQAT")) {
                geDoctor->setTextMatrix(r, 5, geDoctor->TextMatrix(r, 2));
                geDoctor->setTextMatrix(
                    r, 2,
                    shared::formatNumber(shared::leadingNumber(geDoctor->TextMatrix(r, 5)) +
                                             shared::leadingNumber(geDoctor->TextMatrix(r, 3)),
                                         QStringLiteral("#######0.00")));
            }
        }
        if (profile_.accreditationReminder) accreditationReminder(r);
    }
    // Outside the Enter test, so the total is refreshed on other keys too.
    refreshPFTotal();
}

void InPatientComputationFrame::geDoctor_LookupRequested() { FrameSteps::doctorLookupRequested(*this); }

void InPatientComputationFrame::geDoctor_CellLeft() {
    doctors::lookUpLeftCode(*geDoctor, idNum_);
    refreshPFTotal();
}

void InPatientComputationFrame::geDoctor_CellChanged() {
    doctors::showSpecialization(*geDoctor, fraDocSpec, lblDocSpec);
}

void InPatientComputationFrame::accreditationReminder(int row) {
    doctors::remindAccreditation(*geDoctor, row);
}

void InPatientComputationFrame::geDoctor_MouseClick(int button, int row, int) {
    if (button != 2 || row < 1 || geDoctor->TextMatrix(row, 1).isEmpty()) return;
    const int r = geDoctor->Row();
    // The tag is kept before the menu opens because mnuDoctor_Click can overwrite column 4;
    // comparing the two afterwards tells whether this row needs fresh caps.
    const QString tag = geDoctor->TextMatrix(r, 4);
    doctors::prepareMenu(*mnuDoctors, geDoctor->TextMatrix(row, 4), shared::atSite("KELV"));
    popupMenu(*mnuDoctors, QCursor::pos());
    // A row given a new tag is capped afresh; the fees the other rows hold stay within their ceilings.
    ApplyRUVFeeCaps(true, geDoctor->TextMatrix(r, 4) != tag ? r : 0);
    // Tested after the caps, so the column 3 copied here is the capped fee.
    if (shared::leadingNumber(geDoctor->TextMatrix(r, 2)) == 0) {
        if (shared::atSite("FENQAT")) geDoctor->setTextMatrix(r, 5, geDoctor->TextMatrix(r, 2));
        geDoctor->setTextMatrix(r, 2, geDoctor->TextMatrix(r, 3));
        // Remembered for a later click at FENQAT, where it serves as the row's own fee if none was
        // loaded.
        dblCopiedActualPF[r] = shared::leadingNumber(geDoctor->TextMatrix(r, 3));
    } else if (shared::atSite("FENQAT")) {
        // The sum starts from the remembered fee, not from column 2, so repeated clicks do not
        // pile up: with 5000 loaded and 1200 in column 3, column 5 gets 5000 and column 2 gets
        // 6200.00 each time.
        const double loaded = dblLoadedActualPF.count(r) ? dblLoadedActualPF.at(r) : 0.0;
        const double own =
            loaded != 0 ? loaded : (dblCopiedActualPF.count(r) ? dblCopiedActualPF.at(r) : 0.0);
        geDoctor->setTextMatrix(r, 5, shared::plainNumber(own));
        // The combined fee keeps its cents.
        geDoctor->setTextMatrix(r, 2,
                                shared::formatNumber(shared::leadingNumber(geDoctor->TextMatrix(r, 3)) + own,
                                                     QStringLiteral("#######0.00")));
    }
}

void InPatientComputationFrame::mnuDoctor_Click(const QString& tag) {
    const int r = geDoctor->Row();
    if (r < 1) return;
    const TagDecision d = decideTag(tag, geDoctor->TextMatrix(r, 4),
                                    [this, r](const QString& t) { return CheckDoctorTag(t, r); });
    // A refused tag changes nothing in the row, and an empty message means it is refused silently.
    if (!d.accepted) {
        if (!d.message.isEmpty()) ui::msgBox(d.message);
        return;
    }
    geDoctor->setTextMatrix(r, 4, tag);
    if (shared::atSite("FENQAT"))
        if (const auto fee = fixedTagFee(tag, txtDays->text(), lblRUV->text()))
            geDoctor->setTextMatrix(r, 3, shared::formatNumber(*fee, QStringLiteral("0.00")));
}

bool InPatientComputationFrame::CheckDoctorTag(const QString& tag, int row) const {
    return isDoctorTypeTagged(doctors::column(*geDoctor, 4), tag, row);
}

void InPatientComputationFrame::ApplyRUVFeeCaps(bool keepFees, int freshRow) {
    // An RUV without a fee in the chosen table counts as 0.0. A freshRow of 0 names no row, since
    // doctors' rows start at 1.
    const double fee = store::ruvFee(lblRUV->text().trimmed(), profile_.capsAtEarlierUnitFees
                                                                   ? store::RvuFees::FirstGeneration
                                                                   : store::RvuFees::Current)
                           .value_or(0.0);
    FrameSteps::capDoctorsFees(*this, freshRow, [&](std::vector<FeeRow>& rows) {
        applyRuvFeeCaps(rows, fee, shared::app().settings.SiteCode,
                        profile_.anaesthetistOwnPool ? AnaesthetistPool::Own : AnaesthetistPool::Surgeons,
                        keepFees);
    });
}

bool InPatientComputationFrame::LoadAutomaticRUV(const QString& idNum, bool keepFees) {
    // Without a proposal the caps are not reapplied. Otherwise they must wait for setLabelRuv,
    // because ApplyRUVFeeCaps reads the RUV from its label.
    if (!window::proposeRuv(idNum, lblRVS, [this](const QString& ruv) { setLabelRuv(ruv); })) return false;
    ApplyRUVFeeCaps(keepFees);
    return true;
}

double InPatientComputationFrame::SumDoctorsMedicarePF() const { return doctors::sumMedicare(*geDoctor); }

void InPatientComputationFrame::cmdAdd_Click() { doctors::addRow(*geDoctor); }

}  // namespace computation
