// Claim Form II, Form III and IV, Part V and Claim Form 3 prints for the selected claim.

#include <QAction>
#include <QApplication>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

#include "DispatchRules.h"
#include "TaskWindows.h"
#include "frmMedicare.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "reportviewer/frmView.h"
#include "reportviewer/frmView2.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"
#include "shared/ErrorBox.h"
#include "shared/HospitalComponents.h"
#include "store.h"

namespace shell {

namespace {

// Restores the pointer and clears the status text however the print ends.
struct Hourglass {
    // Qt keeps override cursors on a stack. This pushes one, and the destructor pops exactly one,
    // so an instance should live as a single local object and not be copied.
    explicit Hourglass(std::function<void()> done) : done_(std::move(done)) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // Also runs on an early return and while an exception unwinds. Unwinding finishes before the
    // catch body starts, so an error box opens with the normal pointer and a cleared status line.
    ~Hourglass() {
        done_();
        QApplication::restoreOverrideCursor();
    }
    // Called from a destructor, so it must not throw. It may capture locals by reference as long
    // as they are declared before the Hourglass.
    std::function<void()> done_;
};

}  // namespace

// ---- Claim Form II

void frmMedicare::printForm2(int formType, const QString& statusText) {
    // Form II is printed only from tab 4, whose grid holds the claim number in column 4.
    if (currentTab() != 4) return;
    const QString idNum = cell(flexMSHList[4], 4);
    try {
        // A reference to the shared record, not a copy: the load, the added blank diagnoses and
        // the final call work on the same object.
        hospital::ClaimRecord& claim = shared::ClaimRecord();
        // A failed load ends quietly, before any status text is set. After a good load the loop
        // tops up the diagnoses: with two present, positions 1 and 2 pass and blanks are added at
        // 3, 4 and 5.
        if (!claim.Load(idNum)) return;
        // The form has room for five final diagnoses; missing ones print blank.
        for (int position = 1; position <= 5; ++position)
            if (claim.Diagnoses.Items.Count() < position)
                claim.Diagnoses.Items.Add(position, QString(), QString());
        setStatus(statusText);
        windows::PrintClaimForm2(idNum.trimmed(), formType, false);
        claim.PrepareForPrint(idNum, shared::employeeCode());
    } catch (const db::DbError& e) {
        shared::showDbError(e);
    }
    // Reached after success and after a caught DbError alike, since the catch does not return.
    setStatus(QString());
}

// The form type chooses the form: 4 is the new pre-printed one, 3 the new standard one, 5
// maternity, 2 the old pre-printed one and 1 the old standard one.
void frmMedicare::mnuPPFNew_Click() { printForm2(4, QStringLiteral("Generating Form II (Pre-printed)...")); }
// The standard form: the engine picks the template by the claim's dates.
void frmMedicare::mnuSFNew_Click() { printForm2(3, QStringLiteral("Generating Form II...")); }
void frmMedicare::mnuMaternity_Click() {
    printForm2(5, QStringLiteral("Generating Form II (Pre-printed)..."));
}
void frmMedicare::mnuPPFormOld_Click() { printForm2(2, QStringLiteral("Generating Form II...")); }
void frmMedicare::mnuStandardForm2_Click() { printForm2(1, QStringLiteral("Generating Form II...")); }

// ---- Form III and IV: 0 old format, 1 new format, 2 case-rate format.

void frmMedicare::formIIIandIV(int format) {
    QString idNum;
    QString patientName;
    // Each list keeps the number in a different column: 4 on tab 0, 1 on tabs 1 and 3, and 3 in
    // the sub list of tab 2. A column moved in a grid has to be moved here too.
    switch (currentTab()) {
        case 0:
            idNum = cell(flexMSHList[0], 4);
            patientName = cell(flexMSHList[0], 0);
            break;
        case 1:
        case 3:
            idNum = cell(flexMSHList[static_cast<size_t>(currentTab())], 1);
            patientName = cell(flexMSHList[static_cast<size_t>(currentTab())], 0);
            break;
        case 2:
            // On tab 2 the claim is picked in the sub list, not in the tab's main grid.
            idNum = cell(flexMSHSubList, 3);
            patientName = cell(flexMSHSubList, 0);
            break;
        // On tab 4 the number stays empty, and the checks below then print nothing.
        default:
            break;
    }
    // Handled first because this format needs neither the patient name nor the tab. Below this
    // point format can only be 0 or 1.
    if (format == 2) {
        if (!idNum.isEmpty()) printCaseRateParts(idNum);
        return;
    }
    try {
        // Tested before the Hourglass exists, so there is no pointer or status text to undo.
        if (idNum.isEmpty()) return;
        Hourglass pointer([this] { setStatus(QString()); });
        setStatus(QStringLiteral("Gathering Data..."));
        QString user = shared::employeeCode();
        // The new format prints under the user who computed the claim and falls back to the
        // signed-in employee if none is recorded. The old format keeps the signed-in employee.
        if (format != 0) {
            const QString computedBy = shared::GetComputationUserID(idNum).trimmed();
            if (!computedBy.isEmpty()) user = computedBy;
        }
        // The new format derives the kind from the number alone: 1 if it is numeric, 2 if not.
        int kind = rules::isNumericIdNum(idNum) ? 1 : 2;
        // The old format goes by the list instead: kind 2 on tab 1, or on tab 3 with the second
        // in/out option checked, otherwise 1. A non-numeric number picked on tab 0 thus gives 1
        // here but 2 in the new format.
        if (format == 0) kind = currentTab() == 1 || (currentTab() == 3 && optInOut[1]->isChecked()) ? 2 : 1;
        // Has to succeed before a viewer opens. The viewer receives the same user as this call, so
        // keep the two in step.
        if (!windows::prepareClaimParts(idNum, user, kind, format == 1)) return;
        setStatus(QStringLiteral("Generating Report"));

        auto& view = reportviewer::frmView::instance();
        const store::DeductionAndPF totals = store::deductionAndPF(idNum);
        // This site prints the new format through the second viewer, which gets no hospital number
        // or room. The return keeps the first viewer from opening as well.
        if (format == 1 && shared::app().settings.SiteCode == QLatin1String("VOQT")) {
            auto& view2 = reportviewer::frmView2::instance();
            view2.setWhatReport(26);
            view2.setUserID(user);
            view2.setIdNum(idNum);
            view2.setPatientName(patientName);
            view2.setTotalDeduction(totals.deduction);
            view2.setTotalPF(totals.pf);
            ui::showModal(view2);
            return;
        }
        // Looked up only after the branch above, as only the first viewer takes these values.
        const store::HospNumAndRoom where = store::hospNumAndRoom(idNum);
        view.setWhatReport(format == 0 ? 8 : 2);
        view.setUserID(user);
        view.setIdNum(idNum);
        view.setPatientName(patientName);
        view.setTotalDeduction(totals.deduction);
        view.setTotalPF(totals.pf);
        view.setHospNum(where.hospNum);
        view.setRoomID(where.roomId);
        ui::showModal(view);
    } catch (const db::DbError& e) {
        shared::showDbError(e);
    }
}

// Prints one copy per physician. It reaches the window through exists() and instance() only, so it
// depends on no selected tab or row, just on the number it is given.
void frmMedicare::printCaseRateParts(const QString& idNum) {
    // The main window shows the progress when it is there.
    const auto status = [](const QString& text) {
        // Asking exists() first avoids calling instance() when there is no main window.
        if (exists()) instance().setStatus(text);
    };
    try {
        // toInt() gives 0 for text that is not a number, and max() lifts a negative count to 0.
        const int physicians = std::max(0, shared::GetPhysicianCount(idNum).toInt());
        Hourglass pointer([&] { status(QString()); });
        status(QStringLiteral("Gathering Data..."));
        QString user = shared::employeeCode();
        const QString computedBy = shared::GetComputationUserID(idNum).trimmed();
        if (!computedBy.isEmpty()) user = computedBy;
        if (!windows::prepareClaimParts(idNum, user, rules::isNumericIdNum(idNum) ? 1 : 2, false)) return;
        status(QStringLiteral("Generating Report"));
        auto& view = reportviewer::frmView::instance();
        // A claim without physicians still gets one copy; three physicians give three.
        const int copies = std::max(1, physicians);
        for (int copy = 1; copy <= copies; ++copy) {
            // Each copy shows other people, so the positions of doctor, surgeon and
            // anesthesiologist are worked out anew from the copy number.
            const auto positions = rules::acrCopyPositions(copy);
            view.setWhatReport(73);
            view.setIdNum(idNum);
            view.setDocCount(positions.doctor);
            view.setSurCount(positions.surgeon);
            view.setAnecount(positions.anesthesiologist);
            // Modal, so one copy is closed before the shared viewer is set up for the next.
            ui::showModal(view);
        }
    } catch (const db::DbError& e) {
        shared::showDbError(e);
    }
}

void frmMedicare::mnuOldFormat_Click() { formIIIandIV(0); }
void frmMedicare::mnuNewFormat_Click() { formIIIandIV(1); }
void frmMedicare::mnuACRFormat_Click() { formIIIandIV(2); }

void frmMedicare::mnuACRFormatBlank_Click() {
    auto& view = reportviewer::frmView::instance();
    view.setWhatReport(74);
    ui::showModal(view);
}

// ---- Part IV and V, Part V

void frmMedicare::mnuPart4and5_Click() {
    try {
        auto& view = reportviewer::frmView::instance();
        const auto& signatory = shared::ClaimRecord().Signatory();
        // Report 37 serves three menu entries, told apart by this value: "5" here, "2" for the
        // standard Part V and "3" for the blank one.
        view.setMedicType(QStringLiteral("5"));
        view.setIdNum(shared::app().state.CurrentIdNum);
        view.setSignatory(signatory.SignatoryName.toUpper());
        view.setOffCap(signatory.SignatoryPosition);
        view.setWhatReport(37);
        ui::showModal(view);
    } catch (const db::DbError& e) {
        shared::showDbError(e);
    }
}

void frmMedicare::mnuPartVStandard_Click() {
    auto& state = shared::app().state;
    const auto& s = shared::app().settings;
    // Tabs 3 and 4 write their selected row into the shared state; other tabs use the number
    // already there. The new value stays afterwards and is what the Part IV and V entry and the
    // blank form pick up.
    if (currentTab() == 3) state.CurrentIdNum = cell(flexMSHList[3], 1).trimmed();
    if (currentTab() == 4) state.CurrentIdNum = cell(flexMSHList[4], 4).trimmed();
    const QString idNum = state.CurrentIdNum;
    if (idNum.isEmpty()) return;
    try {
        const QDate admitted =
            QDate::fromString(shared::GetAdmissionDate(idNum), QStringLiteral("MM/dd/yyyy"));
        // Must come before the comparison below. An invalid QDate sorts before every valid one, so
        // an unreadable admission date would otherwise pass for an old claim.
        if (!admitted.isValid()) {
            ui::msgBox(QStringLiteral("The admission %1 cannot be found, so its Part V cannot be printed.")
                           .arg(idNum),
                       ui::Buttons::Ok, QStringLiteral("Message"), ui::Icon::Exclamation);
            return;
        }
        // The claim's admission date decides, not today's date, and the first day counts as new:
        // with a start of 03/01, an admission on 03/01 gets the new form and one on 02/28 the old.
        // With no start date set, the old form is used.
        if (s.FormsImplementationDate.isValid() && admitted >= s.FormsImplementationDate.date()) {
            setStatus(QStringLiteral("Generating Blank Part 4 And 5..."));
            if (s.IsAllowSeparatePart45) {
                auto& view2 = reportviewer::frmView2::instance();
                view2.setWhatReport(3);
                ui::showModal(view2);
            } else {
                windows::PrintBlankForm(4);
            }
            setStatus(QString());
            return;
        }
        if (s.SiteCode == QLatin1String("DORQA")) return;
        auto& view = reportviewer::frmView::instance();
        view.setMedicType(QStringLiteral("2"));
        view.setTitle(GetPTB(idNum));
        view.setIdNum(idNum);
        view.setTotalPF(QStringLiteral("0"));
        view.setWhatReport(37);
        ui::showModal(view);
    } catch (const db::DbError& e) {
        // The error may come after the status text was set, so it is cleared here too.
        setStatus(QString());
        shared::showDbError(e);
    }
}

void frmMedicare::mnuPartVBlank_Click() {
    const auto& s = shared::app().settings;
    try {
        // A blank form has no admission to go by, so the server's date decides which form is
        // current.
        if (s.FormsImplementationDate.isValid() && s.ServerDate.date() >= s.FormsImplementationDate.date()) {
            auto& view2 = reportviewer::frmView2::instance();
            view2.setWhatReport(3);
            ui::showModal(view2);
            return;
        }
        if (s.SiteCode == QLatin1String("DORQA")) return;
        const QString idNum = shared::app().state.CurrentIdNum;
        auto& view = reportviewer::frmView::instance();
        view.setMedicType(QStringLiteral("3"));
        view.setTitle(GetPTB(idNum));
        view.setIdNum(idNum);
        view.setWhatReport(37);
        ui::showModal(view);
    } catch (const db::DbError& e) {
        shared::showDbError(e);
    }
}

// ---- Claim Form 3, always from the computed list.

void frmMedicare::claimForm3(int reportType, QAction* item) {
    const QString idNum = cell(flexMSHList[3], 1).trimmed();
    // An empty list prints nothing, but the entry is still disabled below.
    if (!idNum.isEmpty()) {
        const auto& s = shared::app().settings;
        if (s.FormsImplementationDate.isValid() && s.ServerDate.date() >= s.FormsImplementationDate.date()) {
            auto& view = reportviewer::frmView::instance();
            view.setReportType(reportType);
            view.setWhatReport(64);
            view.setIdNum(idNum);
            ui::showModal(view);
        } else {
            // Before the start date the form opens in its own window, which gets the patient's
            // details from the grid but not the report type.
            windows::showClaimForm3(idNum, cell(flexMSHList[3], 0).trimmed(),
                                    cell(flexMSHList[3], 3).trimmed());
        }
    }
    item->setEnabled(false);
}

// Passes its own action along so that claimForm3 disables the entry that was clicked. Type 3 is
// the maternity package, 4 the other one.
void frmMedicare::mnuCF3MCP_Click() { claimForm3(3, mnuCF3MCP); }
void frmMedicare::mnuCF3NonMCP_Click() { claimForm3(4, mnuCF3NonMCP); }

}  // namespace shell
