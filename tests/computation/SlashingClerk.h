#pragma once

// The slashing window a clerk works in, as the computation windows open it: "SLASHING OF ITEMS"
// (the default design), shown modal for the claim the window asks for. The clerk tags an item of
// what it lists (an item not cut is cut, one cut before is given back) and closes it; the
// computation window then reads what his tags left eligible. Only what the clerk can press is
// pressed: a slashing button that is off is not clicked.

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <optional>

#include "adjustments/ItemGrid.h"
#include "adjustments/SlashingRules.h"
#include "adjustments/frmSlashing.h"
#include "computation/ComputationOpenings.h"
#include "platform/ui/Dialogs.h"

namespace slashing_clerk {

// The slashing window the hospital's design names, opened for the computation window that asks,
// as the program opens it.
inline bool openSlashing(const computation::SlashingRequest& r, bool& viewingOnly) {
    auto& w = adjustments::frmSlashing::instance();
    w.setIdNum(r.IdNum);
    w.setCaseType(r.CaseType);
    w.setMedType(r.MedType);
    w.setPatientType(r.PatientType);
    w.setNewCircularPatient(r.NewCircularPatient);
    w.setOpener(r.opener);
    w.Show();
    viewingOnly = w.ViewingOnly();
    return true;
}

// While it lives, the computation windows open the real slashing window.
class SlashingWindowOpens {
  public:
    SlashingWindowOpens() { computation::openings().slashing = openSlashing; }
    ~SlashingWindowOpens() { computation::openings().slashing = nullptr; }
    SlashingWindowOpens(const SlashingWindowOpens&) = delete;
    SlashingWindowOpens& operator=(const SlashingWindowOpens&) = delete;
};

// The number of items the slashing window lists.
inline int listedItems(adjustments::frmSlashing& w) { return w.grdCompensable->Rows() - 1; }

// In the slashing window: activates the clerk's copy where it asks to, tags the item at `at` of
// what it lists (an item not cut is cut, one cut is given back) and closes. A negative `at` tags
// nothing: the slashing is run again as it stands.
inline void tagAndClose(adjustments::frmSlashing& w, int at) {
    if (w.cmdActivate->isVisible() && w.cmdActivate->isEnabled()) w.cmdActivate->click();
    if (w.cmdActivate->isVisible() && w.cmdActivate->isEnabled()) w.cmdActivate->click();
    const int items = listedItems(w);
    if (at >= 0 && items > 0 && w.fraCompensable->isEnabled()) {
        w.grdCompensable->setFocus();
        w.grdCompensable->setRow(1 + at % items);
        QTest::keyClick(w.grdCompensable, Qt::Key_Space);
    }
    if (w.cmdExit->isEnabled()) w.cmdExit->click();
}

// Whether the item at `at` of what the slashing window lists is cut (the list as it stands).
inline bool isCut(adjustments::frmSlashing& w, int at) {
    const int items = listedItems(w);
    return items > 0 && w.grdCompensable->TextMatrix(1 + at % items, adjustments::colFlag) == QLatin1String("1");
}

// A clerk's hands in the slashing window: a responder's modal show of it comes here. While `work`
// is set the window is shown as the program shows it and worked; otherwise it is not ours to work.
class SlashingHands {
  public:
    std::function<void(adjustments::frmSlashing&)> work;

    // The dialog's result where it is the slashing window this clerk works, else no value.
    std::optional<int> showModal(QDialog& d) {
        if (d.objectName() != QLatin1String("frmSlashing") || !work) return std::nullopt;
        d.setResult(QDialog::Rejected);
        d.show();
        QApplication::processEvents();
        work(adjustments::frmSlashing::instance());
        if (d.isVisible()) d.hide();
        return d.result();
    }

    // Presses the computation window's Slashing where it is on, and works the slashing window with
    // `what`. False where the button is off or hidden: nothing was done.
    bool slash(QPushButton* button, const std::function<void(adjustments::frmSlashing&)>& what) {
        if (button == nullptr || !button->isVisible() || !button->isEnabled()) return false;
        work = what;
        button->click();
        work = nullptr;
        QApplication::processEvents();
        return true;
    }

    // Tags the item at `at` (cut, or given back where it was cut) in the slashing window.
    bool tag(QPushButton* button, int at) {
        return slash(button, [at](adjustments::frmSlashing& w) { tagAndClose(w, at); });
    }
};

}  // namespace slashing_clerk
