// The second and third designs and the pharmacy's cut, over the demo's own claims: an untouched
// slashing moves no share, a window opened over an unsaved cut shows what its untouched save
// stores, and the pharmacy's Refresh keeps the posting clerk's cuts.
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

}  // namespace
