// The second and third designs and the pharmacy's work, over the demo's own claims: an untouched
// slashing moves no share, a window opened over an unsaved cut shows what its untouched save
// stores, the pharmacy's Refresh keeps the posting clerk's cuts, and the allowances a user updates
// in a slashing window (the pharmacy's partial quantity among them) are what each user's
// computation reads, no user's own lower allowance raised by another's save.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "DemoWindowSweep.h"
#include "OlderWindows.h"
#include "SiteDemo.h"
#include "SlashingClerk.h"
#include "adjustments/ItemGrid.h"
#include "adjustments/SlashingDialog.h"
#include "adjustments/SlashingRules.h"
#include "adjustments/frmOverMedication.h"
#include "adjustments/frmSlashingInfo.h"
#include "computation/ComputationRules.h"
#include "computation/frmMedComputationACR.h"
#include "computation/frmMedComputationOPACR.h"
#include "computation/inpatient_first/frmMedComputation.h"
#include "computation/inpatient_second/frmMedComputationNew.h"
#include "computation/outpatient_first/frmMedComputationOP.h"
#include "computation/outpatient_second/frmMedComputationOPNew.h"
#include "platform/ui/Dialogs.h"
#include "shared/ClaimEndorsement.h"
#include <gtest/gtest.h>

namespace {

using computation_tests::SiteDemo;

// A user at his workstation: every question Yes, every notice OK, all recorded; the slashing
// window shown is worked by `slashing`, the over-medication window by `overMedication`.
class User : public ui::Responder {
  public:
    std::function<void(adjustments::SlashingDialog&)> slashing;
    std::function<void(adjustments::frmOverMedicationNew&)> overMedication;
    std::vector<ui::MessageRequest> told;

    ui::Answer message(const ui::MessageRequest& r) override {
        told.push_back(r);
        if (r.text.startsWith(QLatin1String("Items already been post by"))) return ui::Answer::No;
        if (r.text.startsWith(QLatin1String("Do you want to compute under "))) return ui::Answer::No;
        return r.buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::Yes;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog& d) override {
        d.setResult(QDialog::Rejected);
        auto* s = dynamic_cast<adjustments::SlashingDialog*>(&d);
        auto* o = dynamic_cast<adjustments::frmOverMedicationNew*>(&d);
        if (!(s && slashing) && !(o && overMedication)) return QDialog::Rejected;
        d.show();
        QApplication::processEvents();
        if (s) slashing(*s);
        else overMedication(*o);
        if (d.isVisible()) d.hide();
        return d.result();
    }
    std::string toldAll() const {
        QStringList t;
        for (const auto& m : told) t << m.title + u':' + m.text;
        return t.join(u'|').toStdString();
    }
};

// The pharmacy's entry on a claim, as the main window's "Slashing for Pharmacy" opens it, then
// SLASHING.
void pharmacySlashing(const QString& idNum, bool refresh = false) {
    auto& w = adjustments::frmSlashingInfo::instance();
    w.setIdNum(idNum);
    w.Form_Load();
    w.ChkRecompute->setChecked(refresh);
    w.cmdSlashing->click();
    QApplication::processEvents();
}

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
                   : (first ? f.template operator()<frmMedComputationOP>() : f.template operator()<frmMedComputationOPNew>());
    return acr ? f.template operator()<frmMedComputationACR>()
               : (first ? f.template operator()<frmMedComputation>() : f.template operator()<frmMedComputationNew>());
}

// The claim's own computation window (by its admission), shown; `step` works it; closed unsaved
// where the step left it open.
template <class W>
bool inOwnWindow(const QString& idNum, const std::function<void(QDialog&)>& step) {
    W& w = W::instance();
    w.setIdNum(idNum);
    if (!w.Open()) return false;
    w.show();
    QApplication::processEvents();
    step(w);
    if (w.isVisible()) demo_window_sweep::closeUnsaved<W>();
    return true;
}

struct CopyLine {
    QString user;
    double qtyAllowed = 0, amountAllowed = 0, compensable = 0;
    bool cut = false;
};

// Every user's copy row of a bill line, with what that user's compensable item of it (what his
// computation reads as eligible) counts.
std::vector<CopyLine> copiesOf(db::Connection& c, const QString& idNum, const QString& refNum) {
    const db::Recordset rs = c.query(
        "SELECT K.UserID, ifnull(K.QtyAllowed, K.Quantity), ifnull(K.AmountAllowed, K.Amount), "
        "ifnull(K.isCompensable, 0), (SELECT total(C.Amount) FROM Medicare.Medic_Compensable C WHERE "
        "C.IDNum = K.IDNum AND C.UserID = K.UserID AND C.RefNum = K.RefNum AND C.Code = K.Code AND "
        "ifnull(C.IsCompensable, 0) = 0) FROM Medicare.Medic_DumpCompensable K WHERE K.IDNum = ? AND "
        "K.RefNum = ? AND (K.RefNum IS NOT NULL OR K.SlashedDate IS NOT NULL) ORDER BY K.UserID",
        {idNum, refNum});
    std::vector<CopyLine> lines;
    for (int r = 0; r < rs.recordCount(); ++r)
        lines.push_back({rs.at(r, 0).toText(), rs.at(r, 1).toDouble(), rs.at(r, 2).toDouble(),
                         rs.at(r, 4).toDouble(), rs.at(r, 3).toInt() != 0});
    return lines;
}

// Types a quantity into "Med. Qty" of the over-medication row of a bill line (its reference in
// `refColumn`), as the clerk types into the cell's editor, and presses Enter. False where no shown
// row holds the line.
bool typeQuantity(adjustments::frmOverMedicationNew& o, const QString& refNum, int refColumn, const QString& qty) {
    for (int r = 0; r < o.grdMedication->rowCount(); ++r) {
        const QTableWidgetItem* ref = o.grdMedication->item(r, refColumn);
        if (!ref || ref->text().trimmed() != refNum || o.grdMedication->isRowHidden(r)) continue;
        o.grdMedication->setCurrentCell(r, 7);
        o.grdMedication_EnterCell();
        o.txtEntry->selectAll();
        QTest::keyClicks(o.txtEntry, qty);
        QTest::keyClick(o.txtEntry, Qt::Key_Return);
        return true;
    }
    return false;
}

// In a slashing window: ACTIVATE where offered, then "Update Charges" where shown; closed.
void activateAndUpdateCharges(adjustments::SlashingDialog& w) {
    if (w.cmdActivate->isVisible() && w.cmdActivate->isEnabled()) w.cmdActivate->click();
    if (auto* update = w.findChild<QAbstractButton*>(QStringLiteral("cmdUpdate"));
        update && update->isVisible() && update->isEnabled())
        update->click();
    if (auto* exit = w.findChild<QAbstractButton*>(QStringLiteral("cmdExit")); exit && exit->isEnabled())
        exit->click();
    if (w.isVisible()) w.reject();
}

bool inOwnClaimsWindow(db::Connection& c, const QString& idNum, const std::function<void(QDialog&)>& step) {
    return byClaimsWindow(c, idNum, [&]<class W>() { return inOwnWindow<W>(idNum, step); });
}

// Presses the window's button named `button` where the clerk can press it; false where he cannot.
bool press(QDialog& w, const char* button) {
    auto* b = w.findChild<QAbstractButton*>(QLatin1String(button));
    const bool pressed = b && b->isVisible() && b->isEnabled();
    if (pressed) b->click();
    QApplication::processEvents();
    return pressed;
}

// The claim's computation window: Refresh ticked where the road asks and the box is on, then
// Slashing pressed where the clerk can press it; closed unsaved.
bool slashInClaimsWindow(db::Connection& c, const QString& idNum, bool refresh = false) {
    bool pressed = false;
    inOwnClaimsWindow(c, idNum, [&](QDialog& w) {
        if (refresh)
            for (const char* name : {"ChkRecompute", "chkRecompute"})
                if (auto* box = w.findChild<QCheckBox*>(QLatin1String(name)); box && box->isEnabled())
                    box->setChecked(true);
        pressed = press(w, "cmdSlashing");
    });
    return pressed;
}


// The shares of a computation window's categories (insurer:patient), as it shows them.
template <class W>
QString shares(W& w) {
    QStringList out;
    for (int r = 1; r <= (demo_window_sweep::outPatient<W>() ? 3 : 4); ++r)
        out << QString::number(computation::cellAmount(w.geCompute->TextMatrix(r, 2)), 'f', 2) + u':' +
                   QString::number(computation::cellAmount(w.geCompute->TextMatrix(r, 3)), 'f', 2);
    return out.join(QLatin1Char('/'));
}

template <class W>
QComboBox* packageList(W& w) {
    if constexpr (demo_window_sweep::outPatient<W>())
        return w.cmbPackage[0];
    else
        return w.cmbpackage[0];
}

// The claim opened by its own clerk; with a `package`, that package picked as the clerk picks it;
// then Slashing pressed, the copy ACTIVATEd where the window offers it, and the window closed with
// nothing tagged. What moved ("before -> after"), empty where nothing did; nothing where the clerk
// cannot take the step.
template <class W>
std::optional<QString> untouched(User& clerk, const QString& idNum, const QString& package) {
    W& w = W::instance();
    w.setIdNum(idNum);
    if (!w.Open()) return std::nullopt;
    w.show();
    QApplication::processEvents();
    if (!package.isEmpty()) {
        QComboBox* list = packageList(w);
        const int row = list->findText(package);
        if (!list->isVisible() || !list->isEnabled() || row < 0) {
            demo_window_sweep::closeUnsaved<W>();
            return std::nullopt;
        }
        older_test::pickListRow(list, row);
        QApplication::processEvents();
    }
    const QString before = shares(w);
    bool slashed = false;
    clerk.slashing = [&](adjustments::SlashingDialog& s) {
        if (s.cmdActivate->isVisible() && s.cmdActivate->isEnabled()) s.cmdActivate->click();
        slashed = true;
        s.reject();
    };
    if (w.cmdSlashing->isVisible() && w.cmdSlashing->isEnabled()) w.cmdSlashing->click();
    QApplication::processEvents();
    clerk.slashing = nullptr;
    const QString after = shares(w);
    demo_window_sweep::closeUnsaved<W>();
    if (!slashed) return std::nullopt;
    return before == after ? QString() : before + QStringLiteral(" -> ") + after;
}

// Under the second and third slashing designs (the one copy of the claim's items; the window
// that saves its tags), each demo claim's own clerk opens its computation window, presses
// Slashing, ACTIVATEs and closes it with nothing tagged, the window's own package kept or each
// slashable package picked in this opening: no share the window shows may move. The failure lists
// each claim that moved, before -> after (insurer:patient of room, drugs, others, O.R.).
TEST(SlashingOtherDesigns, AnUntouchedSlashingMovesNoShareUnderTheSecondAndThirdDesigns) {
    struct Row {
        const char* name;
        bool outPatient;
        const char* from;
        const char* before;
        std::function<std::optional<QString>(User&, const QString&, const QString&)> run;
        bool packages;
        int caseRates;
    };
    const std::vector<Row> windows{
        {"frmMedComputation", false, "'1900-01-01'", "'2009-04-05'", untouched<computation::frmMedComputation>,
         false, 0},
        {"frmMedComputationNew", false, "'2009-04-05'", "H.ACRFormsImplementationDate",
         untouched<computation::frmMedComputationNew>, true, 0},
        {"frmMedComputationACR", false, "H.ACRFormsImplementationDate", "'9999-12-31'",
         untouched<computation::frmMedComputationACR>, true, 1},
        {"frmMedComputationOP", true, "'1900-01-01'", "'2009-04-05'", untouched<computation::frmMedComputationOP>,
         false, 0},
        {"frmMedComputationOPNew", true, "'2009-04-05'", "H.ACRFormsImplementationDate",
         untouched<computation::frmMedComputationOPNew>, true, 0},
        {"frmMedComputationOPACR", true, "H.ACRFormsImplementationDate", "'9999-12-31'",
         untouched<computation::frmMedComputationOPACR>, true, 1},
    };
    for (const char* form : {"2", "3"}) {
        SCOPED_TRACE(std::string("design ") + form);
        SiteDemo demo(QString(), QString::fromLatin1(form));
        User clerk;
        const ui::ResponderScope answering(clerk);
        const slashing_clerk::SlashingWindowOpens program;
        int slashed = 0;
        for (const Row& row : windows) {
            SCOPED_TRACE(row.name);
            const db::Recordset claims = demo_window_sweep::claimsOfWindow(demo, row.outPatient, row.from, row.before);
            QStringList packages{QString()};
            const db::Recordset slashable = demo.db().query(
                "SELECT Package FROM Medicare.tbMedPackage WHERE PackageID > 1 AND ifnull(IsAllowSlashing, 0) <> 0 "
                "AND ifnull(isACR, 0) = ? AND Status = 1 ORDER BY PackageID",
                {row.caseRates});
            for (int k = 0; k < slashable.recordCount() && row.packages; ++k) packages << slashable.at(k, 0).toText();
            QString signedIn;
            QStringList moved;
            for (int c = 0; c < claims.recordCount(); ++c) {
                const QString id = claims.at(c, 0).toText();
                const QString saver = claims.at(c, 1).toText();
                if (saver != signedIn) {
                    if (!demo.signIn(saver)) continue;
                    signedIn = saver;
                }
                for (const QString& package : packages) {
                    const auto outcome = row.run(clerk, id, package);
                    if (!outcome) continue;
                    ++slashed;
                    if (!outcome->isEmpty())
                        moved << id + (package.isEmpty() ? QString() : QStringLiteral(" under ") + package) +
                                     QStringLiteral(": ") + *outcome;
                }
            }
            EXPECT_EQ(moved.join('\n').toStdString(), "");
        }
        EXPECT_GT(slashed, 0);
    }
}

// In a slashing window of any design: the copy ACTIVATEd where offered, the listed item of the
// largest amount that may be tagged cut, the window's own Save pressed where it has one, and closed.
void cutTheLargestItem(adjustments::SlashingDialog& w) {
    if (w.cmdActivate->isVisible() && w.cmdActivate->isEnabled()) w.cmdActivate->click();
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
    if (at > 0) {
        w.grdCompensable->setFocus();
        w.grdCompensable->setRow(at);
        QTest::keyClick(w.grdCompensable, Qt::Key_Space);
    }
    if (auto* save = w.findChild<QAbstractButton*>(QStringLiteral("cmdSave"));
        save && save->isVisible() && save->isEnabled())
        save->click();
    w.reject();
}

template <class W>
QString insurerShares(W& w) {
    QStringList out;
    for (int r = 1; r <= (demo_window_sweep::outPatient<W>() ? 3 : 4); ++r)
        out << QString::number(computation::cellAmount(w.geCompute->TextMatrix(r, 2)), 'f', 2);
    return out.join(QLatin1Char('/'));
}

QString storedShares(db::Connection& c, const QString& idNum, bool outPatient) {
    const db::Recordset rs = c.query(
        "SELECT MedRoomBoard, MedDrug, MedOthers, MedOR FROM Medicare.tbMedActual WHERE IDNum = ?", {idNum});
    QStringList out;
    for (int k = outPatient ? 1 : 0; k < 4; ++k) out << QString::number(rs.at(0, k).toDouble(), 'f', 2);
    return out.join(QLatin1Char('/'));
}

template <class W>
bool openShown(const QString& idNum) {
    W& w = W::instance();
    w.setIdNum(idNum);
    if (!w.Open()) return false;
    w.show();
    QApplication::processEvents();
    return w.isVisible();
}

// The claim opened by its clerk, the largest item cut in the slashing window (and saved there
// where the design saves its tags) and the computation closed unsaved; then opened again and saved
// untouched: "shown | stored", or nothing where a step was not open to the clerk.
template <class W>
std::optional<std::pair<QString, QString>> reopened(SiteDemo& demo, User& clerk, const QString& idNum) {
    W& w = W::instance();
    if (!openShown<W>(idNum)) {
        demo_window_sweep::closeUnsaved<W>();
        return std::nullopt;
    }
    bool slashed = false;
    clerk.slashing = [&](adjustments::SlashingDialog& s) {
        slashed = true;
        cutTheLargestItem(s);
    };
    if (w.cmdSlashing->isVisible() && w.cmdSlashing->isEnabled()) w.cmdSlashing->click();
    QApplication::processEvents();
    clerk.slashing = nullptr;
    demo_window_sweep::closeUnsaved<W>();
    if (!slashed || !openShown<W>(idNum)) {
        demo_window_sweep::closeUnsaved<W>();
        return std::nullopt;
    }
    const QString shown = insurerShares(w);
    if (!w.cmdSave->isEnabled() || !w.cmdSave->isVisible()) {
        demo_window_sweep::closeUnsaved<W>();
        return std::nullopt;
    }
    w.cmdSave->click();
    QApplication::processEvents();
    const bool saved = w.SavedEntry();
    demo_window_sweep::closeUnsaved<W>();
    if (!saved) return std::nullopt;
    return std::make_pair(shown, storedShares(demo.db(), idNum, demo_window_sweep::outPatient<W>()));
}

// Under the second design (each tag stored at once in the claim's one copy) and the third (the
// slashing window's own Save), each demo claim's clerk cuts its largest item in the slashing
// window and leaves the computation unsaved; reopened, every window must show the insurer's shares
// its untouched save then stores (room/drugs/others/O.R., out-patient without room). The failure
// lists each claim: shown, stored.
TEST(SlashingOtherDesigns, EveryWindowOverAnUnsavedCutShowsWhatItsSaveStoresUnderTheSecondAndThirdDesigns) {
    struct Row {
        const char* name;
        bool outPatient;
        const char* from;
        const char* before;
        std::function<std::optional<std::pair<QString, QString>>(SiteDemo&, User&, const QString&)> run;
    };
    const std::vector<Row> windows{
        {"frmMedComputation", false, "'1900-01-01'", "'2009-04-05'", reopened<computation::frmMedComputation>},
        {"frmMedComputationNew", false, "'2009-04-05'", "H.ACRFormsImplementationDate",
         reopened<computation::frmMedComputationNew>},
        {"frmMedComputationACR", false, "H.ACRFormsImplementationDate", "'9999-12-31'",
         reopened<computation::frmMedComputationACR>},
        {"frmMedComputationOP", true, "'1900-01-01'", "'2009-04-05'", reopened<computation::frmMedComputationOP>},
        {"frmMedComputationOPNew", true, "'2009-04-05'", "H.ACRFormsImplementationDate",
         reopened<computation::frmMedComputationOPNew>},
        {"frmMedComputationOPACR", true, "H.ACRFormsImplementationDate", "'9999-12-31'",
         reopened<computation::frmMedComputationOPACR>},
    };
    for (const char* form : {"2", "3"}) {
        SCOPED_TRACE(std::string("design ") + form);
        SiteDemo demo(QString(), QString::fromLatin1(form));
        User clerk;
        const ui::ResponderScope answering(clerk);
        const slashing_clerk::SlashingWindowOpens program;
        int held = 0;
        for (const Row& row : windows) {
            SCOPED_TRACE(row.name);
            const db::Recordset claims = demo_window_sweep::claimsOfWindow(demo, row.outPatient, row.from, row.before);
            QString signedIn;
            QStringList differ;
            for (int c = 0; c < claims.recordCount(); ++c) {
                const QString id = claims.at(c, 0).toText();
                const QString saver = claims.at(c, 1).toText();
                if (saver != signedIn) {
                    if (!demo.signIn(saver)) continue;
                    signedIn = saver;
                }
                const auto outcome = row.run(demo, clerk, id);
                if (!outcome) continue;
                ++held;
                if (outcome->first != outcome->second)
                    differ << id + QStringLiteral(": shown ") + outcome->first + QStringLiteral(", stored ") +
                                  outcome->second;
            }
            EXPECT_EQ(differ.join('\n').toStdString(), "");
        }
        EXPECT_GT(held, 0);
    }
}

// Opens the claim's own computation window and saves it untouched: "shown | stored" (the
// insurer's shares), or nothing where the clerk cannot save it.
template <class W>
std::optional<std::pair<QString, QString>> savedUntouched(SiteDemo& demo, const QString& idNum) {
    W& w = W::instance();
    if (!openShown<W>(idNum) || !w.cmdSave->isEnabled() || !w.cmdSave->isVisible()) {
        demo_window_sweep::closeUnsaved<W>();
        return std::nullopt;
    }
    const QString shown = insurerShares(w);
    w.cmdSave->click();
    QApplication::processEvents();
    const bool saved = w.SavedEntry();
    demo_window_sweep::closeUnsaved<W>();
    if (!saved) return std::nullopt;
    return std::make_pair(shown, storedShares(demo.db(), idNum, demo_window_sweep::outPatient<W>()));
}

std::optional<std::pair<QString, QString>> savedUntouchedInClaimsWindow(SiteDemo& demo, const QString& idNum) {
    return byClaimsWindow(demo.db(), idNum, [&]<class W>() { return savedUntouched<W>(demo, idNum); });
}

// At KELV the pharmacy cuts the largest pharmacy drug line of a claim CLERK1 computed and posted
// (its entry, ACTIVATE, the line tagged; the cut reaches CLERK1's copy at once). CLERK1 then opens
// his claim's computation window and saves it untouched: what the window showed at its opening
// must be what the save stores (insurer's room/drugs/others/O.R.). The failure lists each claim:
// shown, stored.
TEST(SlashingOtherDesigns, AWindowOpenedOverThePharmacysCutShowsWhatItsUntouchedSaveStores) {
    SiteDemo demo(QStringLiteral("KELV"));
    const slashing_clerk::SlashingWindowOpens links;
    const db::Recordset claims = demo.db().query(
        "SELECT A.IDNum FROM Medicare.tbMedActual A WHERE A.UserID = 'CLERK1' AND ifnull(A.MedDrug, 0) > 0 AND "
        "EXISTS (SELECT 1 FROM Medicare.Medic_DumpCompensable K WHERE K.IDNum = A.IDNum AND K.UserID = "
        "A.UserID AND K.Position = '2' AND K.LocationID = '20' AND ifnull(K.isCompensable, 0) = 0 AND "
        "K.Amount > 0) AND NOT EXISTS (SELECT 1 FROM Patient_Data.tbPatient P WHERE P.IDNum = A.IDNum AND "
        "ifnull(P.InvoiceNumber, '') <> '' AND P.isAdjust = 0) AND NOT EXISTS (SELECT 1 FROM "
        "Patient_Data.tbOutPatient O WHERE O.IDNum = A.IDNum AND ifnull(O.InvoiceNumber, '') <> '' AND "
        "O.isAdjust = 0) ORDER BY A.IDNum");
    QStringList differ;
    int held = 0;
    for (int c = 0; c < claims.recordCount(); ++c) {
        const QString idNum = claims.at(c, 0).toText();
        ASSERT_TRUE(demo.signIn(QStringLiteral("SUPER1")));
        {
            User pharmacy;
            pharmacy.slashing = cutTheLargestItem;
            const ui::ResponderScope answering(pharmacy);
            pharmacySlashing(idNum);
        }
        ASSERT_TRUE(demo.signIn(QStringLiteral("CLERK1")));
        User clerk;
        const ui::ResponderScope answering(clerk);
        const auto outcome = savedUntouchedInClaimsWindow(demo, idNum);
        if (!outcome) continue;
        ++held;
        if (outcome->first != outcome->second)
            differ << idNum + QStringLiteral(": shown ") + outcome->first + QStringLiteral(", stored ") + outcome->second;
    }
    EXPECT_EQ(differ.join('\n').toStdString(), "");
    EXPECT_GT(held, 0);
}

// A user's cuts of a claim: each line of his copy he cut, and each compensable item of his cut.
QString cutsOf(db::Connection& c, const QString& idNum, const QString& user) {
    const db::Recordset rs = c.query(
        "SELECT 'copy ' || ifnull(Code, '') || '/' || ifnull(RefNum, '') FROM Medicare.Medic_DumpCompensable WHERE "
        "IDNum = ?1 AND UserID = ?2 AND ifnull(isCompensable, 0) <> 0 AND (RefNum IS NOT NULL OR SlashedDate IS "
        "NOT NULL) UNION ALL SELECT 'item ' || ifnull(Code, '') || '/' || ifnull(RefNum, '') FROM "
        "Medicare.Medic_Compensable WHERE IDNum = ?1 AND UserID = ?2 AND ifnull(IsCompensable, 0) <> 0 ORDER BY 1",
        {idNum, user});
    QStringList out;
    for (int r = 0; r < rs.recordCount(); ++r) out << rs.at(r, 0).toText();
    return out.join(u' ');
}

// At KELV made under each design where users keep their own copies (the site's own, the third),
// the pharmacy opens its entry on each claim a billing user posted over cuts of his own, with
// "Refresh Slashed Item" ticked, SLASHING, ACTIVATE, and closes: the posting clerk's cuts stay as
// they were (the pharmacy renews only its own rows).
TEST(SlashingOtherDesigns, ThePharmacysRefreshKeepsThePostersCutsUnderEachDesignOfCopies) {
    for (const char* form : {"", "3"}) {
        SCOPED_TRACE(std::string("KELV design ") + (*form ? form : "of the site"));
        SiteDemo demo(QStringLiteral("KELV"), QString::fromLatin1(form));
        const slashing_clerk::SlashingWindowOpens links;
        const db::Recordset claims = demo.db().query(
            "SELECT A.IDNum, A.UserID FROM Medicare.tbMedActual A WHERE A.UserID = 'CLERK1' AND EXISTS (SELECT 1 "
            "FROM Medicare.Medic_DumpCompensable K WHERE K.IDNum = A.IDNum AND K.UserID = A.UserID AND "
            "ifnull(K.isCompensable, 0) <> 0 AND K.RefNum IS NOT NULL) ORDER BY A.IDNum");
        int refreshed = 0;
        ASSERT_TRUE(demo.signIn(QStringLiteral("SUPER1")));
        for (int c = 0; c < claims.recordCount(); ++c) {
            const QString idNum = claims.at(c, 0).toText();
            SCOPED_TRACE(idNum.toStdString());
            const QString before = cutsOf(demo.db(), idNum, QStringLiteral("CLERK1"));
            User pharmacy;
            pharmacy.slashing = [](adjustments::SlashingDialog& w) {
                if (w.cmdActivate->isVisible() && w.cmdActivate->isEnabled()) w.cmdActivate->click();
                w.reject();
            };
            {
                const ui::ResponderScope answering(pharmacy);
                pharmacySlashing(idNum, true);
            }
            ++refreshed;
            EXPECT_EQ(cutsOf(demo.db(), idNum, QStringLiteral("CLERK1")).toStdString(), before.toStdString())
                << pharmacy.toldAll();
        }
        EXPECT_GT(refreshed, 0);
    }
}

// The posting clerk, in each design, on his own claim: his computation window's Slashing,
// ACTIVATE where offered, "Update Charges", "Med. Qty" 1 typed on a billing line of drugs or
// others of three or more, the over-medication window's save-and-close, the slashing window
// closed (its save where it asks), then his computation's Save. What his copy then allows of the
// line is what his computation reads (the compensable item of the line), and the category's
// stored share is no more than what his copy leaves of it.
TEST(OverMedicationReach, AnAllowanceUpdatedInTheSlashingReachesTheComputationInEveryDesign) {
    for (const char* form : {"1", "2", "3"}) {
        SCOPED_TRACE(std::string("design ") + form);
        SiteDemo demo(QString(), QString::fromLatin1(form));
        const slashing_clerk::SlashingWindowOpens links;
        const db::Recordset lines = demo.db().query(
            "SELECT K.IDNum, K.RefNum, K.Position, K.Amount FROM Medicare.Medic_DumpCompensable K JOIN "
            "Medicare.tbMedActual A ON A.IDNum = K.IDNum AND A.UserID = K.UserID WHERE A.UserID = 'CLERK1' AND "
            "ifnull(K.LocationID, '') <> '20' AND K.Position IN ('2', '3') AND ifnull(K.isCompensable, 0) = 0 AND "
            "K.RefNum IS NOT NULL AND K.Quantity >= 3 AND K.Amount > 0 AND ifnull(K.QtyAllowed, K.Quantity) = "
            "K.Quantity AND NOT EXISTS (SELECT 1 FROM Patient_Data.tbPatient P WHERE P.IDNum = K.IDNum AND "
            "ifnull(P.InvoiceNumber, '') <> '' AND P.isAdjust = 0) AND NOT EXISTS (SELECT 1 FROM "
            "Patient_Data.tbOutPatient O WHERE O.IDNum = K.IDNum AND ifnull(O.InvoiceNumber, '') <> '' AND "
            "O.isAdjust = 0) GROUP BY K.IDNum ORDER BY K.IDNum LIMIT 3");
        int updated = 0;
        for (int l = 0; l < lines.recordCount(); ++l) {
            const QString idNum = lines.at(l, 0).toText(), refNum = lines.at(l, 1).toText();
            const QString position = lines.at(l, 2).toText();
            SCOPED_TRACE(idNum.toStdString() + " line " + refNum.toStdString() + " of category " +
                         position.toStdString());
            ASSERT_TRUE(demo.signIn(QStringLiteral("CLERK1")));
            User clerk;
            bool allowed = false, saved = false;
            clerk.overMedication = [&](adjustments::frmOverMedicationNew& o) {
                const int refColumn = dynamic_cast<adjustments::frmOverMedication*>(&o) ? 11 : 9;
                allowed = typeQuantity(o, refNum, refColumn, QStringLiteral("1"));
                o.cmdUpdate->click();
                allowed = allowed && !o.isVisible();
            };
            clerk.slashing = activateAndUpdateCharges;
            {
                const ui::ResponderScope answering(clerk);
                inOwnClaimsWindow(demo.db(), idNum, [&](QDialog& w) {
                    auto* slashing = w.findChild<QAbstractButton*>(QStringLiteral("cmdSlashing"));
                    if (!slashing || !slashing->isVisible() || !slashing->isEnabled()) return;
                    slashing->click();
                    QApplication::processEvents();
                    auto* save = w.findChild<QAbstractButton*>(QStringLiteral("cmdSave"));
                    if (!allowed || !save || !save->isVisible() || !save->isEnabled()) return;
                    save->click();
                    QApplication::processEvents();
                    saved = true;
                });
            }
            if (!allowed) continue;
            ++updated;
            for (const CopyLine& k : copiesOf(demo.db(), idNum, refNum)) {
                if (k.cut || (std::string_view(form) != "2" && k.user != QLatin1String("CLERK1"))) continue;
                EXPECT_NEAR(k.compensable, k.amountAllowed, 0.005)
                    << k.user.toStdString() << "'s copy allows " << k.qtyAllowed << " for " << k.amountAllowed
                    << " of billed " << lines.at(l, 3).toDouble() << "; the computation reads " << k.compensable;
            }
            if (!saved) continue;
            const double leaves =
                demo.db()
                    .query(QStringLiteral("SELECT total(ifnull(AmountAllowed, Amount)) FROM Medicare.Medic_DumpCompensable "
                                          "WHERE IDNum = ? AND Position = ? AND ifnull(isCompensable, 0) = 0 AND "
                                          "(RefNum IS NOT NULL OR SlashedDate IS NOT NULL)%1")
                               .arg(std::string_view(form) == "2" ? QString() : QStringLiteral(" AND UserID = 'CLERK1'")),
                           {idNum, position})
                    .at(0, 0)
                    .toDouble();
            const double stored =
                demo.db()
                    .query(QStringLiteral("SELECT ifnull(%1, 0) FROM Medicare.tbMedActual WHERE IDNum = ?")
                               .arg(position == QLatin1String("2") ? QStringLiteral("MedDrug") : QStringLiteral("MedOthers")),
                           {idNum})
                    .at(0, 0)
                    .toDouble();
            EXPECT_LE(stored, leaves + 0.005) << "stored share " << stored << ", the copy leaves " << leaves << " | "
                                              << clerk.toldAll();
        }
        EXPECT_GT(updated, 0);
    }
}

// At KELV (each user keeps a copy of a claim's items) CLERK1 posted the claim. Where the case says,
// he first allows 1 of a pharmacy drug line of three or more in his own slashing ("Update Charges",
// "Med. Qty" 1, "Update/Exit"). Then the pharmacy opens its slashing of the claim, ACTIVATEs,
// presses "Update Charges", types "Med. Qty" 2 on that line and Update. The pharmacy's allowance
// reaches every user's copy of its line: each copy's computation reads what the copy then allows,
// and a copy whose own allowance was lower (CLERK1's 1) keeps it.
TEST(OverMedicationReach, ThePharmacysPartialQuantityInAnotherUsersCopyIsWhatHisComputationReads) {
    SiteDemo demo(QStringLiteral("KELV"));
    const slashing_clerk::SlashingWindowOpens links;
    const db::Recordset lines = demo.db().query(
        "SELECT K.IDNum, K.RefNum, K.Quantity, K.Amount FROM Medicare.Medic_DumpCompensable K JOIN "
        "Medicare.tbMedActual A ON A.IDNum = K.IDNum AND A.UserID = K.UserID WHERE K.UserID = 'CLERK1' AND "
        "ifnull(K.LocationID, '') = '20' AND K.Position = '2' AND ifnull(K.isCompensable, 0) = 0 AND "
        "K.RefNum IS NOT NULL AND K.Quantity >= 3 AND K.Amount > 0 AND ifnull(K.QtyAllowed, K.Quantity) = "
        "K.Quantity AND NOT EXISTS (SELECT 1 FROM Patient_Data.tbPatient P WHERE P.IDNum = K.IDNum AND "
        "ifnull(P.InvoiceNumber, '') <> '' AND P.isAdjust = 0) AND NOT EXISTS (SELECT 1 FROM "
        "Patient_Data.tbOutPatient O WHERE O.IDNum = K.IDNum AND ifnull(O.InvoiceNumber, '') <> '' AND "
        "O.isAdjust = 0) ORDER BY K.IDNum, K.RefNum LIMIT 4");
    ASSERT_GT(lines.recordCount(), 1);
    int typed = 0;
    for (int l = 0; l < lines.recordCount(); ++l) {
        const bool clerkAllowsOne = l % 2 == 1;
        const QString idNum = lines.at(l, 0).toText(), refNum = lines.at(l, 1).toText();
        SCOPED_TRACE(idNum.toStdString() + " line " + refNum.toStdString() +
                     (clerkAllowsOne ? ", CLERK1 allowed 1 first" : ", CLERK1 allowed it whole"));
        if (clerkAllowsOne) {
            ASSERT_TRUE(demo.signIn(QStringLiteral("CLERK1")));
            User clerk;
            bool allowed = false;
            clerk.overMedication = [&](adjustments::frmOverMedicationNew& o) {
                allowed = typeQuantity(o, refNum, 9, QStringLiteral("1"));
                o.cmdUpdate->click();
                allowed = allowed && !o.isVisible();
            };
            clerk.slashing = activateAndUpdateCharges;
            {
                const ui::ResponderScope answering(clerk);
                slashInClaimsWindow(demo.db(), idNum);
            }
            if (!allowed) continue;
        }
        const std::vector<CopyLine> was = copiesOf(demo.db(), idNum, refNum);
        ASSERT_TRUE(demo.signIn(QStringLiteral("SUPER1")));
        User pharmacy;
        bool saved = false;
        pharmacy.overMedication = [&](adjustments::frmOverMedicationNew& o) {
            typed += typeQuantity(o, refNum, 11, QStringLiteral("2")) ? 1 : 0;
            o.cmdUpdate->click();
            saved = !o.isVisible();
        };
        pharmacy.slashing = activateAndUpdateCharges;
        {
            const ui::ResponderScope answering(pharmacy);
            pharmacySlashing(idNum);
        }
        if (!saved) continue;
        for (const CopyLine& k : copiesOf(demo.db(), idNum, refNum)) {
            if (k.cut) continue;
            SCOPED_TRACE(k.user.toStdString() + "'s copy");
            EXPECT_NEAR(k.compensable, k.amountAllowed, 0.005)
                << "copy allows " << k.qtyAllowed << " for " << k.amountAllowed << " of billed "
                << lines.at(l, 2).toDouble() << " for " << lines.at(l, 3).toDouble()
                << "; his computation reads " << k.compensable << " | " << pharmacy.toldAll();
            if (k.user == QLatin1String("SUPER1")) continue;
            for (const CopyLine& before : was)
                if (before.user == k.user) {
                    EXPECT_LE(k.qtyAllowed, before.qtyAllowed + 0.005)
                        << "allowed " << before.qtyAllowed << " for " << before.amountAllowed
                        << " before the pharmacy's save, " << k.qtyAllowed << " for " << k.amountAllowed
                        << " after";
                }
        }
    }
    EXPECT_GT(typed, 0);
}

}  // namespace
