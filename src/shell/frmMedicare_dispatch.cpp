// Claim data entry and the automatic computation, opened for the claim selected in the lists.

#include <QRadioButton>
#include <QTabWidget>
#include <QItemSelectionModel>
#include <QTableView>
#include <algorithm>

#include "DispatchRules.h"
#include "TaskWindows.h"
#include "frmMedicare.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "shared/ActionLog.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/ErrorBox.h"
#include "shared/Format.h"
#include "shared/MemberLookups.h"

namespace shell {

namespace {

QDate admissionDate(const QString& idNum) {
    return QDate::fromString(shared::GetAdmissionDate(idNum), QStringLiteral("MM/dd/yyyy"));
}

void admissionNotFound(const QString& idNum) {
    ui::msgBox(QStringLiteral("The admission %1 cannot be found, so its claim cannot be opened.")
                   .arg(idNum.trimmed()),
               ui::Buttons::Ok, QStringLiteral("Message"), ui::Icon::Exclamation);
}

}  // namespace

void frmMedicare::mnuMedicareDataEntry_Click() {
    try {
        shared::WriteLog(shared::employeeCode(), QStringLiteral("Open DodaRuzude Data Entry"));
        const int tab = currentTab();
        const auto& s = shared::app().settings;
        if (s.SiteCode != QLatin1String("ZQ") && tab < 3) return;
        const QString idNum = claimFull();
        if (idNum.isEmpty()) return;
        if (tab == 4 && optPT[2]->isChecked()) {
            windows::showDirect(idNum);
            return;
        }
        const auto window = rules::entryWindowFor(admissionDate(idNum), s.FormsImplementationDate.date(),
                                                  s.ACRFormsImplementationDate.date());
        if (!window) {
            admissionNotFound(idNum);
            return;
        }
        // The entry windows share the claim in hand.
        shared::app().state.CurrentIdNum = idNum;
        switch (*window) {
            case rules::EntryWindow::EntryACR:
                windows::showEntryACR(idNum);
                break;
            case rules::EntryWindow::Entry:
                windows::showEntry(idNum);
                break;
            case rules::EntryWindow::OldEntry:
                windows::showOldEntry(idNum);
                break;
        }
    } catch (const db::DbError& e) {
        shared::showDbError(e);
    }
}

void frmMedicare::mnuDirect_Click() {
    QString idNum = currentTab() == 4 ? QString() : claimFull();
    if (idNum.isEmpty()) idNum = QStringLiteral("NEW");
    windows::showDirect(idNum);
}

void frmMedicare::mnuAutomaticComputation_Click() {
    try {
        shared::WriteLog(shared::employeeCode(), QStringLiteral("Open Automatic Computation"));
        const int tab = currentTab();
        if (tab == 4) return;
        computeFromList(tab, tab == 3 && optInOut[1]->isChecked());
    } catch (const db::DbError& e) {
        shared::showDbError(e);
    }
}

void frmMedicare::computeFromList(int tab, bool outPatientOnComputed) {
    // Where the claim, its patient and its list come from, by tab.
    QString idNum;
    QTableView* refreshed = nullptr;
    bool setsSelected = false;
    bool outPatient = false;
    switch (tab) {
        case 0:
            idNum = cell(flexMSHList[0], 4);
            refreshed = flexMSHList[0];
            setsSelected = true;
            break;
        case 1:
            idNum = cell(flexMSHList[1], 1);
            refreshed = flexMSHList[1];
            setsSelected = true;
            outPatient = true;
            break;
        case 2:
            idNum = cell(flexMSHSubList, 3);
            refreshed = flexMSHSubList;
            break;
        case 3:
            idNum = cell(flexMSHList[3], 1);
            outPatient = outPatientOnComputed;
            setsSelected = outPatientOnComputed;
            if (!outPatientOnComputed) refreshed = flexMSHList[3];
            break;
        default:
            return;
    }
    if (idNum.isEmpty()) {
        // An empty list (every claim of it computed, or none found) leaves nothing to compute.
        ui::msgBox(QStringLiteral("The list shows no claim to compute. Search the list again, and pick a claim."),
                   ui::Buttons::Ok, QStringLiteral("Message"), ui::Icon::Information);
        return;
    }
    const auto& s = shared::app().settings;
    const auto generation =
        rules::computationGeneration(admissionDate(idNum), s.ACRFormsImplementationDate.date());
    if (!generation) {
        admissionNotFound(idNum);
        return;
    }

    std::optional<bool> saved;
    if (*generation == rules::Generation::First) {
        saved = outPatient ? windows::showMedComputationOP(idNum) : windows::showMedComputation(idNum);
        // The computed list keeps its rows after a first-generation computation.
        if (tab == 3) refreshed = nullptr;
    } else {
        if (setsSelected) SelectedIdNum_ = idNum;
        // The patient's confinement days of the year: at GWA a used-up allowance stops here.
        if (s.SiteCode == QLatin1String("GWA")) {
            const auto hospNum = [&] {
                if (tab == 2) return cell(flexMSHList[2], 2);
                if (tab == 3) return cell(flexMSHList[3], 5);
                return GetSelectedHospNum();
            };
            const auto limit = rules::confinementLimit(tab, outPatientOnComputed, *generation,
                                                       shared::IsHemodialysisPatient(idNum));
            // The claim about to be computed is not among the days its patient already consumed.
            if (shared::GetConfinementDaysUsed(hospNum(), QString(), false, idNum) >= limit.days) {
                ui::msgBox(limit.message, ui::Buttons::Ok, QStringLiteral("Warning"), ui::Icon::Information);
                return;
            }
            if (shared::GetConfinementDaysUsed(hospNum(), QString(), true, idNum) >= 45) {
                ui::msgBox(rules::owwaLimitMessage(), ui::Buttons::Ok, QStringLiteral("Warning"),
                           ui::Icon::Information);
                return;
            }
        }
        const bool emergencyAtZurb = outPatient && s.SiteCode == QLatin1String("ZURB") &&
                                     shared::GetERTag(SelectedIdNum_) == QLatin1String("W/ ER");
        switch (rules::computationWindow(*generation, outPatient, emergencyAtZurb)) {
            case rules::ComputationWindow::MedComputationNew:
                saved = windows::showMedComputationNew(idNum);
                break;
            case rules::ComputationWindow::MedComputationOPNew:
                saved = windows::showMedComputationOPNew(idNum);
                break;
            case rules::ComputationWindow::MedComputationACR:
                saved = windows::showMedComputationACR(idNum);
                break;
            case rules::ComputationWindow::MedComputationOPACR:
                saved = windows::showMedComputationOPACR(idNum);
                break;
            default:
                break;
        }
    }
    // A saved computation takes the claim off the list it was picked from.
    if (saved.value_or(false) && refreshed) {
        auto* model = static_cast<ListModel*>(refreshed->model());
        const int row = refreshed->currentIndex().isValid() ? refreshed->currentIndex().row() : 0;
        model->removeResultRow(row);
        // The claim the clerk worked on has left the list, and no other claim is picked in its
        // place: the next Automatic Computation opens only a claim the clerk picks (with none
        // picked it says so).
        refreshed->selectionModel()->clear();
    }
}

}  // namespace shell
