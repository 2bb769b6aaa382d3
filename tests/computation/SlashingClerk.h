#pragma once

// The slashing window a clerk works in, as the computation windows open it through the program's
// own links: "SLASHING OF ITEMS" (the default design), shown modal for the claim the window asks
// for. The clerk tags an item of what it lists (an item not cut is cut, one cut before is given
// back) and closes it; the computation window then reads what his tags left eligible. Only what
// the clerk can press is pressed: a slashing button that is off is not clicked.

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <optional>

#include "adjustments/AdjustmentOpenings.h"
#include "adjustments/ItemGrid.h"
#include "adjustments/SlashingRules.h"
#include "adjustments/frmSlashing.h"
#include "computation/ComputationOpenings.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "shell/Links.h"

namespace slashing_clerk {

// While it lives, the computation windows open the slashing window as the program opens it: the
// program's own links (the design the hospital's SlashingForm names). The openings of before come
// back when it goes.
class SlashingWindowOpens {
  public:
    SlashingWindowOpens() : computation_(computation::openings()), adjustments_(adjustments::openings()) {
        shell::installLinks();
    }
    ~SlashingWindowOpens() {
        computation::openings() = computation_;
        adjustments::openings() = adjustments_;
    }
    SlashingWindowOpens(const SlashingWindowOpens&) = delete;
    SlashingWindowOpens& operator=(const SlashingWindowOpens&) = delete;

  private:
    computation::ComputationOpenings computation_;
    adjustments::AdjustmentOpenings adjustments_;
};

// What the clerk's stored slashing rows leave eligible of a charge category (1 to 4): the items he
// did not cut, 0.00 where he cut every one; none where he has no item of it. Read from the rows
// themselves, not from the grid, whose "Actual" column other steps write.
inline std::optional<double> eligibleLeft(db::Connection& c, const QString& idNum, int category,
                                          const QString& user) {
    const db::Recordset rs = c.query(
        "SELECT count(*), total(CASE WHEN ifnull(IsCompensable, 0) = 0 THEN Amount END) FROM "
        "Medicare.Medic_Compensable WHERE IDNum = ? AND Position = ? AND UserID = ?",
        {idNum, QString::number(category), user});
    if (rs.at(0, 0).toInt() == 0) return std::nullopt;
    return rs.at(0, 1).toDouble();
}

// The number of items the slashing window lists.
inline int listedItems(adjustments::frmSlashing& w) { return w.grdCompensable->Rows() - 1; }

// Activates the clerk's copy of the items where the slashing window asks to.
inline void activate(adjustments::frmSlashing& w) {
    if (w.cmdActivate->isVisible() && w.cmdActivate->isEnabled()) w.cmdActivate->click();
    if (w.cmdActivate->isVisible() && w.cmdActivate->isEnabled()) w.cmdActivate->click();
}

// In the slashing window: activates the clerk's copy where it asks to, tags the item at `at` of
// what it lists (an item not cut is cut, one cut is given back) and closes. A negative `at` tags
// nothing: the slashing is run again as it stands.
inline void tagAndClose(adjustments::frmSlashing& w, int at) {
    activate(w);
    const int items = listedItems(w);
    if (at >= 0 && items > 0 && w.fraCompensable->isEnabled()) {
        w.grdCompensable->setFocus();
        w.grdCompensable->setRow(1 + at % items);
        QTest::keyClick(w.grdCompensable, Qt::Key_Space);
    }
    if (w.cmdExit->isEnabled()) w.cmdExit->click();
}

// In the slashing window: tags the item the list shows under `code` (cut, or given back where it
// was cut) and closes; an empty code tags nothing.
inline void tagCodeAndClose(adjustments::frmSlashing& w, const QString& code) {
    activate(w);
    int at = -1;
    for (int r = 1; r <= listedItems(w) && !code.isEmpty(); ++r)
        if (w.grdCompensable->TextMatrix(r, adjustments::colCode).trimmed() == code) at = r - 1;
    tagAndClose(w, at);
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
