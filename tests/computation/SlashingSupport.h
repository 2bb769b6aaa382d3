#pragma once

// What the tests of the slashing over the demo's own claims share, whatever the hospital's
// slashing design: a user at his workstation who works the slashing window his design shows (and
// the over-medication window), the claim's own computation window by its admission, the
// pharmacy's entry, the shares a computation window shows and stores, and the sweep of every
// window's claims by the clerk who saved each.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "DemoWindowSweep.h"
#include "SiteDemo.h"
#include "SlashingClerk.h"
#include "adjustments/ItemGrid.h"
#include "adjustments/SlashingDialog.h"
#include "adjustments/SlashingRules.h"
#include "adjustments/frmOverMedicationNew.h"
#include "adjustments/frmSlashing.h"
#include "adjustments/frmSlashingInfo.h"
#include "computation/ComputationRules.h"
#include "computation/frmMedComputationACR.h"
#include "computation/frmMedComputationOPACR.h"
#include "computation/inpatient_first/frmMedComputation.h"
#include "computation/inpatient_second/frmMedComputationNew.h"
#include "computation/outpatient_first/frmMedComputationOP.h"
#include "computation/outpatient_second/frmMedComputationOPNew.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include <gtest/gtest.h>

namespace slashing_support {

// A user at his workstation: every other question Yes and every notice OK, all recorded. A
// slashing window of any design is worked by `slashing`, the over-medication window by
// `overMedication`; any other window, or one with no work given, is closed.
class User : public ui::Responder {
  public:
    // "Items already been post by ...": he views the posted items (Yes) or declines (No).
    bool views = false;
    // "Do you want to compute under ...": he computes the claim again (Yes) or keeps the stored
    // amounts (No).
    bool computes = false;
    std::function<void(adjustments::SlashingDialog&)> slashing;
    std::function<void(adjustments::frmOverMedicationNew&)> overMedication;
    QStringList told, shown;
    std::vector<ui::MessageRequest> boxes;

    ui::Answer message(const ui::MessageRequest& r) override {
        told << r.text;
        boxes.push_back(r);
        if (r.text.startsWith(QLatin1String("Items already been post by")))
            return views ? ui::Answer::Yes : ui::Answer::No;
        if (!computes && r.text.startsWith(QLatin1String("Do you want to compute under "))) return ui::Answer::No;
        return r.buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::Yes;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog& d) override {
        shown << d.objectName();
        auto* s = dynamic_cast<adjustments::SlashingDialog*>(&d);
        auto* o = dynamic_cast<adjustments::frmOverMedicationNew*>(&d);
        if (!(s && slashing) && !(o && overMedication)) return QDialog::Rejected;
        d.setResult(QDialog::Rejected);
        d.show();
        QApplication::processEvents();
        if (s) slashing(*s);
        else overMedication(*o);
        if (d.isVisible()) d.hide();
        return d.result();
    }
    bool wasTold(const char* words) const {
        return std::any_of(told.begin(), told.end(),
                           [&](const QString& t) { return t.contains(QLatin1String(words)); });
    }
    bool showedSlashing() const {
        return std::any_of(shown.begin(), shown.end(), [](const QString& n) {
            return n == QLatin1String("frmSlashing") || n == QLatin1String("frmSlashingNew") ||
                   n == QLatin1String("frmNewSlashing");
        });
    }
    // Every box he was shown, "title:words", for a failure's message.
    std::string toldAll() const {
        QStringList t;
        for (const auto& m : boxes) t << m.title + u':' + m.text;
        return t.join(u'|').toStdString();
    }
};

// Runs `f` (a lambda templated on the window) for the computation window the main window opens
// the claim in: in- or out-patient, by the generation its admission date falls in.
template <class F>
auto byClaimsWindow(db::Connection& c, const QString& idNum, F&& f) {
    const db::Recordset rs = c.query(
        "SELECT P.IDNum IS NULL, coalesce(P.AdmDate, O.AdmDate) < '2009-04-05', coalesce(P.AdmDate, "
        "O.AdmDate) >= (SELECT ACRFormsImplementationDate FROM Medicare.tbMedHospital) FROM "
        "Medicare.tbMedActual A LEFT JOIN Patient_Data.tbPatient P ON P.IDNum = A.IDNum LEFT JOIN "
        "Patient_Data.tbOutPatient O ON O.IDNum = A.IDNum WHERE A.IDNum = ?",
        {idNum});
    const bool out = rs.at(0, 0).toBool(), first = rs.at(0, 1).toBool(), acr = rs.at(0, 2).toBool();
    using namespace computation;
    if (out)
        return acr ? f.template operator()<frmMedComputationOPACR>()
                   : (first ? f.template operator()<frmMedComputationOP>()
                            : f.template operator()<frmMedComputationOPNew>());
    return acr ? f.template operator()<frmMedComputationACR>()
               : (first ? f.template operator()<frmMedComputation>() : f.template operator()<frmMedComputationNew>());
}

// How a computation window is left once the step is done: its dialog rejected (as its close box
// does), or closed without its save, its exit question answered.
enum class Leaving { Rejected, Unsaved };

// The computation window W opened for the claim and shown; `step` works it; then it is left.
// False where it does not open.
template <class W>
bool inWindow(const QString& idNum, const std::function<void(QDialog&)>& step, Leaving leaving = Leaving::Rejected) {
    W& w = W::instance();
    w.setIdNum(idNum);
    if (!w.Open()) return false;
    w.show();
    QApplication::processEvents();
    step(w);
    if (leaving == Leaving::Unsaved) {
        if (w.isVisible()) demo_window_sweep::closeUnsaved<W>();
    } else {
        static_cast<QDialog&>(w).reject();
        QApplication::processEvents();
    }
    return true;
}

// The claim's own computation window (generation by admission, in- or out-patient), as inWindow.
inline bool inClaimsWindow(db::Connection& c, const QString& idNum, const std::function<void(QDialog&)>& step,
                           Leaving leaving = Leaving::Rejected) {
    return byClaimsWindow(c, idNum, [&]<class W>() { return inWindow<W>(idNum, step, leaving); });
}

// Presses the window's button named `button` where the clerk can press it; false where he cannot.
inline bool press(QDialog& w, const char* button) {
    auto* b = w.findChild<QAbstractButton*>(QLatin1String(button));
    const bool pressed = b && b->isVisible() && b->isEnabled();
    if (pressed) b->click();
    QApplication::processEvents();
    return pressed;
}

// Ticks the computation window's Refresh where the box is on.
inline void tickRefresh(QDialog& w) {
    for (const char* name : {"ChkRecompute", "chkRecompute"})
        if (auto* box = w.findChild<QCheckBox*>(QLatin1String(name)); box && box->isEnabled()) box->setChecked(true);
}

// The pharmacy's entry on a claim, as the main window's "Slashing for Pharmacy" opens it: its
// "Refresh Slashed Item" ticked or not, then SLASHING.
inline void pharmacyEntry(const QString& idNum, bool refresh = false) {
    auto& w = adjustments::frmSlashingInfo::instance();
    w.setIdNum(idNum);
    w.Form_Load();
    w.ChkRecompute->setChecked(refresh);
    w.cmdSlashing->click();
    QApplication::processEvents();
}

// In a slashing window of any design: ACTIVATE where offered, then left with nothing tagged.
inline void activateAndLeave(adjustments::SlashingDialog& w) {
    if (w.cmdActivate->isVisible() && w.cmdActivate->isEnabled()) w.cmdActivate->click();
    w.reject();
}

// The listed item of the largest amount the clerk may tag (none hidden from the list, none only
// looked at); -1 where there is none or the list takes no tags.
inline int largestTaggableRow(adjustments::SlashingDialog& w) {
    const adjustments::ItemGrid& g = *w.grdCompensable;
    int at = -1;
    double largest = 0;
    for (int r = 1; r < g.Rows() && w.fraCompensable->isEnabled(); ++r) {
        if (g.isItemRowHidden(r) || adjustments::isViewOnlyPosition(g.TextMatrix(r, adjustments::colPosition)))
            continue;
        const double amount = adjustments::cellNumber(g.TextMatrix(r, adjustments::colAmount));
        if (amount > largest) {
            largest = amount;
            at = r;
        }
    }
    return at;
}

// Tags the listed item at `row` as the clerk does, Space on it; nothing where `row` is none.
inline void tagRow(adjustments::SlashingDialog& w, int row) {
    if (row <= 0) return;
    w.grdCompensable->setFocus();
    w.grdCompensable->setRow(row);
    QTest::keyClick(w.grdCompensable, Qt::Key_Space);
}

// In a slashing window of any design: the copy ACTIVATEd where offered, the listed item of the
// largest amount that may be tagged cut, the window's own Save pressed where it has one, and closed.
inline void cutTheLargestItem(adjustments::SlashingDialog& w) {
    if (w.cmdActivate->isVisible() && w.cmdActivate->isEnabled()) w.cmdActivate->click();
    tagRow(w, largestTaggableRow(w));
    if (auto* save = w.findChild<QAbstractButton*>(QStringLiteral("cmdSave"));
        save && save->isVisible() && save->isEnabled())
        save->click();
    w.reject();
}

// The insurer's shares a computation window shows of its categories (room, drugs, others, O.R.;
// out-patient without room).
template <class W>
QString insurerShares(W& w) {
    QStringList out;
    for (int r = 1; r <= (demo_window_sweep::outPatient<W>() ? 3 : 4); ++r)
        out << QString::number(computation::cellAmount(w.geCompute->TextMatrix(r, 2)), 'f', 2);
    return out.join(QLatin1Char('/'));
}

// The shares a computation window shows of its categories, insurer:patient.
template <class W>
QString shares(W& w) {
    QStringList out;
    for (int r = 1; r <= (demo_window_sweep::outPatient<W>() ? 3 : 4); ++r)
        out << QString::number(computation::cellAmount(w.geCompute->TextMatrix(r, 2)), 'f', 2) + u':' +
                   QString::number(computation::cellAmount(w.geCompute->TextMatrix(r, 3)), 'f', 2);
    return out.join(QLatin1Char('/'));
}

// The insurer's shares the claim's computation stores, as insurerShares shows them.
inline QString storedShares(db::Connection& c, const QString& idNum, bool outPatient) {
    const db::Recordset rs = c.query(
        "SELECT MedRoomBoard, MedDrug, MedOthers, MedOR FROM Medicare.tbMedActual WHERE IDNum = ?", {idNum});
    QStringList out;
    for (int k = outPatient ? 1 : 0; k < 4; ++k) out << QString::number(rs.at(0, k).toDouble(), 'f', 2);
    return out.join(QLatin1Char('/'));
}

// The computation window W opened for the claim and shown; false where it does not show.
template <class W>
bool openShown(const QString& idNum) {
    W& w = W::instance();
    w.setIdNum(idNum);
    if (!w.Open()) return false;
    w.show();
    QApplication::processEvents();
    return w.isVisible();
}

// The window's first package list.
template <class W>
QComboBox* packageList(W& w) {
    if constexpr (demo_window_sweep::outPatient<W>())
        return w.cmbPackage[0];
    else
        return w.cmbpackage[0];
}

// A demo hospital swept: the site's, made under a slashing design ("2", "3"), or under the site's
// own where none is named; `name` names its row.
struct DemoDesign {
    const char* name;
    const char* site;
    const char* form;
};

inline std::string designName(const testing::TestParamInfo<DemoDesign>& row) { return row.param.name; }
inline void PrintTo(const DemoDesign& design, std::ostream* os) { *os << design.name; }

// The clerk who sweeps a demo's claims. Under the site's own design he works "SLASHING OF ITEMS"
// with his hands, as every sweep of that window does, and a Slashing he can press counts as
// slashed; under a named design he works the design's window as a user does, and a slashing
// counts only where its window showed. He answers the program while he lives.
class SweepClerk {
  public:
    explicit SweepClerk(const DemoDesign& design)
        : ownDesign_(*design.form == '\0'),
          answering_(ownDesign_ ? static_cast<ui::Responder&>(clerk_) : static_cast<ui::Responder&>(user_)) {}

    // Presses the computation window's Slashing where it is on; the window it opens is worked with
    // `own` under the site's own design, with `other` under a named one. Whether it was slashed.
    bool slash(QPushButton* button, const std::function<void(adjustments::frmSlashing&)>& own,
               const std::function<void(adjustments::SlashingDialog&)>& other) {
        if (ownDesign_) return clerk_.hands.slash(button, own);
        bool slashed = false;
        user_.slashing = [&](adjustments::SlashingDialog& s) {
            slashed = true;
            other(s);
        };
        if (button->isVisible() && button->isEnabled()) button->click();
        QApplication::processEvents();
        user_.slashing = nullptr;
        return slashed;
    }

  private:
    bool ownDesign_;
    demo_window_sweep::Clerk clerk_;
    User user_;
    ui::ResponderScope answering_;
};

// One of the six computation windows, with the claims the main window opens in it: in- or
// out-patient, admitted from `from` to before `before` (SQL over the hospital's dates).
struct WindowSpan {
    const char* name;
    bool outPatient;
    const char* from;
    const char* before;
};

// Calls `f` (templated on the window) with each computation window and its span, in- then
// out-patient, oldest generation first.
template <class F>
void eachWindow(F&& f) {
    using namespace computation;
    f.template operator()<frmMedComputation>(WindowSpan{"frmMedComputation", false, "'1900-01-01'", "'2009-04-05'"});
    f.template operator()<frmMedComputationNew>(
        WindowSpan{"frmMedComputationNew", false, "'2009-04-05'", "H.ACRFormsImplementationDate"});
    f.template operator()<frmMedComputationACR>(
        WindowSpan{"frmMedComputationACR", false, "H.ACRFormsImplementationDate", "'9999-12-31'"});
    f.template operator()<frmMedComputationOP>(WindowSpan{"frmMedComputationOP", true, "'1900-01-01'", "'2009-04-05'"});
    f.template operator()<frmMedComputationOPNew>(
        WindowSpan{"frmMedComputationOPNew", true, "'2009-04-05'", "H.ACRFormsImplementationDate"});
    f.template operator()<frmMedComputationOPACR>(
        WindowSpan{"frmMedComputationOPACR", true, "H.ACRFormsImplementationDate", "'9999-12-31'"});
}

// The demo of `design` made and swept by its clerk through the program's own links: `f` (templated
// on the window) is given the demo, the clerk and each window's span in turn, traced by its name.
template <class F>
void sweepEveryWindow(const DemoDesign& design, F&& f) {
    computation_tests::SiteDemo demo(QString::fromLatin1(design.site), QString::fromLatin1(design.form));
    SweepClerk clerk(design);
    const slashing_clerk::SlashingWindowOpens program;
    eachWindow([&]<class W>(const WindowSpan& window) {
        SCOPED_TRACE(window.name);
        f.template operator()<W>(demo, clerk, window);
    });
}

// Each computed claim the main window opens in the window, with the clerk who saved it signed in
// (a clerk who cannot sign in is passed over).
inline void eachClaimBySaver(computation_tests::SiteDemo& demo, const WindowSpan& window,
                             const std::function<void(const QString&)>& claim) {
    const db::Recordset claims =
        demo_window_sweep::claimsOfWindow(demo, window.outPatient, window.from, window.before);
    QString signedIn;
    for (int c = 0; c < claims.recordCount(); ++c) {
        const QString saver = claims.at(c, 1).toText();
        if (saver != signedIn) {
            if (!demo.signIn(saver)) continue;
            signedIn = saver;
        }
        claim(claims.at(c, 0).toText());
    }
}

}  // namespace slashing_support
