// A claim whose computation one user posted over his slashing, opened by another user of the same
// hospital: at the demo made for each slashing design, and at KELV for the pharmacy's entry, over
// every demo claim with a cut. Whatever road the other user takes (he views the posted items, he
// declines to view them and activates, he ticks Refresh, he is the pharmacy and refreshes its
// items), no other user's stored cut moves, and every refusal is said before anything is deleted.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <map>

#include "SiteDemo.h"
#include "SlashingClerk.h"
#include "SlashingSupport.h"
#include "adjustments/ItemGrid.h"
#include "adjustments/SlashingDialog.h"
#include "adjustments/SlashingRules.h"
#include "adjustments/frmPHICAmountNew.h"
#include "adjustments/frmSlashingInfo.h"
#include "computation/ComputationOpenings.h"
#include "computation/frmMedComputationACR.h"
#include "computation/frmMedComputationOPACR.h"
#include "computation/inpatient_first/frmMedComputation.h"
#include "computation/inpatient_second/frmMedComputationNew.h"
#include "computation/outpatient_first/frmMedComputationOP.h"
#include "computation/outpatient_second/frmMedComputationOPNew.h"
#include "platform/report/Report.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/ClaimEndorsement.h"
#include "shared/Money.h"
#include "shell/Links.h"
#include <gtest/gtest.h>

namespace {

using computation_tests::SiteDemo;

using slashing_support::inClaimsWindow;
using slashing_support::inWindow;
using slashing_support::pharmacyEntry;

// The other user: the posted items viewed or not as the road says, and the claim computed again
// where a window asks (he clicks the claim's case type to turn Slashing on).
struct OtherUser : slashing_support::User {
    OtherUser() { computes = true; }
};

// Every user's stored slashing of a claim, line by line: the copy's tag and allowances (and who of
// the pharmacy cut it, where the pharmacy did) and the compensable item's tag and amount, each
// named with its user. `except`: a user whose own rows
// are left out (he may change his own).
std::map<QString, QString> slashingLines(db::Connection& c, const QString& idNum,
                                         const QString& except = {}) {
    const db::Recordset rs = c.query(
        "SELECT 'copy/' || ifnull(UserID, '') || '/' || ifnull(Code, '') || '/' || ifnull(RevenueID, '') || "
        "'/' || ifnull(RefNum, ''), ifnull(isCompensable, 0) || ',' || printf('%.2f,%.2f', "
        "ifnull(QtyAllowed, "
        "0), ifnull(AmountAllowed, 0)) || ifnull(',' || PharmacyCutBy, '') FROM "
        "Medicare.Medic_DumpCompensable WHERE "
        "IDNum = ?1 AND "
        "ifnull(UserID, '') <> ?2 AND (RefNum IS NOT NULL OR SlashedDate IS NOT NULL) UNION ALL SELECT "
        "'item/' || ifnull(UserID, '') || '/' || ifnull(Code, '') || '/' || ifnull(RevenueID, '') || '/' || "
        "ifnull(RefNum, ''), ifnull(IsCompensable, 0) || ',' || printf('%.2f', ifnull(Amount, 0)) FROM "
        "Medicare.Medic_Compensable WHERE IDNum = ?1 AND ifnull(UserID, '') <> ?2",
        {idNum, except});
    std::map<QString, QString> lines;
    for (int r = 0; r < rs.recordCount(); ++r) lines[rs.at(r, 0).toText()] += rs.at(r, 1).toText() + u' ';
    for (auto& [line, value] : lines) value = value.trimmed();
    return lines;
}

std::string slashingOf(const std::map<QString, QString>& lines) {
    QString out;
    for (const auto& [line, value] : lines) out += line + u'=' + value + u'\n';
    return out.toStdString();
}

// The bill line a slashing window tagged ("code/revenue/reference"), and whether the tag cut it.
struct Tagged {
    QString line;
    bool cut = false;
};

// The lines of `lines` but those of the bill line `line`.
std::map<QString, QString> withoutLine(std::map<QString, QString> lines, const QString& line) {
    std::erase_if(lines, [&](const auto& kv) { return kv.first.endsWith(u'/' + line); });
    return lines;
}

// The hospital's slashing window for a claim, opened as a computation window opens it (the
// request its Slashing makes, with no window to write back into).
bool openSlashingOf(db::Connection& c, const QString& idNum) {
    const db::Recordset rs = c.query(
        "SELECT ifnull(A.CaseType, ''), ifnull(A.MemberType, ''), EXISTS (SELECT 1 FROM "
        "Patient_Data.tbPatient P "
        "WHERE P.IDNum = A.IDNum) FROM Medicare.tbMedActual A WHERE A.IDNum = ?",
        {idNum});
    computation::SlashingRequest r;
    r.form = shared::app().settings.SlashingForm;
    r.IdNum = idNum;
    r.CaseType = rs.at(0, 0).toText();
    r.MedType = rs.at(0, 1).toText();
    r.PatientType = rs.at(0, 2).toBool() ? QStringLiteral("INPATIENT") : QStringLiteral("OUTPATIENT");
    bool viewingOnly = false;
    return computation::openings().slashing(r, viewingOnly);
}

// Presses the window's Slashing where the clerk can (a window that opens with it off turns it on
// when the clerk clicks the claim's case type again), the Refresh box ticked first where it is on.
// False where he cannot.
bool slash(QDialog& w, bool refresh) {
    auto* button = w.findChild<QPushButton*>(QStringLiteral("cmdSlashing"));
    if (!button || !button->isVisible()) return false;
    if (!button->isEnabled())
        for (const char* name : {"optOrdinary", "optIntensive", "optCatastrophic", "optD"})
            if (auto* o = w.findChild<QRadioButton*>(QLatin1String(name));
                o && o->isChecked() && o->isEnabled() && o->isVisible()) {
                o->click();
                break;
            }
    if (!button->isEnabled()) return false;
    if (refresh) slashing_support::tickRefresh(w);
    button->click();
    QApplication::processEvents();
    return true;
}

// In a slashing window: ACTIVATE where it is offered, the first drug line of the pharmacy (else
// the first drug line, else the first line) tagged where the list takes clicks, then the window's
// close box. With `uncut`, only a line the list shows not cut (and of a bill amount) is tagged.
// `tagged` hears the line tagged, where the tag was stored.
void activateTagAndClose(adjustments::SlashingDialog& w, Tagged* tagged = nullptr, bool uncut = false) {
    if (w.cmdActivate->isVisible() && w.cmdActivate->isEnabled()) w.cmdActivate->click();
    const adjustments::ItemGrid& g = *w.grdCompensable;
    const auto fits = [&](int r) {
        return !uncut || (g.TextMatrix(r, adjustments::colFlag) == QLatin1String("0") &&
                          adjustments::cellNumber(g.TextMatrix(r, adjustments::colAmount)) > 0 &&
                          !g.isItemRowHidden(r));
    };
    // A window that hides the pharmacy's lines from the billing lists them all under "ALL".
    if (uncut)
        if (auto* search = w.findChild<QComboBox*>(QStringLiteral("cmbSearch"));
            search && search->isEnabled()) {
            bool hidden = false;
            for (int r = 1; r < g.Rows(); ++r) hidden = hidden || g.isItemRowHidden(r);
            if (hidden && search->findText(QStringLiteral("ALL")) >= 0) {
                search->setCurrentIndex(search->findText(QStringLiteral("ALL")));
                emit search->activated(search->currentIndex());
                QApplication::processEvents();
            }
        }
    int at = g.Rows() > 1 && !uncut ? 1 : -1;
    for (int pass = 0;
         pass < 2 && (at < 1 || g.TextMatrix(at, adjustments::colPosition) != QLatin1String("2")); ++pass)
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, adjustments::colPosition) == QLatin1String("2") && fits(r) &&
                (pass == 1 || g.TextMatrix(r, adjustments::colLocation).trimmed() == QLatin1String("20"))) {
                at = r;
                break;
            }
    if (w.fraCompensable->isEnabled() && at >= 1) {
        const QString flag = g.TextMatrix(at, adjustments::colFlag);
        w.grdCompensable->setFocus();
        w.grdCompensable->setRow(at);
        QTest::keyClick(w.grdCompensable, Qt::Key_Space);
        if (tagged && g.TextMatrix(at, adjustments::colFlag) != flag)
            *tagged = {QStringList{g.TextMatrix(at, adjustments::colCode).trimmed(),
                                   g.TextMatrix(at, adjustments::colRevenue).trimmed(),
                                   g.TextMatrix(at, adjustments::colRefNum)}
                           .join(u'/'),
                       flag == QLatin1String("0")};
    }
    w.reject();
}

// The claim's account is endorsed and not opened again for adjustments.
bool closedToAdjustments(db::Connection& c, const QString& idNum) {
    return c
        .query(
            "SELECT EXISTS (SELECT 1 FROM Patient_Data.tbPatient WHERE IDNum = ?1 AND ifnull(InvoiceNumber, "
            "'') <> '' AND isAdjust = 0 UNION ALL SELECT 1 FROM Patient_Data.tbOutPatient WHERE IDNum = ?1 "
            "AND ifnull(InvoiceNumber, '') <> '' AND isAdjust = 0)",
            {idNum})
        .at(0, 0)
        .toBool();
}

struct Road {
    const char* name;
    bool views;
    bool refresh;
    bool pharmacy;
    // The words the road is refused with (where one is), and whether the refusal comes before
    // any slashing window shows.
    const char* refusal;
    bool beforeTheWindow;
    // The road is the computation window's Recompute, not its Slashing.
    bool recompute = false;
};

struct Hospital {
    const char* site;
    const char* form;
    std::vector<Road> roads;
};

TEST(PostedSlashingRoads, NoOtherUserUndoesAPostedSlashingUnseen) {
    const std::vector<Hospital> hospitals{
        {"",
         "1",
         {{"views", true, false, false, "You are not allowed to slash! This is a Viewing Only!", false},
          {"declines and activates", false, false, false, "they cannot be changed here", false},
          {"Refresh", false, true, false, "the slashed items cannot be refreshed here", true},
          {"Recompute", false, false, false, "the slashed items cannot be recomputed here", true, true}}},
        {"",
         "2",
         {{"views", true, false, false, "You are not allowed to slash! This is a Viewing Only!", false},
          {"declines and activates", false, false, false, "they cannot be changed here", false},
          {"Refresh", false, true, false, "the slashed items cannot be refreshed here", true},
          {"Recompute", false, false, false, "the slashed items cannot be recomputed here", true, true}}},
        {"",
         "3",
         {{"views", true, false, false, "You are not allowed to slash! This is a Viewing Only!", false},
          {"declines and activates", false, false, false, "they cannot be changed here", false},
          {"Recompute", false, false, false, "the slashed items cannot be recomputed here", true, true}}},
        {"KELV",
         "",
         {{"the pharmacy refreshes its items", false, true, true, nullptr, false},
          {"the pharmacy cuts its line", false, false, true, nullptr, false}}},
    };
    for (const Hospital& h : hospitals) {
        SCOPED_TRACE(std::string(*h.site ? h.site : "DEMO") + " design " +
                     (*h.form ? h.form : "of the site"));
        SiteDemo demo(QString::fromLatin1(h.site), QString::fromLatin1(h.form));
        // The computation windows open the slashing window the hospital's design names.
        const slashing_clerk::SlashingWindowOpens links;
        const db::Recordset claims = demo.db().query(
            "SELECT DISTINCT A.IDNum, A.UserID FROM Medicare.tbMedActual A WHERE A.UserID IN ('CLERK1', "
            "'SUPER1') AND (EXISTS (SELECT 1 FROM Medicare.Medic_Compensable C WHERE C.IDNum = A.IDNum AND "
            "C.IsCompensable = 1 AND C.Position IN ('2', '3')) OR EXISTS (SELECT 1 FROM "
            "Medicare.Medic_DumpCompensable K WHERE K.IDNum = A.IDNum AND K.isCompensable = 1 AND "
            "K.Position IN ('2', '3') AND K.RefNum IS NOT NULL)) ORDER BY A.UserID, A.IDNum");
        ASSERT_GT(claims.recordCount(), 5);
        int refused = 0, endorsed = 0;
        for (int c = 0; c < claims.recordCount(); ++c) {
            const QString idNum = claims.at(c, 0).toText();
            const QString poster = claims.at(c, 1).toText();
            const QString other =
                poster == QLatin1String("CLERK1") ? QStringLiteral("SUPER1") : QStringLiteral("CLERK1");
            ASSERT_TRUE(demo.signIn(other));
            for (const Road& road : h.roads) {
                SCOPED_TRACE(idNum.toStdString() + " posted by " + poster.toStdString() + ", " +
                             other.toStdString() + " " + road.name);
                const auto before = slashingLines(demo.db(), idNum, road.pharmacy ? other : QString());
                OtherUser user;
                user.views = road.views;
                Tagged tagged;
                user.slashing = [&](adjustments::SlashingDialog& w) { activateTagAndClose(w, &tagged); };
                const ui::ResponderScope answering(user);
                if (road.pharmacy) {
                    pharmacyEntry(idNum, true);
                } else if (road.recompute) {
                    bool pressed = false;
                    inClaimsWindow(demo.db(), idNum, [&](QDialog& w) { pressed = slashing_support::press(w, "cmdRecompute"); });
                    if (!pressed) continue;
                } else {
                    bool pressed = false;
                    inClaimsWindow(demo.db(), idNum, [&](QDialog& w) { pressed = slash(w, road.refresh); });
                    // A case-rate claim whose package the hospital does not slash keeps the window's
                    // Slashing off: its slashing is opened as the computation windows open it.
                    if (!pressed && !road.refresh) pressed = openSlashingOf(demo.db(), idNum);
                    if (!pressed) continue;
                }
                const auto after = slashingLines(demo.db(), idNum, road.pharmacy ? other : QString());
                // A claim closed to adjustments: the pharmacy is told so before its window opens.
                if (road.pharmacy && closedToAdjustments(demo.db(), idNum)) {
                    EXPECT_TRUE(user.wasTold("already been endorsed")) << user.told.join(u'|').toStdString();
                    EXPECT_FALSE(user.showedSlashing());
                    ++endorsed;
                }
                if (road.pharmacy && !tagged.line.isEmpty()) {
                    // The pharmacy's own line is the one it changes of another's slashing: a cut
                    // stands in every copy that holds the line, a give-back undoes only the cuts the
                    // pharmacy made, and each user's item follows his copy.
                    EXPECT_EQ(slashingOf(withoutLine(after, tagged.line)),
                              slashingOf(withoutLine(before, tagged.line)))
                        << "line " << tagged.line.toStdString();
                    const auto cut = [](const QString& value) { return value.startsWith(u'1'); };
                    for (const auto& [line, value] : after) {
                        if (!line.endsWith(u'/' + tagged.line)) continue;
                        if (line.startsWith(QLatin1String("copy/"))) {
                            const auto was = before.find(line);
                            const bool pharmacyCut = was != before.end() && was->second.count(u',') > 2;
                            EXPECT_EQ(cut(value),
                                      tagged.cut || (was != before.end() && cut(was->second) && !pharmacyCut))
                                << line.toStdString() << " " << value.toStdString();
                        } else if (const auto copy = after.find(QStringLiteral("copy/") + line.mid(5));
                                   copy != after.end()) {
                            EXPECT_EQ(cut(value), cut(copy->second)) << line.toStdString();
                        }
                    }
                } else {
                    EXPECT_EQ(slashingOf(after), slashingOf(before));
                }
                if (!road.refusal || (!user.showedSlashing() && !road.beforeTheWindow)) continue;
                // An account closed to adjustments is refused with the endorsement's words first.
                const bool endorsedClaim = closedToAdjustments(demo.db(), idNum) && !road.views;
                EXPECT_TRUE(user.wasTold(endorsedClaim ? "already been endorsed" : road.refusal))
                    << user.told.join(u'|').toStdString();
                if (road.beforeTheWindow) {
                    EXPECT_FALSE(user.showedSlashing());
                }
                ++refused;
            }
        }
        if (h.roads.front().refusal) {
            EXPECT_GT(refused, 5);
        } else {
            EXPECT_GT(endorsed, 0);
        }
    }
}

// The stored shares of a claim's drugs and others, as its computation's save wrote them.
std::pair<double, double> storedShares(db::Connection& c, const QString& idNum) {
    const db::Recordset rs = c.query(
        "SELECT ifnull(MedDrug, 0), ifnull(MedOthers, 0) FROM Medicare.tbMedActual WHERE IDNum = ?", {idNum});
    return {rs.at(0, 0).toDouble(), rs.at(0, 1).toDouble()};
}

// After another user's road over a posted slashing, his computation's Save (where the window
// leaves it on) stores no share above what the posting clerk's slashing leaves eligible, and the
// poster's own untouched save afterwards moves nothing. The pharmacy's road cuts a line of the
// claim: the poster's untouched save then stores no share above what his slashing, cut so, leaves.
TEST(PostedSlashingRoads, SavesAfterAnotherUsersRoadKeepToThePostedSlashing) {
    struct Case {
        const char* site;
        const char* form;
        Road road;
    };
    const std::vector<Case> cases{
        {"", "1", {"declines and activates", false, false, false, nullptr, false}},
        {"", "2", {"declines and activates", false, false, false, nullptr, false}},
        {"", "3", {"declines and activates", false, false, false, nullptr, false}},
        {"", "1", {"Refresh", false, true, false, nullptr, false}},
        {"", "2", {"Refresh", false, true, false, nullptr, false}},
        {"KELV", "", {"the pharmacy refreshes and cuts its line", false, true, true, nullptr, false}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(*k.site ? k.site : "DEMO") + " design " +
                     (*k.form ? k.form : "of the site") + ", " + k.road.name);
        SiteDemo demo(QString::fromLatin1(k.site), QString::fromLatin1(k.form));
        const slashing_clerk::SlashingWindowOpens links;
        const db::Recordset claims = demo.db().query(
            "SELECT DISTINCT A.IDNum, A.UserID FROM Medicare.tbMedActual A WHERE A.UserID IN ('CLERK1', "
            "'SUPER1') AND EXISTS (SELECT 1 FROM Medicare.Medic_Compensable C WHERE C.IDNum = A.IDNum AND "
            "C.UserID = A.UserID AND C.IsCompensable = 1 AND C.Position IN ('2', '3')) ORDER BY A.UserID, "
            "A.IDNum");
        int saved = 0;
        for (int c = 0; c < claims.recordCount(); ++c) {
            const QString idNum = claims.at(c, 0).toText();
            const QString poster = claims.at(c, 1).toText();
            const QString other =
                poster == QLatin1String("CLERK1") ? QStringLiteral("SUPER1") : QStringLiteral("CLERK1");
            SCOPED_TRACE(idNum.toStdString() + " posted by " + poster.toStdString());
            const auto posted = storedShares(demo.db(), idNum);
            ASSERT_TRUE(demo.signIn(other));
            {
                OtherUser user;
                user.views = k.road.views;
                user.slashing = [](adjustments::SlashingDialog& w) { activateTagAndClose(w); };
                const ui::ResponderScope answering(user);
                if (k.road.pharmacy) {
                    pharmacyEntry(idNum, k.road.refresh);
                } else {
                    inClaimsWindow(demo.db(), idNum, [&](QDialog& w) {
                        if (!slash(w, k.road.refresh)) return;
                        auto* save = w.findChild<QPushButton*>(QStringLiteral("cmdSave"));
                        if (!save || !save->isEnabled() || !save->isVisible()) return;
                        save->click();
                        QApplication::processEvents();
                        if (!user.wasTold("already been endorsed")) ++saved;
                    });
                }
            }
            // What the posting clerk's slashing leaves eligible once the road is taken (only the
            // pharmacy's road changes it, and only a save of the claim stores what it leaves).
            const std::optional<double> drugs = slashing_clerk::eligibleLeft(demo.db(), idNum, 2, poster);
            const std::optional<double> others = slashing_clerk::eligibleLeft(demo.db(), idNum, 3, poster);
            const auto after = k.road.pharmacy ? std::pair<double, double>{} : storedShares(demo.db(), idNum);
            if (drugs) {
                EXPECT_LE(after.first, *drugs + 0.005) << "drugs posted " << posted.first;
            }
            if (others) {
                EXPECT_LE(after.second, *others + 0.005) << "others posted " << posted.second;
            }
            ASSERT_TRUE(demo.signIn(poster));
            {
                OtherUser user;
                const ui::ResponderScope answering(user);
                const auto before = storedShares(demo.db(), idNum);
                bool posterSaved = false, pressed = false;
                inClaimsWindow(demo.db(), idNum, [&](QDialog& w) {
                    auto* save = w.findChild<QPushButton*>(QStringLiteral("cmdSave"));
                    if (!save || !save->isEnabled() || !save->isVisible()) return;
                    save->click();
                    QApplication::processEvents();
                    pressed = true;
                    posterSaved = !user.wasTold("already been endorsed");
                });
                const auto again = storedShares(demo.db(), idNum);
                if (k.road.pharmacy) {
                    // Stored, or closed to adjustments (the pharmacy then changed nothing of it): no
                    // share stands above what his slashing leaves.
                    pressed = pressed || closedToAdjustments(demo.db(), idNum);
                    if (pressed && drugs) {
                        EXPECT_LE(again.first, *drugs + 0.005)
                            << "poster's untouched save, drugs; " << user.told.join(u'|').toStdString();
                    }
                    if (pressed && others) {
                        EXPECT_LE(again.second, *others + 0.005) << "poster's untouched save, others";
                    }
                    saved += posterSaved ? 1 : 0;
                } else {
                    EXPECT_NEAR(again.first, before.first, 0.005) << "poster's untouched save, drugs";
                    EXPECT_NEAR(again.second, before.second, 0.005) << "poster's untouched save, others";
                }
            }
        }
        // The second design's window leaves Save off after another user's slashing.
        if (k.road.pharmacy || std::string_view(k.form) != "2") {
            EXPECT_GT(saved, 0);
        }
    }
}

}  // namespace

namespace {

// A drug line of the pharmacy cut and saved lowers the claim's stored drugs share: cut by the
// posting clerk in his hospital's slashing window, then his computation's Save; or cut by the
// pharmacy in its entry, then the posting clerk's untouched Save. Over claims whose stored drugs
// share is what the clerk's slashing leaves eligible, so that a cut must lower it.
TEST(PostedSlashingRoads, ACutSavedInEachDesignLowersTheStoredShare) {
    struct Case {
        const char* site;
        const char* form;
        bool pharmacy;
    };
    for (const Case& k :
         {Case{"", "1", false}, Case{"", "2", false}, Case{"", "3", false}, Case{"KELV", "", true}}) {
        SCOPED_TRACE(std::string(*k.site ? k.site : "DEMO") + " design " +
                     (*k.form ? k.form : "of the site") +
                     (k.pharmacy ? ", the pharmacy's cut" : ", the clerk's cut"));
        SiteDemo demo(QString::fromLatin1(k.site), QString::fromLatin1(k.form));
        const slashing_clerk::SlashingWindowOpens links;
        const db::Recordset claims = demo.db().query(
            "SELECT A.IDNum FROM Medicare.tbMedActual A WHERE A.UserID = 'CLERK1' AND ifnull(A.MedDrug, 0) > "
            "0 "
            "AND abs(A.MedDrug - (SELECT total(C.Amount) FROM Medicare.Medic_Compensable C WHERE C.IDNum = "
            "A.IDNum AND C.UserID = A.UserID AND C.Position = '2' AND ifnull(C.IsCompensable, 0) = 0)) < "
            "0.005 "
            "AND EXISTS (SELECT 1 FROM Medicare.Medic_Compensable C WHERE C.IDNum = A.IDNum AND C.UserID = "
            "A.UserID AND C.Position = '2' AND C.LocationID = '20' AND ifnull(C.IsCompensable, 0) = 0 AND "
            "C.Amount > 0) ORDER BY A.IDNum");
        int lowered = 0;
        for (int c = 0; c < claims.recordCount() && lowered < 3; ++c) {
            const QString idNum = claims.at(c, 0).toText();
            SCOPED_TRACE(idNum.toStdString());
            const double before = storedShares(demo.db(), idNum).first;
            Tagged tagged;
            if (k.pharmacy) {
                ASSERT_TRUE(demo.signIn(QStringLiteral("SUPER1")));
                OtherUser user;
                user.slashing = [&](adjustments::SlashingDialog& w) { activateTagAndClose(w, &tagged, true); };
                const ui::ResponderScope answering(user);
                pharmacyEntry(idNum, false);
            }
            ASSERT_TRUE(demo.signIn(QStringLiteral("CLERK1")));
            bool saved = false;
            {
                OtherUser user;
                user.slashing = [&](adjustments::SlashingDialog& w) { activateTagAndClose(w, &tagged, true); };
                const ui::ResponderScope answering(user);
                inClaimsWindow(demo.db(), idNum, [&](QDialog& w) {
                    if (!k.pharmacy && !slash(w, false)) return;
                    auto* save = w.findChild<QPushButton*>(QStringLiteral("cmdSave"));
                    if (!save || !save->isEnabled() || !save->isVisible()) return;
                    save->click();
                    QApplication::processEvents();
                    saved = !user.wasTold("already been endorsed");
                });
            }
            // An endorsed claim's save is refused: it stores nothing and proves nothing here.
            if (tagged.line.isEmpty() || !saved) continue;
            ASSERT_TRUE(tagged.cut) << tagged.line.toStdString();
            const double after = storedShares(demo.db(), idNum).first;
            const std::optional<double> eligible =
                slashing_clerk::eligibleLeft(demo.db(), idNum, 2, QStringLiteral("CLERK1"));
            ASSERT_TRUE(eligible.has_value());
            EXPECT_LT(after, before - 0.005)
                << "drugs stored " << before << ", line " << tagged.line.toStdString();
            EXPECT_LE(after, *eligible + 0.005);
            ++lowered;
        }
        EXPECT_GT(lowered, 0);
    }
}

// At KELV, made under each design where every user keeps a copy of his own (the site's, the
// third), the pharmacy cuts one of its drug lines of a claim CLERK1 posted (its entry, ACTIVATE,
// the line tagged: the cut reaches every copy, marked as the pharmacy's). It then enters again with
// "Refresh Slashed Item" ticked, SLASHING, ACTIVATE. Its refresh renews its own rows, the cuts it
// marked in other copies among them: the list shows the line uncut, and every other user's slashing
// (copy and items) is again what it was before the cut, his own cuts and allowances with it.
TEST(PostedSlashingRoads, ThePharmacysRefreshRenewsItsOwnCutsInEveryCopy) {
    for (const char* form : {"", "3"}) {
        SCOPED_TRACE(std::string("KELV design ") + (*form ? form : "of the site"));
        SiteDemo demo(QStringLiteral("KELV"), QString::fromLatin1(form));
        const slashing_clerk::SlashingWindowOpens links;
        const db::Recordset lines = demo.db().query(
            "SELECT K.IDNum, K.RefNum FROM Medicare.Medic_DumpCompensable K JOIN Medicare.tbMedActual A ON "
            "A.IDNum = K.IDNum AND A.UserID = K.UserID WHERE K.UserID = 'CLERK1' AND ifnull(K.LocationID, '') "
            "= '20' AND K.Position = '2' AND ifnull(K.isCompensable, 0) = 0 AND K.RefNum IS NOT NULL AND "
            "K.Amount > 0 GROUP BY K.IDNum ORDER BY K.IDNum LIMIT 3");
        ASSERT_GT(lines.recordCount(), 0);
        ASSERT_TRUE(demo.signIn(QStringLiteral("SUPER1")));
        int renewed = 0;
        for (int l = 0; l < lines.recordCount(); ++l) {
            const QString idNum = lines.at(l, 0).toText(), refNum = lines.at(l, 1).toText();
            SCOPED_TRACE(idNum.toStdString() + " line " + refNum.toStdString());
            if (closedToAdjustments(demo.db(), idNum)) continue;
            // The pharmacy's slashing: ACTIVATE, then the line tagged (`shownCut` null) or only
            // looked at (whether the list shows it cut).
            const auto onLine = [&](adjustments::SlashingDialog& w, bool* shownCut) {
                if (w.cmdActivate->isVisible() && w.cmdActivate->isEnabled()) w.cmdActivate->click();
                const adjustments::ItemGrid& g = *w.grdCompensable;
                for (int r = 1; r < g.Rows(); ++r) {
                    if (g.TextMatrix(r, adjustments::colRefNum).trimmed() != refNum) continue;
                    if (shownCut) {
                        *shownCut = g.TextMatrix(r, adjustments::colFlag) == QLatin1String("1");
                    } else if (w.fraCompensable->isEnabled()) {
                        w.grdCompensable->setFocus();
                        w.grdCompensable->setRow(r);
                        QTest::keyClick(w.grdCompensable, Qt::Key_Space);
                    }
                }
                w.reject();
            };
            const auto others = slashingLines(demo.db(), idNum, QStringLiteral("SUPER1"));
            {
                OtherUser pharmacy;
                pharmacy.slashing = [&](adjustments::SlashingDialog& w) { onLine(w, nullptr); };
                const ui::ResponderScope answering(pharmacy);
                pharmacyEntry(idNum, false);
            }
            const std::string cutByThePharmacy =
                demo.db()
                    .query("SELECT group_concat(UserID, ' ') FROM (SELECT UserID FROM Medicare.Medic_DumpCompensable "
                           "WHERE IDNum = ? AND RefNum = ? AND PharmacyCutBy = 'SUPER1' AND "
                           "ifnull(isCompensable, 0) <> 0 ORDER BY UserID)",
                           {idNum, refNum})
                    .at(0, 0)
                    .toText()
                    .toStdString();
            if (cutByThePharmacy.empty()) continue;  // the pharmacy's tag was not stored
            EXPECT_NE(cutByThePharmacy.find("CLERK1"), std::string::npos) << "the cut reaches CLERK1's copy";
            bool shownCut = true;
            OtherUser pharmacy;
            pharmacy.slashing = [&](adjustments::SlashingDialog& w) { onLine(w, &shownCut); };
            {
                const ui::ResponderScope answering(pharmacy);
                pharmacyEntry(idNum, true);
            }
            EXPECT_FALSE(shownCut) << "the refreshed list shows the line cut | "
                                   << pharmacy.told.join(u'|').toStdString();
            EXPECT_EQ(slashingOf(slashingLines(demo.db(), idNum, QStringLiteral("SUPER1"))), slashingOf(others));
            ++renewed;
        }
        EXPECT_GT(renewed, 0);
    }
}

// A claim whose account is endorsed and closed to adjustments: its computation windows refuse every
// save, so no road may change its slashing, which its stored shares could not follow. The posting
// clerk slashing it again in each design, ticking Refresh, pressing Recompute; the pharmacy's
// entry. Each is refused with the endorsement's words before anything is written: every user's
// slashing and the stored shares stay as they were.
TEST(PostedSlashingRoads, AClaimClosedToAdjustmentsKeepsItsSlashingOnEveryRoad) {
    struct Case {
        const char* site;
        const char* form;
        const char* road;  // "slashes", "Refresh", "Recompute", "the pharmacy"
    };
    const std::vector<Case> cases{
        {"", "1", "slashes"}, {"", "2", "slashes"},   {"", "3", "slashes"},    {"", "1", "Refresh"},
        {"", "2", "Refresh"}, {"", "1", "Recompute"}, {"KELV", "", "slashes"}, {"KELV", "", "the pharmacy"},
    };
    for (const Case& k : cases) {
        const std::string road = k.road;
        SCOPED_TRACE(std::string(*k.site ? k.site : "DEMO") + " design " +
                     (*k.form ? k.form : "of the site") + ", " + road);
        SiteDemo demo(QString::fromLatin1(k.site), QString::fromLatin1(k.form));
        const slashing_clerk::SlashingWindowOpens links;
        const db::Recordset claims = demo.db().query(
            "SELECT A.IDNum, A.UserID FROM Medicare.tbMedActual A WHERE A.UserID IN ('CLERK1', 'SUPER1') AND "
            "EXISTS (SELECT 1 FROM Medicare.Medic_Compensable C WHERE C.IDNum = A.IDNum AND C.Position IN "
            "('2', "
            "'3') AND C.Amount > 0) AND EXISTS (SELECT 1 FROM Patient_Data.tbPatient P WHERE P.IDNum = "
            "A.IDNum "
            "AND ifnull(P.InvoiceNumber, '') <> '' AND P.isAdjust = 0) ORDER BY A.IDNum LIMIT 3");
        ASSERT_GT(claims.recordCount(), 0);
        int refused = 0;
        for (int c = 0; c < claims.recordCount(); ++c) {
            const QString idNum = claims.at(c, 0).toText();
            SCOPED_TRACE(idNum.toStdString());
            const auto before = slashingLines(demo.db(), idNum);
            const auto shares = storedShares(demo.db(), idNum);
            // The pharmacy's entry is another user's; every other road is the posting clerk's.
            const QString poster = claims.at(c, 1).toText();
            const QString other =
                poster == QLatin1String("CLERK1") ? QStringLiteral("SUPER1") : QStringLiteral("CLERK1");
            ASSERT_TRUE(demo.signIn(road == "the pharmacy" ? other : poster));
            OtherUser user;
            user.slashing = [](adjustments::SlashingDialog& w) { activateTagAndClose(w, nullptr, true); };
            const ui::ResponderScope answering(user);
            bool taken = true;
            if (road == "the pharmacy") {
                pharmacyEntry(idNum, false);
            } else {
                taken = false;
                inClaimsWindow(demo.db(), idNum, [&](QDialog& w) {
                    if (road != "Recompute") {
                        taken = slash(w, road == "Refresh");
                        return;
                    }
                    taken = slashing_support::press(w, "cmdRecompute");
                });
            }
            EXPECT_EQ(slashingOf(slashingLines(demo.db(), idNum)), slashingOf(before));
            EXPECT_EQ(storedShares(demo.db(), idNum), shares);
            if (!taken) continue;
            EXPECT_TRUE(user.wasTold("already been endorsed")) << user.told.join(u'|').toStdString();
            // Said as every save of the claim says it: the words alone, in the save's own box.
            for (const ui::MessageRequest& m : user.boxes) {
                if (!m.text.contains(QLatin1String("already been endorsed"))) continue;
                EXPECT_EQ(m.text.toStdString(), shared::endorsedMessage().toStdString());
                EXPECT_EQ(m.title.toStdString(), "MESSAGE");
                EXPECT_EQ(m.icon, ui::Icon::Information) << "icon " << static_cast<int>(m.icon);
            }
            if (road != "slashes") {
                EXPECT_FALSE(user.showedSlashing());
            }
            ++refused;
        }
        EXPECT_GT(refused, 0);
    }
}

}  // namespace

namespace {

// In a slashing window: ACTIVATE where offered, the first line of drugs or others the list shows
// not cut tagged cut, then the close box. `tagged` hears the line cut.
void activateAndCutALine(adjustments::SlashingDialog& w, Tagged& tagged) {
    if (w.cmdActivate->isVisible() && w.cmdActivate->isEnabled()) w.cmdActivate->click();
    const adjustments::ItemGrid& g = *w.grdCompensable;
    for (int r = 1; r < g.Rows() && tagged.line.isEmpty(); ++r) {
        if (g.isItemRowHidden(r) || g.TextMatrix(r, adjustments::colFlag) != QLatin1String("0") ||
            (g.TextMatrix(r, adjustments::colPosition) != QLatin1String("2") &&
             g.TextMatrix(r, adjustments::colPosition) != QLatin1String("3")))
            continue;
        w.grdCompensable->setFocus();
        w.grdCompensable->setRow(r);
        QTest::keyClick(w.grdCompensable, Qt::Key_Space);
        if (g.TextMatrix(r, adjustments::colFlag) == QLatin1String("1"))
            tagged = {QStringList{g.TextMatrix(r, adjustments::colCode).trimmed(),
                                  g.TextMatrix(r, adjustments::colRevenue).trimmed(),
                                  g.TextMatrix(r, adjustments::colRefNum)}
                          .join(u'/'),
                      true};
    }
    w.reject();
}

// Claims of the second generation's window the demo has not computed, each with pharmacy and
// other billing lines, the first `count` of them.
db::Recordset uncomputedSecondWindowClaims(db::Connection& c, int count) {
    return c.query(
        "SELECT P.IDNum FROM Patient_Data.tbPatient P, Medicare.tbMedHospital H WHERE P.AdmDate >= "
        "H.FormsImplementationDate AND P.AdmDate < H.ACRFormsImplementationDate AND P.IDNum NOT IN (SELECT "
        "IDNum FROM Medicare.tbMedActual) AND P.IDNum IN (SELECT IDNum FROM Medicare.tbMedPatient) AND "
        "EXISTS "
        "(SELECT 1 FROM Billing.tbBillDailyBill B WHERE B.IDNum = P.IDNum AND B.LocationID = '20') AND "
        "EXISTS "
        "(SELECT 1 FROM Billing.tbBillDailyBill B WHERE B.IDNum = P.IDNum AND B.LocationID = '30') ORDER BY "
        "P.IDNum LIMIT ?",
        {count});
}

// The signed-in clerk opens the claim's computation, its slashing from there, and cuts a line
// (activateAndCutALine), leaving the claim uncomputed; the line cut, or none.
Tagged cutsALineInHisComputation(const QString& idNum) {
    Tagged tagged;
    OtherUser user;
    user.slashing = [&](adjustments::SlashingDialog& w) { activateAndCutALine(w, tagged); };
    const ui::ResponderScope answering(user);
    inWindow<computation::frmMedComputationNew>(idNum, [&](QDialog& w) { slash(w, false); });
    return tagged;
}

// Under the second design, one copy for the claim: a billing clerk cuts a line of a claim not yet
// computed, the pharmacy then activates its own slashing of the claim, and the clerk ticks Refresh
// and opens the slashing again. The pharmacy's activation takes over none of the clerk's lines, so
// his Refresh takes his own rows, his cut with them, and leaves the pharmacy's rows as they were.
TEST(PostedSlashingRoads, TheSecondDesignsRefreshTakesTheClerksCutAfterThePharmacysActivation) {
    SiteDemo demo(QString(), QStringLiteral("2"));
    const slashing_clerk::SlashingWindowOpens links;
    const db::Recordset claims = uncomputedSecondWindowClaims(demo.db(), 3);
    ASSERT_GT(claims.recordCount(), 0);
    for (int c = 0; c < claims.recordCount(); ++c) {
        const QString idNum = claims.at(c, 0).toText();
        SCOPED_TRACE(idNum.toStdString());
        // The copy rows of a line that stand cut, by whose copy they are.
        const auto cutRows = [&](const QString& line) {
            QStringList rows;
            for (const auto& [key, value] : slashingLines(demo.db(), idNum))
                if (key.startsWith(QLatin1String("copy/")) && key.endsWith(u'/' + line) &&
                    value.startsWith(u'1'))
                    rows << key;
            return rows.join(u' ').toStdString();
        };
        // The clerk cuts a billing line and leaves the claim uncomputed.
        ASSERT_TRUE(demo.signIn(QStringLiteral("CLERK1")));
        const Tagged tagged = cutsALineInHisComputation(idNum);
        if (tagged.line.isEmpty()) continue;
        const std::string clerksCut = ("copy/CLERK1/" + tagged.line).toStdString();
        ASSERT_EQ(cutRows(tagged.line), clerksCut);
        // The pharmacy activates its slashing of the claim and leaves.
        ASSERT_TRUE(demo.signIn(QStringLiteral("SUPER1")));
        {
            OtherUser user;
            user.slashing = slashing_support::activateAndLeave;
            const ui::ResponderScope answering(user);
            pharmacyEntry(idNum, false);
        }
        EXPECT_EQ(cutRows(tagged.line), clerksCut) << "the clerk's cut is still his";
        const auto pharmacyRows = [&] {
            std::map<QString, QString> rows;
            for (const auto& [key, value] : slashingLines(demo.db(), idNum))
                if (key.startsWith(QLatin1String("copy/SUPER1/"))) rows[key] = value;
            return rows;
        };
        const auto pharmacyBefore = pharmacyRows();
        // The clerk ticks Refresh and opens the slashing again, and leaves it.
        ASSERT_TRUE(demo.signIn(QStringLiteral("CLERK1")));
        {
            OtherUser user;
            user.slashing = [](adjustments::SlashingDialog& w) { w.reject(); };
            const ui::ResponderScope answering(user);
            inWindow<computation::frmMedComputationNew>(idNum, [&](QDialog& w) { slash(w, true); });
        }
        EXPECT_EQ(cutRows(tagged.line), "");
        EXPECT_EQ(slashingOf(pharmacyRows()), slashingOf(pharmacyBefore));
    }
}

}  // namespace

namespace {

// What the claim's one copy leaves eligible of a category, every user's rows of it: a line cut
// counts nothing, a kept one its allowed amount.
double copyLeaves(db::Connection& c, const QString& idNum, int category) {
    return c
        .query(
            "SELECT total(CASE WHEN ifnull(isCompensable, 0) = 0 THEN ifnull(AmountAllowed, Amount) END) "
            "FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND Position = ? AND (RefNum IS NOT NULL "
            "OR SlashedDate IS NOT NULL)",
            {idNum, QString::number(category)})
        .at(0, 0)
        .toDouble();
}

std::string money(double amount) { return QString::number(amount, 'f', 2).toStdString(); }

// The copy rows a statement lists: the lines kept for the insurer.
const char* const kKeptCopyRows = " AND ifnull(S.isCompensable, 0) = 0 AND S.RefNum IS NOT NULL";

// The item (revenue centre and code) of one bill line of a claim, as the claim's readers give it.
struct ItemOfLine {
    db::Connection& c;
    QString idNum, refNum;

    // The rows of `table` of the item that `rows` picks (on the alias S): "count/amount".
    std::string figure(const char* table, const char* codeColumn, const char* rows) const {
        return c
            .query(QStringLiteral("SELECT count(*) || '/' || printf('%.2f', total(S.Amount)) FROM Medicare.%1 S "
                                  "WHERE S.IDNum = ?1 AND EXISTS (SELECT 1 FROM Billing.tbBillDailyBill B WHERE "
                                  "B.IDNum = ?1 AND B.RefNum = ?2 AND B.RevenueID = S.RevenueID AND B.ItemID = "
                                  "S.%2)%3")
                       .arg(QLatin1String(table), QLatin1String(codeColumn), QLatin1String(rows)),
                   {idNum, refNum})
            .at(0, 0)
            .toText()
            .toStdString();
    }
    QString code() const {
        return c.query("SELECT ItemID FROM Billing.tbBillDailyBill WHERE IDNum = ? AND RefNum = ?", {idNum, refNum})
            .at(0, 0)
            .toText();
    }
    // The lines of the item the pharmacy charges print lists, covered or not, with their amounts.
    std::string printed() const {
        report::ReportEngine engine(c);
        auto r = engine.OpenReport(
            QDir(MEDICARE_REPORTS_DIR).filePath(QStringLiteral("CompensableDrugsbyPatient.rpt")));
        r->parameter(QStringLiteral("@IDNUM"))->AddCurrentValue(idNum);
        const QRegularExpression line(QStringLiteral("(^|[^A-Za-z0-9-])%1([^A-Za-z0-9-]|$)")
                                          .arg(QRegularExpression::escape(code())));
        return std::to_string(r->dumpText().filter(line).size());
    }
};

// The clerk at the distribution window Distribute opens: what it lists of the item (as the
// statement counts it), then Distribute and Save; every question Yes, every notice OK.
class Distributor : public ui::Responder {
  public:
    explicit Distributor(const ItemOfLine& item) : item_(item) {}
    std::string listed;
    bool saved = false;
    QStringList told;

    ui::Answer message(const ui::MessageRequest& r) override {
        told << r.text;
        // Stored, or already stored as the window shows it.
        if (r.text.startsWith(QLatin1String("Successfully saved!")) ||
            r.text.startsWith(QLatin1String("No amount was changed")))
            saved = true;
        return r.buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::Yes;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog& d) override {
        auto* p = dynamic_cast<adjustments::frmPHICAmountNew*>(&d);
        if (!p) return QDialog::Rejected;
        d.setResult(QDialog::Rejected);
        d.show();
        QApplication::processEvents();
        const QString code = item_.code();
        int lines = 0;
        shared::Money amount;
        for (int r = 0; r < p->grdPHICAmount->rowCount(); ++r) {
            const auto text = [&](int col) {
                const QTableWidgetItem* cell = p->grdPHICAmount->item(r, col);
                return cell ? cell->text().trimmed() : QString();
            };
            if (text(2) != code) continue;
            ++lines;
            amount += shared::Money::fromPesos(adjustments::cellNumber(text(5)));
        }
        listed = std::to_string(lines) + '/' + money(amount.pesos());
        if (p->cmdDistribute->isEnabled()) p->cmdDistribute->click();
        if (p->cmdSave->isEnabled()) p->cmdSave->click();
        QApplication::processEvents();
        if (d.isVisible()) d.hide();
        return d.result();
    }

  private:
    const ItemOfLine& item_;
};

// Under the second design a billing clerk cuts a line of a claim not yet computed; the pharmacy
// then activates its slashing, adding the pharmacy lines the copy lacked (under its own user),
// and leaves them, or cuts one. The clerk's computation window shows as eligible what the one copy
// leaves, the pharmacy's lines counted as it left them, and his untouched save neither marks them
// cut nor stores a share above what the copy leaves. Every other reader of the slashing (his
// distribution, its save and statement, the pharmacy charges print) reads the copy so too.
TEST(PostedSlashingRoads, UnderOneCopyTheClerksEligibleCountsThePharmacysLines) {
    SiteDemo demo(QString(), QStringLiteral("2"));
    const slashing_clerk::SlashingWindowOpens links;
    const db::Recordset claims = uncomputedSecondWindowClaims(demo.db(), 4);
    int shown = 0;
    for (int c = 0; c < claims.recordCount(); ++c) {
        const bool pharmacyCuts = c % 2 == 1;
        const QString idNum = claims.at(c, 0).toText();
        SCOPED_TRACE(idNum.toStdString() +
                     (pharmacyCuts ? ", the pharmacy cuts a line" : ", the pharmacy cuts none"));
        ASSERT_TRUE(demo.signIn(QStringLiteral("CLERK1")));
        const Tagged clerks = cutsALineInHisComputation(idNum);
        if (clerks.line.isEmpty()) continue;
        // The hospital's billing then posts another pharmacy charge of the claim: a line the copy
        // lacks.
        const QString later = QStringLiteral("NEW-") + idNum;
        demo.db().execute(
            "CREATE TEMP TABLE later_charge AS SELECT * FROM Billing.tbBillDailyBill WHERE IDNum = ? "
            "AND LocationID = '20' LIMIT 1",
            {idNum});
        demo.db().execute("UPDATE later_charge SET RefNum = ?", {later});
        demo.db().execute("INSERT INTO Billing.tbBillDailyBill SELECT * FROM later_charge");
        demo.db().execute("DROP TABLE later_charge");
        ASSERT_TRUE(demo.signIn(QStringLiteral("SUPER1")));
        Tagged pharmacys;
        {
            OtherUser user;
            user.slashing = [&](adjustments::SlashingDialog& w) {
                if (w.cmdActivate->isVisible() && w.cmdActivate->isEnabled()) w.cmdActivate->click();
                const adjustments::ItemGrid& g = *w.grdCompensable;
                for (int r = 1; r < g.Rows() && pharmacyCuts; ++r) {
                    if (g.TextMatrix(r, adjustments::colRefNum).trimmed() != later) continue;
                    w.grdCompensable->setFocus();
                    w.grdCompensable->setRow(r);
                    QTest::keyClick(w.grdCompensable, Qt::Key_Space);
                    pharmacys.cut = g.TextMatrix(r, adjustments::colFlag) == QLatin1String("1");
                }
                w.reject();
            };
            const ui::ResponderScope answering(user);
            pharmacyEntry(idNum, false);
        }
        // The pharmacy's activation added the later line under its own user.
        const db::Recordset added = demo.db().query(
            "SELECT ifnull(Amount, 0), Position FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND "
            "UserID = "
            "'SUPER1' AND RefNum = ?",
            {idNum, later});
        ASSERT_EQ(added.recordCount(), 1);
        if (added.at(0, 1).toText() != QLatin1String("2") || added.at(0, 0).toDouble() <= 0.005) continue;
        if (pharmacyCuts) {
            ASSERT_TRUE(pharmacys.cut) << "the pharmacy's tag";
        }
        const double leaves = copyLeaves(demo.db(), idNum, 2);
        ASSERT_TRUE(demo.signIn(QStringLiteral("CLERK1")));
        OtherUser user;
        const ui::ResponderScope answering(user);
        bool saved = false;
        inWindow<computation::frmMedComputationNew>(idNum, [&](QDialog& d) {
            auto& w = computation::frmMedComputationNew::instance();
            EXPECT_NEAR(adjustments::cellNumber(w.geCompute->TextMatrix(2, 4)), leaves, 0.005)
                << "drugs eligible shown";
            // The bill closed long ago: the clerk ticks Late Submission, as the save asks.
            if (w.chkLate && w.chkLate->isEnabled()) w.chkLate->setChecked(true);
            auto* save = d.findChild<QPushButton*>(QStringLiteral("cmdSave"));
            if (!save || !save->isEnabled() || !save->isVisible()) return;
            save->click();
            QApplication::processEvents();
            saved = !user.wasTold("already been endorsed") && !user.wasTold("was not saved");
        });
        EXPECT_NEAR(copyLeaves(demo.db(), idNum, 2), leaves, 0.005) << "the copy after the save";
        // The save left every item of the copy as the copy holds it: no pharmacy line made cut.
        EXPECT_EQ(
            demo.db()
                .query(
                    "SELECT count(*) FROM Medicare.Medic_Compensable C WHERE C.IDNum = ?1 AND "
                    "ifnull(C.IsCompensable, 0) = 1 AND EXISTS (SELECT 1 FROM "
                    "Medicare.Medic_DumpCompensable K WHERE K.IDNum = ?1 AND K.Code = C.Code AND "
                    "K.RevenueID = C.RevenueID AND K.RefNum = C.RefNum AND ifnull(K.isCompensable, 0) = 0)",
                    {idNum})
                .at(0, 0)
                .toInt(),
            0);
        EXPECT_TRUE(saved) << user.told.join(u'|').toStdString();
        if (!saved) continue;
        EXPECT_LE(storedShares(demo.db(), idNum).first, leaves + 0.005) << "drugs stored";
        // Every reader of the claim's slashing reads the one copy whole: what each gives of the later
        // charge's item (every line of it the copy keeps, the pharmacy's added line among them, and
        // none it cut) is what the copy holds. The readers run in this order, as the clerk goes on:
        // his save stood, he distributes and saves the insurer's amounts, then prints.
        const ItemOfLine item{demo.db(), idNum, later};
        const auto copyHolds = [&] { return item.figure("Medic_DumpCompensable", "Code", kKeptCopyRows); };
        Distributor distributor(item);
        struct Reader {
            const char* name;
            std::function<std::string()> reads;
            std::function<std::string()> holds;
        };
        const std::vector<Reader> readers{
            {"the computation window's eligible drugs",
             [&] {
                 std::string shownThere;
                 inWindow<computation::frmMedComputationNew>(idNum, [&](QDialog&) {
                     shownThere = money(adjustments::cellNumber(
                         computation::frmMedComputationNew::instance().geCompute->TextMatrix(2, 4)));
                 });
                 return shownThere;
             },
             [&] { return money(leaves); }},
            {"the computation save's statement", [&] { return item.figure("tbMedSOA", "ItemID", ""); }, copyHolds},
            {"the distribution window's items",
             [&] {
                 const ui::ResponderScope distributing(distributor);
                 inWindow<computation::frmMedComputationNew>(idNum, [&](QDialog& d) {
                     auto* button = d.findChild<QPushButton*>(QStringLiteral("cmdDistribute"));
                     if (button && button->isEnabled() && button->isVisible()) button->click();
                     QApplication::processEvents();
                 });
                 return distributor.listed;
             },
             copyHolds},
            {"Distribute's statement",
             [&] {
                 EXPECT_TRUE(distributor.saved) << distributor.told.join(u'|').toStdString();
                 return item.figure("tbMedSOA", "ItemID", "");
             },
             copyHolds},
            {"Distribute's insurer amounts",
             [&] {
                 return item.figure("Medic_Compensable", "Code",
                                    " AND ifnull(S.IsCompensable, 0) = 0 AND ifnull(S.isDistribute, 0) <> 0");
             },
             copyHolds},
            {"the pharmacy charges print (its lines, covered or not)", [&] { return item.printed(); },
             [&] {
                 const std::string lines = item.figure("Medic_DumpCompensable", "Code", " AND S.RefNum IS NOT NULL");
                 return lines.substr(0, lines.find('/'));
             }},
        };
        for (const Reader& r : readers) {
            SCOPED_TRACE(r.name);
            EXPECT_EQ(r.reads(), r.holds());
        }
        ++shown;
    }
    EXPECT_GT(shown, 0);
}

}  // namespace
