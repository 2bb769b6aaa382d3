// The pharmacy's work and the allowances a user updates in a slashing window, over the demo's own
// claims: a window opened over the pharmacy's cut shows what its untouched save stores, the
// pharmacy's Refresh keeps the posting clerk's cuts, and the allowances a user updates in a
// slashing window (the pharmacy's partial quantity among them) are what each user's computation
// reads, no user's own lower allowance raised by another's save.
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
#include "SlashingSupport.h"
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

using slashing_support::inClaimsWindow;
using slashing_support::insurerShares;
using slashing_support::Leaving;
using slashing_support::openShown;
using slashing_support::pharmacyEntry;
using slashing_support::storedShares;
using slashing_support::User;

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

// The claim's computation window: Refresh ticked where the road asks and the box is on, then
// Slashing pressed where the clerk can press it; closed unsaved.
bool slashInClaimsWindow(db::Connection& c, const QString& idNum, bool refresh = false) {
    bool pressed = false;
    inClaimsWindow(
        c, idNum,
        [&](QDialog& w) {
            if (refresh) slashing_support::tickRefresh(w);
            pressed = slashing_support::press(w, "cmdSlashing");
        },
        Leaving::Unsaved);
    return pressed;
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
    return slashing_support::byClaimsWindow(demo.db(), idNum, [&]<class W>() { return savedUntouched<W>(demo, idNum); });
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
            pharmacy.slashing = slashing_support::cutTheLargestItem;
            const ui::ResponderScope answering(pharmacy);
            pharmacyEntry(idNum);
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
            pharmacy.slashing = slashing_support::activateAndLeave;
            {
                const ui::ResponderScope answering(pharmacy);
                pharmacyEntry(idNum, true);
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
                inClaimsWindow(
                    demo.db(), idNum,
                    [&](QDialog& w) {
                        if (slashing_support::press(w, "cmdSlashing") && allowed)
                            saved = slashing_support::press(w, "cmdSave");
                    },
                    Leaving::Unsaved);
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
            pharmacyEntry(idNum);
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
